// file_writer_test.cpp — the one writer every file of the game and its tools goes through:
// whole or nothing, never removing a path it did not create, for every kind of target.
#include "full_device.h"
#include "temp_folder.h"

#include <cerrno>
#include <sys/stat.h>

#include "platform/platform.h"

namespace {

class FileWriterTest : public TempFolderTest {
  protected:
    static bool write(const char* path, const std::string& text, int* error) {
        return platformWriteWholeFile(path, text.data(), text.size(), true, error);
    }
    static std::string text(const std::string& path) {
        auto bytes = readFile(path);
        return std::string(bytes.begin(), bytes.end());
    }
    static size_t entries() {
        size_t n = 0;
        for (auto it = std::filesystem::directory_iterator("."); it != std::filesystem::directory_iterator();
             ++it)
            ++n;
        return n;
    }
};

TEST_F(FileWriterTest, EveryKindOfTargetKeepsWhatItDidNotCreate) {
    int error = -1;
    ASSERT_TRUE(write("new.txt", "one", &error));
    EXPECT_EQ(text("new.txt"), "one");
    EXPECT_EQ(error, 0);
    ASSERT_TRUE(write("new.txt", "two", &error));
    EXPECT_EQ(text("new.txt"), "two");
    EXPECT_EQ(entries(), 1u) << "no temporary is left";

    // Someone else's file under the temporary's name is neither used nor removed.
    writeFile("other.txt.tmp", {'m', 'i', 'n', 'e'});
    ASSERT_TRUE(write("other.txt", "written", &error));
    EXPECT_EQ(text("other.txt"), "written");
    EXPECT_EQ(text("other.txt.tmp"), "mine");

    // A folder in the way is refused and left as it was.
    std::filesystem::create_directory("folder");
    EXPECT_FALSE(write("folder", "x", &error));
    EXPECT_EQ(error, EISDIR);
    EXPECT_TRUE(std::filesystem::is_directory("folder"));

    // A symbolic link keeps pointing at the file it named, which gets the new content.
    writeFile("target.txt", {'o', 'l', 'd'});
    std::filesystem::create_symlink("target.txt", "link.txt");
    ASSERT_TRUE(write("link.txt", "via link", &error));
    EXPECT_TRUE(std::filesystem::is_symlink("link.txt"));
    EXPECT_EQ(text("target.txt"), "via link");

    // A device is written in place and never replaced: a full one reports it.
    if (makeFullDevice("full")) {
        struct stat before;
        ASSERT_EQ(stat("full", &before), 0);
        EXPECT_FALSE(write("full", std::string(1 << 16, 'x'), &error));
        EXPECT_EQ(error, ENOSPC);
        struct stat after;
        ASSERT_EQ(stat("full", &after), 0);
        EXPECT_TRUE(S_ISCHR(after.st_mode));
        EXPECT_EQ(after.st_ino, before.st_ino);
        std::filesystem::remove("full");
    }
    // A device that takes everything is written in place too (a node of the null device).
    if (mknod("null", S_IFCHR | 0666, makedev(1, 3)) == 0) {
        EXPECT_TRUE(write("null", "gone", &error));
        struct stat null;
        EXPECT_TRUE(stat("null", &null) == 0 && S_ISCHR(null.st_mode));
        std::filesystem::remove("null");
    }

    // A missing folder fails with nothing created.
    EXPECT_FALSE(write("no/such/file", "x", &error));
    EXPECT_EQ(error, ENOENT);
}

// A PNG write that fails or is cut off anywhere leaves the picture that was there, whole, and
// no part of the new one under any name.
TEST_F(FileWriterTest, FailedPngWriteLeavesTheOldPictureAndNoPart) {
    std::vector<uint8_t> pixels(64 * 64 * 4);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 7);
    ASSERT_TRUE(platformWritePngRGBA("map.png", pixels.data(), 64, 64));
    const auto old = readFile("map.png");
    platformSetWriteFault(-1, false);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 13);
    for (bool crash : {false, true}) {
        for (long at : {0L, 10L, long(old.size() / 2)}) {
            SCOPED_TRACE(testing::Message() << (crash ? "crash" : "disk full") << " at " << at);
            platformSetWriteFault(at, crash);
            EXPECT_FALSE(platformWritePngRGBA("map.png", pixels.data(), 64, 64));
            platformSetWriteFault(-1, false);
            EXPECT_NE(platformPngWriteError(), 0);
            EXPECT_EQ(readFile("map.png"), old);
            if (crash) std::filesystem::remove("map.png.tmp"); // what a crash leaves, start-up clears
            EXPECT_EQ(entries(), 1u);
        }
    }
    if (makeFullDevice("full")) {
        EXPECT_FALSE(platformWritePngRGBA("full", pixels.data(), 64, 64));
        EXPECT_EQ(platformPngWriteError(), ENOSPC);
        EXPECT_TRUE(std::filesystem::is_character_file("full"));
        std::filesystem::remove("full");
    }
}

} // namespace

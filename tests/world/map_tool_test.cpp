// map_tool_test.cpp — runs the built quarrion-map: bad command lines are refused with the
// usage line and exit 2; --raw writes exactly the grids the game generates in-process.
#include "full_device.h"
#include "world_fixture.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <png.h>

#include "graphics/atlas.h"
#include "world/seed_text.h"
#include "world/worldgen.h"

namespace {

// The tool sits in tools/ beside the tests/ folder that holds this test program.
std::string mapToolPath() {
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "";
    std::string path(self, size_t(n));
    path = path.substr(0, path.rfind('/'));
    path = path.substr(0, path.rfind('/')) + "/tools/quarrion-map";
    return access(path.c_str(), X_OK) == 0 ? path : "";
}

std::string tempPath(const char* name) {
    return testing::TempDir() + "quarrion_map_" + std::to_string(getpid()) + "_" + name;
}

// Runs the tool with `args`; returns its exit code and leaves its stderr in *err.
int runTool(const std::string& tool, const std::string& args, std::string* err) {
    std::string errPath = tempPath("stderr.txt");
    std::string command = "'" + tool + "' " + args + " >/dev/null 2>'" + errPath + "'";
    int status = std::system(command.c_str());
    err->clear();
    if (std::FILE* f = std::fopen(errPath.c_str(), "rb")) {
        char buf[512];
        size_t got;
        while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) err->append(buf, got);
        std::fclose(f);
    }
    std::remove(errPath.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<uint8_t> readFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        uint8_t buf[65536];
        size_t got;
        while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + got);
        std::fclose(f);
    }
    return bytes;
}

class MapToolTest : public WorldGridTest {
  protected:
    void SetUp() override {
        WorldGridTest::SetUp();
        tool = mapToolPath();
        if (tool.empty()) GTEST_SKIP() << "quarrion-map is not built next to this test";
    }
    std::string tool;
};

TEST_F(MapToolTest, BadCommandLinesPrintUsageAndExitTwo) {
    const std::string raw = " --raw '" + tempPath("a") + "' '" + tempPath("b") + "'";
    const std::string bad[] = {
        "",                        // nothing asked
        "--seed 5",                // nothing to write
        "--raw x",                 // a value missing, no seed
        "--seed" + raw,            // the seed's value taken by the next option
        "--seed ''" + raw,         // empty
        "--seed 5 --size 3" + raw, // no such size
        "--seed 5 --size 10" + raw,
        "--seed 5 --size" + raw,
        "--seed 5 --seed 6" + raw,     // repeated
        "--seed 5 --frobnicate" + raw, // unknown
        "--seed 5 stray" + raw,
        "--seed 5 --out",               // a path missing
        "--seed 5 --out ''",            // an empty path
        "--atlas",                      // the atlas path missing
        "--atlas a.png --seed 5" + raw, // two modes at once
        "--save",                       // the save path missing
        "--save f.bin",                 // neither --info nor --out
        "--save f.bin --info --out m.png",
        "--info", // --info belongs to --save
        "--save f.bin --seed 5 --info",
    };
    for (const std::string& args : bad) {
        std::string err;
        EXPECT_EQ(runTool(tool, args, &err), 2) << args;
        EXPECT_NE(err.find("usage: quarrion-map"), std::string::npos) << args << " -> " << err;
    }
    std::string err;
    EXPECT_EQ(runTool(tool, "--seed 4294967295 --size 0" + raw, &err), 0) << err;
    // An output that cannot be created is a failure, not a crash or a silent success.
    EXPECT_EQ(runTool(tool, "--seed 1 --raw /nonexistent/dir/f /nonexistent/dir/w", &err), 1);
    EXPECT_FALSE(err.empty());
    std::remove(tempPath("a").c_str());
    std::remove(tempPath("b").c_str());
}

// A failed write says why on stderr and exits 1, leaving nothing half written and never
// touching what the path named: a device stays a device, a first grid waits for the second.
TEST_F(MapToolTest, FailedWritesSayWhyAndLeaveNothing) {
    struct Case {
        std::string args, says;
    };
    const std::string front = tempPath("only_front.bin"), full = tempPath("full");
    const bool device = makeFullDevice(full.c_str());
    std::vector<Case> cases = {
        {"--atlas /nonexistent/dir/atlas.png", "atlas.png: No such file or directory"},
        {"--seed 1 --size 0 --raw '" + front + "' /nonexistent/dir/w", "No such file or directory"},
    };
    if (device) cases.push_back({"--seed 1 --size 0 --out '" + full + "'", "full: No space left on device"});
    for (const Case& c : cases) {
        std::string err;
        EXPECT_EQ(runTool(tool, c.args, &err), 1) << c.args;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.args << " -> " << err;
    }
    EXPECT_TRUE(readFile(front).empty()) << "the front grid is not left without its wall";
    if (device) {
        struct stat after;
        EXPECT_TRUE(stat(full.c_str(), &after) == 0 && S_ISCHR(after.st_mode)) << "a device stays a device";
        std::remove(full.c_str());
    }
}

// A seed is read as the create-world dialog reads it: digits are the number, any other
// text (a sign, a number past 32 bits, a word) is hashed.
TEST_F(MapToolTest, RawGridsEqualTheInProcessWorld) {
    struct Case {
        const char* text;
        uint32_t seed;
        int size, width;
    };
    const Case cases[] = {{"1337", 1337u, 1, 512},
                          {"0", 0u, 0, 256},
                          {"4000000000", 4000000000u, 2, 1024},
                          {"hello", 1335831723u, 0, 256},
                          {"-1", hashSeedText("-1"), 0, 256},
                          {"4294967296", hashSeedText("4294967296"), 0, 256}};
    const std::string frontPath = tempPath("front.bin"), wallPath = tempPath("wall.bin");
    for (const Case& c : cases) {
        std::string err;
        std::string args = "--size " + std::to_string(c.size) + " --seed " + c.text + " --raw '" + frontPath +
                           "' '" + wallPath + "'";
        ASSERT_EQ(runTool(tool, args, &err), 0) << args << ": " << err;
        g_CurWorldWidth = c.width;
        generateWorld(c.seed);
        const size_t bytes = size_t(c.width) * WORLD_HEIGHT;
        EXPECT_EQ(readFile(frontPath), std::vector<uint8_t>(g_World, g_World + bytes)) << args;
        EXPECT_EQ(readFile(wallPath), std::vector<uint8_t>(g_WallWorld, g_WallWorld + bytes)) << args;
    }
    std::remove(frontPath.c_str());
    std::remove(wallPath.c_str());
}

TEST_F(MapToolTest, PictureIsAPngOneCellAPixel) {
    const std::string pngPath = tempPath("map.png");
    for (int size : {0, 2}) {
        std::string err;
        ASSERT_EQ(
            runTool(tool, "--seed 77 --size " + std::to_string(size) + " --out '" + pngPath + "'", &err), 0)
            << err;
        std::vector<uint8_t> png = readFile(pngPath);
        ASSERT_GE(png.size(), 24u);
        const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        EXPECT_EQ(std::memcmp(png.data(), signature, 8), 0);
        auto be32 = [&](size_t at) {
            return uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 |
                   png[at + 3];
        };
        EXPECT_EQ(std::memcmp(png.data() + 12, "IHDR", 4), 0);
        EXPECT_EQ(be32(16), size == 0 ? 256u : 1024u);
        EXPECT_EQ(be32(20), uint32_t(WORLD_HEIGHT));
    }
    std::remove(pngPath.c_str());
}

TEST_F(MapToolTest, AtlasPictureHoldsTheAtlasBytesExactly) {
    // Glass, slime gel and the door window are translucent: a writer that premultiplies the
    // colour would change them by a level when it divides the alpha back out.
    const std::string pngPath = tempPath("atlas.png");
    std::string err;
    ASSERT_EQ(runTool(tool, "--atlas '" + pngPath + "'", &err), 0) << err;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, pngPath.c_str()));
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> picture(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, picture.data(), 0, nullptr));
    std::remove(pngPath.c_str());
    ASSERT_EQ(image.width, uint32_t(ATLAS_SIZE));
    ASSERT_EQ(image.height, uint32_t(ATLAS_SIZE));

    std::vector<uint8_t> atlas(ATLAS_BYTES);
    GenerateTextureAtlasRGBA(atlas.data());
    const size_t rowBytes = size_t(ATLAS_SIZE) * 4;
    int translucent = 0, differing = 0;
    for (int row = 0; row < ATLAS_SIZE; ++row) {
        const uint8_t* want = atlas.data() + size_t(ATLAS_SIZE - 1 - row) * rowBytes; // top row first
        const uint8_t* got = picture.data() + size_t(row) * rowBytes;
        for (size_t i = 0; i < rowBytes; i += 4) {
            translucent += want[i + 3] > 0 && want[i + 3] < 255;
            differing += std::memcmp(want + i, got + i, 4) != 0;
        }
    }
    EXPECT_GT(translucent, 0);
    EXPECT_EQ(differing, 0);
}

} // namespace

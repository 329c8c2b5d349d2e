// save_tool_test.cpp — the map tool's save modes (the tool's own source is compiled in here:
// the tool binary is wired up elsewhere, its behaviour is tested here).
#include "temp_folder.h"

#include "../../tools/map/save_tool.cpp"
#include "save_bytes.h"
#include "world/worldgen.h"

namespace {

class SaveToolTest : public TempFolderTest {
  protected:
    // Runs the info mode; returns the exit code and what went to each stream.
    int info(const char* path, std::string* out, std::string* err) {
        std::FILE* o = std::tmpfile();
        std::FILE* e = std::tmpfile();
        int code = runSaveInfo(path, o, e);
        *out = slurp(o);
        *err = slurp(e);
        return code;
    }
    static std::string slurp(std::FILE* f) {
        std::rewind(f);
        std::string text;
        for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(char(c));
        std::fclose(f);
        return text;
    }
};

TEST_F(SaveToolTest, InfoPrintsTheSummary) {
    WorldFields f;
    f.name = "Tool World";
    f.mode = 1;
    f.width = 256;
    f.saveTime = INT64_MAX;
    f.x = 12.5f;
    f.y = 90.0f;
    writeFile("slot.bin", familyFile(f, 5));
    std::string out, err;
    ASSERT_EQ(info("slot.bin", &out, &err), 0) << err;
    EXPECT_EQ(out, "name: Tool World\n"
                   "mode: creative\n"
                   "seed: 4242\n"
                   "width: 256\n"
                   "version: 5\n"
                   "saved: Unknown\n"
                   "health: 77.0\n"
                   "position: 12.50, 90.00\n"
                   "changes: 3\n"
                   "cheats: on\n"
                   "keep inventory: off\n");
    // A stored spot that is no place in the world: the position printed is where loading
    // puts the player, the world's spawn point, not 0, 0.
    f.x = -40.0f;
    writeFile("off.bin", familyFile(f, 5));
    ASSERT_EQ(info("off.bin", &out, &err), 0) << err;
    char spawn[64];
    std::snprintf(spawn, sizeof spawn, "position: 128.00, %d.00\n",
                  getSurfaceHeightForWidth(128, 4242, 256) + 2);
    EXPECT_NE(out.find(spawn), std::string::npos) << out;
    writeFile("savegame.bin", legacyFile(f, false));
    ASSERT_EQ(info("savegame.bin", &out, &err), 0) << err;
    EXPECT_NE(out.find("name: Legacy World (v1)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("version: 1 (legacy)\n"), std::string::npos) << out;
}

TEST_F(SaveToolTest, DamagedOrMissingFilesFailClearly) {
    WorldFields f;
    auto bytes = familyFile(f);
    bytes.resize(bytes.size() - 1);
    writeFile("cut.bin", bytes);
    std::string out, err;
    EXPECT_EQ(info("cut.bin", &out, &err), 1);
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("save file corrupted"), std::string::npos) << err;
    EXPECT_EQ(info("absent.bin", &out, &err), 1);
    EXPECT_NE(err.find("no such save file"), std::string::npos) << err;
    std::FILE* e = std::tmpfile();
    EXPECT_EQ(runSaveMap("cut.bin", "map.png", e), 1);
    std::fclose(e);
    EXPECT_FALSE(exists("map.png"));
}

TEST_F(SaveToolTest, MapShowsTheWorldWithItsChanges) {
    WorldFields f;
    f.width = 256;
    f.changes.clear();
    f.chests.clear();
    f.lights.clear();
    writeFile("plain.bin", familyFile(f));
    // The same world with a column of sky dug down to the bedrock.
    for (int16_t y = 1; y < 128; ++y) f.changes.push_back({100, y, 0, 0});
    writeFile("dug.bin", familyFile(f));
    std::FILE* e = std::tmpfile();
    ASSERT_EQ(runSaveMap("plain.bin", "plain.png", e), 0);
    ASSERT_EQ(runSaveMap("dug.bin", "dug.png", e), 0);
    std::fclose(e);
    EXPECT_EQ(g_CurWorldWidth, 256);
    EXPECT_EQ(getFrontBlock(100, 50), BLOCK_AIR);
    auto plain = readFile("plain.png");
    auto dug = readFile("dug.png");
    ASSERT_GT(plain.size(), 8u);
    EXPECT_EQ(std::string(plain.begin() + 1, plain.begin() + 4), "PNG");
    EXPECT_NE(plain, dug) << "the change log is drawn";
}

} // namespace

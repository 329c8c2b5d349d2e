// world_archive_test.cpp — copying, renaming, exporting and importing worlds: a copy that
// loads as the same world under a new name, archives that bring back every file of a slot,
// and archives from outside (damaged, oversized, naming files outside the slot, no room)
// refused without writing a byte.
#include "temp_folder.h"

#include "core/app_state.h"
#include "core/utf8.h"
#include "persistence/save_format.h"
#include "persistence/save_slots.h"
#include "persistence/world_archive.h"
#include "platform/platform.h"
#include "player/player.h"
#include "state/records.h"
#include "world/blocks.h"
#include "world/upkeep.h"
#include "world/worldgen.h"

#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {
// Builds the world directly in the globals. saveWorldSlot takes only a slot number, so what it
// stores is whatever these globals hold when it is called.
void enterNewWorld(uint32_t seed, const char* name) {
    resetWorldRecord();
    resetSessionRecord();
    g_CurWorldWidth = 256;
    generateWorld(seed);
    copyUtf8Truncated(g_CurrentWorldName, sizeof g_CurrentWorldName, name);
    g_Player.health = g_Player.maxHealth = 100.0f;
    g_Player.x = 128.0f;
    // Column 128 is the middle of the 256-wide world, and the player starts two rows above its
    // surface.
    g_Player.y = float(getSurfaceHeight(128, seed) + 2);
    g_WorldIsSaveable = true;
}

class WorldArchiveTest : public TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        initSaveSystem();
        enterNewWorld(4321, "Home");
        g_ActiveSaveSlot = 0;
        ASSERT_TRUE(saveWorldSlot(0));
        // The second save is what leaves a .bin.bak next to .bin; the copy test expects to find
        // that file in its target slot.
        ASSERT_TRUE(saveWorldSlot(0)); // a generation beside it
    }
    void TearDown() override {
        // The flag is a global that outlives the fixture, so it is lowered before the next test
        // begins.
        g_WorldIsSaveable = false;
        TempFolderTest::TearDown();
    }
    static std::string slotFile(int slot, const char* suffix) {
        return "saves/world_slot_" + std::to_string(slot) + suffix;
    }
    static std::string nameOf(int slot) {
        SlotInfo info{};
        return getSlotInfo(slot, &info) ? std::string(info.worldName) : std::string("<none>");
    }
    static void putU32(std::vector<uint8_t>* out, uint32_t v) {
        // Lowest byte first: 0x01020304 goes out as 04 03 02 01.
        for (int i = 0; i < 4; ++i) out->push_back(uint8_t(v >> (8 * i)));
    }
    // An archive holding the given files, checksums right.
    static std::vector<uint8_t>
    archiveOf(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files) {
        // Layout: eight bytes of signature, the file count, then for each file a one-byte name
        // length, the name, the size, a checksum and the contents. Because the checksums are
        // right, a refusal of such an archive has to come from what it holds.
        std::vector<uint8_t> a = {'Q', 'W', 'O', 'R', 'L', 'D', '1', '\n'};
        putU32(&a, uint32_t(files.size()));
        for (const auto& f : files) {
            a.push_back(uint8_t(f.first.size()));
            a.insert(a.end(), f.first.begin(), f.first.end());
            putU32(&a, uint32_t(f.second.size()));
            putU32(&a, crc32Of(f.second.data(), f.second.size()));
            a.insert(a.end(), f.second.begin(), f.second.end());
        }
        // The checksum is computed before putU32 appends it, so it covers everything ahead of it
        // but not itself.
        putU32(&a, crc32Of(a.data(), a.size()));
        return a;
    }
    static bool anyFileOfSlot(int slot) {
        for (const char* s : {".bin", ".bin.bak", ".bin.bak2", ".bin.bak3", ".map"})
            if (exists(slotFile(slot, s))) return true;
        return false;
    }
};

} // namespace

TEST_F(WorldArchiveTest, CopyIsTheSameWorldUnderANumberedName) {
    EXPECT_FALSE(isSlotFree(0));
    EXPECT_EQ(firstFreeSlot(), 1);
    // Copying to slot 2 leaves slot 1 empty, to serve below as a source without a world.
    EXPECT_EQ(copyWorldSlot(0, 2), WORLD_MANAGE_OK);
    EXPECT_EQ(nameOf(2), "Home (2)");
    EXPECT_TRUE(exists(slotFile(2, ".bin.bak"))) << "the generations come along";
    EXPECT_EQ(copyWorldSlot(0, 3), WORLD_MANAGE_OK);
    EXPECT_EQ(nameOf(3), "Home (3)");
    EXPECT_EQ(copyWorldSlot(0, 2), WORLD_MANAGE_SLOT_TAKEN);
    // Both refusals would fit here, since slot 1 is empty and slot 2 is taken; the missing source
    // is the one reported.
    EXPECT_EQ(copyWorldSlot(1, 2), WORLD_MANAGE_NO_WORLD);
    // Only the sizes are compared, as the stored names differ. "Home (2)" is four characters
    // longer than "Home", yet the file must not grow.
    EXPECT_EQ(readFile(slotFile(0, ".bin")).size(), readFile(slotFile(2, ".bin")).size());

    // The copy plays as the world it came from.
    g_CurWorldWidth = 512;
    ASSERT_TRUE(loadWorldSlot(2, ""));
    EXPECT_EQ(g_Seed, 4321u);
    EXPECT_STREQ(g_CurrentWorldName, "Home (2)");
}

TEST_F(WorldArchiveTest, RenameCleansTheNameAndKeepsTheWorld) {
    // The escape character and the zero-width space (e2 80 8b) are dropped, while the printable
    // "[31m" after the escape stays.
    EXPECT_EQ(renameWorldSlot(0, "Castle\x1b[31m\xe2\x80\x8b Keep"), WORLD_MANAGE_OK);
    EXPECT_EQ(nameOf(0), "Castle[31m Keep");
    for (const char* blank : {"", "   ", "\xe2\x80\x8b", "\x07\x08"})
        EXPECT_EQ(renameWorldSlot(0, blank), WORLD_MANAGE_BAD_NAME) << blank;
    EXPECT_EQ(renameWorldSlot(1, "Nothing"), WORLD_MANAGE_NO_WORLD);
    std::string longName(200, 'x');
    EXPECT_EQ(renameWorldSlot(0, longName.c_str()), WORLD_MANAGE_OK);
    // The 200 letters are cut to 63 instead of being refused.
    EXPECT_EQ(nameOf(0).size(), 63u);
    ASSERT_TRUE(loadWorldSlot(0, ""));
    EXPECT_EQ(g_Seed, 4321u);
}

TEST_F(WorldArchiveTest, ExportThenImportBringsBackEveryFileOfTheSlot) {
    char path[256];
    ASSERT_EQ(exportWorldSlot(0, path, sizeof path), WORLD_MANAGE_OK);
    // rfind starting at position 0 can match only there, which makes this a prefix test; the rest
    // of the file name is left open.
    EXPECT_EQ(std::string(path).rfind("Exports/Home-", 0), 0u) << path;
    WorldArchiveEntry entries[WORLD_ARCHIVE_LIST_MAX];
    ASSERT_EQ(listWorldArchives(entries, WORLD_ARCHIVE_LIST_MAX), 1);
    EXPECT_STREQ(entries[0].worldName, "Home");

    int slot = -1;
    ASSERT_EQ(importWorldArchive(path, &slot), WORLD_MANAGE_OK);
    EXPECT_EQ(slot, 1);
    for (const char* s : {".bin", ".bin.bak", ".map"})
        if (exists(slotFile(0, s))) EXPECT_EQ(readFile(slotFile(0, s)), readFile(slotFile(1, s))) << s;
    // Unlike a copy, an import keeps the name without a number.
    EXPECT_EQ(nameOf(1), "Home");

    // No room left: refused, nothing written.
    ASSERT_EQ(importWorldArchive(path, &slot), WORLD_MANAGE_OK);
    // Slots 0 and 1 were in use already, so this second of two more imports takes the last free
    // slot.
    ASSERT_EQ(importWorldArchive(path, &slot), WORLD_MANAGE_OK);
    EXPECT_EQ(importWorldArchive(path, &slot), WORLD_MANAGE_NO_FREE_SLOT);
}

TEST_F(WorldArchiveTest, ArchivesFromOutsideAreCheckedBeforeAByteIsWritten) {
    // Read up front, because the loop below deletes the saves folder.
    const std::vector<uint8_t> world = readFile(slotFile(0, ".bin"));
    std::vector<uint8_t> good = archiveOf({{".bin", world}});
    std::vector<uint8_t> flipped = good;
    flipped[flipped.size() / 2] ^= 0x40;
    std::vector<uint8_t> cut(good.begin(), good.begin() + long(good.size() / 3));
    std::vector<uint8_t> damagedWorld = world;
    // archiveOf computes fresh checksums over this damaged world, so the archive itself is sound
    // and the refusal has to come from reading the world.
    damagedWorld[100] ^= 0xFF;
    // The name with a NUL is built with an explicit length of 6, so the bytes after ".bin"
    // survive; compared as a C string it would pass for ".bin". The 8 MiB block has no signature
    // either, yet is expected to be called too large, not damaged.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        WorldManageResult expected;
    } cases[] = {
        {"a good archive", good, WORLD_MANAGE_OK},
        {"a flipped byte", flipped, WORLD_MANAGE_DAMAGED},
        {"cut short", cut, WORLD_MANAGE_DAMAGED},
        {"no archive at all", world, WORLD_MANAGE_DAMAGED},
        {"a world that does not read", archiveOf({{".bin", damagedWorld}}), WORLD_MANAGE_DAMAGED},
        {"no slot file", archiveOf({{".map", {1, 2, 3}}}), WORLD_MANAGE_DAMAGED},
        {"a file twice", archiveOf({{".bin", world}, {".bin", world}}), WORLD_MANAGE_DAMAGED},
        {"a parent path", archiveOf({{".bin", world}, {"/../../evil", {1}}}), WORLD_MANAGE_OUTSIDE_SLOT},
        {"an absolute path", archiveOf({{"/etc/passwd", {1}}, {".bin", world}}), WORLD_MANAGE_OUTSIDE_SLOT},
        {"another file", archiveOf({{".bin", world}, {".bans", {1}}}), WORLD_MANAGE_OUTSIDE_SLOT},
        {"a name with a NUL", archiveOf({{std::string(".bin\0x", 6), world}}), WORLD_MANAGE_OUTSIDE_SLOT},
        {"larger than any world", std::vector<uint8_t>(8u << 20, 7), WORLD_MANAGE_TOO_LARGE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with slot 0 free, so a file found there afterwards can only come from
        // this import.
        std::filesystem::remove_all("saves");
        std::filesystem::create_directories("saves");
        writeFile("incoming.qworld", c.bytes);
        int slot = -1;
        EXPECT_EQ(importWorldArchive("incoming.qworld", &slot), c.expected);
        EXPECT_EQ(anyFileOfSlot(0), c.expected == WORLD_MANAGE_OK);
        // Appended to a slot's path, "/../../evil" would give saves/world_slot_0/../../evil, which
        // is "evil" beside the saves folder.
        EXPECT_FALSE(exists("evil"));
    }
    EXPECT_EQ(importWorldArchive("no-such.qworld", nullptr), WORLD_MANAGE_UNREADABLE);
}

TEST_F(WorldArchiveTest, AFailingDiskLeavesTheTargetSlotFree) {
    char path[256];
    ASSERT_EQ(exportWorldSlot(0, path, sizeof path), WORLD_MANAGE_OK);
    // With -1 no fault strikes, so this copy succeeds and shows how many units of I/O a whole copy
    // uses.
    setSaveIoFault(-1, false);
    ASSERT_EQ(copyWorldSlot(0, 1), WORLD_MANAGE_OK);
    const long units = saveIoUnitsUsed();
    // The trial copy has to go, or the copies below would be refused for a taken slot before
    // reaching the fault.
    std::filesystem::remove_all("saves/world_slot_1.bin");
    for (const char* s : {".bin.bak", ".bin.bak2", ".map"}) std::filesystem::remove(slotFile(1, s));
    // Spreads at most 13 fault points over the copy: 1300 units give a step of 101 and points 0,
    // 101 up to 1212. The + 1 keeps the step above zero when there are fewer than 13 units.
    for (long at = 0; at < units; at += units / 13 + 1) {
        setSaveIoFault(at, false);
        EXPECT_EQ(copyWorldSlot(0, 1), WORLD_MANAGE_WRITE_FAILED) << at;
        setSaveIoFault(-1, false);
        EXPECT_FALSE(anyFileOfSlot(1)) << at;
        int slot;
        setSaveIoFault(at, false);
        // The points were measured on a copy, so this holds only while an import uses more units
        // than the last point tried.
        EXPECT_EQ(importWorldArchive(path, &slot), WORLD_MANAGE_WRITE_FAILED) << at;
        setSaveIoFault(-1, false);
        EXPECT_FALSE(anyFileOfSlot(1)) << at;
    }
}

// "Open folder": the desktop's opener gets the folder's path as one argument, never through a
// shell, and a desktop without one is told apart.
TEST_F(WorldArchiveTest, ShowFolderHandsThePathToXdgOpenAsOneArgument) {
    std::filesystem::create_directories("bin");
    {
        // The enclosing block closes the stream, so the script is complete on disk before it is
        // run.
        std::ofstream script("bin/xdg-open");
        // Only the shell's own words: the PATH holds nothing but this folder.
        script << "#!/bin/sh\nd=\"${0%/*}/..\"\nprintf '%s|%s' \"$#\" \"$1\" > \"$d/opened.tmp\"\n"
               << "/bin/mv \"$d/opened.tmp\" \"$d/opened.txt\"\n";
    }
    std::filesystem::permissions("bin/xdg-open", std::filesystem::perms::owner_all);
    // A shell given this name unquoted would run the touch and leave a file called "pwned".
    std::filesystem::create_directories("odd $(touch pwned); name");
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (folder_ / "bin").c_str(), 1);
    EXPECT_TRUE(platformShowFolder("odd $(touch pwned); name"));
    // The opener runs on its own, so its answer is awaited for up to 200 × 10 ms, about two
    // seconds. The script writes opened.tmp and then renames it, so opened.txt is never seen half
    // written.
    for (int i = 0; i < 200 && !exists("opened.txt"); ++i) usleep(10000);
    std::vector<uint8_t> said = readFile("opened.txt");
    // "1" is the argument count. The folder was given as a relative path, but the opener must
    // receive the absolute one.
    EXPECT_EQ(std::string(said.begin(), said.end()),
              "1|" + (std::filesystem::canonical(folder_) / "odd $(touch pwned); name").string());
    EXPECT_FALSE(exists("pwned"));
    EXPECT_FALSE(platformShowFolder("no such folder"));
    setenv("PATH", (folder_ / "nowhere").c_str(), 1);
    // The saves folder exists, so this refusal is down to the missing opener.
    EXPECT_FALSE(platformShowFolder("saves"));
    setenv("PATH", savedPath.c_str(), 1);
}

// explored_file_test.cpp — the explored area's side file beside a slot: the round trip with
// the slot, every damaged form refused (the map starts empty, nothing else changes), the
// slot file's bytes unchanged by it, and deletion with the slot.
#include "core/events.h"
#include "locale/names.h"
#include "state/records.h"
#include "drained.h"
#include "temp_folder.h"

#include <cstring>
#include <functional>

#include "core/app_state.h"
#include "core/utf8.h"
#include "items/inventory.h"
#include "persistence/explored_file.h"
#include "persistence/save_format.h"
#include "persistence/save_slots.h"
#include "player/player.h"
#include "save_bytes.h"
#include "core/language.h"
#include "ui/widgets/notification.h"
#include "world/blocks.h"
#include "world/explored.h"
#include "world/upkeep.h"
#include "world/worldgen.h"
#include "ui/hud/chat.h"

namespace {

// Checks that the explored cells and the map marks survive saving and loading in a file of their
// own beside the world slot, and that a damaged file costs the player the map but not the world.
// The fixture makes a 256-wide world from seed 4321 and names slot 1 as the active one. Some tests
// go through saving and loading the whole slot, others call the encoder and decoder directly. The
// damage tests start from a good file, change one thing and mostly recompute the trailing check,
// so that the refusal comes from the rule under test and not from the checksum.
std::vector<uint8_t> exploredBits() {
    return std::vector<uint8_t>(g_ExploredCells, g_ExploredCells + EXPLORED_BYTES);
}

// 32-bit FNV-1a over the first n bytes: XOR first, then multiply, wrapping in unsigned arithmetic.
// It has to agree with the check the side file carries, or resealed files would be refused for the
// wrong reason.
uint32_t fnv(const std::vector<uint8_t>& b, size_t n) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 16777619u;
    return h;
}
// Writes the lowest byte first, as the file stores its numbers: 4322 becomes E2 10 00 00. The four
// bytes must already exist, since the vector isn't grown.
void putU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}
// Rewrites the trailing check so that only the damage under test is wrong.
void reseal(std::vector<uint8_t>& b) {
    // The check covers everything before itself, so this must come after every other change,
    // including one of size, and needs at least four bytes.
    putU32(b, b.size() - 4, fnv(b, b.size() - 4));
}

class ExploredFileTest : public TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        g_CurrentLanguage = 1;
        initSaveSystem();
        resetWorldRecord(); // nothing of an earlier test's world lives on
        resetSessionRecord();
        resetEvents();
        // Width and seed end up in the side file's header; the tests below that name 256 and 4321
        // depend on these two lines.
        g_CurWorldWidth = 256;
        generateWorld(4321);
        copyUtf8Truncated(g_CurrentWorldName, sizeof g_CurrentWorldName, "Map world");
        g_Player.health = g_Player.maxHealth = 100.0f;
        g_Player.x = 40.5f;
        g_Player.y = 70.0f;
        g_WorldIsSaveable = true;
        g_ActiveSaveSlot = 1;
    }
    // Puts back the globals that tests outside this fixture could otherwise inherit.
    void TearDown() override {
        g_CurrentLanguage = 0;
        g_WorldIsSaveable = false;
        TempFolderTest::TearDown();
    }
    // Three separate areas. The last is centred on the corner cell of the 256 x 128 world, so its
    // square is clipped on two sides.
    static void explore() {
        markExploredAround(40, 70);
        markExploredAround(200, 20);
        markExploredAround(255, 127);
    }
};

TEST_F(ExploredFileTest, ExploredAreaComesBackWithTheSlot) {
    explore();
    const auto explored = exploredBits();
    ASSERT_TRUE(saveWorldSlot(1));
    ASSERT_TRUE(exists("saves/world_slot_1.map"));
    // One bit per cell would take 256 * 128 / 8 = 4096 bytes, so the run lengths must beat the
    // plain bitmap.
    EXPECT_LT(readFile("saves/world_slot_1.map").size(), 4096u) << "a few runs per column stay small";
    // Clearing and then generating another world leaves nothing in memory that could pass for the
    // loaded area.
    clearExploredArea();
    generateWorld(99); // another world in memory
    ASSERT_TRUE(loadWorldSlot(1, getLegacyWorldName()));
    EXPECT_EQ(exploredBits(), explored);
    // Marking reaches 24 cells each way as a square: 40 - 24 = 16 and 70 - 24 = 46 is its corner,
    // and column 15 lies just outside.
    EXPECT_TRUE(isCellExplored(16, 46));
    EXPECT_FALSE(isCellExplored(15, 46));
}

TEST_F(ExploredFileTest, SlotFileIsTheSameWithOrWithoutAnExploredArea) {
    ASSERT_TRUE(saveWorldSlot(1));
    auto plain = readFile("saves/world_slot_1.bin");
    explore();
    ASSERT_TRUE(saveWorldSlot(1));
    auto withMap = readFile("saves/world_slot_1.bin");
    ASSERT_EQ(plain.size(), withMap.size());
    // The time of saving may tick between the two, and with it the file's checksum.
    for (auto* bytes : {&plain, &withMap}) {
        // Both fields are blanked in both copies, so the comparison still covers the rest of the
        // file.
        std::memset(bytes->data() + 80, 0, 8);
        std::memset(bytes->data() + SAVE_CHECKSUM_OFFSET + 4, 0, 4);
    }
    EXPECT_EQ(plain, withMap);
}

// The worst case for run lengths: with no two neighbours alike, a 256-wide world needs 256 * 128 =
// 32768 runs of one cell.
TEST_F(ExploredFileTest, EveryCellItsOwnRunStillRoundTrips) {
    static uint8_t s_Out[EXPLORED_FILE_MAX_BYTES];
    static uint8_t s_Back[EXPLORED_BYTES];
    for (int width : {256, 1024}) {
        std::vector<uint8_t> bits(EXPLORED_BYTES, 0);
        // The lowest bit is the first cell, so 0xAA starts with an unexplored one. Columns past
        // the width stay zero, and the comparison over the full array below checks that they come
        // back so.
        for (int i = 0; i < width * EXPLORED_COLUMN_BYTES; ++i) bits[i] = 0xAA; // alternating cells
        size_t size = encodeExploredFile(bits.data(), 7, width, s_Out, sizeof s_Out);
        ASSERT_GT(size, 0u) << width;
        ASSERT_TRUE(decodeExploredFile(s_Out, size, 7, width, s_Back));
        EXPECT_EQ(std::memcmp(bits.data(), s_Back, EXPLORED_BYTES), 0) << width;
        // One byte too few must give 0, not a truncated file.
        EXPECT_EQ(encodeExploredFile(bits.data(), 7, width, s_Out, size - 1), 0u) << "a short buffer";
    }
}

TEST_F(ExploredFileTest, DamagedOrForeignSideFilesAreIgnored) {
    explore();
    ASSERT_TRUE(saveWorldSlot(1));
    const auto good = readFile("saves/world_slot_1.map");
    // The run count sits at byte 16, lowest byte first. Three bytes are enough, as even a
    // 1024-wide world has just 131072 cells.
    const size_t runs = size_t(good[16]) | size_t(good[17]) << 8 | size_t(good[18]) << 16;
    using Damage = std::function<void(std::vector<uint8_t>&)>;
    // The header is magic, version, seed, width and run count, four bytes each, and the run
    // lengths start at byte 20. The first run here is 16 * 128 + 46 = 2094 cells, so taking one
    // from its low byte makes the total 32767 instead of 32768. The run of 0xFFFFFFF0 would wrap a
    // 32-bit sum back to a small number. The first four cases keep the old check or lose it; the
    // others are resealed.
    struct Case {
        const char* what;
        Damage damage;
    } cases[] = {
        {"empty", [](std::vector<uint8_t>& b) { b.clear(); }},
        {"cut short", [](std::vector<uint8_t>& b) { b.resize(b.size() - 5); }},
        {"one byte too many", [](std::vector<uint8_t>& b) { b.push_back(0); }},
        {"bad check", [](std::vector<uint8_t>& b) { b[30] ^= 1; }},
        {"other magic", [](std::vector<uint8_t>& b) { b[0] = 'X', reseal(b); }},
        {"newer version", [](std::vector<uint8_t>& b) { putU32(b, 4, 3), reseal(b); }},
        {"version 1 with marks after the runs", [](std::vector<uint8_t>& b) { putU32(b, 4, 1), reseal(b); }},
        {"another world's seed", [](std::vector<uint8_t>& b) { putU32(b, 8, 4322), reseal(b); }},
        {"another width", [](std::vector<uint8_t>& b) { putU32(b, 12, 512), reseal(b); }},
        {"run count past the data",
         [runs](std::vector<uint8_t>& b) { putU32(b, 16, uint32_t(runs + 1)), reseal(b); }},
        {"runs cover too few cells", [](std::vector<uint8_t>& b) { b[20] -= 1, reseal(b); }},
        {"a run past the world", [](std::vector<uint8_t>& b) { putU32(b, 20, 0xFFFFFFF0u), reseal(b); }},
        {"no runs",
         [](std::vector<uint8_t>& b) {
             // A 20-byte header of version 1 with a run count of 0; resizing to 24 makes room for
             // the check that the reseal fills in.
             b = Bytes().raw("PAMQ", 4).u32(1).u32(4321).u32(256).u32(0).b, b.resize(24), reseal(b);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto bad = good;
        c.damage(bad);
        writeFile("saves/world_slot_1.map", bad);
        const auto slotBefore = readFile("saves/world_slot_1.bin");
        // Gives the load something to clear, so an empty map afterwards isn't just one that was
        // never filled.
        markExploredAround(128, 64); // left over from the world before
        ASSERT_TRUE(loadWorldSlot(1, getLegacyWorldName())) << "the world loads whatever its map file holds";
        EXPECT_EQ(exploredBits(), std::vector<uint8_t>(EXPLORED_BYTES, 0)) << "the map starts empty";
        EXPECT_STREQ(g_CurrentWorldName, "Map world");
        EXPECT_EQ(std::string(drainedBanner()), "World loaded! (Map world)");
        EXPECT_EQ(readFile("saves/world_slot_1.bin"), slotBefore);
        EXPECT_EQ(readFile("saves/world_slot_1.map"), bad) << "loading never rewrites the side file";
        // Stops the test before an empty log would be indexed at -1.
        ASSERT_GE(g_ChatMessageCount, 1);
        EXPECT_STREQ(g_ChatMessages[g_ChatMessageCount - 1].text,
                     "This world's map file could not be read: the map starts empty.");
        // Otherwise the next case could pass on this one's message, and the count of 0 at the end
        // would fail.
        clearChatLog();
    }
    std::filesystem::remove("saves/world_slot_1.map");
    markExploredAround(128, 64);
    ASSERT_TRUE(loadWorldSlot(1, getLegacyWorldName()));
    EXPECT_EQ(exploredBits(), std::vector<uint8_t>(EXPLORED_BYTES, 0)) << "a missing side file: empty";
    // Takes the load's banner out of the way; its text doesn't matter here.
    drainedBanner();
    // A missing file is the normal state of a world without a map, so unlike a damaged one it
    // brings no chat message.
    EXPECT_EQ(g_ChatMessageCount, 0) << "a world never mapped has nothing to say";
}

// The marks go into the side file with the explored cells and come back with the slot;
// another world in memory (or a new one) starts without them.
TEST_F(ExploredFileTest, WaypointsAndTheLastDeathComeBackWithTheSlot) {
    explore();
    ASSERT_EQ(addMapWaypoint(40, 70, "Home"), 0);
    // Returned values are the waypoints' indexes. This one has a name of multi-byte characters and
    // lies on the world's last cell.
    ASSERT_EQ(addMapWaypoint(255, 127, "矿洞入口 ⛏"), 1);
    markLastDeath(120.5f, 33.0f);
    // A copy, because generating the next world empties the marks in place.
    const MapMarks marks = g_ExploredMap.marks;
    ASSERT_TRUE(saveWorldSlot(1));
    generateWorld(99);
    EXPECT_EQ(g_ExploredMap.marks.count, 0) << "a new grid has no marks";
    ASSERT_TRUE(loadWorldSlot(1, getLegacyWorldName()));
    const MapMarks& back = g_ExploredMap.marks;
    // Stops here on a wrong count, before the loop reads entries that weren't loaded.
    ASSERT_EQ(back.count, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(back.waypoints[i].x, marks.waypoints[i].x);
        EXPECT_EQ(back.waypoints[i].y, marks.waypoints[i].y);
        EXPECT_STREQ(back.waypoints[i].name, marks.waypoints[i].name);
    }
    EXPECT_TRUE(back.hasDeath);
    // The death at 120.5 is kept as the whole cell 120.
    EXPECT_EQ(back.deathX, 120);
    EXPECT_EQ(back.deathY, 33);
    EXPECT_TRUE(isCellExplored(40, 70));
}

// A map file written before the marks (version 1: header, runs, check) still reads.
TEST_F(ExploredFileTest, AVersionOneFileStillReadsWithNoMarks) {
    // Runs alternate, unexplored first: 10 unexplored, 5 explored, then 32753 unexplored, together
    // 32768 cells. The last zero holds the place of the check.
    auto v1 =
        Bytes().raw("PAMQ", 4).u32(1).u32(4321).u32(256).u32(3).u32(10).u32(5).u32(256 * 128 - 15).u32(0).b;
    reseal(v1);
    static uint8_t s_Bits[EXPLORED_BYTES];
    MapMarks marks;
    marks.count = 7; // overwritten by what the file says: nothing
    ASSERT_TRUE(decodeExploredFile(v1.data(), v1.size(), 4321, 256, s_Bits, &marks));
    EXPECT_EQ(marks.count, 0);
    EXPECT_FALSE(marks.hasDeath);
    EXPECT_EQ(s_Bits[0], 0);
    // Cells 10 to 14 are bits 2 to 6 of the second byte: 4 + 8 + 16 + 32 + 64 = 0x7C.
    EXPECT_EQ(s_Bits[1], 0x7C) << "cells 10..14 explored";
}

// Marks a file cannot hold are damage: the whole file is refused, as with bad runs.
TEST_F(ExploredFileTest, MarksOutsideTheirRulesRefuseTheFile) {
    static uint8_t s_Out[EXPLORED_FILE_MAX_BYTES], s_Bits[EXPLORED_BYTES];
    const std::vector<uint8_t> bits(EXPLORED_BYTES, 0);
    MapMarks one = {};
    one.count = 1;
    one.waypoints[0] = {5, 6, "Camp"};
    size_t size = encodeExploredFile(bits.data(), 7, 256, s_Out, sizeof s_Out, &one);
    ASSERT_GT(size, 0u);
    const std::vector<uint8_t> good(s_Out, s_Out + size);
    // Counted back from the end: 4 bytes of check, 16 for death flag, death x, death y and
    // waypoint count, and 4 + 4 + 1 + 4 for the one waypoint. So its x is at +16, y at +20, the
    // name's length at +24 and "Camp" at +25 to +28.
    const size_t marksAt = size - 4 - 16 - 13; // the section: 16 bytes, then x, y, length and "Camp"
    using Damage = std::function<void(std::vector<uint8_t>&)>;
    // The count and length cases make the reader run past the data or leave bytes unread. 0xE7 as
    // the last letter opens a three-byte UTF-8 character that never ends, and 0xFFFFFFFF is -1 as
    // a signed y.
    struct Case {
        const char* what;
        Damage damage;
    } cases[] = {
        {"death flag 2", [=](std::vector<uint8_t>& b) { putU32(b, marksAt, 2); }},
        {"a death outside the world",
         [=](std::vector<uint8_t>& b) { putU32(b, marksAt, 1), putU32(b, marksAt + 4, 256); }},
        {"a place without a death", [=](std::vector<uint8_t>& b) { putU32(b, marksAt + 8, 3); }},
        {"33 waypoints", [=](std::vector<uint8_t>& b) { putU32(b, marksAt + 12, 33); }},
        {"two waypoints, one there", [=](std::vector<uint8_t>& b) { putU32(b, marksAt + 12, 2); }},
        {"a waypoint below the world",
         [=](std::vector<uint8_t>& b) { putU32(b, marksAt + 20, 0xFFFFFFFFu); }},
        {"a waypoint past the width", [=](std::vector<uint8_t>& b) { putU32(b, marksAt + 16, 256); }},
        {"an empty name", [=](std::vector<uint8_t>& b) { b[marksAt + 24] = 0; }},
        {"a name past the data", [=](std::vector<uint8_t>& b) { b[marksAt + 24] = 5; }},
        {"a zero byte inside the name", [=](std::vector<uint8_t>& b) { b[marksAt + 27] = 0; }},
        {"a control character", [=](std::vector<uint8_t>& b) { b[marksAt + 26] = '\n'; }},
        {"a cut character", [=](std::vector<uint8_t>& b) { b[marksAt + 28] = 0xE7; }},
        {"a byte left over", [=](std::vector<uint8_t>& b) { b.insert(b.end() - 4, uint8_t(0)); }},
    };
    // The unchanged file must decode first, or the refusals below would prove nothing about the
    // damage.
    MapMarks back;
    ASSERT_TRUE(decodeExploredFile(good.data(), good.size(), 7, 256, s_Bits, &back));
    ASSERT_EQ(back.count, 1);
    EXPECT_STREQ(back.waypoints[0].name, "Camp");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto bad = good;
        c.damage(bad);
        reseal(bad);
        // A marker value: a refused file must leave the caller's marks as they were, not half
        // filled.
        back.count = 9;
        EXPECT_FALSE(decodeExploredFile(bad.data(), bad.size(), 7, 256, s_Bits, &back));
        EXPECT_EQ(back.count, 9) << "nothing changes";
    }
    // Every waypoint the map can hold, with the longest names, fits the largest file.
    MapMarks full = {};
    full.count = MAP_WAYPOINT_COUNT;
    for (int i = 0; i < MAP_WAYPOINT_COUNT; ++i)
        full.waypoints[i] = {i, i, "abcdefghijklmnopqrstuvwxyz012345"};
    // Starting with an explored cell adds an empty first run, so 1024 * 128 cells give 131073
    // runs, one more than the 0xAA pattern.
    std::vector<uint8_t> alternating(EXPLORED_BYTES, 0);
    for (int i = 0; i < 1024 * EXPLORED_COLUMN_BYTES; ++i)
        alternating[i] = 0x55; // the first cell explored: a first run of 0
    size = encodeExploredFile(alternating.data(), 7, 1024, s_Out, sizeof s_Out, &full);
    // Equality, not just a fit: the size limit is exactly this largest file, so a change to the
    // format has to change the constant too.
    ASSERT_EQ(size, sizeof s_Out);
    ASSERT_TRUE(decodeExploredFile(s_Out, size, 7, 1024, s_Bits, &back));
    EXPECT_EQ(back.count, MAP_WAYPOINT_COUNT);
}

// A second slot is saved as well, to show that deleting one leaves its neighbour's map in place.
TEST_F(ExploredFileTest, DeletingTheSlotRemovesItsMap) {
    explore();
    ASSERT_TRUE(saveWorldSlot(1));
    ASSERT_TRUE(saveWorldSlot(2));
    deleteWorldSlot(1);
    EXPECT_FALSE(exists("saves/world_slot_1.map"));
    EXPECT_TRUE(exists("saves/world_slot_2.map"));
}

} // namespace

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
#include "persistence/save_slots.h"
#include "player/player.h"
#include "save_bytes.h"
#include "core/language.h"
#include "ui/widgets/notification.h"
#include "world/blocks.h"
#include "world/explored.h"
#include "world/upkeep.h"
#include "world/worldgen.h"

namespace {

std::vector<uint8_t> exploredBits() {
    return std::vector<uint8_t>(g_ExploredCells, g_ExploredCells + EXPLORED_BYTES);
}

uint32_t fnv(const std::vector<uint8_t>& b, size_t n) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 16777619u;
    return h;
}
void putU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}
// Rewrites the trailing check so that only the damage under test is wrong.
void reseal(std::vector<uint8_t>& b) {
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
        g_CurWorldWidth = 256;
        generateWorld(4321);
        copyUtf8Truncated(g_CurrentWorldName, sizeof g_CurrentWorldName, "Map world");
        g_Player.health = g_Player.maxHealth = 100.0f;
        g_Player.x = 40.5f;
        g_Player.y = 70.0f;
        g_WorldIsSaveable = true;
        g_ActiveSaveSlot = 1;
    }
    void TearDown() override {
        g_CurrentLanguage = 0;
        g_WorldIsSaveable = false;
        TempFolderTest::TearDown();
    }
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
    EXPECT_LT(readFile("saves/world_slot_1.map").size(), 4096u) << "a few runs per column stay small";
    clearExploredArea();
    generateWorld(99); // another world in memory
    ASSERT_TRUE(loadWorldSlot(1, getLegacyWorldName()));
    EXPECT_EQ(exploredBits(), explored);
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
    std::memset(plain.data() + 80, 0, 8); // the time of saving may tick between the two
    std::memset(withMap.data() + 80, 0, 8);
    EXPECT_EQ(plain, withMap);
}

TEST_F(ExploredFileTest, EveryCellItsOwnRunStillRoundTrips) {
    static uint8_t s_Out[EXPLORED_FILE_MAX_BYTES];
    static uint8_t s_Back[EXPLORED_BYTES];
    for (int width : {256, 1024}) {
        std::vector<uint8_t> bits(EXPLORED_BYTES, 0);
        for (int i = 0; i < width * EXPLORED_COLUMN_BYTES; ++i) bits[i] = 0xAA; // alternating cells
        size_t size = encodeExploredFile(bits.data(), 7, width, s_Out, sizeof s_Out);
        ASSERT_GT(size, 0u) << width;
        ASSERT_TRUE(decodeExploredFile(s_Out, size, 7, width, s_Back));
        EXPECT_EQ(std::memcmp(bits.data(), s_Back, EXPLORED_BYTES), 0) << width;
        EXPECT_EQ(encodeExploredFile(bits.data(), 7, width, s_Out, size - 1), 0u) << "a short buffer";
    }
}

TEST_F(ExploredFileTest, DamagedOrForeignSideFilesAreIgnored) {
    explore();
    ASSERT_TRUE(saveWorldSlot(1));
    const auto good = readFile("saves/world_slot_1.map");
    const size_t runs = (good.size() - 24) / 4;
    using Damage = std::function<void(std::vector<uint8_t>&)>;
    struct Case {
        const char* what;
        Damage damage;
    } cases[] = {
        {"empty", [](std::vector<uint8_t>& b) { b.clear(); }},
        {"cut short", [](std::vector<uint8_t>& b) { b.resize(b.size() - 5); }},
        {"one byte too many", [](std::vector<uint8_t>& b) { b.push_back(0); }},
        {"bad check", [](std::vector<uint8_t>& b) { b[30] ^= 1; }},
        {"other magic", [](std::vector<uint8_t>& b) { b[0] = 'X', reseal(b); }},
        {"newer version", [](std::vector<uint8_t>& b) { putU32(b, 4, 2), reseal(b); }},
        {"another world's seed", [](std::vector<uint8_t>& b) { putU32(b, 8, 4322), reseal(b); }},
        {"another width", [](std::vector<uint8_t>& b) { putU32(b, 12, 512), reseal(b); }},
        {"run count past the data",
         [runs](std::vector<uint8_t>& b) { putU32(b, 16, uint32_t(runs + 1)), reseal(b); }},
        {"runs cover too few cells", [](std::vector<uint8_t>& b) { b[20] -= 1, reseal(b); }},
        {"a run past the world", [](std::vector<uint8_t>& b) { putU32(b, 20, 0xFFFFFFF0u), reseal(b); }},
        {"no runs",
         [](std::vector<uint8_t>& b) {
             b = Bytes().raw("PAMQ", 4).u32(1).u32(4321).u32(256).u32(0).b, b.resize(24), reseal(b);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto bad = good;
        c.damage(bad);
        writeFile("saves/world_slot_1.map", bad);
        const auto slotBefore = readFile("saves/world_slot_1.bin");
        markExploredAround(128, 64); // left over from the world before
        ASSERT_TRUE(loadWorldSlot(1, getLegacyWorldName())) << "the world loads whatever its map file holds";
        EXPECT_EQ(exploredBits(), std::vector<uint8_t>(EXPLORED_BYTES, 0)) << "the map starts empty";
        EXPECT_STREQ(g_CurrentWorldName, "Map world");
        EXPECT_EQ(std::string(drainedBanner()), "World loaded! (Map world)");
        EXPECT_EQ(readFile("saves/world_slot_1.bin"), slotBefore);
        EXPECT_EQ(readFile("saves/world_slot_1.map"), bad) << "loading never rewrites the side file";
    }
    std::filesystem::remove("saves/world_slot_1.map");
    markExploredAround(128, 64);
    ASSERT_TRUE(loadWorldSlot(1, getLegacyWorldName()));
    EXPECT_EQ(exploredBits(), std::vector<uint8_t>(EXPLORED_BYTES, 0)) << "a missing side file: empty";
}

TEST_F(ExploredFileTest, DeletingTheSlotRemovesItsMap) {
    explore();
    ASSERT_TRUE(saveWorldSlot(1));
    ASSERT_TRUE(saveWorldSlot(2));
    deleteWorldSlot(1);
    EXPECT_FALSE(exists("saves/world_slot_1.map"));
    EXPECT_TRUE(exists("saves/world_slot_2.map"));
}

} // namespace

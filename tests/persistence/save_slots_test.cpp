// save_slots_test.cpp — the slot files in play: round trips of the world in memory, older
// files upgraded, damaged files, backups, fallbacks, migration, deletion, summaries, and
// saves interrupted at every point.
#include "locale/names.h"
#include "persistence/session.h"
#include "core/events.h"
#include "drained.h"
#include "temp_folder.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <thread>

#include "core/app_state.h"
#include "core/utf8.h"
#include "environment/clock_weather.h"
#include "progress/achievements.h"
#include "items/inventory.h"
#include "world/effects.h"
#include "persistence/save_format.h"
#include "persistence/save_slots.h"
#include "platform/platform.h"
#include "player/health.h"
#include "combat/interaction.h"
#include "player/physics.h"
#include "player/player.h"
#include "save_bytes.h"
#include "core/language.h"
#include "ui/widgets/notification.h"
#include "world/blocks.h"
#include "world/upkeep.h"
#include "world/worldgen.h"
#include "ui/panels/panels.h"
#include "app/event_drain.h"

namespace {

// A fresh world in memory, as creating one in the game leaves it.
void enterNewWorld(uint32_t seed, int width, int mode, const char* name) {
    resetWorldRecord();
    resetSessionRecord();
    resetEvents();
    g_CurWorldWidth = width;
    generateWorld(seed);
    g_CurrentMode = mode;
    g_WorldCheatsEnabled = mode;
    copyUtf8Truncated(g_CurrentWorldName, sizeof g_CurrentWorldName, name);
    g_Player.health = g_Player.maxHealth = 100.0f;
    g_Player.x = float(width / 2);
    g_Player.y = float(getSurfaceHeight(width / 2, seed) + 2);
    g_Player.facingRight = 1;
    g_PlayerHunger = 20.0f;
    g_WorldIsSaveable = true;
}

class SlotTest : public TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        g_CurrentLanguage = 1;
        initSaveSystem();
        enterNewWorld(1234, 256, 0, "Before");
        g_ActiveSaveSlot = 0;
    }
    void TearDown() override {
        g_CurrentLanguage = 0;
        g_WorldIsSaveable = false;
        setSaveClock(0);
        TempFolderTest::TearDown();
    }
    static std::string slotPath(int slot) { return "saves/world_slot_" + std::to_string(slot) + ".bin"; }
    static std::string notice() { return drainedBanner(); }
    // The path openSlotFileForReading picks for a slot ("" when none).
    static std::string openedPath(int slot) {
        char path[512];
        std::FILE* file = openSlotFileForReading(slot, path);
        if (!file) return "";
        std::fclose(file);
        return path;
    }
};

TEST_F(SlotTest, RoundTripKeepsEveryStoredField) {
    enterNewWorld(987654, 1024, 0, "Round Trip 世界");
    Player& p = g_Player;
    p.x = 300.25f;
    p.y = 77.5f;
    p.vx = -3.0f;
    p.vy = 4.5f;
    p.facingRight = 0;
    p.health = 63.0f;
    p.maxHealth = 100.0f;
    p.isDead = 1;
    g_WorldTime = 0.8125f;
    g_UnlockedAchievements = 0x3;
    g_TutorialStep = 4;
    g_MinedCount = 3;
    g_ActiveSlot = 4;
    g_Hotbar[0] = {ITEM_IRON_PICKAXE, 1, 5, 250}; // worn almost through
    g_Hotbar[4] = {BLOCK_TORCH, 40, 0, 0};
    g_Backpack[26] = {ITEM_STEAK, 3, 0, 0};
    g_Backpack[3] = {ITEM_DIAMOND_SWORD, 1, 17, 1560};
    g_EquippedArmor[0] = 128; // iron helmet
    g_ArmorDurability[0] = 33;
    g_EquippedArmor[2] = 142 + 1; // golden leggings
    g_ArmorDurability[2] = 7;
    g_OffhandSlot = {ITEM_SHIELD, 1, 100, 180};
    g_PlayerHunger = 11.5f;
    g_KeepInventory = 1;
    g_WorldCheatsEnabled = 1;
    setFrontBlock(300, 70, BLOCK_GLASS);
    recordBlockDelta(300, 70, 0, BLOCK_GLASS);
    setWallBlock(301, 71, BLOCK_WOOD_PLANK);
    recordBlockDelta(301, 71, 1, BLOCK_WOOD_PLANK);
    setFrontBlock(1023, 127, BLOCK_TORCH);
    recordBlockDelta(1023, 127, 0, BLOCK_TORCH);
    g_LightExtinguished[worldIndex(1023, 127)] = 1;
    ChestRecord* chest = getOrCreateChest(302, 70);
    ASSERT_NE(chest, nullptr);
    chest->slots[19] = {ITEM_STONE_AXE, 1, 12, 130};
    chest->slots[0] = {BLOCK_DIRT, 999, 0, 0};
    ASSERT_TRUE(saveWorldSlot(1));
    EXPECT_EQ(notice(), "World Saved to Slot 2! [F5]");

    enterNewWorld(5, 256, 1, "Elsewhere");
    g_IsCreativeFlying = 1;
    g_HotbarInfoTimer = 0.0f;
    ASSERT_TRUE(loadWorldSlot(1, getLegacyWorldName()));
    EXPECT_EQ(notice(), "World loaded! (Round Trip 世界)");
    EXPECT_EQ(g_ActiveSaveSlot, 1);
    EXPECT_STREQ(g_CurrentWorldName, "Round Trip 世界");
    EXPECT_EQ(g_Seed, 987654u);
    EXPECT_EQ(g_CurWorldWidth, 1024);
    EXPECT_EQ(g_CurrentMode, 0);
    EXPECT_EQ(g_IsCreativeFlying, 0) << "survival switches flight off";
    EXPECT_EQ(p.x, 300.25f);
    EXPECT_EQ(p.y, 77.5f);
    EXPECT_EQ(p.vx, -3.0f);
    EXPECT_EQ(p.vy, 4.5f);
    EXPECT_EQ(p.facingRight, 0);
    EXPECT_EQ(p.fallPeakY, 77.5f);
    EXPECT_EQ(p.health, 63.0f);
    EXPECT_EQ(p.isDead, 0);
    EXPECT_EQ(g_HotbarInfoTimer, 3.0f);
    EXPECT_EQ(g_WorldTime, 0.8125f);
    EXPECT_EQ(g_UnlockedAchievements, 0x3u);
    EXPECT_EQ(g_TutorialStep, 4);
    EXPECT_EQ(g_MinedCount, 3);
    EXPECT_EQ(g_ActiveSlot, 4);
    EXPECT_EQ(g_Hotbar[0].id, ITEM_IRON_PICKAXE);
    EXPECT_EQ(g_Hotbar[0].durability, 250) << "hotbar items come back fully repaired";
    EXPECT_EQ(g_Hotbar[0].maxDurability, 250);
    EXPECT_EQ(g_Hotbar[4].count, 40);
    EXPECT_EQ(g_Hotbar[4].maxDurability, 0);
    EXPECT_EQ(g_Backpack[3].durability, 1560);
    EXPECT_EQ(g_Backpack[26].count, 3);
    EXPECT_EQ(g_EquippedArmor[0], 128) << "worn armour is kept";
    EXPECT_EQ(g_ArmorDurability[0], 33);
    EXPECT_EQ(g_EquippedArmor[2], 143);
    EXPECT_EQ(g_ArmorDurability[2], 7);
    EXPECT_EQ(g_EquippedArmor[1], 0);
    EXPECT_EQ(g_OffhandSlot.id, ITEM_SHIELD);
    EXPECT_EQ(g_OffhandSlot.durability, 100);
    EXPECT_EQ(g_PlayerHunger, 11.5f);
    EXPECT_EQ(g_KeepInventory, 1);
    EXPECT_EQ(g_WorldCheatsEnabled, 1);
    EXPECT_EQ(getFrontBlock(300, 70), BLOCK_GLASS);
    EXPECT_EQ(getWallBlock(301, 71), BLOCK_WOOD_PLANK);
    EXPECT_EQ(getFrontBlock(1023, 127), BLOCK_TORCH);
    EXPECT_EQ(g_ModifiedBlockCount, 3);
    EXPECT_EQ(g_LightExtinguished[worldIndex(1023, 127)], 1);
    ChestRecord* back = findChest(302, 70);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->slots[0].count, 999);
    EXPECT_EQ(back->slots[19].id, ITEM_STONE_AXE);
    EXPECT_EQ(back->slots[19].durability, 12) << "chest slots keep their durability";
}

TEST_F(SlotTest, CreativeWorldEmptiesTheActiveHotbarSlot) {
    enterNewWorld(77, 256, 1, "Creative");
    g_WorldCheatsEnabled = 0; // a creative world is locked whatever the flag said
    g_ActiveSlot = 2;
    g_Hotbar[2] = {BLOCK_STONE, 50, 0, 0};
    g_Hotbar[3] = {BLOCK_DIRT, 5, 0, 0};
    g_IsCreativeFlying = 1;
    ASSERT_TRUE(saveWorldSlot(3));
    enterNewWorld(1, 256, 0, "Other");
    ASSERT_TRUE(loadWorldSlot(3, getLegacyWorldName()));
    EXPECT_EQ(g_CurrentMode, 1);
    EXPECT_EQ(g_WorldCheatsEnabled, 1);
    EXPECT_TRUE(isSlotEmpty(g_Hotbar[2]));
    EXPECT_EQ(g_Hotbar[3].count, 5);
}

TEST_F(SlotTest, LoadedWorldStartsWithoutThePreviousWorldsFlightScoreOrPanel) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        enterNewWorld(77, 256, mode, "Saved");
        g_SurvivalTime = 0.0f;
        ASSERT_TRUE(saveWorldSlot(1));
        enterNewWorld(1, 256, 1, "Playing");
        g_IsCreativeFlying = 1;
        g_SurvivalTime = 512.0f;
        g_OpenPanels = PANEL_CHEST;
        g_ActiveChestX = g_ActiveChestY = 3;
        ASSERT_TRUE(loadWorldSlot(1, getLegacyWorldName()));
        EXPECT_EQ(g_CurrentMode, mode);
        EXPECT_EQ(g_IsCreativeFlying, 0) << "flight is off whenever a world is loaded";
        EXPECT_EQ(g_SurvivalTime, 0.0f) << "no score carried over from the previous world";
        drainGameEvents(); // the panel closes as the frame ends
        EXPECT_FALSE(isPanelOpen(PANEL_CHEST));
    }
}

// A load starts the session afresh but for the toast still showing and the tutorial's
// movement flags; what the image stores comes from the image.
TEST_F(SlotTest, LoadKeepsOnlyTheToastAndTheMovementFlagsOfTheSession) {
    ASSERT_TRUE(saveWorldSlot(1));
    g_AchievementToastActive = 1;
    g_AchievementToastTimer = 2.5f;
    g_ActiveToastId = 4;
    g_TutMovedLeft = g_TutMovedRight = g_TutJumped = 1;
    g_MiningProgress = 0.7f;
    g_LastMiningX = g_LastMiningY = 9;
    g_PlayerSaturation = 1.0f;
    g_PlayerExhaustion = 3.0f;
    g_Player.onGround = 1;
    g_Player.timeSinceHurt = 1.0f;
    ASSERT_TRUE(loadWorldSlot(1, getLegacyWorldName()));
    EXPECT_EQ(g_AchievementToastActive, 1);
    EXPECT_EQ(g_AchievementToastTimer, 2.5f);
    EXPECT_EQ(g_ActiveToastId, 4);
    EXPECT_EQ(g_TutMovedLeft + g_TutMovedRight + g_TutJumped, 3);
    EXPECT_EQ(g_MiningProgress, 0.0f);
    EXPECT_EQ(g_LastMiningX, -1);
    EXPECT_EQ(g_PlayerSaturation, 5.0f);
    EXPECT_EQ(g_PlayerExhaustion, 0.0f);
    EXPECT_EQ(g_Player.onGround, 0) << "in the air until it lands";
    EXPECT_EQ(g_Player.timeSinceHurt, 25.0f) << "regeneration may start at once";
    EXPECT_EQ(g_Player.width, 0.76f);
    EXPECT_EQ(g_Player.moveSpeed, 8.5f);
}

TEST_F(SlotTest, SaveReturnsTheCursorStackAndLoadClearsTheOldWorldsEffects) {
    g_CursorHeld = {BLOCK_SAND, 6, 12, 0, 0}; // picked from backpack slot 3 (combined 12)
    ASSERT_TRUE(saveWorldSlot(1));
    EXPECT_EQ(g_CursorHeld.count, 0);
    EXPECT_EQ(g_Backpack[3].id, BLOCK_SAND);
    g_Backpack[3] = {};
    spawnDroppedItemWithVelocity(100, 90, BLOCK_DIRT, 3, 0, 0);
    spawnParticle(100, 90, 1, 1, 1, 0, 0);
    spawnFloatingText({FLOAT_DAMAGE, 3, 0}, 100, 90, 1, 1, 1);
    ASSERT_TRUE(loadWorldSlot(1, getLegacyWorldName()));
    EXPECT_EQ(g_Backpack[3].count, 6) << "the stack went into the save";
    for (const DroppedItem& d : g_DroppedItems) EXPECT_FALSE(d.active);
    for (const Particle& q : g_Particles) EXPECT_FALSE(q.active);
    for (const FloatingText& t : g_FloatingTexts) EXPECT_FALSE(t.active);
}

TEST_F(SlotTest, BadPlayerPositionMeansTheSpawnPoint) {
    for (float bad : {NAN, INFINITY, -1.0f, 300.0f}) {
        SCOPED_TRACE(bad);
        WorldFields f;
        f.width = 256;
        f.x = bad;
        f.changes.clear();
        f.chests.clear();
        f.lights.clear();
        writeFile(slotPath(1), familyFile(f));
        ASSERT_TRUE(loadWorldSlot(1, getLegacyWorldName()));
        EXPECT_EQ(g_Player.x, 128.0f);
        EXPECT_EQ(g_Player.y, float(getSurfaceHeight(128, 4242) + 2));
        EXPECT_EQ(g_Player.vx, 0.0f);
    }
}

TEST_F(SlotTest, OlderFilesAreUpgradedAndKeptAsBackup) {
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        int keep;
        float hunger;
    };
    WorldFields f;
    f.name = "Old";
    f.width = 512;
    f.lights = {{4, 5}};
    const Case cases[] = {
        {"version 5: keep-inventory off", familyFile(f, 5), 0, 13.5f},
        {"version 3: hunger 20", familyFile(f, 3), 0, 20.0f},
        {"version 1 in a slot file", familyFile(f, 1), 0, 20.0f},
        {"2AUQ at version 6", familyFile(f, 6, "2AUQ"), 1, 13.5f},
        {"2RET at version 6", familyFile(f, 6, "2RET"), 1, 13.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(slotPath(2) + ".bak");
        writeFile(slotPath(2), c.file);
        ASSERT_TRUE(loadWorldSlot(2, getLegacyWorldName()));
        EXPECT_EQ(notice(), "World auto-upgraded to latest format! (Old)");
        EXPECT_EQ(int(g_KeepInventory), c.keep);
        EXPECT_EQ(g_PlayerHunger, c.hunger);
        EXPECT_EQ(g_Seed, 4242u);
        auto now = readFile(slotPath(2));
        ASSERT_GE(now.size(), size_t(SAVE_HEADER_SIZE));
        EXPECT_EQ(std::string(now.begin(), now.begin() + 4), "RAUQ");
        EXPECT_EQ(now[4], 6);
        EXPECT_EQ(readFile(slotPath(2) + ".bak"), c.file) << "the older file is kept as it was";
        EXPECT_FALSE(exists("savegame.bin")) << "slot 2 writes only its own file";
    }
}

TEST_F(SlotTest, DamagedOrMissingFileLeavesTheWorldUntouched) {
    WorldFields f;
    auto good = familyFile(f);
    std::vector<uint8_t> badMagic = good;
    badMagic[0] = 'X';
    std::vector<uint8_t> cutBody(good.begin(), good.end() - 3);
    std::vector<uint8_t> cutHeader(good.begin(), good.begin() + 300);
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        bool present;
        const char* message;
    };
    const Case cases[] = {
        {"missing", {}, false, "Save file not found!"},
        {"3 bytes", {'R', 'A', 'U'}, true, "Save file corrupted!"},
        {"another magic", badMagic, true, "Save file corrupted!"},
        {"header cut short", cutHeader, true, "Save file corrupted!"},
        {"body cut short", cutBody, true, "Save file corrupted!"},
    };
    setFrontBlock(10, 100, BLOCK_GLASS);
    recordBlockDelta(10, 100, 0, BLOCK_GLASS);
    g_Hotbar[0] = {BLOCK_STONE, 3, 0, 0};
    g_ActiveSaveSlot = 3;
    auto world = std::make_unique<std::vector<uint8_t>>(g_World, g_World + WORLD_CELLS);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(slotPath(1));
        if (c.present) writeFile(slotPath(1), c.file);
        EXPECT_FALSE(loadWorldSlot(1, getLegacyWorldName()));
        EXPECT_EQ(notice(), c.message);
        EXPECT_EQ(g_Seed, 1234u);
        EXPECT_EQ(g_ActiveSaveSlot, 3);
        EXPECT_STREQ(g_CurrentWorldName, "Before");
        EXPECT_EQ(g_ModifiedBlockCount, 1);
        EXPECT_EQ(g_Hotbar[0].count, 3);
        EXPECT_TRUE(std::memcmp(world->data(), g_World, WORLD_CELLS) == 0);
        EXPECT_TRUE(g_WorldIsSaveable) << "the world in memory is still the player's";
        if (c.present) {
            EXPECT_EQ(readFile(slotPath(1)), c.file) << "a damaged file is never deleted";
        }
    }
    // The Chinese texts of the two failures.
    g_CurrentLanguage = 0;
    EXPECT_FALSE(loadWorldSlot(1, getLegacyWorldName()));
    EXPECT_EQ(notice(), "世界存档文件已损坏！");
    std::filesystem::remove(slotPath(1));
    EXPECT_FALSE(loadWorldSlot(1, getLegacyWorldName()));
    EXPECT_EQ(notice(), "未找到世界存档文件！");
}

TEST_F(SlotTest, DamagedSlotIsRestoredFromItsBackup) {
    copyUtf8Truncated(g_CurrentWorldName, sizeof g_CurrentWorldName, "First");
    ASSERT_TRUE(saveWorldSlot(1));
    EXPECT_FALSE(exists(slotPath(1) + ".bak")) << "nothing to keep yet";
    const auto first = readFile(slotPath(1));
    copyUtf8Truncated(g_CurrentWorldName, sizeof g_CurrentWorldName, "Second");
    ASSERT_TRUE(saveWorldSlot(1));
    EXPECT_EQ(readFile(slotPath(1) + ".bak"), first) << "one generation kept";
    const std::vector<uint8_t> damaged(first.begin(), first.begin() + long(first.size() / 2));
    writeFile(slotPath(1), damaged);

    SlotInfo info;
    ASSERT_TRUE(getSlotInfo(1, &info)) << "the list shows the world the backup holds";
    EXPECT_STREQ(info.worldName, "First");
    EXPECT_EQ(readFile(slotPath(1)), damaged) << "a summary only reads";

    ASSERT_TRUE(loadWorldSlot(1, getLegacyWorldName()));
    EXPECT_EQ(notice(), "Save file corrupted! Backup restored.");
    EXPECT_FLOAT_EQ(g_NotificationR, 1.0f);
    EXPECT_FLOAT_EQ(g_NotificationG, 0.7f);
    EXPECT_STREQ(g_CurrentWorldName, "First");
    EXPECT_EQ(readFile(slotPath(1)), first);
    EXPECT_EQ(readFile(slotPath(1) + ".corrupt"), damaged) << "the damaged file is kept beside it";

    // A missing slot file comes back from its backup as well, and is not called damaged.
    std::filesystem::remove(slotPath(1));
    ASSERT_TRUE(loadWorldSlot(1, getLegacyWorldName()));
    EXPECT_EQ(notice(), "Save file not found! Backup restored.");
    EXPECT_EQ(readFile(slotPath(1)), first);

    // A flipped byte the format itself cannot see (a block of the change log, the seed) is
    // damage too: the checksum catches it and the backup comes back.
    recordBlockDelta(5, 100, 0, BLOCK_GLASS);
    copyUtf8Truncated(g_CurrentWorldName, sizeof g_CurrentWorldName, "Third");
    ASSERT_TRUE(saveWorldSlot(1));
    for (size_t at : {size_t(76), readFile(slotPath(1)).size() - 1}) {
        SCOPED_TRACE(at);
        ASSERT_TRUE(saveWorldSlot(1));
        auto flipped = readFile(slotPath(1));
        flipped[at] ^= 0x01;
        writeFile(slotPath(1), flipped);
        ASSERT_TRUE(loadWorldSlot(1, getLegacyWorldName()));
        EXPECT_EQ(notice(), "Save file corrupted! Backup restored.");
        EXPECT_EQ(g_Seed, 1234u);
    }
}

// Five saves named W1..W5, four hours apart: each keeps the previous good file as .bak and
// moves the older ones down to .bak2 and .bak3; the oldest drops out.
class BackupTest : public SlotTest {
  protected:
    std::vector<std::vector<uint8_t>> saveFiveTimes(int slot) {
        std::vector<std::vector<uint8_t>> files;
        for (int i = 1; i <= 5; ++i) {
            copyUtf8Truncated(g_CurrentWorldName, sizeof g_CurrentWorldName,
                              ("W" + std::to_string(i)).c_str());
            setSaveClock(1700000000 + int64_t(i) * 4 * 3600);
            EXPECT_TRUE(saveWorldSlot(slot));
            files.push_back(readFile(slotPath(slot)));
        }
        return files;
    }
    static std::string backup(int slot, int n) {
        return slotPath(slot) + (n == 1 ? ".bak" : ".bak" + std::to_string(n));
    }
    // The world names in .bak, .bak2 and .bak3 ("-" for none).
    static std::string generationNames(int slot) {
        std::string names;
        static SaveImage s_Image;
        for (int n = 1; n <= 3; ++n) {
            names += n > 1 ? " " : "";
            names += exists(backup(slot, n)) && readSaveFile(backup(slot, n).c_str(), &s_Image) ? s_Image.name
                                                                                                : "-";
        }
        return names;
    }
};

// .bak is always the previous save; a file moves on to .bak2 only when it is 30 minutes newer
// than the one there, and to .bak3 only when 3 hours newer, so saving every five minutes
// never washes the older generations out.
TEST_F(BackupTest, GenerationsAreSpacedInTime) {
    struct Step {
        int64_t at; // seconds after the first save
        const char* after;
    };
    const Step steps[] = {
        {0, "- - -"},        {300, "S0 - -"},     {600, "S1 S0 -"},    {900, "S2 S0 -"},
        {2100, "S3 S0 -"},   {2400, "S4 S0 -"},   {12000, "S5 S4 S0"}, {12300, "S6 S4 S0"},
        {14000, "S7 S6 S0"}, {20000, "S8 S6 S0"}, {20100, "S9 S8 S6"},
    };
    int k = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        copyUtf8Truncated(g_CurrentWorldName, sizeof g_CurrentWorldName, ("S" + std::to_string(k++)).c_str());
        setSaveClock(1700000000 + step.at);
        ASSERT_TRUE(saveWorldSlot(2));
        EXPECT_EQ(generationNames(2), step.after);
    }
    EXPECT_FALSE(exists(slotPath(2) + ".bak4"));

    // A damaged slot file is kept aside, and it never pushes a good backup out.
    writeFile(slotPath(2), {'R', 'A', 'U', 'Q', 6, 0, 0, 0});
    ASSERT_TRUE(saveWorldSlot(2));
    EXPECT_EQ(generationNames(2), "S9 S8 S6");
    EXPECT_TRUE(exists(slotPath(2) + ".corrupt"));
    // So is a damaged .bak: it is kept aside, not removed, when the next save takes its place.
    writeFile(backup(2, 1), {'R', 'A', 'U', 'Q', 6, 0, 0, 0});
    ASSERT_TRUE(saveWorldSlot(2));
    EXPECT_TRUE(exists(backup(2, 1) + ".corrupt"));
}

// A save that fails changes nothing on the disk: every generation stays; and a .bak that
// cannot be replaced (a folder in its place) is reported and passed over, never a reason to
// refuse the save.
TEST_F(BackupTest, FailedSaveKeepsEveryGenerationAndABlockedBakIsSkipped) {
    const auto files = saveFiveTimes(1);
    const std::string before = generationNames(1);
    // Every unit of the new file's write and its flush (the one unit after its bytes).
    for (long at : {0L, 50L, long(files[4].size()) - 1, long(files[4].size())}) {
        SCOPED_TRACE(at);
        setSaveIoFault(at, false);
        EXPECT_FALSE(saveWorldSlot(1));
        setSaveIoFault(-1, false);
        EXPECT_EQ(readFile(slotPath(1)), files[4]);
        EXPECT_EQ(generationNames(1), before);
        EXPECT_FALSE(exists(slotPath(1) + ".tmp"));
    }
    std::filesystem::remove(backup(1, 1));
    std::filesystem::create_directory(backup(1, 1));
    copyUtf8Truncated(g_CurrentWorldName, sizeof g_CurrentWorldName, "Saved anyway");
    ASSERT_TRUE(saveWorldSlot(1));
    EXPECT_EQ(notice(),
              "World saved, but the previous save could not be kept as a backup (a folder is in the way)");
    SlotInfo info;
    ASSERT_TRUE(getSlotInfo(1, &info));
    EXPECT_STREQ(info.worldName, "Saved anyway");
    EXPECT_TRUE(std::filesystem::is_directory(backup(1, 1))) << "what is in the way is left alone";
}

TEST_F(BackupTest, LoaderTriesTheBackupsNewestFirstPassingOverDamagedOnes) {
    struct Case {
        std::vector<int> damaged; // backups made unreadable
        const char* world;        // what loads ("" = nothing)
    };
    const Case cases[] = {
        {{}, "W4"}, {{1}, "W3"}, {{1, 2}, "W2"}, {{2, 1}, "W2"}, {{1, 2, 3}, ""}, {{2}, "W4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.damaged));
        for (const auto& entry : std::filesystem::directory_iterator("saves")) std::filesystem::remove(entry);
        saveFiveTimes(3);
        writeFile(slotPath(3), {1, 2, 3});
        for (int n : c.damaged) writeFile(backup(3, n), {'R', 'A', 'U', 'Q', 6});
        SlotInfo info;
        bool hasBackup = getSlotBackupInfo(3, &info);
        ASSERT_EQ(hasBackup, c.world[0] != 0);
        if (hasBackup) {
            EXPECT_STREQ(info.worldName, c.world) << "the list offers the backup that loads";
        }
        bool loaded = loadWorldSlot(3, getLegacyWorldName());
        ASSERT_EQ(loaded, c.world[0] != 0);
        if (loaded) {
            EXPECT_STREQ(g_CurrentWorldName, c.world);
            EXPECT_EQ(notice(), "Save file corrupted! Backup restored.");
        } else {
            EXPECT_EQ(notice(), "Save file corrupted!");
        }
    }
}

// The picker lists every generation that loads, with its time and place; restoring one swaps
// it with the current file, which stays a generation (or goes aside when it does not read).
TEST_F(BackupTest, RestoreAGenerationKeepsTheCurrentFile) {
    EXPECT_FALSE(restoreSlotBackup(1)) << "no slot, no backup";
    setSaveClock(1700000000);
    ASSERT_TRUE(saveWorldSlot(1));
    const auto only = readFile(slotPath(1));
    EXPECT_FALSE(restoreSlotBackup(1)) << "a first save has no backup yet";
    EXPECT_EQ(readFile(slotPath(1)), only);

    g_Player.x = 77.0f;
    const auto files = saveFiveTimes(1);
    SlotGeneration gens[SLOT_GENERATION_COUNT];
    ASSERT_EQ(listSlotGenerations(1, gens), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(gens[i].generation, i + 1);
        EXPECT_EQ(std::string(gens[i].info.worldName), "W" + std::to_string(4 - i));
        EXPECT_EQ(gens[i].info.saveTime, 1700000000 + int64_t(4 - i) * 4 * 3600);
        EXPECT_FLOAT_EQ(gens[i].info.x, 77.0f);
    }
    writeFile(backup(1, 1), {'x'}); // a damaged generation is not offered
    ASSERT_EQ(listSlotGenerations(1, gens), 2);
    EXPECT_EQ(gens[0].generation, 2);
    EXPECT_FALSE(restoreSlotGeneration(1, 1));
    EXPECT_EQ(notice(), "The backup could not be restored (the file no longer reads)");
    EXPECT_EQ(readFile(slotPath(1)), files[4]);

    g_ActiveSaveSlot = 1;
    ASSERT_TRUE(restoreSlotGeneration(1, 3));
    EXPECT_EQ(notice(), "Backup restored");
    EXPECT_EQ(readFile(slotPath(1)), files[1]);
    EXPECT_EQ(readFile(backup(1, 3)), files[4]) << "the current world is kept as a generation";
    EXPECT_FALSE(exists(slotPath(1) + ".corrupt"));
    EXPECT_FALSE(g_WorldIsSaveable) << "closing the game must not write the old world over it";

    writeFile(slotPath(1), {'d', 'a', 'm', 'a', 'g', 'e', 'd', '!'});
    ASSERT_TRUE(restoreSlotGeneration(1, 2));
    EXPECT_EQ(readFile(slotPath(1)), files[2]);
    EXPECT_EQ(readFile(slotPath(1) + ".corrupt"),
              std::vector<uint8_t>({'d', 'a', 'm', 'a', 'g', 'e', 'd', '!'}));
    ASSERT_TRUE(loadWorldSlot(1, getLegacyWorldName()));
    EXPECT_STREQ(g_CurrentWorldName, "W3");
}

// A restore cut off between its links and renames leaves the world that was current under a
// name of its own; the next restore puts it back among the generations, never deleting it.
TEST_F(BackupTest, ARestoreCutOffNeverLosesTheCurrentWorld) {
    saveFiveTimes(1);
    for (long at = 0; at < 3; ++at) {
        SCOPED_TRACE(at);
        const auto current = readFile(slotPath(1));
        setSaveIoFault(at, true);
        EXPECT_FALSE(restoreSlotGeneration(1, 2));
        setSaveIoFault(-1, false);
        ASSERT_TRUE(restoreSlotGeneration(1, 2));
        EXPECT_FALSE(exists(slotPath(1) + ".restoring"));
        int copies = 0;
        for (const auto& entry : std::filesystem::directory_iterator("saves"))
            copies += readFile(entry.path().string()) == current;
        EXPECT_GE(copies, 1) << "the world that was current is still there";
    }
}

TEST_F(SlotTest, NewWorldOverADamagedSlotKeepsACopyOfIt) {
    const std::vector<uint8_t> damaged = {'R', 'A', 'U', 'Q', 6, 0, 0, 0, 1, 2, 3};
    writeFile(slotPath(1), damaged);
    SlotInfo info;
    EXPECT_FALSE(getSlotInfo(1, &info)) << "the list shows the slot as empty";
    ASSERT_TRUE(saveWorldSlot(1));
    EXPECT_EQ(readFile(slotPath(1) + ".corrupt"), damaged);
    EXPECT_FALSE(exists(slotPath(1) + ".bak")) << "a damaged file is no backup";
    writeFile(slotPath(1), damaged);
    ASSERT_TRUE(saveWorldSlot(1));
    EXPECT_EQ(readFile(slotPath(1) + ".corrupt2"), damaged) << "an older kept copy is not overwritten";
    ASSERT_TRUE(getSlotInfo(1, &info));
    EXPECT_STREQ(info.worldName, "Before");
    // A file this run wrote, damaged in place since (the same file, the same size), is read
    // again before it could become a backup, and kept aside.
    const std::vector<uint8_t> written = readFile(slotPath(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(20)); // past a coarse clock's tick
    {
        std::fstream f(slotPath(1), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(std::streamoff(written.size() / 2));
        f.put(char(written[written.size() / 2] ^ 0xFF));
    }
    ASSERT_TRUE(saveWorldSlot(1));
    EXPECT_TRUE(exists(slotPath(1) + ".corrupt3"));
    EXPECT_FALSE(exists(slotPath(1) + ".bak"));
}

TEST_F(SlotTest, OnlyARealWorldIsSaved) {
    g_WorldIsSaveable = false; // the world behind the menus
    g_NotificationText[0] = 0;
    EXPECT_FALSE(saveWorldSlot(0));
    EXPECT_FALSE(exists(slotPath(0)));
    EXPECT_FALSE(exists("savegame.bin"));

    g_WorldIsSaveable = true;
    ASSERT_TRUE(saveWorldSlot(2));
    g_ActiveSaveSlot = 2;
    deleteWorldSlot(2);
    EXPECT_FALSE(g_WorldIsSaveable) << "the active slot is gone: nothing may be saved into it";
    EXPECT_FALSE(saveWorldSlot(2));
    EXPECT_FALSE(exists(slotPath(2)));
    EXPECT_FALSE(loadWorldSlot(2, getLegacyWorldName()));
    EXPECT_EQ(g_ActiveSaveSlot, 2) << "a failed load changes no slot";
}

TEST_F(SlotTest, FailedSaveIsReportedAndTheOldFileStays) {
    ASSERT_TRUE(saveWorldSlot(1));
    const auto old = readFile(slotPath(1));
    copyUtf8Truncated(g_CurrentWorldName, sizeof g_CurrentWorldName, "Never written");
    setSaveIoFault(100, false); // the disk fills up 100 bytes in
    EXPECT_FALSE(saveWorldSlot(1));
    setSaveIoFault(-1, false);
    EXPECT_EQ(notice(), "Save failed! (the disk is full)");
    EXPECT_FLOAT_EQ(g_NotificationG, 0.35f);
    EXPECT_EQ(readFile(slotPath(1)), old);
    EXPECT_FALSE(exists(slotPath(1) + ".tmp"));

    // An unwritable save directory fails too, and nothing lands in a fallback place.
    std::filesystem::remove_all("saves");
    writeFile("saves", {1}); // a file where the directory should be
    EXPECT_FALSE(saveWorldSlot(1));
    EXPECT_EQ(notice(), "Save failed! (the folder is missing)");
}

TEST_F(SlotTest, SlotZeroAlsoWritesTheLegacyBackup) {
    ASSERT_TRUE(saveWorldSlot(2));
    EXPECT_TRUE(exists(slotPath(2)));
    EXPECT_FALSE(exists("savegame.bin"));
    ASSERT_TRUE(saveWorldSlot(0));
    auto backup = readFile("savegame.bin");
    ASSERT_GE(backup.size(), 8u);
    EXPECT_EQ(std::string(backup.begin(), backup.begin() + 4), "RRET");
    // The backup holds no seed: with the slot file gone it is not taken for the world.
    std::filesystem::remove(slotPath(0));
    std::filesystem::remove(slotPath(0) + ".bak");
    EXPECT_FALSE(loadWorldSlot(0, getLegacyWorldName()));
    EXPECT_EQ(notice(), "Save file not found!");
    EXPECT_EQ(openedPath(0), "");
}

TEST_F(SlotTest, GenuineLegacySaveLoadsIntoSlotZero) {
    WorldFields f;
    f.changes = {{20, 100, 0, BLOCK_GLASS}, {700, 3, 0, 1}};
    f.hotbar = {{ITEM_WOOD_SWORD, 1, 9, 60}, {BLOCK_DIRT, 4, 0, 0}};
    f.activeSlot = 0;
    const auto legacy = legacyFile(f, false);
    writeFile("savegame.bin", legacy);
    g_Backpack[5] = {BLOCK_SAND, 2, 0, 0};
    g_CurrentMode = 1; // the world played before was creative
    g_WorldCheatsEnabled = 1;
    g_IsCreativeFlying = 1;
    EXPECT_EQ(openedPath(0), "savegame.bin");

    ASSERT_TRUE(loadWorldSlot(0, getLegacyWorldName()));
    EXPECT_EQ(notice(), "Loaded legacy save and migrated to v0.6.1!");
    EXPECT_STREQ(g_CurrentWorldName, "Legacy World");
    EXPECT_EQ(g_Seed, 1337u);
    EXPECT_EQ(g_CurWorldWidth, 512);
    EXPECT_EQ(g_CurrentMode, 0) << "a legacy world loads in survival, as its summary says";
    EXPECT_EQ(g_WorldCheatsEnabled, 0);
    EXPECT_EQ(g_IsCreativeFlying, 0);
    EXPECT_EQ(getFrontBlock(20, 100), BLOCK_GLASS);
    EXPECT_EQ(g_Hotbar[0].id, ITEM_WOOD_SWORD);
    EXPECT_EQ(g_Hotbar[0].durability, 9) << "legacy slots keep their stored durability";
    EXPECT_EQ(g_Hotbar[1].count, 4);
    EXPECT_TRUE(isSlotEmpty(g_Backpack[5])) << "a legacy world has no backpack";
    EXPECT_TRUE(exists(slotPath(0)));
    EXPECT_EQ(readFile("savegame.bin.bak"), legacy) << "the legacy file is kept, not overwritten";
    SlotInfo info;
    ASSERT_TRUE(getSlotInfo(0, &info));
    EXPECT_STREQ(info.worldName, "Legacy World");
    EXPECT_EQ(info.seed, 1337u);
}

TEST_F(SlotTest, FallbackPathsAndMigrationNeverOverwrite) {
    // Before APPDATA is set: everything under "saves", nothing migrated.
    EXPECT_STREQ(getSaveDirectory(), "saves");
    WorldFields a, b, c;
    a.name = "Local one";
    b.name = "Roaming one";
    c.name = "Local two";
    const std::string roaming = (folder_ / "roaming").string();
    setenv("APPDATA", roaming.c_str(), 1);
    const std::string saveDir = roaming + "/Quarrion/saves";
    writeFile("saves/world_slot_1.bin", familyFile(a));
    writeFile(saveDir + "/world_slot_1.bin", familyFile(b));
    writeFile("saves/world_slot_2.bin", familyFile(c));
    writeFile("saves/world_slot_9.bin", familyFile(c)); // any slot-like name is carried over
    writeFile("saves/notes.txt", {1, 2, 3});
    writeFile("savegame.bin", legacyFile(a, false));
    initSaveSystem();
    EXPECT_EQ(std::string(getSaveDirectory()), saveDir);
    EXPECT_EQ(readFile(saveDir + "/world_slot_1.bin"), familyFile(b)) << "copies never overwrite";
    EXPECT_EQ(readFile(saveDir + "/world_slot_2.bin"), familyFile(c));
    EXPECT_TRUE(exists(saveDir + "/world_slot_9.bin"));
    EXPECT_FALSE(exists(saveDir + "/notes.txt"));
    EXPECT_EQ(readFile(saveDir + "/savegame.bin"), legacyFile(a, false));
    EXPECT_TRUE(exists("saves/world_slot_1.bin")) << "migration copies, it does not move";

    // A slot only in the folder-local place is read from there.
    writeFile("saves/world_slot_3.bin", familyFile(c));
    EXPECT_EQ(openedPath(3), "saves/world_slot_3.bin");
    ASSERT_TRUE(loadWorldSlot(3, getLegacyWorldName()));
    EXPECT_STREQ(g_CurrentWorldName, "Local two");
    // Saving writes the primary place only.
    ASSERT_TRUE(saveWorldSlot(3));
    EXPECT_TRUE(exists(saveDir + "/world_slot_3.bin"));
    EXPECT_EQ(openedPath(3), saveDir + "/world_slot_3.bin");
}

TEST_F(SlotTest, UnusableAppDataKeepsTheSavesInTheDataFolder) {
    writeFile("not_a_folder", {1});
    const std::string cases[] = {std::string(300, 'a'), (folder_ / "not_a_folder").string()};
    for (const std::string& appData : cases) {
        SCOPED_TRACE(appData.size());
        setenv("APPDATA", appData.c_str(), 1);
        initSaveSystem();
        EXPECT_STREQ(getSaveDirectory(), "saves");
        ASSERT_TRUE(saveWorldSlot(2));
        EXPECT_TRUE(exists(slotPath(2)));
    }
}

TEST_F(SlotTest, DeleteRemovesEveryFileOfTheSlot) {
    for (int i = 0; i < 4; ++i) {
        setSaveClock(1700000000 + i * 4 * 3600);
        ASSERT_TRUE(saveWorldSlot(0)); // three backups as well
    }
    ASSERT_TRUE(saveWorldSlot(1));
    ASSERT_TRUE(exists(slotPath(0) + ".bak3"));
    for (const char* kept : {".corrupt", ".corrupt2", ".corrupt3"}) writeFile(slotPath(0) + kept, {'x'});
    g_ActiveSaveSlot = 1;
    deleteWorldSlot(0);
    EXPECT_EQ(notice(), "World save deleted");
    EXPECT_FLOAT_EQ(g_NotificationG, 0.4f);
    for (const char* gone :
         {"saves/world_slot_0.bin", "saves/world_slot_0.bin.bak", "saves/world_slot_0.bin.bak2",
          "saves/world_slot_0.bin.bak3", "saves/world_slot_0.bin.corrupt", "saves/world_slot_0.bin.corrupt2",
          "saves/world_slot_0.bin.corrupt3", "savegame.bin", "saves/world_slot_0.map"})
        EXPECT_FALSE(exists(gone)) << gone;
    EXPECT_TRUE(exists(slotPath(1)));
    EXPECT_TRUE(g_WorldIsSaveable) << "another slot's world stays saveable";
    EXPECT_FALSE(loadWorldSlot(0, getLegacyWorldName()));
    SlotInfo info;
    EXPECT_FALSE(getSlotInfo(0, &info));
    EXPECT_EQ(info.exists, 0);
}

// Del moves the world into the trash; Undo brings it back whole, unless the slot holds
// another world by now; the trash keeps the last eight deleted worlds.
TEST_F(SlotTest, DeletedWorldGoesToTheTrashAndUndoBringsItBack) {
    copyUtf8Truncated(g_CurrentWorldName, sizeof g_CurrentWorldName, "Kept");
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(saveWorldSlot(2));
    const auto slot = readFile(slotPath(2)), bak = readFile(slotPath(2) + ".bak"),
               map = readFile("saves/world_slot_2.map");
    ASSERT_TRUE(deleteWorldSlot(2));
    EXPECT_FALSE(exists(slotPath(2)));
    ASSERT_TRUE(undoLastDelete());
    EXPECT_EQ(readFile(slotPath(2)), slot);
    EXPECT_EQ(readFile(slotPath(2) + ".bak"), bak);
    EXPECT_EQ(readFile("saves/world_slot_2.map"), map);
    EXPECT_FALSE(undoLastDelete()) << "one undo for one deletion";

    ASSERT_TRUE(deleteWorldSlot(2));
    ASSERT_TRUE(saveWorldSlot(2)); // a new world in the slot
    const auto newer = readFile(slotPath(2));
    EXPECT_FALSE(undoLastDelete()) << "the new world is not overwritten";
    EXPECT_EQ(readFile(slotPath(2)), newer);

    for (int i = 0; i < TRASH_KEEP + 3; ++i) {
        ASSERT_TRUE(saveWorldSlot(3));
        ASSERT_TRUE(deleteWorldSlot(3));
    }
    size_t kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator("trash")) kept += entry.is_directory();
    EXPECT_EQ(kept, size_t(TRASH_KEEP));
}

// A save costs one flush to the disk, whatever else it writes and moves: the generations move
// by rename, the map's side file and slot 0's legacy copy follow the slot's flush.
TEST_F(BackupTest, ASaveFlushesTheDiskOnce) {
    for (int slot : {1, 0}) {
        SCOPED_TRACE(slot);
        saveFiveTimes(slot); // every generation in place, so each save moves them all
        ASSERT_TRUE(exists(backup(slot, 3)));
        setSaveClock(1700000000 + 30 * 3600);
        long before = platformSyncCount();
        ASSERT_TRUE(saveWorldSlot(slot));
        EXPECT_EQ(platformSyncCount() - before, 1);
        EXPECT_TRUE(exists("saves/world_slot_" + std::to_string(slot) + ".map"));
    }
}

// A crash mid-save leaves its temporary; the next start clears those (and only those).
TEST_F(SlotTest, StartUpRemovesStaleTemporaries) {
    ASSERT_TRUE(saveWorldSlot(1));
    setSaveIoFault(200, true); // killed in the middle of the write
    EXPECT_FALSE(saveWorldSlot(1));
    setSaveIoFault(-1, false);
    ASSERT_TRUE(exists(slotPath(1) + ".tmp"));
    writeFile("settings.bin.tmp", {1});
    writeFile("saves/notes.tmp", {1});
    initSaveSystem();
    EXPECT_FALSE(exists(slotPath(1) + ".tmp"));
    EXPECT_FALSE(exists("settings.bin.tmp"));
    EXPECT_TRUE(exists("saves/notes.tmp")) << "not the game's";
    EXPECT_TRUE(exists(slotPath(1)));
}

TEST_F(SlotTest, SummariesOfEveryKindOfSlot) {
    WorldFields f;
    f.name = "Summary";
    f.mode = 1;
    f.health = -3.0f;
    f.width = 777;
    f.keepInventory = 1;
    writeFile(slotPath(1), familyFile(f, 6));
    f.saveTime = INT64_MAX; // no calendar holds it
    writeFile(slotPath(2), familyFile(f, 5));
    writeFile("savegame.bin", legacyFile(f, false));
    struct Case {
        int slot;
        const char* name;
        const char* time;
        int mode, width, version, keep;
        uint32_t seed;
    };
    std::tm local;
    std::time_t stamp = 1700000000;
    ASSERT_TRUE(platformLocalTime(stamp, &local));
    char expected[32];
    std::strftime(expected, sizeof expected, "%Y-%m-%d %H:%M", &local);
    const Case cases[] = {
        {1, "Summary", expected, 1, 512, 6, 1, 4242},
        {2, "Summary", "Unknown", 1, 512, 5, 0, 4242},
        {0, "Legacy World (v1)", "Legacy", 0, 512, 1, 0, 1337},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        SlotInfo info;
        ASSERT_TRUE(getSlotInfo(c.slot, &info));
        EXPECT_EQ(info.exists, 1);
        EXPECT_STREQ(slotWorldName(info), c.name);
        EXPECT_STREQ(slotTimeText(info), c.time);
        EXPECT_EQ(info.gameMode, c.mode);
        EXPECT_EQ(info.worldWidth, c.width);
        EXPECT_EQ(info.version, c.version);
        EXPECT_EQ(info.keepInventory, c.keep);
        EXPECT_EQ(info.seed, c.seed);
        EXPECT_EQ(info.health, 100.0f);
        EXPECT_EQ(info.changeCount, 3);
    }
    g_CurrentLanguage = 0;
    SlotInfo info;
    ASSERT_TRUE(getSlotInfo(2, &info));
    EXPECT_STREQ(slotTimeText(info), "未知");
    EXPECT_EQ(info.timeText[0], 0) << "the list words it; the slot only says it is unknown";
    ASSERT_TRUE(getSlotInfo(0, &info));
    EXPECT_STREQ(slotWorldName(info), "旧版世界 (v1)");
    EXPECT_EQ(info.worldName[0], 0);
    EXPECT_FALSE(getSlotInfo(3, &info));
}

// The units of work at which a sweep cuts a save off: every unit around each boundary
// between the file operations (their sizes are known from a clean save), and a stride of
// the units inside the long byte runs, where every cut leaves the same kind of state.
std::vector<long> cutPoints(long units, std::vector<long> fileSizes) {
    std::vector<long> points;
    std::vector<long> boundaries = {0, units};
    long at = 0;
    for (long size : fileSizes) { // each file: its bytes, then a flush and a rename
        at += size;
        boundaries.insert(boundaries.end(), {at, at + 1, at + 2});
        at += 2;
    }
    for (long p = 0; p <= units; ++p) {
        bool near = p % 17 == 0;
        for (long b : boundaries) near = near || (p >= b - 3 && p <= b + 3);
        if (near) points.push_back(p);
    }
    return points;
}

// A save cut off at any point (a crash or power cut: the rest never happens) or failing
// there (a full disk) leaves a slot that reads as the old world or the new one, never
// neither; and a save that says it failed left the old file exactly as it was.
TEST_F(SlotTest, InterruptedSaveAlwaysLeavesTheOldOrTheNewWorld) {
    for (int slot : {1, 0}) {
        SCOPED_TRACE(slot);
        enterNewWorld(1111, 256, 0, "Old world");
        recordBlockDelta(3, 100, 0, BLOCK_GLASS);
        ASSERT_TRUE(saveWorldSlot(slot));
        ASSERT_TRUE(saveWorldSlot(slot)); // so a .bak exists, as in a long-played slot
        const auto oldFile = readFile(slotPath(slot));
        const auto oldBak = readFile(slotPath(slot) + ".bak");
        const auto oldLegacy = readFile("savegame.bin");
        g_Seed = 2222;
        copyUtf8Truncated(g_CurrentWorldName, sizeof g_CurrentWorldName, "New world");
        for (int i = 0; i < 40; ++i) recordBlockDelta(10 + i, 90, 1, BLOCK_STONE); // a longer new file
        setSaveIoFault(-1, false);
        ASSERT_TRUE(saveWorldSlot(slot));
        const long units = saveIoUnitsUsed();
        std::vector<long> sizes = {long(oldFile.size()), long(readFile(slotPath(slot)).size())};
        if (slot == 0) sizes.push_back(long(readFile("savegame.bin").size()));
        for (bool crash : {true, false}) {
            for (long at : cutPoints(units, sizes)) {
                SCOPED_TRACE(testing::Message()
                             << (crash ? "crash" : "disk full") << " at unit " << at << " of " << units);
                writeFile(slotPath(slot), oldFile);
                writeFile(slotPath(slot) + ".bak", oldBak);
                if (slot == 0) writeFile("savegame.bin", oldLegacy);
                setSaveIoFault(at, crash);
                bool saved = saveWorldSlot(slot);
                setSaveIoFault(-1, false);
                SlotInfo info;
                ASSERT_TRUE(getSlotInfo(slot, &info));
                const std::string name = info.worldName;
                ASSERT_TRUE(name == "Old world" || name == "New world") << name;
                if (saved) {
                    ASSERT_EQ(name, "New world");
                    ASSERT_EQ(readFile(slotPath(slot) + ".bak"), oldFile) << "the previous good file is kept";
                } else {
                    ASSERT_EQ(readFile(slotPath(slot)), oldFile);
                }
                // The loader agrees with the summary, and the world it builds is whole.
                if (at % 85 == 0) {
                    ASSERT_TRUE(loadWorldSlot(slot, getLegacyWorldName()));
                    ASSERT_STREQ(g_CurrentWorldName, name.c_str());
                    ASSERT_EQ(g_Seed, name == "New world" ? 2222u : 1111u);
                    copyUtf8Truncated(g_CurrentWorldName, sizeof g_CurrentWorldName, "New world");
                    g_Seed = 2222;
                    for (int i = 0; i < 40; ++i) recordBlockDelta(10 + i, 90, 1, BLOCK_STONE);
                }
            }
        }
    }
}

} // namespace

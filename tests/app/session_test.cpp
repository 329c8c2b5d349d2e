// Entering and leaving worlds, in a private save folder: a new world starts clean (nothing
// of the world played before it in the same run survives into it) and is saved at once;
// closing the window saves only a world the player made or loaded.
#include "core/app_state.h"
#include "persistence/session.h"
#include "app/window_proc.h"
#include "environment/clock_weather.h"
#include "progress/achievements.h"
#include "items/inventory.h"
#include "persistence/save_slots.h"
#include "player/health.h"
#include "combat/interaction.h"
#include "player/physics.h"
#include "player/player.h"
#include "world/blocks.h"
#include "world/upkeep.h"
#include "world/worldgen.h"

#include "../persistence/temp_folder.h"
#include "platform/null/null_platform.h"
#include "ui/panels/panels.h"
#include "app/event_drain.h"
#include "core/language.h"
#include "drained.h"

#include <gtest/gtest.h>

namespace {
class SessionTest : public TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        initSaveSystem(); // "saves" under the fresh working directory
    }
    void TearDown() override {
        g_CurWorldWidth = 512;
        g_WorldIsSaveable = false;
        TempFolderTest::TearDown();
    }

    // What a long creative session with cheats leaves behind.
    static void leaveAPlayedWorldBehind() {
        g_CurrentMode = 1;
        g_WorldCheatsEnabled = 1;
        g_IsCreativeFlying = 1;
        g_UnlockedAchievements = 0x00005u;
        g_TutorialStep = 3;
        g_MinedCount = 7;
        g_OffhandSlot = {ITEM_SHIELD, 1, 200, 336};
        g_CursorHeld = {ITEM_APPLE, 3, 4, 0, 0};
        g_Hotbar[4] = {ITEM_IRON_PICKAXE, 1, 90, 250};
        g_Backpack[20] = {BLOCK_TORCH, 30, 0, 0};
        g_EquippedArmor[1] = ITEM_GOLD_CHESTPLATE;
        g_ArmorDurability[1] = 120;
        g_ActiveSlot = 6;
        g_PlayerHunger = 4.0f;
        g_PlayerSaturation = 0.0f;
        g_PlayerExhaustion = 3.5f;
        setKeepInventory(true);
        g_SurvivalTime = 800.0f;
        g_Player.isDead = 1;
        g_Player.health = 0.0f;
        g_Player.deathTime = 3.0f;
        g_Player.bowCharge = 0.7f;
        g_WorldTime = 0.9f;
        g_OpenPanels = PANEL_CHEST;
        g_ActiveChestX = g_ActiveChestY = 40;
    }
};
} // namespace

TEST_F(SessionTest, StartsCleanWhateverTheWorldBeforeItLeft) {
    struct Case {
        int creative;
        int sizeIndex;
        int width;
    };
    const Case cases[] = {{0, 0, 256}, {1, 2, 1024}, {0, 1, 512}, {0, 7, 512}, {1, -3, 512}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "creative " << c.creative << ", size index " << c.sizeIndex);
        leaveAPlayedWorldBehind();
        startNewWorld(2, "Fresh Start", c.creative, 4242u, c.sizeIndex);

        EXPECT_EQ(g_CurWorldWidth, c.width);
        EXPECT_EQ(g_Seed, 4242u);
        EXPECT_EQ(g_ActiveSaveSlot, 2);
        EXPECT_STREQ(g_CurrentWorldName, "Fresh Start");
        EXPECT_EQ(g_CurrentMode, c.creative);
        EXPECT_EQ(g_WorldCheatsEnabled, c.creative) << "only a creative world starts locked";
        if (!c.creative) {
            EXPECT_EQ(g_IsCreativeFlying, 0);
        }
        EXPECT_EQ(g_UnlockedAchievements, 0u);
        EXPECT_EQ(g_TutorialStep, 0);
        EXPECT_EQ(g_MinedCount, 0);
        EXPECT_EQ(g_OffhandSlot.count, 0);
        EXPECT_EQ(g_CursorHeld.count, 0);
        EXPECT_EQ(g_Hotbar[4].count, 0);
        EXPECT_EQ(g_Backpack[20].count, 0);
        EXPECT_EQ(g_EquippedArmor[1], 0);
        EXPECT_EQ(g_ArmorDurability[1], 0);
        if (c.creative) {
            EXPECT_EQ(g_ActiveSlot, 0);
        }
        EXPECT_FLOAT_EQ(g_PlayerHunger, 20.0f);
        EXPECT_FLOAT_EQ(g_PlayerSaturation, 5.0f);
        EXPECT_FLOAT_EQ(g_PlayerExhaustion, 0.0f);
        EXPECT_FALSE(isKeepInventoryEnabled());
        EXPECT_FLOAT_EQ(g_SurvivalTime, 0.0f);
        drainGameEvents(); // the panel closes as the frame ends
        EXPECT_FALSE(isPanelOpen(PANEL_CHEST));

        // The player stands two cells above the spawn column's terrain, alive and ready to heal.
        int column = c.width / 2;
        EXPECT_FLOAT_EQ(g_Player.x, float(column));
        EXPECT_FLOAT_EQ(g_Player.y, float(getSurfaceHeight(column, 4242u) + 2));
        EXPECT_FLOAT_EQ(g_Player.fallPeakY, g_Player.y);
        EXPECT_EQ(g_Player.isDead, 0);
        EXPECT_FLOAT_EQ(g_Player.health, 100.0f);
        EXPECT_FLOAT_EQ(g_Player.maxHealth, 100.0f);
        EXPECT_FLOAT_EQ(g_Player.timeSinceHurt, 25.0f);
        EXPECT_FLOAT_EQ(g_Player.bowCharge, 0.0f);
        EXPECT_FLOAT_EQ(g_WorldTime, 1.0f / 3.0f);

        // Saved at once, and from now on the window's close may save it again.
        EXPECT_TRUE(g_WorldIsSaveable);
        SlotInfo info{};
        ASSERT_TRUE(getSlotInfo(2, &info));
        EXPECT_EQ(info.seed, 4242u);
        EXPECT_EQ(info.worldWidth, c.width);
        EXPECT_EQ(info.gameMode, c.creative);
        EXPECT_EQ(info.cheats, c.creative);
        deleteWorldSlot(2);
    }
}

TEST_F(SessionTest, ClosingTheWindowSavesOnlyARealWorld) {
    auto closeAndTakeQuit = [] {
        WindowProc(WM_CLOSE, 0, 0);
        PlatformMessage m{};
        bool quit = false;
        while (platformPeekMessage(&m)) quit = quit || m.message == WM_QUIT;
        return quit;
    };
    // The seed-1337 world behind the menus must never overwrite slot 0.
    g_CurrentState = STATE_MAIN_MENU;
    g_ActiveSaveSlot = 0;
    g_WorldIsSaveable = false;
    EXPECT_TRUE(closeAndTakeQuit());
    SlotInfo info{};
    EXPECT_FALSE(getSlotInfo(0, &info));

    startNewWorld(1, "Kept", 0, 99u, 0);
    deleteWorldSlot(1);       // forget the save made on creation...
    g_WorldIsSaveable = true; // ...as if played since
    g_CurrentState = STATE_PLAYING;
    EXPECT_TRUE(closeAndTakeQuit());
    ASSERT_TRUE(getSlotInfo(1, &info));
    EXPECT_EQ(info.seed, 99u);

    // A save that fails on closing keeps the window open once, saying why; the next close quits.
    g_CurrentLanguage = 1;
    setSaveIoFault(0, false);
    EXPECT_FALSE(closeAndTakeQuit());
    EXPECT_EQ(std::string(drainedBanner()),
              "Save failed (the disk is full)! Close the window again to quit without saving.");
    EXPECT_TRUE(closeAndTakeQuit());
    setSaveIoFault(-1, false);
    g_CurrentLanguage = 0;
    g_CurrentState = STATE_MAIN_MENU;
}

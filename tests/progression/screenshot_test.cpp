// screenshot_test.cpp — the documentation pictures of the play screen's overlays, drawn by
// the game's own frame: the open chat with the quest panel, the item panel and a toast,
// and the help manual, each in English and Chinese. Written only when
// QUARRION_SCREENSHOT_DIR names a folder; skipped otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "core/events.h"
#include "state/records.h"
#include "app/frame.h"
#include "core/app_state.h"
#include "core/random.h"
#include "environment/clock_weather.h"
#include "graphics/atlas.h"
#include "graphics/camera.h"
#include "graphics/frame_capture.h"
#include "graphics/world_render.h"
#include "progress/achievements.h"
#include "items/inventory.h"
#include "world/effects.h"
#include "combat/interaction.h"
#include "player/physics.h"
#include "player/player.h"
#include "ui/hud/chat.h"
#include "locale/language.h"
#include "ui/menus/pause_menu.h"
#include "ui/hud/help_manual.h"
#include "ui/panels/creative_inventory.h"
#include "ui/panels/crafting_screen.h"
#include "ui/panels/chest_screen.h"
#include "ui/widgets/notification.h"
#include "ui/ui_window.h"
#include "world/blocks.h"
#include "world/upkeep.h"
#include "world/worldgen.h"
#include "ui/panels/panels.h"
#include "graphics/draw_2d.h"

#include <cstdio>

namespace {

constexpr int kW = 1280, kH = 720;

// Every test runs once per language, with parameter 1 for English and 0 for Chinese. The game
// keeps its state in globals, so SetUp rebuilds the world, player, hotbar and chat each time. A
// test then adds what its picture needs, draws the frame and captures it.
class OverlayScreenshots : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        // This check comes before the window check, so a run without the variable needs no window.
        // GTEST_SKIP returns from SetUp, and the test body does not run.
        if (!std::getenv("QUARRION_SCREENSHOT_DIR")) GTEST_SKIP() << "QUARRION_SCREENSHOT_DIR not set";
        ASSERT_TRUE(uiTestWindowReady());
        if (!g_AtlasTex) uploadTextureAtlas();
        g_CurrentLanguage = GetParam();
        g_CurrentState = STATE_PLAYING;
        g_ShowHelp = 0;
        resetWorldRecord(); // nothing of an earlier test's world lives on
        resetSessionRecord();
        resetEvents();
        // Fixed seeds, set anew for each test, keep the English and Chinese pictures comparable.
        gameSrand(1337);
        generateWorld(1337);
        g_WorldTime = 0.45f;
        g_CurrentWeather = WEATHER_CLEAR;
        int x = 120;
        g_Player.width = 0.76f;
        g_Player.height = 1.8f;
        g_Player.health = g_Player.maxHealth = 100.0f;
        g_Player.facingRight = 1;
        g_Player.x = x + 0.5f;
        // The surface height is read after generateWorld. The player goes one row above it, so a
        // height of 60 gives y = 61, and x = 120.5 is the middle of column 120.
        g_Player.y = float(g_SurfaceHeight[x] + 1);
        g_CamX = g_Player.x;
        g_CamY = g_Player.y + 1.2f;
        // 200 steps of 1/60 s let the following camera settle for about 3.3 simulated seconds
        // before anything is drawn.
        for (int i = 0; i < 200; ++i) updateCameraFollow(1.0f / 60.0f);
        // In the 1280 x 720 frame this is pixel (780, 450), right of and below the centre.
        g_MouseScreenX = kW / 2 + 140;
        g_MouseScreenY = kH / 2 + 90;
        g_Hotbar[0] = {ITEM_WOOD_PICKAXE + 1, 1, 97, 132};
        g_Hotbar[1] = {BLOCK_TORCH, 24, 0, 0};
        g_Hotbar[2] = {BLOCK_WOOD_PLANK, 64, 0, 0};
        g_Hotbar[3] = {ITEM_APPLE, 5, 0, 0};
        g_NotificationTimer = 0.0f;
        clearChatLog();
        foldChat();
        g_ChatInputBuf[0] = '\0';
    }
    static void drawFrames() {
        beginUiTestFrame(kW, kH);
        for (int pass = 0; pass < 2; ++pass) renderFrame(); // the sky sets the next clear colour
        // Waits until the drawing is complete, so the capture that follows reads a finished frame.
        glFinish();
    }
    // "chat" becomes "chat_en" for parameter 1 and "chat_zh" for 0, so the two runs never
    // overwrite each other's picture.
    static std::string name(const char* what) { return std::string(what) + (GetParam() ? "_en" : "_zh"); }
};

TEST_P(OverlayScreenshots, ChatOpenWithQuestItemPanelAndToast) {
    unlockAchievement(ACH_FIRST_STEPS);
    unlockAchievement(ACH_TIMBER);
    addChatMessageEx(sceneWords("Anyone seen iron down here? 💎", "有人在下面看到铁矿了吗？💎"), 1, 1, 1, 0);
    menuCreativeChatCommandHook("/gamerule keepInventory true");
    // Zeroed again after the command, so a banner it may have raised stays out of the picture.
    g_NotificationTimer = 0.0f;
    unlockAchievement(ACH_STONE_AGE);
    // Set by hand so that the toast is caught at the same stage in both languages.
    g_AchievementToastTimer = 2.0f;
    g_TutorialStep = 1;
    g_MinedCount = 3;
    g_HotbarInfoTimer = 2.0f;
    openChat();
    // Copied in after openChat, so nothing that opening does to the buffer can wipe the draft.
    std::strcpy(g_ChatInputBuf, sceneWords("Heading to the caves 🔥", "我去洞穴了 🔥"));
    drawFrames();
    EXPECT_TRUE(captureFrame(name("chat").c_str(), kW, kH));
}

TEST_P(OverlayScreenshots, HelpManualOverPlay) {
    g_TutorialStep = 0;
    g_TutMovedLeft = 1;
    addChatMessageEx(sceneWords("Welcome aboard!", "欢迎加入！"), 1, 1, 1, 0);
    g_ShowHelp = 1;
    drawFrames();
    EXPECT_TRUE(captureFrame(name("help").c_str(), kW, kH));
    g_ShowHelp = 0;
}

// The screens of the pictures above and of the menus and panels, in a 1920 x 1080 window
// (UI scale 1.5): "<name>_<language>_1920.png".
TEST_P(OverlayScreenshots, EveryScreenInALargeWindow) {
    const int W = 1920, H = 1080;
    // One picture: the loop sets state, runs before, draws, captures, then runs after. The after
    // step resets flags only; placed blocks and chat messages stay for later shots.
    struct Shot {
        const char* name;
        int state;
        std::function<void()> before, after;
    };
    auto none = [] {};
    const Shot shots[] = {
        {"menu_main", STATE_MAIN_MENU, none, none},
        {"menu_worlds", STATE_WORLDS_LIST, none, none},
        {"menu_create", STATE_CREATE_WORLD, none, none},
        {"menu_pause", STATE_PAUSED, none, none},
        {"menu_achievements", STATE_PAUSED, [] { g_AchievementsDialogOpen = 1; },
         [] { g_AchievementsDialogOpen = 0; }},
        {"hud", STATE_PLAYING,
         [] {
             // With the player at x = 120.5 this is column 122. A real block is placed there so
             // that the target and the 40% mining progress have something to belong to.
             setFrontBlock(int(g_Player.x) + 2, int(g_Player.y), BLOCK_STONE);
             g_TargetX = int(g_Player.x) + 2;
             g_TargetY = int(g_Player.y);
             g_TargetValid = 1;
             g_HotbarInfoTimer = 2.0f;
             g_MiningProgress = 0.4f;
         },
         [] {
             g_TargetValid = 0;
             g_MiningProgress = 0.0f;
         }},
        {"chat", STATE_PLAYING,
         [] {
             addChatMessageEx(sceneWords("Anyone seen iron down here? 💎", "有人在下面看到铁矿了吗？💎"), 1, 1,
                              1, 0);
             openChat();
         },
         [] { foldChat(); }},
        {"help", STATE_PLAYING, [] { g_ShowHelp = 1; }, [] { g_ShowHelp = 0; }},
        {"panel_crafting", STATE_PLAYING,
         [] {
             g_OpenPanels = PANEL_CRAFTING;
             g_CraftingCurrentTab = 0;
         },
         [] { g_OpenPanels = PANEL_NONE; }},
        {"panel_inventory", STATE_PLAYING,
         [] {
             // The same panel flag as the crafting shot; only tab 1 instead of 0 makes this the
             // inventory picture.
             g_OpenPanels = PANEL_CRAFTING;
             g_CraftingCurrentTab = 1;
         },
         [] { g_OpenPanels = PANEL_NONE; }},
        {"panel_chest", STATE_PLAYING,
         [] {
             // Column 121, between the player and the stone that the hud shot left at 122.
             int x = int(g_Player.x) + 1, y = int(g_Player.y);
             setFrontBlock(x, y, BLOCK_TREASURE_CHEST);
             ChestRecord* c = getOrCreateChest(x, y);
             c->slots[0] = {BLOCK_IRON_ORE, 12, 0, 0};
             c->slots[2] = {ITEM_IRON_PICKAXE, 1, 120, 250};
             // The active coordinates must match the record filled above, as they name the chest
             // that is open.
             g_ActiveChestX = x;
             g_ActiveChestY = y;
             g_OpenPanels = PANEL_CHEST;
         },
         [] { g_OpenPanels = PANEL_NONE; }},
        {"panel_creative", STATE_PLAYING,
         [] {
             g_CurrentMode = 1;
             g_OpenPanels = PANEL_CREATIVE;
             g_CreativeActiveTab = 2;
         },
         [] {
             g_OpenPanels = PANEL_NONE;
             // Mode 0 is restored along with the panel, so creative rules do not leak into later
             // tests.
             g_CurrentMode = 0;
         }},
    };
    for (const Shot& shot : shots) {
        g_CurrentState = shot.state;
        shot.before();
        beginUiTestFrame(W, H);
        for (int pass = 0; pass < 2; ++pass) renderFrame();
        glFinish();
        // An EXPECT lets the remaining shots and this one's after step run when a capture fails.
        // For "hud" in English the name is "hud_en_1920".
        EXPECT_TRUE(captureFrame((name(shot.name) + "_1920").c_str(), W, H)) << shot.name;
        shot.after();
    }
    g_CurrentState = STATE_PLAYING;
}

// The values are listed as 1, 0, so googletest's index suffix /0 is the English run and /1 the
// Chinese one.
INSTANTIATE_TEST_SUITE_P(Languages, OverlayScreenshots, ::testing::Values(1, 0));

} // namespace

namespace {
// A frame of one colour (drawn before the window showed anything) never becomes a picture:
// the capture refuses it and writes nothing; a frame with something drawn is written.
TEST(PictureMaking, ABlankFrameIsNeverWritten) {
    ASSERT_TRUE(uiTestWindowReady());
    const char* before = std::getenv("QUARRION_SCREENSHOT_DIR");
    // The value is copied because setenv may invalidate the pointer from getenv; afterwards that
    // pointer serves only as a null check.
    std::string kept = before ? before : "";
    std::string dir = ::testing::TempDir();
    setenv("QUARRION_SCREENSHOT_DIR", dir.c_str(), 1);
    const std::string path = dir + "/quarrion_blank_probe.png";
    // Removes a leftover from an earlier run, which would otherwise make the check for no file
    // fail.
    std::remove(path.c_str());
    beginUiTestFrame(kW, kH);
    glFinish();
    EXPECT_FALSE(captureFrame("quarrion_blank_probe", kW, kH));
    EXPECT_EQ(std::fopen(path.c_str(), "rb"), nullptr);
    // One white 50 x 50 rectangle gives the frame a second colour, which is enough for the capture
    // to accept it.
    beginUi2D(kW, kH);
    fillRect2D(100, 100, 50, 50, 1, 1, 1, 1);
    endUi2D();
    glFinish();
    EXPECT_TRUE(captureFrame("quarrion_blank_probe", kW, kH));
    std::FILE* written = std::fopen(path.c_str(), "rb");
    EXPECT_NE(written, nullptr);
    if (written) std::fclose(written);
    std::remove(path.c_str());
    // An unset variable must be unset again, not left empty: the screenshot tests only ask whether
    // it exists, so an empty value would make them run. No ASSERT follows the setenv above, so a
    // failed check still reaches this restore.
    if (before)
        setenv("QUARRION_SCREENSHOT_DIR", kept.c_str(), 1);
    else
        unsetenv("QUARRION_SCREENSHOT_DIR");
}
} // namespace

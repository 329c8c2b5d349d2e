// Message routing of the window procedure, driven through the null backend's clock.
#include "core/events.h"
#include "state/records.h"
#include "drained.h"
#include "core/app_state.h"
#include "app/player_input.h"
#include "app/window_proc.h"
#include "audio/sound_engine.h"
#include "core/sound_ids.h"
#include "core/key_bindings.h"
#include "items/inventory.h"
#include "platform/null/null_platform.h"
#include "player/player.h"
#include "step/world_step.h"
#include "ui/panels/crafting_screen.h"
#include "ui/widgets/notification.h"
#include "ui/panels/panels.h"
#include "ui/panels/world_map.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
class WindowProcTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_CurrentState = STATE_PLAYING;
        g_NextCommand = PlayerCommand{}; // no one-key action of an earlier test waits
        g_LastSpacePressTick = 0;
        g_ShowHelp = 0;
        g_WindowWidth = 1280;
        g_WindowHeight = 720;
        resetWorldRecord(); // nothing of an earlier test's world lives on
        resetSessionRecord();
        resetEvents();
        g_Player.x = 100.5f;
        g_Player.y = 90.0f;
        g_Player.health = g_Player.maxHealth = 100.0f;
        std::memset(g_Keys, 0, sizeof g_Keys);
        g_MouseLeft = g_MouseRight = 0;
        resetKeyBindings();
        nullPlatformSetTicks(10000);
    }
    static void key(int vk, bool repeat = false) { WindowProc(WM_KEYDOWN, vk, repeat ? KEY_REPEAT_BIT : 0); }
    static void wheel(int delta) {
        WindowProc(WM_MOUSEWHEEL, makeWheelWParam(delta), makeMouseLParam(640, 300));
    }
    static void click(int x, int y) { WindowProc(WM_LBUTTONDOWN, 0, makeMouseLParam(x, y)); }
};
} // namespace

TEST_F(WindowProcTest, MinimisingKeepsTheLastSize) {
    WindowProc(WM_SIZE, 0, 0);
    EXPECT_EQ(g_WindowWidth, 1280);
    EXPECT_EQ(g_WindowHeight, 720);
    nullPlatformSetClientSize(1920, 1080);
    WindowProc(WM_SIZE, 0, (1080 << 16) | 1920);
    EXPECT_EQ(g_WindowWidth, 1920);
    EXPECT_FLOAT_EQ(g_FontScale, 1.5f);
    nullPlatformSetClientSize(1280, 720);
    WindowProc(WM_SIZE, 0, (720 << 16) | 1280);
    EXPECT_FLOAT_EQ(g_FontScale, 1.0f);
}

TEST_F(WindowProcTest, WheelWrapsAroundTheHotbar) {
    wheel(120);
    EXPECT_EQ(g_ActiveSlot, 8);
    wheel(-120);
    EXPECT_EQ(g_ActiveSlot, 0);
    wheel(0);
    EXPECT_EQ(g_ActiveSlot, 0);
    key('7');
    EXPECT_EQ(g_ActiveSlot, 6);
    EXPECT_FLOAT_EQ(g_HotbarInfoTimer, 3.0f);
}

TEST_F(WindowProcTest, HelpOverlaySwallowsTheMouseButLetsKeysThrough) {
    key('H');
    ASSERT_EQ(g_ShowHelp, 1);
    wheel(120);
    EXPECT_EQ(g_ActiveSlot, 0); // swallowed
    key('3');
    EXPECT_EQ(g_ActiveSlot, 2); // other keys are routed normally
    click(640, 360);            // on the page, above the footer: swallowed, stays open
    EXPECT_EQ(g_ShowHelp, 1);
    EXPECT_EQ(g_MouseLeft, 0);
    click(640, 90 + 540 - 20); // the footer band closes it
    EXPECT_EQ(g_ShowHelp, 0);
    key(VK_F1);
    click(10, 10); // outside the page closes it too
    EXPECT_EQ(g_ShowHelp, 0);
    key('H');
    key(VK_ESCAPE);
    EXPECT_EQ(g_ShowHelp, 0);
}

TEST_F(WindowProcTest, ClosingTheHelpPageAndTogglingFullscreenClick) {
    static int s_Clicks;
    s_Clicks = 0;
    g_SoundProbe = [](int id) { s_Clicks += id == SOUND_CLICK; };
    struct Case {
        const char* how;
        void (*close)();
    } closes[] = {
        {"Escape", [] { key(VK_ESCAPE); }},
        {"H", [] { key('H'); }},
        {"F1", [] { key(VK_F1); }},
        {"a click outside the page", [] { click(10, 10); }},
        {"a click in its footer", [] { click(640, 90 + 540 - 20); }},
    };
    for (const Case& c : closes) {
        g_ShowHelp = 1;
        s_Clicks = 0;
        click(640, 360); // on the page above the footer: swallowed, silent
        EXPECT_EQ(s_Clicks, 0) << c.how;
        c.close();
        EXPECT_EQ(g_ShowHelp, 0) << c.how;
        EXPECT_EQ(s_Clicks, 1) << c.how;
    }

    s_Clicks = 0;
    key(VK_F11); // into fullscreen
    ASSERT_EQ(g_IsFullscreen, 1);
    nullPlatformSetAltHeld(true);
    key(VK_RETURN); // Alt+Enter: back to the window
    nullPlatformSetAltHeld(false);
    EXPECT_EQ(g_IsFullscreen, 0);
    EXPECT_EQ(s_Clicks, 2);
    // A monitor that cannot be read leaves the window as it is, silently.
    nullPlatformSetFullscreenAvailable(false);
    key(VK_F11);
    nullPlatformSetFullscreenAvailable(true);
    EXPECT_EQ(g_IsFullscreen, 0);
    EXPECT_EQ(s_Clicks, 2);
    g_SoundProbe = nullptr;
}

TEST_F(WindowProcTest, CreativeDoubleTapOnSpace) {
    g_CurrentMode = 1;
    key(VK_SPACE);
    nullPlatformAdvanceTicks(300);
    key(VK_SPACE); // 0.3 s apart: no toggle
    EXPECT_EQ(g_IsCreativeFlying, 0);
    nullPlatformAdvanceTicks(250);
    key(VK_SPACE); // 0.25 s after the previous press
    EXPECT_EQ(g_IsCreativeFlying, 1);
    nullPlatformAdvanceTicks(100);
    key(VK_SPACE, true); // held: repeats never count
    nullPlatformAdvanceTicks(100);
    key(VK_SPACE, true);
    EXPECT_EQ(g_IsCreativeFlying, 1);
    g_CurrentMode = 0;
    key(VK_SPACE);
    nullPlatformAdvanceTicks(100);
    key(VK_SPACE); // survival never flies
    EXPECT_EQ(g_IsCreativeFlying, 1);
}

TEST_F(WindowProcTest, SurfaceTeleportIsRefusedInSurvival) {
    key('R');
    PlayerCommand command = readPlayerCommand(); // the key travels in the next command
    EXPECT_EQ(command.respawn, 1);
    applyOneKeyActions(command);
    EXPECT_FLOAT_EQ(g_Player.y, 90.0f);
    EXPECT_STREQ(drainedBanner(), "仅创造模式可使用地表传送！");
    EXPECT_FLOAT_EQ(g_NotificationR, 1.0f);
}

TEST_F(WindowProcTest, HeldKeysAndButtonsAreReleasedOnFocusLoss) {
    key('D');
    click(640, 300);
    WindowProc(WM_RBUTTONDOWN, 0, makeMouseLParam(640, 300));
    ASSERT_EQ(g_Keys[int('D')], 1);
    ASSERT_EQ(g_MouseLeft, 1);
    WindowProc(WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(g_Keys[int('D')], 0);
    EXPECT_EQ(g_MouseLeft, 0);
    EXPECT_EQ(g_MouseRight, 0);
    WindowProc(WM_KEYUP, 300, 0); // codes of 256 and above are never stored
    WindowProc(WM_KEYDOWN, 300, 0);
}

TEST_F(WindowProcTest, ClickOnAHotbarSlotSelectsItInsteadOfMining) {
    click(440 + 10, 680);
    EXPECT_EQ(g_ActiveSlot, 1);
    EXPECT_EQ(g_MouseLeft, 0);
    click(640, 300);
    EXPECT_EQ(g_MouseLeft, 1);
    WindowProc(WM_LBUTTONUP, 0, makeMouseLParam(640, 300));
    EXPECT_EQ(g_MouseLeft, 0);
}

TEST_F(WindowProcTest, AReleaseWhileAPanelOwnsTheInputStillEndsTheHold) {
    key('D');
    click(640, 300);
    ASSERT_EQ(g_Keys[int('D')], 1);
    key('C'); // the crafting screen takes every message from here on
    ASSERT_TRUE(isPanelOpen(PANEL_CRAFTING));
    WindowProc(WM_KEYUP, 'D', 0);
    WindowProc(WM_LBUTTONUP, 0, makeMouseLParam(640, 300));
    key(VK_ESCAPE);
    EXPECT_FALSE(isPanelOpen(PANEL_CRAFTING));
    EXPECT_EQ(g_Keys[int('D')], 0);
    EXPECT_EQ(g_MouseLeft, 0);
}

TEST_F(WindowProcTest, AQuickRightClickBetweenTwoFramesIsKeptForTheNextOne) {
    g_MouseRightPressed = 0;
    WindowProc(WM_RBUTTONDOWN, 0, makeMouseLParam(640, 300));
    WindowProc(WM_RBUTTONUP, 0, makeMouseLParam(640, 300));
    EXPECT_EQ(g_MouseRight, 0);
    EXPECT_EQ(g_MouseRightPressed, 1); // the next play frame still sees the click
    WindowProc(WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(g_MouseRightPressed, 0);
}

// Ctrl is held whoever takes its press, so the crafting panel's Ctrl+Q sees it; its release
// ends the hold as every release does.
TEST_F(WindowProcTest, CtrlIsHeldUnderAnOpenPanel) {
    openCraftingScreen(1);
    key(VK_CONTROL);
    EXPECT_EQ(g_Keys[VK_CONTROL], 1);
    EXPECT_TRUE(isPanelOpen(PANEL_CRAFTING)); // the panel took the press
    WindowProc(WM_KEYUP, VK_CONTROL, 0);
    EXPECT_EQ(g_Keys[VK_CONTROL], 0);
    closeCraftingScreen();
}

// The death screen answers only a new press: a button or the R key held from the fight
// (a second down without its release, the key's repeats) leaves the player dead.
TEST_F(WindowProcTest, RespawnNeedsANewPressAfterDeath) {
    click(640, 300); // mining when the blow came
    ASSERT_EQ(g_MouseLeft, 1);
    g_Player.isDead = 1;
    g_Player.deathTime = 1.0f;
    click(640, 300); // the same hold seen again (the trigger over the mouse)
    key('R', true);
    EXPECT_EQ(readPlayerCommand().respawn, 0);
    WindowProc(WM_LBUTTONUP, 0, makeMouseLParam(640, 300));
    click(640, 300);
    EXPECT_EQ(readPlayerCommand().respawn, 1);
    key('R');
    EXPECT_EQ(readPlayerCommand().respawn, 1);
}

// Mining and using follow their bindings: a key can mine, a side button can jump, and a
// shared key does both of its actions.
TEST_F(WindowProcTest, MouseButtonsAndKeysDoWhatTheyAreBoundTo) {
    resetKeyBindings();
    bindActionKey(ACTION_ATTACK, 'F');
    bindSecondKey(ACTION_USE, 'G');
    bindActionKey(ACTION_JUMP, VK_XBUTTON1);
    key('F');
    EXPECT_EQ(g_MouseLeft, 1) << "F mines now";
    WindowProc(WM_KEYUP, 'F', 0);
    EXPECT_EQ(g_MouseLeft, 0);
    click(640, 300);
    EXPECT_EQ(g_MouseLeft, 0) << "the left button no longer mines";
    WindowProc(WM_LBUTTONUP, 0, makeMouseLParam(640, 300));
    key('G');
    EXPECT_EQ(g_MouseRight, 1);
    EXPECT_EQ(g_MouseRightPressed, 1);
    WindowProc(WM_KEYUP, 'G', 0);
    EXPECT_EQ(g_MouseRight, 0);
    WindowProc(WM_XBUTTONDOWN, uintptr_t(XBUTTON1) << 16, makeMouseLParam(640, 300));
    EXPECT_TRUE(isActionHeld(ACTION_JUMP, g_Keys));
    WindowProc(WM_XBUTTONUP, uintptr_t(XBUTTON1) << 16, makeMouseLParam(640, 300));
    EXPECT_FALSE(isActionHeld(ACTION_JUMP, g_Keys));
    // The middle button on the world map's action and on mining at once.
    bindActionKey(ACTION_WORLD_MAP, VK_MBUTTON);
    bindSecondKey(ACTION_ATTACK, VK_MBUTTON);
    WindowProc(WM_MBUTTONDOWN, 0, makeMouseLParam(640, 300));
    EXPECT_EQ(g_MouseLeft, 0) << "the map opened and took the pointer";
    closeWorldMap();
    resetKeyBindings();
}

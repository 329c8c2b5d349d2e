// The controller at the message level: WM_GAMEPAD_* messages as the platform sends them,
// turned into the play input (walking, jumping, aiming within reach, mining and placing,
// hotbar, pause) and released whenever the world stops being played or the pad goes.
#include "core/events.h"
#include "state/records.h"
#include "app/gamepad.h"
#include "core/key_bindings.h"
#include "core/app_state.h"
#include "app/player_input.h"
#include "app/window_proc.h"
#include "graphics/camera.h"
#include "items/inventory.h"
#include "platform/null/null_platform.h"
#include "combat/interaction.h"
#include "player/player.h"
#include "step/world_step.h"
#include "ui/panels/crafting_screen.h"
#include "ui/panels/panels.h"
#include "world/blocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {
class GamepadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_CurrentState = STATE_PLAYING;
        g_NextCommand = PlayerCommand{}; // no one-key action of an earlier test waits
        g_ShowHelp = 0;
        g_WindowWidth = 1280;
        g_WindowHeight = 720;
        g_ViewZoomPreset = 0;
        resetWorldRecord(); // nothing of an earlier test's world lives on
        resetSessionRecord();
        resetEvents();
        g_Player.x = 100.5f;
        g_Player.y = 90.0f;
        g_Player.height = 1.8f;
        g_Player.health = g_Player.maxHealth = 100.0f;
        g_CamX = 101.0f;
        g_CamY = 91.0f;
        std::memset(g_Keys, 0, sizeof g_Keys);
        g_MouseLeft = g_MouseRight = g_MouseRightPressed = 0;
        nullPlatformSetTicks(10000);
        WindowProc(WM_GAMEPAD_ADDED, 1, 0);
    }
    void TearDown() override {
        WindowProc(WM_GAMEPAD_REMOVED, 0, 0);
        g_CurrentState = STATE_MAIN_MENU;
        g_OpenPanels = PANEL_NONE;
    }
    static void button(int b, bool down) {
        WindowProc(down ? WM_GAMEPAD_BUTTON_DOWN : WM_GAMEPAD_BUTTON_UP, uintptr_t(b), 0);
    }
    static void press(int b) {
        button(b, true);
        button(b, false);
    }
    static void axis(int a, float v) {
        WindowProc(WM_GAMEPAD_AXIS, uintptr_t(a), intptr_t(std::lround(v * 32767)));
    }
};
} // namespace

TEST_F(GamepadTest, SticksWalkAndClimbAndLetGoWithTheKeyboardsKeysLeftAlone) {
    EXPECT_EQ(g_GamepadsConnected, 1);
    struct Case {
        float x, y;
        bool a, d, w, s;
    };
    // Stick y grows downwards, so -0.9 holds W and 0.7 holds S. Order matters: the 0.2 push comes
    // right after a full push left, so it checks that a small deflection also releases A.
    const Case cases[] = {
        {-1.0f, 0.0f, true, false, false, false}, {0.2f, 0.2f, false, false, false, false},
        {0.9f, -0.9f, false, true, true, false},  {0.0f, 0.7f, false, false, false, true},
        {0.0f, 0.0f, false, false, false, false},
    };
    for (const Case& c : cases) {
        axis(PAD_LX, c.x);
        axis(PAD_LY, c.y);
        updateGamepad(0.016f);
        EXPECT_EQ(g_Keys['A'] != 0, c.a) << c.x << "," << c.y;
        EXPECT_EQ(g_Keys['D'] != 0, c.d) << c.x << "," << c.y;
        EXPECT_EQ(g_Keys['W'] != 0, c.w) << c.x << "," << c.y;
        EXPECT_EQ(g_Keys['S'] != 0, c.s) << c.x << "," << c.y;
    }
    // The key is already down when the stick reaches it, so the stick must not count it as its own
    // hold.
    g_Keys['D'] = 1; // held on the keyboard
    axis(PAD_LX, 1.0f);
    updateGamepad(0.016f);
    axis(PAD_LX, 0.0f);
    updateGamepad(0.016f);
    EXPECT_EQ(g_Keys['D'], 1) << "the stick lets go only of what it held";
    g_Keys['D'] = 0;

    // Opening a panel or pulling the pad releases the stick at once.
    axis(PAD_LX, -1.0f);
    updateGamepad(0.016f);
    ASSERT_EQ(g_Keys['A'], 1);
    // No axis message follows, so the release has to come from updateGamepad noticing the panel
    // while the stick is still pushed left.
    g_OpenPanels = PANEL_CRAFTING;
    updateGamepad(0.016f);
    EXPECT_EQ(g_Keys['A'], 0);
    g_OpenPanels = PANEL_NONE;
    updateGamepad(0.016f);
    // No updateGamepad call follows: the removal message itself must end the hold.
    WindowProc(WM_GAMEPAD_REMOVED, 0, 0);
    EXPECT_EQ(g_Keys['A'], 0);
}

TEST_F(GamepadTest, ButtonsAndTriggersAreThePlayKeysAndClicks) {
    button(PAD_A, true);
    EXPECT_EQ(g_Keys[VK_SPACE], 1) << "A jumps while held";
    button(PAD_A, false);
    EXPECT_EQ(g_Keys[VK_SPACE], 0);

    press(PAD_RB);
    EXPECT_EQ(g_ActiveSlot, 1);
    // From slot 1 the first press gives 0 and the second wraps to 8, the last of the nine slots.
    press(PAD_LB);
    press(PAD_LB);
    EXPECT_EQ(g_ActiveSlot, 8) << "the bumpers wrap like the wheel";

    axis(PAD_RT, 1.0f);
    EXPECT_EQ(g_MouseLeft, 1) << "right trigger mines";
    // 0.4 lies between the release and press points, so a trigger hovering there does not flicker
    // between mining and not mining.
    axis(PAD_RT, 0.4f);
    EXPECT_EQ(g_MouseLeft, 1) << "held until it is let go well past the press point";
    axis(PAD_RT, 0.0f);
    EXPECT_EQ(g_MouseLeft, 0);
    axis(PAD_LT, 0.8f);
    EXPECT_EQ(g_MouseRight, 1) << "left trigger places or uses";
    // A separate flag from the held state above, which falls back to 0 as the trigger is let go.
    EXPECT_EQ(g_MouseRightPressed, 1);
    axis(PAD_LT, 0.0f);
    EXPECT_EQ(g_MouseRight, 0);

    press(PAD_X);
    EXPECT_TRUE(isPanelOpen(PANEL_CRAFTING));
    press(PAD_X); // in the panel X closes it again, as C does
    EXPECT_FALSE(isPanelOpen(PANEL_CRAFTING));
    press(PAD_BACK);
    EXPECT_EQ(g_ShowHelp, 1);
    press(PAD_B); // B goes back out of the help page
    EXPECT_EQ(g_ShowHelp, 0);
    press(PAD_START);
    EXPECT_EQ(g_CurrentState, STATE_PAUSED);
    press(PAD_B);
    EXPECT_EQ(g_CurrentState, STATE_PLAYING);
}

TEST_F(GamepadTest, RightStickAimsAroundThePlayerWithinReach) {
    struct Case {
        float x, y;
    };
    for (Case c : {Case{1.0f, 0.0f}, Case{-0.7f, -0.7f}, Case{0.0f, 1.0f}, Case{0.4f, 0.1f}}) {
        axis(PAD_RX, c.x);
        axis(PAD_RY, c.y);
        updateGamepad(0.016f);
        float wx, wy;
        screenToWorld(g_MouseScreenX, g_MouseScreenY, &wx, &wy);
        // The aim is measured from the middle of the body, 0.9 being half the height of 1.8.
        float dx = wx - g_Player.x, dy = wy - (g_Player.y + 0.9f);
        float distance = std::sqrt(dx * dx + dy * dy);
        EXPECT_LE(distance, REACH_BLOCKS) << c.x << "," << c.y;
        EXPECT_GT(distance, 1.0f) << c.x << "," << c.y;
        // A dot product with the stick's y negated: a stick pushed down (0, 1) needs a negative dy
        // to come out above zero.
        EXPECT_GT(dx * c.x - dy * c.y, 0.0f) << "the aim points the stick's way (y up in the world)";
    }
    // The aim stays with the player as they move, until the mouse moves the pointer.
    axis(PAD_RX, 0.0f);
    axis(PAD_RY, 0.0f);
    int before = g_MouseScreenX;
    // The camera stays where it is, so a player two blocks further right puts the same aim further
    // right on the screen.
    g_Player.x += 2.0f;
    updateGamepad(0.016f);
    EXPECT_GT(g_MouseScreenX, before);
    WindowProc(WM_MOUSEMOVE, 0, makeMouseLParam(5, 5));
    g_Player.x += 2.0f;
    updateGamepad(0.016f);
    EXPECT_EQ(g_MouseScreenX, 5);
}

TEST_F(GamepadTest, TheDeathScreenRespawnsWithA) {
    g_Player.isDead = 1;
    g_Player.deathTime = 2.0f;
    press(PAD_A);
    applyOneKeyActions(readPlayerCommand()); // the click travels in the next command
    EXPECT_EQ(g_Player.isDead, 0);
    EXPECT_EQ(g_Keys[VK_SPACE], 0);
}

TEST_F(GamepadTest, RemappedButtonsDoTheirNewActions) {
    bindPadButton(PAD_ACTION_JUMP, PAD_RSTICK);
    bindPadButton(PAD_ACTION_PAUSE, PAD_LSTICK);
    button(PAD_A, true);
    EXPECT_EQ(g_Keys[VK_SPACE], 0) << "A no longer jumps";
    button(PAD_A, false);
    button(PAD_RSTICK, true);
    EXPECT_EQ(g_Keys[VK_SPACE], 1);
    button(PAD_RSTICK, false);
    EXPECT_EQ(g_Keys[VK_SPACE], 0);
    press(PAD_START);
    EXPECT_EQ(g_CurrentState, STATE_PLAYING);
    press(PAD_LSTICK);
    EXPECT_EQ(g_CurrentState, STATE_PAUSED);
    press(PAD_LSTICK); // the same button closes what it opened
    EXPECT_EQ(g_CurrentState, STATE_PLAYING);
    resetKeyBindings();
}

// A full push into the ground aims at the first block that way, which the player can see
// and reach, not at a buried cell at the stick's full length.
TEST_F(GamepadTest, RightStickSnapsToTheFirstBlockAlongIt) {
    for (int x = 90; x <= 110; ++x)
        for (int y = 80; y <= 89; ++y) setFrontBlock(x, y, BLOCK_STONE); // the ground under the feet
    struct Case {
        float x, y;
        int cellX, cellY;
    } cases[] = {{0.0f, 1.0f, 100, 89}, {0.7f, 0.7f, 101, 89}, {-0.7f, 0.7f, 99, 89}};
    for (const Case& c : cases) {
        axis(PAD_RX, c.x);
        axis(PAD_RY, c.y);
        updateGamepad(0.016f);
        float wx, wy;
        screenToWorld(g_MouseScreenX, g_MouseScreenY, &wx, &wy);
        EXPECT_EQ(int(std::floor(wx)), c.cellX) << c.x << "," << c.y;
        EXPECT_EQ(int(std::floor(wy)), c.cellY) << c.x << "," << c.y;
        EXPECT_TRUE(isTargetReachable(int(std::floor(wx)), int(std::floor(wy))));
    }
}

// A controller through the real SDL backend: SDL's virtual joystick stands in for a pad
// plugged in while the game runs; its buttons, sticks and triggers arrive as WM_GAMEPAD_*
// messages in the game's layout, and pulling it out says so. The messages then drive play.
#include "core/app_state.h"
#include "app/gamepad.h"
#include "app/window_proc.h"
#include "platform/platform.h"
#include "player/player.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

class GamepadDevice : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // SDL hands a controller's input only to the window that has the focus, which a hidden
        // test window never has; the game itself keeps SDL's default.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        s_Window = platformCreateWindow("Quarrion gamepad test", 640, 360, 320, 180, true);
    }
    static void TearDownTestSuite() {
        platformCloseGamepads();
        if (s_Window) platformDestroyWindow();
    }
    void SetUp() override {
        if (!s_Window) GTEST_SKIP() << "no display";
        ASSERT_TRUE(platformOpenGamepads());
        if (!platformAttachVirtualGamepad()) GTEST_SKIP() << "this SDL has no virtual joystick";
    }
    void TearDown() override { platformDetachVirtualGamepad(); }
    // The controller messages pending now (others are dropped).
    static std::vector<PlatformMessage> padMessages() {
        std::vector<PlatformMessage> out;
        PlatformMessage m;
        for (int round = 0; round < 3; ++round) // the virtual pad reports on the next pump
            while (platformPeekMessage(&m))
                if (m.message >= WM_GAMEPAD_BUTTON_DOWN && m.message <= WM_GAMEPAD_REMOVED) out.push_back(m);
        return out;
    }
    static bool s_Window;
};
bool GamepadDevice::s_Window;

bool has(const std::vector<PlatformMessage>& all, uint32_t message, uintptr_t wParam, intptr_t lParam = 0,
         bool checkLParam = false) {
    for (const PlatformMessage& m : all)
        if (m.message == message && m.wParam == wParam && (!checkLParam || m.lParam == lParam)) return true;
    return false;
}

} // namespace

TEST_F(GamepadDevice, PluggedInPadSpeaksInMessagesAndSaysWhenItGoes) {
    std::vector<PlatformMessage> added = padMessages();
    ASSERT_TRUE(has(added, WM_GAMEPAD_ADDED, 1)) << "a pad plugged in while running is opened";

    platformSetVirtualGamepadButton(PAD_A, true);
    platformSetVirtualGamepadAxis(PAD_LX, -32768);
    platformSetVirtualGamepadAxis(PAD_RT, 32767);
    std::vector<PlatformMessage> input = padMessages();
    EXPECT_TRUE(has(input, WM_GAMEPAD_BUTTON_DOWN, PAD_A));
    EXPECT_TRUE(has(input, WM_GAMEPAD_AXIS, PAD_LX, -32768, true));
    EXPECT_TRUE(has(input, WM_GAMEPAD_AXIS, PAD_RT, 32767, true));

    // The same messages, handed to the window procedure, play the world.
    g_CurrentState = STATE_PLAYING;
    g_ShowHelp = 0;
    g_Player = Player{};
    g_Player.health = g_Player.maxHealth = 100.0f;
    std::memset(g_Keys, 0, sizeof g_Keys);
    g_MouseLeft = 0;
    for (const PlatformMessage& m : added) WindowProc(m.message, m.wParam, m.lParam);
    for (const PlatformMessage& m : input) WindowProc(m.message, m.wParam, m.lParam);
    updateGamepad(0.016f);
    EXPECT_EQ(g_Keys[VK_SPACE], 1);
    EXPECT_EQ(g_Keys['A'], 1);
    EXPECT_EQ(g_MouseLeft, 1);

    platformSetVirtualGamepadButton(PAD_A, false);
    EXPECT_TRUE(has(padMessages(), WM_GAMEPAD_BUTTON_UP, PAD_A));
    platformDetachVirtualGamepad();
    std::vector<PlatformMessage> removed = padMessages();
    ASSERT_TRUE(has(removed, WM_GAMEPAD_REMOVED, 0));
    for (const PlatformMessage& m : removed) WindowProc(m.message, m.wParam, m.lParam);
    EXPECT_EQ(g_GamepadsConnected, 0);
    EXPECT_EQ(g_Keys['A'], 0) << "nothing stays held once the pad is gone";
    EXPECT_EQ(g_MouseLeft, 0);
    g_CurrentState = STATE_MAIN_MENU;
}

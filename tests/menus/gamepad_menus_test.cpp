// The controller in the menus: the D-pad steps the pointer between the buttons the screen
// drew, A presses the one under it, B goes back; and the help page lists the controller's
// layout once one is plugged in.
#include "menu_env.h"

#include "core/app_state.h"
#include "app/gamepad.h"
#include "app/window_proc.h"
#include "platform/platform.h"
#include "ui/widgets/focus_targets.h"
#include "ui/hud/help_manual.h"
#include "core/language.h"
#include "ui/menus/main_menu.h"
#include "ui/widgets/widgets.h"
#include "ui/menus/worlds_menu.h"
#include "app/input_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {
bool inButton(const MenuButton& b, int x, int y) {
    return x >= b.x && x <= b.x + b.width && y >= b.y && y <= b.y + b.height;
}
void press(int b) {
    WindowProc(WM_GAMEPAD_BUTTON_DOWN, uintptr_t(b), 0);
    WindowProc(WM_GAMEPAD_BUTTON_UP, uintptr_t(b), 0);
}
// Draws the current screen as a frame does, noting its buttons.
void drawScreen() {
    clearMenuFrame(1280, 720);
    beginFocusTargets();
    if (g_CurrentState == STATE_MAIN_MENU)
        renderMainMenu();
    else if (g_CurrentState == STATE_WORLDS_LIST)
        renderWorldsListDialog();
}
} // namespace

TEST(GamepadMenus, DpadStepsBetweenButtonsAPressesBGoesBack) {
    if (!menuTestWindowReady()) GTEST_SKIP() << "no window";
    beginMenuFrame(1280, 720);
    WindowProc(WM_GAMEPAD_ADDED, 1, 0);
    WindowProc(WM_MOUSEMOVE, 0, makeMouseLParam(640, 5)); // above every button
    drawScreen();
    ASSERT_GT(focusTargetCount(), 3);
    layoutMainMenuButtons(1280, 720);
    press(PAD_DOWN);
    EXPECT_TRUE(inButton(g_MainMenuButtons[0], g_MouseScreenX, g_MouseScreenY)) << "the first button";
    press(PAD_DOWN);
    EXPECT_TRUE(inButton(g_MainMenuButtons[1], g_MouseScreenX, g_MouseScreenY));
    press(PAD_UP);
    press(PAD_UP); // nothing above the first button: the pointer stays
    EXPECT_TRUE(inButton(g_MainMenuButtons[0], g_MouseScreenX, g_MouseScreenY));
    press(PAD_A); // Survival Mode
    ASSERT_EQ(g_CurrentState, STATE_WORLDS_LIST);

    drawScreen();
    press(PAD_RIGHT); // to the first row's "+ Create World", right of the pointer
    WorldsListLayout l = layoutWorldsList(1280, 720, 1.0f);
    bool onARowButton = false;
    for (int i = 0; i < 4; ++i) onARowButton |= l.create[i].contains(g_MouseScreenX, g_MouseScreenY);
    EXPECT_TRUE(onARowButton) << g_MouseScreenX << "," << g_MouseScreenY;
    press(PAD_B);
    EXPECT_EQ(g_CurrentState, STATE_MAIN_MENU);
    WindowProc(WM_GAMEPAD_REMOVED, 0, 0);
}

TEST(GamepadMenus, HelpPageShowsTheControllerLayoutOnlyWithOneConnected) {
    if (!menuTestWindowReady()) GTEST_SKIP() << "no window";
    beginMenuFrame(1280, 720);
    g_CurrentLanguage = 1;
    EXPECT_FALSE(helpShowsControllerLayout());
    WindowProc(WM_GAMEPAD_ADDED, 1, 0);
    EXPECT_TRUE(helpShowsControllerLayout());
    bool mentionsTriggers = false;
    for (int i = 0; i < controllerLayoutLineCount(); ++i)
        mentionsTriggers |= std::string(controllerLayoutLine(i)).find("trigger") != std::string::npos;
    EXPECT_TRUE(mentionsTriggers);
    // Drawn below the mechanics: the page's lower part gains the section's text.
    auto lowerText = [] {
        clearMenuFrame(1280, 720);
        renderHelpManual(1280, 720);
        HelpPageRect page = helpPageRect(1280, 720, g_FontScale);
        uint8_t region[200 * 60 * 4];
        readRegion(int(page.x) + 30, int(page.y + page.h - 150 * page.scale), 200, 60, region);
        int lit = 0;
        for (int i = 0; i < 200 * 60; ++i) lit += region[i * 4] > 150;
        return lit;
    };
    int with = lowerText();
    WindowProc(WM_GAMEPAD_REMOVED, 0, 0);
    int without = lowerText();
    EXPECT_GT(with, without + 50);
    WindowProc(WM_GAMEPAD_ADDED, 1, 0);
    WindowProc(WM_GAMEPAD_REMOVED, 0, 0);
    EXPECT_FALSE(helpShowsControllerLayout());
    g_CurrentLanguage = 0;
}

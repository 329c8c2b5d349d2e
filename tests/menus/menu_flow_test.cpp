// The menu router and the screen graph: which state takes which message, Escape, the
// modal, the main menu's layout and inclusive hit edges, and where each button leads.
#include "drained.h"
#include "core/events.h"
#include "menu_env.h"

#include "core/app_state.h"
#include "app/window_proc.h"
#include "platform/platform.h"
#include "core/language.h"
#include "ui/menus/main_menu.h"
#include "text/text.h"
#include "ui/menus/menu_flow.h"
#include "ui/widgets/notification.h"
#include "ui/menus/pause_menu.h"
#include "ui/widgets/widgets.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(MenuRouting, EscapeInEachState) {
    struct Case {
        int from, to;
    } cases[] = {
        {STATE_MAIN_MENU, STATE_MAIN_MENU}, // consumed, nothing happens
        {STATE_PLAYING, STATE_PAUSED},
        {STATE_PAUSED, STATE_PLAYING},
    };
    for (const Case& c : cases) {
        resetMenuState();
        g_CurrentState = c.from;
        g_MainMenuButtons[0].hovered = g_PauseMenuButtons[0].pressed = 1;
        EXPECT_TRUE(sendMenu(WM_KEYDOWN, VK_ESCAPE)) << "from " << c.from;
        EXPECT_EQ(g_CurrentState, c.to) << "from " << c.from;
        EXPECT_EQ(g_MainMenuButtons[0].hovered, 0);
        EXPECT_EQ(g_PauseMenuButtons[0].pressed, 0);
    }
}

TEST(MenuRouting, TheWelcomeLineGreetsTheFirstPlayOnly) {
    resetMenuState();
    g_WelcomeShown = 0;
    g_CurrentLanguage = 1;
    g_NotificationText[0] = 0;
    resetEvents(); // nothing the set-up said is still queued
    changeMenuScreen(STATE_WORLDS_LIST);
    EXPECT_STREQ(drainedBanner(), ""); // not over the menus, where it would run out unseen
    changeMenuScreen(STATE_PLAYING);
    EXPECT_STREQ(drainedBanner(), "Welcome to Quarrion v0.6.1! Press [H] for Help, [F5] to Save.");
    changeMenuScreen(STATE_PAUSED);
    showNotification("Saved", 1, 1, 1);
    changeMenuScreen(STATE_PLAYING);
    EXPECT_STREQ(drainedBanner(), "Saved");
}

TEST(MenuRouting, PlayKeepsItsKeysAndMouseWhileMenusTakeThem) {
    struct Case {
        uint32_t message;
        uintptr_t wParam;
    } messages[] = {
        {WM_KEYDOWN, 'D'}, {WM_KEYUP, 'D'}, {WM_MOUSEMOVE, 0}, {WM_LBUTTONDOWN, 0}, {WM_LBUTTONUP, 0}};
    for (int state : {STATE_MAIN_MENU, STATE_PLAYING, STATE_PAUSED}) {
        for (const Case& m : messages) {
            resetMenuState();
            g_CurrentState = state;
            // (5, 5) lies on no button of either screen.
            bool consumed = sendMenu(m.message, m.wParam, makeMouseLParam(5, 5));
            EXPECT_EQ(consumed, state != STATE_PLAYING) << "state " << state << " message " << m.message;
            EXPECT_EQ(g_CurrentState, state);
        }
    }
    // Wheel and typed characters are nobody's business here.
    resetMenuState();
    EXPECT_FALSE(sendMenu(WM_MOUSEWHEEL, makeWheelWParam(120)));
    EXPECT_FALSE(sendMenu(WM_CHAR, 'a'));
}

TEST(MenuRouting, AKeyReleasedInAMenuStopsBeingHeld) {
    // Through the whole window procedure: the pause screen takes the key up, and the key
    // must still stop counting as held, or the player would walk on once play resumes.
    resetMenuState();
    g_CurrentState = STATE_PAUSED;
    g_Keys['D'] = 1; // held when play was paused
    WindowProc(WM_KEYUP, 'D', 0);
    EXPECT_EQ(g_Keys['D'], 0);
    EXPECT_EQ(g_CurrentState, STATE_PAUSED);
}

TEST(MenuRouting, TheCheatsModalTakesEveryMessage) {
    resetMenuState();
    g_CurrentState = STATE_PAUSED;
    g_CheatsConfirmModalOpen = 1;
    layoutPauseButtons();
    const MenuButton& resume = g_PauseMenuButtons[0];
    int rx = int(resume.x + 10), ry = int(resume.y + resume.height / 2);
    // A click on Resume, under the modal's dimmed veil, does nothing.
    EXPECT_TRUE(clickMenu(rx, ry));
    EXPECT_EQ(g_CurrentState, STATE_PAUSED);
    EXPECT_EQ(g_CheatsConfirmModalOpen, 1);
    for (uint32_t message :
         {uint32_t(WM_CHAR), uint32_t(WM_MOUSEWHEEL), uint32_t(WM_RBUTTONDOWN), uint32_t(WM_KEYUP)})
        EXPECT_TRUE(sendMenu(message, 'x')) << message;
    // Escape cancels the modal and does not resume play.
    EXPECT_TRUE(sendMenu(WM_KEYDOWN, VK_ESCAPE));
    EXPECT_EQ(g_CheatsConfirmModalOpen, 0);
    EXPECT_EQ(g_CurrentState, STATE_PAUSED);
    EXPECT_EQ(g_CurrentMode, 0);
    EXPECT_EQ(g_WorldCheatsEnabled, 0);
}

TEST(MainMenuLayout, TitleBoxAndButtonsByWindowHeight) {
    struct Case {
        int height;
        float titleTop, firstButtonTop;
    } cases[] = {{720, 139.5f, 278.5f}, {460, 20.0f, 159.0f}, {1080, 319.5f, 458.5f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(mainMenuTitleTop(c.height), c.titleTop) << c.height;
        EXPECT_FLOAT_EQ(layoutMainMenuButtons(1280, c.height), c.titleTop);
        EXPECT_FLOAT_EQ(g_MainMenuButtons[0].y, c.firstButtonTop) << c.height;
        EXPECT_FLOAT_EQ(g_MainMenuButtons[5].y, c.firstButtonTop + 5 * 52) << c.height;
        EXPECT_FLOAT_EQ(g_MainMenuButtons[0].x, 450.0f);
    }
}

// The buttons grow with the UI scale as their labels and the title box do: at 1920 x 1080
// and 2560 x 1440 they are 1.5 and 2 times 380 x 42, centred, 52 (times the scale) apart,
// the block still centred in the window.
TEST(MainMenuLayout, ButtonsScaleWithTheUiScale) {
    struct Case {
        int w, h;
        float scale;
    } cases[] = {{1280, 720, 1.0f}, {1920, 1080, 1.5f}, {2560, 1440, 2.0f}, {960, 540, 0.75f}};
    for (const Case& c : cases) {
        setFontScale(c.scale);
        float top = layoutMainMenuButtons(c.w, c.h);
        EXPECT_FLOAT_EQ(top, (float(c.h) - 441.0f * c.scale) / 2.0f) << c.w;
        for (int i = 0; i < MAIN_MENU_BUTTONS; ++i) {
            const MenuButton& b = g_MainMenuButtons[i];
            EXPECT_FLOAT_EQ(b.width, 380.0f * c.scale) << c.w;
            EXPECT_FLOAT_EQ(b.height, 42.0f * c.scale) << c.w;
            EXPECT_FLOAT_EQ(b.x + b.width / 2.0f, float(c.w) / 2.0f) << c.w;
            EXPECT_FLOAT_EQ(b.y, top + (139.0f + 52.0f * float(i)) * c.scale) << c.w;
        }
    }
    setFontScale(1.0f);
}

TEST(MainMenuLayout, LabelsFollowTheLanguageOnTheNextLayout) {
    resetMenuState();
    layoutMainMenuButtons(1280, 720);
    EXPECT_STREQ(g_MainMenuButtons[0].label, "生存模式");
    EXPECT_STREQ(g_MainMenuButtons[5].label, "退出游戏");
    g_CurrentLanguage = 1;
    layoutMainMenuButtons(1280, 720);
    EXPECT_STREQ(g_MainMenuButtons[0].label, "Survival Mode");
    EXPECT_STREQ(g_MainMenuButtons[5].label, "Exit Game");
    g_CurrentLanguage = 0;
}

TEST(MainMenuClick, ButtonEdgesAreInside) {
    // At 460 pixels high "Worlds List" spans x 450..830, y 315..357.
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {
        {640, 315, true},  {640, 357, true},  {450, 336, true},  {830, 336, true},
        {640, 314, false}, {640, 358, false}, {449, 336, false}, {831, 336, false},
    };
    for (const Case& c : cases) {
        resetMenuState(1280, 460);
        EXPECT_TRUE(clickMenu(c.x, c.y));
        EXPECT_EQ(g_CurrentState, c.inside ? STATE_WORLDS_LIST : STATE_MAIN_MENU) << c.x << ", " << c.y;
    }
}

TEST(MainMenuClick, EachButtonLeadsWhereTheScreenGraphSays) {
    struct Case {
        int button;
        int startMode;
        int state, mode;
    } cases[] = {
        {0, 1, STATE_WORLDS_LIST, 0}, // Survival Mode
        {1, 0, STATE_WORLDS_LIST, 1}, // Creative Mode
        {3, 1, STATE_WORLDS_LIST, 1}, // Worlds List keeps the mode
        {2, 0, STATE_LAN_LOBBY, 0},   // LAN Multiplayer: the lobby
        {4, 0, STATE_SETTINGS, 0},    // Settings
    };
    for (const Case& c : cases) {
        resetMenuState();
        g_CreateWorldMode = c.startMode;
        layoutMainMenuButtons(1280, 720);
        const MenuButton& b = g_MainMenuButtons[c.button];
        clickMenu(int(b.x + b.width / 2), int(b.y + b.height / 2));
        EXPECT_EQ(g_CurrentState, c.state) << "button " << c.button;
        EXPECT_EQ(g_CreateWorldMode, c.mode) << "button " << c.button;
        EXPECT_EQ(g_MainMenuButtons[c.button].hovered, 0) << "every change clears the flags";
    }
}

TEST(MainMenuClick, EveryButtonLightsUpUnderThePointer) {
    for (int button = 0; button < MAIN_MENU_BUTTONS; ++button) {
        resetMenuState();
        layoutMainMenuButtons(1280, 720);
        const MenuButton& b = g_MainMenuButtons[button];
        sendMenu(WM_MOUSEMOVE, 0, makeMouseLParam(int(b.x + 20), int(b.y + 20)));
        EXPECT_EQ(g_MainMenuButtons[button].hovered, 1) << button;
        EXPECT_EQ(g_MainMenuButtons[button].disabled, 0) << button;
    }
}

TEST(MainMenuClick, ExitGamePostsQuit) {
    resetMenuState();
    PlatformMessage m;
    while (platformPeekMessage(&m)) {
    }
    layoutMainMenuButtons(1280, 720);
    const MenuButton& b = g_MainMenuButtons[5];
    clickMenu(int(b.x + 30), int(b.y + 10));
    bool quit = false;
    while (platformPeekMessage(&m)) quit |= m.message == WM_QUIT;
    EXPECT_TRUE(quit);
}

TEST(MenuRouting, EscapeThroughTheWindowProcedure) {
    // In play Escape reaches the router and pauses; the help page, open over play, takes it
    // first and only closes itself.
    resetMenuState();
    g_CurrentState = STATE_PLAYING;
    g_ShowHelp = 1;
    WindowProc(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(g_ShowHelp, 0);
    EXPECT_EQ(g_CurrentState, STATE_PLAYING);
    WindowProc(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(g_CurrentState, STATE_PAUSED);
    // A play key pressed in the pause screen neither acts nor counts as held.
    WindowProc(WM_KEYDOWN, 'D', 0);
    EXPECT_EQ(g_Keys['D'], 0);
    WindowProc(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(g_CurrentState, STATE_PLAYING);
}

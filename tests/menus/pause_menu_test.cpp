// The pause screen: its geometry, the mode switch through the cheats confirmation, the
// cheat row, language, and what saving and leaving do with the world.
#include "drained.h"
#include "locale/names.h"
#include "net/lan_host.h"
#include <unistd.h>
#include "menu_env.h"

#include "core/app_state.h"
#include "persistence/session.h"
#include "environment/clock_weather.h"
#include "persistence/save_io.h"
#include "persistence/save_slots.h"
#include "platform/platform.h"
#include "core/language.h"
#include "ui/menus/menu_flow.h"
#include "ui/widgets/notification.h"
#include "ui/menus/pause_menu.h"
#include "ui/widgets/widgets.h"
#include "app/window_proc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Indexes into g_PauseMenuButtons, so the order here has to match the order in which the pause
// screen lays its buttons out.
enum { RESUME, ACHIEVEMENTS, SWITCH_MODE, LAN, LANGUAGE, SETTINGS, SAVE, LOAD, MAIN_MENU, EXIT };

void clickButton(const MenuButton& b) {
    clickMenu(int(b.x + b.width / 2), int(b.y + b.height / 2));
}
// Lays the buttons out afresh before aiming, because the column moves with the state: the first
// button sits at 168 without the cheat row and at 187 with it.
void clickPause(int button) {
    layoutPauseButtons();
    clickButton(g_PauseMenuButtons[button]);
}
void clickRect(const MenuRect& r) {
    clickMenu(int(r.x + r.w / 2), int(r.y + r.h / 2));
}

// The reset has to come first: it puts back the main menu, mode 0 and no cheats, and would undo
// these three lines.
void pausedIn(int mode, int cheats) {
    resetMenuState();
    g_CurrentState = STATE_PAUSED;
    g_CurrentMode = mode;
    g_WorldCheatsEnabled = cheats;
}

} // namespace

TEST(PauseLayout, PanelAndColumnAt1280x720) {
    // The panel is centred, so its top follows from its height: (720 - 520) / 2 = 100. An open LAN
    // room adds 30 to the height, (720 - 550) / 2 = 85, and the cheat row adds 46, (720 - 566) / 2
    // = 77.
    struct Case {
        bool cheats, lan;
        float top, height, cheatRowTop, firstButton;
    } cases[] = {
        {false, false, 100, 520, 0, 168},
        {false, true, 85, 550, 0, 169},
        {true, false, 77, 566, 145, 187},
    };
    for (const Case& c : cases) {
        PauseLayout l = layoutPauseMenu(1280, 720, 1.0f, c.cheats, c.lan);
        EXPECT_FLOAT_EQ(l.panel.x, 410.0f);
        EXPECT_FLOAT_EQ(l.panel.x + l.panel.w, 870.0f);
        EXPECT_FLOAT_EQ(l.panel.y, c.top) << c.cheats << c.lan;
        EXPECT_FLOAT_EQ(l.panel.h, c.height);
        EXPECT_FLOAT_EQ(l.firstButtonTop, c.firstButton);
        if (c.cheats) {
            EXPECT_FLOAT_EQ(l.time.y, c.cheatRowTop);
            EXPECT_FLOAT_EQ(l.weather.x - l.time.x, 195.0f);
        }
    }
    // A short window caps the panel at H - 20.
    EXPECT_FLOAT_EQ(layoutPauseMenu(1280, 540, 1.0f, true, false).panel.h, 520.0f);
}

TEST(PauseLayout, CheatsModalFitsTheWindow) {
    // The unscaled modal is 540 x 240. In the 500 x 200 window the width would allow 460 / 540 =
    // 0.85 but the height only 184 / 240 = 0.77; the smaller factor wins and gives a 414 x 184
    // panel at (43, 8).
    struct Case {
        int w, h;
        float u;
        float x, y, width;
    } cases[] = {
        {800, 500, 1.0f, 130, 130, 540},                  // fits in 92 %: unchanged
        {1920, 1080, 1.5f, 555, 360, 810},                // grows with the UI scale
        {500, 200, 1.0f, 43, 8, 540 * 0.92f * 200 / 240}, // shrunk to 92 % of the height
    };
    for (const Case& c : cases) {
        CheatsModalLayout l = layoutCheatsConfirmModal(c.w, c.h, c.u);
        EXPECT_NEAR(l.panel.w, c.width, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(l.panel.x, (c.w - l.panel.w) / 2, 1e-3f);
        EXPECT_NEAR(l.panel.y + l.panel.h + 0.0f, (c.h + l.panel.h) / 2, 1e-3f);
        // The margins of 22 below the buttons and 40 beside them shrink and grow with the panel,
        // hence the factor l.scale.
        EXPECT_NEAR(l.confirm.y + l.confirm.h, l.panel.y + l.panel.h - 22 * l.scale, 1e-3f);
        EXPECT_NEAR(l.cancel.x + l.cancel.w, l.panel.x + l.panel.w - 40 * l.scale, 1e-3f);
        EXPECT_LT(l.confirm.x + l.confirm.w, l.cancel.x); // never overlapping
    }
    CheatsModalLayout l = layoutCheatsConfirmModal(800, 500, 1.0f);
    EXPECT_FLOAT_EQ(l.panel.y, 130.0f);
}

TEST(PauseMenu, ConfirmingCheatsLocksThemOnForGood) {
    pausedIn(0, 0);
    layoutPauseButtons();
    EXPECT_STREQ(g_PauseMenuButtons[SWITCH_MODE].label, "切换至: 创造模式 [作弊锁定]");
    clickPause(SWITCH_MODE);
    ASSERT_EQ(g_CheatsConfirmModalOpen, 1);
    EXPECT_EQ(g_CurrentMode, 0);
    // Size and scale must match the window pausedIn sets up, 1280 x 720, or the click would miss
    // the button.
    CheatsModalLayout m = layoutCheatsConfirmModal(1280, 720, 1.0f);
    clickRect(m.confirm);
    EXPECT_EQ(g_CheatsConfirmModalOpen, 0);
    EXPECT_EQ(g_WorldCheatsEnabled, 1);
    EXPECT_EQ(g_CurrentMode, 1);
    EXPECT_TRUE(pauseCheatsShown());

    // Back to survival and over again: no second confirmation.
    g_IsCreativeFlying = 1;
    // Flying was switched on by hand above so that the return to survival has something to clear.
    clickPause(SWITCH_MODE);
    EXPECT_EQ(g_CurrentMode, 0);
    EXPECT_EQ(g_IsCreativeFlying, 0);
    EXPECT_STREQ(drainedBanner(), "已切换至: 生存模式");
    layoutPauseButtons();
    EXPECT_STREQ(g_PauseMenuButtons[SWITCH_MODE].label, "切换至: 创造模式 [作弊已开启]");
    clickPause(SWITCH_MODE);
    EXPECT_EQ(g_CheatsConfirmModalOpen, 0);
    EXPECT_EQ(g_CurrentMode, 1);
    EXPECT_EQ(g_WorldCheatsEnabled, 1);
}

TEST(PauseMenu, CancellingTheModalChangesNothing) {
    pausedIn(0, 0);
    clickPause(SWITCH_MODE);
    ASSERT_EQ(g_CheatsConfirmModalOpen, 1);
    // Cancel leaves both the mode and the cheats flag at 0, so the next switch would have to ask
    // again.
    clickRect(layoutCheatsConfirmModal(1280, 720, 1.0f).cancel);
    EXPECT_EQ(g_CheatsConfirmModalOpen, 0);
    EXPECT_EQ(g_CurrentMode, 0);
    EXPECT_EQ(g_WorldCheatsEnabled, 0);
    EXPECT_EQ(g_CurrentState, STATE_PAUSED);
}

TEST(PauseMenu, CheatRowShowsOnlyWithCheatsAndCyclesTimeAndWeather) {
    pausedIn(0, 0);
    PauseLayout hidden = layoutPauseButtons();
    EXPECT_FALSE(hidden.cheatRow);
    // pausedIn resets everything, so the second half starts from a clean paused world that differs
    // in mode and cheats.
    pausedIn(1, 1);
    PauseLayout shown = layoutPauseButtons();
    ASSERT_TRUE(shown.cheatRow);
    g_WorldTime = 0.3f; // 07:12
    clickRect(shown.time);
    EXPECT_NEAR(g_WorldTime, 0.5f, 1e-6f); // the next preset: noon
    EXPECT_EQ(g_CurrentState, STATE_PAUSED);
    // The reset does not touch the weather, so the test reads whatever is current and expects the
    // next one, wrapping from the last back to 0.
    int weather = g_CurrentWeather;
    clickRect(shown.weather);
    EXPECT_EQ(g_CurrentWeather, (weather + 1) % WEATHER_COUNT);
    layoutPauseButtons();
    EXPECT_NE(std::string(g_PauseCheatsWeatherBtn.label).find(getWeatherName(g_CurrentWeather)),
              std::string::npos);
}

TEST(PauseMenu, LanButtonOpensAndClosesTheWorld) {
    pausedIn(0, 0);
    // The process id spreads parallel runs over ports 21000 to 29999: id 12345 gives 21000 + 3345
    // = 24345.
    g_HostPort = uint16_t(21000 + getpid() % 9000); // a port of this test's own, on loopback
    g_HostBeaconBroadcast = 0;
    layoutPauseButtons();
    EXPECT_STREQ(g_PauseMenuButtons[LAN].label, "对局域网开放");
    clickPause(LAN);
    ASSERT_TRUE(g_HostActive);
    EXPECT_STREQ(drainedBanner(), "已开放局域网房间！端口: 25565");
    // Labels are written by the layout, so it must run again before the changed text can be read.
    layoutPauseButtons();
    EXPECT_STREQ(g_PauseMenuButtons[LAN].label, "关闭局域网房间");
    clickPause(LAN);
    EXPECT_FALSE(g_HostActive);
    EXPECT_EQ(g_CurrentState, STATE_PAUSED);
    EXPECT_STREQ(drainedBanner(), "已关闭局域网房间");
    // resetMenuState leaves the port alone, so it is put back here for the tests that follow.
    g_HostPort = 25565;
}

// The button steps through the five languages and back to Chinese, each named in its own
// words on the button and in the banner (which the new language words: exact for the two
// whose wording is settled here, the name alone for the others).
TEST(PauseMenu, LanguageStepsThroughAllFive) {
    struct Step {
        int language;
        const char* banner; // null: only the name is checked
        const char* button;
        const char* name;
    };
    // The rows are one walk and their order matters: the reset starts at language 0, each click
    // builds on the one before, and the fifth wraps round to 0.
    const Step steps[] = {
        {1, "Language set to: English", "Language: English", "English"},
        {2, nullptr, nullptr, "Deutsch"},
        {3, nullptr, nullptr, "Español"},
        {4, nullptr, nullptr, "Русский"},
        {0, "语言已设置为: 简体中文", "语言: 简体中文", "简体中文"},
    };
    pausedIn(0, 0);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        clickPause(LANGUAGE);
        EXPECT_EQ(g_CurrentLanguage, step.language);
        std::string banner = drainedBanner();
        layoutPauseButtons();
        std::string button = g_PauseMenuButtons[LANGUAGE].label;
        EXPECT_NE(banner.find(step.name), std::string::npos) << banner;
        EXPECT_NE(button.find(step.name), std::string::npos) << button;
        if (step.banner) {
            EXPECT_EQ(banner, step.banner);
            EXPECT_EQ(button, step.button);
        }
    }
    // Back at language 0, the other labels have to be Chinese again too, not just the language
    // button.
    EXPECT_STREQ(g_PauseMenuButtons[RESUME].label, "继续游戏");
}

TEST(PauseMenu, SaveSaysWhatHappened) {
    pausedIn(0, 0);
    // Saving and loading need an active world; the reset has just emptied every slot, so one is
    // started in slot 2.
    startNewWorld(2, "Pause Test", 0, 4242, 0);
    clickPause(SAVE);
    EXPECT_STREQ(drainedBanner(), "世界已保存！");
    // A disk that fails: the failure is what the player reads, not "saved".
    setSaveIoFault(0, false);
    clickPause(SAVE);
    // Disarmed before the load, which must still find a readable world in the slot: the failed
    // save may not have ruined the earlier one.
    setSaveIoFault(-1, false);
    EXPECT_STREQ(drainedBanner(), "保存失败！（磁盘已满）");
    clickPause(LOAD);
    EXPECT_STREQ(drainedBanner(), "世界已读取！");
    EXPECT_EQ(g_CurrentState, STATE_PAUSED);
}

TEST(PauseMenu, ResumeAndReturnToMainMenu) {
    pausedIn(0, 0);
    clickPause(RESUME);
    EXPECT_EQ(g_CurrentState, STATE_PLAYING);

    pausedIn(0, 0);
    startNewWorld(3, "Leaving", 0, 99, 0);
    // With the slot emptied again, the getSlotInfo check below can succeed only if leaving the
    // pause screen writes the world.
    deleteWorldSlot(3);
    g_WorldIsSaveable = true; // as if played since
    clickPause(MAIN_MENU);
    EXPECT_EQ(g_CurrentState, STATE_MAIN_MENU);
    SlotInfo info{};
    EXPECT_TRUE(getSlotInfo(3, &info)) << "leaving saves the active slot";
}

TEST(AchievementsDialog, LayoutShrinksToFit) {
    struct Case {
        int w, h;
        float u, scale;
    } cases[] = {{1280, 720, 1.0f, 1.0f}, {1920, 1080, 1.5f, 1.5f}, {960, 540, 1.0f, 0.94f * 540 / 530}};
    // In the 960 x 540 case the height is the limit: 0.94 * 540 = 507.6, and 507.6 / 530 is about
    // 0.958, below the requested scale of 1.
    for (const Case& c : cases) {
        AchievementsDialogLayout l = layoutAchievementsDialog(c.w, c.h, c.u);
        EXPECT_NEAR(l.scale, c.scale, 1e-5f) << c.w;
        EXPECT_NEAR(l.dialog.x, (c.w - 900 * l.scale) / 2, 1e-3f);
        EXPECT_NEAR(l.close.x + l.close.w, l.dialog.x + l.dialog.w - 24 * l.scale, 1e-3f);
        EXPECT_NEAR(l.close.y + l.close.h, l.dialog.y + l.dialog.h - 7 * l.scale, 1e-3f);
    }
}

TEST(AchievementsDialog, ScrollStopsAtBothEnds) {
    pausedIn(0, 0);
    clickPause(ACHIEVEMENTS);
    ASSERT_EQ(g_AchievementsDialogOpen, 1);
    // Each row continues from the offset the row before left. Arrow, page key and wheel notch all
    // move by one, and a negative wheel value scrolls down. At offset 6 the first entry shown is
    // 13 = 6 * 2 + 1, so one step passes two entries.
    struct Step {
        uint32_t message;
        uintptr_t wParam;
        int offset;
    } steps[] = {
        {WM_KEYDOWN, VK_UP, 0},
        {WM_KEYDOWN, VK_DOWN, 1},
        {WM_KEYDOWN, VK_NEXT, 2},
        {WM_MOUSEWHEEL, makeWheelWParam(-120), 3},
        {WM_KEYDOWN, VK_DOWN, 4},
        {WM_KEYDOWN, VK_DOWN, 5},
        {WM_KEYDOWN, VK_DOWN, 6},
        {WM_KEYDOWN, VK_DOWN, 6}, // 13 - 20 of 20 is the end
        {WM_MOUSEWHEEL, makeWheelWParam(-120), 6},
        {WM_MOUSEWHEEL, makeWheelWParam(120), 5},
        {WM_KEYDOWN, VK_PRIOR, 4},
    };
    for (const Step& st : steps) {
        EXPECT_TRUE(sendMenu(st.message, st.wParam));
        EXPECT_EQ(g_AchievementsScrollOffset, st.offset);
    }
    // Four presses bring the offset from 4 to 0; the other four push against the top and must not
    // take it below zero.
    for (int i = 0; i < 8; ++i) sendMenu(WM_KEYDOWN, VK_UP);
    EXPECT_EQ(g_AchievementsScrollOffset, 0);
}

TEST(AchievementsDialog, ClosingByEscapeOutsideClickAndTheCloseButton) {
    // Computed for the same 1280 x 720 window that pausedIn sets, so these rectangles match what
    // the router tests against.
    AchievementsDialogLayout l = layoutAchievementsDialog(1280, 720, 1.0f);
    // Escape closes the dialog only: play does not resume.
    pausedIn(0, 0);
    g_AchievementsDialogOpen = 1;
    EXPECT_TRUE(sendMenu(WM_KEYDOWN, VK_ESCAPE));
    EXPECT_EQ(g_AchievementsDialogOpen, 0);
    EXPECT_EQ(g_CurrentState, STATE_PAUSED);
    // A click inside the dialog keeps it; one outside closes it at once.
    g_AchievementsDialogOpen = 1;
    clickRect({l.dialog.x + 50, l.dialog.y + 100, 10, 10});
    EXPECT_EQ(g_AchievementsDialogOpen, 1);
    // Only the press is sent: outside the dialog it closes without waiting for a release.
    EXPECT_TRUE(sendMenu(WM_LBUTTONDOWN, 0, makeMouseLParam(5, 5)));
    EXPECT_EQ(g_AchievementsDialogOpen, 0);
    // The close button closes on release over it, not on a release dragged away.
    g_AchievementsDialogOpen = 1;
    int cx = int(l.close.x + 10), cy = int(l.close.y + 10);
    sendMenu(WM_LBUTTONDOWN, 0, makeMouseLParam(cx, cy));
    EXPECT_EQ(g_AchievementsCloseActive, 1);
    // The release ends the press wherever it lands, so the close button is no longer armed and
    // needs a new press below.
    sendMenu(WM_LBUTTONUP, 0, makeMouseLParam(int(l.dialog.x + 50), int(l.dialog.y + 100)));
    EXPECT_EQ(g_AchievementsDialogOpen, 1);
    EXPECT_EQ(g_AchievementsCloseActive, 0);
    sendMenu(WM_LBUTTONDOWN, 0, makeMouseLParam(cx, cy));
    sendMenu(WM_LBUTTONUP, 0, makeMouseLParam(cx, cy));
    EXPECT_EQ(g_AchievementsDialogOpen, 0);
    EXPECT_EQ(g_CurrentState, STATE_PAUSED);
}

// Only the cheats confirmation holds every message: behind the achievements dialog the
// window still closes.
TEST(AchievementsDialog, WindowClosesWhileItIsOpen) {
    pausedIn(0, 0);
    g_WorldIsSaveable = false;
    g_AchievementsDialogOpen = 1;
    // False means the router leaves WM_CLOSE unconsumed, which is what lets WindowProc act on it
    // in the next line.
    EXPECT_FALSE(sendMenu(WM_CLOSE, 0, 0));
    WindowProc(WM_CLOSE, 0, 0);
    // The loop runs until the queue is empty instead of stopping at WM_QUIT, so no message is left
    // over for a later test.
    PlatformMessage m{};
    bool quit = false;
    while (platformPeekMessage(&m)) quit = quit || m.message == WM_QUIT;
    EXPECT_TRUE(quit);
    g_AchievementsDialogOpen = 0;
}

// settings_dialog_test.cpp — the settings dialog driven by window messages, windowless: the
// layout, the locked world rules, every page's cycle, the resolution cycle on a small
// display, Escape, the Controls page, and random input that must change nothing but what
// a button press does.
#include "core/events.h"
#include "state/records.h"
#include "drained.h"
#include "core/app_state.h"
#include "app/window_proc.h"
#include "audio/sound_engine.h"
#include "core/key_bindings.h"
#include "environment/clock_weather.h"
#include "persistence/controls_file.h"
#include "persistence/save_slots.h"
#include "persistence/settings.h"
#include "platform/null/null_platform.h"
#include "player/health.h"
#include "core/language.h"
#include "locale/names.h"
#include "ui/hud/help_manual.h"
#include "ui/menus/menu_flow.h"
#include "ui/widgets/notification.h"
#include "ui/menus/pause_menu.h"
#include "ui/menus/settings_dialog.h"
#include "ui/widgets/widgets.h"
#include "world/worldgen.h"

#include "../persistence/temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

class SettingsDialogTest : public TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        initSaveSystem();
        for (int slot = 0; slot < SAVE_SLOT_COUNT; ++slot) deleteWorldSlot(slot);
        g_CurrentLanguage = 1; // English: the expectations read as the player sees them
        g_UIScaleLevel = g_MasterVolumePreset = g_SfxVolumePreset = g_BgmVolumePreset = 0;
        g_ScreenShakePreset = g_ViewZoomPreset = g_FrameRatePreset = g_BrightnessPreset = g_MinimapShown = 0;
        g_SoundCaptionsShown = 0;
        resetWorldRecord(); // nothing of an earlier test's world lives on
        resetSessionRecord();
        resetEvents();
        g_IsFullscreen = 0;
        g_ResPresetIndex = 0;
        g_SoundEnabled = 1; // the switch starts on, whatever an earlier test left it at
        g_CheatsConfirmModalOpen = 0;
        setWindow(1280, 720);
        nullPlatformSetDisplaySize(1920, 1080);
        nullPlatformSetFullscreenAvailable(true);
        resetKeyBindings();
        g_NotificationText[0] = 0;
        g_NotificationTimer = 0;
    }
    void TearDown() override {
        g_CurrentLanguage = 0;
        g_WorldIsSaveable = false;
        g_CurrentState = STATE_MAIN_MENU;
        resetKeyBindings();
        TempFolderTest::TearDown();
    }
    static void setWindow(int w, int h) {
        nullPlatformSetClientSize(w, h);
        g_WindowWidth = s_ActiveWindowW = w;
        g_WindowHeight = s_ActiveWindowH = h;
    }
    // Opens the dialog over the pause screen of a world in slot 0.
    static void openOverWorld(int mode, int cheats) {
        g_CurrentMode = mode;
        g_WorldCheatsEnabled = cheats;
        g_ActiveSaveSlot = 0;
        g_WorldIsSaveable = true;
        openSettingsDialog(STATE_PAUSED);
    }
    static void send(uint32_t message, uintptr_t wParam, intptr_t lParam) {
        handleMenuInput(message, wParam, lParam);
    }
    static void clickAt(int x, int y) {
        send(WM_MOUSEMOVE, 0, makeMouseLParam(x, y));
        send(WM_LBUTTONDOWN, 0, makeMouseLParam(x, y));
        send(WM_LBUTTONUP, 0, makeMouseLParam(x, y));
    }
    static void click(int button) {
        MenuRect r = settingsButtonRect(g_WindowWidth, g_WindowHeight, g_CurrentSettingsMenu, button);
        clickAt(int(r.x + r.w / 2), int(r.y + r.h / 2));
    }
    static void rightClick(int button) {
        MenuRect r = settingsButtonRect(g_WindowWidth, g_WindowHeight, g_CurrentSettingsMenu, button);
        intptr_t at = makeMouseLParam(int(r.x + r.w / 2), int(r.y + r.h / 2));
        send(WM_MOUSEMOVE, 0, at);
        send(WM_RBUTTONDOWN, 0, at);
        send(WM_RBUTTONUP, 0, at);
    }
    static void key(int vk) {
        send(WM_KEYDOWN, uintptr_t(vk), 1);
        send(WM_KEYUP, uintptr_t(vk), 1);
    }
    static std::string label(int button) {
        MenuButton* buttons = layoutSettingsButtons();
        return buttons[button].label ? buttons[button].label : "";
    }
    static std::string notice() { return drainedBanner(); }
};

// Button positions on the category page, counted from 0. The order must match the dialog's layout,
// and the names are meaningful only while that page is shown.
enum { CAT_GAMEPLAY, CAT_AUDIO, CAT_VIDEO, CAT_CONTROLS, CAT_LANGUAGE, CAT_DONE };

} // namespace

TEST_F(SettingsDialogTest, ButtonRectanglesHitAtBothCornersAndMissOnePixelBeyond) {
    struct Size {
        int w, h;
    } sizes[] = {{960, 540}, {1280, 720}, {1920, 1080}};
    for (const Size& size : sizes) {
        setWindow(size.w, size.h);
        for (int page = 0; page <= SETTINGS_PAGE_CONTROLS; ++page) {
            openSettingsDialog(STATE_MAIN_MENU);
            g_CurrentSettingsMenu = page;
            for (int i = 0; i < settingsButtonCount(page); ++i) {
                SCOPED_TRACE(testing::Message()
                             << size.w << "x" << size.h << " page " << page << " button " << i);
                MenuRect r = settingsButtonRect(size.w, size.h, page, i);
                // Corners at whole pixels inside the rectangle.
                int left = int(std::ceil(r.x)), top = int(std::ceil(r.y));
                int right = int(std::floor(r.x + r.w)), bottom = int(std::floor(r.y + r.h));
                EXPECT_EQ(settingsButtonAt(left, top), i);
                EXPECT_EQ(settingsButtonAt(right, bottom), i);
                EXPECT_NE(settingsButtonAt(left - 1, top), i);
                EXPECT_NE(settingsButtonAt(right + 1, bottom), i);
                EXPECT_NE(settingsButtonAt(right, bottom + 1), i);
            }
        }
    }
    // The panel's limits and the two column rhythms at 1280 x 720.
    MenuRect p = settingsPanelRect(1280, 720);
    EXPECT_FLOAT_EQ(p.w, 0.46f * 1280);
    EXPECT_FLOAT_EQ(p.h, 0.74f * 720);
    EXPECT_FLOAT_EQ(settingsPanelRect(960, 540).w, 520.0f);
    EXPECT_FLOAT_EQ(settingsPanelRect(960, 540).h, 440.0f);
    // The Audio page's six rows (with the sound captions) share the Gameplay page's rhythm.
    EXPECT_FLOAT_EQ(settingsButtonRect(1280, 720, SETTINGS_PAGE_AUDIO, 0).y, p.y + 0.2f * p.h);
    EXPECT_FLOAT_EQ(settingsButtonRect(1280, 720, SETTINGS_PAGE_AUDIO, 1).y, p.y + (0.2f + 0.1f) * p.h);
    EXPECT_FLOAT_EQ(settingsButtonRect(1280, 720, SETTINGS_PAGE_GAMEPLAY, 1).y, p.y + 0.3f * p.h);
    EXPECT_FLOAT_EQ(settingsButtonRect(1280, 720, SETTINGS_PAGE_GAMEPLAY, 0).w, 0.86f * p.w);
}

TEST_F(SettingsDialogTest, LockedRulesOnlyShowTheNoticeAndNeverLightUp) {
    openOverWorld(0, 0);
    click(CAT_GAMEPLAY);
    ASSERT_EQ(g_CurrentSettingsMenu, SETTINGS_PAGE_GAMEPLAY);
    // Time is compared in whole thousandths, so 0.4567 counts as 456.
    const int hour = int(g_WorldTime * 1000), weather = g_CurrentWeather;
    for (int button = 1; button <= 4; ++button) {
        SCOPED_TRACE(button);
        // Cleared before each press, since the four buttons give the same notice and a leftover
        // from the previous one would pass the check.
        g_NotificationText[0] = 0;
        click(button);
        EXPECT_EQ(notice(), "Cheats are disabled for this world!");
        // The cursor still rests on the button after the click, so a zero here means the button
        // refuses the highlight, not that the mouse is elsewhere.
        EXPECT_EQ(layoutSettingsButtons()[button].hovered, 0);
        EXPECT_EQ(layoutSettingsButtons()[button].pressed, 0);
        EXPECT_NE(label(button).find("[Locked]"), std::string::npos);
    }
    EXPECT_EQ(int(g_WorldTime * 1000), hour);
    EXPECT_EQ(g_CurrentWeather, weather);
    EXPECT_EQ(g_CurrentMode, 0);
    EXPECT_EQ(g_KeepInventory, 0);
    EXPECT_EQ(label(0), "⚡ Cheats: [OFF] [Click to Enable]");

    // The cheats button opens the confirmation; confirming unlocks the four at once, and
    // the world keeps its new rules.
    click(0);
    ASSERT_EQ(g_CheatsConfirmModalOpen, 1);
    // The click below needs the confirm button's place, so the modal is laid out with the current
    // window size and menu scale.
    CheatsModalLayout modal = layoutCheatsConfirmModal(g_WindowWidth, g_WindowHeight, menuUiScale());
    clickAt(int(modal.confirm.x + modal.confirm.w / 2), int(modal.confirm.y + modal.confirm.h / 2));
    EXPECT_EQ(g_CheatsConfirmModalOpen, 0);
    EXPECT_EQ(g_WorldCheatsEnabled, 1);
    for (int button = 1; button <= 4; ++button)
        EXPECT_EQ(layoutSettingsButtons()[button].disabled, 0) << button;
    SlotInfo info{};
    // SetUp emptied slot 0, so a record found here shows that the new rule was written and not
    // just changed in memory.
    ASSERT_TRUE(getSlotInfo(0, &info));
    EXPECT_EQ(info.cheats, 1);
    click(4);
    EXPECT_EQ(g_KeepInventory, 1);
    EXPECT_EQ(notice(), "Keep Inventory: Enabled");
    ASSERT_TRUE(getSlotInfo(0, &info));
    EXPECT_EQ(info.keepInventory, 1);
    click(0);
    EXPECT_EQ(notice(), "Cheats are already active in this world!");
}

TEST_F(SettingsDialogTest, ModeSwitchIsStoredWithTheWorld) {
    openOverWorld(0, 1);
    click(CAT_GAMEPLAY);
    click(3);
    EXPECT_EQ(g_CurrentMode, 1);
    EXPECT_EQ(notice(), "Switched to: Creative Mode");
    SlotInfo info{};
    ASSERT_TRUE(getSlotInfo(0, &info));
    EXPECT_EQ(info.gameMode, 1);
    // Set by hand to stand for a player in flight: going back to mode 0 must also end the flight.
    g_IsCreativeFlying = 1;
    click(3);
    EXPECT_EQ(g_CurrentMode, 0);
    EXPECT_EQ(g_IsCreativeFlying, 0);
    ASSERT_TRUE(getSlotInfo(0, &info));
    EXPECT_EQ(info.gameMode, 0);
}

TEST_F(SettingsDialogTest, FromTheMainMenuTheWorldRulesWaitForAWorld) {
    g_CurrentMode = 1; // even creative rules belong to no slot here
    openSettingsDialog(STATE_MAIN_MENU);
    click(CAT_GAMEPLAY);
    for (int button = 0; button <= 4; ++button) {
        SCOPED_TRACE(button);
        g_NotificationText[0] = 0;
        click(button);
        EXPECT_EQ(notice(), "Open a world to change its rules");
        EXPECT_EQ(g_CheatsConfirmModalOpen, 0);
        // Greyed out, and no hint to click it.
        EXPECT_EQ(layoutSettingsButtons()[button].disabled, 1);
        EXPECT_EQ(label(button).find("[Click"), std::string::npos) << label(button);
        EXPECT_NE(label(button).find("[Locked]"), std::string::npos) << label(button);
    }
    EXPECT_EQ(g_CurrentMode, 1);
    SlotInfo info{};
    EXPECT_FALSE(getSlotInfo(0, &info));
    click(5);
    EXPECT_EQ(g_CurrentSettingsMenu, SETTINGS_PAGE_CATEGORY);
}

TEST_F(SettingsDialogTest, VolumesCycleThroughTheirPresetsAndReachTheSoundEngine) {
    // The sound engine's own setters, as the start-up installs them: the mixer's scales move.
    installAudioVolumeHooks({setMasterVolumeScale, setSfxVolumeScale, setBgmVolume});
    const std::atomic<float>* mixerScales[3] = {&g_MasterVolumeScale, &g_SfxVolumeScale, &g_BgmMasterVolume};
    openSettingsDialog(STATE_MAIN_MENU);
    click(CAT_AUDIO);
    struct Row {
        int button;
        int* preset;
        std::vector<std::string> values;
        std::vector<float> scales;
    } rows[] = {
        {1, &g_MasterVolumePreset, {"75%", "50%", "25%", "0%", "100%"}, {0.75f, 0.5f, 0.25f, 0.0f, 1.0f}},
        {2, &g_SfxVolumePreset, {"80%", "60%", "40%", "20%", "100%"}, {0.8f, 0.6f, 0.4f, 0.2f, 1.0f}},
        {3,
         &g_BgmVolumePreset,
         {"80%", "60%", "40%", "20%", "Muted", "100%"},
         {0.224f, 0.168f, 0.112f, 0.056f, 0.0f, 0.28f}},
    };
    for (const Row& row : rows) {
        for (size_t step = 0; step < row.values.size(); ++step) {
            SCOPED_TRACE(testing::Message() << "button " << row.button << " step " << step);
            click(row.button);
            EXPECT_EQ(*row.preset, int((step + 1) % row.values.size()));
            EXPECT_NE(label(row.button).find(": " + row.values[step] + " ["), std::string::npos)
                << label(row.button);
            EXPECT_NE(notice().find("set to: " + row.values[step]), std::string::npos) << notice();
            EXPECT_NEAR(mixerScales[row.button - 1]->load(), row.scales[step], 1e-6f);
            // Stored at once: the file holds the new preset.
            auto bytes = readFile(SETTINGS_FILE_NAME);
            ASSERT_EQ(bytes.size(), SETTINGS_FILE_SIZE);
            EXPECT_EQ(bytes[size_t(4 + 4 * (row.button + 1))], *row.preset);
        }
    }
    installAudioVolumeHooks({nullptr, nullptr, nullptr});

    // The sound switch is not stored: the file stays as it was.
    const auto before = readFile(SETTINGS_FILE_NAME);
    // The interface click of each press reaches the engine while the sound is on, and
    // not once it is off.
    static int s_Clicks;
    s_Clicks = 0;
    g_SoundProbe = [](int id) { s_Clicks += id == 0; };
    click(0);
    EXPECT_EQ(g_SoundEnabled.load(), 0);
    EXPECT_EQ(notice(), "Sound Effects: Muted");
    EXPECT_EQ(label(0), "🔊 Sound: [OFF] [Click]");
    EXPECT_EQ(readFile(SETTINGS_FILE_NAME), before);
    click(0);
    EXPECT_EQ(notice(), "Sound Effects: Enabled");
    EXPECT_EQ(g_SoundEnabled.load(), 1);
    EXPECT_EQ(s_Clicks, 2) << "the probe hears every request; the engine plays only while on";
    g_SoundProbe = nullptr;
}

TEST_F(SettingsDialogTest, ResolutionCycleOnASmallerDisplayEndsInFullscreen) {
    nullPlatformSetDisplaySize(1600, 900);
    openSettingsDialog(STATE_MAIN_MENU);
    click(CAT_VIDEO);
    EXPECT_EQ(label(0), "🖥️ Resolution: 1280x720 [Click]");
    click(0);
    EXPECT_EQ(g_ResPresetIndex, 1);
    EXPECT_EQ(s_ActiveWindowW, 1600);
    EXPECT_EQ(notice(), "Resolution changed: 1600x900");
    // The size reaches the game as the window's WM_SIZE.
    WindowProc(WM_SIZE, 0, intptr_t(900 << 16 | 1600));
    EXPECT_EQ(label(0), "🖥️ Resolution: 1600x900 [Click]");
    click(0); // 1920 x 1080 does not fit a 1600 x 900 display
    EXPECT_EQ(g_IsFullscreen, 1);
    // Index 3 means fullscreen. The step goes from 1 straight to 3, past the size that does not
    // fit.
    EXPECT_EQ(g_ResPresetIndex, 3);
    EXPECT_EQ(notice(), "Switched to: Borderless Fullscreen");
    EXPECT_EQ(label(0), "🖥️ Display: Fullscreen [F11 Window]");
    click(0); // and round again to the first size, windowed
    EXPECT_EQ(g_IsFullscreen, 0);
    EXPECT_EQ(g_ResPresetIndex, 0);
    EXPECT_EQ(s_ActiveWindowW, 1280);

    // A display that cannot go fullscreen leaves the preset saying what the window is.
    nullPlatformSetFullscreenAvailable(false);
    // From preset 2 the next step would be fullscreen, which is refused here. Index 3 would then
    // name a mode the window is not in.
    g_ResPresetIndex = 2;
    click(0);
    EXPECT_EQ(g_IsFullscreen, 0);
    EXPECT_NE(g_ResPresetIndex, 3);
}

TEST_F(SettingsDialogTest, UiScaleLabelPrintsTheAutomaticScale) {
    // The automatic scale follows the window: 2560 x 1440 is twice 1280 x 720 and prints 2.00x. A
    // window of size zero must fall back to 1.00x.
    struct Case {
        int w, h;
        const char* text;
    } cases[] = {{1280, 720, "Auto (1.00x)"}, {2560, 1440, "Auto (2.00x)"}, {0, 0, "Auto (1.00x)"}};
    for (const Case& c : cases) {
        // Just the active size is changed, which is enough for the label. setWindow brings the
        // sizes back into step before the clicks below.
        s_ActiveWindowW = c.w;
        s_ActiveWindowH = c.h;
        openSettingsDialog(STATE_MAIN_MENU);
        g_CurrentSettingsMenu = SETTINGS_PAGE_VIDEO;
        EXPECT_EQ(label(1), std::string("🔍 UI Scale: ") + c.text + " [Click]");
    }
    setWindow(1280, 720);
    // The test starts on preset 0, Auto, so that name comes last, when (4 + 1) % 5 returns to 0.
    const char* levels[] = {"100%", "125%", "150%", "200%", "Auto (1.00x)"};
    for (int step = 0; step < 5; ++step) {
        click(1);
        EXPECT_EQ(g_UIScaleLevel, (step + 1) % 5);
        EXPECT_EQ(notice(), std::string("UI Scale set to: ") + levels[step]);
    }
    // The stored font scale must have kept up with the presses and equal a freshly computed one.
    EXPECT_FLOAT_EQ(g_FontScale, computeFontScale());
}

TEST_F(SettingsDialogTest, VideoPresetsCycleAndAreStored) {
    openSettingsDialog(STATE_MAIN_MENU);
    click(CAT_VIDEO);
    click(2);
    EXPECT_EQ(g_ScreenShakePreset, 1);
    EXPECT_EQ(notice(), "Screen Shake set to: Intense (150%)");
    click(3);
    EXPECT_EQ(g_ViewZoomPreset, 1);
    EXPECT_EQ(notice(), "View Zoom set to: Wide (1.25x)");
    const char* rates[] = {"60 FPS", "120 FPS", "144 FPS", "Unlimited", "VSync"};
    for (int step = 0; step < 5; ++step) {
        click(4);
        EXPECT_EQ(g_FrameRatePreset, (step + 1) % 5);
        EXPECT_EQ(notice(), std::string("Frame Rate set to: ") + rates[step]);
    }
    click(4);
    auto bytes = readFile(SETTINGS_FILE_NAME);
    ASSERT_EQ(bytes.size(), SETTINGS_FILE_SIZE);
    EXPECT_EQ(bytes[24], 1); // shake
    EXPECT_EQ(bytes[28], 1); // zoom
    EXPECT_EQ(bytes[32], 1); // frame rate: 60

    const char* brightness[] = {"25%", "50%", "75%", "Bright", "Moody"};
    for (int step = 0; step < 5; ++step) {
        click(5);
        EXPECT_EQ(g_BrightnessPreset, (step + 1) % 5);
        EXPECT_EQ(notice(), std::string("Brightness set to: ") + brightness[step]);
    }
    click(5);
    EXPECT_EQ(label(5), "🔆 Brightness: 25% [Click]");
    click(6);
    EXPECT_EQ(notice(), "Minimap: ON");
    EXPECT_EQ(label(6), "🗺️ Minimap: [ON] [Click]");
    bytes = readFile(SETTINGS_FILE_NAME);
    ASSERT_EQ(bytes.size(), SETTINGS_FILE_SIZE);
    EXPECT_EQ(bytes[40], 1); // brightness: 25%
    EXPECT_EQ(bytes[44], 1); // minimap shown
    g_BrightnessPreset = g_MinimapShown = 0;
}

TEST_F(SettingsDialogTest, SoundCaptionsSwitchOnTheAudioPageAndAreStored) {
    openSettingsDialog(STATE_PAUSED);
    click(CAT_AUDIO);
    EXPECT_EQ(label(4), "💬 Sound Captions: [OFF] [Click]");
    for (int on : {1, 0}) {
        click(4);
        EXPECT_EQ(g_SoundCaptionsShown, on);
        EXPECT_EQ(notice(), on ? "Sound Captions: ON" : "Sound Captions: OFF");
        EXPECT_EQ(label(4), on ? "💬 Sound Captions: [ON] [Click]" : "💬 Sound Captions: [OFF] [Click]");
        auto bytes = readFile(SETTINGS_FILE_NAME);
        ASSERT_EQ(bytes.size(), SETTINGS_FILE_SIZE);
        EXPECT_EQ(bytes[4 + 4 * 11], on);
    }
    click(5);
    EXPECT_EQ(g_CurrentSettingsMenu, SETTINGS_PAGE_CATEGORY);
}

// A change that cannot be written to settings.bin says so, not that it was set: the value
// holds for this run, the file that was there stays as it was.
TEST_F(SettingsDialogTest, AnUnwritableSettingsFileIsToldNotHidden) {
    std::filesystem::create_directory(SETTINGS_FILE_NAME); // a folder in the file's place
    openSettingsDialog(STATE_MAIN_MENU);
    click(CAT_VIDEO);
    click(4);
    EXPECT_EQ(g_FrameRatePreset, 1);
    EXPECT_EQ(notice(), "Settings could not be saved (a folder is in the way)");
    std::filesystem::remove(SETTINGS_FILE_NAME);
    setSaveIoFault(3, false); // a full disk
    click(4);
    setSaveIoFault(-1, false);
    EXPECT_EQ(notice(), "Settings could not be saved (the disk is full)");
    EXPECT_FALSE(exists(SETTINGS_FILE_NAME)) << "nothing half written";
    click(4);
    EXPECT_EQ(notice(), "Frame Rate set to: 144 FPS");
    EXPECT_EQ(readFile(SETTINGS_FILE_NAME)[32], 3);
    g_FrameRatePreset = 0;
}

TEST_F(SettingsDialogTest, EscapeGoesBackAPageThenLeaves) {
    for (int from : {int(STATE_MAIN_MENU), int(STATE_PAUSED)}) {
        openSettingsDialog(from);
        click(CAT_AUDIO);
        ASSERT_EQ(g_CurrentSettingsMenu, SETTINGS_PAGE_AUDIO);
        key(VK_ESCAPE);
        EXPECT_EQ(g_CurrentSettingsMenu, SETTINGS_PAGE_CATEGORY);
        EXPECT_EQ(g_CurrentState, STATE_SETTINGS);
        key(VK_ESCAPE);
        EXPECT_EQ(g_CurrentState, from);
    }
    // Done & Back, and the language button announcing itself in the new language: from
    // the last of the five it comes back to the first.
    openSettingsDialog(STATE_PAUSED);
    g_CurrentLanguage = LANGUAGE_RUSSIAN;
    click(CAT_LANGUAGE);
    EXPECT_EQ(g_CurrentLanguage, 0);
    EXPECT_EQ(notice(), "语言已设置为: 简体中文");
    EXPECT_EQ(label(CAT_LANGUAGE), "🌐 语言设置: 简体中文 [点击切换]");
    click(CAT_DONE);
    EXPECT_EQ(g_CurrentState, STATE_PAUSED);
}

TEST_F(SettingsDialogTest, ControlsPageBindsShowsConflictsCancelsAndResets) {
    openSettingsDialog(STATE_MAIN_MENU);
    click(CAT_CONTROLS);
    ASSERT_EQ(g_CurrentSettingsMenu, SETTINGS_PAGE_CONTROLS);
    EXPECT_EQ(label(ACTION_JUMP), "Jump: Space");
    EXPECT_EQ(label(ACTION_WALK_LEFT), "Walk Left: A / Left");
    const int otherView = ACTION_COUNT, reset = ACTION_COUNT + 1, back = ACTION_COUNT + 2;

    // Bind: through the window procedure, as the real key press arrives.
    click(ACTION_JUMP);
    EXPECT_TRUE(isSettingsKeyCaptureOpen());
    EXPECT_EQ(label(ACTION_JUMP), "Jump: [Press a key…]");
    WindowProc(WM_KEYDOWN, 'K', 1);
    EXPECT_FALSE(isSettingsKeyCaptureOpen());
    EXPECT_EQ(g_BoundKeys[ACTION_JUMP], 'K');
    EXPECT_EQ(notice(), "Jump: K");
    resetKeyBindings();
    EXPECT_EQ(loadControls(), 0);
    EXPECT_EQ(g_BoundKeys[ACTION_JUMP], 'K') << "stored at once";

    // A key another action holds: both keep it, the rows are marked and the banner says so.
    click(ACTION_CRAFTING);
    WindowProc(WM_KEYDOWN, 'E', 1);
    EXPECT_EQ(g_BoundKeys[ACTION_CRAFTING], 'E');
    EXPECT_EQ(g_BoundKeys[ACTION_INVENTORY], 'E');
    EXPECT_EQ(notice(), "Crafting: E (also used by Inventory)");
    EXPECT_EQ(label(ACTION_CRAFTING), "⚠ Crafting: E");
    EXPECT_EQ(label(ACTION_INVENTORY), "⚠ Inventory: E");

    // A right click waits for the second key; a mouse button binds like a key, and Escape
    // clears a second key.
    rightClick(ACTION_JUMP);
    EXPECT_EQ(label(ACTION_JUMP), "Jump: K / [Press a key…]");
    WindowProc(WM_XBUTTONDOWN, uintptr_t(XBUTTON1) << 16, makeMouseLParam(5, 5));
    EXPECT_EQ(g_SecondKeys[ACTION_JUMP], VK_XBUTTON1);
    EXPECT_EQ(label(ACTION_JUMP), "Jump: K / Mouse 4");
    rightClick(ACTION_JUMP);
    WindowProc(WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(g_SecondKeys[ACTION_JUMP], 0);
    EXPECT_EQ(notice(), "Jump: second key cleared");

    // F11 is the player's choice here, not a fullscreen toggle; a digit is refused and
    // the page keeps waiting; Escape cancels without leaving the page.
    click(ACTION_HELP);
    WindowProc(WM_KEYDOWN, '3', 1);
    EXPECT_EQ(notice(), "This key cannot be bound");
    EXPECT_TRUE(isSettingsKeyCaptureOpen());
    WindowProc(WM_KEYDOWN, VK_F11, 1);
    EXPECT_EQ(g_IsFullscreen, 0);
    EXPECT_EQ(g_BoundKeys[ACTION_HELP], VK_F11);
    EXPECT_EQ(g_BoundKeys[ACTION_FULLSCREEN], VK_F11);
    click(ACTION_RESPAWN);
    WindowProc(WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_FALSE(isSettingsKeyCaptureOpen());
    EXPECT_EQ(g_BoundKeys[ACTION_RESPAWN], 'R');
    EXPECT_EQ(g_CurrentSettingsMenu, SETTINGS_PAGE_CONTROLS);
    EXPECT_EQ(g_CurrentState, STATE_SETTINGS);

    // The controller's view: a button press binds, shared buttons are marked too.
    click(otherView);
    EXPECT_EQ(label(PAD_ACTION_JUMP), "Jump / Respawn: A");
    click(PAD_ACTION_JUMP);
    EXPECT_EQ(label(PAD_ACTION_JUMP), "Jump / Respawn: [Press a button…]");
    WindowProc(WM_GAMEPAD_BUTTON_DOWN, PAD_X, 0);
    EXPECT_TRUE(isPadActionButton(PAD_ACTION_JUMP, PAD_X));
    EXPECT_EQ(label(PAD_ACTION_CRAFTING), "⚠ Crafting: X");
    EXPECT_EQ(notice(), "Jump / Respawn: X (also used by Crafting)");
    click(PAD_ACTION_COUNT); // back to keys and mouse
    EXPECT_EQ(label(ACTION_JUMP), "Jump: K");

    // Reset to defaults, stored too.
    click(reset);
    for (int a = 0; a < ACTION_COUNT; ++a) EXPECT_EQ(g_BoundKeys[a], g_KeyActionDefs[a].defaultKey);
    EXPECT_TRUE(isPadActionButton(PAD_ACTION_JUMP, PAD_A));
    bindActionKey(ACTION_JUMP, 'Z');
    loadControls();
    EXPECT_EQ(g_BoundKeys[ACTION_JUMP], 0x20);
    click(back);
    EXPECT_EQ(g_CurrentSettingsMenu, SETTINGS_PAGE_CATEGORY);
}

// Random input on every page: only a left press or a key may change a setting (as a button
// or Escape does), the values stay in their ranges, and nothing else moves.
TEST_F(SettingsDialogTest, RandomMessagesChangeOnlyWhatAButtonPressChanges) {
    struct Snapshot {
        int lang, ui, master, sfx, bgm, shake, zoom, rate, mode, cheats, keep, weather, res, page, state;
        int keys[ACTION_COUNT];
        bool operator==(const Snapshot& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
    };
    auto snap = [] {
        Snapshot s{g_CurrentLanguage, g_UIScaleLevel,        g_MasterVolumePreset, g_SfxVolumePreset,
                   g_BgmVolumePreset, g_ScreenShakePreset,   g_ViewZoomPreset,     g_FrameRatePreset,
                   g_CurrentMode,     g_WorldCheatsEnabled,  g_KeepInventory,      g_CurrentWeather,
                   g_ResPresetIndex,  g_CurrentSettingsMenu, g_CurrentState,       {}};
        std::memcpy(s.keys, g_BoundKeys, sizeof s.keys);
        return s;
    };
    std::mt19937 rng(15);
    const uint32_t kinds[] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN,
                              WM_KEYDOWN,   WM_KEYUP,       WM_CHAR,      WM_MOUSEWHEEL};
    for (int page = 0; page <= SETTINGS_PAGE_CONTROLS; ++page) {
        SCOPED_TRACE(page);
        openOverWorld(0, page == SETTINGS_PAGE_GAMEPLAY ? 1 : 0);
        g_CurrentSettingsMenu = page;
        for (int i = 0; i < 3000; ++i) {
            if (g_CurrentState != STATE_SETTINGS) openSettingsDialog(STATE_PAUSED);
            uint32_t kind = kinds[rng() % 8];
            int x = int(rng() % 1400) - 60, y = int(rng() % 800) - 40;
            // Keys: mostly harmless ones, sometimes Escape or a bindable letter.
            uintptr_t vk = (rng() % 10 == 0) ? uintptr_t(VK_ESCAPE) : uintptr_t(rng() % 256);
            Snapshot before = snap();
            const bool onControls = g_CurrentSettingsMenu == SETTINGS_PAGE_CONTROLS;
            // A right press on the Controls page waits for a second key, or binds the mouse button.
            bool pressOrKey =
                kind == WM_LBUTTONDOWN || kind == WM_KEYDOWN || (kind == WM_RBUTTONDOWN && onControls);
            handleMenuInput(kind, kind == WM_KEYDOWN || kind == WM_KEYUP || kind == WM_CHAR ? vk : 0,
                            kind == WM_KEYDOWN ? 1 : makeMouseLParam(x, y));
            Snapshot after = snap();
            if (!pressOrKey) {
                ASSERT_TRUE(before == after) << "message " << kind << " at step " << i;
            }
            ASSERT_GE(g_CurrentSettingsMenu, 0);
            ASSERT_LE(g_CurrentSettingsMenu, int(SETTINGS_PAGE_CONTROLS));
            ASSERT_TRUE(g_CurrentState == STATE_SETTINGS || g_CurrentState == STATE_PAUSED);
            ASSERT_LT(unsigned(g_MasterVolumePreset), 5u);
            ASSERT_LT(unsigned(g_BgmVolumePreset), 6u);
            ASSERT_LT(unsigned(g_FrameRatePreset), 5u);
            ASSERT_LT(unsigned(g_UIScaleLevel), 5u);
            ASSERT_LT(unsigned(g_CurrentLanguage), unsigned(LANGUAGE_COUNT));
            for (int a = 0; a < ACTION_COUNT; ++a) ASSERT_TRUE(isBindableKey(g_BoundKeys[a]));
        }
        g_CheatsConfirmModalOpen = 0;
    }
}

// The help page and the quest panel name the keys the player bound.
TEST_F(SettingsDialogTest, QuestTextsNameTheBoundKeys) {
    bindActionKey(ACTION_CRAFTING, 'K');
    bindActionKey(ACTION_JUMP, 'J');
    for (int language : {0, 1}) {
        g_CurrentLanguage = language;
        std::string all;
        for (int step = 0; step <= 5; ++step) {
            QuestPanelText text{};
            describeQuestStep(step, false, false, false, 0, &text);
            // The lines of all six steps are gathered first, so the check does not depend on which
            // step names the key. The line breaks keep a bracketed name from forming across two
            // lines.
            for (const auto& line : text.line) all += std::string(line) + "\n";
        }
        EXPECT_NE(all.find("[K]"), std::string::npos) << all;
        // Crafting's default key must be gone from each step, which would catch a text with the
        // letter written in.
        EXPECT_EQ(all.find("[C]"), std::string::npos) << all;
    }
    char line[128];
    // Here the bracketed name is the Chinese word for space, jump's default key. It becomes [J],
    // while [W] passes through unchanged.
    substituteBoundKeys("[空格] 或 [W]", line, sizeof line);
    EXPECT_STREQ(line, "[J] 或 [W]");
}

// Keys read in the player's language wherever the texts name them (the texts carry the
// English token that rebinding swaps); a rebound key still shows, and English is as it was.
TEST_F(SettingsDialogTest, KeysReadInThePlayersLanguage) {
    const char* text = "[Space] oder [W] | [T/Enter] | [A / Left] | [Mouse Left]";
    char line[160];
    g_CurrentLanguage = LANGUAGE_GERMAN;
    substituteShownKeys(text, line, sizeof line);
    EXPECT_STREQ(line, "[Leertaste] oder [W] | [T/Eingabe] | [A / Links] | [Linksklick]");
    EXPECT_STREQ(getShownKeyName(keyName(VK_SPACE)), "Leertaste");
    bindActionKey(ACTION_JUMP, 'J');
    substituteShownKeys("[Space] zum Springen", line, sizeof line);
    EXPECT_STREQ(line, "[J] zum Springen");
    g_CurrentLanguage = LANGUAGE_ENGLISH;
    substituteShownKeys("[A / Left] | [T/Enter]", line, sizeof line);
    EXPECT_STREQ(line, "[A / Left] | [T/Enter]");
}

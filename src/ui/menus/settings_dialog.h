// settings_dialog.h — the settings dialog (state 3): the category page, the Gameplay, Audio,
// Video and Controls pages, their layout, drawing and input.
#pragma once

#include <cstdint>

#include "ui/menus/main_menu.h" // MenuRect

enum SettingsPage : int {
    SETTINGS_PAGE_CATEGORY = 0,
    SETTINGS_PAGE_GAMEPLAY = 1,
    SETTINGS_PAGE_AUDIO = 2,
    SETTINGS_PAGE_VIDEO = 3,
    SETTINGS_PAGE_CONTROLS = 4,
};

extern int g_CurrentSettingsMenu; // the page shown; 0 whenever the dialog opens

// The panel of a W x H window, and the number of buttons a page has.
MenuRect settingsPanelRect(int width, int height);
int settingsButtonCount(int page);
// Button i of a page in a W x H window (edges belong to the button).
MenuRect settingsButtonRect(int width, int height, int page, int i);
// The button of the current page under (x, y) in the current window, -1 for none.
int settingsButtonAt(int x, int y);
// Sets the labels and disabled flags of the current page's buttons (and their places);
// returns the page's button records.
struct MenuButton* layoutSettingsButtons();

// Opens the dialog on its category page over state `from` (the main menu or the pause screen).
void openSettingsDialog(int from);
// Steps the language to the next of the five (the last back to the first), saves the settings
// and says so in the new language, naming it in its own words.
void pickNextLanguage();
// Draws the dialog; called every frame in state 3.
void renderSettingsDialog();
// Every window message in state 3; true when consumed.
bool handleSettingsInput(uint32_t message, uintptr_t wParam, intptr_t lParam);
// Whether the Controls page waits for the key of an action (that key press is the dialog's,
// whatever it does in play).
bool isSettingsKeyCaptureOpen();
// A controller button pressed while the Controls page's controller view waits for one: bound
// and true; false when the page waits for no button.
bool captureSettingsPadButton(int button);

// Where the Video page shows a texture pack's preview of pictureW x pictureH in a W x H
// window: beside the panel, level with the pack's row. False when there is no picture or
// no room for one.
bool settingsPreviewRect(int width, int height, int pictureW, int pictureH, MenuRect* out);

// The automatic UI scale the Video page prints for a remembered size (0: none remembered).
float settingsAutoUiScale(int width, int height);

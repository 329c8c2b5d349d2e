// widgets.h — the pieces every screen shares: the bevelled menu button and its state
// record, and the notification banner (the flat shapes under them are graphics/draw_2d.h).
#pragma once

#include <cstdint>

struct MenuButton {
    float x, y;          // top-left corner in window pixels
    float width, height; // pixels
    const char* label;   // UTF-8, not owned; null or "" draws no text
    uint8_t hovered;     // pointer is over it
    uint8_t pressed;     // left button held down on it
    uint8_t disabled;    // cannot be used
};

constexpr int MAIN_MENU_BUTTONS = 6;
constexpr int PAUSE_MENU_BUTTONS = 10;
constexpr int SETTINGS_BUTTONS = 10;

// Positions and labels are assigned by the owning screen every frame before drawing.
extern MenuButton g_MainMenuButtons[MAIN_MENU_BUTTONS];   // 380 x 42
extern MenuButton g_PauseMenuButtons[PAUSE_MENU_BUTTONS]; // 360 x 32
extern MenuButton g_SettingsButtons[SETTINGS_BUTTONS];    // 420 x 42
extern MenuButton g_PauseCheatsWeatherBtn;                // 180 x 32
extern MenuButton g_PauseCheatsTimeBtn;                   // 180 x 32

// Draws one button: background, face and bevel by state, then the centred label, drawn
// smaller when it is too wide for the button instead of past its edges.
void menuDrawVarnholtButton(const MenuButton& button);
// The same (the settings dialog's name for it).
void menuDrawVarnholtButtonFitted(const MenuButton& button);
// Clears hovered and pressed on every shared button (positions and disabled stay).
void resetAllMenuButtonStates();
// The notification banner, drawn by the HUD while g_NotificationTimer is above 0.
void renderNotificationBanner();
// Keeps this frame's banner off a panel or dialog drawn before it (or the chat column):
// the banner takes the free space above or below it, or, with none, lies on it just below
// its top `titleBand` (the title stays readable). The banner's drawing clears the list.
void keepBannerClearOf(float x, float y, float w, float h, float titleBand);
// Where the banner was last drawn (window pixels) and in how many lines: for the checks.
struct BannerPlacement {
    float x, y, w, h;
    int lines;
    int onPanel; // 1: no free space, so it lies on a panel below that panel's title
};
extern BannerPlacement g_BannerPlacement;

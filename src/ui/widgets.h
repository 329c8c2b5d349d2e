// widgets.h — the pieces every screen shares: the bevelled menu button and its state
// record, outlines and filled rectangles, the notification banner, and the 2D projection.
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
constexpr int SETTINGS_BUTTONS = 8;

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
// An opaque outline (closed line loop) of the rectangle; the line width returns to 1.
void menuDrawBorder(float x, float y, float w, float h, float r, float g, float b, float lineWidth);
// The same outline with alpha (blending is the caller's); the line width returns to 1.
void drawBorder2DAlpha(float x, float y, float w, float h, float r, float g, float b, float a,
                       float lineWidth);
// A filled rectangle (blending is the caller's).
void fillRect2D(float x, float y, float w, float h, float r, float g, float b, float a);
// A filled rectangle followed by its outline: the panel every screen draws.
void drawPanel2D(float x, float y, float w, float h, const float fill[4], const float outline[4],
                 float lineWidth);
// The notification banner, drawn by the HUD while g_NotificationTimer is above 0.
void renderNotificationBanner();

// Window-pixel projection for 2D layers (origin top-left, y down): saves both matrices,
// loads (0, W, H, 0, -1, 1), turns depth and alpha testing off and blending on.
void beginUi2D(int windowW, int windowH);
// Turns blending off, depth testing on and restores both matrices.
void endUi2D();

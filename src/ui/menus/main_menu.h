// main_menu.h — the main menu (state 0): its layout, its click, and the animated twilight
// backdrop that every menu screen outside play stands on.
#pragma once

#include <array>
#include <cstdint>

constexpr int PROCEDURAL_STAR_COUNT = 54;
constexpr int PROCEDURAL_FIREFLY_COUNT = 32;
constexpr int SUNSET_CLOUD_COUNT = 4;

struct BackdropStar {
    float x, y;         // fractions of the window width and height
    float speed, phase; // twinkle: radians per second, radians
    float size;         // pixels
    float r, g, b;
};
struct BackdropFirefly {
    float fx, fy; // fractions of the window width and height
    float drift;  // leftward drift factor
    float bob;    // bob speed, radians per second
    float phase;  // radians
};
struct SunsetCloud {
    float yFraction;
    float width, height; // pixels
    float speed, offset; // drift factor, start offset as a fraction of the period
};

extern const std::array<BackdropStar, PROCEDURAL_STAR_COUNT> s_ProceduralStars;
extern const std::array<BackdropFirefly, PROCEDURAL_FIREFLY_COUNT> s_ProceduralFireflies;
extern const SunsetCloud c_SunsetClouds[SUNSET_CLOUD_COUNT];

extern float s_SplashAngle; // phase of the pulsing splash line

// The scale of the main menu's title box and buttons: the UI scale (its text's), at least 0.5.
float mainMenuScale();
// The top of the title box for a window `height` pixels high: the 441 px (at scale 1) of
// title box, gap and buttons centred, never above y = 20.
float mainMenuTitleTop(int height);
// Positions and labels the six main menu buttons for a W x H window, 380 x 42 and 52 apart
// at scale 1 and as much larger as the UI scale; returns the box top.
float layoutMainMenuButtons(int width, int height);
// The main menu button under client pixel (x, y), edges included; -1 for none.
int mainMenuButtonAt(int width, int height, int x, int y);
// Sets the hovered flags for the cursor at (x, y).
void updateMainMenuHover(int x, int y);
// A left click at (x, y): presses the button under it and runs its screen change.
void handleMainMenuClick(int x, int y);

// Draws state 0.
void renderMainMenu();

// How the backdrop fills. True: its opaque layers (the sky, the ranges, the ridge) are drawn
// without blending, and a range's columns stop where the nearer range in front covers them.
// False: every layer blended and drawn down to the bottom. The same picture, pixel for pixel;
// the second is kept to prove it and to measure the difference.
extern bool g_BackdropFillsOnlySeen;

// The animated backdrop over a W x H area at the system tick count, under a black dim of
// alpha `dim` (the screen's own darkening: 0 for none). The dim is folded into the backdrop's
// veil, so the window is blended over once rather than twice; the picture is that of a dim
// drawn over the backdrop, within one step of rounding in a channel.
void menuDrawProceduralTwilightBackdrop(float width, float height, float dim = 0.0f);
// The same at a given tick count in milliseconds (every screen shows the same moment).
void menuDrawProceduralTwilightBackdropAt(float width, float height, uint32_t ticks, float dim = 0.0f);
// The ridge's ground line at x for a horizon h (pixels, y downward).
float menuRidgeGroundY(float x, float horizon);

// ---- Drawing shared by the menu screens (inside the 2D projection) ----------------------

// A rectangle in client pixels; hits include the edges.
struct MenuRect {
    float x, y, w, h;
    bool contains(int px, int py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};
struct MenuColour {
    float r, g, b, a;
};
void menuFill(const MenuRect& r, MenuColour c);
void menuFrame(const MenuRect& r, MenuColour c, float lineWidth);
// Text with its left edge at x and its baseline at y, at nominal size `size`.
void menuText(float x, float y, const char* text, MenuColour c, int size, int bold);
// Text whose measured width is centred across the span.
void menuCentredText(const MenuRect& span, float baseline, const char* text, MenuColour c, int size,
                     int bold);

// Flat dark silhouettes standing at a ground point (x, y), scale s.
void menuDrawSilhouetteTreePine(float x, float y, float s);
void menuDrawSilhouetteTreeOak(float x, float y, float s);
void menuDrawSilhouetteCow(float x, float y, float s, float t, float variant);
void menuDrawSilhouetteDeer(float x, float y, float s, float t);
void menuDrawSilhouetteBat(float x, float y, float s, float wingPhase);

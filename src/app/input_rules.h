// input_rules.h — the geometry of input, as pure functions: where the hotbar slots and the
// respawn button are hit, and the help page's rectangle.
#pragma once

#include <cstdint>

// The hotbar slot (0..8) under client pixel (x, y), or -1: slots 52s square, 6s apart,
// centred, spanning rows H - 68s .. H - 16s, with s the unclamped UI scale.
int hotbarSlotAt(int windowW, int windowH, int uiScaleLevel, int x, int y);

// The death screen's respawn button: 340 x 54 raw pixels, centred, top at 0.3 H + 148.
bool isInsideRespawnButton(int windowW, int windowH, int x, int y);

// The help page: 760 x 540 at the UI scale, shrunk to fit 94 % of the window, centred.
struct HelpPageRect {
    float x, y, w, h;
    float scale; // the page's own scale (UI scale, shrunk to fit)
    bool contains(int px, int py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
    // The footer band: the bottom 44 units of the page.
    bool inFooter(int py) const { return py >= y + h - 44.0f * scale; }
};
HelpPageRect helpPageRect(int windowW, int windowH, float uiScale);

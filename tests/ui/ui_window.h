// ui_window.h — the hidden window the UI suites draw into, and pixel read-back helpers.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <ostream>

#include "core/language.h"

// Opens the hidden 1920 x 1080 window once for the whole suite (the test program's main
// environment); every test then draws into the back buffer and reads it back.
bool uiTestWindowReady();
// Sets the frame to a W x H client: viewport, window globals, UI scale; clears to black.
void beginUiTestFrame(int width, int height);

// The test scene's own words (chat lines players typed, a banner of the scene), in the
// language under test: they are no catalogue text, so the scene carries both.
inline const char* sceneWords(const char* en, const char* zh) {
    return g_CurrentLanguage ? en : zh;
}

struct Rgb {
    int r, g, b;
};
inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}
// The back-buffer pixel at window pixel (x, y), origin top-left, of a frame W x H high.
Rgb readPixel(int x, int y);
// The colour a fill of (r, g, b, a) leaves over (0, 0, 0) when blended, in 0..255.
Rgb blendedOverBlack(float r, float g, float b, float a);
// How many pixels of the w x h region at (x, y) have any channel above `threshold`.
int countLitPixels(int x, int y, int w, int h, int threshold = 24);
// Whether two colours differ by at most `tolerance` in every channel.
bool nearColour(Rgb a, Rgb b, int tolerance = 3);

// menu_env.h — the menus suite's surroundings: a hidden window for the drawing tests, a
// private save folder, and small helpers to send window messages and read pixels back.
#pragma once

#include <cstdint>

// Whether the hidden 1920 x 1080 window opened (drawing tests skip without it).
bool menuTestWindowReady();
// Resets the screens and world flags every test starts from: main menu, survival, no
// cheats, Chinese, a 1280 x 720 window, no modal or dialog open, every slot empty.
void resetMenuState(int width = 1280, int height = 720);
// Sends one message through the menu router; returns whether it was consumed.
bool sendMenu(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
bool clickMenu(int x, int y); // left button down then up at (x, y); the down's result
bool pressKey(int key);       // key down; whether it was consumed

struct Pixel {
    int r, g, b;
};
// Sets up a W x H frame in the hidden window, cleared to black.
void beginMenuFrame(int width, int height);
// The same frame without resetting the screens, flags and slots.
void clearMenuFrame(int width, int height);
Pixel readMenuPixel(int x, int y);
// Whether any pixel of the two w x h regions differs.
bool regionsDiffer(int x, int y, int w, int h, const uint8_t* before);
// Reads a w x h region's RGBA into out (w * h * 4 bytes).
void readRegion(int x, int y, int w, int h, uint8_t* out);

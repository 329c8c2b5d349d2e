// icon.h — the window icon, painted in code like every other picture of the game.
#pragma once

#include <cstdint>

constexpr int ICON_SIZE = 64;

// Paints the icon (an isometric grass block) into size x size RGBA, top row first.
void paintWindowIcon(uint8_t* rgba, int size);
// Paints the icon and hands it to the window.
void setWindowIconFromPainting();

// minimap.h — the HUD's optional minimap (the Video page's switch, off at first): the explored
// area around the player in a box under the clock, with the player, the waypoints and the
// place of the last death, drawn from the world map's own picture.
#pragma once

#include "ui/widgets/panel_parts.h"

constexpr float MINIMAP_CELLS_WIDE = 80.0f; // the cells the box spans across

// The box in window pixels at UI scale s: under the clock, whose place depends on the mode
// (creative has no survival bars).
PanelRect minimapRect(float s, int mode);
// Window position inside the box of world point (wx, wy) with the player at the box's centre.
void minimapPoint(const PanelRect& box, float centreX, float centreY, float wx, float wy, float* sx,
                  float* sy);
// Draws the minimap (the HUD calls it while the switch is on).
void renderMinimap(float s);

// input_rules.h — the geometry of input, as pure functions: where the hotbar slots and the
// respawn button are hit.
#pragma once

#include <cstdint>

#include "ui/hud/help_manual.h" // helpPageRect, the help page's rectangle
#include "ui/hud/hud.h"         // respawnButtonRect

// The hotbar slot (0..8) under client pixel (x, y), or -1: slots 52s square, 6s apart,
// centred, spanning rows H - 68s .. H - 16s, with s the unclamped UI scale.
int hotbarSlotAt(int windowW, int windowH, int uiScaleLevel, int x, int y);

// The death screen's respawn button (respawnButtonRect at the unclamped UI scale).
bool isInsideRespawnButton(int windowW, int windowH, int uiScaleLevel, int x, int y);

// hud.h — the heads-up display drawn over the world every frame of play.
#pragma once

#include <cstdint>

// The clean screen: while set (the Hide HUD key, not stored), play draws only the world —
// no HUD, chat, banner, target outline or F3 overlay — unless the player is dead (the death
// screen stays) or types in the chat. Panels and menus draw and work as ever.
extern uint8_t g_HudHidden;
// Whether the play screen's overlays are drawn this frame (false while the HUD is hidden).
bool isHudShown();

// Draws the HUD from the game's globals in window pixels: location panel, target block
// line, hotbar, survival bars, clock, bow charge, mining bar or death screen, the
// notification banner and the floating world texts. Saves and restores both matrices.
void renderHUD();
// Where floating text anchored at world point (wx, wy) lands on the W x H window.
void worldToHudPoint(float wx, float wy, int windowW, int windowH, float* sx, float* sy);

// Where the panels over the hotbar go in a window H high at UI scale s: the item panel
// keeps its place (top H - 142s), the target panel sits above it when both are shown, and
// the mining bar (18s high) above whichever is topmost.
struct BottomStack {
    float targetTop, miningBarTop;
};
BottomStack stackBottomPanels(float s, float H, bool itemShown, bool targetShown);

// The death screen's respawn button in a W x H window at UI scale s: 340s x 54s, centred,
// its top 148s below the title's baseline at 0.3 H (the click is tested against it).
struct RespawnButtonRect {
    float x, y, w, h;
};
RespawnButtonRect respawnButtonRect(float W, float H, float s);

// hud.h — the heads-up display drawn over the world every frame of play.
#pragma once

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

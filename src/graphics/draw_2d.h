// draw_2d.h — the flat shapes of every 2D layer in window pixels: the projection, filled
// rectangles, outlines and the framed panel (the icons, the HUD, panels and menus draw with them).
#pragma once

// A filled rectangle (blending is the caller's).
void fillRect2D(float x, float y, float w, float h, float r, float g, float b, float a);
// The same given by two corners, (x0, y0) to (x1, y1), in one colour.
void fillQuad2D(float x0, float y0, float x1, float y1, const float colour[4]);
// An opaque outline (closed line loop) of the rectangle; the line width returns to 1.
void menuDrawBorder(float x, float y, float w, float h, float r, float g, float b, float lineWidth);
// The same outline with alpha (blending is the caller's); the line width returns to 1.
void drawBorder2DAlpha(float x, float y, float w, float h, float r, float g, float b, float a,
                       float lineWidth);
// A filled rectangle followed by its outline: the panel every screen draws.
void drawPanel2D(float x, float y, float w, float h, const float fill[4], const float outline[4],
                 float lineWidth);

// Window-pixel projection for 2D layers (origin top-left, y down): saves both matrices,
// loads (0, W, H, 0, -1, 1), turns texturing, depth, alpha and scissor testing and culling
// off, the line width to 1 and blending on: a known state whatever the pass before left.
void beginUi2D(int windowW, int windowH);
// Turns texturing and blending off, depth testing on and restores both matrices.
void endUi2D();

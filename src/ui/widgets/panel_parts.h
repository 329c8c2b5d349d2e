// panel_parts.h — the pieces the in-game panels (crafting, chest, creative) share: hit
// rectangles, boxes, centred labels, durability bars, the count rule and tooltip placement.
#pragma once

// A rectangle in window pixels; both drawing and clicking use the same one.
struct PanelRect {
    float x, y, w, h;
};

// Inclusive bounds: a click on the last pixel row or column still lands.
inline bool rectContains(const PanelRect& r, int px, int py) {
    return px >= r.x && px <= r.x + r.w && py >= r.y && py <= r.y + r.h;
}
inline PanelRect offsetRect(float ox, float oy, float x, float y, float w, float h) {
    return {ox + x, oy + y, w, h};
}
// The top-left corner of an unscaled panel centred in the window (whole pixels).
inline float centredPanelOrigin(int windowSize, int panelSize) {
    return float((windowSize - panelSize) / 2);
}

// A fixed-size panel laid out in the pixels of a 1280 x 720 window at scale 1 and drawn as
// one picture `scale` times as large: by the UI scale, and less when the window is too small
// to hold it. Its layout sees a window W x H (the real one divided by the scale), and the
// pointer in those units.
struct PanelSpace {
    float scale;
    int W, H;
    int toUnits(int windowPixels) const { return int(float(windowPixels) / scale); }
};
PanelSpace fitPanelSpace(int windowW, int windowH, float panelW, float panelH);
// The 2D frame of a panel in its space: the projection and the text's scale (over a veil
// of alpha `veilAlpha` across the whole window, as beginPanelFrame). endPanelSpace ends it.
void beginPanelSpace(const PanelSpace& space, float veilAlpha);
void endPanelSpace();

// A fill followed by an opaque outline of the same rectangle.
void drawPanelBox(const PanelRect& r, float fr, float fg, float fb, float fa, float orr, float og, float ob,
                  float lineWidth);
// An outline alone.
void drawPanelOutline(const PanelRect& r, float orr, float og, float ob, float lineWidth);
// A label centred in the box horizontally at the given baseline; at box x + w / 2 when the
// text cannot be measured.
void drawCentredLabel(const PanelRect& box, float baseline, const char* text, float r, float g, float b,
                      int size, int bold);
// The bar under a worn item: a dark track (x, y, w, h) and the fill one pixel in, green
// above half, yellow above a fifth, red below. Nothing unless 0 < durability < maximum.
// A tab's label at its own offset (labelX from the tab's left, on its baseline); one too long
// for that (a long translation) is centred, shrunk and then cut to fit the tab, its box.
void drawTabLabel(const PanelRect& tab, float labelX, float baseline, const char* label, float r, float g,
                  float b, int size, int bold);
void drawDurabilityBar(float x, float y, float w, float h, int durability, int maxDurability);
// Whether a slot shows its count: tools and armour never do (they never stack).
bool slotShowsCount(int id);
// Where a tooltip of size w x h goes: `offset` right of and below the pointer, pushed back
// inside when it would come closer than `margin` to the window's right or bottom edge.
void placeTooltip(int mx, int my, float w, float h, int offset, int margin, int windowW, int windowH,
                  float* outX, float* outY);
// Begins the panel's window-pixel projection and draws the veil over the world.
void beginPanelFrame(int windowW, int windowH, float veilAlpha);

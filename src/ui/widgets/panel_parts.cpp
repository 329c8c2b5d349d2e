// panel_parts.cpp — drawing pieces shared by the crafting, chest and creative panels.
#include "ui/widgets/panel_parts.h"
#include "core/app_state.h"
#include "ui/widgets/focus_targets.h"

#include "core/app_state.h"
#include "items/items.h"
#include "text/text.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/widgets.h"

#include <algorithm>
#include <cmath>

// Draws the small pieces that panels are built from and sets up the scaled 2D frame around them. A
// panel takes its PanelSpace from fitPanelSpace, opens it with beginPanelSpace, draws in that
// space's units and closes it with endPanelSpace. Small opaque boxes also register themselves as
// D-pad targets while they are drawn, so an outline alone is not reachable that way.
void drawPanelBox(const PanelRect& r, float fr, float fg, float fb, float fa, float orr, float og, float ob,
                  float lineWidth) {
    // Small opaque boxes are the panels' slots, tabs and close buttons: what a D-pad moves to
    // (tooltips are translucent, and frames and lists are larger).
    if (fa >= 1.0f && r.w <= 140.0f * g_FontScale && r.h <= 80.0f * g_FontScale)
        noteFocusTarget(r.x, r.y, r.w, r.h);
    fillRect2D(r.x, r.y, r.w, r.h, fr, fg, fb, fa);
    menuDrawBorder(r.x, r.y, r.w, r.h, orr, og, ob, lineWidth);
}

void drawPanelOutline(const PanelRect& r, float orr, float og, float ob, float lineWidth) {
    menuDrawBorder(r.x, r.y, r.w, r.h, orr, og, ob, lineWidth);
}

void drawCentredLabel(const PanelRect& box, float baseline, const char* text, float r, float g, float b,
                      int size, int bold) {
    // A label wider than its box (less 2 pixels a side) shrinks until it fits.
    int fitted = fittingTextSize(text, size, bold, box.w - 4.0f, 8);
    // Measured at the fitted size, since centring needs the width actually drawn.
    float width = measureTextWidth(text, fitted, bold, 0.0f);
    beginTextBox(box.x, box.y, box.w, box.h);
    drawTextUTF8Alpha(box.x + (box.w - width) / 2.0f, baseline, text, r, g, b, 1.0f, fitted, bold);
    endTextBox();
}

void drawTabLabel(const PanelRect& tab, float labelX, float baseline, const char* label, float r, float g,
                  float b, int size, int bold) {
    beginTextBox(tab.x, tab.y, tab.w, tab.h);
    // In a 100-pixel tab with labelX 10, text up to 86 pixels wide keeps its own offset.
    if (labelX + measureTextWidth(label, size, bold) <= tab.w - 4.0f) {
        drawTextUTF8Alpha(tab.x + labelX, tab.y + baseline, label, r, g, b, 1.0f, size, bold);
    } else {
        const float room = tab.w - 12.0f;
        const int fitted = fittingTextSize(label, size, bold, room, 14);
        // At the smallest size the text may still exceed the room; the cap then starts it 6 pixels
        // inside the tab.
        const float width = std::min(measureTextWidth(label, fitted, bold), room);
        drawTextFitted(tab.x + 0.5f * (tab.w - width), tab.y + baseline, label, r, g, b, 1.0f, fitted, bold,
                       room);
    }
    endTextBox();
}

void drawDurabilityBar(float x, float y, float w, float h, int durability, int maxDurability) {
    // Past this check the maximum is above zero, so the division is defined.
    if (durability <= 0 || durability >= maxDurability) return;
    float ratio = float(durability) / float(maxDurability);
    fillRect2D(x, y, w, h, 0.0f, 0.0f, 0.0f, 0.8f);
    // Both limits are strict: 50 of 100 is already yellow, 20 of 100 red.
    if (ratio > 0.5f)
        fillRect2D(x, y + 1, w * ratio, h - 2, 0.2f, 0.9f, 0.2f, 1.0f);
    else if (ratio > 0.2f)
        fillRect2D(x, y + 1, w * ratio, h - 2, 0.95f, 0.85f, 0.15f, 1.0f);
    else
        fillRect2D(x, y + 1, w * ratio, h - 2, 0.95f, 0.2f, 0.2f, 1.0f);
}

bool slotShowsCount(int id) {
    return !isDurableItem(id);
}

void placeTooltip(int mx, int my, float w, float h, int offset, int margin, int windowW, int windowH,
                  float* outX, float* outY) {
    float x = float(mx + offset), y = float(my + offset);
    // With a 1280 window, margin 8 and width 200, a tooltip starting at 1116 moves back to 1072.
    if (x + w > windowW - margin) x = windowW - w - margin;
    if (y + h > windowH - margin) y = windowH - h - margin;
    *outX = x;
    *outY = y;
}

PanelSpace fitPanelSpace(int windowW, int windowH, float panelW, float panelH) {
    // A margin of 8 pixels a side at least; never larger than the text around it.
    const float margin = 16.0f;
    float scale = g_FontScale > 0.0f ? g_FontScale : 1.0f;
    // The tighter side wins: a 1408-high panel in a 1280 x 720 window gets 704 / 1408 = 0.5, and
    // so a space of 2560 x 1440.
    if (panelW > 0.0f) scale = std::min(scale, (float(windowW) - margin) / panelW);
    if (panelH > 0.0f) scale = std::min(scale, (float(windowH) - margin) / panelH);
    // A window no larger than the margin gives a zero or negative scale, which must not reach the
    // divisions below.
    scale = std::max(scale, 0.25f);
    if (scale > 0.999f && scale < 1.001f) scale = 1.0f; // the Parts' own layout, exactly
    // Rounded up so the space never falls short of the window: 1281 at scale 2 gives 641.
    return {scale, int(std::ceil(float(windowW) / scale)), int(std::ceil(float(windowH) / scale))};
}

void beginPanelSpace(const PanelSpace& space, float veilAlpha) {
    beginPanelFrame(space.W, space.H, veilAlpha);
    if (space.scale != 1.0f) beginScaledPanel(space.scale);
}

void endPanelSpace() {
    // No PanelSpace is passed in, so the text scale tells whether a scaled panel is open; at scale
    // 1 none was begun.
    if (g_TextFrameScale > 0.0f) endScaledPanel();
    endUi2D();
}

void beginPanelFrame(int windowW, int windowH, float veilAlpha) {
    beginUi2D(windowW, windowH);
    fillRect2D(0, 0, float(windowW), float(windowH), 0.0f, 0.0f, 0.0f, veilAlpha);
}

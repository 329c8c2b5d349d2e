// input_rules.cpp — hit rules of the hotbar, the respawn button and the help page.
#include "app/input_rules.h"

#include "core/app_state.h"

#include <algorithm>

// Both hit tests rebuild their rectangles from the window size and UI scale on every call, so no
// stored layout can go stale after a resize.
int hotbarSlotAt(int windowW, int windowH, int uiScaleLevel, int x, int y) {
    float s = computeUiScale(windowW, windowH, uiScaleLevel);
    float slot = 52.0f * s, gap = 6.0f * s;
    // Nine slots and eight gaps span 516s: with s = 1 and a 1280-wide window, left is 382 and slot
    // 1 starts at 440.
    float left = (windowW - (9.0f * slot + 8.0f * gap)) * 0.5f;
    float top = windowH - 68.0f * s, bottom = windowH - 16.0f * s;
    if (y < top || y > bottom) return -1;
    for (int i = 0; i < 9; ++i) {
        float x0 = left + i * (slot + gap);
        if (x >= x0 && x <= x0 + slot) return i;
    }
    return -1;
}

bool isInsideRespawnButton(int windowW, int windowH, int uiScaleLevel, int x, int y) {
    float s = computeUiScale(windowW, windowH, uiScaleLevel);
    RespawnButtonRect b = respawnButtonRect(float(windowW), float(windowH), s);
    return x >= b.x && x <= b.x + b.w && y >= b.y && y <= b.y + b.h;
}

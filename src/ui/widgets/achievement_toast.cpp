// achievement_toast.cpp — the toast of the last achievement at the top of the play screen
// (the HUD draws it, and the chest panel over itself).
#include "ui/widgets/achievement_toast.h"
#include "locale/names.h"

#include <algorithm>
#include <cstdio>

#include "core/app_state.h"
#include "locale/language.h"
#include "progress/achievements.h"
#include "text/text.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/widgets.h"

namespace {

constexpr int TOAST_LINE_BYTES = 256; // a chat line's length
constexpr float TOAST_WIDTH = 380.0f;
constexpr float TOAST_TEXT_LEFT = 68.0f, TOAST_TEXT_RIGHT = 14.0f; // the texts' margins in the panel

// The toast's pixel offsets follow the text renderer's scale (1 in a 720-pixel window).
float toastScale() {
    return g_FontScale > 0.0f ? g_FontScale : 1.0f;
}

// The toast's title and "★ name" lines.
void toastLines(int id, char title[TOAST_LINE_BYTES], char name[TOAST_LINE_BYTES]) {
    std::snprintf(title, TOAST_LINE_BYTES, "%s!", tr("Achievement Unlocked"));
    std::snprintf(name, TOAST_LINE_BYTES, "★ %s", getAchievementName(id));
}

bool validId(int id) {
    return id >= 0 && id < ACHIEVEMENT_COUNT;
}

} // namespace

float achievementToastWidth(int id, int windowWidth) {
    const float k = toastScale();
    if (!validId(id)) return TOAST_WIDTH * k;
    char title[TOAST_LINE_BYTES], name[TOAST_LINE_BYTES];
    toastLines(id, title, name);
    float widest = std::max({measureTextWidth(title, 21, 1), measureTextWidth(name, 21, 1),
                             measureTextWidth(getAchievementDescription(id), 17, 0)});
    float roomiest = std::max(TOAST_WIDTH * k, float(windowWidth) - 30.0f);
    return std::clamp((TOAST_TEXT_LEFT + TOAST_TEXT_RIGHT) * k + widest, TOAST_WIDTH * k, roomiest);
}

void placeAchievementToast(int windowWidth, float width, float columnLeft, float columnBottom, float* x,
                           float* y) {
    const float k = toastScale(), gap = 8.0f * k;
    *x = windowWidth / 2.0f - width / 2.0f;
    *y = 28 * k;
    if (*x + width + gap <= columnLeft) return;
    float beside = columnLeft - gap - width;
    if (beside >= 15.0f) {
        *x = beside;
        return;
    }
    *y = columnBottom + gap; // no room beside the column: under it, still centred
}

void renderAchievementToast(int windowWidth) {
    renderAchievementToastBeside(windowWidth, float(windowWidth) + 1e6f, 0.0f);
}

void renderAchievementToastBeside(int windowWidth, float columnLeft, float columnBottom) {
    if (!g_AchievementToastActive || !validId(g_ActiveToastId)) return;
    float a = achievementToastFade(g_AchievementToastTimer);
    if (a <= 0.0f) return;
    const int id = g_ActiveToastId;
    // 380 pixels wide, unless a line needs more: then it widens around the centre, so the
    // longer descriptions stay inside the frame. Its pixel offsets grow with the text's
    // scale, so that the three lines keep their spacing in a large window.
    const float k = toastScale(), width = achievementToastWidth(id, windowWidth);
    float x0 = 0.0f, top = 0.0f;
    placeAchievementToast(windowWidth, width, columnLeft, columnBottom, &x0, &top);
    const float dy = top - 28 * k; // every offset below is that of a toast at the top
    fillRect2D(x0, 28 * k + dy, width, 68 * k, 0.08f, 0.1f, 0.14f, 0.94f * a);
    menuDrawBorder(x0, 28 * k + dy, width, 68 * k, 1.0f, 0.82f, 0.2f, 2.0f);
    fillRect2D(x0 + 10 * k, 38 * k + dy, 48 * k, 48 * k, 0.25f, 0.2f, 0.05f, 0.95f * a);
    menuDrawBorder(x0 + 10 * k, 38 * k + dy, 48 * k, 48 * k, 1.0f, 0.85f, 0.25f, 1.5f);

    const char* icon = g_AchievementDefs[id].icon;
    float iconWidth = measureTextWidth(icon, 21, 1, -1.0f);
    float iconX = iconWidth >= 0.0f ? x0 + 10 * k + (48 * k - iconWidth) / 2 : x0 + 34 * k;
    drawTextUTF8Alpha(iconX, 69.2f * k + dy, icon, 1.0f, 0.9f, 0.35f, 1.0f, 21, 1);

    char title[TOAST_LINE_BYTES], name[TOAST_LINE_BYTES];
    toastLines(id, title, name);
    const float left = x0 + TOAST_TEXT_LEFT * k;
    const float room = width - (TOAST_TEXT_LEFT + TOAST_TEXT_RIGHT) * k; // short only in a narrow window
    drawTextUTF8Alpha(left, 50 * k + dy, title, 1.0f, 0.82f, 0.2f, 1.0f,
                      fittingTextSize(title, 21, 1, room, 12), 1);
    drawTextUTF8Alpha(left, 69 * k + dy, name, 0.95f, 0.95f, 1.0f, 1.0f,
                      fittingTextSize(name, 21, 1, room, 12), 1);
    const char* description = getAchievementDescription(id);
    drawTextUTF8Alpha(left, 87 * k + dy, description, 0.7f, 0.75f, 0.82f, 1.0f,
                      fittingTextSize(description, 17, 0, room, 10), 0);
}

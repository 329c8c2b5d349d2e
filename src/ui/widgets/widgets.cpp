// widgets.cpp — the bevelled menu button and the notification banner every screen shares.
#include "ui/widgets/widgets.h"
#include "ui/widgets/focus_targets.h"

#include "core/app_state.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/notification.h"
#include "text/text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

MenuButton g_MainMenuButtons[MAIN_MENU_BUTTONS];
MenuButton g_PauseMenuButtons[PAUSE_MENU_BUTTONS];
MenuButton g_SettingsButtons[SETTINGS_BUTTONS];
MenuButton g_PauseCheatsWeatherBtn;
MenuButton g_PauseCheatsTimeBtn;

// Every shared button set with its count and initial size, for the reset and the sizing.
struct ButtonSet {
    MenuButton* buttons;
    int count;
    float width, height;
};
static const ButtonSet g_ButtonSets[] = {
    {g_MainMenuButtons, MAIN_MENU_BUTTONS, 380, 42},
    {g_PauseMenuButtons, PAUSE_MENU_BUTTONS, 360, 32},
    {g_SettingsButtons, SETTINGS_BUTTONS, 420, 42},
    {&g_PauseCheatsWeatherBtn, 1, 180, 32},
    {&g_PauseCheatsTimeBtn, 1, 180, 32},
};

// The records start at (0, 0) with an empty label and their set's size.
static bool sizeButtonSets() {
    for (const ButtonSet& set : g_ButtonSets)
        for (int i = 0; i < set.count; ++i) set.buttons[i] = {0, 0, set.width, set.height, "", 0, 0, 0};
    return true;
}
static const bool s_ButtonSetsSized = sizeButtonSets();

namespace {

// Colours of one button state: face, top/left bands, bottom/right bands, label.
struct ButtonLook {
    float face[4], lightBands[4], darkBands[4], label[4];
};
// disabled, pressed, hovered, normal
const ButtonLook g_ButtonLooks[4] = {
    {{0.18f, 0.18f, 0.2f, 0.95f},
     {0.26f, 0.26f, 0.3f, 1},
     {0.11f, 0.11f, 0.13f, 1},
     {0.45f, 0.45f, 0.48f, 1}},
    {{0.22f, 0.22f, 0.26f, 1}, {0.12f, 0.12f, 0.15f, 1}, {0.4f, 0.4f, 0.45f, 1}, {1.0f, 0.85f, 0.25f, 1}},
    {{0.44f, 0.45f, 0.52f, 1}, {1.0f, 0.9f, 0.45f, 1}, {0.24f, 0.24f, 0.28f, 1}, {1.0f, 1.0f, 0.6f, 1}},
    {{0.35f, 0.35f, 0.4f, 1}, {0.6f, 0.6f, 0.66f, 1}, {0.18f, 0.18f, 0.22f, 1}, {0.95f, 0.95f, 0.95f, 1}},
};
enum { LOOK_DISABLED, LOOK_PRESSED, LOOK_HOVERED, LOOK_NORMAL };

void drawVarnholtButton(const MenuButton& button, bool fitLabel) {
    noteFocusTarget(button.x, button.y, button.width, button.height);
    const float bevel = 2.5f;
    float x = button.x, y = button.y, w = button.width, h = button.height;
    static const float s_Background[4] = {0.05f, 0.05f, 0.07f, 1.0f};
    fillQuad2D(x, y, x + w, y + h, s_Background);

    // The face follows disabled, pressed, hovered; the label colour follows hovered before
    // pressed, so a pressed button under the pointer keeps the hovered label.
    int face = button.disabled  ? LOOK_DISABLED
               : button.pressed ? LOOK_PRESSED
               : button.hovered ? LOOK_HOVERED
                                : LOOK_NORMAL;
    const ButtonLook& look = g_ButtonLooks[face];
    fillQuad2D(x + bevel, y + bevel, x + w - bevel, y + h - bevel, look.face);
    // Light bands first, so the corners take the dark bands' colour.
    fillQuad2D(x + bevel, y + bevel, x + w - bevel, y + 5, look.lightBands);
    fillQuad2D(x + bevel, y + bevel, x + 5, y + h - bevel, look.lightBands);
    fillQuad2D(x + bevel, y + h - 5, x + w - bevel, y + h - bevel, look.darkBands);
    fillQuad2D(x + w - 5, y + bevel, x + w - bevel, y + h - bevel, look.darkBands);

    if (!button.label || !button.label[0]) return;
    // A label too wide or too tall for its button shrinks to fit inside the bevels.
    const int labelSize =
        fitLabel ? fittingTextSize(button.label, fittingTextHeight(17, h - 10.0f, 9), 1, w - 12.0f, 9) : 17;
    float textWidth = measureTextWidth(button.label, labelSize, 1);
    // The baseline 6 pixels below the middle for 17-pixel letters, as much more for larger.
    float letters = float(fontPixelSize(labelSize)) * textUnitsPerPixel();
    float lx = x + (w - textWidth) / 2.0f, ly = y + h / 2.0f + 6.0f * letters / 17.0f;
    beginTextBox(x, y, w, h);
    if (button.disabled) {
        const float* c = g_ButtonLooks[LOOK_DISABLED].label;
        drawTextUTF8Alpha(lx, ly, button.label, c[0], c[1], c[2], c[3], labelSize, 0);
    } else {
        int labelLook = button.hovered ? LOOK_HOVERED : button.pressed ? LOOK_PRESSED : LOOK_NORMAL;
        const float* c = g_ButtonLooks[labelLook].label;
        drawTextUTF8Alpha(lx + 1.5f, ly + 1.5f, button.label, 0.1f, 0.1f, 0.12f, 1.0f, labelSize, 1);
        drawTextUTF8Alpha(lx, ly, button.label, c[0], c[1], c[2], c[3], labelSize, 1);
    }
    endTextBox();
}
} // namespace

void menuDrawVarnholtButton(const MenuButton& button) {
    drawVarnholtButton(button, true); // no label runs past its button
}

void menuDrawVarnholtButtonFitted(const MenuButton& button) {
    drawVarnholtButton(button, true);
}

void resetAllMenuButtonStates() {
    for (const ButtonSet& set : g_ButtonSets)
        for (int i = 0; i < set.count; ++i) set.buttons[i].hovered = set.buttons[i].pressed = 0;
}

BannerPlacement g_BannerPlacement;

namespace {

struct KeepOut {
    float x, y, w, h, titleBand;
};
constexpr int MAX_KEEP_OUTS = 8;
KeepOut s_KeepOuts[MAX_KEEP_OUTS];
int s_KeepOutCount;

bool overlapsKeepOut(float x, float y, float w, float h, const KeepOut& k) {
    return x < k.x + k.w && k.x < x + w && y < k.y + k.h && k.y < y + h;
}

// The first keep-out the rectangle overlaps, or null.
const KeepOut* blockingKeepOut(float x, float y, float w, float h) {
    for (int i = 0; i < s_KeepOutCount; ++i)
        if (overlapsKeepOut(x, y, w, h, s_KeepOuts[i])) return &s_KeepOuts[i];
    return nullptr;
}

// The banner's rectangle at the row `top`: centred as far as the keep-outs on that row
// allow (the location panel at the left, the chat column at the right narrow the room
// between them). False when the row holds no room of `least` pixels.
bool placeBannerRow(float top, float width, float height, float least, BannerPlacement* out) {
    const float W = float(g_WindowWidth);
    float lo = 15.0f, hi = W - 15.0f;
    for (int i = 0; i < s_KeepOutCount; ++i) {
        const KeepOut& k = s_KeepOuts[i];
        if (!(top < k.y + k.h && k.y < top + height)) continue; // not on this row
        if (k.x + k.w / 2.0f >= W / 2.0f)
            hi = std::min(hi, k.x - 10.0f);
        else
            lo = std::max(lo, k.x + k.w + 10.0f);
    }
    if (hi - lo < least) return false;
    width = std::min(width, hi - lo);
    float left = std::clamp((W - width) / 2.0f, lo, hi - width);
    if (blockingKeepOut(left, top, width, height)) return false;
    *out = {left, top, width, height, 1, 0};
    return true;
}

// The row at or below `top` where the banner covers no keep-out that is title from top to
// bottom (the death screen's lines) other than the panel `own` it lies on.
float belowWholeTitles(const KeepOut* own, float x, float top, float w, float h) {
    for (int pass = 0; pass < s_KeepOutCount; ++pass) {
        bool moved = false;
        for (int i = 0; i < s_KeepOutCount; ++i) {
            const KeepOut& k = s_KeepOuts[i];
            if (&k == own || k.titleBand < k.h || !overlapsKeepOut(x, top, w, h, k)) continue;
            top = k.y + k.h;
            moved = true;
        }
        if (!moved) break;
    }
    return top;
}

// Splits text into two lines at the space nearest its middle, else at the character
// boundary nearest it (Chinese has no spaces); false when it cannot be split.
bool splitInTwo(const char* text, char* first, char* second, size_t cap) {
    const size_t length = std::strlen(text), middle = length / 2;
    size_t space = 0, boundary = 0;
    auto nearer = [middle](size_t i, size_t best) {
        return !best ||
               (i > middle ? i - middle : middle - i) < (best > middle ? best - middle : middle - best);
    };
    for (size_t i = 1; i + 1 < length; ++i) {
        if ((uint8_t(text[i]) & 0xC0) == 0x80) continue; // inside a character
        if (text[i] == ' ' && nearer(i, space)) space = i;
        if (nearer(i, boundary)) boundary = i;
    }
    size_t at = space ? space : boundary;
    if (!at || at >= cap || length - at >= cap) return false;
    std::memcpy(first, text, at);
    first[at] = 0;
    std::snprintf(second, cap, "%s", text + at + (space ? 1 : 0));
    return true;
}

} // namespace

void keepBannerClearOf(float x, float y, float w, float h, float titleBand) {
    if (s_KeepOutCount < MAX_KEEP_OUTS) s_KeepOuts[s_KeepOutCount++] = {x, y, w, h, titleBand};
}

void renderNotificationBanner() {
    const int keepOuts = s_KeepOutCount;
    s_KeepOutCount = 0; // each frame's screens name theirs again
    if (g_NotificationTimer <= 0.0f) return;
    // The band grows with the text's scale (its numbers are those of scale 1), so a large
    // window's taller text stays inside it.
    const float k = g_FontScale > 0.0f ? g_FontScale : 1.0f;
    const float lineHeight = 34.0f * k, margin = 20.0f * k, W = float(g_WindowWidth),
                H = float(g_WindowHeight);
    const float least = 240.0f * k; // a narrower room would hold a word a line
    // 460 pixels hold the short messages; a longer one (the welcome line) widens the banner
    // around the centre, up to the room it has (the window less 15 pixels a side).
    const char* text = g_NotificationText;
    float width = 460.0f * k;
    if (text[0]) width = std::max(width, measureTextWidth(text, 21, 1) + 2 * margin);
    width = std::min(width, W - 30.0f);
    // Free space first: the top row, then the bottom row, each as one line or two; with
    // neither, on the panel in the way, below its title.
    s_KeepOutCount = keepOuts;
    BannerPlacement at{};
    bool placed = false;
    // A row is tried for one line, then for two: one line only when the text fits the room
    // at a readable 15.
    auto tryRow = [&](float top) {
        for (int lines = 1; lines <= 2; ++lines) {
            const float height = lineHeight + float(lines - 1) * 24.0f * k;
            if (!placeBannerRow(std::min(top, H - 15.0f * k - height), width, height, least, &at)) continue;
            at.lines = lines;
            if (lines == 2 || !text[0] ||
                measureTextWidth(text, fittingTextSize(text, 21, 1, at.w - 2 * margin, 15), 1) <=
                    at.w - 2 * margin)
                return true;
        }
        return false;
    };
    placed = tryRow(15.0f * k) || tryRow(H);
    // Then the first free row from the top down (in play: below the corner panels).
    for (float top = 15.0f * k + 8.0f; !placed && top + lineHeight < H - 15.0f * k; top += 8.0f)
        placed = tryRow(top);
    if (!placed) {
        const float height = lineHeight + 24.0f * k;
        const KeepOut* block = blockingKeepOut((W - width) / 2.0f, 15.0f * k, width, height);
        float top = block ? block->y + block->titleBand : 15.0f * k;
        top = belowWholeTitles(block, (W - width) / 2.0f, top, width, height);
        top = std::clamp(top, 0.0f, std::max(0.0f, H - height));
        at = {(W - width) / 2.0f, top, width, height, 2, 1};
    }
    s_KeepOutCount = 0;
    g_BannerPlacement = at;
    char first[128], second[128];
    const float room = at.w - 2 * margin;
    int lines = at.lines;
    if (lines == 2 && !splitInTwo(text, first, second, sizeof first)) lines = 1;
    if (lines == 2 && measureTextWidth(text, fittingTextSize(text, 21, 1, room, 15), 1) <= room) lines = 1;
    const float fill[4] = {0.08f, 0.1f, 0.14f, 0.94f};
    const float line[4] = {g_NotificationR, g_NotificationG, g_NotificationB, 1.0f};
    drawPanel2D(at.x, at.y, at.w, at.h, fill, line, 2.0f);
    beginTextBox(at.x, at.y, at.w, at.h);
    const float baseline = at.y + 22.0f * k + (at.lines == 2 && lines == 1 ? 12.0f * k : 0.0f);
    const float r = g_NotificationR, g = g_NotificationG, b = g_NotificationB;
    if (lines == 1 && text[0]) {
        drawTextFitted(at.x + margin, baseline, text, r, g, b, 1.0f, 21, 1, room, 12);
    } else if (lines == 2) {
        int size =
            std::min(fittingTextSize(first, 21, 1, room, 12), fittingTextSize(second, 21, 1, room, 12));
        drawTextFitted(at.x + margin, baseline, first, r, g, b, 1.0f, size, 1, room, 12);
        drawTextFitted(at.x + margin, baseline + 24.0f * k, second, r, g, b, 1.0f, size, 1, room, 12);
    }
    endTextBox();
}

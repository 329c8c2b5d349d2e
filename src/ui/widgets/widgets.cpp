// widgets.cpp — the bevelled menu button and the notification banner every screen shares.
#include "ui/widgets/widgets.h"
#include "ui/widgets/focus_targets.h"

#include "core/app_state.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/notification.h"
#include "text/text.h"

#include <algorithm>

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

void renderNotificationBanner() {
    if (g_NotificationTimer <= 0.0f) return;
    // The band grows with the text's scale (its numbers are those of scale 1), so a large
    // window's taller text stays inside it.
    const float k = g_FontScale > 0.0f ? g_FontScale : 1.0f;
    const float top = 15.0f * k, height = 34.0f * k, margin = 20.0f * k;
    // 460 pixels hold the short messages; a longer one (the welcome line) widens the banner
    // around the centre, up to the window less 15 pixels a side, and only past that does
    // its text shrink, so no message runs out of its frame.
    float width = 460.0f * k;
    int size = 21;
    if (g_NotificationText[0]) {
        float widest = std::max(width, float(g_WindowWidth) - 30.0f);
        width = std::clamp(measureTextWidth(g_NotificationText, 21, 1) + 2 * margin, width, widest);
        size = fittingTextSize(g_NotificationText, 21, 1, width - 2 * margin, 12);
    }
    float left = (float(g_WindowWidth) - width) / 2.0f;
    const float fill[4] = {0.08f, 0.1f, 0.14f, 0.94f};
    const float line[4] = {g_NotificationR, g_NotificationG, g_NotificationB, 1.0f};
    drawPanel2D(left, top, width, height, fill, line, 2.0f);
    beginTextBox(left, top, width, height);
    if (g_NotificationText[0])
        drawTextUTF8Alpha(left + margin, 37.0f * k, g_NotificationText, g_NotificationR, g_NotificationG,
                          g_NotificationB, 1.0f, size, 1);
    endTextBox();
}

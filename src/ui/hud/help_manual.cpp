// help_manual.cpp — the survival quest panel and the help manual page, drawn over the HUD.
#include "ui/hud/help_manual.h"

#include "core/app_state.h"
#include "core/key_bindings.h"
#include "core/version.h"
#include "progress/achievements.h"
#include "combat/interaction.h"
#include "player/physics.h"
#include "ui/hud/chat.h"
#include "locale/language.h"
#include "locale/names.h"
#include "text/text.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/widgets.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

//-----------------------------------------------------------------------------
// Quest panel
//-----------------------------------------------------------------------------

namespace {

struct QuestStepText {
    const char* line1En; // the catalogue's identifiers of the lines
    const char* line2En;
    const char* line3En; // null: the line is made from live values
    float line3Colour[3];
};

const QuestStepText QUEST_STEPS[6] = {
    {N_("Step 1: Movement & Jump"), N_("Use [A / D] to move, [Space] to Jump"), nullptr, {0.3f, 0.95f, 0.4f}},
    {N_("Step 2: Collect Timber & Dirt"),
     N_("Hold [Left Click] to chop trees or mine"),
     nullptr,
     {1.0f, 0.85f, 0.2f}},
    {N_("Step 3: Shelter & Workbench"),
     N_("Press [C] for Workbench, [Right Click] place"),
     N_("Zombies & spiders prowl at night!"),
     {1.0f, 0.45f, 0.35f}},
    {N_("Step 4: Torches & Offhand"),
     N_("Place torch or equip in Offhand for light"),
     N_("Offhand torch gives mobile dynamic light!"),
     {1.0f, 0.85f, 0.2f}},
    {N_("Step 5: Gear Up & Explore"),
     // xgettext:no-c-format (the line is no printf format)
     N_("Craft stone pick, armor & shield (-15% dmg)"),
     N_("[ESC] Menu: view 20 Survival Achievements!"),
     {0.3f, 0.95f, 0.4f}},
    {N_("Survivalist! Ready for Depths"),
     N_("Delve deep for iron, ruby & diamonds!"),
     N_("[ESC] Menu/Achievements | [H] Help"),
     {1.0f, 0.85f, 0.2f}},
};

void setColour(float out[3], float r, float g, float b) {
    out[0] = r;
    out[1] = g;
    out[2] = b;
}

const char* tick(bool done) {
    return done ? "V" : " ";
}

} // namespace

void describeQuestStep(int step, bool movedLeft, bool movedRight, bool jumped, int minedCount,
                       QuestPanelText* out) {
    // Values past the last quest (and nonsense below the first) show the finished panel.
    int row = step >= 0 && step < TUTORIAL_FINISHED ? step : TUTORIAL_FINISHED;
    const QuestStepText& t = QUEST_STEPS[row];
    // The quests name the keys the player chose.
    substituteShownKeys(tr(t.line1En), out->line[0], QUEST_LINE_BYTES);
    substituteShownKeys(tr(t.line2En), out->line[1], QUEST_LINE_BYTES);
    if (row == 0)
        std::snprintf(out->line[2], QUEST_LINE_BYTES, "[%s] %s  [%s] %s  [%s] %s", tick(movedLeft),
                      tr("Left"), tick(movedRight), tr("Right"), tick(jumped), tr("Jump"));
    else if (row == 1)
        std::snprintf(out->line[2], QUEST_LINE_BYTES, "%s: %d / 5", tr("Progress"), minedCount);
    else
        substituteShownKeys(tr(t.line3En), out->line[2], QUEST_LINE_BYTES);
    if (row == TUTORIAL_FINISHED)
        setColour(out->colour[0], 0.3f, 0.95f, 0.3f);
    else
        setColour(out->colour[0], 1.0f, 1.0f, 1.0f);
    setColour(out->colour[1], 0.75f, 0.85f, 0.95f);
    setColour(out->colour[2], t.line3Colour[0], t.line3Colour[1], t.line3Colour[2]);
}

float questPanelTop(int windowW, int windowH, float s) {
    // The folded chat shares the top-right corner: the panel sits just below it, so the
    // chat's two lines never cover the quest title.
    ChatRect chat = chatPanelRect(windowW, windowH, false);
    return std::max(15 * s, chat.y + chat.h + 8 * s);
}

void renderQuestPanel(int windowW, int windowH, float s) {
    if (g_CurrentMode != 0) return;
    // The unfolded chat covers the whole corner while the player types.
    if (isChatShownUnfolded()) return;
    const float W = float(windowW), top = questPanelTop(windowW, windowH, s), dy = top - 15 * s;
    fillRect2D(W - 375 * s, top, 360 * s, 112 * s, 0.08f, 0.1f, 0.15f, 0.9f);
    menuDrawBorder(W - 375 * s, top, 360 * s, 112 * s, 1.0f, 0.82f, 0.2f, 2.0f);
    // The texts run from 360 in to the frame, 345 wide, with a few pixels to spare.
    const float room = 337 * s;
    beginTextBox(W - 375 * s, top, 360 * s, 112 * s);
    const char* title = tr("Survival Quest Guide");
    drawTextUTF8Alpha(W - 360 * s, 39 * s + dy, title, 1.0f, 0.85f, 0.2f, 1.0f,
                      fittingTextSize(title, 21, 1, room, 12), 1);
    QuestPanelText text;
    describeQuestStep(g_TutorialStep, g_TutMovedLeft, g_TutMovedRight, g_TutJumped, g_MinedCount, &text);
    static const float BASELINES[3] = {62, 84, 106};
    for (int k = 0; k < 3; ++k)
        drawTextUTF8Alpha(W - 360 * s, BASELINES[k] * s + dy, text.line[k], text.colour[k][0],
                          text.colour[k][1], text.colour[k][2], 1.0f,
                          fittingTextSize(text.line[k], 17, 0, room, 10), 0);
    endTextBox();
}

//-----------------------------------------------------------------------------
// Help manual
//-----------------------------------------------------------------------------

namespace {

constexpr float PAGE_MARGIN = 14; // pixels kept clear at the page's right edge

// A line of the manual: its English, the catalogue's identifier.
using HelpLine = const char*;

const HelpLine CONTROLS[7] = {
    N_("[A / D] or [Arrows]   : Left / Right move (1-block auto-climb)"),
    N_("[Space] or [W]        : Jump (hold to jump higher) | Creative: double-tap space flight (Space: Up, "
       "Shift/S: Down)"),
    N_("[Left Click]          : Mine / Break blocks / Attack hostile mobs / Move items"),
    N_("[Right Click]         : Place held block / Interact workbench & chest / Equip offhand"),
    N_("[1 - 9] or [Scroll]   : Switch active hotbar slot"),
    N_("[C] / [E] / [ESC]     : [C] Crafting | [E] Creative Inventory | [ESC] Pause Menu"),
    N_("[F5] / [F9] / [F11]   : [F5] Quick Save | [F9] Quick Load | [F11] Toggle Fullscreen"),
};

const HelpLine MECHANICS[6] = {
    N_("• Armor Reduction: Damage Taken = Base × (1 - Armor Reduction), capped at 80%"),
    N_("• Set Protection: Wood +15% | Stone +30% | Iron +38% | Diamond +58% | Shield +15%"),
    N_("• Durability: Taking hits consumes 1 durability. Armor breaks when durability reaches 0"),
    N_("• Mining Tiers: Wood (3.75x) -> Stone (7.5x) -> Iron (13x) -> Diamond (22.5x obsidian)"),
    N_("• Offhand Slot: Supports Torches (permanent portable illumination) or Shield (+15% Defense)"),
    N_("• Achievements & Cheats: 20 achievements available. Enabling cheats permanently disables them"),
};

// The controller's layout, shown below the mechanics while a controller is plugged in.
const HelpLine CONTROLLER_TITLE = N_("【Controller】");
const HelpLine CONTROLLER[5] = {
    N_("[Left stick] Walk / fly | [A] Jump (double-tap: Creative flight) | [Right stick] Aim within reach"),
    N_("[Right trigger] Mine / attack | [Left trigger] Place / use | [LB] / [RB] Previous / next slot"),
    N_("[X] Crafting | [Y] Inventory | [Start] Pause menu | [Back] This help page"),
    N_("Menus and panels: [D-pad] or [Left stick] move between buttons and slots"),
    N_("[A] Press the button under the pointer | [B] Back / close"),
};

// The nominal text size that draws at `size` times the page's scale (the font scale
// multiplies nominal sizes): the page's text grows and shrinks with the page.
int pageTextSize(int size, float pageScale) {
    float font = g_FontScale > 0.0f ? g_FontScale : 1.0f;
    return std::max(FONT_MIN_PIXELS, int(float(size) * pageScale / font + 0.5f));
}

// A keys line ("[Space] or [W]   : Jump ...") cut at its first " :" into the keys, trimmed,
// and what they do; false for a line with no such colon.
bool splitKeysLine(const char* line, char* keys, size_t keysSize, const char** does) {
    const char* colon = std::strstr(line, " :");
    if (!colon) return false;
    size_t n = size_t(colon - line);
    while (n > 0 && line[n - 1] == ' ') --n;
    if (n == 0 || n >= keysSize) return false;
    std::memcpy(keys, line, n);
    keys[n] = 0;
    const char* d = colon + 2;
    while (*d == ' ') ++d;
    *does = d;
    return true;
}

// How many bytes of `text` fit `room` at `size`: up to the last " | " that fits, else the
// last space, else the last whole character; 0 when the whole text fits.
size_t fittingPrefix(const char* text, int size, float room) {
    if (measureTextWidth(text, size, 0) <= room) return 0;
    char head[256];
    size_t bar = 0, space = 0, character = 0;
    for (size_t i = 1; text[i] && i < sizeof head; ++i) {
        if ((uint8_t(text[i]) & 0xC0) == 0x80) continue; // inside a character
        std::memcpy(head, text, i);
        head[i] = 0;
        if (measureTextWidth(head, size, 0) > room) break;
        character = i;
        if (text[i] == ' ') space = i;
        if (std::strncmp(text + i, " | ", 3) == 0) bar = i;
    }
    return bar ? bar : space ? space : character;
}

// One section: its title at `titleY` below the header band, its lines from `titleY` + 22
// every 18 pixels, all of it times the page's scale, so the lines keep apart as the text
// grows. With `keyColumn` each line's keys stand in a column of their own and what they do
// starts at one edge for all; what does not fit the page at its size goes on to a second
// row rather than shrinking out of reading. Returns the rows added so.
template <int N>
int drawSection(float x0, float pageWidth, float bandBottom, float titleY, const HelpLine& title,
                const float titleColour[3], const HelpLine (&lines)[N], const float firstColour[3],
                const float restColour[3], float h, bool keyColumn = false) {
    const char* heading = tr(title);
    drawTextUTF8Alpha(
        x0 + 24 * h, bandBottom + titleY * h, heading, titleColour[0], titleColour[1], titleColour[2], 1.0f,
        fittingTextSize(heading, pageTextSize(21, h), 1, pageWidth - 24 * h - PAGE_MARGIN, 8), 1);
    const int size = pageTextSize(17, h);
    char text[N][256]; // the keys as the player bound them
    char keys[N][96];
    const char* does[N];
    float column = 0; // the widest keys
    for (int k = 0; k < N; ++k) {
        substituteShownKeys(tr(lines[k]), text[k], sizeof text[k]);
        if (!keyColumn || !splitKeysLine(text[k], keys[k], sizeof keys[k], &does[k])) {
            keys[k][0] = 0;
            does[k] = text[k];
        }
        if (keys[k][0]) column = std::max(column, measureTextWidth(keys[k], size, 0));
    }
    const float left = x0 + 28 * h, right = x0 + pageWidth - PAGE_MARGIN;
    const float doesLeft = column > 0 ? left + column + 14 * h : left;
    int rows = 0;
    for (int k = 0; k < N; ++k) {
        const float* c = k == 0 ? firstColour : restColour;
        float y = bandBottom + (titleY + 22 + 18 * float(k + rows)) * h;
        float x = keys[k][0] ? doesLeft : left, room = right - x;
        if (keys[k][0]) drawTextUTF8Alpha(left, y, keys[k], c[0], c[1], c[2], 1.0f, size, 0);
        size_t cut = keyColumn ? fittingPrefix(does[k], size, room) : 0;
        if (cut) { // the rest on a second row, under the first
            char first[256];
            std::memcpy(first, does[k], cut);
            first[cut] = 0;
            drawTextUTF8Alpha(x, y, first, c[0], c[1], c[2], 1.0f, size, 0);
            const char* rest = does[k] + cut;
            while (*rest == ' ' || *rest == '|') ++rest;
            ++rows;
            y += 18 * h;
            drawTextUTF8Alpha(x, y, rest, c[0], c[1], c[2], 1.0f, fittingTextSize(rest, size, 0, room, 7), 0);
            continue;
        }
        drawTextUTF8Alpha(x, y, does[k], c[0], c[1], c[2], 1.0f, fittingTextSize(does[k], size, 0, room, 7),
                          0);
    }
    return rows;
}

} // namespace

bool helpShowsControllerLayout() {
    return g_GamepadsConnected > 0;
}

int controllerLayoutLineCount() {
    return int(sizeof CONTROLLER / sizeof CONTROLLER[0]);
}

const char* controllerLayoutLine(int index) {
    if (index < 0 || index >= controllerLayoutLineCount()) return "";
    return tr(CONTROLLER[index]);
}

void renderHelpManual(int windowW, int windowH) {
    float W = float(windowW), H = float(windowH);
    beginUi2D(windowW, windowH);
    fillRect2D(0, 0, W, H, 0, 0, 0, 0.75f);
    coverDrawnTexts(); // the page is modal: nothing under its veil is read
    // The same rectangle the window procedure tests the closing clicks against.
    HelpPageRect page = helpPageRect(windowW, windowH, g_FontScale);
    const float h = page.scale, x0 = page.x, y0 = page.y;
    fillRect2D(x0, y0, page.w, page.h, 0.08f, 0.1f, 0.14f, 0.98f);
    menuDrawBorder(x0, y0, page.w, page.h, 0.35f, 0.65f, 0.9f, 2.0f);
    beginTextBox(x0, y0, page.w, page.h); // every line stays on the page

    fillRect2D(x0, y0, page.w, 46 * h, 0.12f, 0.16f, 0.22f, 1.0f);
    menuDrawBorder(x0, y0, page.w, 46 * h, 0.4f, 0.65f, 0.85f, 1.0f);
    char title[160];
    std::snprintf(title, sizeof title, tr("📖 Quarrion v%s - Complete Guide & System Manual"),
                  QUARRION_VERSION);
    drawTextUTF8Alpha(x0 + 24 * h, y0 + 30 * h, title, 1.0f, 0.88f, 0.3f, 1.0f,
                      fittingTextSize(title, pageTextSize(21, h), 1, page.w - 24 * h - PAGE_MARGIN, 8), 1);

    const float b = y0 + 46 * h;
    static const float CONTROLS_TITLE[3] = {0.4f, 0.85f, 1.0f}, MECHANICS_TITLE[3] = {0.35f, 0.95f, 0.5f};
    static const float BRIGHT[3] = {0.9f, 0.92f, 0.95f}, SOFT[3] = {0.85f, 0.88f, 0.92f};
    // Rows the keys section adds push the sections under it down (the page has room for them).
    const float added = 18.0f * float(drawSection(x0, page.w, b, 30, N_("【Controls & Keybindings】"),
                                                  CONTROLS_TITLE, CONTROLS, BRIGHT, BRIGHT, h, true));
    drawSection(x0, page.w, b, 186 + added, N_("【Survival Mechanics & Formulas】"), MECHANICS_TITLE,
                MECHANICS, BRIGHT, SOFT, h);
    if (helpShowsControllerLayout())
        drawSection(x0, page.w, b, 340 + added, CONTROLLER_TITLE, CONTROLS_TITLE, CONTROLLER, BRIGHT, SOFT,
                    h);

    const float bandTop = y0 + page.h - 44 * h;
    fillRect2D(x0, bandTop, page.w, 44 * h, 0.1f, 0.12f, 0.17f, 1.0f);
    fillRect2D(x0, bandTop, page.w, 1, 0.25f, 0.35f, 0.45f, 1.0f);
    char footer[160];
    substituteShownKeys(tr("Press [H] or [ESC] or Click Here to Close Manual"), footer, sizeof footer);
    const int footerSize = fittingTextSize(footer, pageTextSize(17, h), 0, page.w - 2 * PAGE_MARGIN, 7);
    drawTextUTF8Alpha(W / 2 - measureTextWidth(footer, footerSize, 0) / 2, bandTop + 28 * h, footer, 1.0f,
                      0.85f, 0.3f, 1.0f, footerSize, 0);
    endTextBox();
    endUi2D();
}

HelpPageRect helpPageRect(int windowW, int windowH, float uiScale) {
    float scale = uiScale;
    float fit = std::min(windowW * 0.94f / (760.0f * scale), windowH * 0.94f / (540.0f * scale));
    if (fit < 1.0f) scale *= fit;
    HelpPageRect page;
    page.scale = scale;
    page.w = 760.0f * scale;
    page.h = 540.0f * scale;
    page.x = (windowW - page.w) * 0.5f;
    page.y = (windowH - page.h) * 0.5f;
    return page;
}

// help_manual.h — two text overlays of the HUD: the survival quest panel that follows the
// tutorial, and the help manual page the H key opens.
#pragma once

// The help page: 760 x 540 at the UI scale, shrunk to fit 94 % of the window, centred.
struct HelpPageRect {
    float x, y, w, h;
    float scale; // the page's own scale (UI scale, shrunk to fit)
    bool contains(int px, int py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
    // The footer band: the bottom 44 units of the page.
    bool inFooter(int py) const { return py >= y + h - 44.0f * scale; }
};
HelpPageRect helpPageRect(int windowW, int windowH, float uiScale);

constexpr int QUEST_LINE_BYTES = 160;

// The quest panel's three lines and the colours that go with them for one tutorial step.
struct QuestPanelText {
    char line[3][QUEST_LINE_BYTES];
    float colour[3][3]; // r, g, b of each line
};
// The lines for tutorial step `step` (5 or more: finished), the three movement flags and
// the blocks mined so far.
void describeQuestStep(int step, bool movedLeft, bool movedRight, bool jumped, int minedCount,
                       QuestPanelText* out);

// The quest panel's top edge: 15s, or just below the folded chat panel that shares the corner.
float questPanelTop(int windowW, int windowH, float s);
// The quest panel in the top-right corner, at UI scale s; nothing in creative mode, nor
// while the unfolded chat covers the corner.
void renderQuestPanel(int windowW, int windowH, float s);
// The help manual page, its veil, sections and footer, in its own 2D projection. Its
// rectangle is helpPageRect's, the one the window procedure tests clicks against. The
// play frame draws it last, over the HUD, any panel and the chat, while g_ShowHelp is set.
void renderHelpManual(int windowW, int windowH);
// Whether the page lists the controller's layout (while a controller is plugged in), and
// that layout's lines in the current language.
bool helpShowsControllerLayout();
int controllerLayoutLineCount();
const char* controllerLayoutLine(int index);

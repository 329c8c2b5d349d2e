// pause_menu.cpp — the pause screen over the frozen world: its buttons and their actions,
// the cheat row, the cheats confirmation modal and the scrolling achievements dialog.
//
// Index
//   [SECTION] Pause layout and labels
//   [SECTION] Pause actions and input
//   [SECTION] Cheats confirmation
//   [SECTION] Achievements dialog
//   [SECTION] Drawing
#include "ui/menus/pause_menu.h"
#include "locale/names.h"

#include "core/events.h"
#include "core/key_bindings.h"
#include "core/app_state.h"
#include "audio/sound_engine.h"
#include "core/sound_ids.h"
#include "core/utf8.h"
#include "environment/clock_weather.h"
#include "progress/achievements.h"
#include "net/lan_game.h"
#include "persistence/save_slots.h"
#include "platform/platform.h"
#include "locale/language.h"
#include "locale/languages.h"
#include "ui/menus/lan_lobby.h"
#include "ui/menus/menu_flow.h"
#include "ui/widgets/notification.h"
#include "ui/menus/settings_dialog.h"
#include "text/text.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/widgets.h"

#include <algorithm>
#include <cstdio>

// Lays out, hit-tests and draws the pause screen and the two dialogs that open over it. Positions
// are worked out afresh from the window size and UI scale for hovering, clicking and drawing, so
// input and picture agree after a resize. A click finds its button and runs that action, which may
// do no more than raise an open flag; the input router then passes messages to the dialog until
// the flag drops. Drawing goes from back to front: pause panel, achievements, cheats confirmation,
// banner. The open, hover and pressed flags are globals that link the input half to the drawing
// half.
uint8_t g_CheatsConfirmModalOpen = 0;
uint8_t g_CheatsConfirmActive = 0, g_CheatsCancelActive = 0;
uint8_t g_CheatsConfirmHover = 0, g_CheatsCancelHover = 0;
int g_AchievementsDialogOpen = 0;
// Counted in rows of two cards, not in cards: offset 3 puts card 6 at the top left. Closing the
// dialog leaves it as it is.
int g_AchievementsScrollOffset = 0;
// Close acts on release, so the active flag remembers that the press began on the button.
uint8_t g_AchievementsCloseActive = 0, g_AchievementsCloseHover = 0;

namespace {

// The scroll thumb and the footer in renderAchievementsDialog use the matching figures 6, 8 and 20
// as literals, so a change to the number of rows has to reach them too.
constexpr int MAX_ACHIEVEMENT_SCROLL = 6; // four rows of two: offset 6 shows 12..19

// The values index g_PauseMenuButtons and PAUSE_AVAILABLE, and their order is the order of the
// buttons from top to bottom. A new entry needs a label, an action and a place in the array size.
enum PauseButton {
    PAUSE_RESUME,
    PAUSE_ACHIEVEMENTS,
    PAUSE_SWITCH_MODE,
    PAUSE_LAN,
    PAUSE_LANGUAGE,
    PAUSE_SETTINGS,
    PAUSE_SAVE,
    PAUSE_LOAD,
    PAUSE_MAIN_MENU,
    PAUSE_EXIT,
};

// Every button of the pause menu acts in this build.
constexpr bool PAUSE_AVAILABLE[PAUSE_MENU_BUTTONS] = {true, true, true, true, true,
                                                      true, true, true, true, true};

// File-level storage keeps the text valid after the layout call that wrote it. The three labels
// are on screen together, so they cannot share one buffer.
char s_TimeLabel[96], s_WeatherLabel[96], s_LanguageLabel[96];

// "Language: Deutsch": the language shown, in its own name.
const char* languageLabel() {
    std::snprintf(s_LanguageLabel, sizeof s_LanguageLabel, tr("Language: %s"),
                  languageRow(g_CurrentLanguage).ownName);
    return s_LanguageLabel;
}

// Names the mode a click leads to, not the current one. "Gated" marks the one case where the click
// opens the confirmation instead of switching: survival with cheats still off.
const char* switchModeLabel() {
    if (g_CurrentMode == 0)
        return g_WorldCheatsEnabled ? tr("Switch to: Creative [Cheats Active]")
                                    : tr("Switch to: Creative [Cheats Gated]");
    return g_WorldCheatsEnabled ? tr("Switch to: Survival [Cheats Active]") : tr("Switch to: Survival");
}

// A label naming the key the player bound, kept in a buffer of its own: the button holds
// it from the layout until it is drawn.
const char* keyedLabel(int which, const char* text) {
    // One row per label, 0 for save and 1 for load. With a single shared row, both buttons would
    // show whichever text was written last.
    static char s_Labels[2][96];
    substituteShownKeys(text, s_Labels[which], int(sizeof s_Labels[which]));
    return s_Labels[which];
}

const char* pauseLabel(int i) {
    switch (i) {
        case PAUSE_RESUME: return tr("Resume Game");
        case PAUSE_ACHIEVEMENTS: return tr("Achievements");
        case PAUSE_SWITCH_MODE: return switchModeLabel();
        case PAUSE_LAN: return pauseLanButtonLabel();
        case PAUSE_LANGUAGE: return languageLabel();
        case PAUSE_SETTINGS: return tr("Settings");
        case PAUSE_SAVE: return keyedLabel(0, tr("Save World [F5]"));
        case PAUSE_LOAD: return keyedLabel(1, tr("Load World [F9]"));
        case PAUSE_MAIN_MENU: return tr("Return to Main Menu");
        // PAUSE_EXIT lands here, and so would a button added without a case of its own.
        default: return tr("Exit to Desktop");
    }
}

// Sets geometry and label only. The hovered and pressed flags stay untouched, so laying out again
// for each draw does not wipe them.
void placeButton(MenuButton& b, const MenuRect& r, const char* label) {
    b.x = r.x;
    b.y = r.y;
    b.width = r.w;
    b.height = r.h;
    b.label = label;
}

// Edges count as inside. Neighbouring menu buttons are 6 units apart at scale 1, so no point
// belongs to two of them.
bool insideButton(const MenuButton& b, int x, int y) {
    return x >= b.x && x <= b.x + b.width && y >= b.y && y <= b.y + b.height;
}

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Pause layout and labels
//-----------------------------------------------------------------------------

bool pauseCheatsShown() {
    // Creative mode is enough by itself, so the row also shows in a creative world whose cheats
    // flag is unset. Layout, hover and click all ask this function and so agree on whether the row
    // exists.
    return g_WorldCheatsEnabled != 0 || g_CurrentMode == 1;
}

// Pure geometry, touching no globals. For 1280 x 720 at scale 1, with no cheat row and no LAN
// game, the panel is 460 x 520 at (410, 100) and the first button starts at y = 168.
PauseLayout layoutPauseMenu(int width, int height, float k, bool cheatRow, bool inLanGame) {
    PauseLayout l{};
    float W = float(width), H = float(height);
    float pw = 460 * k;
    float ph = (inLanGame ? 550 : 520) * k + (cheatRow ? 46 * k : 0.0f);
    // Keeps 10 pixels free above and below the panel in a low window. Only the panel's height
    // gives way; the contents hang from its top at their usual spacing.
    ph = std::min(ph, H - 20);
    l.panel = {(W - pw) / 2.0f, (H - ph) / 2.0f, pw, ph};
    l.cheatRow = cheatRow;
    float columnLeft = l.panel.x + 40 * k;
    // In a LAN game the column starts at 84 instead of 68, clear of the status box that
    // renderPauseScreen draws from 54 to 78 below the panel's top at scale 1.
    float top = l.panel.y + (inLanGame ? 84 : 68) * k;
    if (cheatRow) {
        l.time = {columnLeft, top, 185 * k, 34 * k};
        // Two halves of 185 with a gap of 10 make 380, the width of the buttons below.
        l.weather = {columnLeft + 195 * k, top, 185 * k, 34 * k};
        top += 42 * k;
    }
    l.firstButtonTop = top;
    return l;
}

// Rewrites the global buttons as well as returning the layout. Hover, click and drawing each call
// it first, because their tests and labels rely on the current window, language and game mode.
PauseLayout layoutPauseButtons() {
    float k = menuUiScale();
    PauseLayout l = layoutPauseMenu(g_WindowWidth, g_WindowHeight, k, pauseCheatsShown(), isInLanGame());
    float columnLeft = l.panel.x + 40 * k;
    for (int i = 0; i < PAUSE_MENU_BUTTONS; ++i) {
        MenuButton& b = g_PauseMenuButtons[i];
        // At scale 1 the buttons are 30 high and step by 36. The width of 380 is the 460 panel
        // less a margin of 40 on each side.
        placeButton(b, {columnLeft, l.firstButtonTop + 36 * k * float(i), 380 * k, 30 * k}, pauseLabel(i));
        b.disabled = PAUSE_AVAILABLE[i] ? 0 : 1;
    }
    std::snprintf(s_TimeLabel, sizeof s_TimeLabel, "⏰ %s", getTimePresetName());
    std::snprintf(s_WeatherLabel, sizeof s_WeatherLabel, "🌤️ %s", getWeatherName(g_CurrentWeather));
    // Without a cheat row these rectangles are all zero. Since hits include the edges, the point
    // (0, 0) would still match them, which is why callers check pauseCheatsShown() before testing
    // these two buttons.
    placeButton(g_PauseCheatsTimeBtn, l.time, s_TimeLabel);
    placeButton(g_PauseCheatsWeatherBtn, l.weather, s_WeatherLabel);
    return l;
}

//-----------------------------------------------------------------------------
// [SECTION] Pause actions and input
//-----------------------------------------------------------------------------

namespace {

void enterCreative() {
    g_CurrentMode = 1;
    pushNotificationEvent(tr("Switched to: Creative Mode"), 0.35f, 0.9f, 1.0f);
}

void enterSurvival() {
    // Flight is dropped along with the mode so that it does not carry over into survival.
    g_IsCreativeFlying = 0;
    g_CurrentMode = 0;
    pushNotificationEvent(tr("Switched to: Survival Mode"), 0.35f, 0.95f, 0.45f);
}

// Going back to survival needs no confirmation. Going to creative with cheats off changes nothing
// yet: it only opens the modal, and confirmCheats makes the switch.
void switchMode() {
    if (g_CurrentMode == 1)
        enterSurvival();
    else if (g_WorldCheatsEnabled)
        enterCreative();
    else
        g_CheatsConfirmModalOpen = 1; // the first switch warns that achievements lock for good
}

// The world goes to its slot before the player leaves it; a failed save has already said so.
void saveBeforeLeaving() {
    // A world that belongs to the host is not written to the local slot. The question is asked and
    // the save made before leaveLanGame, while the LAN game still stands.
    if (!lanWorldBelongsToHost()) saveWorldSlot(g_ActiveSaveSlot);
    leaveLanGame(); // a host stops serving, a client says goodbye
}

// Takes the index of the clicked button. Achievements and the cheats confirmation only raise a
// flag, so the state stays STATE_PAUSED and the pause screen goes on being drawn beneath them.
void runPauseAction(int button) {
    switch (button) {
        case PAUSE_RESUME: changeMenuScreen(STATE_PLAYING); break;
        case PAUSE_ACHIEVEMENTS: g_AchievementsDialogOpen = 1; break;
        case PAUSE_SWITCH_MODE: switchMode(); break;
        case PAUSE_LANGUAGE: pickNextLanguage(); break;
        case PAUSE_LAN: runPauseLanButton(); break;
        case PAUSE_SETTINGS: openSettingsDialog(STATE_PAUSED); break;
        case PAUSE_SAVE:
            // A true answer means the save was refused, so the case ends before the slot is
            // touched. Loading below follows the same pattern.
            if (refuseSavingLanWorld()) break;
            // Only a save that landed is announced as such; a failed one keeps its own message.
            if (saveWorldSlot(g_ActiveSaveSlot)) pushNotificationEvent(tr("World Saved!"), 0.4f, 1.0f, 0.4f);
            break;
        case PAUSE_LOAD:
            if (refuseLoadingInLanGame()) break;
            if (loadWorldSlot(g_ActiveSaveSlot, getLegacyWorldName()))
                pushNotificationEvent(tr("World Loaded!"), 0.4f, 0.8f, 1.0f);
            break;
        case PAUSE_MAIN_MENU:
            saveBeforeLeaving();
            changeMenuScreen(STATE_MAIN_MENU);
            break;
        case PAUSE_EXIT:
            saveBeforeLeaving();
            // Posted after the save has returned, so the world is dealt with before the quit
            // message is handled.
            platformPostQuitMessage();
            break;
        default: break;
    }
}

void showCheatNotification(const char* prefix, const char* value, float r, float g, float b) {
    char text[128];
    std::snprintf(text, sizeof text, "%s: %s", prefix, value);
    pushNotificationEvent(text, r, g, b);
}

} // namespace

void updatePauseMenuHover(int x, int y) {
    layoutPauseButtons();
    // Every flag is set anew on each move, so the button the cursor has just left goes dark
    // without separate bookkeeping.
    for (MenuButton& b : g_PauseMenuButtons) b.hovered = (!b.disabled && insideButton(b, x, y)) ? 1 : 0;
    bool cheats = pauseCheatsShown();
    g_PauseCheatsTimeBtn.hovered = (cheats && insideButton(g_PauseCheatsTimeBtn, x, y)) ? 1 : 0;
    g_PauseCheatsWeatherBtn.hovered = (cheats && insideButton(g_PauseCheatsWeatherBtn, x, y)) ? 1 : 0;
}

void handlePauseMenuClick(int x, int y) {
    layoutPauseButtons();
    if (pauseCheatsShown()) {
        if (insideButton(g_PauseCheatsTimeBtn, x, y)) {
            g_PauseCheatsTimeBtn.pressed = 1;
            // Cycling comes before the notification so that the message names the new preset. The
            // button's own label catches up at the next layout.
            cycleTimePreset();
            playSound(SOUND_CLICK);
            showCheatNotification("⏰", getTimePresetName(), 1.0f, 0.85f, 0.3f);
            return;
        }
        if (insideButton(g_PauseCheatsWeatherBtn, x, y)) {
            g_PauseCheatsWeatherBtn.pressed = 1;
            cycleWeather();
            playSound(SOUND_CLICK);
            showCheatNotification("🌤️", getWeatherName(g_CurrentWeather), 0.4f, 0.85f, 1.0f);
            return;
        }
    }
    for (int i = 0; i < PAUSE_MENU_BUTTONS; ++i) {
        if (!insideButton(g_PauseMenuButtons[i], x, y)) continue;
        if (!PAUSE_AVAILABLE[i]) return;
        // Set before the action runs: an action that goes through changeMenuScreen clears every
        // button flag, and a flag set afterwards would stay lit.
        g_PauseMenuButtons[i].pressed = 1;
        playSound(SOUND_CLICK);
        runPauseAction(i);
        return;
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Cheats confirmation
//-----------------------------------------------------------------------------

CheatsModalLayout layoutCheatsConfirmModal(int width, int height, float u) {
    CheatsModalLayout l{};
    float W = float(width), H = float(height);
    // The UI scale applies unless the panel would pass 92% of the window either way. A 480 x 360
    // window at UI scale 1 gives min(1, 0.818, 1.38) = 0.818, so the panel is about 442 pixels
    // wide.
    float s = std::min({u, 0.92f * W / 540.0f, 0.92f * H / 240.0f});
    float pw = 540 * s, ph = 240 * s;
    l.panel = {(W - pw) / 2.0f, (H - ph) / 2.0f, pw, ph};
    // At scale 1 the buttons are 190 x 40 and start 178 below the panel's top. Confirm spans 40 to
    // 230 across the panel and Cancel 310 to 500.
    float bw = std::min(190 * s, (pw - 100 * s) / 2.0f), bh = 40 * s;
    float by = l.panel.y + ph - 22 * s - bh;
    l.confirm = {l.panel.x + 40 * s, by, bw, bh};
    l.cancel = {l.panel.x + pw - 40 * s - bw, by, bw, bh};
    l.scale = s;
    return l;
}

namespace {

// Clears the hover and pressed flags too, so the next opening does not start with a button lit.
void closeCheatsModal() {
    g_CheatsConfirmModalOpen = 0;
    g_CheatsConfirmActive = g_CheatsCancelActive = 0;
    g_CheatsConfirmHover = g_CheatsCancelHover = 0;
}

void confirmCheats() {
    g_WorldCheatsEnabled = 1; // for good: the world never earns achievements again
    closeCheatsModal();
    playSound(SOUND_SUCCESS);
    // From the pause menu the modal opens only in survival, which takes the else branch. Confirmed
    // while in creative, the same step leads to survival and ends flight.
    if (g_CurrentMode == 1) {
        g_IsCreativeFlying = 0;
        g_CurrentMode = 0;
    } else {
        g_CurrentMode = 1;
    }
}

} // namespace

bool handleCheatsConfirmModalInput(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    CheatsModalLayout l = layoutCheatsConfirmModal(g_WindowWidth, g_WindowHeight, menuUiScale());
    switch (message) {
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE) {
                closeCheatsModal();
                playSound(SOUND_CLICK);
            }
            break;
        case WM_MOUSEMOVE:
            g_MenuMouseX = mouseX(lParam);
            g_MenuMouseY = mouseY(lParam);
            g_CheatsConfirmHover = l.confirm.contains(g_MenuMouseX, g_MenuMouseY) ? 1 : 0;
            g_CheatsCancelHover = l.cancel.contains(g_MenuMouseX, g_MenuMouseY) ? 1 : 0;
            break;
        case WM_LBUTTONDOWN: {
            int x = mouseX(lParam), y = mouseY(lParam);
            g_MenuMouseX = x;
            g_MenuMouseY = y;
            // Acts on the press itself, unlike the Close button of the achievements dialog. A
            // press outside both buttons leaves the modal open.
            if (l.confirm.contains(x, y)) {
                g_CheatsConfirmActive = 1;
                confirmCheats();
            } else if (l.cancel.contains(x, y)) {
                g_CheatsCancelActive = 1;
                closeCheatsModal();
            }
            break;
        }
        default: break;
    }
    return true; // a modal swallows every message
}

//-----------------------------------------------------------------------------
// [SECTION] Achievements dialog
//-----------------------------------------------------------------------------

AchievementsDialogLayout layoutAchievementsDialog(int width, int height, float u) {
    AchievementsDialogLayout l{};
    float W = float(width), H = float(height);
    // Fits the 900 x 530 design into 94% of the window. At 1280 x 720 and UI scale 2 the height
    // decides: 0.94 * 720 / 530 is about 1.277, less than the 1.337 the width allows.
    float s = std::min({u, 0.94f * W / 900.0f, 0.94f * H / 530.0f});
    l.dialog = {(W - 900 * s) / 2.0f, (H - 530 * s) / 2.0f, 900 * s, 530 * s};
    // At scale 1 the button ends 24 from the right edge and spans 489 to 523 down the dialog,
    // inside the footer that begins at 478.
    l.close = {l.dialog.x + 900 * s - 204 * s, l.dialog.y + 530 * s - 41 * s, 180 * s, 34 * s};
    l.scale = s;
    return l;
}

namespace {

void closeAchievementsDialog() {
    g_AchievementsDialogOpen = 0;
    g_AchievementsCloseActive = g_AchievementsCloseHover = 0;
    // The press that opened the dialog lit the Achievements button, and its release went to the
    // dialog instead of the router. This reset puts the button out.
    resetAllMenuButtonStates();
}

// Negative rows scroll up. The click sounds only if the clamped offset moved, so pushing on past
// either end is silent: 6 + 1 is clamped back to 6.
void scrollAchievements(int rows) {
    int before = g_AchievementsScrollOffset;
    g_AchievementsScrollOffset = std::clamp(g_AchievementsScrollOffset + rows, 0, MAX_ACHIEVEMENT_SCROLL);
    if (g_AchievementsScrollOffset != before) playSound(SOUND_CLICK);
}

} // namespace

bool handleAchievementsDialogInput(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    AchievementsDialogLayout l = layoutAchievementsDialog(g_WindowWidth, g_WindowHeight, menuUiScale());
    switch (message) {
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE)
                closeAchievementsDialog();
            else if (wParam == VK_UP || wParam == VK_PRIOR)
                scrollAchievements(-1);
            else if (wParam == VK_DOWN || wParam == VK_NEXT)
                scrollAchievements(1);
            return true;
        case WM_MOUSEWHEEL: {
            int delta = wheelDelta(wParam);
            // Only the sign counts: one wheel message moves one row, however large its delta.
            if (delta > 0)
                scrollAchievements(-1);
            else if (delta < 0)
                scrollAchievements(1);
            return true;
        }
        case WM_MOUSEMOVE:
            g_MenuMouseX = mouseX(lParam);
            g_MenuMouseY = mouseY(lParam);
            g_AchievementsCloseHover = l.close.contains(g_MenuMouseX, g_MenuMouseY) ? 1 : 0;
            return true;
        case WM_LBUTTONDOWN: {
            int x = mouseX(lParam), y = mouseY(lParam);
            g_MenuMouseX = x;
            g_MenuMouseY = y;
            // A press on Close only arms it, a press outside the dialog closes at once, and a
            // press elsewhere inside does nothing.
            if (l.close.contains(x, y))
                g_AchievementsCloseActive = 1;
            else if (!l.dialog.contains(x, y))
                closeAchievementsDialog();
            return true;
        }
        case WM_LBUTTONUP: {
            // Closes only when both press and release fall on the button, so sliding off before
            // letting go cancels. The flag is cleared either way.
            bool release = g_AchievementsCloseActive && l.close.contains(mouseX(lParam), mouseY(lParam));
            g_AchievementsCloseActive = 0;
            if (release) closeAchievementsDialog();
            return true;
        }
        // The window's own messages (closing, resizing, focus) pass on: only the cheats
        // confirmation holds everything.
        default: return false;
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Drawing
//-----------------------------------------------------------------------------

namespace {

// The three looks of a modal button: fill, outline and outline width.
struct ModalButtonLook {
    MenuColour fill, outline;
    float width;
};
void drawModalButton(const MenuRect& r, const char* label, MenuColour labelColour,
                     const ModalButtonLook looks[3], bool hovered, bool pressed) {
    // The looks are ordered rest, hovered, pressed. Pressed is tested first because a held button
    // is usually hovered as well.
    const ModalButtonLook& look = pressed ? looks[2] : hovered ? looks[1] : looks[0];
    menuFill(r, look.fill);
    menuFrame(r, look.outline, look.width);
    beginTextBox(r.x, r.y, r.w, r.h);
    menuCentredText(r, r.y + 0.65f * r.h, label, labelColour, 21, 1);
    endTextBox();
}

void renderPauseScreen() {
    const float k = menuUiScale();
    PauseLayout l = layoutPauseButtons();
    const MenuRect& p = l.panel;
    fillRect2D(0, 0, float(g_WindowWidth), float(g_WindowHeight), 0, 0, 0, 0.68f);
    // Opaque: the HUD's bright lines under it must not show through.
    menuFill(p, {0.12f, 0.14f, 0.18f, 1.0f});
    menuDrawBorder(p.x, p.y, p.w, p.h, 0.35f, 0.45f, 0.58f, 2.0f);
    menuDrawBorder(p.x + 3 * k, p.y + 3 * k, p.w - 6 * k, p.h - 6 * k, 1.0f, 0.82f, 0.2f, 1.5f);
    beginTextBox(p.x, p.y, p.w, p.h);
    menuCentredText(p, p.y + 26 * k, tr("Game Paused"), {1.0f, 0.85f, 0.25f, 1}, 21, 1);

    char line[160];
    std::snprintf(line, sizeof line, "%s: %s%s", tr("Active Mode"),
                  g_CurrentMode ? tr("Creative Mode") : tr("Survival Mode"),
                  g_WorldCheatsEnabled ? tr(" [Cheats Enabled]") : "");
    MenuColour modeColour =
        g_WorldCheatsEnabled ? MenuColour{1.0f, 0.6f, 0.4f, 1} : MenuColour{0.4f, 0.9f, 1.0f, 1};
    menuCentredText(p, p.y + 46 * k, line, modeColour, 17, 0);

    char status[128];
    formatLanStatusLine(status, sizeof status);
    if (status[0]) { // in a LAN game: the role and how many play
        MenuRect box = {p.x + 40 * k, p.y + 54 * k, 380 * k, 24 * k};
        menuFill(box, {0.08f, 0.2f, 0.12f, 0.95f});
        menuFrame(box, {0.3f, 0.88f, 0.45f, 1}, 1.5f);
        // Starts from size 21 and may shrink to 9 to fit the box less 6 pixels. The baseline at 71
        // lies within the box, which spans 54 to 78.
        menuCentredText(box, p.y + 71 * k, status, {0.4f, 0.95f, 0.6f, 1},
                        fittingTextSize(status, 21, 1, box.w - 6, 9), 1);
    }

    if (l.cheatRow) {
        menuDrawVarnholtButton(g_PauseCheatsTimeBtn);
        menuDrawVarnholtButton(g_PauseCheatsWeatherBtn);
    }
    for (const MenuButton& b : g_PauseMenuButtons) menuDrawVarnholtButton(b);
    endTextBox();
}

// The colours of a card, unlocked or locked.
struct CardLook {
    // The two tables below fill these fields by position, so reordering them silently swaps
    // colours.
    MenuColour card, cardLine, iconFill, iconLine, iconText, name, desc, badge, badgeLine, badgeText;
    float cardLineWidth;
};
const CardLook UNLOCKED_CARD = {{0.12f, 0.18f, 0.15f, 0.95f},
                                {0.35f, 0.85f, 0.45f, 1},
                                {0.2f, 0.35f, 0.25f, 1},
                                {0.5f, 0.95f, 0.55f, 1},
                                {1.0f, 0.95f, 0.35f, 1},
                                {0.4f, 0.95f, 0.55f, 1},
                                {0.82f, 0.86f, 0.9f, 1},
                                {0.16f, 0.32f, 0.22f, 0.95f},
                                {0.35f, 0.85f, 0.45f, 1},
                                {0.4f, 0.95f, 0.55f, 1},
                                1.5f};
const CardLook LOCKED_CARD = {{0.08f, 0.09f, 0.11f, 0.85f},
                              {0.2f, 0.22f, 0.26f, 1},
                              {0.12f, 0.13f, 0.15f, 1},
                              {0.28f, 0.3f, 0.34f, 1},
                              {0.5f, 0.52f, 0.55f, 1},
                              {0.55f, 0.58f, 0.62f, 1},
                              {0.45f, 0.48f, 0.52f, 1},
                              {0.13f, 0.15f, 0.18f, 0.9f},
                              {0.28f, 0.32f, 0.38f, 1},
                              {0.5f, 0.52f, 0.55f, 1},
                              1.0f};

// The id must be below ACHIEVEMENT_COUNT, which the caller checks. It selects both the definition
// and the bit in g_UnlockedAchievements: id 5 is unlocked when bit 5 is set.
void drawAchievementCard(int id, float left, float top, float width, float s) {
    const AchievementDef& def = g_AchievementDefs[id];
    bool unlocked = (g_UnlockedAchievements >> id) & 1u;
    const CardLook& look = unlocked ? UNLOCKED_CARD : LOCKED_CARD;
    MenuRect card = {left, top, width, 90 * s};
    MenuRect icon = {left + 10 * s, top + 19 * s, 52 * s, 52 * s};
    MenuRect badge = {left + width - 74 * s, top + 14 * s, 60 * s, 22 * s};
    menuFill(card, look.card);
    menuFrame(card, look.cardLine, look.cardLineWidth);
    beginTextBox(card.x, card.y, card.w, card.h);
    menuFill(icon, look.iconFill);
    menuFrame(icon, look.iconLine, 1.0f);
    // A locked card keeps its badge character a secret.
    menuCentredText(icon, icon.y + 0.65f * icon.h, unlocked ? def.icon : "?", look.iconText, 21, 1);
    // The name ends before the badge and the description inside the card; a long one is
    // drawn smaller rather than over the frame.
    const char* name = tr(def.nameEn);
    const char* desc = tr(def.descEn);
    // For a card 411 wide at scale 1 the badge starts at 337 and the name gets 337 - 76 = 261.
    // Starting at 70, it ends at 331, 6 short of the badge.
    menuText(left + 70 * s, top + 26 * s, name, look.name,
             fittingTextSize(name, 21, 1, badge.x - left - 76 * s, 12), 1);
    menuText(left + 70 * s, top + 52 * s, desc, look.desc, fittingTextSize(desc, 14, 0, width - 80 * s, 9),
             0);
    menuFill(badge, look.badge);
    menuFrame(badge, look.badgeLine, 1.0f);
    const char* state = unlocked ? tr("DONE") : tr("LOCKED");
    beginTextBox(badge.x, badge.y, badge.w, badge.h);
    menuCentredText(badge, badge.y + 0.7f * badge.h, state, look.badgeText,
                    fittingTextSize(state, 17, 0, badge.w - 4, 8), 0);
    // The first call closes the badge's text box and the second the card's, in reverse order of
    // opening.
    endTextBox();
    endTextBox();
}

} // namespace

void renderAchievementsDialog() {
    AchievementsDialogLayout l = layoutAchievementsDialog(g_WindowWidth, g_WindowHeight, menuUiScale());
    const float s = l.scale, x0 = l.dialog.x, y0 = l.dialog.y;
    // Clamped again before use, because the card ids, the thumb and the footer all derive from
    // this global.
    g_AchievementsScrollOffset = std::clamp(g_AchievementsScrollOffset, 0, MAX_ACHIEVEMENT_SCROLL);
    const int offset = g_AchievementsScrollOffset;

    fillRect2D(0, 0, float(g_WindowWidth), float(g_WindowHeight), 0, 0, 0, 0.75f);
    coverDrawnTexts(); // the veil hides what the pause menu wrote under it
    menuFill(l.dialog, {0.08f, 0.1f, 0.14f, 0.98f});
    menuFrame(l.dialog, {0.35f, 0.55f, 0.75f, 1}, 2.0f);
    MenuRect header = {x0, y0, 900 * s, 48 * s};
    menuFill(header, {0.12f, 0.15f, 0.22f, 1});
    menuFrame(header, {0.4f, 0.6f, 0.8f, 1}, 1.0f);

    int unlocked = 0;
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i) unlocked += (g_UnlockedAchievements >> i) & 1u;
    // Creative mode alone also brings up the disabled note, even when the world's cheats flag is
    // unset.
    bool locked = g_WorldCheatsEnabled || g_CurrentMode == 1;
    char line[256];
    std::snprintf(line, sizeof line, "%s  (%s: %d / %d)%s", tr("Survival Achievements"), tr("Unlocked"),
                  unlocked, ACHIEVEMENT_COUNT, locked ? tr(" [Cheats Active - Achievements Disabled]") : "");
    beginTextBox(header.x, header.y, header.w, header.h);
    menuText(x0 + 24 * s, y0 + 32 * s, line, {1.0f, 0.85f, 0.25f, 1}, 21, 1);
    endTextBox();

    // The 78 covers the left margin of 24, the gap of 16 and 38 on the right for the scroll bar.
    // At scale 1 each card is 411 wide.
    float cardW = (900 * s - 78 * s) / 2.0f;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 2; ++column) {
            // At offset 6 the last slot, row 3 and column 1, gives (6 + 3) * 2 + 1 = 19. Slots
            // past the final achievement stay empty.
            int id = (offset + row) * 2 + column;
            if (id >= ACHIEVEMENT_COUNT) continue;
            drawAchievementCard(id, x0 + 24 * s + float(column) * (cardW + 16 * s),
                                y0 + 60 * s + float(row) * 98 * s, cardW, s);
        }

    MenuRect track = {x0 + 900 * s - 18 * s, y0 + 60 * s, 6 * s, 384 * s};
    menuFill(track, {0.12f, 0.14f, 0.18f, 0.9f});
    menuFrame(track, {0.25f, 0.32f, 0.42f, 1}, 1.0f);
    // Eight of twenty cards are visible, so the thumb takes 0.4 of the track: 153.6 of 384 at
    // scale 1. At offset 6 it starts 230.4 down and ends exactly at the track's foot.
    float thumbH = track.h * 8.0f / 20.0f;
    MenuRect thumb = {track.x, track.y + (track.h - thumbH) * float(offset) / 6.0f, track.w, thumbH};
    menuFill(thumb, {0.4f, 0.65f, 0.85f, 0.95f});
    menuFrame(thumb, {0.7f, 0.88f, 1.0f, 1}, 1.0f);

    MenuRect footer = {x0, y0 + 530 * s - 52 * s, 900 * s, 52 * s};
    menuFill(footer, {0.1f, 0.12f, 0.17f, 1});
    menuFrame(footer, {0.25f, 0.35f, 0.45f, 1}, 1.0f);
    std::snprintf(line, sizeof line, "%s: %d - %d / %d  [%s]", tr("Showing"), offset * 2 + 1, offset * 2 + 8,
                  ACHIEVEMENT_COUNT, tr("Mouse Wheel to Scroll"));
    beginTextBox(footer.x, footer.y, footer.w, footer.h);
    menuText(x0 + 24 * s, footer.y + 31 * s, line, {0.55f, 0.6f, 0.7f, 1}, 17, 0);
    endTextBox();

    // Testing the stored cursor position as well lights the button before any mouse move has
    // reached the dialog.
    bool hovered = l.close.contains(g_MenuMouseX, g_MenuMouseY) || g_AchievementsCloseHover;
    MenuColour closeFill = g_AchievementsCloseActive ? MenuColour{0.15f, 0.18f, 0.24f, 1}
                           : hovered                 ? MenuColour{0.35f, 0.42f, 0.55f, 1}
                                                     : MenuColour{0.2f, 0.24f, 0.32f, 1};
    MenuColour closeLine = g_AchievementsCloseActive ? MenuColour{0.35f, 0.55f, 0.75f, 1}
                           : hovered                 ? MenuColour{1.0f, 0.85f, 0.35f, 1}
                                                     : MenuColour{0.45f, 0.55f, 0.65f, 1};
    menuFill(l.close, closeFill);
    menuFrame(l.close, closeLine, 1.5f);
    beginTextBox(l.close.x, l.close.y, l.close.w, l.close.h);
    menuCentredText(l.close, l.close.y + 0.65f * l.close.h, tr("Close [ESC]"), {1, 1, 1, 1}, 21, 1);
    endTextBox();
}

void renderCheatsConfirmModal(int width, int height, int cursorX, int cursorY) {
    CheatsModalLayout l = layoutCheatsConfirmModal(width, height, menuUiScale());
    const float s = l.scale;
    const MenuRect& p = l.panel;
    fillRect2D(0, 0, float(width), float(height), 0, 0, 0, 0.8f);
    coverDrawnTexts();
    menuFill(p, {0.12f, 0.08f, 0.08f, 0.98f});
    menuFrame(p, {0.95f, 0.35f, 0.25f, 1}, 2.5f);
    beginTextBox(p.x, p.y, p.w, p.h);
    menuCentredText(p, p.y + 34 * s, tr("⚠️ Enable Cheats?"), {1.0f, 0.4f, 0.35f, 1}, 21, 1);
    menuText(p.x + 32 * s, p.y + 68 * s, tr("Switching to Creative Mode is considered cheating."),
             {0.9f, 0.9f, 0.9f, 1}, 17, 0);
    menuText(p.x + 32 * s, p.y + 92 * s, tr("Once enabled, achievements are PERMANENTLY DISABLED!"),
             {1.0f, 0.75f, 0.25f, 1}, 17, 0);
    menuText(p.x + 32 * s, p.y + 116 * s, tr("Are you sure you want to proceed?"), {0.8f, 0.85f, 0.9f, 1}, 17,
             0);

    // Both tables follow the order drawModalButton expects: rest, hovered, pressed.
    static const ModalButtonLook confirmLooks[3] = {{{0.55f, 0.15f, 0.15f, 1}, {0.95f, 0.4f, 0.35f, 1}, 1.5f},
                                                    {{0.75f, 0.2f, 0.2f, 1}, {1.0f, 0.5f, 0.45f, 1}, 2.0f},
                                                    {{0.45f, 0.1f, 0.1f, 1}, {0.8f, 0.25f, 0.2f, 1}, 2.0f}};
    static const ModalButtonLook cancelLooks[3] = {{{0.2f, 0.24f, 0.32f, 1}, {0.5f, 0.65f, 0.85f, 1}, 1.5f},
                                                   {{0.32f, 0.38f, 0.48f, 1}, {0.7f, 0.85f, 1.0f, 1}, 2.0f},
                                                   {{0.15f, 0.18f, 0.24f, 1}, {0.35f, 0.5f, 0.7f, 1}, 2.0f}};
    drawModalButton(l.confirm, tr("Enable Cheats"), {1.0f, 0.95f, 0.95f, 1}, confirmLooks,
                    l.confirm.contains(cursorX, cursorY) || g_CheatsConfirmHover, g_CheatsConfirmActive);
    drawModalButton(l.cancel, tr("Cancel"), {1, 1, 1, 1}, cancelLooks,
                    l.cancel.contains(cursorX, cursorY) || g_CheatsCancelHover, g_CheatsCancelActive);
    endTextBox();
}

void renderPauseMenu() {
    beginUi2D(g_WindowWidth, g_WindowHeight);
    renderPauseScreen();
    if (g_AchievementsDialogOpen) renderAchievementsDialog();
    // Drawn after the achievements dialog, in step with the router, which offers input to the
    // confirmation first.
    if (g_CheatsConfirmModalOpen)
        renderCheatsConfirmModal(g_WindowWidth, g_WindowHeight, g_MenuMouseX, g_MenuMouseY);
    // The HUD's banner lies under the veil; what the pause buttons report (saved, failed to
    // save, loaded, language, mode) is shown again on top, where it can be read, clear of
    // the panel's title and mode line.
    const MenuRect p = layoutPauseButtons().panel;
    // The 56 units at scale 1 reach past the title and mode line, whose baselines are at 26 and
    // 46. The clearance is set before the banner is drawn so that it applies to this frame.
    keepBannerClearOf(p.x, p.y, p.w, p.h, 56.0f * menuUiScale());
    renderNotificationBanner();
    endUi2D();
}

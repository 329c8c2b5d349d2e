// settings_dialog.cpp — the settings dialog (state 3): five pages in one centred panel,
// every click cycling a value, applying it at once, storing it and announcing it.
//
// Index
//   [SECTION] State and layout
//   [SECTION] Labels
//   [SECTION] Category, Gameplay and Audio actions
//   [SECTION] Video actions
//   [SECTION] Controls page
//   [SECTION] Input
//   [SECTION] Drawing
#include "ui/menus/settings_dialog.h"
#include "locale/names.h"

#include "core/events.h"
#include "core/app_state.h"
#include "audio/sound_engine.h"
#include "core/key_bindings.h"
#include "environment/clock_weather.h"
#include "graphics/texture_pack.h"
#include "persistence/controls_file.h"
#include "persistence/save_io.h"
#include "persistence/save_slots.h"
#include "persistence/settings.h"
#include "platform/platform.h"
#include "player/health.h"
#include "locale/language.h"
#include "locale/languages.h"
#include "ui/menus/menu_flow.h"
#include "ui/widgets/notification.h"
#include "ui/menus/pause_menu.h"
#include "text/text.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/widgets.h"
#include "ui/menus/window_mode.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

int g_CurrentSettingsMenu = 0;

//-----------------------------------------------------------------------------
// [SECTION] State and layout
//-----------------------------------------------------------------------------

namespace {

constexpr int LABEL_BYTES = 128;
char s_LabelBufs[SETTINGS_BUTTONS][LABEL_BYTES];

// The Controls page lists every action of one view (keys and mouse, or the controller), then
// the row of three: the other view, "Reset to defaults" and "Back".
constexpr int CONTROL_PAGE_BUTTONS = 3;
constexpr int MAX_CONTROL_ROWS = std::max(int(ACTION_COUNT), int(PAD_ACTION_COUNT));
constexpr int MAX_CONTROL_BUTTONS = MAX_CONTROL_ROWS + CONTROL_PAGE_BUTTONS;
MenuButton s_ControlButtons[MAX_CONTROL_BUTTONS];
char s_ControlLabels[MAX_CONTROL_ROWS][LABEL_BYTES];
bool s_ControlsShowPad;   // the controller's view
int s_CaptureAction = -1; // the row waiting for its key or button, -1 for none
bool s_CaptureSecond;     // it waits for the second key

// The actions the page lists now, and where its three page buttons are.
int controlRows() {
    return s_ControlsShowPad ? int(PAD_ACTION_COUNT) : int(ACTION_COUNT);
}
int controlOtherView() {
    return controlRows();
}
int controlReset() {
    return controlRows() + 1;
}
int controlBack() {
    return controlRows() + 2;
}

// The Video page's buttons: one row each, but the pack and its reload share a row.
enum VideoButton : int {
    VIDEO_DISPLAY,
    VIDEO_UI_SCALE,
    VIDEO_SHAKE,
    VIDEO_ZOOM,
    VIDEO_FRAME_RATE,
    VIDEO_BRIGHTNESS,
    VIDEO_MINIMAP,
    VIDEO_TEXTURE_PACK,
    VIDEO_RELOAD_PACK,
    VIDEO_BACK
};
constexpr int VIDEO_ROWS = VIDEO_BACK;    // the reload sits beside the pack
constexpr float VIDEO_PACK_SHARE = 0.66f; // of the row's width, for the pack's name

// Button i of the Video page in panel p: rows of the page's own, tighter rhythm.
MenuRect videoButtonRect(const MenuRect& p, int i) {
    float bw = 0.86f * p.w, left = p.x + (p.w - bw) / 2.0f;
    float pitch = 0.76f / float(VIDEO_ROWS) * p.h, bh = 0.78f * pitch, top = p.y + 0.195f * p.h;
    int row = i <= VIDEO_TEXTURE_PACK ? i : i - 1;
    MenuRect r = {left, top + float(row) * pitch, bw, bh};
    float gap = 0.02f * bw, packW = VIDEO_PACK_SHARE * bw;
    if (i == VIDEO_TEXTURE_PACK) r.w = packW;
    if (i == VIDEO_RELOAD_PACK) {
        r.x = left + packW + gap;
        r.w = bw - packW - gap;
    }
    return r;
}

// Cheats usable: cheats on for this world, or creative mode.
bool cheatsUsable() {
    return g_WorldCheatsEnabled != 0 || g_CurrentMode == 1;
}

// The world's rules can change only while a world that can be saved is being played: the
// world behind the main menu belongs to no slot.
bool worldRulesAvailable() {
    return g_PreviousState == STATE_PAUSED && g_WorldIsSaveable;
}

MenuButton* pageButtons(int page) {
    return page == SETTINGS_PAGE_CONTROLS ? s_ControlButtons : g_SettingsButtons;
}

void clearControlButtonStates() {
    for (MenuButton& b : s_ControlButtons) b.hovered = b.pressed = 0;
}

void goToPage(int page) {
    g_CurrentSettingsMenu = page;
    s_CaptureAction = -1;
    s_ControlsShowPad = false;
    resetAllMenuButtonStates();
    clearControlButtonStates();
}

// The interface click (the engine stays silent while the sound is switched off).
void playClick() {
    playSound(0);
}

} // namespace

MenuRect settingsPanelRect(int width, int height) {
    float W = float(width), H = float(height);
    float pw = std::min(std::max(520.0f, 0.46f * W), 0.94f * W);
    float ph = std::min(std::max(440.0f, 0.74f * H), 0.94f * H);
    return {(W - pw) / 2.0f, (H - ph) / 2.0f, pw, ph};
}

int settingsButtonCount(int page) {
    switch (page) {
        case SETTINGS_PAGE_AUDIO: return 6;
        case SETTINGS_PAGE_VIDEO: return VIDEO_BACK + 1;
        case SETTINGS_PAGE_CONTROLS: return controlRows() + CONTROL_PAGE_BUTTONS;
        default: return 6; // the category page (with Controls), Gameplay
    }
}

MenuRect settingsButtonRect(int width, int height, int page, int i) {
    MenuRect p = settingsPanelRect(width, height);
    float bw = 0.86f * p.w, left = p.x + (p.w - bw) / 2.0f;
    if (page == SETTINGS_PAGE_CONTROLS) {
        // Actions in two columns, the three page buttons side by side on the last row, all
        // sharing the space below the subtitle (the rows get thinner as actions are added;
        // a short list keeps the rhythm of a long one).
        const int actions = controlRows(), columnRows = (actions + 1) / 2;
        const int rows = std::max(columnRows, 8) + 1;
        float pitch = 0.75f * p.h / float(rows);
        float rowH = 0.8f * pitch, gap = 0.2f * pitch, columnGap = 0.02f * p.w;
        if (i >= actions) {
            float third = (bw - 2 * columnGap) / 3.0f;
            return {left + float(i - actions) * (third + columnGap),
                    p.y + 0.2f * p.h + float(rows - 1) * (rowH + gap), third, rowH};
        }
        float columnW = (bw - columnGap) / 2.0f;
        int row = i % columnRows, column = i / columnRows;
        return {left + float(column) * (columnW + columnGap), p.y + 0.2f * p.h + float(row) * (rowH + gap),
                columnW, rowH};
    }
    if (page == SETTINGS_PAGE_VIDEO) return videoButtonRect(p, i);
    bool six = settingsButtonCount(page) >= 6; // six or seven rows: the tighter rhythm
    float bh = (six ? 0.08f : 0.092f) * p.h, gap = (six ? 0.02f : 0.028f) * p.h;
    float top = p.y + (six ? 0.2f : 0.22f) * p.h;
    return {left, top + float(i) * (bh + gap), bw, bh};
}

bool settingsPreviewRect(int width, int height, int pictureW, int pictureH, MenuRect* out) {
    if (pictureW <= 0 || pictureH <= 0) return false;
    MenuRect p = settingsPanelRect(width, height);
    MenuRect pack = videoButtonRect(p, VIDEO_TEXTURE_PACK);
    // Beside the panel, level with the pack's row, as large as the room there allows.
    float room = float(width) - (p.x + p.w), margin = 0.08f * room;
    float side = std::min(0.34f * p.h, room - 2.0f * margin);
    if (side < 48.0f) return false;
    float scale = side / float(std::max(pictureW, pictureH));
    float w = scale * float(pictureW), h = scale * float(pictureH);
    float cy = std::min(pack.y + pack.h * 0.5f, p.y + p.h - h * 0.5f);
    *out = {p.x + p.w + (room - w) * 0.5f, cy - h * 0.5f, w, h};
    return true;
}

float settingsAutoUiScale(int width, int height) {
    return computeUiScale(width > 0 ? width : 1280, height > 0 ? height : 720, 0);
}

//-----------------------------------------------------------------------------
// [SECTION] Labels
//-----------------------------------------------------------------------------

namespace {

const char* hintClick() {
    return tr("Click");
}
const char* onOff(bool on) {
    return on ? tr("ON") : tr("OFF");
}

// A preset's text; a value outside the table reads as preset 0.
using PresetText = const char*; // its English, the catalogue's identifier
template <size_t N> const char* presetText(const PresetText (&table)[N], int preset) {
    return tr(table[(preset >= 0 && size_t(preset) < N) ? preset : 0]);
}
const PresetText MASTER_TEXTS[] = {N_("100%"), N_("75%"), N_("50%"), N_("25%"), N_("0%")};
const PresetText SFX_TEXTS[] = {N_("100%"), N_("80%"), N_("60%"), N_("40%"), N_("20%")};
const PresetText BGM_TEXTS[] = {N_("100%"), N_("80%"), N_("60%"), N_("40%"), N_("20%"), N_("Muted")};
const PresetText SHAKE_TEXTS[] = {N_("Standard (100%)"), N_("Intense (150%)"), N_("Subtle (50%)"),
                                  N_("Off (0%)")};
const PresetText ZOOM_TEXTS[] = {N_("Standard (1.0x)"), N_("Wide (1.25x)"), N_("Ultra-wide (1.5x)"),
                                 N_("Close (0.8x)")};
const PresetText FRAME_RATE_TEXTS[] = {N_("VSync"), N_("60 FPS"), N_("120 FPS"), N_("144 FPS"),
                                       N_("Unlimited")};
const PresetText SCALE_TEXTS[] = {"", N_("100%"), N_("125%"), N_("150%"), N_("200%")};
const PresetText BRIGHTNESS_TEXTS[BRIGHTNESS_PRESETS] = {N_("Moody"), N_("25%"), N_("50%"), N_("75%"),
                                                         N_("Bright")};
const PresetText MINIMAP_TEXTS[] = {N_("OFF"), N_("ON")};
const PresetText CAPTION_TEXTS[] = {N_("OFF"), N_("ON")};

// The UI scale level's text: level 0 prints the automatic scale of the remembered size.
void uiScaleText(char* out, size_t size) {
    if (g_UIScaleLevel >= 1 && g_UIScaleLevel <= 4) {
        std::snprintf(out, size, "%s", presetText(SCALE_TEXTS, g_UIScaleLevel));
        return;
    }
    std::snprintf(out, size, "%s (%.2fx)", tr("Auto"), settingsAutoUiScale(s_ActiveWindowW, s_ActiveWindowH));
}

// Button i of the eight: a literal label.
void setLiteral(int i, const char* label) {
    g_SettingsButtons[i].label = label;
}
// Button i: "%s: %s [%s]" (bracketed = false) or "%s: [%s] [%s]".
void setValueLabel(int i, const char* name, const char* value, const char* hint, bool bracketed = false) {
    std::snprintf(s_LabelBufs[i], LABEL_BYTES, bracketed ? "%s: [%s] [%s]" : "%s: %s [%s]", name, value,
                  hint);
    g_SettingsButtons[i].label = s_LabelBufs[i];
}

const char* backLabel() {
    return tr("⬅ Back to Settings");
}

void labelCategoryPage() {
    setLiteral(0, tr("🎮 Gameplay"));
    setLiteral(1, tr("🔊 Audio Settings"));
    setLiteral(2, tr("🖥️ Video Settings"));
    setLiteral(3, tr("⌨ Controls"));
    setValueLabel(4, tr("🌐 Language"), languageRow(g_CurrentLanguage).ownName, hintClick());
    setLiteral(5, tr("✔ Done & Back"));
}

void labelGameplayPage() {
    const bool usable = cheatsUsable(), world = worldRulesAvailable();
    // Without a world to play (opened from the main menu) nothing here can be clicked, and
    // no hint says otherwise.
    const char* hint = usable && world ? hintClick() : tr("Locked");
    if (!world)
        setValueLabel(0, tr("⚡ Cheats"), usable ? tr("ON") : tr("OFF"), hint, true);
    else if (usable)
        setValueLabel(0, tr("⚡ Cheats"), tr("ON"), tr("Active"), true);
    else
        setValueLabel(0, tr("⚡ Cheats"), tr("OFF"), tr("Click to Enable"), true);
    setValueLabel(1, tr("⏰ Time"), getTimePresetName(), hint);
    setValueLabel(2, tr("🌤️ Weather"), getWeatherName(g_CurrentWeather), hint);
    setValueLabel(3, tr("⚔️ Mode"), g_CurrentMode == 1 ? tr("Creative") : tr("Survival"), hint, true);
    setValueLabel(4, tr("🛡️ Keep Inventory"), onOff(g_KeepInventory != 0), hint, true);
    setLiteral(5, backLabel());
    g_SettingsButtons[0].disabled = world ? 0 : 1;
    for (int i = 1; i <= 4; ++i) g_SettingsButtons[i].disabled = (world && usable) ? 0 : 1;
}

void labelAudioPage() {
    setValueLabel(0, tr("🔊 Sound"), onOff(g_SoundEnabled.load() != 0), hintClick(), true);
    setValueLabel(1, tr("🎚️ Master Volume"), presetText(MASTER_TEXTS, g_MasterVolumePreset),
                  hintClick());
    setValueLabel(2, tr("💥 SFX Volume"), presetText(SFX_TEXTS, g_SfxVolumePreset), hintClick());
    setValueLabel(3, tr("🎵 BGM Volume"), presetText(BGM_TEXTS, g_BgmVolumePreset), hintClick());
    setValueLabel(4, tr("💬 Sound Captions"), presetText(CAPTION_TEXTS, g_SoundCaptionsShown), hintClick(),
                  true);
    setLiteral(5, backLabel());
}

void labelVideoPage() {
    if (g_IsFullscreen) {
        char hint[48];
        const char* key = keyName(g_BoundKeys[ACTION_FULLSCREEN]);
        std::snprintf(hint, sizeof hint, "%s %s", key ? key : "F11", tr("Window"));
        setValueLabel(0, tr("🖥️ Display"), tr("Fullscreen"), hint);
    } else {
        std::snprintf(s_LabelBufs[0], LABEL_BYTES, "%s: %dx%d [%s]", tr("🖥️ Resolution"), g_WindowWidth,
                      g_WindowHeight, hintClick());
        setLiteral(0, s_LabelBufs[0]);
    }
    char scale[48];
    uiScaleText(scale, sizeof scale);
    setValueLabel(1, tr("🔍 UI Scale"), scale, hintClick());
    setValueLabel(2, tr("📳 Screen Shake"), presetText(SHAKE_TEXTS, g_ScreenShakePreset), hintClick());
    setValueLabel(3, tr("🔭 View Zoom"), presetText(ZOOM_TEXTS, g_ViewZoomPreset), hintClick());
    setValueLabel(4, tr("⏱️ Frame Rate"), presetText(FRAME_RATE_TEXTS, g_FrameRatePreset), hintClick());
    setValueLabel(VIDEO_BRIGHTNESS, tr("🔆 Brightness"), presetText(BRIGHTNESS_TEXTS, g_BrightnessPreset),
                  hintClick());
    setValueLabel(VIDEO_MINIMAP, tr("🗺️ Minimap"), presetText(MINIMAP_TEXTS, g_MinimapShown),
                  hintClick(), true);
    setValueLabel(VIDEO_TEXTURE_PACK, tr("🎨 Texture Pack"),
                  g_TexturePackName[0] ? g_TexturePackName : tr("Default"), hintClick());
    setLiteral(VIDEO_RELOAD_PACK, tr("⟳ Reload"));
    setLiteral(VIDEO_BACK, backLabel());
}

// "Jump: Space / K", the second key after the slash; a key another action shares is marked.
void labelKeyRow(int i) {
    const char* name = tr(g_KeyActionDefs[i].nameEn);
    const char* mark = conflictingAction(i) >= 0 ? "⚠ " : "";
    const char* key = getShownKeyName(keyName(g_BoundKeys[i]));
    const char* second = getShownKeyName(keyName(g_SecondKeys[i]));
    if (i == s_CaptureAction && !s_CaptureSecond)
        std::snprintf(s_ControlLabels[i], LABEL_BYTES, "%s: [%s]", name, tr("Press a key…"));
    else if (i == s_CaptureAction)
        std::snprintf(s_ControlLabels[i], LABEL_BYTES, "%s: %s / [%s]", name, key ? key : "?",
                      tr("Press a key…"));
    else if (second)
        std::snprintf(s_ControlLabels[i], LABEL_BYTES, "%s%s: %s / %s", mark, name, key ? key : "?", second);
    else
        std::snprintf(s_ControlLabels[i], LABEL_BYTES, "%s%s: %s", mark, name, key ? key : "?");
}

void labelPadRow(int i) {
    const char* name = tr(g_PadActionDefs[i].nameEn);
    if (i == s_CaptureAction) {
        std::snprintf(s_ControlLabels[i], LABEL_BYTES, "%s: [%s]", name, tr("Press a button…"));
        return;
    }
    const char* mark = conflictingPadAction(i) >= 0 ? "⚠ " : "";
    std::snprintf(s_ControlLabels[i], LABEL_BYTES, "%s%s: %s", mark, name, padButtonName(g_PadButtons[i]));
}

void labelControlsPage() {
    for (int i = 0; i < controlRows(); ++i) {
        if (s_ControlsShowPad)
            labelPadRow(i);
        else
            labelKeyRow(i);
        s_ControlButtons[i].label = s_ControlLabels[i];
    }
    s_ControlButtons[controlOtherView()].label =
        s_ControlsShowPad ? tr("⌨ Keys & Mouse") : tr("🎮 Controller");
    s_ControlButtons[controlReset()].label = tr("↺ Reset to Defaults");
    s_ControlButtons[controlBack()].label = backLabel();
    for (MenuButton& b : s_ControlButtons) b.disabled = 0;
}

} // namespace

MenuButton* layoutSettingsButtons() {
    const int page = g_CurrentSettingsMenu;
    for (MenuButton& b : g_SettingsButtons) b.disabled = 0;
    switch (page) {
        case SETTINGS_PAGE_GAMEPLAY: labelGameplayPage(); break;
        case SETTINGS_PAGE_AUDIO: labelAudioPage(); break;
        case SETTINGS_PAGE_VIDEO: labelVideoPage(); break;
        case SETTINGS_PAGE_CONTROLS: labelControlsPage(); break;
        default: labelCategoryPage(); break;
    }
    MenuButton* buttons = pageButtons(page);
    for (int i = 0; i < settingsButtonCount(page); ++i) {
        MenuRect r = settingsButtonRect(g_WindowWidth, g_WindowHeight, page, i);
        buttons[i].x = r.x;
        buttons[i].y = r.y;
        buttons[i].width = r.w;
        buttons[i].height = r.h;
    }
    return buttons;
}

int settingsButtonAt(int x, int y) {
    MenuButton* buttons = layoutSettingsButtons();
    for (int i = 0; i < settingsButtonCount(g_CurrentSettingsMenu); ++i) {
        const MenuButton& b = buttons[i];
        if (x >= b.x && x <= b.x + b.width && y >= b.y && y <= b.y + b.height) return i;
    }
    return -1;
}

//-----------------------------------------------------------------------------
// [SECTION] Category, Gameplay and Audio actions
//-----------------------------------------------------------------------------

namespace {

void notifyValue(const char* prefix, const char* value, float r, float g, float b) {
    char text[128];
    std::snprintf(text, sizeof text, "%s: %s", prefix, value);
    pushNotificationEvent(text, r, g, b);
}

void leaveDialog() {
    resetAllMenuButtonStates();
    clearControlButtonStates();
    g_CheatsConfirmHover = g_CheatsCancelHover = 0;
    g_CheatsConfirmActive = g_CheatsCancelActive = 0;
    s_CaptureAction = -1;
    g_CurrentState = g_PreviousState;
}

void clickCategory(int i) {
    switch (i) {
        case 0: goToPage(SETTINGS_PAGE_GAMEPLAY); break;
        case 1: goToPage(SETTINGS_PAGE_AUDIO); break;
        case 2: goToPage(SETTINGS_PAGE_VIDEO); break;
        case 3: goToPage(SETTINGS_PAGE_CONTROLS); break;
        case 4: pickNextLanguage(); break;
        default: leaveDialog(); break;
    }
}

// The world keeps its rules: saved at once. The change is announced once it is stored; a
// failed save keeps its own message in the banner instead.
void storeWorldRules(const char* said, float r, float g, float b) {
    if (saveWorldSlot(g_ActiveSaveSlot)) pushNotificationEvent(said, r, g, b);
}

void toggleMode() {
    if (g_CurrentMode == 0) {
        g_WorldCheatsEnabled = 1;
        g_CurrentMode = 1;
        storeWorldRules(tr("Switched to: Creative Mode"), 0.35f, 0.9f, 1.0f);
    } else {
        g_IsCreativeFlying = 0;
        g_CurrentMode = 0;
        storeWorldRules(tr("Switched to: Survival Mode"), 0.35f, 0.95f, 0.45f);
    }
}

void toggleKeepInventory() {
    setKeepInventory(!g_KeepInventory);
    if (g_KeepInventory)
        storeWorldRules(tr("Keep Inventory: Enabled"), 0.4f, 0.9f, 1.0f);
    else
        storeWorldRules(tr("Keep Inventory: Disabled"), 0.4f, 0.9f, 1.0f);
}

void clickGameplay(int i) {
    switch (i) {
        case 0:
            if (cheatsUsable())
                pushNotificationEvent(tr("Cheats are already active in this world!"), 1.0f, 0.85f, 0.3f);
            else
                g_CheatsConfirmModalOpen = 1;
            break;
        case 1:
            cycleTimePreset();
            notifyValue(tr("Time set to"), getTimePresetName(), 1.0f, 0.85f, 0.3f);
            break;
        case 2:
            cycleWeather();
            notifyValue(tr("Weather set to"), getWeatherName(g_CurrentWeather), 0.4f, 0.85f, 1.0f);
            break;
        case 3: toggleMode(); break;
        case 4: toggleKeepInventory(); break;
        default: goToPage(SETTINGS_PAGE_CATEGORY); break;
    }
}

// Writes settings.bin; a failure is what the player reads instead of the new value (the
// value holds for this run all the same). False when it could not be written.
bool storeSettings() {
    if (saveSettings()) return true;
    pushNoticeEvent(MSG_SETTINGS_NOT_SAVED, lastSaveIoError());
    return false;
}

// A preset one step on (wrapping), stored and announced; a volume is also handed to the
// sound engine.
enum PresetKind { PRESET_VIEW, PRESET_VOLUME };
template <size_t N>
void cyclePreset(int* preset, const PresetText (&texts)[N], const char* prefix, float r, float g, float b,
                 PresetKind kind = PRESET_VIEW) {
    *preset = (*preset + 1) % int(N);
    if (*preset < 0) *preset = 0;
    if (kind == PRESET_VOLUME) syncAudioSettings();
    if (storeSettings()) notifyValue(prefix, presetText(texts, *preset), r, g, b);
}

void clickAudio(int i) {
    switch (i) {
        case 0:
            // The switch is not stored: every start has the sound on.
            g_SoundEnabled = g_SoundEnabled.load() ? 0 : 1;
            if (g_SoundEnabled.load())
                pushNotificationEvent(tr("Sound Effects: Enabled"), 0.4f, 0.9f, 1.0f);
            else
                pushNotificationEvent(tr("Sound Effects: Muted"), 0.4f, 0.9f, 1.0f);
            break;
        case 1:
            cyclePreset(&g_MasterVolumePreset, MASTER_TEXTS, tr("Master Volume set to"), 1.0f, 0.85f, 0.3f,
                        PRESET_VOLUME);
            break;
        case 2:
            cyclePreset(&g_SfxVolumePreset, SFX_TEXTS, tr("SFX Volume set to"), 0.4f, 0.85f, 1.0f,
                        PRESET_VOLUME);
            break;
        case 3:
            cyclePreset(&g_BgmVolumePreset, BGM_TEXTS, tr("BGM Volume set to"), 1.0f, 0.85f, 0.3f,
                        PRESET_VOLUME);
            break;
        case 4:
            cyclePreset(&g_SoundCaptionsShown, CAPTION_TEXTS, tr("Sound Captions"), 0.4f, 0.9f, 1.0f);
            break;
        default: goToPage(SETTINGS_PAGE_CATEGORY); break;
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Video actions
//-----------------------------------------------------------------------------

struct ClientSize {
    int width, height;
};
const ClientSize RESOLUTIONS[3] = {{1280, 720}, {1600, 900}, {1920, 1080}};

void enterFullscreen() {
    if (!g_IsFullscreen) toggleFullscreen();
    // The preset says what the window is: one that could not go fullscreen stays windowed.
    if (g_IsFullscreen) g_ResPresetIndex = 3;
}

void announceDisplay() {
    char text[128];
    if (g_IsFullscreen)
        std::snprintf(text, sizeof text, "%s: %s", tr("Switched to"), tr("Borderless Fullscreen"));
    else
        std::snprintf(text, sizeof text, "%s: %dx%d", tr("Resolution changed"), s_ActiveWindowW,
                      s_ActiveWindowH);
    pushNotificationEvent(text, 0.4f, 0.9f, 1.0f);
}

// The next of 1280 x 720, 1600 x 900, 1920 x 1080 and borderless fullscreen; a size the
// display cannot hold becomes fullscreen.
void cycleResolution() {
    int next = (g_ResPresetIndex + 1) % 4;
    if (next < 0) next = 0;
    int screenW = 0, screenH = 0;
    bool known = platformGetDisplaySize(&screenW, &screenH);
    if (next == 3) {
        enterFullscreen();
    } else {
        if (g_IsFullscreen) toggleFullscreen();
        const ClientSize& size = RESOLUTIONS[next];
        if (!known || (screenW >= size.width && screenH >= size.height)) {
            platformSetClientSizeCentred(size.width, size.height);
            s_ActiveWindowW = size.width;
            s_ActiveWindowH = size.height;
            g_ResPresetIndex = next;
            setFontScale(computeFontScale());
        } else {
            enterFullscreen();
        }
    }
    announceDisplay();
}

void cycleUiScale() {
    g_UIScaleLevel = (g_UIScaleLevel + 1) % 5;
    if (g_UIScaleLevel < 0) g_UIScaleLevel = 0;
    setFontScale(computeFontScale());
    if (!storeSettings()) return;
    char text[48];
    uiScaleText(text, sizeof text);
    notifyValue(tr("UI Scale set to"), text, 1.0f, 0.9f, 0.4f);
}

// The next installed pack, and "Default" after the last. A pack that cannot be used is
// refused with its notice; the next click moves on past it rather than trying it again.
void cycleTexturePack() {
    static char s_Refused[TEXTURE_PACK_NAME_BYTES];
    char next[TEXTURE_PACK_NAME_BYTES];
    nextTexturePackName(s_Refused[0] ? s_Refused : g_TexturePackName, next);
    TexturePackResult result = chooseTexturePack(next);
    if (result != PACK_LOADED && result != PACK_GENERATED) {
        std::memcpy(s_Refused, next, sizeof s_Refused);
        return;
    }
    s_Refused[0] = 0;
    notifyValue(tr("Texture Pack set to"), next[0] ? next : tr("Default"), 0.4f, 0.9f, 1.0f);
}

// Reads the chosen pack again from its folder, so an edited atlas shows at once.
void reloadPack() {
    TexturePackResult result = reloadTexturePack();
    if (result != PACK_LOADED && result != PACK_GENERATED) return; // its notice says why
    notifyValue(tr("Texture pack reloaded"), g_TexturePackName[0] ? g_TexturePackName : tr("Default"), 0.4f,
                0.9f, 1.0f);
}

void clickVideo(int i) {
    switch (i) {
        case 0: cycleResolution(); break;
        case 1: cycleUiScale(); break;
        case 2:
            cyclePreset(&g_ScreenShakePreset, SHAKE_TEXTS, tr("Screen Shake set to"), 0.4f, 0.9f, 1.0f);
            break;
        case 3: cyclePreset(&g_ViewZoomPreset, ZOOM_TEXTS, tr("View Zoom set to"), 1.0f, 0.9f, 0.4f); break;
        case 4:
            // The frame loop picks the new cap (and the vsync request) up on its next frame.
            cyclePreset(&g_FrameRatePreset, FRAME_RATE_TEXTS, tr("Frame Rate set to"), 0.4f, 0.9f, 1.0f);
            break;
        case VIDEO_BRIGHTNESS:
            cyclePreset(&g_BrightnessPreset, BRIGHTNESS_TEXTS, tr("Brightness set to"), 1.0f, 0.9f, 0.4f);
            break;
        case VIDEO_MINIMAP:
            cyclePreset(&g_MinimapShown, MINIMAP_TEXTS, tr("Minimap"), 0.4f, 0.9f, 1.0f);
            break;
        case VIDEO_TEXTURE_PACK: cycleTexturePack(); break;
        case VIDEO_RELOAD_PACK: reloadPack(); break;
        default: goToPage(SETTINGS_PAGE_CATEGORY); break;
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Controls page
//-----------------------------------------------------------------------------

const char* actionName(int action) {
    return tr(g_KeyActionDefs[action].nameEn);
}

void storeControls(char* text, size_t size) {
    if (!saveControls()) {
        size_t used = std::strlen(text);
        std::snprintf(text + used, size - used, "%s", tr(" (not saved!)"));
    }
}

void announceBinding(const char* text, int conflict, const char* otherName) {
    char said[200];
    if (conflict >= 0)
        std::snprintf(said, sizeof said, tr("%s (also used by %s)"), text, otherName);
    else
        std::snprintf(said, sizeof said, "%s", text);
    storeControls(said, sizeof said);
    pushNotificationEvent(said, conflict >= 0 ? 1.0f : 0.4f, conflict >= 0 ? 0.75f : 0.9f,
                          conflict >= 0 ? 0.35f : 1.0f);
}

// The key (or mouse button) the player pressed for the action the page waits for. Escape
// cancels; for a second key it clears it.
void captureKey(int vk) {
    const int action = s_CaptureAction;
    const bool second = s_CaptureSecond;
    if (vk == VK_ESCAPE) {
        s_CaptureAction = -1;
        if (second && g_SecondKeys[action]) {
            bindSecondKey(action, 0);
            char text[160];
            std::snprintf(text, sizeof text, tr("%s: second key cleared"), actionName(action));
            announceBinding(text, -1, nullptr);
        } else {
            pushNotificationEvent(tr("Key binding cancelled"), 0.75f, 0.85f, 0.95f);
        }
        return;
    }
    if (!isBindableKey(vk)) {
        pushNotificationEvent(tr("This key cannot be bound"), 1.0f, 0.5f, 0.5f);
        return; // still waiting
    }
    int other = second ? bindSecondKey(action, vk) : bindActionKey(action, vk);
    s_CaptureAction = -1;
    char text[160];
    std::snprintf(text, sizeof text, "%s: %s", actionName(action), getShownKeyName(keyName(vk)));
    announceBinding(text, other, other >= 0 ? actionName(other) : nullptr);
}

void capturePadButton(int button) {
    const int action = s_CaptureAction;
    int other = bindPadButton(action, button);
    if (other == -2) return; // no such button: still waiting
    s_CaptureAction = -1;
    char text[160];
    std::snprintf(text, sizeof text, "%s: %s", tr(g_PadActionDefs[action].nameEn), padButtonName(button));
    announceBinding(text, other, other >= 0 ? tr(g_PadActionDefs[other].nameEn) : nullptr);
}

void clickControls(int i, bool second) {
    if (i < controlRows()) {
        s_CaptureAction = i;
        s_CaptureSecond = second && !s_ControlsShowPad;
    } else if (i == controlOtherView()) {
        s_ControlsShowPad = !s_ControlsShowPad;
        s_CaptureAction = -1;
        clearControlButtonStates();
    } else if (i == controlReset()) {
        resetKeyBindings();
        char text[160];
        std::snprintf(text, sizeof text, "%s", tr("Keys reset to defaults"));
        storeControls(text, sizeof text);
        pushNotificationEvent(text, 1.0f, 0.85f, 0.3f);
    } else {
        goToPage(SETTINGS_PAGE_CATEGORY);
    }
}

void runButton(int page, int i) {
    switch (page) {
        case SETTINGS_PAGE_GAMEPLAY: clickGameplay(i); break;
        case SETTINGS_PAGE_AUDIO: clickAudio(i); break;
        case SETTINGS_PAGE_VIDEO: clickVideo(i); break;
        case SETTINGS_PAGE_CONTROLS: clickControls(i, false); break;
        default: clickCategory(i); break;
    }
}

} // namespace

bool isSettingsKeyCaptureOpen() {
    return g_CurrentState == STATE_SETTINGS && g_CurrentSettingsMenu == SETTINGS_PAGE_CONTROLS &&
           s_CaptureAction >= 0;
}

bool captureSettingsPadButton(int button) {
    if (!isSettingsKeyCaptureOpen() || !s_ControlsShowPad) return false;
    capturePadButton(button);
    return true;
}

//-----------------------------------------------------------------------------
// [SECTION] Input
//-----------------------------------------------------------------------------

// The category page's language button and the pause menu's: the next of the languages.
void pickNextLanguage() {
    g_CurrentLanguage = nextLanguage(g_CurrentLanguage);
    if (!storeSettings()) return;
    char said[96];
    std::snprintf(said, sizeof said, tr("Language set to: %s"), languageRow(g_CurrentLanguage).ownName);
    pushNotificationEvent(said, 1.0f, 0.85f, 0.3f);
}

void openSettingsDialog(int from) {
    g_PreviousState = from;
    g_CurrentState = STATE_SETTINGS;
    goToPage(SETTINGS_PAGE_CATEGORY);
}

namespace {

void pressAt(int x, int y) {
    g_MenuMouseX = x;
    g_MenuMouseY = y;
    s_CaptureAction = -1; // a click ends a wait for a key (or starts another)
    const int page = g_CurrentSettingsMenu;
    int hit = settingsButtonAt(x, y);
    if (hit < 0) return;
    MenuButton& b = pageButtons(page)[hit];
    if (b.disabled) {
        if (page == SETTINGS_PAGE_GAMEPLAY && !worldRulesAvailable())
            pushNotificationEvent(tr("Open a world to change its rules"), 1.0f, 0.5f, 0.5f);
        else
            pushNotificationEvent(tr("Cheats are disabled for this world!"), 1.0f, 0.5f, 0.5f);
        return;
    }
    b.pressed = 1;
    playClick();
    runButton(page, hit);
}

// A right click on a keys-and-mouse row waits for its second key.
void pressSecondAt(int x, int y) {
    g_MenuMouseX = x;
    g_MenuMouseY = y;
    int hit = settingsButtonAt(x, y);
    if (g_CurrentSettingsMenu != SETTINGS_PAGE_CONTROLS || s_ControlsShowPad || hit < 0 ||
        hit >= controlRows())
        return;
    playClick();
    clickControls(hit, true);
}

void hoverAt(int x, int y) {
    g_MenuMouseX = x;
    g_MenuMouseY = y;
    MenuButton* buttons = layoutSettingsButtons();
    for (int i = 0; i < settingsButtonCount(g_CurrentSettingsMenu); ++i) {
        MenuButton& b = buttons[i];
        bool inside = x >= b.x && x <= b.x + b.width && y >= b.y && y <= b.y + b.height;
        b.hovered = (inside && !b.disabled) ? 1 : 0;
    }
}

void pressEscape() {
    if (g_CurrentSettingsMenu == SETTINGS_PAGE_CATEGORY) {
        leaveDialog();
        return;
    }
    goToPage(SETTINGS_PAGE_CATEGORY);
    playClick();
}

// The cheats confirmation on top of the Gameplay page: confirming unlocks the world's rules
// at once, and the world keeps them.
bool routeCheatsConfirmation(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    int cheatsBefore = g_WorldCheatsEnabled;
    handleCheatsConfirmModalInput(message, wParam, lParam);
    if (!cheatsBefore && g_WorldCheatsEnabled && worldRulesAvailable()) saveWorldSlot(g_ActiveSaveSlot);
    return true;
}

} // namespace

bool handleSettingsInput(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (g_CheatsConfirmModalOpen) return routeCheatsConfirmation(message, wParam, lParam);
    if (isSettingsKeyCaptureOpen() && !s_ControlsShowPad) {
        bool down;
        int button = mouseMessageKey(message, wParam, &down);
        if (message == WM_KEYDOWN) {
            if (!(lParam & KEY_REPEAT_BIT)) captureKey(int(wParam));
            return true;
        }
        if (button) {
            if (down) captureKey(button); // a mouse button binds like a key
            return true;
        }
    }
    if (message == WM_KEYDOWN && isSettingsKeyCaptureOpen()) { // the controller view: Esc cancels
        if (wParam == VK_ESCAPE) s_CaptureAction = -1;
        return true;
    }
    switch (message) {
        case WM_LBUTTONDOWN: pressAt(mouseX(lParam), mouseY(lParam)); return true;
        case WM_RBUTTONDOWN: pressSecondAt(mouseX(lParam), mouseY(lParam)); return true;
        case WM_LBUTTONUP:
            for (MenuButton& b : g_SettingsButtons) b.pressed = 0;
            for (MenuButton& b : s_ControlButtons) b.pressed = 0;
            return true;
        case WM_MOUSEMOVE: hoverAt(mouseX(lParam), mouseY(lParam)); return true;
        case WM_KEYDOWN:
            if (wParam != VK_ESCAPE) return false;
            pressEscape();
            return true;
        default: return false;
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Drawing
//-----------------------------------------------------------------------------

namespace {

struct PageTitle {
    const char* titleEn; // the catalogue's identifiers
    const char* subtitleEn;
};
const PageTitle PAGE_TITLES[] = {
    {N_("Settings"), N_("Select category to adjust gameplay, audio & display")},
    {N_("Gameplay Settings"), N_("Configure cheats, time, weather, mode & keep inventory")},
    {N_("Audio Settings"), N_("Configure master, sound effects & BGM volume")},
    {N_("Video Settings"), N_("Configure resolution, UI scale, shake, zoom, brightness & textures")},
    {N_("Controls"), N_("Click: key or mouse button · Right-click: second key · Esc cancels or clears")},
};

void drawBackground() {
    const float W = float(g_WindowWidth), H = float(g_WindowHeight);
    if (g_PreviousState == STATE_PAUSED) {
        fillRect2D(0, 0, W, H, 0, 0, 0, 0.72f); // over the frozen world and HUD
    } else {
        menuDrawProceduralTwilightBackdrop(W, H, 0.65f);
    }
}

void drawPanelAndTitles(const MenuRect& p) {
    const float s = menuUiScale();
    menuFill(p, {0.12f, 0.14f, 0.18f, 0.96f});
    menuDrawBorder(p.x, p.y, p.w, p.h, 0.35f, 0.45f, 0.58f, 2.0f);
    menuDrawBorder(p.x + 3 * s, p.y + 3 * s, p.w - 6 * s, p.h - 6 * s, 1.0f, 0.82f, 0.2f, 1.5f);
    int page = std::clamp(g_CurrentSettingsMenu, 0, int(SETTINGS_PAGE_CONTROLS));
    const PageTitle& t = PAGE_TITLES[page];
    const char* title = tr(t.titleEn);
    const char* subtitle = tr(page == SETTINGS_PAGE_CONTROLS && s_ControlsShowPad
                                  ? N_("Click an action, then press its controller button (Esc cancels)")
                                  : t.subtitleEn);
    const float room = p.w - 24 * s;
    beginTextBox(p.x, p.y, p.w, p.h);
    int titleSize = fittingTextSize(title, 21, 1, room, 12);
    int subtitleSize = fittingTextSize(subtitle, 17, 0, room, 10);
    menuText(p.x + (p.w - measureTextWidth(title, titleSize, 1)) / 2, p.y + 0.07f * p.h, title,
             {1.0f, 0.85f, 0.25f, 1}, titleSize, 1);
    menuText(p.x + (p.w - measureTextWidth(subtitle, subtitleSize, 0)) / 2, p.y + 0.13f * p.h, subtitle,
             {0.75f, 0.85f, 0.95f, 1}, subtitleSize, 0);
    endTextBox();
}

// The shown pack's preview.png beside the Video page, framed.
void drawPackPreview() {
    const TexturePackPreview& preview = texturePackPreview();
    MenuRect r;
    if (!settingsPreviewRect(g_WindowWidth, g_WindowHeight, preview.width, preview.height, &r)) return;
    menuFill({r.x - 4, r.y - 4, r.w + 8, r.h + 8}, {0.12f, 0.14f, 0.18f, 0.96f});
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, preview.texture);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(r.x, r.y);
    glTexCoord2f(preview.u1, 0);
    glVertex2f(r.x + r.w, r.y);
    glTexCoord2f(preview.u1, preview.v1);
    glVertex2f(r.x + r.w, r.y + r.h);
    glTexCoord2f(0, preview.v1);
    glVertex2f(r.x, r.y + r.h);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    menuDrawBorder(r.x - 4, r.y - 4, r.w + 8, r.h + 8, 1.0f, 0.82f, 0.2f, 1.5f);
}

// A row whose key another action shares gets a red frame (its label carries the mark too).
void outlineConflicts(const MenuButton* buttons) {
    for (int i = 0; i < controlRows(); ++i) {
        bool conflict = s_ControlsShowPad ? conflictingPadAction(i) >= 0 : conflictingAction(i) >= 0;
        if (conflict)
            menuDrawBorder(buttons[i].x, buttons[i].y, buttons[i].width, buttons[i].height, 1.0f, 0.3f, 0.25f,
                           2.0f);
    }
}

} // namespace

void renderSettingsDialog() {
    beginUi2D(g_WindowWidth, g_WindowHeight);
    drawBackground();
    const MenuRect panel = settingsPanelRect(g_WindowWidth, g_WindowHeight);
    drawPanelAndTitles(panel);
    beginTextBox(panel.x, panel.y, panel.w, panel.h); // the titles, the preview's name, the buttons
    if (g_CurrentSettingsMenu == SETTINGS_PAGE_VIDEO) drawPackPreview();
    MenuButton* buttons = layoutSettingsButtons();
    for (int i = 0; i < settingsButtonCount(g_CurrentSettingsMenu); ++i)
        menuDrawVarnholtButtonFitted(buttons[i]);
    if (g_CurrentSettingsMenu == SETTINGS_PAGE_CONTROLS) outlineConflicts(buttons);
    endTextBox();
    if (g_CheatsConfirmModalOpen)
        renderCheatsConfirmModal(g_WindowWidth, g_WindowHeight, g_MenuMouseX, g_MenuMouseY);
    keepBannerClearOf(panel.x, panel.y, panel.w, panel.h, 0.16f * panel.h); // below the titles
    renderNotificationBanner(); // every click announces its value here
    endUi2D();
}

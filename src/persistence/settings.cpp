// settings.cpp — reading and writing "settings.bin", with the range rule of each field.
#include "persistence/settings.h"

#include "core/app_state.h"
#include "core/events.h"
#include "persistence/save_io.h"
#include "core/language.h"

int g_MasterVolumePreset = 0;
int g_SfxVolumePreset = 0;
int g_BgmVolumePreset = 0;
int g_FrameRatePreset = 0;
int g_BrightnessPreset = 0;
int g_MinimapShown = 0;
int g_SoundCaptionsShown = 0;
static AudioVolumeHooks s_AudioVolumeHooks = {nullptr, nullptr, nullptr};

namespace {

// The fields after the magic, in file order, with the number of values each accepts.
struct SettingField {
    int* value;
    uint32_t limit;           // accepted: 0 .. limit - 1
    int (*stored)(int value); // the word written for the value; null: the value itself
};

// The language is kept twice. The first word stays 0 Chinese or 1 English, as every reader of
// the file has known it: a later language is written there as English, the nearest such a
// reader can show. The last word holds the language itself; an older file ends before it and
// keeps the first word's, and an out-of-range one leaves the first word's standing.
const SettingField s_SettingFields[] = {
    {&g_CurrentLanguage, 2, twoLanguageWord},
    {&g_UIScaleLevel, 5, nullptr},
    {&g_MasterVolumePreset, 5, nullptr},
    {&g_SfxVolumePreset, 5, nullptr},
    {&g_BgmVolumePreset, 6, nullptr},
    {&g_ScreenShakePreset, 4, nullptr},
    {&g_ViewZoomPreset, 4, nullptr},
    // Added after the first seven: an older file ends before it and keeps the default.
    {&g_FrameRatePreset, 5, nullptr},
    {&g_CurrentLanguage, LANGUAGE_COUNT, nullptr},
    {&g_BrightnessPreset, BRIGHTNESS_PRESETS, nullptr},
    {&g_MinimapShown, 2, nullptr},
    {&g_SoundCaptionsShown, 2, nullptr},
};
constexpr int SETTING_FIELD_COUNT = int(sizeof s_SettingFields / sizeof s_SettingFields[0]);
static_assert(4 + 4 * SETTING_FIELD_COUNT == SETTINGS_FILE_SIZE,
              "the file is the magic and one word a setting");

uint32_t readU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Master presets 1..4, effects presets 1..4, music presets 1..5 (as a factor of its 0.28).
const float s_MasterScales[] = {1.0f, 0.75f, 0.5f, 0.25f, 0.0f};
const float s_SfxScales[] = {1.0f, 0.8f, 0.6f, 0.4f, 0.2f};
const float s_BgmFactors[] = {1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f};

template <size_t N> float presetScale(const float (&table)[N], int preset) {
    return (preset >= 0 && size_t(preset) < N) ? table[preset] : table[0];
}

} // namespace

float masterVolumeScale(int preset) {
    return presetScale(s_MasterScales, preset);
}
float sfxVolumeScale(int preset) {
    return presetScale(s_SfxScales, preset);
}
float bgmVolumeScale(int preset) {
    return 0.28f * presetScale(s_BgmFactors, preset);
}

void installAudioVolumeHooks(const AudioVolumeHooks& hooks) {
    s_AudioVolumeHooks = hooks;
}

void syncAudioSettings() {
    const AudioVolumeHooks& h = s_AudioVolumeHooks;
    if (h.master) h.master(masterVolumeScale(g_MasterVolumePreset));
    if (h.sfx) h.sfx(sfxVolumeScale(g_SfxVolumePreset));
    if (h.bgm) h.bgm(bgmVolumeScale(g_BgmVolumePreset));
}

bool saveSettings() {
    uint8_t bytes[SETTINGS_FILE_SIZE] = {'T', 'T', 'E', 'S'};
    for (int i = 0; i < SETTING_FIELD_COUNT; ++i) {
        const SettingField& field = s_SettingFields[i];
        uint32_t v = uint32_t(field.stored ? field.stored(*field.value) : *field.value);
        uint8_t* p = bytes + 4 + 4 * i;
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
        p[2] = uint8_t(v >> 16);
        p[3] = uint8_t(v >> 24);
    }
    return writeFileDurably(SETTINGS_FILE_NAME, bytes, sizeof bytes, false, nullptr);
}

bool applySettingsBytes(const uint8_t* data, size_t size, bool* refused) {
    bool uiScaleSet = false;
    if (refused) *refused = true;
    if (!data || size < 4 || data[0] != 'T' || data[1] != 'T' || data[2] != 'E' || data[3] != 'S')
        return false;
    if (refused) *refused = false;
    for (int i = 0; i < SETTING_FIELD_COUNT; ++i) {
        size_t at = 4 + 4 * size_t(i);
        if (size < at + 4) break; // a short file simply lacks the later fields
        uint32_t v = readU32(data + at);
        if (v >= s_SettingFields[i].limit) { // out of range: the old value stays
            if (refused) *refused = true;
            continue;
        }
        *s_SettingFields[i].value = int(v);
        if (s_SettingFields[i].value == &g_UIScaleLevel) uiScaleSet = true;
    }
    syncAudioSettings(); // nothing is installed yet at start-up
    return uiScaleSet;
}

bool loadSettings() {
    uint8_t bytes[SETTINGS_FILE_SIZE];
    size_t size;
    if (!readWholeFile(SETTINGS_FILE_NAME, bytes, sizeof bytes, &size)) return false;
    bool refused = false;
    bool uiScaleSet = applySettingsBytes(bytes, size, &refused);
    // A file that is not the game's, or a value no setting has, is said once: those settings
    // are at their defaults now, and the next change writes a good file.
    if (refused) pushNoticeEvent(MSG_SETTINGS_RESET);
    return uiScaleSet;
}

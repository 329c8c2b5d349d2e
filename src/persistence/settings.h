// settings.h — the user settings and their file "settings.bin" in the working directory
// (the magic and one word each, then the frame-rate cap, the language of five, the brightness,
// the minimap and the sound captions): written whole and durably after every change, read once
// at start-up.
#pragma once

#include <cstddef>
#include <cstdint>

// The volume presets (the others live with their owners: g_CurrentLanguage, g_UIScaleLevel,
// g_ScreenShakePreset, g_ViewZoomPreset).
extern int g_MasterVolumePreset; // 0..4
extern int g_SfxVolumePreset;    // 0..4
extern int g_BgmVolumePreset;    // 0..5
// The frame-rate cap: 0 VSync, 1 60, 2 120, 3 144 frames a second, 4 unlimited.
extern int g_FrameRatePreset;
// The brightness: 0 Moody (the world's own light) .. BRIGHTNESS_PRESETS - 1 Bright.
constexpr int BRIGHTNESS_PRESETS = 5;
extern int g_BrightnessPreset;
// Whether the HUD shows the minimap of the explored area (off at first).
extern int g_MinimapShown;
// Whether the HUD names the sounds it plays (off at first).
extern int g_SoundCaptionsShown;

constexpr const char* SETTINGS_FILE_NAME = "settings.bin";
constexpr size_t SETTINGS_FILE_SIZE = 52;

// Writes the file from the current globals (values as they are). False when the disk failed;
// the settings stay in effect for this run either way.
bool saveSettings();
// Reads the file and applies every field that is there and in range; a bad field keeps the
// value the setting had (its default at start-up), and the fields after it are still read;
// a file not of the game's or with a bad field is said once (MSG_SETTINGS_RESET). True when
// the UI scale field was taken: the caller rescales the text (loadAndApplySettings in
// app/startup.h).
bool loadSettings();
// Applies a settings file's bytes (what loadSettings does once the file is read); *refused
// (when given) tells whether the file was foreign or a field was out of range.
bool applySettingsBytes(const uint8_t* data, size_t size, bool* refused = nullptr);

// The scale each preset stands for (preset 0 and anything out of range: full volume).
float masterVolumeScale(int preset);
float sfxVolumeScale(int preset);
float bgmVolumeScale(int preset);

// The sound engine's three volume setters: the one seam between the settings and audio,
// wired once at start-up by app (after the settings are loaded) so that the settings need
// not know audio. Until then (and for a null member) a volume goes nowhere.
struct AudioVolumeHooks {
    void (*master)(float scale);
    void (*sfx)(float scale);
    void (*bgm)(float scale);
};
void installAudioVolumeHooks(const AudioVolumeHooks& hooks);
// Hands each volume preset's scale to its installed setter (after any volume change).
void syncAudioSettings();

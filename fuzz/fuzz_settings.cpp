// fuzz_settings.cpp — the settings loader under any bytes: every setting stays in its range
// (the language among the five the game speaks).
#include <cstdint>
#include <cstdlib>

#include "core/app_state.h"
#include "persistence/settings.h"
#include "core/language.h"

// Treats one fuzz input as the bytes of a settings file. Each run clears the settings globals,
// hands the bytes to the loader and then tests what it left behind; a value out of range ends the
// process, which the fuzzer records as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The globals outlive a run, so without this reset a value left by one input could make a
    // later one fail, and the failure would not repeat alone.
    g_CurrentLanguage = g_UIScaleLevel = g_MasterVolumePreset = g_SfxVolumePreset = g_BgmVolumePreset = 0;
    g_ScreenShakePreset = g_ViewZoomPreset = g_FrameRatePreset = g_BrightnessPreset = g_MinimapShown = 0;
    g_SoundCaptionsShown = 0;
    applySettingsBytes(data, size);
    bool inRange = g_CurrentLanguage >= 0 && g_CurrentLanguage < LANGUAGE_COUNT && g_UIScaleLevel >= 0 &&
                   g_UIScaleLevel <= 4 && g_MasterVolumePreset >= 0 && g_MasterVolumePreset <= 4 &&
                   g_SfxVolumePreset >= 0 && g_SfxVolumePreset <= 4 && g_BgmVolumePreset >= 0 &&
                   g_BgmVolumePreset <= 5 && g_ScreenShakePreset >= 0 && g_ScreenShakePreset <= 3 &&
                   g_ViewZoomPreset >= 0 && g_ViewZoomPreset <= 3 && g_FrameRatePreset >= 0 &&
                   g_FrameRatePreset <= 4 && g_BrightnessPreset >= 0 &&
                   g_BrightnessPreset < BRIGHTNESS_PRESETS && (g_MinimapShown == 0 || g_MinimapShown == 1) &&
                   (g_SoundCaptionsShown == 0 || g_SoundCaptionsShown == 1);
    if (!inRange) std::abort();
    return 0;
}

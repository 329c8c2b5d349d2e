// app_state.cpp — the application and view records' globals, the UI scale rule and the view
// presets.
#include "core/app_state.h"

#include <algorithm>

int g_CurrentState = STATE_MAIN_MENU;
int g_PreviousState = STATE_MAIN_MENU;
uint32_t g_LastSpacePressTick = 0;
int g_WindowWidth = 1280, g_WindowHeight = 720;

uint8_t g_Keys[256];
uint8_t g_MouseLeft, g_MouseRight;
uint8_t g_MouseRightPressed;
int g_MouseScreenX, g_MouseScreenY;
uint8_t g_ShowHelp;
uint8_t g_IsFullscreen;
int g_GamepadsConnected;
int g_ResPresetIndex;
int g_ViewZoomPreset;
int g_ScreenShakePreset;

float g_FontScale = 1.0f;
int g_UIScaleLevel = 0;
int s_ActiveWindowW, s_ActiveWindowH;

float computeUiScale(int width, int height, int uiScaleLevel) {
    float heightFactor = height / 720.0f;
    float widthFactor = width / 1200.0f;
    float base = 1.0f;
    // Automatic scale follows height from 720 pixels up, stopping at 2.5; shorter windows keep 1.
    if (heightFactor >= 1.0f) base = std::min(heightFactor, 2.5f);
    static const float PRESETS[] = {1.0f, 1.25f, 1.5f, 2.0f};
    if (uiScaleLevel >= 1 && uiScaleLevel <= 4) base = PRESETS[uiScaleLevel - 1];
    if (widthFactor < 1.0f) widthFactor = 1.0f;
    // Width caps even a fixed preset: at 1920x1080, level 0 gives 1.5, but level 4 asks for 2.0
    // and gets 1920 / 1200 = 1.6.
    return std::min(widthFactor, base);
}

float computeFontScale() {
    // Until a positive size is recorded, 1280x720 stands in.
    int w = s_ActiveWindowW > 0 ? s_ActiveWindowW : 1280;
    int h = s_ActiveWindowH > 0 ? s_ActiveWindowH : 720;
    return std::clamp(computeUiScale(w, h, g_UIScaleLevel), 0.7f, 3.0f);
}

// Zoom (camera distance factor) and shake factor of the four view presets; any other
// value behaves as preset 0.
namespace {
struct ViewPreset {
    float zoom;
    float shake;
};
const ViewPreset VIEW_PRESETS[4] = {{1.0f, 1.0f}, {1.25f, 1.5f}, {1.5f, 0.5f}, {0.8f, 0.0f}};
const ViewPreset& viewPreset(int preset) {
    return VIEW_PRESETS[(preset >= 0 && preset < 4) ? preset : 0];
}
} // namespace

float viewZoomFactor(int preset) {
    return viewPreset(preset).zoom;
}
float screenShakeFactor(int preset) {
    return viewPreset(preset).shake;
}

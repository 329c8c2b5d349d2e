// camera.cpp — the view record, the flight lead of the view and the cursor's world position: the inverse of
// the world camera at the block plane, with the field of view and zoom the renderer uses.
#include "graphics/camera.h"
#include "graphics/world_render.h"

#include <algorithm>

#include "player/player.h"

ViewState g_ViewState;
float& g_CamX = g_ViewState.camX;
float& g_CamY = g_ViewState.camY;
uint32_t& g_AtlasTex = g_ViewState.atlasTex;
float& g_ScreenShakeTimer = g_ViewState.shakeTimer;
float& g_ScreenShakeIntensity = g_ViewState.shakeIntensity;

namespace {
// tan(27.5°): half the 55° vertical field of view.
constexpr float HALF_FOV_TANGENT = 0.52056706f;
} // namespace

void leadCameraForFlight(float dt) {
    const Player& p = g_Player;
    float camT = std::min(1.0f, 5.0f * dt);
    g_CamX += ((p.facingRight ? p.x + 2.5f : p.x - 2.5f) - g_CamX) * camT;
    g_CamY += (p.y + 1.2f - g_CamY) * camT;
    g_CamY = std::max(8.0f, g_CamY);
}

void screenToWorld(int sx, int sy, float* wx, float* wy) {
    float w = g_WindowWidth > 0 ? float(g_WindowWidth) : 1280.0f;
    float h = g_WindowHeight > 0 ? float(g_WindowHeight) : 720.0f;
    float halfHeight = CAMERA_DISTANCE * viewZoomFactor(g_ViewZoomPreset) * HALF_FOV_TANGENT;
    *wy = (1.0f - 2.0f * sy / h) * halfHeight + g_CamY;
    *wx = (w / h) * halfHeight * (2.0f * sx / w - 1.0f) + g_CamX;
}

void worldToScreen(float wx, float wy, int* sx, int* sy) {
    float w = g_WindowWidth > 0 ? float(g_WindowWidth) : 1280.0f;
    float h = g_WindowHeight > 0 ? float(g_WindowHeight) : 720.0f;
    float halfHeight = CAMERA_DISTANCE * viewZoomFactor(g_ViewZoomPreset) * HALF_FOV_TANGENT;
    *sx = int(((wx - g_CamX) / ((w / h) * halfHeight) + 1.0f) * w / 2.0f);
    *sy = int((1.0f - (wy - g_CamY) / halfHeight) * h / 2.0f);
}

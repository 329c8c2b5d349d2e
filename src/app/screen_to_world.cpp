// screen_to_world.cpp — the cursor's world position: the inverse of the world camera at the
// block plane, with the same field of view and zoom the renderer uses.
#include "app/game_state.h"
#include "app/window_proc.h"
#include "graphics/camera.h"

namespace {
// tan(27.5°): half the 55° vertical field of view.
constexpr float kHalfFovTangent = 0.52056706f;
constexpr float kCameraDistance = 16.0f;
} // namespace

void screenToWorld(int sx, int sy, float* wx, float* wy) {
    float w = g_WindowWidth > 0 ? float(g_WindowWidth) : 1280.0f;
    float h = g_WindowHeight > 0 ? float(g_WindowHeight) : 720.0f;
    float halfHeight = kCameraDistance * viewZoomFactor(g_ViewZoomPreset) * kHalfFovTangent;
    *wy = (1.0f - 2.0f * sy / h) * halfHeight + g_CamY;
    *wx = (w / h) * halfHeight * (2.0f * sx / w - 1.0f) + g_CamX;
}

void worldToScreen(float wx, float wy, int* sx, int* sy) {
    float w = g_WindowWidth > 0 ? float(g_WindowWidth) : 1280.0f;
    float h = g_WindowHeight > 0 ? float(g_WindowHeight) : 720.0f;
    float halfHeight = kCameraDistance * viewZoomFactor(g_ViewZoomPreset) * kHalfFovTangent;
    *sx = int(((wx - g_CamX) / ((w / h) * halfHeight) + 1.0f) * w / 2.0f);
    *sy = int((1.0f - (wy - g_CamY) / halfHeight) * h / 2.0f);
}

// camera.h — the view record (where the one view looks, how it shakes, the atlas it draws
// with), how the view leads a flying player, and the cursor's world position under it.
#pragma once

#include <cstdint>

#include "core/app_state.h"

// The view record: as long-lived as the window, never reset with a world (the menus' drift
// and the play frame's follow move it; the drain starts a shake). Nothing below presentation
// reads it: the step places the weather's drops around the player, not the camera.
struct ViewState {
    float camX, camY;
    uint32_t atlasTex;
    float shakeTimer, shakeIntensity;
};
extern ViewState g_ViewState;
// The view's centre on the block plane (world units): followed by the play frame, drifted by
// the menus.
extern float &g_CamX, &g_CamY;
extern uint32_t& g_AtlasTex; // GL texture of the atlas; 0 draws untextured
extern float &g_ScreenShakeTimer, &g_ScreenShakeIntensity;

// Creative flight: the view leads the flyer a little in the direction it faces (a play
// frame, before updateCameraFollow).
void leadCameraForFlight(float dt);
// Client pixels to world units on the block plane (the screen shake is not applied).
void screenToWorld(int sx, int sy, float* wx, float* wy);
// The inverse: the client pixel over a world point on the block plane.
void worldToScreen(float wx, float wy, int* sx, int* sy);

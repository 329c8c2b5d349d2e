// camera.h — the view's centre on the block plane (g_CamX, g_CamY in core/app_state.h): how
// it leads a flying player, and the cursor's world position under it.
#pragma once

#include "core/app_state.h"

// Creative flight: the view leads the flyer a little in the direction it faces (a play
// frame, before updateCameraFollow).
void leadCameraForFlight(float dt);
// Client pixels to world units on the block plane (the screen shake is not applied).
void screenToWorld(int sx, int sy, float* wx, float* wy);
// The inverse: the client pixel over a world point on the block plane.
void worldToScreen(float wx, float wy, int* sx, int* sy);

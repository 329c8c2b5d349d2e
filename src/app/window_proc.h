// window_proc.h — the window procedure: every input message is routed here, to the open
// panel, the chat, the menus or the gameplay keys; plus the cursor-to-world mapping.
#pragma once

#include <cstdint>

// Handles one message; returns 0 for handled messages (unhandled ones also return 0: there
// is no default procedure behind the platform layer).
intptr_t WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam);
// Switches between windowed and borderless fullscreen.
void toggleFullscreen();
// The creative double tap on Space (a fresh press, not a key repeat); true when it
// turned flight on.
bool handleCreativeSpaceTap(intptr_t lParam);
// Client pixels to world units on the block plane (the screen shake is not applied).
void screenToWorld(int sx, int sy, float* wx, float* wy);
// The inverse: the client pixel over a world point on the block plane.
void worldToScreen(float wx, float wy, int* sx, int* sy);

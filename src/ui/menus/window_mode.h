// window_mode.h — the window's two modes: windowed and borderless fullscreen.
#pragma once

// Switches between windowed and borderless fullscreen.
void toggleFullscreen();
// A new client size (WM_SIZE, a mode switch): the viewport and the UI scale follow it; a
// minimised window (0 x 0) keeps the last real size.
void applyClientSize(int width, int height);

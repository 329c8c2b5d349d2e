// menu_flow.h — the one input router of every screen outside play and of the pause screen,
// and the screen changes between them.
#pragma once

#include <cstdint>

extern int g_MenuMouseX, g_MenuMouseY; // last cursor position the menus saw, client pixels
extern int g_CreateWorldMode;          // 0 survival, 1 creative: the create-world dialog's mode

// Routes one window message to the open modal, dialog or screen; 1 when it was consumed.
uint8_t handleMenuInput(uint32_t message, uintptr_t wParam, intptr_t lParam);

// Every screen change made by the menus: the new state, with every button flag cleared.
// The first change to play in a run shows the welcome line.
void changeMenuScreen(int state);
extern uint8_t g_WelcomeShown; // the welcome line has been shown this run

// The 2D interface scale of the remembered window size (1280 x 720 when none is known).
float menuUiScale();

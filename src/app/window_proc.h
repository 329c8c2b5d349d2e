// window_proc.h — the window procedure: every input message is routed here, to the open
// panel, the chat, the menus or the gameplay keys.
#pragma once

#include <cstdint>

// Handles one message; returns 0 for handled messages (unhandled ones also return 0: there
// is no default procedure behind the platform layer).
intptr_t WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam);
// The first step of every message: a key or button let go (or the focus lost) is released
// here, whoever then takes the message, so no panel has to release held input itself.
void trackHeldInput(uint32_t message, uintptr_t wParam);
// The creative double tap on Space (a fresh press, not a key repeat); true when it
// turned flight on.
bool handleCreativeSpaceTap(intptr_t lParam);

// gamepad.h — the game controller: its messages turned into the keys, clicks and pointer
// moves the rest of the game already understands, in play and in every menu and panel.
//
// In play: left stick walks (and flies in creative), A jumps, the right stick aims the
// cursor around the player within reach, right trigger mines, left trigger places or uses,
// the bumpers change the hotbar slot, X crafting, Y inventory, Start pauses, Back help (the
// buttons of those play actions are the player's to move, on the Controls page).
// Elsewhere: the D-pad and the left stick move the pointer between the screen's buttons and
// slots, A presses, B goes back.
#pragma once

#include <cstdint>

#include "core/app_state.h" // g_GamepadsConnected

// Takes a WM_GAMEPAD_* message; false for every other message.
bool routeGamepadMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
// Once a frame: the sticks' held state (walking, aiming, menu steps) for dt seconds.
void updateGamepad(float dt);
// Whether the controller's input now goes to the world rather than a menu or panel.
bool gamepadPlaysWorld();
// Forgets every held stick, trigger and button (a controller went away).
void resetGamepadState();

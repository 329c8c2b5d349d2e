// player_input.h — turns the window procedure's held keys, buttons, cursor and one-key
// requests into the play frame's PlayerCommand.
#pragma once

#include "player/command.h"

// The one-key actions the window procedure asked for since the last command (respawn, the
// next weather); readPlayerCommand hands them on once and clears them.
extern PlayerCommand g_NextCommand;

// The held movement keys and buttons, the slot in hand, the one-key actions and the aim:
// the cursor's point on the block plane under the camera the player saw last frame (what
// was clicked on), or none while the crafting panel or the creative library owns the mouse.
PlayerCommand readPlayerCommand();

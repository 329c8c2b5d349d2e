// player_input.h — turns the window procedure's held keys and buttons into the play frame's
// PlayerCommand, and hands back what the interaction consumed.
#pragma once

#include "player/command.h"

// The held movement keys, the buttons and whether a panel owns the pointer. The aim is left
// at 0: the view moves during the frame, so aimPlayerCommand places it just before use.
PlayerCommand readPlayerCommand();
// Puts the cursor's point on the block plane, under the camera as it is now, into command.
void aimPlayerCommand(PlayerCommand* command);
// After the interaction: a right button that did its one action must be let go first.
void applyConsumedInput(const PlayerCommand& command);

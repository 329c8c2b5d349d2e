// command.h — what the player asks of one play frame: the held movement keys, the mouse
// buttons, the hotbar slot in hand and the aim point on the block plane. The window
// procedure's state (or a peer, or a replay) becomes one of these; the movement and the
// interaction read nothing else.
#pragma once

#include <cstdint>

struct PlayerCommand {
    uint8_t moveLeft, moveRight; // the walk keys held (A / Left, D / Right unless rebound)
    uint8_t up;                  // jump or up held: jump, swim up, fly up
    uint8_t down;                // down held: swim down, fly down
    uint8_t descend;             // fly-down held (Shift unless rebound)
    uint8_t mineHeld;            // left button held
    uint8_t useHeld;             // right button held, or a quick right click not yet played
    uint8_t pointerTaken;        // a panel owns the pointer: the world gets no clicks
    uint8_t chestPanelOpen;      // the chest panel shows g_ActiveChestX/Y
    int8_t slot = -1;            // the hotbar slot to hold, 0..8 (-1: keep the one in hand)
    float aimX, aimY;            // the cursor on the block plane, world units
    // Set by the interaction when the right button did its one action (placing, opening,
    // eating): the button must be let go before it acts again.
    uint8_t useConsumed;
};

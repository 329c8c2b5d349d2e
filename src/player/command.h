// command.h — what the player asks of one play frame: the held movement keys, the mouse
// buttons, the hotbar slot in hand, the aim point on the block plane and the one-key
// actions. The window procedure's state (or a peer, or a replay) becomes one of these; the
// step reads nothing else of the player's input.
#pragma once

#include <cmath>
#include <cstdint>

struct PlayerCommand {
    uint8_t moveLeft, moveRight; // the walk keys held (A / Left, D / Right unless rebound)
    uint8_t up;                  // jump or up held: jump, swim up, fly up
    uint8_t down;                // down held: swim down, fly down
    uint8_t descend;             // fly-down held (Shift unless rebound)
    uint8_t mineHeld;            // left button held
    uint8_t useHeld;             // right button held, or a quick right click not yet played
    uint8_t usePressed;          // the right button went down since the last command
    int8_t slot = -1;            // the hotbar slot to hold, 0..8 (-1: keep the one in hand)
    // The cursor on the block plane, world units; NaN while the pointer is not on the world
    // (something in front of it owns the mouse): then the world gets no click or aim.
    float aimX, aimY;
    // The centre of the view the player saw (world units): the weather keeps its drops around
    // it. NaN (a peer, the host, a test's bare command): around the body, where a view rests.
    float viewX = NAN, viewY = NAN;
    // One-key actions, each once.
    uint8_t respawn;     // a dead body respawns; a living one returns to the surface (creative)
    uint8_t nextWeather; // the weather steps on to the next state
};

// Whether the command points at the world at all.
inline bool commandAims(const PlayerCommand& c) {
    return c.aimX == c.aimX && c.aimY == c.aimY; // NaN is unequal to itself
}

// player.h — the local player's body record. Positions in blocks (y up, feet at y),
// velocities in blocks per second, times in seconds.
#pragma once

#include <cstdint>

struct BagHolder;

struct Player {
    float x;             // horizontal centre of the body
    float y;             // bottom of the feet
    float vx, vy;        // blocks per second, vy positive upward
    float width;         // 0.76
    float height;        // 1.8
    uint8_t onGround;    // standing on a solid cell
    uint8_t facingRight; // 1 facing +x
    float moveSpeed;     // blocks per second
    float jumpSpeed;     // blocks per second
    float walkPhase;     // leg-swing phase for the avatar
    float health;
    float maxHealth;
    float hurtCooldown;   // seconds of immunity left
    float timeSinceHurt;  // seconds since the last damage
    float regenTextTimer; // seconds since the last regeneration text
    uint8_t isDead;
    float deathTime; // seconds since death
    float deathFall; // fall-over progress 0..1
    float fallPeakY; // highest y since the last landing
    float bowCharge; // 0..1
    uint8_t isDrawingBow;
};

// A reference into the session record (state/records.h).
extern Player& g_Player;

// Where the local player holds the bag: its feet and facing, for the inventory and crafting.
BagHolder playerBagHolder();

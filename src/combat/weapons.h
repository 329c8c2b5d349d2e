// weapons.h — the player's weapons: melee, the bow and its arrows, sticky bombs and their
// blast (what they do to a mob is mobs/mob_combat.h).
#pragma once

#include <cstdint>

#include "mobs/mob_combat.h"

struct Arrow {
    uint8_t active;
    float x, y;
    float vx, vy;
    float life; // seconds left: 8 in flight, 60 once stuck
    uint8_t stuck;
    float angle;   // flight direction in degrees, for drawing
    float damage;  // on a hit
    float gravity; // blocks per second squared
    uint8_t critical;
    uint8_t armed; // has left the shooter's body: only then can it hurt the shooter
};

struct StickyBomb {
    uint8_t active;
    float x, y;
    float vx, vy;
    uint8_t stuck;
    float fuse;      // seconds to the blast
    float tickTimer; // seconds to the next tick
    float spin;      // drawing rotation, degrees
};

constexpr int MAX_ARROWS = 32;
constexpr int MAX_STICKY_BOMBS = 32;
constexpr float BLAST_BLOCK_RADIUS = 3.2f;

// The world record's combat part: what the player has in flight, stuck and charging, and
// the timers of the player's attacks. The names below are references into it.
struct CombatState {
    Arrow arrows[MAX_ARROWS];
    StickyBomb stickyBombs[MAX_STICKY_BOMBS];
    float stickyBombCharge;
    uint8_t stickyBombCharging;
    float attackCooldown;
    float arrowNoticeTimer;
};

extern Arrow (&g_Arrows)[MAX_ARROWS];
extern StickyBomb (&g_StickyBombs)[MAX_STICKY_BOMBS];
extern float& g_StickyBombCharge;     // 0..1
extern uint8_t& g_StickyBombCharging; // a throw is being charged
extern float& g_AttackCooldown;       // seconds before the next melee hit
extern float& g_ArrowNoticeTimer;     // repeat timer of the no-arrows banner

// The player's arrows, bombs and charge state (a world change).
void clearPlayerProjectiles();

// The tool in hand loses one point of durability; a worn-out one breaks (its sound and
// EVENT_TOOL_BROKE). A tool that mined a block or a weapon that struck, in survival.
void wearHeldTool();

// ---- The player's weapons (driven by the interaction step) ----------------------------------
// The melee step with the item `held` toward the world point (wx, wy): counts the cooldown
// down and, with the left button held, strikes. True when something was struck.
bool updateMeleeAttack(float dt, int held, bool leftHeld, float wx, float wy);
// The bow in hand: charging while the left button is held, the shot on release.
void updateBowInput(float dt, bool bowInHand, bool leftHeld, float wx, float wy);
// The sticky bomb in hand: charging while a button is held, the throw when both are up.
// True on the frame a bomb was thrown (the caller restarts the swing).
bool updateStickyBombInput(float dt, bool bombInHand, bool anyHeld, float wx, float wy);
// Lets go of a bomb's charge and a bow's draw without a throw or a shot: the hands stopped
// playing the world (death, a panel, the pause screen), and the release that follows is
// not the player letting fly.
void cancelHeldCharges();
// Resets the melee cooldown and the no-arrows timer (the host's world arriving, a test).
void resetCombatTimers();

// Player arrows in flight and stuck, then the bombs (after the mobs in the player's step).
void updatePlayerArrows(float dt);
void updateStickyBombs(float dt);
// The blast at (bx, by): blocks by hardness and distance, mobs and the player.
void explodeAt(float bx, float by);

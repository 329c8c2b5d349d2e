// combat.h — everything that hurts a mob and what it leaves behind: melee, the bow and its
// arrows, sticky bombs and their blast, the archers' arrows, hit resolution, death with loot
// and achievements, and the host's side of a LAN client's attack.
#pragma once

#include <cstdint>

#include "core/names.h"

struct Mob;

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

struct MobArrow {
    float x, y;
    float vx, vy;
    float life;
    uint8_t active;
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
constexpr int MAX_MOB_ARROWS = 32;
constexpr int MAX_STICKY_BOMBS = 32;
constexpr float MOB_REACH = 7.7f; // a strike lands only this close to the striker's middle
constexpr float BLAST_BLOCK_RADIUS = 3.2f;
constexpr float BLAST_BODY_RADIUS = 4.5f;

extern Arrow g_Arrows[MAX_ARROWS];
extern MobArrow g_MobArrows[MAX_MOB_ARROWS];
extern StickyBomb g_StickyBombs[MAX_STICKY_BOMBS];
extern float g_StickyBombCharge;     // 0..1
extern uint8_t g_StickyBombCharging; // a throw is being charged

// Pool resets: the mob arrows (with the mob pool), and the player's arrows, bombs and
// charge state (a world change).
void clearMobArrows();
void clearPlayerProjectiles();

// Damage factor of a mob's armour tier (1 none .. 0.6 diamond).
float mobArmorFactor(int armorTier);

// Strikes the point (x, y) for a source whose feet are at (sourceX, sourceY). Nothing past
// 7.7 from the source's middle. Returns 1 when a mob was struck.
int checkMobAttack(float x, float y, float damage, float playerX, float playerY);
int checkMobAttackEx(float x, float y, float damage, float knockback, float sourceX, float sourceY);
// Kills the mob: sound, particles, achievements, loot; frees its slot.
void killMobWithLoot(Mob* mob);
// The floating text of a kind's loot line (0 its first, 1 its second), in both languages.
NamePair lootLineNames(int mobKind, int line);
// Host: a client struck mob `mobIndex` (damage before armour, direction +1 / -1).
void onLanAttackMob(int mobIndex, float damage, float direction);

// An archer's shot from (x, y) toward (tx, ty); false when no record was free or the aim
// is degenerate.
bool shootMobArrow(float x, float y, float tx, float ty, bool facingRight);
// Moves the archers' arrows; they hurt the local player whose feet are at (playerX, playerY).
void updateMobArrows(float dt, float playerX, float playerY);

// ---- The player's weapons (driven by the interaction step) ----------------------------------
// The melee step with the item `held` toward the world point (wx, wy): counts the cooldown
// down and, with the left button held, strikes. True when something was struck.
bool updateMeleeAttack(float dt, int held, bool leftHeld, float wx, float wy);
// The bow in hand: charging while the left button is held, the shot on release.
void updateBowInput(float dt, bool bowInHand, bool leftHeld, float wx, float wy);
// The sticky bomb in hand: charging while a button is held, the throw when both are up.
// True on the frame a bomb was thrown (the caller restarts the swing).
bool updateStickyBombInput(float dt, bool bombInHand, bool anyHeld, float wx, float wy);
// Resets the melee cooldown and the no-arrows timer (a new world, a test).
void resetCombatTimers();

// Player arrows in flight and stuck, then the bombs (after the mobs in the player's step).
void updatePlayerArrows(float dt);
void updateStickyBombs(float dt);
// The blast at (bx, by): blocks by hardness and distance, mobs and the player.
void explodeAt(float bx, float by);

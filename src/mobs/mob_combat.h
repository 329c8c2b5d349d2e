// mob_combat.h — what hurts a mob and what it leaves behind: hit resolution, mob armour,
// death with loot, the blast's share on the mobs, the archers' arrows and the host's side of
// a LAN client's attack.
#pragma once

#include <cstdint>

struct Mob;

struct MobArrow {
    float x, y;
    float vx, vy;
    float life;
    uint8_t active;
};

constexpr int MAX_MOB_ARROWS = 32;
constexpr float MOB_REACH = 7.7f; // a strike lands only this close to the striker's middle
constexpr float BLAST_BODY_RADIUS = 4.5f;

extern MobArrow (&g_MobArrows)[MAX_MOB_ARROWS]; // a reference into the world record

// The mob arrows' pool reset (with the mob pool).
void clearMobArrows();

// What stops an arrow or a bomb: a solid cell, or the world's sides and floor; above the
// top row is open sky, so a shot fired up falls back.
bool projectileBlocked(float x, float y);
// How many pieces a flight of (dx, dy) in one frame takes so that no piece is longer than
// half a block: a slow frame cannot carry a projectile through a one-block wall.
int projectilePieces(float dx, float dy);

// Damage factor of a mob's armour tier (1 none .. 0.6 diamond).
float mobArmorFactor(int armorTier);

// Strikes the point (x, y) for a source whose feet are at (sourceX, sourceY). Nothing past
// 7.7 from the source's middle. Returns 1 when a mob was struck.
int checkMobAttack(float x, float y, float damage, float playerX, float playerY);
int checkMobAttackEx(float x, float y, float damage, float knockback, float sourceX, float sourceY);
// Kills the mob: sound, particles, achievements, loot; frees its slot.
void killMobWithLoot(Mob* mob);
// Whether this game's pool mirrors a LAN host's (set by the step each frame): a blow or a
// blast here then only shows and goes to the host; a mob dies when the host says so, and
// its loot and achievement come to the game whose blow it was (lan_mobs).
extern uint8_t g_MobPoolMirrored;
// Host: a client struck mob `mobIndex` (damage before armour, direction +1 / -1). A mob it
// kills dies without loot or achievement here: those belong to the striker's game.
void onLanAttackMob(int mobIndex, float damage, float direction);
// The blast at (bx, by) on every mob within BLAST_BODY_RADIUS: loss by distance, the throw
// away from it, the number, and death with loot.
void blastMobs(float bx, float by);

// An archer's shot from (x, y) toward (tx, ty); false when no record was free or the aim
// is degenerate.
bool shootMobArrow(float x, float y, float tx, float ty, bool facingRight);
// Moves the archers' arrows; they hurt the local player whose feet are at (playerX, playerY).
void updateMobArrows(float dt, float playerX, float playerY);

// The floating text of a kind's loot line (0 its first, 1 its second), its English.
const char* lootLineEn(int mobKind, int line);

// records.h — the world and session records: every piece of state that belongs to the world
// in memory or to the player's session in it, each a struct composed of its folders' parts,
// and their resets. The game's names (g_World, g_Player, g_CurrentMode, ...) are references
// into these two objects, declared in their own folders' headers and bound in records.cpp.
#pragma once

#include <cstdint>

#include "environment/clock_weather.h"
#include "items/inventory.h"
#include "combat/interaction.h"
#include "combat/weapons.h"
#include "mobs/mob_combat.h"
#include "mobs/mobs.h"
#include "player/health.h"
#include "player/physics.h"
#include "player/player.h"
#include "progress/achievements.h"
#include "world/blocks.h"
#include "world/effects.h"
#include "world/explored.h"
#include "world/upkeep.h"

// The world in memory: what a new world or a load replaces whole. A fresh value is an empty,
// ungrown 512-column survival world at 08:00 that may not be saved.
struct WorldState {
    WorldGrid grid;
    WorldUpkeep upkeep;
    ExploredMap explored;
    EffectPools effects;
    MobPool mobs;
    MobArrow mobArrows[MAX_MOB_ARROWS]; // the archers' arrows in flight
    CombatState combat;
    WorldClock clock;
    char name[64];
    int mode;   // 0 survival, 1 creative
    int cheats; // 1 locks the world's achievements
    bool saveable;
};

// The player's session in that world: the body, the bag, progress, health, the hand's
// interaction and motion, creative flight and the item panel's timer. A fresh value holds a
// zero body, which whoever enters the world places.
struct SessionState {
    Player player;
    BagState bag;
    ProgressState progress;
    HealthState health;
    InteractionState interaction;
    MotionState motion;
    uint8_t creativeFlying;
    float hotbarInfoTimer = 3.0f;
};

extern WorldState g_WorldState;
extern SessionState g_SessionState;

// The world record to its fresh value. A chest panel open over the old grid is told to close.
// Whoever enters the world then sets what it sets: width, name, seed and the grown grids,
// mode and cheats, whether it may be saved.
void resetWorldRecord();
// The session record to its fresh value, the body included: whoever enters the world places
// it (resetPlayerForNewWorld, resetPlayerAtProgramStart, or the save image).
void resetSessionRecord();

// mobs.h — the living things of a world: the mob record and its fixed pool of 32, the
// twelve kinds with their sizes and health, spawning around the player and at a new world's
// start, the per-frame update (or the mirror's, on a LAN client), and the hooks through which
// this game's strikes reach remote players.
#pragma once

#include <cstdint>

#include "core/messages.h"

enum MobKind : int {
    MOB_SLIME = 0,
    MOB_CAVE_BAT = 1,
    MOB_ZOMBIE = 2,
    MOB_SHEEP = 3,
    MOB_COW = 4,
    MOB_PIG = 5,
    MOB_RABBIT = 6,
    MOB_SKELETON = 7,
    MOB_CAVE_SPIDER = 8,
    MOB_GHOST = 9,
    MOB_MAGMA_SLIME = 10,
    MOB_SKELETON_ARCHER = 11,
    MOB_KIND_COUNT = 12,
};

// The kind sets a kind belongs to (MobKindDef::sets).
enum MobKindSet : uint8_t { MOB_HOSTILE = 1, MOB_FLYING = 2, MOB_PASSIVE = 4, MOB_BURNS = 8 };

// How a kind moves and acts each frame (mob_behaviour.cpp holds one update per behaviour).
enum MobBehaviour : uint8_t {
    MOB_BEHAVES_SLIME,
    MOB_BEHAVES_BAT,
    MOB_BEHAVES_ZOMBIE,
    MOB_BEHAVES_FARM_ANIMAL,
    MOB_BEHAVES_RABBIT,
    MOB_BEHAVES_SKELETON,
    MOB_BEHAVES_SPIDER,
    MOB_BEHAVES_GHOST,
    MOB_BEHAVES_ARCHER,
};

struct MobRgb {
    float r, g, b;
};
// One stack or two a kind leaves, and the floating line that says so.
struct MobLootLine {
    int id1, count1, id2, count2;
    const char* en; // the catalogue's identifier of the line
    MobRgb colour;
};

// One row of the kinds table (mob_kinds.cpp), indexed by kind.
struct MobKindDef {
    int kind; // its own kind: the table's order is checked against it
    float width, height, health;
    uint8_t sets; // MobKindSet bits
    MobBehaviour behaviour;
    MobRgb hit, death; // the bursts of a hit and a death
    int hurtSound;     // -1 none
    float contactDamage;
    bool contactArmed;   // the weapon bonus applies to the contact
    int contactSound;    // -1 none
    int lootFirstChance; // percent for `loot` over `rareLoot`; 100 always
    MobLootLine loot, rareLoot;
    const char* deathEn; // the death line of its touch (null: it never kills)
};
extern const MobKindDef g_MobKinds[MOB_KIND_COUNT];
// The death cause of a kind's touch (and of the archers' arrows: the archer's).
inline DeathCause deathByMob(int kind) {
    return DeathCause(DEATH_BY_MOB + kind);
}
// The row of a kind; null outside the table.
const MobKindDef* mobKindDef(int kind);

struct Mob {
    float x;  // horizontal centre, blocks
    float y;  // feet; the body spans y .. y + height
    float z;  // drawing depth
    float vx; // blocks per second
    float vy; // blocks per second, positive upward
    int kind; // MobKind
    float health;
    float maxHealth;
    float animTimer;      // slimes: countdown to the next jump; others: a running clock
    float stateTimer;     // seconds left in the current behaviour state
    float soundTimer;     // seconds to the next ambient call
    float actionTimer;    // skeleton swing wind-up, spider leap cool-down, archer draw
    float attackCooldown; // seconds before this mob may hurt the player again
    uint8_t facingRight;
    int state;       // behaviour state, meaning per kind
    float hurtFlash; // seconds of red tint left
    uint8_t active;
    float width;
    float height;
    uint8_t onGround;
    int armorTier;  // 0 none, 1 wood, 2 iron, 3 gold, 4 diamond
    int weaponTier; // 0 none, 1..4; an archer's bow counts as 1
    int armorItem;  // item id of the worn piece, 0 none
    int weaponItem; // item id of the carried weapon, 0 none
};

constexpr int MAX_MOBS = 32;
constexpr int MOB_SPAWN_CAP = 16;         // no spawn attempt with this many alive
constexpr float SAFE_ZONE_RADIUS = 25.0f; // hostile mobs never come closer to the spawn point

// The world record's mob part; the two names below are references into it.
struct MobPool {
    Mob mobs[MAX_MOBS];
    float spawnTimer;
};

extern Mob (&g_Mobs)[MAX_MOBS];
extern float& g_MobSpawnTimer; // seconds toward the next spawn attempt

// Kind sets.
bool isHostileMobKind(int kind); // bats, zombies, kinds 7..11 (slimes do not count)
bool isFlyingMobKind(int kind);  // bats and ghosts
bool isPassiveMobKind(int kind); // sheep, cows, pigs, rabbits
bool burnsInDaylight(int kind);  // zombies, skeletons, ghosts, archers
bool isSlimeMobKind(int kind);   // the kinds that move as slimes (green and magma)

// The spawn point hostile mobs keep away from: the world's middle column, two above its
// surface (87 when the middle column lies outside the world).
void mobSafeZoneCentre(float* cx, float* cy);
bool isInSafeZone(float x, float y); // distance 25 or less

// Empties the mob and mob-arrow pools and zeroes the spawn timer.
void initMobs();
// Health, size, state and the kind's own timers from the kinds table.
void initMobDimensions(Mob* mob, int kind);
// Places a mob of `kind` at (x, y) when the place allows it; silent otherwise or when full.
void spawnMob(float x, float y, int kind);
// One spawn attempt around the player (at most one mob); nothing with 16 or more alive.
void spawnMobs(float playerX, float playerY, int totalCount, int hostileCount);
// Up to five slimes near the middle of a freshly generated world.
void spawnInitialSlimes();
// Active mobs, and the active hostile ones.
int countActiveMobs();
int countHostileMobs();

// The whole per-frame update of the pool against the local player at (playerX, playerY).
void updateMobs(float dt, float playerX, float playerY);
// The per-frame update of a pool that mirrors another game's mobs (a LAN client's): their
// arrows fly and their looks run on, but nothing is computed; the host's syncs move them.
void updateMobMirror(float dt, float playerX, float playerY);

// ---- Remote players ------------------------------------------------------------------------
// Strikes on remote players, tried before mobs; installed by the LAN layer once at start-up
// (null: none). They return true when a player was struck.
typedef bool (*LanMeleeHook)(float targetX, float targetY, float damage, float knockback);
typedef bool (*LanArrowHook)(float x, float y, float vx, float damage);
extern LanMeleeHook g_LanMeleeRemotePlayer;
extern LanArrowHook g_LanArrowHitsRemotePlayer;

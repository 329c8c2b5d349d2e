// mobs.cpp — the mob pool, the kinds table and everything that brings a mob into the world:
// the once-a-second attempt by zone, the place checks, rare equipment and the first slimes of
// a new world.
#include "mobs/mobs.h"

#include <cmath>
#include <cstring>

#include "core/random.h"
#include "mobs/mob_combat.h"
#include "world/blocks.h"
#include "world/ids.h"
#include "world/upkeep.h"
#include "environment/clock_weather.h"

// Both hooks start as null because globals without an initialiser are zeroed, and null means there
// are no remote players to strike.
LanMeleeHook g_LanMeleeRemotePlayer;
LanArrowHook g_LanArrowHitsRemotePlayer;

namespace {

// The rare equipment roll of zombies and skeletons: q = rand() % 1000 below `below`.
struct EquipmentRoll {
    // Exclusive upper bound of a cumulative threshold; a row's own chance is this minus the bound
    // of the row before it.
    int below;
    int tier;
    // Only one of the two pieces is worn, picked by a second roll.
    int helmet, chestplate;
    int sword;
};
// Bounds must rise from row to row, since the first match wins. Out of 1000, q 0..2 gives tier 4
// (0.3%), 3..17 tier 3 (1.5%), 18..47 tier 2 (3%), 48..127 tier 1 (8%), and the remaining 87.2%
// get nothing. A larger bound placed first would hide the rows after it.
const EquipmentRoll EQUIPMENT_ROLLS[] = {
    {3, 4, 132, 133, ITEM_DIAMOND_SWORD},
    {18, 3, ITEM_GOLD_HELMET, ITEM_GOLD_CHESTPLATE, ITEM_GOLD_SWORD},
    {48, 2, 128, 129, ITEM_IRON_SWORD},
    {128, 1, ITEM_WOOD_HELMET, 121, ITEM_WOOD_SWORD},
};

int randPercent() {
    return gameRand() % 100;
}

// A cell a body collides with: outside the world's columns (and below row 0) is solid,
// above the top row is open sky.
bool bodySolid(int x, int y) {
    // Tested before isSolidBlock so that a body at the top of the world still finds headroom;
    // columns outside the world do not get this exception.
    if (y >= WORLD_HEIGHT && x >= 0 && x < g_CurWorldWidth) return false;
    return isSolidBlock(x, y) != 0;
}

// Writes only what the mob receives, so it relies on spawnMob having zeroed the record: tier 0 and
// item 0 then mean no equipment.
void giveEquipment(Mob* m) {
    if (m->kind != MOB_ZOMBIE && m->kind != MOB_SKELETON && m->kind != MOB_SKELETON_ARCHER) return;
    bool archer = m->kind == MOB_SKELETON_ARCHER;
    // The bow is given before the roll, so an archer that wins no armour still carries one; the
    // later archer test keeps a sword from replacing it.
    if (archer) {
        m->weaponItem = ITEM_BOW;
        m->weaponTier = 1;
    }
    int q = gameRand() % 1000;
    for (const EquipmentRoll& roll : EQUIPMENT_ROLLS) {
        if (q >= roll.below) continue;
        m->armorTier = roll.tier;
        m->armorItem = gameRand() % 2 == 0 ? roll.helmet : roll.chestplate;
        if (!archer) {
            m->weaponItem = roll.sword;
            m->weaponTier = roll.tier;
        }
        return;
    }
}

// The first row at or below `startRow` (down to `lowest`) where a mob of `flyer` kind may
// stand or hover in column `column`; -1 when none.
int findPlaceRow(int column, int startRow, int lowest, bool flyer) {
    for (int row = startRow; row >= lowest; --row) {
        if (!isInsideWorld(column, row)) continue;
        // A walker needs a solid cell with two open ones above it, and its feet go into the first
        // open one. A solid startRow can therefore yield startRow + 1.
        if (bodySolid(column, row) && !bodySolid(column, row + 1) && !bodySolid(column, row + 2))
            return row + 1;
        // A flyer also accepts any two open cells, so in open air it gets startRow itself instead
        // of the floor below.
        if (flyer && !bodySolid(column, row) && !bodySolid(column, row + 1)) return row;
    }
    return -1;
}

int pickDeepKind() {
    int p = randPercent();
    if (p < 50) return MOB_MAGMA_SLIME;
    if (p < 75) return MOB_SKELETON;
    // The bound is inclusive: 75..87 makes 13% bats and leaves 12% for ghosts.
    if (p <= 87) return MOB_CAVE_BAT;
    return MOB_GHOST;
}

int pickSkeletonOrArcher() {
    // A fresh roll, independent of the caller's: the cavern's 30% band splits into 12% archers and
    // 18% plain skeletons.
    return randPercent() < 40 ? MOB_SKELETON_ARCHER : MOB_SKELETON;
}

int pickCavernKind(float playerY) {
    int p = randPercent();
    // Below row 39 ghosts take 0..24, which cuts the spiders' share from 45% to 20%; the later
    // bands are unchanged.
    if (playerY < 39.0f && p <= 24) return MOB_GHOST;
    if (p < 45) return MOB_CAVE_SPIDER;
    if (p < 75) return pickSkeletonOrArcher();
    if (p < 88) return MOB_CAVE_BAT;
    return MOB_ZOMBIE;
}

void spawnDeep(int column, float playerY, int hostileCount) {
    // The limit lets an attempt through with 8 hostile mobs alive, so a ninth can still appear.
    if (hostileCount > 8) return;
    int kind = pickDeepKind();
    // Starts 6 rows below to 5 above the player: at playerY 10.5, a roll of 0 gives row 4 and a
    // roll of 11 gives row 15.
    int start = int(std::floor(playerY + float(gameRand() % 12) - 6.0f));
    start = start < 3 ? 3 : start > 25 ? 25 : start;
    int row = findPlaceRow(column, start, 3, isFlyingMobKind(kind));
    if (row < 0 || isInSafeZone(column + 0.5f, float(row))) return;
    spawnMob(column + 0.5f, float(row), kind);
}

void spawnCavern(int column, float playerY, int hostileCount) {
    if (hostileCount > 8) return;
    int kind = pickCavernKind(playerY);
    int start = int(std::floor(playerY + float(gameRand() % 14) - 7.0f));
    // Keeps the search inside the cavern rows: a player at 54.9 with the highest roll would start
    // at row 60 and is brought back to 54.
    start = start < 24 ? 24 : start > 54 ? 54 : start;
    bool flyer = isFlyingMobKind(kind);
    int row = findPlaceRow(column, start, 24, flyer);
    if (row < 0) return;
    // Only the first place is judged: a bright spot ends the attempt.
    if (getMobSpawnLightLevel(column, row) >= (flyer ? 0.28f : 0.35f)) return;
    if (isInSafeZone(column + 0.5f, float(row))) return;
    spawnMob(column + 0.5f, float(row), kind);
}

void spawnSurface(int column, int hostileCount, float daylight, bool dark) {
    int surface = g_SurfaceHeight[column];
    int place = -1;
    // Searches downward, so the highest standing place within 6 rows of the surface wins.
    for (int r = surface + 6; r >= surface - 6; --r) {
        if (r < 2 || r > 124) continue;
        if (bodySolid(column, r) && !bodySolid(column, r + 1) && !bodySolid(column, r + 2)) {
            place = r + 1;
            break;
        }
    }
    if (place < 0) return;
    float x = column + 0.5f, y = float(place);
    int p = randPercent(), kind;
    // By day the shares are 28% sheep, 26% cows, 20% pigs, 16% rabbits and 10% slimes.
    if (daylight >= 0.35f) {
        kind = p < 28 ? MOB_SHEEP : p < 54 ? MOB_COW : p < 74 ? MOB_PIG : p < 90 ? MOB_RABBIT : MOB_SLIME;
    } else if (isInSafeZone(x, y) || hostileCount > 8) {
        // None of these kinds is in the hostile set, so the safe zone does not stop them and they
        // do not add to the hostile count.
        kind = p < 40 ? MOB_SHEEP : p < 75 ? MOB_COW : MOB_SLIME;
    } else if (p < 30 && dark) {
        kind = MOB_GHOST;
        // Lifts the ghost off the ground. From place 70 it becomes 71.2, so spawnMob tests rows 71
        // and 72; the loop above only proved 70 and 71 open, and a low ceiling can still refuse
        // the ghost.
        y += 1.2f;
    } else if (p < 55) {
        // When it is not fully dark, the ghosts' rolls 0..29 fall through to here, raising zombies
        // from 25% to 55%.
        kind = MOB_ZOMBIE;
    } else if (p < 75) {
        kind = pickSkeletonOrArcher();
    } else {
        kind = p < 90 ? MOB_CAVE_SPIDER : MOB_SLIME;
    }
    spawnMob(x, y, kind);
}

} // namespace

namespace {
bool inKindSet(int kind, uint8_t set) {
    const MobKindDef* def = mobKindDef(kind);
    // True when the kind has at least one of the bits in `set`; an unknown kind belongs to no set.
    return def && (def->sets & set) != 0;
}
} // namespace

bool isHostileMobKind(int kind) {
    return inKindSet(kind, MOB_HOSTILE);
}
bool isFlyingMobKind(int kind) {
    return inKindSet(kind, MOB_FLYING);
}
bool isPassiveMobKind(int kind) {
    return inKindSet(kind, MOB_PASSIVE);
}
bool isSlimeMobKind(int kind) {
    const MobKindDef* def = mobKindDef(kind);
    // Judged by behaviour because no set bit marks slimes, and the two slime kinds differ in their
    // sets.
    return def && def->behaviour == MOB_BEHAVES_SLIME;
}
bool burnsInDaylight(int kind) {
    return inKindSet(kind, MOB_BURNS);
}

void mobSafeZoneCentre(float* cx, float* cy) {
    int column = g_CurWorldWidth / 2;
    *cx = float(column);
    *cy = (column >= 0 && column < MAX_WORLD_WIDTH && column < g_CurWorldWidth)
              ? float(g_SurfaceHeight[column] + 2)
              : 87.0f;
}

bool isInSafeZone(float x, float y) {
    float cx, cy;
    mobSafeZoneCentre(&cx, &cy);
    float dx = x - cx, dy = y - cy;
    // Compares squares to avoid a root. A point 15 across and 20 up gives 225 + 400 = 625 = 25 *
    // 25, so the edge counts as inside.
    return dx * dx + dy * dy <= SAFE_ZONE_RADIUS * SAFE_ZONE_RADIUS;
}

void initMobs() {
    // g_Mobs is a reference to an array, so sizeof covers the whole pool. Zeroing clears each
    // active flag, which frees the slots.
    std::memset(g_Mobs, 0, sizeof g_Mobs);
    clearMobArrows();
    g_MobSpawnTimer = 0.0f;
}

void initMobDimensions(Mob* m, int kind) {
    // An unknown kind gets a usable body instead of a read outside the table.
    if (kind < 0 || kind >= MOB_KIND_COUNT) {
        m->health = m->maxHealth = 20.0f;
        m->width = 0.8f;
        m->height = 1.0f;
        m->state = 0;
        return;
    }
    const MobKindDef& def = g_MobKinds[kind];
    m->health = m->maxHealth = def.health;
    m->width = def.width;
    m->height = def.height;
    m->state = 0;
    // Cases that set animTimer replace the value spawnMob gave it; sheep, cows, pigs and rabbits
    // keep that one.
    switch (kind) {
        case MOB_SLIME: m->animTimer = 0.6f + 0.8f * gameRandUnit(); break;
        case MOB_MAGMA_SLIME:
            m->actionTimer = 0.0f;
            m->animTimer = 0.5f + 0.7f * gameRandUnit();
            break;
        case MOB_SHEEP:
        case MOB_COW: m->state = gameRand() % 3 == 0 ? 2 : 1; break;
        case MOB_PIG:
        case MOB_RABBIT: m->state = 1; break;
        case MOB_CAVE_SPIDER:
            m->animTimer = 6.28f * gameRandUnit();
            m->actionTimer = 0.4f + 0.8f * gameRandUnit();
            break;
        case MOB_SKELETON:
        case MOB_GHOST:
        case MOB_SKELETON_ARCHER:
            m->actionTimer = 0.0f;
            m->animTimer = 6.28f * gameRandUnit();
            break;
        default: m->animTimer = 6.28f * gameRandUnit(); break; // bat, zombie
    }
}

void spawnMob(float x, float y, int kind) {
    // floor comes before the cast because a cast alone rounds toward zero and would put x = -0.5
    // into column 0.
    int column = int(std::floor(x)), row = int(std::floor(y));
    if (column < 4 || column > g_CurWorldWidth - 5 || row < 2 || row > 124) return;
    // Two open cells are required whatever the mob's height, so even a rabbit does not fit a
    // one-block gap.
    if (bodySolid(column, row) || bodySolid(column, row + 1)) return;
    if (!isFlyingMobKind(kind) && !bodySolid(column, row - 1)) return;
    if (isHostileMobKind(kind) && isInSafeZone(x, y)) return;
    Mob* m = nullptr;
    // Takes the first free slot. The refusals above come earlier, so a rejected place leaves the
    // pool untouched.
    for (Mob& slot : g_Mobs)
        if (!slot.active) {
            m = &slot;
            break;
        }
    if (!m) return;
    // Removes what the slot's last mob left, such as its speed, hurt flash and equipment.
    std::memset(m, 0, sizeof *m);
    m->active = 1;
    m->kind = kind;
    m->x = x;
    m->y = y;
    m->z = 0.01f;
    m->facingRight = gameRand() % 2 ? 1 : 0;
    m->animTimer = 3.14159f * gameRandUnit();
    m->stateTimer = 1.0f + 2.5f * gameRandUnit();
    m->soundTimer = 2.0f + 4.0f * gameRandUnit();
    // Must follow the general timers, which it partly overrides, and needs kind to be set already.
    initMobDimensions(m, kind);
    giveEquipment(m);
}

void spawnMobs(float playerX, float playerY, int totalCount, int hostileCount) {
    if (totalCount >= MOB_SPAWN_CAP) return;
    // The distance starts at 16 blocks and the random part adds up to 18; the next roll picks the
    // side.
    float distance = 16.0f + 18.0f * gameRandUnit();
    if (gameRand() % 2) distance = -distance;
    int column = int(std::floor(playerX + distance));
    // Also keeps the column a valid index for spawnSurface, which reads g_SurfaceHeight without a
    // check.
    if (column < 5 || column >= g_CurWorldWidth - 5) return;
    float daylight = daylightFactor(g_WorldTime);
    bool dark = daylight <= 0.02f;
    if (playerY < 24.0f)
        spawnDeep(column, playerY, hostileCount);
    else if (playerY < 55.0f)
        spawnCavern(column, playerY, hostileCount);
    else
        spawnSurface(column, hostileCount, daylight, dark);
}

void spawnInitialSlimes() {
    static const int OFFSETS[] = {-35, -26, -17, -8, 10, 19, 28};
    int placed = 0;
    for (int offset : OFFSETS) {
        int column = g_CurWorldWidth / 2 + offset;
        // In a world 60 wide the middle is 30, so offsets -35, -26 and 28 (columns -5, 4 and 58)
        // are skipped.
        if (column < 6 || column >= g_CurWorldWidth - 6) continue;
        int h = g_SurfaceHeight[column];
        // h stops at 123 because the slime stands at h + 1, and 124 is the last row spawnMob
        // accepts.
        if (h < 1 || h > 123 || !isSolidBlock(column, h) || isSolidBlock(column, h + 1)) continue;
        int before = countActiveMobs();
        spawnMob(column + 0.5f, float(h + 1), MOB_SLIME);
        // spawnMob reports no result, so the change in the count, 0 or 1, shows whether a slime
        // was placed.
        placed += countActiveMobs() - before;
        if (placed >= 5) return;
    }
}

int countActiveMobs() {
    int n = 0;
    // Free slots can lie between used ones, so the whole pool is scanned.
    for (const Mob& m : g_Mobs) n += m.active ? 1 : 0;
    return n;
}

int countHostileMobs() {
    int n = 0;
    for (const Mob& m : g_Mobs) n += (m.active && isHostileMobKind(m.kind)) ? 1 : 0;
    return n;
}

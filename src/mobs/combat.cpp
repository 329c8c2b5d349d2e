// combat.cpp — hits on mobs (armour, knockback, numbers), deaths with loot, the player's
// sword, bow and sticky bombs, arrows of both sides and the blast that breaks the world.
//
// Index: [SECTION] pools and tables · hit resolution · death and loot · LAN attack ·
// mob arrows · melee · bow and player arrows · sticky bombs and the blast
#include "mobs/combat.h"

#include <cmath>
#include <cstring>

#include "core/app_state.h"
#include "core/events.h"
#include "core/sound_ids.h"
#include "core/random.h"
#include "items/achievements.h"
#include "items/inventory.h"
#include "items/items.h"
#include "world/effects.h"
#include "mobs/mobs.h"
#include "player/health.h"
#include "player/player.h"
#include "world/blocks.h"
#include "world/ids.h"
#include "world/upkeep.h"

// ---- [SECTION] pools and tables -------------------------------------------------------------

Arrow g_Arrows[MAX_ARROWS];
MobArrow g_MobArrows[MAX_MOB_ARROWS];
StickyBomb g_StickyBombs[MAX_STICKY_BOMBS];
float g_StickyBombCharge;
uint8_t g_StickyBombCharging;

namespace {

// Shared by two weapons: a melee hit sets it to 0.4 and a sticky bomb throw sets it to 0.35. Only
// updateMeleeAttack counts it down, and it may run below zero, which simply means ready.
float s_AttackCooldown;  // seconds before the next melee hit
// Grows only while the button is held on a bow without ammunition. Letting go does not clear it,
// so the part already counted carries over to the next try.
float s_ArrowNotifTimer; // repeat timer of the no-arrows banner

struct Rgb {
    float r, g, b;
};

struct MobKindLook {
    Rgb hit, death;
    int hurtSound; // -1 none
};

// Indexed directly by mob kind, so the rows must stay in the order of the kind constants. A kind
// added without a row would get zeros, and a hurtSound of 0 still counts as a sound, unlike -1.
const MobKindLook KIND_LOOKS[MOB_KIND_COUNT] = {
    {{0.25f, 0.95f, 0.35f}, {0.2f, 0.9f, 0.3f}, 11},    // Slime
    {{0.65f, 0.25f, 0.75f}, {0.3f, 0.25f, 0.35f}, 13},  // CaveBat
    {{1.0f, 0.2f, 0.2f}, {0.25f, 0.65f, 0.3f}, 12},     // Zombie
    {{0.95f, 0.95f, 0.92f}, {0.95f, 0.95f, 0.95f}, 16}, // Sheep
    {{0.85f, 0.82f, 0.78f}, {0.85f, 0.82f, 0.78f}, 17}, // Cow
    {{0.98f, 0.68f, 0.72f}, {0.98f, 0.68f, 0.72f}, 18}, // Pig
    {{0.85f, 0.75f, 0.64f}, {0.85f, 0.75f, 0.64f}, -1}, // Rabbit
    {{0.92f, 0.9f, 0.82f}, {0.92f, 0.9f, 0.82f}, 14},   // Skeleton
    {{0.22f, 0.12f, 0.16f}, {0.22f, 0.12f, 0.16f}, 15}, // CaveSpider
    {{0.35f, 0.88f, 1.0f}, {0.35f, 0.88f, 1.0f}, -1},   // Ghost
    {{1.0f, 0.5f, 0.1f}, {1.0f, 0.5f, 0.1f}, 11},       // MagmaSlime
    {{1.0f, 0.2f, 0.2f}, {0.92f, 0.9f, 0.82f}, 14},     // SkeletonArcher
};

// What a kind leaves: up to two stacks and the floating line. A second variant (with its
// own chance out of 100 for the first) covers the bat's and the zombie's ores.
struct LootLine {
    // id2 of 0 means there is no second stack, and count2 is then not read.
    int id1, count1, id2, count2;
    const char* en;
    const char* zh;
    Rgb colour;
};
// With firstChance at 100 the second line is left empty. Its text pointers are then null, which
// lootLineNames turns into empty strings.
struct KindLoot {
    int firstChance; // percent for `first`; 100 always
    LootLine first, second;
};

const KindLoot KIND_LOOT[MOB_KIND_COUNT] = {
    {100, {ITEM_SLIME_GEL, 2, 0, 0, "+2 Slime Gel!", "+2 凝胶", {0.25f, 0.95f, 0.45f}}, {}},
    {70,
     {BLOCK_COAL_ORE, 1, 0, 0, "+1 Coal Ore", "+1 煤矿石", {0.85f, 0.85f, 0.85f}},
     {BLOCK_RUBY_ORE, 1, 0, 0, "+1 Ruby Gem!", "+1 红宝石矿", {0.95f, 0.25f, 0.35f}}},
    {70,
     {BLOCK_IRON_ORE, 1, 0, 0, "+1 Iron Ore", "+1 铁矿石", {0.85f, 0.85f, 0.9f}},
     {BLOCK_GOLD_ORE, 1, 0, 0, "+1 Gold Ore!", "+1 金矿石!", {1.0f, 0.85f, 0.2f}}},
    {100, {BLOCK_SNOW, 1, 0, 0, "+1 White Wool", "+1 白羊毛", {0.95f, 0.95f, 0.95f}}, {}},
    {100, {BLOCK_WOOD_PLANK, 1, 0, 0, "+1 Leather / Beef", "+1 皮革/生牛肉", {0.95f, 0.65f, 0.55f}}, {}},
    {100, {ITEM_SLIME_GEL, 1, 0, 0, "+1 Raw Porkchop", "+1 生猪肉", {0.98f, 0.68f, 0.72f}}, {}},
    {100, {ITEM_STICK, 1, 0, 0, "+1 Rabbit Hide", "+1 兔皮", {0.92f, 0.8f, 0.7f}}, {}},
    {100, {ITEM_STICK, 2, BLOCK_STONE, 1, "+Bones & Stone!", "+骨头与坚石", {0.92f, 0.9f, 0.82f}}, {}},
    {100, {ITEM_STICK, 1, BLOCK_SAND, 1, "+Spider Silk!", "+蛛丝与细丝", {0.95f, 0.95f, 0.95f}}, {}},
    {100, {BLOCK_GLOW_SHROOM, 1, 0, 0, "+Spectral Essence!", "+幽灵精魄", {0.35f, 0.88f, 1.0f}}, {}},
    {100,
     {BLOCK_MAGMA, 1, ITEM_SLIME_GEL, 2, "+Magma Block & Gel!", "+熔岩块与凝胶", {1.0f, 0.55f, 0.12f}},
     {}},
    {100, {ITEM_STICK, 2, 0, 0, "+Bones & Arrows!", "+骨头与箭矢", {0.92f, 0.9f, 0.82f}}, {}},
};

const Rgb DAMAGE_RED = {1.0f, 0.25f, 0.25f};
const Rgb RARE_GOLD = {1.0f, 0.85f, 0.2f};

// The cast forces a float division, giving a fraction from 0 up to 1.
float randUnit() {
    return gameRand() / float(GAME_RAND_MAX);
}

// Throws the item up with a small random sideways drift: vx lies within -1.5 to 1.5 and vy within
// 2.5 to 4.5. The two draws are taken into locals first, so their order is fixed and not left to
// argument evaluation.
void dropWithVelocity(float x, float y, int id, int count) {
    float r1 = randUnit(), r2 = randUnit();
    spawnDroppedItemWithVelocity(x, y, id, count, (r1 - 0.5f) * 3.0f, 2.5f + 2.0f * r2);
}

void floatText(FloatingWords says, float x, float y, Rgb c) {
    spawnFloatingText(says, x, y, c.r, c.g, c.b);
}

// The fraction is cut off, not rounded: a hit of 12.75 shows as 12.
void floatNumber(float value, float x, float y) {
    floatText({FLOAT_DAMAGE, int(value), 0}, x, y, DAMAGE_RED);
}

// The spreads are full widths centred on zero, so vxSpread 3.5 gives -1.75 to 1.75. The vertical
// speed instead runs from vyBase to vyBase + vyRand, so 1.0 and 2.5 give 1.0 to 3.5.
void burst(int n, float x, float y, float spread, Rgb c, float vxSpread, float vyBase, float vyRand) {
    for (int i = 0; i < n; ++i) {
        float px = x + (randUnit() - 0.5f) * spread, py = y + (randUnit() - 0.5f) * spread;
        float vx = (randUnit() - 0.5f) * vxSpread, vy = vyBase + vyRand * randUnit();
        spawnParticle(px, py, c.r, c.g, c.b, vx, vy);
    }
}

void shake(float timer, float intensity) {
    pushShakeEvent(timer, intensity);
}

// An unknown kind gets a silent grey look instead of an index outside the table. The fallback is
// static because a reference to it is returned.
const MobKindLook& kindLook(int kind) {
    static const MobKindLook grey = {{0.8f, 0.8f, 0.8f}, {0.8f, 0.8f, 0.8f}, -1};
    return (kind >= 0 && kind < MOB_KIND_COUNT) ? KIND_LOOKS[kind] : grey;
}

// A blow of this game's player on mob `slot`, for whoever owns the mobs elsewhere.
void pushMobStruckEvent(int slot, float damage, float direction) {
    GameEvent e{};
    e.type = EVENT_MOB_STRUCK;
    e.a = slot;
    e.x = damage;
    e.y = direction;
    pushEvent(e);
}

bool playerCanBeHurt() {
    return g_CurrentMode == 0 && !g_Player.isDead && g_Player.hurtCooldown <= 0.0f;
}

// The armour factor applied to a hit, knockback, the passive flight reflex and the hurt
// tint: the part of a hit every striker shares.
void applyHitToMob(Mob& m, float d) {
    // Here d already has the armour factor in it, and the callers set the knockback themselves.
    // Health may drop below zero; testing for death is also left to the caller, so that it can
    // finish its own effects first.
    m.hurtFlash = 0.35f;
    m.health -= d;
    if (isPassiveMobKind(m.kind)) {
        m.state = 3;
        m.stateTimer = 4.0f;
    }
}

// A killing blow returns before the hit sounds, because killMobWithLoot plays its own.
void finishMobHit(Mob& m) {
    if (m.health <= 0.0f) {
        killMobWithLoot(&m);
        return;
    }
    pushSoundEvent(SOUND_HIT);
    int hurt = kindLook(m.kind).hurtSound;
    if (hurt >= 0) pushSoundEvent(hurt);
}

} // namespace

void clearMobArrows() {
    std::memset(g_MobArrows, 0, sizeof g_MobArrows);
}

// The bow draw and the bomb charge are dropped along with the pools, so a button released
// afterwards does not fire a shot that was begun before the reset.
void clearPlayerProjectiles() {
    std::memset(g_Arrows, 0, sizeof g_Arrows);
    std::memset(g_StickyBombs, 0, sizeof g_StickyBombs);
    g_StickyBombCharge = 0.0f;
    g_StickyBombCharging = 0;
    g_Player.bowCharge = 0.0f;
    g_Player.isDrawingBow = 0;
}

void resetCombatTimers() {
    s_AttackCooldown = 0.0f;
    s_ArrowNotifTimer = 0.0f;
}

// The factor is the share of damage that gets through: a hit of 20 on tier 2 takes 15 health. A
// tier outside 1 to 4 gives no protection.
float mobArmorFactor(int tier) {
    switch (tier) {
        case 1: return 0.85f;
        case 2: return 0.75f;
        case 3: return 0.68f;
        case 4: return 0.6f;
        default: return 1.0f;
    }
}

// ---- [SECTION] hit resolution ---------------------------------------------------------------

int checkMobAttack(float x, float y, float damage, float playerX, float playerY) {
    return checkMobAttackEx(x, y, damage, 1.0f, playerX, playerY);
}

int checkMobAttackEx(float x, float y, float damage, float knockback, float sourceX, float sourceY) {
    // The source is given by its feet, and 0.9 up is the middle of a body 1.8 high. The reach is
    // measured to the struck point, not to the mob, and both sides are squared to avoid a root.
    float rx = x - sourceX, ry = y - (sourceY + 0.9f);
    if (rx * rx + ry * ry > MOB_REACH * MOB_REACH) return 0;
    Mob* target = nullptr;
    float best = 999.0f;
    for (Mob& m : g_Mobs) {
        if (!m.active) continue;
        float cy = m.y + 0.5f * m.height;
        // The mob's box is widened by 0.4 on each side, so a near miss still counts.
        if (std::fabs(x - m.x) > 0.5f * m.width + 0.4f || std::fabs(y - cy) > 0.5f * m.height + 0.4f)
            continue;
        float d2 = (x - m.x) * (x - m.x) + (y - cy) * (y - cy);
        // When several boxes cover the point, the mob whose centre is nearest is struck, and only
        // that one. On an exact tie the lower slot wins, because the comparison is strict.
        if (d2 < best) {
            best = d2;
            target = &m;
        }
    }
    if (!target) return 0;
    Mob& m = *target;
    // On a LAN client the host owns the mobs: the step hands this blow to the LAN.
    pushMobStruckEvent(int(target - g_Mobs), damage, m.x - sourceX >= 0.0f ? 1.0f : -1.0f);

    // The event above carries the damage before armour, since onLanAttackMob applies the factor
    // itself. Sending d instead would count the armour twice.
    float d = damage * mobArmorFactor(m.armorTier);
    applyHitToMob(m, d);
    // Passive mobs turn their back to the source, in keeping with the flight state just set.
    if (isPassiveMobKind(m.kind)) m.facingRight = m.x > sourceX ? 1 : 0;

    float dx = m.x - sourceX, dy = m.y - sourceY + 0.25f;
    float s = std::sqrt(dx * dx + dy * dy);
    // Defaults for a source practically on top of the mob, where dividing by s would blow up: the
    // push then goes to the right.
    float nx = 1.0f, kx = 7.5f, e = 1.0f;
    if (s > 0.001f) {
        nx = dx / s;
        kx = 7.5f * nx;
        e = 2.0f * dy / s;
    }
    // A knockback below 0.2 is treated as exactly 1, giving the same speeds as the other branch
    // would for 1. For an arrow's 1.8 the sideways speed is 13.5 times nx and the lift is (0.36 +
    // 0.8) * 5.8, about 6.7.
    if (knockback < 0.2f) {
        m.vy = 5.8f;
        m.vx = kx;
    } else {
        m.vx = kx * knockback;
        m.vy = (0.2f * knockback + 0.8f) * 5.8f;
    }
    m.onGround = 0;

    float cy = m.y + 0.5f * m.height;
    const Rgb hit = kindLook(m.kind).hit;
    // The particles lean along the blow: nx pushes them sideways and e raises or lowers them with
    // its slope.
    for (int i = 0; i < 8; ++i) {
        float px = m.x + (randUnit() - 0.5f) * 0.4f, py = cy + (randUnit() - 0.5f) * 0.4f;
        float vx = (randUnit() - 0.5f) * 4.0f + 3.0f * nx, vy = 3.5f * randUnit() + e;
        spawnParticle(px, py, hit.r, hit.g, hit.b, vx, vy);
    }
    floatNumber(d, m.x, m.y + m.height + 0.3f);
    shake(0.05f, 0.07f);
    burst(3 + gameRand() % 2, m.x, cy, 0.3f, {1.0f, 0.85f, 0.25f}, 3.5f, 1.0f, 2.5f);
    // Comes last because it may kill the mob and free its slot, while the effects above still read
    // its position. The result is 1 for a kill as well as for a hit.
    finishMobHit(m);
    return 1;
}

// ---- [SECTION] death and loot ---------------------------------------------------------------

void killMobWithLoot(Mob* mob) {
    // An inactive mob is refused, so calling this twice for one death does not drop the loot
    // twice.
    if (!mob || !mob->active) return;
    // The rest works on this copy, so it does not matter what happens to the slot once it is
    // marked free below.
    Mob m = *mob;
    pushSoundEvent(SOUND_BOOM);
    mob->active = 0;

    // Kills earn no achievements in mode 1 or in a world with cheats enabled, but the loot below
    // still drops.
    if (!g_WorldCheatsEnabled && g_CurrentMode != 1) {
        if (isHostileMobKind(m.kind)) unlockAchievement(ACH_MONSTER_HUNTER);
        if (m.kind == MOB_SLIME || m.kind == MOB_MAGMA_SLIME) unlockAchievement(ACH_SLIME_BUSTER);
    }
    const Rgb death = kindLook(m.kind).death;
    for (int i = 0; i < 16; ++i)
        spawnParticle(m.x, m.y + 0.5f * m.height, death.r, death.g, death.b, (randUnit() - 0.5f) * 6.0f,
                      1.5f + 5.0f * randUnit());

    // The roll comes last in the condition, so a random number is drawn only for a mob that really
    // wears armour. Results 0 to 19 succeed, a chance of 20 percent.
    if (m.armorTier > 0 && m.armorItem > 0 && gameRand() % 100 < 20) {
        dropWithVelocity(m.x, m.y + 0.45f, m.armorItem, 1);
        floatText({FLOAT_RARE_ARMOUR, 0, 0}, m.x, m.y + 1.4f, RARE_GOLD);
    }
    // An archer's bow is its own loot roll below, never the rare weapon.
    if (m.kind != MOB_SKELETON_ARCHER && m.weaponTier > 0 && m.weaponItem > 0 && gameRand() % 100 < 20) {
        dropWithVelocity(m.x + 0.25f, m.y + 0.45f, m.weaponItem, 1);
        floatText({FLOAT_RARE_WEAPON, 0, 0}, m.x, m.y + 1.6f, RARE_GOLD);
    }
    // An unknown kind has already had its sound, particles and gear drops; it stops here because
    // it has no row in KIND_LOOT.
    if (m.kind < 0 || m.kind >= MOB_KIND_COUNT) return;

    const KindLoot& loot = KIND_LOOT[m.kind];
    // With a chance of 70, rolls 0 to 69 give the first line and 70 to 99 the second. A chance of
    // 100 skips the roll, so the empty second line is not reached.
    const LootLine& line =
        (loot.firstChance >= 100 || gameRand() % 100 < loot.firstChance) ? loot.first : loot.second;
    dropWithVelocity(m.x, m.y + 0.4f, line.id1, line.count1);
    if (line.id2) dropWithVelocity(m.x + 0.2f, m.y + 0.4f, line.id2, line.count2);
    if (m.kind == MOB_SKELETON_ARCHER) {
        // Two to four arrows, on top of the sticks from the table.
        dropWithVelocity(m.x + 0.2f, m.y + 0.4f, ITEM_ARROW, 2 + gameRand() % 3);
        if (gameRand() % 100 < 20) {
            dropWithVelocity(m.x - 0.2f, m.y + 0.5f, ITEM_BOW, 1);
            floatText({FLOAT_BOW_LOOT, 0, 0}, m.x, m.y + 1.4f, RARE_GOLD);
            // The bow's text replaces the usual loot text; the loot itself has already been
            // dropped.
            return;
        }
    }
    // Only the kind and the line index (0 first, 1 second) are passed on, not the words.
    // lootLineNames turns the same pair into text.
    floatText({FLOAT_LOOT, m.kind, &line == &loot.first ? 0 : 1}, m.x, m.y + 1.2f, line.colour);
}

// ---- [SECTION] LAN attack ----------------------------------------------------------------------

void onLanAttackMob(int mobIndex, float damage, float direction) {
    if (mobIndex < 0 || mobIndex >= MAX_MOBS || !g_Mobs[mobIndex].active) return;
    // What a peer sends is only a number: a value that is not a finite, sane hit is refused.
    if (!std::isfinite(damage) || !std::isfinite(direction) || damage < 0.0f || damage > 1000.0f) return;
    // Only the sign of the direction counts, so a large value cannot add to the push.
    float dir = direction >= 0.0f ? 1.0f : -1.0f;
    Mob& m = g_Mobs[mobIndex];
    // The damage arrives before armour and is scaled here, once. Reach is not tested on this path.
    applyHitToMob(m, damage * mobArmorFactor(m.armorTier));
    // The same push as a knockback of 1 in checkMobAttackEx: no knockback value comes with the
    // call, so every LAN hit gets the standard one.
    m.vy = 5.8f;
    m.onGround = 0;
    m.vx = 7.5f * dir;
    if (isPassiveMobKind(m.kind)) m.facingRight = dir > 0.0f ? 1 : 0;
    if (m.health <= 0.0f)
        killMobWithLoot(&m);
    else
        pushSoundEvent(SOUND_HIT);
    // The host's dispatcher sends the mob sync at once after this.
}

// ---- [SECTION] mob arrows ---------------------------------------------------------------------

bool shootMobArrow(float x, float y, float tx, float ty, bool facingRight) {
    float dx = tx - x, dy = ty - y;
    float d = std::sqrt(dx * dx + dy * dy);
    // Too close to give a direction; the divisions by d below rely on this test.
    if (d <= 0.1f) return false;
    for (MobArrow& a : g_MobArrows) {
        if (a.active) continue;
        a.active = 1;
        // The arrow starts 0.4 in front of the archer, but the direction is still the one measured
        // from the archer's own point.
        a.x = x + (facingRight ? 0.4f : -0.4f);
        a.y = y;
        a.vx = 16.5f * dx / d;
        // The extra 1.6 upward makes up for some of the fall. A level shot is back at its starting
        // height after about 2 * 1.6 / 14 = 0.23 seconds, nearly 3.8 blocks away, and drops below
        // it from there on.
        a.vy = 16.5f * dy / d + 1.6f;
        a.life = 4.0f;
        return true;
    }
    return false;
}

void updateMobArrows(float dt, float playerX, float playerY) {
    for (MobArrow& a : g_MobArrows) {
        if (!a.active) continue;
        a.life -= dt;
        if (a.life <= 0.0f) {
            a.active = 0;
            continue;
        }
        a.vy -= 14.0f * dt;
        a.x += a.vx * dt;
        a.y += a.vy * dt;
        // floor is needed because a plain int cast rounds toward zero and would put -0.3 in cell 0
        // instead of cell -1.
        if (isSolidBlock(int(std::floor(a.x)), int(std::floor(a.y)))) {
            burst(3, a.x, a.y, 0.0f, {0.72f, 0.58f, 0.36f}, 2.0f, 1.0f, 1.5f);
            a.active = 0;
            continue;
        }
        // In mode 1 the arrows fly straight through the player and end only on a block or when
        // their life runs out.
        if (g_CurrentMode == 1) continue;
        if (a.x < playerX - 0.38f || a.x > playerX + 0.38f || a.y < playerY || a.y > playerY + 1.8f) continue;
        // During the hurt cooldown the arrow does no damage and shows no number, yet it is still
        // used up below.
        if (g_Player.hurtCooldown <= 0.0f) {
            if (!g_Player.isDead) onPlayerHurtEx(14.0f, a.x, DEATH_ARCHER);
            pushSoundEvent(SOUND_HIT);
            shake(0.06f, 0.08f);
            floatText({FLOAT_DAMAGE, 14, 0}, playerX, playerY + 1.8f, DAMAGE_RED);
        }
        burst(4, a.x, a.y, 0.0f, {1.0f, 0.2f, 0.2f}, 3.0f, 1.5f, 2.0f);
        a.active = 0;
    }
}

// ---- [SECTION] melee ----------------------------------------------------------------------------

namespace {

// Wear is counted only in mode 0 and only for a tool with a durability limit, so an ordinary item
// in the hand is left alone.
void wearWeaponAfterHit() {
    if (g_CurrentMode != 0) return;
    InventorySlot* s = &heldHotbarSlot();
    if (isSlotEmpty(*s) || !isToolId(s->id) || s->maxDurability <= 0) return;
    s->durability -= 1;
    if (s->durability > 0) return;
    // The id is read before the item is taken, so the event names the right tool whatever the slot
    // holds afterwards.
    int broken = s->id;
    takeOneFromSlot(s);
    pushSoundEvent(SOUND_BREAK);
    pushSimpleEvent(EVENT_TOOL_BROKE, broken);
}

} // namespace

bool updateMeleeAttack(float dt, int held, bool leftHeld, float wx, float wy) {
    // Counted down even when the button is up, so this must be called every step for the cooldown
    // to pass.
    s_AttackCooldown -= dt;
    if (!leftHeld || s_AttackCooldown > 0.0f) return false;
    const ToolDef* tool = getToolDef(held);
    // An item without a tool entry, or a bare hand, strikes with 5 damage and normal knockback.
    float damage = tool ? tool->damage : 5.0f, knockback = tool ? tool->knockback : 1.0f;
    const Player& p = g_Player;
    // A remote player is tried first. Such a hit starts the cooldown but skips both the mobs and
    // the weapon's wear.
    if (g_LanMeleeRemotePlayer && g_LanMeleeRemotePlayer(wx, wy, damage, knockback)) {
        s_AttackCooldown = 0.4f;
        pushSoundEvent(SOUND_HIT);
        return true;
    }
    // A miss leaves the cooldown alone, so with the button held the next step tries again and the
    // blow lands as soon as a mob comes under the pointer.
    if (!checkMobAttackEx(wx, wy, damage, knockback, p.x, p.y)) return false;
    s_AttackCooldown = 0.4f;
    wearWeaponAfterHit();
    return true;
}

// ---- [SECTION] bow and player arrows --------------------------------------------------------------

namespace {

// Where the next arrow comes from: the offhand, then the hotbar, then the backpack.
InventorySlot* findArrowSlot() {
    // The result points into the live inventory, so shootArrow can take the arrow straight from
    // that slot.
    if (g_OffhandSlot.id == ITEM_ARROW && g_OffhandSlot.count > 0) return &g_OffhandSlot;
    for (InventorySlot& s : g_Hotbar)
        if (s.id == ITEM_ARROW && s.count > 0) return &s;
    for (InventorySlot& s : g_Backpack)
        if (s.id == ITEM_ARROW && s.count > 0) return &s;
    return nullptr;
}

// A free record, else the stuck arrow with the least life left (the oldest); null when
// every arrow is in flight.
Arrow* takeArrowRecord() {
    Arrow* oldest = nullptr;
    for (Arrow& a : g_Arrows) {
        if (!a.active) return &a;
        // Each arrow gets 60 seconds when it sticks, so the least life left means the longest time
        // stuck.
        if (a.stuck && (!oldest || a.life < oldest->life)) oldest = &a;
    }
    return oldest;
}

void shootArrow(float c, float wx, float wy, InventorySlot* ammo) {
    Player& p = g_Player;
    float ox = p.x, oy = p.y + 1.0f;
    float dx = wx - ox, dy = wy - oy;
    float d = std::sqrt(dx * dx + dy * dy);
    // Aiming at the shooter's own middle gives no direction, so the arrow goes level, the way the
    // player faces.
    float ux = d > 0.0001f ? dx / d : (p.facingRight ? 1.0f : -1.0f), uy = d > 0.0001f ? dy / d : 0.0f;
    Arrow* a = takeArrowRecord();
    if (!a) return; // every arrow is flying: the shot does not happen and costs nothing
    // The charge c scales the whole shot. At the minimum of 0.12 the speed is 14.4 and the damage
    // 5.92; at full charge they are 32 and 20.
    float speed = 12.0f + 20.0f * c;
    *a = {};
    // The record was cleared just above, so a reused stuck arrow does not pass on its stuck or
    // armed flags.
    a->active = 1;
    a->x = ox;
    a->y = oy;
    a->vx = ux * speed;
    a->vy = uy * speed;
    a->life = 8.0f;
    a->angle = std::atan2(a->vy, a->vx) * 57.295776f;
    a->damage = 4.0f + 16.0f * c;
    // A stronger draw also flies flatter: gravity is about 11.8 for a charge near zero but only
    // 5.88 at full charge.
    a->gravity = (1.2f - 0.6f * c) * 9.8f;
    // At the charging rate in updateBowInput, 0.98 takes about 0.88 seconds of holding.
    a->critical = c >= 0.98f ? 1 : 0;
    if (g_CurrentMode != 1 && ammo) {
        ammo->count -= 1;
        if (ammo->count <= 0) clearSlot(ammo);
    }
    pushSoundEvent(SOUND_WHOOSH);
    if (a->critical)
        for (int i = 0; i < 12; ++i)
            spawnParticle(ox + 0.6f * ux, oy + 0.6f * uy, 1.0f, 0.92f, 0.3f,
                          3.5f * ux + (randUnit() - 0.5f) * 2.5f, 3.5f * uy + (randUnit() - 0.5f) * 2.5f);
}

bool insidePlayerBody(float x, float y) {
    const Player& p = g_Player;
    return std::fabs(x - p.x) < 0.6f && y >= p.y && y <= p.y + 1.8f;
}

} // namespace

void updateBowInput(float dt, bool bowInHand, bool leftHeld, float wx, float wy) {
    Player& p = g_Player;
    // Switching to another item cancels the draw without a shot.
    if (!bowInHand) {
        p.bowCharge = 0.0f;
        p.isDrawingBow = 0;
        return;
    }
    // Looked up again on every call, so no slot pointer outlives a change in the inventory. Mode 1
    // needs no ammunition and leaves it null.
    InventorySlot* ammo = g_CurrentMode == 1 ? nullptr : findArrowSlot();
    bool hasArrows = g_CurrentMode == 1 || ammo;
    if (leftHeld && !p.isDead) {
        if (hasArrows) {
            p.isDrawingBow = 1;
            // Full charge after 0.9 seconds; holding longer adds nothing.
            p.bowCharge = std::fmin(1.0f, p.bowCharge + dt / 0.9f);
        } else {
            p.bowCharge = 0.0f;
            s_ArrowNotifTimer += dt;
            if (s_ArrowNotifTimer >= 1.5f) {
                s_ArrowNotifTimer = 0.0f;
                pushNoticeEvent(MSG_NO_ARROWS);
            }
        }
        return;
    }
    // A click shorter than about 0.11 seconds stays below 0.12 and only resets the draw, without
    // costing an arrow.
    if (p.isDrawingBow && p.bowCharge >= 0.12f && hasArrows) shootArrow(p.bowCharge, wx, wy, ammo);
    p.bowCharge = 0.0f;
    p.isDrawingBow = 0;
}

void updatePlayerArrows(float dt) {
    Player& p = g_Player;
    for (Arrow& a : g_Arrows) {
        if (!a.active) continue;
        a.life -= dt;
        if (a.life <= 0.0f) {
            a.active = 0;
            continue;
        }
        if (a.stuck) {
            float d1x = a.x - p.x, d1y = a.y - (p.y + 0.8f), d2y = a.y - p.y;
            // Two circles of radius 1.35, one around the feet and one 0.8 higher, let the player
            // collect arrows from the floor as well as from a wall.
            bool near = d1x * d1x + d1y * d1y < 1.35f * 1.35f || d1x * d1x + d2y * d2y < 1.35f * 1.35f;
            // If nothing could be added to the inventory the arrow stays where it is, and can be
            // tried again until its life runs out.
            if (near && !p.isDead && addToInventory(ITEM_ARROW, 1) > 0) {
                a.active = 0;
                pushSoundEvent(SOUND_CLICK);
                pushNoticeEvent(MSG_ARROW_BACK);
            }
            continue;
        }
        a.vy -= a.gravity * dt;
        a.x += a.vx * dt;
        a.y += a.vy * dt;
        a.angle = std::atan2(a.vy, a.vx) * 57.295776f;
        if (a.critical)
            spawnParticle(a.x, a.y, 1.0f, 0.95f, 0.35f, -0.05f * a.vx + (randUnit() - 0.5f) * 0.6f,
                          -0.05f * a.vy + (randUnit() - 0.5f) * 0.6f);
        if (isSolidBlock(int(std::floor(a.x)), int(std::floor(a.y)))) {
            // The arrow has already moved into the solid cell and is left there, so its tip
            // appears buried in the block.
            a.stuck = 1;
            a.vx = a.vy = 0.0f;
            a.life = 60.0f;
            pushSoundEvent(SOUND_CLICK);
            continue;
        }
        // The shooter is safe until the arrow has once been outside the body it left.
        bool inBody = insidePlayerBody(a.x, a.y);
        // An arrow starts one block above the player's feet, inside the body. Without this flag it
        // would hit its own shooter on the first step; once set, an arrow falling back down can
        // hurt them.
        if (!inBody) a.armed = 1;
        if (inBody && a.armed && g_CurrentMode == 0 && !p.isDead) {
            if (p.hurtCooldown <= 0.0f) onPlayerHurtEx(a.damage > 0.0f ? a.damage : 16.0f, a.x, DEATH_ARROW);
            a.active = 0;
            pushSoundEvent(SOUND_HIT);
            continue;
        }
        float damage = a.damage > 0.0f ? a.damage : 16.0f;
        // The source given is where the arrow was about 0.1 seconds ago, so the knockback follows
        // its flight and the reach limit is not measured from the distant player.
        if (checkMobAttackEx(a.x, a.y, damage, 1.8f, a.x - 0.1f * a.vx, a.y - 0.1f * a.vy)) {
            if (a.critical) floatText({FLOAT_CRITICAL, 0, 0}, a.x, a.y + 1.2f, {1.0f, 0.88f, 0.2f});
            a.active = 0;
            pushSoundEvent(SOUND_HIT);
            continue;
        }
        // Tried only when no mob was hit, so one arrow cannot strike both.
        if (g_LanArrowHitsRemotePlayer && g_LanArrowHitsRemotePlayer(a.x, a.y, a.vx, damage)) {
            a.active = 0;
            pushSoundEvent(SOUND_HIT);
        }
    }
}

// ---- [SECTION] sticky bombs and the blast ----------------------------------------------------------

bool updateStickyBombInput(float dt, bool bombInHand, bool anyHeld, float wx, float wy) {
    if (!bombInHand) {
        g_StickyBombCharge = 0.0f;
        g_StickyBombCharging = 0;
        return false;
    }
    if (anyHeld) {
        g_StickyBombCharging = 1;
        g_StickyBombCharge = std::fmin(1.0f, g_StickyBombCharge + 1.8f * dt);
        return false;
    }
    if (!g_StickyBombCharging) return false;
    Player& p = g_Player;
    // Even a quick tap throws with a charge of 0.15, at a speed of 11; a full charge gives 28.
    float c = std::fmax(g_StickyBombCharge, 0.15f), speed = 8.0f + 20.0f * c;
    float ox = p.x, oy = p.y + 1.0f, dx = wx - ox, dy = wy - oy;
    float d = std::sqrt(dx * dx + dy * dy);
    float vx, vy;
    if (d > 0.1f) {
        vx = speed * dx / d;
        vy = speed * dy / d;
    } else {
        vx = p.facingRight ? speed : -speed;
        // With the pointer on the player the bomb is lobbed forward and slightly up, the way the
        // player faces.
        vy = 0.2f * speed;
    }
    // Cleared before a record is looked for, so a throw that finds none also ends the charge and
    // is not repeated on the next step.
    g_StickyBombCharge = 0.0f;
    g_StickyBombCharging = 0;
    StickyBomb* bomb = nullptr;
    for (StickyBomb& b : g_StickyBombs)
        if (!b.active) {
            bomb = &b;
            break;
        }
    if (!bomb) return false; // no record free: nothing flies and nothing is spent
    *bomb = {1, ox, oy, vx, vy, 0, 2.0f, 0.25f, 0.0f};
    // The values above follow the field order of StickyBomb: a fuse of 2 seconds and the first
    // tick after 0.25. Changing that order means changing them too.
    pushSoundEvent(SOUND_WHOOSH);
    InventorySlot* s = &heldHotbarSlot();
    if (g_CurrentMode != 1 && s->id == ITEM_STICKY_BOMB && s->count > 0) {
        s->count -= 1;
        if (s->count <= 0) clearSlot(s);
    }
    // Keeps the melee step from striking right after the throw.
    s_AttackCooldown = 0.35f;
    return true;
}

void updateStickyBombs(float dt) {
    for (StickyBomb& b : g_StickyBombs) {
        if (!b.active) continue;
        b.fuse -= dt;
        b.tickTimer -= dt;
        if (b.tickTimer <= 0.0f) {
            pushSoundEvent(SOUND_CLICK);
            // The ticks quicken as the fuse burns down: with 1 second left the next comes after
            // 0.19, near the end after about 0.08.
            b.tickTimer = std::fmax(0.06f, 0.11f * b.fuse + 0.08f);
        }
        if (!b.stuck) {
            b.vy -= 16.0f * dt;
            b.spin += 45.0f * b.vx * dt;
            // The next position is tested before the bomb moves, so it stops in the last free cell
            // and the blast starts outside the block it hit.
            float nx = b.x + b.vx * dt, ny = b.y + b.vy * dt;
            if (isSolidBlock(int(std::floor(nx)), int(std::floor(ny)))) {
                b.stuck = 1;
                b.vx = b.vy = 0.0f;
                pushSoundEvent(SOUND_CLICK);
            } else {
                b.x = nx;
                b.y = ny;
            }
        }
        if (b.fuse <= 0.0f) {
            // Freed first, so the record is already available again while the blast runs.
            b.active = 0;
            explodeAt(b.x, b.y);
        }
    }
}

namespace {

bool isDoorPart(int id) {
    return id == BLOCK_DOOR || id == BLOCK_DOOR_TOP || id == BLOCK_DOOR_OPEN || id == BLOCK_DOOR_OPEN_TOP;
}

// One cell taken by the blast: the grid, the change log, chests and lights let go, the
// surface, and the news for the LAN and the views.
void clearCellByBlast(int cx, int cy, int block) {
    // The caller reads the block id beforehand, because the cell is air after this edit and the
    // particles below still need the old block's colour.
    editWorldCell(cx, cy, 0, BLOCK_AIR);
    recalculateSurfaceHeight(cx);
    const float* c = g_BlockDefs[block].color;
    burst(3, cx + 0.5f, cy + 0.5f, 0.0f, {c[0], c[1], c[2]}, 4.0f, 2.0f, 3.0f);
}

void blastBlocks(float bx, float by) {
    int x0 = int(std::floor(bx - BLAST_BLOCK_RADIUS)), x1 = int(std::floor(bx + BLAST_BLOCK_RADIUS));
    int y0 = int(std::floor(by - BLAST_BLOCK_RADIUS)), y1 = int(std::floor(by + BLAST_BLOCK_RADIUS));
    for (int cx = x0; cx <= x1; ++cx)
        for (int cy = y0; cy <= y1; ++cy) {
            if (!isInsideWorld(cx, cy)) continue;
            int block = getFrontBlock(cx, cy);
            // The last test also keeps ids past the end of the table away from the lookup on the
            // next line.
            if (block == BLOCK_AIR || block == BLOCK_BEDROCK || block >= BLOCK_COUNT) continue;
            float hardness = g_BlockDefs[block].hardness;
            float dx = cx + 0.5f - bx, dy = cy + 0.5f - by, dist = std::sqrt(dx * dx + dy * dy);
            // The loop covers a square and this cuts it down to a circle. A negative hardness
            // marks a block that no blast can break.
            if (dist > BLAST_BLOCK_RADIUS || hardness < 0.0f) continue;
            // The force falls from 12 at the centre to 0 at the edge. At 1.6 blocks, half the
            // radius, it is 6, which breaks a hardness of up to about 7.
            if ((1.0f - dist / BLAST_BLOCK_RADIUS) * 12.0f < 0.85f * hardness) continue;
            if (isDoorPart(block)) {
                // A door is one item in two cells: both halves go, one door drops.
                int other = (block == BLOCK_DOOR || block == BLOCK_DOOR_OPEN) ? cy + 1 : cy - 1;
                dropWithVelocity(cx + 0.5f, cy + 0.5f, BLOCK_DOOR, 1);
                int otherBlock = getFrontBlock(cx, other);
                // The other half goes without its own distance or hardness test, so a door on the
                // rim is not left as half. If the loop reaches that cell later it finds air, which
                // is why only one door drops.
                if (isDoorPart(otherBlock)) clearCellByBlast(cx, other, otherBlock);
            } else {
                dropWithVelocity(cx + 0.5f, cy + 0.5f, block, 1);
            }
            clearCellByBlast(cx, cy, block);
        }
}

void blastMobs(float bx, float by) {
    for (Mob& m : g_Mobs) {
        if (!m.active) continue;
        float dx = m.x - bx, dy = m.y + 0.5f * m.height - by, s = std::sqrt(dx * dx + dy * dy);
        if (s > BLAST_BODY_RADIUS) continue;
        // Any mob within the radius loses at least 8. At half the radius the loss is 27.5, and the
        // minimum takes over from about 3.85 blocks outward. The armour factor is not applied
        // here.
        float loss = std::fmax(8.0f, (1.0f - s / BLAST_BODY_RADIUS) * 55.0f);
        m.hurtFlash = 0.4f;
        m.health -= loss;
        if (s > 0.01f) {
            // Thrown away from the blast, with 2.5 added upward so that a mob level with the bomb
            // still leaves the ground.
            m.vx = 9.0f * dx / s;
            m.vy = 7.0f * dy / s + 2.5f;
        } else {
            m.vx = 9.0f;
            m.vy = 6.0f;
        }
        m.onGround = 0;
        floatNumber(loss, m.x, m.y + m.height + 0.3f);
        if (m.health <= 0.0f) killMobWithLoot(&m);
    }
}

void blastPlayer(float bx, float by) {
    Player& p = g_Player;
    float dx = p.x - bx, dy = p.y + 0.9f - by, s = std::sqrt(dx * dx + dy * dy);
    if (s > BLAST_BODY_RADIUS) return;
    float damage = (1.0f - s / BLAST_BODY_RADIUS) * 48.0f;
    // Below 4 damage, which means beyond about 4.1 blocks, the player feels nothing. A player who
    // cannot be hurt is not pushed either.
    if (damage < 4.0f || !playerCanBeHurt()) return;
    onPlayerHurtEx(damage, bx, DEATH_EXPLOSION);
    if (s > 0.01f)
        p.vx += 8.0f * dx / s;
    else
        p.vx += p.facingRight ? 8.0f : -8.0f;
    p.vy += 6.0f;
}

} // namespace

void explodeAt(float bx, float by) {
    shake(0.4f, 0.48f);
    pushSoundEvent(SOUND_BOOM);
    for (int i = 0; i < 32; ++i) {
        float px = bx + (randUnit() - 0.5f) * 0.4f, py = by + (randUnit() - 0.5f) * 0.4f;
        float g = 0.2f + 0.7f * randUnit();
        float angle = 6.2831853f * randUnit(), speed = 3.0f + 8.0f * randUnit();
        spawnParticle(px, py, 1.0f, g, 0.05f, std::cos(angle) * speed, std::sin(angle) * speed);
    }
    for (int i = 0; i < 24; ++i) {
        float px = bx + (randUnit() - 0.5f) * 0.6f, py = by + (randUnit() - 0.5f) * 0.6f;
        float grey = 0.15f + 0.25f * randUnit();
        spawnParticle(px, py, grey, grey, grey, (randUnit() - 0.5f) * 4.0f, 1.0f + 5.0f * randUnit());
    }
    // Mobs and the player are judged by distance alone, so a wall between them and the bomb gives
    // no shelter.
    blastBlocks(bx, by);
    blastMobs(bx, by);
    blastPlayer(bx, by);
}

NamePair lootLineNames(int mobKind, int line) {
    if (mobKind < 0 || mobKind >= MOB_KIND_COUNT) return {"", ""};
    // Any nonzero line picks the second one. For a kind with a single line that entry is empty, so
    // the names come back as empty strings.
    const LootLine& l = line ? KIND_LOOT[mobKind].second : KIND_LOOT[mobKind].first;
    return {l.en ? l.en : "", l.zh ? l.zh : ""};
}

// mob_combat.cpp — hits on mobs (armour, knockback, numbers), deaths with loot, the host's
// side of a LAN client's blow, the archers' arrows and the blast's share on the mobs.
//
// Index: [SECTION] pools and tables · hit resolution · death and loot · LAN attack ·
// mob arrows · the blast on the mobs
#include "mobs/mob_combat.h"

#include <cmath>
#include <cstring>

#include "core/app_state.h"
#include "core/events.h"
#include "core/sound_ids.h"
#include "core/random.h"
#include "items/items.h"
#include "world/effects.h"
#include "mobs/mobs.h"
#include "player/health.h"
#include "player/player.h"
#include "world/blocks.h"
#include "world/ids.h"

// ---- [SECTION] pools and tables -------------------------------------------------------------

namespace {

using Rgb = MobRgb;

const Rgb DAMAGE_RED = {1.0f, 0.25f, 0.25f};
const Rgb RARE_GOLD = {1.0f, 0.85f, 0.2f};

void floatText(FloatingWords says, float x, float y, Rgb c) {
    spawnFloatingText(says, x, y, c.r, c.g, c.b);
}

void floatNumber(float value, float x, float y) {
    floatText({FLOAT_DAMAGE, int(value), 0}, x, y, DAMAGE_RED);
}

// A kind's row, or a grey silent stand-in for a kind outside the table.
const MobKindDef& kindLook(int kind) {
    static const MobKindDef grey = {-1,
                                    0.8f,
                                    1.0f,
                                    20.0f,
                                    0,
                                    MOB_BEHAVES_SLIME,
                                    {0.8f, 0.8f, 0.8f},
                                    {0.8f, 0.8f, 0.8f},
                                    -1,
                                    0.0f,
                                    false,
                                    -1,
                                    100,
                                    {},
                                    {},
                                    nullptr};
    const MobKindDef* def = mobKindDef(kind);
    return def ? *def : grey;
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

// The armour factor applied to a hit, knockback, the passive flight reflex and the hurt
// tint: the part of a hit every striker shares.
void applyHitToMob(Mob& m, float d) {
    m.hurtFlash = 0.35f;
    m.health -= d;
    if (isPassiveMobKind(m.kind)) {
        m.state = 3;
        // A farm animal runs for four seconds; a rabbit's timer counts to its next flight
        // hop, which comes as soon as the blow's slide has set it down.
        m.stateTimer = m.kind == MOB_RABBIT ? 0.0f : 4.0f;
    }
}

void finishMobHit(Mob& m) {
    if (m.health <= 0.0f && !g_MobPoolMirrored) {
        killMobWithLoot(&m);
        return;
    }
    pushSoundEvent(SOUND_HIT);
    int hurt = kindLook(m.kind).hurtSound;
    if (hurt >= 0) pushSoundEventAt(hurt, m.x, m.y);
}

} // namespace

void clearMobArrows() {
    std::memset(g_MobArrows, 0, sizeof g_MobArrows);
}

bool projectileBlocked(float x, float y) {
    int cx = int(std::floor(x)), cy = int(std::floor(y));
    if (cy >= WORLD_HEIGHT && cx >= 0 && cx < g_CurWorldWidth) return false;
    return isSolidBlock(cx, cy) != 0;
}

int projectilePieces(float dx, float dy) {
    constexpr float PIECE = 0.5f;
    float length = std::sqrt(dx * dx + dy * dy);
    int n = int(std::ceil(length / PIECE));
    return n < 1 ? 1 : n;
}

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
    float rx = x - sourceX, ry = y - (sourceY + 0.9f);
    if (rx * rx + ry * ry > MOB_REACH * MOB_REACH) return 0;
    Mob* target = nullptr;
    float best = 999.0f;
    for (Mob& m : g_Mobs) {
        if (!m.active) continue;
        float cy = m.y + 0.5f * m.height;
        if (std::fabs(x - m.x) > 0.5f * m.width + 0.4f || std::fabs(y - cy) > 0.5f * m.height + 0.4f)
            continue;
        float d2 = (x - m.x) * (x - m.x) + (y - cy) * (y - cy);
        if (d2 < best) {
            best = d2;
            target = &m;
        }
    }
    if (!target) return 0;
    Mob& m = *target;
    // On a LAN client the host owns the mobs: the step hands this blow to the LAN.
    pushMobStruckEvent(int(target - g_Mobs), damage, m.x - sourceX >= 0.0f ? 1.0f : -1.0f);

    float d = damage * mobArmorFactor(m.armorTier);
    applyHitToMob(m, d);
    if (isPassiveMobKind(m.kind)) m.facingRight = m.x > sourceX ? 1 : 0;

    float dx = m.x - sourceX, dy = m.y - sourceY + 0.25f;
    float s = std::sqrt(dx * dx + dy * dy);
    float nx = 1.0f, kx = 7.5f, e = 1.0f;
    if (s > 0.001f) {
        nx = dx / s;
        kx = 7.5f * nx;
        e = 2.0f * dy / s;
    }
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
    for (int i = 0; i < 8; ++i) {
        float px = m.x + (gameRandUnit() - 0.5f) * 0.4f, py = cy + (gameRandUnit() - 0.5f) * 0.4f;
        float vx = (gameRandUnit() - 0.5f) * 4.0f + 3.0f * nx, vy = 3.5f * gameRandUnit() + e;
        spawnParticle(px, py, hit.r, hit.g, hit.b, vx, vy);
    }
    floatNumber(d, m.x, m.y + m.height + 0.3f);
    pushShakeEvent(0.05f, 0.07f);
    spawnParticleBurst(3 + gameRand() % 2, m.x, cy, 0.3f, 1.0f, 0.85f, 0.25f, 3.5f, 1.0f, 2.5f);
    finishMobHit(m);
    return 1;
}

// ---- [SECTION] death and loot ---------------------------------------------------------------

// The death itself: the sound and the burst, the slot freed.
static void endMob(Mob* mob) {
    const Mob& m = *mob;
    pushSoundEventAt(SOUND_BOOM, m.x, m.y, SOUND_CUE_CREATURE_DIES);
    mob->active = 0;
    const Rgb death = kindLook(m.kind).death;
    for (int i = 0; i < 16; ++i)
        spawnParticle(m.x, m.y + 0.5f * m.height, death.r, death.g, death.b, (gameRandUnit() - 0.5f) * 6.0f,
                      1.5f + 5.0f * gameRandUnit());
}

uint8_t g_MobPoolMirrored = 0;

void killMobWithLoot(Mob* mob) {
    if (!mob || !mob->active) return;
    Mob m = *mob;
    endMob(mob);
    pushSimpleEvent(EVENT_MOB_KILLED, m.kind); // its achievements

    if (m.armorTier > 0 && m.armorItem > 0 && gameRand() % 100 < 20) {
        scatterDroppedItem(m.x, m.y + 0.45f, m.armorItem, 1);
        floatText({FLOAT_RARE_ARMOUR, 0, 0}, m.x, m.y + 1.4f, RARE_GOLD);
    }
    // An archer's bow is its own loot roll below, never the rare weapon.
    if (m.kind != MOB_SKELETON_ARCHER && m.weaponTier > 0 && m.weaponItem > 0 && gameRand() % 100 < 20) {
        scatterDroppedItem(m.x + 0.25f, m.y + 0.45f, m.weaponItem, 1);
        floatText({FLOAT_RARE_WEAPON, 0, 0}, m.x, m.y + 1.6f, RARE_GOLD);
    }
    if (m.kind < 0 || m.kind >= MOB_KIND_COUNT) return;

    const MobKindDef& loot = g_MobKinds[m.kind];
    const MobLootLine& line =
        (loot.lootFirstChance >= 100 || gameRand() % 100 < loot.lootFirstChance) ? loot.loot : loot.rareLoot;
    scatterDroppedItem(m.x, m.y + 0.4f, line.id1, line.count1);
    if (line.id2) scatterDroppedItem(m.x + 0.2f, m.y + 0.4f, line.id2, line.count2);
    if (m.kind == MOB_SKELETON_ARCHER) {
        scatterDroppedItem(m.x + 0.2f, m.y + 0.4f, ITEM_ARROW, 2 + gameRand() % 3);
        if (gameRand() % 100 < 20) {
            scatterDroppedItem(m.x - 0.2f, m.y + 0.5f, ITEM_BOW, 1);
            floatText({FLOAT_BOW_LOOT, 0, 0}, m.x, m.y + 1.4f, RARE_GOLD);
            return;
        }
    }
    floatText({FLOAT_LOOT, m.kind, &line == &loot.loot ? 0 : 1}, m.x, m.y + 1.2f, line.colour);
}

// ---- [SECTION] LAN attack ----------------------------------------------------------------------

void onLanAttackMob(int mobIndex, float damage, float direction) {
    if (mobIndex < 0 || mobIndex >= MAX_MOBS || !g_Mobs[mobIndex].active) return;
    // What a peer sends is only a number: a value that is not a finite, sane hit is refused.
    if (!std::isfinite(damage) || !std::isfinite(direction) || damage < 0.0f || damage > 1000.0f) return;
    float dir = direction >= 0.0f ? 1.0f : -1.0f;
    Mob& m = g_Mobs[mobIndex];
    applyHitToMob(m, damage * mobArmorFactor(m.armorTier));
    m.vy = 5.8f;
    m.onGround = 0;
    m.vx = 7.5f * dir;
    if (isPassiveMobKind(m.kind)) m.facingRight = dir > 0.0f ? 1 : 0;
    if (m.health <= 0.0f)
        endMob(&m);
    else
        pushSoundEvent(SOUND_HIT);
    // The host's dispatcher sends the mob sync at once after this.
}

// ---- [SECTION] mob arrows ---------------------------------------------------------------------

namespace {

// An archer's arrow at its new place: into a block it splinters, into the player it hurts.
void mobArrowPiece(MobArrow& a, float playerX, float playerY) {
    if (projectileBlocked(a.x, a.y)) {
        spawnParticleBurst(3, a.x, a.y, 0.0f, 0.72f, 0.58f, 0.36f, 2.0f, 1.0f, 1.5f);
        a.active = 0;
        return;
    }
    if (g_CurrentMode == 1) return;
    if (a.x < playerX - 0.38f || a.x > playerX + 0.38f || a.y < playerY || a.y > playerY + 1.8f) return;
    if (g_Player.hurtCooldown <= 0.0f) {
        if (!g_Player.isDead) onPlayerHurtEx(14.0f, a.x, deathByMob(MOB_SKELETON_ARCHER));
        pushCuedSoundEvent(SOUND_HIT, SOUND_CUE_ARROW_HIT);
        pushShakeEvent(0.06f, 0.08f);
        showDamageText(14.0f, playerX, playerY + 1.8f);
    }
    spawnParticleBurst(4, a.x, a.y, 0.0f, 1.0f, 0.2f, 0.2f, 3.0f, 1.5f, 2.0f);
    a.active = 0;
}

} // namespace

bool shootMobArrow(float x, float y, float tx, float ty, bool facingRight) {
    float dx = tx - x, dy = ty - y;
    float d = std::sqrt(dx * dx + dy * dy);
    if (d <= 0.1f) return false;
    for (MobArrow& a : g_MobArrows) {
        if (a.active) continue;
        a.active = 1;
        a.x = x + (facingRight ? 0.4f : -0.4f);
        a.y = y;
        a.vx = 16.5f * dx / d;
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
        float mx = a.vx * dt, my = a.vy * dt;
        int pieces = projectilePieces(mx, my);
        for (int i = 0; i < pieces && a.active; ++i) {
            a.x += mx / float(pieces);
            a.y += my / float(pieces);
            mobArrowPiece(a, playerX, playerY);
        }
    }
}

// ---- [SECTION] the blast on the mobs ----------------------------------------------------------

void blastMobs(float bx, float by) {
    for (Mob& m : g_Mobs) {
        if (!m.active) continue;
        float dx = m.x - bx, dy = m.y + 0.5f * m.height - by, s = std::sqrt(dx * dx + dy * dy);
        if (s > BLAST_BODY_RADIUS) continue;
        float loss = std::fmax(8.0f, (1.0f - s / BLAST_BODY_RADIUS) * 55.0f);
        m.hurtFlash = 0.4f;
        m.health -= loss;
        if (s > 0.01f) {
            m.vx = 9.0f * dx / s;
            m.vy = 7.0f * dy / s + 2.5f;
        } else {
            m.vx = 9.0f;
            m.vy = 6.0f;
        }
        m.onGround = 0;
        floatNumber(loss, m.x, m.y + m.height + 0.3f);
        // A mirrored mob's loss goes to the host, which owns it (the armour it applies undone).
        if (g_MobPoolMirrored)
            pushMobStruckEvent(int(&m - g_Mobs), loss / mobArmorFactor(m.armorTier),
                               dx >= 0.0f ? 1.0f : -1.0f);
        else if (m.health <= 0.0f)
            killMobWithLoot(&m);
    }
}

const char* lootLineEn(int mobKind, int line) {
    if (mobKind < 0 || mobKind >= MOB_KIND_COUNT) return "";
    const MobLootLine& l = line ? g_MobKinds[mobKind].rareLoot : g_MobKinds[mobKind].loot;
    return l.en ? l.en : "";
}

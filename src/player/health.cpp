// health.cpp — hits, healing, hunger, death and respawn of the local player.
#include "player/health.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/app_state.h"
#include "core/events.h"
#include "core/sound_ids.h"
#include "core/random.h"
#include "core/utf8.h"
#include "items/inventory.h"
#include "items/items.h"
#include "world/effects.h"
#include "world/explored.h"
#include "player/physics.h"
#include "player/player.h"
#include "core/events.h"
#include "world/blocks.h"
#include "world/worldgen.h"

namespace {

// At least a fifth of a hit gets through, since playerDamageReduction holds armour and shield
// together to this cap.
constexpr float REDUCTION_CAP = 0.8f;
constexpr float SHIELD_REDUCTION = 0.15f;
constexpr float REGEN_DELAY = 20.0f; // seconds without damage before regeneration
constexpr float REGEN_PER_SECOND = 3.5f;

bool offhandShieldProtects() {
    return g_OffhandSlot.id == ITEM_SHIELD && g_OffhandSlot.count >= 1 && g_OffhandSlot.durability >= 1;
}

// Call only while offhandShieldProtects holds: the durability is lowered without a test of what is
// in the slot.
void wearShield() {
    g_OffhandSlot.durability -= 1;
    if (g_OffhandSlot.durability > 0) return;
    takeOneFromSlot(&g_OffhandSlot);
    pushSoundEvent(SOUND_BREAK);
    pushNoticeEvent(MSG_SHIELD_BROKE);
}

// A worn piece already at zero durability is passed over, just as playerDamageReduction gives it
// no credit.
void wearArmor() {
    for (int slot = 0; slot < 4; ++slot) {
        if (g_EquippedArmor[slot] == 0 || g_ArmorDurability[slot] <= 0) continue;
        g_ArmorDurability[slot] -= 1;
        if (g_ArmorDurability[slot] > 0) continue;
        // The id is kept before the slot is cleared, because the event has to name the piece that
        // broke.
        int broken = g_EquippedArmor[slot];
        g_EquippedArmor[slot] = 0;
        g_ArmorDurability[slot] = 0;
        pushSoundEvent(SOUND_BREAK);
        pushSimpleEvent(EVENT_ARMOUR_BROKE, broken, slot);
    }
}

// Throws one stack out of the body as death scatters the inventory; it keeps its wear.
void scatterStack(int id, int count, int durability, int maxDurability) {
    float r1 = gameRand() / float(GAME_RAND_MAX);
    float r2 = gameRand() / float(GAME_RAND_MAX);
    // With both randoms in 0..1, the last two arguments run from -2 to 2 and from 2 to 5.
    spawnDroppedStack(g_Player.x, g_Player.y + 0.8f, id, count, durability, maxDurability, (r1 - 0.5f) * 4.0f,
                      3.0f * r2 + 2.0f);
}

void scatterSlot(InventorySlot& s) {
    if (!isSlotEmpty(s)) scatterStack(s.id, s.count, s.durability, s.maxDurability);
    clearSlot(&s);
}

void dropEverything() {
    for (InventorySlot& s : g_Hotbar) scatterSlot(s);
    for (InventorySlot& s : g_Backpack) scatterSlot(s);
    scatterSlot(g_OffhandSlot);
    // Armour is held as an id and a durability per slot, so the count is 1 and the maximum
    // durability is looked up from the item.
    for (int slot = 0; slot < 4; ++slot) {
        int worn = g_EquippedArmor[slot];
        if (worn != 0) scatterStack(worn, 1, g_ArmorDurability[slot], itemMaxDurability(worn));
        g_EquippedArmor[slot] = 0;
        g_ArmorDurability[slot] = 0;
    }
    // A stack held on the cursor is in none of the slots above. c is a reference, so the clearing
    // has to come after the scattering.
    const CursorStack& c = g_CursorHeld;
    if (c.id != 0 && c.count > 0) scatterStack(c.id, c.count, c.durability, c.maxDurability);
    clearCursorStack();
}

// The body record for a fresh start at (x, y); the caller sets what differs.
void resetBody(float x, float y) {
    Player& p = g_Player;
    // Replaces the whole record, so a field not set below takes its default from Player; callers
    // make their own changes afterwards.
    p = Player{};
    p.x = x;
    p.y = y;
    p.width = 0.76f;
    p.height = 1.8f;
    p.facingRight = 1;
    p.moveSpeed = 8.5f;
    p.jumpSpeed = 13.5f;
    p.health = 100.0f;
    p.maxHealth = 100.0f;
    p.fallPeakY = y;
    g_PlayerHunger = HUNGER_MAX;
    g_PlayerSaturation = 5.0f;
    g_PlayerExhaustion = 0.0f;
    g_NaturalHealTimer = 0.0f;
    g_StarvationTimer = 0.0f;
    g_IsCreativeFlying = 0;
    g_LegIdleBlend = 0.0f;
    resetPhysicsTimers();
}

} // namespace

// Sums the pieces that still have durability, caps the sum, then adds the shield under the same
// cap: 0.5 of armour with a shield gives 0.65, while 0.7 gives 0.8, not 0.85.
float playerDamageReduction() {
    float r = 0.0f;
    for (int slot = 0; slot < 4; ++slot) {
        const ArmorDef* def = getArmorDef(g_EquippedArmor[slot]);
        if (def && g_ArmorDurability[slot] >= 1) r += def->reduction;
    }
    r = std::min(r, REDUCTION_CAP);
    if (offhandShieldProtects()) r = std::min(r + SHIELD_REDUCTION, REDUCTION_CAP);
    return r;
}

void showDamageText(float damage, float x, float y) {
    spawnFloatingText({FLOAT_DAMAGE, int(damage + 0.5f), 0}, x, y, PLAYER_HURT_TEXT[0], PLAYER_HURT_TEXT[1],
                      PLAYER_HURT_TEXT[2]);
}

// Ignored in mode 1, when dead, or while the cooldown of an earlier hit runs. The reduction is
// worked out before anything wears, so a piece that breaks on this hit still softens it: 20 damage
// at 0.65 reduction takes 7.
void onPlayerHurtEx(float damage, float sourceX, DeathCause cause) {
    Player& p = g_Player;
    if (g_CurrentMode == 1 || p.isDead || p.hurtCooldown > 0.0f) return;
    bool shield = offhandShieldProtects();
    float taken = (1.0f - playerDamageReduction()) * damage;
    // Armour can't bring a real hit below one point; a starvation hit of 1 therefore costs 1
    // whatever is worn.
    if (taken < 1.0f && damage > 0.0f) taken = 1.0f;
    p.hurtCooldown = 0.65f;
    p.timeSinceHurt = 0.0f;
    p.health -= taken;
    pushSoundEvent(SOUND_HIT);
    if (shield) wearShield();
    wearArmor();
    // Sources at the player's own x (drowning, starvation) push toward +x.
    p.vx = p.x < sourceX ? -6.5f : 6.5f;
    p.vy = 5.8f;
    showDamageText(taken, p.x, p.y + 1.8f);
    // Death comes last, so the shield and armour have taken their wear before dropEverything
    // scatters them.
    if (p.health <= 0.0f && !p.isDead) onPlayerDie(cause);
}

void onPlayerHurt(float damage, float sourceX) {
    onPlayerHurtEx(damage, sourceX, DEATH_UNKNOWN);
}

// Doesn't test isDead itself; onPlayerHurtEx turns away hits on a dead body, so one death is not
// handled twice.
void onPlayerDie(DeathCause cause) {
    Player& p = g_Player;
    p.isDead = 1;
    p.health = 0.0f;
    p.deathTime = 0.0f;
    p.deathFall = 0.0f;
    g_PlayerDeathCause = cause == DEATH_NOT_YET ? DEATH_UNKNOWN : cause;
    markLastDeath(p.x, p.y + 0.5f); // the world map marks it
    pushSimpleEvent(EVENT_PLAYER_DIED, g_PlayerDeathCause);
    pushSoundEvent(SOUND_BOOM);
    // With the inventory kept, only the cursor stack needs a place to go. Otherwise mode 0
    // scatters everything, and other modes leave it where it is.
    if (g_KeepInventory)
        returnCursorStack(playerBagHolder());
    else if (g_CurrentMode == 0)
        dropEverything();
}

void playerRespawnPoint(float* x, float* y) {
    int column = g_CurWorldWidth / 2;
    *x = float(column);
    *y = float(getSurfaceHeight(column, g_Seed) + 2);
}

// Sets fields one by one instead of calling resetBody, so the body's size, speeds and maxHealth
// carry over.
void respawnPlayer() {
    Player& p = g_Player;
    playerRespawnPoint(&p.x, &p.y);
    p.vx = p.vy = 0.0f;
    // Taken after the move, so the peak belongs to the new position and not to the place of death.
    p.fallPeakY = p.y;
    // The body starts afresh as the table of body values has it: in the air until it lands
    // (no jump straight after respawning), facing right, legs at rest.
    p.onGround = 0;
    p.facingRight = 1;
    p.walkPhase = 0.0f;
    p.isDead = 0;
    p.health = p.maxHealth;
    // onPlayerHurtEx ignores hits until this has run down.
    p.hurtCooldown = 1.0f;
    p.timeSinceHurt = 25.0f; // regeneration is active at once
    p.regenTextTimer = 0.0f;
    p.deathTime = p.deathFall = 0.0f;
    p.bowCharge = 0.0f;
    p.isDrawingBow = 0;
    g_PlayerHunger = HUNGER_MAX;
    g_SurvivalTime = 0.0f;
    resetPhysicsTimers();
    pushSoundEvent(SOUND_SUCCESS);
    pushNoticeEvent(MSG_RESPAWNED);
}

bool isKeepInventoryEnabled() {
    return g_KeepInventory != 0;
}
void setKeepInventory(bool keep) {
    g_KeepInventory = keep ? 1 : 0;
}

void updateRegeneration(float dt) {
    Player& p = g_Player;
    p.timeSinceHurt += dt;
    if (p.timeSinceHurt >= REGEN_DELAY && p.health < p.maxHealth) {
        // Scaled by dt, so the rate doesn't depend on the frame length: from 30 to 100 health
        // takes 20 seconds.
        p.health = std::min(p.maxHealth, p.health + REGEN_PER_SECOND * dt);
        p.regenTextTimer += dt;
        if (p.regenTextTimer >= 2.5f) {
            p.regenTextTimer = 0.0f;
            spawnFloatingText({FLOAT_HEALED, 8, 0}, p.x, p.y + 1.8f, 0.35f, 1.0f, 0.45f);
        }
    } else {
        p.regenTextTimer = 0.0f;
    }
}

namespace {
// One point of food is spent: saturation first, then hunger by `amount`.
void spendFood(float amount) {
    // Any saturation left pays for the whole point: at 0.5 it drops to 0 and hunger is untouched,
    // with no remainder carried over.
    if (g_PlayerSaturation > 0.0f)
        g_PlayerSaturation = std::max(0.0f, g_PlayerSaturation - 1.0f);
    else
        g_PlayerHunger -= amount;
}
} // namespace

void updateHunger(float dt) {
    Player& p = g_Player;
    if (g_CurrentMode == 1) {
        g_PlayerHunger = HUNGER_MAX;
        g_PlayerSaturation = HUNGER_MAX;
        return;
    }
    if (p.isDead) return;
    // Walking alone fills the 4.0 below in 100 seconds; moving sideways in the air adds both rates
    // and takes 40.
    if (std::fabs(p.vx) > 0.5f) g_PlayerExhaustion += 0.04f * dt;
    if (!p.onGround) g_PlayerExhaustion += 0.06f * dt;
    if (g_PlayerExhaustion >= 4.0f) {
        // Subtracting instead of zeroing keeps the excess for the next point.
        g_PlayerExhaustion -= 4.0f;
        spendFood(1.0f);
        if (g_PlayerHunger < 0.0f) g_PlayerHunger = 0.0f;
    }

    // This healing is separate from updateRegeneration and is paid for in food. Without
    // saturation, hunger 19 allows three heals, to 18.5, 18 and 17.5, and then stops.
    if (g_PlayerHunger >= 18.0f && p.health < p.maxHealth) {
        g_NaturalHealTimer += dt;
        if (g_NaturalHealTimer >= 3.0f) {
            g_NaturalHealTimer = 0.0f;
            p.health = std::min(p.maxHealth, p.health + 1.0f);
            spendFood(0.5f);
        }
        g_StarvationTimer = 0.0f;
    } else if (g_PlayerHunger > 0.0f) {
        // Between the two bands neither timer keeps its progress, so healing or starving starts
        // again from a full interval.
        g_NaturalHealTimer = 0.0f;
        g_StarvationTimer = 0.0f;
    } else {
        // Every starvation hit costs exactly one point and needs health above 1, so
        // starvation wears the player down but never kills.
        g_NaturalHealTimer = 0.0f;
        g_StarvationTimer += dt;
        if (g_StarvationTimer >= 2.5f) {
            g_StarvationTimer = 0.0f;
            // The timer has already restarted, so a hit held back by the cooldown waits another
            // 2.5 seconds. A hit that lands also zeroes timeSinceHurt, which holds off
            // updateRegeneration.
            if (p.health > 1.0f && p.hurtCooldown <= 0.0f) onPlayerHurtEx(1.0f, p.x, DEATH_STARVED);
        }
    }
}

void resetPlayerForNewWorld(float x, float y) {
    resetBody(x, y);
    // Has to follow resetBody, which overwrites the whole record; 25 is already past REGEN_DELAY.
    g_Player.timeSinceHurt = 25.0f; // regeneration may start at once
}

// Unlike resetPlayerForNewWorld, leaves timeSinceHurt at the default of Player.
void resetPlayerAtProgramStart(float x, float y) {
    resetBody(x, y);
}

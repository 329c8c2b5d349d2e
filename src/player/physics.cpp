// physics.cpp — the player's movement step and the fixed order of the play frame's upkeep.
#include "player/physics.h"

#include <algorithm>
#include <cmath>

#include "core/app_state.h"
#include "core/events.h"
#include "core/sound_ids.h"
#include "environment/clock_weather.h"
#include "items/inventory.h"
#include "items/items.h"
#include "world/effects.h"
#include "player/command.h"
#include "player/health.h"
#include "player/player.h"
#include "world/blocks.h"
#include "world/upkeep.h"

namespace {

float s_StepSfxTimer;  // seconds toward the next footstep
float s_DrownTimer;    // seconds the head has been under water
float s_DrownDmgTimer; // seconds toward the next drowning hit

constexpr float GRAVITY = 34.0f;         // blocks per second squared on land
constexpr float TERMINAL_FALL = -28.0f;  // blocks per second
constexpr float FALL_SAFE_BLOCKS = 8.0f; // shorter falls never hurt
// A vertical move longer than this is cut into pieces so a slow frame cannot carry the
// feet through a one-block floor (each piece tests the row it ends in).
constexpr float MAX_VERTICAL_PIECE = 0.9f;

// The command of the frame being played (set on entry to updatePhysics).
const PlayerCommand* s_Command = nullptr;

bool leftHeld() {
    return s_Command->moveLeft != 0;
}
bool rightHeld() {
    return s_Command->moveRight != 0;
}
bool upHeld() {
    return s_Command->up != 0;
}
bool swimDownHeld() {
    return s_Command->down != 0;
}
bool flyDownHeld() {
    return s_Command->descend || s_Command->down;
}

// What the body collides with: every cell outside the world, and solid cells inside it.
// Reads the grid directly; this runs a dozen times per frame.
inline bool blocksBody(int c, int r) {
    if (c < 0 || c >= g_CurWorldWidth || unsigned(r) >= unsigned(WORLD_HEIGHT)) return true;
    return g_BlockDefs[g_World[c * WORLD_HEIGHT + r]].solid != 0;
}

inline uint8_t cellAt(int c, int r) {
    if (c < 0 || c >= g_CurWorldWidth || unsigned(r) >= unsigned(WORLD_HEIGHT)) return BLOCK_AIR;
    return g_World[c * WORLD_HEIGHT + r];
}

inline int floorToInt(float v) {
    return int(std::floor(v));
}

// Moves a value toward a target at `rate` per second. The step never passes the target, so
// a long frame settles instead of overshooting into a growing oscillation.
inline float approach(float value, float target, float rate, float dt) {
    return value + (target - value) * std::min(1.0f, rate * dt);
}

// The horizontal target from the left and right keys; both held give 0 facing right.
float horizontalTarget(float speed, bool tutorial) {
    float target = 0.0f;
    if (leftHeld()) {
        target = -speed;
        g_Player.facingRight = 0;
        if (tutorial) g_TutMovedLeft = 1;
    }
    if (rightHeld()) {
        target += speed;
        g_Player.facingRight = 1;
        if (tutorial) g_TutMovedRight = 1;
    }
    return target;
}

// Horizontal move with the body's full-height footprint, then the clamp to [1, width - 2].
void moveHorizontally(float dt) {
    Player& p = g_Player;
    float nx = p.x + p.vx * dt;
    int rowLo = floorToInt(p.y + 0.1f), rowHi = floorToInt(p.y + p.height - 0.1f);
    if (p.vx != 0.0f) {
        bool right = p.vx > 0.0f;
        int column = floorToInt(right ? nx + p.width / 2 : nx - p.width / 2);
        bool hit = false;
        for (int r = rowLo; r <= rowHi && !hit; ++r) hit = blocksBody(column, r);
        if (hit) {
            p.vx = 0.0f;
            nx = right ? column - p.width / 2 - 0.001f : column + 1 + p.width / 2 + 0.001f;
        }
    }
    float lo = 1.0f, hi = float(g_CurWorldWidth - 2);
    if (nx < lo || nx > hi) {
        nx = std::clamp(nx, lo, hi);
        p.vx = 0.0f;
    }
    p.x = nx;
}

// Vertical move over the narrower footprint. Returns true on touching ground; `fall` then
// holds the height fallen since the last landing (when `trackFall`).
bool moveVertically(float dt, bool trackFall, float* fall) {
    Player& p = g_Player;
    int colLo = floorToInt(p.x - 0.45f * p.width), colHi = floorToInt(p.x + 0.45f * p.width);
    p.onGround = 0;
    float total = p.vy * dt;
    int pieces = std::max(1, int(std::ceil(std::fabs(total) / MAX_VERTICAL_PIECE)));
    float piece = total / pieces;
    for (int i = 0; i < pieces; ++i) {
        float ny = p.y + piece;
        if (p.vy > 0.0f) {
            int row = floorToInt(ny + p.height);
            bool hit = false;
            for (int c = colLo; c <= colHi && !hit; ++c) hit = blocksBody(c, row);
            if (hit) {
                p.vy = 0.0f;
                p.y = row - p.height - 0.001f;
                if (trackFall) p.fallPeakY = std::max(p.fallPeakY, p.y);
                return false;
            }
        } else {
            int row = floorToInt(ny);
            bool hit = false;
            for (int c = colLo; c <= colHi && !hit; ++c) hit = blocksBody(c, row);
            if (hit) {
                p.vy = 0.0f;
                p.y = float(row + 1);
                p.onGround = 1;
                if (trackFall) {
                    *fall = p.fallPeakY - p.y;
                    p.fallPeakY = p.y;
                }
                return true;
            }
        }
        p.y = ny;
        if (trackFall) p.fallPeakY = std::max(p.fallPeakY, ny);
    }
    return false;
}

// Fall damage on landing: 5 per block beyond seven, not reduced by armour nor refused by
// the hurt cooldown.
void applyFallDamage(float fall) {
    Player& p = g_Player;
    if (fall < FALL_SAFE_BLOCKS || g_CurrentMode == 1) return;
    float damage = (std::floor(fall) - 7.0f) * 5.0f;
    if (damage <= 0.0f || p.isDead) return;
    p.hurtCooldown = 0.4f;
    p.timeSinceHurt = 0.0f;
    p.health -= damage;
    pushSoundEvent(SOUND_HIT);
    showDamageText(damage, p.x, p.y + 1.8f);
    if (p.health <= 0.0f) onPlayerDie(DEATH_FALL);
}

void clearDrowning() {
    s_DrownTimer = 0.0f;
    s_DrownDmgTimer = 0.0f;
}

// Air under water: 15 s of breath, then a 4-point hit each second the cooldown allows.
void updateDrowning(float dt, bool headInWater) {
    Player& p = g_Player;
    if (!headInWater || g_CurrentMode != 0) {
        clearDrowning();
        return;
    }
    s_DrownTimer += dt;
    if (s_DrownTimer < 15.0f) return;
    s_DrownDmgTimer += dt;
    if (s_DrownDmgTimer >= 1.0f) {
        s_DrownDmgTimer = 0.0f;
        if (p.hurtCooldown <= 0.0f) onPlayerHurtEx(4.0f, p.x, DEATH_DROWNED);
    }
}

// The automatic one-block climb: needs a two-cell opening above the step, works in the air.
void stepUp(float dt) {
    Player& p = g_Player;
    if (std::fabs(p.vx) <= 0.1f) return;
    float s = p.vx > 0.0f ? 1.0f : -1.0f;
    int column = floorToInt(p.x + s * (p.width / 2 + 0.15f));
    if (column < 0 || column >= g_CurWorldWidth) return;
    int r = floorToInt(p.y);
    bool step = unsigned(r) >= unsigned(WORLD_HEIGHT) || blocksBody(column, r);
    int headRow = floorToInt(p.y + p.height) + 1;
    if (!step || r + 1 > WORLD_HEIGHT - 1 || headRow > WORLD_HEIGHT - 1) return;
    if (blocksBody(column, r + 1) || blocksBody(column, headRow)) return;
    p.y = std::min(float(r + 1), p.y + 18.0f * dt);
}

void updateWalking(float dt) {
    Player& p = g_Player;
    if (std::fabs(p.vx) < 0.05f) {
        g_LegIdleBlend -= 10.0f * dt;
        if (g_LegIdleBlend <= 0.0f) {
            g_LegIdleBlend = 0.0f;
            p.walkPhase = 0.0f;
        }
    } else {
        g_LegIdleBlend = std::min(1.0f, g_LegIdleBlend + 10.0f * dt);
    }
    float speed = p.bowCharge > 0.0f ? p.moveSpeed * 0.5f : p.moveSpeed;
    float target = horizontalTarget(speed, true);

    // Water is tested on the player's own column only.
    int c = floorToInt(p.x);
    bool inWater = false;
    if (c < 0 || c >= g_CurWorldWidth) {
        clearDrowning();
    } else {
        inWater =
            cellAt(c, floorToInt(p.y)) == BLOCK_WATER || cellAt(c, floorToInt(p.y + 0.6f)) == BLOCK_WATER;
        int headRow = floorToInt(p.y + 1.4f);
        if (headRow > WORLD_HEIGHT - 1)
            clearDrowning();
        else
            updateDrowning(dt, cellAt(c, headRow) == BLOCK_WATER);
    }

    if (inWater) {
        p.vy = std::max(-4.5f, p.vy - 6.0f * dt);
        // The drag is 0.88 per frame at 60 frames per second, expressed per second so that
        // swimming feels the same at any frame rate.
        p.vx = approach(p.vx, target, 18.0f, dt) * std::pow(0.88f, 60.0f * dt);
        if (upHeld())
            p.vy = 4.8f;
        else if (swimDownHeld())
            p.vy = -3.8f;
    } else {
        p.vx = approach(p.vx, target, p.onGround ? 45.0f : 25.0f, dt);
        p.vy = std::max(TERMINAL_FALL, p.vy - GRAVITY * dt);
        if (upHeld() && p.onGround) {
            p.onGround = 0;
            p.vy = p.jumpSpeed;
            g_TutJumped = 1;
            pushSoundEvent(SOUND_JUMP);
        }
    }

    stepUp(dt);
    moveHorizontally(dt);
    float fall = 0.0f;
    if (moveVertically(dt, true, &fall)) applyFallDamage(fall);
}

void updateDeadBody(float dt) {
    Player& p = g_Player;
    p.vx = 0.0f;
    p.deathTime += dt;
    p.deathFall = std::min(1.0f, p.deathFall + dt);
    if (p.onGround) return;
    p.vy = std::max(TERMINAL_FALL, p.vy - GRAVITY * dt);
    float fall = 0.0f; // a dead body takes no fall damage
    moveVertically(dt, true, &fall);
}

void updateFootsteps(float dt) {
    Player& p = g_Player;
    if (!p.isDead && p.onGround && std::fabs(p.vx) > 0.4f) {
        p.walkPhase += std::fabs(p.vx) * 2.2f * dt;
        s_StepSfxTimer += dt;
        if (s_StepSfxTimer >= 0.35f) {
            pushSoundEvent(SOUND_STEP);
            s_StepSfxTimer = 0.0f;
        }
    } else {
        s_StepSfxTimer = 0.28f; // the first step sounds 0.07 s after walking starts
    }
}

void countDown(float& timer, float dt) {
    if (timer > 0.0f) timer = std::max(0.0f, timer - dt);
}

} // namespace

// The pickup magnet: items within 3.2 blocks of the player's middle are pulled in, and
// taken once closer than 0.65. An item the bag cannot take is left to lie where it fell.
// A thrown item lands inside the reach; it is only picked up by walking onto it until the
// player has once been out of reach of it, or it would fly straight back.
constexpr float MAGNET_REACH = 3.2f, MAGNET_TAKE = 0.65f;

bool pullTowardPlayer(DroppedItem* item, float dt) {
    const Player& p = g_Player;
    float dx = p.x - item->x, dy = p.y + 0.8f - item->y;
    float d = std::sqrt(dx * dx + dy * dy);
    if (d >= MAGNET_REACH) item->thrown = 0;
    if (d >= MAGNET_REACH || !inventoryHasRoomFor(item->id, DELIVERY_PICKUP)) return false;
    bool pulls = !item->thrown;
    // Held back, it is taken only when it lies against the body: walked onto.
    bool touches = std::fabs(dx) < p.width * 0.5f + 0.3f && item->y > p.y - 0.3f && item->y < p.y + p.height;
    if (pulls && d > 0.0f) {
        float pull = ((MAGNET_REACH - d) * 6.0f + 8.0f) * dt / d;
        item->vx += dx * pull;
        item->vy += dy * pull;
    }
    if (d < MAGNET_TAKE || (!pulls && touches)) {
        int taken = addToInventoryWithWear(item->id, item->count, item->durability, item->maxDurability,
                                           playerBagHolder());
        item->count -= taken;
        if (item->count <= 0) item->active = 0;
        if (taken > 0) pushSoundEvent(SOUND_PICKUP);
    }
    return pulls;
}

void resetPhysicsTimers() {
    clearDrowning();
    s_StepSfxTimer = 0.0f;
}

static void updateFlightPhysics(float dt) {
    Player& p = g_Player;
    float target = horizontalTarget(1.5f * p.moveSpeed, false);
    p.vx = approach(p.vx, target, std::fabs(target) > 0.1f ? 35.0f : 20.0f, dt);
    bool up = upHeld(), down = flyDownHeld();
    float targetVy = 0.0f, rate = 22.0f;
    if (up && !down)
        targetVy = 11.0f, rate = 32.0f;
    else if (down && !up)
        targetVy = -11.0f, rate = 32.0f;
    p.vy = approach(p.vy, targetVy, rate, dt);
    moveHorizontally(dt);
    float fall = 0.0f;
    moveVertically(dt, false, &fall);
    p.walkPhase += 1.5f * dt;
}

bool handleFlightSpacePress(uint32_t now) {
    if (g_LastSpacePressTick != 0 && uint32_t(now - g_LastSpacePressTick) <= FLIGHT_DOUBLE_TAP_MS) {
        g_IsCreativeFlying = !g_IsCreativeFlying;
        g_LastSpacePressTick = 0;
        if (g_IsCreativeFlying) pushSoundEvent(SOUND_WHOOSH);
        return g_IsCreativeFlying != 0;
    }
    g_LastSpacePressTick = now;
    return false;
}

void updatePhysics(float dt, const PlayerCommand& command) {
    s_Command = &command;
    holdHotbarSlot(command.slot);
    Player& p = g_Player;
    countDown(p.hurtCooldown, dt);
    if (g_CurrentMode == 0 && !p.isDead) {
        updateRegeneration(dt);
        g_SurvivalTime += dt;
    }

    if (p.isDead)
        updateDeadBody(dt);
    else if (g_CurrentMode == 1 && g_IsCreativeFlying)
        updateFlightPhysics(dt);
    else
        updateWalking(dt);

    // Collision keeps the body inside the grid; only a position set from outside gets here.
    if (!p.isDead && p.y < -5.0f) onPlayerDie(DEATH_VOID);

    updateFootsteps(dt);
}

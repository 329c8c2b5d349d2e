// weapons.cpp — the player's weapons: the sword, the bow and its arrows, sticky bombs and the
// blast that breaks the world.
//
// Index: [SECTION] pools and tables · melee · bow and player arrows · sticky bombs and the blast
#include "combat/weapons.h"

#include <cmath>
#include <cstring>

#include "core/app_state.h"
#include "core/events.h"
#include "core/sound_ids.h"
#include "core/random.h"
#include "items/inventory.h"
#include "items/items.h"
#include "world/effects.h"
#include "mobs/mob_combat.h"
#include "mobs/mobs.h"
#include "player/health.h"
#include "player/player.h"
#include "world/blocks.h"
#include "world/ids.h"
#include "world/upkeep.h"

// ---- [SECTION] pools and tables -------------------------------------------------------------

namespace {

// The blast may hurt the player only in mode 0, while alive and with hurtCooldown run out.
// blastPlayer asks this before the damage and the push, so a player who can't be hurt isn't thrown
// either.
bool playerCanBeHurt() {
    return g_CurrentMode == 0 && !g_Player.isDead && g_Player.hurtCooldown <= 0.0f;
}

} // namespace

// Zero bytes are enough to empty both pools, because active 0 marks a record as free. The charges
// go with them, so that what was built up before the call isn't carried into a later shot or
// throw.
void clearPlayerProjectiles() {
    std::memset(g_Arrows, 0, sizeof g_Arrows);
    std::memset(g_StickyBombs, 0, sizeof g_StickyBombs);
    g_StickyBombCharge = 0.0f;
    g_StickyBombCharging = 0;
    g_Player.bowCharge = 0.0f;
    g_Player.isDrawingBow = 0;
}

// A release acts only if g_StickyBombCharging or isDrawingBow is set, so clearing these makes the
// next release do nothing. Arrows and bombs already out are left alone, unlike in
// clearPlayerProjectiles.
void cancelHeldCharges() {
    g_StickyBombCharge = 0.0f;
    g_StickyBombCharging = 0;
    if (g_Player.isDrawingBow) {
        g_Player.bowCharge = 0.0f;
        g_Player.isDrawingBow = 0;
    }
}

void resetCombatTimers() {
    g_AttackCooldown = 0.0f;
    g_ArrowNoticeTimer = 0.0f;
}

// ---- [SECTION] melee ----------------------------------------------------------------------------

void wearHeldTool() {
    InventorySlot* s = &heldHotbarSlot();
    // A maxDurability of zero or less marks a tool that doesn't wear.
    if (isSlotEmpty(*s) || !isToolId(s->id) || s->maxDurability <= 0) return;
    s->durability -= 1;
    if (s->durability > 0) return;
    // The id is copied before the slot gives up the tool, because the event must still name what
    // broke.
    int broken = s->id;
    takeOneFromSlot(s);
    pushSoundEvent(SOUND_BREAK);
    pushSimpleEvent(EVENT_TOOL_BROKE, broken);
}

// A remote player is tried first, then the mobs, and the first hit ends the step. A miss doesn't
// start the cooldown, so a held button tries again on each call until something is struck.
bool updateMeleeAttack(float dt, int held, bool leftHeld, float wx, float wy) {
    // This counts before the button is tested, so the cooldown also runs while the button is up.
    // It may fall below zero, which simply means ready.
    g_AttackCooldown -= dt;
    if (!leftHeld || g_AttackCooldown > 0.0f) return false;
    const ToolDef* tool = getToolDef(held);
    // An item without a ToolDef still strikes, with 5 damage and a knockback of 1.
    float damage = tool ? tool->damage : 5.0f, knockback = tool ? tool->knockback : 1.0f;
    Player& p = g_Player;
    if (g_LanMeleeRemotePlayer && g_LanMeleeRemotePlayer(wx, wy, damage, knockback)) {
        g_AttackCooldown = 0.4f;
        p.timeSinceHurt = 0.0f; // a fight holds regeneration off, whoever lands the blows
        pushSoundEvent(SOUND_HIT);
        return true;
    }
    if (!checkMobAttackEx(wx, wy, damage, knockback, p.x, p.y)) return false;
    g_AttackCooldown = 0.4f;
    p.timeSinceHurt = 0.0f;
    if (g_CurrentMode == 0) wearHeldTool(); // a survival hit wears the weapon
    return true;
}

// ---- [SECTION] bow and player arrows --------------------------------------------------------------

namespace {

// Where the next arrow comes from: the offhand, then the hotbar, then the backpack.
InventorySlot* findArrowSlot() {
    // The result points into the live inventory, so shootArrow takes its arrow from that very
    // stack.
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
        // Life is set to 60 on sticking and then runs down: of two stuck arrows with 12 and 40
        // seconds left, the one with 12 has been there longer and is reused.
        if (a.stuck && (!oldest || a.life < oldest->life)) oldest = &a;
    }
    return oldest;
}

void shootArrow(float c, float wx, float wy, InventorySlot* ammo) {
    Player& p = g_Player;
    // The start lies one block above p.y, inside the box of insidePlayerBody, which is why a new
    // arrow must begin unarmed.
    float ox = p.x, oy = p.y + 1.0f;
    float dx = wx - ox, dy = wy - oy;
    float d = std::sqrt(dx * dx + dy * dy);
    // With the target on the start point there is no direction and the division would fail, so the
    // arrow flies level toward the side the player faces.
    float ux = d > 0.0001f ? dx / d : (p.facingRight ? 1.0f : -1.0f), uy = d > 0.0001f ? dy / d : 0.0f;
    Arrow* a = takeArrowRecord();
    if (!a) return; // every arrow is flying: the shot does not happen and costs nothing
    // A longer draw flies faster, hits harder and drops less. At c = 0.5 the speed is 22, the
    // damage 12 and the gravity 0.9 * 9.8 = 8.82; at c = 1 they are 32, 20 and 5.88.
    float speed = 12.0f + 20.0f * c;
    *a = {};
    // The record may be a recycled stuck arrow; zeroing it first removes the old stuck and armed
    // flags.
    a->active = 1;
    a->x = ox;
    a->y = oy;
    a->vx = ux * speed;
    a->vy = uy * speed;
    a->life = 8.0f;
    a->angle = std::atan2(a->vy, a->vx) * 57.295776f;
    a->damage = 4.0f + 16.0f * c;
    a->gravity = (1.2f - 0.6f * c) * 9.8f;
    a->critical = c >= 0.98f ? 1 : 0;
    // The arrow is paid for only now that a record has been found. Clearing the slot at zero keeps
    // an empty stack from lingering under the arrow's id.
    if (g_CurrentMode != 1 && ammo) {
        ammo->count -= 1;
        if (ammo->count <= 0) clearSlot(ammo);
    }
    pushSoundEvent(SOUND_WHOOSH);
    if (a->critical)
        for (int i = 0; i < 12; ++i)
            spawnParticle(ox + 0.6f * ux, oy + 0.6f * uy, 1.0f, 0.92f, 0.3f,
                          3.5f * ux + (gameRandUnit() - 0.5f) * 2.5f,
                          3.5f * uy + (gameRandUnit() - 0.5f) * 2.5f);
}

bool insidePlayerBody(float x, float y) {
    const Player& p = g_Player;
    return std::fabs(x - p.x) < 0.6f && y >= p.y && y <= p.y + 1.8f;
}

// A flying arrow at its new place: it sticks in a block, or strikes its shooter on the way
// back down, a mob or a remote player. False once it has stopped flying.
bool arrowPiece(Arrow& a) {
    Player& p = g_Player;
    // Blocks are tested before bodies, so an arrow that has entered a block can't also strike
    // someone standing there.
    if (projectileBlocked(a.x, a.y)) {
        a.stuck = 1;
        // The angle must be taken before the velocity is zeroed, or the stuck arrow would lose its
        // direction.
        a.angle = std::atan2(a.vy, a.vx) * 57.295776f;
        a.vx = a.vy = 0.0f;
        a.life = 60.0f;
        pushSoundEventAt(SOUND_CLICK, a.x, a.y, SOUND_CUE_ARROW_HIT);
        return false;
    }
    // The shooter is safe until the arrow has once been outside the body it left.
    bool inBody = insidePlayerBody(a.x, a.y);
    if (!inBody) a.armed = 1;
    if (inBody && a.armed && g_CurrentMode == 0 && !p.isDead) {
        // The arrow is used up even when hurtCooldown holds the damage off. A record without
        // damage counts as 16.
        if (p.hurtCooldown <= 0.0f) onPlayerHurtEx(a.damage > 0.0f ? a.damage : 16.0f, a.x, DEATH_ARROW);
        a.active = 0;
        pushCuedSoundEvent(SOUND_HIT, SOUND_CUE_ARROW_HIT);
        return false;
    }
    float damage = a.damage > 0.0f ? a.damage : 16.0f;
    // The last two arguments are where the arrow was about a tenth of a second ago: at vx = 20
    // that is 2 blocks behind it. Melee passes the player's position in the same place.
    if (checkMobAttackEx(a.x, a.y, damage, 1.8f, a.x - 0.1f * a.vx, a.y - 0.1f * a.vy)) {
        if (a.critical) spawnFloatingText({FLOAT_CRITICAL, 0, 0}, a.x, a.y + 1.2f, 1.0f, 0.88f, 0.2f);
        a.active = 0;
        pushCuedSoundEvent(SOUND_HIT, SOUND_CUE_ARROW_HIT);
        return false;
    }
    if (g_LanArrowHitsRemotePlayer && g_LanArrowHitsRemotePlayer(a.x, a.y, a.vx, damage)) {
        a.active = 0;
        pushCuedSoundEvent(SOUND_HIT, SOUND_CUE_ARROW_HIT);
        return false;
    }
    return true;
}

} // namespace

// A release is recognised as a call with the button up while isDrawingBow is still set, so this
// must run on every step, also when nothing is pressed.
void updateBowInput(float dt, bool bowInHand, bool leftHeld, float wx, float wy) {
    Player& p = g_Player;
    // Switching to another item drops the draw without a shot.
    if (!bowInHand) {
        p.bowCharge = 0.0f;
        p.isDrawingBow = 0;
        return;
    }
    // The stack is looked up afresh on each call and the pointer isn't kept, so arrows moved or
    // used between steps can't leave it stale. Creative needs no stack: ammo is null and hasArrows
    // is true.
    InventorySlot* ammo = g_CurrentMode == 1 ? nullptr : findArrowSlot();
    bool hasArrows = g_CurrentMode == 1 || ammo;
    if (leftHeld && !p.isDead) {
        if (hasArrows) {
            p.isDrawingBow = 1;
            // A full draw takes 0.9 seconds; holding for 0.45 gives a charge of 0.5.
            p.bowCharge = std::fmin(1.0f, p.bowCharge + dt / 0.9f);
        } else {
            p.bowCharge = 0.0f;
            // The timer advances only while the button is held without arrows, and a release
            // doesn't reset it, so short holds add up to the 1.5 seconds.
            g_ArrowNoticeTimer += dt;
            if (g_ArrowNoticeTimer >= 1.5f) {
                g_ArrowNoticeTimer = 0.0f;
                pushNoticeEvent(MSG_NO_ARROWS);
            }
        }
        return;
    }
    // A charge of 0.12 takes about 0.11 seconds, so a quick tap shoots nothing and costs no arrow.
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
            // Reach is measured from two points, p.y and 0.8 above it, and either will do. An
            // arrow 1.2 below p.y at the same x is 2.0 from the upper point but 1.2 from the
            // lower, so it is picked up.
            float d1x = a.x - p.x, d1y = a.y - (p.y + 0.8f), d2y = a.y - p.y;
            bool near = d1x * d1x + d1y * d1y < 1.35f * 1.35f || d1x * d1x + d2y * d2y < 1.35f * 1.35f;
            // Distance and life are tested first because addToInventory changes the bag. If it
            // returns 0 the arrow stays stuck and is tried again next step while its life lasts.
            if (near && !p.isDead && addToInventory(ITEM_ARROW, 1, playerBagHolder()) > 0) {
                a.active = 0;
                pushSoundEvent(SOUND_CLICK);
                pushNoticeEvent(MSG_ARROW_BACK);
            }
            continue;
        }
        a.vy -= a.gravity * dt;
        float mx = a.vx * dt, my = a.vy * dt;
        // The move is tested piece by piece. At 32 blocks per second a step of 0.05 seconds covers
        // 1.6 blocks, enough to jump a one-block wall if only the end were tested.
        int pieces = projectilePieces(mx, my);
        bool flying = true;
        for (int i = 0; i < pieces && flying; ++i) {
            a.x += mx / float(pieces);
            a.y += my / float(pieces);
            flying = arrowPiece(a);
        }
        // An arrow that has just stuck has no velocity left, so it keeps the angle arrowPiece gave
        // it.
        if (flying) a.angle = std::atan2(a.vy, a.vx) * 57.295776f;
        if (a.critical)
            spawnParticle(a.x, a.y, 1.0f, 0.95f, 0.35f, -0.05f * a.vx + (gameRandUnit() - 0.5f) * 0.6f,
                          -0.05f * a.vy + (gameRandUnit() - 0.5f) * 0.6f);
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
        // The charge is full after about 0.56 seconds and then stays at 1 until the release.
        g_StickyBombCharge = std::fmin(1.0f, g_StickyBombCharge + 1.8f * dt);
        return false;
    }
    // Only a release that follows a held call throws; the flag is cleared below, so one release
    // gives one throw.
    if (!g_StickyBombCharging) return false;
    Player& p = g_Player;
    // The floor of 0.15 makes the shortest tap throw at a speed of 11; a full charge gives 28.
    float c = std::fmax(g_StickyBombCharge, 0.15f), speed = 8.0f + 20.0f * c;
    float ox = p.x, oy = p.y + 1.0f, dx = wx - ox, dy = wy - oy;
    float d = std::sqrt(dx * dx + dy * dy);
    float vx, vy;
    // Too close to the start point the direction means little, so the bomb goes forward with a
    // slight lift instead.
    if (d > 0.1f) {
        vx = speed * dx / d;
        vy = speed * dy / d;
    } else {
        vx = p.facingRight ? speed : -speed;
        vy = 0.2f * speed;
    }
    // The charge ends before a record is looked for, so a throw refused by a full pool doesn't
    // repeat on the next call.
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
    pushSoundEvent(SOUND_WHOOSH);
    InventorySlot* s = &heldHotbarSlot();
    if (g_CurrentMode != 1 && s->id == ITEM_STICKY_BOMB && s->count > 0) {
        s->count -= 1;
        if (s->count <= 0) clearSlot(s);
    }
    // Melee shares this cooldown, so no blow can land for 0.35 seconds after a throw.
    g_AttackCooldown = 0.35f;
    return true;
}

void updateStickyBombs(float dt) {
    for (StickyBomb& b : g_StickyBombs) {
        if (!b.active) continue;
        // The fuse starts at 2 seconds when thrown and burns in flight as well as stuck; sticking
        // doesn't restart it.
        b.fuse -= dt;
        b.tickTimer -= dt;
        if (b.tickTimer <= 0.0f) {
            pushSoundEventAt(SOUND_CLICK, b.x, b.y, SOUND_CUE_BOMB);
            // The ticks crowd together as the fuse burns down: 0.19 seconds apart with 1 second
            // left, 0.135 with half a second left.
            b.tickTimer = std::fmax(0.06f, 0.11f * b.fuse + 0.08f);
        }
        if (!b.stuck) {
            b.vy -= 16.0f * dt;
            b.spin += 45.0f * b.vx * dt;
            float mx = b.vx * dt, my = b.vy * dt;
            int pieces = projectilePieces(mx, my);
            for (int i = 0; i < pieces; ++i) {
                // The next place is tested before the bomb moves there, so it keeps its last free
                // position and the blast starts from there. An arrow moves first and is tested
                // afterwards.
                float nx = b.x + mx / float(pieces), ny = b.y + my / float(pieces);
                if (projectileBlocked(nx, ny)) { // it sticks where it is, short of the block
                    b.stuck = 1;
                    b.vx = b.vy = 0.0f;
                    pushSoundEventAt(SOUND_CLICK, b.x, b.y, SOUND_CUE_BOMB);
                    break;
                }
                b.x = nx;
                b.y = ny;
            }
        }
        if (b.fuse <= 0.0f) {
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
    // The edit comes before the surface height, which has to be worked out from the column without
    // this block.
    editWorldCell(cx, cy, 0, BLOCK_AIR);
    recalculateSurfaceHeight(cx);
    // The caller passes the old block because the cell is already air by now, and the burst needs
    // its colour.
    const float* c = g_BlockDefs[block].color;
    spawnParticleBurst(3, cx + 0.5f, cy + 0.5f, 0.0f, c[0], c[1], c[2], 4.0f, 2.0f, 3.0f);
}

void blastBlocks(float bx, float by) {
    // floor is needed because a plain cast rounds toward zero and would turn -0.5 into cell 0
    // instead of -1. For bx = 10.5 the columns run from 7 to 13.
    int x0 = int(std::floor(bx - BLAST_BLOCK_RADIUS)), x1 = int(std::floor(bx + BLAST_BLOCK_RADIUS));
    int y0 = int(std::floor(by - BLAST_BLOCK_RADIUS)), y1 = int(std::floor(by + BLAST_BLOCK_RADIUS));
    for (int cx = x0; cx <= x1; ++cx)
        for (int cy = y0; cy <= y1; ++cy) {
            if (!isInsideWorld(cx, cy)) continue;
            int block = getFrontBlock(cx, cy);
            // Water is no block to break: a blast under water leaves it and drops nothing.
            if (block == BLOCK_AIR || block == BLOCK_BEDROCK || block == BLOCK_WATER || block >= BLOCK_COUNT)
                continue;
            // Ids from BLOCK_COUNT up were skipped above, so this index stays inside the table.
            float hardness = g_BlockDefs[block].hardness;
            float dx = cx + 0.5f - bx, dy = cy + 0.5f - by, dist = std::sqrt(dx * dx + dy * dy);
            // The distance test cuts the corners off the square of cells. A negative hardness
            // marks a block the blast can't break.
            if (dist > BLAST_BLOCK_RADIUS || hardness < 0.0f) continue;
            // The force falls evenly from 12 at the centre to 0 at the radius. At 1.6 blocks, half
            // the radius, it is 6, which breaks a hardness up to about 7.
            if ((1.0f - dist / BLAST_BLOCK_RADIUS) * 12.0f < 0.85f * hardness) continue;
            if (!cellEditFitsLog(cx, cy, 0, BLOCK_AIR)) continue; // the full change log keeps it
            if (isDoorPart(block)) {
                // A door is one item in two cells: both halves go, one door drops.
                int other = (block == BLOCK_DOOR || block == BLOCK_DOOR_OPEN) ? cy + 1 : cy - 1;
                // The drop is BLOCK_DOOR whichever half was hit and whether the door was open or
                // shut.
                scatterDroppedItem(cx + 0.5f, cy + 0.5f, BLOCK_DOOR, 1);
                int otherBlock = getFrontBlock(cx, other);
                // Clearing the other half now means the loop finds air if it comes to that cell
                // later, so no second door drops.
                if (isDoorPart(otherBlock)) clearCellByBlast(cx, other, otherBlock);
            } else {
                scatterDroppedItem(cx + 0.5f, cy + 0.5f, block, 1);
            }
            clearCellByBlast(cx, cy, block);
        }
}

void blastPlayer(float bx, float by) {
    Player& p = g_Player;
    // The distance is taken to the middle of the body, 0.9 above p.y. Blocks in between aren't
    // looked at, so a wall gives no cover.
    float dx = p.x - bx, dy = p.y + 0.9f - by, s = std::sqrt(dx * dx + dy * dy);
    if (s > BLAST_BODY_RADIUS) return;
    // Damage falls evenly from 48 at the centre, so half the radius gives 24. Under 4, in the
    // outermost twelfth, the player is neither hurt nor pushed.
    float damage = (1.0f - s / BLAST_BODY_RADIUS) * 48.0f;
    if (damage < 4.0f || !playerCanBeHurt()) return;
    onPlayerHurtEx(damage, bx, DEATH_EXPLOSION);
    // The sideways push follows the share of dx in the distance: a blast straight below gives
    // none, only the lift. At almost no distance the division is avoided and the facing side
    // decides.
    if (s > 0.01f)
        p.vx += 8.0f * dx / s;
    else
        p.vx += p.facingRight ? 8.0f : -8.0f;
    p.vy += 6.0f;
}

} // namespace

void explodeAt(float bx, float by) {
    pushShakeEvent(0.4f, 0.48f);
    pushSoundEventAt(SOUND_BOOM, bx, by, SOUND_CUE_EXPLOSION);
    for (int i = 0; i < 32; ++i) {
        float px = bx + (gameRandUnit() - 0.5f) * 0.4f, py = by + (gameRandUnit() - 0.5f) * 0.4f;
        // With red full and blue low, the random green spreads the sparks from red to yellow.
        float g = 0.2f + 0.7f * gameRandUnit();
        float angle = 6.2831853f * gameRandUnit(), speed = 3.0f + 8.0f * gameRandUnit();
        spawnParticle(px, py, 1.0f, g, 0.05f, std::cos(angle) * speed, std::sin(angle) * speed);
    }
    for (int i = 0; i < 24; ++i) {
        float px = bx + (gameRandUnit() - 0.5f) * 0.6f, py = by + (gameRandUnit() - 0.5f) * 0.6f;
        float grey = 0.15f + 0.25f * gameRandUnit();
        // The vertical speed is at least 1, so the grey puffs all start upward.
        spawnParticle(px, py, grey, grey, grey, (gameRandUnit() - 0.5f) * 4.0f, 1.0f + 5.0f * gameRandUnit());
    }
    blastBlocks(bx, by);
    blastMobs(bx, by);
    blastPlayer(bx, by);
}

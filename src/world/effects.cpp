// effects.cpp — the three pools of short-lived world objects: lying items, particles and
// floating texts; their spawning and per-frame motion (graphics/effects_render.cpp draws them).
#include "world/effects.h"

#include <cmath>
#include <cstring>

#include "core/random.h"
#include "core/utf8.h"
#include "world/blocks.h"
#include "world/ids.h"

namespace {

float rand01() {
    return gameRand() / (float)GAME_RAND_MAX;
}

// A cell an item may rest in: inside the world and not solid.
bool isFreeCell(int x, int y) {
    return !isSolidBlock(x, y);
}

int floorToInt(float v) {
    return (int)std::floor(v);
}

// Stuck inside a solid cell: out to the left, the right, below, else above.
void pushOut(DroppedItem& it, int c, int row) {
    if (isFreeCell(c - 1, row)) {
        it.x = c - 0.2f;
        it.vx = -3.0f;
        it.vy = 2.0f;
    } else if (isFreeCell(c + 1, row)) {
        it.x = c + 1.2f;
        it.vx = 3.0f;
        it.vy = 2.0f;
    } else if (isFreeCell(c, row - 1)) {
        it.y = row - 0.2f;
        it.vy = -2.0f;
    } else {
        it.y = row + 1.1f;
        it.vy = 3.0f;
    }
}

// The share of its sliding speed a resting item keeps per second: 0.8 a frame at 60 fps.
float groundFriction(float dt) {
    return std::pow(0.8f, 60.0f * dt);
}

void collideDroppedItem(DroppedItem& it, float dt) {
    int c = floorToInt(it.x), row = floorToInt(it.y);
    int width = g_CurWorldWidth;
    if (c >= 0 && c < width) {
        if (isFreeCell(c, row)) return;
        if (isFreeCell(c, row + 1)) {
            it.y = (float)(row + 1); // landed on top of the cell
            if (it.vy < 0.0f) it.vy = 0.0f;
            it.vx *= groundFriction(dt);
            // A resting item would otherwise slow forever into denormal floats, which cost
            // a hundred times the arithmetic of a normal one every frame.
            if (std::fabs(it.vx) < 1e-4f) it.vx = 0.0f;
        } else {
            pushOut(it, c, row);
        }
    } else if (c >= width) {
        pushOut(it, c, row);
    } else if (c == -1 && isFreeCell(0, row)) {
        it.x = 0.2f;
        it.vx = 3.0f;
        it.vy = 2.0f;
    } else {
        it.y = row + 1.1f;
        it.vy = 3.0f;
    }
}

} // namespace

float dropShadowGround(float x, float y) {
    int c = floorToInt(x), row = floorToInt(y);
    if (row < 0) return 0.0f;
    if (c < 0 || c >= g_CurWorldWidth || row >= WORLD_HEIGHT) return (float)(row + 1);
    for (int r = row; r >= 0; --r)
        if (g_BlockDefs[g_World[worldIndex(c, r)]].solid) return (float)(r + 1);
    return 0.0f;
}

// ---------------------------------------------------------------------------------------
// [SECTION] Spawning
// ---------------------------------------------------------------------------------------

void spawnParticle(float x, float y, float r, float g, float b, float vx, float vy) {
    for (Particle& p : g_Particles) {
        if (p.active) continue;
        p = {1, x, y, vx, vy, 0.0f, 0.4f + 0.3f * rand01(), r, g, b, 0.12f};
        return;
    }
}

void spawnParticleBurst(int n, float x, float y, float spread, float r, float g, float b, float vxSpread,
                        float vyBase, float vyRand) {
    for (int i = 0; i < n; ++i) {
        float px = x + (gameRandUnit() - 0.5f) * spread, py = y + (gameRandUnit() - 0.5f) * spread;
        float vx = (gameRandUnit() - 0.5f) * vxSpread, vy = vyBase + vyRand * gameRandUnit();
        spawnParticle(px, py, r, g, b, vx, vy);
    }
}

void spawnFloatingText(FloatingWords says, float x, float y, float r, float g, float b) {
    for (FloatingText& t : g_FloatingTexts) {
        if (t.active) continue;
        t.active = 1;
        t.says = says;
        t.x = x, t.y = y;
        t.r = r, t.g = g, t.b = b;
        t.age = 0.0f;
        t.life = 1.4f;
        return;
    }
}

namespace {

// What leaves a slot with a drop: its durability fields and whether it was thrown.
struct DropOrigin {
    int durability, maxDurability;
    float pickupDelay;
    uint8_t thrown;
};

// Whether two records of one item may share a stack: a record keeps one durability, so only
// unworn ones (durability equal to the maximum, or no durability at all) join.
bool mayJoin(const DroppedItem& it, const DropOrigin& o) {
    return it.durability == it.maxDurability && o.durability == o.maxDurability &&
           it.maxDurability == o.maxDurability;
}

void spawnDrop(float x, float y, int id, int count, float vx, float vy, const DropOrigin& o) {
    if (id == 0 || count < 1) return;
    // Join stacks of the same item lying close by first, so drops do not pile up records.
    for (DroppedItem& it : g_DroppedItems) {
        if (count < 1) return;
        if (!it.active || it.id != id || it.count >= MAX_STACK || !mayJoin(it, o)) continue;
        float dx = it.x - x, dy = it.y - y;
        if (dx * dx + dy * dy > DROP_MERGE_RADIUS * DROP_MERGE_RADIUS) continue;
        int take = count < MAX_STACK - it.count ? count : MAX_STACK - it.count;
        it.count += take;
        count -= take;
        if (it.pickupDelay < o.pickupDelay) it.pickupDelay = o.pickupDelay;
        it.thrown |= o.thrown;
    }
    if (count < 1) return;
    for (DroppedItem& it : g_DroppedItems) {
        if (it.active) continue;
        float bob = 2.0f * rand01();
        float spin = 360.0f * rand01();
        it = {1,
              x,
              y,
              vx,
              vy,
              id,
              count,
              bob,
              spin >= 360.0f ? 0.0f : spin,
              o.pickupDelay,
              o.durability,
              o.maxDurability,
              o.thrown};
        return;
    }
}

} // namespace

void spawnDroppedItemWithVelocity(float x, float y, int id, int count, float vx, float vy) {
    spawnDrop(x, y, id, count, vx, vy, {0, 0, 0.0f, 0});
}

void scatterDroppedItem(float x, float y, int id, int count) {
    float r1 = gameRandUnit(), r2 = gameRandUnit();
    spawnDroppedItemWithVelocity(x, y, id, count, (r1 - 0.5f) * 3.0f, 2.5f + 2.0f * r2);
}

void spawnDroppedStack(float x, float y, int id, int count, int durability, int maxDurability, float vx,
                       float vy) {
    spawnDrop(x, y, id, count, vx, vy, {durability, maxDurability, 0.0f, 0});
}

void spawnThrownItem(float x, float y, int id, int count, int durability, int maxDurability, float vx,
                     float vy) {
    spawnDrop(x, y, id, count, vx, vy, {durability, maxDurability, THROWN_PICKUP_DELAY, 1});
}

// ---------------------------------------------------------------------------------------
// [SECTION] Updates
// ---------------------------------------------------------------------------------------

void updateFloatingTexts(float dt) {
    for (FloatingText& t : g_FloatingTexts) {
        if (!t.active) continue;
        t.y += 0.8f * dt;
        t.age += dt;
        if (t.age >= t.life) t.active = 0;
    }
}

void updateParticles(float dt) {
    for (Particle& p : g_Particles) {
        if (!p.active) continue;
        p.x += p.vx * dt;
        p.y += p.vy * dt;
        p.vy -= 18.0f * dt;
        p.age += dt;
        if (p.age >= p.life) p.active = 0;
    }
}

void updateDroppedItems(float dt, DroppedItemMagnet magnet) {
    for (DroppedItem& it : g_DroppedItems) {
        if (!it.active) continue;
        it.bobPhase += dt;
        it.spin += 90.0f * dt;
        if (it.spin >= 360.0f) it.spin -= 360.0f;
        if (it.pickupDelay > 0.0f) it.pickupDelay -= dt;
        bool pulled = it.pickupDelay <= 0.0f && magnet && magnet(&it, dt);
        if (!it.active) continue; // picked up
        if (!pulled) it.vy -= 14.0f * dt;
        it.x += it.vx * dt;
        it.y += it.vy * dt;
        collideDroppedItem(it, dt);
    }
}

void clearEffectPools() {
    std::memset(g_Particles, 0, sizeof g_Particles);
    std::memset(g_FloatingTexts, 0, sizeof g_FloatingTexts);
    std::memset(g_DroppedItems, 0, sizeof g_DroppedItems);
}

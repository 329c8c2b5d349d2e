// effects.h — the short-lived world objects: items lying on the ground, coloured square
// particles and rising floating texts, in fixed pools with their updates (part of the world:
// a world change empties them; graphics/effects_render.h draws them).
#pragma once

#include <cstdint>

struct Particle {
    uint8_t active;
    float x, y;   // blocks, y up
    float vx, vy; // blocks per second
    float age;    // seconds since spawn
    float life;   // seconds it lives
    float r, g, b;
    float size; // half the side of its square
};

// What a floating text says, as ids and numbers; the drawing words it in the current
// language (locale/event_text.h), at most FLOATING_TEXT_BYTES - 1 bytes of it.
enum FloatingTextKind : uint8_t {
    FLOAT_DAMAGE,      // "-value"
    FLOAT_HEALED,      // "+value HP"
    FLOAT_PICKED_UP,   // value: count stored; item: item id (the pickup label's name)
    FLOAT_ADDED,       // value: count; item: item id (the item's own name)
    FLOAT_CRAFTED,     // value: count made; item: recipe number (1-based)
    FLOAT_LOOT,        // value: mob kind; item: 0 its first loot line, 1 its second
    FLOAT_RARE_ARMOUR, // a mob's rare armour drop
    FLOAT_RARE_WEAPON, // a mob's rare weapon drop
    FLOAT_BOW_LOOT,    // an archer's bow
    FLOAT_CRITICAL,    // a critical arrow hit
};

struct FloatingWords {
    uint8_t kind; // FloatingTextKind
    int value;
    int item;
};

constexpr int FLOATING_TEXT_BYTES = 64;

struct FloatingText {
    uint8_t active;
    FloatingWords says;
    float x, y; // world anchor
    float r, g, b;
    float age;  // seconds since spawn
    float life; // seconds it lives
};

struct DroppedItem {
    uint8_t active;
    float x, y; // base point
    float vx, vy;
    int id;
    int count;         // at least 1
    float bobPhase;    // clock of the hovering motion, seconds
    float spin;        // degrees about the vertical axis, 0 <= spin < 360
    float pickupDelay; // seconds before the pickup magnet may take it (thrown items)
    int durability;    // what the slot it left carried, so wear survives the trip
    int maxDurability;
    uint8_t thrown; // not pulled until the player has once been out of the magnet's reach
};

constexpr int MAX_PARTICLES = 512;
constexpr int MAX_FLOATING_TEXTS = 32;
// Drops never expire, so the pool is large enough that a long session does not fill it.
constexpr int MAX_DROPPED_ITEMS = 1024;
// A new drop joins a lying stack of the same item this close (blocks).
constexpr float DROP_MERGE_RADIUS = 1.5f;
// A thrown item leaves the hand 0.61 blocks from the pickup point, inside the 0.65 at
// which the magnet takes items: it would be back in the bag on the next frame. It is left
// alone this long, and it lands about three blocks out, inside the magnet's reach, so the
// magnet then also waits until the player has once been out of reach of it.
constexpr float THROWN_PICKUP_DELAY = 1.0f;

// The world record's effect pools; the names below are references into it.
struct EffectPools {
    Particle particles[MAX_PARTICLES];
    FloatingText floatingTexts[MAX_FLOATING_TEXTS];
    DroppedItem droppedItems[MAX_DROPPED_ITEMS];
};

extern Particle (&g_Particles)[MAX_PARTICLES];
extern FloatingText (&g_FloatingTexts)[MAX_FLOATING_TEXTS];
extern DroppedItem (&g_DroppedItems)[MAX_DROPPED_ITEMS];

// First free particle; none free: not created.
void spawnParticle(float x, float y, float r, float g, float b, float vx, float vy);
// n particles of one colour around (x, y) within `spread`, each thrown with a random push:
// sideways up to vxSpread/2 either way, upward vyBase plus up to vyRand.
void spawnParticleBurst(int n, float x, float y, float spread, float r, float g, float b, float vxSpread,
                        float vyBase, float vyRand);
// First free text record; none free: not shown.
void spawnFloatingText(FloatingWords says, float x, float y, float r, float g, float b);
// Nothing for id 0 or count < 1. Joins a lying stack of the same id within 1.5 blocks up
// to 999, the rest takes the first free record. A worn item never joins nor is joined: one
// record keeps one durability, like a slot.
void spawnDroppedItemWithVelocity(float x, float y, int id, int count, float vx, float vy);
// A stack that pops out of something (loot, a blast): a small random throw up and aside.
void scatterDroppedItem(float x, float y, int id, int count);
// A stack leaving a slot (death, a broken chest): it carries the slot's durability fields.
void spawnDroppedStack(float x, float y, int id, int count, int durability, int maxDurability, float vx,
                       float vy);
// The same for an item the player throws out: the magnet leaves it alone for a while, and
// then until the player has walked away from it once.
void spawnThrownItem(float x, float y, int id, int count, int durability, int maxDurability, float vx,
                     float vy);

void updateFloatingTexts(float dt);
void updateParticles(float dt);
// The player's pickup magnet: pulls the item (and may pick it up, clearing active or
// lowering count). Returns true while it pulls, so the item feels no gravity.
typedef bool (*DroppedItemMagnet)(DroppedItem* item, float dt);
// Moves every lying item: bob and spin, the magnet (may be null; not while an item's
// pickup delay runs), gravity, collision.
void updateDroppedItems(float dt, DroppedItemMagnet magnet);

// Top of the ground under a lying item, for its shadow.
float dropShadowGround(float x, float y);

// Empties all three pools: a world change leaves nothing of the old world lying about.
void clearEffectPools();

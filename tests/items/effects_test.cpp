// The effect pools: spawning into full pools, merging drops, lifetimes, and how a lying
// item falls, lands and is pushed out of blocks.
#include "items_fixture.h"

#include <cmath>
#include <string>

using Effects = ItemsWorld;

TEST_F(Effects, FullPoolsCreateNothingMore) {
    // The pool is filled with x = 1 and the surplus particle has x = 9, so an overwritten record
    // would show up in the loop below. The floating texts use the values 1 and 2 the same way.
    for (int i = 0; i < MAX_PARTICLES; ++i) spawnParticle(1, 2, 1, 1, 1, 0, 0);
    spawnParticle(9, 9, 0, 0, 0, 0, 0);
    for (const Particle& p : g_Particles) ASSERT_EQ(p.x, 1.0f);

    for (int i = 0; i < MAX_FLOATING_TEXTS; ++i) spawnFloatingText({FLOAT_DAMAGE, 1, 0}, 0, 0, 1, 1, 1);
    spawnFloatingText({FLOAT_DAMAGE, 2, 0}, 0, 0, 1, 1, 1);
    for (const FloatingText& t : g_FloatingTexts) ASSERT_EQ(t.says.value, 1);

    // Far apart, so no drop merges into another.
    for (int i = 0; i < MAX_DROPPED_ITEMS; ++i)
        spawnDroppedItemWithVelocity(i * 2.0f, 200.0f, BLOCK_DIRT, 1, 0, 0);
    EXPECT_EQ(activeDrops(), MAX_DROPPED_ITEMS);
    spawnDroppedItemWithVelocity(-50.0f, 200.0f, BLOCK_SAND, 3, 0, 0);
    // With no free record and no dirt stack it could join, the sand is dropped entirely and no
    // existing record is replaced.
    EXPECT_EQ(droppedCount(BLOCK_SAND), 0);
    // ...but a drop beside a lying stack of its kind still joins it.
    spawnDroppedItemWithVelocity(0.5f, 200.0f, BLOCK_DIRT, 4, 0, 0);
    // The new drop lies 0.5 from record 0, so 1 + 4 = 5 even though the pool is full.
    EXPECT_EQ(g_DroppedItems[0].count, 5);

    clearEffectPools();
    EXPECT_EQ(activeDrops(), 0);
    EXPECT_FALSE(g_Particles[0].active);
    EXPECT_FALSE(g_FloatingTexts[0].active);
}

TEST_F(Effects, SpawnedRecords) {
    spawnParticle(3, 4, 0.1f, 0.2f, 0.3f, 5, 6);
    const Particle& p = g_Particles[0];
    EXPECT_FLOAT_EQ(p.size, 0.12f);
    // The lifetime varies from particle to particle, so only its range can be checked.
    EXPECT_GE(p.life, 0.4f);
    EXPECT_LE(p.life, 0.7f);

    spawnFloatingText({FLOAT_PICKED_UP, 3, BLOCK_DIRT}, 1, 2, 1, 1, 1);
    EXPECT_EQ(g_FloatingTexts[0].says.kind, FLOAT_PICKED_UP);
    EXPECT_EQ(g_FloatingTexts[0].says.value, 3);
    EXPECT_EQ(g_FloatingTexts[0].says.item, BLOCK_DIRT);
    EXPECT_FLOAT_EQ(g_FloatingTexts[0].life, 1.4f);

    // A count of 0 or an id of 0 takes up no record, so the valid drop after these two still lands
    // in record 0.
    spawnDroppedItemWithVelocity(1, 2, BLOCK_DIRT, 0, 0, 0);
    spawnDroppedItemWithVelocity(1, 2, 0, 5, 0, 0);
    EXPECT_EQ(activeDrops(), 0);
    spawnDroppedItemWithVelocity(1, 2, BLOCK_DIRT, 2, 0, 0);
    const DroppedItem& d = g_DroppedItems[0];
    EXPECT_GE(d.bobPhase, 0.0f);
    EXPECT_LE(d.bobPhase, 2.0f);
    EXPECT_GE(d.spin, 0.0f);
    EXPECT_LT(d.spin, 360.0f);
}

// The cases place the merge reach between 1.4 and 1.6. Only equal ids merge, and a stack stops at
// 999, with the remainder getting a record of its own.
TEST_F(Effects, DropsMergeIntoLyingStacksNearby) {
    struct Case {
        const char* name;
        int firstCount;
        float dx;
        int secondId, secondCount;
        int records, firstAfter;
    } cases[] = {
        {"close by", 3, 1.4f, BLOCK_DIRT, 4, 1, 7},
        {"too far", 3, 1.6f, BLOCK_DIRT, 4, 2, 3},
        {"other item", 3, 0.0f, BLOCK_SAND, 4, 2, 3},
        {"up to 999", 990, 0.5f, BLOCK_DIRT, 20, 2, 999},
    };
    for (const Case& c : cases) {
        // Each case needs an empty pool, because the checks expect its first drop in record 0.
        clearEffectPools();
        spawnDroppedItemWithVelocity(50.0f, 60.0f, BLOCK_DIRT, c.firstCount, 0, 0);
        spawnDroppedItemWithVelocity(50.0f + c.dx, 60.0f, c.secondId, c.secondCount, 1, 1);
        EXPECT_EQ(activeDrops(), c.records) << c.name;
        EXPECT_EQ(g_DroppedItems[0].count, c.firstAfter) << c.name;
    }
    // This reads what the last case left behind: 1010 items split into 999 and 11. The "up to 999"
    // case must therefore stay last in the table.
    EXPECT_EQ(g_DroppedItems[1].count, 11); // 990 + 20: nothing is lost
}

TEST_F(Effects, LifetimesEndInTheFrameTheyAreReached) {
    spawnParticle(10, 60, 1, 1, 1, 2, 4);
    Particle& p = g_Particles[0];
    // Replaces the varying lifetime with 0.5. Two steps of 0.25 are exact in binary, so the second
    // one uses it up without rounding error.
    p.life = 0.5f;
    updateParticles(0.25f);
    EXPECT_TRUE(p.active);
    // Position moves with the velocity of the previous frame, then gravity acts.
    EXPECT_FLOAT_EQ(p.x, 10.5f);
    EXPECT_FLOAT_EQ(p.y, 61.0f);
    // The step used the old speed for the height, 60 + 4 * 0.25 = 61, and only then did gravity
    // lower the speed to -0.5.
    EXPECT_FLOAT_EQ(p.vy, 4.0f - 18.0f * 0.25f);
    updateParticles(0.25f);
    EXPECT_FALSE(p.active);

    spawnFloatingText({FLOAT_DAMAGE, 3, 0}, 10, 60, 1, 0, 0);
    // Thirteen steps make 1.3 seconds, just short of the 1.4 a text lives. It rises 0.8 per
    // second, so it stands at about 61.04, and the next step ends it.
    for (int i = 0; i < 13; ++i) updateFloatingTexts(0.1f);
    EXPECT_TRUE(g_FloatingTexts[0].active);
    EXPECT_NEAR(g_FloatingTexts[0].y, 60.0f + 0.8f * 1.3f, 1e-4f);
    updateFloatingTexts(0.1f);
    EXPECT_FALSE(g_FloatingTexts[0].active);
}

// Each case is a single update. An item inside a solid cell goes to the left neighbour first, then
// the right, then up. Columns outside the world count as closed, so from x = -0.5 the way out is
// right to 0.2, or up when cell 0 is solid.
TEST_F(Effects, LyingItemsFallLandAndArePushedOut) {
    struct Case {
        const char* name;
        float x, y, vx, vy, dt;
        int solids[3][2]; // extra solid cells (0,0 = none)
        // Unlike particles, items take gravity before they move: in 0.1 s the speed becomes -1.4
        // and the height drops by 0.14. A sideways push ends 0.2 beyond the cell's edge, an upward
        // one 0.1 above it and with x and vx unchanged. The push cases use a dt of 0, so no fall
        // or friction blurs these numbers.
        float xAfter, yAfter, vxAfter, vyAfter;
    } cases[] = {
        {"lands on the floor",
         50.5f,
         FLOOR_Y + 1.05f,
         2.0f,
         -5.0f,
         0.05f,
         {},
         50.6f,
         FLOOR_Y + 1.0f,
         1.024f, // friction per second: 2 * 0.8^(60 * 0.05)
         0.0f},
        {"falls through air", 50.5f, 60.5f, 0.0f, 0.0f, 0.1f, {}, 50.5f, 60.5f - 0.14f, 0.0f, -1.4f},
        {"pushed left first",
         50.5f,
         45.5f,
         0.0f,
         0.0f,
         0.0f,
         {{50, 45}, {50, 46}},
         49.8f,
         45.5f,
         -3.0f,
         2.0f},
        {"then right",
         50.5f,
         45.5f,
         0.0f,
         0.0f,
         0.0f,
         {{50, 45}, {50, 46}, {49, 45}},
         51.2f,
         45.5f,
         3.0f,
         2.0f},
        {"left edge, open", -0.5f, 45.5f, -2.0f, 0.0f, 0.0f, {}, 0.2f, 45.5f, 3.0f, 2.0f},
        {"left edge, closed", -0.5f, 45.5f, -2.0f, 0.0f, 0.0f, {{0, 45}}, -0.5f, 46.1f, -2.0f, 3.0f},
        {"far past the left edge", -3.5f, 45.5f, -2.0f, 0.0f, 0.0f, {}, -3.5f, 46.1f, -2.0f, 3.0f},
        {"past the right edge", 256.5f, 45.5f, 1.0f, 0.0f, 0.0f, {}, 255.8f, 45.5f, -3.0f, 2.0f},
    };
    for (const Case& c : cases) {
        // The test framework runs SetUp once per test, so it is called by hand here to remove the
        // previous case's stones and drop.
        SetUp();
        // Rows left out of the table are zero and get skipped, which means cell (0, 0) cannot be
        // used as an extra solid.
        for (const auto& s : c.solids)
            if (s[0] || s[1]) set(s[0], s[1], BLOCK_STONE);
        spawnDroppedItemWithVelocity(c.x, c.y, BLOCK_DIRT, 1, c.vx, c.vy);
        updateDroppedItems(c.dt, nullptr);
        const DroppedItem& d = g_DroppedItems[0];
        EXPECT_NEAR(d.x, c.xAfter, 1e-4f) << c.name;
        EXPECT_NEAR(d.y, c.yAfter, 1e-4f) << c.name;
        EXPECT_NEAR(d.vx, c.vxAfter, 1e-4f) << c.name;
        EXPECT_NEAR(d.vy, c.vyAfter, 1e-4f) << c.name;
    }
}

namespace {

// Reports that the magnet holds the item but leaves the record active and unmoved.
bool pullEverything(DroppedItem*, float) {
    return true;
}
// The callback itself takes the item out of the pool by clearing its active flag; returning true
// alone would only suspend gravity.
bool pickUpEverything(DroppedItem* item, float) {
    item->active = 0;
    return true;
}

} // namespace

TEST_F(Effects, TheMagnetSuspendsGravityAndMayTakeTheItem) {
    // It hangs in open air, where the same 0.1 s step without a magnet would give a speed of -1.4.
    spawnDroppedItemWithVelocity(50.5f, 60.5f, BLOCK_DIRT, 1, 0, 0);
    updateDroppedItems(0.1f, pullEverything);
    EXPECT_FLOAT_EQ(g_DroppedItems[0].vy, 0.0f);
    EXPECT_FLOAT_EQ(g_DroppedItems[0].y, 60.5f);
    // A value equal to its own remainder by 360 lies within one full turn, so the spin must be
    // wrapped as it advances.
    EXPECT_NEAR(g_DroppedItems[0].spin, std::fmod(g_DroppedItems[0].spin, 360.0f), 1e-6f);
    updateDroppedItems(0.1f, pickUpEverything);
    EXPECT_EQ(activeDrops(), 0);
}

TEST_F(Effects, ARestingItemComesToAStop) {
    // Friction alone would shrink the speed forever into denormal floats (and slow every
    // frame down); a resting item stops outright.
    spawnDroppedItemWithVelocity(50.5f, FLOOR_Y + 1.0f, BLOCK_DIRT, 1, 2.0f, 0.0f);
    // Five seconds of frames. At a factor of 0.8 per frame, friction alone would still leave a
    // speed of around 1e-29, so the exact comparison with zero below passes only if the item is
    // stopped outright.
    for (int i = 0; i < 300; ++i) updateDroppedItems(1.0f / 60.0f, nullptr);
    const DroppedItem& d = g_DroppedItems[0];
    EXPECT_EQ(d.vx, 0.0f);
    EXPECT_FLOAT_EQ(d.y, FLOOR_Y + 1.0f);
    // A copy is needed because d refers to the live record, which the next update may change.
    float x = d.x;
    updateDroppedItems(1.0f / 60.0f, nullptr);
    EXPECT_EQ(d.x, x);
}

TEST_F(Effects, AThrownItemWaitsOutItsDelay) {
    // Thrown from the hand it starts inside the pickup radius; for a second no magnet may
    // touch it. Ordinary drops feel the magnet from their first frame.
    g_Hotbar[0] = {BLOCK_DIRT, 1, 0, 0};
    throwOutOfSlot(&g_Hotbar[0], 1, playerBagHolder());
    // 59 frames stay just under the one-second delay. The callback would take the item on its
    // first call, so a surviving drop shows that it was not called.
    for (int i = 0; i < 59; ++i) updateDroppedItems(1.0f / 60.0f, pickUpEverything);
    EXPECT_EQ(activeDrops(), 1);
    EXPECT_TRUE(g_DroppedItems[0].thrown);
    spawnDroppedItemWithVelocity(50.5f, 60.5f, BLOCK_SAND, 1, 0, 0);
    updateDroppedItems(1.0f / 60.0f, pickUpEverything);
    // Only the sand is checked, because this sixtieth frame is also where the thrown item's delay
    // runs out.
    EXPECT_EQ(droppedCount(BLOCK_SAND), 0);
}

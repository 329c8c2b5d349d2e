// behaviour_test.cpp — one frame of the pool and the kinds' behaviour over time: creative
// calm, the safe zone, the skeleton's swing, the archer's ranges, the spider's leap, the
// slime's squash, separation, sun burning, the pig's habits, damping at any frame rate.
#include <cmath>
#include <vector>

#include "mob_fixture.h"

namespace {

class Behaviour : public MobWorld {
  protected:
    // Mob in slot 0 next to the player, the player standing still far from spawn.
    Mob& near(int kind, float dx) { return place(0, kind, g_Player.x + dx, g_Player.y); }
};

TEST_F(Behaviour, CreativeZombieWandersAndGroansButNeverChasesOrHurts) {
    g_CurrentMode = 1;
    g_WorldTime = 0.0f;
    Mob& z = near(MOB_ZOMBIE, 1.5f);
    int groans = 0;
    for (int i = 0; i < 60 * 20; ++i) {
        updateMobs(FRAME, g_Player.x, g_Player.y);
        groans += drainSounds(12);
        EXPECT_EQ(z.state, 0);
    }
    EXPECT_GT(groans, 0);
    EXPECT_FLOAT_EQ(g_Player.health, 100.0f);

    // The same zombie in survival chases at once and bites.
    g_CurrentMode = 0;
    z.x = g_Player.x + 1.5f;
    run(3.0f);
    EXPECT_EQ(z.state, 1);
    EXPECT_LT(g_Player.health, 100.0f);
}

TEST_F(Behaviour, CreativeSkeletonNeverSwings) {
    g_CurrentMode = 1;
    g_WorldTime = 0.0f;
    Mob& s = near(MOB_SKELETON, 1.0f);
    run(5.0f);
    EXPECT_NE(s.state, 2);
    EXPECT_FLOAT_EQ(g_Player.health, 100.0f);
}

TEST_F(Behaviour, SafeZoneFreesWithinEighteenAndDrivesOutFromEighteenToTwentyFive) {
    // The centre is (128, 62); the player stands beside it so nothing despawns.
    g_WorldTime = 0.0f;
    g_Player.x = 128.5f;
    Mob& inner = place(0, MOB_ZOMBIE, 128.0f + 17.9f, 61.0f);
    Mob& rim = place(1, MOB_ZOMBIE, 128.0f + 20.0f, 61.0f);
    Mob& slime = place(2, MOB_SLIME, 128.0f + 5.0f, 61.0f);
    g_CurrentMode = 1; // no chase: only the zone moves them
    updateMobs(FRAME, g_Player.x, g_Player.y);
    EXPECT_FALSE(inner.active);
    ASSERT_TRUE(rim.active);
    EXPECT_TRUE(rim.facingRight);
    EXPECT_TRUE(slime.active); // slimes are not kept out
    float x0 = rim.x;
    run(1.0f);
    EXPECT_GT(rim.x, x0 + 1.0f); // driven outward at about 2.5 a second
}

TEST_F(Behaviour, SkeletonSwingsEveryEightyFiveHundredthsButHurtsAtMostEveryOnePointTwoFive) {
    g_WorldTime = 0.0f;
    Mob& s = near(MOB_SKELETON, 2.0f);
    s.soundTimer = 100.0f;
    std::vector<float> hits;
    float last = g_Player.health;
    for (int i = 1; i <= 60 * 5; ++i) {
        if (g_Player.hurtCooldown > 0) g_Player.hurtCooldown = std::max(0.0f, g_Player.hurtCooldown - FRAME);
        updateMobs(FRAME, g_Player.x, g_Player.y);
        if (g_Player.health < last) hits.push_back(i * FRAME);
        last = g_Player.health;
    }
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(s.state, 2);
    EXPECT_NEAR(hits[0], 0.85f, 0.05f);
    for (size_t i = 1; i < hits.size(); ++i) {
        EXPECT_GE(hits[i] - hits[i - 1], 1.25f - 0.02f);
        EXPECT_LE(hits[i] - hits[i - 1], 1.7f + 0.05f); // the next swing after the cooldown
    }
}

TEST_F(Behaviour, ArcherShootsAtTenBacksOffAtFiveClosesInAtFifteen) {
    g_WorldTime = 0.0f;
    struct Case {
        float dx;
        int state;
        float vxSign; // toward the player (+1 means moving toward it)
    } cases[] = {{10.0f, 1, 0.0f}, {5.0f, 2, -1.0f}, {15.0f, 0, 1.0f}};
    for (const Case& c : cases) {
        SetUp();
        g_WorldTime = 0.0f;
        Mob& a = near(MOB_SKELETON_ARCHER, c.dx);
        a.soundTimer = 100.0f;
        for (int i = 0; i < 30; ++i) {
            a.x = g_Player.x + c.dx; // held at the distance under test
            updateMobs(FRAME, g_Player.x, g_Player.y);
        }
        EXPECT_EQ(a.state, c.state) << c.dx;
        float toward = -a.vx; // the player is to the left
        float want = c.vxSign > 0 ? 2.0f : c.vxSign < 0 ? -2.4f : 0.0f;
        EXPECT_NEAR(toward, want, 0.3f) << c.dx;
    }
    // At ten it looses an arrow every 1.2 s.
    SetUp();
    g_WorldTime = 0.0f;
    Mob& a = near(MOB_SKELETON_ARCHER, 10.0f);
    a.soundTimer = 100.0f;
    std::vector<int> shots;
    bool was[MAX_MOB_ARROWS] = {};
    for (int i = 0; i < 60 * 6; ++i) {
        updateMobs(FRAME, g_Player.x, g_Player.y);
        for (int k = 0; k < MAX_MOB_ARROWS; ++k) {
            if (g_MobArrows[k].active && !was[k]) shots.push_back(i);
            was[k] = g_MobArrows[k].active;
        }
        a.x = g_Player.x + 10.0f;
        g_Player.hurtCooldown = 10.0f; // arrows land without killing the test's player
    }
    ASSERT_GE(shots.size(), 4u);
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR((shots[i] - shots[i - 1]) * FRAME, 1.2f, 2 * FRAME);
}

TEST_F(Behaviour, SpiderLeapsThenWaitsOutItsCooldownKeepingItsVelocityInTheAir) {
    g_WorldTime = 0.0f;
    Mob& s = near(MOB_CAVE_SPIDER, 3.0f);
    s.actionTimer = 0.0f;
    updateMobs(FRAME, g_Player.x, g_Player.y);
    ASSERT_EQ(s.state, 2);
    EXPECT_GE(s.actionTimer, 1.8f - FRAME);
    EXPECT_LE(s.actionTimer, 2.8f);
    float vx = s.vx;
    EXPECT_NEAR(vx, -6.6f, 0.01f);
    updateMobs(FRAME, g_Player.x, g_Player.y);
    EXPECT_FLOAT_EQ(s.vx, vx); // airborne: no steering
    int leaps = 1;
    float cooldown = s.actionTimer;
    for (int i = 0; i < int((cooldown - 0.1f) * 60); ++i) {
        int before = s.state;
        g_Player.hurtCooldown = 10.0f;
        updateMobs(FRAME, g_Player.x, g_Player.y);
        if (s.state == 2 && before != 2 && s.onGround == 0 && s.vy > 7.0f) ++leaps;
    }
    EXPECT_EQ(leaps, 1);
}

TEST_F(Behaviour, SlimeSquashesAfterLandingThenRestsBeforeTheNextJump) {
    g_CurrentMode = 1; // random hops, no contact
    Mob& s = near(MOB_SLIME, 6.0f);
    s.animTimer = 0.0f;
    int frames = 0;
    while (s.state != 1 && frames++ < 10) updateMobs(FRAME, g_Player.x, g_Player.y);
    ASSERT_EQ(s.state, 1);
    while (s.state == 1 && frames++ < 200) updateMobs(FRAME, g_Player.x, g_Player.y);
    ASSERT_EQ(s.state, 2);
    int squash = 0;
    while (s.state == 2 && squash < 100) updateMobs(FRAME, g_Player.x, g_Player.y), ++squash;
    EXPECT_NEAR(squash * FRAME, 0.2f, 2 * FRAME);
    EXPECT_EQ(s.state, 0);
    EXPECT_GE(s.animTimer, 0.7f - FRAME);
    EXPECT_LE(s.animTimer, 1.6f);
}

TEST_F(Behaviour, TwoMobsOnOrNearTheSamePointArePushedApart) {
    // On the same point each is nudged 0.01 aside; 0.4 apart (overlap 0.4 of the 0.8 they
    // keep) each is moved by the overlap times the frame, and pushed.
    struct Case {
        float gap, minGrowth, maxGrowth;
    } cases[] = {{0.0f, 0.015f, 0.025f}, {0.4f, 2.0f * 0.4f * FRAME, 2.0f * 0.4f * FRAME + 0.005f}};
    for (const Case& c : cases) {
        SetUp();
        g_CurrentMode = 1;
        Mob& a = place(0, MOB_SHEEP, FAR_X + 5.0f, 61.0f);
        Mob& b = place(1, MOB_SHEEP, FAR_X + 5.0f + c.gap, 61.0f);
        a.state = b.state = 0;
        a.stateTimer = b.stateTimer = 10.0f;
        updateMobs(FRAME, g_Player.x, g_Player.y);
        EXPECT_GE(b.x - a.x - c.gap, c.minGrowth) << c.gap;
        EXPECT_LE(b.x - a.x - c.gap, c.maxGrowth) << c.gap;
        EXPECT_LT(a.vx, 0.0f);
        EXPECT_GT(b.vx, 0.0f);
    }
}

TEST_F(Behaviour, SunBurnsOnlyUnderOpenSky) {
    g_WorldTime = 0.5f;
    // Roofed: a slab three above the head. Surface: at the column's surface height with a
    // floating block high above.
    Mob& roofed = place(0, MOB_ZOMBIE, FAR_X + 6.0f, 61.0f);
    for (int x = int(FAR_X) + 4; x <= int(FAR_X) + 8; ++x) set(x, 66, BLOCK_STONE);
    for (int x = int(FAR_X) + 4; x <= int(FAR_X) + 8; ++x) g_SurfaceHeight[x] = 66;
    Mob& open = place(1, MOB_ZOMBIE, FAR_X + 14.0f, 61.0f);
    set(int(FAR_X) + 14, 90, BLOCK_STONE); // floating, above the surface
    g_CurrentMode = 1;
    run(1.0f);
    EXPECT_FLOAT_EQ(roofed.health, roofed.maxHealth);
    EXPECT_NEAR(open.health, open.maxHealth - 10.0f, 0.5f);
    // Burning to death drops the loot.
    open.health = 0.05f;
    run(0.1f);
    EXPECT_FALSE(open.active);
    EXPECT_EQ(droppedCount(BLOCK_IRON_ORE) + droppedCount(BLOCK_GOLD_ORE), 1);
}

TEST_F(Behaviour, PigNeverGrazes) {
    g_CurrentMode = 1;
    Mob& pig = near(MOB_PIG, 8.0f);
    Mob& sheep = place(1, MOB_SHEEP, g_Player.x - 8.0f, 61.0f);
    bool sheepGrazed = false;
    for (int i = 0; i < 60 * 120; ++i) {
        updateMobs(FRAME, g_Player.x, g_Player.y);
        resetEvents();
        ASSERT_NE(pig.state, 2);
        sheepGrazed |= sheep.state == 2;
        pig.x = g_Player.x + 8.0f; // keep both in view
        sheep.x = g_Player.x - 8.0f;
    }
    EXPECT_TRUE(sheepGrazed);
}

TEST_F(Behaviour, DampingIsTheSameAtAnyFrameRate) {
    // A resting slime sliding to a stop: where it ends does not depend on the frame rate.
    float ends[3];
    const float rates[3] = {30.0f, 60.0f, 144.0f};
    for (int i = 0; i < 3; ++i) {
        SetUp();
        g_CurrentMode = 1;
        Mob& s = near(MOB_SLIME, 6.0f);
        s.animTimer = 5.0f; // no jump during the test
        s.vx = 4.0f;
        run(1.0f, 1.0f / rates[i]);
        ends[i] = s.x;
    }
    EXPECT_NEAR(ends[0], ends[1], 0.03f);
    EXPECT_NEAR(ends[2], ends[1], 0.03f);
}

TEST_F(Behaviour, DespawnsFarOrOutOfRowsAndTheClientMirrorComputesNothing) {
    Mob& far = place(0, MOB_SHEEP, g_Player.x + 48.5f, 61.0f);
    Mob& low = place(1, MOB_CAVE_BAT, g_Player.x + 3.0f, 0.5f);
    Mob& kept = place(2, MOB_SHEEP, g_Player.x + 47.0f, 61.0f);
    updateMobs(FRAME, g_Player.x, g_Player.y);
    EXPECT_FALSE(far.active);
    EXPECT_FALSE(low.active);
    EXPECT_TRUE(kept.active);

    g_ClientActive = 1;
    Mob& mirror = place(3, MOB_ZOMBIE, g_Player.x + 1.0f, 61.0f);
    mirror.hurtFlash = 0.1f;
    float x = mirror.x, t = mirror.animTimer;
    for (int i = 0; i < 30; ++i)
        updateMobMirror(FRAME, g_Player.x, g_Player.y); // the step's choice on a client
    EXPECT_FLOAT_EQ(mirror.x, x);
    EXPECT_NEAR(mirror.animTimer, t + 4.0f * 30 * FRAME, 1e-3f);
    EXPECT_FLOAT_EQ(mirror.hurtFlash, 0.0f);
    EXPECT_FLOAT_EQ(g_Player.health, 100.0f);
}

TEST_F(Behaviour, FlyersKeepTheirWholeBodyOutOfCeilings) {
    // A tunnel two rows high (61, 62) under a stone roof at row 63; the player stands on
    // the roof, so the chase pulls the flyer up against it.
    g_WorldTime = 0.0f;
    for (int kind : {int(MOB_CAVE_BAT), int(MOB_GHOST)}) {
        SetUp();
        g_WorldTime = 0.0f;
        for (int x = int(FAR_X) - 12; x <= int(FAR_X) + 12; ++x) set(x, 63, BLOCK_STONE);
        g_Player.y = 64.0f;
        Mob& m = place(0, kind, FAR_X + 6.0f, 61.2f);
        m.onGround = 0;
        float highest = 0.0f;
        for (int i = 0; i < 60 * 4; ++i) {
            g_Player.hurtCooldown = 10.0f;
            updateMobs(FRAME, g_Player.x, g_Player.y);
            highest = std::fmax(highest, m.y + m.height);
        }
        ASSERT_TRUE(m.active);
        EXPECT_EQ(m.state, 1) << kind;
        EXPECT_LE(highest, 63.0f + 1e-4f) << "kind " << kind << " put its body into the roof";
        EXPECT_LT(std::fabs(m.x - g_Player.x), 3.0f) << kind; // it still comes under the player
    }
}

TEST_F(Behaviour, APunchedRabbitHopsAwayOnceTheBlowSetsItDown) {
    Mob& r = near(MOB_RABBIT, 2.0f);
    checkMobAttack(r.x, r.y + 0.24f, 1.0f, g_Player.x, g_Player.y);
    run(1.0f);
    float x1 = r.x;
    run(1.0f);
    EXPECT_GT(r.x - x1, 1.0f); // not sitting out the farm animals' four seconds
}

TEST_F(Behaviour, EmbeddedMobIsPushedOutOfTheBlock) {
    Mob& m = place(0, MOB_SHEEP, FAR_X + 6.5f, 61.0f);
    set(int(FAR_X) + 6, 61, BLOCK_STONE);
    g_CurrentMode = 1;
    updateMobs(FRAME, g_Player.x, g_Player.y);
    EXPECT_FALSE(isSolidBlock(int(std::floor(m.x)), int(std::floor(m.y + 0.05f))));
}

} // namespace

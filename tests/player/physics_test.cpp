// physics_test.cpp — walking, climbing, jumping, falling, swimming, drowning, flight and the
// pickup magnet over small hand-built worlds.
#include <cmath>
#include <vector>

#include "player_fixture.h"

#include "mobs/mobs.h" // g_MobSpawnTimer

namespace {

class Physics : public PlayerWorld {};

bool holdRight() {
    g_Keys[VK_KEY_D] = 1;
    return true;
}

TEST_F(Physics, StandingStillKeepsGroundAndSettles) {
    floorAt(60, 100.5f);
    g_Player.vx = 2.0f;
    bool alwaysGrounded = true;
    runFrames(1.0f, [&] {
        alwaysGrounded = alwaysGrounded && g_Player.onGround;
        return true;
    });
    EXPECT_TRUE(alwaysGrounded);
    EXPECT_TRUE(g_Player.onGround);
    EXPECT_FLOAT_EQ(g_Player.y, 61.0f);
    EXPECT_NEAR(g_Player.vx, 0.0f, 1e-4f);
}

// A one-block ledge is climbed when two cells above it are free; a low ceiling stops it.
TEST_F(Physics, StepUpNeedsTwoFreeCells) {
    struct Case {
        bool lowCeiling;
        bool climbs;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        SetUp();
        floorAt(60, 100.5f);
        fill(102, 61, 140, 61, BLOCK_STONE);
        if (c.lowCeiling) fill(102, 63, 140, 63, BLOCK_STONE);
        runFrames(1.5f, holdRight);
        if (c.climbs) {
            EXPECT_GT(g_Player.x, 103.0f) << "low ceiling " << c.lowCeiling;
            EXPECT_FLOAT_EQ(g_Player.y, 62.0f);
        } else {
            EXPECT_LE(g_Player.x, 102.0f - g_Player.width / 2) << "low ceiling " << c.lowCeiling;
            EXPECT_FLOAT_EQ(g_Player.y, 61.0f);
        }
    }
}

// A two-block wall stops walking; holding jump clears it.
TEST_F(Physics, TwoBlockWallNeedsAJump) {
    for (bool jump : {false, true}) {
        SetUp();
        floorAt(60, 100.5f);
        fill(103, 61, 103, 62, BLOCK_STONE);
        runFrames(2.0f, [&] {
            g_Keys[VK_KEY_D] = 1;
            g_Keys[VK_KEY_SPACE] = jump;
            return true;
        });
        if (jump) {
            EXPECT_GT(g_Player.x, 104.0f);
        } else {
            EXPECT_NEAR(g_Player.x, 103.0f - g_Player.width / 2, 0.01f);
        }
    }
}

// A jump peaks about 2.7 blocks up, tapped or held alike.
TEST_F(Physics, JumpHeight) {
    float peaks[2];
    for (int held = 0; held < 2; ++held) {
        SetUp();
        floorAt(60, 100.5f);
        float peak = 0.0f;
        int frame = 0;
        runFrames(1.5f, [&] {
            g_Keys[VK_KEY_SPACE] = (held || frame == 0) && frame < 40;
            ++frame;
            peak = std::max(peak, g_Player.y - 61.0f);
            return true;
        });
        EXPECT_TRUE(g_Player.onGround);
        peaks[held] = peak;
    }
    EXPECT_GT(peaks[0], 2.6f);
    EXPECT_LT(peaks[0], 2.85f);
    EXPECT_FLOAT_EQ(peaks[0], peaks[1]);
}

// Fall damage is 5 per whole block past seven; water on the way does not soften it; creative
// takes none.
TEST_F(Physics, FallDamage) {
    struct Case {
        float height;
        int waterDepth;
        int mode;
        float damage;
    } cases[] = {{7.9f, 0, 0, 0.0f},   {8.0f, 0, 0, 5.0f},    {8.99f, 0, 0, 5.0f},
                 {10.5f, 0, 0, 15.0f}, {20.0f, 10, 0, 65.0f}, {10.5f, 0, 1, 0.0f}};
    for (const Case& c : cases) {
        SetUp();
        g_CurrentMode = c.mode;
        floorAt(40, 100.5f);
        if (c.waterDepth) fill(95, 41, 105, 40 + c.waterDepth, BLOCK_WATER);
        g_Player.y = 41.0f + c.height;
        g_Player.fallPeakY = g_Player.y;
        g_Player.onGround = 0;
        runFrames(10.0f, [] { return !g_Player.onGround; });
        EXPECT_TRUE(g_Player.onGround);
        EXPECT_FLOAT_EQ(g_Player.y, 41.0f);
        EXPECT_FLOAT_EQ(100.0f - g_Player.health, c.damage)
            << "height " << c.height << " water " << c.waterDepth;
    }
}

// A water shaft one column wide with a floor at row 40: the head is under water at the bottom.
class Drowning : public PlayerWorld {
  protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        floorAt(40, 100.5f);
        fill(99, 41, 99, 70, BLOCK_STONE);
        fill(101, 41, 101, 70, BLOCK_STONE);
        fill(100, 41, 100, 60, BLOCK_WATER);
        g_PlayerHunger = 10.0f; // no natural healing to blur the count
    }
    // No mob spawns in the dark shaft: a hit here is the water's. (Whether one would spawn
    // depends on the generator's stream, which the program-wide clocks such as the leaf
    // decay's have moved on by however many tests ran before.)
    static bool keepMobsAway() {
        g_MobSpawnTimer = 0.0f;
        return true;
    }
    // Seconds of play until the first hit, or -1 when none came within `limit`.
    static float secondsToFirstHit(float limit) {
        float t = 0.0f;
        while (t < limit && g_Player.health == 100.0f) {
            keepMobsAway();
            step();
            t += FRAME;
        }
        return g_Player.health < 100.0f ? t : -1.0f;
    }
};

TEST_F(Drowning, FifteenSecondsOfAirThenFourEverySecond) {
    float first = secondsToFirstHit(20.0f);
    EXPECT_NEAR(first, 16.0f, 2 * FRAME);
    EXPECT_FLOAT_EQ(g_Player.health, 96.0f);
    runFrames(1.0f + 2 * FRAME, keepMobsAway);
    EXPECT_FLOAT_EQ(g_Player.health, 92.0f);
}

TEST_F(Drowning, OneFrameAtTheSurfaceRefillsTheAir) {
    runFrames(14.0f, keepMobsAway);
    g_Player.y = 59.8f; // head in the air above the water for one frame
    step();
    g_Player.y = g_Player.fallPeakY = 41.0f;
    g_Player.vy = 0.0f;
    EXPECT_LT(secondsToFirstHit(15.5f), 0.0f);
    EXPECT_GT(secondsToFirstHit(1.0f), 0.0f);
}

// Swimming drag is 0.88 per sixtieth of a second, whatever the frame rate. At full swimming
// speed the pull toward the target is nil, so one frame shows the drag alone.
TEST_F(Physics, WaterDragIsPerSecond) {
    struct Case {
        float dt, factor;
    } cases[] = {{1.0f / 60.0f, 0.88f}, {1.0f / 30.0f, 0.88f * 0.88f}, {1.0f / 120.0f, std::sqrt(0.88f)}};
    for (const Case& c : cases) {
        SetUp();
        floorAt(40, 100.5f);
        fill(0, 41, 255, 50, BLOCK_WATER);
        g_Keys[VK_KEY_D] = 1;
        g_Player.vx = g_Player.moveSpeed;
        step(c.dt);
        EXPECT_NEAR(g_Player.vx, g_Player.moveSpeed * c.factor, 1e-4f) << "dt " << c.dt;
    }
}

TEST_F(Physics, WalkingSpeedFacingAndWorldEdges) {
    struct Case {
        float startX;
        int key, key2; // key2 0: none
        float bow;
        float endX;     // NAN: not at an edge
        float endSpeed; // |vx| after walking
        bool facingRight;
    } cases[] = {{3.0f, VK_KEY_A, 0, 0.0f, 1.0f, 0.0f, false},
                 {252.0f, VK_KEY_RIGHT, 0, 0.0f, 254.0f, 0.0f, true},
                 {100.5f, VK_KEY_D, 0, 0.0f, NAN, 8.5f, true},
                 {100.5f, VK_KEY_LEFT, 0, 0.5f, NAN, 4.25f, false},       // bow drawn: half speed
                 {100.5f, VK_KEY_LEFT, VK_KEY_D, 0.0f, NAN, 0.0f, true}}; // both: stand, face right
    for (const Case& c : cases) {
        SetUp();
        floorAt(60, c.startX);
        g_Player.facingRight = !c.facingRight;
        g_Player.bowCharge = c.bow;
        float seconds = std::isnan(c.endX) ? 0.5f : 2.0f;
        runFrames(seconds, [&] {
            g_Keys[c.key] = 1;
            if (c.key2) g_Keys[c.key2] = 1;
            return true;
        });
        if (!std::isnan(c.endX)) {
            EXPECT_FLOAT_EQ(g_Player.x, c.endX);
        }
        EXPECT_NEAR(std::fabs(g_Player.vx), c.endSpeed, 1e-3f) << "start " << c.startX;
        EXPECT_EQ(g_Player.facingRight != 0, c.facingRight) << "start " << c.startX;
    }
}

TEST_F(Physics, DeadBodyFallsAndLiesStill) {
    floorAt(40, 100.5f);
    g_Player.y = 50.0f;
    g_Player.onGround = 0;
    onPlayerDie(DEATH_UNKNOWN);
    runFrames(2.0f, holdRight);
    EXPECT_FLOAT_EQ(g_Player.x, 100.5f);
    EXPECT_FLOAT_EQ(g_Player.y, 41.0f);
    EXPECT_TRUE(g_Player.onGround);
    EXPECT_FLOAT_EQ(g_Player.deathFall, 1.0f);
    EXPECT_NEAR(g_Player.deathTime, 2.0f, 1e-3f);
}

TEST_F(Physics, VoidKills) {
    g_Player.y = g_Player.fallPeakY = -6.0f;
    g_Player.x = 100.5f;
    step();
    EXPECT_TRUE(g_Player.isDead);
    EXPECT_EQ(g_PlayerDeathCause, DEATH_VOID);
}

TEST_F(Physics, DoubleTapTogglesFlight) {
    struct Case {
        std::vector<uint32_t> presses;
        bool flying;
    } cases[] = {{{1000, 1250}, true},
                 {{1000, 1300}, false},
                 {{1000, 1250, 1400}, true}, // the third press starts a new count
                 {{1000, 1250, 1400, 1600}, false}};
    for (const Case& c : cases) {
        g_IsCreativeFlying = 0;
        g_LastSpacePressTick = 0;
        for (uint32_t t : c.presses) handleFlightSpacePress(t);
        EXPECT_EQ(g_IsCreativeFlying != 0, c.flying) << c.presses.size() << " presses";
    }
}

TEST_F(Physics, CreativeFlightRisesWithoutGravityAndStopsAtCeilings) {
    g_CurrentMode = 1;
    g_IsCreativeFlying = 1;
    floorAt(40, 100.5f);
    fill(90, 50, 110, 50, BLOCK_STONE);
    runFrames(0.5f); // no keys: hovers
    EXPECT_FLOAT_EQ(g_Player.y, 41.0f);
    runFrames(2.0f, [] {
        g_Keys[VK_KEY_SPACE] = 1;
        return true;
    });
    EXPECT_NEAR(g_Player.y + g_Player.height, 50.0f, 0.01f);
    std::memset(g_Keys, 0, sizeof g_Keys);
    runFrames(2.0f, [] {
        g_Keys[VK_KEY_SHIFT] = 1;
        return true;
    });
    EXPECT_FLOAT_EQ(g_Player.y, 41.0f);
    EXPECT_FLOAT_EQ(g_Player.health, 100.0f);
}

// A fixed key script over a course: a one-high step, a two-high wall that needs a jump, and
// a four-high wall that nothing clears. The path is checked at its landmarks and must replay
// identically.
TEST_F(Physics, ReplayOverACourse) {
    struct Sample {
        float x, y;
    };
    auto play = [&](std::vector<Sample>& path) {
        SetUp();
        floorAt(60, 100.5f);
        fill(105, 61, 108, 61, BLOCK_STONE); // step up, step down
        fill(112, 61, 112, 62, BLOCK_STONE); // two high
        fill(120, 61, 120, 64, BLOCK_STONE); // four high
        int frame = 0;
        runFrames(4.0f, [&] {
            std::memset(g_Keys, 0, sizeof g_Keys);
            g_Keys[VK_KEY_D] = 1;
            g_Keys[VK_KEY_SPACE] = frame >= 54; // jump from 0.9 s on
            ++frame;
            path.push_back({g_Player.x, g_Player.y});
            return true;
        });
        path.push_back({g_Player.x, g_Player.y});
    };
    std::vector<Sample> path, again;
    play(path);
    play(again);

    bool stoodOnStep = false, passedWall = false;
    float lastX = 0.0f;
    bool monotonic = true;
    for (const Sample& s : path) {
        stoodOnStep = stoodOnStep || (s.x > 105.5f && s.x < 108.0f && s.y == 62.0f);
        passedWall = passedWall || s.x > 113.0f;
        monotonic = monotonic && s.x >= lastX;
        lastX = s.x;
    }
    EXPECT_TRUE(stoodOnStep);
    EXPECT_TRUE(passedWall);
    EXPECT_TRUE(monotonic);
    EXPECT_NEAR(path.back().x, 120.0f - g_Player.width / 2, 0.01f);
    EXPECT_FLOAT_EQ(g_Player.health, 100.0f);
    ASSERT_EQ(path.size(), again.size());
    for (size_t i = 0; i < path.size(); ++i) {
        EXPECT_EQ(path[i].x, again[i].x) << "frame " << i;
        EXPECT_EQ(path[i].y, again[i].y) << "frame " << i;
    }
}

// The magnet takes what fits; the rest keeps lying on the ground; a dead body takes nothing.
TEST_F(Physics, PickupMagnet) {
    struct Case {
        int roomInSlot0; // Dirt the hotbar can still take (every other slot is full of Stone)
        bool dead;
        int stored, lying;
    } cases[] = {{999, false, 5, 0}, {2, false, 2, 3}, {999, true, 0, 5}};
    for (const Case& c : cases) {
        SetUp();
        floorAt(60, 100.5f);
        for (int i = 1; i < PLAYER_SLOTS; ++i) *getPlayerSlot(i) = InventorySlot{BLOCK_STONE, 999, 0, 0};
        g_Hotbar[0] = InventorySlot{BLOCK_DIRT, 999 - c.roomInSlot0, 0, 0};
        g_Player.isDead = c.dead;
        spawnDroppedItemWithVelocity(102.0f, 61.2f, BLOCK_DIRT, 5, 0.0f, 0.0f);
        runFrames(1.0f);
        EXPECT_EQ(countPlayerItem(BLOCK_DIRT) - (999 - c.roomInSlot0), c.stored) << "room " << c.roomInSlot0;
        EXPECT_EQ(droppedCount(BLOCK_DIRT), c.lying);
        // What is left lies on the floor instead of hovering at the player's middle.
        for (const DroppedItem& d : g_DroppedItems) {
            if (d.active) {
                EXPECT_FLOAT_EQ(d.y, 61.0f);
            }
        }
    }
}

// A thrown item lands inside the magnet's reach; at any frame rate it stays where it came
// to rest until the player has walked away from it once, or walks onto it.
TEST_F(Physics, AThrownItemStaysThrownAtEveryFrameRate) {
    for (float fps : {30.0f, 60.0f, 144.0f, 240.0f}) {
        const float dt = 1.0f / fps;
        std::vector<float> rests;
        for (int throwNo = 0; throwNo < 20; ++throwNo) {
            SetUp();
            gameSrand(unsigned(100 + throwNo));
            floorAt(60, 100.5f);
            g_Hotbar[0] = InventorySlot{BLOCK_DIRT, 1, 0, 0};
            throwOutOfSlot(&g_Hotbar[0], 1, playerBagHolder());
            runFrames(3.0f, {}, false, dt);
            ASSERT_EQ(droppedCount(BLOCK_DIRT), 1) << fps << " fps, throw " << throwNo;
            const DroppedItem* d = nullptr;
            for (const DroppedItem& it : g_DroppedItems)
                if (it.active) d = &it;
            rests.push_back(d->x - g_Player.x);
        }
        // Where it rests does not depend on the frame rate: the landing friction is per second.
        for (float r : rests) {
            EXPECT_GT(r, 2.6f) << fps << " fps";
            EXPECT_LT(r, 3.6f) << fps << " fps";
        }
    }

    // Walked away from and come back to, the magnet pulls it in.
    const float dt = 1.0f / 60.0f;
    SetUp();
    floorAt(60, 100.5f);
    g_Hotbar[0] = InventorySlot{BLOCK_DIRT, 1, 0, 0};
    throwOutOfSlot(&g_Hotbar[0], 1, playerBagHolder());
    runFrames(3.0f, {}, false, dt);
    g_Player.x = 95.5f; // more than 3.2 blocks off
    runFrames(0.1f, {}, false, dt);
    EXPECT_EQ(droppedCount(BLOCK_DIRT), 1);
    g_Player.x = 101.5f; // within reach again
    runFrames(1.0f, {}, false, dt);
    EXPECT_EQ(droppedCount(BLOCK_DIRT), 0);
    EXPECT_EQ(countPlayerItem(BLOCK_DIRT), 1);

    // Walking straight onto it picks it up once the delay has run, without leaving first.
    SetUp();
    floorAt(60, 100.5f);
    g_Hotbar[0] = InventorySlot{BLOCK_DIRT, 1, 0, 0};
    throwOutOfSlot(&g_Hotbar[0], 1, playerBagHolder());
    runFrames(3.0f, {}, false, dt);
    for (DroppedItem& it : g_DroppedItems) {
        if (!it.active) continue;
        it.thrown = 1; // however far it rolled, the player has not been away from it yet
        g_Player.x = it.x;
    }
    runFrames(0.1f, {}, false, dt);
    EXPECT_EQ(countPlayerItem(BLOCK_DIRT), 1);
}

} // namespace

namespace {

// At the slowest frame the loop allows (0.05 s) the body neither runs away nor falls through
// a one-block floor.
TEST_F(Physics, SlowFramesStayStable) {
    const float dt = 0.05f;
    floorAt(60, 100.5f);
    float fastest = 0.0f;
    runFrames(
        2.0f,
        [&] {
            g_Keys[VK_KEY_D] = 1;
            fastest = std::max(fastest, std::fabs(g_Player.vx));
            return true;
        },
        false, dt);
    EXPECT_LE(fastest, g_Player.moveSpeed + 1e-4f);
    EXPECT_TRUE(g_Player.onGround);

    SetUp();
    fill(0, 30, 255, 30, BLOCK_STONE); // a one-block floor over open air
    g_Player.y = g_Player.fallPeakY = 31.05f;
    g_Player.vy = -28.0f; // a frame moves 1.4 blocks
    g_Player.onGround = 0;
    g_CurrentMode = 1; // no fall damage to blur the picture
    step(dt);
    EXPECT_TRUE(g_Player.onGround);
    EXPECT_FLOAT_EQ(g_Player.y, 31.0f);
}

} // namespace

// The command names the slot in hand, so a peer or a replay chooses it as the keys do; a
// slot outside the hotbar keeps the one held.
TEST_F(Physics, TheCommandPicksTheSlotInHand) {
    floorAt(60, 100.5f);
    g_ActiveSlot = 2;
    for (int asked : {4, -1, 9, 0}) {
        SCOPED_TRACE(asked);
        int before = g_ActiveSlot;
        PlayerCommand c = command();
        c.slot = int8_t(asked);
        updatePhysics(FRAME, c);
        EXPECT_EQ(g_ActiveSlot, asked >= 0 && asked < 9 ? asked : before);
    }
    EXPECT_EQ(command().slot, 0) << "the keys' choice goes into the next command";
}

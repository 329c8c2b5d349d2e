// kinds_test.cpp — what each kind does to the player and to the grid, as tables: the touch
// of every hostile kind (damage, weapon bonus, sound, death line, cooldown), walkers against
// walls and steps at three frame rates, the flyers' chase, bounce and roof, the kinds each
// zone spawns with and without the hostile cap, and the archer's shots across its band.
#include <cmath>
#include <map>

#include "mob_fixture.h"

namespace {

class Kinds : public MobWorld {
  protected:
    void SetUp() override {
        MobWorld::SetUp();
        g_WorldTime = 0.0f; // midnight: nothing burns
    }
};

TEST_F(Kinds, EveryHostileTouchHurtsByItsKindWithItsSoundAndDeathLine) {
    struct Case {
        int kind;
        float damage; // bare-handed
        bool armed;   // a weapon adds 2 per tier
        int sound;    // -1 none
    } cases[] = {
        {MOB_SLIME, 10, true, 11},       {MOB_CAVE_BAT, 8, false, 13},        {MOB_ZOMBIE, 18, true, 12},
        {MOB_SKELETON, 16, true, 14},    {MOB_CAVE_SPIDER, 14, true, 15},     {MOB_GHOST, 15, false, -1},
        {MOB_MAGMA_SLIME, 18, true, 11}, {MOB_SKELETON_ARCHER, 10, true, 14},
    };
    for (const Case& c : cases)
        for (int tier : {0, 3}) {
            SetUp();
            // Overlapping the player's body; flyers hover at its middle.
            bool flyer = c.kind == MOB_CAVE_BAT || c.kind == MOB_GHOST;
            Mob& m = place(0, c.kind, g_Player.x + 0.2f, g_Player.y + (flyer ? 0.5f : 0.0f));
            m.weaponTier = tier;
            m.actionTimer = 0.5f; // a spider's leap and a skeleton's swing are not due
            // A first frame with the player immune: the kind's own calls of a new chase are
            // over before the touch that is listened for.
            g_Player.hurtCooldown = 1.0f;
            updateMobs(FRAME, g_Player.x, g_Player.y);
            resetEvents();
            g_Player.hurtCooldown = 0.0f;
            updateMobs(FRAME, g_Player.x, g_Player.y);
            const float want = c.damage + (c.armed ? 2.0f * tier : 0.0f);
            EXPECT_NEAR(g_Player.health, 100.0f - want, 1e-3f) << "kind " << c.kind << " tier " << tier;
            if (c.sound >= 0) EXPECT_EQ(drainSounds(c.sound), 1) << "kind " << c.kind;
            EXPECT_FLOAT_EQ(m.attackCooldown, 1.25f) << "kind " << c.kind;
            // The touch waits out its cooldown, then the next one kills with the kind's line.
            auto holdOnThePlayer = [&](int frames) {
                for (int i = 0; i < frames && !g_Player.isDead; ++i) {
                    m.x = g_Player.x + 0.2f;
                    m.y = g_Player.y + (flyer ? 0.5f : 0.0f);
                    updateMobs(FRAME, g_Player.x, g_Player.y);
                }
            };
            g_Player.health = 1.0f;
            g_Player.hurtCooldown = 0.0f;
            holdOnThePlayer(60);
            EXPECT_FALSE(g_Player.isDead) << "kind " << c.kind << " struck again within 1.25 s";
            holdOnThePlayer(40);
            EXPECT_TRUE(g_Player.isDead) << "kind " << c.kind;
            EXPECT_EQ(g_PlayerDeathCause, deathByMob(c.kind)) << "kind " << c.kind;
        }
}

TEST_F(Kinds, NoTouchOutsideTheBodyOrInCreative) {
    struct Case {
        float dx, dy;
        int mode;
    } cases[] = {
        {0.45f * 0.78f + 0.38f + 0.02f, 0.0f, 0}, // just beside the body
        {0.0f, 1.85f, 0},                         // above the player's head
        {0.2f, 0.0f, 1},                          // creative
    };
    for (const Case& c : cases) {
        SetUp();
        g_CurrentMode = c.mode;
        Mob& z = place(0, MOB_ZOMBIE, g_Player.x + c.dx, g_Player.y + c.dy);
        for (int i = 0; i < 3; ++i) {
            z.x = g_Player.x + c.dx;
            z.y = g_Player.y + c.dy;
            z.vx = z.vy = 0.0f;
            updateMobs(FRAME, g_Player.x, g_Player.y);
        }
        EXPECT_FLOAT_EQ(g_Player.health, 100.0f) << c.dx << "," << c.dy << " mode " << c.mode;
    }
}

TEST_F(Kinds, WalkersStopAtWallsClimbOneBlockAndRefuseTwoAtAnyFrameRate) {
    // A zombie chases the player across a stone column at 54: one block high (a step) or two
    // (a wall).
    struct Case {
        int height;
        float fps;
    } cases[] = {{1, 30}, {1, 60}, {1, 144}, {2, 30}, {2, 60}, {2, 144}};
    for (const Case& c : cases) {
        SetUp();
        for (int y = 1; y <= c.height; ++y) set(54, FLOOR_Y + y, BLOCK_STONE);
        g_Player.x = 60.5f;
        Mob& z = place(0, MOB_ZOMBIE, 49.5f, FLOOR_Y + 1.0f);
        z.soundTimer = 100.0f;
        const float dt = 1.0f / c.fps;
        float furthest = z.x, steepest = 0.0f;
        for (float t = 0; t < 4.0f; t += dt) {
            float y0 = z.y;
            g_Player.hurtCooldown = 10.0f;
            updateMobs(dt, g_Player.x, g_Player.y);
            furthest = std::fmax(furthest, z.x);
            steepest = std::fmax(steepest, z.y - y0);
        }
        const char* what = c.height == 1 ? "step" : "wall";
        if (c.height == 1) {
            EXPECT_GT(furthest, 55.0f + 0.5f * z.width) << what << " at " << c.fps << " fps: not climbed";
            // It jumps up the step; a body set down on top in one go is no climb.
            EXPECT_LT(steepest, 0.7f) << what << " at " << c.fps << " fps";
        } else {
            EXPECT_LE(furthest + 0.5f * z.width, 54.0f) << what << " at " << c.fps << " fps: walked into it";
            EXPECT_GT(furthest + 0.5f * z.width, 53.9f) << what << " at " << c.fps << " fps: stopped short";
        }
    }
}

TEST_F(Kinds, FlyersChaseAtTheirSpeedAndBounceOffWalls) {
    struct Case {
        int kind;
        float chase;
    } cases[] = {{MOB_CAVE_BAT, 4.5f}, {MOB_GHOST, 2.8f}};
    for (const Case& c : cases) {
        // In the open, eight to the left of the player's middle: the speed it settles at.
        SetUp();
        g_Player.y = 70.0f;
        Mob& m = place(0, c.kind, g_Player.x - 8.0f, g_Player.y + 0.9f);
        m.onGround = 0;
        m.facingRight = 0;
        for (int i = 0; i < 60 * 2; ++i) {
            m.x = g_Player.x - 8.0f; // held at the distance
            updateMobs(FRAME, g_Player.x, g_Player.y);
        }
        EXPECT_EQ(m.state, 1) << c.kind;
        EXPECT_NEAR(m.vx, c.chase, 0.1f) << "kind " << c.kind;
        EXPECT_TRUE(m.facingRight);

        // A wall between it and the player: it never enters the wall and it bounces back.
        SetUp();
        for (int y = FLOOR_Y + 1; y <= FLOOR_Y + 12; ++y) set(int(FAR_X) - 3, y, BLOCK_STONE);
        Mob& b = place(0, c.kind, FAR_X - 6.0f, FLOOR_Y + 1.5f);
        b.onGround = 0;
        float furthest = b.x;
        bool bounced = false;
        for (int i = 0; i < 60 * 4; ++i) {
            float vx = b.vx;
            g_Player.hurtCooldown = 10.0f;
            updateMobs(FRAME, g_Player.x, g_Player.y);
            furthest = std::fmax(furthest, b.x);
            bounced |= vx > 0.5f && b.vx < 0.0f;
        }
        EXPECT_LE(furthest + 0.5f * b.width, FAR_X - 3.0f - 0.5f + 1e-4f)
            << "kind " << c.kind << " in the wall";
        EXPECT_TRUE(bounced) << "kind " << c.kind;
    }
}

// A world of rock up to row 100 with long tunnels in the deep (rows 10..13) and in the
// cavern band (28..31, 44..47), and open sky above: the kinds each zone brings.
class ZoneMixes : public Kinds {
  protected:
    void SetUp() override {
        Kinds::SetUp();
        for (int x = 0; x < 256; ++x) {
            for (int y = 0; y <= 100; ++y) set(x, y, BLOCK_STONE);
            for (int y : {10, 11, 12, 13, 28, 29, 30, 31, 44, 45, 46, 47}) set(x, y, BLOCK_AIR);
            g_SurfaceHeight[x] = 100;
        }
    }
};

TEST_F(ZoneMixes, EachZoneSpawnsItsKindsAndMoreThanEightHostilesStopOrCalmIt) {
    // Shares in percent of the mobs placed; the cap cases list only the kinds allowed.
    struct Case {
        const char* zone;
        float py;
        int hostiles;
        std::map<int, int> share;
    } cases[] = {
        {"deep", 11, 8, {{MOB_MAGMA_SLIME, 50}, {MOB_SKELETON, 25}, {MOB_CAVE_BAT, 13}, {MOB_GHOST, 12}}},
        {"deep", 11, 9, {}},
        {"upper cavern",
         29,
         8,
         {{MOB_GHOST, 25},
          {MOB_CAVE_SPIDER, 20},
          {MOB_SKELETON_ARCHER, 12},
          {MOB_SKELETON, 18},
          {MOB_CAVE_BAT, 13},
          {MOB_ZOMBIE, 12}}},
        {"lower cavern",
         45,
         8,
         {{MOB_CAVE_SPIDER, 45},
          {MOB_SKELETON_ARCHER, 12},
          {MOB_SKELETON, 18},
          {MOB_CAVE_BAT, 13},
          {MOB_ZOMBIE, 12}}},
        {"lower cavern", 45, 9, {}},
        {"night surface",
         101,
         8,
         {{MOB_GHOST, 30},
          {MOB_ZOMBIE, 25},
          {MOB_SKELETON_ARCHER, 8},
          {MOB_SKELETON, 12},
          {MOB_CAVE_SPIDER, 15},
          {MOB_SLIME, 10}}},
        {"night surface", 101, 9, {{MOB_SHEEP, 40}, {MOB_COW, 35}, {MOB_SLIME, 25}}},
    };
    for (const Case& c : cases) {
        std::map<int, int> seen;
        int placed = 0;
        for (int i = 0; i < 1500; ++i) {
            initMobs();
            spawnMobs(FAR_X, c.py, 0, c.hostiles);
            for (const Mob& m : g_Mobs)
                if (m.active) ++seen[m.kind], ++placed;
        }
        const std::string what = std::string(c.zone) + " with " + std::to_string(c.hostiles) + " hostiles";
        if (c.share.empty()) {
            EXPECT_EQ(placed, 0) << what;
            continue;
        }
        ASSERT_GT(placed, 300) << what;
        for (const auto& [kind, n] : seen) EXPECT_TRUE(c.share.count(kind)) << what << ": kind " << kind;
        for (const auto& [kind, percent] : c.share)
            EXPECT_NEAR(100.0f * seen[kind] / placed, percent, 5.0f) << what << ": kind " << kind;
    }
}

TEST_F(Kinds, AnArchersShotsAcrossItsBand) {
    // d is measured to the player's middle, 0.9 above the shared floor. From 6 to 14 it
    // stands and shoots every 1.2 s: near the band's inner edge the arrow strikes for 14; from
    // farther the arrow drops into the floor short of the player. Outside the band it shoots
    // nothing.
    struct Case {
        float d;
        bool shoots, strikes;
    } cases[] = {{5.9f, false, false},
                 {6.05f, true, true},
                 {10.0f, true, false},
                 {13.95f, true, false},
                 {14.1f, false, false}};
    for (const Case& c : cases) {
        SetUp();
        const float dx = std::sqrt(c.d * c.d - 0.81f);
        Mob& a = place(0, MOB_SKELETON_ARCHER, g_Player.x + dx, g_Player.y);
        a.soundTimer = 100.0f;
        int shots = 0;
        float landed = -1.0f; // where the first arrow ended, from the archer
        for (int i = 0; i < 60 * 2 && landed < 0.0f; ++i) {
            a.x = g_Player.x + dx; // held in place
            a.vx = 0.0f;
            bool flying = g_MobArrows[0].active;
            float ax = g_MobArrows[0].x;
            updateMobs(FRAME, g_Player.x, g_Player.y);
            if (!flying && g_MobArrows[0].active) ++shots;
            if (flying && !g_MobArrows[0].active) landed = a.x - ax;
        }
        EXPECT_EQ(shots > 0, c.shoots) << c.d;
        EXPECT_EQ(g_Player.health < 100.0f, c.strikes) << c.d;
        if (c.strikes) EXPECT_FLOAT_EQ(g_Player.health, 86.0f);
        if (!c.shoots || c.strikes) continue;
        EXPECT_GT(landed, 2.0f) << c.d;
        EXPECT_LT(landed, dx - 0.38f) << c.d << ": the arrow went past the player";
    }
}

} // namespace

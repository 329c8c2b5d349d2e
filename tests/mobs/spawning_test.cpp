// spawning_test.cpp — the kinds table, the place rules, the spawn attempt by zone, the
// equipment roll and the first slimes of a new world.
#include <cmath>
#include <set>
#include <vector>

#include "mob_fixture.h"

namespace {

class Spawning : public MobWorld {};

TEST_F(Spawning, KindsTableGivesSizeHealthAndStartingState) {
    struct Row {
        int kind;
        float width, height, health;
    } rows[] = {{MOB_SLIME, 0.9f, 0.72f, 25},
                {MOB_CAVE_BAT, 0.75f, 0.55f, 16},
                {MOB_ZOMBIE, 0.78f, 1.82f, 45},
                {MOB_SHEEP, 1.1f, 0.95f, 18},
                {MOB_COW, 1.25f, 1.15f, 24},
                {MOB_PIG, 0.95f, 0.8f, 18},
                {MOB_RABBIT, 0.48f, 0.48f, 8},
                {MOB_SKELETON, 0.72f, 1.85f, 40},
                {MOB_CAVE_SPIDER, 1.15f, 0.58f, 28},
                {MOB_GHOST, 0.8f, 1.1f, 24},
                {MOB_MAGMA_SLIME, 1.05f, 0.84f, 38},
                {MOB_SKELETON_ARCHER, 0.72f, 1.85f, 35},
                {-3, 0.8f, 1.0f, 20},
                {MOB_KIND_COUNT, 0.8f, 1.0f, 20}};
    for (const Row& r : rows) {
        Mob m{};
        initMobDimensions(&m, r.kind);
        EXPECT_FLOAT_EQ(m.width, r.width) << r.kind;
        EXPECT_FLOAT_EQ(m.height, r.height) << r.kind;
        EXPECT_FLOAT_EQ(m.health, r.health) << r.kind;
        EXPECT_FLOAT_EQ(m.maxHealth, r.health) << r.kind;
    }
    Mob pig{}, spider{};
    initMobDimensions(&pig, MOB_PIG);
    initMobDimensions(&spider, MOB_CAVE_SPIDER);
    EXPECT_EQ(pig.state, 1);
    EXPECT_GE(spider.actionTimer, 0.4f);
    EXPECT_LE(spider.actionTimer, 1.2f);
}

TEST_F(Spawning, SafeZoneRefusesHostilesAtExactlyTwentyFiveButNotSlimes) {
    // Centre (128, 62); a ledge 25 to the right at the centre's height.
    set(153, 61, BLOCK_STONE);
    spawnMob(153.0f, 62.0f, MOB_ZOMBIE);
    EXPECT_EQ(activeMobs(), 0);
    spawnMob(153.0f, 62.0f, MOB_SLIME);
    ASSERT_EQ(activeMobs(), 1);
    EXPECT_EQ(g_Mobs[0].kind, MOB_SLIME);
    spawnMob(153.01f, 62.0f, MOB_ZOMBIE); // just outside
    EXPECT_EQ(activeMobs(), 2);
}

TEST_F(Spawning, PlaceRulesRefuseEdgesSolidCellsAndFloatingWalkers) {
    struct Case {
        float x, y;
        int kind;
        bool accepted;
    } cases[] = {
        {FAR_X, 61, MOB_SHEEP, true},  {3.5f, 61, MOB_SHEEP, false},    {4.5f, 61, MOB_SHEEP, true},
        {251.5f, 61, MOB_SHEEP, true}, {252.5f, 61, MOB_SHEEP, false},  {FAR_X, 60, MOB_SHEEP, false},
        {FAR_X, 70, MOB_SHEEP, false}, {FAR_X, 70, MOB_CAVE_BAT, true}, {FAR_X, 125, MOB_CAVE_BAT, false},
    };
    for (const Case& c : cases) {
        initMobs();
        spawnMob(c.x, c.y, c.kind);
        EXPECT_EQ(activeMobs(), c.accepted ? 1 : 0) << c.x << "," << c.y << " kind " << c.kind;
    }
    for (int i = 0; i < 40; ++i) spawnMob(FAR_X, 61, MOB_SHEEP);
    EXPECT_EQ(activeMobs(), MAX_MOBS); // a full pool stays full, silently
}

TEST_F(Spawning, NoAttemptAtTheCapButTheTimerStillResets) {
    for (int i = 0; i < MOB_SPAWN_CAP; ++i) place(i, MOB_SHEEP, FAR_X + i * 0.01f, 61);
    for (int i = 0; i < 50; ++i) spawnMobs(g_Player.x, g_Player.y, MOB_SPAWN_CAP, 0);
    EXPECT_EQ(activeMobs(), MOB_SPAWN_CAP);
    g_MobSpawnTimer = 0.99f;
    updateMobs(0.02f, g_Player.x, g_Player.y);
    EXPECT_FLOAT_EQ(g_MobSpawnTimer, 0.0f);
    EXPECT_EQ(activeMobs(), MOB_SPAWN_CAP);
}

TEST_F(Spawning, ColumnsNearTheWorldEdgesEndTheAttempt) {
    // By day on open ground every column would take an animal; none may come within 5 of
    // an edge, and the attempt does not look for another column.
    int spawned = 0;
    for (float px : {12.5f, 243.5f}) {
        for (int i = 0; i < 400; ++i) {
            initMobs();
            spawnMobs(px, 61.0f, 0, 0);
            for (const Mob& m : g_Mobs) {
                if (!m.active) continue;
                ++spawned;
                EXPECT_GE(int(std::floor(m.x)), 5);
                EXPECT_LT(int(std::floor(m.x)), 256 - 5);
            }
        }
    }
    EXPECT_GT(spawned, 300); // the far side spawns every time
    EXPECT_LT(spawned, 800); // the near side never does
}

TEST_F(Spawning, SurfaceKindsByDaylightAndTheSafeZoneAtNight) {
    struct Case {
        float worldTime, px;
        bool insideZoneOnly; // judge only the mobs placed within 25 of the spawn point
        std::set<int> allowed;
    } cases[] = {
        {0.5f, FAR_X, false, {MOB_SHEEP, MOB_COW, MOB_PIG, MOB_RABBIT, MOB_SLIME}},
        {0.0f, 128.5f, true, {MOB_SHEEP, MOB_COW, MOB_SLIME}}, // midnight next to spawn: only the harmless
        {0.0f,
         FAR_X,
         false,
         {MOB_GHOST, MOB_ZOMBIE, MOB_SKELETON, MOB_SKELETON_ARCHER, MOB_CAVE_SPIDER, MOB_SLIME}},
    };
    for (const Case& c : cases) {
        g_WorldTime = c.worldTime;
        std::set<int> seen;
        for (int i = 0; i < 600; ++i) {
            initMobs();
            spawnMobs(c.px, 61.0f, 0, 0);
            for (const Mob& m : g_Mobs)
                if (m.active && (!c.insideZoneOnly || isInSafeZone(m.x, m.y))) seen.insert(m.kind);
        }
        for (int kind : seen)
            EXPECT_TRUE(c.allowed.count(kind)) << "time " << c.worldTime << " kind " << kind;
        EXPECT_GE(seen.size(), 3u);
    }
}

TEST_F(Spawning, DarkSurfaceGhostFloatsAboveTheGroundAndTheSameRollAtDuskIsAZombie) {
    for (uint32_t seed = 1; seed < 2000; ++seed) {
        g_WorldTime = 0.0f; // midnight: dark
        initMobs();
        gameSrand(seed);
        spawnMobs(FAR_X, 61.0f, 0, 0);
        if (!g_Mobs[0].active || g_Mobs[0].kind != MOB_GHOST) continue;
        EXPECT_FLOAT_EQ(g_Mobs[0].y, 61.0f + 1.2f);
        g_WorldTime = 18.6f / 24.0f; // dusk, daylight 0.27: night rules but not dark
        initMobs();
        gameSrand(seed);
        spawnMobs(FAR_X, 61.0f, 0, 0);
        ASSERT_TRUE(g_Mobs[0].active);
        EXPECT_EQ(g_Mobs[0].kind, MOB_ZOMBIE);
        EXPECT_FLOAT_EQ(g_Mobs[0].y, 61.0f);
        return;
    }
    FAIL() << "no ghost in 2000 seeds";
}

// Solid rock with a lit tunnel above a dark one: a cavern attempt judges only the first
// place it finds.
class CavernSpawning : public MobWorld {
  protected:
    void SetUp() override {
        MobWorld::SetUp();
        for (int x = 0; x < 256; ++x) {
            for (int y = 0; y <= 120; ++y) set(x, y, BLOCK_STONE);
            g_SurfaceHeight[x] = 120;
            for (int y = 34; y <= 36; ++y) set(x, y, BLOCK_AIR); // upper tunnel
            for (int y = 28; y <= 30; ++y) set(x, y, BLOCK_AIR); // lower tunnel, always dark
        }
        g_WorldTime = 0.0f;
    }
    int attempts(int n) {
        int spawned = 0;
        for (int i = 0; i < n; ++i) {
            initMobs();
            spawnMobs(128.5f, 40.0f, 0, 0);
            spawned += activeMobs();
        }
        return spawned;
    }
};

TEST_F(CavernSpawning, ABrightFirstRowEndsTheAttemptWithoutScanningLower) {
    EXPECT_GT(attempts(200), 50); // dark: the upper tunnel takes mobs
    for (int x = 0; x < 256; x += 3) set(x, 35, BLOCK_TORCH);
    EXPECT_EQ(attempts(300), 0);
}

TEST_F(Spawning, ArcherWithTheDiamondRollWearsDiamondAndKeepsItsBow) {
    int diamonds = 0;
    for (int i = 0; i < 6000 && diamonds < 3; ++i) {
        initMobs();
        spawnMob(FAR_X, 61.0f, MOB_SKELETON_ARCHER);
        const Mob& m = g_Mobs[0];
        ASSERT_TRUE(m.active);
        EXPECT_EQ(m.weaponItem, ITEM_BOW);
        EXPECT_EQ(m.weaponTier, 1);
        if (m.armorTier != 4) continue;
        ++diamonds;
        EXPECT_TRUE(m.armorItem == 132 || m.armorItem == 133);
    }
    EXPECT_GT(diamonds, 0);
    // A zombie with the same roll carries the diamond sword.
    for (int i = 0; i < 6000; ++i) {
        initMobs();
        spawnMob(FAR_X, 61.0f, MOB_ZOMBIE);
        if (g_Mobs[0].armorTier != 4) continue;
        EXPECT_EQ(g_Mobs[0].weaponItem, ITEM_DIAMOND_SWORD);
        EXPECT_EQ(g_Mobs[0].weaponTier, 4);
        return;
    }
    FAIL() << "no diamond zombie";
}

TEST_F(Spawning, InitialSlimesTryTheFixedColumnsOfA256World) {
    struct Case {
        int brokenColumn; // its surface cell made Air
        std::vector<int> columns;
    } cases[] = {
        {-1, {93, 102, 111, 120, 138}},
        {102, {93, 111, 120, 138, 147}},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.brokenColumn >= 0) set(c.brokenColumn, FLOOR_Y, BLOCK_AIR);
        spawnInitialSlimes();
        std::vector<int> got;
        for (const Mob& m : g_Mobs)
            if (m.active) {
                EXPECT_EQ(m.kind, MOB_SLIME);
                EXPECT_FLOAT_EQ(m.y, FLOOR_Y + 1.0f);
                got.push_back(int(std::floor(m.x)));
            }
        EXPECT_EQ(got, c.columns);
    }
}

} // namespace

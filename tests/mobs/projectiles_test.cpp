// projectiles_test.cpp — arrows and bombs at a slow frame rate against a one-block wall,
// shots that rise above the world's top and fall back, and what a blast does to the grid:
// water left alone, the cell news, the change log and the switched-off lights.
#include <cmath>
#include <functional>

#include "mob_fixture.h"

namespace {

class Projectiles : public MobWorld {
  protected:
    static void wall(int x, int y0, int y1) {
        for (int y = y0; y <= y1; ++y) set(x, y, BLOCK_STONE);
    }
};

// One projectile of each kind flying in the world, seen the same way by the tests: where it
// is, whether it still flies, and one frame of its own update.
struct Flight {
    const char* what;
    std::function<void()> launch;
    std::function<float()> x, y;
    std::function<bool()> flying; // in flight (not stuck, not gone)
    std::function<void(float)> step;
};

Flight playerArrow(const char* what, float x, float y, float vx, float vy, float gravity) {
    return {what,
            [=] {
                Arrow& a = g_Arrows[0];
                a = {};
                a.active = 1;
                a.x = x, a.y = y, a.vx = vx, a.vy = vy;
                a.life = 8.0f, a.damage = 20.0f, a.gravity = gravity, a.armed = 1;
            },
            [] { return g_Arrows[0].x; },
            [] { return g_Arrows[0].y; },
            [] { return g_Arrows[0].active && !g_Arrows[0].stuck; },
            [](float dt) { updatePlayerArrows(dt); }};
}
Flight archerArrow(float x, float y, float vx, float vy) {
    return {"an archer's arrow",
            [=] { g_MobArrows[0] = {x, y, vx, vy, 4.0f, 1}; },
            [] { return g_MobArrows[0].x; },
            [] { return g_MobArrows[0].y; },
            [] { return g_MobArrows[0].active != 0; },
            [](float dt) { updateMobArrows(dt, g_Player.x, g_Player.y); }};
}
Flight bomb(float x, float y, float vx, float vy) {
    return {"a sticky bomb",
            [=] { g_StickyBombs[0] = {1, x, y, vx, vy, 0, 2.0f, 0.25f, 0.0f}; },
            [] { return g_StickyBombs[0].x; },
            [] { return g_StickyBombs[0].y; },
            [] { return g_StickyBombs[0].active && !g_StickyBombs[0].stuck; },
            [](float dt) { updateStickyBombs(dt); }};
}

TEST_F(Projectiles, NothingPassesAOneBlockWallAtTwentyFramesASecond) {
    // The wall is column 46. Each flight starts two frames' flight short of 45.95, so a
    // whole frame's step from there would land beyond the wall's cell.
    const float y0 = FLOOR_Y + 2.0f, dt = 0.05f;
    auto start = [&](float speed) { return 45.95f - 2.0f * speed * dt; };
    Flight cases[] = {
        playerArrow("a full-draw arrow", start(32.0f), y0, 32.0f, 0.0f, 5.88f),
        playerArrow("a half-draw arrow", start(22.0f), y0, 22.0f, 0.0f, 8.82f),
        archerArrow(start(16.5f), y0, 16.5f, 1.6f),
        bomb(start(28.0f), y0, 28.0f, 0.0f),
    };
    for (Flight& f : cases) {
        SetUp();
        wall(46, FLOOR_Y + 1, FLOOR_Y + 8);
        f.launch();
        float furthest = f.x();
        for (int i = 0; i < 20 && f.flying(); ++i) {
            f.step(dt);
            furthest = std::fmax(furthest, f.x());
        }
        EXPECT_FALSE(f.flying()) << f.what << " is still flying";
        EXPECT_LT(furthest, 47.0f) << f.what << " went through the wall";
    }
    // The arrow sticks in the wall's cell, the bomb stops short of it.
    SetUp();
    wall(46, FLOOR_Y + 1, FLOOR_Y + 8);
    cases[0].launch();
    for (int i = 0; i < 20; ++i) updatePlayerArrows(dt);
    EXPECT_TRUE(g_Arrows[0].stuck);
    EXPECT_EQ(int(std::floor(g_Arrows[0].x)), 46);
    cases[3].launch();
    for (int i = 0; i < 10; ++i) updateStickyBombs(dt);
    EXPECT_TRUE(g_StickyBombs[0].stuck);
    EXPECT_LT(g_StickyBombs[0].x, 46.0f);
    EXPECT_GT(g_StickyBombs[0].x, 46.0f - 28.0f * dt / 2.0f - 0.01f); // within half a block of it
}

TEST_F(Projectiles, AShotAboveTheWorldsTopFallsBack) {
    // Fired up from just under the top row over a stone ledge at row 115.
    const float x0 = 60.5f, y0 = 127.5f;
    for (int x = 58; x <= 63; ++x) set(x, 115, BLOCK_STONE);
    Flight cases[] = {
        playerArrow("an arrow", x0, y0, 0.0f, 8.0f, 11.76f),
        archerArrow(x0, y0, 0.0f, 8.0f),
        bomb(x0, y0, 0.0f, 8.0f),
    };
    for (Flight& f : cases) {
        f.launch();
        float highest = f.y(), last = f.y();
        for (int i = 0; i < 60 * 3 && f.flying(); ++i) {
            f.step(FRAME);
            highest = std::fmax(highest, f.y());
            last = f.y();
        }
        EXPECT_GT(highest, float(WORLD_HEIGHT)) << f.what;
        EXPECT_FALSE(f.flying()) << f.what;
        EXPECT_LT(last, 117.0f) << f.what << " stopped at the invisible ceiling";
        EXPECT_GE(last, 115.0f) << f.what;
    }
}

TEST_F(Projectiles, ABlastUnderWaterLeavesTheWaterAndDropsNone) {
    for (int x = 70; x <= 76; ++x)
        for (int y = FLOOR_Y + 1; y <= FLOOR_Y + 4; ++y) set(x, y, BLOCK_WATER);
    explodeAt(73.5f, FLOOR_Y + 1.5f);
    EXPECT_EQ(droppedCount(BLOCK_WATER), 0);
    for (int x = 70; x <= 76; ++x)
        for (int y = FLOOR_Y + 1; y <= FLOOR_Y + 4; ++y) EXPECT_EQ(getFrontBlock(x, y), BLOCK_WATER);
    EXPECT_GT(droppedCount(BLOCK_STONE), 0); // the bed under the water still breaks
}

TEST_F(Projectiles, ABlastReportsEveryCellItTookAndLetsGoOfItsLights) {
    // A torch switched off by the player, a bedrock cell and the stone floor around the bomb.
    const int bx = 80, by = FLOOR_Y + 1;
    set(bx + 1, by, BLOCK_TORCH);
    g_LightExtinguished[worldIndex(bx + 1, by)] = 1;
    set(bx - 1, FLOOR_Y, BLOCK_BEDROCK);
    resetEvents();
    explodeAt(bx + 0.5f, by + 0.5f);

    int cells = 0, wrong = 0;
    GameEvent e;
    while (popEvent(&e)) {
        if (e.type != EVENT_CELL_CHANGED) continue;
        ++cells;
        // Each news item is a front-layer cell now empty, with a change-log entry saying so.
        wrong += e.a != BLOCK_AIR || e.d != 0 || getFrontBlock(e.b, e.c) != BLOCK_AIR;
        bool logged = false;
        for (int i = 0; i < g_ModifiedBlockCount; ++i) {
            const BlockDelta& d = g_ModifiedBlocks[i];
            logged |= d.x == e.b && d.y == e.c && d.layer == 0 && d.id == BLOCK_AIR;
        }
        wrong += !logged;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(cells, g_ModifiedBlockCount); // no cell changed without its news
    EXPECT_EQ(cells, 4); // the torch and the three stone cells within 2.18 (the fourth is bedrock)
    EXPECT_EQ(getFrontBlock(bx + 1, by), BLOCK_AIR);
    EXPECT_EQ(g_LightExtinguished[worldIndex(bx + 1, by)], 0);
    EXPECT_EQ(droppedCount(BLOCK_TORCH), 1);
    EXPECT_EQ(getFrontBlock(bx - 1, FLOOR_Y), BLOCK_BEDROCK);
    // The surface of the blasted columns follows the hole.
    EXPECT_LT(g_SurfaceHeight[bx], FLOOR_Y);
}

} // namespace

// mob_models_test.cpp — the mob models read back from a real window: mirroring, the health
// bar, lighting by depth and hour, the hurt tint; and (when QUARRION_SCREENSHOT_DIR is
// set) the pictures of every kind by day, by night, in a cave and in the deep, a bow shot
// in flight and a sticky bomb's blast.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/events.h"
#include "state/records.h"
#include "core/app_state.h"
#include "app/world_scene.h"
#include "core/random.h"
#include "environment/clock_weather.h"
#include "frame_capture.h"
#include "graphics/atlas.h"
#include "graphics/camera.h"
#include "graphics/mob_models.h"
#include "graphics/world_render.h"
#include "items/inventory.h"
#include "combat/weapons.h"
#include "world/effects.h"
#include "mobs/mobs.h"
#include "platform/platform.h"
#include "player/health.h"
#include "player/player.h"
#include "world/blocks.h"
#include "world/upkeep.h"
#include "world/worldgen.h"

namespace {

// The window and the view set up in draw() are both square, 2.5 blocks across 400 pixels, so a
// block spans 160 pixels in either direction.
constexpr int kW = 400, kH = 400;

struct Pixel {
    int r, g, b;
};

class MobModels : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(platformCreateWindow("mob models", kW, kH, 320, 240, true)); }
    static void TearDownTestSuite() { platformDestroyWindow(); }
    // The pools are globals that outlive a test, so leftovers from an earlier one would show up in
    // the next picture.
    void SetUp() override {
        std::memset(g_Mobs, 0, sizeof g_Mobs);
        clearMobArrows();
    }

    // Returns a reference into the global pool, so the next call overwrites the mob. x stays 0
    // from the memset, which puts the feet on the view's centre line, where at() and the mirror
    // test expect them.
    static Mob& mobAt(int kind, float y) {
        Mob& m = g_Mobs[0];
        std::memset(&m, 0, sizeof m);
        m.active = 1;
        m.kind = kind;
        m.y = y;
        m.facingRight = 1;
        m.onGround = 1;
        // The memset has zeroed height and maxHealth, which the tests read, so they count on this
        // call to fill them in.
        initMobDimensions(&m, kind);
        // Timer and state are fixed after initMobDimensions, so the pose doesn't depend on what
        // that call leaves there.
        m.animTimer = 0.0f;
        m.state = 0;
        return m;
    }

    // Draws the pool in a view 2.5 blocks tall from just below the feet of a mob at (0, y).
    static std::vector<uint8_t> draw(float y, float daylight, float background = 0.0f) {
        glViewport(0, 0, kW, kH);
        glClearColor(background, background, background, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1.25, 1.25, y - 0.25, y + 2.25, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        renderMobs(daylight, 0.0f, y);
        glFinish();
        std::vector<uint8_t> px(size_t(kW) * kH * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }
    // The pixel under the model point (mx, my) (feet at the origin), as drawn by draw().
    static Pixel at(const std::vector<uint8_t>& px, float mx, float my) {
        int sx = int((mx + 1.25f) / 2.5f * kW), sy = int((my + 0.25f) / 2.5f * kH);
        const uint8_t* p = &px[(size_t(sy) * kW + sx) * 4];
        return {p[0], p[1], p[2]};
    }
};

TEST_F(MobModels, FacingLeftIsTheMirrorImageHealthBarIncluded) {
    for (int kind : {int(MOB_ZOMBIE), int(MOB_SHEEP), int(MOB_SKELETON_ARCHER), int(MOB_CAVE_SPIDER)}) {
        Mob& m = mobAt(kind, 60.0f);
        // A partly filled bar is lopsided, so one that failed to mirror with the body would count
        // as differing.
        m.health = m.maxHealth * 0.3f;
        auto right = draw(60.0f, 1.0f);
        // Only the facing changes between the two draws; timer, state and health stay as they
        // were.
        g_Mobs[0].facingRight = 0;
        auto left = draw(60.0f, 1.0f);
        int differing = 0, drawn = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const uint8_t* a = &right[(size_t(y) * kW + x) * 4];
                // The mirror axis runs between columns 199 and 200, so column 0 is compared with
                // column 399.
                const uint8_t* b = &left[(size_t(y) * kW + (kW - 1 - x)) * 4];
                drawn += a[0] + a[1] + a[2] > 0;
                // The three channel differences are summed, and a total of up to 6 passes as
                // rounding.
                differing += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 6;
            }
        // Without this, two black images would count as perfect mirrors.
        EXPECT_GT(drawn, 2000) << kind;
        // Rasterising a shape and its mirror may differ along the odd edge pixel only.
        EXPECT_LT(differing, drawn / 25) << kind;
    }
}

TEST_F(MobModels, HealthBarHiddenAtFullHealthYellowAtHalf) {
    Mob& m = mobAt(MOB_ZOMBIE, 60.0f);
    // The samples at -0.3 and 0.3 sit 48 pixels either side of the bar's middle, so at half health
    // one falls on the fill and the other on the background.
    const float barY = m.height + 0.3f;
    auto full = draw(60.0f, 1.0f);
    Pixel none = at(full, -0.3f, barY);
    // Black is the clear colour, so a zero sum means that nothing was drawn there.
    EXPECT_EQ(none.r + none.g + none.b, 0);
    g_Mobs[0].health = g_Mobs[0].maxHealth / 2;
    auto half = draw(60.0f, 1.0f);
    Pixel fill = at(half, -0.3f, barY), empty = at(half, 0.3f, barY);
    EXPECT_GT(fill.r, 240);
    EXPECT_GT(fill.g, 240);
    EXPECT_LT(fill.b, 50);
    EXPECT_LT(empty.r, 40); // the dark background beyond the fill
}

TEST_F(MobModels, LightByDepthAndHourAndTheHurtTint) {
    // A point of the zombie's shirt (0.22, 0.46, 0.62), alone there.
    struct Case {
        float y, daylight, hurtFlash;
        Pixel want;
    } cases[] = {
        {40.0f,
         1.0f,
         0.0f,
         {int(0.22f * 0.4f * 255), int(0.46f * 0.4f * 255), int(0.62f * 0.4f * 255)}}, // cave at noon
        {40.0f,
         0.01f,
         0.0f,
         {int(0.22f * 0.4f * 255), int(0.46f * 0.4f * 255), int(0.62f * 0.4f * 255)}}, // cave at midnight
        {60.0f,
         0.01f,
         0.0f,
         {int(0.22f * 0.28f * 255), int(0.46f * 0.28f * 255), int(0.62f * 0.28f * 255)}}, // surface midnight
        {60.0f, 1.0f, 0.0f, {int(0.22f * 255), int(0.46f * 255), int(0.62f * 255)}},
        {60.0f, 1.0f, 0.32f, {255, 64, 64}}, // right after a hit: flat red
    };
    for (const Case& c : cases) {
        Mob& m = mobAt(MOB_ZOMBIE, c.y);
        // Set after mobAt(), whose memset would wipe it.
        m.hurtFlash = c.hurtFlash;
        auto px = draw(c.y, c.daylight);
        Pixel p = at(px, -0.2f, 0.8f);
        // The tolerance of 3 covers the fraction cut off by int() in the table and the rounding in
        // the frame buffer.
        EXPECT_NEAR(p.r, c.want.r, 3) << c.y << " " << c.daylight;
        EXPECT_NEAR(p.g, c.want.g, 3) << c.y << " " << c.daylight;
        EXPECT_NEAR(p.b, c.want.b, 3) << c.y << " " << c.daylight;
    }
}

TEST_F(MobModels, EveryKindDrawsSomething) {
    for (int kind = 0; kind < MOB_KIND_COUNT; ++kind) {
        mobAt(kind, 60.0f);
        auto px = draw(60.0f, 1.0f);
        int drawn = 0;
        for (size_t i = 0; i < px.size(); i += 4) drawn += px[i] + px[i + 1] + px[i + 2] > 0;
        // 500 pixels are about 0.02 of a square block, low enough for a small model but not for a
        // missing one.
        EXPECT_GT(drawn, 500) << "kind " << kind;
    }
}

TEST_F(MobModels, TheSkeletonsSwingingArmJoinsItsShoulderToTheClub) {
    // Through the swing the hand (0.39 + a, 0.95 + e) carries the club's grip, and the arm
    // reaches it from the shoulder on the spine at (0.21, 1.15).
    for (float t : {0.0f, 0.2f, 0.425f, 0.7f}) {
        Mob& m = mobAt(MOB_SKELETON, 60.0f);
        m.state = 2;
        m.actionTimer = t;
        float a = std::fmax(0.0f, 0.35f * std::sin(float(M_PI) * t / 0.85f)), e = 0.35f;
        auto px = draw(60.0f, 1.0f);
        for (float f : {0.2f, 0.5f, 0.8f, 1.0f}) {
            float x = 0.21f + f * (0.39f + a - 0.21f), y = 1.15f + f * (0.95f + e - 1.15f);
            Pixel p = at(px, x, y);
            EXPECT_GT(p.r + p.g + p.b, 300) << "swing " << t << ", " << f << " of the way to the hand";
        }
    }
}

TEST_F(MobModels, SpiderLegsAreThinWithOpenGapsAndItsEyesFaceTheViewer) {
    // At the clock's zero every leg stands still in its rest pose: feet at x 0.66, 0.34,
    // -0.26 and -0.58, knees 0.42 high.
    mobAt(MOB_CAVE_SPIDER, 60.0f);
    auto px = draw(60.0f, 1.0f);
    if (std::getenv("QUARRION_SCREENSHOT_DIR")) {
        // The picture: a close view on a light ground, where the dark legs show, mid-stride.
        g_Mobs[0].animTimer = 0.35f;
        glClearColor(0.62f, 0.62f, 0.62f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-0.7, 0.8, 59.55, 61.05, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        renderMobs(1.0f, 0.0f, 60.0f);
        captureFrame("mob_spider", kW, kH);
    }
    struct Case {
        float x, y;
        bool drawn;
        const char* where;
    } cases[] = {
        {0.48f, 0.05f, false, "between the front feet"},
        {0.50f, 0.20f, false, "inside the front leg's bend"},
        {-0.42f, 0.05f, false, "between the hind feet"},
        {0.55f, 0.21f, true, "the front leg's lower segment"},
        {0.33f, 0.36f, true, "the front leg's upper segment"},
    };
    for (const Case& c : cases) {
        Pixel p = at(px, c.x, c.y);
        EXPECT_EQ(p.r + p.g + p.b > 0, c.drawn) << c.where;
    }
    Pixel eye = at(px, 0.345f, 0.24f);
    EXPECT_GT(eye.r, 200);
    EXPECT_LT(eye.g, 60);
}

// ---- Pictures for the documentation -------------------------------------------------------------

constexpr int SHOT_W = 1280, SHOT_H = 720;

class MobPictures : public ::testing::Test {
  protected:
    // One window for all the pictures.
    static void SetUpTestSuite() {
        if (std::getenv("QUARRION_SCREENSHOT_DIR"))
            s_Window = platformCreateWindow("Quarrion mobs", SHOT_W, SHOT_H, 960, 540, true);
        if (s_Window) uploadTextureAtlas();
    }
    static void TearDownTestSuite() {
        if (s_Window) platformDestroyWindow();
        s_Window = false;
    }
    void SetUp() override {
        if (!std::getenv("QUARRION_SCREENSHOT_DIR")) GTEST_SKIP() << "QUARRION_SCREENSHOT_DIR not set";
        ASSERT_TRUE(s_Window);
        g_WindowWidth = SHOT_W;
        g_WindowHeight = SHOT_H;
        g_ViewZoomPreset = 1;
        resetWorldRecord(); // nothing of an earlier test's world lives on
        resetSessionRecord();
        resetEvents();
        gameSrand(1337);
        generateWorld(1337);
        resetPlayerForNewWorld(256.5f, 80.0f);
        g_CurrentWeather = WEATHER_CLEAR;
        g_MouseScreenX = SHOT_W / 2 + 200;
        g_MouseScreenY = SHOT_H / 2 - 60;
    }
    static inline bool s_Window = false;

    static void standAt(float x, float y) {
        g_Player.x = x;
        g_Player.y = y;
        g_Player.onGround = 1;
        g_CamX = x;
        g_CamY = y + 1.2f;
        // Runs 200 steps of 1/60 s, about 3.3 seconds of camera time, so the picture isn't taken
        // while the view is still gliding.
        for (int i = 0; i < 200; ++i) updateCameraFollow(1.0f / 60.0f);
    }
    // A mob of `kind` standing on the ground (or hovering, for flyers) at column x.
    static Mob& put(int slot, int kind, float x, int groundRow, bool right, float lift = 0.0f) {
        Mob& m = g_Mobs[slot];
        std::memset(&m, 0, sizeof m);
        m.active = 1;
        m.kind = kind;
        m.x = x;
        // groundRow is the solid row itself, so the feet rest on its upper face: a floor in row 39
        // puts them at 40.
        m.y = float(groundRow + 1) + lift;
        m.z = 0.01f;
        m.facingRight = right ? 1 : 0;
        m.onGround = lift == 0.0f;
        initMobDimensions(&m, kind);
        // Staggers the animation by slot, 0.7 for slot 0 and 1.6 for slot 3, so that neighbours
        // don't move in step.
        m.animTimer = 0.7f + 0.3f * slot;
        if (kind == MOB_SLIME || kind == MOB_MAGMA_SLIME) m.state = 0, m.animTimer = 1.0f;
        return m;
    }
    // Returns the row of the top solid block, not the free row above it; standAt() callers add 1.
    // It climbs from the recorded surface while the next block up is solid, so a surface of 70
    // with solid 71 and 72 gives 72.
    static int groundAt(int x) {
        int y = g_SurfaceHeight[x];
        while (y < 126 && isSolidBlock(x, y + 1)) ++y;
        return y;
    }
    static void shoot(const char* name) {
        for (int pass = 0; pass < 2; ++pass) { // the sky sets the clear colour of the next frame
            glViewport(0, 0, SHOT_W, SHOT_H);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            renderWorldScene();
        }
        glFinish();
        EXPECT_TRUE(captureFrame(name, SHOT_W, SHOT_H));
    }
    // A cave pocket: the widest air under the surface between rows lo and hi.
    static void findPocket(int lo, int hi, int* bx, int* by) {
        // If no spot qualifies, bx and by keep the caller's values, which is why callers preset
        // them.
        int best = -1;
        for (int x = 40; x < g_CurWorldWidth - 40; x += 2)
            for (int y = lo; y < hi; y += 2) {
                if (y >= g_SurfaceHeight[x] - 10) continue;
                int air = 0;
                // Counts air in a window of 19 by 6 cells. Only a higher count replaces the best,
                // so a tie keeps the spot found first.
                for (int dx = -9; dx <= 9; ++dx)
                    for (int dy = -1; dy <= 4; ++dy) air += getFrontBlock(x + dx, y + dy) == BLOCK_AIR;
                if (air > best && isSolidBlock(x, y - 1)) best = air, *bx = x, *by = y;
            }
    }
    // Clears a chamber 24 wide and 7 high on a stone floor at row y around column x.
    static void carveChamber(int x, int y) {
        // Both ends are included: x = 256 clears columns 244 to 268. Call it before placing
        // torches, since it overwrites what stands there.
        for (int cx = x - 12; cx <= x + 12; ++cx) {
            setFrontBlock(cx, y - 1, BLOCK_STONE);
            for (int cy = y; cy < y + 7; ++cy) setFrontBlock(cx, cy, BLOCK_AIR);
        }
    }
};

TEST_F(MobPictures, DaySurface) {
    int x = 256;
    g_WorldTime = 0.5f;
    standAt(x + 0.5f, float(groundAt(x) + 1));
    const int kinds[] = {MOB_SHEEP, MOB_COW, MOB_PIG, MOB_RABBIT, MOB_SLIME};
    const float at[] = {-7.5f, -4.0f, 3.5f, 6.0f, 8.5f};
    for (int i = 0; i < 5; ++i) {
        // The cast drops the fraction towards zero, so -7.5 becomes column 249 and the mob stands
        // at 249.5, over the same column whose ground was measured.
        int cx = x + int(at[i]);
        put(i, kinds[i], cx + 0.5f, groundAt(cx), i % 2 == 0);
    }
    g_Mobs[0].state = 2; // the sheep grazes
    g_Mobs[1].health = 15.0f;
    shoot("mobs_day_surface");
}

TEST_F(MobPictures, NightSurface) {
    int x = 300;
    g_WorldTime = 0.0f;
    standAt(x + 0.5f, float(groundAt(x) + 1));
    const int kinds[] = {MOB_ZOMBIE,      MOB_SKELETON, MOB_SKELETON_ARCHER,
                         MOB_CAVE_SPIDER, MOB_GHOST,    MOB_SLIME};
    const float at[] = {-8.0f, -5.0f, 5.0f, 8.0f, -2.5f, 3.0f};
    for (int i = 0; i < 6; ++i) {
        int cx = x + int(at[i]);
        // Mobs left of the player face right and the others face left, so all look towards the
        // player.
        Mob& m = put(i, kinds[i], cx + 0.5f, groundAt(cx), at[i] < 0, kinds[i] == MOB_GHOST ? 1.6f : 0.0f);
        if (kinds[i] == MOB_ZOMBIE) m.armorTier = 2, m.weaponTier = 2;
        if (kinds[i] == MOB_SKELETON_ARCHER) m.state = 1, m.actionTimer = 0.9f, m.weaponTier = 1;
        if (kinds[i] == MOB_SKELETON) m.state = 2, m.actionTimer = 0.4f, m.armorTier = 3;
    }
    shoot("mobs_night_surface");
}

TEST_F(MobPictures, Cave) {
    int bx = 256, by = 40;
    findPocket(30, 52, &bx, &by);
    carveChamber(bx, by);
    // Places three torches, at bx - 10, bx - 3 and bx + 4.
    for (int cx = bx - 10; cx <= bx + 10; cx += 7) setFrontBlock(cx, by, BLOCK_TORCH);
    g_WorldTime = 0.5f;
    standAt(bx + 0.5f, float(by));
    put(0, MOB_CAVE_BAT, bx - 4.5f, by - 1, true, 2.5f);
    put(1, MOB_CAVE_SPIDER, bx + 4.5f, by - 1, false);
    Mob& archer = put(2, MOB_SKELETON_ARCHER, bx - 8.5f, by - 1, true);
    archer.state = 1;
    archer.actionTimer = 1.0f;
    shootMobArrow(archer.x, archer.y + 1.15f, g_Player.x, g_Player.y + 0.9f, true);
    // Moves the arrow clear of the archer by hand, counting on it having landed in slot 0.
    g_MobArrows[0].x += 3.0f;
    g_MobArrows[0].y += 0.2f;
    put(3, MOB_SKELETON, bx + 8.5f, by - 1, false);
    shoot("mobs_cave");
}

TEST_F(MobPictures, Deep) {
    int bx = 256, by = 14;
    findPocket(6, 22, &bx, &by);
    carveChamber(bx, by);
    setFrontBlock(bx - 2, by, BLOCK_TORCH);
    g_WorldTime = 0.0f;
    standAt(bx + 0.5f, float(by));
    put(0, MOB_MAGMA_SLIME, bx - 5.5f, by - 1, true);
    put(1, MOB_MAGMA_SLIME, bx + 6.5f, by - 1, false).state = 1;
    g_Mobs[1].y += 1.0f;
    put(2, MOB_SKELETON, bx + 3.5f, by - 1, false);
    put(3, MOB_GHOST, bx - 8.5f, by - 1, true, 2.0f);
    put(4, MOB_CAVE_BAT, bx + 9.5f, by - 1, false, 3.0f);
    shoot("mobs_deep");
}

TEST_F(MobPictures, BowShotInFlight) {
    int x = 256;
    g_WorldTime = 0.45f;
    standAt(x + 0.5f, float(groundAt(x) + 1));
    g_Hotbar[0] = {ITEM_BOW, 1, 0, 0};
    g_Hotbar[1] = {ITEM_ARROW, 20, 0, 0};
    g_ActiveSlot = 0;
    Mob& target = put(0, MOB_ZOMBIE, x + 9.5f, groundAt(x + 9), false);
    g_WorldTime = 0.62f;
    target.health = 30.0f;
    float wx = target.x, wy = target.y + 1.2f;
    // Two arrows already on their way, and the bow drawn for the next.
    for (int i = 0; i < 2; ++i) {
        g_Player.isDrawingBow = 1;
        g_Player.bowCharge = 1.0f;
        updateBowInput(0.0f, true, false, wx, wy + 0.6f * i);
        // Each pass advances the arrows in flight: the first arrow gets 0.12 + 0.22 = 0.34 and the
        // second 0.22, so they hang apart in the picture.
        updatePlayerArrows(0.12f + 0.1f * i);
    }
    g_Player.isDrawingBow = 1;
    g_Player.bowCharge = 0.7f;
    shoot("mobs_bow_shot");
}

TEST_F(MobPictures, Explosion) {
    int x = 256;
    g_WorldTime = 0.55f;
    standAt(x + 0.5f, float(groundAt(x) + 1));
    int bx = x + 6;
    Mob& pig = put(0, MOB_PIG, bx + 2.5f, groundAt(bx + 2), false);
    pig.health = 50.0f; // survives to be seen flying
    pig.maxHealth = 50.0f;
    // The centre lies inside the top ground block, 0.4 below its upper face, two columns left of
    // the pig.
    explodeAt(bx + 0.5f, float(groundAt(bx)) + 0.6f);
    // Only particles and texts advance, by about 0.08 seconds; no mob update runs before the
    // picture.
    for (int i = 0; i < 5; ++i) {
        updateParticles(1.0f / 60.0f);
        updateFloatingTexts(1.0f / 60.0f);
    }
    // Cleared after the blast, so that no shake can shift the picture.
    g_ScreenShakeTimer = 0.0f;
    shoot("mobs_explosion");
}

} // namespace

// world_light_test.cpp — the world view's rules without drawing: camera, daylight, ambient,
// the light list, light at a cell, face shades, tiles, cover, wall culling, torch mounts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/events.h"
#include "state/records.h"
#include "core/app_state.h"
#include "graphics/camera.h"
#include "graphics/world_render.h"
#include "player/player.h"
#include "world/blocks.h"
#include "world/upkeep.h"

namespace {

// An empty 256-wide world with flat ground at row 60 and stone walls everywhere.
struct WorldFixture : ::testing::Test {
    void SetUp() override {
        resetWorldRecord(); // nothing of an earlier test's world lives on
        resetSessionRecord();
        resetEvents();
        g_CurWorldWidth = 256;
        for (int x = 0; x < MAX_WORLD_WIDTH; ++x) g_SurfaceHeight[x] = 60;
    }
    static void set(int x, int y, int id) { g_World[worldIndex(x, y)] = uint8_t(id); }
    static void fillBox(int x0, int x1, int y0, int y1, int id) {
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y) set(x, y, id);
    }
};

TEST(Daylight, RampsAtDawnAndDusk) {
    const struct {
        float hour, expected;
    } cases[] = {{0.0f, 0.01f},     {4.99f, 0.01f}, {5.0f, 0.01f},  {5.75f, 0.505f}, {6.49f, 0.9934f},
                 {6.5f, 1.0f},      {12.0f, 1.0f},  {17.49f, 1.0f}, {17.5f, 1.0f},   {18.25f, 0.505f},
                 {18.99f, 0.0166f}, {19.0f, 0.01f}, {23.9f, 0.01f}, {-6.0f, 0.67f},  {36.0f, 1.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(daylightFactor(c.hour / 24.0f), c.expected, 2e-3f) << "hour " << c.hour;
}

TEST_F(WorldFixture, AmbientFadesBelowTheSurface) {
    EXPECT_FLOAT_EQ(getCellAmbient(10, 60, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(getCellAmbient(10, 100, 0.4f), 0.4f);
    EXPECT_NEAR(getCellAmbient(10, 59, 1.0f), 0.7788f, 1e-4f);
    EXPECT_NEAR(getCellAmbient(10, 52, 1.0f), 0.1353f, 1e-4f);
    EXPECT_NEAR(getCellAmbient(10, 52, 0.01f), 0.001353f, 1e-6f);
    // Outside the world the surface is taken at row 85.
    EXPECT_NEAR(getCellAmbient(-1, 84, 1.0f), 0.7788f, 1e-4f);
    EXPECT_NEAR(getCellAmbient(256, 85, 1.0f), 1.0f, 1e-6f);
}

TEST_F(WorldFixture, PlayerLightFollowsWhatIsHeld) {
    const struct {
        int held, offhand, offhandCount;
        float radius, r, intensity;
    } cases[] = {
        {0, 0, 0, 3.8f, 0.85f, 0.6f},                          // bare hands
        {ITEM_WOOD_PICKAXE, BLOCK_TORCH, 3, 8.5f, 1.0f, 1.2f}, // torches in the offhand
        {0, BLOCK_TORCH, 0, 3.8f, 0.85f, 0.6f},                // an empty offhand stack
        {BLOCK_TORCH, 0, 0, 8.5f, 1.0f, 1.2f},                 // a torch in hand
        {BLOCK_CHANDELIER, 0, 0, 8.5f, 1.0f, 1.2f},            // a chandelier in hand
        {BLOCK_GLOW_SHROOM, 0, 0, 8.5f, 0.3f, 1.2f},           // a shroom in hand
        {BLOCK_GLOW_SHROOM, BLOCK_TORCH, 1, 8.5f, 1.0f, 1.2f}, // the offhand torch wins
        {BLOCK_MAGMA, 0, 0, 3.8f, 0.85f, 0.6f},                // other emitters give no hand light
    };
    VisibleRange range = computeVisibleRange(100.0f, 70.0f, 256);
    for (const auto& c : cases) {
        LightList list;
        buildLightList(&list, {100.0f, 70.0f, c.held, c.offhand, c.offhandCount}, range, nullptr);
        ASSERT_EQ(list.count, 1);
        EXPECT_FLOAT_EQ(list.lights[0].x, 100.0f);
        EXPECT_FLOAT_EQ(list.lights[0].y, 71.0f);
        EXPECT_FLOAT_EQ(list.lights[0].radius, c.radius) << c.held << "/" << c.offhand;
        EXPECT_FLOAT_EQ(list.lights[0].r, c.r) << c.held << "/" << c.offhand;
        EXPECT_FLOAT_EQ(list.lights[0].intensity, c.intensity) << c.held << "/" << c.offhand;
    }
}

TEST_F(WorldFixture, BlockLightsByKindAndScanReach) {
    // The scan reaches nine cells past the visible range and no further.
    VisibleRange range = computeVisibleRange(100.0f, 70.0f, 256); // columns 78..122, rows 56..84
    set(69, 70, BLOCK_MAGMA);                                     // 78 - 9: inside
    set(68, 70, BLOCK_TORCH);                                     // 78 - 10: outside
    set(100, 93, BLOCK_GLOW_SHROOM);                              // 84 + 9: inside
    set(100, 94, BLOCK_TORCH);                                    // outside
    set(110, 60, BLOCK_FURNACE);
    set(111, 60, BLOCK_CHANDELIER);
    set(112, 60, BLOCK_TORCH);
    uint8_t off[WORLD_CELLS] = {};
    off[worldIndex(112, 60)] = 1; // switched off: no light at all
    LightList list;
    buildLightList(&list, {100.0f, 70.0f, 0, 0, 0}, range, off);
    ASSERT_EQ(list.count, 5);
    const struct {
        float x, y, radius, r, g, b;
    } expected[] = {{69.5f, 70.5f, 6.0f, 1.0f, 0.35f, 0.1f},
                    {100.5f, 93.5f, 8.5f, 0.3f, 0.88f, 1.0f},
                    {110.5f, 60.5f, 8.5f, 1.0f, 0.9f, 0.6f},
                    {111.5f, 60.5f, 8.5f, 1.0f, 0.9f, 0.6f}};
    for (int i = 0; i < 4; ++i) {
        const LightSource& l = list.lights[i + 1];
        EXPECT_FLOAT_EQ(l.x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(l.y, expected[i].y) << i;
        EXPECT_FLOAT_EQ(l.radius, expected[i].radius) << i;
        EXPECT_FLOAT_EQ(l.r, expected[i].r) << i;
        EXPECT_FLOAT_EQ(l.g, expected[i].g) << i;
        EXPECT_FLOAT_EQ(l.b, expected[i].b) << i;
        EXPECT_FLOAT_EQ(l.intensity, 1.2f) << i;
    }
}

TEST_F(WorldFixture, SeventyTorchesLightOnlyTheFirstFiftyNine) {
    // Seven columns of ten torches; column then row order decides who gets in.
    for (int c = 0; c < 7; ++c)
        for (int r = 0; r < 10; ++r) set(90 + 2 * c, 62 + r, BLOCK_TORCH);
    LightList list;
    buildLightList(&list, {100.0f, 70.0f, 0, 0, 0}, computeVisibleRange(100.0f, 70.0f, 256), nullptr);
    ASSERT_EQ(list.count, MAX_FRAME_LIGHTS);
    for (int i = 0; i < 59; ++i) {
        EXPECT_FLOAT_EQ(list.lights[1 + i].x, 90 + 2 * (i / 10) + 0.5f) << i;
        EXPECT_FLOAT_EQ(list.lights[1 + i].y, 62 + (i % 10) + 0.5f) << i;
    }
    // A switched-off torch frees its place for the next one in scan order.
    uint8_t off[WORLD_CELLS] = {};
    off[worldIndex(90, 62)] = 1;
    buildLightList(&list, {100.0f, 70.0f, 0, 0, 0}, computeVisibleRange(100.0f, 70.0f, 256), off);
    EXPECT_FLOAT_EQ(list.lights[1].y, 63.5f);
    EXPECT_FLOAT_EQ(list.lights[59].x, 90 + 2 * 5 + 0.5f);
    EXPECT_FLOAT_EQ(list.lights[59].y, 62 + 9 + 0.5f);
}

TEST_F(WorldFixture, LightAtACellAddsEveryLightInReach) {
    // 02:00, open air: ambient 0.01; a torch two cells to the right adds (1 - 2/8.5) * 1.2.
    LightList list = {};
    list.count = 2;
    list.lights[0] = {50.5f, 90.5f, 3.8f, 0.85f, 0.85f, 0.9f, 0.6f}; // the player, far away
    list.lights[1] = {102.5f, 70.5f, 8.5f, 1.0f, 0.9f, 0.6f, 1.2f};
    float night = daylightFactor(2.0f / 24.0f);
    CellLight c = getCellLight(100, 70, night, list);
    float f = (1.0f - 2.0f / 8.5f) * 1.2f;
    EXPECT_NEAR(f, 0.9176f, 1e-4f);
    EXPECT_NEAR(c.r, 0.01f + f * 1.0f, 1e-5f);
    EXPECT_NEAR(c.g, 0.01f + f * 0.9f, 1e-5f);
    EXPECT_NEAR(c.b, 0.01f + f * 0.6f, 1e-5f);
    // Exactly at the radius a light adds nothing; two lights add without a cap.
    CellLight edge = getCellLight(94, 70, 0.0f, list); // centre 94.5: 8.0 away, inside
    EXPECT_GT(edge.r, 0.0f);
    list.lights[0] = list.lights[1];
    CellLight twice = getCellLight(102, 70, 1.0f, list);
    EXPECT_NEAR(twice.r, 1.0f + 2.0f * 1.2f, 1e-5f);
    list.lights[0].x = 111.0f; // 8.5 from the cell centre
    list.count = 1;
    EXPECT_FLOAT_EQ(getCellLight(102, 70, 0.3f, list).r, 0.3f);
}

TEST_F(WorldFixture, LightingTheVisibleCellsMatchesCellByCell) {
    for (int i = 0; i < 40; ++i) set(80 + (i * 7) % 45, 55 + (i * 5) % 30, i % 3 ? BLOCK_TORCH : BLOCK_MAGMA);
    for (int x = 0; x < 256; ++x) g_SurfaceHeight[x] = 50 + x % 30;
    const float cams[][2] = {{100.5f, 70.5f}, {14.0f, 8.0f}, {242.0f, 120.0f}};
    static CellLight cells[47 * 31];
    for (const auto& cam : cams) {
        VisibleRange range = computeVisibleRange(cam[0], cam[1], 256);
        LightList lights;
        buildLightList(&lights, {cam[0], cam[1], BLOCK_TORCH, 0, 0}, range, nullptr);
        lightVisibleCells(range, 0.3f, lights, cells);
        int rows = range.y1 - range.y0 + 1;
        for (int x = range.x0; x <= range.x1; ++x)
            for (int y = range.y0; y <= range.y1; ++y) {
                CellLight want = getCellLight(x, y, 0.3f, lights);
                const CellLight& got = cells[(x - range.x0) * rows + (y - range.y0)];
                ASSERT_EQ(got.r, want.r) << x << "," << y;
                ASSERT_EQ(got.g, want.g) << x << "," << y;
                ASSERT_EQ(got.b, want.b) << x << "," << y;
            }
    }
}

TEST(FrontLight, EmittersGlowUnlessSwitchedOff) {
    const CellLight dim = {0.1f, 0.2f, 0.3f}, bright = {2.0f, 2.0f, 2.0f}, dark = {0.0f, 0.0f, 0.0f};
    EXPECT_FLOAT_EQ(getFrontLightLevel(BLOCK_TORCH, false, dim), 1.15f);
    EXPECT_FLOAT_EQ(getFrontLightLevel(BLOCK_MAGMA, false, dark), 1.15f);
    EXPECT_FLOAT_EQ(getFrontLightLevel(BLOCK_FURNACE, false, dark), 1.15f);
    EXPECT_NEAR(getFrontLightLevel(BLOCK_TORCH, true, dim), 0.6f * 0.3333f, 1e-6f);
    EXPECT_NEAR(getFrontLightLevel(BLOCK_CHANDELIER, true, dim), 0.6f * 0.3333f, 1e-6f);
    EXPECT_FLOAT_EQ(getFrontLightLevel(BLOCK_STONE, false, bright), 1.0f);
    EXPECT_FLOAT_EQ(getFrontLightLevel(BLOCK_STONE, false, dark), 0.005f);
}

TEST(CubeShading, RecedingFacesDimFasterInTheDark) {
    const struct {
        float light, top, side, bottom;
        bool receding;
    } cases[] = {{0.5f, 0.5f, 0.4f, 0.25f, true},
                 {1.0f, 1.0f, 0.8f, 0.5f, true},
                 {0.25f, 0.25f, 0.2f, 0.125f, true},
                 {0.1f, 0.0083f, 0.0081f, 0.0051f, true},
                 {0.0601f, 0.00137f, 0.00136f, 0.00085f, true}};
    for (const auto& c : cases) {
        CubeShades s = computeCubeShades(c.light);
        EXPECT_NEAR(s.top, c.top, 1e-4f) << c.light;
        EXPECT_NEAR(s.side, c.side, 1e-4f) << c.light;
        EXPECT_NEAR(s.bottom, c.bottom, 1e-4f) << c.light;
        EXPECT_EQ(s.receding, c.receding) << c.light;
    }
    EXPECT_FALSE(computeCubeShades(0.06f).receding);
    EXPECT_FALSE(computeCubeShades(0.005f).receding);
}

TEST(CubeShading, FacesPickTheirTiles) {
    const struct {
        int id, face, tile;
    } cases[] = {{BLOCK_GRASS, FACE_TOP, 27},      {BLOCK_GRASS, FACE_BOTTOM, 2},
                 {BLOCK_GRASS, FACE_FRONT, 1},     {BLOCK_GRASS, FACE_LEFT, 1},
                 {BLOCK_WOOD_LOG, FACE_TOP, 28},   {BLOCK_WOOD_LOG, FACE_BOTTOM, 28},
                 {BLOCK_WOOD_LOG, FACE_RIGHT, 4},  {BLOCK_STONE, FACE_TOP, 3},
                 {BLOCK_DOOR_TOP, FACE_FRONT, 55}, {BLOCK_BED, FACE_TOP, 49}};
    for (const auto& c : cases) EXPECT_EQ(getCubeFaceTile(c.id, c.face), c.tile) << c.id << "/" << c.face;
}

TEST_F(WorldFixture, CoverNeedsASolidOpaqueNeighbourInsideTheWorld) {
    set(10, 10, BLOCK_STONE);
    set(11, 10, BLOCK_GLASS);  // solid but see-through
    set(12, 10, BLOCK_LEAVES); // solid but see-through
    set(13, 10, BLOCK_WOOD_LOG);
    set(14, 10, BLOCK_DOOR);
    EXPECT_TRUE(coversFace(10, 10));
    EXPECT_FALSE(coversFace(11, 10));
    EXPECT_FALSE(coversFace(12, 10));
    EXPECT_FALSE(coversFace(13, 10));
    EXPECT_FALSE(coversFace(14, 10));
    EXPECT_FALSE(coversFace(20, 20));
    EXPECT_FALSE(coversFace(-1, 10));
    EXPECT_FALSE(coversFace(256, 10));
    EXPECT_FALSE(coversFace(10, -1));
    EXPECT_FALSE(coversFace(10, 128));
}

TEST_F(WorldFixture, WallsHideBehindBuriedBlocks) {
    fillBox(20, 24, 20, 24, BLOCK_STONE);
    EXPECT_FALSE(isWallVisible(22, 22)); // opaque on all eight sides
    EXPECT_FALSE(isWallVisible(21, 21));
    EXPECT_TRUE(isWallVisible(20, 22)); // a neighbour is Air
    set(23, 23, BLOCK_AIR);             // a cave touches it diagonally
    EXPECT_TRUE(isWallVisible(22, 22));
    set(23, 23, BLOCK_GLASS); // see-through neighbour
    EXPECT_TRUE(isWallVisible(22, 22));
    set(23, 23, BLOCK_STONE);
    EXPECT_TRUE(isWallVisible(30, 30)); // nothing in front
    set(22, 22, BLOCK_ICE);             // the front block itself is see-through
    EXPECT_TRUE(isWallVisible(22, 22));
    // At the edge of the world the outside counts as open.
    fillBox(0, 1, 0, 2, BLOCK_STONE);
    EXPECT_TRUE(isWallVisible(0, 1));
}

TEST_F(WorldFixture, TorchesLeanOnWhatHoldsThem) {
    set(40, 40, BLOCK_STONE);                          // left
    set(42, 40, BLOCK_STONE);                          // right
    EXPECT_EQ(getTorchMount(41, 40), TORCH_LEFT_WALL); // air below: left wall first
    set(41, 39, BLOCK_DIRT);
    EXPECT_EQ(getTorchMount(41, 40), TORCH_STANDING);
    EXPECT_EQ(getTorchMount(43, 40), TORCH_LEFT_WALL);
    EXPECT_EQ(getTorchMount(41, 41), TORCH_FREE);
    set(42, 41, BLOCK_WOOD_PLANK);
    EXPECT_EQ(getTorchMount(41, 41), TORCH_RIGHT_WALL);
    set(41, 41, BLOCK_GLASS);
    EXPECT_EQ(getTorchMount(41, 42), TORCH_STANDING); // glass is solid enough to stand on
    set(60, 0, BLOCK_BEDROCK);
    EXPECT_EQ(getTorchMount(61, 0), TORCH_LEFT_WALL); // row 0 never looks below
    EXPECT_EQ(getTorchMount(0, 50), TORCH_FREE);      // outside the world holds nothing
    EXPECT_EQ(getTorchMount(255, 50), TORCH_FREE);
}

TEST(CubeShading, DoorHalvesNeverDrawTheFacesWhereTheyMeet) {
    const struct {
        int id;
        bool top, bottom;
    } cases[] = {{BLOCK_DOOR, false, true},       {BLOCK_DOOR_TOP, true, false},
                 {BLOCK_DOOR_OPEN, false, false}, {BLOCK_DOOR_OPEN_TOP, false, false},
                 {BLOCK_STONE, true, true},       {BLOCK_WOODEN_CHEST, true, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(drawsRecedingFace(c.id, FACE_TOP, false), c.top) << c.id;
        EXPECT_EQ(drawsRecedingFace(c.id, FACE_BOTTOM, false), c.bottom) << c.id;
        EXPECT_TRUE(drawsRecedingFace(c.id, FACE_LEFT, false)) << c.id;
        EXPECT_TRUE(drawsRecedingFace(c.id, FACE_RIGHT, false)) << c.id;
        for (int face : {FACE_TOP, FACE_BOTTOM, FACE_LEFT, FACE_RIGHT})
            EXPECT_FALSE(drawsRecedingFace(c.id, face, true)) << c.id << "/" << face;
    }
}

TEST_F(WorldFixture, CactusArmsJoinWhereAnArmTurnsUpward) {
    // A trunk at column 50 from row 61 to 65; an arm grows left at row 62 and turns up at 48.
    fillBox(50, 50, 61, 65, BLOCK_CACTUS);
    set(49, 62, BLOCK_CACTUS);
    fillBox(48, 48, 62, 64, BLOCK_CACTUS);
    set(51, 63, BLOCK_CACTUS); // a right arm stub with nothing below it
    const struct {
        int x, y;
        bool left, right;
    } cases[] = {
        {50, 62, true, false},  // trunk: left neighbour cactus, below-left Air, below cactus
        {50, 63, false, true},  // right stub: below-right Air, below cactus
        {50, 61, false, false}, // no neighbours
        {49, 62, false, true},  // the arm joins the trunk on its right (trunk below-right)
        {48, 63, false, false}, // the upturned end: neighbours Air
    };
    for (const auto& c : cases) {
        CactusArms a = getCactusArms(c.x, c.y);
        EXPECT_EQ(a.left, c.left) << c.x << "," << c.y;
        EXPECT_EQ(a.right, c.right) << c.x << "," << c.y;
    }
    fillBox(10, 11, 0, 1, BLOCK_CACTUS);
    EXPECT_FALSE(getCactusArms(11, 0).left); // row 0 draws no joints
}

TEST(Camera, StaysAboveTheFloorAndAwayFromTheEdges) {
    const struct {
        float x, y;
        int width;
        float ex, ey;
    } cases[] = {{5.0f, 2.0f, 256, 14.0f, 8.0f},    {300.0f, 50.0f, 256, 242.0f, 50.0f},
                 {128.0f, 8.0f, 256, 128.0f, 8.0f}, {1010.5f, 120.0f, 1024, 1010.0f, 120.0f},
                 {20.0f, 10.0f, 20, 14.0f, 10.0f},  {-5.0f, -5.0f, 512, 14.0f, 8.0f}};
    for (const auto& c : cases) {
        float x = c.x, y = c.y;
        clampCamera(&x, &y, c.width);
        EXPECT_FLOAT_EQ(x, c.ex);
        EXPECT_FLOAT_EQ(y, c.ey);
    }
}

TEST_F(WorldFixture, CameraFollowLeansTowardTheCursorAndKeepsItsBounds) {
    g_WindowWidth = 1280;
    g_WindowHeight = 720;
    // Cursor at the centre: the camera eases toward (player x, player y + 1.2).
    g_Player.x = 100.0f;
    g_Player.y = 60.0f;
    g_MouseScreenX = 640;
    g_MouseScreenY = 360;
    g_CamX = 90.0f;
    g_CamY = 61.2f;
    updateCameraFollow(0.1f);
    EXPECT_NEAR(g_CamX, 90.0f + 10.0f * 0.35f, 1e-4f);
    EXPECT_NEAR(g_CamY, 61.2f, 1e-4f);
    // Cursor in the top-right corner: the target leans 2.5 right and 1.5 up.
    g_MouseScreenX = 1280;
    g_MouseScreenY = 0;
    for (int i = 0; i < 400; ++i) updateCameraFollow(0.05f);
    EXPECT_NEAR(g_CamX, 102.5f, 1e-3f);
    EXPECT_NEAR(g_CamY, 62.7f, 1e-3f);
    // Near the bottom-left corner of the world it stops at the floor and the margin.
    g_Player.x = 1.0f;
    g_Player.y = 1.0f;
    g_MouseScreenX = 0;
    g_MouseScreenY = 720;
    for (int i = 0; i < 400; ++i) updateCameraFollow(0.05f);
    EXPECT_FLOAT_EQ(g_CamX, 14.0f);
    EXPECT_FLOAT_EQ(g_CamY, 8.0f);
    g_Player.x = 255.5f;
    for (int i = 0; i < 400; ++i) updateCameraFollow(0.05f);
    EXPECT_FLOAT_EQ(g_CamX, 242.0f);
}

TEST(Camera, ShakeAndDeathTiltTheView) {
    WorldViewShake none = computeWorldViewShake(0.0f, 0.3f, 1.0f, false, 0.0f);
    EXPECT_EQ(none.offsetX, 0.0f);
    EXPECT_EQ(none.offsetY, 0.0f);
    EXPECT_EQ(none.tiltDegrees, 0.0f);
    WorldViewShake shake = computeWorldViewShake(0.1f, 0.3f, 0.5f, false, 0.0f);
    float s = sinf(5.0f) * 0.3f * 0.5f;
    EXPECT_NEAR(shake.offsetX, s, 1e-6f);
    EXPECT_NEAR(shake.offsetY, 0.5f * s, 1e-6f);
    WorldViewShake falling = computeWorldViewShake(0.0f, 0.0f, 1.0f, true, 0.4f);
    EXPECT_NEAR(falling.offsetX, 0.5f * sinf(18.0f) * 0.14f, 1e-6f);
    EXPECT_NEAR(falling.tiltDegrees, 4.0f, 1e-5f);
    WorldViewShake fallen = computeWorldViewShake(0.0f, 0.0f, 1.0f, true, 1.0f);
    EXPECT_NEAR(fallen.offsetX, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(fallen.tiltDegrees, 8.0f);
    WorldViewShake still = computeWorldViewShake(0.0f, 0.0f, 0.0f, true, 0.4f); // shake preset off
    EXPECT_EQ(still.offsetX, 0.0f);
}

TEST(VisibleRangeTest, ClampsToTheWorld) {
    const struct {
        float cx, cy;
        int width;
        VisibleRange r;
    } cases[] = {{100.0f, 70.0f, 256, {78, 122, 56, 84}},
                 {100.5f, 70.5f, 256, {78, 123, 56, 85}},
                 {14.0f, 8.0f, 256, {0, 36, 0, 22}},
                 {242.0f, 120.0f, 256, {220, 255, 106, 127}}};
    for (const auto& c : cases) {
        VisibleRange r = computeVisibleRange(c.cx, c.cy, c.width);
        EXPECT_EQ(r.x0, c.r.x0);
        EXPECT_EQ(r.x1, c.r.x1);
        EXPECT_EQ(r.y0, c.r.y0);
        EXPECT_EQ(r.y1, c.r.y1);
    }
}

} // namespace

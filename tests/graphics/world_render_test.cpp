// world_render_test.cpp — the world passes drawn into a real hidden window and read back.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/events.h"
#include "state/records.h"
#include "core/app_state.h"
#include "environment/clock_weather.h"
#include "frame_capture.h"
#include "graphics/atlas.h"
#include "graphics/camera.h"
#include "graphics/sky.h"
#include "graphics/world_render.h"
#include "persistence/settings.h"
#include "platform/platform.h"
#include "player/player.h"
#include "world/blocks.h"
#include "world/upkeep.h"
#include "world/worldgen.h"

namespace {

constexpr int kW = 640, kH = 360;

struct Pixel {
    int r, g, b;
    int sum() const { return r + g + b; }
};

class WorldRenderTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        s_Window = platformCreateWindow("world render test", kW, kH, 320, 180, true);
        if (s_Window) uploadTextureAtlas();
    }
    static void TearDownTestSuite() {
        if (s_Window) platformDestroyWindow();
    }
    void SetUp() override {
        ASSERT_TRUE(s_Window);
        ASSERT_NE(g_AtlasTex, 0u);
        resetWorldRecord(); // nothing of an earlier test's world lives on
        resetSessionRecord();
        resetEvents();
        g_CurWorldWidth = 256;
        for (int x = 0; x < MAX_WORLD_WIDTH; ++x) g_SurfaceHeight[x] = 60;
        g_WindowWidth = kW;
        g_WindowHeight = kH;
        g_ViewZoomPreset = 1;
        g_ScreenShakeTimer = 0.0f;
        g_Player.x = 20.0f; // far from every probe: its own light reaches 3.8 cells
        g_Player.y = 120.0f;
        g_CamX = 100.5f;
        g_CamY = 70.5f;
        g_WorldTime = 0.5f;
    }
    static void set(int x, int y, int id) { g_World[worldIndex(x, y)] = uint8_t(id); }
    static void wall(int x, int y, int id) { g_WallWorld[worldIndex(x, y)] = uint8_t(id); }
    static void fillBox(int x0, int x1, int y0, int y1, int id, bool walls) {
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y) {
                set(x, y, id);
                if (walls) wall(x, y, id);
            }
    }

    // Draws one frame of sky (optional) and world over a magenta clear colour.
    static void drawFrame(bool sky = false) {
        glViewport(0, 0, kW, kH);
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        applyWorldCamera();
        if (sky) {
            renderBackgroundParallax();
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); // clear in the sky's own colour
            renderBackgroundParallax();
        }
        WorldRenderInputs in = gatherWorldRenderInputs();
        renderWorldPasses(in);
        glFinish();
    }

    // The window pixel showing world point (wx, wy, z), origin bottom left.
    static Pixel probe(float wx, float wy, float z = 0.0f) {
        const float f = 1.9209821f, aspect = float(kW) / kH, dist = CAMERA_DISTANCE * viewZoomFactor(1);
        float nx = (f / aspect) * (wx - g_CamX) / (dist - z);
        float ny = f * (wy - g_CamY) / (dist - z);
        int px = int((nx + 1.0f) * 0.5f * kW), py = int((ny + 1.0f) * 0.5f * kH);
        uint8_t rgba[4] = {0, 0, 0, 0};
        glReadPixels(px, py, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }
    static bool isClear(Pixel p) { return p.r == 255 && p.g == 0 && p.b == 255; }

    static bool s_Window;
};
bool WorldRenderTest::s_Window = false;

// A closed stone cave at night, far below the surface: a torch standing on its floor.
TEST_F(WorldRenderTest, ATorchLightsItsCaveOnlyWhileBurning) {
    for (int x = 0; x < MAX_WORLD_WIDTH; ++x) g_SurfaceHeight[x] = 110;
    g_WorldTime = 0.0f;
    fillBox(80, 120, 50, 90, BLOCK_STONE, true);
    fillBox(95, 106, 66, 75, BLOCK_AIR, false); // the cave keeps its stone walls
    set(100, 66, BLOCK_TORCH);

    drawFrame();
    captureFrame("test_cave_lit", kW, kH);
    Pixel litWall = probe(103.3f, 67.2f, -0.75f);
    Pixel litFloor = probe(100.5f, 65.5f);
    Pixel farWall = probe(105.5f, 74.5f, -0.75f); // 9.4 cells away: out of reach
    Pixel stick = probe(100.5f, 66.3f, 0.01f);
    Pixel flame = probe(100.5f, 66.75f, 0.04f);

    g_LightExtinguished[worldIndex(100, 66)] = 1;
    drawFrame();
    Pixel darkWall = probe(103.3f, 67.2f, -0.75f);
    Pixel darkFloor = probe(100.5f, 65.5f);
    Pixel darkStick = probe(100.5f, 66.3f, 0.01f);
    Pixel tip = probe(100.5f, 66.58f, 0.02f);
    captureFrame("test_cave_dark", kW, kH);

    EXPECT_GT(litWall.sum(), 60) << litWall.r << "," << litWall.g << "," << litWall.b;
    EXPECT_GT(litWall.r, litWall.b); // a warm light
    EXPECT_GT(litFloor.sum(), 150);
    EXPECT_LT(farWall.sum(), 12);
    EXPECT_GT(stick.r, 15);
    EXPECT_GT(flame.r, 200); // the flame glows whatever the light
    EXPECT_GT(flame.g, 100);
    // Switched off: no light in the cave, and the torch itself is drawn at the cave's light.
    EXPECT_LT(darkWall.sum(), 12);
    EXPECT_LT(darkFloor.sum(), 12);
    EXPECT_LT(darkStick.sum(), 12);
    EXPECT_GT(litWall.sum(), 5 * darkWall.sum());
    EXPECT_LT(tip.sum(), 12);
}

// The brightness setting lifts the darkest light: the unlit cave and a work bench on the
// night surface show their shapes at Bright, and Moody draws the very same pixels as before.
TEST_F(WorldRenderTest, BrightLiftsTheDarkWhileMoodyStaysTheWorldsOwnLight) {
    for (int x = 0; x < MAX_WORLD_WIDTH; ++x) g_SurfaceHeight[x] = 110;
    g_WorldTime = 0.0f;
    fillBox(80, 120, 50, 90, BLOCK_STONE, true);
    fillBox(95, 106, 66, 75, BLOCK_AIR, false);
    set(100, 66, BLOCK_WORK_BENCH);
    std::vector<uint8_t> moody(size_t(kW) * kH * 4), again(moody.size());
    auto readBack = [](std::vector<uint8_t>& out) {
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    };
    g_BrightnessPreset = 0;
    drawFrame();
    readBack(moody);
    Pixel darkWall = probe(103.3f, 67.2f, -0.75f), darkBench = probe(100.5f, 66.5f);

    g_BrightnessPreset = BRIGHTNESS_PRESETS - 1;
    drawFrame();
    captureFrame("test_cave_bright", kW, kH);
    Pixel brightWall = probe(103.3f, 67.2f, -0.75f), brightBench = probe(100.5f, 66.5f);
    Pixel brightFloor = probe(100.5f, 65.5f);

    g_BrightnessPreset = 0;
    drawFrame();
    readBack(again);
    EXPECT_LT(darkWall.sum(), 12);
    EXPECT_LT(darkBench.sum(), 12);
    EXPECT_GT(brightWall.sum(), 45) << brightWall.r << "," << brightWall.g << "," << brightWall.b;
    EXPECT_GT(brightBench.sum(), 45);
    EXPECT_GT(brightFloor.sum(), 45);
    EXPECT_TRUE(moody == again) << "Moody is the world's own light, pixel for pixel";

    // The lift is the light-to-colour step's alone: every level below 1 rises, the
    // over-bright emitters do not, and Moody leaves every level as it is.
    for (float level : {0.005f, 0.1f, 0.5f, 0.99f}) {
        EXPECT_EQ(liftLight(level, brightnessLift(0)), level);
        EXPECT_GT(liftLight(level, brightnessLift(BRIGHTNESS_PRESETS - 1)), level);
        EXPECT_GE(liftLight(level, brightnessLift(BRIGHTNESS_PRESETS - 1)), 0.25f);
    }
    EXPECT_EQ(liftLight(1.15f, brightnessLift(4)), 1.15f);
    for (int p = 1; p < BRIGHTNESS_PRESETS; ++p) EXPECT_GT(brightnessLift(p), brightnessLift(p - 1));
    EXPECT_EQ(brightnessLift(-1), 0.0f);
    EXPECT_EQ(brightnessLift(BRIGHTNESS_PRESETS), 0.0f);
}

// A work bench is solid and not see-through but its picture has a gap under the top: the
// wall behind it would show there if it were drawn.
TEST_F(WorldRenderTest, WallsBehindBuriedBlocksAreCulled) {
    fillBox(95, 106, 61, 80, BLOCK_STONE, false);
    for (int x = 95; x <= 106; ++x)
        for (int y = 61; y <= 80; ++y) wall(x, y, BLOCK_WOOD_PLANK);
    set(100, 70, BLOCK_WORK_BENCH);

    drawFrame();
    EXPECT_TRUE(isClear(probe(100.5f, 70.2f, -0.75f))); // no wall: the clear colour shows
    Pixel bench = probe(100.5f, 70.9f);
    EXPECT_FALSE(isClear(bench));

    set(101, 71, BLOCK_AIR); // a cave opens at one corner
    drawFrame();
    Pixel through = probe(100.5f, 70.2f, -0.75f);
    EXPECT_FALSE(isClear(through));
    EXPECT_GT(through.r, through.b); // wood planks, tinted and lit by day
}

TEST_F(WorldRenderTest, GrassShowsItsTopUnderOpenAirAndDirtFromBelow) {
    // The grass top palette and the soil palette (the bottom face is shaded by one half).
    const Pixel top[] = {{46, 125, 20}, {65, 156, 28}, {92, 184, 46}, {130, 214, 56}};
    const Pixel soil[] = {{61, 36, 20}, {89, 56, 34}, {110, 70, 42}, {133, 87, 52}};
    auto near = [](Pixel a, Pixel b, float scale) {
        return std::abs(a.r - int(b.r * scale)) <= 2 && std::abs(a.g - int(b.g * scale)) <= 2 &&
               std::abs(a.b - int(b.b * scale)) <= 2;
    };
    set(100, 62, BLOCK_GRASS); // below the camera: its top faces the eye
    set(100, 78, BLOCK_GRASS); // above the camera: its bottom does
    for (int y = 60; y < 62; ++y) set(100, y, BLOCK_DIRT);
    drawFrame();
    Pixel seenTop = probe(100.45f, 63.0f, -0.3f);
    Pixel seenBottom = probe(100.45f, 78.0f, -0.3f);
    bool topOk = false, bottomOk = false;
    for (const Pixel& p : top) topOk |= near(seenTop, p, 1.0f);
    for (const Pixel& p : soil) bottomOk |= near(seenBottom, p, 0.5f);
    EXPECT_TRUE(topOk) << seenTop.r << "," << seenTop.g << "," << seenTop.b;
    EXPECT_TRUE(bottomOk) << seenBottom.r << "," << seenBottom.g << "," << seenBottom.b;
    // A block on top covers the face: the grass block then shows no top at all.
    set(100, 63, BLOCK_STONE);
    drawFrame();
    Pixel covered = probe(100.45f, 63.0f, -0.3f);
    bool stillTop = false;
    for (const Pixel& p : top) stillTop |= near(covered, p, 1.0f);
    EXPECT_FALSE(stillTop);
}

TEST_F(WorldRenderTest, GlassBlendsOverTheWallBehindIt) {
    for (int x = 96; x <= 104; ++x)
        for (int y = 66; y <= 74; ++y) wall(x, y, BLOCK_WOOD_PLANK);
    drawFrame();
    Pixel bare = probe(100.3f, 70.3f, -0.75f);
    // Walls are darkened by (0.6, 0.58, 0.62): a plank highlight row (215, 160, 105) at noon.
    Pixel highlight = probe(100.53f, 70.22f, -0.75f);
    EXPECT_NEAR(highlight.r, 215 * 0.6f, 2);
    EXPECT_NEAR(highlight.g, 160 * 0.58f, 2);
    EXPECT_NEAR(highlight.b, 105 * 0.62f, 2);
    set(100, 70, BLOCK_GLASS);
    drawFrame();
    Pixel glazed = probe(100.3f, 70.3f, -0.75f);
    EXPECT_FALSE(isClear(glazed));
    // The pane (alpha 55) tints the wall toward pale blue but the wall still shows.
    EXPECT_GT(glazed.b, bare.b);
    EXPECT_LT(std::abs(glazed.r - bare.r), 120);
    EXPECT_NE(glazed.r, 195);
}

TEST_F(WorldRenderTest, NoonSkyIsBrightAndMidnightSkyDark) {
    g_CurrentWeather = WEATHER_CLEAR;
    g_WorldTime = 0.5f;
    drawFrame(true);
    captureFrame("test_noon", kW, kH);
    Pixel noon = probe(100.5f, 78.0f, 0.0f);
    g_WorldTime = 0.0f;
    drawFrame(true);
    Pixel midnight = probe(100.5f, 78.0f, 0.0f);
    EXPECT_FALSE(isClear(noon)) << noon.r << "," << noon.g << "," << noon.b;
    EXPECT_GT(noon.b, 150);
    EXPECT_GT(noon.sum(), 3 * midnight.sum());
    EXPECT_LT(midnight.sum(), 150);
}

// A bit of everything the passes draw: cubes, walls, glass, water, torch, cactus, shroom.
TEST_F(WorldRenderTest, VertexArraysDrawTheSamePictureAsImmediateMode) {
    fillBox(85, 116, 55, 62, BLOCK_DIRT, true);
    for (int x = 85; x <= 116; ++x) set(x, 62, BLOCK_GRASS);
    fillBox(96, 100, 60, 62, BLOCK_WATER, false);
    set(102, 63, BLOCK_TORCH);
    fillBox(106, 106, 63, 65, BLOCK_CACTUS, false);
    set(104, 63, BLOCK_GLOW_SHROOM);
    set(92, 63, BLOCK_DOOR);
    set(92, 64, BLOCK_DOOR_TOP);
    fillBox(88, 90, 66, 67, BLOCK_GLASS, false);
    g_WorldTime = 0.75f; // 18:00: torch light and fading daylight both show
    static uint8_t first[kW * kH * 4], second[kW * kH * 4];
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    g_WorldVertexArrays = false;
    drawFrame();
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, first);
    Pixel water = probe(98.3f, 61.3f);
    captureFrame("test_mixed", kW, kH);
    g_WorldVertexArrays = true;
    drawFrame();
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, second);
    g_WorldVertexArrays = false;
    EXPECT_EQ(std::memcmp(first, second, sizeof(first)), 0);
    EXPECT_GT(water.b, water.r + 40); // water blends blue over the dirt wall behind it
    EXPECT_FALSE(isClear(water));
}

// The opaque pass drawn front to back (blocks, walls, then the sky where it still shows)
// gives the picture of the back-to-front order, pixel for pixel, over generated terrain by
// day and by night, in caves lit by torches, at every zoom, shaken and tilted in death.
TEST_F(WorldRenderTest, FrontToBackDrawsTheSamePictureAsBackToFront) {
    struct Scene {
        const char* name;
        float time;   // of the day
        int zoom;     // view zoom preset
        float shake;  // seconds of screen shake left
        bool dead;    // the dead view's tilt
        int x, y;     // the camera's cell; y < 0: this far above the surface
        bool torches; // a torch on every sixth air cell of the view
    };
    const Scene scenes[] = {
        {"surface at noon", 0.5f, 1, 0.0f, false, 60, -3, false},
        {"surface at dusk, zoomed out", 0.76f, 3, 0.0f, false, 130, -1, true},
        {"surface at dawn, zoomed in", 0.23f, 0, 0.0f, false, 200, -4, false},
        {"cave at midnight", 0.0f, 1, 0.0f, false, 90, 30, true},
        {"shaken, at the world's left edge", 0.45f, 2, 0.3f, false, 14, -2, true},
        {"fallen, tilted", 0.6f, 1, 0.0f, true, 170, -2, false},
    };
    g_CurWorldWidth = 256;
    generateWorld(1337);
    static uint8_t oldOrder[kW * kH * 4], newOrder[kW * kH * 4];
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (const Scene& sc : scenes) {
        g_WorldTime = sc.time;
        g_ViewZoomPreset = sc.zoom;
        g_ScreenShakeTimer = sc.shake;
        g_ScreenShakeIntensity = 0.4f;
        g_Player.isDead = sc.dead;
        g_Player.deathFall = sc.dead ? 0.5f : 0.0f;
        g_CamX = sc.x + 0.37f;
        g_CamY = (sc.y < 0 ? g_SurfaceHeight[sc.x] - sc.y : sc.y) + 0.61f;
        if (sc.torches)
            for (int x = sc.x - 20; x <= sc.x + 20; ++x)
                for (int y = int(g_CamY) - 12; y <= int(g_CamY) + 12; ++y)
                    if (x >= 0 && x < g_CurWorldWidth && y >= 0 && y < WORLD_HEIGHT &&
                        getFrontBlock(x, y) == BLOCK_AIR && (x * 5 + y) % 6 == 0)
                        set(x, y, BLOCK_TORCH); // only cells of the world: a scene may stand at its edge
        for (bool frontToBack : {false, true}) {
            g_WorldFrontToBack = frontToBack;
            float sky[3];
            computeSkyColor(g_WorldTime, g_CurrentWeather, sky);
            glViewport(0, 0, kW, kH);
            glClearColor(sky[0], sky[1], sky[2], 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            applyWorldCamera();
            WorldRenderInputs in = gatherWorldRenderInputs();
            in.drawBehind = renderBackgroundParallax;
            renderWorldPasses(in);
            glFinish();
            glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, frontToBack ? newOrder : oldOrder);
        }
        g_WorldFrontToBack = true;
        int differing = 0;
        for (size_t i = 0; i < sizeof oldOrder; ++i) differing += oldOrder[i] != newOrder[i];
        EXPECT_EQ(differing, 0) << sc.name;
    }
    g_Player.isDead = 0;
}

TEST_F(WorldRenderTest, TargetOutlineTurnsOrangeWhileMining) {
    set(100, 70, BLOCK_STONE);
    const struct {
        float progress;
        int r, g, b;
    } cases[] = {{0.0f, 51, 242, 89}, {0.5f, 255, 140, 25}};
    for (const auto& c : cases) {
        drawFrame();
        renderTargetOutline(100, 70, true, c.progress);
        glFinish();
        float margin = 0.02f + (c.progress > 0.0f ? 0.04f * sinf(40.0f * c.progress) : 0.0f);
        Pixel edge = probe(100.0f - margin, 70.5f, 0.04f);
        EXPECT_NEAR(edge.r, c.r, 3) << c.progress;
        EXPECT_NEAR(edge.g, c.g, 3) << c.progress;
        EXPECT_NEAR(edge.b, c.b, 3) << c.progress;
    }
    drawFrame();
    renderTargetOutline(100, 70, false, 0.0f);
    glFinish();
    Pixel none = probe(99.98f, 70.5f, 0.04f);
    EXPECT_TRUE(isClear(none)); // no line: the empty cell beside it shows the clear colour
}

TEST_F(WorldRenderTest, WithoutAnAtlasBlocksShowTheirCatalogueColour) {
    set(100, 70, BLOCK_STONE);
    uint32_t atlas = g_AtlasTex;
    g_AtlasTex = 0;
    drawFrame();
    g_AtlasTex = atlas;
    Pixel p = probe(100.5f, 70.5f);
    const float* c = g_BlockDefs[BLOCK_STONE].color; // lit at full daylight: light 1
    EXPECT_NEAR(p.r, int(c[0] * 255), 2);
    EXPECT_NEAR(p.g, int(c[1] * 255), 2);
    EXPECT_NEAR(p.b, int(c[2] * 255), 2);
}

// The dropped-item drawer calls renderCube25D on its own, outside the world passes.
TEST_F(WorldRenderTest, ALoneCubeDrawsCompletelyOutsideThePasses) {
    drawFrame();
    while (glGetError() != GL_NO_ERROR) {
    }
    glEnable(GL_DEPTH_TEST);
    renderCube25D(100.0f, 70.0f, BLOCK_STONE, 0, 0, 0, 0, 1.15f);
    renderCube25D(101.0f, 70.0f, BLOCK_GLASS, 0, 0, 0, 0, 1.15f);
    glFinish();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)); // no batch left open
    Pixel stone = probe(100.3f, 70.2f);
    EXPECT_FALSE(isClear(stone));
    EXPECT_NEAR(stone.r, stone.b, 20); // grey
    Pixel frame = probe(101.04f, 70.5f);
    EXPECT_NEAR(frame.r, 75, 3); // the opaque glass frame (75, 85, 99)
    EXPECT_NEAR(frame.b, 99, 3);
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0) << "the atlas is unbound after use";
    // Identifiers without a cube (Air, anything past the catalogue) draw nothing at all.
    renderCube25D(103.0f, 70.0f, BLOCK_AIR, 0, 0, 0, 0, 1.15f);
    renderCube25D(104.0f, 70.0f, 200, 0, 0, 0, 0, 1.15f);
    glFinish();
    EXPECT_TRUE(isClear(probe(103.5f, 70.5f)));
    EXPECT_TRUE(isClear(probe(104.5f, 70.5f)));
}

// However wide the window and whatever the zoom, the corners of the view show the world:
// its front blocks, and with the front open, its walls.
TEST_F(WorldRenderTest, TheViewsCornersShowTheWorldAtEveryAspectAndZoom) {
    struct Aspect {
        const char* name;
        int height; // of a 640-pixel-wide view
    } aspects[] = {{"16:9", 360}, {"21:9", 274}, {"32:9", 180}};
    g_CurWorldWidth = 512;
    g_CamX = 256.5f;
    g_CamY = 64.5f;
    g_WorldTime = 0.5f;
    for (int x = 0; x < MAX_WORLD_WIDTH; ++x) g_SurfaceHeight[x] = 127;
    for (bool walls : {false, true}) {
        fillBox(0, 511, 0, 127, walls ? BLOCK_AIR : BLOCK_STONE, false);
        if (walls)
            for (int x = 0; x < 512; ++x)
                for (int y = 0; y < 128; ++y) wall(x, y, BLOCK_STONE);
        for (const Aspect& a : aspects) {
            for (int preset = 0; preset < 4; ++preset) {
                g_ViewZoomPreset = preset;
                g_WindowWidth = kW;
                g_WindowHeight = a.height;
                glViewport(0, 0, kW, a.height);
                glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                applyWorldCamera();
                renderWorldPasses(gatherWorldRenderInputs());
                glFinish();
                const int corners[4][2] = {{0, 0}, {kW - 1, 0}, {0, a.height - 1}, {kW - 1, a.height - 1}};
                for (const auto& c : corners) {
                    uint8_t rgba[4] = {0, 0, 0, 0};
                    glReadPixels(c[0], c[1], 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
                    EXPECT_FALSE(isClear({rgba[0], rgba[1], rgba[2]}))
                        << a.name << " preset " << preset << (walls ? " walls" : " front") << " corner "
                        << c[0] << "," << c[1];
                }
            }
        }
    }
    g_WindowHeight = kH;
}

TEST(AtlasUpload, NoBufferMeansNoAtlas) {
    g_AtlasTex = 77;
    uploadTextureAtlasWith([](size_t) -> void* { return nullptr; });
    EXPECT_EQ(g_AtlasTex, 0u);
    EXPECT_FALSE(bindAtlasTexture());
}

} // namespace

// screenshot_test.cpp — the documentation pictures, drawn by the game's own renderer in a
// real 1280 x 720 window: a forest at noon, a torch-lit cave at night, a thunderstorm.
// Written only when QUARRION_SCREENSHOT_DIR names a folder; skipped otherwise.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <cstring>

#include "core/events.h"
#include "state/records.h"
#include "core/app_state.h"
#include "environment/clock_weather.h"
#include "graphics/weather_render.h"
#include "frame_capture.h"
#include "graphics/atlas.h"
#include "graphics/avatar.h"
#include "graphics/camera.h"
#include "graphics/sky.h"
#include "graphics/world_render.h"
#include "items/inventory.h"
#include "persistence/settings.h"
#include "platform/platform.h"
#include "player/player.h"
#include "world/blocks.h"
#include "world/upkeep.h"
#include "world/worldgen.h"

namespace {

constexpr int kW = 1280, kH = 720;

class Screenshots : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::getenv("QUARRION_SCREENSHOT_DIR")) GTEST_SKIP() << "QUARRION_SCREENSHOT_DIR not set";
        ASSERT_TRUE(platformCreateWindow("Quarrion screenshots", kW, kH, 960, 540, true));
        uploadTextureAtlas();
        ASSERT_NE(g_AtlasTex, 0u);
        g_WindowWidth = kW;
        g_WindowHeight = kH;
        g_ViewZoomPreset = 1;
        resetWorldRecord(); // nothing of an earlier test's world lives on
        resetSessionRecord();
        resetEvents();
        generateWorld(1337);
        g_Player.width = 0.76f;
        g_Player.height = 1.8f;
        g_Player.health = g_Player.maxHealth = 20.0f;
        g_Player.facingRight = 1;
        g_Player.onGround = 1;
        g_Hotbar[0] = {ITEM_IRON_PICKAXE, 1, 250, 250};
        g_MouseScreenX = kW / 2;
        g_MouseScreenY = kH / 2;
    }
    void TearDown() override {
        if (std::getenv("QUARRION_SCREENSHOT_DIR")) platformDestroyWindow();
    }

    // Puts the player at column x on the ground and lets the camera settle on them.
    static void standAt(float x, float y) {
        g_Player.x = x;
        g_Player.y = y;
        g_CamX = x;
        g_CamY = y + 1.2f;
        for (int i = 0; i < 200; ++i) updateCameraFollow(1.0f / 60.0f);
    }

    // One frame of the world scene: camera, sky, walls and blocks, weather.
    static void drawScene() {
        for (int pass = 0; pass < 2; ++pass) { // the sky sets the clear colour for the next frame
            glViewport(0, 0, kW, kH);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            applyWorldCamera();
            renderBackgroundParallax();
            renderWorldPasses(gatherWorldRenderInputs());
            const int armour[4] = {0, 0, 0, 0};
            const InventorySlot& held = g_Hotbar[g_ActiveSlot];
            renderCharacterAvatar(g_Player.x, g_Player.y, g_Player.facingRight != 0, g_Player.walkPhase,
                                  false, 0.0f, isSlotEmpty(held) ? 0 : held.id, g_OffhandSlot.id, armour, "",
                                  g_Player.health, g_Player.maxHealth, true);
            renderWeatherEffects(g_CamX, g_CamY);
        }
        glFinish();
    }

    static int findBiomeColumn(int biome) {
        for (int x = 40; x < g_CurWorldWidth - 40; ++x)
            if (getBiome(x) == biome && getBiome(x + 20) == biome && getBiome(x - 20) == biome) return x;
        return g_CurWorldWidth / 2;
    }
};

TEST_F(Screenshots, ForestAtNoon) {
    int x = findBiomeColumn(BIOME_FOREST);
    g_WorldTime = 0.5f;
    g_CurrentWeather = WEATHER_CLEAR;
    standAt(x + 0.5f, float(g_SurfaceHeight[x] + 1));
    drawScene();
    EXPECT_TRUE(captureFrame("forest_noon", kW, kH));
}

TEST_F(Screenshots, TorchLitCaveAtNight) {
    // The widest pocket of air well under the forest floor, with torches on its floor.
    int bestX = -1, bestY = -1, bestAir = 0;
    for (int x = 40; x < g_CurWorldWidth - 40; x += 2)
        for (int y = 20; y < g_SurfaceHeight[x] - 12; y += 2) {
            int air = 0;
            for (int dx = -12; dx <= 12; ++dx)
                for (int dy = -6; dy <= 6; ++dy) air += getFrontBlock(x + dx, y + dy) == BLOCK_AIR;
            if (air > bestAir) bestAir = air, bestX = x, bestY = y;
        }
    ASSERT_GT(bestAir, 0);
    int placed = 0;
    for (int x = bestX - 18; x <= bestX + 18; ++x)
        for (int y = bestY - 8; y <= bestY + 8; ++y)
            if (getFrontBlock(x, y) == BLOCK_AIR && isSolidBlock(x, y - 1) && (x + y) % 6 == 0 &&
                placed < 14) {
                setFrontBlock(x, y, BLOCK_TORCH);
                ++placed;
            }
    g_WorldTime = 0.0f;
    g_CurrentWeather = WEATHER_CLEAR;
    g_OffhandSlot = {BLOCK_TORCH, 8, 0, 0};
    int floorY = bestY;
    while (floorY > 1 && !isSolidBlock(bestX, floorY - 1)) --floorY;
    standAt(bestX + 0.5f, float(floorY));
    drawScene();
    g_OffhandSlot = {0, 0, 0, 0};
    EXPECT_TRUE(captureFrame("cave_night_torches", kW, kH));
}

// The brightness setting at night on the surface: Moody (the world's own light: black past
// the player's glow) and Bright, with a work bench four blocks away.
TEST_F(Screenshots, NightSurfaceMoodyAndBright) {
    int x = findBiomeColumn(BIOME_FOREST) + 20;
    g_WorldTime = 0.0f;
    g_CurrentWeather = WEATHER_CLEAR;
    standAt(x + 0.5f, float(g_SurfaceHeight[x] + 1));
    setFrontBlock(x + 4, g_SurfaceHeight[x + 4] + 1, BLOCK_WORK_BENCH);
    for (int preset : {0, BRIGHTNESS_PRESETS - 1}) {
        g_BrightnessPreset = preset;
        drawScene();
        EXPECT_TRUE(captureFrame(preset == 0 ? "brightness_moody" : "brightness_bright", kW, kH));
    }
    g_BrightnessPreset = 0;
}

TEST_F(Screenshots, Thunderstorm) {
    int x = findBiomeColumn(BIOME_FOREST) + 40;
    g_WorldTime = 0.42f;
    g_WeatherInitialized = 0;
    initWeather();
    while (g_CurrentWeather != WEATHER_STORM) cycleWeather();
    standAt(x + 0.5f, float(g_SurfaceHeight[x] + 1));
    for (int i = 0; i < 240; ++i) updateWeather(1.0f / 60.0f, g_CamX, g_CamY);
    g_LightningFlashTimer = 0.08f; // catch the tail of a strike
    drawScene();
    EXPECT_TRUE(captureFrame("thunderstorm", kW, kH));
}

} // namespace

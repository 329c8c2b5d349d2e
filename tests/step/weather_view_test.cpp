// weather_view_test.cpp — the rain falls over what the window shows: the play frame hands the
// step the view the player saw, so the drops fill the camera's view, also where the camera
// stops short of the player at a side of the world.
#include <gtest/gtest.h>

#include <cstring>

#include "app/frame.h"
#include "core/app_state.h"
#include "core/events.h"
#include "core/random.h"
#include "environment/clock_weather.h"
#include "graphics/camera.h"
#include "graphics/world_render.h"
#include "player/command.h"
#include "player/health.h"
#include "player/player.h"
#include "state/records.h"
#include "step/world_step.h"
#include "world/blocks.h"

namespace {

constexpr int SURFACE = 60;

// A flat 512-wide world of stone, raining, with an idle creative body standing at column x.
void prepareRainAt(float x) {
    resetWorldRecord();
    resetSessionRecord();
    resetEvents();
    g_CurWorldWidth = 512;
    for (int cx = 0; cx < g_CurWorldWidth; ++cx) {
        g_SurfaceHeight[cx] = SURFACE;
        for (int y = 0; y <= SURFACE; ++y) g_World[worldIndex(cx, y)] = BLOCK_STONE;
    }
    g_CurrentMode = 1;
    std::memset(g_Keys, 0, sizeof g_Keys);                // nobody holds a key or a button, the cursor rests
    g_MouseLeft = g_MouseRight = g_MouseRightPressed = 0; // in the middle of the window
    g_WindowWidth = 1280;
    g_WindowHeight = 720;
    g_MouseScreenX = 640;
    g_MouseScreenY = 360;
    resetPlayerForNewWorld(x, float(SURFACE + 1));
    g_Player.onGround = 1;
    gameSrand(77u);
    g_WeatherInitialized = 0;
    initWeather();
    while (g_CurrentWeather != WEATHER_RAIN) cycleWeather();
}

// Drops falling inside the right-hand third of the view the window draws around (camX, camY).
int dropsInRightOfView(float camX, float camY) {
    int n = 0;
    for (const WeatherDrop& d : g_WeatherDrops)
        if (d.active && d.x >= camX + 17.0f && d.x <= camX + 25.0f && d.y >= camY - 16.0f &&
            d.y <= camY + 18.0f)
            ++n;
    return n;
}

TEST(WeatherView, RainFillsTheRightOfTheViewAtTheWorldsLeftEdgeToo) {
    struct Case {
        const char* where;
        float playerX;
    } cases[] = {{"mid-world", 256.5f}, {"at the left edge", 1.5f}};
    for (const Case& c : cases) {
        prepareRainAt(c.playerX);
        g_CamX = g_Player.x; // the window's camera starts on the body and follows it
        g_CamY = g_Player.y + 1.2f;
        for (int frame = 0; frame < 240; ++frame) {
            g_WeatherTimer = 1000.0f; // it keeps raining
            advancePlayFrame(1.0f / 60.0f);
            resetEvents();
        }
        EXPECT_GT(dropsInRightOfView(g_CamX, g_CamY), 20) << c.where << ": camera at " << g_CamX;
    }
}

} // namespace

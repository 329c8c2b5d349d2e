// The F3 overlay: the frame statistics of the last whole second, the facts it reads from the
// game (the cell under the cursor, the zone by height, what is in view), its lines in both
// languages, and the box it draws only while switched on.
#include "ui_window.h"
#include "locale/names.h"

#include "core/app_state.h"
#include "app/window_proc.h"
#include "environment/clock_weather.h"
#include "graphics/camera.h"
#include "graphics/world_render.h"
#include "world/effects.h"
#include "platform/platform.h"
#include "mobs/mobs.h"
#include "net/lan_host.h"
#include "net/lan_link.h"
#include "player/player.h"
#include "ui/hud/debug_overlay.h"
#include "core/language.h"
#include "world/blocks.h"
#include "world/worldgen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A generated world with the camera and the cursor on a known cell.
void pointAtCell(int x, int y) {
    g_WindowWidth = 1280;
    g_WindowHeight = 720;
    g_ViewZoomPreset = 0;
    g_CamX = float(x) + 0.5f;
    g_CamY = float(y) + 0.5f;
    g_MouseScreenX = 640; // the middle of the window is the camera's point
    g_MouseScreenY = 360;
}

} // namespace

TEST(DebugOverlay, RateAndWorstFrameAreThoseOfTheLastWholeSecond) {
    recordDebugFrameTime(1.0f); // a whole second in one frame closes whatever was counted
    for (int i = 0; i < 29; ++i) recordDebugFrameTime(1.0f / 30.0f);
    recordDebugFrameTime(0.05f); // one slow frame closes the second: 30 frames in 1.017 s
    DebugOverlayFacts f;
    gatherDebugOverlayFacts(&f);
    EXPECT_EQ(f.fps, 30);
    EXPECT_NEAR(f.worstFrameMs, 50.0f, 0.01f);
    for (int i = 0; i < 61; ++i) recordDebugFrameTime(1.0f / 60.0f);
    gatherDebugOverlayFacts(&f);
    EXPECT_NEAR(f.worstFrameMs, 1000.0f / 60.0f, 0.01f) << "the slow frame belongs to the second before";
    recordDebugFrameTime(-1.0f); // a counter that ran backwards is ignored
    recordDebugFrameTime(0.0f / 0.0f);
    gatherDebugOverlayFacts(&f);
    EXPECT_GT(f.fps, 0);
}

TEST(DebugOverlay, FactsAndLinesOfTheGameAsItStands) {
    g_CurWorldWidth = 512;
    generateWorld(1337);
    clearEffectPools();
    setFrontBlock(300, 60, BLOCK_STONE);
    pointAtCell(300, 60);
    g_Player = Player{};
    g_Player.x = 300.5f;
    g_WorldTime = 0.5f + 1.0f / 48.0f; // 12:30
    g_CurrentWeather = WEATHER_RAIN;
    static Mob s_SavedMobs[2];
    for (int i = 0; i < 2; ++i) s_SavedMobs[i] = g_Mobs[i];
    g_Mobs[0] = Mob{};
    g_Mobs[0].active = 1;
    g_Mobs[0].x = g_CamX + 3.0f;
    g_Mobs[0].y = g_CamY;
    g_Mobs[1] = g_Mobs[0];
    g_Mobs[1].x = g_CamX - 300.0f; // far out of view
    spawnParticle(g_CamX, g_CamY, 1, 1, 1, 0, 0);
    spawnParticle(g_CamX + 200.0f, g_CamY, 1, 1, 1, 0, 0); // far out of view
    spawnDroppedItemWithVelocity(g_CamX, g_CamY, BLOCK_DIRT, 1, 0, 0);

    struct Zone {
        float y;
        int zone;
    };
    // The zone is the HUD's: one rule names both.
    for (Zone z : {Zone{2.0f, ZONE_BEDROCK}, Zone{2.1f, ZONE_UNDERWORLD}, Zone{23.9f, ZONE_UNDERWORLD},
                   Zone{24.0f, ZONE_CAVERN}, Zone{54.9f, ZONE_CAVERN}, Zone{55.0f, ZONE_SUBSURFACE},
                   Zone{74.9f, ZONE_SUBSURFACE}, Zone{75.0f, ZONE_SURFACE}, Zone{90.0f, ZONE_SURFACE}}) {
        g_Player.y = z.y;
        DebugOverlayFacts f;
        gatherDebugOverlayFacts(&f);
        EXPECT_EQ(f.zone, z.zone) << z.y;
    }
    DebugOverlayFacts f;
    gatherDebugOverlayFacts(&f);
    EXPECT_TRUE(f.cellInside);
    EXPECT_EQ(f.cellX, 300);
    EXPECT_EQ(f.cellY, 60);
    EXPECT_EQ(f.cellBlock, BLOCK_STONE);
    EXPECT_EQ(f.seed, 1337u);
    EXPECT_EQ(f.worldWidth, 512);
    EXPECT_EQ(f.hour, 12);
    EXPECT_EQ(f.minute, 30);
    EXPECT_EQ(f.particles, 1);
    EXPECT_EQ(f.drops, 1);
    EXPECT_EQ(f.mobs, 1);
    for (int i = 0; i < 2; ++i) g_Mobs[i] = s_SavedMobs[i];

    char lines[DEBUG_OVERLAY_LINES][DEBUG_OVERLAY_LINE_BYTES];
    for (int language : {1, 0}) {
        g_CurrentLanguage = language;
        int n = formatDebugOverlayLines(f, lines);
        ASSERT_EQ(n, 7);
        std::string cursor = lines[2];
        EXPECT_NE(cursor.find("300, 60"), std::string::npos) << cursor;
        EXPECT_NE(cursor.find(getBlockName(BLOCK_STONE)), std::string::npos) << cursor;
        EXPECT_NE(std::string(lines[5]).find("12:30"), std::string::npos) << lines[5];
        EXPECT_NE(std::string(lines[5]).find(getWeatherName(WEATHER_RAIN)), std::string::npos);
    }
    EXPECT_STREQ(lines[4], "种子 1337  尺寸 512");
    g_CurrentLanguage = 1;
    formatDebugOverlayLines(f, lines);
    EXPECT_STREQ(lines[4], "Seed 1337  size 512");

    pointAtCell(300, 200); // above the sky: no cell to name
    gatherDebugOverlayFacts(&f);
    EXPECT_FALSE(f.cellInside);
    formatDebugOverlayLines(f, lines);
    EXPECT_NE(std::string(lines[2]).find("outside the world"), std::string::npos) << lines[2];
    g_CurrentLanguage = 0;
    g_CurrentWeather = WEATHER_CLEAR;
    clearEffectPools();
}

TEST(DebugOverlay, F3ShowsTheBoxTopLeftAndHidesItAgain) {
    if (!uiTestWindowReady()) GTEST_SKIP() << "no window";
    g_CurWorldWidth = 512;
    generateWorld(1337);
    pointAtCell(300, 60);
    ASSERT_FALSE(g_ShowDebugOverlay);
    for (bool expectShown : {true, false}) {
        WindowProc(WM_KEYDOWN, VK_F3, 0);
        EXPECT_EQ(g_ShowDebugOverlay, expectShown);
        beginUiTestFrame(1280, 720);
        renderDebugOverlay(1280, 720);
        int lit = countLitPixels(16, 16, 300, 120, 100);
        Rgb corner = readPixel(12, 12);
        if (expectShown) {
            EXPECT_GT(lit, 400) << "the lines' text";
            EXPECT_TRUE(nearColour(corner, blendedOverBlack(0.04f, 0.05f, 0.07f, 0.96f), 4)) << corner;
        } else {
            EXPECT_EQ(lit, 0);
        }
    }
    WindowProc(WM_KEYDOWN, VK_F3, KEY_REPEAT_BIT); // a held key does not flicker the overlay
    EXPECT_FALSE(g_ShowDebugOverlay);
}

// Frame after frame only the lines that changed are composed again and uploaded; the box
// shows what composing it whole shows, pixel for pixel, as numbers grow and shrink and the
// cursor leaves the world.
TEST(DebugOverlay, ChangedLinesGiveThePictureOfAWholeComposition) {
    if (!uiTestWindowReady()) GTEST_SKIP() << "no window";
    g_CurWorldWidth = 512;
    generateWorld(1337);
    g_ShowDebugOverlay = true;
    struct Step {
        float playerX, playerY;
        int cellX, cellY; // the cursor's cell; off the world's right edge leaves it
        float hour;
    } steps[] = {{300.5f, 70.0f, 300, 60, 0.5f},  {300.6f, 70.0f, 300, 60, 0.5f},
                 {9.0f, 101.25f, 301, 58, 0.5f},  {1234.5f, 5.0f, 301, 58, 0.51f},
                 {1234.5f, 5.0f, 900, 58, 0.51f}, {77.7f, 77.7f, 12, 120, 0.99f}};
    constexpr int W = 560, H = 240;
    static uint8_t stepped[W * H * 4], whole[W * H * 4];
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    releaseDebugOverlay();
    for (const Step& st : steps) {
        pointAtCell(st.cellX, st.cellY);
        g_Player.x = st.playerX;
        g_Player.y = st.playerY;
        g_WorldTime = st.hour;
        beginUiTestFrame(1280, 720);
        renderDebugOverlay(1280, 720);
        glReadPixels(0, 720 - H, W, H, GL_RGBA, GL_UNSIGNED_BYTE, stepped);
        releaseDebugOverlay(); // the next drawing composes the picture whole
        beginUiTestFrame(1280, 720);
        renderDebugOverlay(1280, 720);
        glReadPixels(0, 720 - H, W, H, GL_RGBA, GL_UNSIGNED_BYTE, whole);
        EXPECT_EQ(std::memcmp(stepped, whole, sizeof whole), 0) << "player at " << st.playerX;
        // Compose once more from that picture, so the next step changes only some lines.
        beginUiTestFrame(1280, 720);
        renderDebugOverlay(1280, 720);
    }
    g_ShowDebugOverlay = false;
    g_WorldTime = 1.0f / 3.0f;
}

TEST(DebugOverlay, HostingAddsTheLanPingAndRate) {
    DebugOverlayFacts f;
    char lines[DEBUG_OVERLAY_LINES][DEBUG_OVERLAY_LINE_BYTES];
    gatherDebugOverlayFacts(&f);
    EXPECT_FALSE(f.lan);
    EXPECT_EQ(formatDebugOverlayLines(f, lines), 7) << "alone: no LAN line";

    g_HostActive = 1;
    static LanHostClient s_Saved[3]; // the host's records as they were (large: not on the stack)
    for (int i = 0; i < 3; ++i) {
        s_Saved[i] = g_HostClients[i];
        g_HostClients[i].connected = 1;
        g_HostClients[i].welcomed = i < 2; // the third is still joining
        g_HostClients[i].pingMs = 10.0f + 20.0f * float(i);
    }
    recordDebugFrameTime(1.0f);
    g_LanBytesSent += 3072;
    g_LanBytesReceived += 1024;
    recordDebugFrameTime(1.0f); // a second in which 4 KB went over the links
    gatherDebugOverlayFacts(&f);
    EXPECT_TRUE(f.lan);
    EXPECT_FLOAT_EQ(f.lanPingMs, 20.0f);
    EXPECT_FLOAT_EQ(f.lanBytesPerSecond, 4096.0f);
    g_CurrentLanguage = 1;
    ASSERT_EQ(formatDebugOverlayLines(f, lines), 8);
    EXPECT_STREQ(lines[7], "LAN ping 20 ms  4.0 KB/s");
    g_CurrentLanguage = 0;
    g_HostActive = 0;
    for (int i = 0; i < 3; ++i) g_HostClients[i] = s_Saved[i];
}

// "In view" is what the window shows: a wide window sees further to the sides than a 16:9
// one, and neither counts what lies above the top edge. The cursor's light reads at most 1
// however many lights add up over its cell.
TEST(DebugOverlay, InViewIsTheWindowAndLightIsAtMostFull) {
    if (!uiTestWindowReady()) GTEST_SKIP() << "no window";
    g_CurWorldWidth = 512;
    generateWorld(1337);
    int column = 300, row = g_SurfaceHeight[300] + 2;
    for (int dx = -1; dx <= 1; dx += 2) setFrontBlock(column + dx, row, BLOCK_TORCH);
    pointAtCell(column, row);
    g_WorldTime = 0.5f; // noon: full daylight, and the torches on top of it
    static Mob s_SavedMobs[3];
    for (int i = 0; i < 3; ++i) s_SavedMobs[i] = g_Mobs[i];
    const float offsets[3][2] = {{3.0f, 0.0f}, {18.0f, 0.0f}, {0.0f, 10.0f}};
    for (int i = 0; i < 3; ++i) {
        g_Mobs[i] = Mob{};
        g_Mobs[i].active = 1;
        g_Mobs[i].x = g_CamX + offsets[i][0];
        g_Mobs[i].y = g_CamY + offsets[i][1];
    }
    struct Case {
        int w, h, mobs;
    } cases[] = {{1280, 720, 1}, {2560, 1440, 1}, {2520, 1080, 2}};
    for (const Case& c : cases) {
        beginUiTestFrame(c.w, c.h);
        g_MouseScreenX = c.w / 2;
        g_MouseScreenY = c.h / 2;
        applyWorldCamera();
        renderWorldPasses(gatherWorldRenderInputs());
        DebugOverlayFacts f;
        gatherDebugOverlayFacts(&f);
        EXPECT_EQ(f.mobs, c.mobs) << c.w << " x " << c.h;
        EXPECT_GT(f.cellLight, 0.9f);
        EXPECT_LE(f.cellLight, 1.0f);
    }
    for (int i = 0; i < 3; ++i) g_Mobs[i] = s_SavedMobs[i];
    beginUiTestFrame(1280, 720);
}

// sky_render_test.cpp — the sky and the weather drawn into a real hidden window and read
// back: the clear colour by hour and weather, the sun, the parallax of mountains and clouds,
// no depth written behind the world, and rain, flash and the silence of a cleared sky.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "environment/clock_weather.h"
#include "graphics/weather_render.h"
#include "graphics/camera.h"
#include "graphics/sky.h"
#include "platform/platform.h"

namespace {

constexpr int W = 320, H = 180;
constexpr float FOCAL = 1.9209821f; // vertical field of view of 55 degrees
constexpr float EYE_DISTANCE = 16.0f;

struct Rgb {
    float r, g, b;
};

class SkyRender : public ::testing::Test {
  protected:
    static bool s_Window;

    static void SetUpTestSuite() { s_Window = platformCreateWindow("sky test", W, H, W, H, true); }
    static void TearDownTestSuite() {
        if (s_Window) platformDestroyWindow();
        s_Window = false;
    }
    void SetUp() override {
        if (!s_Window) {
            if (const char* skip = std::getenv("QUARRION_SKIP_WINDOW_TESTS");
                skip && std::strcmp(skip, "1") == 0)
                GTEST_SKIP() << "no display";
            FAIL() << "could not create a hidden GL window (is a display or Xvfb running?)";
        }
        glViewport(0, 0, W, H);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
        glReadBuffer(GL_BACK);
        g_WeatherInitialized = 0;
        initWeather();
    }

    // The world camera: perspective, then the view centred on (camX, camY) 16 units away.
    static void applyCamera(float camX, float camY) {
        const float aspect = float(W) / float(H), nearPlane = 0.1f, farPlane = 500.0f;
        const float projection[16] = {FOCAL / aspect,
                                      0,
                                      0,
                                      0,
                                      0,
                                      FOCAL,
                                      0,
                                      0,
                                      0,
                                      0,
                                      -(farPlane + nearPlane) / (farPlane - nearPlane),
                                      -1,
                                      0,
                                      0,
                                      -2.0f * farPlane * nearPlane / (farPlane - nearPlane),
                                      0};
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(projection);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(-camX, -camY, -EYE_DISTANCE);
    }

    // Two frames, since the sky's colour reaches the clear of the frame after it is set.
    static void drawSky(float worldTime, int weather, float camX, float camY) {
        g_WorldTime = worldTime;
        g_CurrentWeather = weather;
        g_CamX = camX;
        g_CamY = camY;
        for (int frame = 0; frame < 2; frame++) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            applyCamera(camX, camY);
            renderBackgroundParallax();
        }
        glFinish();
    }

    static Rgb pixel(int x, int y) {
        uint8_t p[4];
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }
    // The pixel that shows world point (x, y, z) under the camera at (camX, camY).
    static void project(float x, float y, float z, float camX, float camY, int* px, int* py) {
        float distance = EYE_DISTANCE - z;
        float aspect = float(W) / float(H);
        *px = int(((x - camX) * FOCAL / aspect / distance * 0.5f + 0.5f) * W);
        *py = int(((y - camY) * FOCAL / distance * 0.5f + 0.5f) * H);
    }
    // The reddest pixel within two of (px, py): thin lines land a pixel either way.
    static Rgb reddestNear(int px, int py) {
        Rgb best = pixel(px, py);
        for (int dy = -2; dy <= 2; dy++)
            for (int dx = -2; dx <= 2; dx++) {
                Rgb p = pixel(px + dx, py + dy);
                if (p.r > best.r) best = p;
            }
        return best;
    }
    static Rgb pixelAt(float x, float y, float z, float camX, float camY) {
        int px, py;
        project(x, y, z, camX, camY, &px, &py);
        return pixel(px, py);
    }
    // World x at depth z seen through the centre of pixel column px.
    static float worldXOfColumn(int px, float z, float camX) {
        float ndc = (px + 0.5f) / W * 2.0f - 1.0f;
        return camX + ndc * (float(W) / float(H)) / FOCAL * (EYE_DISTANCE - z);
    }
    static void expectColour(Rgb got, Rgb want, const char* what, float tolerance = 2.5f / 255.0f) {
        EXPECT_NEAR(got.r, want.r, tolerance) << what;
        EXPECT_NEAR(got.g, want.g, tolerance) << what;
        EXPECT_NEAR(got.b, want.b, tolerance) << what;
    }
};
bool SkyRender::s_Window = false;

TEST_F(SkyRender, ClearColourFollowsHourAndWeather) {
    struct Case {
        const char* what;
        float hour;
        int weather;
        Rgb sky;
    };
    const Case cases[] = {
        {"noon", 12.0f, WEATHER_CLEAR, {0.42f, 0.7f, 0.98f}},
        {"midnight", 0.0f, WEATHER_CLEAR, {0.05f, 0.07f, 0.16f}},
        {"noon storm", 12.0f, WEATHER_STORM, {0.147f, 0.266f, 0.441f}},
        {"02:00 snow", 2.0f, WEATHER_SNOW, {0.375f, 0.415f, 0.5f}},
    };
    // Camera low enough that the bottom corner and the centre show open sky.
    for (const Case& c : cases) {
        drawSky(c.hour / 24.0f, c.weather, 100.0f, 40.0f);
        expectColour(pixel(2, 2), c.sky, c.what);
        expectColour(pixel(W / 2, H / 2), c.sky, c.what);
    }
    drawSky(0.5f, WEATHER_CLEAR, 100.0f, 40.0f);
    Rgb clear = pixel(2, 2);
    drawSky(0.5f, WEATHER_STORM, 100.0f, 40.0f);
    Rgb storm = pixel(2, 2);
    EXPECT_LT(storm.r + storm.g + storm.b, 0.5f * (clear.r + clear.g + clear.b)) << "a storm darkens the sky";
}

TEST_F(SkyRender, MountainsTakeTheSkyColourDeepened) {
    const struct {
        float hour;
        Rgb mountain;
    } cases[] = {{12.0f, {0.294f, 0.49f, 0.784f}}, {0.0f, {0.035f, 0.049f, 0.128f}}};
    for (const auto& c : cases) {
        drawSky(c.hour / 24.0f, WEATHER_CLEAR, 100.0f, 40.0f);
        // Near the foot of the range the triangles overlap into one solid band.
        expectColour(pixelAt(100.0f, 65.0f, -40.0f, 100.0f, 40.0f), c.mountain, "mountain foot");
        expectColour(pixelAt(60.0f, 62.0f, -40.0f, 100.0f, 40.0f), c.mountain, "mountain foot");
    }
}

TEST_F(SkyRender, SunCrossesAtNoonAndIsGoneAtMidnight) {
    const Rgb disc = {0.984f, 0.969f, 0.651f}; // disc over glow over the day sky
    const Rgb glow = {0.681f, 0.7675f, 0.674f};
    // Camera 100 right of the origin: the sun keeps 92 % of that, so it stands at x = 92.
    drawSky(0.5f, WEATHER_CLEAR, 100.0f, 108.0f);
    expectColour(pixelAt(92.0f, 108.0f, -49.9f, 100.0f, 108.0f), disc, "sun disc");
    expectColour(pixelAt(99.0f, 108.0f, -50.0f, 100.0f, 108.0f), glow, "sun glow");
    expectColour(pixelAt(92.0f, 120.0f, -50.0f, 100.0f, 108.0f), {0.42f, 0.7f, 0.98f}, "above the glow");

    drawSky(0.0f, WEATHER_CLEAR, 100.0f, 108.0f);
    EXPECT_LT(pixelAt(92.0f, 118.0f, -49.9f, 100.0f, 108.0f).r, 0.3f) << "no sun at midnight";
    // The moon stands at the top of its arc at midnight, at y = 104.
    Rgb moon = pixelAt(92.0f, 104.0f, -49.9f, 100.0f, 108.0f);
    EXPECT_GT(moon.b, 0.95f);
    EXPECT_GT(moon.r, 0.85f);
}

TEST_F(SkyRender, LayersScrollWithTheirShareOfTheCamera) {
    // Clouds: 22-unit quads every 55 units, shifted by 30 % of the camera and by the hour.
    for (float camX : {100.0f, 200.0f}) {
        const float camY = 102.0f, t = 0.5f;
        drawSky(t, WEATHER_CLEAR, camX, camY);
        int py;
        int unused;
        project(camX, 102.25f, -20.0f, camX, camY, &unused, &py);
        int clouds = 0, gaps = 0;
        for (int px = 0; px < W; px++) {
            float local = std::fmod(worldXOfColumn(px, -20.0f, camX) - (0.3f * camX + 200.0f * t), 55.0f);
            if (local < 0) local += 55.0f;
            bool edge = std::fabs(local) < 0.4f || std::fabs(local - 22.0f) < 0.4f || local > 54.6f;
            if (edge) continue;
            bool cloud = local < 22.0f;
            ASSERT_EQ(pixel(px, py).r > 0.8f, cloud) << "camera " << camX << " column " << px;
            (cloud ? clouds : gaps)++;
        }
        EXPECT_GT(clouds, 20);
        EXPECT_GT(gaps, 20);
    }
    // Mountains: peaks every 45 units, shifted by 88 % of the camera; far from the origin so
    // that the sun (92 %) has left the view.
    for (float camX : {1000.0f, 1100.0f}) {
        const float camY = 90.0f, rowY = 100.0f; // 25 above the range's centre line
        drawSky(0.5f, WEATHER_CLEAR, camX, camY);
        int py, unused;
        project(camX, rowY, -40.0f, camX, camY, &unused, &py);
        int mountainPixels = 0;
        for (int px = 0; px < W; px++) {
            float local = worldXOfColumn(px, -40.0f, camX) - 0.88f * camX;
            float fromPeak = std::fabs(local - 45.0f * std::round(local / 45.0f));
            float halfWidth = 30.0f * (28.0f - (rowY - 75.0f)) / 48.0f;
            if (std::fabs(fromPeak - halfWidth) < 0.5f) continue;
            bool mountain = fromPeak < halfWidth;
            ASSERT_EQ(pixel(px, py).r < 0.35f, mountain) << "camera " << camX << " column " << px;
            mountainPixels += mountain;
        }
        EXPECT_GT(mountainPixels, 10);
    }
}

TEST_F(SkyRender, WritesNoDepthAndLeavesBlendingOn) {
    glEnable(GL_TEXTURE_2D);
    drawSky(0.5f, WEATHER_CLEAR, 100.0f, 70.0f);
    float depth = 0.0f;
    int px, py;
    project(100.0f, 65.0f, -40.0f, 100.0f, 70.0f, &px, &py); // a mountain pixel
    glReadPixels(px, py, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_EQ(depth, 1.0f) << "the blocks drawn next must cover the sky";
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_EQ(depthWrites, GL_TRUE);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(SkyRender, WeatherDrawsRainAndFlashAndNothingOnceCleared) {
    const float camX = 100.0f, camY = 40.0f;
    drawSky(0.5f, WEATHER_CLEAR, camX, camY);
    // A drop at the centre of the view, as if left over from a shower that just cleared.
    WeatherDrop& drop = g_WeatherDrops[0];
    drop = WeatherDrop{camX, camY, -6.5f, -32.0f, 1.0f, 0.99f, 0.0f, 3.0f, 1};
    int px, py;
    project(camX - 0.05f, camY - 0.25f, 0.12f, camX, camY, &px, &py); // on the streak
    Rgb sky = pixel(px, py);

    renderWeatherEffects(camX, camY);
    glFinish();
    expectColour(reddestNear(px, py), sky, "a cleared sky draws nothing, drops or not");

    g_WeatherRainStrength = 1.0f;
    renderWeatherEffects(camX, camY);
    glFinish();
    Rgb streak = reddestNear(px, py);
    EXPECT_GT(streak.r, sky.r + 0.1f) << "the rain streak is drawn";
    g_WeatherRainStrength = 0.0f;

    drawSky(0.5f, WEATHER_CLEAR, camX, camY);
    g_LightningFlashTimer = LIGHTNING_FLASH_SECONDS;
    renderWeatherEffects(camX, camY);
    glFinish();
    Rgb flash = pixel(5, 5);
    expectColour(flash, {0.42f * 0.6f + 0.92f * 0.4f, 0.7f * 0.6f + 0.96f * 0.4f, 0.98f * 0.6f + 0.4f},
                 "flash at 0.4");
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_EQ(depthWrites, GL_TRUE);
}

TEST_F(SkyRender, FadingFlashAndSplashesSurviveTheWorldsAlphaTest) {
    // The world passes leave the alpha test on at 0.15; the tail of a flash (alpha 0.09)
    // and an old splash must still be drawn, and the test must be back on afterwards.
    const float camX = 100.0f, camY = 40.0f;
    drawSky(0.5f, WEATHER_CLEAR, camX, camY);
    Rgb sky = pixel(5, 5);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.15f);
    g_LightningFlashTimer = 0.05f;
    renderWeatherEffects(camX, camY);
    glFinish();
    float a = 0.05f / LIGHTNING_FLASH_SECONDS * 0.4f;
    expectColour(pixel(5, 5), {sky.r * (1 - a) + 0.92f * a, sky.g * (1 - a) + 0.96f * a, sky.b * (1 - a) + a},
                 "the flash fades out instead of stopping at alpha 0.15");
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    g_LightningFlashTimer = 0.0f;

    drawSky(0.5f, WEATHER_CLEAR, camX, camY);
    g_WeatherRainStrength = 1.0f;
    WeatherSplash& splash = g_WeatherSplashes[0];
    splash = WeatherSplash{camX, camY, 0.0f, 0.0f, 0.85f, 1.0f, 0.75f, 1}; // alpha 0.1125
    glEnable(GL_ALPHA_TEST);
    renderWeatherEffects(camX, camY);
    glFinish();
    g_WeatherRainStrength = 0.0f;
    splash.active = 0;
    Rgb seen = pixelAt(camX, camY, 0.12f, camX, camY);
    EXPECT_GT(seen.r, sky.r + 0.03f) << "an old splash still shows faintly";
    glDisable(GL_ALPHA_TEST);
}

} // namespace

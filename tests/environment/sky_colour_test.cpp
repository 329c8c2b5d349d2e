// sky_colour_test.cpp — the colours and positions the sky is drawn with: the clear colour by
// hour and weather, the cloud tint through the day, and the arcs of the sun and the moon.
#include <gtest/gtest.h>

#include <cmath>

#include "environment/clock_weather.h"
#include "graphics/sky.h"

namespace {

struct SkyCase {
    float hour;
    int weather;
    float r, g, b;
};

TEST(SkyColour, ByHourAndWeather) {
    const SkyCase cases[] = {
        {12.0f, WEATHER_CLEAR, 0.42f, 0.7f, 0.98f},
        {12.0f, WEATHER_STORM, 0.147f, 0.266f, 0.441f},
        {12.0f, WEATHER_RAIN, 0.273f, 0.49f, 0.7644f},
        {2.0f, WEATHER_SNOW, 0.375f, 0.415f, 0.5f},
        {2.0f, WEATHER_CLEAR, 0.05f, 0.07f, 0.16f},
        {4.49f, WEATHER_CLEAR, 0.05f, 0.07f, 0.16f},
        {19.5f, WEATHER_CLEAR, 0.05f, 0.07f, 0.16f},
        // Dawn half way: p = 0.5, sin = 1.
        {5.5f, WEATHER_CLEAR, 0.235f + 0.45f, 0.385f + 0.2f, 0.57f},
        // Dusk half way.
        {18.5f, WEATHER_CLEAR, 0.25f + 0.45f, 0.4f + 0.15f, 0.6f},
        {6.5f, WEATHER_CLEAR, 0.42f, 0.7f, 0.98f},
        {17.49f, WEATHER_CLEAR, 0.42f, 0.7f, 0.98f},
        {12.0f, 9, 0.42f, 0.7f, 0.98f}, // an unknown weather tints nothing
    };
    for (const SkyCase& c : cases) {
        float rgb[3];
        computeSkyColor(c.hour / 24.0f, c.weather, rgb);
        EXPECT_NEAR(rgb[0], c.r, 1e-4f) << c.hour << "h weather " << c.weather;
        EXPECT_NEAR(rgb[1], c.g, 1e-4f) << c.hour << "h weather " << c.weather;
        EXPECT_NEAR(rgb[2], c.b, 1e-4f) << c.hour << "h weather " << c.weather;
    }
    // The day sky is exact, not merely close.
    float rgb[3];
    computeSkyColor(0.5f, WEATHER_CLEAR, rgb);
    EXPECT_EQ(rgb[0], 0.42f);
    EXPECT_EQ(rgb[1], 0.7f);
    EXPECT_EQ(rgb[2], 0.98f);
}

TEST(SkyColour, TwilightJoinsNightAndDayWithoutAJump) {
    // At the ends of dawn and the start of dusk the bump is zero and the colour meets its
    // neighbour. (Dusk ends on a deeper blue than the night sky and steps down at 19:30.)
    for (float edge : {4.5f, 6.5f, 17.5f}) {
        float before[3], after[3];
        computeSkyColor((edge - 0.001f) / 24.0f, WEATHER_CLEAR, before);
        computeSkyColor((edge + 0.001f) / 24.0f, WEATHER_CLEAR, after);
        for (int c = 0; c < 3; c++) EXPECT_NEAR(before[c], after[c], 0.004f) << edge << "h channel " << c;
    }
}

TEST(SkyColour, CloudsThroughTheDay) {
    struct CloudCase {
        float hour;
        float r, g, b, a;
    };
    const CloudCase cases[] = {
        {12.0f, 1.0f, 1.0f, 1.0f, 0.85f},     {17.25f, 1.0f, 0.89f, 0.64f, 0.85f},
        {2.0f, 0.12f, 0.14f, 0.2f, 0.65f},    {21.0f, 0.12f, 0.14f, 0.2f, 0.65f},
        {5.25f, 0.56f, 0.48f, 0.26f, 0.75f}, // half way to the sunrise gold
        {6.0f, 1.0f, 0.82f, 0.32f, 0.85f},    {6.75f, 1.0f, 0.91f, 0.66f, 0.85f},
        {18.75f, 0.56f, 0.46f, 0.24f, 0.75f}, // half way back to night
    };
    for (const CloudCase& c : cases) {
        float rgba[4];
        computeCloudColor(c.hour / 24.0f, rgba);
        EXPECT_NEAR(rgba[0], c.r, 1e-4f) << c.hour;
        EXPECT_NEAR(rgba[1], c.g, 1e-4f) << c.hour;
        EXPECT_NEAR(rgba[2], c.b, 1e-4f) << c.hour;
        EXPECT_NEAR(rgba[3], c.a, 1e-4f) << c.hour;
    }
}

TEST(SkyColour, SunAndMoonArcs) {
    struct BodyCase {
        float hour;
        bool sun, moon;
        float sunP, moonP; // expected progress along the arc
    };
    const BodyCase cases[] = {
        {5.5f, true, true, 0.5f / 14.0f, 12.0f / 13.0f}, // both in the dawn sky
        {12.0f, true, false, 0.5f, 0.0f},
        {18.0f, true, true, 13.0f / 14.0f, 0.5f / 13.0f},
        {0.0f, false, true, 0.0f, 0.5f},
        {4.9f, false, true, 0.0f, 11.4f / 13.0f},
        {18.99f, true, true, 13.99f / 14.0f, 1.49f / 13.0f},
        {19.01f, false, true, 0.0f, 1.51f / 13.0f},
        {6.6f, true, false, 1.6f / 14.0f, 0.0f},
    };
    const float camX = 200.0f;
    for (const BodyCase& c : cases) {
        float x, y;
        ASSERT_EQ(computeSunPosition(c.hour / 24.0f, camX, &x, &y), c.sun) << c.hour;
        if (c.sun) {
            EXPECT_NEAR(x, 0.92f * camX + (c.sunP - 0.5f) * 110.0f, 1e-3f) << c.hour;
            EXPECT_NEAR(y, 62.0f + 46.0f * std::sin(3.14159265f * c.sunP), 1e-3f) << c.hour;
        }
        ASSERT_EQ(computeMoonPosition(c.hour / 24.0f, camX, &x, &y), c.moon) << c.hour;
        if (c.moon) {
            EXPECT_NEAR(x, 0.92f * camX + (c.moonP - 0.5f) * 110.0f, 1e-3f) << c.hour;
            EXPECT_NEAR(y, 60.0f + 44.0f * std::sin(3.14159265f * c.moonP), 1e-3f) << c.hour;
        }
    }
    // The bodies keep 92 % of the camera's movement.
    float x0, y0, x1, y1;
    computeSunPosition(0.5f, 0.0f, &x0, &y0);
    computeSunPosition(0.5f, 100.0f, &x1, &y1);
    EXPECT_NEAR(x1 - x0, 92.0f, 1e-3f);
    EXPECT_EQ(y1, y0);
}

} // namespace

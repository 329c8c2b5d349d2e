// sky.cpp — owns the background of the world scene: sky colour, sun, moon, mountains and
// clouds, drawn first and far behind the block plane.
#include "graphics/sky.h"

#include <GL/gl.h>
#include <cmath>

#include "environment/clock_weather.h"
#include "graphics/camera.h"

static const float PI = 3.14159265358979f;

float skyHour(float worldTime) {
    float hour = std::fmod(24.0f * worldTime, 24.0f);
    return hour < 0.0f ? hour + 24.0f : hour;
}

// ---- Sky colour ----------------------------------------------------------------------------

static const float NIGHT_SKY[3] = {0.05f, 0.07f, 0.16f};
static const float DAY_SKY[3] = {0.42f, 0.7f, 0.98f};

// Dawn and dusk each cross from one sky to the next over two hours, with a warm bump in the
// middle (sin of the progress) that paints the sunrise and the sunset.
struct SkyTwilight {
    float startHour;
    const float* from;
    float to[3];
    float glow[3];
};
static const SkyTwilight g_SkyTwilights[] = {
    {4.5f, NIGHT_SKY, {0.42f, 0.7f, 0.98f}, {0.45f, 0.2f, 0.0f}}, // dawn
    {17.5f, DAY_SKY, {0.08f, 0.1f, 0.22f}, {0.45f, 0.15f, 0.0f}}, // dusk
};

// Weather over the sky: colour x scale + lift.
struct SkyWeatherTint {
    float scale[3];
    float lift[3];
};
static const SkyWeatherTint g_SkyWeatherTints[WEATHER_COUNT] = {
    {{1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}},    // clear
    {{0.65f, 0.7f, 0.78f}, {0.0f, 0.0f, 0.0f}},  // rain
    {{0.5f, 0.5f, 0.5f}, {0.35f, 0.38f, 0.42f}}, // snow washes the sky out pale
    {{0.35f, 0.38f, 0.45f}, {0.0f, 0.0f, 0.0f}}, // storm
};

void computeSkyColor(float worldTime, int weather, float rgb[3]) {
    float hour = skyHour(worldTime);
    const float* base = (hour >= 6.5f && hour < 17.5f) ? DAY_SKY : NIGHT_SKY;
    for (int c = 0; c < 3; c++) rgb[c] = base[c];
    for (const SkyTwilight& twilight : g_SkyTwilights) {
        if (hour < twilight.startHour || hour >= twilight.startHour + 2.0f) continue;
        float p = (hour - twilight.startHour) * 0.5f;
        float s = std::sin(PI * p);
        for (int c = 0; c < 3; c++)
            rgb[c] = twilight.from[c] * (1.0f - p) + twilight.to[c] * p + twilight.glow[c] * s;
    }
    const SkyWeatherTint& tint = g_SkyWeatherTints[(weather >= 0 && weather < WEATHER_COUNT) ? weather : 0];
    for (int c = 0; c < 3; c++) rgb[c] = rgb[c] * tint.scale[c] + tint.lift[c];
}

// ---- Clouds --------------------------------------------------------------------------------

// The cloud row through the day as keyframes: between two keys colour and alpha blend
// linearly; before the first and after the last the clouds keep the night's look.
struct CloudKey {
    float hour;
    float rgba[4];
};
static const CloudKey g_CloudKeys[] = {
    {4.5f, {0.12f, 0.14f, 0.2f, 0.65f}},                                        // night
    {6.0f, {1.0f, 0.82f, 0.32f, 0.85f}},                                        // lit gold by the sunrise
    {7.5f, {1.0f, 1.0f, 1.0f, 0.85f}},                                          // day
    {16.5f, {1.0f, 1.0f, 1.0f, 0.85f}},   {18.0f, {1.0f, 0.78f, 0.28f, 0.85f}}, // sunset
    {19.5f, {0.12f, 0.14f, 0.2f, 0.65f}},                                       // night again
};
static const int CLOUD_KEY_COUNT = int(sizeof(g_CloudKeys) / sizeof(g_CloudKeys[0]));

void computeCloudColor(float worldTime, float rgba[4]) {
    float hour = skyHour(worldTime);
    const float* night = g_CloudKeys[0].rgba;
    for (int c = 0; c < 4; c++) rgba[c] = night[c];
    for (int k = 0; k + 1 < CLOUD_KEY_COUNT; k++) {
        const CloudKey& a = g_CloudKeys[k];
        const CloudKey& b = g_CloudKeys[k + 1];
        if (hour < a.hour || hour >= b.hour) continue;
        float t = (hour - a.hour) / (b.hour - a.hour);
        for (int c = 0; c < 4; c++) rgba[c] = a.rgba[c] + (b.rgba[c] - a.rgba[c]) * t;
    }
}

// ---- Sun and moon --------------------------------------------------------------------------

// A body p of the way across its arc: 110 units wide, scrolling at 92 % of the camera so it
// seems far away.
static void arcPosition(float p, float camX, float baseY, float rise, float* x, float* y) {
    *x = 0.92f * camX + (p - 0.5f) * 110.0f;
    *y = baseY + rise * std::sin(PI * p);
}

bool computeSunPosition(float worldTime, float camX, float* x, float* y) {
    float hour = skyHour(worldTime);
    if (hour < 5.0f || hour > 19.0f) return false;
    arcPosition((hour - 5.0f) / 14.0f, camX, 62.0f, 46.0f, x, y);
    return true;
}

bool computeMoonPosition(float worldTime, float camX, float* x, float* y) {
    // The moon is up from 17:30 to 06:30, so at dawn and dusk it shares the sky with the sun.
    float hour = skyHour(worldTime);
    float p;
    if (hour >= 17.5f)
        p = (hour - 17.5f) / 13.0f;
    else if (hour <= 6.5f)
        p = (hour + 6.5f) / 13.0f;
    else
        return false;
    arcPosition(p, camX, 60.0f, 44.0f, x, y);
    return true;
}

// ---- Drawing -------------------------------------------------------------------------------

static void drawQuad(float x0, float y0, float x1, float y1, float z) {
    glVertex3f(x0, y0, z);
    glVertex3f(x1, y0, z);
    glVertex3f(x1, y1, z);
    glVertex3f(x0, y1, z);
}

// A glowing body: a wide faint glow, then the disc just in front of it.
struct SkyBody {
    float glowHalf, glowRgba[4];
    float discHalf, discRgba[4];
};
static const SkyBody g_SunBody = {9.0f, {1.0f, 0.85f, 0.3f, 0.45f}, 4.8f, {1.0f, 0.98f, 0.65f, 0.95f}};
static const SkyBody g_MoonBody = {7.5f, {0.6f, 0.75f, 1.0f, 0.38f}, 3.8f, {0.92f, 0.95f, 1.0f, 0.95f}};

static void drawSkyBody(const SkyBody& body, float x, float y) {
    glBegin(GL_QUADS);
    glColor4fv(body.glowRgba);
    drawQuad(x - body.glowHalf, y - body.glowHalf, x + body.glowHalf, y + body.glowHalf, -50.0f);
    glColor4fv(body.discRgba);
    drawQuad(x - body.discHalf, y - body.discHalf, x + body.discHalf, y + body.discHalf, -49.9f);
    glEnd();
}

void renderBackgroundParallax() {
    float sky[3];
    computeSkyColor(g_WorldTime, g_CurrentWeather, sky);
    glClearColor(sky[0], sky[1], sky[2], 1.0f); // takes effect at the next frame's clear

    glDepthMask(GL_FALSE);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    float x, y;
    if (computeSunPosition(g_WorldTime, g_CamX, &x, &y)) drawSkyBody(g_SunBody, x, y);
    if (computeMoonPosition(g_WorldTime, g_CamX, &x, &y)) drawSkyBody(g_MoonBody, x, y);

    // Mountains: the sky's own colour, a little deeper, so they darken with it at night.
    glPushMatrix();
    glTranslatef(0.88f * g_CamX, 75.0f, -40.0f);
    glColor4f(0.7f * sky[0], 0.7f * sky[1], 0.8f * sky[2], 1.0f);
    glBegin(GL_TRIANGLES);
    for (int i = -10; i <= 10; i++) {
        glVertex3f(45.0f * i - 30.0f, -20.0f, 0.0f);
        glVertex3f(45.0f * i + 30.0f, -20.0f, 0.0f);
        glVertex3f(45.0f * i, 28.0f, 0.0f);
    }
    glEnd();
    glPopMatrix();

    // Clouds drift with the hour as well as with the camera.
    float cloud[4];
    computeCloudColor(g_WorldTime, cloud);
    glPushMatrix();
    glTranslatef(0.3f * g_CamX + 200.0f * g_WorldTime, 100.0f, -20.0f);
    glColor4fv(cloud);
    glBegin(GL_QUADS);
    for (int i = -8; i <= 8; i++) drawQuad(55.0f * i, 0.0f, 55.0f * i + 22.0f, 4.5f, 0.0f);
    glEnd();
    glPopMatrix();

    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glDepthMask(GL_TRUE);
}

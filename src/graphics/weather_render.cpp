// weather_render.cpp — draws the weather's drops, flakes, splashes and the lightning flash in
// the world's model view, from the pools environment/clock_weather.cpp keeps.
#include "graphics/weather_render.h"

#include <GL/gl.h>

#include "environment/clock_weather.h"

// Emits only the four corners, so the caller must already have a GL_QUADS batch open. halfSide is
// half an edge: a flake of size 1 passes 0.09 and comes out 0.18 wide.
static void drawSquare(float x, float y, float halfSide, float z) {
    glVertex3f(x - halfSide, y - halfSide, z);
    glVertex3f(x + halfSide, y - halfSide, z);
    glVertex3f(x + halfSide, y + halfSide, z);
    glVertex3f(x - halfSide, y + halfSide, z);
}

// Bounds are inclusive and reach further up than down: with camY 60, y from 44 to 78 passes.
static bool insideWeatherView(float x, float y, float camX, float camY) {
    return x >= camX - 25.0f && x <= camX + 25.0f && y >= camY - 16.0f && y <= camY + 18.0f;
}

void renderWeatherEffects(float camX, float camY) {
    if (!g_WeatherInitialized) return;
    // Snow must be strictly stronger to win, so equal strengths of 0.3 draw as rain; the two are
    // never drawn in the same frame.
    bool snowing = g_WeatherSnowStrength > g_WeatherRainStrength && g_WeatherSnowStrength > 0.01f;
    bool raining = !snowing && g_WeatherRainStrength > 0.01f;
    if (!snowing && !raining && !(g_LightningFlashTimer > 0.0f)) return;

    GLboolean blendWasOn = glIsEnabled(GL_BLEND);
    GLboolean textureWasOn = glIsEnabled(GL_TEXTURE_2D);
    GLboolean alphaTestWasOn = glIsEnabled(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_TEXTURE_2D);
    // The world passes leave the alpha test on; it would cut the fading splashes and the
    // last third of the flash short instead of letting them fade out.
    glDisable(GL_ALPHA_TEST);
    // With depth writes off, overlapping translucent shapes cannot cut each other out by depth.
    glDepthMask(GL_FALSE);

    const float z = 0.12f;
    if (snowing) {
        glBegin(GL_QUADS);
        for (const WeatherDrop& flake : g_WeatherDrops) {
            if (!flake.active || !insideWeatherView(flake.x, flake.y, camX, camY)) continue;
            glColor4f(0.96f, 0.98f, 1.0f, 0.88f * flake.alpha);
            drawSquare(flake.x, flake.y, 0.09f * flake.size, z);
        }
        glEnd();
    } else if (raining) {
        // Runs from 0.6 with no storm to 0.95 at storm strength 1.
        float streakAlpha = 0.6f + 0.35f * g_WeatherStormStrength;
        glLineWidth(1.8f);
        glBegin(GL_LINES);
        for (const WeatherDrop& drop : g_WeatherDrops) {
            if (!drop.active || !insideWeatherView(drop.x, drop.y, camX, camY)) continue;
            glColor4f(0.74f, 0.88f, 1.0f, streakAlpha * drop.alpha);
            glVertex3f(drop.x, drop.y, z);
            // The streak points along the velocity and lengthens with speed: vy = -20 puts its end
            // 0.44 below the drop.
            glVertex3f(drop.x + 0.022f * drop.vx, drop.y + 0.022f * drop.vy, z);
        }
        glEnd();
        glLineWidth(1.0f);
        glBegin(GL_QUADS);
        for (const WeatherSplash& splash : g_WeatherSplashes) {
            if (!splash.active || !insideWeatherView(splash.x, splash.y, camX, camY)) continue;
            // Fades linearly with age: 0.1 s into a 0.4 s lifetime leaves 75% of the splash's
            // alpha.
            glColor4f(0.8f, 0.92f, 1.0f, (1.0f - splash.age / splash.lifetime) * splash.alpha);
            drawSquare(splash.x, splash.y, 0.08f, z);
        }
        glEnd();
    }

    if (g_LightningFlashTimer > 0.0f) {
        // Half the flash time left gives 0.2; the cap below holds 0.4 if the timer exceeds
        // LIGHTNING_FLASH_SECONDS.
        float alpha = g_LightningFlashTimer / LIGHTNING_FLASH_SECONDS * 0.4f;
        glColor4f(0.92f, 0.96f, 1.0f, alpha < 0.4f ? alpha : 0.4f);
        glBegin(GL_QUADS);
        // Nearer the camera than the drops' 0.12, so the flash also covers them.
        glVertex3f(camX - 32.0f, camY - 20.0f, 0.15f);
        glVertex3f(camX + 32.0f, camY - 20.0f, 0.15f);
        glVertex3f(camX + 32.0f, camY + 20.0f, 0.15f);
        glVertex3f(camX - 32.0f, camY + 20.0f, 0.15f);
        glEnd();
    }

    glDepthMask(GL_TRUE);
    if (!blendWasOn) glDisable(GL_BLEND);
    if (textureWasOn) glEnable(GL_TEXTURE_2D);
    if (alphaTestWasOn) glEnable(GL_ALPHA_TEST);
    // The current colour persists in GL and would tint whatever is drawn next.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

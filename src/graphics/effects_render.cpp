// effects_render.cpp — draws the lying items (shadow, then the hovering item) and the
// particles of the effect pools in the world scene.
#include "graphics/effects_render.h"

#include <GL/gl.h>

#include <cmath>

#include "graphics/icons.h"
#include "world/effects.h"

// Both passes only read the pools and skip inactive slots. Particles go out as one quad batch,
// with the switched GL state restored afterwards; each item first gets its bobbed height, which
// places both the shadow and the item itself.
void renderParticles() {
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glBegin(GL_QUADS);
    for (const Particle& p : g_Particles) {
        if (!p.active) continue;
        glColor4f(p.r, p.g, p.b, 1.0f);
        glVertex3f(p.x - p.size, p.y - p.size, 0.02f);
        glVertex3f(p.x + p.size, p.y - p.size, 0.02f);
        glVertex3f(p.x + p.size, p.y + p.size, 0.02f);
        glVertex3f(p.x - p.size, p.y + p.size, 0.02f);
    }
    glEnd();
    glPopAttrib();
}

void renderDroppedItems() {
    for (const DroppedItem& it : g_DroppedItems) {
        if (!it.active) continue;
        // The sine swings the item between 0.04 and 0.20 above it.y.
        float yd = it.y + 0.12f + 0.08f * std::sin(3.5f * it.bobPhase);
        float ground = dropShadowGround(it.x, it.y);
        float h = yd - ground;
        // Outside this range only the shadow is dropped; the upper limit also keeps its alpha from
        // going negative.
        if (h >= 0.0f && h <= 3.5f) {
            // The shadow shrinks and fades with height: h = 1 gives a half-width of about 0.194
            // and alpha of about 0.27.
            float half = 0.22f * (1.0f - 0.12f * h);
            float gy = ground + 0.015f;
            // GL_COLOR_BUFFER_BIT is needed to restore the blend function, which GL_ENABLE_BIT
            // does not save.
            glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_ALPHA_TEST);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glColor4f(0.0f, 0.0f, 0.0f, (1.0f - h / 3.5f) * 0.38f);
            glBegin(GL_QUADS);
            glVertex3f(it.x - half, gy, 0.05f);
            glVertex3f(it.x + half, gy, 0.05f);
            glVertex3f(it.x + half, gy, -0.25f);
            glVertex3f(it.x - half, gy, -0.25f);
            glEnd();
            glPopAttrib();
        }
        renderDroppedItem3D(it.id, it.x, yd, it.spin);
    }
}

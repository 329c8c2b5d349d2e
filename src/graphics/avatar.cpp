// avatar.cpp — the player figure: a paper doll of lit rectangles at small depth offsets,
// with its animation, armour plates, the front arm and held item, and remote name plates.
#include "graphics/avatar.h"

#include "core/app_state.h"
#include "graphics/camera.h"
#include "environment/clock_weather.h"
#include "graphics/atlas.h"
#include "graphics/icons.h"
#include "graphics/world_render.h"
#include "items/items.h"
#include "combat/weapons.h"
#include "platform/platform.h"
#include "player/physics.h"
#include "player/player.h"
#include "text/text.h"
#include "world/blocks.h"
#include "world/upkeep.h"

#include <GL/gl.h>

#include <cmath>
#include <initializer_list>

float g_EntityRenderLight = 1.0f;

namespace {

//-----------------------------------------------------------------------------
// [SECTION] Drawing helpers
//-----------------------------------------------------------------------------

float s_Light = 1.0f; // the light factor every body colour is multiplied by

struct Colour {
    float r, g, b;
};

Colour scaled(Colour c, float k) {
    return {c.r * k, c.g * k, c.b * k};
}
Colour brighter(Colour c, float k) {
    return {std::fmin(c.r * k, 1.0f), std::fmin(c.g * k, 1.0f), std::fmin(c.b * k, 1.0f)};
}

void litColour(Colour c) {
    glColor4f(c.r * s_Light, c.g * s_Light, c.b * s_Light, 1.0f);
}

// An axis-aligned rectangle in the plane z as one primitive of `mode`.
void rectPrimitive(GLenum mode, float x0, float x1, float y0, float y1, float z) {
    glBegin(mode);
    glVertex3f(x0, y0, z);
    glVertex3f(x1, y0, z);
    glVertex3f(x1, y1, z);
    glVertex3f(x0, y1, z);
    glEnd();
}

// An axis-aligned rectangle of the figure, lit.
void rect(float x0, float x1, float y0, float y1, float z, Colour c) {
    litColour(c);
    rectPrimitive(GL_QUADS, x0, x1, y0, y1, z);
}

// A leg-shaped quad: its lower edge (at y0) slides by bottomShift, its upper edge (at y1)
// by topShift; a leg keeps its top still (a shear), boots and soles move whole.
void shearedRect(float x0, float x1, float y0, float y1, float z, float bottomShift, float topShift,
                 Colour c) {
    litColour(c);
    glBegin(GL_QUADS);
    glVertex3f(x0 + bottomShift, y0, z);
    glVertex3f(x1 + bottomShift, y0, z);
    glVertex3f(x1 + topShift, y1, z);
    glVertex3f(x0 + topShift, y1, z);
    glEnd();
}

void triangle(float ax, float ay, float bx, float by, float cx, float cy, float z, Colour c) {
    litColour(c);
    glBegin(GL_TRIANGLES);
    glVertex3f(ax, ay, z);
    glVertex3f(bx, by, z);
    glVertex3f(cx, cy, z);
    glEnd();
}

// A rectangle of the figure as data: x range, y range, depth, colour.
struct Part {
    float x0, x1, y0, y1, z;
    Colour c;
};

template <int N> void drawParts(const Part (&parts)[N]) {
    for (const Part& p : parts) rect(p.x0, p.x1, p.y0, p.y1, p.z, p.c);
}

//-----------------------------------------------------------------------------
// [SECTION] Body tables
//-----------------------------------------------------------------------------

const Part g_TorsoParts[] = {
    {-0.3f, 0.3f, 0.45f, 1.25f, 0.0f, {0.22f, 0.46f, 0.9f}},     // torso
    {-0.3f, -0.2f, 0.45f, 1.25f, 0.01f, {0.16f, 0.34f, 0.7f}},   // torso shade
    {-0.3f, 0.3f, 0.45f, 0.6f, 0.02f, {0.32f, 0.18f, 0.08f}},    // belt
    {-0.08f, 0.08f, 0.46f, 0.59f, 0.03f, {0.98f, 0.86f, 0.22f}}, // buckle
    {-0.02f, 0.02f, 0.49f, 0.56f, 0.035f, {0.3f, 0.18f, 0.08f}}, // buckle centre
    {0.18f, 0.28f, 0.47f, 0.62f, 0.03f, {0.42f, 0.26f, 0.14f}},  // pouch
};
const Part g_HeadParts[] = {
    {-0.25f, 0.25f, 1.25f, 1.7f, 0.0f, {0.98f, 0.82f, 0.7f}},     // head
    {-0.2f, 0.2f, 1.25f, 1.3f, 0.01f, {0.9f, 0.74f, 0.62f}},      // neck shade
    {-0.28f, 0.28f, 1.55f, 1.8f, 0.015f, {0.36f, 0.2f, 0.1f}},    // hair cap
    {-0.32f, -0.25f, 1.48f, 1.68f, 0.015f, {0.36f, 0.2f, 0.1f}},  // hair at the back
    {-0.28f, 0.28f, 1.56f, 1.66f, 0.025f, {0.85f, 0.22f, 0.2f}},  // headband
    {-0.34f, -0.28f, 1.48f, 1.62f, 0.025f, {0.85f, 0.22f, 0.2f}}, // headband tail
    {-0.3f, -0.26f, 1.55f, 1.63f, 0.03f, {0.98f, 0.85f, 0.25f}},  // headband knot
    {-0.06f, 0.12f, 1.52f, 1.62f, 0.028f, {0.48f, 0.28f, 0.15f}}, // fringe
    {0.06f, 0.19f, 1.38f, 1.5f, 0.03f, {0.96f, 0.98f, 1.0f}},     // eye white
    {0.09f, 0.18f, 1.38f, 1.49f, 0.035f, {0.1f, 0.12f, 0.2f}},    // pupil
    {0.13f, 0.17f, 1.44f, 1.48f, 0.04f, {1, 1, 1}},               // eye glint
    {0.05f, 0.2f, 1.51f, 1.54f, 0.035f, {0.3f, 0.16f, 0.08f}},    // eyebrow
    {0.08f, 0.18f, 1.31f, 1.36f, 0.02f, {0.96f, 0.65f, 0.58f}},   // mouth
};

// A leg with its boot and sole; x ranges are those of the leg, boot and sole.
struct Leg {
    float legX0, legX1, bootX0, bootX1, soleX0, soleX1;
    Colour leg, boot;
};
const Leg g_BackLeg = {
    -0.22f, -0.05f, -0.23f, -0.04f, -0.24f, -0.03f, {0.16f, 0.2f, 0.38f}, {0.35f, 0.2f, 0.1f}};
const Leg g_FrontLeg = {0.05f, 0.22f, 0.04f, 0.23f, 0.03f, 0.24f, {0.2f, 0.25f, 0.46f}, {0.4f, 0.24f, 0.12f}};
const Colour SOLE = {0.12f, 0.08f, 0.05f};

struct TierColours {
    Colour main, light;
};
const TierColours g_TierColours[6] = {
    {{0, 0, 0}, {0, 0, 0}},
    {{0.65f, 0.42f, 0.22f}, {0.78f, 0.55f, 0.32f}}, // wood
    {{0.6f, 0.62f, 0.65f}, {0.75f, 0.77f, 0.8f}},   // stone
    {{0.86f, 0.88f, 0.92f}, {0.98f, 0.99f, 1.0f}},  // iron
    {{1.0f, 0.82f, 0.2f}, {1.0f, 0.95f, 0.45f}},    // gold
    {{0.22f, 0.86f, 0.96f}, {0.65f, 0.98f, 1.0f}},  // diamond
};

//-----------------------------------------------------------------------------
// [SECTION] Body, legs and armour
//-----------------------------------------------------------------------------

void drawLeg(const Leg& leg, float d, int leggingsTier, int bootsTier) {
    shearedRect(leg.legX0, leg.legX1, 0.12f, 0.45f, 0.0f, d, 0.0f, leg.leg);
    shearedRect(leg.bootX0, leg.bootX1, 0.03f, 0.14f, 0.01f, d, d, leg.boot);
    shearedRect(leg.soleX0, leg.soleX1, 0.0f, 0.03f, 0.015f, d, d, SOLE);
    if (leggingsTier) {
        // The plate follows the leg's shear; the knee band sits at 40 % of the way down.
        const TierColours& t = g_TierColours[leggingsTier];
        float knee = d * 0.55f;
        shearedRect(leg.legX0 - 0.01f, leg.legX1 + 0.01f, 0.13f, 0.45f, 0.005f, d, 0.0f, t.main);
        shearedRect(leg.legX0 - 0.01f, leg.legX1 + 0.01f, 0.26f, 0.29f, 0.006f, knee, knee * 0.9f, t.light);
    }
    if (bootsTier) {
        const TierColours& t = g_TierColours[bootsTier];
        shearedRect(leg.bootX0 - 0.005f, leg.bootX1 + 0.005f, 0.03f, 0.16f, 0.017f, d, d, t.main);
        shearedRect(leg.soleX0, leg.soleX1, 0.0f, 0.035f, 0.018f, d, d, scaled(t.main, 0.85f));
        shearedRect(leg.bootX0, leg.bootX1, 0.13f, 0.16f, 0.019f, d, d, t.light); // top rim
    }
}

// Armour plates lie between the body's details (up to 0.035) and the front arm (0.04).
void drawTorsoAndHead(int chestTier, int helmetTier) {
    drawParts(g_TorsoParts);
    triangle(-0.09f, 1.25f, 0.09f, 1.25f, 0.0f, 1.05f, 0.02f, {0.92f, 0.9f, 0.85f}); // collar
    if (chestTier) {
        const TierColours& t = g_TierColours[chestTier];
        rect(-0.31f, 0.31f, 0.54f, 1.26f, 0.036f, t.main);
        rect(-0.31f, -0.22f, 0.54f, 1.26f, 0.037f, scaled(t.main, 0.85f)); // back side strip
        rect(0.24f, 0.31f, 0.54f, 1.26f, 0.037f, t.light);                 // front side strip
        rect(-0.12f, 0.12f, 1.1f, 1.26f, 0.0375f, scaled(t.light, 0.95f)); // neck guard
        rect(-0.02f, 0.02f, 0.6f, 1.08f, 0.038f, t.light);                 // centre ridge
    }
    drawParts(g_HeadParts);
    if (!helmetTier) return;
    const TierColours& t = g_TierColours[helmetTier];
    rect(-0.29f, 0.28f, 1.54f, 1.83f, 0.036f, t.main);                 // cap plate
    rect(-0.32f, -0.22f, 1.25f, 1.58f, 0.037f, scaled(t.main, 0.85f)); // back guard
    rect(-0.22f, 0.22f, 1.83f, 1.87f, 0.037f, t.light);                // top ridge
    rect(-0.27f, 0.28f, 1.52f, 1.58f, 0.038f, scaled(t.light, 0.95f)); // visor band
    if (helmetTier == TIER_GOLD) {
        for (float cx : {-0.18f, 0.0f, 0.18f})
            triangle(cx - 0.06f, 1.86f, cx + 0.06f, 1.86f, cx, cx == 0.0f ? 1.98f : 1.94f, 0.037f, t.main);
        rect(-0.03f, 0.03f, 1.62f, 1.7f, 0.039f, {0.9f, 0.12f, 0.2f}); // gem
    } else if (helmetTier == TIER_DIAMOND) {
        // A faceted crest above the visor.
        triangle(0.02f, 1.87f, 0.14f, 1.87f, 0.08f, 1.97f, 0.037f, t.light);
        triangle(0.02f, 1.87f, 0.14f, 1.87f, 0.08f, 1.8f, 0.039f, scaled(t.main, 0.85f));
    }
}

// The offhand arm hanging from its pivot, already rotated; chestTier tints the sleeve.
void drawBackArm(int chestTier, int offhandItemId) {
    if (chestTier) {
        const TierColours& t = g_TierColours[chestTier];
        rect(-0.07f, 0.07f, -0.28f, 0.02f, 0.0f, scaled(t.main, 0.75f));
        rect(-0.08f, 0.08f, -0.28f, -0.24f, 0.002f, scaled(t.light, 0.75f)); // cuff band
    } else {
        rect(-0.07f, 0.07f, -0.28f, 0.02f, 0.0f, {0.14f, 0.3f, 0.6f});
    }
    rect(-0.06f, 0.06f, -0.38f, -0.28f, 0.0f, {0.82f, 0.68f, 0.56f});
    if (offhandItemId == BLOCK_TORCH && g_AtlasTex) {
        AtlasUV uv = getTileUV(getBlockTile(BLOCK_TORCH));
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, g_AtlasTex);
        glColor4f(1, 1, 1, 1); // a flame lights itself
        glBegin(GL_QUADS);
        glTexCoord2f(uv.u0, uv.v0);
        glVertex3f(-0.12f, -0.46f, 0.005f);
        glTexCoord2f(uv.u1, uv.v0);
        glVertex3f(0.12f, -0.46f, 0.005f);
        glTexCoord2f(uv.u1, uv.v1);
        glVertex3f(0.12f, -0.22f, 0.005f);
        glTexCoord2f(uv.u0, uv.v1);
        glVertex3f(-0.12f, -0.22f, 0.005f);
        glEnd();
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_TEXTURE_2D);
    } else if (offhandItemId == ITEM_SHIELD) {
        glPushMatrix();
        glTranslatef(0.04f, -0.26f, -0.02f);
        rect(-0.16f, 0.16f, -0.22f, 0.14f, 0.0f, {0.5f, 0.52f, 0.58f});    // rim
        rect(-0.13f, 0.13f, -0.19f, 0.11f, 0.002f, {0.55f, 0.38f, 0.2f});  // planks
        rect(-0.03f, 0.03f, -0.07f, -0.01f, 0.004f, {0.85f, 0.86f, 0.9f}); // boss
        glPopMatrix();
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Front arm and held items (drawn unlit, in the hand's frame)
//-----------------------------------------------------------------------------

void flatRect(float x0, float x1, float y0, float y1, float z, Colour c) {
    glColor4f(c.r, c.g, c.b, 1.0f);
    rectPrimitive(GL_QUADS, x0, x1, y0, y1, z);
}

void flatPolygon(const float (*points)[2], int count, float z, Colour c) {
    glColor4f(c.r, c.g, c.b, 1.0f);
    glBegin(GL_POLYGON);
    for (int i = 0; i < count; ++i) glVertex3f(points[i][0], points[i][1], z);
    glEnd();
}

void flatLine(float x0, float y0, float x1, float y1, float z, float width, Colour c) {
    glLineWidth(width);
    glColor4f(c.r, c.g, c.b, 1.0f);
    glBegin(GL_LINES);
    glVertex3f(x0, y0, z);
    glVertex3f(x1, y1, z);
    glEnd();
    glLineWidth(1.0f);
}

void flatPoint(float x, float y, float z, float size, Colour c) {
    glPointSize(size);
    glColor4f(c.r, c.g, c.b, 1.0f);
    glBegin(GL_POINTS);
    glVertex3f(x, y, z);
    glEnd();
    glPointSize(1.0f);
}

void drawHeldTool(const ToolDef& tool) {
    Colour k = {tool.color[0], tool.color[1], tool.color[2]};
    flatRect(-0.03f, 0.03f, -0.12f, 0.46f, 0.0f, {0.55f, 0.36f, 0.18f});
    switch (tool.type) {
        case TOOL_PICKAXE: {
            static const float head[4][2] = {{-0.24f, 0.38f}, {0.24f, 0.38f}, {0.2f, 0.48f}, {-0.2f, 0.48f}};
            flatPolygon(head, 4, 0.002f, k);
            Colour edge = {std::fmin(k.r + 0.3f, 1.0f), std::fmin(k.g + 0.3f, 1.0f),
                           std::fmin(k.b + 0.3f, 1.0f)};
            flatLine(-0.2f, 0.48f, 0.2f, 0.48f, 0.003f, 2.2f, edge);
            break;
        }
        case TOOL_AXE: {
            static const float blade[4][2] = {{0.02f, 0.3f}, {0.26f, 0.26f}, {0.28f, 0.48f}, {0.02f, 0.46f}};
            flatPolygon(blade, 4, 0.002f, k);
            flatRect(-0.12f, 0.02f, 0.36f, 0.44f, 0.002f, scaled(k, 0.75f));
            flatLine(0.26f, 0.26f, 0.28f, 0.48f, 0.003f, 2.0f, {1, 1, 1});
            break;
        }
        case TOOL_SWORD: {
            static const float blade[5][2] = {
                {-0.05f, 0.08f}, {0.05f, 0.08f}, {0.04f, 0.62f}, {0.0f, 0.72f}, {-0.04f, 0.62f}};
            flatPolygon(blade, 5, 0.002f, k);
            flatRect(-0.14f, 0.14f, 0.02f, 0.08f, 0.003f, {0.95f, 0.82f, 0.22f});
            flatLine(0.0f, 0.1f, 0.0f, 0.68f, 0.003f, 1.8f, {1, 1, 1});
            break;
        }
        case TOOL_SHOVEL: {
            static const float blade[5][2] = {
                {-0.1f, 0.38f}, {0.1f, 0.38f}, {0.08f, 0.58f}, {0.0f, 0.66f}, {-0.08f, 0.58f}};
            flatPolygon(blade, 5, 0.002f, k);
            break;
        }
        default: break;
    }
}

void drawHeldBlock(int id) {
    const float* c = g_BlockDefs[id].color;
    Colour base = {c[0], c[1], c[2]};
    flatRect(-0.11f, 0.11f, 0.0f, 0.22f, 0.0f, base);
    Colour edge = brighter(base, 1.3f);
    glLineWidth(1.5f);
    glColor4f(edge.r, edge.g, edge.b, 1.0f);
    rectPrimitive(GL_LINE_LOOP, -0.11f, 0.11f, 0.0f, 0.22f, 0.002f);
    glLineWidth(1.0f);
}

// The bow in its own frame: the arrow points along +x, the limbs bend back from the grip.
void drawHeldBow(float draw) {
    flatRect(-0.04f, 0.04f, -0.05f, 0.05f, 0.003f, {0.28f, 0.16f, 0.08f});
    const Colour limb = {0.58f, 0.36f, 0.16f};
    float pull = 0.24f * draw;
    for (float side : {1.0f, -1.0f}) {
        glLineWidth(3.0f);
        glColor4f(limb.r, limb.g, limb.b, 1.0f);
        glBegin(GL_LINE_STRIP);
        for (int i = 0; i <= 6; ++i) {
            float t = float(i) / 6.0f;
            glVertex3f(-0.12f * t * t, side * (0.05f + 0.33f * t), 0.002f);
        }
        glEnd();
        flatPoint(-0.12f, side * 0.38f, 0.003f, 3.0f, {0.92f, 0.9f, 0.85f});
    }
    glLineWidth(2.0f);
    glColor4f(0.95f, 0.95f, 0.98f, 1.0f);
    glBegin(GL_LINE_STRIP);
    glVertex3f(-0.12f, 0.38f, 0.001f);
    glVertex3f(-0.12f - pull, 0.0f, 0.001f);
    glVertex3f(-0.12f, -0.38f, 0.001f);
    glEnd();
    glLineWidth(1.0f);
    if (draw <= 0.0f) return;
    float nock = -0.12f - pull;
    flatLine(nock, 0.0f, 0.42f, 0.0f, 0.004f, 2.2f, {0.68f, 0.48f, 0.25f});
    static const float head[3][2] = {{0.42f, 0.04f}, {0.52f, 0.0f}, {0.42f, -0.04f}};
    flatPolygon(head, 3, 0.005f, {0.88f, 0.9f, 0.95f});
    flatLine(nock, 0.0f, nock + 0.06f, 0.04f, 0.005f, 1.5f, {1, 1, 1});
    flatLine(nock, 0.0f, nock + 0.06f, -0.04f, 0.005f, 1.5f, {1, 1, 1});
    if (draw >= 1.0f) flatPoint(0.52f, 0.0f, 0.006f, 4.0f, {1.0f, 0.95f, 0.35f});
}

bool s_BombLit; // the local figure is charging the bomb it holds

void drawHeldStickyBomb() {
    glColor4f(0.22f, 0.24f, 0.28f, 1.0f);
    glBegin(GL_TRIANGLE_FAN);
    glVertex3f(0, 0, 0.0f);
    for (int k = 0; k <= 12; ++k) {
        float t = 2.0f * float(M_PI) * float(k) / 12.0f;
        glVertex3f(0.12f * std::cos(t), 0.12f * std::sin(t), 0.0f);
    }
    glEnd();
    static const float gel[4][2] = {{-0.06f, 0.05f}, {0.06f, 0.06f}, {-0.05f, -0.06f}, {0.05f, -0.05f}};
    for (const auto& p : gel) flatPoint(p[0], p[1], 0.002f, 4.0f, {0.25f, 0.88f, 0.45f});
    flatLine(0.0f, 0.12f, 0.03f, 0.19f, 0.002f, 2.0f, {0.65f, 0.5f, 0.3f});
    if (!s_BombLit) return;
    // The lit fuse: a spark that flickers between yellow and orange at the fuse's end.
    float flicker = 0.5f + 0.5f * std::sin(float(platformTicks()) * 0.045f);
    flatPoint(0.03f, 0.19f, 0.004f, 5.0f, {1.0f, 0.55f + 0.4f * flicker, 0.15f});
}

// Other items (armour, foods, buckets, arrows, stick, gel, a shield in the main hand) are
// held as their icon, so nothing ever sits invisibly in the hand.
void drawHeldIcon(int id) {
    glPushMatrix();
    glTranslatef(-0.14f, 0.3f, 0.0f);
    glScalef(0.28f, -0.28f, 1.0f);
    drawInventoryItemIcon(0, 0, 1, id);
    glPopMatrix();
}

// The front arm's angle over a swing: wind-up, strike, recovery (degrees, + raises it).
float swingAngle(float t) {
    if (t < 0.2f) return 130.0f * (t / 0.2f);
    if (t < 0.65f) {
        float u = (t - 0.2f) / 0.45f;
        return 130.0f - 160.0f * u * (2.0f - u);
    }
    return -30.0f * (1.0f - (t - 0.65f) / 0.35f);
}

void drawSweepArc(float swingTimer) {
    if (swingTimer < 0.18f || swingTimer > 0.7f) return;
    // The trail from the top of the wind-up down to where the arm is now.
    float from = swingAngle(0.2f), to = swingAngle(swingTimer);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBegin(GL_TRIANGLE_STRIP);
    for (int i = 0; i <= 12; ++i) {
        float t = float(i) / 12.0f;
        float a = (from + (to - from) * t - 90.0f) * float(M_PI) / 180.0f;
        glColor4f(0.8f, 0.9f, 1.0f, 0.45f * t);
        glVertex3f(0.55f * std::cos(a), 0.55f * std::sin(a), 0.06f);
        glVertex3f(0.85f * std::cos(a), 0.85f * std::sin(a), 0.06f);
    }
    glEnd();
}

int s_ChestTier; // the figure's chestplate tier while its front arm is drawn

// The aim of the local bow from the shoulder toward the pointer, degrees in -60..60.
float bowAimDegrees(bool facingRight) {
    float wx, wy;
    screenToWorld(g_MouseScreenX, g_MouseScreenY, &wx, &wy);
    float dir = facingRight ? 1.0f : -1.0f;
    float sx = g_Player.x + 0.18f * dir, sy = g_Player.y + 1.05f;
    float a = std::atan2(wy - sy, (wx - sx) * dir) * 180.0f / float(M_PI);
    return std::fmax(-60.0f, std::fmin(60.0f, a));
}

float s_BowDraw; // the local bow's draw while the figure is drawn, else 0

// A remote player's name above the head on a dark plate, with a health bar under it.
void drawNamePlate(float x, float y, const char* name, float health, float maxHealth) {
    const float textHeight = 0.2f, plateHeight = 0.28f;
    // The plate is laid out at 0.2 units of text and drawn at the readable size, its foot
    // staying just above the head.
    const float grow = namePlateTextHeight() / textHeight;
    FontCacheEntry* entry = getOrCreateFontEntry(name, 32, 1);
    float unitsPerPixel = entry ? textHeight / float(entry->height - 2 * TEXT_MARGIN) : 0.0f;
    float textWidth = entry ? float(entry->width) * unitsPerPixel : 0.0f;
    float half = std::fmax(0.6f, textWidth / 2.0f + 0.1f);
    glPushMatrix();
    glTranslatef(x, y + 2.04f + 0.26f * grow, 0.08f);
    glScalef(grow, grow, 1.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.06f, 0.08f, 0.12f, 0.85f);
    rectPrimitive(GL_QUADS, -half, half, -plateHeight / 2, plateHeight / 2, 0.0f);
    glLineWidth(1.5f);
    glColor4f(0.45f, 0.6f, 0.85f, 1.0f);
    rectPrimitive(GL_LINE_LOOP, -half, half, -plateHeight / 2, plateHeight / 2, 0.001f);
    glLineWidth(1.0f);
    if (entry && entry->texture) {
        // The string's texture, its margin included, centred on the plate.
        float w = float(entry->width) * unitsPerPixel, h = float(entry->height) * unitsPerPixel;
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, entry->texture);
        glColor4f(1, 1, 1, 1);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 1);
        glVertex3f(-w / 2, -h / 2, 0.002f);
        glTexCoord2f(1, 1);
        glVertex3f(w / 2, -h / 2, 0.002f);
        glTexCoord2f(1, 0);
        glVertex3f(w / 2, h / 2, 0.002f);
        glTexCoord2f(0, 0);
        glVertex3f(-w / 2, h / 2, 0.002f);
        glEnd();
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_TEXTURE_2D);
    }
    float ratio = maxHealth > 0 ? std::fmax(0.0f, std::fmin(health / maxHealth, 1.0f)) : 0.0f;
    Colour bar = ratio < 0.5f ? Colour{0.95f, 0.3f, 0.25f} : Colour{0.3f, 0.9f, 0.35f};
    flatRect(-0.6f, 0.6f, -0.26f, -0.18f, 0.0f, {0.1f, 0.1f, 0.12f});
    flatRect(-0.6f, -0.6f + 1.2f * ratio, -0.26f, -0.18f, 0.001f, bar);
    glPopMatrix();
}

} // namespace

float namePlateTextHeight() {
    float h = g_WindowHeight > 0 ? float(g_WindowHeight) : 720.0f;
    float w = g_WindowWidth > 0 ? float(g_WindowWidth) : 1280.0f;
    float halfHeight = CAMERA_DISTANCE * viewZoomFactor(g_ViewZoomPreset) * 0.52056706f; // tan(27.5°)
    float pixelsPerUnit = h / (2.0f * halfHeight);
    float wanted = 20.0f * computeUiScale(int(w), int(h), g_UIScaleLevel) / pixelsPerUnit;
    return std::fmax(0.2f, wanted);
}

int avatarArmorTier(int id) {
    const ArmorDef* armor = getArmorDef(id);
    return armor && armor->tier >= TIER_WOOD && armor->tier <= TIER_DIAMOND ? armor->tier : 0;
}

void renderInHandTool(int heldItemId, float swingTimer, bool isSwinging, bool facingRight) {
    bool aiming = heldItemId == ITEM_BOW && s_BowDraw > 0.0f;
    float angle = 0.0f;
    if (aiming)
        angle = 90.0f + bowAimDegrees(facingRight);
    else if (isSwinging)
        angle = swingAngle(swingTimer);
    glPushMatrix();
    glTranslatef(0.18f, 1.05f, 0.04f);
    if (isSwinging && !aiming) drawSweepArc(swingTimer);
    glRotatef(angle, 0, 0, 1);
    Colour sleeve = {0.2f, 0.42f, 0.78f}, cuff = {0.14f, 0.3f, 0.58f};
    if (s_ChestTier) {
        // A shade darker than the plate, so the arm still reads in front of the chest.
        sleeve = scaled(g_TierColours[s_ChestTier].main, 0.82f);
        cuff = g_TierColours[s_ChestTier].light;
    }
    const Colour skin = {0.98f, 0.82f, 0.7f};
    rect(-0.085f, 0.085f, -0.22f, 0.04f, 0.0f, sleeve);
    rect(-0.09f, 0.09f, -0.25f, -0.22f, 0.001f, cuff);
    rect(-0.07f, 0.07f, -0.34f, -0.25f, 0.0f, skin);
    rect(-0.075f, 0.075f, -0.42f, -0.34f, 0.001f, {0.38f, 0.22f, 0.12f});
    rect(-0.065f, 0.065f, -0.45f, -0.42f, 0.0f, skin);

    glTranslatef(0.0f, -0.38f, 0.02f);
    if (const ToolDef* tool = getToolDef(heldItemId)) {
        glRotatef(-45, 0, 0, 1);
        drawHeldTool(*tool);
    } else if (isBlockId(heldItemId)) {
        glRotatef(-45, 0, 0, 1);
        drawHeldBlock(heldItemId);
    } else if (heldItemId == ITEM_BOW) {
        glRotatef(aiming ? -90.0f : -45.0f, 0, 0, 1);
        drawHeldBow(s_BowDraw);
    } else if (heldItemId == ITEM_STICKY_BOMB) {
        glRotatef(-15, 0, 0, 1);
        drawHeldStickyBomb();
    } else if (heldItemId > 0) {
        drawHeldIcon(heldItemId);
    }
    glPopMatrix();
}

void renderCharacterAvatar(float x, float y, bool facingRight, float walkPhase, bool isSwinging,
                           float swingTimer, int heldItemId, int offhandItemId, const int armour[4],
                           const char* name, float health, float maxHealth, bool isLocal, float fallen) {
    glDisable(GL_TEXTURE_2D);
    s_Light = std::fmax(0.24f, getMobSpawnLightLevel(int(std::floor(x)), int(std::floor(y + 1.0f))));
    g_EntityRenderLight = s_Light;
    int tiers[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4 && armour; ++i) tiers[i] = avatarArmorTier(armour[i]);
    s_ChestTier = tiers[1];
    s_BowDraw = isLocal && g_Player.isDrawingBow ? g_Player.bowCharge : 0.0f;

    glPushMatrix();
    glTranslatef(x, y, 0);
    if (!facingRight) glScalef(-1, 1, 1);
    float tip = isLocal ? (g_Player.isDead ? std::fmin(g_Player.deathFall / 0.8f, 1.0f) : 0.0f)
                        : std::fmax(0.0f, std::fmin(fallen, 1.0f));
    if (tip > 0.0f) glRotatef(tip * 90.0f, 0, 0, 1);

    // Back arm.
    float backAngle = -18.0f * std::sin(walkPhase);
    if (isSwinging && offhandItemId != ITEM_SHIELD) backAngle = -25.0f * swingTimer;
    if (offhandItemId == BLOCK_TORCH) backAngle = 26.0f;
    if (offhandItemId == ITEM_SHIELD) backAngle = 36.0f;
    if (heldItemId == ITEM_BOW && s_BowDraw > 0.0f) {
        backAngle = 75.0f * std::fmin(s_BowDraw, 1.0f);
        if (s_BowDraw >= 1.0f) backAngle += 1.5f * std::sin(float(platformTicks()) * 0.05f);
    }
    glPushMatrix();
    glTranslatef(-0.14f, 1.05f, -0.04f);
    glRotatef(backAngle, 0, 0, 1);
    drawBackArm(tiers[1], offhandItemId);
    glPopMatrix();

    // Legs: a shear of the lower points, fixed mid-stride in the air for the local player.
    float backShift, frontShift;
    if (isLocal && !g_Player.onGround) {
        backShift = 0.24f;
        frontShift = -0.22f;
    } else {
        float d = std::sin(walkPhase) * 0.18f * (isLocal ? g_LegIdleBlend : 1.0f);
        backShift = d;
        frontShift = -d;
    }
    drawLeg(g_BackLeg, backShift, tiers[2], tiers[3]);
    drawLeg(g_FrontLeg, frontShift, tiers[2], tiers[3]);

    // Charging a sticky bomb, the upper body leans back from the hip for the throw.
    bool leaning = isLocal && g_StickyBombCharging && heldItemId == ITEM_STICKY_BOMB;
    s_BombLit = leaning;
    if (leaning) {
        glPushMatrix();
        glTranslatef(0.0f, 0.45f, 0.0f);
        glRotatef(-6.0f * std::fmin(g_StickyBombCharge, 1.0f), 0, 0, 1);
        glTranslatef(0.0f, -0.45f, 0.0f);
    }
    drawTorsoAndHead(tiers[1], tiers[0]);
    renderInHandTool(heldItemId, swingTimer, isSwinging, facingRight);
    if (leaning) glPopMatrix();
    glPopMatrix();

    if (!isLocal && name && name[0]) drawNamePlate(x, y, name, health, maxHealth);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
}

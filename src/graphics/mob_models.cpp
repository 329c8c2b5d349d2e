// mob_models.cpp — the mobs as flat coloured shapes in their own plane (the spider as shaded
// boxes), animated by each mob's clocks and state; health bars; arrows and bombs in flight.
//
// Index: [SECTION] drawing helpers · slimes · bat · zombie · farm animals · rabbit ·
// skeletons · spider · ghost · frame · projectiles
#include "graphics/mob_models.h"

#include <GL/gl.h>

#include <cmath>
#include <iterator>
#include <initializer_list>
#include <utility>

#include "core/app_state.h"
#include "graphics/camera.h"
#include "graphics/atlas.h"
#include "combat/weapons.h"
#include "mobs/mobs.h"
#include "world/ids.h"

namespace {

// ---- [SECTION] drawing helpers ---------------------------------------------------------------

struct Rgb {
    // Channels are plain floats and may pass 1: brightening a colour by 1.2 for a top face can do
    // so, and that code clamps the result itself.
    float r, g, b;
};
struct Pt {
    float x, y;
};

// renderMobs sets this pair for each mob before drawing it, and lit() and box() read it, so a
// drawing helper never needs the mob itself to shade its parts.
float s_Light = 1.0f; // light of the mob being drawn
float s_Flash = 0.0f; // its hurt tint 0..1

const Rgb TIER_COLOURS[5] = {
    {1, 1, 1}, {0.58f, 0.38f, 0.22f}, {0.85f, 0.88f, 0.92f}, {1.0f, 0.84f, 0.0f}, {0.25f, 0.92f, 0.95f},
};
// Tiers 1 to 4 pick their own colour. Tier 0, negative values and anything above 4 fall back to
// the white entry 0, so a bad tier can't read past the table.
Rgb tierColour(int tier) {
    return TIER_COLOURS[(tier >= 1 && tier <= 4) ? tier : 0];
}

// Fades the lit colour out as a flat red (1, 0.25, 0.25) fades in. White at light 0.4 and flash
// 0.5 gives k = 0.2, so red is 0.2 + 0.5 = 0.7 and green 0.2 + 0.125 = 0.325. At flash 1 the
// part's own colour and the light drop out entirely, so a hurt mob shows equally red in the dark.
Rgb litColour(Rgb c, float light, float flash) {
    float k = light * (1.0f - flash);
    return {c.r * k + flash, c.g * k + 0.25f * flash, c.b * k + 0.25f * flash};
}
void lit(Rgb c, float alpha = 1.0f) {
    Rgb o = litColour(c, s_Light, s_Flash);
    glColor4f(o.r, o.g, o.b, alpha);
}
// Skips the mob's light and hurt tint, which keeps eyes, glowing cracks and health bars readable
// in the dark. Callers that want daylight on such a colour scale it themselves, as the mob arrows
// do.
void unlit(Rgb c, float alpha = 1.0f) {
    glColor4f(c.r, c.g, c.b, alpha);
}
Rgb scaled(Rgb c, float k) {
    return {c.r * k, c.g * k, c.b * k};
}

// Every model is drawn as one run of triangles: the nested transforms (a mob's place and
// mirror, a slime's squash, a bat's wing, a sheep's head) are applied here on the CPU, so
// the driver sees a few large batches instead of a few thousand small primitives.
struct Xform {
    // A 2x2 matrix plus an offset. Depth is only ever shifted, so scaling, mirroring or rotating a
    // part never changes its layer order.
    float a, b, c, d; // x' = a x + b y + tx, y' = c x + d y + ty
    float tx, ty, tz; // z' = z + tz
};
constexpr Xform IDENTITY = {1, 0, 0, 1, 0, 0, 0};
// The transform is applied to each vertex as it is emitted, so it can change in the middle of an
// open triangle run without ending the batch.
Xform s_Xf = IDENTITY;
// The models nest two deep at most: the push renderMobs makes around each model, and one more
// inside it for a wing, a head or a spider's leg segment.
Xform s_XfStack[8];
int s_XfDepth = 0;
bool s_TrisOpen = false; // a glBegin(GL_TRIANGLES) is open

void pushXf() {
    if (s_XfDepth < 8) s_XfStack[s_XfDepth++] = s_Xf;
}
void popXf() {
    if (s_XfDepth > 0) s_Xf = s_XfStack[--s_XfDepth];
}
// The offset is taken in local axes, through the current matrix. On a mirrored mob (a = -1) moving
// the head by x = 0.06 therefore shifts it by -0.06 in the world, which is still forwards for that
// mob.
void translateXf(float x, float y, float z = 0.0f) {
    s_Xf.tx += s_Xf.a * x + s_Xf.b * y;
    s_Xf.ty += s_Xf.c * x + s_Xf.d * y;
    s_Xf.tz += z;
}
// Scales the matrix columns and leaves tx and ty alone, so the shape grows or mirrors about its
// current local origin rather than about the world's.
void scaleXf(float sx, float sy) {
    s_Xf.a *= sx, s_Xf.c *= sx;
    s_Xf.b *= sy, s_Xf.d *= sy;
}
// Turns counterclockwise about the current local origin, so callers translate to the pivot first.
// The copy is needed because each pair of new columns is computed from both old ones.
void rotateXf(float degrees) {
    float r = degrees * float(M_PI) / 180.0f, cs = std::cos(r), sn = std::sin(r);
    Xform x = s_Xf;
    s_Xf.a = x.a * cs + x.b * sn, s_Xf.b = -x.a * sn + x.b * cs;
    s_Xf.c = x.c * cs + x.d * sn, s_Xf.d = -x.c * sn + x.d * cs;
}
// Every helper emits through here, which is what makes one transform cover triangles and lines
// alike. A mirrored mob comes out with its winding reversed, so turning on face culling would drop
// triangles from mobs facing one way.
void vtx(float x, float y, float z) {
    glVertex3f(s_Xf.a * x + s_Xf.b * y + s_Xf.tx, s_Xf.c * x + s_Xf.d * y + s_Xf.ty, z + s_Xf.tz);
}
// Opens the run on first use and then leaves it open across parts and mobs. Colours may change
// inside a glBegin/glEnd pair, but line width, enables and matrix calls may not, so any code that
// touches those must call closeTris() first.
void openTris() {
    if (!s_TrisOpen) glBegin(GL_TRIANGLES);
    s_TrisOpen = true;
}
// Harmless when no run is open, so callers can end the run without knowing whether the last thing
// drawn was a triangle or a line.
void closeTris() {
    if (s_TrisOpen) glEnd();
    s_TrisOpen = false;
}

// The z argument is the part's layer. Parts of one model overlap in the same plane, and steps such
// as 0.01 keep the depth test from mixing them: a larger z lies nearer the viewer.
void quad(float x0, float y0, float x1, float y1, float z = 0.0f) {
    openTris();
    vtx(x0, y0, z), vtx(x1, y0, z), vtx(x1, y1, z);
    vtx(x0, y0, z), vtx(x1, y1, z), vtx(x0, y1, z);
}
// Any four corners in order (a leg, an arm).
void quad4(Pt p0, Pt p1, Pt p2, Pt p3, float z = 0.0f) {
    openTris();
    vtx(p0.x, p0.y, z), vtx(p1.x, p1.y, z), vtx(p2.x, p2.y, z);
    vtx(p0.x, p0.y, z), vtx(p2.x, p2.y, z), vtx(p3.x, p3.y, z);
}
void tri(Pt a, Pt b, Pt c, float z = 0.0f) {
    openTris();
    vtx(a.x, a.y, z), vtx(b.x, b.y, z), vtx(c.x, c.y, z);
}
// A polygon as a fan around its centre: right for every outline here, convex or wavy.
void poly(const Pt* p, int n, float z = 0.0f, float dx = 0.0f, float dy = 0.0f) {
    // The centre is the average of the corners, so n must be at least 1 and the outline must be
    // visible from that point. Otherwise fan triangles would overlap, and a translucent body such
    // as the ghost's would show darker patches. dx and dy shift the whole outline, which lets a
    // constant shape follow a moving hand.
    float cx = 0, cy = 0;
    for (int i = 0; i < n; ++i) cx += p[i].x, cy += p[i].y;
    cx = cx / float(n) + dx;
    cy = cy / float(n) + dy;
    openTris();
    for (int i = 0; i < n; ++i) {
        const Pt& a = p[i];
        const Pt& b = p[(i + 1) % n];
        vtx(cx, cy, z), vtx(a.x + dx, a.y + dy, z), vtx(b.x + dx, b.y + dy, z);
    }
}
// Lines leave the triangle run for a moment: a width can only change between primitives.
void strip(const Pt* p, int n, float z, float width, GLenum mode = GL_LINE_STRIP) {
    // The points still go through vtx(), so lines follow the mob's place and mirror, but their
    // width is in pixels and does not scale with the model. The next triangle helper opens a new
    // run by itself.
    closeTris();
    glLineWidth(width);
    glBegin(mode);
    for (int i = 0; i < n; ++i) vtx(p[i].x, p[i].y, z);
    glEnd();
    // Width 1 is the resting value between calls. Restoring it here keeps a thick bow or tail from
    // leaking into lines drawn later.
    if (width != 1.0f) glLineWidth(1.0f);
}
void line(float x0, float y0, float x1, float y1, float z = 0.0f) {
    const Pt p[2] = {{x0, y0}, {x1, y1}};
    strip(p, 2, z, 1.0f, GL_LINES);
}

// The squash of a slime from its state and jump countdown.
void slimeSquash(const Mob& m, bool magma, float* sx, float* sy) {
    // The smaller t is in state 0, the deeper the crouch: 0.22 gives no squash, 0.11 gives 1.16
    // wide by 0.87 high, and 0 gives 1.32 by 0.74. Above 0.22 the slime just breathes by 5%. State
    // 1 is a fixed tall stretch, and state 2 a flattening that fades with t: at 0.1 a plain slime
    // is 1.19 by 0.85. Other states keep the scale at 1.
    float t = m.animTimer;
    *sx = *sy = 1.0f;
    if (m.state == 0 && t < 0.22f) {
        float u = 1.0f - t / 0.22f;
        *sx = 1.0f + 0.32f * u;
        *sy = 1.0f - 0.26f * u;
    } else if (m.state == 0) {
        *sx = 1.0f + 0.05f * std::sin(5.0f * t);
        *sy = 1.0f - 0.05f * std::sin(5.0f * t);
    } else if (m.state == 1) {
        *sx = magma ? 0.8f : 0.82f;
        *sy = magma ? 1.3f : 1.25f;
    } else if (m.state == 2) {
        float q = std::fmin(std::fmax(t / 0.2f, 0.0f), 1.0f); // the landing squash never outgrows its 0.2 s
        *sx = 1.0f + (magma ? 0.4f : 0.38f) * q;
        *sy = 1.0f - (magma ? 0.32f : 0.3f) * q;
    }
}

// ---- [SECTION] slimes ------------------------------------------------------------------------

void drawSlime(const Mob& m) {
    // The body stands on y = 0, so scaling about the origin flattens it towards the ground instead
    // of lifting it. The outline follows the mob's width and height, while the core and eyes keep
    // fixed widths and take just their heights from h.
    float sx, sy;
    slimeSquash(m, false, &sx, &sy);
    scaleXf(sx, sy);
    float w = m.width / 2, h = m.height, t = m.animTimer;
    const Pt body[8] = {{-0.85f * w, 0}, {0.85f * w, 0}, {w, 0.3f * h},         {0.9f * w, 0.8f * h},
                        {0.5f * w, h},   {-0.5f * w, h}, {-0.9f * w, 0.8f * h}, {-w, 0.3f * h}};
    // The translucent body goes first and the core and eyes after it on higher layers. Blending
    // needs that order: drawn later, the body would fail the depth test behind them and leave no
    // colour around their edges to blend with.
    lit({0.24f, 0.92f, 0.35f}, 0.78f);
    poly(body, 8);
    float k = 0.03f * std::sin(6.0f * t);
    lit({0.12f, 0.55f, 0.2f}, 0.92f);
    quad(-0.16f, 0.28f * h + k, 0.16f, 0.6f * h + k, 0.01f);
    unlit({0.08f, 0.12f, 0.08f});
    quad(0.05f, 0.45f * h, 0.14f, 0.62f * h, 0.02f);
    quad(0.2f, 0.45f * h, 0.29f, 0.62f * h, 0.02f);
    unlit({1, 1, 1});
    quad(0.07f, 0.54f * h, 0.11f, 0.6f * h, 0.03f);
    quad(0.22f, 0.54f * h, 0.26f, 0.6f * h, 0.03f);
}

void drawMagmaSlime(const Mob& m) {
    float sx, sy;
    slimeSquash(m, true, &sx, &sy);
    scaleXf(sx, sy);
    float w = m.width / 2, h = m.height, t = m.animTimer;
    // A brightness pulse between 0.6 and 1.0. It multiplies all three channels of the cracks, so
    // they dim without changing hue, and they are unlit so that darkness doesn't put them out.
    float g = 0.8f + 0.2f * std::sin(7.0f * t);
    const Pt crust[8] = {{-0.9f * w, 0}, {0.9f * w, 0},   {w, 0.25f * h},  {w, 0.85f * h},
                         {0.85f * w, h}, {-0.85f * w, h}, {-w, 0.85f * h}, {-w, 0.25f * h}};
    lit({0.18f, 0.11f, 0.1f});
    poly(crust, 8);
    unlit({g, 0.42f * g, 0.06f * g});
    quad(-0.95f * w, 0.45f * h, 0.95f * w, 0.55f * h, 0.01f); // the band across the body
    tri({-0.7f * w, 0.1f * h}, {-0.5f * w, 0.1f * h}, {-0.62f * w, 0.45f * h}, 0.01f);
    tri({0.45f * w, 0.55f * h}, {0.62f * w, 0.55f * h}, {0.55f * w, 0.9f * h}, 0.01f);
    tri({0.3f * w, 0.12f * h}, {0.5f * w, 0.12f * h}, {0.42f * w, 0.45f * h}, 0.01f);
    float k = 0.03f * std::sin(6.0f * t);
    lit({1.0f, 0.78f, 0.18f}, 0.95f);
    quad(-0.2f, 0.28f * h + k, 0.2f, 0.65f * h + k, 0.02f);
    unlit({1.0f, 0.92f, 0.25f});
    quad(0.08f, 0.52f * h, 0.18f, 0.7f * h, 0.03f);
    quad(0.26f, 0.52f * h, 0.38f, 0.7f * h, 0.03f);
    unlit({0.45f, 0.08f, 0.02f});
    quad(0.12f, 0.56f * h, 0.18f, 0.66f * h, 0.04f);
    quad(0.3f, 0.56f * h, 0.36f, 0.66f * h, 0.04f);
}

// ---- [SECTION] bat ----------------------------------------------------------------------------

void drawBatWing(float shoulderX, float angle, float side) {
    // Moving to the shoulder before turning makes the wing swing about its root. With side = 1 the
    // wing reaches towards -x, and with side = -1 the same points are mirrored towards +x.
    pushXf();
    translateXf(shoulderX, 0.3f, 0.01f);
    rotateXf(angle);
    tri({0, 0}, {-0.35f * side, 0.15f}, {-0.18f * side, -0.22f});
    tri({-0.35f * side, 0.15f}, {-0.62f * side, 0.08f}, {-0.38f * side, -0.15f});
    popXf();
}

void drawBat(const Mob& m) {
    // The wings swing up to 44 degrees either way, about 2.9 beats per second of animTimer. They
    // get opposite angles because they point in opposite directions: equal signs would raise one
    // tip while lowering the other.
    float a = 44.0f * std::sin(18.0f * m.animTimer);
    const Rgb fur = {0.28f, 0.24f, 0.34f};
    lit(fur);
    quad(-0.16f, 0.08f, 0.16f, 0.44f);
    tri({-0.16f, 0.42f}, {-0.06f, 0.42f}, {-0.13f, 0.58f}, 0.01f);
    tri({0.06f, 0.42f}, {0.16f, 0.42f}, {0.13f, 0.58f}, 0.01f);
    unlit({1.0f, 0.15f, 0.15f});
    quad(0.04f, 0.28f, 0.12f, 0.35f, 0.02f);
    lit({0.38f, 0.28f, 0.44f}, 0.88f);
    drawBatWing(-0.14f, a, 1.0f);
    drawBatWing(0.14f, -a, -1.0f);
}

// ---- [SECTION] zombie -------------------------------------------------------------------------

void legQuad(float footX0, float footX1, float topX0, float topX1, float height, float z = 0.0f) {
    // The top edge stays fixed under the body and just the foot edge slides, so the leg leans
    // without opening a gap at the hip or lifting off y = 0.
    quad4({footX0, 0}, {footX1, 0}, {topX1, height}, {topX0, height}, z);
}

void drawZombie(const Mob& m) {
    float t = m.animTimer;
    // One leg gets +s and the other -s, so they swing in opposition. In the air the sine is
    // replaced by a constant 0.12, which freezes the legs in a slight spread.
    float s = m.onGround ? 0.18f * std::sin(6.5f * t) : 0.12f;
    const Rgb shirt = {0.22f, 0.46f, 0.62f}, skin = {0.34f, 0.64f, 0.36f};
    lit({0.15f, 0.32f, 0.45f});
    legQuad(s - 0.22f, s - 0.06f, -0.22f, -0.06f, 0.48f);
    legQuad(0.06f - s, 0.22f - s, 0.06f, 0.22f, 0.48f);
    lit(shirt);
    quad(-0.3f, 0.48f, 0.3f, 1.28f);
    lit(skin);
    quad(-0.24f, 0.45f, 0.12f, 0.54f, 0.01f);
    quad(-0.25f, 1.28f, 0.25f, 1.74f);
    unlit({0.85f, 0.18f, 0.18f});
    quad(0.08f, 1.44f, 0.2f, 1.54f, 0.02f);
    // The arm, the hilt, the guard and the blade must all share this bob. The blade takes it as
    // the dy of poly(), so its outline can stay a fixed list; leaving it out anywhere would pull
    // the weapon off the hand.
    float b = 0.04f * std::sin(4.0f * t);
    lit(shirt);
    quad(0.15f, 0.95f + b, 0.35f, 1.15f + b, 0.02f);
    lit(skin);
    quad(0.35f, 0.98f + b, 0.7f, 1.12f + b, 0.02f);
    // Armour is laid over the finished body at z = 0.03, above the face and arm at 0.02. Tier 0
    // means none is worn.
    if (m.armorTier > 0) {
        Rgb tier = tierColour(m.armorTier);
        lit(tier);
        quad(-0.27f, 1.56f, 0.27f, 1.76f, 0.03f);
        quad(-0.27f, 1.38f, -0.15f, 1.56f, 0.03f);
        lit(scaled(tier, 0.9f));
        quad(-0.32f, 0.52f, 0.32f, 1.26f, 0.03f);
    }
    if (m.weaponTier > 0) {
        lit({0.4f, 0.28f, 0.16f});
        quad(0.68f, 1.02f + b, 0.74f, 1.08f + b, 0.03f);
        lit({0.75f, 0.65f, 0.2f});
        quad(0.74f, 0.94f + b, 0.78f, 1.16f + b, 0.03f);
        const Pt blade[5] = {{0.78f, 1.0f}, {1.15f, 1.0f}, {1.24f, 1.05f}, {1.15f, 1.1f}, {0.78f, 1.1f}};
        lit(tierColour(m.weaponTier));
        poly(blade, 5, 0.03f, 0.0f, b);
    }
}

// ---- [SECTION] farm animals -------------------------------------------------------------------

// Four legs: the back pair behind the body, the front pair before it, feet shifted by ±s.
struct LegSet {
    // The x ranges give where each leg joins the body. The feet start from the same ranges and are
    // shifted sideways when drawn.
    float tops[4][2]; // x ranges: back left, back right, front left, front right
    float bottom, height;
};
void drawLegs(const LegSet& legs, float s) {
    // The second sign flip makes diagonal legs move together. With s = 0.1 the shifts in table
    // order are +0.1, -0.1, -0.1, +0.1, so back left goes with front right, as in a trot.
    for (int i = 0; i < 4; ++i) {
        float z = i < 2 ? -0.01f : 0.02f;
        float shift = (i % 2 == 0) ? s : -s;
        if (i >= 2) shift = -shift;
        float b = legs.bottom, t = legs.bottom + legs.height;
        quad4({legs.tops[i][0] + shift, b}, {legs.tops[i][1] + shift, b}, {legs.tops[i][1], t},
              {legs.tops[i][0], t}, z);
    }
}

// Asking for real speed as well as a moving state keeps the legs still when the mob is held in
// place, for instance against a wall.
bool walking(const Mob& m) {
    return (m.state == 1 || m.state == 3) && std::fabs(m.vx) > 0.1f;
}

void drawSheep(const Mob& m) {
    float t = m.animTimer;
    float s = walking(m) ? 0.1f * std::sin(6.5f * t) : 0.0f;
    // The head idles with a nod of 0.02. State 2 replaces the nod with a fixed pose, lowered by
    // 0.22 and pushed slightly forward.
    float hx = 0.0f, hy = 0.02f * std::sin(2.0f * t);
    if (m.state == 2) s = 0.0f, hx = 0.06f, hy = -0.22f;
    static const LegSet legs = {
        {{-0.34f, -0.24f}, {0.18f, 0.28f}, {-0.3f, -0.2f}, {0.22f, 0.32f}}, 0.0f, 0.35f};
    lit({0.24f, 0.22f, 0.21f});
    drawLegs(legs, s);
    static const Pt wool[8] = {{-0.46f, 0.32f}, {0.38f, 0.32f}, {0.44f, 0.45f},  {0.44f, 0.78f},
                               {0.36f, 0.88f},  {-0.4f, 0.88f}, {-0.48f, 0.78f}, {-0.48f, 0.45f}};
    lit({0.96f, 0.95f, 0.93f});
    poly(wool, 8);
    static const Pt tuft1[4] = {{0.22f, 0.78f}, {0.42f, 0.78f}, {0.38f, 0.92f}, {0.2f, 0.92f}};
    static const Pt tuft2[4] = {{-0.42f, 0.76f}, {-0.2f, 0.76f}, {-0.22f, 0.91f}, {-0.44f, 0.91f}};
    lit({0.92f, 0.91f, 0.89f});
    poly(tuft1, 4, 0.01f);
    poly(tuft2, 4, 0.01f);
    quad(-0.54f, 0.6f, -0.46f, 0.72f, 0.01f);
    // The face, ear and eye are drawn under one shifted transform, so the head pose moves them as
    // a unit. The pop matters to whatever is drawn next, which must start from the mob's own
    // place.
    pushXf();
    translateXf(hx, hy);
    lit({0.2f, 0.19f, 0.18f});
    quad(0.3f, 0.48f, 0.62f, 0.78f, 0.02f);
    lit({0.18f, 0.17f, 0.16f});
    tri({0.34f, 0.72f}, {0.42f, 0.72f}, {0.32f, 0.54f}, 0.025f);
    unlit({0.08f, 0.08f, 0.08f});
    quad(0.5f, 0.64f, 0.56f, 0.72f, 0.03f);
    unlit({1, 1, 1});
    quad(0.53f, 0.68f, 0.55f, 0.71f, 0.035f);
    popXf();
}

void drawCow(const Mob& m) {
    float t = m.animTimer;
    float s = walking(m) ? 0.12f * std::sin(5.5f * t) : 0.0f;
    float hx = 0.0f, hy = 0.02f * std::sin(1.8f * t);
    // The lowered head is the same idea as the sheep's. The muzzle's lower edge comes down from
    // 0.56 to 0.31, still above the ground.
    if (m.state == 2) s = 0.0f, hx = 0.06f, hy = -0.25f;
    const Rgb hide = {0.95f, 0.94f, 0.92f}, spot = {0.18f, 0.18f, 0.19f};
    static const LegSet legs = {
        {{-0.38f, -0.24f}, {0.22f, 0.36f}, {-0.34f, -0.2f}, {0.26f, 0.4f}}, 0.1f, 0.32f};
    static const LegSet hooves = {
        {{-0.38f, -0.24f}, {0.22f, 0.36f}, {-0.34f, -0.2f}, {0.26f, 0.4f}}, 0.0f, 0.1f};
    lit(hide);
    drawLegs(legs, s);
    lit({0.2f, 0.18f, 0.18f});
    drawLegs(hooves, s);
    lit(hide);
    quad(-0.54f, 0.38f, 0.48f, 0.98f);
    lit(spot);
    quad(-0.4f, 0.58f, -0.14f, 0.92f, 0.005f);
    quad(0.1f, 0.45f, 0.3f, 0.7f, 0.005f);
    lit({0.96f, 0.72f, 0.75f});
    quad(-0.35f, 0.3f, -0.18f, 0.4f, 0.01f);
    pushXf();
    translateXf(hx, hy);
    lit(hide);
    quad(0.38f, 0.56f, 0.76f, 1.02f, 0.02f);
    lit(spot);
    quad(0.46f, 0.72f, 0.68f, 0.98f, 0.025f);
    lit({0.45f, 0.36f, 0.35f});
    quad(0.64f, 0.56f, 0.86f, 0.76f, 0.03f);
    lit({0.2f, 0.15f, 0.15f});
    quad(0.78f, 0.6f, 0.83f, 0.67f, 0.035f);
    lit({0.92f, 0.88f, 0.74f});
    tri({0.45f, 1.0f}, {0.53f, 1.0f}, {0.42f, 1.18f}, 0.03f);
    tri({0.58f, 1.0f}, {0.66f, 1.0f}, {0.57f, 1.18f}, 0.03f);
    unlit({0.08f, 0.08f, 0.08f});
    quad(0.54f, 0.8f, 0.6f, 0.88f, 0.04f);
    unlit({1, 1, 1});
    quad(0.57f, 0.84f, 0.59f, 0.87f, 0.05f);
    popXf();
}

void drawPig(const Mob& m) {
    float t = m.animTimer;
    float s = walking(m) ? 0.09f * std::sin(8.5f * t) : 0.0f;
    const Rgb pink = {0.98f, 0.68f, 0.72f}, belly = {0.9f, 0.58f, 0.62f};
    static const LegSet legs = {
        {{-0.32f, -0.2f}, {0.16f, 0.28f}, {-0.28f, -0.16f}, {0.2f, 0.32f}}, 0.0f, 0.28f};
    lit({0.96f, 0.62f, 0.66f});
    drawLegs(legs, s);
    lit(pink);
    quad(-0.44f, 0.25f, 0.36f, 0.72f);
    lit(belly);
    quad(-0.4f, 0.25f, 0.32f, 0.35f, 0.005f);
    // Just the two outer points of the tail move; its root stays at x = -0.44, the rear edge of
    // the body, so the wag never detaches it.
    float w = 0.04f * std::sin(10.0f * t);
    lit({0.96f, 0.58f, 0.64f});
    const Pt tail[3] = {{-0.44f, 0.52f}, {-0.54f, 0.58f + w}, {-0.5f, 0.66f + w}};
    strip(tail, 3, 0.0f, 2.0f);
    lit(pink);
    quad(0.26f, 0.36f, 0.62f, 0.72f, 0.02f);
    lit({0.92f, 0.55f, 0.6f});
    tri({0.32f, 0.7f}, {0.44f, 0.7f}, {0.38f, 0.82f}, 0.025f);
    lit(belly);
    quad(0.58f, 0.4f, 0.74f, 0.56f, 0.03f);
    lit({0.65f, 0.3f, 0.35f});
    quad(0.64f, 0.45f, 0.68f, 0.51f, 0.04f);
    quad(0.7f, 0.45f, 0.73f, 0.51f, 0.04f);
    unlit({0.08f, 0.08f, 0.08f});
    quad(0.48f, 0.55f, 0.54f, 0.62f, 0.03f);
    unlit({1, 1, 1});
    quad(0.51f, 0.59f, 0.53f, 0.61f, 0.035f);
}

// ---- [SECTION] rabbit -------------------------------------------------------------------------

void drawRabbit(const Mob& m) {
    float t = m.animTimer;
    // Any one of the three signs is enough, so the hop also shows while the rabbit is falling or
    // being pushed in another state.
    bool hopping = m.state == 3 || !m.onGround || std::fabs(m.vx) > 0.1f;
    // Taking the absolute value gives a bounce between 0 and 0.1 that never sinks below the
    // ground, and two hops per sine period. The shift covers everything drawn after it and isn't
    // undone here: the pop in renderMobs does that, so the health bar doesn't bounce along.
    translateXf(0.0f, hopping ? 0.1f * std::fabs(std::sin(14.0f * t)) : 0.0f);
    const Rgb fur = {0.85f, 0.75f, 0.64f};
    lit({0.78f, 0.68f, 0.56f});
    quad(-0.16f, 0.0f, -0.06f, 0.1f);
    quad(0.08f, 0.0f, 0.18f, 0.1f);
    static const Pt body[6] = {{-0.2f, 0.08f}, {0.16f, 0.08f},  {0.2f, 0.2f},
                               {0.14f, 0.34f}, {-0.16f, 0.34f}, {-0.22f, 0.22f}};
    lit(fur);
    poly(body, 6);
    static const Pt bellyPts[4] = {{0.04f, 0.1f}, {0.18f, 0.1f}, {0.16f, 0.26f}, {0.04f, 0.26f}};
    lit({0.96f, 0.95f, 0.92f});
    poly(bellyPts, 4, 0.005f);
    lit({1, 1, 1});
    quad(-0.26f, 0.16f, -0.18f, 0.26f, 0.005f);
    lit(fur);
    quad(0.08f, 0.2f, 0.25f, 0.38f, 0.01f);
    float n = 0.01f * std::sin(16.0f * t);
    lit({0.96f, 0.65f, 0.7f});
    quad(0.24f, 0.23f + n, 0.28f, 0.28f + n, 0.015f);
    static const Pt ear1[4] = {{0.08f, 0.36f}, {0.14f, 0.36f}, {0.12f, 0.58f}, {0.06f, 0.58f}};
    static const Pt ear2[4] = {{0.15f, 0.36f}, {0.21f, 0.36f}, {0.19f, 0.58f}, {0.13f, 0.58f}};
    static const Pt in1[4] = {{0.08f, 0.38f}, {0.12f, 0.38f}, {0.11f, 0.54f}, {0.07f, 0.54f}};
    static const Pt in2[4] = {{0.15f, 0.38f}, {0.19f, 0.38f}, {0.18f, 0.54f}, {0.14f, 0.54f}};
    lit({0.82f, 0.72f, 0.6f});
    poly(ear1, 4, 0.02f);
    poly(ear2, 4, 0.02f);
    lit({0.96f, 0.68f, 0.72f});
    poly(in1, 4, 0.03f);
    poly(in2, 4, 0.03f);
    unlit({0.08f, 0.08f, 0.08f});
    quad(0.16f, 0.28f, 0.2f, 0.34f, 0.02f);
    unlit({1, 1, 1});
    quad(0.175f, 0.31f, 0.19f, 0.33f, 0.025f);
}

// ---- [SECTION] skeletons ----------------------------------------------------------------------

void drawSkeletonFrame(const Mob& m, float s) {
    // The body shared by both skeletons. The caller supplies the stride s and draws the arms and
    // weapon, since those are where the two differ.
    const Rgb bone = {0.88f, 0.86f, 0.8f};
    lit(bone);
    legQuad(s - 0.15f, s - 0.08f, -0.15f, -0.08f, 0.48f);
    legQuad(0.08f - s, 0.15f - s, 0.08f, 0.15f, 0.48f);
    lit({0.85f, 0.83f, 0.76f});
    quad(-0.04f, 0.58f, 0.04f, 1.3f);
    static const Pt pelvis[4] = {{-0.18f, 0.48f}, {0.18f, 0.48f}, {0.15f, 0.6f}, {-0.15f, 0.6f}};
    lit(bone);
    poly(pelvis, 4);
    lit({0.92f, 0.9f, 0.84f});
    for (int k = 0; k < 4; ++k) {
        // Four pairs of ribs, starting at heights 0.72, 0.86, 1.00 and 1.14, each rising slightly
        // towards the spine.
        float y = 0.72f + 0.14f * k;
        const Pt left[4] = {{-0.25f, y}, {-0.02f, y + 0.03f}, {-0.02f, y + 0.08f}, {-0.25f, y + 0.06f}};
        const Pt right[4] = {{0.25f, y}, {0.02f, y + 0.03f}, {0.02f, y + 0.08f}, {0.25f, y + 0.06f}};
        poly(left, 4, 0.01f);
        poly(right, 4, 0.01f);
    }
    static const Pt skull[6] = {{-0.2f, 1.3f},  {0.2f, 1.3f},    {0.24f, 1.44f},
                                {0.22f, 1.74f}, {-0.22f, 1.74f}, {-0.24f, 1.44f}};
    lit({0.93f, 0.91f, 0.85f});
    poly(skull, 6);
    unlit({0.08f, 0.07f, 0.07f});
    quad(0.04f, 1.46f, 0.15f, 1.58f, 0.02f);
    quad(-0.15f, 1.46f, -0.04f, 1.58f, 0.02f);
    tri({-0.03f, 1.4f}, {0.03f, 1.4f}, {0.0f, 1.45f}, 0.02f);
    line(-0.12f, 1.34f, 0.12f, 1.34f, 0.02f);
    // The mouth and its teeth are real lines, so each call ends the triangle run. The eye pupils
    // drawn next start a new one.
    for (float x : {-0.07f, -0.03f, 0.01f, 0.05f, 0.09f, 0.13f}) line(x, 1.3f, x, 1.37f, 0.02f);
    unlit({0.95f, 0.2f, 0.2f});
    quad(0.08f, 1.5f, 0.12f, 1.54f, 0.03f);
    quad(-0.11f, 1.5f, -0.07f, 1.54f, 0.03f);
    if (m.armorTier > 0) {
        lit(tierColour(m.armorTier));
        quad(-0.24f, 1.54f, 0.24f, 1.76f, 0.035f);
    }
}

void drawSkeleton(const Mob& m) {
    float s = m.onGround ? 0.16f * std::sin(6.5f * m.animTimer) : 0.1f;
    float a = 0.0f, e = 0.08f;
    // The swing reaches out along half a sine: a is 0 at the start, 0.35 at actionTimer 0.425 and
    // 0 again at 0.85. Past that the sine turns negative, and the fmax holds the arm in rather
    // than pushing it backwards. The lift e is constant for the whole state.
    if (m.state == 2) {
        a = std::fmax(0.0f, 0.35f * std::sin(float(M_PI) * m.actionTimer / 0.85f));
        e = 0.35f;
    }
    lit({0.82f, 0.8f, 0.74f});
    // The far arm hangs behind the body at z = -0.01 and swings against the stride, at 0.8 of its
    // size, with its shoulder edge fixed.
    quad4({-0.25f - 0.8f * s, 0.65f}, {-0.18f - 0.8f * s, 0.65f}, {-0.2f, 1.22f}, {-0.27f, 1.22f}, -0.01f);
    drawSkeletonFrame(m, s);
    // The shoulder stays on the spine while the hand reaches out and up with the club, so the
    // arm stretches during the swing instead of the arm and club leaving the body.
    const Pt arm[4] = {{0.18f, 1.15f}, {0.24f, 1.15f}, {0.42f + a, 0.95f + e}, {0.36f + a, 0.95f + e}};
    lit({0.9f, 0.88f, 0.82f});
    poly(arm, 4, 0.02f);
    const Pt club[5] = {{0.36f + a, 0.92f + e},
                        {0.78f + a, 1.12f + e},
                        {0.92f + a, 1.16f + e},
                        {0.76f + a, 1.24f + e},
                        {0.4f + a, 1.04f + e}};
    lit({0.96f, 0.95f, 0.9f});
    poly(club, 5, 0.03f);
    // The tiered blade is laid over the club at a higher layer instead of replacing it, and uses
    // the same a and e so both stay in the hand.
    if (m.weaponTier > 0) {
        const Pt blade[5] = {{0.4f + a, 1.0f + e},
                             {0.88f + a, 1.15f + e},
                             {1.02f + a, 1.2f + e},
                             {0.86f + a, 1.28f + e},
                             {0.42f + a, 1.08f + e}};
        lit(tierColour(m.weaponTier));
        poly(blade, 5, 0.04f);
    }
}

void drawSkeletonArcher(const Mob& m) {
    float s = m.onGround ? 0.16f * std::sin(6.5f * m.animTimer) : 0.1f;
    drawSkeletonFrame(m, s);
    // r is the x of the drawing hand. In state 1 it goes from 0.46 at timer 0 through 0.30 at 0.6
    // to 0.14 at 1.2, then holds there. The arm, the middle of the string and the tail of the
    // arrow all use r, which keeps them together.
    float r = m.state == 1 ? 0.46f - 0.32f * std::fmin(m.actionTimer / 1.2f, 1.0f) : 0.46f;
    static const Pt bowArm[4] = {{0.12f, 1.15f}, {0.18f, 1.15f}, {0.48f, 1.08f}, {0.44f, 1.02f}};
    lit({0.88f, 0.86f, 0.8f});
    poly(bowArm, 4, 0.02f);
    const Pt drawArm[4] = {{0.0f, 1.15f}, {0.06f, 1.15f}, {r, 1.08f}, {r - 0.04f, 1.02f}};
    lit({0.82f, 0.8f, 0.74f});
    poly(drawArm, 4, 0.02f);
    lit({0.55f, 0.36f, 0.18f});
    static const Pt bow[5] = {{0.38f, 0.65f}, {0.46f, 0.82f}, {0.5f, 1.06f}, {0.46f, 1.3f}, {0.38f, 1.47f}};
    strip(bow, 5, 0.025f, 2.5f);
    unlit({0.92f, 0.92f, 0.92f});
    const Pt string[3] = {{0.38f, 0.65f}, {r, 1.06f}, {0.38f, 1.47f}};
    strip(string, 3, 0.025f, 1.0f);
    // The arrow exists just while the bow is being drawn. Its head stays at x = 0.58 and its tail
    // follows the string, so the visible shaft lengthens as r shrinks.
    if (m.state != 1) return;
    unlit({0.6f, 0.42f, 0.25f});
    line(r, 1.06f, 0.58f, 1.06f, 0.035f);
    unlit({0.85f, 0.85f, 0.88f});
    tri({0.58f, 1.03f}, {0.66f, 1.06f}, {0.58f, 1.09f}, 0.035f);
}

// ---- [SECTION] spider -------------------------------------------------------------------------

// The six faces of a box as triangles, shaded as if lit from the upper front.
void emitBox(float x0, float y0, float z0, float x1, float y1, float z1, Rgb c) {
    // The shading below treats z1 as the front and y1 as the top, which holds only if each pair is
    // in ascending order.
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    if (z0 > z1) std::swap(z0, z1);
    // Takes a colour that is already lit and scales it per face. The top face is brightened by
    // 1.2, so 0.9 would become 1.08 and is capped at 1; the other factors never exceed 1. Boxes
    // are opaque whatever the blend state.
    auto face = [&](float k, bool cap) {
        Rgb f = scaled(c, k);
        if (cap) f = {std::fmin(f.r, 1.0f), std::fmin(f.g, 1.0f), std::fmin(f.b, 1.0f)};
        glColor4f(f.r, f.g, f.b, 1.0f);
    };
    // Splits a face into two triangles that share the diagonal from the first to the third corner,
    // so the corners must be given in order around the face.
    auto corners = [&](float ax, float ay, float az, float bx, float by, float bz, float cx, float cy,
                       float cz, float dx, float dy, float dz) {
        vtx(ax, ay, az), vtx(bx, by, bz), vtx(cx, cy, cz);
        vtx(ax, ay, az), vtx(cx, cy, cz), vtx(dx, dy, dz);
    };
    openTris();
    face(1.0f, false); // front
    corners(x0, y0, z1, x1, y0, z1, x1, y1, z1, x0, y1, z1);
    face(0.7f, false); // back
    corners(x1, y0, z0, x0, y0, z0, x0, y1, z0, x1, y1, z0);
    face(1.2f, true); // top
    corners(x0, y1, z1, x1, y1, z1, x1, y1, z0, x0, y1, z0);
    face(0.55f, false); // bottom
    corners(x0, y0, z0, x1, y0, z0, x1, y0, z1, x0, y0, z1);
    face(0.9f, false); // right
    corners(x1, y0, z1, x1, y0, z0, x1, y1, z0, x1, y1, z1);
    face(0.82f, false); // left
    corners(x0, y0, z0, x0, y0, z1, x0, y1, z1, x0, y1, z0);
}

// Applies the current mob's light and tint. emitBox stays free of that state so that
// drawVoxelBoxSafe can pass a light and flash of its own.
void box(float x0, float y0, float z0, float x1, float y1, float z1, Rgb c) {
    emitBox(x0, y0, z0, x1, y1, z1, litColour(c, s_Light, s_Flash));
}

// One leg segment: a thin box laid along the line from (ax, ay) to (bx, by) at depth z, so
// the gaps between the legs stay open.
void legSegment(float ax, float ay, float bx, float by, float z, Rgb c) {
    // Half the thickness. The box is built along +x and then turned: from (0, 0.3) to (0.3, 0.7)
    // the length is 0.5, so it runs from -0.025 to 0.525 and is rotated by about 53 degrees. The
    // overhang at both ends closes the knee, where two segments meet at an angle.
    const float t = 0.025f;
    float dx = bx - ax, dy = by - ay, length = std::sqrt(dx * dx + dy * dy);
    pushXf();
    translateXf(ax, ay);
    rotateXf(std::atan2(dy, dx) * 180.0f / float(M_PI));
    box(-t, -t, z - t, length + t, t, z + t, c);
    popXf();
}

void drawSpider(const Mob& m) {
    // Unlike the other mobs, the spider has real depth: its boxes straddle z = 0, so the depth
    // test sorts them and their order here doesn't matter.
    box(-0.62f, 0.12f, -0.16f, -0.06f, 0.54f, 0.16f, {0.1f, 0.08f, 0.09f});
    box(-0.54f, 0.48f, -0.12f, -0.14f, 0.58f, 0.12f, {0.12f, 0.09f, 0.1f});
    box(-0.46f, 0.52f, -0.06f, -0.22f, 0.59f, 0.06f, {0.55f, 0.1f, 0.15f});
    box(-0.06f, 0.14f, -0.14f, 0.32f, 0.44f, 0.14f, {0.15f, 0.12f, 0.14f});
    box(0.28f, 0.16f, -0.1f, 0.42f, 0.38f, 0.1f, {0.18f, 0.14f, 0.16f});
    lit({0.35f, 0.08f, 0.1f});
    tri({0.35f, 0.16f}, {0.44f, 0.16f}, {0.41f, 0.02f}, 0.08f);
    tri({0.35f, 0.16f}, {0.44f, 0.16f}, {0.41f, 0.02f}, -0.08f);
    // Eyes: two rows of three small quads at the front of the head, turned to the viewer
    // (a quad in the face's own plane would be seen edge-on), each with a highlight.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) {
            // The columns start at x = 0.335, 0.363 and 0.391. The head box ends at z = 0.1, so
            // 0.102 puts the eyes just in front of it and 0.104 puts the highlights in front of
            // the eyes.
            float x0 = 0.335f + 0.028f * col, x1 = x0 + 0.02f;
            float y0 = 0.22f + 0.08f * row, y1 = y0 + 0.05f;
            unlit({1.0f, 0.08f, 0.08f});
            quad(x0, y0, x1, y1, 0.102f);
            unlit({1.0f, 0.85f, 0.85f});
            quad(x1 - 0.008f, y1 - 0.015f, x1, y1, 0.104f);
        }
    // Knee and foot are offsets from the attachment point, not positions. The first leg attaches
    // at 0.22, bends near 0.44 and stands near 0.66.
    static const float attach[4] = {0.22f, 0.1f, -0.02f, -0.14f};
    static const float knee[4] = {0.22f, 0.12f, -0.12f, -0.22f};
    static const float foot[4] = {0.44f, 0.24f, -0.24f, -0.44f};
    float g = m.state == 1 ? 22.0f : 12.0f;
    for (int side = 0; side < 2; ++side) {
        float z = side == 0 ? 0.16f : -0.16f;
        for (int j = 0; j < 4; ++j) {
            // Half a period of delay when j + side is odd puts each leg in opposition to its
            // neighbours and to its partner on the other side.
            float phase = ((j + side) % 2) ? float(M_PI) : 0.0f;
            float u = std::sin(g * m.animTimer + phase);
            // The knee rises on both halves of the swing because of the absolute value, while the
            // foot slides along y = 0. Multiplying z by 1.4 for the lower segment spreads the feet
            // from 0.16 to 0.224 away from the middle.
            float kx = attach[j] + knee[j] + 0.06f * u, ky = 0.42f + 0.12f * std::fabs(u);
            float fx = attach[j] + foot[j] + 0.1f * u;
            legSegment(attach[j], 0.3f, kx, ky, z, {0.16f, 0.13f, 0.15f});
            legSegment(kx, ky, fx, 0.0f, z * 1.4f, {0.12f, 0.1f, 0.11f});
        }
    }
}

// ---- [SECTION] ghost --------------------------------------------------------------------------

void drawGhost(const Mob& m) {
    float t = m.animTimer;
    translateXf(0.0f, 0.09f * std::sin(3.2f * t));
    float w[3];
    // Three waves, each 1.6 radians apart, move the four points of the lower hem; the fourth
    // reuses the first wave. The upper points are fixed, so just the bottom edge flutters.
    for (int k = 0; k < 3; ++k) w[k] = 0.08f * std::sin(5.0f * t + 1.6f * k);
    const Pt shroud[10] = {{-0.35f, 0.25f + w[0]}, {-0.15f, 0.1f + w[1]}, {0.08f, 0.22f + w[2]},
                           {0.32f, 0.12f + w[0]},  {0.4f, 0.45f},         {0.36f, 0.88f},
                           {0.18f, 1.14f},         {-0.18f, 1.14f},       {-0.36f, 0.88f},
                           {-0.4f, 0.45f}};
    lit({0.24f, 0.78f, 0.98f}, 0.65f);
    poly(shroud, 10);
    static const Pt glow[6] = {{-0.2f, 0.38f}, {0.18f, 0.38f},  {0.24f, 0.75f},
                               {0.12f, 0.98f}, {-0.12f, 0.98f}, {-0.24f, 0.75f}};
    lit({0.68f, 0.94f, 1.0f}, 0.78f);
    poly(glow, 6, 0.01f);
    lit({0.4f, 0.88f, 1.0f}, 0.7f);
    tri({0.25f, 0.58f}, {0.55f, 0.52f}, {0.35f, 0.42f}, 0.015f);
    tri({-0.25f, 0.6f}, {-0.52f, 0.66f}, {-0.34f, 0.46f}, 0.015f);
    unlit({0.92f, 1.0f, 1.0f}, 0.95f);
    quad(0.06f, 0.74f, 0.18f, 0.85f, 0.02f);
    quad(-0.15f, 0.74f, -0.03f, 0.85f, 0.02f);
    lit({0.12f, 0.32f, 1.0f}, 0.95f);
    quad(0.1f, 0.76f, 0.15f, 0.82f, 0.03f);
}

// ---- [SECTION] frame --------------------------------------------------------------------------

void drawHealthBar(const Mob& m) {
    // No bar for an unhurt or dead mob. Past this test maxHealth is greater than a positive
    // health, so the division below can't be by zero.
    if (!(m.health > 0.0f && m.health < m.maxHealth)) return;
    const float x0 = -0.425f, x1 = 0.425f, y0 = m.height + 0.25f, y1 = m.height + 0.35f;
    unlit({0.12f, 0.12f, 0.12f}, 0.85f);
    quad(x0, y0, x1, y1, 0.04f);
    float p = std::fmin(m.health / m.maxHealth, 1.0f);
    // Runs from green through yellow to red: p = 0.75 gives (0.5, 1, 0.15) and p = 0.25 gives (1,
    // 0.5, 0.15). Both formulas meet at yellow when p is 0.5, so the colour never jumps.
    Rgb fill = p > 0.5f ? Rgb{2.0f * (1.0f - p), 1.0f, 0.15f} : Rgb{1.0f, 2.0f * p, 0.15f};
    unlit(fill, 0.95f);
    quad(x0, y0 + 0.015f, x0 + 0.85f * p, y1 - 0.015f, 0.05f);
}

// One model per kind, by kind; a row carries its own kind, so a missing or misplaced row does
// not compile.
struct MobModel {
    int kind;
    void (*draw)(const Mob& m);
};
constexpr MobModel MOB_MODELS[] = {
    {MOB_SLIME, drawSlime},
    {MOB_CAVE_BAT, drawBat},
    {MOB_ZOMBIE, drawZombie},
    {MOB_SHEEP, drawSheep},
    {MOB_COW, drawCow},
    {MOB_PIG, drawPig},
    {MOB_RABBIT, drawRabbit},
    {MOB_SKELETON, drawSkeleton},
    {MOB_CAVE_SPIDER, drawSpider},
    {MOB_GHOST, drawGhost},
    {MOB_MAGMA_SLIME, drawMagmaSlime},
    {MOB_SKELETON_ARCHER, drawSkeletonArcher},
};
static_assert(std::size(MOB_MODELS) == MOB_KIND_COUNT, "one model per mob kind");
// drawModel uses the kind directly as an index, so the row order is what links a mob to its
// picture. This check runs at compile time and also rejects an empty function pointer.
constexpr bool modelsInPlace() {
    for (int i = 0; i < MOB_KIND_COUNT; ++i)
        if (MOB_MODELS[i].kind != i || !MOB_MODELS[i].draw) return false;
    return true;
}
static_assert(modelsInPlace(), "a mob model is missing or misplaced");

void drawModel(const Mob& m) {
    // An unknown kind draws no body instead of reading outside the table; renderMobs still goes on
    // to its health bar.
    if (m.kind >= 0 && m.kind < MOB_KIND_COUNT) MOB_MODELS[m.kind].draw(m);
}

// Limits the work to a box of 25 units either side of the camera and 16 above and below, edges
// included.
bool nearCamera(float x, float y, float camX, float camY) {
    return std::fabs(x - camX) <= 25.0f && std::fabs(y - camY) <= 16.0f;
}

void drawMobArrow(const MobArrow& a, float daylight) {
    // Sets the transform outright instead of pushing, since an arrow belongs to no mob. The shape
    // points along +x, so the angle of the velocity turns its tip into the direction of flight;
    // 57.295776 converts radians to degrees.
    s_Xf = IDENTITY;
    translateXf(a.x, a.y, 0.02f);
    rotateXf(std::atan2(a.vy, a.vx) * 57.295776f);
    unlit(scaled({0.55f, 0.38f, 0.22f}, daylight));
    quad(-0.35f, -0.025f, 0.2f, 0.025f);
    unlit(scaled({0.85f, 0.85f, 0.88f}, daylight));
    tri({0.2f, -0.06f}, {0.35f, 0.0f}, {0.2f, 0.06f});
    unlit(scaled({0.92f, 0.92f, 0.92f}, daylight));
    tri({-0.35f, 0.0f}, {-0.45f, 0.06f}, {-0.25f, 0.0f});
    tri({-0.35f, 0.0f}, {-0.45f, -0.06f}, {-0.25f, 0.0f});
}

} // namespace

void drawVoxelBoxSafe(float x0, float y0, float z0, float x1, float y1, float z1, float r, float g, float b,
                      float flash, float light) {
    Xform saved = s_Xf;
    // Must be read before emitBox, which opens a run itself. Inside a run the box joins it under
    // the current transform and leaves it open for the caller; outside one it closes what it
    // opened, so GL state can be changed straight afterwards.
    bool inRun = s_TrisOpen;
    if (!inRun) s_Xf = IDENTITY; // on its own it draws in the caller's GL transform
    emitBox(x0, y0, z0, x1, y1, z1, litColour({r, g, b}, light, flash));
    if (!inRun) closeTris();
    s_Xf = saved;
}

void renderMobs(float daylight, float camX, float camY) {
    // GL state is set before the first triangle because the run then stays open across arrows and
    // mobs, where such calls aren't allowed.
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const MobArrow& a : g_MobArrows)
        if (a.active && nearCamera(a.x, a.y, camX, camY)) drawMobArrow(a, daylight);
    for (const Mob& m : g_Mobs) {
        if (!m.active || !nearCamera(m.x, m.y, camX, camY)) continue;
        // Below y = 55 the light is a fixed 0.4, whatever the time of day. Higher up it follows
        // daylight but never drops under 0.28: at daylight 0.1 a mob at y = 60 gets 0.28 and one
        // at y = 50 gets 0.4.
        s_Light = m.y < 55.0f ? 0.4f : std::fmax(0.28f, daylight);
        // A blast's tint (0.4 s) is longer than a blow's: the flash saturates at flat red.
        s_Flash = m.hurtFlash > 0.0f ? std::fmin(m.hurtFlash / 0.32f, 1.0f) : 0.0f;
        // Each mob starts from a clean transform and an empty stack, so nothing a previous model
        // did can carry over.
        s_Xf = IDENTITY;
        s_XfDepth = 0;
        translateXf(m.x, m.y, m.z);
        // The models are drawn facing +x. Mirroring after the move flips the mob about its own x;
        // the other way round it would land on the far side of the world's origin.
        if (!m.facingRight) scaleXf(-1.0f, 1.0f);
        // Models may shift or scale themselves without undoing it, as the slimes, the rabbit and
        // the ghost do. This pair throws those changes away before the health bar is drawn.
        pushXf();
        drawModel(m);
        popXf();
        // The slimes' squash also squashes their bar.
        if (isSlimeMobKind(m.kind)) {
            float sx, sy;
            slimeSquash(m, m.kind == MOB_MAGMA_SLIME, &sx, &sy);
            scaleXf(sx, sy);
        }
        drawHealthBar(m);
    }
    // The run has to end before the glDisable below. The identity transform is also what later
    // helpers outside a mob rely on, and the white colour keeps the last part's tint off textured
    // drawing.
    closeTris();
    s_Xf = IDENTITY;
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
}

// ---- [SECTION] projectiles ----------------------------------------------------------------------

void renderPlayerArrows() {
    glDisable(GL_TEXTURE_2D);
    for (const Arrow& a : g_Arrows) {
        if (!a.active) continue;
        s_Xf = IDENTITY;
        translateXf(a.x, a.y, 0.02f);
        // A flying arrow points along its velocity. A stuck one uses its stored angle, in degrees,
        // so it keeps its direction whatever its velocity is by then.
        rotateXf(a.stuck ? a.angle : std::atan2(a.vy, a.vx) * 57.295776f);
        unlit({0.58f, 0.38f, 0.2f});
        static const Pt shaft[2] = {{-0.3f, 0.0f}, {0.2f, 0.0f}};
        strip(shaft, 2, 0.0f, 2.5f, GL_LINES);
        unlit({0.85f, 0.88f, 0.92f});
        tri({0.32f, 0.0f}, {0.18f, 0.08f}, {0.18f, -0.08f});
        unlit({0.95f, 0.95f, 0.95f});
        // Read in pairs by GL_LINES: two separate strokes, both starting at the tail and leaning
        // forward.
        static const Pt fletching[4] = {{-0.3f, 0.0f}, {-0.24f, 0.07f}, {-0.3f, 0.0f}, {-0.24f, -0.07f}};
        strip(fletching, 4, 0.0f, 2.5f, GL_LINES);
    }
    closeTris();
    s_Xf = IDENTITY;
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
}

void renderStickyBombs() {
    // Without an atlas there is nothing to draw, so it returns before touching the blend state.
    if (!g_AtlasTex || !bindAtlasTexture()) return;
    // A negative result means the item has no tile of its own, and tile 44 stands in for it.
    AtlasUV uv = getTileUV(getTileForId(ITEM_STICKY_BOMB) >= 0 ? getTileForId(ITEM_STICKY_BOMB) : 44);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const StickyBomb& b : g_StickyBombs) {
        if (!b.active) continue;
        // Bombs use the GL matrix and textured quads instead of the triangle run. Matrix calls are
        // illegal inside glBegin, so this depends on the other renderers having closed their run.
        glPushMatrix();
        glTranslatef(b.x, b.y, 0.02f);
        if (!b.stuck) glRotatef(b.spin, 0, 0, 1);
        // The tint alternates every twelfth of a second of fuse: 1.0 gives 12, which is even and
        // untinted, and 0.95 gives 11.4, cut to 11, which is odd and tinted.
        if (int(b.fuse * 12.0f) % 2 == 1)
            b.fuse >= 0.6f ? glColor4f(2.0f, 0.35f, 0.35f, 1.0f) : glColor4f(2.0f, 2.0f, 2.0f, 1.0f);
        else
            glColor4f(1, 1, 1, 1);
        glBegin(GL_QUADS);
        glTexCoord2f(uv.u0, uv.v0);
        glVertex3f(-0.26f, -0.26f, 0);
        glTexCoord2f(uv.u1, uv.v0);
        glVertex3f(0.26f, -0.26f, 0);
        glTexCoord2f(uv.u1, uv.v1);
        glVertex3f(0.26f, 0.26f, 0);
        glTexCoord2f(uv.u0, uv.v1);
        glVertex3f(-0.26f, 0.26f, 0);
        glEnd();
        glPopMatrix();
    }
    glDisable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
}

void renderStickyBombGauge(float px, float py) {
    // Nothing is drawn before the charge starts to build, so a bare tap doesn't flash an empty
    // gauge.
    float c = g_StickyBombCharge;
    if (!g_StickyBombCharging || c <= 0.0f) return;
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    unlit({0.1f, 0.12f, 0.16f}, 0.8f);
    // Drawn in world units above the given point, through the current transform, which the other
    // renderers leave at identity. The fill sits 0.001 in front of this backing so the two don't
    // fight for depth.
    quad(px - 0.45f, py + 2.15f, px + 0.45f, py + 2.27f, 0.05f);
    // The health bar's colours in reverse: green when empty, yellow at half, red when full. A
    // charge of 0.25 gives (0.5, 1, 0.2) and 0.75 gives (1, 0.5, 0.2). The fill is 0.86 wide at c
    // = 1, so a larger charge would run past the backing.
    unlit(c < 0.5f ? Rgb{2.0f * c, 1.0f, 0.2f} : Rgb{1.0f, 2.0f - 2.0f * c, 0.2f}, 0.95f);
    quad(px - 0.43f, py + 2.17f, px - 0.43f + 0.86f * c, py + 2.25f, 0.051f);
    closeTris();
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
}

// main_menu.cpp — the main menu: title box, six buttons, footer, and the animated twilight
// backdrop (sky, sun, stars, clouds, ranges, ridge, silhouettes, blob, bats, fireflies).
//
// Index
//   [SECTION] Backdrop tables
//   [SECTION] Silhouettes
//   [SECTION] Backdrop
//   [SECTION] Main menu layout and input
//   [SECTION] Shared menu drawing and the main menu
#include "ui/menus/main_menu.h"

#include "core/version.h"
#include "core/app_state.h"
#include "core/key_bindings.h"
#include "audio/sound_engine.h"
#include "core/sound_ids.h"
#include "platform/platform.h"
#include "locale/language.h"
#include "locale/names.h"
#include "ui/menus/menu_flow.h"
#include "ui/menus/settings_dialog.h"
#include "text/text.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/widgets.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

//-----------------------------------------------------------------------------
// [SECTION] Backdrop tables
//-----------------------------------------------------------------------------

namespace {

// A fixed-seed integer hash: the sky must look the same on every run and every machine,
// and must not touch the game's random stream.
constexpr uint32_t tableHash(uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}
// A value in [lo, hi] for field `field` of record `index` of table `table`.
constexpr float tableValue(uint32_t table, int index, int field, float lo, float hi) {
    uint32_t h = tableHash(table * 0x9E3779B9U + uint32_t(index) * 131U + uint32_t(field));
    return lo + (hi - lo) * float(h & 0xFFFFFF) / float(0xFFFFFF);
}

constexpr std::array<BackdropStar, PROCEDURAL_STAR_COUNT> makeStarTable() {
    std::array<BackdropStar, PROCEDURAL_STAR_COUNT> stars{};
    stars[0] = {0.04f, 0.06f, 1.8f, 0.3f, 2.0f, 0.92f, 0.95f, 1.0f};
    stars[1] = {0.08f, 0.18f, 2.4f, 1.5f, 2.5f, 1.0f, 0.95f, 0.85f};
    for (int i = 2; i < PROCEDURAL_STAR_COUNT; ++i) {
        // Pale tints between cool white and warm white, like the two hand-placed stars.
        float warmth = tableValue(1, i, 5, 0.0f, 1.0f);
        stars[size_t(i)] = {tableValue(1, i, 0, 0.02f, 0.98f),
                            tableValue(1, i, 1, 0.02f, 0.49f),
                            tableValue(1, i, 2, 1.0f, 3.0f),
                            tableValue(1, i, 3, 0.0f, 6.28f),
                            tableValue(1, i, 4, 1.8f, 3.2f),
                            0.9f + 0.1f * warmth,
                            0.95f,
                            1.0f - 0.15f * warmth};
    }
    return stars;
}

constexpr std::array<BackdropFirefly, PROCEDURAL_FIREFLY_COUNT> makeFireflyTable() {
    std::array<BackdropFirefly, PROCEDURAL_FIREFLY_COUNT> flies{};
    flies[0] = {0.05f, 0.12f, 1.1f, 1.3f, 0.4f};
    flies[1] = {0.11f, 0.45f, 0.8f, 1.6f, 1.8f};
    for (int i = 2; i < PROCEDURAL_FIREFLY_COUNT; ++i)
        flies[size_t(i)] = {tableValue(2, i, 0, 0.02f, 0.97f), tableValue(2, i, 1, 0.12f, 0.88f),
                            tableValue(2, i, 2, 0.7f, 1.6f), tableValue(2, i, 3, 1.1f, 1.9f),
                            tableValue(2, i, 4, 0.4f, 5.6f)};
    return flies;
}

} // namespace

const std::array<BackdropStar, PROCEDURAL_STAR_COUNT> s_ProceduralStars = makeStarTable();
const std::array<BackdropFirefly, PROCEDURAL_FIREFLY_COUNT> s_ProceduralFireflies = makeFireflyTable();
const SunsetCloud c_SunsetClouds[SUNSET_CLOUD_COUNT] = {
    {0.12f, 160, 26, 1.0f, 0.85f},
    {0.2f, 120, 20, 0.72f, 0.38f},
    {0.28f, 190, 28, 1.2f, 0.08f},
    {0.36f, 135, 22, 0.85f, 0.62f},
};

float s_SplashAngle = 0.0f;
bool g_BackdropFillsOnlySeen = true;

//-----------------------------------------------------------------------------
// [SECTION] Silhouettes
//-----------------------------------------------------------------------------

namespace {

constexpr float TREE_COLOUR[3] = {0.12f, 0.09f, 0.11f};
constexpr float CREATURE_COLOUR[3] = {0.045f, 0.025f, 0.06f};

void rectQuad(float left, float top, float width, float height) {
    glVertex2f(left, top);
    glVertex2f(left + width, top);
    glVertex2f(left + width, top + height);
    glVertex2f(left, top + height);
}

// A silhouette part: (left, top, width, height) in units of the scale around the ground point.
struct Part {
    float left, top, width, height;
};
void drawParts(float x, float y, float s, const Part* parts, int count, const float colour[3]) {
    glColor4f(colour[0], colour[1], colour[2], 1.0f);
    glBegin(GL_QUADS);
    for (int i = 0; i < count; ++i)
        rectQuad(x + parts[i].left * s, y + parts[i].top * s, parts[i].width * s, parts[i].height * s);
    glEnd();
}

// A floating remainder that keeps the sign of a.
float fmodSigned(float a, float b) {
    return std::fmod(a, b);
}

} // namespace

void menuDrawSilhouetteTreePine(float x, float y, float s) {
    static const Part parts[] = {
        {-2, -14, 4, 14}, {-18, -24, 36, 10}, {-14, -34, 28, 11}, {-10, -43, 20, 10}, {-4, -50, 8, 8}};
    drawParts(x, y, s, parts, 5, TREE_COLOUR);
}

void menuDrawSilhouetteTreeOak(float x, float y, float s) {
    static const Part parts[] = {
        {-3, -22, 6, 22}, {-22, -34, 44, 18}, {-16, -44, 32, 14}, {-28, -28, 14, 10}, {14, -30, 15, 11}};
    drawParts(x, y, s, parts, 5, TREE_COLOUR);
}

void menuDrawSilhouetteBat(float x, float y, float s, float wingPhase) {
    static const Part body[] = {{-2.5f, -2, 5, 5}, {-2.5f, -4, 1.5f, 2}, {1, -4, 1.5f, 2}};
    drawParts(x, y, s, body, 3, CREATURE_COLOUR);
    float w = std::sin(wingPhase);
    float yw = y - 3.5f * s + 3 * w * s;
    glBegin(GL_TRIANGLES);
    for (float side : {-1.0f, 1.0f}) { // the left wing and its mirror image about x
        glVertex2f(x + side * 1.5f * s, y);
        glVertex2f(x + side * 8 * s, yw);
        glVertex2f(x + side * 16 * s, y + 9 * w * s);
        glVertex2f(x + side * 1.5f * s, y + 2 * s);
        glVertex2f(x + side * 8 * s, yw);
        glVertex2f(x + side * 5 * s, y + 3 * s);
    }
    glEnd();
}

void menuDrawSilhouetteCow(float x, float y, float s, float t, float variant) {
    float a = std::sin(1.8f * t + variant), b = std::sin(0.65f * t + variant),
          c = std::sin(2.2f * t + variant);
    static const Part body[] = {{3, -13, 3.2f, 13}, {9, -13, 3, 13},  {22, -13, 3.2f, 13},
                                {28, -13, 3, 13},   {3, -26, 28, 15}, {1, -24, 4, 11}};
    drawParts(x, y, s, body, 6, CREATURE_COLOUR);
    glBegin(GL_QUADS);
    rectQuad(x + 31 * s + 1.75f * c * s, y - 22 * s, 1.8f * s, 11 * s); // tail
    rectQuad(x + 30.5f * s + 3.5f * c * s, y - 12 * s, 3 * s, 4 * s);   // tuft
    if (0.5f * b + 0.5f > 0.45f) {                                      // grazing
        rectQuad(x - 5 * s, y - 19 * s, 8 * s, 10 * s);
        rectQuad(x - 10 * s, y - 14 * s + 0.8f * a, 7 * s, 6 * s); // the bob is in pixels
        rectQuad(x - 4 * s, y - 22 * s, 2 * s, 4 * s);
    } else { // head up
        rectQuad(x - 5 * s, y - 28 * s, 8 * s, 11 * s);
        rectQuad(x - 10 * s, y - 25 * s + a, 7 * s, 7 * s);
        rectQuad(x - 3 * s, y - 31 * s, 2 * s, 4.5f * s);
        rectQuad(x - s, y - 27 * s, 3.5f * s, 2 * s);
    }
    glEnd();
}

void menuDrawSilhouetteDeer(float x, float y, float s, float t) {
    float g = std::sin(0.85f * t + 0.5f);
    float flick = fmodSigned(t, 3.8f) < 0.28f ? 1.0f : 0.0f;
    static const Part body[] = {{4, -14, 2, 14},  {8, -14, 2, 14}, {22, -15, 2.4f, 15}, {26, -15, 2.2f, 15},
                                {4, -24, 24, 11}, {2, -22, 4, 8},  {25, -22, 4, 8}};
    drawParts(x, y, s, body, 7, CREATURE_COLOUR);
    glBegin(GL_QUADS);
    rectQuad(x + 28 * s, y - 22 * s - 3 * s * flick, 3 * s, 5 * s);
    glEnd();
    static const Part grazing[] = {{-2, -18, 6, 10}, {-6, -10, 7, 6}, {-4, -15, 2, 7}, {-7, -17, 5, 2}};
    static const Part alert[] = {{-1, -32, 5, 13}, {-5, -35, 7, 6},    {1, -37, 2, 4},
                                 {-3, -44, 2, 10}, {-6, -42, 5, 1.8f}, {-1, -46, 5, 1.8f}};
    if (0.5f * g + 0.5f > 0.35f)
        drawParts(x, y, s, grazing, 4, CREATURE_COLOUR);
    else
        drawParts(x, y, s, alert, 6, CREATURE_COLOUR);
}

//-----------------------------------------------------------------------------
// [SECTION] Backdrop
//-----------------------------------------------------------------------------

namespace {

void colourQuad(float x0, float y0, float x1, float y1, float r, float g, float b, float a) {
    glColor4f(r, g, b, a);
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
}

// A vertical gradient band between two colour stops, full width.
void gradientBand(float width, float y0, const float c0[3], float y1, const float c1[3]) {
    glColor4f(c0[0], c0[1], c0[2], 1.0f);
    glVertex2f(0, y0);
    glVertex2f(width, y0);
    glColor4f(c1[0], c1[1], c1[2], 1.0f);
    glVertex2f(width, y1);
    glVertex2f(0, y1);
}

// The tops of one row of columns, i = 0 .. count - 1, column i spanning x = step i to
// step (i + 1); every column reaches down to the bottom.
constexpr int MAX_RANGE_COLUMNS = 2800; // the ridge's 6-pixel columns over 16,800 pixels
struct RangeTops {
    float step;
    int count;
    float top[MAX_RANGE_COLUMNS + 1];
};
RangeTops s_FarTops, s_HillTops, s_RidgeTops;

template <typename TopFn> void measureRange(RangeTops* out, float W, float step, TopFn top) {
    out->step = step;
    out->count = std::min(int(std::ceil(W / step)), MAX_RANGE_COLUMNS) + 1;
    for (int i = 0; i < out->count; ++i) out->top[i] = top(i);
}

// The tops of the far range, the middle hills (swaying slowly) and the ridge.
void measureRanges(float W, float h, float t) {
    measureRange(&s_FarTops, W, 12, [h](int i) {
        float f = 78 * std::sin(0.082f * i + 1.1f) + 42 * std::cos(0.18f * i) + 22 * std::sin(0.33f * i);
        return std::max(75.0f, 8 * std::floor((h - 48 - f) / 8));
    });
    float sway = 6 * std::sin(0.04f * t);
    measureRange(&s_HillTops, W, 10, [h, sway](int i) {
        float u = 10.0f * i + sway;
        return 8 * std::floor((h + 16 - (26 * std::cos(0.017f * u) + 46 * std::sin(0.0072f * u + 2.1f))) / 8);
    });
    measureRange(&s_RidgeTops, W, 6, [h](int i) { return menuRidgeGroundY(6.0f * i, h); });
}

// The top of the first range that covers pixel column x (its centre x + 0.5): from there down
// the far range, the hills and the ridge together paint every row, each cut where the next
// takes over.
float rangesTopAt(int x) {
    const RangeTops* rows[3] = {&s_FarTops, &s_HillTops, &s_RidgeTops};
    float top = 1e9f;
    for (const RangeTops* r : rows) {
        int i = int(std::floor((float(x) + 0.5f) / r->step));
        if (i >= 0 && i < r->count) top = std::min(top, r->top[i]);
    }
    return top;
}

// Keeps what is drawn next above the rows the ranges cover whole (a row to spare): a
// scissor, so the gradient's quads and their colours stay as they are. False when the area
// is not the viewport pixel for pixel, and nothing is clipped.
bool clipAboveRanges(float W, float H) {
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    if (vp[2] != int(W) || vp[3] != int(H) || float(vp[2]) != W || float(vp[3]) != H) return false;
    float lowestTop = 0;
    for (int x = 0; x < vp[2]; ++x) lowestTop = std::max(lowestTop, rangesTopAt(x));
    int rows = std::clamp(int(std::ceil(lowestTop - 0.5f)) + 1, 0, vp[3]);
    glScissor(vp[0], vp[1] + vp[3] - rows, vp[2], rows);
    glEnable(GL_SCISSOR_TEST);
    return true;
}

void drawSky(float W, float H, float h) {
    static const float stops[5][3] = {{0.24f, 0.32f, 0.58f},
                                      {0.42f, 0.22f, 0.46f},
                                      {0.68f, 0.28f, 0.38f},
                                      {0.96f, 0.54f, 0.24f},
                                      {1.0f, 0.74f, 0.32f}};
    const float at[5] = {0.0f, 0.36f, 0.68f, 0.88f, 1.0f};
    static const float groundTop[3] = {0.18f, 0.11f, 0.16f}, groundBottom[3] = {0.08f, 0.05f, 0.08f};
    glShadeModel(GL_SMOOTH);
    const bool seen = g_BackdropFillsOnlySeen;
    if (seen) glDisable(GL_BLEND); // opaque: nothing under it to blend with
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) gradientBand(W, at[i] * h, stops[i], at[i + 1] * h, stops[i + 1]);
    glEnd();
    // The ground under the ranges is painted over by them: left out, by a scissor.
    GLboolean scissorWasOn = glIsEnabled(GL_SCISSOR_TEST);
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    bool clipped = seen && !scissorWasOn && clipAboveRanges(W, H);
    glBegin(GL_QUADS);
    gradientBand(W, h, groundTop, H, groundBottom);
    glEnd();
    if (clipped) {
        glDisable(GL_SCISSOR_TEST);
        glScissor(box[0], box[1], box[2], box[3]);
    }
    glEnable(GL_BLEND);
}

void drawGlowAndSun(float W, float h) {
    glBegin(GL_QUADS);
    colourQuad(0, h - 26, W, h + 16, 1.0f, 0.7f, 0.28f, 0.38f);
    colourQuad(0, h - 10, W, h + 10, 1.0f, 0.86f, 0.44f, 0.46f);
    struct SunSquare {
        float side, r, g, b, a;
    };
    static const SunSquare squares[] = {{240, 1.0f, 0.68f, 0.26f, 0.12f}, {170, 1.0f, 0.76f, 0.32f, 0.22f},
                                        {116, 1.0f, 0.85f, 0.42f, 0.35f}, {76, 1.0f, 0.92f, 0.58f, 0.6f},
                                        {48, 1.0f, 0.97f, 0.78f, 0.95f},  {36, 1.0f, 1.0f, 0.92f, 1.0f}};
    float cx = 0.7f * W, cy = h - 26;
    for (const SunSquare& q : squares)
        colourQuad(cx - q.side / 2, cy - q.side / 2, cx + q.side / 2, cy + q.side / 2, q.r, q.g, q.b, q.a);
    glEnd();
}

void drawStars(float W, float H, float h, float t) {
    glBegin(GL_QUADS);
    for (const BackdropStar& star : s_ProceduralStars) {
        float sx = star.x * W, sy = star.y * H;
        if (sy > 0.46f * h) continue; // the glow of the horizon hides the low ones
        float twinkle = 0.5f + 0.5f * std::sin(t * star.speed + star.phase);
        float a = twinkle * twinkle * 0.65f + 0.18f;
        colourQuad(sx, sy, sx + star.size, sy + star.size, star.r, star.g, star.b, a);
        if (star.size >= 2.5f) {
            colourQuad(sx - 1, sy + 0.5f, sx - 1 + star.size + 2, sy + 1.5f, star.r, star.g, star.b,
                       0.35f * a);
            colourQuad(sx + 0.5f, sy - 1, sx + 1.5f, sy - 1 + star.size + 2, star.r, star.g, star.b,
                       0.35f * a);
        }
    }
    glEnd();
}

void drawClouds(float W, float H, uint32_t ticks) {
    glBegin(GL_QUADS);
    for (const SunsetCloud& cloud : c_SunsetClouds) {
        float w = cloud.width, d = cloud.height;
        float period = W + w + 260;
        float L =
            W + 120 - fmodSigned(135 * cloud.speed * float(ticks) * 0.00008f + cloud.offset * period, period);
        float Y = cloud.yFraction * H;
        colourQuad(L, Y, L + w, Y + d, 0.75f, 0.55f, 0.72f, 0.26f);
        colourQuad(L + 4, Y + d - 4, L + w - 4, Y + d, 0.98f, 0.65f, 0.35f, 0.42f);
        colourQuad(L - 0.16f * w, Y + 0.2f * d, L + 0.14f * w, Y + 0.85f * d, 0.72f, 0.5f, 0.68f, 0.22f);
        colourQuad(L + 0.86f * w, Y + 0.25f * d, L + 1.14f * w, Y + 0.85f * d, 0.72f, 0.5f, 0.68f, 0.22f);
        colourQuad(L + 0.22f * w, Y - 0.42f * d, L + 0.7f * w, Y + 0.1f * d, 0.88f, 0.7f, 0.86f, 0.3f);
    }
    glEnd();
}

// One row of columns `step` wide from a top line down to the bottom, with a lit rim.
struct RangeLook {
    float step;
    float body[3];
    float rim[4]; // colour and alpha
    float rimHeight;
};

// Where the row `front` covers every pixel of the span [x0, x1): from the lowest top of its
// columns that share a pixel centre with the span, down to the bottom. H when it does not.
float coveredBelow(const RangeTops& front, float x0, float x1, float W, float H) {
    x1 = std::min(x1, W);
    if (x1 <= x0) return H;
    int j0 = int(std::floor((x0 + 0.5f) / front.step)), j1 = int(std::floor((x1 - 0.5f) / front.step));
    if (j0 < 0 || j1 >= front.count) return H;
    float lowest = front.top[j0];
    for (int j = j0 + 1; j <= j1; ++j) lowest = std::max(lowest, front.top[j]);
    return lowest;
}

// The bodies of one row, then their rims. With `front` given, a body stops a pixel below
// the line where that nearer row covers it (a pixel whose centre lies on the line is drawn
// by both), and a rim wholly under that line is left out: the opaque row drawn next would
// paint over them anyway.
void drawRange(float W, float H, const RangeLook& look, const RangeTops& row, const RangeTops* front) {
    const bool seen = g_BackdropFillsOnlySeen;
    if (seen) glDisable(GL_BLEND);
    glBegin(GL_QUADS);
    for (int i = 0; i < row.count; ++i) {
        float x = look.step * i, y = row.top[i], bottom = H;
        if (seen && front) bottom = std::min(H, coveredBelow(*front, x, x + look.step, W, H) + 1.0f);
        if (bottom > y)
            colourQuad(x, y, x + look.step, bottom, look.body[0], look.body[1], look.body[2], 1.0f);
        if (!seen)
            colourQuad(x, y, x + look.step, y + look.rimHeight, look.rim[0], look.rim[1], look.rim[2],
                       look.rim[3]);
    }
    glEnd();
    if (!seen) return;
    // The rims blend; no rim touches another column's body, so they may follow all bodies.
    glEnable(GL_BLEND);
    glBegin(GL_QUADS);
    for (int i = 0; i < row.count; ++i) {
        float x = look.step * i, y = row.top[i];
        if (front && y >= coveredBelow(*front, x, x + look.step, W, H) + 1.0f) continue;
        colourQuad(x, y, x + look.step, y + look.rimHeight, look.rim[0], look.rim[1], look.rim[2],
                   look.rim[3]);
    }
    glEnd();
}

void drawRanges(float W, float H) {
    static const RangeLook far = {12, {0.32f, 0.2f, 0.36f}, {0.92f, 0.55f, 0.36f, 0.9f}, 3.5f};
    static const RangeLook hills = {10, {0.24f, 0.14f, 0.25f}, {0.65f, 0.36f, 0.32f, 0.75f}, 3.0f};
    drawRange(W, H, far, s_FarTops, &s_HillTops);
    drawRange(W, H, hills, s_HillTops, &s_RidgeTops);
    if (g_BackdropFillsOnlySeen) glDisable(GL_BLEND);
    glBegin(GL_QUADS);
    for (int i = 0; i < s_RidgeTops.count; ++i) {
        float x = 6.0f * i;
        colourQuad(x, s_RidgeTops.top[i], x + 6, H, 0.14f, 0.09f, 0.14f, 1.0f);
    }
    glEnd();
    glEnable(GL_BLEND);
}

void drawSilhouettes(float W, float h, float t) {
    struct Standing {
        int kind; // 0 pine, 1 oak, 2 deer, 3 cow
        float xFraction, scale, timeOffset, variant;
    };
    static const Standing figures[] = {
        {0, 0.12f, 1.15f, 0, 0},   {0, 0.36f, 1.0f, 0, 0},     {0, 0.9f, 1.25f, 0, 0},
        {1, 0.52f, 1.1f, 0, 0},    {1, 0.7f, 1.2f, 0, 0},      {1, 0.04f, 1.05f, 0, 0},
        {2, 0.24f, 1.15f, 0, 0},   {2, 0.29f, 0.85f, 1.8f, 0}, {3, 0.8f, 1.1f, 0, 0},
        {3, 0.85f, 0.7f, 0, 2.1f},
    };
    for (const Standing& f : figures) {
        float x = f.xFraction * W, y = menuRidgeGroundY(x, h);
        switch (f.kind) {
            case 0: menuDrawSilhouetteTreePine(x, y, f.scale); break;
            case 1: menuDrawSilhouetteTreeOak(x, y, f.scale); break;
            case 2: menuDrawSilhouetteDeer(x, y, f.scale, t + f.timeOffset); break;
            default: menuDrawSilhouetteCow(x, y, f.scale, t, f.variant); break;
        }
    }
}

void drawBlob(float W, float h, float t) {
    const float pi = 3.14159265f;
    float x = fmodSigned(36 * t, W + 120) - 40;
    float base = menuRidgeGroundY(x, h);
    float c = fmodSigned(t, 1.15f) / 1.15f;
    float width, height;
    if (c < 0.7f) { // in the air
        float s = std::sin(pi * c / 0.7f);
        width = 18.4f * (1 - 0.22f * s);
        height = 16.1f * (1 + 0.35f * s);
        base -= 28 * 1.15f * s;
    } else { // landing squash
        float s = std::sin(pi * (c - 0.7f) / 0.3f);
        width = 18.4f * (1 + 0.36f * s);
        height = 16.1f * (1 - 0.3f * s);
    }
    float left = x - width / 2, top = base - height;
    glBegin(GL_QUADS);
    colourQuad(left, top + 2.3f, left + width, base, CREATURE_COLOUR[0], CREATURE_COLOUR[1],
               CREATURE_COLOUR[2], 1);
    colourQuad(left + 2.3f, top, left + width - 2.3f, top + 2.3f, CREATURE_COLOUR[0], CREATURE_COLOUR[1],
               CREATURE_COLOUR[2], 1);
    float ex = left + 0.55f * width, ey = top + 0.32f * height;
    colourQuad(ex, ey, ex + 2.875f, ey + 2.875f, 0.45f, 0.95f, 0.48f, 0.85f);
    glEnd();
}

void drawBats(float W, float h, float t) {
    struct Bat {
        float start, speed, heightFraction, bobAmp, bobSpeed, bobPhase, scale, wingSpeed, wingPhase;
    };
    static const Bat bats[] = {{0, 75, 0.32f, 12, 2.2f, 0, 1.1f, 16, 0},
                               {320, 95, 0.48f, 15, 2.6f, 2, 0.85f, 18, 1.2f},
                               {650, 60, 0.2f, 10, 1.8f, 4.2f, 0.7f, 15, 3.4f}};
    for (const Bat& b : bats) {
        float x = W + 80 - fmodSigned(b.start + b.speed * t, W + 160);
        float y = b.heightFraction * h + b.bobAmp * std::sin(b.bobSpeed * t + b.bobPhase);
        menuDrawSilhouetteBat(x, y, b.scale, b.wingSpeed * t + b.wingPhase);
    }
}

void drawFireflies(float W, float H, float t) {
    glBegin(GL_QUADS);
    for (int i = 0; i < PROCEDURAL_FIREFLY_COUNT; ++i) {
        const BackdropFirefly& f = s_ProceduralFireflies[size_t(i)];
        float x =
            fmodSigned(f.fx * W - (7 * f.drift + 10) * t + 26 * std::sin(0.7f * t + f.phase) + 50 * W, W);
        float y = (0.5f * f.fy + 0.38f) * H + 14 * std::sin(1.5f * f.phase + f.bob * t);
        float pulse = 0.5f + 0.5f * std::sin((2.2f + 0.9f * float(i % 3)) * t + f.phase);
        float k = 0.25f + 0.75f * pulse * pulse;
        colourQuad(x - 2.5f, y - 2.5f, x + 4.5f, y + 4.5f, 0.9f, 0.88f, 0.35f, 0.22f * k);
        colourQuad(x, y, x + 2, y + 2, 1.0f, 1.0f, 0.7f, 0.92f * k);
    }
    glEnd();
}

} // namespace

float menuRidgeGroundY(float x, float horizon) {
    return horizon + 76 -
           (28 * std::sin(0.0042f * x + 1.15f) + 16 * std::cos(0.0105f * x + 0.45f) +
            8 * std::sin(0.021f * x));
}

void menuDrawProceduralTwilightBackdropAt(float W, float H, uint32_t ticks, float dim) {
    float t = float(ticks) * 0.001f;
    float h = 0.62f * H;
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    measureRanges(W, h, t);
    drawSky(W, H, h);
    drawGlowAndSun(W, h);
    drawStars(W, H, h, t);
    drawClouds(W, H, ticks);
    drawRanges(W, H);
    drawSilhouettes(W, h, t);
    drawBlob(W, h, t);
    drawBats(W, h, t);
    drawFireflies(W, H, t);
    // The veil, and the screen's black dim over it, as one blend: c(1 - a)(1 - d) + v a (1 - d)
    // is c(1 - A) + u A with A = 1 - (1 - a)(1 - d) and u = v a (1 - d) / A.
    const float veilAlpha = 0.12f, keep = 1.0f - std::clamp(dim, 0.0f, 1.0f);
    const float alpha = dim > 0.0f ? 1.0f - (1.0f - veilAlpha) * keep : veilAlpha;
    const float share = dim > 0.0f ? veilAlpha * keep / alpha : 1.0f;
    glBegin(GL_QUADS);
    colourQuad(0, 0, W, H, 0.02f * share, 0.015f * share, 0.045f * share, alpha);
    glEnd();
}

void menuDrawProceduralTwilightBackdrop(float width, float height, float dim) {
    menuDrawProceduralTwilightBackdropAt(width, height, platformTicks(), dim);
}

//-----------------------------------------------------------------------------
// [SECTION] Main menu layout and input
//-----------------------------------------------------------------------------

namespace {

constexpr float TITLE_BOX_W = 680, TITLE_BOX_H = 115;
constexpr float BUTTON_W = 380, BUTTON_H = 42;

// Every button of the main menu leads to a screen of this build.
constexpr bool MAIN_MENU_AVAILABLE[MAIN_MENU_BUTTONS] = {true, true, true, true, true, true};

const char* mainMenuLabel(int i) {
    switch (i) {
        case 0: return tr("Survival Mode");
        case 1: return tr("Creative Mode");
        case 2: return tr("LAN Multiplayer");
        case 3: return tr("Worlds List");
        case 4: return tr("Settings");
        default: return tr("Exit Game");
    }
}

bool insideButton(const MenuButton& b, int x, int y) {
    return x >= b.x && x <= b.x + b.width && y >= b.y && y <= b.y + b.height;
}

} // namespace

float mainMenuScale() {
    return std::max(0.5f, g_FontScale);
}

float mainMenuTitleTop(int height) {
    return std::max(20.0f, (float(height) - 441.0f * mainMenuScale()) / 2.0f);
}

float layoutMainMenuButtons(int width, int height) {
    const float k = mainMenuScale();
    float y0 = mainMenuTitleTop(height);
    for (int i = 0; i < MAIN_MENU_BUTTONS; ++i) {
        MenuButton& b = g_MainMenuButtons[i];
        b.x = (float(width) - BUTTON_W * k) / 2.0f;
        b.y = y0 + (139.0f + 52.0f * float(i)) * k;
        b.width = BUTTON_W * k;
        b.height = BUTTON_H * k;
        b.label = mainMenuLabel(i);
        b.disabled = MAIN_MENU_AVAILABLE[i] ? 0 : 1;
    }
    return y0;
}

int mainMenuButtonAt(int width, int height, int x, int y) {
    layoutMainMenuButtons(width, height);
    for (int i = 0; i < MAIN_MENU_BUTTONS; ++i)
        if (insideButton(g_MainMenuButtons[i], x, y)) return i;
    return -1;
}

void updateMainMenuHover(int x, int y) {
    layoutMainMenuButtons(g_WindowWidth, g_WindowHeight);
    for (MenuButton& b : g_MainMenuButtons) b.hovered = (!b.disabled && insideButton(b, x, y)) ? 1 : 0;
}

void handleMainMenuClick(int x, int y) {
    int hit = mainMenuButtonAt(g_WindowWidth, g_WindowHeight, x, y);
    if (hit < 0 || !MAIN_MENU_AVAILABLE[hit]) return;
    g_MainMenuButtons[hit].pressed = 1;
    playSound(SOUND_CLICK);
    switch (hit) {
        case 0:
        case 1:
            g_CreateWorldMode = hit; // Survival Mode 0, Creative Mode 1
            changeMenuScreen(STATE_WORLDS_LIST);
            break;
        case 2: changeMenuScreen(STATE_LAN_LOBBY); break;
        case 3: changeMenuScreen(STATE_WORLDS_LIST); break;
        case 4: openSettingsDialog(STATE_MAIN_MENU); break;
        case 5: platformPostQuitMessage(); break;
        default: break;
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Shared menu drawing and the main menu
//-----------------------------------------------------------------------------

void menuFill(const MenuRect& r, MenuColour c) {
    fillRect2D(r.x, r.y, r.w, r.h, c.r, c.g, c.b, c.a);
}

void menuFrame(const MenuRect& r, MenuColour c, float lineWidth) {
    drawBorder2DAlpha(r.x, r.y, r.w, r.h, c.r, c.g, c.b, c.a, lineWidth);
}

void menuText(float x, float y, const char* text, MenuColour c, int size, int bold) {
    drawTextUTF8Alpha(x, y, text, c.r, c.g, c.b, c.a, size, bold);
}

void menuCentredText(const MenuRect& span, float baseline, const char* text, MenuColour c, int size,
                     int bold) {
    menuText(span.x + (span.w - measureTextWidth(text, size, bold)) / 2.0f, baseline, text, c, size, bold);
}

void renderMainMenu() {
    const int W = g_WindowWidth, H = g_WindowHeight;
    beginUi2D(W, H);
    menuDrawProceduralTwilightBackdrop(float(W), float(H), 0.18f);

    const float top = layoutMainMenuButtons(W, H), menuScale = mainMenuScale();
    // The title box grows with its text, as the buttons do (its numbers are those of scale
    // 1); a window too narrow for it narrows it around its bottom, which always stays 24
    // (times the scale) above the first button, and its lines shrink only if they still do
    // not fit its width.
    const float k = std::max(0.5f, std::min(menuScale, (float(W) - 16.0f) / TITLE_BOX_W));
    const float boxW = TITLE_BOX_W * k, boxH = TITLE_BOX_H * k;
    const float x0 = (float(W) - boxW) / 2.0f, y0 = top + TITLE_BOX_H * menuScale - boxH;
    fillRect2D(x0, y0, boxW, boxH, 0.08f, 0.1f, 0.14f, 0.9f);
    menuDrawBorder(x0, y0, boxW, boxH, 0.35f, 0.45f, 0.58f, 2.0f);

    const MenuRect box = {x0, y0, boxW, boxH};
    beginTextBox(x0, y0, boxW, boxH);
    const MenuRect shadowBox = {x0 + 2 * k, y0, boxW, boxH};
    const float room = boxW - 16.0f * k;
    const char* title = tr("QUARRION");
    const char* tagline = tr("-- 2.5D PROCEDURAL PIXEL SANDBOX ADVENTURE --");
    const char* splash = tr("* Now with Creative Mode & Double-Tap Space Flight! *");
    // Text sizes are nominal (the font scale multiplies them); inside this box they follow k.
    auto sized = [k](const char* text, int size, int bold, float width) {
        int nominal = std::max(8, int(float(size) * k / (g_FontScale > 0.0f ? g_FontScale : 1.0f) + 0.5f));
        return fittingTextSize(text, nominal, bold, width, 8);
    };
    const int titleSize = sized(title, 26, 1, room);
    menuCentredText(shadowBox, y0 + (45 + 2) * k, title, {0, 0, 0, 1}, titleSize, 1);
    menuCentredText(box, y0 + 45 * k, title, {1.0f, 0.88f, 0.25f, 1}, titleSize, 1);
    menuCentredText(box, y0 + 74 * k, tagline, {0.75f, 0.85f, 0.95f, 1}, sized(tagline, 17, 0, room), 0);
    s_SplashAngle += 0.04f; // pulses between orange and yellow
    menuCentredText(box, y0 + 98 * k, splash, {1.0f, 0.85f + 0.15f * std::sin(s_SplashAngle), 0.2f, 1},
                    sized(splash, 17, 0, room), 0);

    endTextBox();
    for (const MenuButton& b : g_MainMenuButtons) menuDrawVarnholtButton(b);

    char footer[192];
    std::snprintf(footer, sizeof footer,
                  tr("Quarrion Standalone Engine v%s | [F11] Toggle Fullscreen | [ESC] Pause Menu"),
                  QUARRION_VERSION);
    beginTextBox(0, 0, float(W), float(H)); // the footer spans the window
    menuCentredText({0, 0, float(W), float(H)}, float(H) - 28, withShownKeys(footer), {0.65f, 0.7f, 0.78f, 1},
                    17, 0);
    endTextBox();
    keepBannerClearOf(x0, y0, boxW, boxH, boxH);
    renderNotificationBanner(); // above the title box where there is room
    endUi2D();
}

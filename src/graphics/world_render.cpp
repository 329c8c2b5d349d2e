// world_render.cpp — draws the block world as lit 2.5D cubes in front of flat walls.
//
// Index
//   [SECTION] Camera
//   [SECTION] Daylight, ambient and the light list
//   [SECTION] Cube rules: shades, tiles, cover, walls, torch mounts
//   [SECTION] Quad emission
//   [SECTION] renderCube25D and the special shapes
//   [SECTION] The passes
//   [SECTION] Target outline
//
// Blending. The opaque pass draws blocks and walls with blending off, depth writes on and
// an alpha test that keeps only fully opaque texels (leaf holes and furniture outlines
// drop out). It goes front to back: the blocks first, then the walls a step behind them,
// then the sky far behind, so the depth test throws away every hidden wall and sky
// fragment before the rasteriser shades it; without blending the order cannot change a
// pixel, since no two of these layers share a depth. The translucent pass then draws,
// with depth writes off and blending on, only what has partly transparent texels or
// colours: glass, ice, the door window and clock glass, torch flames, switched-off torch
// tips and water. Translucent surfaces therefore never hide each other or what lies
// behind them, so the picture does not depend on the order cells are visited in, and the
// opaque texels of those tiles are simply drawn again at the same depth (GL_LEQUAL).
#include "graphics/world_render.h"

#include <GL/gl.h>

#include <cmath>

#include "core/app_state.h"
#include "environment/clock_weather.h"
#include "graphics/atlas.h"
#include "graphics/camera.h"
#include "items/inventory.h"
#include "persistence/settings.h"
#include "player/player.h"
#include "world/blocks.h"
#include "world/upkeep.h"

bool g_WorldVertexArrays = false;
bool g_WorldFrontToBack = true;

//-----------------------------------------------------------------------------
// [SECTION] Camera
//-----------------------------------------------------------------------------

void clampCamera(float* camX, float* camY, int worldWidth) {
    if (*camY < CAMERA_FLOOR_Y) *camY = CAMERA_FLOOR_Y;
    float right = std::fmax(CAMERA_EDGE_MARGIN, float(worldWidth) - CAMERA_EDGE_MARGIN);
    if (*camX < CAMERA_EDGE_MARGIN) *camX = CAMERA_EDGE_MARGIN;
    if (*camX > right) *camX = right;
}

void updateCameraFollow(float dt) {
    float w = g_WindowWidth > 0 ? float(g_WindowWidth) : 1.0f;
    float h = g_WindowHeight > 0 ? float(g_WindowHeight) : 1.0f;
    // Lean toward the cursor: up to 2.5 units sideways and 1.5 up or down.
    float targetX = g_Player.x + (2.0f * g_MouseScreenX / w - 1.0f) * 2.5f;
    float targetY = g_Player.y + 1.2f + (1.0f - 2.0f * g_MouseScreenY / h) * 1.5f;
    g_CamX += (targetX - g_CamX) * 3.5f * dt;
    g_CamY += (targetY - g_CamY) * 3.5f * dt;
    clampCamera(&g_CamX, &g_CamY, g_CurWorldWidth);
}

WorldViewShake computeWorldViewShake(float shakeTimer, float shakeIntensity, float shakeFactor, bool dead,
                                     float deathFall) {
    WorldViewShake v = {0.0f, 0.0f, 0.0f};
    if (shakeTimer > 0.0f) {
        float s = sinf(shakeTimer * 50.0f) * shakeIntensity * shakeFactor;
        v.offsetX = s;
        v.offsetY = 0.5f * s;
    }
    if (dead) {
        float q = std::fmin(deathFall / 0.8f, 1.0f);
        v.offsetX += (1.0f - q) * sinf(45.0f * deathFall) * 0.14f * shakeFactor;
        v.tiltDegrees = 8.0f * q;
    }
    return v;
}

// The window's width over its height (16:9 before it has a size).
static float windowAspect() {
    return g_WindowHeight > 0 ? float(g_WindowWidth) / float(g_WindowHeight) : 16.0f / 9.0f;
}

void applyWorldCamera() {
    const float f = 1.9209821f, nearZ = 0.1f, farZ = 500.0f;
    float aspect = windowAspect();
    float m[16] = {0};
    m[0] = f / aspect;
    m[5] = f;
    m[10] = -(farZ + nearZ) / (farZ - nearZ);
    m[11] = -1.0f;
    m[14] = -2.0f * farZ * nearZ / (farZ - nearZ);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(m);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    WorldViewShake v = computeWorldViewShake(g_ScreenShakeTimer, g_ScreenShakeIntensity,
                                             screenShakeFactor(g_ScreenShakePreset), g_Player.isDead != 0,
                                             g_Player.deathFall);
    if (v.tiltDegrees != 0.0f) glRotatef(v.tiltDegrees, 0.0f, 0.0f, 1.0f);
    glTranslatef(v.offsetX - g_CamX, v.offsetY - g_CamY, -CAMERA_DISTANCE * viewZoomFactor(g_ViewZoomPreset));
}

//-----------------------------------------------------------------------------
// [SECTION] Daylight, ambient and the light list
//-----------------------------------------------------------------------------

namespace {
// The range of half extents (halfW, halfH) about the camera, clamped to the world.
VisibleRange rangeAbout(float camX, float camY, int worldWidth, float halfW, float halfH) {
    VisibleRange r;
    r.x0 = int(floorf(camX - halfW));
    r.x1 = int(ceilf(camX + halfW));
    r.y0 = int(floorf(camY - halfH));
    r.y1 = int(ceilf(camY + halfH));
    if (r.x0 < 0) r.x0 = 0;
    if (r.x1 > worldWidth - 1) r.x1 = worldWidth - 1;
    if (r.y0 < 0) r.y0 = 0;
    if (r.y1 > WORLD_HEIGHT - 1) r.y1 = WORLD_HEIGHT - 1;
    return r;
}

constexpr float LEAST_HALF_COLUMNS = 22.0f, LEAST_HALF_ROWS = 14.0f;
constexpr float HALF_FOV_TANGENT = 0.52056706f; // tan(27.5°): the projection's f is its inverse
constexpr float WALL_DEPTH = 0.75f;             // the wall plane lies this far behind the blocks
constexpr float DEATH_TILT_SINE = 0.1391731f;   // sin(8°), the dead view's tilt
} // namespace

VisibleRange computeVisibleRange(float camX, float camY, int worldWidth) {
    return rangeAbout(camX, camY, worldWidth, LEAST_HALF_COLUMNS, LEAST_HALF_ROWS);
}

VisibleRange computeViewRange(float camX, float camY, int worldWidth, float aspect, float zoom) {
    float halfH = (CAMERA_DISTANCE * zoom + WALL_DEPTH) * HALF_FOV_TANGENT;
    float halfW = halfH * (aspect > 0.0f ? aspect : 16.0f / 9.0f);
    // A tilted view reaches the other axis's extent times the tilt's sine further out.
    float columns = halfW + halfH * DEATH_TILT_SINE + 1.0f, rows = halfH + halfW * DEATH_TILT_SINE + 1.0f;
    columns = std::fmin(std::fmax(columns, LEAST_HALF_COLUMNS), 0.5f * (MAX_VISIBLE_COLUMNS - 2));
    rows = std::fmin(std::fmax(rows, LEAST_HALF_ROWS), 0.5f * (MAX_VISIBLE_ROWS - 2));
    return rangeAbout(camX, camY, worldWidth, columns, rows);
}

float getCellAmbient(int x, int y, float daylight) {
    int surface = (x >= 0 && x < g_CurWorldWidth) ? g_SurfaceHeight[x] : 85;
    if (y >= surface) return daylight;
    return std::fmax(0.0f, daylight * expf(-0.25f * float(surface - y)));
}

namespace {

// Light of a torch-like flame, of magma and of a glow shroom: radius and colour.
struct LightKind {
    float radius, r, g, b;
};
const LightKind TORCH_LIGHT = {8.5f, 1.0f, 0.9f, 0.6f};
const LightKind SHROOM_LIGHT = {8.5f, 0.3f, 0.88f, 1.0f};
const LightKind MAGMA_LIGHT = {6.0f, 1.0f, 0.35f, 0.1f};
const LightKind BARE_HAND_LIGHT = {3.8f, 0.85f, 0.85f, 0.9f};

void addLight(LightList* list, float x, float y, const LightKind& k, float intensity) {
    if (list->count >= MAX_FRAME_LIGHTS) return;
    list->lights[list->count++] = {x, y, k.radius, k.r, k.g, k.b, intensity};
}

bool isSwitchedOff(const uint8_t* extinguished, int x, int y) {
    return extinguished && isInsideWorld(x, y) && extinguished[worldIndex(x, y)] != 0;
}

bool isTorchLike(int id) {
    return id == BLOCK_TORCH || id == BLOCK_CHANDELIER;
}

} // namespace

void buildLightList(LightList* out, const PlayerLightInputs& player, const VisibleRange& range,
                    const uint8_t* extinguished) {
    out->count = 0;
    bool torchInHand =
        (player.offhandId == BLOCK_TORCH && player.offhandCount > 0) || isTorchLike(player.heldId);
    if (torchInHand)
        addLight(out, player.x, player.y + 1.0f, TORCH_LIGHT, 1.2f);
    else if (player.heldId == BLOCK_GLOW_SHROOM)
        addLight(out, player.x, player.y + 1.0f, SHROOM_LIGHT, 1.2f);
    else
        addLight(out, player.x, player.y + 1.0f, BARE_HAND_LIGHT, 0.6f);

    // Lights just outside the view still reach into it: scan nine cells beyond each side.
    int x0 = range.x0 - 9 < 0 ? 0 : range.x0 - 9;
    int x1 = range.x1 + 9 > g_CurWorldWidth - 1 ? g_CurWorldWidth - 1 : range.x1 + 9;
    int y0 = range.y0 - 9 < 0 ? 0 : range.y0 - 9;
    int y1 = range.y1 + 9 > WORLD_HEIGHT - 1 ? WORLD_HEIGHT - 1 : range.y1 + 9;
    for (int x = x0; x <= x1; ++x) {
        const uint8_t* column = g_World + worldIndex(x, 0);
        for (int y = y0; y <= y1; ++y) {
            int id = column[y];
            if (id == 0 || id >= BLOCK_COUNT || !g_BlockDefs[id].emitsLight) continue;
            if (out->count >= MAX_FRAME_LIGHTS) return;
            float cx = x + 0.5f, cy = y + 0.5f;
            if (isTorchLike(id)) {
                if (!isSwitchedOff(extinguished, x, y)) addLight(out, cx, cy, TORCH_LIGHT, 1.2f);
            } else if (id == BLOCK_MAGMA) {
                addLight(out, cx, cy, MAGMA_LIGHT, 1.2f);
            } else if (id == BLOCK_GLOW_SHROOM) {
                addLight(out, cx, cy, SHROOM_LIGHT, 1.2f);
            } else {
                addLight(out, cx, cy, TORCH_LIGHT, 1.2f); // the furnace glows like a torch
            }
        }
    }
}

CellLight getCellLight(int x, int y, float daylight, const LightList& lights) {
    float a = getCellAmbient(x, y, daylight);
    CellLight c = {a, a, a};
    float cx = x + 0.5f, cy = y + 0.5f;
    for (int i = 0; i < lights.count; ++i) {
        const LightSource& l = lights.lights[i];
        float dx = cx - l.x, dy = cy - l.y;
        float d2 = dx * dx + dy * dy;
        if (d2 >= l.radius * l.radius) continue; // most lights are out of reach: skip the root
        float f = (1.0f - sqrtf(d2) / l.radius) * l.intensity;
        c.r += f * l.r;
        c.g += f * l.g;
        c.b += f * l.b;
    }
    return c;
}

void lightVisibleCells(const VisibleRange& range, float daylight, const LightList& lights, CellLight* out) {
    const int rows = range.y1 - range.y0 + 1;
    for (int x = range.x0; x <= range.x1; ++x)
        for (int y = range.y0; y <= range.y1; ++y) {
            float a = getCellAmbient(x, y, daylight);
            out[(x - range.x0) * rows + (y - range.y0)] = {a, a, a};
        }
    // Light by light over the cells it can reach: the same sums, in the same order per
    // cell, as getCellLight, without testing every light against every cell.
    for (int i = 0; i < lights.count; ++i) {
        const LightSource& l = lights.lights[i];
        int x0 = int(floorf(l.x - l.radius)), x1 = int(ceilf(l.x + l.radius));
        int y0 = int(floorf(l.y - l.radius)), y1 = int(ceilf(l.y + l.radius));
        if (x0 < range.x0) x0 = range.x0;
        if (x1 > range.x1) x1 = range.x1;
        if (y0 < range.y0) y0 = range.y0;
        if (y1 > range.y1) y1 = range.y1;
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y) {
                float dx = x + 0.5f - l.x, dy = y + 0.5f - l.y;
                float d2 = dx * dx + dy * dy;
                if (d2 >= l.radius * l.radius) continue;
                float f = (1.0f - sqrtf(d2) / l.radius) * l.intensity;
                CellLight& c = out[(x - range.x0) * rows + (y - range.y0)];
                c.r += f * l.r;
                c.g += f * l.g;
                c.b += f * l.b;
            }
    }
}

float getFrontLightLevel(int blockId, bool extinguished, const CellLight& light) {
    bool emits = blockId > 0 && blockId < BLOCK_COUNT && g_BlockDefs[blockId].emitsLight;
    if (emits && !(extinguished && isTorchLike(blockId))) return 1.15f;
    float level = (light.r + light.g + light.b) * 0.3333f;
    if (level > 1.0f) level = 1.0f;
    if (level < 0.005f) level = 0.005f;
    return level;
}

float brightnessLift(int preset) {
    static const float s_Lifts[BRIGHTNESS_PRESETS] = {0.0f, 0.07f, 0.14f, 0.21f, 0.28f};
    return (preset > 0 && preset < BRIGHTNESS_PRESETS) ? s_Lifts[preset] : 0.0f;
}

float liftLight(float level, float lift) {
    if (lift <= 0.0f || level >= 1.0f) return level; // Moody, and the over-bright emitters
    return lift + (1.0f - lift) * level;
}

//-----------------------------------------------------------------------------
// [SECTION] Cube rules: shades, tiles, cover, walls, torch mounts
//-----------------------------------------------------------------------------

CubeShades computeCubeShades(float light) {
    CubeShades s = {light, 0.8f * light, 0.5f * light, light > 0.06f};
    if (light < 0.25f) {
        // Dim cubes lose their depth faster than their faces, so caves read flat and dark.
        float p = powf(4.0f * light, 2.5f);
        s.top = (0.8f + 0.2f * p) * light * p;
        s.side = 0.8f * light * p;
        s.bottom = 0.5f * light * p;
    }
    return s;
}

int getCubeFaceTile(int blockId, int face) {
    if (blockId == BLOCK_GRASS && face == FACE_TOP) return TILE_GRASS_TOP;
    if (blockId == BLOCK_GRASS && face == FACE_BOTTOM) return BLOCK_DIRT;
    if (blockId == BLOCK_WOOD_LOG && (face == FACE_TOP || face == FACE_BOTTOM)) return TILE_LOG_TOP;
    return getBlockTile(blockId);
}

bool drawsRecedingFace(int blockId, int face, bool covered) {
    if (covered) return false;
    // The two halves of a door join without a seam: their touching faces are never drawn.
    bool open = blockId == BLOCK_DOOR_OPEN || blockId == BLOCK_DOOR_OPEN_TOP;
    if (face == FACE_TOP) return !(open || blockId == BLOCK_DOOR);
    if (face == FACE_BOTTOM) return !(open || blockId == BLOCK_DOOR_TOP);
    return true;
}

bool coversFace(int x, int y) {
    if (!isInsideWorld(x, y)) return false;
    int id = g_World[worldIndex(x, y)];
    return id < BLOCK_COUNT && g_BlockDefs[id].solid && !g_BlockDefs[id].transparent;
}

static bool isClearCell(int x, int y) {
    if (!isInsideWorld(x, y)) return true;
    int id = g_World[worldIndex(x, y)];
    return id == BLOCK_AIR || id >= BLOCK_COUNT || g_BlockDefs[id].transparent;
}

bool isWallVisible(int x, int y) {
    if (isClearCell(x, y)) return true;
    // Behind an opaque block the wall shows only where something around lets light in.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if ((dx || dy) && isClearCell(x + dx, y + dy)) return true;
    return false;
}

static bool isSolidCell(int x, int y) {
    int id = getFrontBlock(x, y); // Air outside the world
    return g_BlockDefs[id < BLOCK_COUNT ? id : 0].solid != 0;
}

TorchMount getTorchMount(int x, int y) {
    if (y > 0 && isSolidCell(x, y - 1)) return TORCH_STANDING;
    if (isSolidCell(x - 1, y)) return TORCH_LEFT_WALL;
    if (isSolidCell(x + 1, y)) return TORCH_RIGHT_WALL;
    return TORCH_FREE;
}

//-----------------------------------------------------------------------------
// [SECTION] Quad emission
//-----------------------------------------------------------------------------

namespace {

// The frame's state while the passes run.
struct FrameState {
    float worldTime;
    const uint8_t* extinguished;
    bool textured;        // the atlas exists
    bool drawOpaque;      // opaque parts are drawn (opaque pass, or a lone cube)
    bool drawTranslucent; // translucent parts are drawn (translucent pass, or a lone cube)
    bool arrays;          // quads go into the vertex array (inside the passes only)
    bool inPasses;        // renderWorldPasses is running
    bool inBatch;         // between glBegin and glEnd
    bool batchTexture;    // the open batch is textured
};
FrameState s_Frame = {0.0f, nullptr, false, true, true, false, false, false, false};
LightList s_FrameLights;
float s_FrameDaylight = 1.0f;
float s_FrameLift = 0.0f; // the brightness setting's lift, taken once a frame

// Quads of a pass go out in one batch per texturing state: either straight to GL in
// immediate mode, or gathered into a vertex array drawn when the batch ends.
struct BatchVertex {
    float x, y, z, u, v, r, g, b, a;
};
constexpr int MAX_BATCH_VERTICES = 4 * 16384;
BatchVertex s_Batch[MAX_BATCH_VERTICES];
int s_BatchCount = 0;
BatchVertex s_Current = {0, 0, 0, 0, 0, 1, 1, 1, 1};

void flushBatch() {
    if (s_BatchCount == 0) return;
    glVertexPointer(3, GL_FLOAT, sizeof(BatchVertex), &s_Batch[0].x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(BatchVertex), &s_Batch[0].u);
    glColorPointer(4, GL_FLOAT, sizeof(BatchVertex), &s_Batch[0].r);
    glDrawArrays(GL_QUADS, 0, s_BatchCount);
    s_BatchCount = 0;
}

inline void emitColor(float r, float g, float b, float a) {
    if (!s_Frame.arrays) {
        glColor4f(r, g, b, a);
        return;
    }
    s_Current.r = r;
    s_Current.g = g;
    s_Current.b = b;
    s_Current.a = a;
}

inline void emitTexCoord(float u, float v) {
    if (!s_Frame.arrays) {
        glTexCoord2f(u, v);
        return;
    }
    s_Current.u = u;
    s_Current.v = v;
}

inline void emitVertex(float x, float y, float z) {
    if (!s_Frame.arrays) {
        glVertex3f(x, y, z);
        return;
    }
    // A full array is drawn between two quads, never inside one.
    if (s_BatchCount >= MAX_BATCH_VERTICES && (s_BatchCount & 3) == 0) flushBatch();
    s_Current.x = x;
    s_Current.y = y;
    s_Current.z = z;
    s_Batch[s_BatchCount++] = s_Current;
}

void beginQuads(bool textured) {
    textured = textured && s_Frame.textured;
    if (s_Frame.inBatch && s_Frame.batchTexture == textured) return;
    if (s_Frame.inBatch) {
        if (s_Frame.arrays)
            flushBatch();
        else
            glEnd();
    }
    if (textured)
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
    if (!s_Frame.arrays) glBegin(GL_QUADS);
    s_Frame.inBatch = true;
    s_Frame.batchTexture = textured;
}

void endQuads() {
    if (s_Frame.inBatch) {
        if (s_Frame.arrays)
            flushBatch();
        else
            glEnd();
    }
    s_Frame.inBatch = false;
}

// A textured rectangle in the plane z: (x0, y0)-(x1, y1), showing the part of the tile that
// the rectangle covers of its cell (cell origin ox, oy), so pixels stay square. mirror
// flips the tile left to right.
void tileRect(int tile, float ox, float oy, float x0, float y0, float x1, float y1, float z,
              bool mirror = false) {
    AtlasUV uv = getTileUV(tile);
    float du = uv.u1 - uv.u0, dv = uv.v1 - uv.v0;
    float a0 = x0 - ox, a1 = x1 - ox;
    if (mirror) {
        a0 = 1.0f - a0;
        a1 = 1.0f - a1;
    }
    float u0 = uv.u0 + du * a0, u1 = uv.u0 + du * a1;
    float v0 = uv.v0 + dv * (y0 - oy), v1 = uv.v0 + dv * (y1 - oy);
    emitTexCoord(u0, v0);
    emitVertex(x0, y0, z);
    emitTexCoord(u1, v0);
    emitVertex(x1, y0, z);
    emitTexCoord(u1, v1);
    emitVertex(x1, y1, z);
    emitTexCoord(u0, v1);
    emitVertex(x0, y1, z);
}

void plainRect(float x0, float y0, float x1, float y1, float z) {
    emitVertex(x0, y0, z);
    emitVertex(x1, y0, z);
    emitVertex(x1, y1, z);
    emitVertex(x0, y1, z);
}

// The colour of a face: grey by the shade when textured; without an atlas the block's own
// catalogue colour carries the picture.
void faceColor(int id, float shade, float alpha = 1.0f) {
    if (s_Frame.textured || id <= 0 || id >= BLOCK_COUNT) {
        emitColor(shade, shade, shade, alpha);
        return;
    }
    const float* c = g_BlockDefs[id].color;
    emitColor(c[0] * shade, c[1] * shade, c[2] * shade, alpha);
}

// Whether a block id has partly transparent texels or parts and so belongs to the
// translucent pass (opaque parts of it are drawn in the opaque pass too).
bool hasTranslucentParts(int id) {
    switch (id) {
        case BLOCK_ICE:
        case BLOCK_GLASS:
        case BLOCK_TORCH:
        case BLOCK_CLOCK:
        case BLOCK_DOOR_TOP:
        case BLOCK_WATER: return true;
        default: return false;
    }
}

// Alpha a block takes without an atlas, where only its catalogue colour is drawn.
float untexturedAlpha(int id) {
    return (id == BLOCK_GLASS || id == BLOCK_ICE) ? 0.45f : 1.0f;
}

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] renderCube25D and the special shapes
//-----------------------------------------------------------------------------

CactusArms getCactusArms(int x, int y) {
    // An arm leaves the trunk where the neighbour is cactus and exactly one of the two cells
    // below the pair is: that is where an arm grew sideways and turned upward.
    CactusArms arms = {false, false};
    if (y <= 0) return arms;
    bool below = getFrontBlock(x, y - 1) == BLOCK_CACTUS;
    arms.left =
        getFrontBlock(x - 1, y) == BLOCK_CACTUS && ((getFrontBlock(x - 1, y - 1) == BLOCK_CACTUS) != below);
    arms.right =
        getFrontBlock(x + 1, y) == BLOCK_CACTUS && ((getFrontBlock(x + 1, y - 1) == BLOCK_CACTUS) != below);
    return arms;
}

static void renderCactus(float x, float y, float light) {
    const int tile = getBlockTile(BLOCK_CACTUS);
    const float z = -0.15f;
    CactusArms arms = getCactusArms(int(floorf(x)), int(floorf(y)));
    beginQuads(true);
    faceColor(BLOCK_CACTUS, light);
    tileRect(tile, x, y, x + 0.25f, y, x + 0.75f, y + 1.0f, z);
    if (arms.left) tileRect(tile, x, y, x, y + 0.25f, x + 0.25f, y + 0.65f, z);
    if (arms.right) tileRect(tile, x, y, x + 0.75f, y + 0.25f, x + 1.0f, y + 0.65f, z);
}

// The rectangle of a torch's stick in its cell, by what holds it.
struct StickRect {
    float x0, y0, x1, y1;
    bool mirror;
};

static StickRect torchStick(TorchMount mount) {
    switch (mount) {
        case TORCH_STANDING: return {0.43f, 0.0f, 0.57f, 0.58f, false};
        case TORCH_LEFT_WALL: return {0.04f, 0.22f, 0.36f, 0.68f, false};
        case TORCH_RIGHT_WALL: return {0.64f, 0.22f, 0.96f, 0.68f, true};
        default: return {0.43f, 0.15f, 0.57f, 0.68f, false};
    }
}

static void renderTorch(float x, float y, float light) {
    int cx = int(floorf(x)), cy = int(floorf(y));
    StickRect s = torchStick(getTorchMount(cx, cy));
    float x0 = x + s.x0, x1 = x + s.x1, top = y + s.y1;
    bool off = isSwitchedOff(s_Frame.extinguished, cx, cy);
    if (s_Frame.drawOpaque) {
        beginQuads(true);
        if (s_Frame.textured)
            emitColor(0.55f * light, 0.35f * light, 0.2f * light, 1.0f);
        else
            faceColor(BLOCK_WOOD_LOG, light);
        tileRect(getBlockTile(BLOCK_WOOD_LOG), x, y, x0, y + s.y0, x1, top, 0.01f, s.mirror);
        if (off) {
            // A burnt-out tip instead of the flame.
            beginQuads(false);
            emitColor(0.18f * light, 0.18f * light, 0.18f * light, 1.0f);
            plainRect(x0 + 0.01f, top - 0.04f, x1 - 0.01f, top + 0.02f, 0.02f);
        }
    }
    if (off || !s_Frame.drawTranslucent) return;
    float sn = sinf(80.0f * s_Frame.worldTime + 2.7f * x + 1.9f * y);
    float h = 0.2f + 0.03f * sn, b = top + 0.04f, mid = 0.5f * (x0 + x1);
    float outer = 1.4f * (0.12f + 0.03f * sn), inner = 0.65f * (0.12f + 0.03f * sn);
    beginQuads(false);
    emitColor(1.0f, 0.52f, 0.12f, 0.6f);
    plainRect(mid - outer, b - 0.4f * h, mid + outer, b + 1.2f * h, 0.03f);
    emitColor(1.0f, 0.95f, 0.35f, 0.95f);
    plainRect(mid - inner, b - 0.2f * h, mid + inner, b + 0.85f * h, 0.04f);
}

static void renderGlowShroom(float x, float y, float light) {
    const int tile = getBlockTile(BLOCK_GLOW_SHROOM);
    AtlasUV uv = getTileUV(tile);
    float du = uv.u1 - uv.u0, dv = uv.v1 - uv.v0;
    beginQuads(true);
    if (s_Frame.textured)
        emitColor(0.6f * light, 0.75f * light, 0.8f * light, 1.0f);
    else
        faceColor(BLOCK_GLOW_SHROOM, light * 0.7f);
    tileRect(tile, x, y, x + 0.42f, y, x + 0.58f, y + 0.35f, 0.01f);
    // The cap keeps its own glow whatever the light (channels above 1 saturate).
    emitColor(0.23f, 1.035f, 1.127f, 1.0f);
    const float corners[4][2] = {{0.18f, 0.3f}, {0.82f, 0.3f}, {0.72f, 0.65f}, {0.28f, 0.65f}};
    for (const auto& c : corners) {
        emitTexCoord(uv.u0 + du * c[0], uv.v0 + dv * c[1]);
        emitVertex(x + c[0], y + c[1], 0.02f);
    }
}

static void renderWater(float x, float y, float light) {
    int cx = int(floorf(x)), cy = int(floorf(y));
    beginQuads(false);
    emitColor(0.15f * light, 0.48f * light, 0.9f * light, 0.65f);
    if (cy + 1 < WORLD_HEIGHT && getFrontBlock(cx, cy + 1) == BLOCK_WATER) {
        plainRect(x, y, x + 1.0f, y + 1.0f, 0.0f);
        return;
    }
    float t = 3.5f * s_Frame.worldTime;
    float hL = y + 0.88f + 0.05f * sinf(2.0f * x + t);
    float hR = y + 0.88f + 0.05f * sinf(2.0f * (x + 1.0f) + t);
    emitVertex(x, y, 0.0f);
    emitVertex(x + 1.0f, y, 0.0f);
    emitVertex(x + 1.0f, hR, 0.0f);
    emitVertex(x, hL, 0.0f);
    emitColor(0.32f * light, 0.68f * light, 0.98f * light, 0.75f);
    emitVertex(x, hL, 0.0f);
    emitVertex(x + 1.0f, hR, 0.0f);
    emitVertex(x + 1.0f, hR, -0.45f);
    emitVertex(x, hL, -0.45f);
}

// One receding face: a quad from the front plane zf back to zb along an edge of the cell.
static void recedingFace(int face, int tile, float x, float y, float zf, float zb) {
    AtlasUV uv = getTileUV(tile);
    if (face == FACE_TOP || face == FACE_BOTTOM) {
        // Across the cell left to right; the tile's bottom row along the front edge.
        float fy = face == FACE_TOP ? y + 1.0f : y;
        emitTexCoord(uv.u0, uv.v0);
        emitVertex(x, fy, zf);
        emitTexCoord(uv.u1, uv.v0);
        emitVertex(x + 1.0f, fy, zf);
        emitTexCoord(uv.u1, uv.v1);
        emitVertex(x + 1.0f, fy, zb);
        emitTexCoord(uv.u0, uv.v1);
        emitVertex(x, fy, zb);
        return;
    }
    // Sides stand upright like the front face (a grass fringe stays on top) and wrap round
    // its edges as the faces of a real cube do.
    float fx = face == FACE_LEFT ? x : x + 1.0f;
    float uFront = face == FACE_LEFT ? uv.u1 : uv.u0, uBack = face == FACE_LEFT ? uv.u0 : uv.u1;
    emitTexCoord(uFront, uv.v0);
    emitVertex(fx, y, zf);
    emitTexCoord(uBack, uv.v0);
    emitVertex(fx, y, zb);
    emitTexCoord(uBack, uv.v1);
    emitVertex(fx, y + 1.0f, zb);
    emitTexCoord(uFront, uv.v1);
    emitVertex(fx, y + 1.0f, zf);
}

static void drawCube(float x, float y, int id, uint8_t coverUp, uint8_t coverDown, uint8_t coverLeft,
                     uint8_t coverRight, float light) {
    if (id <= BLOCK_AIR || id >= BLOCK_COUNT) return; // nothing to draw, and no tile to read
    switch (id) {
        case BLOCK_CACTUS:
            if (s_Frame.drawOpaque) renderCactus(x, y, light);
            return;
        case BLOCK_TORCH: renderTorch(x, y, light); return;
        case BLOCK_GLOW_SHROOM:
            if (s_Frame.drawOpaque) renderGlowShroom(x, y, light);
            return;
        case BLOCK_WATER:
            if (s_Frame.drawTranslucent) renderWater(x, y, light);
            return;
        default: break;
    }
    if (!s_Frame.drawOpaque && !hasTranslucentParts(id)) return;
    bool setBack = id == BLOCK_WOOD_LOG || id == BLOCK_WOODEN_CHAIR || id == BLOCK_CHANDELIER;
    float zf = setBack ? -0.15f : 0.0f, zb = setBack ? -0.55f : -0.45f;
    float alpha = s_Frame.textured ? 1.0f : untexturedAlpha(id);

    beginQuads(true);
    faceColor(id, light, alpha);
    tileRect(getCubeFaceTile(id, FACE_FRONT), x, y, x, y, x + 1.0f, y + 1.0f, zf);
    CubeShades sh = computeCubeShades(light);
    if (!sh.receding) return;
    const struct {
        int face;
        uint8_t cover;
        float shade;
    } faces[4] = {{FACE_TOP, coverUp, sh.top},
                  {FACE_BOTTOM, coverDown, sh.bottom},
                  {FACE_LEFT, coverLeft, sh.side},
                  {FACE_RIGHT, coverRight, sh.side}};
    for (const auto& f : faces) {
        if (!drawsRecedingFace(id, f.face, f.cover != 0) || f.shade <= 0.001f) continue;
        faceColor(id, f.shade, alpha);
        recedingFace(f.face, getCubeFaceTile(id, f.face), x, y, zf, zb);
    }
}

void renderCube25D(float x, float y, int id, uint8_t coverUp, uint8_t coverDown, uint8_t coverLeft,
                   uint8_t coverRight, float light) {
    if (s_Frame.inPasses) {
        drawCube(x, y, id, coverUp, coverDown, coverLeft, coverRight, light);
        return;
    }
    // A lone cube (a dropped block): everything in one go, in the caller's GL state.
    s_Frame.textured = g_AtlasTex != 0;
    if (s_Frame.textured) glBindTexture(GL_TEXTURE_2D, g_AtlasTex);
    drawCube(x, y, id, coverUp, coverDown, coverLeft, coverRight, light);
    endQuads();
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

//-----------------------------------------------------------------------------
// [SECTION] The passes
//-----------------------------------------------------------------------------

namespace {

// Light of every visible cell, computed once a frame and read by both passes.
CellLight s_CellLights[MAX_VISIBLE_COLUMNS * MAX_VISIBLE_ROWS];
VisibleRange s_Range;

const CellLight& cellLight(int x, int y) {
    return s_CellLights[(x - s_Range.x0) * (s_Range.y1 - s_Range.y0 + 1) + (y - s_Range.y0)];
}

void drawWall(int x, int y, int wall) {
    if (!isWallVisible(x, y)) return;
    int tile = getBlockTile(wall);
    if (tile < 0) return;
    if (!s_Frame.drawOpaque && !hasTranslucentParts(wall)) return;
    const CellLight& l = cellLight(x, y);
    const float lift = s_FrameLift;
    float r = liftLight(std::fmin(l.r, 1.0f), lift) * 0.6f, g = liftLight(std::fmin(l.g, 1.0f), lift) * 0.58f,
          b = liftLight(std::fmin(l.b, 1.0f), lift) * 0.62f;
    beginQuads(true);
    if (s_Frame.textured) {
        emitColor(r, g, b, 1.0f);
    } else {
        const float* c = g_BlockDefs[wall].color;
        emitColor(c[0] * r, c[1] * g, c[2] * b, untexturedAlpha(wall));
    }
    tileRect(tile, float(x), float(y), float(x), float(y), x + 1.0f, y + 1.0f, -0.75f);
}

void drawFront(int x, int y, int id) {
    bool off = isTorchLike(id) && isSwitchedOff(s_Frame.extinguished, x, y);
    float light = liftLight(getFrontLightLevel(id, off, cellLight(x, y)), s_FrameLift);
    drawCube(float(x), float(y), id, coversFace(x, y + 1), coversFace(x, y - 1), coversFace(x - 1, y),
             coversFace(x + 1, y), light);
}

void drawWalls() {
    for (int x = s_Range.x0; x <= s_Range.x1; ++x)
        for (int y = s_Range.y0; y <= s_Range.y1; ++y) {
            int wall = g_WallWorld[worldIndex(x, y)];
            if (wall != 0 && wall < BLOCK_COUNT) drawWall(x, y, wall);
        }
}

void drawFronts() {
    for (int x = s_Range.x0; x <= s_Range.x1; ++x)
        for (int y = s_Range.y0; y <= s_Range.y1; ++y) {
            int id = g_World[worldIndex(x, y)];
            if (id != 0 && id < BLOCK_COUNT) drawFront(x, y, id);
        }
}

// Walls then blocks: the translucent pass, and the opaque pass drawn back to front.
void drawCellsBackToFront() {
    drawWalls();
    drawFronts();
    endQuads();
}

// The opaque pass front to back: blocks, walls, then what lies behind them, in the state the
// sky is drawn in at the start of a world frame (depth writes off, no alpha test), but with
// the depth test on so that it is drawn only where nothing covers it.
void drawOpaqueFrontToBack(void (*drawBehind)()) {
    drawFronts();
    drawWalls();
    endQuads();
    if (!drawBehind) return;
    glDisable(GL_ALPHA_TEST);
    drawBehind();
    glEnable(GL_ALPHA_TEST);
}

} // namespace

WorldRenderInputs gatherWorldRenderInputs() {
    WorldRenderInputs in;
    in.worldTime = g_WorldTime;
    const InventorySlot& held = heldHotbarSlot();
    in.player = {g_Player.x, g_Player.y, isSlotEmpty(held) ? 0 : held.id, g_OffhandSlot.id,
                 g_OffhandSlot.count};
    in.extinguished = g_LightExtinguished;
    return in;
}

void renderWorldPasses(const WorldRenderInputs& inputs) {
    s_Frame.worldTime = inputs.worldTime;
    s_Frame.extinguished = inputs.extinguished;
    s_Frame.textured = bindAtlasTexture();
    s_Frame.inBatch = false;
    s_Frame.inPasses = true;
    s_Frame.arrays = g_WorldVertexArrays;

    s_Range =
        computeViewRange(g_CamX, g_CamY, g_CurWorldWidth, windowAspect(), viewZoomFactor(g_ViewZoomPreset));
    s_FrameDaylight = daylightFactor(inputs.worldTime);
    s_FrameLift = brightnessLift(g_BrightnessPreset);
    buildLightList(&s_FrameLights, inputs.player, s_Range, inputs.extinguished);
    lightVisibleCells(s_Range, s_FrameDaylight, s_FrameLights, s_CellLights);

    const bool frontToBack = g_WorldFrontToBack;
    if (!frontToBack && inputs.drawBehind) inputs.drawBehind();
    if (g_WorldVertexArrays) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_ALPHA_TEST);

    // Opaque: only fully opaque texels, writing depth.
    s_Frame.drawOpaque = true;
    s_Frame.drawTranslucent = false;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glAlphaFunc(GL_GEQUAL, 0.999f);
    if (frontToBack)
        drawOpaqueFrontToBack(inputs.drawBehind);
    else
        drawCellsBackToFront();

    // Translucent: glass, ice, flames and water blend over what is already there.
    s_Frame.drawOpaque = false;
    s_Frame.drawTranslucent = true;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glAlphaFunc(GL_GREATER, 0.15f);
    drawCellsBackToFront();

    glDepthMask(GL_TRUE);
    s_Frame.drawOpaque = s_Frame.drawTranslucent = true;
    s_Frame.inPasses = false;
    s_Frame.arrays = false;
    if (g_WorldVertexArrays) {
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

const LightList& getFrameLights() {
    return s_FrameLights;
}
float getFrameDaylight() {
    return s_FrameDaylight;
}

//-----------------------------------------------------------------------------
// [SECTION] Target outline
//-----------------------------------------------------------------------------

void renderTargetOutline(int targetX, int targetY, bool valid, float miningProgress) {
    if (!valid) return;
    float margin = 0.02f;
    if (miningProgress > 0.0f) {
        glColor3f(1.0f, 0.75f - 0.4f * miningProgress, 0.1f);
        margin += 0.04f * sinf(40.0f * miningProgress);
    } else {
        glColor3f(0.2f, 0.95f, 0.35f);
    }
    glDisable(GL_TEXTURE_2D);
    glLineWidth(2.5f);
    float x0 = targetX - margin, y0 = targetY - margin, x1 = targetX + 1.0f + margin,
          y1 = targetY + 1.0f + margin;
    glBegin(GL_LINE_LOOP);
    glVertex3f(x0, y0, 0.04f);
    glVertex3f(x1, y0, 0.04f);
    glVertex3f(x1, y1, 0.04f);
    glVertex3f(x0, y1, 0.04f);
    glEnd();
    glLineWidth(1.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

// icons.cpp — item and block icons: atlas tiles, the vector pictures of the items the atlas
// has no tile for, and the dropped item drawn in the world.
#include "graphics/icons.h"

#include "core/app_state.h"
#include "graphics/camera.h"
#include "graphics/atlas.h"
#include "graphics/world_render.h"
#include "items/items.h"
#include "graphics/draw_2d.h"
#include "world/blocks.h"

#include <GL/gl.h>

#include <cmath>

namespace {

//-----------------------------------------------------------------------------
// [SECTION] Icon space
//-----------------------------------------------------------------------------

// A picture is written in unit coordinates: (a, b) lands on (x + a size, y + b size).
float s_IconX, s_IconY, s_IconSize;

void iconVertex(float a, float b) {
    glVertex2f(s_IconX + a * s_IconSize, s_IconY + b * s_IconSize);
}

enum ShapeKind : unsigned char {
    SHAPE_QUAD,    // v = left, top, right, bottom
    SHAPE_OUTLINE, // same rectangle as a line loop of `width`
    SHAPE_LINE,    // v = x0, y0, x1, y1, `width`
    SHAPE_POINT,   // v = x, y; `width` is the point size
    SHAPE_TRI,     // v = three points
    SHAPE_POLY,    // v = four points (a convex quad)
};

// One stroke of a picture. The colour is the item's row colour K times SCALE when SCALE is
// above 0, else the fixed rgba.
struct Shape {
    ShapeKind kind;
    float v[8];
    float width;
    float rgba[4];
    float SCALE;
};

// The rectangle (left, top, right, bottom) as one primitive of `mode`.
void iconRect(GLenum mode, const float* v) {
    glBegin(mode);
    iconVertex(v[0], v[1]);
    iconVertex(v[2], v[1]);
    iconVertex(v[2], v[3]);
    iconVertex(v[0], v[3]);
    glEnd();
}

void drawShape(const Shape& s, const float* k) {
    if (s.SCALE > 0.0f)
        glColor4f(k[0] * s.SCALE, k[1] * s.SCALE, k[2] * s.SCALE, 1.0f);
    else
        glColor4f(s.rgba[0], s.rgba[1], s.rgba[2], s.rgba[3]);
    const float* v = s.v;
    switch (s.kind) {
        case SHAPE_QUAD: iconRect(GL_QUADS, v); break;
        case SHAPE_OUTLINE:
            glLineWidth(s.width);
            iconRect(GL_LINE_LOOP, v);
            break;
        case SHAPE_LINE:
            glLineWidth(s.width);
            glBegin(GL_LINES);
            iconVertex(v[0], v[1]);
            iconVertex(v[2], v[3]);
            glEnd();
            break;
        case SHAPE_POINT:
            glPointSize(s.width);
            glBegin(GL_POINTS);
            iconVertex(v[0], v[1]);
            glEnd();
            break;
        case SHAPE_TRI:
            glBegin(GL_TRIANGLES);
            for (int i = 0; i < 3; ++i) iconVertex(v[i * 2], v[i * 2 + 1]);
            glEnd();
            break;
        case SHAPE_POLY:
            glBegin(GL_QUADS);
            for (int i = 0; i < 4; ++i) iconVertex(v[i * 2], v[i * 2 + 1]);
            glEnd();
            break;
    }
}

template <int N> void drawShapes(const Shape (&shapes)[N], const float* k) {
    for (const Shape& s : shapes) drawShape(s, k);
}

//-----------------------------------------------------------------------------
// [SECTION] Pictures as data
//-----------------------------------------------------------------------------

#define RGB(r, g, b)                                                                                         \
    { r, g, b, 1.0f }
const float NO_K[3] = {1, 1, 1};
constexpr float TRIM_R = 1.0f, TRIM_G = 0.85f, TRIM_B = 0.3f; // the gold trim of armour
#define TRIM RGB(TRIM_R, TRIM_G, TRIM_B)

const Shape g_PickaxeHead[] = {
    {SHAPE_LINE, {0.46f, 0.24f, 0.8f, 0.08f}, 4.0f, {}, 1.0f},
    {SHAPE_POINT, {0.46f, 0.24f}, 4.0f, {}, 1.0f},
    {SHAPE_POINT, {0.8f, 0.08f}, 4.0f, {}, 1.0f},
};
const Shape g_AxeHead[] = {
    {SHAPE_TRI, {0.68f, 0.32f, 0.63f, 0.07f, 0.9f, 0.22f}, 0, {}, 1.0f},
    {SHAPE_LINE, {0.63f, 0.07f, 0.9f, 0.22f}, 1.8f, RGB(1, 1, 1), 0},
};
const Shape g_SwordHead[] = {
    {SHAPE_LINE, {0.3f, 0.46f, 0.54f, 0.7f}, 4.0f, RGB(0.95f, 0.82f, 0.22f), 0},
    {SHAPE_LINE, {0.42f, 0.58f, 0.82f, 0.18f}, 4.5f, {}, 1.0f},
    {SHAPE_POINT, {0.82f, 0.18f}, 3.5f, RGB(1, 1, 1), 0},
};
const Shape g_ShovelHead[] = {
    {SHAPE_TRI, {0.58f, 0.22f, 0.86f, 0.14f, 0.82f, 0.04f}, 0, {}, 1.0f},
};

const Shape g_Helmet[] = {
    {SHAPE_QUAD, {0.24f, 0.18f, 0.76f, 0.56f}, 0, {}, 1.0f},
    {SHAPE_OUTLINE, {0.24f, 0.18f, 0.76f, 0.56f}, 1.0f, {}, 0.6f},
    {SHAPE_QUAD, {0.24f, 0.56f, 0.38f, 0.78f}, 0, {}, 1.0f},
    {SHAPE_QUAD, {0.62f, 0.56f, 0.76f, 0.78f}, 0, {}, 1.0f},
    {SHAPE_QUAD, {0.3f, 0.46f, 0.7f, 0.54f}, 0, RGB(0.1f, 0.12f, 0.16f), 0},
    {SHAPE_LINE, {0.5f, 0.14f, 0.5f, 0.34f}, 2.0f, TRIM, 0},
};
const Shape g_Chestplate[] = {
    {SHAPE_QUAD, {0.22f, 0.32f, 0.78f, 0.8f}, 0, {}, 1.0f},
    {SHAPE_OUTLINE, {0.22f, 0.32f, 0.78f, 0.8f}, 1.0f, {}, 0.6f},
    {SHAPE_QUAD, {0.14f, 0.18f, 0.34f, 0.36f}, 0, {}, 0.85f},
    {SHAPE_QUAD, {0.66f, 0.18f, 0.86f, 0.36f}, 0, {}, 0.85f},
    {SHAPE_QUAD, {0.38f, 0.18f, 0.62f, 0.32f}, 0, RGB(0.08f, 0.1f, 0.14f), 0},
    {SHAPE_LINE, {0.5f, 0.36f, 0.5f, 0.74f}, 1.8f, TRIM, 0},
};
const Shape g_Leggings[] = {
    {SHAPE_QUAD, {0.22f, 0.2f, 0.78f, 0.34f}, 0, {}, 0.75f},
    {SHAPE_QUAD, {0.44f, 0.2f, 0.56f, 0.34f}, 0, TRIM, 0},
    {SHAPE_QUAD, {0.24f, 0.36f, 0.46f, 0.8f}, 0, {}, 1.0f},
    {SHAPE_OUTLINE, {0.24f, 0.36f, 0.46f, 0.8f}, 1.0f, {}, 0.6f},
    {SHAPE_QUAD, {0.54f, 0.36f, 0.76f, 0.8f}, 0, {}, 1.0f},
    {SHAPE_OUTLINE, {0.54f, 0.36f, 0.76f, 0.8f}, 1.0f, {}, 0.6f},
    {SHAPE_LINE, {0.26f, 0.58f, 0.44f, 0.58f}, 1.8f, TRIM, 0},
    {SHAPE_LINE, {0.56f, 0.58f, 0.74f, 0.58f}, 1.8f, TRIM, 0},
};
const Shape g_Boots[] = {
    {SHAPE_QUAD, {0.18f, 0.34f, 0.36f, 0.6f}, 0, {}, 1.0f},
    {SHAPE_QUAD, {0.64f, 0.34f, 0.82f, 0.6f}, 0, {}, 1.0f},
    {SHAPE_QUAD, {0.14f, 0.6f, 0.4f, 0.78f}, 0, {}, 1.0f},
    {SHAPE_OUTLINE, {0.14f, 0.6f, 0.4f, 0.78f}, 1.0f, {}, 0.6f},
    {SHAPE_QUAD, {0.6f, 0.6f, 0.86f, 0.78f}, 0, {}, 1.0f},
    {SHAPE_OUTLINE, {0.6f, 0.6f, 0.86f, 0.78f}, 1.0f, {}, 0.6f},
    {SHAPE_QUAD, {0.14f, 0.74f, 0.4f, 0.8f}, 0, RGB(0.12f, 0.14f, 0.18f), 0},
    {SHAPE_QUAD, {0.6f, 0.74f, 0.86f, 0.8f}, 0, RGB(0.12f, 0.14f, 0.18f), 0},
};

const Shape g_ArrowPicture[] = {
    {SHAPE_LINE, {0.18f, 0.82f, 0.72f, 0.28f}, 2.5f, RGB(0.58f, 0.38f, 0.2f), 0},
    {SHAPE_TRI, {0.85f, 0.15f, 0.65f, 0.15f, 0.85f, 0.35f}, 0, RGB(0.85f, 0.88f, 0.92f), 0},
    {SHAPE_LINE, {0.18f, 0.82f, 0.28f, 0.88f}, 2.5f, RGB(0.95f, 0.95f, 0.95f), 0},
    {SHAPE_LINE, {0.18f, 0.82f, 0.12f, 0.72f}, 2.5f, RGB(0.95f, 0.95f, 0.95f), 0},
};
const Shape g_BucketPicture[] = {
    {SHAPE_POLY, {0.24f, 0.35f, 0.76f, 0.35f, 0.7f, 0.8f, 0.3f, 0.8f}, 0, RGB(0.82f, 0.85f, 0.88f), 0},
    {SHAPE_OUTLINE, {0.22f, 0.32f, 0.78f, 0.4f}, 1.0f, RGB(0.5f, 0.55f, 0.6f), 0},
};
const Shape g_BucketWater[] = {
    {SHAPE_POLY, {0.26f, 0.38f, 0.74f, 0.38f, 0.68f, 0.6f, 0.32f, 0.6f}, 0, {0.15f, 0.5f, 0.95f, 0.9f}, 0},
};
const Shape g_BreadPicture[] = {
    {SHAPE_QUAD, {0.18f, 0.32f, 0.82f, 0.68f}, 0, RGB(0.88f, 0.65f, 0.24f), 0},
    {SHAPE_OUTLINE, {0.18f, 0.32f, 0.82f, 0.68f}, 1.2f, RGB(0.62f, 0.4f, 0.12f), 0},
    {SHAPE_LINE, {0.32f, 0.38f, 0.38f, 0.62f}, 2.0f, RGB(0.55f, 0.35f, 0.1f), 0},
    {SHAPE_LINE, {0.5f, 0.38f, 0.56f, 0.62f}, 2.0f, RGB(0.55f, 0.35f, 0.1f), 0},
    {SHAPE_LINE, {0.68f, 0.38f, 0.74f, 0.62f}, 2.0f, RGB(0.55f, 0.35f, 0.1f), 0},
};
const Shape g_SteakPicture[] = {
    {SHAPE_QUAD, {0.2f, 0.28f, 0.8f, 0.72f}, 0, RGB(0.72f, 0.28f, 0.2f), 0},
    {SHAPE_OUTLINE, {0.2f, 0.28f, 0.8f, 0.72f}, 1.2f, RGB(0.42f, 0.15f, 0.1f), 0},
    {SHAPE_QUAD, {0.26f, 0.4f, 0.38f, 0.6f}, 0, RGB(0.95f, 0.95f, 0.92f), 0},
    {SHAPE_LINE, {0.45f, 0.32f, 0.65f, 0.68f}, 1.8f, RGB(0.35f, 0.12f, 0.08f), 0},
    {SHAPE_LINE, {0.58f, 0.32f, 0.75f, 0.68f}, 1.8f, RGB(0.35f, 0.12f, 0.08f), 0},
};
const Shape g_ApplePicture[] = {
    {SHAPE_QUAD, {0.26f, 0.32f, 0.74f, 0.76f}, 0, RGB(0.92f, 0.15f, 0.15f), 0},
    {SHAPE_OUTLINE, {0.26f, 0.32f, 0.74f, 0.76f}, 1.2f, RGB(0.6f, 0.08f, 0.08f), 0},
    {SHAPE_LINE, {0.5f, 0.32f, 0.55f, 0.18f}, 2.0f, RGB(0.48f, 0.32f, 0.15f), 0},
    {SHAPE_TRI, {0.55f, 0.22f, 0.68f, 0.16f, 0.62f, 0.28f}, 0, RGB(0.25f, 0.85f, 0.25f), 0},
};
const Shape g_StickPicture[] = {
    {SHAPE_LINE, {0.2f, 0.8f, 0.8f, 0.2f}, 3.5f, RGB(0.58f, 0.38f, 0.2f), 0},
};
const Shape g_SlimeHighlight[] = {
    {SHAPE_POINT, {0.42f, 0.42f}, 3.0f, RGB(1, 1, 1), 0},
};
const Shape g_StickyBombDots[] = {
    {SHAPE_POINT, {0.32f, 0.62f}, 3.5f, RGB(0.25f, 0.88f, 0.45f), 0},
    {SHAPE_POINT, {0.68f, 0.62f}, 3.5f, RGB(0.25f, 0.88f, 0.45f), 0},
    {SHAPE_POINT, {0.5f, 0.15f}, 4.0f, RGB(1.0f, 0.65f, 0.1f), 0},
};
// Water has no tile of its own: a translucent blue square with a lighter surface band.
const Shape g_WaterPicture[] = {
    {SHAPE_QUAD, {0.08f, 0.08f, 0.92f, 0.92f}, 0, {0.18f, 0.42f, 0.92f, 0.7f}, 0},
    {SHAPE_QUAD, {0.08f, 0.08f, 0.92f, 0.24f}, 0, {0.55f, 0.78f, 1.0f, 0.85f}, 0},
};

//-----------------------------------------------------------------------------
// [SECTION] Pictures drawn by code
//-----------------------------------------------------------------------------

void drawTilePicture(int tile) {
    AtlasUV uv = getTileUV(tile);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, g_AtlasTex);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(uv.u0, uv.v1);
    iconVertex(0.08f, 0.08f);
    glTexCoord2f(uv.u1, uv.v1);
    iconVertex(0.92f, 0.08f);
    glTexCoord2f(uv.u1, uv.v0);
    iconVertex(0.92f, 0.92f);
    glTexCoord2f(uv.u0, uv.v0);
    iconVertex(0.08f, 0.92f);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}

void drawToolPicture(const ToolDef& tool) {
    // The handle and its highlight, shifted by a fixed pixel offset whatever the size.
    glColor4f(0.48f, 0.32f, 0.16f, 1.0f);
    glLineWidth(3.5f);
    glBegin(GL_LINES);
    iconVertex(0.18f, 0.82f);
    iconVertex(0.68f, 0.32f);
    glEnd();
    glColor4f(0.68f, 0.48f, 0.26f, 1.0f);
    glLineWidth(2.0f);
    glBegin(GL_LINES);
    glVertex2f(s_IconX + 0.18f * s_IconSize + 0.8f, s_IconY + 0.82f * s_IconSize - 0.8f);
    glVertex2f(s_IconX + 0.68f * s_IconSize + 0.8f, s_IconY + 0.32f * s_IconSize - 0.8f);
    glEnd();
    switch (tool.type) {
        case TOOL_PICKAXE: drawShapes(g_PickaxeHead, tool.color); break;
        case TOOL_AXE: drawShapes(g_AxeHead, tool.color); break;
        case TOOL_SWORD: drawShapes(g_SwordHead, tool.color); break;
        case TOOL_SHOVEL: drawShapes(g_ShovelHead, tool.color); break;
        default: break;
    }
}

void drawArmorPicture(const ArmorDef& armor) {
    switch (armor.slot) {
        case ARMOR_HELMET: drawShapes(g_Helmet, armor.color); break;
        case ARMOR_CHESTPLATE: drawShapes(g_Chestplate, armor.color); break;
        case ARMOR_LEGGINGS: drawShapes(g_Leggings, armor.color); break;
        case ARMOR_BOOTS: drawShapes(g_Boots, armor.color); break;
        default: break;
    }
}

void drawBowPicture() {
    glColor4f(0.58f, 0.38f, 0.2f, 1.0f);
    glLineWidth(2.5f);
    glBegin(GL_LINE_STRIP);
    for (int i = -5; i <= 5; ++i) {
        float a = 0.25f * float(i);
        iconVertex(0.5f - 0.38f * std::sin(a), 0.5f + 0.38f * std::cos(a));
    }
    glEnd();
    float ends = 0.38f * std::sin(1.25f), height = 0.5f + 0.38f * std::cos(1.25f);
    glColor4f(0.92f, 0.92f, 0.92f, 1.0f);
    glLineWidth(1.2f);
    glBegin(GL_LINES);
    iconVertex(0.5f + ends, height);
    iconVertex(0.5f - ends, height);
    glEnd();
}

// The gel blob (and the bomb's body): a fan of 12 segments around the centre.
void drawBlob(float rx, float ry, float r, float g, float b, float a) {
    glColor4f(r, g, b, a);
    glBegin(GL_TRIANGLE_FAN);
    iconVertex(0.5f, 0.5f);
    for (int k = 0; k <= 12; ++k) {
        float t = 2.0f * float(M_PI) * float(k) / 12.0f;
        iconVertex(0.5f + rx * std::cos(t), 0.5f + ry * std::sin(t));
    }
    glEnd();
}

void drawShieldPicture() {
    static const float outer[5][2] = {
        {0.2f, 0.15f}, {0.8f, 0.15f}, {0.78f, 0.6f}, {0.5f, 0.88f}, {0.22f, 0.6f}};
    static const float inner[5][2] = {
        {0.28f, 0.22f}, {0.72f, 0.22f}, {0.7f, 0.58f}, {0.5f, 0.8f}, {0.3f, 0.58f}};
    glColor4f(0.78f, 0.8f, 0.85f, 1.0f);
    glBegin(GL_POLYGON);
    for (const auto& p : outer) iconVertex(p[0], p[1]);
    glEnd();
    glColor4f(0.55f, 0.38f, 0.2f, 1.0f);
    glBegin(GL_POLYGON);
    for (const auto& p : inner) iconVertex(p[0], p[1]);
    glEnd();
    glColor4f(0.95f, 0.95f, 0.95f, 1.0f);
    glPointSize(4.0f);
    glBegin(GL_POINTS);
    iconVertex(0.5f, 0.5f);
    glEnd();
}

// The vector picture of an item; false when the identifier has none.
bool drawItemPicture(int id) {
    if (const ToolDef* tool = getToolDef(id)) {
        drawToolPicture(*tool);
        return true;
    }
    if (const ArmorDef* armor = getArmorDef(id)) {
        drawArmorPicture(*armor);
        return true;
    }
    switch (id) {
        case ITEM_STICK: drawShapes(g_StickPicture, NO_K); break;
        case ITEM_SLIME_GEL:
            drawBlob(0.3f, 0.28f, 0.25f, 0.88f, 0.45f, 0.9f);
            drawShapes(g_SlimeHighlight, NO_K);
            break;
        case ITEM_STICKY_BOMB:
            drawBlob(0.3f, 0.3f, 0.22f, 0.24f, 0.28f, 1.0f);
            drawShapes(g_StickyBombDots, NO_K);
            break;
        case ITEM_SHIELD: drawShieldPicture(); break;
        case ITEM_BOW: drawBowPicture(); break;
        case ITEM_ARROW: drawShapes(g_ArrowPicture, NO_K); break;
        case ITEM_IRON_BUCKET: drawShapes(g_BucketPicture, NO_K); break;
        case ITEM_WATER_BUCKET:
            drawShapes(g_BucketPicture, NO_K);
            drawShapes(g_BucketWater, NO_K);
            break;
        case ITEM_BREAD: drawShapes(g_BreadPicture, NO_K); break;
        case ITEM_STEAK: drawShapes(g_SteakPicture, NO_K); break;
        case ITEM_APPLE: drawShapes(g_ApplePicture, NO_K); break;
        default: return false;
    }
    return true;
}

// The tile of a block icon: the block's own front tile, the empty tile 0 below 1.
int blockIconTile(int id) {
    return id < 1 ? 0 : getBlockTile(id);
}

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Inventory icons
//-----------------------------------------------------------------------------

bool itemIconUsesTile(int id) {
    if (!g_AtlasTex) return false;
    if (id <= BLOCK_COUNT - 1) return id != BLOCK_WATER;
    return getItemTile(id) >= 0;
}

void drawInventoryItemIcon(float x, float y, float size, int id) {
    if ((id >= BLOCK_COUNT && id < ITEM_WOOD_PICKAXE) || id > ITEM_LAST) return;
    s_IconX = x;
    s_IconY = y;
    s_IconSize = size;
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (id == BLOCK_WATER) {
        drawShapes(g_WaterPicture, NO_K);
    } else if (id < BLOCK_COUNT) {
        if (!g_AtlasTex) return;
        drawTilePicture(blockIconTile(id));
        if (id > 0 && g_BlockDefs[id].solid)
            menuDrawBorder(x + 0.08f * size, y + 0.08f * size, 0.84f * size, 0.84f * size, 0.12f, 0.14f,
                           0.18f, 1.0f);
    } else if (itemIconUsesTile(id)) {
        drawTilePicture(getItemTile(id));
    } else {
        drawItemPicture(id);
    }
    glLineWidth(1.0f);
    glPointSize(1.0f);
}

//-----------------------------------------------------------------------------
// [SECTION] Dropped items in the world
//-----------------------------------------------------------------------------

int getDroppedItemTile(int id) {
    if (id < 1) return 0;
    if (id < BLOCK_COUNT) return getBlockTile(id); // -1 for Water: drawn as its picture
    return getItemTile(id);                        // -1 for the items without a tile: drawn as their picture
}

namespace {

constexpr float SLAB_HALF = 0.22f;  // half the slab's width and height
constexpr float SLAB_DEPTH = 0.04f; // half the slab's thickness

// One face of the slab at depth z; mirrored faces swap the tile's left and right.
void slabFace(const AtlasUV& uv, float z, bool mirrored) {
    float uLeft = mirrored ? uv.u1 : uv.u0, uRight = mirrored ? uv.u0 : uv.u1;
    glBegin(GL_QUADS);
    glTexCoord2f(uLeft, uv.v0);
    glVertex3f(-SLAB_HALF, -SLAB_HALF, z);
    glTexCoord2f(uRight, uv.v0);
    glVertex3f(SLAB_HALF, -SLAB_HALF, z);
    glTexCoord2f(uRight, uv.v1);
    glVertex3f(SLAB_HALF, SLAB_HALF, z);
    glTexCoord2f(uLeft, uv.v1);
    glVertex3f(-SLAB_HALF, SLAB_HALF, z);
    glEnd();
}

// The four thin edges of the slab, untextured, at brightness 0.85.
void slabEdges() {
    glColor3f(0.85f, 0.85f, 0.85f);
    const float h = SLAB_HALF, d = SLAB_DEPTH;
    const float edges[4][4] = {{-h, h, h, h}, {h, h, h, -h}, {h, -h, -h, -h}, {-h, -h, -h, h}};
    glBegin(GL_QUADS);
    for (const auto& e : edges) {
        glVertex3f(e[0], e[1], d);
        glVertex3f(e[2], e[3], d);
        glVertex3f(e[2], e[3], -d);
        glVertex3f(e[0], e[1], -d);
    }
    glEnd();
}

// The vector picture on one face: icon space (0..1, y down) mapped onto the slab square.
// The picture is drawn at a nominal pixel size, so its fixed pixel offsets (the handle
// highlight) stay a sliver of the icon rather than most of it.
void pictureFace(int id, float z, bool mirrored) {
    const float iconPixels = 32.0f;
    float scale = 2 * SLAB_HALF / iconPixels;
    glPushMatrix();
    glTranslatef(mirrored ? SLAB_HALF : -SLAB_HALF, SLAB_HALF, z);
    glScalef(mirrored ? -scale : scale, -scale, 1);
    drawInventoryItemIcon(0, 0, iconPixels, id);
    glPopMatrix();
}

} // namespace

void renderDroppedItem3D(int id, float x, float yd, float spin) {
    glPushMatrix();
    glTranslatef(x, yd, -0.05f);
    glRotatef(spin, 0, 1, 0);
    if (isBlockId(id) && g_BlockDefs[id].solid) {
        // A solid block is a small cube of the world's own drawing, centred on the point.
        glScalef(0.35f, 0.35f, 0.35f);
        renderCube25D(-0.5f, -0.5f, id, 0, 0, 0, 0, 1.15f);
        glPopMatrix();
        return;
    }
    int tile = getDroppedItemTile(id);
    if (tile >= 0 && g_AtlasTex) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, g_AtlasTex);
        glColor3f(1.0f, 1.0f, 1.0f); // 1.15 brightness saturates to white in fixed-function colour
        AtlasUV uv = getTileUV(tile);
        slabFace(uv, SLAB_DEPTH, false);
        slabFace(uv, -SLAB_DEPTH, true);
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_TEXTURE_2D);
        slabEdges();
    } else {
        // No tile: the item's own picture on both faces, so it never lies there invisible.
        slabEdges();
        pictureFace(id, SLAB_DEPTH + 0.001f, false);
        pictureFace(id, -SLAB_DEPTH - 0.001f, true);
    }
    glPopMatrix();
}

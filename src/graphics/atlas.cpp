// atlas.cpp — paints every tile of the texture atlas pixel by pixel (atlas_texture.cpp uploads
// it); no GL here, so the map tool paints the same tiles without a window.
//
// Index
//   [SECTION] Geometry, tile numbers, texture coordinates
//   [SECTION] Pixel helpers and the grain hash
//   [SECTION] Ground and block painters
//   [SECTION] Ore masks
//   [SECTION] Item painters
//   [SECTION] Furniture painters
//   [SECTION] The whole atlas
#include "graphics/atlas.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "world/ids.h"

//-----------------------------------------------------------------------------
// [SECTION] Geometry, tile numbers, texture coordinates
//-----------------------------------------------------------------------------

// Items 101..136 in order; -1 leaves the icon to the procedural drawer.
static const int g_ItemTileDefs[] = {
    31, 35, 38, 41,                                                 // pickaxes
    32, 36, 39, -1,                                                 // axes
    33, 37, 40, 42,                                                 // swords
    34, -1, -1, -1,                                                 // shovels
    30, 43, 44,                                                     // stick, slime gel, sticky bomb
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, // armour
    59,                                                             // shield
};

// The count catches a missing or extra entry only. Two entries in the wrong order still compile,
// so keep the table in the order of the item identifiers.
static_assert(std::size(g_ItemTileDefs) == ITEM_SHIELD - ITEM_WOOD_PICKAXE + 1, "one tile per item 101..136");

// Turns the item id into a table index by subtracting the first item id. Item 117 gives index 16
// and so tile 30, the stick. Ids outside the range return -1, the same answer as an item that has
// no tile.
int getItemTile(int itemId) {
    if (itemId < ITEM_WOOD_PICKAXE || itemId > ITEM_SHIELD) return -1;
    return g_ItemTileDefs[itemId - ITEM_WOOD_PICKAXE];
}

// Blocks and items share one id space split at BLOCK_COUNT. A negative id takes the block branch
// and an id between the last block and the first item takes the item branch; both come back as -1.
int getTileForId(int id) {
    return id < BLOCK_COUNT ? getBlockTile(id) : getItemTile(id);
}

// Texture coordinates of one tile. Tile 17 is column 1, row 1, giving u 0.063 to 0.1245 and v
// 0.8755 to 0.937. The tile must be 0 or more: the -1 that stands for no tile would give
// coordinates left of the atlas. The literals 15 and 16 assume sixteen tiles to a row and have to
// change together with ATLAS_TILES_PER_ROW.
AtlasUV getTileUV(int tile) {
    // Pulls each edge slightly inward, so that sampling right at the border of a tile does not
    // pick up colour from its neighbour.
    const float inset = 0.0005f;
    int c = tile % ATLAS_TILES_PER_ROW, r = tile / ATLAS_TILES_PER_ROW;
    AtlasUV uv;
    uv.u0 = c / 16.0f + inset;
    uv.u1 = (c + 1) / 16.0f - inset;
    // Rows are flipped: tile row 0 lies at the high end of v. atlasPixelOffset flips the same way,
    // and the two must stay in step or blocks would show the wrong tiles.
    uv.v0 = (15 - r) / 16.0f + inset;
    uv.v1 = (16 - r) / 16.0f - inset;
    return uv;
}

// Byte offset of a pixel, with y growing upward inside the tile and tile row 0 stored in the last
// pixel rows of the buffer. With 16-pixel tiles in a 256-pixel atlas, tile 17 at (2, 3) is row
// 227, column 18, so offset 232520. Nothing is range checked here; atlas_set_pixel tests tile and
// position before it calls.
int atlasPixelOffset(int tile, int x, int y) {
    int row = (15 - tile / ATLAS_TILES_PER_ROW) * ATLAS_TILE_SIZE + y;
    int col = (tile % ATLAS_TILES_PER_ROW) * ATLAS_TILE_SIZE + x;
    return (row * ATLAS_SIZE + col) * 4;
}

//-----------------------------------------------------------------------------
// [SECTION] Pixel helpers and the grain hash
//-----------------------------------------------------------------------------

struct Rgb {
    // Opacity is left out and passed separately, so one colour can serve opaque and translucent
    // pixels.
    uint8_t r, g, b;
};

// Every painter ends up here. The pixel is replaced, not blended, so whatever is painted last wins
// and the order of calls inside a painter is part of the picture. Positions outside the tile are
// dropped without a word, which keeps a painter from spilling into the neighbouring tile.
void atlas_set_pixel(uint8_t* atlas, int tile, int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // Unsigned compare: one test rejects negatives and anything past the tile edge.
    if (unsigned(x) >= unsigned(ATLAS_TILE_SIZE) || unsigned(y) >= unsigned(ATLAS_TILE_SIZE)) return;
    // The same unsigned trick for the tile number: -1 becomes a huge value and is rejected, so a
    // tile of -1 never turns into a write before the buffer.
    if (unsigned(tile) >= unsigned(ATLAS_TILES_PER_ROW * ATLAS_TILES_PER_ROW)) return;
    uint8_t* p = atlas + atlasPixelOffset(tile, x, y);
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

// Opaque unless an alpha is given. Painting without one over a translucent pixel makes that pixel
// opaque again.
static void put(uint8_t* atlas, int tile, int x, int y, Rgb c, uint8_t a = 255) {
    atlas_set_pixel(atlas, tile, x, y, c.r, c.g, c.b, a);
}

// Fills the inclusive rectangle x0..x1 by y0..y1.
static void fill(uint8_t* atlas, int tile, int x0, int x1, int y0, int y1, Rgb c, uint8_t a = 255) {
    // Both ends are included, so 7, 7 paints a single column or row. A reversed range paints
    // nothing.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) put(atlas, tile, x, y, c, a);
}

// A list of hand-placed pixels of one colour.
struct Pt {
    int8_t x, y;
};
// The array is taken by reference so that its length is deduced; a point added to a list needs no
// count changed elsewhere.
template <int N> static void putAll(uint8_t* atlas, int tile, const Pt (&pts)[N], Rgb c) {
    for (const Pt& p : pts) put(atlas, tile, p.x, p.y, c);
}

// Mixes seed and position into 32 bits using unsigned arithmetic, whose wrap-around is well
// defined, so a tile comes out the same on every platform and every run. x and y have different
// multipliers, so (x, y) and (y, x) do not mirror each other. The shifts fold high bits into the
// low ones, which the remainder in atlasPercentile depends on.
uint32_t atlasHash(uint32_t seed, int x, int y) {
    uint32_t s = seed + 0x27D4EB2Fu * uint32_t(y) + 0x165667B1u * uint32_t(x);
    uint32_t h = (s ^ (s >> 13)) * 0x4BF19F61u;
    return h ^ (h >> 16);
}

// A repeatable number 0..99 for a pixel, compared against the thresholds of a Band table.
int atlasPercentile(uint32_t seed, int x, int y) {
    return int(atlasHash(seed, x, y) % 100u);
}

// A grain band: every percentile below `below` takes `color` (the last band uses 100).
struct Band {
    // Exclusive upper limit. Limits must rise along the table because the first match wins; in
    // g_StoneBands a percentile of 34 takes the first colour and 35 the second.
    int below;
    Rgb color;
    uint8_t alpha;
};

// Returns the first band whose limit lies above n. In g_DirtBands an n of 60 fails 25 and 60 and
// stops at 85, giving {110, 70, 42}. The band's opacity is handed back only when the caller passes
// a pointer for it.
template <int N> static Rgb bandColor(const Band (&bands)[N], int n, uint8_t* alpha = nullptr) {
    for (const Band& b : bands)
        if (n < b.below) {
            if (alpha) *alpha = b.alpha;
            return b.color;
        }
    // Reached when n is at or past the last limit. It gives the last colour, so a table that ends
    // below 100 still yields something, and a caller that wants a gap there must test n itself, as
    // paintMossOverlay does.
    if (alpha) *alpha = bands[N - 1].alpha;
    return bands[N - 1].color;
}

// Paints one pixel from its grain band.
template <int N>
static void paintGrain(uint8_t* atlas, int tile, uint32_t seed, const Band (&bands)[N], int x, int y) {
    // The grain depends on seed and position but not on the tile number, so the same material
    // painted into two tiles matches pixel for pixel, as the dirt of the dirt and grass blocks
    // does.
    uint8_t a = 255;
    Rgb c = bandColor(bands, atlasPercentile(seed, x, y), &a);
    put(atlas, tile, x, y, c, a);
}

// Covers the whole tile, so it has to come first in a painter: any detail drawn earlier would be
// painted over.
template <int N> static void paintNoise(uint8_t* atlas, int tile, uint32_t seed, const Band (&bands)[N]) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) paintGrain(atlas, tile, seed, bands, x, y);
}

//-----------------------------------------------------------------------------
// [SECTION] Ground and block painters
//-----------------------------------------------------------------------------

static const Band g_DirtBands[] = {
    {25, {61, 36, 20}, 255}, {60, {89, 56, 34}, 255}, {85, {110, 70, 42}, 255}, {100, {133, 87, 52}, 255}};
// The widths of the bands are the shares of the tile: 35 percent dark, 40 percent middle and 25
// percent light. The same holds for the other tables.
static const Band g_StoneBands[] = {
    {35, {95, 100, 107}, 255}, {75, {115, 121, 129}, 255}, {100, {135, 142, 151}, 255}};
static const Band g_BarkBands[] = {{60, {94, 59, 35}, 255}, {100, {138, 87, 52}, 255}};
static const Band g_LeafBands[] = {
    {25, {22, 61, 12}, 255}, {60, {39, 97, 24}, 255}, {85, {78, 168, 44}, 255}, {100, {141, 227, 68}, 255}};
// The one table with translucent bands; the lighter the colour, the more opaque it is.
static const Band g_IceBands[] = {
    {30, {38, 140, 166}, 220}, {75, {68, 176, 204}, 230}, {100, {120, 215, 235}, 240}};
static const Band g_BrickBands[] = {
    {30, {145, 39, 20}, 255}, {75, {184, 58, 35}, 255}, {100, {217, 90, 65}, 255}};
static const Band g_PlankBands[] = {
    {35, {140, 91, 48}, 255}, {80, {168, 114, 62}, 255}, {100, {194, 138, 82}, 255}};
static const Band g_ObsidianBands[] = {
    {45, {18, 9, 28}, 255}, {85, {28, 15, 42}, 255}, {100, {48, 24, 72}, 255}};
static const Band g_MagmaBands[] = {
    {40, {23, 21, 21}, 255}, {85, {43, 40, 40}, 255}, {100, {65, 60, 60}, 255}};
// Ends at 95 where the other tables reach 100. The remaining five percent are pixels that
// paintMossOverlay leaves as stone.
static const Band g_MossBands[] = {
    {30, {46, 82, 16}, 255}, {75, {78, 140, 34}, 255}, {95, {128, 196, 51}, 255}};
static const Band g_MudBands[] = {{35, {44, 26, 14}, 255}, {75, {61, 38, 22}, 255}, {100, {77, 49, 30}, 255}};
static const Band g_BedrockBands[] = {
    {35, {8, 9, 10}, 255}, {75, {20, 22, 24}, 255}, {93, {34, 37, 42}, 255}, {100, {56, 60, 68}, 255}};
static const Band g_GrassTopBands[] = {
    {20, {46, 125, 20}, 255}, {60, {65, 156, 28}, 255}, {85, {92, 184, 46}, 255}, {100, {130, 214, 56}, 255}};

// One seed per material, so that their grain patterns do not line up. Changing a seed rearranges
// the grain of that material and nothing else.
constexpr uint32_t SEED_DIRT = 0x253D07C3u, SEED_STONE = 0x6FB71749u, SEED_BARK = 0x94F41F0Cu,
                   SEED_LEAVES = 0xBA3126CFu, SEED_SAND = 0xDF6E2E92u, SEED_SANDSTONE = 0x04AB3655u,
                   SEED_SNOW = 0x29E83E18u, SEED_ICE = 0x4F2545DBu, SEED_BRICK = 0x999F5561u,
                   SEED_PLANK = 0xBEDC5D24u, SEED_OBSIDIAN = 0xE41964E7u, SEED_MAGMA = 0x09566CAAu,
                   SEED_MOSS = 0x2E93746Du, SEED_MUD = 0x53D07C30u, SEED_BEDROCK = 0x790D83F3u,
                   SEED_GRASS_TOP = 0x4A7A0F86u;

// A pebble: a top row of three pixels over a bottom row of three.
static void paintPebble(uint8_t* atlas, int tile, int x, int y) {
    // (x, y) is the left pixel of the top row, and the second row lies below it at y - 1. A call
    // with 3, 5 covers x 3..5 and y 4..5.
    const Rgb mid = {122, 117, 111}, light = {166, 160, 153}, dark = {66, 62, 59};
    put(atlas, tile, x, y, mid);
    put(atlas, tile, x + 1, y, light);
    put(atlas, tile, x + 2, y, mid);
    put(atlas, tile, x, y - 1, dark);
    put(atlas, tile, x + 1, y - 1, mid);
    put(atlas, tile, x + 2, y - 1, dark);
}

// Also the ground layer of the grass block, so a change here shows in both tiles.
static void paint_dirt(uint8_t* atlas, int tile) {
    paintNoise(atlas, tile, SEED_DIRT, g_DirtBands);
    paintPebble(atlas, tile, 3, 5);
    paintPebble(atlas, tile, 10, 11);
    const Rgb mid = {122, 117, 111}, light = {166, 160, 153}, dark = {66, 62, 59};
    put(atlas, tile, 7, 2, mid);
    put(atlas, tile, 8, 2, light);
    put(atlas, tile, 7, 1, dark);
    put(atlas, tile, 8, 1, dark);
}

// Draws over a tile that already holds dirt and touches only the pixels from one row below the
// grass upward; the dirt underneath must have been painted before.
static void paintGrassFringe(uint8_t* atlas, int tile) {
    // The lowest grass row of each column, 9 to 12, which makes the ragged lower edge. Column 0
    // has 12: the dark edge goes at row 11, grass fills rows 12 to 14, and row 15 gets the tip.
    static const int8_t fringe[16] = {12, 10, 12, 11, 9, 11, 12, 10, 12, 11, 9, 11, 10, 12, 11, 12};
    const Rgb edge = {46, 28, 16}, deep = {38, 97, 16}, mid = {70, 158, 28}, bright = {110, 204, 38},
              tip = {167, 244, 50};
    for (int x = 0; x < 16; ++x) {
        int g = fringe[x];
        put(atlas, tile, x, g - 1, edge);
        for (int y = g; y <= 14; ++y) {
            Rgb c = deep;
            // The lowest bit of x ^ y tells whether x + y is odd, so both tests make a
            // checkerboard. Rows 11 and 12 mix deep and mid, rows 13 and 14 mix mid and bright,
            // and grass below row 11 stays deep, so the fringe lightens toward the top.
            if (y == 11 || y == 12)
                c = ((x ^ y) & 1) == 0 ? mid : deep;
            else if (y >= 13)
                c = ((x + y) & 1) == 0 ? bright : mid;
            put(atlas, tile, x, y, c);
        }
        // The top row stands outside the loop because its pattern differs: every third column,
        // starting at 0, gets the brightest tip.
        put(atlas, tile, x, 15, x % 3 == 0 ? tip : bright);
    }
}

// Stone is also the ground for the ores and the mossy stone, which paint over it, so its joints
// and crack show through wherever those leave pixels alone.
static void paint_stone(uint8_t* atlas, int tile) {
    paintNoise(atlas, tile, SEED_STONE, g_StoneBands);
    const Rgb dark = {60, 64, 70}, black = {38, 41, 46}, light = {180, 188, 198};
    fill(atlas, tile, 0, 15, 7, 7, dark);
    fill(atlas, tile, 0, 15, 8, 8, black);
    fill(atlas, tile, 0, 15, 9, 9, light);
    // The upper vertical joint starts at row 9, on top of the light line just painted, so the
    // joint cuts through that line and meets the black one.
    fill(atlas, tile, 7, 7, 9, 15, dark);
    fill(atlas, tile, 8, 8, 9, 15, black);
    fill(atlas, tile, 9, 9, 9, 15, light);
    // The lower joint is set four pixels to the side, as in staggered masonry. Columns 12 and 13
    // run up to row 7 and replace the dark line there, while column 11 stops at row 6 and leaves
    // it whole.
    fill(atlas, tile, 11, 11, 0, 6, dark);
    fill(atlas, tile, 12, 12, 0, 7, black);
    fill(atlas, tile, 13, 13, 0, 7, light);
    static const Pt crack[] = {{2, 2}, {3, 3}, {4, 4}, {5, 4}, {6, 5}};
    static const Pt crackLight[] = {{2, 3}, {3, 4}, {4, 5}, {6, 6}};
    // The light pixels sit one row above the crack pixels and share no position with them, so
    // these two calls may be swapped; both must follow the grain and the joints.
    putAll(atlas, tile, crack, black);
    putAll(atlas, tile, crackLight, light);
}

static void paintLogBark(uint8_t* atlas, int tile) {
    const Rgb crackOdd = {49, 30, 19}, crackEven = {32, 19, 11}, ridge = {138, 87, 52},
              ridgeLit = {168, 109, 67};
    for (int y = 0; y < 16; ++y) {
        // The three furrows a, b and c each shift by one pixel over part of the height, which
        // bends them. In row 4 they stand at columns 4, 8 and 13.
        int a = (y >= 4 && y <= 10) ? 4 : 3;
        int b = (y >= 4 && y <= 10) ? 8 : 9;
        int c = (y >= 6 && y <= 12) ? 14 : 13;
        for (int x = 0; x < 16; ++x) {
            // Each furrow is three pixels wide: the crack, a ridge to its right and a dark pixel
            // to its left. In row 4 that takes columns 3 to 5, 7 to 9 and 12 to 14, and grain
            // fills the rest. The furrows must stay at least three columns apart, or these tests
            // would overlap and the earlier one would win.
            if (x == a || x == b || x == c)
                put(atlas, tile, x, y, (y & 1) ? crackOdd : crackEven);
            else if (x == a + 1 || x == b + 1 || x == c + 1)
                put(atlas, tile, x, y, y % 3 == 0 ? ridgeLit : ridge);
            else if (x == a - 1 || x == b - 1 || x == c - 1)
                put(atlas, tile, x, y, crackOdd);
            else
                paintGrain(atlas, tile, SEED_BARK, g_BarkBands, x, y);
        }
    }
    // A knot two rows high beside the middle furrow. It overwrites finished bark and so has to
    // follow the loop.
    put(atlas, tile, 9, 6, crackOdd);
    put(atlas, tile, 10, 6, crackEven);
    put(atlas, tile, 11, 6, crackOdd);
    put(atlas, tile, 9, 7, ridge);
    put(atlas, tile, 10, 7, ridgeLit);
    put(atlas, tile, 11, 7, ridge);
}

static void paintLeaves(uint8_t* atlas, int tile) {
    paintNoise(atlas, tile, SEED_LEAVES, g_LeafBands);
    static const Pt holes[] = {{0, 0}, {15, 0}, {0, 15}, {15, 15}, {1, 0},  {0, 1},  {14, 15}, {15, 14},
                               {7, 7}, {8, 7},  {7, 8},  {3, 11},  {4, 11}, {12, 4}, {13, 4}};
    // Alpha 0 punches holes into the foliage. This must come after the grain, which makes every
    // pixel opaque.
    for (const Pt& p : holes) atlas_set_pixel(atlas, tile, p.x, p.y, 0, 0, 0, 0);
}

static void paintSand(uint8_t* atlas, int tile) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // y / 4 is an integer division, so the wave shifts sideways in steps of four rows
            // while adding y moves through the colours row by row. At x = 0 row 0 gives 0, the
            // lightest colour, and row 4 gives about 5.2, which the remainder brings to 1.2, the
            // second colour.
            float v = 1.2f * sinf(0.45f * x + 1.5f * float(y / 4)) + float(y);
            v = fmodf(v, 4.0f);
            // fmodf keeps the sign of its argument, and in row 0 the sine can pull the sum down to
            // about -1.2. Adding 4 brings that to 2.8, where it belongs in the cycle.
            if (v < 0.0f) v += 4.0f;
            Rgb c = v < 0.8f   ? Rgb{255, 245, 165}
                    : v < 2.0f ? Rgb{245, 220, 125}
                    : v < 3.2f ? Rgb{225, 190, 95}
                               : Rgb{195, 155, 65};
            // About one pixel in 23 becomes a bright grain whatever the wave chose. The hash is
            // used directly since no band table is involved.
            if (atlasHash(SEED_SAND, x, y) % 23u == 0) c = {255, 255, 220};
            put(atlas, tile, x, y, c);
        }
}

static void paintSandstone(uint8_t* atlas, int tile) {
    static const Rgb strata[4][2] = {{{140, 82, 50}, {165, 98, 62}},
                                     {{205, 155, 80}, {225, 175, 95}},
                                     {{230, 210, 155}, {245, 228, 180}},
                                     {{186, 117, 76}, {206, 133, 90}}};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Every fourth row is a dark seam, and the three rows below it belong to one stratum,
            // counted from the bottom. Row 6 is in stratum 1: a percentile of 54 takes the darker
            // of its two colours, 55 the lighter.
            if (y % 4 == 3)
                put(atlas, tile, x, y, {115, 62, 31});
            else
                put(atlas, tile, x, y, strata[y / 4][atlasPercentile(SEED_SANDSTONE, x, y) < 55 ? 0 : 1]);
        }
}

static void paintCactusSide(uint8_t* atlas, int tile) {
    const Rgb dark = {27, 88, 18}, light = {82, 192, 58}, mid = {50, 135, 35}, yellow = {255, 238, 88},
              pale = {255, 255, 230};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Ribs four pixels wide: columns 0 and 3 of each are dark, 1 is lit and 2 is in
            // between. The second pass uses the same k so that the spines sit on the ribs.
            int k = x % 4;
            put(atlas, tile, x, y, k == 1 ? light : k == 2 ? mid : dark);
        }
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            int k = x % 4;
            if (y % 4 == 0 && k == 1) {
                put(atlas, tile, x, y, yellow);
                // k is 1 here, so x is at least 1 and the pale pixel lands on the dark column of
                // the same rib.
                put(atlas, tile, x - 1, y, pale);
            } else if (y % 4 == 2 && k == 3) {
                put(atlas, tile, x, y, yellow);
            }
        }
}

static void paint_snow(uint8_t* atlas, int tile) {
    const Rgb white = {255, 255, 255}, snow = {240, 248, 255}, blue = {205, 228, 245},
              shade = {168, 202, 226};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Two slow waves add up to a smooth height between about -2.5 and 2.5, and the
            // percentile then only chooses between two neighbouring shades. At (4, 0) the value is
            // about 2.5, so the pixel is white or snow; at (0, 0) it is 1, so snow or blue.
            float w = 1.5f * sinf(0.4f * x) + cosf(0.5f * y);
            int n = atlasPercentile(SEED_SNOW, x, y);
            Rgb c;
            if (w > 1.2f)
                c = n < 60 ? white : snow;
            else if (w > -0.5f)
                c = n >= 70 ? blue : snow;
            else
                c = n < 60 ? blue : shade;
            put(atlas, tile, x, y, c);
        }
}

static void paint_ice(uint8_t* atlas, int tile) {
    paintNoise(atlas, tile, SEED_ICE, g_IceBands);
    // Each crack point is white with a pale pixel to its right; later points win.
    static const Pt crack[] = {{2, 2}, {3, 3}, {4, 4}, {5, 6},  {12, 6},  {6, 7},   {10, 7},  {11, 7},
                               {7, 8}, {9, 8}, {8, 9}, {9, 10}, {10, 12}, {11, 13}, {12, 14}, {13, 14}};
    // The order of the list shows in the result: {10, 7} makes (11, 7) pale, and the next point
    // {11, 7} turns it white. The crack is opaque on the translucent ice, since put defaults to
    // alpha 255.
    for (const Pt& p : crack) {
        put(atlas, tile, p.x, p.y, {255, 255, 255});
        put(atlas, tile, p.x + 1, p.y, {210, 250, 255});
    }
}

static void paintClay(uint8_t* atlas, int tile) {
    static const Rgb bands[4] = {{125, 104, 96}, {145, 124, 116}, {168, 145, 136}, {188, 166, 156}};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            float s = sinf(0.4f * x + 0.3f * y);
            // A slanted ramp bent by a sine, cut to a whole number. At (0, 8) the ramp gives 4 and
            // the sine adds about 1.69, so b is 5, and the remainder wraps it to colour 1.
            int b = int(0.25f * float(x + 2 * y) + 2.5f * s);
            // std::abs guards the index: in C++ the remainder of a negative number is negative and
            // would read before the table.
            put(atlas, tile, x, y, bands[std::abs(b) % 4]);
        }
}

static void paint_brick(uint8_t* atlas, int tile) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // y & 4 is 4 in rows 4 to 7 and 12 to 15 and 0 elsewhere, which shifts every other
            // course by half a brick. Upright joints fall at x 0 and 8 in row 2, but at x 4 and 12
            // in row 5.
            int k = (x + (y & 4)) % 8;
            bool mortar = y % 4 == 0 || k == 0;
            // Mortar is tested first, so the lit left and top edges of a brick never cover a
            // joint.
            if (mortar)
                put(atlas, tile, x, y, ((x + y) & 1) ? Rgb{209, 213, 219} : Rgb{133, 138, 145});
            else if (k == 1 || y % 4 == 3)
                put(atlas, tile, x, y, {240, 120, 95});
            else
                paintGrain(atlas, tile, SEED_BRICK, g_BrickBands, x, y);
        }
}

// Each plank is four rows: a dark seam at the bottom, two rows of grain and a lit row on top.
static void paint_wood_plank(uint8_t* atlas, int tile) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            if (y % 4 == 0)
                put(atlas, tile, x, y, {46, 24, 11});
            else if (y % 4 == 3)
                put(atlas, tile, x, y, {215, 160, 105});
            else
                paintGrain(atlas, tile, SEED_PLANK, g_PlankBands, x, y);
        }
    static const Pt nails[] = {{2, 14}, {13, 14}, {1, 10}, {14, 10}, {2, 6}, {13, 6}, {1, 2}, {14, 2}};
    // Nail heads sit in the upper grain row of each plank and their glint falls on the lit row
    // above, so they have to be painted after the planks.
    for (const Pt& p : nails) {
        put(atlas, tile, p.x, p.y, {48, 48, 48});
        put(atlas, tile, p.x, p.y + 1, {160, 160, 160});
    }
}

static void paintGlass(uint8_t* atlas, int tile) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // The frame is opaque and leaves the loop early, so the tests below see pane pixels
            // only.
            if (x == 0 || y == 0 || x == 15 || y == 15) {
                put(atlas, tile, x, y, {75, 85, 99});
                continue;
            }
            // The glints lie on the pane, never on the frame.
            int d = x + y;
            // Pixels with the same x + y lie on one falling diagonal. (8, 9) sums to 17 and gets
            // the strong glint, (5, 4) sums to 9 and gets the faint one, and (5, 8) sums to 13 and
            // stays plain pane.
            if (d == 17 || (d == 18 && x >= 4 && x <= 12))
                put(atlas, tile, x, y, {255, 255, 255}, 195);
            else if ((d == 9 && x >= 2 && x <= 6) || (d == 10 && x >= 3 && x <= 5))
                put(atlas, tile, x, y, {255, 255, 255}, 135);
            else
                put(atlas, tile, x, y, {195, 235, 247}, 55);
        }
}

// Flame pixels by heat level 0..3; shared by the torch and its four-colour ramp.
struct HeatPt {
    // level is used directly as an index into a ramp of four colours and is not checked, so it
    // must stay within 0..3.
    int8_t x, y, level;
};
// Keeps the shape apart from the colours: the magma cracks use the same point type with a ramp of
// their own.
template <int N> static void putHeat(uint8_t* atlas, int tile, const HeatPt (&pts)[N], const Rgb (&ramp)[4]) {
    for (const HeatPt& p : pts) put(atlas, tile, p.x, p.y, ramp[p.level]);
}

// Paints only the torch itself. The rest of the tile keeps the transparency that
// GenerateTextureAtlasRGBA clears the buffer to, as with the other painters that do not fill their
// tile.
static void paint_torch(uint8_t* atlas, int tile) {
    static const Rgb handle[4] = {{54, 27, 12}, {117, 68, 33}, {148, 89, 45}, {54, 27, 12}};
    for (int y = 1; y <= 7; ++y)
        for (int i = 0; i < 4; ++i) put(atlas, tile, 6 + i, y, handle[i]);
    fill(atlas, tile, 6, 9, 8, 8, {36, 32, 28});
    // From the cool rim to the white core. The level 3 pixels lie in the middle of the flame, and
    // the lower levels surround them.
    static const Rgb ramp[4] = {{211, 47, 47}, {255, 109, 0}, {255, 214, 0}, {255, 255, 255}};
    static const HeatPt flame[] = {{7, 9, 0},   {8, 9, 0},  {6, 10, 0},  {9, 10, 0}, {5, 11, 0},
                                   {10, 11, 0}, {5, 12, 0}, {10, 12, 0}, {6, 13, 0}, {9, 13, 0},
                                   {7, 15, 0},  {7, 10, 1}, {8, 10, 1},  {6, 11, 1}, {9, 11, 1},
                                   {7, 14, 1},  {8, 14, 1}, {7, 11, 2},  {8, 11, 2}, {6, 12, 2},
                                   {9, 12, 2},  {7, 13, 2}, {8, 13, 2},  {7, 12, 3}, {8, 12, 3}};
    putHeat(atlas, tile, flame, ramp);
}

static void paint_obsidian(uint8_t* atlas, int tile) {
    paintNoise(atlas, tile, SEED_OBSIDIAN, g_ObsidianBands);
    static const Pt streaks[] = {{8, 3}, {2, 4},  {9, 4}, {3, 5},  {10, 5},  {4, 6},  {11, 7},
                                 {5, 8}, {12, 8}, {6, 9}, {7, 10}, {13, 10}, {8, 12}, {9, 13}};
    for (const Pt& p : streaks) {
        put(atlas, tile, p.x, p.y, {104, 36, 140});
        put(atlas, tile, p.x + 1, p.y, {156, 56, 199});
    }
    // Two glints placed on streak pixels, (11, 7) and (6, 9). The loop above would overwrite them
    // if they came first.
    put(atlas, tile, 11, 7, {241, 225, 255});
    put(atlas, tile, 6, 9, {241, 225, 255});
}

static void paint_magma(uint8_t* atlas, int tile) {
    paintNoise(atlas, tile, SEED_MAGMA, g_MagmaBands);
    // Dark red to pale yellow. The crack points are coolest where the main crack and its branches
    // end, so the lines fade into the dark rock.
    static const Rgb ramp[4] = {{191, 21, 0}, {255, 109, 0}, {255, 214, 0}, {255, 249, 196}};
    static const HeatPt cracks[] = {// rising from the left edge to the right
                                    {0, 3, 0},
                                    {1, 4, 1},
                                    {2, 4, 2},
                                    {3, 5, 3},
                                    {4, 5, 2},
                                    {5, 6, 1},
                                    {6, 7, 3},
                                    {7, 7, 2},
                                    {8, 8, 3},
                                    {9, 8, 2},
                                    {10, 9, 1},
                                    {11, 10, 3},
                                    {12, 11, 2},
                                    {13, 12, 1},
                                    {14, 13, 0},
                                    {15, 14, 0},
                                    // falling branch
                                    {8, 7, 1},
                                    {8, 6, 2},
                                    {9, 5, 3},
                                    {10, 4, 2},
                                    {11, 3, 1},
                                    {12, 2, 0},
                                    // rising branch
                                    {6, 8, 1},
                                    {6, 9, 2},
                                    {5, 10, 3},
                                    {5, 11, 2},
                                    {4, 12, 1},
                                    {3, 13, 0}};
    putHeat(atlas, tile, cracks, ramp);
}

static void paintMossOverlay(uint8_t* atlas, int tile) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Moss fills the upper left and the lower right part, and beyond those it appears only
            // as scattered dots in every third column of the even rows. (3, 2) is such a dot,
            // while (2, 3) stays stone.
            bool mossy = (x < 9 && y >= 7) || (x >= 9 && y < 8) || (x % 3 == 0 && y % 2 == 0);
            if (!mossy) continue;
            int n = atlasPercentile(SEED_MOSS, x, y);
            if (n < 95) put(atlas, tile, x, y, bandColor(g_MossBands, n)); // 95+ keeps the stone
        }
}

static void paint_mud(uint8_t* atlas, int tile) {
    paintNoise(atlas, tile, SEED_MUD, g_MudBands);
    fill(atlas, tile, 3, 7, 4, 7, {99, 67, 43});
    put(atlas, tile, 4, 5, {140, 104, 74});
    fill(atlas, tile, 10, 13, 9, 12, {99, 67, 43});
    put(atlas, tile, 11, 10, {140, 104, 74});
}

static void paint_glowshroom(uint8_t* atlas, int tile) {
    static const Rgb stem[4] = {{40, 120, 140}, {84, 197, 217}, {84, 197, 217}, {40, 120, 140}};
    // The stem ends at row 6, just under the cap, whose rows widen and narrow again to round it.
    for (int y = 1; y <= 6; ++y)
        for (int i = 0; i < 4; ++i) put(atlas, tile, 6 + i, y, stem[i]);
    const Rgb under = {0, 107, 133}, cap = {0, 229, 255};
    fill(atlas, tile, 3, 12, 7, 7, under);
    fill(atlas, tile, 2, 13, 8, 8, under);
    fill(atlas, tile, 2, 13, 9, 10, cap);
    fill(atlas, tile, 3, 12, 11, 11, cap);
    fill(atlas, tile, 5, 10, 12, 12, cap);
    static const Pt glow[] = {{4, 8},  {11, 8}, {5, 10},  {10, 10}, {7, 11},
                              {6, 15}, {3, 14}, {11, 14}, {13, 13}};
    // Five of the points light up the cap and its underside; the four in rows 13 to 15 lie above
    // the cap and appear as loose specks in the air.
    putAll(atlas, tile, glow, {224, 255, 255});
}

static void paintGrassTop(uint8_t* atlas, int tile) {
    paintNoise(atlas, tile, SEED_GRASS_TOP, g_GrassTopBands);
    static const Pt yellow[] = {{9, 11}, {11, 11}, {10, 12}, {10, 10}};
    static const Pt white[] = {{12, 3}, {14, 3}, {13, 4}, {13, 2}};
    static const Pt centres[] = {{10, 11}, {13, 3}};
    static const Pt tuft[] = {{4, 5}, {5, 5}, {4, 6}};
    putAll(atlas, tile, yellow, {255, 235, 59});
    putAll(atlas, tile, white, {255, 255, 255});
    // Each centre lies in the middle of four petals, (10, 11) among the yellow ones and (13, 3)
    // among the white. Moving a flower means moving both its petals and its centre.
    putAll(atlas, tile, centres, {255, 152, 0});
    putAll(atlas, tile, tuft, {160, 240, 60});
}

static void paintLogTop(uint8_t* atlas, int tile) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            bool odd = ((x + y) & 1) != 0;
            // A checkered rim of bark, finished before the rings so that they stay inside it.
            if (x == 0 || y == 0 || x == 15 || y == 15) {
                put(atlas, tile, x, y, odd ? Rgb{94, 59, 35} : Rgb{49, 30, 19});
                continue;
            }
            // 7.5 is the middle of pixels 0..15, halfway between 7 and 8, which makes the rings
            // symmetrical.
            float dx = x - 7.5f, dy = y - 7.5f;
            float d = sqrtf(dx * dx + dy * dy);
            Rgb c;
            // Light wood broken by two dark rings, at distances 3 to 3.8 and 5.2 to 6, around a
            // dark core. (12, 7) is about 4.5 away and is light; (13, 7) is about 5.5 away and
            // falls in the outer dark ring.
            if (d < 1.8f)
                c = {112, 75, 40};
            else if (d < 3.0f || (d > 3.8f && d < 5.2f) || d > 6.0f)
                c = odd ? Rgb{194, 158, 112} : Rgb{215, 181, 135};
            else
                c = {153, 115, 72};
            put(atlas, tile, x, y, c);
        }
    // A crack running from the core toward a corner, drawn across the finished rings.
    for (int i = 8; i <= 12; ++i) put(atlas, tile, i, i, {32, 19, 11});
}

static void paint_cactus_top(uint8_t* atlas, int tile) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            float dx = x - 7.5f, dy = y - 7.5f;
            // The yellow disc is settled before the angle is looked at, since rays that close to
            // the middle would run together.
            if (sqrtf(dx * dx + dy * dy) < 2.0f) {
                put(atlas, tile, x, y, {255, 238, 88});
                continue;
            }
            // Eight rays; m wraps 8 to 0, so the ray toward -x shows only on the lower side.
            float a = (atan2f(dy, dx) + 3.1415927f) / 0.7853982f;
            // The angle is measured in eighths of a turn, and m is the nearest ray. For (12, 7) a
            // is about 3.86, so m is 4 and the distance 0.14 makes a light pixel; for (12, 9) a is
            // about 4.41 and the distance 0.41 makes a dark one.
            int m = int(a + 0.5f) % 8;
            float e = fabsf(a - float(m));
            put(atlas, tile, x, y,
                e < 0.15f   ? Rgb{82, 192, 58}
                : e < 0.35f ? Rgb{50, 135, 35}
                            : Rgb{27, 88, 18});
        }
    static const Pt centre[] = {{7, 7}, {8, 7}, {7, 8}, {8, 8}};
    // The four middle pixels turn pale on top of the yellow disc, so they have to come last.
    putAll(atlas, tile, centre, {255, 255, 230});
}

//-----------------------------------------------------------------------------
// [SECTION] Ore masks
//-----------------------------------------------------------------------------

// Mask rows bottom row first; a digit picks a palette entry, '.' keeps the stone.
static const char* const coal_pattern[16] = {
    "...1221.........", "..123321...121..", ".12344321.13421.", ".13454321124431.",
    "..1234321.13421.", "...12211...121..", ".........1221...", "..121...123321..",
    ".12321..1345431.", ".13431..1245421.", "..121....123321.", ".......1211221..",
    "......123321....", ".....12345321...", ".....12344321...", "......123321...."};
static const char* const iron_pattern[16] = {
    "..........123452", "........12345431", "......123454321.", "....123454321...",
    "..123454321.121.", ".12454321..12321", "12454321..123431", "2454321..1234531",
    "134321..12345321", ".121...12345321.", "......12345321..", "....12345321....",
    "..12345321......", ".1234321........", "123321..........", "121............."};
static const char* const gold_pattern[16] = {
    "...........1221.", "..1221....123431", ".123421...134541", ".134531...124421",
    "..12321....1221.", "....11..........", "......123321....", ".....12345421...",
    "....124455431...", "....1345544321..", ".....12344321...", ".121..123321....",
    "12421...11......", "13431.......121.", ".1221......12421", "..11.......12321"};
static const char* const diamond_pattern[16] = {
    "...121..........", "..12421....121..", "..13531...12431.", "...121...124531.",
    "........1235421.", "...121..134431..", "..12421..1221...", ".1245321........",
    ".1355431...121..", "..134321..12431.", "...1221..124531.", ".........1345421",
    "....121...124321", "...12421...1221.", "...13431........", "....121........."};
static const char* const ruby_pattern[16] = {
    ".........1221...", "..121...124531..", ".12421..1355421.", ".13541...134421.",
    "..1221....1221..", "................", "...123321.......", "..12454321......",
    "..13554431......", "..12443321.121..", "...12211..12431.", ".........1245321",
    "....121..1355421", "...12421..123321", "...13431...1221.", "....121........."};

// Entry 0 is a placeholder so that a digit can serve as the index; the masks use 1 to 5. Entries
// brighten from the rim of a lump to its sparkle, and the other ore palettes are laid out alike.
static const Rgb coal_pal[6] = {{0, 0, 0},    {18, 18, 20},  {34, 36, 40},
                                {56, 60, 68}, {90, 96, 108}, {130, 138, 150}};
static const Rgb iron_pal[6] = {{0, 0, 0},      {70, 36, 20},    {132, 75, 42},
                                {186, 118, 72}, {228, 168, 122}, {255, 235, 210}};
static const Rgb gold_pal[6] = {{0, 0, 0},     {115, 75, 5},   {190, 138, 12},
                                {255, 215, 0}, {255, 242, 75}, {255, 255, 200}};
static const Rgb diamond_pal[6] = {{0, 0, 0},      {14, 58, 92},    {18, 155, 205},
                                   {60, 240, 255}, {175, 250, 255}, {255, 255, 255}};
static const Rgb ruby_pal[6] = {{0, 0, 0},     {70, 6, 26},    {145, 14, 46},
                                {228, 26, 65}, {255, 68, 110}, {255, 210, 225}};

// Paints the stone first and then only the pixels that carry a digit. The palette needs six
// entries and the mask sixteen rows of sixteen characters, because neither is checked.
static void apply_ore_pattern(uint8_t* atlas, int tile, const char* const* mask, const Rgb* palette) {
    paint_stone(atlas, tile);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // y grows upward in the atlas, so the first string of a mask is the bottom row. In the
            // coal mask row 0 has a 1 at x = 3 and a 2 at x = 4, which become palette entries 1
            // and 2.
            char ch = mask[y][x];
            if (ch >= '1' && ch <= '5') put(atlas, tile, x, y, palette[ch - '0']);
        }
}

//-----------------------------------------------------------------------------
// [SECTION] Item painters
//-----------------------------------------------------------------------------

struct Material {
    // The three tones a tool head is shaded with. paintTool hands them to the tool painters in
    // this order.
    Rgb main, light, dark;
};
// The shovel reads this material directly as well, so a change reaches it along with the wooden
// tools.
static const Material g_WoodMaterial = {{160, 110, 60}, {200, 150, 95}, {110, 75, 40}};
static const Material g_StoneMaterial = {{140, 145, 152}, {185, 190, 198}, {90, 95, 100}};
static const Material g_IronMaterial = {{210, 215, 225}, {250, 252, 255}, {140, 145, 155}};
static const Material g_DiamondMaterial = {{70, 220, 240}, {170, 250, 255}, {30, 150, 175}};

static void paint_item_stick(uint8_t* atlas, int tile) {
    // A diagonal three pixels wide: lit on the left, plain in the middle, dark on the right.
    // Pickaxe, axe and shovel start from this stick, so their heads are placed to fit its upper
    // right end.
    for (int y = 3; y <= 12; ++y) {
        put(atlas, tile, y - 1, y, {185, 135, 75});
        put(atlas, tile, y, y, {140, 95, 48});
    }
    for (int y = 2; y <= 11; ++y) put(atlas, tile, y + 1, y, {95, 55, 25});
}

static void paint_item_pickaxe(uint8_t* atlas, int tile, Rgb main, Rgb light, Rgb dark) {
    paint_item_stick(atlas, tile);
    static const Pt head[] = {{6, 13}, {8, 12}, {10, 11}, {11, 10}, {12, 8}, {13, 6}, {10, 10}};
    // Each point also writes a light pixel above it and a dark one to its right, and later points
    // win. The last one, {10, 10}, replaces the main colour of {10, 11} with light and that of
    // {11, 10} with dark, so reordering the list changes the shading.
    for (const Pt& p : head) {
        put(atlas, tile, p.x, p.y, main);
        if (p.y != 15) put(atlas, tile, p.x, p.y + 1, light);
        if (p.x != 15) put(atlas, tile, p.x + 1, p.y, dark);
    }
}

static void paint_item_axe(uint8_t* atlas, int tile, Rgb main, Rgb light, Rgb dark) {
    paint_item_stick(atlas, tile);
    // Four stacked fills round off the blade. They cover the upper end of the stick, which must
    // therefore be painted before.
    fill(atlas, tile, 9, 13, 9, 9, main);
    fill(atlas, tile, 8, 13, 10, 11, main);
    fill(atlas, tile, 8, 12, 12, 12, main);
    fill(atlas, tile, 8, 11, 13, 13, main);
    static const Pt edge[] = {{13, 11}, {13, 12}, {12, 13}};
    // (13, 11) recolours a blade pixel, while the other two lie just outside the fills and round
    // the cutting edge.
    putAll(atlas, tile, edge, light);
    put(atlas, tile, 8, 9, dark);
}

static void paint_item_sword(uint8_t* atlas, int tile, Rgb main, Rgb light, Rgb dark) {
    // The blade is a diagonal of its own; unlike the other tools, the sword does not start from
    // the stick.
    for (int y = 5; y <= 12; ++y) {
        put(atlas, tile, y - 1, y, light);
        put(atlas, tile, y, y, main);
        put(atlas, tile, y + 1, y, dark);
    }
    put(atlas, tile, 12, 13, light);
    put(atlas, tile, 13, 13, main);
    put(atlas, tile, 14, 14, light);
    // Guard, grip and pommel keep fixed colours, so swords of every material share a handle. Only
    // the shadow at (5, 4) takes the dark tone of the material.
    put(atlas, tile, 3, 5, {80, 80, 85});
    put(atlas, tile, 5, 3, {80, 80, 85});
    put(atlas, tile, 3, 3, {135, 90, 45});
    put(atlas, tile, 4, 4, {135, 90, 45});
    put(atlas, tile, 5, 4, dark);
    put(atlas, tile, 2, 2, {95, 55, 25});
}

// Takes no material because there is a single shovel tile: the item table gives -1 for the other
// three shovels.
static void paintShovel(uint8_t* atlas, int tile) {
    paint_item_stick(atlas, tile);
    fill(atlas, tile, 9, 9, 11, 13, g_WoodMaterial.main);
    fill(atlas, tile, 10, 10, 10, 13, g_WoodMaterial.main);
    fill(atlas, tile, 11, 13, 9, 13, g_WoodMaterial.main);
    put(atlas, tile, 12, 13, g_WoodMaterial.light);
    put(atlas, tile, 13, 13, g_WoodMaterial.light);
    put(atlas, tile, 9, 9, g_WoodMaterial.dark);
}

// The centre is a float so that it can lie between two pixels, which makes shapes with an even
// width symmetrical.
static float distanceTo(int x, int y, float cx, float cy) {
    float dx = x - cx, dy = y - cy;
    return sqrtf(dx * dx + dy * dy);
}

static void paintSlimeGel(uint8_t* atlas, int tile) {
    for (int y = 3; y <= 12; ++y)
        for (int x = 3; x <= 12; ++x) {
            // The distance picks body, rim or nothing. At row 7, x = 4 is 3.5 away and belongs to
            // the body, x = 3 is 4.5 away and belongs to the rim; pixels past 4.8 stay transparent
            // and round the shape.
            float d = distanceTo(x, y, 7.5f, 7.0f);
            if (d <= 4.2f)
                put(atlas, tile, x, y, {46, 204, 113}, 230);
            else if (d <= 4.8f)
                put(atlas, tile, x, y, {30, 150, 75}, 200);
        }
    put(atlas, tile, 7, 8, {210, 255, 220});
    put(atlas, tile, 6, 9, {210, 255, 220});
    put(atlas, tile, 7, 9, {240, 255, 245});
}

static void paint_item_sticky_bomb(uint8_t* atlas, int tile) {
    for (int y = 2; y <= 11; ++y)
        for (int x = 3; x <= 12; ++x) {
            // The ball reaches up to row 11, and the fuse below starts at row 12 right on top of
            // it. Moving the centre means moving the fuse and the slime drips too.
            float d = distanceTo(x, y, 7.5f, 6.5f);
            if (d <= 4.0f)
                put(atlas, tile, x, y, {45, 52, 54});
            else if (d <= 4.6f)
                put(atlas, tile, x, y, {25, 30, 32});
        }
    put(atlas, tile, 7, 12, {120, 100, 70});
    put(atlas, tile, 8, 13, {255, 165, 2});
    put(atlas, tile, 9, 13, {255, 230, 80});
    put(atlas, tile, 8, 14, {255, 71, 87});
    static const Pt slime[] = {{4, 2}, {4, 3}, {10, 3}, {11, 4}};
    putAll(atlas, tile, slime, {46, 213, 115});
}

static void paint_item_shield(uint8_t* atlas, int tile) {
    for (int y = 1; y <= 14; ++y) {
        // Half the width of the shield in this row. It grows from 2.5 in row 1 to 5 in row 6 and
        // stays 5.5 from row 7 up, so row 1 covers x 5..10 and the upper rows cover x 2..13.
        float w = y < 7 ? 2.0f + 3.5f * y / 7.0f : 5.5f;
        for (int x = 2; x <= 13; ++x) {
            float off = fabsf(x - 7.5f);
            if (off > w) continue;
            Rgb c = {195, 205, 215}; // rim
            // Inside the rim. At full width the limit is 4.5, and the strict comparison leaves x
            // 2, 3, 12 and 13 as rim. Rows 1, 13 and 14 are rim all the way across.
            if (off < w - 1.0f && y >= 2 && y <= 12) {
                if (x == 7 || x == 8 || y == 8)
                    c = {220, 225, 235};
                else
                    c = x % 3 == 0 ? Rgb{140, 95, 55} : Rgb{165, 115, 55};
            }
            put(atlas, tile, x, y, c);
        }
    }
    static const Pt studs[] = {{3, 13}, {12, 13}, {7, 2}, {8, 2}};
    putAll(atlas, tile, studs, {245, 250, 255});
}

//-----------------------------------------------------------------------------
// [SECTION] Furniture painters
//-----------------------------------------------------------------------------

static void paint_workbench(uint8_t* atlas, int tile) {
    for (int y = 12; y <= 15; ++y)
        for (int x = 0; x < 16; ++x) {
            // Slanted stripes computed from the position instead of the seeded grain. The values 2
            // and 3 share the last colour, so it covers half of the tabletop.
            int k = (3 * y + 7 * x) % 4;
            put(atlas, tile, x, y,
                k == 0   ? Rgb{195, 145, 90}
                : k == 1 ? Rgb{175, 125, 75}
                         : Rgb{160, 110, 65});
        }
    put(atlas, tile, 2, 15, {210, 215, 225});
    put(atlas, tile, 1, 14, {180, 185, 195});
    put(atlas, tile, 2, 14, {140, 145, 155});
    for (int y = 8; y <= 11; ++y)
        for (int x = 0; x < 16; ++x) {
            Rgb c;
            // The tests run from the outside inward, so each one only has to name the columns that
            // the earlier ones left over.
            if (x <= 2 || x >= 13)
                c = {130, 90, 50};
            else if (x == 3 || x == 12)
                c = {40, 25, 15};
            else if (y == 8 || y == 11 || x == 4 || x == 11)
                c = {110, 75, 45};
            else
                c = {150, 105, 60};
            put(atlas, tile, x, y, c);
        }
    put(atlas, tile, 7, 9, {220, 190, 40});
    put(atlas, tile, 8, 9, {220, 190, 40});
    // Each leg has a lit middle column between two darker ones. The space between the legs is left
    // transparent.
    for (int y = 0; y <= 7; ++y) {
        static const int8_t legs[] = {0, 2, 13, 15};
        for (int x : legs) put(atlas, tile, x, y, {120, 84, 60});
        put(atlas, tile, 1, y, {145, 101, 72});
        put(atlas, tile, 14, y, {145, 101, 72});
    }
}

static void paint_chair(uint8_t* atlas, int tile) {
    fill(atlas, tile, 1, 1, 8, 15, {175, 120, 70});
    fill(atlas, tile, 4, 4, 8, 15, {175, 120, 70});
    static const Pt rails[] = {{0, 11}, {2, 11}, {3, 11}, {0, 15}, {2, 15}, {3, 15}};
    // The rails skip columns 1 and 4, so the two posts run through unbroken.
    putAll(atlas, tile, rails, {150, 100, 55});
    fill(atlas, tile, 0, 12, 7, 7, {200, 140, 80});
    fill(atlas, tile, 0, 12, 6, 6, {140, 90, 50});
    fill(atlas, tile, 2, 2, 0, 5, {150, 100, 60});
    fill(atlas, tile, 11, 11, 0, 5, {150, 100, 60});
}

static void paintTable(uint8_t* atlas, int tile) {
    for (int y = 13; y <= 15; ++y)
        for (int x = 0; x < 16; ++x) {
            // m is 0, 1 or 2, so the colour reaches at most {200, 141, 85} and fits a byte. The
            // casts are needed because a braced list does not accept an int narrowed to uint8_t.
            int m = (x + y) % 3;
            put(atlas, tile, x, y, {uint8_t(180 + 10 * m), uint8_t(125 + 8 * m), uint8_t(75 + 5 * m)});
        }
    fill(atlas, tile, 0, 15, 11, 12, {130, 85, 50});
    fill(atlas, tile, 0, 2, 0, 10, {160, 110, 65});
    fill(atlas, tile, 13, 15, 0, 10, {160, 110, 65});
}

// The base of both halves of the closed door. It fills the tile, so frame, hinges and window must
// follow it.
static void paintDoorPlanks(uint8_t* atlas, int tile) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            put(atlas, tile, x, y, (x % 5 == 0 || x % 5 == 4) ? Rgb{115, 80, 57} : Rgb{158, 110, 79});
}

// Shared by the four door tiles, so that the halves and the open and closed door match in colour.
static const Rgb g_DoorFrame = {90, 58, 32}, g_Hinge = {62, 65, 72}, g_HingeLit = {95, 100, 110},
                 g_Knob = {245, 205, 50};

// Has a frame at the left, right and bottom but none along row 15, so that the upper half, which
// has none along row 0, joins it without a line.
static void paint_door(uint8_t* atlas, int tile) {
    paintDoorPlanks(atlas, tile);
    fill(atlas, tile, 0, 0, 0, 15, g_DoorFrame);
    fill(atlas, tile, 15, 15, 0, 15, g_DoorFrame);
    fill(atlas, tile, 0, 15, 0, 0, g_DoorFrame);
    fill(atlas, tile, 2, 13, 2, 2, {100, 68, 38});
    fill(atlas, tile, 1, 4, 3, 4, g_Hinge);
    put(atlas, tile, 2, 3, g_HingeLit);
}

static void paint_door_upper(uint8_t* atlas, int tile) {
    paintDoorPlanks(atlas, tile);
    fill(atlas, tile, 0, 0, 0, 15, g_DoorFrame);
    fill(atlas, tile, 15, 15, 0, 15, g_DoorFrame);
    fill(atlas, tile, 0, 15, 15, 15, g_DoorFrame);
    fill(atlas, tile, 4, 11, 7, 11, {78, 48, 26});
    // put replaces instead of blending, so the pane takes the place of the dark surround and
    // really is translucent at alpha 220. The surround must be filled first.
    fill(atlas, tile, 5, 10, 8, 10, {140, 200, 235}, 220);
    put(atlas, tile, 6, 9, {225, 245, 255});
    put(atlas, tile, 7, 10, {225, 245, 255});
    fill(atlas, tile, 1, 4, 12, 13, g_Hinge);
    put(atlas, tile, 2, 12, g_HingeLit);
    fill(atlas, tile, 11, 13, 2, 4, g_Knob);
    put(atlas, tile, 12, 3, {255, 240, 140});
}

// The open door seen edge-on at the hinge side, and the far jamb.
static void paintOpenDoorEdge(uint8_t* atlas, int tile) {
    // Only columns 0 to 3 and 15 are painted. What lies between stays transparent, so the open
    // doorway shows what is behind it.
    static const Rgb strip[4] = {{90, 58, 32}, {140, 98, 70}, {120, 84, 60}, {95, 66, 47}};
    for (int x = 0; x < 4; ++x) fill(atlas, tile, x, x, 0, 15, strip[x]);
    fill(atlas, tile, 15, 15, 0, 15, g_DoorFrame);
}

static void paint_door_open_lower(uint8_t* atlas, int tile) {
    paintOpenDoorEdge(atlas, tile);
    // The bottom line crosses the whole opening and also covers the lowest pixel of the edge strip
    // and the jamb.
    fill(atlas, tile, 0, 15, 0, 0, {85, 54, 28});
    fill(atlas, tile, 1, 2, 3, 4, g_Hinge);
}

static void paint_door_open_upper(uint8_t* atlas, int tile) {
    paintOpenDoorEdge(atlas, tile);
    fill(atlas, tile, 0, 15, 15, 15, g_DoorFrame);
    fill(atlas, tile, 1, 2, 12, 13, g_Hinge);
    fill(atlas, tile, 3, 3, 2, 4, g_Knob);
}

static void paint_bed(uint8_t* atlas, int tile) {
    // Head end on the left and higher than the foot end, which makes the picture one-sided. The
    // space under the mattress stays transparent.
    fill(atlas, tile, 0, 3, 0, 11, {120, 80, 45});
    fill(atlas, tile, 13, 15, 0, 7, {120, 80, 45});
    fill(atlas, tile, 4, 6, 5, 8, {235, 235, 245});
    fill(atlas, tile, 7, 12, 5, 7, {185, 30, 40});
    fill(atlas, tile, 4, 12, 3, 4, {185, 30, 40});
    fill(atlas, tile, 7, 13, 8, 8, {240, 195, 45});
}

static void paint_furnace(uint8_t* atlas, int tile) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Gives 0..29, so the three channels stay between 110 and 147 and keep a slightly blue
            // grey whatever the pixel.
            int m = (17 * y + 13 * x) % 30;
            put(atlas, tile, x, y, {uint8_t(110 + m), uint8_t(112 + m), uint8_t(118 + m)});
        }
    fill(atlas, tile, 4, 11, 2, 4, {255, 140, 20});
    fill(atlas, tile, 4, 11, 5, 5, {255, 220, 70});
    fill(atlas, tile, 5, 10, 6, 8, {255, 220, 70});
    // Dark bars across the fire at x 6, 8 and 10. They replace fire pixels and so must follow the
    // fills.
    for (int x = 6; x <= 10; x += 2) {
        put(atlas, tile, x, 4, {45, 45, 50});
        put(atlas, tile, x, 6, {45, 45, 50});
    }
}

static void paint_chest(uint8_t* atlas, int tile) {
    for (int y = 2; y <= 13; ++y)
        for (int x = 1; x <= 14; ++x) {
            bool frame = x <= 3 || x >= 12 || y == 2 || y == 8 || y == 13;
            put(atlas, tile, x, y, frame ? Rgb{230, 185, 45} : Rgb{150, 95, 45});
        }
    static const Pt latch[] = {{7, 8}, {8, 8}, {7, 9}, {8, 9}, {8, 7}};
    // The latch lies across the frame band at row 8, and the keyhole takes the one place of its
    // two by three block that the list leaves free.
    putAll(atlas, tile, latch, {255, 220, 70});
    put(atlas, tile, 7, 7, {30, 30, 35});
}

static void paint_bookshelf(uint8_t* atlas, int tile) {
    static const Rgb books[4] = {{190, 40, 45}, {40, 95, 195}, {40, 160, 65}, {215, 175, 40}};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            if (x == 0 || x == 15 || y % 5 == 0) {
                put(atlas, tile, x, y, {120, 75, 40});
                continue;
            }
            // Moves the order of the books on by three per shelf, so equal colours do not stand
            // above each other. At x = 1 the shelves from the bottom show books 1, 0 and 3.
            int shift = y >= 10 ? 6 : y >= 5 ? 3 : 0;
            put(atlas, tile, x, y, books[(x + shift) % 4]);
        }
}

static void paint_clock(uint8_t* atlas, int tile) {
    fill(atlas, tile, 3, 12, 0, 15, {105, 65, 35});
    fill(atlas, tile, 5, 10, 10, 14, {245, 242, 230});
    static const Pt hands[] = {{7, 11}, {7, 12}, {8, 12}, {9, 12}, {7, 13}};
    putAll(atlas, tile, hands, {20, 20, 25});
    // The glass replaces the wood behind it, and the pendulum is then painted opaque in front; the
    // other way round the glass would wipe it out.
    fill(atlas, tile, 5, 10, 3, 8, {40, 50, 60}, 200);
    fill(atlas, tile, 7, 8, 5, 8, {230, 190, 45});
    fill(atlas, tile, 6, 9, 3, 4, {255, 215, 55});
}

static void paint_chandelier(uint8_t* atlas, int tile) {
    fill(atlas, tile, 7, 8, 11, 15, {90, 95, 105});
    fill(atlas, tile, 2, 13, 6, 6, {50, 55, 65});
    static const int8_t holders[] = {2, 5, 10, 13};
    // Each holder carries its flame one pixel above its top, so the two have to move together.
    for (int x : holders) {
        fill(atlas, tile, x, x, 7, 9, {50, 55, 65});
        put(atlas, tile, x, 10, {255, 190, 40});
    }
}

static void paint_wood_chest(uint8_t* atlas, int tile) {
    fill(atlas, tile, 3, 12, 3, 12, {160, 105, 50});
    fill(atlas, tile, 2, 2, 3, 12, {90, 90, 95});
    fill(atlas, tile, 13, 13, 3, 12, {90, 90, 95});
    static const int8_t bands[] = {3, 8, 12};
    // The bands come before the latch because two latch pixels lie on the band at row 8.
    for (int y : bands) fill(atlas, tile, 3, 12, y, y, {120, 75, 35});
    static const Pt latch[] = {{7, 8}, {8, 8}, {8, 7}};
    putAll(atlas, tile, latch, {200, 205, 215});
    put(atlas, tile, 7, 7, {40, 40, 45});
}

//-----------------------------------------------------------------------------
// [SECTION] The whole atlas
//-----------------------------------------------------------------------------

// Tiles painted from two painters, and the ore and bedrock tiles.
static void paint_grass_block(uint8_t* atlas, int tile) {
    // The order matters: dirt fills the whole tile and would bury the fringe if it came second.
    // The same goes for stone and moss below.
    paint_dirt(atlas, tile);
    paintGrassFringe(atlas, tile);
}
static void paint_mossy_stone(uint8_t* atlas, int tile) {
    paint_stone(atlas, tile);
    paintMossOverlay(atlas, tile);
}
static void paint_coal_ore(uint8_t* atlas, int tile) {
    apply_ore_pattern(atlas, tile, coal_pattern, coal_pal);
}
static void paint_iron_ore(uint8_t* atlas, int tile) {
    apply_ore_pattern(atlas, tile, iron_pattern, iron_pal);
}
static void paint_gold_ore(uint8_t* atlas, int tile) {
    apply_ore_pattern(atlas, tile, gold_pattern, gold_pal);
}
static void paint_diamond_ore(uint8_t* atlas, int tile) {
    apply_ore_pattern(atlas, tile, diamond_pattern, diamond_pal);
}
static void paint_ruby_ore(uint8_t* atlas, int tile) {
    apply_ore_pattern(atlas, tile, ruby_pattern, ruby_pal);
}
static void paint_bedrock(uint8_t* atlas, int tile) {
    paintNoise(atlas, tile, SEED_BEDROCK, g_BedrockBands);
}

// One look per block, by identifier: the tile of its front face, icon and dropped picture
// (-1: drawn without the atlas) and the painter of that tile. A row carries its own
// identifier, so a missing or misplaced row does not compile.
struct BlockLook {
    // Serves only the compile-time check of the table; lookups go by position.
    int id;
    int tile;
    // Null for a block with nothing to paint. Air still has tile 0, which therefore stays fully
    // transparent, while water has no tile at all.
    void (*paint)(uint8_t* atlas, int tile);
};

// clang-format off
static constexpr BlockLook g_BlockLooks[] = {
    {BLOCK_AIR,            0,  nullptr},
    {BLOCK_GRASS,          1,  paint_grass_block},
    {BLOCK_DIRT,           2,  paint_dirt},
    {BLOCK_STONE,          3,  paint_stone},
    {BLOCK_WOOD_LOG,       4,  paintLogBark},
    {BLOCK_LEAVES,         5,  paintLeaves},
    {BLOCK_SAND,           6,  paintSand},
    {BLOCK_SANDSTONE,      7,  paintSandstone},
    {BLOCK_CACTUS,         8,  paintCactusSide},
    {BLOCK_SNOW,           9,  paint_snow},
    {BLOCK_ICE,            10, paint_ice},
    {BLOCK_CLAY,           11, paintClay},
    {BLOCK_COAL_ORE,       12, paint_coal_ore},
    {BLOCK_IRON_ORE,       13, paint_iron_ore},
    {BLOCK_GOLD_ORE,       14, paint_gold_ore},
    {BLOCK_DIAMOND_ORE,    15, paint_diamond_ore},
    {BLOCK_RUBY_ORE,       16, paint_ruby_ore},
    {BLOCK_STONE_BRICK,    17, paint_brick},
    {BLOCK_WOOD_PLANK,     18, paint_wood_plank},
    {BLOCK_GLASS,          19, paintGlass},
    {BLOCK_TORCH,          20, paint_torch},
    {BLOCK_OBSIDIAN,       21, paint_obsidian},
    {BLOCK_MAGMA,          22, paint_magma},
    {BLOCK_MOSSY_STONE,    23, paint_mossy_stone},
    {BLOCK_MUD,            24, paint_mud},
    {BLOCK_GLOW_SHROOM,    25, paint_glowshroom},
    {BLOCK_BEDROCK,        26, paint_bedrock},
    {BLOCK_WORK_BENCH,     45, paint_workbench},
    {BLOCK_WOODEN_CHAIR,   46, paint_chair},
    {BLOCK_WOODEN_TABLE,   47, paintTable},
    {BLOCK_DOOR,           48, paint_door},
    {BLOCK_BED,            49, paint_bed},
    {BLOCK_FURNACE,        50, paint_furnace},
    {BLOCK_TREASURE_CHEST, 51, paint_chest},
    {BLOCK_BOOKSHELF,      52, paint_bookshelf},
    {BLOCK_CLOCK,          53, paint_clock},
    {BLOCK_CHANDELIER,     54, paint_chandelier},
    {BLOCK_DOOR_TOP,       55, paint_door_upper},
    {BLOCK_DOOR_OPEN,      56, paint_door_open_lower},
    {BLOCK_DOOR_OPEN_TOP,  57, paint_door_open_upper},
    {BLOCK_WOODEN_CHEST,   58, paint_wood_chest},
    {BLOCK_WATER,          -1, nullptr}, // drawn untextured
};
// clang-format on
static_assert(std::size(g_BlockLooks) == BLOCK_COUNT, "one look per block identifier");

// Every row sits at its own identifier and its tile lies among the painted ones.
static constexpr bool blockLooksInPlace() {
    // Evaluated by the compiler. getBlockTile indexes the table by block id, which is right only
    // while row i describes block i; two swapped rows fail here although the count still fits.
    // Only the upper limit of the tile is tested, so -1 passes.
    for (int i = 0; i < BLOCK_COUNT; ++i)
        if (g_BlockLooks[i].id != i || g_BlockLooks[i].tile >= ATLAS_PAINTED_TILES) return false;
    return true;
}
static_assert(blockLooksInPlace(),
              "a block look is missing or misplaced, or its tile is past the painted ones");

int getBlockTile(int blockId) {
    return (blockId >= 0 && blockId < BLOCK_COUNT) ? g_BlockLooks[blockId].tile : -1;
}

// Lets one painter serve every material by spreading the three tones over its parameters.
static void paintTool(uint8_t* atlas, int tile, void (*painter)(uint8_t*, int, Rgb, Rgb, Rgb),
                      const Material& m) {
    painter(atlas, tile, m.main, m.light, m.dark);
}

// The block tiles from their looks, then the extra faces and the items.
void GenerateTextureAtlasRGBA(uint8_t* atlas) {
    // Everything starts transparent, which the painters that leave gaps rely on; without this, old
    // buffer contents would show through them. The buffer must hold ATLAS_BYTES bytes.
    std::memset(atlas, 0, ATLAS_BYTES);
    for (const BlockLook& look : g_BlockLooks)
        if (look.paint) look.paint(atlas, look.tile);
    // These faces belong to blocks whose row in g_BlockLooks already names another tile, so they
    // are painted separately.
    paintGrassTop(atlas, TILE_GRASS_TOP);
    paintLogTop(atlas, TILE_LOG_TOP);
    paint_cactus_top(atlas, TILE_CACTUS_TOP);
    // From here on the tile numbers must agree with g_ItemTileDefs. Nothing checks that at compile
    // time, and a mismatch would show one item with the picture of another or an empty one.
    paint_item_stick(atlas, 30);
    paintTool(atlas, 31, paint_item_pickaxe, g_WoodMaterial);
    paintTool(atlas, 32, paint_item_axe, g_WoodMaterial);
    paintTool(atlas, 33, paint_item_sword, g_WoodMaterial);
    paintShovel(atlas, 34);
    paintTool(atlas, 35, paint_item_pickaxe, g_StoneMaterial);
    paintTool(atlas, 36, paint_item_axe, g_StoneMaterial);
    paintTool(atlas, 37, paint_item_sword, g_StoneMaterial);
    paintTool(atlas, 38, paint_item_pickaxe, g_IronMaterial);
    paintTool(atlas, 39, paint_item_axe, g_IronMaterial);
    paintTool(atlas, 40, paint_item_sword, g_IronMaterial);
    paintTool(atlas, 41, paint_item_pickaxe, g_DiamondMaterial);
    paintTool(atlas, 42, paint_item_sword, g_DiamondMaterial);
    paintSlimeGel(atlas, 43);
    paint_item_sticky_bomb(atlas, 44);
    paint_item_shield(atlas, 59);
}

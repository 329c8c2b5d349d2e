// atlas_test.cpp — the painted atlas: fixed colours at fixed pixels, the memory layout,
// transparency outside the painted tiles, shared backgrounds, tile numbers and UVs.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "graphics/atlas.h"
#include "world/ids.h"

namespace {

// Gives the tests one painted atlas to read. Painting happens on first use and the picture is then
// shared, so tests must treat it as read-only; a test that wants to write makes its own buffer.
struct AtlasFixture : ::testing::Test {
    static std::vector<uint8_t>& atlas() {
        // A function-local static is set up once, by the lambda, however many tests ask for it.
        static std::vector<uint8_t> pixels = [] {
            // The buffer starts as 0xAB rather than 0, so any byte the generator fails to write
            // shows up as a wrong value instead of passing as transparent.
            std::vector<uint8_t> p(ATLAS_BYTES, 0xAB);
            GenerateTextureAtlasRGBA(p.data());
            return p;
        }();
        return pixels;
    }
    // Returns the four bytes R, G, B, A of a pixel within a tile. It relies on atlasPixelOffset,
    // so the memory layout itself needs a separate test with offsets worked out by hand.
    static const uint8_t* px(int tile, int x, int y) { return atlas().data() + atlasPixelOffset(tile, x, y); }
};

// One expected pixel. x and y count from 0 to 15 inside the tile, with y = 0 at the bottom: the
// tips of the grass in tile 1 are at y = 15 and its soil is in the low rows. An alpha of 0 marks
// clear background.
struct Probe {
    int tile, x, y;
    uint8_t r, g, b, a;
};

// Colours and coordinates straight from the painters' pictures, a few per tile family.
const Probe PROBES[] = {
    // grass: fringe tips, the dark edge under the fringe, and the shared soil below it
    {1, 0, 15, 167, 244, 50, 255},
    {1, 1, 15, 110, 204, 38, 255},
    {1, 0, 11, 46, 28, 16, 255},
    {1, 4, 8, 46, 28, 16, 255},
    {1, 4, 9, 38, 97, 16, 255},
    {1, 4, 5, 166, 160, 153, 255},
    // dirt: grain from the hash and the three pebbles
    {2, 0, 0, 89, 56, 34, 255},
    {2, 4, 5, 166, 160, 153, 255},
    {2, 3, 4, 66, 62, 59, 255},
    {2, 11, 11, 166, 160, 153, 255},
    {2, 8, 2, 166, 160, 153, 255},
    {2, 8, 1, 66, 62, 59, 255},
    // stone: grain bands, seams, joints and the crack
    {3, 0, 0, 95, 100, 107, 255},
    {3, 1, 0, 115, 121, 129, 255},
    {3, 0, 1, 135, 142, 151, 255},
    {3, 0, 7, 60, 64, 70, 255},
    {3, 0, 8, 38, 41, 46, 255},
    {3, 0, 9, 180, 188, 198, 255},
    {3, 7, 9, 60, 64, 70, 255},
    {3, 8, 9, 38, 41, 46, 255},
    {3, 12, 7, 38, 41, 46, 255},
    {3, 13, 7, 180, 188, 198, 255},
    {3, 11, 3, 60, 64, 70, 255},
    {3, 5, 4, 38, 41, 46, 255},
    {3, 6, 6, 180, 188, 198, 255},
    // log bark: cracks that move with the row, the ridge beside them, the knot
    {4, 4, 5, 49, 30, 19, 255},
    {4, 3, 0, 32, 19, 11, 255},
    {4, 5, 6, 168, 109, 67, 255},
    {4, 5, 5, 138, 87, 52, 255},
    {4, 3, 5, 49, 30, 19, 255},
    {4, 10, 7, 168, 109, 67, 255},
    {4, 10, 6, 32, 19, 11, 255},
    // sand sparkle, sandstone mortar, cactus side and spines
    {6, 1, 2, 255, 255, 220, 255},
    {7, 5, 3, 115, 62, 31, 255},
    {7, 0, 15, 115, 62, 31, 255},
    {8, 2, 1, 50, 135, 35, 255},
    {8, 1, 1, 82, 192, 58, 255},
    {8, 1, 0, 255, 238, 88, 255},
    {8, 0, 0, 255, 255, 230, 255},
    {8, 3, 2, 255, 238, 88, 255},
    {8, 3, 1, 27, 88, 18, 255},
    // ice crack (white, pale right of it, later points overwrite), clay at the origin
    {10, 2, 2, 255, 255, 255, 255},
    {10, 3, 2, 210, 250, 255, 255},
    {10, 11, 7, 255, 255, 255, 255},
    {10, 12, 7, 210, 250, 255, 255},
    {10, 14, 14, 210, 250, 255, 255},
    {11, 0, 0, 125, 104, 96, 255},
    // ores: mask digits over stone
    {12, 3, 0, 18, 18, 20, 255},
    {12, 4, 0, 34, 36, 40, 255},
    {12, 4, 3, 130, 138, 150, 255},
    {13, 15, 0, 132, 75, 42, 255},
    {13, 14, 0, 255, 235, 210, 255},
    {14, 14, 2, 255, 242, 75, 255},
    {15, 4, 2, 255, 255, 255, 255},
    {16, 4, 3, 255, 68, 110, 255},
    // brick mortar, joint highlight; planks gap, highlight and nails
    {17, 0, 0, 133, 138, 145, 255},
    {17, 1, 0, 209, 213, 219, 255},
    {17, 1, 1, 240, 120, 95, 255},
    {17, 0, 1, 209, 213, 219, 255},
    {17, 4, 5, 209, 213, 219, 255},
    {18, 0, 0, 46, 24, 11, 255},
    {18, 0, 3, 215, 160, 105, 255},
    {18, 1, 2, 48, 48, 48, 255},
    {18, 1, 3, 160, 160, 160, 255},
    // glass frame, pane and glints
    {19, 0, 0, 75, 85, 99, 255},
    {19, 7, 4, 195, 235, 247, 55},
    {19, 9, 8, 255, 255, 255, 195},
    {19, 4, 14, 255, 255, 255, 195},
    {19, 4, 5, 255, 255, 255, 135},
    {19, 3, 13, 195, 235, 247, 55},
    // torch: handle, cap, flame by heat, clear background
    {20, 6, 1, 54, 27, 12, 255},
    {20, 8, 4, 148, 89, 45, 255},
    {20, 6, 8, 36, 32, 28, 255},
    {20, 7, 12, 255, 255, 255, 255},
    {20, 7, 15, 211, 47, 47, 255},
    {20, 7, 14, 255, 109, 0, 255},
    {20, 6, 12, 255, 214, 0, 255},
    {20, 0, 0, 0, 0, 0, 0},
    // obsidian streaks and sparkles, magma cracks, mud clods
    {21, 9, 3, 156, 56, 199, 255},
    {21, 8, 3, 104, 36, 140, 255},
    {21, 11, 7, 241, 225, 255, 255},
    {21, 12, 7, 156, 56, 199, 255},
    {22, 0, 3, 191, 21, 0, 255},
    {22, 3, 5, 255, 249, 196, 255},
    {22, 9, 5, 255, 249, 196, 255},
    {22, 3, 13, 191, 21, 0, 255},
    {24, 5, 6, 99, 67, 43, 255},
    {24, 4, 5, 140, 104, 74, 255},
    {24, 11, 10, 140, 104, 74, 255},
    // glow shroom
    {25, 7, 1, 84, 197, 217, 255},
    {25, 6, 6, 40, 120, 140, 255},
    {25, 2, 8, 0, 107, 133, 255},
    {25, 2, 9, 0, 229, 255, 255},
    {25, 7, 11, 224, 255, 255, 255},
    {25, 6, 15, 224, 255, 255, 255},
    {25, 0, 0, 0, 0, 0, 0},
    // bedrock grain; grass top flowers; log end; cactus star (the -x ray only below centre)
    {26, 5, 5, 34, 37, 42, 255},
    {27, 1, 1, 46, 125, 20, 255},
    {27, 10, 11, 255, 152, 0, 255},
    {27, 10, 12, 255, 235, 59, 255},
    {27, 13, 2, 255, 255, 255, 255},
    {27, 4, 6, 160, 240, 60, 255},
    {28, 0, 0, 49, 30, 19, 255},
    {28, 1, 0, 94, 59, 35, 255},
    {28, 7, 7, 112, 75, 40, 255},
    {28, 10, 10, 32, 19, 11, 255},
    {29, 7, 7, 255, 255, 230, 255},
    {29, 6, 7, 255, 238, 88, 255},
    {29, 0, 7, 82, 192, 58, 255},
    {29, 0, 8, 27, 88, 18, 255},
    // stick and tools by material
    {30, 2, 3, 185, 135, 75, 255},
    {30, 3, 3, 140, 95, 48, 255},
    {30, 3, 2, 95, 55, 25, 255},
    {30, 0, 15, 0, 0, 0, 0},
    {31, 10, 10, 160, 110, 60, 255},
    {31, 11, 10, 110, 75, 40, 255},
    {31, 10, 11, 200, 150, 95, 255},
    {31, 6, 14, 200, 150, 95, 255},
    {35, 13, 6, 140, 145, 152, 255},
    {32, 8, 9, 110, 75, 40, 255},
    {39, 13, 9, 210, 215, 225, 255},
    {36, 12, 13, 185, 190, 198, 255},
    {33, 2, 2, 95, 55, 25, 255},
    {33, 14, 14, 200, 150, 95, 255},
    {33, 3, 5, 80, 80, 85, 255},
    {40, 5, 4, 140, 145, 155, 255},
    {42, 13, 13, 70, 220, 240, 255},
    {41, 6, 13, 70, 220, 240, 255},
    {34, 9, 9, 110, 75, 40, 255},
    {34, 12, 13, 200, 150, 95, 255},
    {34, 11, 9, 160, 110, 60, 255},
    // slime gel, sticky bomb, shield
    {43, 7, 7, 46, 204, 113, 230},
    {43, 7, 9, 240, 255, 245, 255},
    {43, 3, 7, 30, 150, 75, 200},
    {44, 7, 6, 45, 52, 54, 255},
    {44, 8, 13, 255, 165, 2, 255},
    {44, 4, 2, 46, 213, 115, 255},
    {59, 7, 2, 245, 250, 255, 255},
    {59, 7, 8, 220, 225, 235, 255},
    {59, 6, 5, 140, 95, 55, 255},
    {59, 5, 5, 165, 115, 55, 255},
    {59, 2, 10, 195, 205, 215, 255},
    {59, 1, 10, 0, 0, 0, 0},
    // furniture
    {45, 7, 9, 220, 190, 40, 255},
    {45, 0, 12, 195, 145, 90, 255},
    {45, 5, 0, 0, 0, 0, 0},
    {45, 1, 3, 145, 101, 72, 255},
    {46, 1, 15, 175, 120, 70, 255},
    {46, 0, 6, 140, 90, 50, 255},
    {46, 8, 12, 0, 0, 0, 0},
    {47, 0, 13, 190, 133, 80, 255},
    {47, 5, 5, 0, 0, 0, 0},
    {48, 2, 3, 95, 100, 110, 255},
    {48, 5, 2, 100, 68, 38, 255},
    {48, 5, 8, 115, 80, 57, 255},
    {49, 7, 8, 240, 195, 45, 255},
    {49, 6, 1, 0, 0, 0, 0},
    {50, 4, 2, 255, 140, 20, 255},
    {50, 6, 4, 45, 45, 50, 255},
    {50, 4, 6, 114, 116, 122, 255},
    {51, 7, 7, 30, 30, 35, 255},
    {51, 2, 5, 230, 185, 45, 255},
    {51, 5, 5, 150, 95, 45, 255},
    {52, 1, 1, 40, 95, 195, 255},
    {52, 1, 6, 190, 40, 45, 255},
    {52, 3, 11, 40, 95, 195, 255},
    {53, 7, 5, 230, 190, 45, 255},
    {53, 5, 3, 40, 50, 60, 200},
    {53, 8, 12, 20, 20, 25, 255},
    {54, 2, 10, 255, 190, 40, 255},
    {54, 0, 6, 0, 0, 0, 0},
    {55, 12, 3, 255, 240, 140, 255},
    {55, 5, 8, 140, 200, 235, 220},
    {55, 4, 7, 78, 48, 26, 255},
    {56, 1, 5, 140, 98, 70, 255},
    {56, 5, 0, 85, 54, 28, 255},
    {56, 8, 8, 0, 0, 0, 0},
    {57, 3, 3, 245, 205, 50, 255},
    {57, 5, 15, 90, 58, 32, 255},
    {58, 7, 7, 40, 40, 45, 255},
    {58, 2, 5, 90, 90, 95, 255},
    {58, 5, 8, 120, 75, 35, 255},
};

TEST_F(AtlasFixture, PaintersPlaceTheirFixedColours) {
    for (const Probe& p : PROBES) {
        const uint8_t* q = px(p.tile, p.x, p.y);
        // Comparing all four channels as one vector of ints makes a failure print the whole colour
        // as numbers; uint8_t values would be printed as characters. EXPECT lets the loop go on
        // and list each wrong pixel in one run.
        EXPECT_EQ((std::vector<int>{q[0], q[1], q[2], q[3]}), (std::vector<int>{p.r, p.g, p.b, p.a}))
            << "tile " << p.tile << " pixel (" << p.x << "," << p.y << ")";
    }
}

// Two directions meet in the layout. Pixel rows inside a tile rise with memory, but tile rows
// count from the top, so tile row 0 takes the last 16 memory rows and tile row 15 the first.
TEST_F(AtlasFixture, MemoryRowsRunBottomUp) {
    // Tile 3 sits in the top tile row, so its row 7 seam is memory row 15 * 16 + 7.
    const uint8_t* seam = atlas().data() + ((15 * 16 + 7) * 256 + 3 * 16) * 4;
    EXPECT_EQ(seam[0], 60);
    EXPECT_EQ(seam[1], 64);
    EXPECT_EQ(seam[2], 70);
    // Tile 0 is in the top left corner, so its lowest row is memory row 240.
    EXPECT_EQ(atlasPixelOffset(0, 0, 0), (240 * 256) * 4);
    // Tile 255 is in the bottom right corner. Its last pixel is in memory row 15, column 255, not
    // at the end of the buffer.
    EXPECT_EQ(atlasPixelOffset(255, 15, 15), (15 * 256 + 255) * 4);
}

TEST_F(AtlasFixture, OnlyTilesOneToFiftyNineArePainted) {
    // A sample of unpainted tiles must have all four bytes at 0. Tile 0 belongs to air, and 60 is
    // the first number after the painted ones.
    for (int tile : {0, 60, 61, 100, 200, 255})
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(std::memcmp(px(tile, x, y), "\0\0\0\0", 4), 0) << tile << " " << x << "," << y;
    // The remaining tiles are covered in full, though only by alpha. ASSERT stops at the first bad
    // pixel, where EXPECT could report tens of thousands.
    for (int tile = 60; tile < 256; ++tile)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) ASSERT_EQ(px(tile, x, y)[3], 0) << tile;
}

TEST_F(AtlasFixture, LeafHolesAreClear) {
    const int holes[][2] = {{0, 0}, {15, 0}, {0, 15}, {15, 15}, {1, 0},  {0, 1},  {14, 15}, {15, 14},
                            {7, 7}, {8, 7},  {7, 8},  {3, 11},  {4, 11}, {12, 4}, {13, 4}};
    // Counts the clear pixels of the whole leaf tile. With 15 found and the 15 different places in
    // the list all clear, there can be no hole anywhere else.
    int clear = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) clear += px(5, x, y)[3] == 0;
    EXPECT_EQ(clear, 15);
    for (auto& h : holes) EXPECT_EQ(px(5, h[0], h[1])[3], 0);
}

// Ores, mossy stone and grass are each painted over a background they share with another tile, so
// a change to the stone or soil picture must show in all of them.
TEST_F(AtlasFixture, StoneTilesShareTheStonePicture) {
    // An ore tile differs from the stone tile only where its mask paints a palette colour.
    const uint8_t palettes[5][5][3] = {
        {{18, 18, 20}, {34, 36, 40}, {56, 60, 68}, {90, 96, 108}, {130, 138, 150}},
        {{70, 36, 20}, {132, 75, 42}, {186, 118, 72}, {228, 168, 122}, {255, 235, 210}},
        {{115, 75, 5}, {190, 138, 12}, {255, 215, 0}, {255, 242, 75}, {255, 255, 200}},
        {{14, 58, 92}, {18, 155, 205}, {60, 240, 255}, {175, 250, 255}, {255, 255, 255}},
        {{70, 6, 26}, {145, 14, 46}, {228, 26, 65}, {255, 68, 110}, {255, 210, 225}}};
    // The palettes are in tile order: index 0 belongs to tile 12 and index 4 to tile 16.
    for (int ore = 0; ore < 5; ++ore) {
        int stonePixels = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const uint8_t* p = px(12 + ore, x, y);
                // A pixel equal to the stone tile at the same place counts as background and needs
                // no palette check.
                if (std::memcmp(p, px(3, x, y), 4) == 0) {
                    ++stonePixels;
                    continue;
                }
                // Any other pixel must match one of the five colours and be fully opaque. A blend
                // of ore and stone would fail.
                bool inPalette = false;
                for (auto& c : palettes[ore])
                    inPalette |= p[0] == c[0] && p[1] == c[1] && p[2] == c[2] && p[3] == 255;
                EXPECT_TRUE(inPalette) << "tile " << 12 + ore << " pixel (" << x << "," << y << ")";
            }
        // A tile has 256 pixels, so more than 80 means that nearly a third or more is bare stone.
        EXPECT_GT(stonePixels, 80) << 12 + ore; // the masks leave most of the stone showing
    }
    // Mossy stone keeps the stone picture outside the moss rows and columns.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Marks where moss is allowed, not where it must be: pixels inside the area are left
            // unchecked. For example (3, 2) may be moss because 3 divides by 3 and 2 is even,
            // while (4, 5) meets none of the three conditions and has to be plain stone.
            bool mossy = (x < 9 && y >= 7) || (x >= 9 && y < 8) || (x % 3 == 0 && y % 2 == 0);
            if (!mossy) {
                EXPECT_EQ(std::memcmp(px(23, x, y), px(3, x, y), 4), 0) << x << "," << y;
            }
        }
    // Grass and dirt share soil and pebbles below the lowest fringe edge (row 8).
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_EQ(std::memcmp(px(1, x, y), px(2, x, y), 4), 0) << x << "," << y;
}

TEST_F(AtlasFixture, PaintingIsTheSameEveryRun) {
    // The start value differs from the 0xAB of the shared atlas. Equal results therefore show two
    // things: the painters use no changing input, and no byte keeps what the buffer held before.
    std::vector<uint8_t> again(ATLAS_BYTES, 0x5A);
    GenerateTextureAtlasRGBA(again.data());
    EXPECT_EQ(std::memcmp(again.data(), atlas().data(), ATLAS_BYTES), 0);
}

// Painters may draw shapes that reach past the edge of their tile. Without the check such pixels
// would land in a neighbour: x = 16 in tile 17 is the first column of tile 18, and y = 16 is the
// lowest row of tile 1.
TEST(AtlasPixel, WritesOutsideTheTileAreIgnored) {
    std::vector<uint8_t> buf(ATLAS_BYTES, 0);
    // The first four entries are one step past each edge, the others far away. INT32_MIN asks for
    // the check to come before any arithmetic, as an offset computed from it could overflow.
    const int outside[][2] = {{-1, 0}, {0, -1}, {16, 0}, {0, 16}, {-100, 5}, {5, 1000}, {INT32_MIN, 0}};
    for (auto& o : outside) atlas_set_pixel(buf.data(), 17, o[0], o[1], 9, 9, 9, 9);
    // 256 and -1 are the nearest tile numbers outside the atlas; their offsets would point outside
    // its tile grid.
    atlas_set_pixel(buf.data(), 256, 0, 0, 9, 9, 9, 9);
    atlas_set_pixel(buf.data(), -1, 0, 0, 9, 9, 9, 9);
    // The buffer began as zeros, so a single stray 9 anywhere is found.
    for (uint8_t b : buf) ASSERT_EQ(b, 0);
    // The last valid corner must still be written, which shows that the limits are not one pixel
    // too tight. Four different values also prove the channel order.
    atlas_set_pixel(buf.data(), 17, 15, 15, 1, 2, 3, 4);
    const uint8_t* p = buf.data() + atlasPixelOffset(17, 15, 15);
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{1, 2, 3, 4}));
}

TEST(AtlasTiles, BlocksAndItemsMapToTheirTiles) {
    // Air has tile 0, which is fully clear, whereas water has -1 for no tile at all. Callers have
    // to tell the two apart, since -1 is no valid tile number.
    const int blocks[][2] = {{BLOCK_AIR, 0},         {BLOCK_GRASS, 1},          {BLOCK_BEDROCK, 26},
                             {BLOCK_WORK_BENCH, 45}, {BLOCK_CHANDELIER, 54},    {BLOCK_DOOR_TOP, 55},
                             {BLOCK_DOOR_OPEN, 56},  {BLOCK_DOOR_OPEN_TOP, 57}, {BLOCK_WOODEN_CHEST, 58},
                             {BLOCK_WATER, -1},      {BLOCK_DOOR, 48},          {BLOCK_FURNACE, 50}};
    for (auto& b : blocks) EXPECT_EQ(getBlockTile(b[0]), b[1]) << b[0];
    // Tiles can't be derived from ids by an offset: 101 to 104 map to 31, 35, 38 and 41. Ids
    // without a picture, such as 108 and 114, and numbers just outside the range or far from it
    // give -1.
    const int items[][2] = {{101, 31}, {102, 35}, {103, 38}, {104, 41}, {105, 32}, {106, 36}, {107, 39},
                            {108, -1}, {109, 33}, {110, 37}, {111, 40}, {112, 42}, {113, 34}, {114, -1},
                            {115, -1}, {116, -1}, {117, 30}, {118, 43}, {119, 44}, {120, -1}, {135, -1},
                            {136, 59}, {137, -1}, {151, -1}, {100, -1}, {999, -1}};
    for (auto& i : items) EXPECT_EQ(getItemTile(i[0]), i[1]) << i[0];
    // getTileForId takes blocks and items through one number and must pick the right table itself.
    EXPECT_EQ(getTileForId(BLOCK_STONE), 3);
    EXPECT_EQ(getTileForId(ITEM_SHIELD), 59);
    // A negative id belongs to neither and must give -1 rather than index a table.
    EXPECT_EQ(getTileForId(-5), -1);
}

TEST(AtlasTiles, TextureCoordinatesAreInsetInsideTheTile) {
    AtlasUV a = getTileUV(0);
    EXPECT_FLOAT_EQ(a.u0, 0.0005f);
    EXPECT_FLOAT_EQ(a.u1, 1.0f / 16 - 0.0005f);
    // v grows upwards, so tile 0 in the top row spans 15/16 to 1.
    EXPECT_FLOAT_EQ(a.v0, 15.0f / 16 + 0.0005f);
    EXPECT_FLOAT_EQ(a.v1, 1.0f - 0.0005f);
    // 59 = 3 * 16 + 11. Row 3 from the top is row 15 - 3 = 12 from the bottom, so v runs from
    // 12/16 to 13/16.
    AtlasUV b = getTileUV(59); // column 11, row 3
    EXPECT_FLOAT_EQ(b.u0, 11.0f / 16 + 0.0005f);
    EXPECT_FLOAT_EQ(b.u1, 12.0f / 16 - 0.0005f);
    EXPECT_FLOAT_EQ(b.v0, 12.0f / 16 + 0.0005f);
    EXPECT_FLOAT_EQ(b.v1, 13.0f / 16 - 0.0005f);
}

} // namespace

// blocks_test.cpp — the catalogue, solidity, surface heights, biomes, names, accessors and
// the map picture.
#include "world_fixture.h"
#include "locale/catalogue.h"
#include "locale/names.h"

#include "core/language.h"

namespace {

using BlocksTest = WorldGridTest;

// Checks a sample of catalogue rows value by value, then sweeps all ids for the weaker rule that a
// row has a name and a Chinese translation.
TEST_F(BlocksTest, CatalogueRowsKeepTheirFlagsAndNames) {
    struct Row {
        int id;
        const char* en;
        const char* zh;
        float hardness;
        int solid, transparent, light;
    };
    // The sample includes flags that do not follow from each other: leaves are solid yet
    // transparent, a wood log is not solid, and a door top loses its solidity when open.
    const Row rows[] = {
        {BLOCK_AIR, "Air", "空气", 0.0f, 0, 1, 0},
        {BLOCK_WOOD_LOG, "Wood Log", "原木", 2.0f, 0, 1, 0},
        {BLOCK_LEAVES, "Leaves", "树叶", 0.3f, 1, 1, 0},
        {BLOCK_ICE, "Ice Block", "坚冰", 0.8f, 1, 1, 0},
        {BLOCK_TORCH, "Torch", "火把", 0.05f, 0, 1, 1},
        {BLOCK_OBSIDIAN, "Obsidian", "黑曜石", 25.0f, 1, 0, 0},
        {BLOCK_MAGMA, "Magma Block", "熔岩块", 6.0f, 1, 0, 1},
        {BLOCK_BEDROCK, "Bedrock", "基岩", -1.0f, 1, 0, 0},
        {BLOCK_FURNACE, "Furnace", "石制熔炉", 6.0f, 1, 0, 1},
        {BLOCK_DOOR_TOP, "Wooden Door (Top)", "木门 (上半)", 2.0f, 1, 1, 0},
        {BLOCK_DOOR_OPEN_TOP, "Open Door (Top)", "开启木门(上)", 2.0f, 0, 1, 0},
        {BLOCK_WATER, "Water", "水", 0.0f, 0, 1, 0},
    };
    for (const Row& r : rows) {
        const BlockDef& d = g_BlockDefs[r.id];
        SCOPED_TRACE(r.en);
        EXPECT_STREQ(d.nameEn, r.en);
        // The English name is itself the lookup key, so renaming a block in the table without
        // changing the catalogue fails here or in the sweep below.
        EXPECT_STREQ(findTranslation("zh", "", d.nameEn), r.zh);
        EXPECT_FLOAT_EQ(d.hardness, r.hardness);
        EXPECT_EQ(d.solid, r.solid);
        EXPECT_EQ(d.transparent, r.transparent);
        EXPECT_EQ(d.emitsLight, r.light);
    }
    // Every row is filled in: a missing row would leave a null name behind, and every name
    // has its Chinese in the catalogue.
    for (int id = 0; id < BLOCK_COUNT; ++id) {
        // ASSERT stops the test at a null name, before the next line hands it to the lookup.
        ASSERT_NE(g_BlockDefs[id].nameEn, nullptr) << id;
        EXPECT_NE(findTranslation("zh", "", g_BlockDefs[id].nameEn), nullptr) << id;
    }
    EXPECT_FLOAT_EQ(g_BlockDefs[BLOCK_GLOW_SHROOM].lightColor[2], 0.95f);
}

TEST_F(BlocksTest, SolidityInsideAndOutsideTheWorld) {
    const int w = g_CurWorldWidth;
    const uint8_t placed[] = {BLOCK_AIR,    BLOCK_WATER, BLOCK_TORCH, BLOCK_WOOD_LOG, BLOCK_DOOR_OPEN,
                              BLOCK_LEAVES, BLOCK_GLASS, BLOCK_STONE, BLOCK_CACTUS,   BLOCK_DOOR};
    // Paired with placed by index, so both lists must change together. Cactus and an open door can
    // be walked through; a closed door cannot.
    const int expected[] = {0, 0, 0, 0, 0, 1, 1, 1, 0, 1};
    // sizeof gives the element count only because the elements are single bytes.
    for (size_t i = 0; i < sizeof placed; ++i) {
        front(10, 60) = placed[i];
        EXPECT_EQ(isSolidBlock(10, 60), expected[i]) << int(placed[i]);
    }
    struct Cell {
        int x, y;
    };
    // Every side of the world answers solid, including coordinates far beyond the arrays.
    const Cell outside[] = {{-1, 60}, {w, 60}, {10, 128}, {10, -1}, {MAX_WORLD_WIDTH, 0}, {-100000, -100000}};
    for (const Cell& c : outside) EXPECT_EQ(isSolidBlock(c.x, c.y), 1) << c.x << "," << c.y;
    // Columns past the width are not world even though the arrays hold them.
    front(w, 60) = BLOCK_AIR;
    // The cell holds Air, so only the width check can make it solid.
    EXPECT_EQ(isSolidBlock(w, 60), 1);
    // A byte that names no block reads as open, never past the catalogue.
    front(10, 60) = 200;
    EXPECT_EQ(isSolidBlock(10, 60), 0);
}

TEST_F(BlocksTest, SurfaceHeightSkipsPlantsAndOpenBlocks) {
    struct Case {
        const char* what;
        // Holds int, not uint8_t, so that -1 can end the list without clashing with a block id.
        int stack[8]; // blocks from y = 40 upward, -1 ends the list
        int expected;
    };
    // Expected heights count from row 40: in the glass case stone is at 40, air at 41 and glass at
    // 42, giving 42. Leaves are solid in the catalogue but still do not count as ground, so a
    // column of them gives 0.
    const Case cases[] = {
        {"only air", {-1}, 0},
        {"tree on ground", {BLOCK_GRASS, BLOCK_WOOD_LOG, BLOCK_WOOD_LOG, BLOCK_LEAVES, BLOCK_LEAVES, -1}, 40},
        {"cactus on sand", {BLOCK_SAND, BLOCK_CACTUS, BLOCK_CACTUS, -1}, 40},
        {"torch and water are not ground", {BLOCK_STONE, BLOCK_WATER, BLOCK_TORCH, -1}, 40},
        {"glass is ground", {BLOCK_STONE, BLOCK_AIR, BLOCK_GLASS, -1}, 42},
        {"leaves alone are not ground", {BLOCK_LEAVES, BLOCK_LEAVES, -1}, 0},
    };
    for (const Case& c : cases) {
        // Clears the grid, so blocks of a taller earlier stack cannot decide this case.
        useWidth(256);
        for (int i = 0; c.stack[i] >= 0; ++i) front(7, 40 + i) = uint8_t(c.stack[i]);
        // A stale value, so a recalculation that writes nothing fails even where 0 is expected.
        g_SurfaceHeight[7] = 99;
        recalculateSurfaceHeight(7);
        EXPECT_EQ(g_SurfaceHeight[7], c.expected) << c.what;
    }
    // The top row must be part of the scan. Leaves from the last case are still at rows 40 and 41
    // and must go on being skipped.
    front(7, 127) = BLOCK_DIRT;
    recalculateSurfaceHeight(7);
    EXPECT_EQ(g_SurfaceHeight[7], 127);
    front(7, 127) = BLOCK_AIR;
    front(7, 0) = BLOCK_BEDROCK;
    recalculateSurfaceHeight(7);
    EXPECT_EQ(g_SurfaceHeight[7], 0);

    // Columns outside the world are ignored and nothing beyond the array is touched.
    g_SurfaceHeight[256] = 55;
    // Column 256 exists in the arrays but lies past the width; without the width check its height
    // would change from 55 to 90.
    front(256, 90) = BLOCK_STONE;
    recalculateSurfaceHeight(256);
    recalculateSurfaceHeight(-1);
    recalculateSurfaceHeight(MAX_WORLD_WIDTH);
    EXPECT_EQ(g_SurfaceHeight[256], 55);
}

TEST_F(BlocksTest, BiomeBoundariesForEveryWidth) {
    struct Case {
        int width, x, biome;
    };
    // Each pair straddles a boundary, which moves with the width: forest starts at column 79, 158
    // or 317 and tundra at 179, 358 or 716, matching 31% and 70% of the width rounded down.
    const Case cases[] = {
        {256, 0, BIOME_DESERT},    {256, 78, BIOME_DESERT},   {256, 79, BIOME_FOREST},
        {256, 178, BIOME_FOREST},  {256, 179, BIOME_TUNDRA},  {256, 255, BIOME_TUNDRA},
        {512, 157, BIOME_DESERT},  {512, 158, BIOME_FOREST},  {512, 357, BIOME_FOREST},
        {512, 358, BIOME_TUNDRA},  {1024, 316, BIOME_DESERT}, {1024, 317, BIOME_FOREST},
        {1024, 715, BIOME_FOREST}, {1024, 716, BIOME_TUNDRA}, {1024, 1023, BIOME_TUNDRA},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getBiomeForWidth(c.x, c.width), c.biome) << c.width << " @" << c.x;
        // getBiome takes no width and reads this global, so both forms must agree; TearDown puts
        // 512 back.
        g_CurWorldWidth = c.width;
        EXPECT_EQ(getBiome(c.x), c.biome) << c.width << " @" << c.x;
    }
}

TEST_F(BlocksTest, NamesFollowTheLanguageAndFallBackToAir) {
    struct Case {
        int id;
        const char* en;
        const char* zh;
    };
    const Case cases[] = {{50, "Air", "空气"},          {200, "Air", "空气"},
                          {-1, "Air", "空气"},          {BLOCK_COUNT, "Air", "空气"},
                          {BLOCK_WATER, "Water", "水"}, {BLOCK_GRASS, "Grass Block", "草方块"}};
    // The language is a global that outlives the test. The checks below are EXPECTs, which do not
    // return early, so the restore at the end is reached.
    const int saved = g_CurrentLanguage;
    for (const Case& c : cases) {
        // Language 1 is English and 0 is Chinese.
        g_CurrentLanguage = 1;
        EXPECT_STREQ(getBlockName(c.id), c.en) << c.id;
        g_CurrentLanguage = 0;
        EXPECT_STREQ(getBlockName(c.id), c.zh) << c.id;
    }
    g_CurrentLanguage = 1;
    EXPECT_STREQ(getBiomeName(BIOME_TUNDRA), "Glacial Tundra");
    g_CurrentLanguage = 0;
    EXPECT_STREQ(getBiomeName(BIOME_DESERT), "干燥沙漠");
    g_CurrentLanguage = saved;
}

TEST_F(BlocksTest, AccessorsIgnoreCellsOutsideTheWorld) {
    useWidth(256);
    front(255, 127) = BLOCK_STONE;
    wall(0, 0) = BLOCK_DIRT;
    EXPECT_EQ(getFrontBlock(255, 127), BLOCK_STONE);
    EXPECT_EQ(getWallBlock(0, 0), BLOCK_DIRT);

    struct Cell {
        int x, y;
    };
    // Cells are stored column after column, so an unchecked write to (5, 128) would land in (6,
    // 0), and one to (5, -1) in (4, 127).
    const Cell outside[] = {{-1, 5}, {256, 5}, {5, -1}, {5, 128}, {MAX_WORLD_WIDTH, 0}, {3, 1 << 20}};
    for (const Cell& c : outside) {
        setFrontBlock(c.x, c.y, BLOCK_GOLD_ORE);
        setWallBlock(c.x, c.y, BLOCK_GOLD_ORE);
        EXPECT_EQ(getFrontBlock(c.x, c.y), BLOCK_AIR);
        EXPECT_EQ(getWallBlock(c.x, c.y), BLOCK_AIR);
        EXPECT_FALSE(isInsideWorld(c.x, c.y));
    }
    // Nothing leaked into the columns the arrays keep past the width, nor into neighbours.
    for (int i = 0; i < WORLD_CELLS; ++i) {
        // Nothing else in this test places gold ore, so a single one anywhere is a stray write.
        EXPECT_NE(g_World[i], BLOCK_GOLD_ORE) << i;
        EXPECT_NE(g_WallWorld[i], BLOCK_GOLD_ORE) << i;
    }
    setFrontBlock(4, 9, BLOCK_TORCH);
    EXPECT_EQ(front(4, 9), BLOCK_TORCH);
}

TEST_F(BlocksTest, MapPictureHasTheSkyOnTopAndDarkerWalls) {
    useWidth(256);
    front(3, 0) = BLOCK_STONE; // bottom row of the picture
    wall(3, 1) = BLOCK_STONE;  // a bare wall just above it
    front(3, 2) = BLOCK_MAGMA; // a front block in front of a wall shows the front
    wall(3, 2) = BLOCK_STONE;
    static uint8_t image[WORLD_CELLS * 4];
    // The filler shows up any pixel left unwritten and any byte written past the picture.
    std::memset(image, 0x5A, sizeof image);
    buildWorldMapImage(image);
    // Picture rows run from the top down while y runs up: cell (3, 0) is in row 127, at byte (127
    // * 256 + 3) * 4 = 130060.
    auto pixel = [](int x, int y) { return &image[((WORLD_HEIGHT - 1 - y) * 256 + x) * 4]; };
    const BlockDef& stone = g_BlockDefs[BLOCK_STONE];
    const uint8_t* p = pixel(3, 0);
    EXPECT_NEAR(p[0], stone.color[0] * 255, 1);
    EXPECT_NEAR(p[1], stone.color[1] * 255, 1);
    EXPECT_NEAR(p[2], stone.color[2] * 255, 1);
    const uint8_t* q = pixel(3, 1);
    for (int i = 0; i < 3; ++i) {
        // A bare wall is a dimmed form of the same block colour, but not black.
        EXPECT_LT(q[i], p[i]);
        EXPECT_GT(q[i], 0);
    }
    EXPECT_NEAR(pixel(3, 2)[0], g_BlockDefs[BLOCK_MAGMA].color[0] * 255, 1);
    // Empty cells are sky: blue leads at the top and at the ground line alike.
    for (int y : {3, 64, 127}) {
        const uint8_t* s = pixel(3, y);
        EXPECT_GT(s[2], s[0]) << y;
        EXPECT_GT(s[2], s[1]) << y;
    }
    // Every pixel of the picture is written and opaque; nothing past it is.
    for (int i = 0; i < 256 * WORLD_HEIGHT; ++i) ASSERT_EQ(image[i * 4 + 3], 255) << i;
    // The buffer has room for the widest world; a 256-wide picture must end at byte 131072.
    EXPECT_EQ(image[256 * WORLD_HEIGHT * 4], 0x5A);
}

} // namespace

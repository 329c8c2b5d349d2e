// worldgen_test.cpp — noise values, terrain heights, the layering of generated worlds,
// ore veins, and where plants may grow.
#include "world_fixture.h"

#include <vector>

#include "core/random.h"
#include "world/upkeep.h"
#include "world/worldgen.h"
#include "ui/panels/panels.h"
#include "app/event_drain.h"

namespace {

using WorldgenTest = WorldGridTest;

const int WIDTHS[] = {256, 512, 1024};

bool isOre(uint8_t id) {
    return id >= BLOCK_COAL_ORE && id <= BLOCK_RUBY_ORE;
}
bool isPlant(uint8_t id) {
    return id == BLOCK_WOOD_LOG || id == BLOCK_LEAVES || id == BLOCK_CACTUS;
}

// Values worked out from the formulas by hand (double-checked in single precision), so a
// change of the noise that would quietly move every world fails here.
TEST(NoiseTest, GoldenValues) {
    struct HashCase {
        uint32_t k;
        float value;
    };
    const HashCase hashes[] = {{0u, -0.28179097f},  {1u, -0.22637305f},         {2u, 0.29363289f},
                               {117u, 0.17258374f}, {0xFFFFFFFFu, 0.90012628f}, {123456789u, 0.16682599f}};
    for (const HashCase& c : hashes) EXPECT_NEAR(latticeHash(c.k), c.value, 1e-6f) << c.k;

    struct NoiseCase {
        float x, y;
        uint32_t seed;
        float value;
    };
    const NoiseCase noises[] = {
        {3.0f, 2.0f, 0u, 0.17258374f}, // a lattice point is its own corner: hash(3 + 2 * 57)
        {0.5f, 0.5f, 1u, -0.00307900f},
        {-1.25f, 7.75f, 42u, -0.26639706f}, // negative x floors down, not toward zero
        {10.3f, -4.6f, 4000000000u, 0.18717529f},
    };
    for (const NoiseCase& c : noises)
        EXPECT_NEAR(smoothNoise2D(c.x, c.y, c.seed), c.value, 2e-6f)
            << c.x << "," << c.y << " seed " << c.seed;

    struct FbmCase {
        float x;
        uint32_t seed;
        int octaves;
        float frequency, value;
    };
    const FbmCase fbms[] = {
        {0.0f, 0u, 1, 0.02f, 0.35910451f},
        {100.0f, 7u, 4, 0.02f, 0.50930107f},
        {-33.0f, 1337u, 3, 0.04f, 0.48628470f},
        {777.0f, 0xFFFFFFFFu, 4, 0.02f, 0.56229544f},
    };
    for (const FbmCase& c : fbms)
        EXPECT_NEAR(fbm1D(c.x, c.seed, c.octaves, c.frequency), c.value, 2e-6f) << c.x << " seed " << c.seed;
}

TEST_F(WorldgenTest, SurfaceHeightGoldenValuesFollowTheBiome) {
    struct Case {
        int width, x, height;
    };
    // Column 100 is forest in a 256-wide world and dune desert in wider ones.
    const Case cases[] = {{256, 100, 79}, {512, 100, 82},  {1024, 100, 82}, {256, 200, 82},
                          {512, 300, 87}, {1024, 200, 81}, {1024, 700, 80}, {1024, 1000, 76}};
    for (const Case& c : cases) {
        g_CurWorldWidth = c.width;
        EXPECT_EQ(getSurfaceHeight(c.x, 1337u), c.height) << c.width << " @" << c.x;
    }
}

TEST_F(WorldgenTest, SurfaceHeightsStayWithinBoundsForManySeeds) {
    int lowest = 1000, highest = -1000;
    for (int width : WIDTHS) {
        g_CurWorldWidth = width;
        for (uint32_t i = 0; i < 300; ++i) {
            uint32_t seed = i * 2654435761u; // spread over the whole 32-bit range
            for (int x = 0; x < width; ++x) {
                int h = getSurfaceHeight(x, seed);
                lowest = h < lowest ? h : lowest;
                highest = h > highest ? h : highest;
            }
        }
    }
    EXPECT_GE(lowest, 60);
    EXPECT_LE(highest, 116);
    EXPECT_LT(highest - lowest, 57) << "terrain never moves";
    EXPECT_GT(highest - lowest, 15) << "terrain never moves";
}

TEST_F(WorldgenTest, SameSeedAndWidthGiveTheSameWorld) {
    static uint8_t firstFront[WORLD_CELLS], firstWall[WORLD_CELLS];
    for (int width : WIDTHS) {
        for (uint32_t seed : {1337u, 0u, 0xFFFFFFFFu}) {
            g_CurWorldWidth = width;
            generateWorld(seed);
            std::memcpy(firstFront, g_World, sizeof g_World);
            std::memcpy(firstWall, g_WallWorld, sizeof g_WallWorld);
            std::vector<int> firstSurface(g_SurfaceHeight, g_SurfaceHeight + width);

            // Disturb everything that could leak into the next run: the random stream, a
            // wider world left in the grids, and stray cells.
            gameSrand(777);
            for (int i = 0; i < 1000; ++i) gameRand();
            g_CurWorldWidth = 1024;
            generateWorld(seed + 1);
            std::memset(g_World + WORLD_CELLS - 500, BLOCK_GOLD_ORE, 500);

            g_CurWorldWidth = width;
            generateWorld(seed);
            EXPECT_EQ(g_Seed, seed);
            EXPECT_EQ(std::memcmp(firstFront, g_World, sizeof g_World), 0) << width << " seed " << seed;
            EXPECT_EQ(std::memcmp(firstWall, g_WallWorld, sizeof g_WallWorld), 0)
                << width << " seed " << seed;
            EXPECT_EQ(std::vector<int>(g_SurfaceHeight, g_SurfaceHeight + width), firstSurface);
            // Columns past the width are left empty.
            for (int i = worldIndex(width, 0); i < WORLD_CELLS; ++i) {
                ASSERT_EQ(g_World[i], BLOCK_AIR) << width;
                ASSERT_EQ(g_WallWorld[i], BLOCK_AIR) << width;
            }
        }
    }
    // A different seed makes a different world.
    g_CurWorldWidth = 512;
    generateWorld(1337u);
    std::memcpy(firstFront, g_World, sizeof g_World);
    generateWorld(1338u);
    EXPECT_NE(std::memcmp(firstFront, g_World, sizeof g_World), 0);
}

uint64_t fnv1a(const uint8_t* bytes, size_t count) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (size_t i = 0; i < count; ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
    return h;
}

// A save holds only the seed and the cells changed since, so a world must grow the same
// from its seed in every later build: these fingerprints pin whole worlds, caves, veins,
// shrooms and plants included. If one moves, old saves would load into a different world.
TEST_F(WorldgenTest, WorldsMatchTheirFingerprints) {
    struct Case {
        uint32_t seed;
        int width;
        uint64_t front, wall;
    };
    const Case cases[] = {
        {1337u, 512, 0x0969665afc5d23e3ull, 0x151d88bcf61d9f67ull},
        {0u, 256, 0xc0009c04c03237c6ull, 0xf2a5141246945e26ull},
        {4294967295u, 1024, 0x43c647f7c434d0ffull, 0xc5f125abd392b714ull},
    };
    for (const Case& c : cases) {
        g_CurWorldWidth = c.width;
        generateWorld(c.seed);
        const size_t bytes = size_t(c.width) * WORLD_HEIGHT;
        EXPECT_EQ(fnv1a(g_World, bytes), c.front) << "seed " << c.seed;
        EXPECT_EQ(fnv1a(g_WallWorld, bytes), c.wall) << "seed " << c.seed;
    }
}

// Names the cell only when a check fails, so the loop over every cell stays quick.
#define CHECK_CELL(cond)                                                                                     \
    ASSERT_TRUE(cond) << "width " << width << " seed " << seed << " cell " << x << "," << y << " surface "   \
                      << s << " front " << int(f) << " wall " << int(w)
TEST_F(WorldgenTest, LayersByRow) {
    struct Soil {
        uint8_t surface, subsoil, wall;
    };
    const Soil soils[BIOME_COUNT] = {{BLOCK_SAND, BLOCK_SANDSTONE, BLOCK_SANDSTONE},
                                     {BLOCK_GRASS, BLOCK_DIRT, BLOCK_DIRT},
                                     {BLOCK_SNOW, BLOCK_ICE, BLOCK_DIRT}};
    int magma = 0, caveCells = 0, ores[BLOCK_RUBY_ORE + 1] = {};
    for (int width : WIDTHS) {
        for (uint32_t seed : {1337u, 42u, 3000000000u}) {
            g_CurWorldWidth = width;
            generateWorld(seed);
            for (int x = 0; x < width; ++x) {
                const int s = g_SurfaceHeight[x];
                ASSERT_EQ(s, getSurfaceHeight(x, seed));
                const Soil& soil = soils[getBiome(x)];
                for (int y = 0; y < WORLD_HEIGHT; ++y) {
                    const uint8_t f = front(x, y), w = wall(x, y);
                    if (isOre(f)) {
                        ++ores[f];
                        // A vein sits in the ground, inside the walk's own limits.
                        CHECK_CELL(x > 0 && x < width - 1 && y >= 3 && y < s);
                    }
                    if (f == BLOCK_AIR && y >= 4 && y <= s - 3) ++caveCells;
                    if (f == BLOCK_MAGMA) ++magma;
                    if (y <= 2) {
                        CHECK_CELL(f == BLOCK_BEDROCK);
                        CHECK_CELL(w == BLOCK_STONE);
                    } else if (y == 3) {
                        CHECK_CELL(f == BLOCK_OBSIDIAN || f == BLOCK_MAGMA || isOre(f));
                        CHECK_CELL(w == BLOCK_OBSIDIAN);
                    } else if (y <= 24) {
                        CHECK_CELL(f == BLOCK_OBSIDIAN || f == BLOCK_MAGMA || f == BLOCK_AIR || isOre(f));
                        CHECK_CELL(w == BLOCK_OBSIDIAN);
                    } else if (y <= s - 11) {
                        CHECK_CELL(f == BLOCK_STONE || f == BLOCK_AIR || f == BLOCK_GLOW_SHROOM || isOre(f));
                        CHECK_CELL(w == BLOCK_STONE);
                        if (f == BLOCK_GLOW_SHROOM) {
                            CHECK_CELL(y >= 26 && y <= 54);
                        }
                    } else if (y < s) {
                        // Caves stop three rows under the surface; veins may walk up to it.
                        CHECK_CELL(f == soil.subsoil || isOre(f) || (f == BLOCK_AIR && y <= s - 3));
                        CHECK_CELL(w == soil.wall);
                    } else if (y == s) {
                        CHECK_CELL(f == soil.surface);
                        CHECK_CELL(w == soil.wall);
                    } else {
                        CHECK_CELL(f == BLOCK_AIR || isPlant(f));
                        CHECK_CELL(w == BLOCK_AIR);
                    }
                }
            }
        }
    }
    EXPECT_GT(magma, 0);
    EXPECT_GT(caveCells, 0);
    for (int ore = BLOCK_COAL_ORE; ore <= BLOCK_RUBY_ORE; ++ore) EXPECT_GT(ores[ore], 0) << "no ore " << ore;
}
#undef CHECK_CELL

TEST_F(WorldgenTest, NewWorldForgetsTheOldOnesChestsLightsAndChanges) {
    g_CurWorldWidth = 256;
    generateWorld(3u);
    const int x = 100, y = g_SurfaceHeight[x] + 1;
    g_World[worldIndex(x, y)] = BLOCK_WOODEN_CHEST;
    ASSERT_NE(getOrCreateChest(x, y), nullptr);
    recordBlockDelta(x, y, 0, BLOCK_WOODEN_CHEST);
    g_LightExtinguished[worldIndex(x + 1, y)] = 1;
    g_OpenPanels = PANEL_CHEST;
    g_ActiveChestX = x;
    g_ActiveChestY = y;

    generateWorld(3u);
    EXPECT_EQ(g_ModifiedBlockCount, 0);
    EXPECT_EQ(findChest(x, y), nullptr);
    EXPECT_EQ(g_LightExtinguished[worldIndex(x + 1, y)], 0);
    drainGameEvents(); // the panel closes as the frame ends
    EXPECT_FALSE(isPanelOpen(PANEL_CHEST));
    EXPECT_EQ(g_ActiveChestX, -1);
    EXPECT_EQ(g_ActiveChestY, -1);
}

TEST_F(WorldgenTest, ZeroWidthClearsAndStops) {
    g_CurWorldWidth = 512;
    generateWorld(5u);
    g_CurWorldWidth = 0;
    generateWorld(6u);
    EXPECT_EQ(g_Seed, 6u);
    for (int i = 0; i < WORLD_CELLS; ++i) ASSERT_EQ(g_World[i] | g_WallWorld[i], 0) << i;
}

// The walk of a vein replayed from the same random stream: where each step lands.
std::vector<std::pair<int, int>> replayVeinWalk(uint32_t streamSeed, int x, int y, int length) {
    gameSrand(streamSeed);
    std::vector<std::pair<int, int>> cells;
    for (int i = 0; i < length; ++i) {
        cells.push_back({x, y});
        switch (gameRand() % 4) {
            case 0: ++x; break;
            case 1: --x; break;
            case 2: ++y; break;
            default: --y; break;
        }
    }
    return cells;
}

TEST_F(WorldgenTest, OreVeinSkipsForbiddenCellsAndKeepsWalking) {
    // A small world whose cells alternate between every forbidden and every allowed host,
    // so a walk keeps crossing from one to the other; a vein starts on a forbidden cell.
    const uint8_t forbidden[] = {BLOCK_BEDROCK, BLOCK_AIR,      BLOCK_SAND,   BLOCK_SNOW,
                                 BLOCK_GRASS,   BLOCK_WOOD_LOG, BLOCK_LEAVES, BLOCK_GLOW_SHROOM};
    const uint8_t allowed[] = {BLOCK_DIRT,     BLOCK_STONE, BLOCK_SANDSTONE,  BLOCK_ICE,
                               BLOCK_OBSIDIAN, BLOCK_MAGMA, BLOCK_MOSSY_STONE};
    useWidth(256);
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < WORLD_HEIGHT; ++y)
            front(x, y) = (x + y) % 2 ? allowed[(x * 3 + y) % 7] : forbidden[(x * 5 + y) % 8];
    static uint8_t before[WORLD_CELLS];
    std::memcpy(before, g_World, sizeof g_World);

    struct Case {
        uint32_t stream;
        int x, y, length, minOre;
    };
    // A long walk from the middle, walks from the edges where steps leave the world, and
    // single steps on host cells just outside the rows and columns a vein may use.
    const Case cases[] = {{11u, 100, 60, 400, 20}, {12u, 1, 4, 300, 0},   {13u, 254, 124, 300, 0},
                          {14u, 128, 3, 200, 0},   {15u, 129, 126, 1, 0}, {16u, 129, 2, 1, 0},
                          {17u, 0, 61, 1, 0},      {18u, 255, 60, 1, 0},  {19u, 128, 125, 1, 1}};
    for (const Case& c : cases) {
        std::memcpy(g_World, before, sizeof g_World);
        std::vector<std::pair<int, int>> walk = replayVeinWalk(c.stream, c.x, c.y, c.length);
        gameSrand(c.stream);
        spawnOreVein(c.x, c.y, BLOCK_RUBY_ORE, c.length);
        int expectedOre = 0;
        static uint8_t expected[WORLD_CELLS];
        std::memcpy(expected, before, sizeof expected);
        for (auto [x, y] : walk) {
            if (x > 0 && x < 255 && y >= 3 && y < 126 && (x + y) % 2 &&
                expected[worldIndex(x, y)] != BLOCK_RUBY_ORE) {
                expected[worldIndex(x, y)] = BLOCK_RUBY_ORE;
                ++expectedOre;
            }
        }
        EXPECT_GE(expectedOre, c.minOre) << "walk " << c.stream << " stopped at a forbidden cell";
        EXPECT_EQ(std::memcmp(expected, g_World, sizeof expected), 0) << "walk " << c.stream;
    }
    // A vein of length 0 changes nothing and draws nothing.
    std::memcpy(g_World, before, sizeof g_World);
    gameSrand(99u);
    spawnOreVein(100, 61, BLOCK_COAL_ORE, 0);
    EXPECT_EQ(std::memcmp(before, g_World, sizeof before), 0);
    int next = gameRand();
    gameSrand(99u);
    EXPECT_EQ(next, gameRand());
}

int countPlants() {
    int n = 0;
    for (int i = 0; i < WORLD_CELLS; ++i) n += isPlant(g_World[i]);
    return n;
}

TEST_F(WorldgenTest, PlantsNeedTheirSurfaceCellAndOpenAirAboveIt) {
    const uint32_t seed = 2024u;
    struct Case {
        const char* what;
        bool caveTookSurface;
        uint8_t cellAbove;
        bool expectPlants;
    };
    const Case cases[] = {
        {"untouched surface grows plants", false, BLOCK_AIR, true},
        {"a cave took every surface cell", true, BLOCK_AIR, false},
        {"every cell above the surface is taken", false, BLOCK_STONE, false},
    };
    for (int width : WIDTHS) {
        for (const Case& c : cases) {
            g_CurWorldWidth = width;
            generateWorld(seed);
            for (int x = 0; x < width; ++x) {
                int s = g_SurfaceHeight[x];
                for (int y = s + 1; y < WORLD_HEIGHT; ++y) front(x, y) = BLOCK_AIR;
                if (c.caveTookSurface) front(x, s) = BLOCK_AIR;
                front(x, s + 1) = c.cellAbove;
            }
            const int placed = countPlants();
            growTreesAndCacti(seed);
            const int grown = countPlants() - placed;
            if (!c.expectPlants) {
                EXPECT_EQ(grown, 0) << c.what << " width " << width;
                continue;
            }
            // Each biome grows its own plant: cacti in the desert, oaks and pines elsewhere.
            int byBiome[BIOME_COUNT][BLOCK_COUNT] = {};
            for (int x = 0; x < width; ++x)
                for (int y = 0; y < WORLD_HEIGHT; ++y) ++byBiome[getBiome(x)][front(x, y)];
            EXPECT_GT(byBiome[BIOME_DESERT][BLOCK_CACTUS], 0) << width;
            EXPECT_EQ(byBiome[BIOME_DESERT][BLOCK_WOOD_LOG], 0) << width;
            EXPECT_GT(byBiome[BIOME_FOREST][BLOCK_WOOD_LOG], 0) << width;
            EXPECT_GT(byBiome[BIOME_FOREST][BLOCK_LEAVES], 0) << width;
            EXPECT_GT(byBiome[BIOME_TUNDRA][BLOCK_WOOD_LOG], 0) << width;
            EXPECT_EQ(byBiome[BIOME_TUNDRA][BLOCK_CACTUS], 0) << width;
        }
    }
}

#define CHECK_PLANT(cond)                                                                                    \
    ASSERT_TRUE(cond) << "seed " << seed * 7919u << " width " << width << " column " << x
// Cacti and trees of many generated worlds keep their shapes: stems and trunks of the
// right height on their ground cell, and every cactus arm a detached piece beside a stem.
TEST_F(WorldgenTest, CactiAndTreesKeepTheirShapes) {
    int arms = 0, stems = 0, oaks = 0, pines = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        const int width = WIDTHS[seed % 3];
        g_CurWorldWidth = width;
        generateWorld(seed * 7919u);
        auto stemBase = [&](int x) { // the ground row of a cactus stem in column x, or -1
            if (x < 0 || x >= width) return -1;
            int s = g_SurfaceHeight[x];
            return front(x, s + 1) == BLOCK_CACTUS ? s : -1;
        };
        for (int x = 0; x < width; ++x) {
            const int s = g_SurfaceHeight[x];
            if (front(x, s + 1) == BLOCK_WOOD_LOG) {
                int t = 0;
                while (front(x, s + 1 + t) == BLOCK_WOOD_LOG) ++t;
                const bool pine = getBiome(x) == BIOME_TUNDRA;
                CHECK_PLANT(t >= (pine ? 7 : 5));
                CHECK_PLANT(t <= (pine ? 9 : 7));
                CHECK_PLANT(front(x, s + t + 1) == BLOCK_LEAVES); // a crown sits on every trunk
                ++(pine ? pines : oaks);
            }
            for (int y = 1; y < WORLD_HEIGHT; ++y) {
                if (front(x, y) != BLOCK_CACTUS || front(x, y - 1) == BLOCK_CACTUS) continue;
                int run = 0;
                while (y + run < WORLD_HEIGHT && front(x, y + run) == BLOCK_CACTUS) ++run;
                if (y == s + 1) {
                    CHECK_PLANT(getBiome(x) == BIOME_DESERT);
                    CHECK_PLANT(run >= 4 && run <= 6);
                    ++stems;
                    continue;
                }
                // An arm: detached, at least two tall, its foot a row or more above the
                // ground of the stem beside it.
                CHECK_PLANT(front(x, y - 1) == BLOCK_AIR);
                CHECK_PLANT(run >= 2);
                const int left = stemBase(x - 1), right = stemBase(x + 1);
                CHECK_PLANT(left >= 0 || right >= 0);
                CHECK_PLANT((left >= 0 && y >= left + 2) || (right >= 0 && y >= right + 2));
                ++arms;
            }
        }
    }
    EXPECT_GT(stems, 0);
    EXPECT_GT(arms, 0);
    EXPECT_GT(oaks, 0);
    EXPECT_GT(pines, 0);
}
#undef CHECK_PLANT

TEST_F(WorldgenTest, GlowShroomsStandOnGroundInTheirBand) {
    useWidth(256);
    for (int x = 0; x < 256; ++x) front(x, 25) = BLOCK_STONE; // one long floor, air above
    gameSrand(5u);
    placeGlowShrooms();
    int onFloor = 0, stacked = 0;
    for (int x = 0; x < 256; ++x) {
        for (int y = 0; y < WORLD_HEIGHT; ++y) {
            if (front(x, y) != BLOCK_GLOW_SHROOM) continue;
            ASSERT_TRUE(x >= 4 && x <= 251 && y >= 26 && y <= 54) << x << "," << y;
            ASSERT_NE(front(x, y - 1), BLOCK_AIR) << x << "," << y;
            ++(y == 26 ? onFloor : stacked);
        }
    }
    EXPECT_GT(onFloor, 0);
    // A shroom is ground for the one above it, so a run can grow (rarely, 1 in 30 a cell).
    EXPECT_LE(stacked, onFloor);
}

} // namespace

// ---- The change log

TEST_F(WorldgenTest, ACellChangedBackToItsGeneratedBlockLeavesTheLog) {
    g_CurWorldWidth = 256;
    generateWorld(3u);
    const int x = 100, y = g_SurfaceHeight[x];
    const int grown = getFrontBlock(x, y);
    ASSERT_NE(grown, BLOCK_AIR);
    editWorldCell(x - 1, y, 1, BLOCK_STONE_BRICK); // an entry before and one after it
    editWorldCell(x, y, 0, BLOCK_AIR);
    editWorldCell(x + 1, y + 1, 0, BLOCK_GLASS);
    ASSERT_EQ(3, g_ModifiedBlockCount);
    editWorldCell(x, y, 0, grown);
    ASSERT_EQ(2, g_ModifiedBlockCount);
    EXPECT_EQ(x - 1, g_ModifiedBlocks[0].x); // the others keep their order and stay findable
    EXPECT_EQ(x + 1, g_ModifiedBlocks[1].x);
    editWorldCell(x + 1, y + 1, 0, BLOCK_STONE);
    EXPECT_EQ(BLOCK_STONE, g_ModifiedBlocks[1].id);
    EXPECT_EQ(2, g_ModifiedBlockCount);
    // A world record reset forgets the generated grids: a heard world keeps every entry.
    resetWorldRecord();
    editWorldCell(x, y, 0, BLOCK_AIR);
    editWorldCell(x, y, 0, grown);
    EXPECT_EQ(1, g_ModifiedBlockCount);
}

TEST_F(WorldgenTest, AFullLogRefusesNewCellsAndSaysSoOnceBeforeAnyIsLost) {
    g_CurWorldWidth = 1024;
    generateWorld(9u);
    resetEvents();
    // Fill the log to one short of full with cells of the sky that turn to glass.
    int n = 0;
    for (int x = 0; x < 1024 && n < MAX_BLOCK_DELTAS - 1; ++x)
        for (int y = 127; y >= 64 && n < MAX_BLOCK_DELTAS - 1; --y, ++n)
            recordBlockDelta(x, y, 1, BLOCK_GLASS);
    ASSERT_EQ(MAX_BLOCK_DELTAS - 1, g_ModifiedBlockCount);
    const int x = 500, y = g_SurfaceHeight[x] + 3;
    ASSERT_EQ(BLOCK_AIR, getFrontBlock(x, y));
    editWorldCell(x, y, 0, BLOCK_TORCH); // takes the last entry and tells the player
    EXPECT_EQ(BLOCK_TORCH, getFrontBlock(x, y));
    EXPECT_EQ(MAX_BLOCK_DELTAS, g_ModifiedBlockCount);
    int count = 0;
    auto told = [&] {
        GameEvent e;
        while (popEvent(&e)) count += e.type == EVENT_NOTIFICATION && e.message == MSG_CHANGE_LOG_FULL;
        return count;
    };
    EXPECT_EQ(1, told());
    EXPECT_FALSE(cellEditFitsLog(x, y + 1, 0, BLOCK_TORCH));
    editWorldCell(x, y + 1, 0, BLOCK_TORCH); // refused, not forgotten on save
    EXPECT_EQ(BLOCK_AIR, getFrontBlock(x, y + 1));
    editWorldCell(x, y, 0, BLOCK_GLASS); // a logged cell still changes
    EXPECT_EQ(BLOCK_GLASS, getFrontBlock(x, y));
    editWorldCell(x, y, 0, BLOCK_AIR); // and back to its grown block frees its entry
    EXPECT_EQ(MAX_BLOCK_DELTAS - 1, g_ModifiedBlockCount);
    EXPECT_EQ(1, told());
    // Heard from a LAN host, a change is written whatever the log holds.
    recordBlockDelta(0, 0, 0, BLOCK_STONE);
    applyHeardCellEdit(x, y + 2, 0, BLOCK_STONE);
    EXPECT_EQ(BLOCK_STONE, getFrontBlock(x, y + 2));
}

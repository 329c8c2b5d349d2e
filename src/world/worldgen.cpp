// worldgen.cpp — makes a world from its seed: noise, terrain, layers, caves, ore veins,
// glow shrooms, trees and cacti. A pure function of the seed and the width.
#include "world/worldgen.h"

#include <cmath>
#include <cstring>

#include "core/random.h"
#include "world/blocks.h"
#include "world/explored.h"
#include "world/upkeep.h"

//-----------------------------------------------------------------------------
// Noise
//-----------------------------------------------------------------------------

float latticeHash(uint32_t k) {
    uint32_t n = k ^ (k << 13);
    uint32_t v = n * (n * n * 15731u + 789221u) + 1376312589u;
    // 1 - v / 2^30 is (2^30 - v) / 2^30: the integer rounds to float once and the power-of-two
    // scale is exact, so this equals the double-precision quotient taken as a float, bit for bit.
    return float(int32_t(0x40000000u - (v & 0x7FFFFFFFu))) * (1.0f / 1073741824.0f);
}

// floor() as an integer, without the library call the baseline instruction set needs for it.
static inline int floorToInt(float v) {
    int i = int(v);
    return float(i) > v ? i - 1 : i;
}

static inline float smoothStep(float t) {
    return t * t * (3.0f - 2.0f * t);
}

static inline float blendCorners(float a, float b, float c, float d, float sx, float sy) {
    float top = a + (b - a) * sx;
    float bottom = c + (d - c) * sx;
    return top + (bottom - top) * sy;
}

float smoothNoise2D(float x, float y, uint32_t seed) {
    int xi = floorToInt(x), yi = floorToInt(y);
    uint32_t n = uint32_t(xi) + uint32_t(yi) * 57u + seed * 1337u;
    return blendCorners(latticeHash(n), latticeHash(n + 1), latticeHash(n + 57), latticeHash(n + 58),
                        smoothStep(x - float(xi)), smoothStep(y - float(yi)));
}

// smoothNoise2D(x * frequency, y * frequency, seed) down one column, row by row: the
// column's share of the work is done once, and the four corner hashes are kept until the
// row leaves their lattice cell (they depend on nothing but n). Same value, bit for bit.
struct NoiseColumn {
    uint32_t base; // x's part of n, with the seed's
    float sx;      // smooth-stepped x fraction
    float frequency;
    uint32_t n;
    bool valid;
    float a, b, c, d;
};

static NoiseColumn startNoiseColumn(int x, float frequency, uint32_t seed) {
    float fx = float(x) * frequency;
    int xi = floorToInt(fx);
    return {uint32_t(xi) + seed * 1337u, smoothStep(fx - float(xi)), frequency, 0, false, 0, 0, 0, 0};
}

static inline float sampleNoiseColumn(NoiseColumn& col, int y) {
    float fy = float(y) * col.frequency;
    int yi = floorToInt(fy);
    uint32_t n = col.base + uint32_t(yi) * 57u;
    if (!col.valid || col.n != n) {
        col.n = n;
        col.valid = true;
        col.a = latticeHash(n);
        col.b = latticeHash(n + 1);
        col.c = latticeHash(n + 57);
        col.d = latticeHash(n + 58);
    }
    return blendCorners(col.a, col.b, col.c, col.d, col.sx, smoothStep(fy - float(yi)));
}

float fbm1D(float x, uint32_t seed, int octaves, float frequency) {
    float sum = 0.0f, weight = 0.0f, amplitude = 1.0f, f = frequency;
    uint32_t offset = seed * 57u;
    for (int i = 0; i < octaves; ++i) {
        float t = x * f;
        int ti = floorToInt(t);
        float a = latticeHash(uint32_t(ti) + offset), b = latticeHash(uint32_t(ti) + 1 + offset);
        sum += (a + (b - a) * smoothStep(t - float(ti))) * amplitude;
        weight += amplitude;
        amplitude *= 0.5f;
        f *= 2.0f;
        offset += 76209u;
    }
    return weight > 0.0f ? (sum / weight) * 0.5f + 0.5f : 0.5f;
}

// Two octaves of 2D noise folded to 0..1: the lava layer's pockets (at 0.08) and the ore
// fields (at 0.16) share this shape, the second octave at twice the frequency.
struct FieldColumn {
    NoiseColumn coarse, fine;
};

static FieldColumn startFieldColumn(int x, uint32_t seedA, uint32_t seedB, float frequency) {
    return {startNoiseColumn(x, frequency, seedA), startNoiseColumn(x, frequency * 2.0f, seedB)};
}

static inline float sampleFieldColumn(FieldColumn& field, int y) {
    float n = sampleNoiseColumn(field.coarse, y) + sampleNoiseColumn(field.fine, y) * 0.5f;
    return (n / 1.5f) * 0.5f + 0.5f;
}

//-----------------------------------------------------------------------------
// Terrain
//-----------------------------------------------------------------------------

int getSurfaceHeight(int x, uint32_t seed) {
    return getSurfaceHeightForWidth(x, seed, g_CurWorldWidth);
}

int getSurfaceHeightForWidth(int x, uint32_t seed, int width) {
    float h = (fbm1D(float(x), seed, 4, 0.02f) - 0.5f) * 22.0f + 85.0f;
    switch (getBiomeForWidth(x, width)) {
        case BIOME_DESERT: h += std::sin(float(x) * 0.08f) * 3.5f; break; // rolling dunes
        case BIOME_TUNDRA: h += (fbm1D(float(x), seed + 888u, 3, 0.04f) - 0.5f) * 14.0f; break; // crags
        default: break;
    }
    int height = int(std::lround(h));
    return height < 60 ? 60 : (height > 116 ? 116 : height);
}

struct BiomeSoil {
    uint8_t surface, subsoil, wall;
};
static const BiomeSoil s_BiomeSoils[BIOME_COUNT] = {
    {BLOCK_SAND, BLOCK_SANDSTONE, BLOCK_SANDSTONE},
    {BLOCK_GRASS, BLOCK_DIRT, BLOCK_DIRT},
    {BLOCK_SNOW, BLOCK_ICE, BLOCK_DIRT},
};

static void fillColumn(int x, uint32_t seed) {
    int s = getSurfaceHeight(x, seed);
    g_SurfaceHeight[x] = s;
    const BiomeSoil& soil = s_BiomeSoils[getBiome(x)];
    uint8_t* front = &g_World[worldIndex(x, 0)];
    uint8_t* wall = &g_WallWorld[worldIndex(x, 0)];
    FieldColumn lava = startFieldColumn(x, seed + 10u, seed + 553u, 0.08f);
    for (int y = 0; y <= s; ++y) {
        if (y <= 2) {
            front[y] = BLOCK_BEDROCK;
            wall[y] = BLOCK_STONE;
        } else if (y <= 24) {
            bool magma = sampleFieldColumn(lava, y) > 0.65f;
            front[y] = magma ? BLOCK_MAGMA : BLOCK_OBSIDIAN;
            wall[y] = BLOCK_OBSIDIAN;
        } else if (y <= s - 11) {
            front[y] = wall[y] = BLOCK_STONE;
        } else {
            front[y] = y == s ? soil.surface : soil.subsoil;
            wall[y] = soil.wall;
        }
    }
}

//-----------------------------------------------------------------------------
// Caves
//-----------------------------------------------------------------------------

// The three octaves of the cave field and the tunnel noise, for one column.
struct CaveColumn {
    NoiseColumn octaves[3];
    NoiseColumn tunnel;
};

static CaveColumn startCaveColumn(int x, uint32_t seed) {
    return {{startNoiseColumn(x, 0.045f, seed + 200u), startNoiseColumn(x, 0.09f, seed + 743u),
             startNoiseColumn(x, 0.18f, seed + 1286u)},
            startNoiseColumn(x, 0.06f, seed + 300u)};
}

static bool isCave(CaveColumn& cave, int y, int s) {
    static const float s_Amplitudes[3] = {1.0f, 0.5f, 0.25f};
    float sum = 0.0f, weight = 0.0f;
    for (int i = 0; i < 3; ++i) {
        sum += s_Amplitudes[i] * sampleNoiseColumn(cave.octaves[i], y);
        weight += s_Amplitudes[i];
    }
    if ((sum / weight) * 0.5f + 0.5f > 0.62f) return true;
    // Narrow winding tunnels where the noise runs along its mid line, kept off the surface.
    return y < s - 6 && std::fabs(sampleNoiseColumn(cave.tunnel, y) - 0.5f) < 0.05f;
}

static void carveCaves(uint32_t seed) {
    for (int x = 0; x < g_CurWorldWidth; ++x) {
        int s = g_SurfaceHeight[x]; // the column's generated height, as getSurfaceHeight gives it
        CaveColumn cave = startCaveColumn(x, seed);
        for (int y = 4; y <= s - 3; ++y) {
            if (isCave(cave, y, s)) g_World[worldIndex(x, y)] = BLOCK_AIR; // walls stay
        }
    }
}

//-----------------------------------------------------------------------------
// Ores
//-----------------------------------------------------------------------------

static bool isOreHost(uint8_t id) {
    switch (id) {
        case BLOCK_DIRT:
        case BLOCK_STONE:
        case BLOCK_SANDSTONE:
        case BLOCK_ICE:
        case BLOCK_OBSIDIAN:
        case BLOCK_MAGMA:
        case BLOCK_MOSSY_STONE: return true;
        default: return false;
    }
}

void spawnOreVein(int x, int y, uint8_t ore, int length) {
    for (int i = 0; i < length; ++i) {
        if (x > 0 && x < g_CurWorldWidth - 1 && y >= 3 && y < 126 && isOreHost(g_World[worldIndex(x, y)]))
            g_World[worldIndex(x, y)] = ore;
        // The walk goes on from a cell it could not use, so a vein may hop a gap.
        switch (gameRand() % 4) {
            case 0: ++x; break;
            case 1: --x; break;
            case 2: ++y; break;
            default: --y; break;
        }
    }
}

// Rarest first; a sample takes the first ore whose field passes its threshold.
struct OreRule {
    uint32_t seedA, seedB;
    float threshold;
    uint8_t ore;
    int maxY;         // rows above this never take the ore (absolute); 0 = no absolute cap
    int belowSurface; // the row must lie this many rows under the surface; 0 = no rule
    int baseLength;
};
static const OreRule s_OreRules[] = {
    {440u, 983u, 0.88f, BLOCK_DIAMOND_ORE, 53, 0, 1}, // ruby where the field passes 0.94
    {430u, 973u, 0.84f, BLOCK_GOLD_ORE, 0, 12, 1},
    {420u, 963u, 0.80f, BLOCK_IRON_ORE, 0, 5, 2},
    {410u, 953u, 0.77f, BLOCK_COAL_ORE, 0, 0, 2},
};

static void placeOres(uint32_t seed) {
    for (int x = 2; x < g_CurWorldWidth - 2; x += 2) {
        int s = g_SurfaceHeight[x];
        if (s <= 7) continue;
        const int ruleCount = int(sizeof s_OreRules / sizeof s_OreRules[0]);
        FieldColumn fields[ruleCount];
        for (int i = 0; i < ruleCount; ++i)
            fields[i] = startFieldColumn(x, seed + s_OreRules[i].seedA, seed + s_OreRules[i].seedB, 0.16f);
        for (int y = 5; y <= s - 3; y += 2) {
            for (int i = 0; i < ruleCount; ++i) {
                const OreRule& rule = s_OreRules[i];
                if (rule.maxY && y > rule.maxY) continue;
                if (rule.belowSurface && y >= s - rule.belowSurface) continue;
                float d = sampleFieldColumn(fields[i], y);
                if (d <= rule.threshold) continue;
                uint8_t ore = rule.ore == BLOCK_DIAMOND_ORE && d > 0.94f ? uint8_t(BLOCK_RUBY_ORE) : rule.ore;
                spawnOreVein(x, y, ore, gameRand() % 2 + rule.baseLength);
                break;
            }
        }
    }
}

//-----------------------------------------------------------------------------
// Glow shrooms, trees and cacti
//-----------------------------------------------------------------------------

void placeGlowShrooms() {
    for (int x = 4; x <= g_CurWorldWidth - 5; ++x) {
        uint8_t* column = &g_World[worldIndex(x, 0)];
        // Ascending rows: a shroom just placed is ground for the cell above it.
        for (int y = 26; y <= 54; ++y) {
            if (column[y] == BLOCK_AIR && column[y - 1] != BLOCK_AIR && gameRand() % 30 == 0)
                column[y] = BLOCK_GLOW_SHROOM;
        }
    }
}

// Turns the Air cells of a row span into leaves; columns outside the world are skipped.
static void fillLeafRow(int x0, int x1, int y) {
    for (int x = x0; x <= x1; ++x) {
        if (isInsideWorld(x, y) && g_World[worldIndex(x, y)] == BLOCK_AIR)
            g_World[worldIndex(x, y)] = BLOCK_LEAVES;
    }
}

static void fillStem(int x, int y0, int y1, uint8_t id) {
    for (int y = y0; y <= y1; ++y) setFrontBlock(x, y, id);
}

static void growOak(int x, int h) {
    int t = gameRand() % 3 + 5;
    fillStem(x, h + 1, h + t, BLOCK_WOOD_LOG);
    for (int dx = -2; dx <= 2; ++dx) {
        int top = h + t + (dx >= -1 && dx <= 1 ? 3 : 2);
        for (int y = h + t; y <= top; ++y) fillLeafRow(x + dx, x + dx, y);
    }
}

static void growPine(int x, int h) {
    int t = gameRand() % 3 + 7;
    fillStem(x, h + 1, h + t, BLOCK_WOOD_LOG);
    fillLeafRow(x - 3, x + 3, h + t + 1);
    fillLeafRow(x - 2, x + 2, h + t - 1);
    fillLeafRow(x - 1, x + 1, h + t - 3);
}

// An arm stands detached beside the stem: the cell under it and all of its own cells must
// be open air inside the rows of the world, or it is left out.
static void placeCactusArm(int ax, int ab, int al) {
    if (ab + al - 1 >= WORLD_HEIGHT || !isInsideWorld(ax, ab - 1)) return;
    for (int y = ab - 1; y <= ab + al - 1; ++y) {
        if (g_World[worldIndex(ax, y)] != BLOCK_AIR) return;
    }
    fillStem(ax, ab, ab + al - 1, BLOCK_CACTUS);
}

static int maxInt(int a, int b) {
    return a > b ? a : b;
}

static void growCactus(int x, int h) {
    int width = g_CurWorldWidth;
    int c = gameRand() % 3 + 4;
    fillStem(x, h + 1, h + c, BLOCK_CACTUS);
    int top = h + c + 1; // the cell above the stem
    int b = h + 2, length = 2;
    int k = gameRand() % 3;
    if (k < 2) {
        int r = gameRand();
        if (c > 4) {
            b += r % 2;
            length = gameRand() % 2 + 2;
        }
        if (b + length > top) length = top - b;
        length = maxInt(length, 2);
        int ax = k == 0 ? x - 1 : x + 1;
        if (ax >= 0 && ax < width) placeCactusArm(ax, b, length);
        return;
    }
    int r = gameRand(), d = 1;
    if (c >= 5) {
        b += r % 2;
        d = b - (h + 1);
    }
    int r2 = gameRand();
    int m = maxInt(c - d, 3);
    int b2 = b + 1 + r2 % (m - 2);
    if (b2 >= top - 1) b2 = top - 2;
    if (b2 <= b) b2 = b + 1;
    int l1 = c > 4 ? gameRand() % 2 + 2 : 2;
    if (b + l1 > top) l1 = top - b;
    l1 = maxInt(l1, 2);
    int l2 = b2 + 2 > top ? maxInt(top - b2, 2) : 2;
    bool lowLeft = gameRand() % 2 == 0; // even: the lower arm goes left
    if (x > 0) placeCactusArm(x - 1, lowLeft ? b : b2, lowLeft ? l1 : l2);
    if (x + 1 < width) placeCactusArm(x + 1, lowLeft ? b2 : b, lowLeft ? l2 : l1);
}

void growTreesAndCacti(uint32_t seed) {
    for (int x = 5; x < g_CurWorldWidth - 5; x += gameRand() % 4 + 4) {
        int h = getSurfaceHeight(x, seed);
        // Nothing grows where a cave took the surface or something already stands on it.
        if (getFrontBlock(x, h) == BLOCK_AIR || getFrontBlock(x, h + 1) != BLOCK_AIR) continue;
        switch (getBiome(x)) {
            case BIOME_DESERT: growCactus(x, h); break;
            case BIOME_FOREST: growOak(x, h); break;
            default: growPine(x, h); break;
        }
    }
}

//-----------------------------------------------------------------------------
// The whole world
//-----------------------------------------------------------------------------

void generateWorld(uint32_t seed) {
    std::memset(g_World, 0, sizeof g_World);
    std::memset(g_WallWorld, 0, sizeof g_WallWorld);
    std::memset(g_SurfaceHeight, 0, sizeof g_SurfaceHeight);
    resetWorldUpkeep();  // chests, switched-off lights and changes belong to the old grid
    clearExploredArea(); // a new grid starts unexplored
    g_Seed = seed;
    gameSrand(seed);
    if (g_CurWorldWidth < 1) return;
    if (g_CurWorldWidth > MAX_WORLD_WIDTH) g_CurWorldWidth = MAX_WORLD_WIDTH; // the grids hold no more
    for (int x = 0; x < g_CurWorldWidth; ++x) fillColumn(x, seed);
    carveCaves(seed);
    placeOres(seed);
    placeGlowShrooms();
    growTreesAndCacti(seed);
    rememberGeneratedWorld(); // an edit back to these cells leaves the change log
}

int depthZoneOf(float y) {
    if (y <= 2.0f) return ZONE_BEDROCK;
    if (y < 24.0f) return ZONE_UNDERWORLD;
    if (y < 55.0f) return ZONE_CAVERN;
    if (y < 75.0f) return ZONE_SUBSURFACE;
    return ZONE_SURFACE;
}

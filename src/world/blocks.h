// blocks.h — the block catalogue, the two block grids of the world, the column surface
// heights and biomes, and the small bounded accessors everything else reads the grid with.
#pragma once

#include <cstdint>

#include "world/ids.h"

constexpr int WORLD_HEIGHT = 128;     // rows, y = 0 (bedrock) up to 127 (top of the sky)
constexpr int MAX_WORLD_WIDTH = 1024; // the grids always hold this many columns
constexpr int WORLD_CELLS = MAX_WORLD_WIDTH * WORLD_HEIGHT;

// Which tool a block yields to fastest.
enum MineClass : uint8_t { MC_ANY, MC_SHOVEL, MC_AXE, MC_PICK_STONE, MC_PICK_ORE, MC_PICK_OBSIDIAN };

// The tab of the creative library a block is shown in (its items follow its blocks).
enum CreativeTabId : int8_t {
    CTAB_NONE = -1, // not in the library (Air, the door's other parts)
    CTAB_BUILDING,
    CTAB_TOOLS,
    CTAB_COMBAT,
    CTAB_FACILITIES,
    CTAB_MATERIALS,
    CTAB_LIGHTING,
    CTAB_COUNT,
};

// One constant row of the catalogue, indexed by block identifier: everything the simulation
// knows of a block. A row carries its own identifier, so a missing or misplaced row does not
// compile (blocks.cpp checks the table).
struct BlockDef {
    int id;
    const char* nameEn;  // the catalogue's identifier of the name (locale/ translates it)
    float color[3];      // base colour: particles, held-block tint, pickup notices
    float hardness;      // negative: cannot be mined in survival
    uint8_t solid;       // stops movement and bears weight
    uint8_t transparent; // can be seen through (renderer only)
    uint8_t emitsLight;  // a light source
    float lightColor[3]; // nominal colour of the light (lighting uses its own table)
    float mineTime;      // seconds by hand
    uint8_t mineClass;   // MineClass
    uint8_t mineTier;    // pickaxe tier a drop needs in survival; 0 none
    int drop;            // what mining yields (a door's every part yields the door)
    int8_t creativeTab;  // CreativeTabId
    int8_t creativeSlot; // place within the tab, from 0
};

extern const BlockDef g_BlockDefs[BLOCK_COUNT];

// The world record's grid part: the two layers, the width in use, the column surfaces and
// the seed they grew from.
struct WorldGrid {
    uint8_t front[WORLD_CELLS];
    uint8_t wall[WORLD_CELLS];
    int width = 512;
    int surfaceHeight[MAX_WORLD_WIDTH];
    uint32_t seed;
};

// Front layer (collides, mined, placed) and background walls; cell (x, y) at x * 128 + y.
// These names are references into the world record (state/records.h).
extern uint8_t (&g_World)[WORLD_CELLS];
extern uint8_t (&g_WallWorld)[WORLD_CELLS];
extern int& g_CurWorldWidth;                    // 256, 512 or 1024; 512 before any world exists
extern int (&g_SurfaceHeight)[MAX_WORLD_WIDTH]; // y of each column's topmost ground cell

enum Biome : int { BIOME_DESERT = 0, BIOME_FOREST = 1, BIOME_TUNDRA = 2, BIOME_COUNT = 3 };
extern const char* const g_BiomeNames_EN[BIOME_COUNT];

// Index of cell (x, y) in either grid; the caller has checked the bounds.
inline int worldIndex(int x, int y) {
    return x * WORLD_HEIGHT + y;
}
// Whether (x, y) is a cell of the current world (x below the width, y in 0..127).
inline bool isInsideWorld(int x, int y) {
    return x >= 0 && x < g_CurWorldWidth && unsigned(y) < unsigned(WORLD_HEIGHT);
}

// Front and wall cells by coordinates: outside the world a read answers Air and a write
// does nothing, so rules that probe past an edge never need their own checks.
uint8_t getFrontBlock(int x, int y);
uint8_t getWallBlock(int x, int y);
void setFrontBlock(int x, int y, uint8_t id);
void setWallBlock(int x, int y, uint8_t id);

// 1 if the front cell is solid; every cell outside the world counts as solid.
int isSolidBlock(int x, int y);
// Recomputes g_SurfaceHeight[x] from the front layer (logs, leaves and cacti never count);
// ignores a column outside the world.
void recalculateSurfaceHeight(int x);

// Biome of column x for a world `width` columns wide, and for the current world.
int getBiomeForWidth(int x, int width);
int getBiome(int x);
// The map picture of the current world: width x 128 RGBA pixels, top row (y = 127) first.
// A front block shows its catalogue colour, a bare wall its colour darkened, empty cells
// the sky. `rgba` holds at least g_CurWorldWidth * 128 * 4 bytes.
void buildWorldMapImage(uint8_t* rgba);
// The map colour of one cell (the same the picture uses): its front block's catalogue
// colour, else its wall's darkened, else the sky at that height.
void mapCellColour(int x, int y, uint8_t out[3]);

// The blocks of a creative tab in their shown order into out[0..capacity); returns how many.
int creativeTabBlocks(int tab, int* out, int capacity);

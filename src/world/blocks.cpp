// blocks.cpp — the block catalogue, the grids, surface heights, biomes and grid accessors.
#include "world/blocks.h"
#include "core/names.h"

#include <cstddef>
#include <iterator>

// clang-format off
// id, nameEn, color, hardness, solid/transparent/light, lightColor,
// mining time by hand, mining class, pickaxe tier a drop needs, what mining yields,
// creative tab and place in it. Chandelier and Bedrock mine differently from their hardness
// on purpose: a chandelier comes down like a torch, and bedrock in creative takes one hit.
constexpr BlockDef g_BlockDefs[BLOCK_COUNT] = {
    {BLOCK_AIR,             N_("Air"),                {0.0f, 0.0f, 0.0f},    0.0f,  0, 1, 0, {0.0f, 0.0f, 0.0f},
     1.0f, MC_ANY, 0, BLOCK_AIR, CTAB_NONE, 0},
    {BLOCK_GRASS,           N_("Grass Block"),        {0.26f, 0.68f, 0.22f}, 0.6f,  1, 0, 0, {0.0f, 0.0f, 0.0f},
     0.6f, MC_SHOVEL, 0, BLOCK_GRASS, CTAB_BUILDING, 0},
    {BLOCK_DIRT,            N_("Dirt Block"),         {0.52f, 0.35f, 0.22f}, 0.6f,  1, 0, 0, {0.0f, 0.0f, 0.0f},
     0.6f, MC_SHOVEL, 0, BLOCK_DIRT, CTAB_BUILDING, 1},
    {BLOCK_STONE,           N_("Stone Block"),        {0.5f, 0.52f, 0.54f},  4.5f,  1, 0, 0, {0.0f, 0.0f, 0.0f},
     4.5f, MC_PICK_STONE, 1, BLOCK_STONE, CTAB_BUILDING, 2},
    {BLOCK_WOOD_LOG,        N_("Wood Log"),           {0.58f, 0.38f, 0.2f},  2.0f,  0, 1, 0, {0.0f, 0.0f, 0.0f},
     2.0f, MC_AXE, 0, BLOCK_WOOD_LOG, CTAB_BUILDING, 3},
    {BLOCK_LEAVES,          N_("Leaves"),             {0.18f, 0.55f, 0.2f},  0.3f,  1, 1, 0, {0.0f, 0.0f, 0.0f},
     0.3f, MC_AXE, 0, BLOCK_LEAVES, CTAB_BUILDING, 4},
    {BLOCK_SAND,            N_("Sand Block"),         {0.88f, 0.78f, 0.52f}, 0.6f,  1, 0, 0, {0.0f, 0.0f, 0.0f},
     0.6f, MC_SHOVEL, 0, BLOCK_SAND, CTAB_BUILDING, 5},
    {BLOCK_SANDSTONE,       N_("Sandstone"),          {0.75f, 0.64f, 0.42f}, 4.5f,  1, 0, 0, {0.0f, 0.0f, 0.0f},
     4.5f, MC_PICK_STONE, 0, BLOCK_SANDSTONE, CTAB_BUILDING, 6},
    {BLOCK_CACTUS,          N_("Cactus"),             {0.22f, 0.62f, 0.28f}, 0.6f,  0, 1, 0, {0.0f, 0.0f, 0.0f},
     0.6f, MC_AXE, 0, BLOCK_CACTUS, CTAB_LIGHTING, 3},
    {BLOCK_SNOW,            N_("Snow Block"),         {0.92f, 0.95f, 0.98f}, 0.6f,  1, 0, 0, {0.0f, 0.0f, 0.0f},
     0.6f, MC_SHOVEL, 0, BLOCK_SNOW, CTAB_BUILDING, 7},
    {BLOCK_ICE,             N_("Ice Block"),          {0.65f, 0.85f, 0.95f}, 0.8f,  1, 1, 0, {0.0f, 0.0f, 0.0f},
     0.8f, MC_SHOVEL, 0, BLOCK_ICE, CTAB_BUILDING, 8},
    {BLOCK_CLAY,            N_("Clay Block"),         {0.68f, 0.52f, 0.45f}, 0.8f,  1, 0, 0, {0.0f, 0.0f, 0.0f},
     0.8f, MC_SHOVEL, 0, BLOCK_CLAY, CTAB_BUILDING, 9},
    {BLOCK_COAL_ORE,        N_("Coal Ore"),           {0.25f, 0.25f, 0.27f}, 6.0f,  1, 0, 0, {0.0f, 0.0f, 0.0f},
     6.0f, MC_PICK_ORE, 1, BLOCK_COAL_ORE, CTAB_MATERIALS, 0},
    {BLOCK_IRON_ORE,        N_("Iron Ore"),           {0.72f, 0.58f, 0.5f},  6.0f,  1, 0, 0, {0.0f, 0.0f, 0.0f},
     6.0f, MC_PICK_ORE, 2, BLOCK_IRON_ORE, CTAB_MATERIALS, 1},
    {BLOCK_GOLD_ORE,        N_("Gold Ore"),           {0.95f, 0.82f, 0.22f}, 6.0f,  1, 0, 0, {0.0f, 0.0f, 0.0f},
     6.0f, MC_PICK_ORE, 3, BLOCK_GOLD_ORE, CTAB_MATERIALS, 2},
    {BLOCK_DIAMOND_ORE,     N_("Diamond Ore"),        {0.28f, 0.88f, 0.95f}, 6.0f,  1, 0, 0, {0.0f, 0.0f, 0.0f},
     6.0f, MC_PICK_ORE, 3, BLOCK_DIAMOND_ORE, CTAB_MATERIALS, 3},
    {BLOCK_RUBY_ORE,        N_("Ruby Ore"),           {0.92f, 0.18f, 0.28f}, 6.0f,  1, 0, 0, {0.0f, 0.0f, 0.0f},
     6.0f, MC_PICK_ORE, 3, BLOCK_RUBY_ORE, CTAB_MATERIALS, 4},
    {BLOCK_STONE_BRICK,     N_("Stone Brick"),        {0.72f, 0.38f, 0.3f},  4.5f,  1, 0, 0, {0.0f, 0.0f, 0.0f},
     4.5f, MC_PICK_STONE, 1, BLOCK_STONE_BRICK, CTAB_BUILDING, 10},
    {BLOCK_WOOD_PLANK,      N_("Wood Plank"),         {0.68f, 0.48f, 0.28f}, 2.0f,  1, 0, 0, {0.0f, 0.0f, 0.0f},
     2.0f, MC_AXE, 0, BLOCK_WOOD_PLANK, CTAB_BUILDING, 11},
    {BLOCK_GLASS,           N_("Glass Block"),        {0.75f, 0.9f, 0.98f},  0.35f, 1, 1, 0, {0.0f, 0.0f, 0.0f},
     0.35f, MC_ANY, 0, BLOCK_GLASS, CTAB_BUILDING, 12},
    {BLOCK_TORCH,           N_("Torch"),              {1.0f, 0.85f, 0.25f},  0.05f, 0, 1, 1, {1.0f, 0.85f, 0.3f},
     0.05f, MC_ANY, 0, BLOCK_TORCH, CTAB_LIGHTING, 0},
    {BLOCK_OBSIDIAN,        N_("Obsidian"),           {0.16f, 0.12f, 0.22f}, 25.0f, 1, 0, 0, {0.0f, 0.0f, 0.0f},
     25.0f, MC_PICK_OBSIDIAN, 5, BLOCK_OBSIDIAN, CTAB_BUILDING, 15},
    {BLOCK_MAGMA,           N_("Magma Block"),        {0.9f, 0.32f, 0.08f},  6.0f,  1, 0, 1, {0.9f, 0.35f, 0.1f},
     6.0f, MC_PICK_STONE, 0, BLOCK_MAGMA, CTAB_MATERIALS, 5},
    {BLOCK_MOSSY_STONE,     N_("Mossy Stone"),        {0.42f, 0.52f, 0.4f},  4.5f,  1, 0, 0, {0.0f, 0.0f, 0.0f},
     4.5f, MC_PICK_STONE, 1, BLOCK_MOSSY_STONE, CTAB_BUILDING, 13},
    {BLOCK_MUD,             N_("Mud Block"),          {0.4f, 0.3f, 0.22f},   0.6f,  1, 0, 0, {0.0f, 0.0f, 0.0f},
     0.6f, MC_SHOVEL, 0, BLOCK_MUD, CTAB_BUILDING, 14},
    {BLOCK_GLOW_SHROOM,     N_("Glow Shroom"),        {0.15f, 0.82f, 0.88f}, 0.05f, 0, 1, 1, {0.2f, 0.9f, 0.95f},
     0.05f, MC_ANY, 0, BLOCK_GLOW_SHROOM, CTAB_LIGHTING, 2},
    {BLOCK_BEDROCK,         N_("Bedrock"),            {0.12f, 0.12f, 0.14f}, -1.0f, 1, 0, 0, {0.0f, 0.0f, 0.0f},
     1.0f, MC_ANY, 0, BLOCK_BEDROCK, CTAB_BUILDING, 16},
    {BLOCK_WORK_BENCH,      N_("Work Bench"),         {0.68f, 0.48f, 0.28f}, 2.0f,  1, 0, 0, {0.0f, 0.0f, 0.0f},
     2.0f, MC_AXE, 0, BLOCK_WORK_BENCH, CTAB_FACILITIES, 0},
    {BLOCK_WOODEN_CHAIR,    N_("Wooden Chair"),       {0.72f, 0.45f, 0.22f}, 2.0f,  0, 1, 0, {0.0f, 0.0f, 0.0f},
     2.0f, MC_AXE, 0, BLOCK_WOODEN_CHAIR, CTAB_FACILITIES, 6},
    {BLOCK_WOODEN_TABLE,    N_("Wooden Table"),       {0.65f, 0.42f, 0.22f}, 2.0f,  1, 0, 0, {0.0f, 0.0f, 0.0f},
     2.0f, MC_AXE, 0, BLOCK_WOODEN_TABLE, CTAB_FACILITIES, 5},
    {BLOCK_DOOR,            N_("Wooden Door"),        {0.6f, 0.38f, 0.2f},   2.0f,  1, 1, 0, {0.0f, 0.0f, 0.0f},
     2.0f, MC_AXE, 0, BLOCK_DOOR, CTAB_FACILITIES, 7},
    {BLOCK_BED,             N_("Bed"),                {0.85f, 0.25f, 0.25f}, 2.0f,  1, 0, 0, {0.0f, 0.0f, 0.0f},
     2.0f, MC_AXE, 0, BLOCK_BED, CTAB_FACILITIES, 4},
    {BLOCK_FURNACE,         N_("Furnace"),            {0.55f, 0.55f, 0.58f}, 6.0f,  1, 0, 1, {1.0f, 0.65f, 0.25f},
     6.0f, MC_PICK_STONE, 0, BLOCK_FURNACE, CTAB_FACILITIES, 1},
    {BLOCK_TREASURE_CHEST,  N_("Treasure Chest"),     {0.85f, 0.68f, 0.2f},  2.0f,  1, 0, 0, {0.0f, 0.0f, 0.0f},
     2.0f, MC_AXE, 0, BLOCK_TREASURE_CHEST, CTAB_FACILITIES, 2},
    {BLOCK_BOOKSHELF,       N_("Bookshelf"),          {0.55f, 0.35f, 0.18f}, 2.0f,  1, 0, 0, {0.0f, 0.0f, 0.0f},
     2.0f, MC_AXE, 0, BLOCK_BOOKSHELF, CTAB_FACILITIES, 8},
    {BLOCK_CLOCK,           N_("Clock"),              {0.5f, 0.32f, 0.16f},  2.0f,  1, 0, 0, {0.0f, 0.0f, 0.0f},
     2.0f, MC_AXE, 0, BLOCK_CLOCK, CTAB_FACILITIES, 9},
    {BLOCK_CHANDELIER,      N_("Chandelier"),         {0.95f, 0.85f, 0.45f}, 0.5f,  0, 1, 1, {1.0f, 0.88f, 0.5f},
     0.05f, MC_ANY, 0, BLOCK_CHANDELIER, CTAB_LIGHTING, 1},
    {BLOCK_DOOR_TOP,        N_("Wooden Door (Top)"),  {0.6f, 0.38f, 0.2f},   2.0f,  1, 1, 0, {0.0f, 0.0f, 0.0f},
     2.0f, MC_AXE, 0, BLOCK_DOOR, CTAB_NONE, 0},
    {BLOCK_DOOR_OPEN,       N_("Open Door (Bottom)"), {0.6f, 0.38f, 0.2f},   2.0f,  0, 1, 0, {0.0f, 0.0f, 0.0f},
     2.0f, MC_AXE, 0, BLOCK_DOOR, CTAB_NONE, 0},
    {BLOCK_DOOR_OPEN_TOP,   N_("Open Door (Top)"),    {0.6f, 0.38f, 0.2f},   2.0f,  0, 1, 0, {0.0f, 0.0f, 0.0f},
     2.0f, MC_AXE, 0, BLOCK_DOOR, CTAB_NONE, 0},
    {BLOCK_WOODEN_CHEST,    N_("Wooden Chest"),       {0.72f, 0.48f, 0.22f}, 2.0f,  1, 0, 0, {0.0f, 0.0f, 0.0f},
     2.0f, MC_AXE, 0, BLOCK_WOODEN_CHEST, CTAB_FACILITIES, 3},
    {BLOCK_WATER,           N_("Water"),              {0.15f, 0.48f, 0.9f},  0.0f,  0, 1, 0, {0.0f, 0.0f, 0.0f},
     1.0f, MC_ANY, 0, BLOCK_WATER, CTAB_BUILDING, 17},
};
// clang-format on
static_assert(std::size(g_BlockDefs) == BLOCK_COUNT, "one catalogue row per block identifier");

namespace {

// Every row sits at its own identifier, and no two blocks share a place in a creative tab.
constexpr bool catalogueRowsInPlace() {
    // Runs at compile time over the constexpr table. The outer loop ties each row to its index,
    // the inner one compares it with the rows before it, so each pair is looked at once. Gaps in a
    // tab's places pass; creativeTabBlocks steps over them.
    for (int i = 0; i < BLOCK_COUNT; ++i) {
        // The table is indexed by identifier everywhere, so position and id must agree. Leaving a
        // row out moves the later ones down by one and ends the array with a zero-filled row,
        // whose id 0 matches no index but 0; either way this test fails the build.
        if (g_BlockDefs[i].id != i) return false;
        // Rows in CTAB_NONE are exempt because Air and the extra door parts all carry place 0
        // there.
        for (int j = 0; j < i; ++j)
            if (g_BlockDefs[i].creativeTab != CTAB_NONE &&
                g_BlockDefs[i].creativeTab == g_BlockDefs[j].creativeTab &&
                g_BlockDefs[i].creativeSlot == g_BlockDefs[j].creativeSlot)
                return false;
    }
    return true;
}
static_assert(catalogueRowsInPlace(), "a catalogue row is missing, misplaced or shares a creative place");

} // namespace

// Same order as the Biome enum, so a result of getBiome can index it directly: 0 desert, 1 forest,
// 2 tundra.
const char* const g_BiomeNames_EN[BIOME_COUNT] = {N_("Sunken Desert"), N_("Verdant Forest"),
                                                  N_("Glacial Tundra")};

// The byte comes back as stored, so a damaged grid can yield a value of BLOCK_COUNT or more;
// compare it with BLOCK_COUNT before using it as an index into g_BlockDefs, as mapCellColour does.
uint8_t getFrontBlock(int x, int y) {
    // The bounds test has to come before worldIndex: the columns lie end to end in one array, so
    // (3, 128) would compute 512, which is the bottom cell of column 4, and (3, -1) would compute
    // 383, the top of column 2.
    return isInsideWorld(x, y) ? g_World[worldIndex(x, y)] : uint8_t(BLOCK_AIR);
}

uint8_t getWallBlock(int x, int y) {
    return isInsideWorld(x, y) ? g_WallWorld[worldIndex(x, y)] : uint8_t(BLOCK_AIR);
}

// Writes the one cell and nothing else. g_SurfaceHeight[x] keeps its old value until
// recalculateSurfaceHeight(x) runs, so a change that can add or remove the topmost ground needs
// that call afterwards. The id is stored without a range check.
void setFrontBlock(int x, int y, uint8_t id) {
    if (isInsideWorld(x, y)) g_World[worldIndex(x, y)] = id;
}

// Surface heights are read from the front layer alone, so a wall change never calls for
// recalculateSurfaceHeight.
void setWallBlock(int x, int y, uint8_t id) {
    if (isInsideWorld(x, y)) g_WallWorld[worldIndex(x, y)] = id;
}

int isSolidBlock(int x, int y) {
    // Differs on purpose from getFrontBlock, which answers Air out here: movement must stop at the
    // edges. It covers the space above the top row too, so y = 128 is solid, and the dropped-item
    // code relies on this through isFreeCell.
    if (!isInsideWorld(x, y)) return 1;
    uint8_t id = g_World[worldIndex(x, y)];
    // A stray byte from a damaged grid is not a block: treat it as open air.
    return id < BLOCK_COUNT ? g_BlockDefs[id].solid : 0;
}

// Scans down from the sky and stops at the first cell that counts as ground. With leaves at y =
// 70, a log from 66 to 69 and grass at 65, the result is 65. Built blocks count as well: a plank
// roof or a closed door raises the surface.
void recalculateSurfaceHeight(int x) {
    if (x < 0 || x >= g_CurWorldWidth) return;
    // A column with no ground at all keeps 0, the same answer as one whose only ground is its
    // bottom cell.
    int height = 0;
    for (int y = WORLD_HEIGHT - 1; y >= 0; --y) {
        uint8_t id = g_World[worldIndex(x, y)];
        // Plants stand on the ground; they never raise it.
        bool plant = id == BLOCK_WOOD_LOG || id == BLOCK_LEAVES || id == BLOCK_CACTUS;
        // The range test stands before the table lookup so that a stray byte never indexes past
        // the catalogue. The plant test matters for leaves above all, since their row is solid;
        // logs and cacti are not solid and would be passed over anyway.
        if (id != BLOCK_AIR && !plant && id < BLOCK_COUNT && g_BlockDefs[id].solid) {
            height = y;
            break;
        }
    }
    g_SurfaceHeight[x] = height;
}

// Multiplying before dividing keeps the borders in whole columns. For a width of 512 they are
// 15872 / 100 = 158 and 35840 / 100 = 358: desert is 0 to 157, forest 158 to 357, tundra 358 to
// 511. x is not checked, so a negative column answers desert and one past the right edge tundra.
int getBiomeForWidth(int x, int width) {
    if (x < width * 31 / 100) return BIOME_DESERT;
    if (x < width * 70 / 100) return BIOME_FOREST;
    return BIOME_TUNDRA;
}

int getBiome(int x) {
    return getBiomeForWidth(x, g_CurWorldWidth);
}

int creativeTabBlocks(int tab, int* out, int capacity) {
    int n = 0;
    // Walks the places upward and looks for the row holding each one, which gives the shown order
    // without a sort, whatever order the catalogue has. CTAB_LIGHTING gives Torch, Chandelier,
    // Glow Shroom, Cactus. A place of BLOCK_COUNT or higher would never be reached.
    for (int slot = 0; slot < BLOCK_COUNT && n < capacity; ++slot)
        for (const BlockDef& def : g_BlockDefs)
            if (def.creativeTab != CTAB_NONE && def.creativeTab == tab && def.creativeSlot == slot &&
                n < capacity)
                out[n++] = def.id;
    // A result equal to capacity may mean the list was cut short.
    return n;
}

void mapCellColour(int x, int y, uint8_t out[3]) {
    // Sky from a deep blue at the top to a paler blue at the horizon row.
    static const float s_SkyTop[3] = {0.32f, 0.55f, 0.86f};
    static const float s_SkyLow[3] = {0.62f, 0.80f, 0.96f};
    const float wallShade = 0.5f; // walls sit back, so they show darker than the same block in front
    uint8_t front = getFrontBlock(x, y);
    uint8_t wall = getWallBlock(x, y);
    float c[3];
    // An id outside the catalogue is treated like Air, here and for the wall below, so a damaged
    // cell falls through to the next layer and finally to the sky.
    if (front != BLOCK_AIR && front < BLOCK_COUNT) {
        for (int i = 0; i < 3; ++i) c[i] = g_BlockDefs[front].color[i];
    } else if (wall != BLOCK_AIR && wall < BLOCK_COUNT) {
        for (int i = 0; i < 3; ++i) c[i] = g_BlockDefs[wall].color[i] * wallShade;
    } else {
        // Coordinates outside the world read as Air in both layers and end up here, so y is
        // clamped to keep the blend between the two sky colours. t is 0 at y = 0 and 1 at y = 127,
        // taking red from 158 at the bottom to 82 at the top.
        float t = float(y < 0 ? 0 : (y >= WORLD_HEIGHT ? WORLD_HEIGHT - 1 : y)) / float(WORLD_HEIGHT - 1);
        for (int i = 0; i < 3; ++i) c[i] = s_SkyLow[i] + (s_SkyTop[i] - s_SkyLow[i]) * t;
    }
    // Adding a half rounds to the nearest step: dirt's red of 0.52 becomes 133 in front and 66 as
    // a wall. Catalogue colours must stay within 0 to 1, or the value no longer fits a byte.
    for (int i = 0; i < 3; ++i) out[i] = uint8_t(c[i] * 255.0f + 0.5f);
}

void buildWorldMapImage(uint8_t* rgba) {
    int width = g_CurWorldWidth;
    for (int row = 0; row < WORLD_HEIGHT; ++row) {
        // Picture rows run downward while y runs upward, so row 0 is y = 127.
        int y = WORLD_HEIGHT - 1 - row;
        for (int x = 0; x < width; ++x) {
            // Rows are packed to the current width, not to MAX_WORLD_WIDTH. In a world 512 wide,
            // cell (0, 126) starts at byte 2048.
            uint8_t* p = rgba + (size_t(row) * size_t(width) + size_t(x)) * 4;
            mapCellColour(x, y, p);
            // mapCellColour fills three bytes only; the fourth makes the pixel opaque.
            p[3] = 255;
        }
    }
}

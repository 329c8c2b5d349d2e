// blocks.cpp — the block catalogue, the grids, surface heights, biomes and grid accessors.
#include "world/blocks.h"

#include <cstddef>

// clang-format off
const BlockDef g_BlockDefs[BLOCK_COUNT] = {
    // nameEn               nameZh          dropLabelZh   color                hardness solid/transp/light  lightColor
    {"Air",                 "空气",         "无",         {0.0f, 0.0f, 0.0f},    0.0f,  0, 1, 0, {0.0f, 0.0f, 0.0f}},
    {"Grass Block",         "草方块",       "泥土",       {0.26f, 0.68f, 0.22f}, 0.6f,  1, 0, 0, {0.0f, 0.0f, 0.0f}},
    {"Dirt Block",          "泥土",         "泥土",       {0.52f, 0.35f, 0.22f}, 0.6f,  1, 0, 0, {0.0f, 0.0f, 0.0f}},
    {"Stone Block",         "石块",         "原石",       {0.5f, 0.52f, 0.54f},  4.5f,  1, 0, 0, {0.0f, 0.0f, 0.0f}},
    {"Wood Log",            "原木",         "原木",       {0.58f, 0.38f, 0.2f},  2.0f,  0, 1, 0, {0.0f, 0.0f, 0.0f}},
    {"Leaves",              "树叶",         "树叶",       {0.18f, 0.55f, 0.2f},  0.3f,  1, 1, 0, {0.0f, 0.0f, 0.0f}},
    {"Sand Block",          "沙块",         "沙块",       {0.88f, 0.78f, 0.52f}, 0.6f,  1, 0, 0, {0.0f, 0.0f, 0.0f}},
    {"Sandstone",           "砂岩",         "砂岩",       {0.75f, 0.64f, 0.42f}, 4.5f,  1, 0, 0, {0.0f, 0.0f, 0.0f}},
    {"Cactus",              "仙人掌",       "仙人掌",     {0.22f, 0.62f, 0.28f}, 0.6f,  0, 1, 0, {0.0f, 0.0f, 0.0f}},
    {"Snow Block",          "雪块",         "雪球",       {0.92f, 0.95f, 0.98f}, 0.6f,  1, 0, 0, {0.0f, 0.0f, 0.0f}},
    {"Ice Block",           "坚冰",         "冰块",       {0.65f, 0.85f, 0.95f}, 0.8f,  1, 1, 0, {0.0f, 0.0f, 0.0f}},
    {"Clay Block",          "粘土",         "粘土块",     {0.68f, 0.52f, 0.45f}, 0.8f,  1, 0, 0, {0.0f, 0.0f, 0.0f}},
    {"Coal Ore",            "煤矿石",       "煤炭",       {0.25f, 0.25f, 0.27f}, 6.0f,  1, 0, 0, {0.0f, 0.0f, 0.0f}},
    {"Iron Ore",            "铁矿石",       "铁矿",       {0.72f, 0.58f, 0.5f},  6.0f,  1, 0, 0, {0.0f, 0.0f, 0.0f}},
    {"Gold Ore",            "金矿石",       "金矿",       {0.95f, 0.82f, 0.22f}, 6.0f,  1, 0, 0, {0.0f, 0.0f, 0.0f}},
    {"Diamond Ore",         "钻石矿石",     "璀璨钻石",   {0.28f, 0.88f, 0.95f}, 6.0f,  1, 0, 0, {0.0f, 0.0f, 0.0f}},
    {"Ruby Ore",            "红宝石矿",     "红宝石",     {0.92f, 0.18f, 0.28f}, 6.0f,  1, 0, 0, {0.0f, 0.0f, 0.0f}},
    {"Stone Brick",         "石砖",         "石砖",       {0.72f, 0.38f, 0.3f},  4.5f,  1, 0, 0, {0.0f, 0.0f, 0.0f}},
    {"Wood Plank",          "木板",         "木板",       {0.68f, 0.48f, 0.28f}, 2.0f,  1, 0, 0, {0.0f, 0.0f, 0.0f}},
    {"Glass Block",         "透明玻璃",     "玻璃",       {0.75f, 0.9f, 0.98f},  0.35f, 1, 1, 0, {0.0f, 0.0f, 0.0f}},
    {"Torch",               "火把",         "火把",       {1.0f, 0.85f, 0.25f},  0.05f, 0, 1, 1, {1.0f, 0.85f, 0.3f}},
    {"Obsidian",            "黑曜石",       "黑曜石",     {0.16f, 0.12f, 0.22f}, 25.0f, 1, 0, 0, {0.0f, 0.0f, 0.0f}},
    {"Magma Block",         "熔岩块",       "岩浆块",     {0.9f, 0.32f, 0.08f},  6.0f,  1, 0, 1, {0.9f, 0.35f, 0.1f}},
    {"Mossy Stone",         "苔石",         "苔石",       {0.42f, 0.52f, 0.4f},  4.5f,  1, 0, 0, {0.0f, 0.0f, 0.0f}},
    {"Mud Block",           "泥浆块",       "泥浆",       {0.4f, 0.3f, 0.22f},   0.6f,  1, 0, 0, {0.0f, 0.0f, 0.0f}},
    {"Glow Shroom",         "发光蘑菇",     "发光蘑菇",   {0.15f, 0.82f, 0.88f}, 0.05f, 0, 1, 1, {0.2f, 0.9f, 0.95f}},
    {"Bedrock",             "基岩",         "基岩",       {0.12f, 0.12f, 0.14f}, -1.0f, 1, 0, 0, {0.0f, 0.0f, 0.0f}},
    {"Work Bench",          "工作台",       "工作台",     {0.68f, 0.48f, 0.28f}, 2.0f,  1, 0, 0, {0.0f, 0.0f, 0.0f}},
    {"Wooden Chair",        "木椅",         "木椅",       {0.72f, 0.45f, 0.22f}, 2.0f,  0, 1, 0, {0.0f, 0.0f, 0.0f}},
    {"Wooden Table",        "木桌",         "木桌",       {0.65f, 0.42f, 0.22f}, 2.0f,  1, 0, 0, {0.0f, 0.0f, 0.0f}},
    {"Wooden Door",         "木门",         "木门",       {0.6f, 0.38f, 0.2f},   2.0f,  1, 1, 0, {0.0f, 0.0f, 0.0f}},
    {"Bed",                 "舒适木床",     "舒适木床",   {0.85f, 0.25f, 0.25f}, 2.0f,  1, 0, 0, {0.0f, 0.0f, 0.0f}},
    {"Furnace",             "石制熔炉",     "石制熔炉",   {0.55f, 0.55f, 0.58f}, 6.0f,  1, 0, 1, {1.0f, 0.65f, 0.25f}},
    {"Treasure Chest",      "大藏宝箱",     "大藏宝箱",   {0.85f, 0.68f, 0.2f},  2.0f,  1, 0, 0, {0.0f, 0.0f, 0.0f}},
    {"Bookshelf",           "精装书架",     "精装书架",   {0.55f, 0.35f, 0.18f}, 2.0f,  1, 0, 0, {0.0f, 0.0f, 0.0f}},
    {"Clock",               "古典摆钟",     "古典摆钟",   {0.5f, 0.32f, 0.16f},  2.0f,  1, 0, 0, {0.0f, 0.0f, 0.0f}},
    {"Chandelier",          "铁艺吊灯",     "铁艺吊灯",   {0.95f, 0.85f, 0.45f}, 0.5f,  0, 1, 1, {1.0f, 0.88f, 0.5f}},
    {"Wooden Door (Top)",   "木门 (上半)",  "木门",       {0.6f, 0.38f, 0.2f},   2.0f,  1, 1, 0, {0.0f, 0.0f, 0.0f}},
    {"Open Door (Bottom)",  "开启木门(下)", "木门",       {0.6f, 0.38f, 0.2f},   2.0f,  0, 1, 0, {0.0f, 0.0f, 0.0f}},
    {"Open Door (Top)",     "开启木门(上)", "木门",       {0.6f, 0.38f, 0.2f},   2.0f,  0, 1, 0, {0.0f, 0.0f, 0.0f}},
    {"Wooden Chest",        "木箱子",       "木箱",       {0.72f, 0.48f, 0.22f}, 2.0f,  1, 0, 0, {0.0f, 0.0f, 0.0f}},
    {"Water",               "水",           "无",         {0.15f, 0.48f, 0.9f},  0.0f,  0, 1, 0, {0.0f, 0.0f, 0.0f}},
};
// clang-format on

uint8_t g_World[WORLD_CELLS];
uint8_t g_WallWorld[WORLD_CELLS];
int g_CurWorldWidth = 512;
int g_SurfaceHeight[MAX_WORLD_WIDTH];

const char* const g_BiomeNames_EN[BIOME_COUNT] = {"Sunken Desert", "Verdant Forest", "Glacial Tundra"};
const char* const g_BiomeNames_ZH[BIOME_COUNT] = {"干燥沙漠", "苍翠森林", "极地雪原"};

uint8_t getFrontBlock(int x, int y) {
    return isInsideWorld(x, y) ? g_World[worldIndex(x, y)] : uint8_t(BLOCK_AIR);
}

uint8_t getWallBlock(int x, int y) {
    return isInsideWorld(x, y) ? g_WallWorld[worldIndex(x, y)] : uint8_t(BLOCK_AIR);
}

void setFrontBlock(int x, int y, uint8_t id) {
    if (isInsideWorld(x, y)) g_World[worldIndex(x, y)] = id;
}

void setWallBlock(int x, int y, uint8_t id) {
    if (isInsideWorld(x, y)) g_WallWorld[worldIndex(x, y)] = id;
}

int isSolidBlock(int x, int y) {
    if (!isInsideWorld(x, y)) return 1;
    uint8_t id = g_World[worldIndex(x, y)];
    // A stray byte from a damaged grid is not a block: treat it as open air.
    return id < BLOCK_COUNT ? g_BlockDefs[id].solid : 0;
}

void recalculateSurfaceHeight(int x) {
    if (x < 0 || x >= g_CurWorldWidth) return;
    int height = 0;
    for (int y = WORLD_HEIGHT - 1; y >= 0; --y) {
        uint8_t id = g_World[worldIndex(x, y)];
        // Plants stand on the ground; they never raise it.
        bool plant = id == BLOCK_WOOD_LOG || id == BLOCK_LEAVES || id == BLOCK_CACTUS;
        if (id != BLOCK_AIR && !plant && id < BLOCK_COUNT && g_BlockDefs[id].solid) {
            height = y;
            break;
        }
    }
    g_SurfaceHeight[x] = height;
}

int getBiomeForWidth(int x, int width) {
    if (x < width * 31 / 100) return BIOME_DESERT;
    if (x < width * 70 / 100) return BIOME_FOREST;
    return BIOME_TUNDRA;
}

int getBiome(int x) {
    return getBiomeForWidth(x, g_CurWorldWidth);
}

void mapCellColour(int x, int y, uint8_t out[3]) {
    // Sky from a deep blue at the top to a paler blue at the horizon row.
    static const float s_SkyTop[3] = {0.32f, 0.55f, 0.86f};
    static const float s_SkyLow[3] = {0.62f, 0.80f, 0.96f};
    const float wallShade = 0.5f; // walls sit back, so they show darker than the same block in front
    uint8_t front = getFrontBlock(x, y);
    uint8_t wall = getWallBlock(x, y);
    float c[3];
    if (front != BLOCK_AIR && front < BLOCK_COUNT) {
        for (int i = 0; i < 3; ++i) c[i] = g_BlockDefs[front].color[i];
    } else if (wall != BLOCK_AIR && wall < BLOCK_COUNT) {
        for (int i = 0; i < 3; ++i) c[i] = g_BlockDefs[wall].color[i] * wallShade;
    } else {
        float t = float(y < 0 ? 0 : (y >= WORLD_HEIGHT ? WORLD_HEIGHT - 1 : y)) / float(WORLD_HEIGHT - 1);
        for (int i = 0; i < 3; ++i) c[i] = s_SkyLow[i] + (s_SkyTop[i] - s_SkyLow[i]) * t;
    }
    for (int i = 0; i < 3; ++i) out[i] = uint8_t(c[i] * 255.0f + 0.5f);
}

void buildWorldMapImage(uint8_t* rgba) {
    int width = g_CurWorldWidth;
    for (int row = 0; row < WORLD_HEIGHT; ++row) {
        int y = WORLD_HEIGHT - 1 - row;
        for (int x = 0; x < width; ++x) {
            uint8_t* p = rgba + (size_t(row) * size_t(width) + size_t(x)) * 4;
            mapCellColour(x, y, p);
            p[3] = 255;
        }
    }
}

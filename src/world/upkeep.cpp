// upkeep.cpp — the world's memory (change log, chests, switched-off lights) and its own
// upkeep: leaves rotting away from their trunks and the daylight.
#include "world/upkeep.h"

#include <cmath>
#include <cstring>

#include "core/random.h"
#include "world/effects.h"
#include "core/language.h"
#include "core/events.h"
#include "world/blocks.h"
#include "world/ids.h"

// ---------------------------------------------------------------------------------------
// [SECTION] Block change log
// ---------------------------------------------------------------------------------------

namespace {

// Entry number + 1 of every in-world cell of both layers (0: no entry), so a change costs
// one lookup rather than a walk over up to 65536 entries. The log itself stays the record
// in first-recorded order; the index only finds entries in it.
int32_t s_DeltaIndex[2 * WORLD_CELLS];
// How many log entries the index covers: a log filled or cut from outside (a save being
// loaded) is noticed by its count and indexed afresh.
int s_IndexedCount = 0;

int deltaKey(int x, int y, int layer) {
    if (layer > 1 || x < 0 || x >= MAX_WORLD_WIDTH || unsigned(y) >= unsigned(WORLD_HEIGHT)) return -1;
    return layer * WORLD_CELLS + worldIndex(x, y);
}

bool deltaIs(const BlockDelta& d, int x, int y, int layer) {
    return d.x == x && d.y == y && d.layer == layer;
}

void indexDeltas() {
    std::memset(s_DeltaIndex, 0, sizeof s_DeltaIndex);
    for (int i = 0; i < g_ModifiedBlockCount; ++i) {
        const BlockDelta& d = g_ModifiedBlocks[i];
        int key = deltaKey(d.x, d.y, d.layer);
        if (key >= 0 && s_DeltaIndex[key] == 0) s_DeltaIndex[key] = i + 1;
    }
    s_IndexedCount = g_ModifiedBlockCount;
}

// The entry of a cell, or -1.
int findDelta(int x, int y, int layer) {
    if (s_IndexedCount != g_ModifiedBlockCount) indexDeltas();
    int key = deltaKey(x, y, layer);
    if (key >= 0) {
        int i = s_DeltaIndex[key] - 1;
        if (i >= 0 && i < g_ModifiedBlockCount && deltaIs(g_ModifiedBlocks[i], x, y, layer)) return i;
        // A stale slot (the log was rewritten in place) is re-indexed before it is trusted.
        if (i >= 0) {
            indexDeltas();
            i = s_DeltaIndex[key] - 1;
            return i >= 0 ? i : -1;
        }
        return -1;
    }
    // Cells outside any grid cannot be indexed; they are rare enough to walk for.
    for (int i = 0; i < g_ModifiedBlockCount; ++i)
        if (deltaIs(g_ModifiedBlocks[i], x, y, layer)) return i;
    return -1;
}

// The generated grids (front, then walls) and whether they belong to the world in memory.
uint8_t s_Generated[2][WORLD_CELLS];
uint8_t s_GeneratedValid = 0;
// The change log filled up in this world and the player was told.
uint8_t s_LogFullTold = 0;

bool returnsToGenerated(int x, int y, int layer, int id) {
    if (!s_GeneratedValid || layer > 1 || !isInsideWorld(x, y)) return false;
    return s_Generated[layer][worldIndex(x, y)] == id;
}

// Takes the cell's entry out of the log, keeping the others in their first-recorded order.
void forgetDelta(int i) {
    int key = deltaKey(g_ModifiedBlocks[i].x, g_ModifiedBlocks[i].y, g_ModifiedBlocks[i].layer);
    if (key >= 0) s_DeltaIndex[key] = 0;
    int tail = g_ModifiedBlockCount - i - 1;
    std::memmove(&g_ModifiedBlocks[i], &g_ModifiedBlocks[i + 1], sizeof(BlockDelta) * size_t(tail));
    s_IndexedCount = --g_ModifiedBlockCount;
    for (int j = i; j < g_ModifiedBlockCount; ++j) {
        const BlockDelta& d = g_ModifiedBlocks[j];
        int k = deltaKey(d.x, d.y, d.layer);
        if (k >= 0 && s_DeltaIndex[k] == j + 2) s_DeltaIndex[k] = j + 1;
    }
}

} // namespace

void rememberGeneratedWorld() {
    std::memcpy(s_Generated[0], g_World, sizeof s_Generated[0]);
    std::memcpy(s_Generated[1], g_WallWorld, sizeof s_Generated[1]);
    s_GeneratedValid = 1;
}

void forgetGeneratedWorld() {
    s_GeneratedValid = 0;
}

bool cellEditFitsLog(int x, int y, uint8_t layer, int id) {
    return g_ModifiedBlockCount < MAX_BLOCK_DELTAS || findDelta(x, y, layer) >= 0 ||
           returnsToGenerated(x, y, layer, id);
}

void recordBlockDelta(int x, int y, uint8_t layer, uint8_t id) {
    // The log stores 16-bit coordinates; anything wider is no cell of any world.
    if (x < INT16_MIN || x > INT16_MAX || y < INT16_MIN || y > INT16_MAX) return;
    int i = findDelta(x, y, layer);
    if (i >= 0) {
        g_ModifiedBlocks[i].id = id;
        return;
    }
    if (g_ModifiedBlockCount >= MAX_BLOCK_DELTAS) return;
    g_ModifiedBlocks[g_ModifiedBlockCount] = {(int16_t)x, (int16_t)y, layer, id};
    int key = deltaKey(x, y, layer);
    if (key >= 0) s_DeltaIndex[key] = g_ModifiedBlockCount + 1;
    s_IndexedCount = ++g_ModifiedBlockCount;
}

void rebuildBlockDeltaIndex() {
    indexDeltas();
}

void clearBlockDeltas() {
    g_ModifiedBlockCount = 0;
    s_LogFullTold = 0;
    indexDeltas();
}

// ---------------------------------------------------------------------------------------
// [SECTION] Chests and lights
// ---------------------------------------------------------------------------------------

ChestRecord* findChest(int x, int y) {
    for (ChestRecord& c : g_WorldChests)
        if (c.active && c.x == x && c.y == y) return &c;
    return nullptr;
}

ChestRecord* getOrCreateChest(int x, int y) {
    if (!isInsideWorld(x, y)) return nullptr;
    if (ChestRecord* c = findChest(x, y)) return c;
    for (ChestRecord& c : g_WorldChests) {
        if (c.active) continue;
        std::memset(&c, 0, sizeof c);
        c.x = x;
        c.y = y;
        c.active = 1;
        return &c;
    }
    return nullptr;
}

int chestCapacity(const ChestRecord* chest) {
    return getFrontBlock(chest->x, chest->y) == BLOCK_WOODEN_CHEST ? 10 : CHEST_SLOTS;
}

bool canPlaceChestAt(int x, int y) {
    if (!isInsideWorld(x, y)) return false;
    if (findChest(x, y)) return true;
    for (const ChestRecord& c : g_WorldChests)
        if (!c.active) return true;
    pushNoticeEvent(MSG_TOO_MANY_CHESTS);
    return false;
}

namespace {

bool isChestBlock(int id) {
    return id == BLOCK_TREASURE_CHEST || id == BLOCK_WOODEN_CHEST;
}
bool isSwitchableLight(int id) {
    return id == BLOCK_TORCH || id == BLOCK_CHANDELIER;
}
float rand01() {
    return gameRand() / (float)GAME_RAND_MAX;
}

} // namespace

void releaseRemovedBlock(int x, int y, int oldId, int newId) {
    if (!isInsideWorld(x, y)) return;
    if (!isChestBlock(newId)) {
        // Whatever the old cell was, a record left at a cell that is no chest would hand
        // its items to the next chest placed there: they come out now instead.
        if (ChestRecord* c = findChest(x, y)) {
            for (InventorySlot& s : c->slots) {
                if (isSlotEmpty(s)) continue;
                float vx = (rand01() - 0.5f) * 3.0f;
                float vy = 2.0f * rand01() + 2.5f;
                spawnDroppedStack(x + 0.5f, y + 0.5f, s.id, s.count, s.durability, s.maxDurability, vx, vy);
            }
            std::memset(c, 0, sizeof *c);
        }
        // Its panel, if open, closes when the frame's events are drained.
        if (g_ActiveChestX == x && g_ActiveChestY == y) pushSimpleEvent(EVENT_CHEST_GONE, 0, x, y);
    }
    if (oldId != newId || !isSwitchableLight(newId)) g_LightExtinguished[worldIndex(x, y)] = 0;
}

// Remembers the edit for the save: a cell back at its generated block leaves the log; the
// edit that fills the log tells the player so, once per world.
static void rememberCellEdit(int x, int y, uint8_t layer, int id) {
    if (returnsToGenerated(x, y, layer, id)) {
        if (s_IndexedCount != g_ModifiedBlockCount) indexDeltas();
        int i = findDelta(x, y, layer);
        if (i >= 0) forgetDelta(i);
        return;
    }
    recordBlockDelta(x, y, layer, uint8_t(id));
    if (g_ModifiedBlockCount >= MAX_BLOCK_DELTAS && !s_LogFullTold) {
        s_LogFullTold = 1;
        pushNoticeEvent(MSG_CHANGE_LOG_FULL);
    }
}

// The edit itself: what the old front block held is let go, the grid written, the change
// recorded for the save.
static void writeCell(int x, int y, uint8_t layer, int id) {
    if (layer == 0) {
        releaseRemovedBlock(x, y, getFrontBlock(x, y), id);
        setFrontBlock(x, y, uint8_t(id));
    } else {
        setWallBlock(x, y, uint8_t(id));
    }
    rememberCellEdit(x, y, layer, id);
}

// An edit this game makes: refused, the cell kept, when the log could not remember it.
static bool applyCellEdit(int x, int y, uint8_t layer, int id) {
    if (!cellEditFitsLog(x, y, layer, id)) return false;
    writeCell(x, y, layer, id);
    return true;
}

void editWorldCell(int x, int y, uint8_t layer, int id) {
    if (applyCellEdit(x, y, layer, id) && isInsideWorld(x, y))
        pushSimpleEvent(EVENT_CELL_CHANGED, id, x, y, layer);
}

void applyHeardCellEdit(int x, int y, uint8_t layer, int id) {
    writeCell(x, y, layer, id);
}

void resetWorldUpkeep() {
    std::memset(g_WorldChests, 0, sizeof g_WorldChests);
    std::memset(g_LightExtinguished, 0, sizeof g_LightExtinguished);
    clearBlockDeltas();
    // A chest of the old grid cannot stay open over the new one.
    if (g_ActiveChestX >= 0) pushSimpleEvent(EVENT_CHEST_LEFT, 0, 0, 0, 0);
    g_ActiveChestX = g_ActiveChestY = -1;
    g_ActiveChestOpen = 0;
}

// ---------------------------------------------------------------------------------------
// [SECTION] Leaf decay
// ---------------------------------------------------------------------------------------

void checkAndDecayLeaf(int x, int y) {
    if (!isInsideWorld(x, y) || g_World[worldIndex(x, y)] != BLOCK_LEAVES) return;
    for (int cx = x - 4; cx <= x + 4; ++cx)
        for (int cy = y - 4; cy <= y + 4; ++cy)
            if (getFrontBlock(cx, cy) == BLOCK_WOOD_LOG) return;
    // Every game rots its own leaves on its own clock: the rot is not news for the LAN.
    if (!applyCellEdit(x, y, 0, BLOCK_AIR)) return;
    float cx = x + 0.5f, cy = y + 0.5f;
    int particles = 4 + gameRand() % 3;
    for (int i = 0; i < particles; ++i) {
        float vx = (rand01() - 0.5f) * 3.5f;
        float vy = 1.0f + 2.5f * rand01();
        spawnParticle(cx, cy, 0.2f, 0.7f, 0.25f, vx, vy);
    }
    if (gameRand() % 4 == 0) {
        float vx = (rand01() - 0.5f) * 3.0f;
        float vy = 2.5f + 2.0f * rand01();
        spawnDroppedItemWithVelocity(cx, cy, ITEM_STICK, 1, vx, vy);
    }
}

void updateLeafDecay(float dt, float aroundX, float aroundY) {
    // Both run on across worlds, as a clock of the program rather than of a world.
    static float s_LeafDecayTimer = 0.0f;
    static int s_LeafSweepColumn = 0;
    s_LeafDecayTimer += dt;
    if (s_LeafDecayTimer < 0.15f) return;
    s_LeafDecayTimer -= 0.15f;
    if (s_LeafDecayTimer > 0.3f) s_LeafDecayTimer = 0.0f; // a long stall brings no burst
    int width = g_CurWorldWidth;
    if (width <= 0) return;
    int px = (int)std::floor(aroundX), py = (int)std::floor(aroundY);
    for (int i = 0; i < 150; ++i) {
        int x = px - 30 + gameRand() % 61;
        int y = py - 20 + gameRand() % 41;
        checkAndDecayLeaf(x, y);
    }
    for (int i = 0; i < 100; ++i) {
        int x = gameRand() % width;
        int y = 70 + gameRand() % 58;
        checkAndDecayLeaf(x, y);
    }
    for (int i = 0; i < 50; ++i) {
        int x = gameRand() % width;
        int y = gameRand() % WORLD_HEIGHT;
        checkAndDecayLeaf(x, y);
    }
    if (s_LeafSweepColumn >= width) s_LeafSweepColumn %= width; // a narrower world came in
    for (int k = 0; k < 8; ++k) {
        int x = (s_LeafSweepColumn + k) % width;
        for (int y = 0; y < WORLD_HEIGHT; ++y)
            if (g_World[worldIndex(x, y)] == BLOCK_LEAVES && gameRand() % 3 == 0) checkAndDecayLeaf(x, y);
    }
    s_LeafSweepColumn = (s_LeafSweepColumn + 8) % width;
}

// ---------------------------------------------------------------------------------------
// [SECTION] Spawn light level
// ---------------------------------------------------------------------------------------

float daylightFactor(float worldTime) {
    float h = std::fmod(24.0f * worldTime, 24.0f);
    if (h < 0.0f) h += 24.0f;
    if (h < 5.0f || h >= 19.0f) return 0.01f;
    if (h < 6.5f) return 0.01f + (h - 5.0f) / 1.5f * 0.99f;
    if (h < 17.5f) return 1.0f;
    return 0.01f + (19.0f - h) / 1.5f * 0.99f;
}

bool isLightSwitchedOff(int x, int y, int id) {
    return isSwitchableLight(id) && g_LightExtinguished[worldIndex(x, y)];
}

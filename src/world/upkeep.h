// upkeep.h — what makes a world more than its seed: the block change log, the chest
// registry, the switched-off lights; and the world's own upkeep: leaf decay and the light
// level that governs where mobs may spawn.
#pragma once

#include <cstdint>

#include "world/ids.h"

// One remembered cell change (6 bytes, saved as is).
struct BlockDelta {
    int16_t x;
    int16_t y;
    uint8_t layer; // 0 front (g_World), 1 wall (g_WallWorld)
    uint8_t id;    // the block now in that cell (0 = removed)
};

constexpr int MAX_BLOCK_DELTAS = 65536;
// These names and the ones below are references into the world record's upkeep part.
extern BlockDelta (&g_ModifiedBlocks)[MAX_BLOCK_DELTAS]; // in the order first recorded
extern int& g_ModifiedBlockCount;

// Remembers that cell (x, y) of layer now holds id: one entry per cell, the latest id wins.
// A full log takes no new cell (the edits refuse such a change first, below).
void recordBlockDelta(int x, int y, uint8_t layer, uint8_t id);
// Whether an edit of the cell to `id` can be remembered: the cell has its entry already,
// the edit returns it to its generated block (the entry leaves the log), or the log has
// room. A full log refuses every other edit rather than forget it on save.
bool cellEditFitsLog(int x, int y, uint8_t layer, int id);
// The grids as world generation left them, for telling an edit back to the generated block
// (whose entry leaves the log, since the regenerated world gives that cell). Taken at the
// end of generateWorld; forgotten with the world record (a host's world has none here).
void rememberGeneratedWorld();
void forgetGeneratedWorld();
// Empties the change log (and its index): world generation and loading.
void clearBlockDeltas();
// Whoever writes entries of g_ModifiedBlocks directly (a loader) calls this afterwards. A
// changed g_ModifiedBlockCount is noticed on its own; only a rewrite that keeps the count
// needs it.
void rebuildBlockDeltaIndex();

constexpr int CHEST_SLOTS = 20;
constexpr int MAX_WORLD_CHESTS = 128;

struct ChestRecord {
    int x, y;
    InventorySlot slots[CHEST_SLOTS]; // a Wooden Chest uses the first 10
    uint8_t active;
};

extern ChestRecord (&g_WorldChests)[MAX_WORLD_CHESTS];
// The chest the player opened last (-1, -1 when none), and whether the player still has it
// open (the world gets no clicks meanwhile): set when it opens, cleared when the player walks
// off, its world goes or its panel closes.
extern int &g_ActiveChestX, &g_ActiveChestY;
extern uint8_t& g_ActiveChestOpen;

// The record of the chest at (x, y), created empty on first use; null outside the world or
// with all 128 records in use.
ChestRecord* getOrCreateChest(int x, int y);
// The record of the chest at (x, y) without creating one; null when none.
ChestRecord* findChest(int x, int y);
// Slots a chest offers: 10 when its cell holds a Wooden Chest, else 20.
int chestCapacity(const ChestRecord* chest);
// Before a chest is placed at (x, y): true when a record is (or can be) kept for it;
// otherwise shows "Too many chests in this world!" in red and answers false.
bool canPlaceChestAt(int x, int y);

// 1 marks the Torch or Chandelier of a cell as switched off (index x * 128 + y).
extern uint8_t (&g_LightExtinguished)[1024 * 128];

// The world record's upkeep part: what the player changed in the grown grid, the chests'
// contents and the switched-off lights.
struct WorldUpkeep {
    BlockDelta modified[MAX_BLOCK_DELTAS];
    int modifiedCount;
    ChestRecord chests[MAX_WORLD_CHESTS];
    int activeChestX = -1, activeChestY = -1;
    uint8_t activeChestOpen;
    uint8_t lightExtinguished[1024 * 128];
};

// A front cell that held oldId now holds (or is about to hold) newId. Every path that
// changes a cell (mining, explosions, LAN) calls it, so a vanished chest drops its
// contents, frees its record and pushes EVENT_CHEST_GONE (its panel closes), and a removed
// light forgets its flag.
void releaseRemovedBlock(int x, int y, int oldId, int newId);

// The one way a cell changes once the world is made: mining, placing, doors and buckets,
// explosions come here; leaf decay and the LAN share its edit. Lets go of what the old
// front block held (releaseRemovedBlock), writes the grid, records the change for the save
// and pushes EVENT_CELL_CHANGED, which the drain sends to the LAN peers (a rotting leaf does
// not push it: each game rots its own). layer 0 is the front grid, 1 the walls.
void editWorldCell(int x, int y, uint8_t layer, int id);
// A change a LAN peer made, heard from the wire: the same edit, but nothing is pushed, so it
// is never sent back (the host relays what a client asked for itself).
// The host decides: a heard edit is always written, and remembered while the log has room.
void applyHeardCellEdit(int x, int y, uint8_t layer, int id);

// Clears chests, switched-off lights and the change log and closes the chest panel: a new
// world. The generated grids are kept (a loaded save rebuilds on them). The leaf decay clock runs across
// worlds.
void resetWorldUpkeep();

// Leaf decay: 300 random tests (150 of them in the 61 x 41 cells around (aroundX, aroundY),
// the player) and an 8-column sweep every 0.15 s.
void updateLeafDecay(float dt, float aroundX, float aroundY);
// One test: Leaves with no Wood Log in the 9 x 9 square around them rot away.
void checkAndDecayLeaf(int x, int y);

// Daylight 0.01..1 by the hour of a clock reading (g_WorldTime). The light level a cell
// has for mob spawning is getMobSpawnLightLevel (environment/clock_weather.h).
float daylightFactor(float worldTime);
// Whether (x, y) holds a Torch or Chandelier that has been switched off.
bool isLightSwitchedOff(int x, int y, int id);

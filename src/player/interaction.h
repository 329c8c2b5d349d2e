// interaction.h — what the mouse does to the world: the target cell within reach and in
// sight, mining by block, tool class and tier, and the right-button actions (eating,
// buckets, beds, clocks, lights, doors, chests, placing blocks and doors).
#pragma once

#include <cstdint>

extern int g_TargetX, g_TargetY; // the cell under the cursor; -1 before the first frame
extern uint8_t g_TargetValid;    // inside the world, within reach and in sight
extern float g_MiningProgress;   // 0..1 on the cell g_LastMiningX/Y
extern int g_LastMiningX, g_LastMiningY;
extern uint8_t g_ToolIsSwinging; // the held item's swing animation runs
extern float g_ToolSwingTimer;   // 0..1
extern int g_MinedCount;         // blocks mined during the tutorial's mining step (saved)
// The right press did its one action (placing, opening, eating, a throw): the button acts
// again only after it is let go or pressed anew.
extern uint8_t g_UsePressSpent;

constexpr float REACH_BLOCKS = 6.5f;

struct PlayerCommand;

// The mouse step of the play frame, after the player's move: aims at command.aimX/aimY,
// mines while mineHeld, acts once per right press on useHeld. While a chest is open
// (g_ActiveChestOpen) the world gets no click, and walking 8 blocks off closes it.
void updateInteraction(float dt, const PlayerCommand& command);

// Seconds to break `block` holding item `held` (0 or any non-tool is the bare hand),
// never below 0.04.
float miningTime(int block, int held);
// Whether mining `block` in survival with `held` drops it: blocks that need a pickaxe tier
// drop only for a pickaxe of that tier (gold counts as iron).
bool miningDropsBlock(int block, int held);
// The item a mined `block` drops: the block itself, or the Door for either half of a door.
int blockDropItem(int block);
// Whether cell (tx, ty) is a valid target for the player where it stands now.
bool isTargetReachable(int tx, int ty);

// Right-button placement of the held block into the empty cell (tx, ty); true when placed.
bool tryPlaceBlock(int tx, int ty, int id);
// Places a Wooden Door whose lower or upper half is the empty cell (tx, ty); true when placed.
bool tryPlaceDoor(int tx, int ty);
// Opens a closed door or closes an open one through its cell (tx, ty); only door cells
// change. True when something changed.
bool toggleDoor(int tx, int ty);

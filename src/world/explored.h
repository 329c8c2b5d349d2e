// explored.h — which cells of the world the local player has come near: one bit per cell,
// kept for the world map (creative worlds show everything regardless).
#pragma once

#include <climits>
#include <cstdint>

#include "world/blocks.h"

constexpr int EXPLORE_RADIUS = 24;                      // cells seen around the player, each way
constexpr int EXPLORED_COLUMN_BYTES = WORLD_HEIGHT / 8; // 16 bytes hold one column's 128 rows
constexpr int EXPLORED_BYTES = MAX_WORLD_WIDTH * EXPLORED_COLUMN_BYTES;

// Bit y % 8 of byte x * 16 + y / 8 is set once cell (x, y) has been explored.
// A reference into the world record (its explored part, below).
extern uint8_t (&g_ExploredCells)[EXPLORED_BYTES];

// The world record's explored part.
struct ExploredMap {
    uint8_t cells[EXPLORED_BYTES];
    int lastCellX = INT_MIN, lastCellY = INT_MIN; // where updateExploredArea last marked
};
extern ExploredMap& g_ExploredMap; // the world record's part

// Forgets everything explored: a new or regenerated world starts dark.
void clearExploredArea();
// Marks every cell within EXPLORE_RADIUS columns and rows of cell (cx, cy), clipped to the
// current world.
void markExploredAround(int cx, int cy);
// Marks around the player's position (world units), but only when the player has moved to
// another cell since the last call, so a standing player costs nothing.
void updateExploredArea(float playerX, float playerY);
// Whether cell (x, y) has been explored; false outside the world.
bool isCellExplored(int x, int y);

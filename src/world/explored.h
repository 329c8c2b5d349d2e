// explored.h — which cells of the world the local player has come near: one bit per cell,
// kept for the world map (creative worlds show everything regardless); and the map's marks,
// the player's named waypoints and the place of the last death.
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

constexpr int MAP_WAYPOINT_COUNT = 32;      // the marks a map holds
constexpr int MAP_WAYPOINT_NAME_BYTES = 33; // a name of up to 32 bytes of UTF-8

// A named cell the player marked on the map.
struct MapWaypoint {
    int x, y; // the cell, inside the world
    char name[MAP_WAYPOINT_NAME_BYTES];
};

// The marks on a world's map, kept in order of placing.
struct MapMarks {
    MapWaypoint waypoints[MAP_WAYPOINT_COUNT];
    int count;
    bool hasDeath;      // the player has died in this world
    int deathX, deathY; // the cell of the last death
};

// The world record's explored part.
struct ExploredMap {
    uint8_t cells[EXPLORED_BYTES];
    int lastCellX = INT_MIN, lastCellY = INT_MIN; // where updateExploredArea last marked
    MapMarks marks;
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

// Whether a waypoint name may be kept: 1..32 bytes of whole UTF-8 characters, no control
// characters.
bool isValidWaypointName(const char* name);
// Adds a waypoint at cell (x, y) of the current world; its index, or -1 when the map holds
// MAP_WAYPOINT_COUNT already, the cell is outside the world or the name cannot be kept.
int addMapWaypoint(int x, int y, const char* name);
// Renames waypoint i; false (nothing changed) for a name that cannot be kept or no such waypoint.
bool renameMapWaypoint(int i, const char* name);
// Removes waypoint i; the later ones move down by one.
void removeMapWaypoint(int i);
// Marks the cell holding world point (x, y) as the place of the last death (clamped into the
// world), replacing the one before.
void markLastDeath(float x, float y);

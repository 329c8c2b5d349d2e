// explored.cpp — the explored-cell bitmap behind the world map.
#include "world/explored.h"

#include <cmath>
#include <cstring>

#include "core/fresh.h"
#include "core/utf8.h"

namespace {

// One bit per cell, eight rows to a byte: y = 13 is bit 5 of byte 1. Both ends are included and
// must already lie inside the world.
void markColumnRange(int x, int y0, int y1) {
    uint8_t* column = g_ExploredCells + x * EXPLORED_COLUMN_BYTES;
    for (int y = y0; y <= y1; ++y) column[y >> 3] |= uint8_t(1u << (y & 7));
}

} // namespace

void clearExploredArea() {
    resetToFresh(g_ExploredMap);
}

void markExploredAround(int cx, int cy) {
    int x0 = cx - EXPLORE_RADIUS, x1 = cx + EXPLORE_RADIUS;
    int y0 = cy - EXPLORE_RADIUS, y1 = cy + EXPLORE_RADIUS;
    if (x0 < 0) x0 = 0;
    if (x1 > g_CurWorldWidth - 1) x1 = g_CurWorldWidth - 1;
    if (y0 < 0) y0 = 0;
    if (y1 > WORLD_HEIGHT - 1) y1 = WORLD_HEIGHT - 1;
    // A centre far outside leaves an empty range after clamping, and nothing is marked.
    if (x0 > x1 || y0 > y1) return;
    for (int x = x0; x <= x1; ++x) markColumnRange(x, y0, y1);
}

void updateExploredArea(float playerX, float playerY) {
    // Converting NaN or infinity to int is undefined.
    if (!std::isfinite(playerX) || !std::isfinite(playerY)) return;
    // Far outside the world nothing is near enough to mark; the clamp keeps the int safe.
    float fx = std::fmin(std::fmax(playerX, -1.0e6f), 1.0e6f);
    float fy = std::fmin(std::fmax(playerY, -1.0e6f), 1.0e6f);
    int cx = int(std::floor(fx)), cy = int(std::floor(fy));
    // Marks only on entering another cell, so standing still costs nothing.
    if (cx == g_ExploredMap.lastCellX && cy == g_ExploredMap.lastCellY) return;
    g_ExploredMap.lastCellX = cx;
    g_ExploredMap.lastCellY = cy;
    markExploredAround(cx, cy);
}

bool isCellExplored(int x, int y) {
    if (!isInsideWorld(x, y)) return false;
    // Must match the bit layout markColumnRange writes.
    return (g_ExploredCells[x * EXPLORED_COLUMN_BYTES + (y >> 3)] >> (y & 7)) & 1u;
}

bool isValidWaypointName(const char* name) {
    size_t n = name ? std::strlen(name) : 0;
    // A name that fills the whole field is refused, leaving room for the closing zero.
    if (n == 0 || n >= size_t(MAP_WAYPOINT_NAME_BYTES)) return false;
    for (size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(name[i]) < 0x20 || name[i] == 0x7F) return false;
    return isWellFormedUtf8(name); // whole characters: the map draws it
}

int addMapWaypoint(int x, int y, const char* name) {
    MapMarks& m = g_ExploredMap.marks;
    if (m.count >= MAP_WAYPOINT_COUNT || !isInsideWorld(x, y) || !isValidWaypointName(name)) return -1;
    MapWaypoint& w = m.waypoints[m.count];
    w.x = x;
    w.y = y;
    // The copy below leaves out the terminator, so this clearing supplies it and wipes leftover
    // bytes.
    std::memset(w.name, 0, sizeof w.name);
    std::memcpy(w.name, name, std::strlen(name));
    return m.count++;
}

bool renameMapWaypoint(int i, const char* name) {
    MapMarks& m = g_ExploredMap.marks;
    if (i < 0 || i >= m.count || !isValidWaypointName(name)) return false;
    // Clears before copying, so `name` must not point into this waypoint's own field.
    std::memset(m.waypoints[i].name, 0, sizeof m.waypoints[i].name);
    std::memcpy(m.waypoints[i].name, name, std::strlen(name));
    return true;
}

void removeMapWaypoint(int i) {
    MapMarks& m = g_ExploredMap.marks;
    if (i < 0 || i >= m.count) return;
    // Closes the gap and keeps the order; every later waypoint's index drops by one.
    for (int k = i; k + 1 < m.count; ++k) m.waypoints[k] = m.waypoints[k + 1];
    --m.count;
    std::memset(&m.waypoints[m.count], 0, sizeof m.waypoints[m.count]);
}

void markLastDeath(float x, float y) {
    // Without a width the clamp below would give column -1.
    if (!std::isfinite(x) || !std::isfinite(y) || g_CurWorldWidth <= 0) return;
    MapMarks& m = g_ExploredMap.marks;
    m.hasDeath = true;
    m.deathX = int(std::floor(std::fmin(std::fmax(x, 0.0f), float(g_CurWorldWidth - 1))));
    // A death below the world, say at y = -5, is marked on row 0.
    m.deathY = int(std::floor(std::fmin(std::fmax(y, 0.0f), float(WORLD_HEIGHT - 1))));
}

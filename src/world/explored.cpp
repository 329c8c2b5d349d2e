// explored.cpp — the explored-cell bitmap behind the world map.
#include "world/explored.h"

#include <cmath>

#include "core/fresh.h"

namespace {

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
    if (x0 > x1 || y0 > y1) return;
    for (int x = x0; x <= x1; ++x) markColumnRange(x, y0, y1);
}

void updateExploredArea(float playerX, float playerY) {
    if (!std::isfinite(playerX) || !std::isfinite(playerY)) return;
    // Far outside the world nothing is near enough to mark; the clamp keeps the int safe.
    float fx = std::fmin(std::fmax(playerX, -1.0e6f), 1.0e6f);
    float fy = std::fmin(std::fmax(playerY, -1.0e6f), 1.0e6f);
    int cx = int(std::floor(fx)), cy = int(std::floor(fy));
    if (cx == g_ExploredMap.lastCellX && cy == g_ExploredMap.lastCellY) return;
    g_ExploredMap.lastCellX = cx;
    g_ExploredMap.lastCellY = cy;
    markExploredAround(cx, cy);
}

bool isCellExplored(int x, int y) {
    if (!isInsideWorld(x, y)) return false;
    return (g_ExploredCells[x * EXPLORED_COLUMN_BYTES + (y >> 3)] >> (y & 7)) & 1u;
}

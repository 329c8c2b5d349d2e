// debug_overlay.h — F3: a small panel in the top-left corner with what a player or a tester
// asks about the running game: frame rate and worst frame, position and the cell under the
// cursor, biome and zone, seed and size, clock and weather, and what is in view.
#pragma once

#include <cstddef>

extern bool g_ShowDebugOverlay;

constexpr int DEBUG_OVERLAY_LINES = 8;
constexpr int DEBUG_OVERLAY_LINE_BYTES = 128;

// Everything the overlay shows, gathered once a frame.
struct DebugOverlayFacts {
    int fps;            // frames in the last whole second
    float worstFrameMs; // the longest frame of that second
    float playerX, playerY;
    int cellX, cellY; // the cell under the cursor
    bool cellInside;  // the cursor is over the world's grid
    int cellBlock;    // its front block, or the wall when the front is air
    float cellLight;  // 0..1: the brightest channel of the cell's light, full at 1
    int biome, zone;  // zone: the DepthZone of the player's height (world/worldgen.h)
    unsigned seed;
    int worldWidth;
    int hour, minute;
    int weather;
    int mobs, drops, particles, lights; // in view
    bool lan;                           // hosting, or joined to a host
    float lanPingMs;                    // the host: its clients' average; a client: its own
    float lanBytesPerSecond;            // sent and received in the last whole second
};

// Counts one frame of `seconds` (the real time it took) toward the rate and the worst frame.
void recordDebugFrameTime(float seconds);
// Fills the facts from the game as it stands (the cursor, the camera, the frame's lights).
void gatherDebugOverlayFacts(DebugOverlayFacts* out);
// The overlay's lines in the current language; returns how many.
int formatDebugOverlayLines(const DebugOverlayFacts& facts, char lines[][DEBUG_OVERLAY_LINE_BYTES]);
// Draws the overlay when it is switched on (in the 2D UI projection of a W x H window).
void renderDebugOverlay(int width, int height);
// Frees the overlay's glyph atlas and font (before the GL context goes).
void releaseDebugOverlay();

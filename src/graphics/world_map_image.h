// world_map_image.h — the picture behind the world map: one pixel per cell in the colours
// of quarrion-map, unexplored cells dark, kept in step with the grids incrementally (only
// the columns whose cells or explored bits changed are recomputed and re-uploaded), and the
// chests and beds the map marks.
#pragma once

#include <cstdint>

// Memory layout: MAX_WORLD_WIDTH x 128 RGBA, row y = cell row y (bottom-up, as GL wants),
// so pixel (x, y) is at byte (y * 1024 + x) * 4. Columns past the world's width stay dark.
constexpr int MAP_IMAGE_WIDTH = 1024;
constexpr int MAP_IMAGE_HEIGHT = 128;
constexpr uint8_t MAP_UNEXPLORED_RGB[3] = {30, 33, 42};

// Recomputes every column from the grids; revealAll shows unexplored cells too (creative).
void rebuildWorldMapImage(bool revealAll);
// Brings the picture up to date with the grids, the explored bitmap and the reveal flag,
// recomputing only columns that differ from what it last drew. Returns how many.
int syncWorldMapImage(bool revealAll);
// The CPU picture (layout above).
const uint8_t* worldMapImagePixels();

// Uploads what the last syncs changed into the map texture (made on first use); needs a
// GL context. Returns the texture name, 0 when none could be made.
uint32_t uploadWorldMapTexture();
// Forgets the texture (the GL context is going away, or a test starts afresh).
void releaseWorldMapTexture();

// Cells the map marks with an icon: chests and beds in revealed cells.
struct MapLandmark {
    int16_t x, y;
    uint8_t blockId;
};
constexpr int MAX_MAP_LANDMARKS = 512;
// The landmarks of the picture as of the last sync; *count receives how many.
const MapLandmark* worldMapLandmarks(int* count);

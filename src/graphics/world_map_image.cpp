// world_map_image.cpp — the world map's picture, its incremental sync and its texture.
//
// The picture keeps shadows of the two grids and of the explored bitmap as it last drew
// them. A sync compares each column (128 front bytes, 128 wall bytes, 16 explored bytes)
// with its shadow and redraws only the columns that differ, whatever changed the cell:
// mining, an explosion, leaf decay, a LAN edit or a whole new world. The compare is a few
// memcmp calls per column, cheap enough for every frame the map is open.
#include "graphics/world_map_image.h"

#include <GL/gl.h>

#include <cstring>

#include "graphics/atlas.h"
#include "world/blocks.h"
#include "world/explored.h"

namespace {

uint8_t s_Pixels[MAP_IMAGE_WIDTH * MAP_IMAGE_HEIGHT * 4];
uint8_t s_FrontShadow[WORLD_CELLS];
uint8_t s_WallShadow[WORLD_CELLS];
uint8_t s_ExploredShadow[EXPLORED_BYTES];
int s_DrawnWidth = -1; // world width of the last sync; -1: never drawn
bool s_DrawnRevealAll;
int s_DirtyFirst = MAP_IMAGE_WIDTH, s_DirtyLast = -1; // columns not yet uploaded
GLuint s_Texture;

MapLandmark s_Landmarks[MAX_MAP_LANDMARKS];
int s_LandmarkCount;

bool isLandmarkBlock(uint8_t id) {
    return id == BLOCK_TREASURE_CHEST || id == BLOCK_WOODEN_CHEST || id == BLOCK_BED;
}

bool isRevealed(int x, int y, bool revealAll) {
    return revealAll || isCellExplored(x, y);
}

void paintColumn(int x, bool revealAll) {
    const bool inside = x < g_CurWorldWidth;
    for (int y = 0; y < WORLD_HEIGHT; ++y) {
        uint8_t* p = s_Pixels + (size_t(y) * MAP_IMAGE_WIDTH + size_t(x)) * 4;
        if (inside && isRevealed(x, y, revealAll))
            mapCellColour(x, y, p);
        else
            std::memcpy(p, MAP_UNEXPLORED_RGB, 3);
        p[3] = 255;
    }
    std::memcpy(s_FrontShadow + x * WORLD_HEIGHT, g_World + x * WORLD_HEIGHT, WORLD_HEIGHT);
    std::memcpy(s_WallShadow + x * WORLD_HEIGHT, g_WallWorld + x * WORLD_HEIGHT, WORLD_HEIGHT);
    std::memcpy(s_ExploredShadow + x * EXPLORED_COLUMN_BYTES, g_ExploredCells + x * EXPLORED_COLUMN_BYTES,
                EXPLORED_COLUMN_BYTES);
    if (x < s_DirtyFirst) s_DirtyFirst = x;
    if (x > s_DirtyLast) s_DirtyLast = x;
}

bool columnChanged(int x) {
    return std::memcmp(s_FrontShadow + x * WORLD_HEIGHT, g_World + x * WORLD_HEIGHT, WORLD_HEIGHT) != 0 ||
           std::memcmp(s_WallShadow + x * WORLD_HEIGHT, g_WallWorld + x * WORLD_HEIGHT, WORLD_HEIGHT) != 0 ||
           std::memcmp(s_ExploredShadow + x * EXPLORED_COLUMN_BYTES,
                       g_ExploredCells + x * EXPLORED_COLUMN_BYTES, EXPLORED_COLUMN_BYTES) != 0;
}

// The landmark list follows the picture: rebuilt only on a sync that redrew something.
void collectLandmarks(bool revealAll) {
    s_LandmarkCount = 0;
    for (int x = 0; x < g_CurWorldWidth; ++x) {
        const uint8_t* column = g_World + x * WORLD_HEIGHT;
        for (int y = 0; y < WORLD_HEIGHT; ++y) {
            if (!isLandmarkBlock(column[y]) || !isRevealed(x, y, revealAll)) continue;
            if (s_LandmarkCount == MAX_MAP_LANDMARKS) return; // a full list drops the rest
            s_Landmarks[s_LandmarkCount++] = MapLandmark{int16_t(x), int16_t(y), column[y]};
        }
    }
}

} // namespace

void rebuildWorldMapImage(bool revealAll) {
    s_DrawnWidth = g_CurWorldWidth;
    s_DrawnRevealAll = revealAll;
    for (int x = 0; x < MAP_IMAGE_WIDTH; ++x) paintColumn(x, revealAll);
    collectLandmarks(revealAll);
}

int syncWorldMapImage(bool revealAll) {
    if (s_DrawnWidth != g_CurWorldWidth || s_DrawnRevealAll != revealAll) {
        rebuildWorldMapImage(revealAll);
        return MAP_IMAGE_WIDTH;
    }
    int redrawn = 0;
    for (int x = 0; x < g_CurWorldWidth; ++x) {
        if (!columnChanged(x)) continue;
        paintColumn(x, revealAll);
        ++redrawn;
    }
    if (redrawn) collectLandmarks(revealAll);
    return redrawn;
}

const uint8_t* worldMapImagePixels() {
    return s_Pixels;
}

uint32_t uploadWorldMapTexture() {
    if (!s_Texture) {
        s_Texture = uploadNearestTexture(0, MAP_IMAGE_WIDTH, MAP_IMAGE_HEIGHT, s_Pixels);
        s_DirtyFirst = MAP_IMAGE_WIDTH;
        s_DirtyLast = -1;
        return s_Texture;
    }
    if (s_DirtyLast < s_DirtyFirst) return s_Texture;
    // Only the span of changed columns travels: the rows are read out of the whole picture.
    glBindTexture(GL_TEXTURE_2D, s_Texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, MAP_IMAGE_WIDTH);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, s_DirtyFirst);
    glTexSubImage2D(GL_TEXTURE_2D, 0, s_DirtyFirst, 0, s_DirtyLast - s_DirtyFirst + 1, MAP_IMAGE_HEIGHT,
                    GL_RGBA, GL_UNSIGNED_BYTE, s_Pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    s_DirtyFirst = MAP_IMAGE_WIDTH;
    s_DirtyLast = -1;
    return s_Texture;
}

void releaseWorldMapTexture() {
    if (s_Texture) glDeleteTextures(1, &s_Texture);
    s_Texture = 0;
}

const MapLandmark* worldMapLandmarks(int* count) {
    *count = s_LandmarkCount;
    return s_Landmarks;
}

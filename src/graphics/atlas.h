// atlas.h — the procedural 256 x 256 texture atlas: its tiles, the tile of every block
// and item, texture coordinates, the painters and the one-time GL upload.
#pragma once

#include <cstddef>
#include <cstdint>

// 16 x 16 tiles of 16 x 16 RGBA pixels; rows bottom-up in memory as GL wants them.
constexpr int ATLAS_SIZE = 256;
constexpr int ATLAS_TILE_SIZE = 16;
constexpr int ATLAS_TILES_PER_ROW = 16;
constexpr int ATLAS_BYTES = ATLAS_SIZE * ATLAS_SIZE * 4; // 262,144
constexpr int ATLAS_PAINTED_TILES = 60;                  // tiles 0..59; 60..255 stay transparent

// Tiles the world drawer picks for faces other than a block's own.
constexpr int TILE_GRASS_TOP = 27;
constexpr int TILE_LOG_TOP = 28;
constexpr int TILE_CACTUS_TOP = 29;

// Texture coordinates of one tile, inset by 0.0005 so nearest sampling stays inside it.
struct AtlasUV {
    float u0, v0; // bottom-left
    float u1, v1; // top-right
};

// Tile of a block identifier (front face and icon); -1 for Water and non-blocks.
int getBlockTile(int blockId);
// Tile of an item identifier 101..136; -1 when the icon is drawn procedurally.
int getItemTile(int itemId);
// Tile of any identifier: a block's tile or an item's tile; -1 when none.
int getTileForId(int id);
// Texture coordinates of tile t (0..255).
AtlasUV getTileUV(int tile);

// Paints the whole atlas into a caller-provided buffer of ATLAS_BYTES bytes. Always the
// same result: every bit of grain comes from a fixed-seed hash.
void GenerateTextureAtlasRGBA(uint8_t* atlas);
// Writes pixel (x, y) of a tile (y = 0 the tile's bottom row); outside 0..15 is ignored.
void atlas_set_pixel(uint8_t* atlas, int tile, int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
// Byte offset of pixel (x, y) of a tile in the buffer (both 0..15).
int atlasPixelOffset(int tile, int x, int y);
// The shared grain hash: percentile 0..99 of pixel (x, y) for a painter seeded with seed.
uint32_t atlasHash(uint32_t seed, int x, int y);
int atlasPercentile(uint32_t seed, int x, int y);

// Paints the atlas and uploads it as one GL texture (nearest, clamp, no mipmaps) into
// g_AtlasTex; g_AtlasTex stays 0 when the paint buffer cannot be had. Needs a GL context.
void uploadTextureAtlas();
// The same with a chosen allocator (a failing one leaves g_AtlasTex at 0).
void uploadTextureAtlasWith(void* (*allocate)(size_t));
// Makes a nearest-filtered, clamped RGBA texture of width x height from bottom-up rows, or
// refills `texture` when it is not 0. Returns its name. Needs a GL context.
uint32_t uploadNearestTexture(uint32_t texture, int width, int height, const uint8_t* rgba);
// Binds the atlas with texturing on; false (texturing off) when there is no atlas.
bool bindAtlasTexture();

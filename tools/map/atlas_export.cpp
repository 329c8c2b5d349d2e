// atlas_export.cpp — the atlas as a picture: the game's own painters, flipped top row first.
#include "atlas_export.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "graphics/atlas.h"
#include "platform/platform.h"

int exportAtlasPng(const char* path) {
    if (!path || !*path) return 1;
    uint8_t* atlas = static_cast<uint8_t*>(std::malloc(ATLAS_BYTES));
    uint8_t* picture = static_cast<uint8_t*>(std::malloc(ATLAS_BYTES));
    int result = 1;
    if (atlas && picture) {
        GenerateTextureAtlasRGBA(atlas);
        // Memory row 0 is the bottom of the texture; a picture starts at the top.
        const int rowBytes = ATLAS_SIZE * 4;
        for (int row = 0; row < ATLAS_SIZE; ++row)
            std::memcpy(picture + row * rowBytes, atlas + (ATLAS_SIZE - 1 - row) * rowBytes, rowBytes);
        result = platformWritePngRGBA(path, picture, ATLAS_SIZE, ATLAS_SIZE) ? 0 : 1;
        if (result != 0)
            std::fprintf(stderr, "quarrion-map: cannot write %s: %s\n", path,
                         platformErrorText(platformPngWriteError()));
    }
    std::free(atlas);
    std::free(picture);
    return result;
}

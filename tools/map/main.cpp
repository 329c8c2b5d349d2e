// main.cpp — quarrion-map: draws or dumps the world a seed grows, one pixel per cell, and
// exports the texture atlas.
//
//   quarrion-map --seed N|TEXT [--size 0|1|2] [--out map.png] [--raw FRONT WALL]
//   quarrion-map --atlas atlas.png
//   quarrion-map --save FILE --info | --out map.png
//
// --out writes the map picture (row 127 at the top); --raw writes the front and wall grids
// exactly as the game holds them, width x 128 bytes each, cell (x, y) at x * 128 + y;
// --atlas writes the 256 x 256 atlas as a person sees it; --save reads a save file with the
// game's own loader and prints its summary or draws the world it holds.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "persistence/session.h"
#include "atlas_export.h"
#include "save_tool.h"
#include "platform/platform.h"
#include "world/blocks.h"
#include "world/seed_text.h"
#include "world/worldgen.h"

namespace {

constexpr int EXIT_USAGE = 2;

struct MapArgs {
    bool haveSeed = false;
    uint32_t seed = 0;
    int sizeIndex = 1;
    const char* pngPath = nullptr;
    const char* rawFrontPath = nullptr;
    const char* rawWallPath = nullptr;
    const char* atlasPath = nullptr;
    const char* savePath = nullptr;
    bool saveInfo = false;
};

// The seed as the create-world dialog reads it: a decimal number is itself, other text is
// hashed, so `--seed hello` draws the world a player who typed "hello" plays.
bool applySeed(MapArgs* args, char** values) {
    return (args->haveSeed = seedFromText(values[0], &args->seed));
}

bool applySize(MapArgs* args, char** values) {
    const char* v = values[0];
    if (v[0] < '0' || v[0] > '2' || v[1] != '\0') return false;
    args->sizeIndex = v[0] - '0';
    return true;
}

bool applyOut(MapArgs* args, char** values) {
    args->pngPath = values[0];
    return *values[0] != '\0';
}

bool applyRaw(MapArgs* args, char** values) {
    args->rawFrontPath = values[0];
    args->rawWallPath = values[1];
    return *values[0] && *values[1];
}

bool applyAtlas(MapArgs* args, char** values) {
    args->atlasPath = values[0];
    return *values[0] != '\0';
}

bool applySave(MapArgs* args, char** values) {
    args->savePath = values[0];
    return *values[0] != '\0';
}

bool applyInfo(MapArgs* args, char**) {
    return (args->saveInfo = true);
}

struct MapOption {
    const char* name;
    int valueCount;
    bool (*apply)(MapArgs* args, char** values);
};

const MapOption s_MapOptions[] = {
    {"--seed", 1, applySeed},   {"--size", 1, applySize}, {"--out", 1, applyOut},   {"--raw", 2, applyRaw},
    {"--atlas", 1, applyAtlas}, {"--save", 1, applySave}, {"--info", 0, applyInfo},
};

// Reads the command line into `args`; false for an unknown option, a missing or bad value,
// a repeated option, or a command that asks for nothing to be written.
bool parseMapArgs(int argc, char** argv, MapArgs* args) {
    bool seen[sizeof s_MapOptions / sizeof s_MapOptions[0]] = {};
    for (int i = 1; i < argc;) {
        int found = -1;
        for (int k = 0; k < int(sizeof s_MapOptions / sizeof s_MapOptions[0]); ++k) {
            if (std::strcmp(argv[i], s_MapOptions[k].name) == 0) found = k;
        }
        if (found < 0 || seen[found]) return false;
        const MapOption& option = s_MapOptions[found];
        if (argc - i - 1 < option.valueCount || !option.apply(args, argv + i + 1)) return false;
        seen[found] = true;
        i += 1 + option.valueCount;
    }
    bool seedAsked = args->haveSeed || args->rawFrontPath;
    if (args->atlasPath) return !seedAsked && !args->pngPath && !args->savePath && !args->saveInfo;
    if (args->savePath) return !seedAsked && (args->saveInfo != (args->pngPath != nullptr));
    return !args->saveInfo && args->haveSeed && (args->pngPath || args->rawFrontPath);
}

// Writes the two grids whole or not at all: both go to their temporaries first, and only
// when both are on the disk do they take their names; a failure leaves neither behind.
bool writeBothGrids(const char* frontPath, const char* wallPath, size_t bytes, int* error) {
    PlatformFileWrite front{}, wall{}; // empty until begun: abandoning one never begun does nothing
    bool ok = platformBeginFileWrite(&front, frontPath) && platformWriteFileBytes(&front, g_World, bytes) &&
              platformSealFileWrite(&front, true);
    ok = ok && platformBeginFileWrite(&wall, wallPath) && platformWriteFileBytes(&wall, g_WallWorld, bytes) &&
         platformSealFileWrite(&wall, true);
    ok = ok && platformCommitFileWrite(&front, true) && platformCommitFileWrite(&wall, true);
    *error = front.error ? front.error : wall.error;
    if (!ok) {
        platformAbandonFileWrite(&front);
        platformAbandonFileWrite(&wall);
    }
    return ok;
}

uint8_t s_MapPixels[WORLD_CELLS * 4]; // the picture of the widest world

} // namespace

int main(int argc, char** argv) {
    MapArgs args;
    if (!parseMapArgs(argc, argv, &args)) {
        std::fprintf(stderr,
                     "usage: quarrion-map --seed N|TEXT [--size 0|1|2] [--out map.png] [--raw FRONT WALL]\n"
                     "       quarrion-map --atlas atlas.png\n"
                     "       quarrion-map --save FILE --info | --out map.png\n");
        return EXIT_USAGE;
    }
    if (args.atlasPath) return exportAtlasPng(args.atlasPath);
    if (args.savePath) {
        return args.saveInfo ? runSaveInfo(args.savePath, stdout, stderr)
                             : runSaveMap(args.savePath, args.pngPath, stderr);
    }
    g_CurWorldWidth = worldWidthForSizeIndex(args.sizeIndex);
    generateWorld(args.seed);
    size_t gridBytes = size_t(g_CurWorldWidth) * WORLD_HEIGHT;
    int error = 0;
    if (args.rawFrontPath && !writeBothGrids(args.rawFrontPath, args.rawWallPath, gridBytes, &error)) {
        std::fprintf(stderr, "quarrion-map: cannot write %s / %s: %s\n", args.rawFrontPath, args.rawWallPath,
                     platformErrorText(error));
        return 1;
    }
    if (args.pngPath) {
        buildWorldMapImage(s_MapPixels);
        if (!platformWritePngRGBA(args.pngPath, s_MapPixels, g_CurWorldWidth, WORLD_HEIGHT)) {
            std::fprintf(stderr, "quarrion-map: cannot write %s: %s\n", args.pngPath,
                         platformErrorText(platformPngWriteError()));
            return 1;
        }
    }
    return 0;
}

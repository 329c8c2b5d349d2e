// save_tool.cpp — the map tool's save modes: summary and map picture of a save file.
#include "save_tool.h"

#include "persistence/save_format.h"
#include "persistence/save_io.h"
#include "persistence/save_slots.h"
#include "platform/platform.h"
#include "world/blocks.h"

namespace {

// Filled by readForTool and read by both modes, so its contents count only after that call has
// returned true.
SaveImage s_Image;
uint8_t s_MapPixels[WORLD_CELLS * 4]; // the picture of the widest world

// Reads the file with the game's checks; says why on err when it cannot.
bool readForTool(const char* path, std::FILE* err) {
    // Tested first because readSaveFile gives only true or false, and a mistyped path would
    // otherwise be reported as a corrupted save.
    if (!fileExists(path)) {
        std::fprintf(err, "quarrion-map: %s: no such save file\n", path);
        return false;
    }
    if (!readSaveFile(path, &s_Image)) {
        std::fprintf(err, "quarrion-map: %s: save file corrupted (not a whole save of any known version)\n",
                     path);
        return false;
    }
    return true;
}

} // namespace

int runSaveInfo(const char* path, std::FILE* out, std::FILE* err) {
    if (!readForTool(path, err)) return 1;
    SlotInfo info;
    fillSlotInfo(s_Image, 0, &info);
    // The tool speaks English, and words the two things a slot only flags.
    std::fprintf(out, "name: %s\n", info.legacy ? "Legacy World (v1)" : info.worldName);
    std::fprintf(out, "mode: %s\n", info.gameMode ? "creative" : "survival");
    std::fprintf(out, "seed: %u\n", info.seed);
    std::fprintf(out, "width: %d\n", info.worldWidth);
    std::fprintf(out, "version: %d%s\n", info.version, s_Image.kind == SAVE_KIND_LEGACY ? " (legacy)" : "");
    std::fprintf(out, "saved: %s\n", info.timeUnknown ? "Unknown" : info.timeText);
    std::fprintf(out, "health: %.1f\n", double(info.health));
    std::fprintf(out, "position: %.2f, %.2f\n", double(info.x), double(info.y));
    std::fprintf(out, "changes: %d\n", info.changeCount);
    std::fprintf(out, "cheats: %s\n", info.cheats ? "on" : "off");
    std::fprintf(out, "keep inventory: %s\n", info.keepInventory ? "on" : "off");
    return 0;
}

int runSaveMap(const char* path, const char* pngPath, std::FILE* err) {
    if (!readForTool(path, err)) return 1;
    rebuildWorldFromImage(s_Image);
    buildWorldMapImage(s_MapPixels);
    if (!platformWritePngRGBA(pngPath, s_MapPixels, g_CurWorldWidth, WORLD_HEIGHT)) {
        std::fprintf(err, "quarrion-map: cannot write %s: %s\n", pngPath,
                     platformErrorText(platformPngWriteError()));
        return 1;
    }
    return 0;
}

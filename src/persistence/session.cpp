// session.cpp — starting a new world cleanly, and saving or loading the active slot.
#include "persistence/session.h"

#include "core/app_state.h"
#include "core/utf8.h"
#include "net/lan_game.h"
#include "mobs/mobs.h"
#include "persistence/save_slots.h"
#include "player/health.h"
#include "world/blocks.h"
#include "world/worldgen.h"

int worldWidthForSizeIndex(int sizeIndex) {
    switch (sizeIndex) {
        case 0: return 256;
        case 2: return 1024;
        default: return 512;
    }
}

// A new world in memory, entered in survival or creative mode; nothing is saved yet. Both
// records start fresh: nothing of the world played before it in this run is inherited
// (achievements lock, tutorial, bag, cursor, hunger, the survival clock, the hand's slot).
static void enterNewWorld(const char* name, int creative, uint32_t seed, int sizeIndex) {
    resetWorldRecord();
    resetSessionRecord();
    g_CurWorldWidth = worldWidthForSizeIndex(sizeIndex);
    copyUtf8Truncated(g_CurrentWorldName, sizeof g_CurrentWorldName, name);
    g_CurrentMode = creative ? 1 : 0;
    g_WorldCheatsEnabled = creative ? 1 : 0;
    generateWorld(seed);
    spawnInitialSlimes();

    int column = g_CurWorldWidth / 2;
    resetPlayerForNewWorld(float(column), float(getSurfaceHeight(column, seed) + 2));
}

void startNewWorld(int slot, const char* name, int creative, uint32_t seed, int sizeIndex) {
    g_ActiveSaveSlot = slot;
    enterNewWorld(name, creative, seed, sizeIndex);
    g_LanWorldFromHost = 0;
    g_WorldIsSaveable = true;
    saveWorldSlot(slot);
}

void startScratchWorld(const char* name) {
    enterNewWorld(name, 0, 1337, 1);
    g_WorldIsSaveable = false;
}

bool saveActiveWorldFromKey() {
    return saveWorldSlot(g_ActiveSaveSlot);
}

bool loadActiveWorldFromKey(const char* legacyWorldName) {
    return loadWorldSlot(g_ActiveSaveSlot, legacyWorldName);
}

bool saveActiveWorldOnClose() {
    if (!g_WorldIsSaveable || lanWorldBelongsToHost()) return true;
    return saveWorldSlot(g_ActiveSaveSlot);
}

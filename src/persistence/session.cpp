// session.cpp — starting a new world cleanly, and saving or loading the active slot.
#include "persistence/session.h"

#include "core/app_state.h"
#include "core/utf8.h"
#include "net/lan_game.h"
#include "environment/clock_weather.h"
#include "items/achievements.h"
#include "items/inventory.h"
#include "mobs/combat.h"
#include "world/effects.h"
#include "mobs/mobs.h"
#include "persistence/save_slots.h"
#include "player/health.h"
#include "player/interaction.h"
#include "player/physics.h"
#include "player/player.h"
#include "world/blocks.h"
#include "world/upkeep.h"
#include "world/worldgen.h"

int worldWidthForSizeIndex(int sizeIndex) {
    switch (sizeIndex) {
        case 0: return 256;
        case 2: return 1024;
        default: return 512;
    }
}

void resetWorldRecord() {
    clearEffectPools();
    initMobs();
    clearPlayerProjectiles();
    resetCombatTimers();
    g_WorldTime = 1.0f / 3.0f;
}

void resetSessionRecord() {
    resetProgressForNewWorld();
    setKeepInventory(false);
    g_SurvivalTime = 0.0f; // the survival clock and its score start again with the world
    clearInventory();
    g_UsePressSpent = 0; // no press of the old world waits to be let go
}

// A new world in memory, entered in survival or creative mode; nothing is saved yet.
static void enterNewWorld(const char* name, int creative, uint32_t seed, int sizeIndex) {
    g_CurWorldWidth = worldWidthForSizeIndex(sizeIndex);
    copyUtf8Truncated(g_CurrentWorldName, sizeof g_CurrentWorldName, name);
    g_Seed = seed;
    generateWorld(seed);
    resetWorldRecord();
    spawnInitialSlimes();

    // A new world starts with its own progress: nothing inherited from the world played
    // before it in this run (achievements lock, tutorial, offhand, cursor, hunger).
    g_CurrentMode = creative ? 1 : 0;
    g_WorldCheatsEnabled = creative ? 1 : 0;
    if (!creative) g_IsCreativeFlying = 0;
    resetSessionRecord();

    int column = g_CurWorldWidth / 2;
    resetPlayerForNewWorld(float(column), float(getSurfaceHeight(column, seed) + 2));
    if (g_CurrentMode == 1) g_ActiveSlot = 0;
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

void saveActiveWorldOnClose() {
    if (g_WorldIsSaveable && !lanWorldBelongsToHost()) saveWorldSlot(g_ActiveSaveSlot);
}

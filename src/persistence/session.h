// session.h — entering a world: making a new one in a slot, and the save and load entry
// points of the keys and the window close.
#pragma once

#include <cstdint>

// Makes a fresh world (size index 0: 256, 2: 1024, else 512 columns), enters it in
// survival or creative mode, and saves it into the slot at once.
void startNewWorld(int slot, const char* name, int creative, uint32_t seed, int sizeIndex);
// A fresh, unsaved world that no slot owns (a LAN client's before the host's arrives).
void startScratchWorld(const char* name);
// F5: saves the active slot (when the world may be saved) and reports the outcome.
bool saveActiveWorldFromKey();
// F9: loads the active slot (a legacy world is named `legacyWorldName`, see loadWorldSlot).
bool loadActiveWorldFromKey(const char* legacyWorldName);
// The window is closing: saves the active slot only when a real world is in memory.
void saveActiveWorldOnClose();
// The world width of a size index.
int worldWidthForSizeIndex(int sizeIndex);

// ---- State by lifetime ----------------------------------------------------------------------
// Three records: the world (grids, surface heights, change log, chests, lights, seed, width,
// mode, cheats, clock, weather, effect pools, mobs), the session (player, bag, cursor,
// progress, tutorial, hunger, flight) and the application (window, input, settings,
// language, UI scale: never reset). Start-up, a new world, loading and every test fixture
// reset through these two functions, so a new owner of world or session state adds its reset
// here once.

// The world record beyond what generation or loading writes (generateWorld resets the change
// log, chests and lights with the grids): the effect pools, the mobs and their projectiles,
// the combat timers, and the clock at 08:00. Whoever enters the world sets mode and cheats.
void resetWorldRecord();
// The session record but the body: progress, tutorial and toast, the bag, armour and cursor,
// the keep-inventory rule and the survival clock. The body is placed by whoever enters the
// world (resetPlayerForNewWorld, resetPlayerAtProgramStart, or the save image).
void resetSessionRecord();

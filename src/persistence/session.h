// session.h — entering a world: making a new one in a slot, and the save and load entry
// points of the keys and the window close.
#pragma once

#include <cstdint>

#include "state/records.h" // the records and their resets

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
// False when the world should have been saved and the save failed (reported).
bool saveActiveWorldOnClose();
// The world width of a size index.
int worldWidthForSizeIndex(int sizeIndex);

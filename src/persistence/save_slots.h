// save_slots.h — the four world save slots: the save directory and its migration, saving
// and loading the world in memory, the per-slot summary of the worlds list, deleting a
// slot, and the legacy single-file save.
#pragma once

#include <cstdint>
#include <cstdio>

#include "persistence/save_format.h"

constexpr int SAVE_SLOT_COUNT = 4;

extern int g_ActiveSaveSlot;           // the slot the world in memory belongs to
extern char (&g_CurrentWorldName)[64]; // its name, UTF-8

// Chooses the save directory (APPDATA/Quarrion/saves, else "saves" in the working
// directory) and copies older saves into it without overwriting any. Start-up.
void initSaveSystem();
// The save directory chosen by initSaveSystem (chosen on first use otherwise).
const char* getSaveDirectory();

// Writes the world in memory into the slot (out of 0..3 means 0), durably, keeping the
// last three good files as ".bak", ".bak2" and ".bak3" (newest first; a damaged file is
// kept as ".corrupt"); slot 0 also writes the legacy backup. Shows the result. False, with
// the old file untouched, when the world may not be saved (the world behind the menus) or
// the disk failed.
bool saveWorldSlot(int slot);
// The same save for the autosave timer: a success shows the small "Autosaved" notice only
// when no other banner is up; a failure says so as F5 does.
bool autosaveWorldSlot(int slot);
// Tests: stamps every save with this second (0: the system clock again).
void setSaveClock(int64_t fixedSeconds);
// Counts every successful save and load: the autosave timer starts again when it moves.
uint32_t slotActivitySerial();
// Replaces the world in memory by the slot's, only once the whole file is read and checked;
// a damaged slot is restored from its backup. False (world untouched) when nothing loads.
// A legacy (v1) world has no name of its own: it takes `legacyWorldName` (the caller's words,
// in the player's language) and is saved in the current format under it.
bool loadWorldSlot(int slot, const char* legacyWorldName);
// Whether a load has put up its banner since the last call (and forgets it): the welcome of
// the first entry into play must not cover it.
bool takeSlotLoadBanner();
// The slot's summary (a damaged slot whose backup reads shows the backup's world); false
// (exists = 0) when the slot holds no readable world. Only reads, and only the header and
// the body's counts: cheap enough for every frame.
bool getSlotInfo(int slot, SlotInfo* out);
// Opens the first of the slot's paths that exists for binary reading; path receives it.
// A savegame.bin counts only when the legacy build wrote it. Null when there is none.
std::FILE* openSlotFileForReading(int slot, char path[512]);
// The summary of the newest backup of the slot that reads (header and counts: the list's
// "Restore backup" button asks every frame); false when the slot has none.
bool getSlotBackupInfo(int slot, SlotInfo* out);
// The generations kept beside a slot (".bak", ".bak2", ".bak3", newest place first) whose
// whole file reads, checksum too: what "Restore backup" offers. Returns how many.
constexpr int SLOT_GENERATION_COUNT = 3;
struct SlotGeneration {
    int generation; // 1..3: ".bak", ".bak2", ".bak3"
    SlotInfo info;  // save time, play position, world name
};
int listSlotGenerations(int slot, SlotGeneration out[SLOT_GENERATION_COUNT]);
// Puts a generation back in the slot's place; the current file takes the generation's place
// (or, when it does not read, goes aside as ".corrupt"/".corruptN"). Reported either way;
// false with nothing changed when the generation no longer reads or the disk refused.
bool restoreSlotGeneration(int slot, int generation);
// restoreSlotGeneration of the newest generation that reads; false when there is none.
bool restoreSlotBackup(int slot);
// Moves every file of the slot (its generations and map too) into a folder of its own in
// "trash/" of the data folder, which keeps the last TRASH_KEEP deleted worlds; the active
// slot's world becomes unsaveable until another is loaded or created. False (reported) when
// not every file could be moved; what stayed is untouched.
constexpr int TRASH_KEEP = 8;
bool deleteWorldSlot(int slot);
// Brings the last deleted world back into its slot; false when the slot holds another
// world by now or the trash entry is gone.
bool undoLastDelete();
// Start-up: removes the temporaries a crash left beside the slots and the settings.
void removeStaleTemporaries();

// ---- Between the game and the byte image ---------------------------------------------------

// Fills the image from the world in memory (the cursor stack goes back first).
void captureWorldToImage(SaveImage* image);
// Replaces the world in memory by a checked image (regenerates, replays the log, restores
// player, inventory, chests and lights).
void applyImageToWorld(const SaveImage& image);
// The world part of an image alone: regenerates from the seed at the stored width and
// replays the change log, chests and switched-off lights (the map tool draws this).
void rebuildWorldFromImage(const SaveImage& image);
// Reads a save file at any path with the game's own checks. False when it is missing or
// damaged.
bool readSaveFile(const char* path, SaveImage* image);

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
// Counts every successful save and load: the autosave timer starts again when it moves.
uint32_t slotActivitySerial();
// Replaces the world in memory by the slot's, only once the whole file is read and checked;
// a damaged slot is restored from its backup. False (world untouched) when nothing loads.
// A legacy (v1) world has no name of its own: it takes `legacyWorldName` (the caller's words,
// in the player's language) and is saved in the current format under it.
bool loadWorldSlot(int slot, const char* legacyWorldName);
// The slot's summary (a damaged slot whose backup reads shows the backup's world); false
// (exists = 0) when the slot holds no readable world. Only reads, and only the header and
// the body's counts: cheap enough for every frame.
bool getSlotInfo(int slot, SlotInfo* out);
// Opens the first of the slot's paths that exists for binary reading; path receives it.
// A savegame.bin counts only when the legacy build wrote it. Null when there is none.
std::FILE* openSlotFileForReading(int slot, char path[512]);
// The summary of the newest backup of the slot that reads (its save time tells the player
// which world comes back); false when the slot has none.
bool getSlotBackupInfo(int slot, SlotInfo* out);
// Puts the newest good backup back in the slot's place; the current file is never deleted
// but kept as ".corrupt" (or the next free ".corruptN"). False, with nothing changed, when
// there is no good backup or the current file could not be kept.
bool restoreSlotBackup(int slot);
// Deletes every file of the slot (its backups too); the active slot's world becomes
// unsaveable until another is loaded or created.
void deleteWorldSlot(int slot);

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

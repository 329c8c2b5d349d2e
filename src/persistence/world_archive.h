// world_archive.h — managing worlds beyond playing and deleting them: copying a world into a
// free slot, renaming it, and one-file archives of a world (its slot file, its generations and
// its map side file) that the game exports into "Exports/" of the data folder and imports
// into a free slot.
//
// An archive ("*.qworld") is "QWORLD1\n", a u32 count of files, then per file its name (u8
// length and the bytes), its u32 size, its u32 CRC-32 and its bytes, and last a u32 CRC-32 of
// everything before it (little-endian throughout). The names are the slot's own file names
// without "world_slot_N" (".bin", ".bin.bak", ".bin.bak2", ".bin.bak3", ".map"): anything
// else is a path outside the slot and the whole archive is refused, as is a damaged or
// oversized one or one whose world does not read.
#pragma once

#include <cstddef>
#include <cstdint>

enum WorldManageResult : int {
    WORLD_MANAGE_OK = 0,
    WORLD_MANAGE_NO_WORLD,     // the slot holds no world that reads
    WORLD_MANAGE_SLOT_TAKEN,   // the target slot is not free
    WORLD_MANAGE_NO_FREE_SLOT, // every slot holds a world
    WORLD_MANAGE_BAD_NAME,     // a name of nothing but spaces and invisible characters
    WORLD_MANAGE_UNREADABLE,   // the archive could not be opened or read
    WORLD_MANAGE_DAMAGED,      // not an archive, cut short, a checksum that does not match
    WORLD_MANAGE_TOO_LARGE,    // larger than any world the game writes
    WORLD_MANAGE_OUTSIDE_SLOT, // names a file that is no part of a slot
    WORLD_MANAGE_WRITE_FAILED, // the disk refused; nothing of the target changed
};

constexpr const char* EXPORT_FOLDER = "Exports";
constexpr const char* WORLD_ARCHIVE_SUFFIX = ".qworld";
constexpr int WORLD_ARCHIVE_LIST_MAX = 16; // the import picker lists the newest this many

// Whether the slot holds nothing: no slot file and no generation (a map alone is no world).
bool isSlotFree(int slot);
// The first free slot, -1 when every slot holds a world.
int firstFreeSlot();

// Copies every file of the world in slot `from` into the free slot `to`; the copy is named
// "<name> (2)" (or the next free number) so the list tells the two apart.
WorldManageResult copyWorldSlot(int from, int to);
// Gives the world in the slot a new name (cleaned: valid UTF-8, no control or invisible
// characters, at most 63 bytes); only the slot file changes.
WorldManageResult renameWorldSlot(int slot, const char* name);
// Writes the slot's world as an archive into Exports/; the archive's path (relative to the
// data folder) goes into pathOut.
WorldManageResult exportWorldSlot(int slot, char* pathOut, size_t pathCap);
// Reads the archive at path and, when every check passes, writes its files into the first
// free slot (its number into *slotOut). Nothing is written for a refused archive.
WorldManageResult importWorldArchive(const char* path, int* slotOut);

struct WorldArchiveEntry {
    char path[256];     // relative to the data folder
    char fileName[128]; // as the picker shows it
    char worldName[64]; // the name inside, "" when the archive does not read
    int64_t modified;   // seconds since 1970 UTC
};
// The archives in Exports/, newest first; returns how many (at most cap).
int listWorldArchives(WorldArchiveEntry* out, int cap);

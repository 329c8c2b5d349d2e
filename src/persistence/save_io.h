// save_io.h — the file operations behind every save: whole-file reads, and writes that a
// crash, a power cut or a full disk can never leave half done (platformWriteWholeFile: a
// temporary file, checked writes, a flush to the disk, a rename over the target). Tests
// reach in through one seam that makes the disk fail at a chosen point.
#pragma once

#include <cstddef>
#include <cstdint>

// Reads a file into buf: its first cap bytes at most, their number in *size (no reader
// of the game needs more than the largest file it writes). False when it cannot be read.
bool readWholeFile(const char* path, uint8_t* buf, size_t cap, size_t* size);
// Whether a regular file exists at path.
bool fileExists(const char* path);

// Writes data as the whole new content of path, flushed to the disk before it replaces
// path. False (and path untouched) on any failure. When keepPrevious is set and path
// already holds a file that isGood accepts (null: any file), that file is first kept as
// "<path>.bak" (a hard link, or a copy where the disk has none).
typedef bool (*SaveFileCheck)(const char* path);
bool writeFileDurably(const char* path, const uint8_t* data, size_t size, bool keepPrevious,
                      SaveFileCheck isGood);
// The same whole-or-nothing write without its own flush to the disk: for a file whose loss
// costs nothing (the map's side file, the legacy copy), written right after one that was
// flushed.
bool writeFileUnsynced(const char* path, const uint8_t* data, size_t size);
// Keeps `from` under the new name `to` without touching `from`: a hard link, else a
// durable copy. Never overwrites an existing target. False when nothing was kept.
bool keepFileAs(const char* from, const char* to);
// Copies a file durably; never overwrites an existing target. False when nothing was copied.
bool copyFileNoOverwrite(const char* from, const char* to);
// Renames, and removes, through the same seam (false on failure).
bool renameFile(const char* from, const char* to);
bool removeFile(const char* path);
// The errno of the last write that failed here (0 when none has), for the player's message.
int lastSaveIoError();
// Records the errno of a write made outside these functions (the platform's writer).
void noteSaveIoError(int error);

// ---- The fault seam (tests and benchmarks only) ----------------------------------------

// After `units` more units of work the disk fails: each byte written, each flush, rename
// and removal is one unit. A crash (crash = true) stops everything from that point, as a
// killed process or a power cut would: the byte write in progress lands partly and no
// later operation happens. Otherwise only writes fail (a full disk) and the game goes on
// to clean up. units < 0 switches the fault off.
void setSaveIoFault(long units, bool crash);
// Units of work done since the last setSaveIoFault (to size the fault sweeps of tests).
long saveIoUnitsUsed();

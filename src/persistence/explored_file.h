// explored_file.h — the world map's side file beside a slot, "world_slot_N.map": a small
// versioned run-length bitmap of the explored cells and the map's marks, written with the
// slot through the same durable path and ignored when missing or damaged (a damaged one is
// said in the chat). The slot file itself never changes.
//
// Layout (little-endian): "PAMQ", u32 version, u32 seed, u32 world width, u32 run count N,
// N u32 run lengths over the cells in grid order (x * 128 + y), alternating unexplored and
// explored and starting with unexplored (that first run may be 0); from version 2 the marks:
// u32 1 when a death is marked (else 0), i32 its cell x and y (0 when none), u32 waypoint
// count M (at most 32), then M waypoints of i32 x, i32 y (a cell inside the world), u8 name
// length L (1..32) and L bytes of UTF-8; last a u32 FNV-1a check of every byte before it.
// The runs cover exactly width * 128 cells. Version 1 (no marks) still reads, marks empty.
#pragma once

#include <cstddef>
#include <cstdint>

#include "world/explored.h"

constexpr uint32_t EXPLORED_FILE_VERSION = 2; // what is written; 1 still reads
constexpr size_t EXPLORED_FILE_HEADER = 20;
// The largest marks section, and the largest file: every cell its own run, the fullest
// marks, the header and the check.
constexpr size_t EXPLORED_FILE_MARKS_MAX =
    16 + size_t(MAP_WAYPOINT_COUNT) * (9 + MAP_WAYPOINT_NAME_BYTES - 1);
constexpr size_t EXPLORED_FILE_MAX_BYTES =
    EXPLORED_FILE_HEADER + 4 * (size_t(1024) * 128 + 1) + EXPLORED_FILE_MARKS_MAX + 4;

// Encodes the bitmap (EXPLORED_BYTES layout) and the marks (null: none) of a world; the byte
// count, 0 when cap is short.
size_t encodeExploredFile(const uint8_t* bits, uint32_t seed, int width, uint8_t* out, size_t cap,
                          const MapMarks* marks = nullptr);
// Decodes a file for the world of this seed and width into bits (EXPLORED_BYTES, wholly
// rewritten) and marks (null: not wanted; a version 1 file has none). False, with both
// untouched, for any damage or a file of another world.
bool decodeExploredFile(const uint8_t* data, size_t size, uint32_t seed, int width, uint8_t* bits,
                        MapMarks* marks = nullptr);

// The side file's path for a slot in the save directory.
void exploredFilePath(int slot, char* out, size_t cap);
// Writes the explored area of the world in memory beside the slot; false on a disk failure.
bool saveExploredBesideSlot(int slot);
// Reads the slot's side file into the explored area and its marks; a missing or damaged one
// leaves the map empty and unmarked (false) and changes nothing else; a damaged one says so
// in the chat.
bool loadExploredBesideSlot(int slot);
// Removes the slot's side file (the slot is being deleted).
void deleteExploredBesideSlot(int slot);

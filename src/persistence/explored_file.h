// explored_file.h — the explored area's side file beside a slot, "world_slot_N.map": a small
// versioned run-length bitmap of the explored cells, written with the slot through the same
// durable path and ignored when missing or damaged. The slot file itself never changes.
//
// Layout (little-endian): "PAMQ", u32 version 1, u32 seed, u32 world width, u32 run count N,
// N u32 run lengths over the cells in grid order (x * 128 + y), alternating unexplored and
// explored and starting with unexplored (that first run may be 0), then a u32 FNV-1a check
// of every byte before it. The runs cover exactly width * 128 cells.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t EXPLORED_FILE_VERSION = 1;
constexpr size_t EXPLORED_FILE_HEADER = 20;
// The largest file: every cell its own run, plus the header and the check.
constexpr size_t EXPLORED_FILE_MAX_BYTES = EXPLORED_FILE_HEADER + 4 * (size_t(1024) * 128 + 1) + 4;

// Encodes the bitmap (EXPLORED_BYTES layout) of a world; the byte count, 0 when cap is short.
size_t encodeExploredFile(const uint8_t* bits, uint32_t seed, int width, uint8_t* out, size_t cap);
// Decodes a file for the world of this seed and width into bits (EXPLORED_BYTES, wholly
// rewritten). False, with bits untouched, for any damage or a file of another world.
bool decodeExploredFile(const uint8_t* data, size_t size, uint32_t seed, int width, uint8_t* bits);

// The side file's path for a slot in the save directory.
void exploredFilePath(int slot, char* out, size_t cap);
// Writes the explored area of the world in memory beside the slot; false on a disk failure.
bool saveExploredBesideSlot(int slot);
// Reads the slot's side file into the explored area; a missing or damaged one leaves the
// map empty (false) and changes nothing else.
bool loadExploredBesideSlot(int slot);
// Removes the slot's side file (the slot is being deleted).
void deleteExploredBesideSlot(int slot);

// explored_file.cpp — the run-length side file of the explored area and the map's marks.
#include "persistence/explored_file.h"

#include <cstdio>
#include <cstring>

#include "core/events.h"
#include "persistence/save_io.h"
#include "persistence/save_slots.h"
#include "world/blocks.h"
#include "world/explored.h"
#include "world/worldgen.h"

namespace {

const uint8_t s_Magic[4] = {'P', 'A', 'M', 'Q'};

// The decoder fills s_DecodedBits and s_DecodedMarks first and copies them out only after every
// check has passed, so a refused file leaves the caller's map as it was. Being static, these
// buffers allow one encode or decode at a time.
uint8_t s_FileBuffer[EXPLORED_FILE_MAX_BYTES];
uint8_t s_DecodedBits[EXPLORED_BYTES];
MapMarks s_DecodedMarks;

// Shifting byte by byte stores the low byte first whatever the machine's own byte order; getU32 is
// the exact reverse.
void putU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
uint32_t getU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// 32-bit FNV-1a; the unsigned multiplication is meant to wrap. It detects damage to the file.
uint32_t fnv1a(const uint8_t* data, size_t size) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    return h;
}

// Bits run from the lowest upwards within a byte: cell 10 is bit 2 of byte 1.
bool bitAt(const uint8_t* bits, uint32_t cell) {
    return (bits[cell >> 3] >> (cell & 7)) & 1u;
}

bool isWorldWidth(int width) {
    return width == 256 || width == 512 || width == 1024;
}

bool isCellOf(int width, int32_t x, int32_t y) {
    return x >= 0 && x < width && y >= 0 && y < WORLD_HEIGHT;
}

// The marks after the runs; at + the section's size, or 0 when cap is short.
size_t encodeMarks(const MapMarks* marks, uint8_t* out, size_t at, size_t cap) {
    // Null marks still produce the 16-byte section head, with no death and a count of zero.
    static const MapMarks s_None = {};
    const MapMarks& m = marks ? *marks : s_None;
    if (at + 16 > cap) return 0;
    putU32(out + at, m.hasDeath ? 1u : 0u);
    // Without a death the coordinates are written as zero, because decodeMarks refuses any others.
    putU32(out + at + 4, uint32_t(m.hasDeath ? m.deathX : 0));
    putU32(out + at + 8, uint32_t(m.hasDeath ? m.deathY : 0));
    putU32(out + at + 12, uint32_t(m.count));
    at += 16;
    for (int i = 0; i < m.count; ++i) {
        const MapWaypoint& w = m.waypoints[i];
        size_t length = std::strlen(w.name);
        // Each waypoint takes 9 bytes (x, y and a length byte) plus its name, stored without a
        // terminator.
        if (at + 9 + length > cap) return 0;
        putU32(out + at, uint32_t(w.x));
        putU32(out + at + 4, uint32_t(w.y));
        out[at + 8] = uint8_t(length);
        std::memcpy(out + at + 9, w.name, length);
        at += 9 + length;
    }
    return at;
}

// Reads the marks from data[at..end) into out; false for any mark that is not one this
// world can hold, or bytes left over.
bool decodeMarks(const uint8_t* data, size_t at, size_t end, int width, MapMarks* out) {
    std::memset(out, 0, sizeof *out);
    // The subtraction is unsigned, so the caller must ensure that at does not exceed end.
    if (end - at < 16) return false;
    uint32_t death = getU32(data + at), count = getU32(data + at + 12);
    int32_t dx = int32_t(getU32(data + at + 4)), dy = int32_t(getU32(data + at + 8));
    if (death > 1 || (death == 1 && !isCellOf(width, dx, dy)) || (death == 0 && (dx || dy))) return false;
    // Checked before the loop, since count decides how far out->waypoints is indexed.
    if (count > uint32_t(MAP_WAYPOINT_COUNT)) return false;
    out->hasDeath = death == 1;
    out->deathX = dx;
    out->deathY = dy;
    at += 16;
    for (uint32_t i = 0; i < count; ++i) {
        if (end - at < 9) return false;
        MapWaypoint& w = out->waypoints[i];
        int32_t x = int32_t(getU32(data + at)), y = int32_t(getU32(data + at + 4));
        size_t length = data[at + 8];
        // The name must leave room for its terminator, which the memset above has already
        // supplied. Subtracting 9 cannot wrap, as at least 9 bytes were found to remain.
        if (!isCellOf(width, x, y) || length == 0 || length >= sizeof w.name || end - at - 9 < length ||
            std::memchr(data + at + 9, 0, length) != nullptr) // a name is its length, no shorter
            return false;
        w.x = x;
        w.y = y;
        std::memcpy(w.name, data + at + 9, length);
        if (!isValidWaypointName(w.name)) return false;
        at += 9 + length;
    }
    out->count = int(count);
    return at == end;
}

} // namespace

// Writes the runs, then the marks, then the header once the number of runs is known, and last a
// checksum over everything before it. Returns the file's size, or 0 for an unsupported width or
// too little room; out may then be partly written.
size_t encodeExploredFile(const uint8_t* bits, uint32_t seed, int width, uint8_t* out, size_t cap,
                          const MapMarks* marks) {
    if (!isWorldWidth(width) || cap < EXPLORED_FILE_HEADER + 8) return 0;
    // Column x's bits start at byte x * 16, so cell c = x * 128 + y is bit c of the bitmap.
    const uint32_t cells = uint32_t(width) * WORLD_HEIGHT;
    size_t at = EXPLORED_FILE_HEADER;
    uint32_t runs = 0, run = 0;
    bool current = false; // the first run counts unexplored cells
    // Goes one step past the last cell to write out the final run; testing ending first keeps
    // bitAt from reading that extra cell. An untouched world 256 wide gives a single run of 32768,
    // while one whose first cell is explored starts with a run of 0.
    for (uint32_t c = 0; c <= cells; ++c) {
        bool ending = c == cells;
        if (!ending && bitAt(bits, c) == current) {
            ++run;
            continue;
        }
        if (at + 4 + 4 > cap) return 0;
        putU32(out + at, run);
        at += 4;
        ++runs;
        current = !current;
        // Cell c did not match the old run, so it is already the first of the new one.
        run = 1;
    }
    at = encodeMarks(marks, out, at, cap);
    if (at == 0 || at + 4 > cap) return 0;
    std::memcpy(out, s_Magic, 4);
    putU32(out + 4, EXPLORED_FILE_VERSION);
    putU32(out + 8, seed);
    putU32(out + 12, uint32_t(width));
    putU32(out + 16, runs);
    putU32(out + at, fnv1a(out, at));
    return at + 4;
}

bool decodeExploredFile(const uint8_t* data, size_t size, uint32_t seed, int width, uint8_t* bits,
                        MapMarks* marks) {
    if (!data || size < EXPLORED_FILE_HEADER + 4 || std::memcmp(data, s_Magic, 4) != 0) return false;
    const uint32_t version = getU32(data + 4);
    if ((version != 1 && version != 2) || getU32(data + 8) != seed) return false;
    if (!isWorldWidth(width) || getU32(data + 12) != uint32_t(width)) return false;
    const uint32_t cells = uint32_t(width) * WORLD_HEIGHT;
    uint32_t runs = getU32(data + 16);
    const size_t marksAt = EXPLORED_FILE_HEADER + size_t(runs) * 4;
    // The most runs possible is one per cell plus an empty first run: 32769 for a width of 256.
    if (runs == 0 || runs > cells + 1 || size < marksAt + 4) return false;
    // Version 1 has no marks section, so the checksum must follow the runs directly.
    if (version == 1 && size != marksAt + 4) return false;
    if (getU32(data + size - 4) != fnv1a(data, size - 4)) return false;
    if (version == 1)
        std::memset(&s_DecodedMarks, 0, sizeof s_DecodedMarks);
    else if (!decodeMarks(data, marksAt, size - 4, width, &s_DecodedMarks))
        return false;
    std::memset(s_DecodedBits, 0, sizeof s_DecodedBits);
    // 64 bits wide, so adding a damaged 32-bit length cannot wrap past the check against cells.
    uint64_t cell = 0;
    for (uint32_t r = 0; r < runs; ++r) {
        uint32_t length = getU32(data + EXPLORED_FILE_HEADER + size_t(r) * 4);
        if (cell + length > cells) return false;
        // Runs alternate starting with unexplored, so the odd-numbered ones set bits.
        if (r & 1u) {
            for (uint64_t c = cell; c < cell + length; ++c) s_DecodedBits[c >> 3] |= uint8_t(1u << (c & 7));
        }
        cell += length;
    }
    if (cell != cells) return false;
    // bits must have room for EXPLORED_BYTES whatever the width; bytes past this world's cells
    // come out zero.
    std::memcpy(bits, s_DecodedBits, EXPLORED_BYTES);
    if (marks) *marks = s_DecodedMarks;
    return true;
}

void exploredFilePath(int slot, char* out, size_t cap) {
    // Saving, loading and deleting all come through here, so each treats a slot out of range as
    // slot 0.
    if (slot < 0 || slot >= SAVE_SLOT_COUNT) slot = 0;
    int n = std::snprintf(out, cap, "%s/world_slot_%d.map", getSaveDirectory(), slot);
    if (n < 0 || size_t(n) >= cap) out[0] = 0; // a cut path is never used
}

bool saveExploredBesideSlot(int slot) {
    char path[512];
    exploredFilePath(slot, path, sizeof path);
    size_t size = encodeExploredFile(g_ExploredCells, g_Seed, g_CurWorldWidth, s_FileBuffer,
                                     sizeof s_FileBuffer, &g_ExploredMap.marks);
    return path[0] && size > 0 && writeFileUnsynced(path, s_FileBuffer, size);
}

// g_Seed and g_CurWorldWidth must already describe the loaded world, because a file that disagrees
// with them is refused. An unreadable or absent file clears the area silently; one that fails to
// decode also posts a chat line.
bool loadExploredBesideSlot(int slot) {
    char path[512];
    exploredFilePath(slot, path, sizeof path);
    size_t size = 0;
    // One byte more than the largest good file, so an overlong one is seen as such.
    static uint8_t s_ReadBuffer[EXPLORED_FILE_MAX_BYTES + 1];
    if (!path[0] || !readWholeFile(path, s_ReadBuffer, sizeof s_ReadBuffer, &size)) {
        clearExploredArea();
        return false;
    }
    if (!decodeExploredFile(s_ReadBuffer, size, g_Seed, g_CurWorldWidth, g_ExploredCells,
                            &g_ExploredMap.marks)) {
        // The failed decode left the previous contents in place, so they are cleared here rather
        // than shown over this world.
        clearExploredArea();
        pushMessageEvent(EVENT_CHAT_LINE, MSG_MAP_FILE_DAMAGED);
        return false;
    }
    return true;
}

void deleteExploredBesideSlot(int slot) {
    char path[512];
    exploredFilePath(slot, path, sizeof path);
    if (path[0] && fileExists(path)) removeFile(path);
}

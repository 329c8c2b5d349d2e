// fuzz_explored_map.cpp — the world map's side file under any bytes. The input is sealed
// with its own check first, so the fuzzer reaches the run and mark decoders instead of
// stopping at the checksum; a decoded map never marks a cell past the world's width, and its
// marks are what the map can hold (at most 32 waypoints on cells of the world, with names
// the map may keep), and what it decoded to is written and read back unchanged.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "persistence/explored_file.h"
#include "world/explored.h"

namespace {

uint8_t s_Sealed[EXPLORED_FILE_MAX_BYTES + 4];
uint8_t s_Bits[EXPLORED_BYTES];
uint8_t s_Again[EXPLORED_FILE_MAX_BYTES];
uint8_t s_BitsBack[EXPLORED_BYTES];
MapMarks s_Marks, s_MarksBack;

bool marksFit(const MapMarks& m, int width) {
    if (m.count < 0 || m.count > MAP_WAYPOINT_COUNT) return false;
    if (m.hasDeath && (m.deathX < 0 || m.deathX >= width || m.deathY < 0 || m.deathY >= WORLD_HEIGHT))
        return false;
    for (int i = 0; i < m.count; ++i) {
        const MapWaypoint& w = m.waypoints[i];
        if (w.x < 0 || w.x >= width || w.y < 0 || w.y >= WORLD_HEIGHT) return false;
        if (std::memchr(w.name, 0, sizeof w.name) == nullptr || !isValidWaypointName(w.name)) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > EXPLORED_FILE_MAX_BYTES) return 0;
    std::memcpy(s_Sealed, data, size);
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    for (int i = 0; i < 4; ++i) s_Sealed[size + i] = uint8_t(h >> (8 * i));
    std::memset(s_Bits, 0, sizeof s_Bits);
    for (int width : {256, 1024}) {
        if (!decodeExploredFile(s_Sealed, size + 4, 1337, width, s_Bits, &s_Marks)) continue;
        for (size_t i = size_t(width) * EXPLORED_COLUMN_BYTES; i < sizeof s_Bits; ++i)
            if (s_Bits[i]) std::abort();
        if (!marksFit(s_Marks, width)) std::abort();
        // What it decoded to is written and read back unchanged.
        size_t again = encodeExploredFile(s_Bits, 1337, width, s_Again, sizeof s_Again, &s_Marks);
        if (again == 0 || !decodeExploredFile(s_Again, again, 1337, width, s_BitsBack, &s_MarksBack) ||
            std::memcmp(s_Bits, s_BitsBack, sizeof s_Bits) != 0 ||
            std::memcmp(&s_Marks, &s_MarksBack, sizeof s_Marks) != 0)
            std::abort();
    }
    return 0;
}

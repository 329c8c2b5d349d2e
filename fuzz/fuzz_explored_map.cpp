// fuzz_explored_map.cpp — the explored-area side file under any bytes. The input is sealed
// with its own check first, so the fuzzer reaches the run decoder instead of stopping at
// the checksum; a decoded map never marks a cell past the world's width.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "persistence/explored_file.h"
#include "world/explored.h"

namespace {

uint8_t s_Sealed[EXPLORED_FILE_MAX_BYTES + 4];
uint8_t s_Bits[EXPLORED_BYTES];

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > EXPLORED_FILE_MAX_BYTES) return 0;
    std::memcpy(s_Sealed, data, size);
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    for (int i = 0; i < 4; ++i) s_Sealed[size + i] = uint8_t(h >> (8 * i));
    std::memset(s_Bits, 0, sizeof s_Bits);
    for (int width : {256, 1024}) {
        if (!decodeExploredFile(s_Sealed, size + 4, 1337, width, s_Bits)) continue;
        for (size_t i = size_t(width) * EXPLORED_COLUMN_BYTES; i < sizeof s_Bits; ++i)
            if (s_Bits[i]) std::abort();
    }
    return 0;
}

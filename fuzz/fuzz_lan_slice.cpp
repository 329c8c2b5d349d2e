// fuzz_lan_slice.cpp — the world slice decoder under any payload: it writes at most the
// 32 columns it was given room for and only accepts exactly n x 256 decoded bytes.
#include "lan_fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > LAN_MAX_RX_PAYLOAD) return 0;
    uint8_t front[LAN_SLICE_COLUMNS * LAN_COLUMN_CELLS], wall[LAN_SLICE_COLUMNS * LAN_COLUMN_CELLS];
    LanSliceHeader h;
    if (!decodeLanSlice(data, int(size), 1024, &h, front, wall)) return 0;
    if (h.columnCount < 1 || h.columnCount > 32 || h.firstColumn + h.columnCount > 1024) std::abort();
    return 0;
}

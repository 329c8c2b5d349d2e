// fuzz_slot_summary.cpp — the worlds list's summary of a slot file, under any bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "persistence/save_format.h"
#include "ui/language.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SaveImage s_Image;
    bool legacyName = size > 0 && (data[0] & 1);
    g_CurrentLanguage = size > 1 && (data[1] & 1); // both languages' texts
    if (parseSaveImage(data, size, legacyName, &s_Image) != SAVE_PARSE_OK) return 0;
    SlotInfo info;
    fillSlotInfo(s_Image, 2, &info);
    // Every text is terminated inside its field and every number the list prints is sane.
    if (!std::memchr(info.worldName, 0, sizeof info.worldName) ||
        !std::memchr(info.timeText, 0, sizeof info.timeText))
        std::abort();
    if (info.worldWidth != 256 && info.worldWidth != 512 && info.worldWidth != 1024) std::abort();
    if (!(info.health > 0) || info.x != info.x || info.y != info.y) std::abort();
    return 0;
}

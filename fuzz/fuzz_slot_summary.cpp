// fuzz_slot_summary.cpp — the worlds list's summary of a slot file, under any bytes: its
// header-only reading agrees with the loader's, and what it shows is always printable.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "persistence/save_format.h"
#include "core/language.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SaveImage s_Image, s_Header;
    bool legacyName = size > 0 && (data[0] & 1);
    g_CurrentLanguage = size > 1 && (data[1] & 1); // both languages' texts
    // The list's cheap reading accepts exactly what the loader accepts, with the same header.
    SaveParseResult whole = parseSaveImage(data, size, legacyName, &s_Image);
    SaveParseResult header = parseSaveHeader(data, size, legacyName, &s_Header);
    if (whole != header) std::abort();
    if (header != SAVE_PARSE_OK) return 0;
    if (std::memcmp(s_Image.name, s_Header.name, sizeof s_Image.name) != 0 || s_Image.seed != s_Header.seed ||
        s_Image.headerChangeCount != s_Header.headerChangeCount || s_Image.kind != s_Header.kind)
        std::abort();
    SlotInfo info;
    fillSlotInfo(s_Header, 2, &info);
    // Every text is terminated inside its field and every number the list prints is sane.
    if (!std::memchr(info.worldName, 0, sizeof info.worldName) ||
        !std::memchr(info.timeText, 0, sizeof info.timeText))
        std::abort();
    if (info.worldWidth != 256 && info.worldWidth != 512 && info.worldWidth != 1024) std::abort();
    if (!(info.health > 0) || info.x != info.x || info.y != info.y) std::abort();
    return 0;
}

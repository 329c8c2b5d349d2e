// world_archive.cpp — copying, renaming, exporting and importing worlds: the files of a slot,
// the archive's bytes and every check an archive from outside must pass before one byte of it
// reaches the saves folder.
#include "persistence/world_archive.h"

#include "core/peer_text.h"
#include "core/utf8.h"
#include "persistence/explored_file.h"
#include "persistence/save_format.h"
#include "persistence/save_io.h"
#include "persistence/save_slots.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace {

constexpr char ARCHIVE_MAGIC[8] = {'Q', 'W', 'O', 'R', 'L', 'D', '1', '\n'};
constexpr int PATH_SIZE = 512;

// The files of a slot, by the part of their name after "world_slot_N"; the slot file first.
constexpr int SLOT_FILE_COUNT = 5;
constexpr const char* const SLOT_FILE_SUFFIXES[SLOT_FILE_COUNT] = {".bin", ".bin.bak", ".bin.bak2",
                                                                   ".bin.bak3", ".map"};
constexpr int MAP_FILE = SLOT_FILE_COUNT - 1;
// A map side file: a header and one run a cell at worst.
constexpr size_t MAX_MAP_FILE_BYTES = 64 + size_t(SAVE_MAX_WIDTH) * SAVE_WORLD_ROWS * 4 + 8;
constexpr size_t MAX_ARCHIVE_BYTES = sizeof ARCHIVE_MAGIC + 4 + SLOT_FILE_COUNT * (1 + 16 + 4 + 4) +
                                     4 * SAVE_MAX_FILE_BYTES + MAX_MAP_FILE_BYTES + 4;

size_t maxFileBytes(int file) {
    return file == MAP_FILE ? MAX_MAP_FILE_BYTES : SAVE_MAX_FILE_BYTES;
}

// The files of one slot in memory: what a copy, an export or an import moves.
struct SlotFiles {
    bool present[SLOT_FILE_COUNT];
    size_t size[SLOT_FILE_COUNT];
    uint8_t bytes[SLOT_FILE_COUNT][SAVE_MAX_FILE_BYTES > MAX_MAP_FILE_BYTES ? SAVE_MAX_FILE_BYTES + 1
                                                                            : MAX_MAP_FILE_BYTES + 1];
};
SlotFiles s_Files;
uint8_t s_Archive[MAX_ARCHIVE_BYTES + 1];
SaveImage s_Image;

bool validSlot(int slot) {
    return slot >= 0 && slot < SAVE_SLOT_COUNT;
}

void slotFilePath(int slot, int file, char* out) {
    std::snprintf(out, PATH_SIZE, "%s/world_slot_%d%s", getSaveDirectory(), slot, SLOT_FILE_SUFFIXES[file]);
}

int fileOfSuffix(const char* suffix) {
    for (int f = 0; f < SLOT_FILE_COUNT; ++f)
        if (std::strcmp(SLOT_FILE_SUFFIXES[f], suffix) == 0) return f;
    return -1;
}

// Reads every file the slot has; false when one that exists cannot be read whole.
bool readSlotFiles(int slot) {
    for (int f = 0; f < SLOT_FILE_COUNT; ++f) {
        char path[PATH_SIZE];
        slotFilePath(slot, f, path);
        s_Files.present[f] = fileExists(path);
        s_Files.size[f] = 0;
        if (!s_Files.present[f]) continue;
        if (!readWholeFile(path, s_Files.bytes[f], maxFileBytes(f) + 1, &s_Files.size[f]) ||
            s_Files.size[f] > maxFileBytes(f))
            return false;
    }
    return true;
}

// Whether the slot file in memory is a world that reads (its image in s_Image).
bool slotFileReads() {
    return s_Files.present[0] &&
           parseSaveImage(s_Files.bytes[0], s_Files.size[0], false, &s_Image) == SAVE_PARSE_OK &&
           saveChecksumMatches(s_Files.bytes[0], s_Files.size[0]);
}

// Rewrites the slot file in memory from s_Image (a new name, say).
bool rewriteSlotFile() {
    size_t size = writeSaveImage(s_Image, s_Files.bytes[0], sizeof s_Files.bytes[0]);
    s_Files.size[0] = size;
    return size > 0;
}

// Writes the files in memory into the free slot: the generations and the map first, the slot
// file last, so the slot shows as a world only once everything is there. On a failure the
// files written so far are removed again (this call made them) and the slot stays free.
bool writeSlotFiles(int slot) {
    bool written[SLOT_FILE_COUNT] = {};
    for (int step = 0; step < SLOT_FILE_COUNT; ++step) {
        int f = (step + 1) % SLOT_FILE_COUNT; // 1, 2, 3, 4, then 0
        if (!s_Files.present[f]) continue;
        char path[PATH_SIZE];
        slotFilePath(slot, f, path);
        if (!writeFileDurably(path, s_Files.bytes[f], s_Files.size[f], false, nullptr)) {
            for (int g = 0; g < SLOT_FILE_COUNT; ++g) {
                if (!written[g]) continue;
                slotFilePath(slot, g, path);
                removeFile(path);
            }
            return false;
        }
        written[f] = true;
    }
    return true;
}

// The world's new name, cleaned; false when nothing visible is left.
bool cleanWorldName(const char* name, char out[SAVE_NAME_SIZE]) {
    cleanPeerText(out, SAVE_NAME_SIZE, name ? name : "", true);
    const char* p = out;
    while (*p == ' ') ++p;
    return *p != 0;
}

// "<name> (n)", cut at a character boundary so it fits the name field.
void numberedName(const char* name, int n, char out[SAVE_NAME_SIZE]) {
    char suffix[16];
    int suffixLength = std::snprintf(suffix, sizeof suffix, " (%d)", n);
    size_t room = size_t(SAVE_NAME_SIZE - 1 - suffixLength);
    size_t keep = utf8BoundaryAtOrBefore(name, std::min(std::strlen(name), room));
    std::memcpy(out, name, keep);
    std::memcpy(out + keep, suffix, size_t(suffixLength) + 1);
}

// Whether a world in another slot already has the name.
bool nameTaken(const char* name, int exceptSlot) {
    for (int slot = 0; slot < SAVE_SLOT_COUNT; ++slot) {
        SlotInfo info;
        if (slot != exceptSlot && getSlotInfo(slot, &info) && std::strcmp(info.worldName, name) == 0)
            return true;
    }
    return false;
}

// ---- The archive's bytes ------------------------------------------------------------------

void putU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
uint32_t getU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

size_t packArchive() {
    size_t at = 0;
    std::memcpy(s_Archive, ARCHIVE_MAGIC, sizeof ARCHIVE_MAGIC);
    at += sizeof ARCHIVE_MAGIC;
    uint32_t count = 0;
    for (bool present : s_Files.present) count += present ? 1u : 0u;
    putU32(s_Archive + at, count);
    at += 4;
    for (int f = 0; f < SLOT_FILE_COUNT; ++f) {
        if (!s_Files.present[f]) continue;
        size_t nameLength = std::strlen(SLOT_FILE_SUFFIXES[f]);
        s_Archive[at++] = uint8_t(nameLength);
        std::memcpy(s_Archive + at, SLOT_FILE_SUFFIXES[f], nameLength);
        at += nameLength;
        putU32(s_Archive + at, uint32_t(s_Files.size[f]));
        putU32(s_Archive + at + 4, crc32Of(s_Files.bytes[f], s_Files.size[f]));
        at += 8;
        std::memcpy(s_Archive + at, s_Files.bytes[f], s_Files.size[f]);
        at += s_Files.size[f];
    }
    putU32(s_Archive + at, crc32Of(s_Archive, at));
    return at + 4;
}

// Checks an archive of `size` bytes in s_Archive and unpacks it into s_Files.
WorldManageResult unpackArchive(size_t size) {
    if (size > MAX_ARCHIVE_BYTES) return WORLD_MANAGE_TOO_LARGE;
    if (size < sizeof ARCHIVE_MAGIC + 8 || std::memcmp(s_Archive, ARCHIVE_MAGIC, sizeof ARCHIVE_MAGIC) != 0)
        return WORLD_MANAGE_DAMAGED;
    if (crc32Of(s_Archive, size - 4) != getU32(s_Archive + size - 4)) return WORLD_MANAGE_DAMAGED;
    const size_t end = size - 4;
    size_t at = sizeof ARCHIVE_MAGIC;
    uint32_t count = getU32(s_Archive + at);
    at += 4;
    if (count == 0 || count > SLOT_FILE_COUNT) return WORLD_MANAGE_DAMAGED;
    std::memset(s_Files.present, 0, sizeof s_Files.present);
    for (uint32_t i = 0; i < count; ++i) {
        if (at + 1 > end) return WORLD_MANAGE_DAMAGED;
        size_t nameLength = s_Archive[at++];
        if (at + nameLength + 8 > end) return WORLD_MANAGE_DAMAGED;
        char name[256];
        std::memcpy(name, s_Archive + at, nameLength);
        name[nameLength] = 0;
        at += nameLength;
        int f = std::memchr(name, 0, nameLength) ? -1 : fileOfSuffix(name);
        if (f < 0) return WORLD_MANAGE_OUTSIDE_SLOT; // "../x", "/etc/x", "a/b", an unknown file
        size_t fileSize = getU32(s_Archive + at);
        uint32_t crc = getU32(s_Archive + at + 4);
        at += 8;
        if (s_Files.present[f] || fileSize > maxFileBytes(f)) return WORLD_MANAGE_DAMAGED;
        if (fileSize > end - at || crc32Of(s_Archive + at, fileSize) != crc) return WORLD_MANAGE_DAMAGED;
        s_Files.present[f] = true;
        s_Files.size[f] = fileSize;
        std::memcpy(s_Files.bytes[f], s_Archive + at, fileSize);
        at += fileSize;
    }
    if (at != end) return WORLD_MANAGE_DAMAGED;
    return slotFileReads() ? WORLD_MANAGE_OK : WORLD_MANAGE_DAMAGED;
}

// A file name of the world's name: letters and digits of ASCII, the rest as '_'.
void archiveBaseName(const char* worldName, char* out, size_t cap) {
    size_t n = 0;
    for (const char* p = worldName; *p && n + 1 < cap && n < 40; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (plain || (n > 0 && out[n - 1] != '_')) out[n++] = plain ? char(c) : '_';
    }
    while (n > 0 && out[n - 1] == '_') --n;
    if (n == 0) n = size_t(std::snprintf(out, cap, "world"));
    out[n] = 0;
}

} // namespace

bool isSlotFree(int slot) {
    if (!validSlot(slot)) return false;
    for (int f = 0; f < MAP_FILE; ++f) {
        char path[PATH_SIZE];
        slotFilePath(slot, f, path);
        if (fileExists(path)) return false;
    }
    SlotInfo info;
    return !getSlotInfo(slot, &info); // a slot read from another place (the legacy save) is no free one
}

int firstFreeSlot() {
    for (int slot = 0; slot < SAVE_SLOT_COUNT; ++slot)
        if (isSlotFree(slot)) return slot;
    return -1;
}

WorldManageResult copyWorldSlot(int from, int to) {
    if (!validSlot(from) || !readSlotFiles(from) || !slotFileReads()) return WORLD_MANAGE_NO_WORLD;
    if (!isSlotFree(to)) return WORLD_MANAGE_SLOT_TAKEN;
    char base[SAVE_NAME_SIZE];
    copyUtf8Truncated(base, sizeof base, s_Image.name);
    for (int n = 2; n < 100; ++n) {
        numberedName(base, n, s_Image.name);
        if (!nameTaken(s_Image.name, -1)) break;
    }
    if (!rewriteSlotFile() || !writeSlotFiles(to)) return WORLD_MANAGE_WRITE_FAILED;
    return WORLD_MANAGE_OK;
}

WorldManageResult renameWorldSlot(int slot, const char* name) {
    char clean[SAVE_NAME_SIZE];
    if (!cleanWorldName(name, clean)) return WORLD_MANAGE_BAD_NAME;
    if (!validSlot(slot) || !readSlotFiles(slot) || !slotFileReads()) return WORLD_MANAGE_NO_WORLD;
    std::memcpy(s_Image.name, clean, sizeof clean);
    char path[PATH_SIZE];
    slotFilePath(slot, 0, path);
    if (!rewriteSlotFile() || !writeFileDurably(path, s_Files.bytes[0], s_Files.size[0], false, nullptr))
        return WORLD_MANAGE_WRITE_FAILED;
    return WORLD_MANAGE_OK;
}

WorldManageResult exportWorldSlot(int slot, char* pathOut, size_t pathCap) {
    if (!validSlot(slot) || !readSlotFiles(slot) || !slotFileReads()) return WORLD_MANAGE_NO_WORLD;
    std::error_code error;
    std::filesystem::create_directories(EXPORT_FOLDER, error);
    char base[48], stamp[32], path[PATH_SIZE];
    archiveBaseName(s_Image.name, base, sizeof base);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::snprintf(path, sizeof path, "%s/%s-%s%s", EXPORT_FOLDER, base, stamp, WORLD_ARCHIVE_SUFFIX);
    for (int n = 2; fileExists(path) && n < 100; ++n) // two exports in one second
        std::snprintf(path, sizeof path, "%s/%s-%s-%d%s", EXPORT_FOLDER, base, stamp, n,
                      WORLD_ARCHIVE_SUFFIX);
    size_t size = packArchive();
    if (!writeFileDurably(path, s_Archive, size, false, nullptr)) return WORLD_MANAGE_WRITE_FAILED;
    if (pathOut && pathCap) copyUtf8Truncated(pathOut, pathCap, path);
    return WORLD_MANAGE_OK;
}

WorldManageResult importWorldArchive(const char* path, int* slotOut) {
    size_t size = 0;
    if (!path || !readWholeFile(path, s_Archive, sizeof s_Archive, &size)) return WORLD_MANAGE_UNREADABLE;
    WorldManageResult checked = unpackArchive(size);
    if (checked != WORLD_MANAGE_OK) return checked;
    int slot = firstFreeSlot();
    if (slot < 0) return WORLD_MANAGE_NO_FREE_SLOT;
    if (!writeSlotFiles(slot)) return WORLD_MANAGE_WRITE_FAILED;
    if (slotOut) *slotOut = slot;
    return WORLD_MANAGE_OK;
}

int listWorldArchives(WorldArchiveEntry* out, int cap) {
    int n = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(EXPORT_FOLDER, error), end; !error && it != end;
         it.increment(error)) {
        std::string name = it->path().filename().string();
        size_t suffix = std::strlen(WORLD_ARCHIVE_SUFFIX);
        if (!it->is_regular_file(error) || name.size() <= suffix ||
            name.compare(name.size() - suffix, suffix, WORLD_ARCHIVE_SUFFIX) != 0)
            continue;
        WorldArchiveEntry entry{};
        std::snprintf(entry.path, sizeof entry.path, "%s/%s", EXPORT_FOLDER, name.c_str());
        copyUtf8Truncated(entry.fileName, sizeof entry.fileName, name.c_str());
        auto stamp = std::filesystem::last_write_time(it->path(), error);
        entry.modified =
            int64_t(std::chrono::duration_cast<std::chrono::seconds>(stamp.time_since_epoch()).count());
        // The newest first; past cap the oldest drop out.
        int at = n;
        while (at > 0 && out[at - 1].modified < entry.modified) --at;
        if (at >= cap) continue;
        std::memmove(out + at + 1, out + at, sizeof *out * size_t(std::min(n, cap - 1) - at));
        out[at] = entry;
        n = std::min(n + 1, cap);
    }
    for (int i = 0; i < n; ++i) {
        size_t size = 0;
        if (readWholeFile(out[i].path, s_Archive, sizeof s_Archive, &size) &&
            unpackArchive(size) == WORLD_MANAGE_OK)
            copyUtf8Truncated(out[i].worldName, sizeof out[i].worldName, s_Image.name);
    }
    return n;
}

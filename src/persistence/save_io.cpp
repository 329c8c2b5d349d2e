// save_io.cpp — durable whole-file writes and reads for saves and settings, through one
// seam where tests make the disk fail.
#include "persistence/save_io.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/platform.h"

namespace {

long s_FaultUnitsLeft = -1; // -1: no fault planned
bool s_FaultIsCrash;
bool s_Crashed; // a simulated crash happened: nothing reaches the disk any more
long s_UnitsUsed;

// Takes n units of work; returns how many may happen before the fault strikes.
size_t allowUnits(size_t n) {
    if (s_Crashed) return 0;
    size_t allowed = n;
    if (s_FaultUnitsLeft >= 0 && size_t(s_FaultUnitsLeft) < n) allowed = size_t(s_FaultUnitsLeft);
    if (s_FaultUnitsLeft >= 0) s_FaultUnitsLeft -= long(allowed);
    s_UnitsUsed += long(allowed);
    if (allowed < n && s_FaultIsCrash) s_Crashed = true;
    return allowed;
}

// One meta operation (flush, rename, removal): false when the fault strikes it.
bool allowOperation(bool isWrite) {
    if (s_Crashed) return false;
    if (!isWrite && !s_FaultIsCrash && s_FaultUnitsLeft == 0) return true; // a full disk still renames
    return allowUnits(1) == 1;
}

bool writeAll(std::FILE* file, const uint8_t* data, size_t size) {
    size_t allowed = allowUnits(size);
    if (allowed > 0 && std::fwrite(data, 1, allowed, file) != allowed) return false;
    if (allowed < size) {
        std::fflush(file); // the part that landed before the fault stays on the disk
        return false;
    }
    return true;
}

bool syncAndClose(std::FILE* file) {
    bool ok = allowOperation(true) && platformSyncFile(file);
    if (s_Crashed) {
        std::fclose(file); // what was flushed stays; nothing more is done
        return false;
    }
    return std::fclose(file) == 0 && ok;
}

// Writes data into tmpPath and moves it to path.
bool writeThroughTemporary(const char* path, const char* tmpPath, const uint8_t* data, size_t size) {
    if (s_Crashed) return false;
    std::FILE* file = std::fopen(tmpPath, "wb");
    if (!file) return false;
    bool ok = writeAll(file, data, size);
    ok = syncAndClose(file) && ok;
    if (ok && renameFile(tmpPath, path)) return true;
    removeFile(tmpPath); // a failed write never leaves its temporary behind
    return false;
}

bool buildPath(char* out, size_t cap, const char* path, const char* suffix) {
    int n = std::snprintf(out, cap, "%s%s", path, suffix);
    return n > 0 && size_t(n) < cap;
}

constexpr size_t PATH_CAP = 1024;
constexpr size_t COPY_CHUNK = 1 << 16;

} // namespace

bool fileExists(const char* path) {
    std::error_code error;
    return path && path[0] && std::filesystem::is_regular_file(path, error);
}

bool readWholeFile(const char* path, uint8_t* buf, size_t cap, size_t* size) {
    *size = 0;
    if (!fileExists(path)) return false;
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    *size = std::fread(buf, 1, cap, file);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}

bool renameFile(const char* from, const char* to) {
    if (!allowOperation(false)) return false;
    return std::rename(from, to) == 0;
}

bool removeFile(const char* path) {
    if (!allowOperation(false)) return false;
    return std::remove(path) == 0;
}

namespace {

// Copies from into to through to's temporary; overwrite false keeps an existing target.
bool copyFileDurably(const char* from, const char* to, bool overwrite) {
    char tmpPath[PATH_CAP];
    if ((!overwrite && fileExists(to)) || !buildPath(tmpPath, sizeof tmpPath, to, ".tmp")) return false;
    std::FILE* in = std::fopen(from, "rb");
    if (!in) return false;
    std::FILE* out = s_Crashed ? nullptr : std::fopen(tmpPath, "wb");
    if (!out) {
        std::fclose(in);
        return false;
    }
    static uint8_t s_Chunk[COPY_CHUNK];
    bool ok = true;
    size_t got;
    while (ok && (got = std::fread(s_Chunk, 1, sizeof s_Chunk, in)) > 0) ok = writeAll(out, s_Chunk, got);
    ok = !std::ferror(in) && ok;
    std::fclose(in);
    ok = syncAndClose(out) && ok;
    // The no-overwrite promise holds up to the rename: another copy may have landed since.
    if (ok && (overwrite || !fileExists(to)) && renameFile(tmpPath, to)) return true;
    removeFile(tmpPath);
    return false;
}

} // namespace

bool writeFileDurably(const char* path, const uint8_t* data, size_t size, bool keepPrevious,
                      SaveFileCheck isGood) {
    char tmpPath[PATH_CAP], bakPath[PATH_CAP];
    if (!buildPath(tmpPath, sizeof tmpPath, path, ".tmp") ||
        !buildPath(bakPath, sizeof bakPath, path, ".bak"))
        return false;
    // The backup is a copy, not a rename of the target: at every moment the target holds a
    // whole file, the old one until the final rename, the new one after it.
    if (keepPrevious && fileExists(path) && (!isGood || isGood(path)) &&
        !copyFileDurably(path, bakPath, true))
        return false;
    return writeThroughTemporary(path, tmpPath, data, size);
}

bool copyFileNoOverwrite(const char* from, const char* to) {
    return copyFileDurably(from, to, false);
}

void setSaveIoFault(long units, bool crash) {
    s_FaultUnitsLeft = units < 0 ? -1 : units;
    s_FaultIsCrash = crash;
    s_Crashed = false;
    s_UnitsUsed = 0;
}

long saveIoUnitsUsed() {
    return s_UnitsUsed;
}

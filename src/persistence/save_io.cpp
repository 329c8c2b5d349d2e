// save_io.cpp — whole-file reads and whole-or-nothing writes for saves and settings, on the
// platform's one file writer and its fault seam.
#include "persistence/save_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/platform.h"

namespace {

int s_LastError;

bool buildPath(char* out, size_t cap, const char* path, const char* suffix) {
    int n = std::snprintf(out, cap, "%s%s", path, suffix);
    return n > 0 && size_t(n) < cap;
}

constexpr size_t PATH_CAP = 1024;
constexpr size_t COPY_CHUNK = 1 << 16;

bool noteResult(bool ok, int error) {
    if (!ok) s_LastError = error ? error : EIO;
    return ok;
}

bool writeWhole(const char* path, const uint8_t* data, size_t size, bool sync) {
    int error = 0;
    bool ok = platformWriteWholeFile(path, data, size, sync, &error);
    return noteResult(ok, error);
}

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
    return platformRenameFile(from, to);
}

bool removeFile(const char* path) {
    return platformRemoveFile(path);
}

bool copyFileNoOverwrite(const char* from, const char* to) {
    if (fileExists(to)) return false;
    std::FILE* in = std::fopen(from, "rb");
    if (!in) return false;
    PlatformFileWrite w;
    bool ok = platformBeginFileWrite(&w, to);
    static uint8_t s_Chunk[COPY_CHUNK];
    size_t got;
    while (ok && (got = std::fread(s_Chunk, 1, sizeof s_Chunk, in)) > 0)
        ok = platformWriteFileBytes(&w, s_Chunk, got);
    ok = !std::ferror(in) && ok;
    std::fclose(in);
    // The no-overwrite promise holds up to the rename: another copy may have landed since.
    ok = ok && !fileExists(to) && platformCommitFileWrite(&w, true);
    if (!ok) platformAbandonFileWrite(&w);
    return noteResult(ok, w.error);
}

bool keepFileAs(const char* from, const char* to) {
    if (fileExists(to)) return false;
    if (platformLinkFile(from, to)) return true;
    // A crash stops here as well; a disk without hard links (or a full one) tries a copy.
    return copyFileNoOverwrite(from, to);
}

bool writeFileDurably(const char* path, const uint8_t* data, size_t size, bool keepPrevious,
                      SaveFileCheck isGood) {
    char bakPath[PATH_CAP];
    if (!buildPath(bakPath, sizeof bakPath, path, ".bak")) return noteResult(false, ENAMETOOLONG);
    // The previous file is kept under its new name before the new one replaces it: at every
    // moment path holds a whole file, the old one until the final rename, the new one after.
    if (keepPrevious && fileExists(path) && (!isGood || isGood(path))) {
        if (fileExists(bakPath) && !removeFile(bakPath)) return noteResult(false, errno);
        if (!keepFileAs(path, bakPath)) return noteResult(false, errno);
    }
    return writeWhole(path, data, size, true);
}

bool writeFileUnsynced(const char* path, const uint8_t* data, size_t size) {
    return writeWhole(path, data, size, false);
}

int lastSaveIoError() {
    return s_LastError;
}

void noteSaveIoError(int error) {
    noteResult(false, error);
}

void setSaveIoFault(long units, bool crash) {
    platformSetWriteFault(units, crash);
    s_LastError = 0;
}

long saveIoUnitsUsed() {
    return platformWriteUnitsUsed();
}

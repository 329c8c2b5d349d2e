// services_files.cpp — the data folder, durable writes and local time (POSIX).
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

bool platformDataFolderPath(char* out, int size) {
    // A game keeps its files in its own folder: $XDG_DATA_HOME/Quarrion, where the XDG
    // default applies when the variable is unset or not absolute.
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/') return false;
        base = std::string(home) + "/.local/share";
    }
    std::string folder = base + "/Quarrion";
    if (size <= 0 || folder.size() >= size_t(size)) return false;
    std::snprintf(out, size_t(size), "%s", folder.c_str());
    return true;
}

bool platformEnterDataFolder() {
    char path[4096];
    if (!platformDataFolderPath(path, sizeof path)) return false;
    std::filesystem::path folder = path;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error && !std::filesystem::is_directory(folder)) return false;
    return chdir(folder.c_str()) == 0;
}

static long s_SyncCount;

bool platformSyncFile(std::FILE* file) {
    if (!file || std::fflush(file) != 0) return false;
    ++s_SyncCount;
    return fsync(fileno(file)) == 0;
}

long platformSyncCount() {
    return s_SyncCount;
}

bool platformLocalTime(std::time_t stamp, std::tm* out) {
    return localtime_r(&stamp, out) != nullptr;
}

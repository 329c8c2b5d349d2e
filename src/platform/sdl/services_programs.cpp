// services_programs.cpp — starting a sibling program in this process's place (POSIX).
#include "platform/platform.h"

#include <climits>
#include <cstdio>
#include <unistd.h>

// Replaces the running process with the program called name in this executable's own folder; it
// returns only if a path cannot be built or execv fails, so returning means failure.
void platformExecSibling(const char* name, char* const* argv) {
    char self[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return;
    self[length] = '\0';
    int folder = int(length);
    while (folder > 0 && self[folder - 1] != '/') --folder;
    char path[PATH_MAX];
    if (std::snprintf(path, sizeof path, "%.*s%s", folder, self, name) >= int(sizeof path)) return;
    execv(path, argv);
}

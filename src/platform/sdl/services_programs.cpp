// services_programs.cpp — starting a sibling program in this process's place, and reading
// standard input without waiting (POSIX).
#include "platform/platform.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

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

int platformReadStandardInput(char* buffer, int size) {
    pollfd in = {STDIN_FILENO, POLLIN, 0};
    int ready = poll(&in, 1, 0);
    if (ready < 0) return errno == EINTR ? 0 : -1;
    if (ready == 0) return 0;
    if (!(in.revents & (POLLIN | POLLHUP))) return -1; // closed or not readable
    ssize_t got = read(STDIN_FILENO, buffer, size_t(size));
    if (got < 0) return errno == EINTR || errno == EAGAIN ? 0 : -1;
    return got == 0 ? -1 : int(got);
}

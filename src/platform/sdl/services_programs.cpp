// services_programs.cpp — starting a sibling program in this process's place, reading
// standard input without waiting, and handing a folder to the desktop's file manager (POSIX).
#include "platform/platform.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/wait.h>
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

namespace {

// Whether an executable called name is in one of the PATH's folders.
bool onPath(const char* name) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    char candidate[PATH_MAX];
    for (const char* p = path; *p;) {
        const char* colon = std::strchr(p, ':');
        size_t length = colon ? size_t(colon - p) : std::strlen(p);
        if (length > 0 &&
            std::snprintf(candidate, sizeof candidate, "%.*s/%s", int(length), p, name) <
                int(sizeof candidate) &&
            access(candidate, X_OK) == 0)
            return true;
        p += length + (colon ? 1 : 0);
    }
    return false;
}

} // namespace

bool platformShowFolder(const char* path) {
    if (!path || !*path || !onPath("xdg-open")) return false;
    char absolute[PATH_MAX];
    if (!realpath(path, absolute)) return false;
    // Two forks: the grandchild runs the file manager's opener, the child is reaped at once, so
    // nothing is left waiting for the game and no zombie stays behind.
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        if (fork() == 0) {
            char program[] = "xdg-open";
            char* argv[] = {program, absolute, nullptr};
            execvp(program, argv);
        }
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

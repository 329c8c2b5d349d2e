// services_write.cpp — the one way the game and its tools write a file: a temporary beside
// the target, checked writes, a flush to the disk and a rename; and the fault seam through
// which tests make the disk fail at a chosen point (POSIX).
#include "platform/platform.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// One meta operation (flush, rename, link, removal): false when the fault strikes it.
bool allowOperation(bool isWrite) {
    if (s_Crashed) return false;
    if (!isWrite && !s_FaultIsCrash && s_FaultUnitsLeft == 0) return true; // a full disk still renames
    return allowUnits(1) == 1;
}

int faultErrno() {
    return s_FaultIsCrash ? EIO : ENOSPC;
}

void noteError(PlatformFileWrite* w, int error) {
    if (w->error == 0) w->error = error ? error : EIO;
}

bool copyPath(char* out, size_t cap, const char* text) {
    size_t n = std::strlen(text);
    if (n >= cap) return false;
    std::memcpy(out, text, n + 1);
    return true;
}

// The file a write replaces: a symbolic link's target when it has one.
bool resolveTarget(const char* path, char* out, size_t cap) {
    struct stat link;
    if (lstat(path, &link) == 0 && S_ISLNK(link.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(path, resolved)) return copyPath(out, cap, resolved);
    }
    return copyPath(out, cap, path);
}

// Creates a temporary of our own beside the target: a name nobody else holds.
std::FILE* createTemporary(PlatformFileWrite* w) {
    for (int n = 0; n < 100; ++n) {
        int len = n == 0 ? std::snprintf(w->tmpPath, sizeof w->tmpPath, "%s.tmp", w->path)
                         : std::snprintf(w->tmpPath, sizeof w->tmpPath, "%s.%d.tmp", w->path, n);
        if (len < 0 || size_t(len) >= sizeof w->tmpPath) {
            noteError(w, ENAMETOOLONG);
            break;
        }
        int fd = open(w->tmpPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            std::FILE* file = fdopen(fd, "wb");
            if (file) return file;
            noteError(w, errno);
            close(fd);
            unlink(w->tmpPath);
            break;
        }
        if (errno != EEXIST) {
            noteError(w, errno);
            break;
        }
    }
    w->tmpPath[0] = 0;
    return nullptr;
}

bool finishFailed(PlatformFileWrite* w) {
    if (w->file) std::fclose(w->file);
    w->file = nullptr;
    // Only the temporary this write created is ever removed; a crash leaves it (start-up
    // clears those beside the slots).
    if (w->tmpPath[0] && !s_Crashed) unlink(w->tmpPath);
    w->tmpPath[0] = 0;
    return false;
}

} // namespace

bool platformBeginFileWrite(PlatformFileWrite* w, const char* path) {
    std::memset(w, 0, sizeof *w);
    if (!path || !path[0] || !resolveTarget(path, w->path, sizeof w->path)) {
        w->error = path && path[0] ? ENAMETOOLONG : ENOENT;
        return false;
    }
    if (s_Crashed) {
        w->error = EIO;
        return false;
    }
    struct stat target;
    bool exists = stat(w->path, &target) == 0;
    if (exists && S_ISDIR(target.st_mode)) {
        w->error = EISDIR;
        return false;
    }
    if (exists && !S_ISREG(target.st_mode)) {
        w->file = std::fopen(w->path, "wb"); // a device or a pipe: nothing to replace
        if (!w->file) w->error = errno;
        return w->file != nullptr;
    }
    w->file = createTemporary(w);
    return w->file != nullptr;
}

bool platformWriteFileBytes(PlatformFileWrite* w, const void* data, size_t size) {
    if (!w->file || w->error) return false;
    size_t allowed = allowUnits(size);
    if (allowed > 0 && std::fwrite(data, 1, allowed, w->file) != allowed) {
        noteError(w, errno);
        return false;
    }
    if (allowed < size) {
        std::fflush(w->file); // the part that landed before the fault stays on the disk
        noteError(w, faultErrno());
        return false;
    }
    return true;
}

bool platformSealFileWrite(PlatformFileWrite* w, bool sync) {
    if (w->sealed) return w->error == 0;
    if (!w->file) noteError(w, EBADF);
    if (w->error) return false;
    if (!allowOperation(true)) {
        noteError(w, faultErrno());
        return false;
    }
    // A device or a pipe written in place has nothing to sync (and often refuses to).
    bool flushed = sync && w->tmpPath[0] ? platformSyncFile(w->file) : std::fflush(w->file) == 0;
    if (!flushed) noteError(w, errno);
    int closed = std::fclose(w->file);
    w->file = nullptr;
    if (closed != 0) noteError(w, errno);
    w->sealed = w->error == 0;
    return w->sealed;
}

bool platformCommitFileWrite(PlatformFileWrite* w, bool sync) {
    if (!platformSealFileWrite(w, sync)) return finishFailed(w);
    if (!w->tmpPath[0]) return true; // written in place
    if (!platformRenameFile(w->tmpPath, w->path)) {
        noteError(w, s_Crashed ? EIO : errno);
        return finishFailed(w);
    }
    w->tmpPath[0] = 0;
    return true;
}

void platformAbandonFileWrite(PlatformFileWrite* w) {
    finishFailed(w);
}

bool platformWriteWholeFile(const char* path, const void* data, size_t size, bool sync, int* error) {
    PlatformFileWrite w;
    bool ok = platformBeginFileWrite(&w, path) && platformWriteFileBytes(&w, data, size) &&
              platformCommitFileWrite(&w, sync);
    if (!ok) platformAbandonFileWrite(&w);
    if (error) *error = ok ? 0 : (w.error ? w.error : EIO);
    return ok;
}

const char* platformErrorText(int error) {
    return std::strerror(error);
}

bool platformRenameFile(const char* from, const char* to) {
    if (!allowOperation(false)) {
        errno = faultErrno();
        return false;
    }
    return std::rename(from, to) == 0;
}

bool platformLinkFile(const char* from, const char* to) {
    if (!allowOperation(false)) {
        errno = faultErrno();
        return false;
    }
    return link(from, to) == 0;
}

bool platformRemoveFile(const char* path) {
    if (!allowOperation(false)) {
        errno = faultErrno();
        return false;
    }
    return std::remove(path) == 0;
}

bool platformStampFile(const char* path, PlatformFileStamp* out) {
    struct stat st;
    if (!path || stat(path, &st) != 0) return false;
    out->device = uint64_t(st.st_dev);
    out->inode = uint64_t(st.st_ino);
    out->size = uint64_t(st.st_size);
    out->changedNs = int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return true;
}

void platformSetWriteFault(long units, bool crash) {
    s_FaultUnitsLeft = units < 0 ? -1 : units;
    s_FaultIsCrash = crash;
    s_Crashed = false;
    s_UnitsUsed = 0;
}

long platformWriteUnitsUsed() {
    return s_UnitsUsed;
}

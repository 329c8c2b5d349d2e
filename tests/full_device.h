// full_device.h — a private "disk full" device for the tests of failed writes: a node of the
// kernel's full device (character 1, 7) made in the test's own folder, so that a writer that
// wrongly replaced its target would destroy only that node, never the machine's /dev/full.
#pragma once

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// Makes the node at path; true when it is there and a write to it fails with ENOSPC (not
// where mknod is not allowed, as in a user namespace, or on a folder mounted nodev).
inline bool makeFullDevice(const char* path) {
    unlink(path);
    if (mknod(path, S_IFCHR | 0666, makedev(1, 7)) != 0) return false;
    int fd = open(path, O_WRONLY);
    if (fd < 0) return false;
    char byte = 0;
    bool full = write(fd, &byte, 1) < 0 && errno == ENOSPC;
    close(fd);
    return full;
}

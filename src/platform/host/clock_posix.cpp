// clock_posix.cpp — the windowless backend's real clock: what a program with no window
// (the LAN host) needs beside the shared files and sockets services.
#include "platform/platform.h"

#include <ctime>

namespace {
uint64_t monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000000000u + uint64_t(now.tv_nsec);
}
const uint64_t s_StartNs = monotonicNanoseconds();
} // namespace

uint32_t platformTicks() {
    return uint32_t((monotonicNanoseconds() - s_StartNs) / 1000000u);
}
uint64_t platformPerfCounter() {
    return monotonicNanoseconds();
}
uint64_t platformPerfFrequency() {
    return 1000000000u;
}
void platformSleep(uint32_t ms) {
    timespec wait{};
    wait.tv_sec = time_t(ms / 1000);
    wait.tv_nsec = long(ms % 1000) * 1000000L;
    nanosleep(&wait, nullptr); // a signal may end it early; the caller's loop looks again
}

// random.cpp — per-thread C-runtime-style LCG.
#include "core/random.h"

namespace {
// A fresh thread starts as the C runtime does, as if seeded with 1.
thread_local uint32_t t_RandState = 1;
} // namespace

void gameSrand(uint32_t seed) {
    t_RandState = seed;
}

int gameRand() {
    t_RandState = t_RandState * 214013u + 2531011u;
    return int((t_RandState >> 16) & 0x7FFF);
}

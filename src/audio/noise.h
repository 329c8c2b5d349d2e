// noise.h — the audio code's own random streams (the C runtime's LCG formula), so that
// synthesis and the mixer thread never draw from, or disturb, the game's generator.
#pragma once

#include <cstdint>

struct NoiseSource {
    uint32_t state;

    // Next value 0..32767, as the C runtime's rand() gives it.
    int next() {
        state = state * 214013u + 2531011u;
        return int((state >> 16) & 0x7FFF);
    }
    // Uniform 0..1.
    float unit() { return float(next()) / 32767.0f; }
    // White noise -1..1.
    float white() { return 2.0f * unit() - 1.0f; }
};

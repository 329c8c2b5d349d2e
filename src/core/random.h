// random.h — the game's one random stream: the classic C runtime linear congruential
// generator (state * 214013 + 2531011, output bits 16..30), its state kept per thread so the
// audio thread's noise never disturbs the main thread's sequence. A seed therefore grows
// the same world on every platform.
#pragma once

#include <cstdint>

constexpr int GAME_RAND_MAX = 0x7FFF;

// Seeds the calling thread's stream.
void gameSrand(uint32_t seed);
// Next value 0..32767 of the calling thread's stream.
int gameRand();
// The next draw as a fraction 0..1 (both ends included).
inline float gameRandUnit() {
    return float(gameRand()) / float(GAME_RAND_MAX);
}

// seed_text.h — how the text typed into the create-world dialog becomes a world seed.
//
// A number 0..4294967295 written in plain decimal digits is that seed. Any other text is
// hashed with 32-bit FNV-1a over its UTF-8 bytes exactly as typed (offset basis 2166136261,
// prime 16777619: for each byte, hash ^= byte, hash *= prime, mod 2^32), so "hello" always
// gives seed 1335831723 and the same world on every machine. The rule is part of what a seed
// means: changing it would give old seed texts new worlds.
#pragma once

#include <cstdint>

// The FNV-1a hash above of a NUL-terminated string.
uint32_t hashSeedText(const char* text);
// The seed of typed text; false (seed untouched) for empty text.
bool seedFromText(const char* text, uint32_t* seed);

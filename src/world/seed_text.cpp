// seed_text.cpp — typed seed text to a world seed: decimal numbers as they are, other text
// through FNV-1a.
#include "world/seed_text.h"

uint32_t hashSeedText(const char* text) {
    uint32_t hash = 2166136261u;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        hash ^= *p;
        hash *= 16777619u;
    }
    return hash;
}

bool seedFromText(const char* text, uint32_t* seed) {
    if (!text || !text[0]) return false;
    // Plain digits only (no sign, no spaces), at most 4294967295: anything else is text.
    uint64_t value = 0;
    const char* p = text;
    for (; *p >= '0' && *p <= '9' && value <= 0xFFFFFFFFull; ++p) value = value * 10 + uint64_t(*p - '0');
    *seed = (*p == 0 && value <= 0xFFFFFFFFull) ? uint32_t(value) : hashSeedText(text);
    return true;
}

// assert.h — the one check for broken invariants. It stays on in every build: a broken
// invariant is a bug to be reported, not a state to play on in.
#pragma once

#include <cstdio>
#include <cstdlib>

#define ASSERT(cond)                                                                                         \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #cond);                \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (0)

// records_test.cpp — a reset gives the world and session records exactly their fresh values.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "core/events.h"
#include "state/records.h"

namespace {

// The fresh values, in static storage: built once, padding zero.
const WorldState s_FreshWorld{};
const SessionState s_FreshSession{};

// The first byte at which the two objects differ, or -1.
template <typename T> long firstDifferentByte(const T& a, const T& b) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&a);
    const unsigned char* q = reinterpret_cast<const unsigned char*>(&b);
    for (size_t i = 0; i < sizeof(T); ++i)
        if (p[i] != q[i]) return long(i);
    return -1;
}

// Every byte of the live records, padding too, set to a value no fresh field has.
void fillRecordsWithGarbage(unsigned char byte) {
    std::memset(static_cast<void*>(&g_WorldState), byte, sizeof g_WorldState);
    std::memset(static_cast<void*>(&g_SessionState), byte, sizeof g_SessionState);
}

} // namespace

// A field the reset forgot, or one whose starting value lives outside the record's default
// member initialisers, keeps the garbage and shows here by its offset.
TEST(Records, ResetRecordsEqualFreshOnesByteForByte) {
    for (unsigned char garbage : {0x5A, 0xA5, 0xFF}) {
        SCOPED_TRACE(int(garbage));
        fillRecordsWithGarbage(garbage);
        resetWorldRecord();
        resetSessionRecord();
        EXPECT_EQ(firstDifferentByte(g_WorldState, s_FreshWorld), -1) << "world record offset";
        EXPECT_EQ(firstDifferentByte(g_SessionState, s_FreshSession), -1) << "session record offset";
    }
    resetEvents(); // a garbage chest position asked for a chest panel to close
}

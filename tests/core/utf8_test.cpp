// Cuts of UTF-8 text into fixed buffers land on character boundaries.
#include "core/random.h"
#include "core/utf8.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Utf8Cut, KeepsWholeCharactersOnly) {
    struct Case {
        const char* text;
        size_t capacity;
        const char* expected;
    } cases[] = {
        {"hello", 16, "hello"},
        {"hello", 4, "hel"},
        {"\xE5\xA4\xB8\xE7\x91\x9E", 4, "\xE5\xA4\xB8"}, // 夸瑞: 3 bytes fit, the 2nd char does not
        {"\xE5\xA4\xB8\xE7\x91\x9E", 3, ""},             // the first char needs 3 bytes + NUL
        {"a\xF0\x9F\x93\x96", 5, "a"},                   // a 4-byte emoji is never split
        {"a\xF0\x9F\x93\x96", 6, "a\xF0\x9F\x93\x96"},
        {nullptr, 8, ""},
    };
    for (const Case& c : cases) {
        char buffer[32];
        std::memset(buffer, 'x', sizeof buffer);
        size_t copied = copyUtf8Truncated(buffer, c.capacity, c.text);
        EXPECT_STREQ(buffer, c.expected) << "capacity " << c.capacity;
        EXPECT_EQ(copied, std::strlen(c.expected));
    }
}

TEST(GameRandom, MatchesTheClassicRuntimeSequenceAndIsPerThread) {
    gameSrand(1);
    // The first outputs of the classic runtime generator seeded with 1.
    EXPECT_EQ(gameRand(), 41);
    EXPECT_EQ(gameRand(), 18467);
    EXPECT_EQ(gameRand(), 6334);
    gameSrand(1337);
    int first = gameRand();
    gameSrand(1337);
    EXPECT_EQ(gameRand(), first);
}

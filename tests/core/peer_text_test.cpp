// Text peers send: cleaned of control bytes, compared by how names look, escaped for a terminal.
#include "core/peer_text.h"

#include <gtest/gtest.h>

#include <string>

TEST(PeerText, CleaningKeepsValidUtf8WithoutControlCharacters) {
    struct Case {
        const char* text;
        bool name;
        const char* expected;
    } cases[] = {
        {"hello", false, "hello"},
        {"line\n[chat] System: hi", false, "line[chat] System: hi"},
        {"\x1b[2J\x1b[31mred", false, "[2J[31mred"},
        {"bell\x07 del\x7f c1\xc2\x85", false, "bell del c1"},
        {"bad\xff\xfe", false, "bad??"},
        {"\xc0\xaf overlong", false, "?? overlong"},
        {"\xed\xa0\x80 surrogate", false, "??? surrogate"},
        {"cut \xe4\xbd", false, "cut ??"},
        {"\xe4\xbd\xa0\xe5\xa5\xbd", false, "\xe4\xbd\xa0\xe5\xa5\xbd"}, // 你好 stays
        {"Sys\xe2\x80\x8btem", false, "Sys\xe2\x80\x8btem"},             // chat keeps joiners
        {"Sys\xe2\x80\x8btem\xe2\x80\xae", true, "System"},              // a name drops them
        {"\xef\xbb\xbf"
         "Ann\xc2\xad",
         true, "Ann"}, // BOM, soft hyphen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char out[64];
        cleanPeerText(out, sizeof out, c.text, c.name);
        EXPECT_STREQ(c.expected, out);
    }
    char small[5];
    EXPECT_EQ(2u, cleanPeerText(small, sizeof small, "ab\xe4\xbd\xa0\xe5\xa5\xbd", false)); // never splits
    EXPECT_STREQ("ab", small);
}

TEST(PeerText, NamesThatLookAlikeClash) {
    EXPECT_TRUE(peerNamesClash("System", "SYSTEM"));
    EXPECT_TRUE(peerNamesClash("System", "Sys\xe2\x80\x8btem"));
    EXPECT_TRUE(peerNamesClash("System", " System "));
    EXPECT_TRUE(peerNamesClash("System", "Sys\ttem"));
    EXPECT_TRUE(peerNamesClash("System", "Sys\xc2\xa0tem"));     // no-break space
    EXPECT_TRUE(peerNamesClash("System", "\xe3\x80\x80System")); // ideographic space
    EXPECT_TRUE(peerNamesClash("\xc3\x89lise", "\xc3\xa9LISE")); // Élise
    EXPECT_TRUE(
        peerNamesClash("\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd", "\xd0\xb8\xd0\x92\xd0\x90\xd0\x9d")); // Иван
    // Latin Extended-A pairs its capitals with the odd code points in some runs and with the
    // even ones in others: Łukasz is łukasz, Ĺ is ĺ, Ž is ž, and ł is no Ń.
    EXPECT_TRUE(peerNamesClash("\xc5\x81ukasz", "\xc5\x82ukasz"));
    EXPECT_TRUE(peerNamesClash("\xc4\xb9", "\xc4\xba"));
    EXPECT_TRUE(peerNamesClash("\xc5\xbd", "\xc5\xbe"));
    EXPECT_TRUE(peerNamesClash("\xc4\x80", "\xc4\x81")); // Ā ā
    EXPECT_TRUE(peerNamesClash("\xc5\xb8", "\xc3\xbf")); // Ÿ ÿ
    EXPECT_FALSE(peerNamesClash("\xc5\x82", "\xc5\x83"));
    EXPECT_FALSE(peerNamesClash("\xc4\xba", "\xc4\xbb"));
    EXPECT_FALSE(peerNamesClash("System", "Systems"));
    EXPECT_FALSE(peerNamesClash("Ann", "Anna"));
}

TEST(PeerText, ConsoleEscapesEveryControllingByte) {
    char out[128];
    escapePeerTextForConsole(out, sizeof out, "a\x1b[31m\n\\b\xff\xe2\x80\xae\xe4\xbd\xa0");
    EXPECT_STREQ("a\\x1b[31m\\x0a\\\\b\\xff\\xe2\\x80\\xae\xe4\xbd\xa0", out);
    char tiny[6];
    escapePeerTextForConsole(tiny, sizeof tiny, "ab\x1b"); // an escape that does not fit is left out whole
    EXPECT_STREQ("ab", tiny);
}

// guard_test.cpp — the host's tally of refusals and the minute's report of them.
#include <gtest/gtest.h>

#include "net/lan_guard.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> s_Lines;

TEST(LanRefusalReport, EachSourceAndKindIsReportedOnceAMinute) {
    resetLanRefusals();
    s_Lines.clear();
    g_LanRefusalSink = [](const char* line) { s_Lines.push_back(line); };
    reportLanRefusalsEveryMinute(1000); // the minute starts
    for (int i = 0; i < 12; ++i) countLanRefusal(LAN_REFUSED_FAR_EDIT, "Ann");
    countLanRefusal(LAN_REFUSED_CHAT_RATE, "Ann");
    countLanRefusal(LAN_REFUSED_ADDRESS, "10.0.0.7");
    reportLanRefusalsEveryMinute(60999);
    EXPECT_TRUE(s_Lines.empty());
    reportLanRefusalsEveryMinute(61000);
    ASSERT_EQ(3u, s_Lines.size());
    EXPECT_EQ("refused 12 block edits out of reach from Ann", s_Lines[0]);
    EXPECT_EQ("refused 1 chat lines over the rate limit from Ann", s_Lines[1]);
    EXPECT_EQ("refused 1 connections beyond two unwelcomed per address from 10.0.0.7", s_Lines[2]);
    // The next minute reports only what came since; the totals keep counting.
    countLanRefusal(LAN_REFUSED_FAR_EDIT, "Ann");
    reportLanRefusalsEveryMinute(121000);
    ASSERT_EQ(4u, s_Lines.size());
    EXPECT_EQ("refused 1 block edits out of reach from Ann", s_Lines[3]);
    EXPECT_EQ(13u, g_LanRefusals.total[LAN_REFUSED_FAR_EDIT]);
    reportLanRefusalsEveryMinute(181000);
    EXPECT_EQ(4u, s_Lines.size()); // a quiet minute says nothing
    g_LanRefusalSink = nullptr;
    resetLanRefusals();
}

} // namespace

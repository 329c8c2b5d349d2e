// clock_test.cpp — the world clock: play and menu advance with their wrap, the time presets
// and the names of the preset periods.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "environment/clock_weather.h"
#include "locale/names.h"
#include "core/language.h"

namespace {

// Drives the world clock through the global g_WorldTime, a fraction of a day in which 0.5 is noon.
// The table tests set the clock, make one step or jump and compare the result; the other two let a
// run of frames or presets come back around. Each test sets the clock before using it, so they
// need no order among themselves.
struct ClockCase {
    const char* what;
    bool menu; // menu drift instead of play
    float start, dt, expected;
};

TEST(WorldClock, AdvancesAndWraps) {
    // A step adds dt over the length of the day: 36 s of play is 36 / 720 = 0.05 and 15 s of menu
    // is 15 / 300 = 0.05, so both go from 0.25 to 0.3. The two differ at exactly 1, where play
    // wraps and the menu does not.
    const ClockCase cases[] = {
        {"play: a day is 720 s", false, 0.25f, 36.0f, 0.3f},
        {"play: crossing midnight wraps", false, 0.9995f, 0.72f, 0.0005f},
        {"play: reaching exactly 1 wraps to 0", false, 0.5f, 360.0f, 0.0f},
        {"menu: a day is 300 s", true, 0.25f, 15.0f, 0.3f},
        {"menu: crossing midnight wraps", true, 0.999f, 0.6f, 0.001f},
        {"menu: exactly 1 stays until it passes", true, 0.5f, 150.0f, 1.0f},
        // A clock set from outside the day comes back into it on the next step.
        {"play: days ahead", false, 5.25f, 0.0f, 0.25f},
        {"play: before midnight", false, -0.25f, 0.0f, 0.75f},
        {"play: far past any day", false, 1.0e9f, 0.0f, 0.0f},
        {"play: no number restarts at 08:00", false, NAN, 0.0f, 1.0f / 3.0f},
        {"menu: endless restarts at 08:00", true, INFINITY, 0.0f, 1.0f / 3.0f},
    };
    for (const ClockCase& c : cases) {
        g_WorldTime = c.start;
        if (c.menu)
            driftWorldClock(c.dt);
        else
            advanceWorldClock(c.dt);
        // The comparison is not circular: a clock left just under 1 fails where 0 is expected.
        EXPECT_NEAR(g_WorldTime, c.expected, 2e-6f) << c.what;
    }
}

TEST(WorldClock, FullDayOfFramesComesBackAround) {
    g_WorldTime = 1.0f / 3.0f;
    float lowest = 1.0f, highest = 0.0f;
    // 14400 frames of 0.05 s make 720 s, one whole day, and starting at 08:00 puts midnight inside
    // the run. Rounding adds up over that many steps, hence the wider tolerance at the end.
    for (int frame = 0; frame < 720 * 20; frame++) {
        advanceWorldClock(0.05f);
        lowest = std::min(lowest, g_WorldTime);
        highest = std::max(highest, g_WorldTime);
    }
    EXPECT_NEAR(g_WorldTime, 1.0f / 3.0f, 1e-3f);
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LT(highest, 1.0f);
}

struct PresetCase {
    float hour;         // clock before the jump, in hours (may be outside 0..24)
    float next;         // clock after cycleTimePreset
    const char* nameEn; // period name before the jump
    const char* nameZh;
};

TEST(WorldClock, TimePresetsAndPeriodNames) {
    // Names and jumps change at different hours: hour 4 is still named Midnight but already jumps
    // to noon, and 9.5 is named Noon yet jumps to 0.5, noon itself.
    const PresetCase cases[] = {
        {3.0f, 0.25f, "Midnight (00:00)", "午夜 (00:00)"},
        {4.0f, 0.5f, "Midnight (00:00)", "午夜 (00:00)"},
        {5.0f, 0.5f, "Sunrise (06:00)", "日出 (06:00)"},
        {8.99f, 0.5f, "Sunrise (06:00)", "日出 (06:00)"},
        {9.5f, 0.5f, "Noon (12:00)", "正午 (12:00)"},
        {10.0f, 0.75f, "Noon (12:00)", "正午 (12:00)"},
        {14.9f, 0.75f, "Noon (12:00)", "正午 (12:00)"},
        {15.0f, 0.75f, "Sunset (18:00)", "日落 (18:00)"},
        {16.0f, 0.0f, "Sunset (18:00)", "日落 (18:00)"},
        {20.5f, 0.0f, "Sunset (18:00)", "日落 (18:00)"},
        {21.0f, 0.0f, "Midnight (00:00)", "午夜 (00:00)"},
        {22.0f, 0.25f, "Midnight (00:00)", "午夜 (00:00)"},
        {0.0f, 0.25f, "Midnight (00:00)", "午夜 (00:00)"},
        {24.0f, 0.25f, "Midnight (00:00)", "午夜 (00:00)"},            // a clock left at exactly 1
        {-2.4f, 0.0f, "Midnight (00:00)", "午夜 (00:00)"},             // slightly below 0: 21:36
        {24.0f * 3.0f + 12.0f, 0.75f, "Noon (12:00)", "正午 (12:00)"}, // three days ahead
        {NAN, 0.25f, "Midnight (00:00)", "午夜 (00:00)"},              // no number: hour 0
    };
    int savedLanguage = g_CurrentLanguage;
    for (const PresetCase& c : cases) {
        g_WorldTime = c.hour / 24.0f;
        g_CurrentLanguage = 1;
        // Both names are read before cycleTimePreset, which overwrites the clock.
        EXPECT_STREQ(getTimePresetName(), c.nameEn) << "hour " << c.hour;
        g_CurrentLanguage = 0;
        EXPECT_STREQ(getTimePresetName(), c.nameZh) << "hour " << c.hour;
        cycleTimePreset();
        // Exact comparison works because 0, 0.25, 0.5 and 0.75 have exact float values.
        EXPECT_EQ(g_WorldTime, c.next) << "hour " << c.hour;
    }
    g_CurrentLanguage = savedLanguage;
}

TEST(WorldClock, PresetsCycleThroughTheFourPeriods) {
    g_WorldTime = 1.0f / 3.0f; // 08:00
    const float expected[] = {0.5f, 0.75f, 0.0f, 0.25f, 0.5f};
    for (float next : expected) {
        cycleTimePreset();
        EXPECT_EQ(g_WorldTime, next);
    }
}

} // namespace

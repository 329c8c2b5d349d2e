// frame_pacing_test.cpp — the frame loop's pace on a scripted clock: frames a second at each
// cap, the refresh-rate fallback when vsync is refused or ignored, the background pace, and
// the world keeping its time while paced down.
#include "app/frame.h"
#include "app/frame_pacing.h"
#include "persistence/settings.h"
#include "platform/null/null_platform.h"

#include <gtest/gtest.h>

namespace {

class FramePacingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        nullPlatformSetTicks(1000);
        nullPlatformSetVsyncAvailable(true);
        nullPlatformSetRefreshRate(60);
        nullPlatformSetBackground(false);
        g_FramePacer = {false, -1, 0, 0};
    }
    void TearDown() override {
        g_FrameRatePreset = 0;
        nullPlatformSetBackground(false);
        nullPlatformSetVsyncAvailable(true);
        nullPlatformSetRefreshRate(60);
    }
    // Frames the loop finishes in one second of the scripted clock when each frame's work
    // (update, drawing, swap) takes workMs.
    static int framesInOneSecond(uint32_t workMs, uint32_t swapMs = 0) {
        // A few frames first, so the pace has settled.
        for (int i = 0; i < 30; ++i) runFrame(workMs, swapMs);
        uint64_t start = platformPerfCounter();
        int frames = 0;
        while (platformPerfCounter() - start < 1000000) {
            runFrame(workMs, swapMs);
            ++frames;
        }
        return frames;
    }
    static void runFrame(uint32_t workMs, uint32_t swapMs) {
        nullPlatformAdvanceTicks(workMs);
        nullPlatformAdvanceTicks(swapMs);
        waitForNextFrame(swapMs / 1000.0);
    }
};

} // namespace

TEST_F(FramePacingTest, EachCapHoldsTheLoopToItsRate) {
    struct Case {
        int preset;
        bool vsyncAvailable;
        int refreshHz;
        int low, high; // frames in one second
    } cases[] = {
        {1, true, 60, 59, 61},   {2, true, 60, 119, 121},
        {3, true, 60, 143, 145}, {0, false, 75, 74, 76}, // vsync refused: the display's own rate
        {0, false, 0, 59, 61},                           // refused, and no rate known: 60
        {4, true, 60, 330, 334},                         // unlimited: 2 ms of work and the loop's 1 ms rest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "preset " << c.preset << ", refresh " << c.refreshHz);
        g_FramePacer = {false, -1, 0, 0};
        nullPlatformSetVsyncAvailable(c.vsyncAvailable);
        nullPlatformSetRefreshRate(c.refreshHz);
        g_FrameRatePreset = c.preset;
        int frames = framesInOneSecond(2);
        EXPECT_GE(frames, c.low);
        EXPECT_LE(frames, c.high);
    }
}

// At a cap the loop sleeps until the frame's deadline in one go and tops it up, rather than
// waking every millisecond to look at the clock.
TEST_F(FramePacingTest, ACappedFrameSleepsInAFewLongSleeps) {
    for (int preset : {1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "preset " << preset);
        g_FramePacer = {false, -1, 0, 0};
        g_FrameRatePreset = preset;
        for (int i = 0; i < 30; ++i) runFrame(2, 0);
        int before = nullPlatformSleepCount();
        for (int i = 0; i < 60; ++i) runFrame(2, 0);
        EXPECT_LE(nullPlatformSleepCount() - before, 3 * 60);
    }
}

TEST_F(FramePacingTest, WorkingVsyncLeavesThePaceToTheSwap) {
    g_FrameRatePreset = 0;
    // A swap that waits 13 ms for the display: 2 ms of work, the swap and the 1 ms rest make
    // 16 ms a frame, and the loop adds nothing of its own.
    int frames = framesInOneSecond(2, 13);
    EXPECT_GE(frames, 61);
    EXPECT_LE(frames, 63);
    EXPECT_TRUE(g_FramePacer.vsyncWorking);
}

TEST_F(FramePacingTest, VsyncThatNeverWaitsFallsBackToTheRefreshRate) {
    g_FrameRatePreset = 0;
    nullPlatformSetRefreshRate(60);
    // The driver says yes, but swaps return at once: after a second of that the loop paces
    // itself.
    for (int i = 0; i < 200; ++i) runFrame(1, 0);
    EXPECT_FALSE(g_FramePacer.vsyncWorking);
    int frames = framesInOneSecond(1);
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 61);
}

TEST_F(FramePacingTest, BackgroundWindowDrawsAtMostFifteenFrames) {
    for (int preset : {0, 1, 3, 4}) {
        SCOPED_TRACE(preset);
        g_FramePacer = {false, -1, 0, 0};
        g_FrameRatePreset = preset;
        nullPlatformSetBackground(true);
        int frames = framesInOneSecond(2);
        EXPECT_GE(frames, 14);
        EXPECT_LE(frames, 16);
        nullPlatformSetBackground(false);
        EXPECT_GT(framesInOneSecond(2), 50) << "back in front, the chosen pace returns";
    }
}

TEST_F(FramePacingTest, PacedDownFramesKeepTheWorldsTime) {
    // At 15 frames a second each frame is 1/15 s: two world steps of 1/30 s, never the
    // 0.05 s cap that would slow the world to three quarters.
    int steps = worldStepsForBudget(frameBudgetSeconds(0, true, 60, true));
    EXPECT_EQ(steps, 2);
    const uint64_t frequency = 1000000;
    EXPECT_NEAR(steps * worldStepDt(0, frequency / 15, frequency, steps), 1.0f / 15.0f, 1e-6f);
    // A frame at a normal pace is one step; a stall is still held to the cap per step.
    EXPECT_EQ(worldStepsForBudget(frameBudgetSeconds(1, false, 60, false)), 1);
    EXPECT_EQ(worldStepsForBudget(0.0), 1);
    EXPECT_FLOAT_EQ(worldStepDt(0, 2 * frequency, frequency, 2), MAX_FRAME_DT);
}

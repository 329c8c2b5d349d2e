// The audio device, on SDL's silent "dummy" driver: the stream runs the fill function in
// the game's format.
#include "platform/platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

namespace {

struct FillLog {
    std::atomic<int> calls{0};
    std::atomic<int> count{0};
};

void recordFill(int16_t* samples, int count, void* user) {
    FillLog* log = static_cast<FillLog*>(user);
    for (int i = 0; i < count; ++i) samples[i] = int16_t(i);
    log->count = count;
    ++log->calls;
}

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(AudioTest, StreamRunsTheFillFunctionUntilClosed) {
    FillLog log;
    ASSERT_TRUE(platformOpenAudioStream(22050, 1024, recordFill, &log)) << SDL_GetError();
    // The dummy device asks for a buffer every 46 ms; wait (generously) for the first.
    for (int i = 0; i < 400 && log.calls == 0; ++i) SDL_Delay(5);
    platformCloseAudioStream();
    ASSERT_GT(log.calls.load(), 0);
    EXPECT_EQ(log.count.load(), 1024); // mono: one sample a frame
    int callsAfterClose = log.calls;
    SDL_Delay(60);
    EXPECT_EQ(log.calls.load(), callsAfterClose);
    platformCloseAudioStream(); // a second close is harmless

    EXPECT_FALSE(platformOpenAudioStream(22050, 1024, nullptr, nullptr));
    EXPECT_FALSE(platformOpenAudioStream(0, 1024, recordFill, &log));
    EXPECT_FALSE(platformOpenAudioStream(22050, 0, recordFill, &log));
}

} // namespace

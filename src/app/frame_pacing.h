// frame_pacing.h — how fast the frame loop runs: the frame-rate cap the player chose, the
// display's refresh when vsync is refused, and a slow pace while the window is in the
// background. The world's time never depends on it: a paced-down frame advances in steps.
#pragma once

#include <cstdint>

// Seconds each frame should take at least (0: no limit beyond the loop's own 1 ms rest)
// for frame-rate preset `preset` (0 VSync, 1 60, 2 120, 3 144, 4 unlimited), whether the
// driver's vsync works, the display's refresh rate (0 unknown: 60) and whether the window
// is minimised or unfocused (then at most 15 frames a second).
double frameBudgetSeconds(int preset, bool vsyncWorking, int refreshHz, bool background);
// The number of world steps a frame of `budget` seconds needs so that none exceeds the
// per-frame cap of the world update (one, unless the loop is paced below 20 frames a second).
int worldStepsForBudget(double budget);
// The time of each of `steps` world steps between two counter readings: the measured time
// shared out, each step at most the world update's cap.
float worldStepDt(uint64_t previous, uint64_t now, uint64_t frequency, int steps);

// The pacing of the running loop: vsync as the driver answered, and the deadline of the
// next frame in performance-counter counts.
struct FramePacer {
    bool vsyncWorking;
    int appliedPreset;  // the preset vsync was last set for (-1: none yet)
    uint64_t deadline;  // counter value the current frame may not end before
    int fastSwapFrames; // frames in a row that vsync did not slow down
};
extern FramePacer g_FramePacer;

// Asks the driver for vsync when the current preset wants it (after start-up and after a
// change of the preset); does nothing when the preset is unchanged.
void applyFrameRatePreset();
// The budget of the frame now running, from the current preset, driver and window state.
double currentFrameBudget();
// Rests until the current frame's budget has passed since the previous frame's deadline
// (at least the loop's 1 ms). `swapSeconds` is how long the buffer swap took: vsync that
// never waits is taken for refused after a second of such frames.
void waitForNextFrame(double swapSeconds);

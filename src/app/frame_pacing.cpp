// frame_pacing.cpp — the frame-rate cap, the vsync fallback and the background pace.
#include "app/frame_pacing.h"

#include "app/frame.h"
#include "persistence/settings.h"
#include "platform/platform.h"

#include <cmath>

FramePacer g_FramePacer = {false, -1, 0, 0};

namespace {

constexpr double BACKGROUND_BUDGET = 1.0 / 15.0;
constexpr int DEFAULT_REFRESH_HZ = 60;
// A swap that returns in under a third of a refresh did not wait for it; this many in a
// row (about a second) means the driver accepted vsync and ignores it.
constexpr int FAST_SWAPS_FOR_FALLBACK = 60;

const double s_CapRates[] = {0, 60, 120, 144, 0}; // frames a second; 0: no cap of its own

} // namespace

double frameBudgetSeconds(int preset, bool vsyncWorking, int refreshHz, bool background) {
    double budget = 0;
    if (preset <= 0 || preset > 4) {
        // VSync: the swap paces the loop; without it the display's rate is the cap.
        if (!vsyncWorking) budget = 1.0 / double(refreshHz > 0 ? refreshHz : DEFAULT_REFRESH_HZ);
    } else if (s_CapRates[preset] > 0) {
        budget = 1.0 / s_CapRates[preset];
    }
    if (background && budget < BACKGROUND_BUDGET) budget = BACKGROUND_BUDGET;
    return budget;
}

int worldStepsForBudget(double budget) {
    int steps = int(std::ceil(budget / double(MAX_FRAME_DT) - 1e-9));
    return steps < 1 ? 1 : steps;
}

float worldStepDt(uint64_t previous, uint64_t now, uint64_t frequency, int steps) {
    if (steps < 1) steps = 1;
    if (frequency == 0) return 0.0f;
    float dt = float(double(now - previous) / double(frequency)) / float(steps);
    return dt < MAX_FRAME_DT ? dt : MAX_FRAME_DT;
}

void applyFrameRatePreset() {
    int preset = (g_FrameRatePreset >= 0 && g_FrameRatePreset <= 4) ? g_FrameRatePreset : 0;
    if (preset == g_FramePacer.appliedPreset) return;
    bool wantVsync = preset == 0;
    bool done = platformSetVsync(wantVsync);
    g_FramePacer.vsyncWorking = wantVsync && done;
    g_FramePacer.appliedPreset = preset;
    g_FramePacer.fastSwapFrames = 0;
}

double currentFrameBudget() {
    applyFrameRatePreset();
    return frameBudgetSeconds(g_FrameRatePreset, g_FramePacer.vsyncWorking, platformRefreshRate(),
                              platformWindowInBackground());
}

namespace {

void noteSwapTime(double swapSeconds) {
    if (!g_FramePacer.vsyncWorking) return;
    int hz = platformRefreshRate();
    double refresh = 1.0 / double(hz > 0 ? hz : DEFAULT_REFRESH_HZ);
    if (swapSeconds < refresh / 3) {
        if (++g_FramePacer.fastSwapFrames >= FAST_SWAPS_FOR_FALLBACK) g_FramePacer.vsyncWorking = false;
    } else {
        g_FramePacer.fastSwapFrames = 0;
    }
}

} // namespace

void waitForNextFrame(double swapSeconds) {
    noteSwapTime(swapSeconds);
    const double budget = currentFrameBudget();
    const uint64_t frequency = platformPerfFrequency();
    platformSleep(1); // the loop always rests a moment
    uint64_t now = platformPerfCounter();
    if (budget <= 0 || frequency == 0) {
        g_FramePacer.deadline = now;
        return;
    }
    const uint64_t step = uint64_t(budget * double(frequency));
    // Deadlines follow each other a budget apart, so a sleep that overshoots is made up by
    // the next frame; a loop that fell a whole frame behind starts again from now.
    uint64_t next = g_FramePacer.deadline + step;
    if (g_FramePacer.deadline == 0 || now > next + step) next = now;
    // One sleep for the whole milliseconds left, then a millisecond at a time for the rest
    // (a sleep may end early or late by a little): the loop wakes two or three times a
    // frame, not once a millisecond.
    uint64_t whole = (next > now ? next - now : 0) * 1000 / frequency;
    if (whole > 0) {
        platformSleep(uint32_t(whole));
        now = platformPerfCounter();
    }
    while (now < next) {
        platformSleep(1);
        now = platformPerfCounter();
    }
    g_FramePacer.deadline = next;
}

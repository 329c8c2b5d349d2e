// bench_frame_pacing.cpp — the frame loop's pace on the real clock: frames a second reached
// at each frame-rate preset when a frame's own work takes 2 ms (no window, so the VSync
// preset runs on its fallback, the display's rate, 60 when unknown). The "fps" counter is
// the figure; the time per iteration is one paced frame.
#include "app/frame_pacing.h"
#include "persistence/settings.h"
#include "platform/platform.h"

#include <benchmark/benchmark.h>

namespace {

// 2 ms of frame work, spent busy so the pace alone decides the rest.
void workTwoMilliseconds() {
    const uint64_t frequency = platformPerfFrequency();
    const uint64_t until = platformPerfCounter() + frequency / 500;
    while (platformPerfCounter() < until) benchmark::ClobberMemory();
}

void BM_PacedFrame(benchmark::State& state) {
    g_FrameRatePreset = int(state.range(0));
    g_FramePacer = {false, -1, 0, 0};
    for (auto _ : state) {
        workTwoMilliseconds();
        waitForNextFrame(0.0);
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    g_FrameRatePreset = 0;
}
// 0 VSync (fallback), 1 60, 2 120, 3 144, 4 unlimited; a second or so of frames each.
BENCHMARK(BM_PacedFrame)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->MinTime(1.0)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

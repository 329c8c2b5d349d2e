// bench_frame_capture.cpp — what an F2 screenshot costs at 1920 x 1080: the part the frame
// loop pays (GL readback, row flip, handing the pixels to the writer) against a 60 Hz
// frame's 16.7 ms, and the PNG encoding and writing the background thread does meanwhile.
// Run under a display (xvfb-run -a).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/app_state.h"
#include "app/screenshot.h"
#include "platform/platform.h"
#include "text/text.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/widgets.h"

namespace {

constexpr int kW = 1920, kH = 1080;

// A busy picture, so the encoder has real work: bands, a gradient of rects, text.
void drawBusyFrame() {
    glViewport(0, 0, kW, kH);
    glClearColor(0.2f, 0.3f, 0.5f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    beginUi2D(kW, kH);
    for (int i = 0; i < 400; ++i)
        fillRect2D(float(i * 37 % kW), float(i * 53 % kH), 60, 40, float(i % 7) / 7, float(i % 5) / 5,
                   float(i % 3) / 3, 1);
    for (int i = 0; i < 20; ++i)
        drawTextUTF8Alpha(40, 50.0f * float(i + 1), "Quarrion 夸瑞恩境 screenshot", 1, 1, 1, 1, 21, 1);
    endUi2D();
    glFinish();
}

void BM_ScreenshotFrameLoopShare(benchmark::State& state) {
    drawBusyFrame();
    for (auto _ : state) {
        requestScreenshot();
        captureScreenshotIfRequested(kW, kH);
        state.PauseTiming();
        finishScreenshotWrites(); // the writer's time is not the frame loop's
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScreenshotFrameLoopShare)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScreenshotBackgroundWrite(benchmark::State& state) {
    std::vector<uint8_t> pixels(size_t(kW) * kH * 4);
    drawBusyFrame();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (auto _ : state)
        benchmark::DoNotOptimize(platformWritePngRGBA("bench_shot.png", pixels.data(), kW, kH));
}
BENCHMARK(BM_ScreenshotBackgroundWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    char folder[] = "/tmp/quarrion-bench-shots-XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0) return 1;
    if (!platformCreateWindow("Quarrion capture bench", kW, kH, 960, 540, true)) {
        std::fprintf(stderr, "no window: run under a display\n");
        return 1;
    }
    g_WindowWidth = kW;
    g_WindowHeight = kH;
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    shutdownFontRenderer();
    platformDestroyWindow();
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    return 0;
}

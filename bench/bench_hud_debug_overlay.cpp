// bench_hud_debug_overlay.cpp — the cost of the F3 overlay in a 1920 x 1080 window: gathering
// its facts, formatting its lines and drawing them from its glyph atlas, against an empty
// frame (both end with glFinish, so the driver's share is counted too). The difference of
// the two is the overlay's price; it must stay under 0.3 ms.
// Run under a display (xvfb-run -a).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>

#include "core/app_state.h"
#include "graphics/camera.h"
#include "platform/platform.h"
#include "player/player.h"
#include "ui/hud/debug_overlay.h"
#include "text/text.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/widgets.h"
#include "world/blocks.h"
#include "world/worldgen.h"

namespace {

constexpr int kW = 1920, kH = 1080;

// The window is cleared once: clearing 1920 x 1080 on a software driver costs far more
// than the overlay and would bury its price in noise.
void frame(bool overlay) {
    g_ShowDebugOverlay = overlay;
    renderDebugOverlay(kW, kH);
    glFinish();
}

// The numbers change every frame, as they do while the player walks.
void BM_FrameWithoutOverlay(benchmark::State& state) {
    for (auto _ : state) {
        g_Player.x += 0.013f;
        frame(false);
    }
}
BENCHMARK(BM_FrameWithoutOverlay)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The software driver's fixed price of drawing anything at all before glFinish: one small
// quad. The overlay's own share is its frame minus this one.
void BM_FrameWithOneQuad(benchmark::State& state) {
    for (auto _ : state) {
        beginUi2D(kW, kH);
        fillRect2D(8, 8, 4, 4, 0, 0, 0, 0.5f);
        endUi2D();
        glFinish();
    }
}
BENCHMARK(BM_FrameWithOneQuad)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_FrameWithOverlay(benchmark::State& state) {
    for (int i = 0; i < 200; ++i) frame(true); // the digits and labels enter the text cache
    for (auto _ : state) {
        g_Player.x += 0.013f;
        recordDebugFrameTime(0.0167f);
        frame(true);
    }
}
BENCHMARK(BM_FrameWithOverlay)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The overlay's own work without any GL: the facts and their lines.
void BM_GatherAndFormat(benchmark::State& state) {
    DebugOverlayFacts facts;
    char lines[DEBUG_OVERLAY_LINES][DEBUG_OVERLAY_LINE_BYTES];
    for (auto _ : state) {
        g_Player.x += 0.013f;
        gatherDebugOverlayFacts(&facts);
        benchmark::DoNotOptimize(formatDebugOverlayLines(facts, lines));
    }
}
BENCHMARK(BM_GatherAndFormat)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (!platformCreateWindow("Quarrion overlay bench", kW, kH, 960, 540, true)) {
        std::fprintf(stderr, "no window: run under a display\n");
        return 1;
    }
    g_WindowWidth = kW;
    g_WindowHeight = kH;
    s_ActiveWindowW = kW;
    s_ActiveWindowH = kH;
    updateUiScale();
    glViewport(0, 0, kW, kH);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    g_CurWorldWidth = 512;
    generateWorld(1337);
    g_Player = Player{};
    g_Player.x = 256.5f;
    g_Player.y = 80.0f;
    g_CamX = g_Player.x;
    g_CamY = g_Player.y;
    g_MouseScreenX = 900;
    g_MouseScreenY = 500;
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    shutdownFontRenderer();
    platformDestroyWindow();
    return 0;
}

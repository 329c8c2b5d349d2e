// bench_map_render.cpp — the cost of the world map at 1920 x 1080: a frame that draws the
// map of a fully revealed 1024-wide world (with chests and beds) against a frame that only
// clears, at the nearest and the farthest zoom; and the CPU side of keeping the picture in
// step: the per-frame compare of an unchanged world, one changed cell, a full rebuild.
// Run under a display (xvfb-run -a); the ratio lines at the end compare the frames.
#include "figures_reporter.h"
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <map>
#include <string>

#include "core/app_state.h"
#include "graphics/atlas.h"
#include "graphics/world_map_image.h"
#include "platform/platform.h"
#include "player/player.h"
#include "text/text.h"
#include "ui/panels/world_map.h"
#include "world/blocks.h"
#include "world/worldgen.h"

namespace {

constexpr int kW = 1920, kH = 1080;

bool openWindow() {
    static bool s_Open = false;
    if (!s_Open) {
        s_Open = platformCreateWindow("Quarrion map benchmark", kW, kH, 960, 540, true);
        if (!s_Open) return false;
        uploadTextureAtlas();
        g_WindowWidth = kW;
        g_WindowHeight = kH;
        s_ActiveWindowW = kW;
        s_ActiveWindowH = kH;
        updateUiScale();
        g_CurWorldWidth = 1024;
        generateWorld(1337);
        for (int i = 0; i < 200; ++i) { // landmarks to draw: chests and beds all over
            int x = 5 + i * 5;
            setFrontBlock(x, getFrontBlock(x, 70) ? 40 : 70, i % 2 ? BLOCK_WOODEN_CHEST : BLOCK_BED);
        }
        g_CurrentMode = 1; // everything revealed: the most pixels the map ever shows
        g_Player = Player{};
        g_Player.x = 512.5f;
        g_Player.y = 70.0f;
        g_Player.height = 1.8f;
        openWorldMap();
        glViewport(0, 0, kW, kH);
    }
    return s_Open;
}

void BM_ClearOnlyFrame(benchmark::State& state) {
    if (!openWindow()) return state.SkipWithError("no window");
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
    }
}
BENCHMARK(BM_ClearOnlyFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Argument: pixels per cell.
void BM_WorldMapFrame(benchmark::State& state) {
    if (!openWindow()) return state.SkipWithError("no window");
    g_MapView.zoom = int(state.range(0));
    renderWorldMap(kW, kH); // the first draw makes the texture and the text entries
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        renderWorldMap(kW, kH);
        glFinish();
    }
}
BENCHMARK(BM_WorldMapFrame)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_MapSyncUnchanged(benchmark::State& state) {
    if (!openWindow()) return state.SkipWithError("no window");
    syncWorldMapImage(true);
    for (auto _ : state) benchmark::DoNotOptimize(syncWorldMapImage(true));
}
BENCHMARK(BM_MapSyncUnchanged)->Unit(benchmark::kMicrosecond);

void BM_MapSyncOneCellAndUpload(benchmark::State& state) {
    if (!openWindow()) return state.SkipWithError("no window");
    int i = 0;
    for (auto _ : state) {
        setFrontBlock(300 + i % 400, 100, (i & 1) ? BLOCK_GLASS : BLOCK_AIR);
        ++i;
        syncWorldMapImage(true);
        uploadWorldMapTexture();
        glFinish();
    }
}
BENCHMARK(BM_MapSyncOneCellAndUpload)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_MapFullRebuild(benchmark::State& state) {
    if (!openWindow()) return state.SkipWithError("no window");
    for (auto _ : state) rebuildWorldMapImage(true);
}
BENCHMARK(BM_MapFullRebuild)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then each map frame as the clear-only frame plus the map's cost.
class RatioReporter : public FiguresReporter {
  public:
    RatioReporter() : FiguresReporter(true) {}

  protected:
    void printRatios() override {
        auto bare = times_.find("BM_ClearOnlyFrame/real_time");
        if (bare == times_.end() || bare->second <= 0.0) return;
        for (const char* zoom : {"1", "4", "8"}) {
            auto map = times_.find(std::string("BM_WorldMapFrame/") + zoom + "/real_time");
            if (map == times_.end()) continue;
            std::printf(
                "map frame at zoom %s / clear-only frame: %.0f us / %.0f us = %.2fx (map draw %.0f us)\n",
                zoom, map->second, bare->second, map->second / bare->second, map->second - bare->second);
        }
        auto once = times_.find("BM_MapSyncUnchanged");
        auto full = times_.find("BM_MapFullRebuild");
        if (once != times_.end() && full != times_.end() && once->second > 0.0)
            std::printf("full rebuild / per-frame compare of an unchanged world: %.0fx\n",
                        full->second / once->second);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    platformDestroyWindow();
    return 0;
}

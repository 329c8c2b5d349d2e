// bench_render.cpp — the cost of drawing the world: the heaviest standard scene (a
// 1024-wide world, the camera over a cave lit by 60 lights, a thunderstorm) at 1280 x 720
// against a frame that only clears and swaps, drawn between the scene's own frames in the
// same run, and the CPU cost of the frame's lighting. Run under a display (xvfb-run -a;
// LP_NUM_THREADS chooses how many cores software GL may use); the ratio lines at the end
// compare each scene with its bare frames.
#include "figures_reporter.h"
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/app_state.h"
#include "environment/clock_weather.h"
#include "graphics/weather_render.h"
#include "graphics/atlas.h"
#include "graphics/camera.h"
#include "graphics/sky.h"
#include "graphics/world_render.h"
#include "graphics/mob_models.h"
#include "items/inventory.h"
#include "combat/weapons.h"
#include "mobs/mobs.h"
#include "platform/platform.h"
#include "player/player.h"
#include "world/blocks.h"
#include "world/upkeep.h"
#include "world/worldgen.h"

namespace {

constexpr int kW = 1280, kH = 720;

// A 1024-wide world with the camera over its biggest cave, 59 torches inside the scan
// range (the player's own torch makes 60), storm weather, midnight.
void buildHeaviestScene() {
    g_WindowWidth = kW;
    g_WindowHeight = kH;
    g_ViewZoomPreset = 1;
    g_CurWorldWidth = 1024;
    generateWorld(1337);
    std::memset(g_LightExtinguished, 0, sizeof(g_LightExtinguished));
    int bestX = 512, bestY = 40, bestAir = -1;
    for (int x = 60; x < g_CurWorldWidth - 60; x += 3)
        for (int y = 20; y < g_SurfaceHeight[x] - 12; y += 3) {
            int air = 0;
            for (int dx = -20; dx <= 20; dx += 2)
                for (int dy = -12; dy <= 12; dy += 2) air += getFrontBlock(x + dx, y + dy) == BLOCK_AIR;
            if (air > bestAir) bestAir = air, bestX = x, bestY = y;
        }
    int placed = 0;
    for (int x = bestX - 22; x <= bestX + 22 && placed < 59; ++x)
        for (int y = bestY - 14; y <= bestY + 14 && placed < 59; ++y)
            if (getFrontBlock(x, y) == BLOCK_AIR && (x * 7 + y * 3) % 5 == 0) {
                setFrontBlock(x, y, BLOCK_TORCH);
                ++placed;
            }
    g_Player = Player{};
    g_Player.x = bestX + 0.5f;
    g_Player.y = float(bestY);
    g_OffhandSlot = {BLOCK_TORCH, 16, 0, 0};
    g_CamX = g_Player.x;
    g_CamY = g_Player.y + 1.2f;
    g_WorldTime = 0.0f;
    g_WeatherInitialized = 0;
    initWeather();
    while (g_CurrentWeather != WEATHER_STORM) cycleWeather();
    for (int i = 0; i < 240; ++i) updateWeather(1.0f / 60.0f, g_CamX, g_CamY);
}

bool openWindow() {
    static bool s_Open = false;
    if (!s_Open) {
        s_Open = platformCreateWindow("Quarrion render benchmark", kW, kH, 960, 540, true);
        if (s_Open) {
            uploadTextureAtlas();
            buildHeaviestScene();
        }
    }
    return s_Open;
}

// A frame that only clears and swaps: the floor every scene is compared against.
void drawBareFrame() {
    glViewport(0, 0, kW, kH);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    platformSwapBuffers();
    glFinish();
}

// One frame of the heaviest scene, with or without the mob pool drawn, the sky drawn where
// the world's opaque pass leaves it seen (as play draws it).
void drawHeaviestFrame(bool withMobs) {
    glViewport(0, 0, kW, kH);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    applyWorldCamera();
    WorldRenderInputs in = gatherWorldRenderInputs();
    in.drawBehind = renderBackgroundParallax;
    renderWorldPasses(in);
    if (withMobs) renderMobs(getFrameDaylight(), g_CamX, g_CamY);
    renderTargetOutline(int(g_CamX), int(g_CamY) - 2, true, 0.4f);
    renderWeatherEffects(g_CamX, g_CamY);
    platformSwapBuffers();
    glFinish();
}

using Clock = std::chrono::steady_clock;

// Times the scene frame as the benchmark's own (manual) time, with a bare frame drawn and
// timed between every two scene frames, so the floor is taken under the same load as the
// scene: "bare_ms" is its mean and "x_bare" the scene as a multiple of it.
template <typename DrawFn> void timeAgainstBareFrames(benchmark::State& state, DrawFn draw) {
    double bare = 0, scene = 0;
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        drawBareFrame();
        Clock::time_point t1 = Clock::now();
        draw();
        Clock::time_point t2 = Clock::now();
        bare += std::chrono::duration<double>(t1 - t0).count();
        double s = std::chrono::duration<double>(t2 - t1).count();
        scene += s;
        state.SetIterationTime(s);
    }
    double n = double(state.iterations());
    if (n <= 0 || bare <= 0) return;
    state.counters["bare_ms"] = 1000.0 * bare / n;
    state.counters["x_bare"] = scene / bare;
}

void BM_ClearAndSwapFrame(benchmark::State& state) {
    if (!openWindow()) return state.SkipWithError("no window");
    for (auto _ : state) drawBareFrame();
}
BENCHMARK(BM_ClearAndSwapFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arguments: 0 immediate mode, 1 client-side vertex arrays rebuilt every frame; then 0 the
// opaque pass back to front (sky, walls, blocks), 1 front to back (blocks, walls, sky).
void BM_HeaviestSceneFrame(benchmark::State& state) {
    if (!openWindow()) return state.SkipWithError("no window");
    g_WorldVertexArrays = state.range(0) != 0;
    g_WorldFrontToBack = state.range(1) != 0;
    LightList check;
    buildLightList(&check, gatherWorldRenderInputs().player,
                   computeVisibleRange(g_CamX, g_CamY, g_CurWorldWidth), g_LightExtinguished);
    state.counters["lights"] = check.count;
    timeAgainstBareFrames(state, [] { drawHeaviestFrame(false); });
    g_WorldVertexArrays = false;
    g_WorldFrontToBack = true;
}
BENCHMARK(BM_HeaviestSceneFrame)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->MinTime(1.0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// The same scene (immediate mode) with a full mob pool in view: 32 mobs of every kind in
// the cave around the camera and 32 archers' arrows in the air.
void fillMobPool() {
    initMobs();
    for (int i = 0; i < MAX_MOBS; ++i) {
        Mob& m = g_Mobs[i];
        m.active = 1;
        m.kind = i % MOB_KIND_COUNT;
        m.x = g_CamX - 16.0f + i;
        m.y = g_Player.y + float(i % 3);
        m.z = 0.01f;
        m.facingRight = i % 2;
        m.animTimer = 0.1f * i;
        initMobDimensions(&m, m.kind);
        m.health = m.maxHealth * 0.6f; // every bar shows
    }
    for (int i = 0; i < MAX_MOB_ARROWS; ++i)
        shootMobArrow(g_CamX - 16.0f + i, g_Player.y + 2.0f, g_Player.x, g_Player.y + 0.9f, true);
}
void BM_HeaviestSceneWithMobs(benchmark::State& state) {
    if (!openWindow()) return state.SkipWithError("no window");
    fillMobPool();
    timeAgainstBareFrames(state, [] { drawHeaviestFrame(true); });
    initMobs();
}
BENCHMARK(BM_HeaviestSceneWithMobs)->MinTime(1.0)->Unit(benchmark::kMillisecond)->UseManualTime();

// Building the light list and lighting every visible cell: the CPU side of the lighting.
// Argument 0: every light against every cell; 1: each light over the cells it reaches.
void BM_LightListAndVisibleCells(benchmark::State& state) {
    if (!openWindow()) return state.SkipWithError("no window");
    WorldRenderInputs in = gatherWorldRenderInputs();
    float daylight = daylightFactor(in.worldTime);
    static CellLight cells[47 * 31];
    for (auto _ : state) {
        VisibleRange range = computeVisibleRange(g_CamX, g_CamY, g_CurWorldWidth);
        LightList lights;
        buildLightList(&lights, in.player, range, in.extinguished);
        if (state.range(0) == 0) {
            int rows = range.y1 - range.y0 + 1;
            for (int x = range.x0; x <= range.x1; ++x)
                for (int y = range.y0; y <= range.y1; ++y)
                    cells[(x - range.x0) * rows + (y - range.y0)] = getCellLight(x, y, daylight, lights);
        } else {
            lightVisibleCells(range, daylight, lights, cells);
        }
        benchmark::DoNotOptimize(cells);
    }
}
BENCHMARK(BM_LightListAndVisibleCells)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then each scene as a multiple of the bare frames drawn between
// its own frames.
class RatioReporter : public FiguresReporter {
  public:
    RatioReporter() : FiguresReporter(true) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            auto bare = r.counters.find("bare_ms"), x = r.counters.find("x_bare");
            if (bare != r.counters.end() && x != r.counters.end())
                againstBare_[r.run_name.str()] = {bare->second.value, x->second.value};
        }
        FiguresReporter::ReportRuns(runs);
    }

  protected:
    void printRatios() override {
        for (const auto& [name, figures] : againstBare_)
            std::printf("%s / clear-and-swap frames between its frames: %.2f ms / %.3f ms = %.1fx\n",
                        name.c_str(), figures.second * figures.first, figures.first, figures.second);
        auto plain = times_.find("BM_HeaviestSceneFrame/0/1/min_time:1.000/manual_time");
        auto mobs = times_.find("BM_HeaviestSceneWithMobs/min_time:1.000/manual_time");
        if (plain != times_.end() && mobs != times_.end() && plain->second > 0.0)
            std::printf(
                "heaviest scene with 32 mobs / without: %.2f ms / %.2f ms = %.2fx (%.0f frames a second)\n",
                mobs->second, plain->second, mobs->second / plain->second, 1000.0 / mobs->second);
    }

  private:
    std::map<std::string, std::pair<double, double>> againstBare_;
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

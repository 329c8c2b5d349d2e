// bench_worldgen.cpp — how fast a world grows from its seed, next to the memory floor: a
// pass that only writes every cell of both grids once. Each generation benchmark also
// times the floor itself in the same run and reports the ratio as "x_floor".
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "world/blocks.h"
#include "world/worldgen.h"

namespace {

// The floor: every cell of both grids written once, column by column, as generation does.
void writeGridsOnce(int width, uint8_t value) {
    for (int x = 0; x < width; ++x) {
        std::memset(&g_World[worldIndex(x, 0)], value, WORLD_HEIGHT);
        std::memset(&g_WallWorld[worldIndex(x, 0)], value, WORLD_HEIGHT);
    }
    benchmark::ClobberMemory();
}

// Seconds one floor pass takes, from a batch long enough to time well.
double floorSeconds(int width) {
    using Clock = std::chrono::steady_clock;
    const int passes = 2000;
    auto start = Clock::now();
    for (int i = 0; i < passes; ++i) writeGridsOnce(width, uint8_t(i));
    return std::chrono::duration<double>(Clock::now() - start).count() / passes;
}

void BM_GenerateWorld(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int width = int(state.range(0));
    const double floor = floorSeconds(width);
    g_CurWorldWidth = width;
    uint32_t seed = 1337;
    double spent = 0.0;
    for (auto _ : state) {
        auto start = Clock::now();
        generateWorld(seed++);
        benchmark::DoNotOptimize(g_World[worldIndex(width / 2, 64)]);
        benchmark::ClobberMemory();
        spent += std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * width * WORLD_HEIGHT);
    state.counters["x_floor"] = spent / double(state.iterations()) / floor;
}

void BM_WriteGridsOnce(benchmark::State& state) {
    const int width = int(state.range(0));
    uint8_t value = 1;
    for (auto _ : state) writeGridsOnce(width, value++);
    state.SetItemsProcessed(int64_t(state.iterations()) * width * WORLD_HEIGHT);
}

BENCHMARK(BM_GenerateWorld)->Arg(256)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteGridsOnce)->Arg(256)->Arg(512)->Arg(1024)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

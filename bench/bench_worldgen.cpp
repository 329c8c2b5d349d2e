// bench_worldgen.cpp — how fast a world grows from its seed, next to the memory floor: a
// pass that only writes every cell of both grids once.
#include <benchmark/benchmark.h>

#include <cstring>

#include "world/blocks.h"
#include "world/worldgen.h"

namespace {

void BM_GenerateWorld(benchmark::State& state) {
    g_CurWorldWidth = int(state.range(0));
    uint32_t seed = 1337;
    for (auto _ : state) {
        generateWorld(seed++);
        benchmark::DoNotOptimize(g_World[worldIndex(g_CurWorldWidth / 2, 64)]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * g_CurWorldWidth * WORLD_HEIGHT);
    state.counters["cells"] = double(g_CurWorldWidth * WORLD_HEIGHT);
}

// The floor: every cell of both grids written once, column by column, as generation does.
void BM_WriteGridsOnce(benchmark::State& state) {
    const int width = int(state.range(0));
    uint8_t value = 1;
    for (auto _ : state) {
        for (int x = 0; x < width; ++x) {
            std::memset(&g_World[worldIndex(x, 0)], value, WORLD_HEIGHT);
            std::memset(&g_WallWorld[worldIndex(x, 0)], value, WORLD_HEIGHT);
        }
        ++value;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * width * WORLD_HEIGHT);
}

BENCHMARK(BM_GenerateWorld)->Arg(256)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteGridsOnce)->Arg(256)->Arg(512)->Arg(1024)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

// bench_weather.cpp — the cost of one play frame of weather: a storm's 480 drops with their
// ground tests and splashes over a generated 1024-wide world, against a pass that only
// touches every drop record once (the floor any update of the pool pays).
#include <benchmark/benchmark.h>

#include "core/random.h"
#include "environment/clock_weather.h"
#include "graphics/camera.h"
#include "world/blocks.h"
#include "world/worldgen.h"

namespace {

void setUpStorm() {
    g_CurWorldWidth = 1024;
    generateWorld(1337u);
    g_CamX = 512.0f;
    g_CamY = float(g_SurfaceHeight[512]) + 4.0f;
    gameSrand(1337u);
    g_WeatherInitialized = 0;
    initWeather();
    while (g_CurrentWeather != WEATHER_STORM) cycleWeather();
    for (int frame = 0; frame < 240; frame++) updateWeather(1.0f / 60.0f, g_CamX, g_CamY); // fill the pool
}

void BM_WeatherStormFrame(benchmark::State& state) {
    setUpStorm();
    for (auto _ : state) {
        g_WeatherTimer = 1000.0f; // the storm never ends mid-run
        updateWeather(1.0f / 60.0f, g_CamX, g_CamY);
        benchmark::ClobberMemory();
    }
    int active = 0;
    for (const WeatherDrop& d : g_WeatherDrops) active += d.active;
    state.counters["drops"] = active;
}
BENCHMARK(BM_WeatherStormFrame);

// Moves every drop record once: the memory floor of a pool update.
void BM_TouchDropPool(benchmark::State& state) {
    setUpStorm();
    for (auto _ : state) {
        for (WeatherDrop& d : g_WeatherDrops) d.y += d.active ? d.vy * (1.0f / 60.0f) : 0.0f;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TouchDropPool);

} // namespace

BENCHMARK_MAIN();

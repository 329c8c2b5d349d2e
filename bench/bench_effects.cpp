// bench_effects.cpp — the cost of the effect pools' per-frame update with every pool full
// against empty pools, and of remembering a cell change with a full change log (the index
// against a plain walk over the log).
#include <benchmark/benchmark.h>

#include <cstring>

#include "world/effects.h"
#include "world/blocks.h"
#include "world/upkeep.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A 512-wide world of Air over a stone floor at row 40.
void buildFloorWorld() {
    g_CurWorldWidth = 512;
    std::memset(g_World, 0, sizeof g_World);
    for (int x = 0; x < g_CurWorldWidth; ++x)
        for (int y = 0; y <= 40; ++y) g_World[worldIndex(x, y)] = BLOCK_STONE;
}

// Every record in use, living far longer than the run so the pools stay full.
void fillPools() {
    clearEffectPools();
    for (int i = 0; i < MAX_PARTICLES; ++i) spawnParticle(10.0f + i % 400, 60.0f, 1, 1, 1, 1.0f, 2.0f);
    for (Particle& p : g_Particles) p.life = 1e9f;
    for (int i = 0; i < MAX_FLOATING_TEXTS; ++i)
        spawnFloatingText({FLOAT_PICKED_UP, 1, BLOCK_DIRT}, 50.0f, 60.0f, 1, 1, 1);
    for (FloatingText& t : g_FloatingTexts) t.life = 1e9f;
    // Two apart so none merges; half lie on the floor, half are still falling.
    for (int i = 0; i < MAX_DROPPED_ITEMS; ++i)
        spawnDroppedItemWithVelocity(2.0f + (i % 250) * 2.0f, 41.0f + (i / 250) * 10.0f, BLOCK_DIRT, 1, 0.5f,
                                     0.0f);
}

void updatePools() {
    updateFloatingTexts(kFrame);
    updateParticles(kFrame);
    updateDroppedItems(kFrame, nullptr);
}

void BM_EffectPoolsUpdate_Empty(benchmark::State& state) {
    buildFloorWorld();
    clearEffectPools();
    for (auto _ : state) {
        updatePools();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EffectPoolsUpdate_Empty);

void BM_EffectPoolsUpdate_Full(benchmark::State& state) {
    buildFloorWorld();
    fillPools();
    for (auto _ : state) {
        updatePools();
        benchmark::ClobberMemory();
    }
    state.counters["records"] = MAX_PARTICLES + MAX_FLOATING_TEXTS + MAX_DROPPED_ITEMS;
}
BENCHMARK(BM_EffectPoolsUpdate_Full);

// 65536 distinct cells: every front cell of columns 0..511.
void fillChangeLog() {
    resetWorldUpkeep();
    for (int x = 0; x < 512; ++x)
        for (int y = 0; y < 128; ++y) recordBlockDelta(x, y, 0, BLOCK_DIRT);
}

// The log's rule done the plain way: walk the entries for the cell.
void recordByWalking(int x, int y, uint8_t layer, uint8_t id) {
    for (int i = 0; i < g_ModifiedBlockCount; ++i) {
        BlockDelta& d = g_ModifiedBlocks[i];
        if (d.x == x && d.y == y && d.layer == layer) {
            d.id = id;
            return;
        }
    }
    if (g_ModifiedBlockCount < MAX_BLOCK_DELTAS)
        g_ModifiedBlocks[g_ModifiedBlockCount++] = {(int16_t)x, (int16_t)y, layer, id};
}

// The cells a run changes: spread over the log, as mining and explosions do.
int cellOf(int k, int* y) {
    *y = (k * 37) % 128;
    return (k * 131) % 512;
}

void BM_RecordBlockDelta_FullLog_Indexed(benchmark::State& state) {
    fillChangeLog();
    int k = 0;
    for (auto _ : state) {
        int y, x = cellOf(k++, &y);
        recordBlockDelta(x, y, 0, (uint8_t)(k & 31));
    }
}
BENCHMARK(BM_RecordBlockDelta_FullLog_Indexed);

void BM_RecordBlockDelta_FullLog_Walk(benchmark::State& state) {
    fillChangeLog();
    int k = 0;
    for (auto _ : state) {
        int y, x = cellOf(k++, &y);
        recordByWalking(x, y, 0, (uint8_t)(k & 31));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RecordBlockDelta_FullLog_Walk);

// A cell the full log does not hold: the walk reads all 65536 entries before refusing it.
void BM_RecordBlockDelta_FullLogNewCell_Indexed(benchmark::State& state) {
    fillChangeLog();
    int k = 0;
    for (auto _ : state) recordBlockDelta(512 + (k++ & 255), 7, 0, BLOCK_SAND);
}
BENCHMARK(BM_RecordBlockDelta_FullLogNewCell_Indexed);

void BM_RecordBlockDelta_FullLogNewCell_Walk(benchmark::State& state) {
    fillChangeLog();
    int k = 0;
    for (auto _ : state) {
        recordByWalking(512 + (k++ & 255), 7, 0, BLOCK_SAND);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RecordBlockDelta_FullLogNewCell_Walk);

} // namespace

BENCHMARK_MAIN();

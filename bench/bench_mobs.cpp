// bench_mobs.cpp — the cost of one frame of the mob update: a full pool (32 mobs of every
// kind around the player at midnight, 32 archers' arrows in the air) against an empty one.
// The ratio line at the end compares the two; the full pool's own time is the figure that
// must stay well under a fifth of a millisecond.
#include "figures_reporter.h"
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "core/app_state.h"
#include "core/events.h"
#include "core/random.h"
#include "environment/clock_weather.h"
#include "combat/weapons.h"
#include "world/effects.h"
#include "mobs/mobs.h"
#include "player/health.h"
#include "player/player.h"
#include "world/blocks.h"
#include "world/worldgen.h"

namespace {

Mob s_FullPool[MAX_MOBS];
MobArrow s_FullArrows[MAX_MOB_ARROWS];

// The surface of the seed-1337 world at midnight, the player in the middle, mobs of all
// twelve kinds spread over 40 columns around them and arrows flying at them.
void buildScene() {
    static bool s_Built = false;
    if (s_Built) return;
    s_Built = true;
    g_CurWorldWidth = 512;
    gameSrand(1337);
    generateWorld(1337);
    g_CurrentMode = 0;
    g_WorldTime = 0.0f;
    int px = 180;
    resetPlayerForNewWorld(px + 0.5f, float(g_SurfaceHeight[px] + 1));
    initMobs();
    for (int i = 0; i < MAX_MOBS; ++i) {
        Mob& m = g_Mobs[i];
        int column = px - 20 + (i * 40) / MAX_MOBS;
        m.active = 1;
        m.kind = i % MOB_KIND_COUNT;
        m.x = column + 0.5f;
        m.y = float(g_SurfaceHeight[column] + 1) + (isFlyingMobKind(m.kind) ? 2.0f : 0.0f);
        m.z = 0.01f;
        m.facingRight = i % 2;
        m.soundTimer = 2.0f;
        m.stateTimer = 2.0f;
        initMobDimensions(&m, m.kind);
    }
    for (int i = 0; i < MAX_MOB_ARROWS; ++i)
        shootMobArrow(px - 12.0f + i * 0.75f, g_Player.y + 3.0f, g_Player.x, g_Player.y + 0.9f, i % 2 == 0);
    std::memcpy(s_FullPool, g_Mobs, sizeof g_Mobs);
    std::memcpy(s_FullArrows, g_MobArrows, sizeof g_MobArrows);
}

// Argument 0: empty pools; 1: 32 mobs and 32 arrows. Each frame starts from the same pool,
// so every iteration measures the same work.
void BM_UpdateMobsFrame(benchmark::State& state) {
    buildScene();
    bool full = state.range(0) != 0;
    const float dt = 1.0f / 60.0f;
    for (auto _ : state) {
        if (full) {
            std::memcpy(g_Mobs, s_FullPool, sizeof g_Mobs);
            std::memcpy(g_MobArrows, s_FullArrows, sizeof g_MobArrows);
        } else {
            std::memset(g_Mobs, 0, sizeof g_Mobs);
            std::memset(g_MobArrows, 0, sizeof g_MobArrows);
        }
        g_MobSpawnTimer = 0.0f;
        g_Player.health = 100.0f;
        g_Player.isDead = 0;
        g_Player.hurtCooldown = 0.0f;
        updateMobs(dt, g_Player.x, g_Player.y);
        resetEvents();
        benchmark::DoNotOptimize(g_Mobs);
    }
    state.counters["mobs"] = full ? MAX_MOBS : 0;
}
BENCHMARK(BM_UpdateMobsFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

class RatioReporter : public FiguresReporter {
  public:
    RatioReporter() : FiguresReporter(false) {}

  protected:
    void printRatios() override {
        auto empty = times_.find("BM_UpdateMobsFrame/0"), full = times_.find("BM_UpdateMobsFrame/1");
        if (empty == times_.end() || full == times_.end() || empty->second <= 0.0) return;
        std::printf("updateMobs, full pool / empty pool: %.1f us / %.2f us = %.1fx (%.3f ms of a frame)\n",
                    full->second, empty->second, full->second / empty->second, full->second / 1000.0);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

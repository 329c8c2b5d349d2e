// bench_player_frame.cpp — one play frame (advancePlayFrame: the world's whole step, weather
// included, and the display's upkeep after it) on a generated world, with the particle,
// dropped-item and floating-text pools full against the same frame with them empty, and
// with 32 mobs active around the player. Compare the rows of one run.
#include <benchmark/benchmark.h>

#include <cstring>

#include "app/frame.h"
#include "core/app_state.h"
#include "core/events.h"
#include "core/random.h"
#include "environment/clock_weather.h"
#include "graphics/camera.h"
#include "items/inventory.h"
#include "world/effects.h"
#include "mobs/mobs.h"
#include "player/health.h"
#include "combat/interaction.h"
#include "player/physics.h"
#include "player/player.h"
#include "world/blocks.h"
#include "world/upkeep.h"
#include "world/worldgen.h"

namespace {

void setUpWorld() {
    g_CurWorldWidth = 512;
    generateWorld(1337);
    resetWorldUpkeep();
    clearInventory();
    clearEffectPools();
    int cx = g_CurWorldWidth / 2;
    resetPlayerForNewWorld(float(cx), float(getSurfaceHeight(cx, 1337) + 2));
    g_CurrentMode = 0;
    std::memset(g_Keys, 0, sizeof g_Keys);
    g_MouseLeft = g_MouseRight = 0;
    g_WorldTime = 1.0f / 3.0f;
    // The cursor rests on the ground two cells ahead, a valid target with a sight line.
    g_CamX = g_Player.x + 2.5f;
    g_CamY = g_Player.y - 0.5f;
    g_MouseScreenX = g_WindowWidth / 2;
    g_MouseScreenY = g_WindowHeight / 2;
    // Let the body settle on the ground first.
    for (int i = 0; i < 120; ++i) advancePlayFrame(1.0f / 60.0f);
}

// Every record of the three pools in use, and none of them ever expiring or reaching the
// player, so the pools stay full for the whole run.
void fillPools() {
    gameSrand(7);
    const Player& p = g_Player;
    for (int i = 0; i < MAX_PARTICLES; ++i)
        spawnParticle(p.x + (i % 40) - 20.0f, p.y + 3.0f, 0.5f, 0.5f, 0.5f, 1.0f, 2.0f);
    for (int i = 0; i < MAX_FLOATING_TEXTS; ++i)
        spawnFloatingText({FLOAT_PICKED_UP, 1, BLOCK_DIRT}, p.x, p.y + 2.0f, 1, 1, 1);
    for (int i = 0; i < MAX_DROPPED_ITEMS; ++i) {
        // Spread along the surface, never within the 3.2-block magnet, distinct ids so no
        // drop merges into another.
        float side = (i % 2) ? 1.0f : -1.0f;
        float x = p.x + side * (5.0f + float(i % 50));
        int column = int(x);
        int y = g_SurfaceHeight[column] + 3;
        spawnDroppedItemWithVelocity(x, float(y), 1 + (i % 41), 1, 0.0f, 0.0f);
    }
    for (Particle& q : g_Particles) q.life = 1e30f;
    for (FloatingText& t : g_FloatingTexts) t.life = 1e30f;
}

void BM_PlayFrame(benchmark::State& state) {
    setUpWorld();
    bool full = state.range(0) != 0;
    if (full) fillPools();
    int activeItems = 0;
    for (const DroppedItem& d : g_DroppedItems) activeItems += d.active;
    for (auto _ : state) {
        advancePlayFrame(1.0f / 60.0f);
        benchmark::DoNotOptimize(g_Player.y);
    }
    state.counters["dropped_items"] = activeItems;
    state.SetLabel(full ? "pools full" : "pools empty");
}
BENCHMARK(BM_PlayFrame)->Arg(0)->Arg(1);

// 32 mobs of every kind spread over 40 columns around the player, at midnight, the player
// standing well outside the spawn point's safe zone (where hostile mobs vanish).
void fillMobPool() {
    const int column = 150;
    g_Player.x = column + 0.5f;
    g_Player.y = float(g_SurfaceHeight[column] + 1);
    g_CamX = g_Player.x + 2.5f;
    g_CamY = g_Player.y - 0.5f;
    for (int i = 0; i < 60; ++i) advancePlayFrame(1.0f / 60.0f); // settle on the ground
    initMobs();
    int px = int(g_Player.x);
    for (int i = 0; i < MAX_MOBS; ++i) {
        Mob& m = g_Mobs[i];
        int column = px - 20 + (i * 40) / MAX_MOBS;
        m.active = 1;
        m.kind = i % MOB_KIND_COUNT;
        m.x = column + 0.5f;
        m.y = float(g_SurfaceHeight[column] + 1) + (isFlyingMobKind(m.kind) ? 2.0f : 0.0f);
        m.z = 0.01f;
        m.facingRight = i % 2;
        initMobDimensions(&m, m.kind);
    }
}

// The play frame with 32 active mobs hunting the player. The player, the clock (midnight)
// and the mob pool are put back as they stood before every frame, so every frame has all 32
// mobs on a healthy player in the same place, rather than the run turning into a death and
// a respawn elsewhere, a sunrise that burns the undead, or mobs blown up or fallen away.
// "mobs" is how many are still active after the last frame.
void BM_PlayFrameWithMobs(benchmark::State& state) {
    setUpWorld();
    g_WorldTime = 0.0f;
    fillMobPool();
    resetEvents();
    const Player standing = g_Player;
    static Mob s_Pool[MAX_MOBS];
    std::memcpy(s_Pool, g_Mobs, sizeof g_Mobs);
    int active = 0;
    for (auto _ : state) {
        g_Player = standing;
        g_WorldTime = 0.0f;
        std::memcpy(g_Mobs, s_Pool, sizeof g_Mobs);
        advancePlayFrame(1.0f / 60.0f);
        resetEvents();
        active = 0;
        for (const Mob& m : g_Mobs) active += m.active;
        benchmark::DoNotOptimize(active);
    }
    state.counters["mobs"] = active;
}
BENCHMARK(BM_PlayFrameWithMobs)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

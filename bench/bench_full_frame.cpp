// bench_full_frame.cpp — the main menu's frame, and the whole play frame as the window
// draws it (renderFrame: sky, world, lying items, particles, the player, 32 mobs and their
// arrows, the target, the HUD with its texts and 32 floating texts, the chat), swapped, at
// 1280 x 720 and 1920 x 1080, each against a frame that only clears and swaps drawn before
// it. Each row reports the mean and the 99th-percentile frame ("mean_ms", "p99_ms"), the
// frames a second the mean allows, the bare frame and the frame as a multiple of it, and the
// CPU time of the whole process per frame ("cpu_ms", every thread of the driver counted),
// which a busy machine disturbs least. Run under a display (xvfb-run -a); LP_NUM_THREADS
// chooses how many cores software GL may use.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "app/frame.h"
#include "combat/interaction.h"
#include "combat/weapons.h"
#include "core/app_state.h"
#include "core/random.h"
#include "environment/clock_weather.h"
#include "graphics/atlas.h"
#include "graphics/camera.h"
#include "graphics/world_render.h"
#include "items/inventory.h"
#include "mobs/mobs.h"
#include "platform/platform.h"
#include "player/health.h"
#include "player/player.h"
#include "text/text.h"
#include "ui/menus/main_menu.h"
#include "world/blocks.h"
#include "world/effects.h"
#include "world/upkeep.h"
#include "world/worldgen.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int MAX_SAMPLES = 1 << 16;
double s_Samples[MAX_SAMPLES];

int s_OpenW = 0, s_OpenH = 0;

// One window of the asked size; a new size opens a new window with its own textures.
bool openWindow(int w, int h) {
    if (s_OpenW == w && s_OpenH == h) return true;
    if (s_OpenW) {
        flushFontCache();
        platformDestroyWindow();
        g_AtlasTex = 0;
    }
    s_OpenW = s_OpenH = 0;
    if (!platformCreateWindow("Quarrion full-frame benchmark", w, h, 960, 540, true)) return false;
    s_OpenW = w;
    s_OpenH = h;
    g_WindowWidth = w;
    g_WindowHeight = h;
    glViewport(0, 0, w, h);
    uploadTextureAtlas();
    return true;
}

// Play on the surface of the seed-1337 world in the early evening: the hills, the sky and a
// cave mouth in view, a torch in hand, 32 mobs of every kind and 32 arrows around the
// player, a full particle pool, 32 floating texts and a row of lying items.
void buildPlayScene() {
    static bool s_Built = false;
    if (s_Built) return;
    s_Built = true;
    g_CurWorldWidth = 1024;
    gameSrand(1337);
    generateWorld(1337);
    resetWorldUpkeep();
    g_CurrentMode = 0;
    g_CurrentState = STATE_PLAYING;
    g_ViewZoomPreset = 1;
    g_WorldTime = 0.72f;
    int px = 400;
    resetPlayerForNewWorld(px + 0.5f, float(g_SurfaceHeight[px] + 1));
    clearInventory();
    for (int i = 0; i < HOTBAR_SLOTS; ++i) g_Hotbar[i] = {i == 0 ? BLOCK_TORCH : BLOCK_DIRT + i, 12, 0, 0};
    g_ActiveSlot = 0;
    g_CamX = g_Player.x;
    g_CamY = g_Player.y + 1.2f;
    initMobs();
    for (int i = 0; i < MAX_MOBS; ++i) {
        Mob& m = g_Mobs[i];
        int column = px - 16 + i;
        m.active = 1;
        m.kind = i % MOB_KIND_COUNT;
        m.x = column + 0.5f;
        m.y = float(g_SurfaceHeight[column] + 1) + (isFlyingMobKind(m.kind) ? 2.0f : 0.0f);
        m.z = 0.01f;
        m.facingRight = i % 2;
        m.animTimer = 0.1f * i;
        initMobDimensions(&m, m.kind);
        m.health = m.maxHealth * 0.6f; // every bar shows
    }
    for (int i = 0; i < MAX_MOB_ARROWS; ++i)
        shootMobArrow(px - 12.0f + i * 0.75f, g_Player.y + 3.0f, g_Player.x, g_Player.y + 0.9f, i % 2 == 0);
    clearEffectPools();
    for (int i = 0; i < MAX_PARTICLES; ++i)
        spawnParticle(g_Player.x + float(i % 40) - 20.0f, g_Player.y + 3.0f + float(i % 7) * 0.3f, 0.6f, 0.5f,
                      0.4f, 1.0f, 2.0f);
    for (int i = 0; i < MAX_FLOATING_TEXTS; ++i)
        spawnFloatingText({FLOAT_PICKED_UP, 1 + i, BLOCK_DIRT}, g_Player.x - 9.0f + 0.6f * float(i),
                          g_Player.y + 2.0f + 0.2f * float(i % 8), 0.4f, 1.0f, 0.5f);
    for (int i = 0; i < 24; ++i) {
        int column = px - 12 + i;
        spawnDroppedItemWithVelocity(column + 0.5f, float(g_SurfaceHeight[column] + 1), 1 + i, 1, 0.0f, 0.0f);
    }
    for (Particle& q : g_Particles) q.life = 1e30f;
    for (FloatingText& t : g_FloatingTexts) t.life = 1e30f;
    g_TargetX = px + 2;
    g_TargetY = g_SurfaceHeight[px + 2] - 1;
    g_TargetValid = 1;
}

// Keeps the frame's duration; the counters are the mean, the 99th percentile and the
// frames a second the mean allows.
void reportSamples(benchmark::State& state, int count) {
    if (count == 0) return;
    std::sort(s_Samples, s_Samples + count);
    double sum = 0;
    for (int i = 0; i < count; ++i) sum += s_Samples[i];
    double mean = sum / count;
    state.counters["mean_ms"] = 1000.0 * mean;
    state.counters["p99_ms"] = 1000.0 * s_Samples[std::min(count - 1, int(0.99 * count))];
    state.counters["fps"] = 1.0 / mean;
}

// CPU seconds the whole process has used, every thread counted: the driver's rasteriser
// threads as well as the game's own.
double processCpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

void drawBareFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    platformSwapBuffers();
    glFinish();
}

// Draws renderFrame() as the benchmark's frame, with a bare frame drawn and timed before
// each, so the floor ("bare_ms", "x_bare") is taken under the same load as the frame.
void timeFramesAgainstBare(benchmark::State& state) {
    renderFrame(); // the frame's texts are cached from here on, as in steady use
    int count = 0;
    double bare = 0, cpu = 0;
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        drawBareFrame();
        Clock::time_point t1 = Clock::now();
        double cpu0 = processCpuSeconds();
        renderFrame();
        platformSwapBuffers();
        glFinish();
        cpu += processCpuSeconds() - cpu0;
        Clock::time_point t2 = Clock::now();
        double frame = std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(frame);
        bare += std::chrono::duration<double>(t1 - t0).count();
        if (count < MAX_SAMPLES) s_Samples[count++] = frame;
    }
    reportSamples(state, count);
    if (count == 0 || bare <= 0) return;
    state.counters["bare_ms"] = 1000.0 * bare / count;
    state.counters["x_bare"] = state.counters["mean_ms"].value / (1000.0 * bare / count);
    state.counters["cpu_ms"] = 1000.0 * cpu / count;
}

// Arguments: window width and height; 0 the world's opaque pass back to front, 1 front to
// back (as play draws).
void BM_FullPlayFrame(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    if (!openWindow(w, h)) return state.SkipWithError("no window");
    buildPlayScene();
    g_CurrentState = STATE_PLAYING;
    g_WindowWidth = w;
    g_WindowHeight = h;
    g_WorldFrontToBack = state.range(2) != 0;
    timeFramesAgainstBare(state);
    g_WorldFrontToBack = true;
    int mobs = 0;
    for (const Mob& m : g_Mobs) mobs += m.active;
    state.counters["mobs"] = mobs;
}
BENCHMARK(BM_FullPlayFrame)
    ->Args({1280, 720, 1})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// The main menu's frame. Arguments: window width and height; 0 every backdrop layer blended
// down to the bottom, 1 the opaque layers unblended and cut where they are covered.
void BM_MainMenuFrame(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    if (!openWindow(w, h)) return state.SkipWithError("no window");
    g_CurrentState = STATE_MAIN_MENU;
    g_WindowWidth = w;
    g_WindowHeight = h;
    g_BackdropFillsOnlySeen = state.range(2) != 0;
    timeFramesAgainstBare(state);
    g_BackdropFillsOnlySeen = true;
}
BENCHMARK(BM_MainMenuFrame)
    ->Args({1280, 720, 0})
    ->Args({1280, 720, 1})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (s_OpenW) platformDestroyWindow();
    return 0;
}

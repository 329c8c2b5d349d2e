// bench_text_hud.cpp — what a cached string costs to draw against the textured quad alone
// (the lookup's share), what a miss costs (Pango rasterisation and upload), and a whole HUD
// frame with all 32 floating texts live. Runs in a hidden window; the ratios are taken
// inside one run ("x_quad").
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <chrono>
#include <cstdio>

#include "persistence/settings.h"
#include "core/app_state.h"
#include "graphics/atlas.h"
#include "items/inventory.h"
#include "world/effects.h"
#include "platform/platform.h"
#include "player/health.h"
#include "player/player.h"
#include "ui/hud/hud.h"
#include "ui/widgets/notification.h"
#include "text/text.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/widgets.h"
#include "world/blocks.h"
#include "graphics/camera.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int FLUSH_EVERY = 256; // keep the GL queue short, the same way for every variant
const char* const SAMPLE = "Pos: X: 300.5, Y: 88.0";

bool openWindow() {
    static bool s_Open = platformCreateWindow("Quarrion bench", 1280, 720, 960, 540, true);
    if (s_Open) {
        g_WindowWidth = 1280;
        g_WindowHeight = 720;
        glViewport(0, 0, 1280, 720);
    }
    return s_Open;
}

bool windowReady(benchmark::State& state) {
    if (openWindow()) return true;
    state.SkipWithError("no window");
    return false;
}

// Seconds per quad-alone draw (the entry's quad without the lookup), measured here so the ratio comes from
// this run.
double timeQuadAlone(const FontCacheEntry* e, int draws) {
    glFinish();
    Clock::time_point start = Clock::now();
    for (int i = 0; i < draws; ++i) {
        drawTextEntry(*e, 100, 100);
        if (i % FLUSH_EVERY == FLUSH_EVERY - 1) glFinish();
    }
    glFinish();
    return std::chrono::duration<double>(Clock::now() - start).count() / draws;
}

// A full cache, as after a while of play, so the hit scans all 512 slots' keys.
void fillCache() {
    flushFontCache();
    char text[32];
    for (int i = 0; i < FONT_CACHE_ENTRIES - 1; ++i) {
        std::snprintf(text, sizeof text, "filler %d", i);
        getOrCreateFontEntry(text, 12, 0);
    }
}

void BM_DrawCachedString(benchmark::State& state) {
    if (!windowReady(state)) return;
    beginUi2D(1280, 720);
    fillCache();
    drawTextUTF8Alpha(100, 100, SAMPLE, 1, 1, 1, 1, 17, 0);
    FontCacheEntry* entry = getOrCreateFontEntry(SAMPLE, fontPixelSize(17), 0);
    int i = 0;
    glFinish();
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        drawTextUTF8Alpha(100, 100, SAMPLE, 1, 1, 1, 1, 17, 0);
        if (++i % FLUSH_EVERY == 0) glFinish();
    }
    glFinish();
    double hit = std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations());
    state.counters["x_quad"] = hit / timeQuadAlone(entry, int(state.iterations()));
    endUi2D();
}
BENCHMARK(BM_DrawCachedString);

// The lookup alone, with all 512 slots in use: the per-frame cost of each HUD string on the
// CPU before any GL work.
void BM_LookupHitFullCache(benchmark::State& state) {
    if (!windowReady(state)) return;
    fillCache();
    getOrCreateFontEntry(SAMPLE, 17, 0);
    for (auto _ : state) benchmark::DoNotOptimize(getOrCreateFontEntry(SAMPLE, 17, 0));
}
BENCHMARK(BM_LookupHitFullCache);

void BM_DrawQuadAlone(benchmark::State& state) {
    if (!windowReady(state)) return;
    beginUi2D(1280, 720);
    FontCacheEntry* entry = getOrCreateFontEntry(SAMPLE, fontPixelSize(17), 0);
    int i = 0;
    for (auto _ : state) {
        drawTextEntry(*entry, 100, 100);
        if (++i % FLUSH_EVERY == 0) glFinish();
    }
    glFinish();
    endUi2D();
}
BENCHMARK(BM_DrawQuadAlone);

// A string that is not in the cache: measuring, rasterising and uploading it.
void BM_DrawNewString(benchmark::State& state) {
    if (!windowReady(state)) return;
    beginUi2D(1280, 720);
    flushFontCache();
    char text[48];
    int n = 0;
    for (auto _ : state) {
        std::snprintf(text, sizeof text, "Pos: X: %d.5, Y: 88.0", n++);
        drawTextUTF8Alpha(100, 100, text, 1, 1, 1, 1, 17, 0);
    }
    glFinish();
    endUi2D();
}
BENCHMARK(BM_DrawNewString);

// A survival frame: full hotbar, a target, mining, the banner and 32 floating texts. The
// strings are steady, as in play between changes, so every text is a cache hit. Argument 1
// adds the minimap (its picture in step: only the comparison of the columns runs).
void BM_RenderHudFrame(benchmark::State& state) {
    if (!windowReady(state)) return;
    if (!g_AtlasTex) uploadTextureAtlas();
    g_Player = Player{};
    g_Player.x = 300.5f;
    g_Player.y = 88.0f;
    g_Player.health = 72;
    g_Player.maxHealth = 100;
    g_PlayerHunger = 15;
    g_CurWorldWidth = 512;
    for (int i = 0; i < HOTBAR_SLOTS; ++i)
        g_Hotbar[i] = {i % 2 ? BLOCK_DIRT + i : ITEM_IRON_PICKAXE + i, 5, 0, 0};
    clearEffectPools();
    for (int i = 0; i < MAX_FLOATING_TEXTS; ++i) {
        spawnFloatingText({FLOAT_PICKED_UP, i, BLOCK_DIRT}, 290.0f + 0.6f * float(i),
                          88.0f + 0.2f * float(i % 8), 0.4f, 1.0f, 0.5f);
    }
    flushFontCache();
    int live = 0;
    for (const FloatingText& t : g_FloatingTexts) live += t.active;
    g_MinimapShown = int(state.range(0));
    for (auto _ : state) {
        showNotification("World saved to slot 1", 0.3f, 1.0f, 0.45f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        renderHUD();
        glFinish();
    }
    g_MinimapShown = 0;
    state.counters["floating_texts"] = live;
}
BENCHMARK(BM_RenderHudFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

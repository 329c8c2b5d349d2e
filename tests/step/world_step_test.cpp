// world_step_test.cpp — the one simulation step as the window and the host take it: the
// same seed through the windowed frame (an idle local player) and through the host's entry
// (no local player) leaves the same world. Each run happens in a fresh child process, as two
// launches would: some clocks (the leaf decay's) run across worlds within one process.
#include <gtest/gtest.h>

#include <cstring>

#include "app/frame.h"
#include "child_run.h"
#include "core/app_state.h"
#include "core/events.h"
#include "core/random.h"
#include "environment/clock_weather.h"
#include "graphics/camera.h"
#include "combat/weapons.h"
#include "mobs/mobs.h"
#include "persistence/session.h"
#include "player/health.h"
#include "player/player.h"
#include "step/world_step.h"
#include "world/blocks.h"
#include "world/effects.h"
#include "world/upkeep.h"
#include "world/worldgen.h"

namespace {

constexpr uint32_t SEED = 4242;
constexpr int FRAMES = 600;
constexpr float DT = 1.0f / 60.0f;

struct Fingerprint {
    uint32_t hash;
    float bodyX, bodyY; // where the body ended: the windowed player must not have moved
};

// FNV-1a over bytes and over the fields that matter (struct padding is never read).
struct Hasher {
    uint32_t h = 2166136261u;
    void bytes(const void* p, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 16777619u;
    }
    void add(float v) { bytes(&v, sizeof v); }
    void add(int v) { bytes(&v, sizeof v); }
};

// Grids, mobs, the clock, the weather, the effect pools, the projectiles, and the random
// generator's next draw (every subsystem that draws shifts it).
uint32_t worldFingerprint() {
    Hasher f;
    f.bytes(g_World, size_t(g_CurWorldWidth) * WORLD_HEIGHT);
    f.bytes(g_WallWorld, size_t(g_CurWorldWidth) * WORLD_HEIGHT);
    for (const Mob& m : g_Mobs) {
        f.add(int(m.active));
        if (!m.active) continue;
        f.add(m.kind), f.add(m.x), f.add(m.y), f.add(m.health), f.add(m.state);
    }
    f.add(g_WorldTime);
    f.add(int(g_CurrentWeather)), f.add(g_WeatherTimer), f.add(g_WeatherRainStrength);
    for (const WeatherDrop& d : g_WeatherDrops)
        if (d.active) f.add(d.x), f.add(d.y);
    for (const DroppedItem& d : g_DroppedItems)
        if (d.active) f.add(d.id), f.add(d.x), f.add(d.y);
    for (const Particle& p : g_Particles)
        if (p.active) f.add(p.x), f.add(p.y);
    for (const FloatingText& t : g_FloatingTexts)
        if (t.active) f.add(t.y), f.add(t.age);
    for (const Arrow& a : g_Arrows)
        if (a.active) f.add(a.x), f.add(a.y), f.add(int(a.stuck));
    for (const StickyBomb& b : g_StickyBombs)
        if (b.active) f.add(b.x), f.add(b.y), f.add(b.fuse);
    f.add(gameRand());
    return f.h;
}

// A generated world with something going on in every pool, and the body standing on the
// ground at the spawn point in creative mode: an idle body standing there does not move, no
// mob hurts a creative body, hostile mobs keep out of the safe zone around it, and nothing
// lies near enough for its magnet. So the only difference between the two runs is the entry.
void prepareWorld() {
    resetWorldRecord(); // fresh records first: a reset empties the grids too
    resetSessionRecord();
    resetEvents();
    g_CurWorldWidth = 256;
    g_Seed = SEED;
    generateWorld(SEED);
    g_WorldIsSaveable = false; // the windowed frame's autosave writes nothing
    spawnInitialSlimes();
    g_CurrentMode = 1;
    g_WorldCheatsEnabled = 1;
    g_IsCreativeFlying = 0;
    const int column = g_CurWorldWidth / 2;
    const int top = g_SurfaceHeight[column];
    resetPlayerForNewWorld(column + 0.5f, float(top + 1));
    g_Player.onGround = 1;
    g_CamX = g_Player.x;
    g_CamY = g_Player.y + 1.2f;

    const float x = g_Player.x, y = g_Player.y;
    for (int i = 0; i < 6; ++i) setFrontBlock(column + 20 + i, top + 16, BLOCK_LEAVES); // no log: they rot
    spawnDroppedItemWithVelocity(x + 14.0f, y + 2.0f, BLOCK_DIRT, 3, 1.0f, 2.0f);
    spawnParticle(x - 9.0f, y + 3.0f, 1.0f, 0.5f, 0.2f, 1.5f, 3.0f);
    spawnFloatingText({FLOAT_HEALED, 1, 0}, x - 6.0f, y + 2.0f, 1.0f, 1.0f, 1.0f);
    g_Arrows[0] = Arrow{1, x - 12.0f, y + 4.0f, -9.0f, 3.0f, 8.0f, 0, 0.0f, 4.0f, 14.0f, 0, 1};
    g_StickyBombs[0] = StickyBomb{1, x + 18.0f, y + 5.0f, 2.0f, 0.0f, 0, 2.5f, 0.3f, 0.0f};
    cycleWeather(); // rain: drops fall around the body's view
    g_CurrentState = STATE_PLAYING;
    std::memset(g_Keys, 0, sizeof g_Keys);
    g_MouseLeft = g_MouseRight = g_MouseRightPressed = 0;
    g_WindowWidth = 1280;
    g_WindowHeight = 720;
    g_MouseScreenX = 640;
    g_MouseScreenY = 360;
    gameSrand(SEED);
}

Fingerprint runWindowed() {
    prepareWorld();
    for (int frame = 0; frame < FRAMES; ++frame) advanceFrame(DT);
    return {worldFingerprint(), g_Player.x, g_Player.y};
}

Fingerprint runHost() {
    prepareWorld();
    for (int frame = 0; frame < FRAMES; ++frame) {
        advanceWorld(DT, nullptr);
        resetEvents(); // the host prints chat and drops the rest
    }
    return {worldFingerprint(), g_Player.x, g_Player.y};
}

TEST(WorldStep, TheWindowAndTheHostAdvanceTheSameWorld) {
    Fingerprint windowed = runInChild(runWindowed), host = runInChild(runHost);
    ASSERT_NE(windowed.hash, 0u);
    // The fair comparison's premise: the idle player's body stayed where the host's stands.
    EXPECT_FLOAT_EQ(windowed.bodyX, host.bodyX);
    EXPECT_FLOAT_EQ(windowed.bodyY, host.bodyY);
    EXPECT_EQ(windowed.hash, host.hash);
    // And the world did change over the run (a fingerprint of a world at rest proves nothing).
    Fingerprint still = runInChild<Fingerprint>([] {
        prepareWorld();
        return Fingerprint{worldFingerprint(), g_Player.x, g_Player.y};
    });
    EXPECT_NE(still.hash, host.hash);
}

} // namespace

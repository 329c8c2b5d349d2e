// mob_fixture.h — a hand-built 256-column world for the mob tests: stone up to row 60 under
// open sky, an empty pool, survival at noon, English texts, a fixed random stream.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/app_state.h"
#include "drained.h"
#include "core/events.h"
#include "core/random.h"
#include "environment/clock_weather.h"
#include "progress/achievements.h"
#include "items/inventory.h"
#include "combat/weapons.h"
#include "world/effects.h"
#include "mobs/mobs.h"
#include "net/lan_client.h"
#include "net/lan_game.h"
#include "net/lan_mobs.h"
#include "net/lan_protocol.h"
#include "state/records.h"
#include "player/health.h"
#include "player/player.h"
#include "core/language.h"
#include "world/blocks.h"
#include "world/upkeep.h"

constexpr int FLOOR_Y = 60; // top row of the stone (surface zone); bodies stand at y = 61
constexpr float FRAME = 1.0f / 60.0f;
// The safe-zone centre of this world is (128, 62); these columns lie far from it.
constexpr float FAR_X = 40.5f;

class MobWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        resetWorldRecord();   // nothing of an earlier test's world lives on: grids, mobs, arrows
        resetSessionRecord(); // nor its body, progress or bag
        resetEvents();
        g_CurWorldWidth = 256;
        for (int x = 0; x < MAX_WORLD_WIDTH; ++x) {
            for (int y = 0; y <= FLOOR_Y; ++y) g_World[worldIndex(x, y)] = BLOCK_STONE;
            g_SurfaceHeight[x] = FLOOR_Y;
        }
        g_ClientActive = 0;
        g_CurrentLanguage = 1;
        g_WorldTime = 0.5f; // noon
        resetPlayerForNewWorld(FAR_X, FLOOR_Y + 1.0f);
        gameSrand(1337);
    }
    void TearDown() override { g_ClientActive = 0; }

    static void set(int x, int y, int id) { g_World[worldIndex(x, y)] = uint8_t(id); }
    // A mob of `kind` placed directly in slot `slot`, bypassing the place rules.
    static Mob& place(int slot, int kind, float x, float y) {
        Mob& m = g_Mobs[slot];
        std::memset(&m, 0, sizeof m);
        m.active = 1;
        m.kind = kind;
        m.x = x;
        m.y = y;
        m.facingRight = 1;
        m.stateTimer = 2.0f;
        m.soundTimer = 3.0f;
        initMobDimensions(&m, kind);
        m.onGround = 1;
        return m;
    }
    static int activeMobs() { return countActiveMobs(); }
    static int droppedCount(int id) {
        int n = 0;
        for (const DroppedItem& d : g_DroppedItems)
            if (d.active && d.id == id) n += d.count;
        return n;
    }
    static bool floatingTextShown(const std::string& text) {
        for (const FloatingText& t : g_FloatingTexts)
            if (t.active && text == floatingWords(t)) return true;
        return false;
    }
    // How many sound events with this id are queued (the queue is emptied).
    static int drainSounds(int id) {
        int n = 0;
        GameEvent e;
        while (popEvent(&e))
            if (e.type == EVENT_SOUND && e.a == id) ++n;
        return n;
    }
    // Runs the pool for `seconds` at 60 frames a second with the player standing still;
    // the player's hurt immunity counts down as the physics step would.
    static void run(float seconds, float dt = FRAME) {
        for (float t = 0; t < seconds - 1e-6f; t += dt) {
            if (g_Player.hurtCooldown > 0) g_Player.hurtCooldown = std::max(0.0f, g_Player.hurtCooldown - dt);
            updateMobs(dt, g_Player.x, g_Player.y);
            resetEvents();
        }
    }
};

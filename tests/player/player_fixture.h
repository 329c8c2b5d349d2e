// player_fixture.h — a small hand-built world for the player's tests: an empty 256-column
// grid, a fresh player, empty inventory and pools, survival mode, English texts.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "persistence/session.h"
#include "core/app_state.h"
#include "core/events.h"
#include "core/random.h"
#include "environment/clock_weather.h"
#include "app/frame.h"
#include "drained.h"
#include "app/player_input.h"
#include "items/inventory.h"
#include "items/items.h"
#include "world/effects.h"
#include "combat/weapons.h"
#include "mobs/mobs.h"
#include "player/health.h"
#include "combat/interaction.h"
#include "player/physics.h"
#include "player/player.h"
#include "step/world_step.h"
#include "core/language.h"
#include "ui/widgets/notification.h"
#include "world/blocks.h"
#include "world/upkeep.h"

constexpr float FRAME = 1.0f / 60.0f;

// Virtual-key codes the movement reads.
constexpr int VK_KEY_SPACE = 0x20, VK_KEY_LEFT = 0x25, VK_KEY_RIGHT = 0x27, VK_KEY_A = 0x41, VK_KEY_D = 0x44,
              VK_KEY_S = 0x53, VK_KEY_SHIFT = 0x10;

class PlayerWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        resetWorldRecord();   // nothing of an earlier test's world lives on: grids, drops, mobs
        resetSessionRecord(); // nor its body, progress, bag or cursor
        resetEvents();
        g_CurWorldWidth = 256;
        for (int x = 0; x < MAX_WORLD_WIDTH; ++x) g_SurfaceHeight[x] = 60;
        g_CurrentLanguage = 1;
        std::memset(g_Keys, 0, sizeof g_Keys);
        g_MouseLeft = g_MouseRight = 0;
        g_WindowWidth = 1280;
        g_WindowHeight = 720;
        g_ViewZoomPreset = 0;
        g_NotificationText[0] = 0;
        g_NotificationTimer = 0.0f;
        aimAt(0, 0);
        gameSrand(1337);
        resetPlayerForNewWorld(100.5f, 61.0f);
    }

    // Fills the inclusive rectangle of front cells.
    static void fill(int x0, int y0, int x1, int y1, int id) {
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y) setFrontBlock(x, y, uint8_t(id));
    }
    static int cell(int x, int y) { return getFrontBlock(x, y); }

    // A stone floor whose top row is `row`, across the whole world; the player stands on it.
    static void floorAt(int row, float x) {
        fill(0, 0, g_CurWorldWidth - 1, row, BLOCK_STONE);
        g_Player.x = x;
        g_Player.y = float(row + 1);
        g_Player.fallPeakY = g_Player.y;
        g_Player.onGround = 1;
    }

    // Aims the frame's command at the centre of cell (tx, ty).
    static void aimAt(int tx, int ty) {
        aimX() = tx + 0.5f;
        aimY() = ty + 0.5f;
    }
    static float& aimX() {
        static float s_AimX;
        return s_AimX;
    }
    static float& aimY() {
        static float s_AimY;
        return s_AimY;
    }

    // The frame's command: the keys and buttons as the test holds them, aimed by aimAt.
    static PlayerCommand command() {
        PlayerCommand c = readPlayerCommand();
        if (!commandAims(c)) return c; // a panel owns the pointer: no aim to replace
        c.aimX = aimX();
        c.aimY = aimY();
        return c;
    }

    // One mouse step with the current command. The frame then ends: the step's simulation
    // side hears its events (progress), and the drain takes them to the panels, the banner
    // and the chat.
    static void interact(float dt = FRAME) {
        updateInteraction(dt, command());
        handOutWorldEvents();
        drainGameEvents();
    }

    // One play frame of the world's step: the player moves (and, with `interact`, the mouse
    // acts where aimAt points), then the rest of the world follows. Without it the command
    // points nowhere, so the world gets no click.
    static void step(float dt = FRAME, bool interact = false) {
        PlayerCommand c = command();
        if (!interact) c.aimX = c.aimY = NAN;
        advanceWorld(dt, &c);
    }

    // One frame of a fresh right press on cell (tx, ty); true when an action took the click.
    static bool rightClick(int tx, int ty) {
        aimAt(tx, ty);
        g_MouseRight = g_MouseRightPressed = 1;
        interact();
        bool acted = g_UsePressSpent != 0;
        g_MouseRight = g_MouseRightPressed = 0;
        return acted;
    }

    static void holdInHand(int id, int count, int durability = 0, int maxDurability = 0) {
        g_Hotbar[0] = InventorySlot{id, count, durability, maxDurability};
        g_ActiveSlot = 0;
    }

    // Runs play frames for `seconds`, calling `each` (if any) before every frame; stops early
    // when `each` answers false. Returns the seconds simulated.
    static float runFrames(float seconds, const std::function<bool()>& each = {}, bool interact = false,
                           float dt = FRAME) {
        float t = 0.0f;
        int frames = int(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            if (each && !each()) break;
            step(dt, interact);
            drainGameEvents();
            t += dt;
        }
        return t;
    }

    static int droppedCount(int id) {
        int n = 0;
        for (const DroppedItem& d : g_DroppedItems)
            if (d.active && d.id == id) n += d.count;
        return n;
    }
    static int activeDrops() {
        int n = 0;
        for (const DroppedItem& d : g_DroppedItems) n += d.active ? 1 : 0;
        return n;
    }
    static bool notificationIs(const char* text) { return std::strcmp(drainedBanner(), text) == 0; }
    // Whether an event of this type with this `a` waits in the queue; the queue stays as it was.
    static bool queued(GameEventType type, int a) {
        static GameEvent s_Waiting[GAME_EVENT_CAPACITY];
        int n = 0;
        while (n < GAME_EVENT_CAPACITY && popEvent(&s_Waiting[n])) ++n;
        bool found = false;
        for (int i = 0; i < n; ++i) {
            found = found || (s_Waiting[i].type == type && s_Waiting[i].a == a);
            pushEvent(s_Waiting[i]);
        }
        return found;
    }
};

// items_fixture.h — a small hand-built world (all Air over a stone floor) with an empty
// inventory and empty pools, the English language and survival mode, for every item test.
#pragma once

#include "core/events.h"
#include "persistence/session.h"
#include "drained.h"
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/app_state.h"
#include "core/random.h"
#include "environment/clock_weather.h"
#include "items/inventory.h"
#include "world/effects.h"
#include "mobs/combat.h"
#include "mobs/mobs.h"
#include "player/player.h"
#include "core/language.h"
#include "ui/widgets/notification.h"
#include "world/blocks.h"
#include "world/upkeep.h"

constexpr int FLOOR_Y = 40; // the floor's top row; the player stands at y = FLOOR_Y + 1

class ItemsWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        resetWorldRecord();   // no drop, mob or arrow of an earlier test lives on
        resetSessionRecord(); // nor its progress, bag or cursor
        resetEvents();
        g_CurWorldWidth = 256;
        std::memset(g_World, 0, sizeof g_World);
        std::memset(g_WallWorld, 0, sizeof g_WallWorld);
        for (int x = 0; x < g_CurWorldWidth; ++x) {
            for (int y = 0; y <= FLOOR_Y; ++y) g_World[worldIndex(x, y)] = BLOCK_STONE;
            g_SurfaceHeight[x] = FLOOR_Y;
        }
        resetWorldUpkeep();
        clearInventory();
        clearEffectPools();
        initMobs(); // no mob of an earlier test wanders into this one
        clearPlayerProjectiles();
        std::memset(&g_Player, 0, sizeof g_Player);
        g_Player.x = 100.5f;
        g_Player.y = FLOOR_Y + 1.0f;
        g_Player.facingRight = 1;
        g_CurrentMode = 0;
        g_CurrentLanguage = 1;
        g_WorldTime = 0.5f;
        g_NotificationText[0] = 0;
        g_NotificationTimer = 0;
        gameSrand(1337);
    }

    static void set(int x, int y, int id) { g_World[worldIndex(x, y)] = (uint8_t)id; }
    static void put(InventorySlot* s, int id, int count, int durability = 0, int maxDurability = 0) {
        *s = {id, count, durability, maxDurability};
    }
    static int activeDrops() {
        int n = 0;
        for (const DroppedItem& d : g_DroppedItems) n += d.active;
        return n;
    }
    static int droppedCount(int id) {
        int n = 0;
        for (const DroppedItem& d : g_DroppedItems)
            if (d.active && d.id == id) n += d.count;
        return n;
    }
    static std::string banner() { return drainedBanner(); }
};

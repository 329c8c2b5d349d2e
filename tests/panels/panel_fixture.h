// panel_fixture.h — the items suite's small world in play with a 1280 x 720 window, and
// helpers that send window messages through the panel layer and count every item.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "app/window_proc.h"
#include "core/app_state.h"
#include "core/random.h"
#include "items/crafting.h"
#include "items/inventory.h"
#include "world/effects.h"
#include "platform/platform.h"
#include "player/player.h"
#include "ui/panels/chest_screen.h"
#include "ui/panels/crafting_screen.h"
#include "ui/panels/creative_inventory.h"
#include "core/language.h"
#include "ui/widgets/notification.h"
#include "ui/panels/panels.h"
#include "world/blocks.h"
#include "world/upkeep.h"

#include "items/items_fixture.h"

constexpr int PANEL_FLOOR_Y = FLOOR_Y;
constexpr int CHEST_X = 101, CHEST_Y = PANEL_FLOOR_Y + 1;

// The items suite's little world, in play, with every panel closed and a 1280 x 720 window.
class PanelWorld : public ItemsWorld {
  protected:
    void SetUp() override {
        ItemsWorld::SetUp();
        std::memset(g_Keys, 0, sizeof g_Keys);
        g_MouseLeft = g_MouseRight = 0;
        g_CurrentState = STATE_PLAYING;
        g_WindowWidth = 1280;
        g_WindowHeight = 720;
        g_FontScale = 1.0f;
        g_ActiveSlot = 0;
        g_OpenPanels = PANEL_NONE;
        g_CraftingCurrentTab = 0;
        g_CraftingActiveCategory = 0;
        g_CraftingSelectedRecipe = 0;
        g_CraftingScrollOffset = 0;
        g_CraftBtnActive = g_CraftBtnHovered = 0;
        g_OpenPanels = PANEL_NONE;
        g_CreativeActiveTab = 0;
    }

    // One message through the panel layer of the window procedure.
    static bool send(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) {
        return routeOpenPanels(message, wParam, lParam);
    }
    static bool key(int vk) { return send(WM_KEYDOWN, uintptr_t(vk), 1); }
    // A key or button let go, as the window procedure passes it on: released first, then
    // offered to the open panel (true when the panel took it).
    static bool release(uint32_t message, uintptr_t wParam = 0) {
        trackHeldInput(message, wParam);
        return send(message, wParam, 0);
    }
    static bool click(const PanelRect& r, bool right = false) {
        return clickAt(int(r.x + r.w / 2), int(r.y + r.h / 2), right);
    }
    static bool clickAt(int x, int y, bool right = false) {
        return send(right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, 0, makeMouseLParam(x, y));
    }
    static void moveTo(int x, int y) { send(WM_MOUSEMOVE, 0, makeMouseLParam(x, y)); }
    static bool wheel(int delta) { return send(WM_MOUSEWHEEL, makeWheelWParam(delta), 0); }

    // A chest block in the world and the panel open on it.
    static ChestRecord* openChestOf(int block) {
        g_World[worldIndex(CHEST_X, CHEST_Y)] = uint8_t(block);
        g_ActiveChestX = CHEST_X;
        g_ActiveChestY = CHEST_Y;
        g_ActiveChestOpen = 1;
        g_OpenPanels = PANEL_CHEST;
        return getOrCreateChest(CHEST_X, CHEST_Y);
    }

    // Every item the player owns, holds, wears, has thrown or keeps in chests, by id.
    static long totalOf(int id) {
        long n = 0;
        for (int i = 0; i < PLAYER_SLOTS; ++i)
            if (getPlayerSlot(i)->id == id) n += getPlayerSlot(i)->count;
        if (g_OffhandSlot.id == id) n += g_OffhandSlot.count;
        if (g_CursorHeld.id == id) n += g_CursorHeld.count;
        for (int id2 : g_EquippedArmor) n += id2 == id;
        for (const DroppedItem& d : g_DroppedItems)
            if (d.active && d.id == id) n += d.count;
        for (const ChestRecord& c : g_WorldChests)
            if (c.active)
                for (const InventorySlot& s : c.slots)
                    if (s.id == id) n += s.count;
        return n;
    }
};

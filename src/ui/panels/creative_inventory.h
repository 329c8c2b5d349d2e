// creative_inventory.h — the item library of creative play: six tabs of items, each click
// puts the item into the active hotbar slot; the hotbar below picks and empties slots.
#pragma once

#include <cstdint>

#include "ui/widgets/panel_parts.h"

extern int g_CreativeActiveTab; // 0..5, kept between openings

constexpr int CREATIVE_TABS = 6;
constexpr int CREATIVE_PANEL_W = 860;
constexpr int CREATIVE_PANEL_H = 580;
constexpr int CREATIVE_GRID_COLUMNS = 8;

extern const int g_TabBlocksItems[18];
extern const int g_TabToolsItems[17];
extern const int g_TabEquipmentItems[28];
extern const int g_TabFacilitiesItems[10];
extern const int g_TabMaterialsItems[12];
extern const int g_TabDecorItems[4];

// The items of a tab in their shown order; returns how many (0 outside 0..5).
int creativeTabItems(int tab, const int** items);

// The space the panel is drawn in for a window of this size (panel_parts.h); every rectangle
// below is in its units (the window's pixels at 1280 x 720, scale 1).
PanelSpace creativePanelSpace(int windowW, int windowH);
PanelRect creativePanelRect(int windowW, int windowH);
PanelRect creativeCloseRect(int windowW, int windowH);
PanelRect creativeTabRect(int windowW, int windowH, int tab);
PanelRect creativeCellRect(int windowW, int windowH, int cell); // eight to a row
PanelRect creativeHotbarSlotRect(int windowW, int windowH, int slot);
PanelRect creativeClearButtonRect(int windowW, int windowH);

enum CreativeHitKind : int {
    CREATIVE_HIT_NONE,
    CREATIVE_HIT_CLOSE,
    CREATIVE_HIT_TAB,
    CREATIVE_HIT_CELL, // index: the cell of the active tab that holds an item
    CREATIVE_HIT_HOTBAR,
    CREATIVE_HIT_CLEAR,
};
struct CreativeHit {
    int kind; // CreativeHitKind
    int index;
};
// What (x, y) lands on with `tab` shown; the first match wins, empty cells are nothing.
CreativeHit creativeHitTest(int windowW, int windowH, int tab, int x, int y);

// The label a tool or armour piece shows in its cell for its tier.
const char* creativeTierLabel(int tier);
// Puts the item into the active hotbar slot as the library gives it: stackables as 999,
// tools and armour as one at full durability; with the notice and the floating text.
void giveCreativeItem(int id);

// The window procedure's hook (in play): true when the message was consumed.
bool handleCreativeInventoryMsg(uint32_t message, uintptr_t wParam, intptr_t lParam);

void renderCreativeInventory(int windowW, int windowH, int mouseX, int mouseY);

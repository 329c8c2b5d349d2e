// item_info.h — the panel above the hotbar that says what is now in hand for three seconds
// after the active slot changes: name, category and the numbers that matter.
#pragma once

#include "items/inventory.h"

constexpr int ITEM_INFO_TEXT_BYTES = 192;

// The three lines of the panel for the stack in hotbar slot `slot` (0..8).
struct ItemInfoText {
    char title[ITEM_INFO_TEXT_BYTES];
    char category[ITEM_INFO_TEXT_BYTES];
    char value[ITEM_INFO_TEXT_BYTES];
};
void describeHeldItem(const InventorySlot& stack, int slot, ItemInfoText* out);

// The panel's rectangle for the active slot on a W x H window at UI scale s: 340s wide,
// or `width` when that is more (a line that needs the room).
struct ItemInfoRect {
    float x, y, w, h;
};
ItemInfoRect itemInfoPanelRect(int windowW, int windowH, float s, int slot, float width = 0.0f);

// Draws the panel for the active slot while infoTimer (the hotbar-info timer, seconds) is
// above 0, fading over its last second (inside the HUD's 2D projection).
void renderItemInfoPanel(int windowW, int windowH, float s, float infoTimer);

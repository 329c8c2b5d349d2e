// chest_screen.h — the panel of an open Wooden or Treasure Chest: its slots above the
// player's hotbar, direct transfers by click, "Take All" and "Quick Stash".
#pragma once

#include <cstdint>

#include "ui/widgets/panel_parts.h"

struct ChestRecord;

constexpr float CHEST_PANEL_W = 580.0f; // at panel scale 1
constexpr float CHEST_PANEL_H = 480.0f;

// The panel's frame in a W x H window at UI scale s: the panel grows with s until it would
// fill more than 94 % of the window; its slots and buttons stay at their pixel size.
struct ChestLayout {
    float k;      // panel scale
    float px, py; // top-left corner
    float pw, ph; // size
    float cx;     // the window's centre line
};
ChestLayout computeChestLayout(int windowW, int windowH, float uiScale);
PanelRect chestCloseRect(const ChestLayout& l);
PanelRect chestTakeAllRect(const ChestLayout& l);
PanelRect chestQuickStashRect(const ChestLayout& l);
PanelRect chestSlotRect(const ChestLayout& l, int slot); // 0..19, five to a row
PanelRect chestHotbarSlotRect(const ChestLayout& l, int slot);

enum ChestHitKind : int {
    CHEST_HIT_NONE,
    CHEST_HIT_CLOSE,
    CHEST_HIT_TAKE_ALL,
    CHEST_HIT_QUICK_STASH,
    CHEST_HIT_CHEST_SLOT,
    CHEST_HIT_HOTBAR,
};
struct ChestHit {
    int kind; // ChestHitKind
    int index;
};
// What a click at (x, y) lands on for a chest of `capacity` slots; the first match wins.
ChestHit chestHitTest(const ChestLayout& l, int capacity, int x, int y);

// The chest being shown, or null when no record can be had.
ChestRecord* activeChest();
// Closes the panel (the chest's cell stays remembered).
void closeChestScreen();
// "Take All" and "Quick Stash": true when anything moved.
bool takeAllFromChest(ChestRecord* chest);
bool quickStashIntoChest(ChestRecord* chest);

// While the chest panel is open: true when the message was consumed.
bool handleChestScreenMsg(uint32_t message, uintptr_t wParam, intptr_t lParam);

void renderChestUI();

// panels.h — the modal panels over play as one layer: which open panel takes a message,
// which one is drawn (at most one), and the keys that open them.
#pragma once

#include <cstdint>

// Which panels are open over play: one value, a set, owned here. The panels lie in layers
// as the player opened them: the crafting panel can open over the creative library (C in
// play is heard before the library's own keys), and the library shows again when crafting
// closes. The chest panel lies over both. Only the top one takes messages and is drawn.
enum OpenPanel : uint8_t {
    PANEL_NONE = 0,
    PANEL_CHEST = 1 << 0,
    PANEL_CRAFTING = 1 << 1,
    PANEL_CREATIVE = 1 << 2,
};
extern uint8_t g_OpenPanels;

inline bool isPanelOpen(uint8_t panel) {
    return (g_OpenPanels & panel) != 0;
}
inline void openPanel(uint8_t panel) {
    g_OpenPanels |= panel;
}
inline void closePanel(uint8_t panel) {
    g_OpenPanels &= uint8_t(~panel);
}
// The panel on top, the one that is drawn and takes messages: PANEL_NONE when none is open.
uint8_t shownPanel();

// The chest at (x, y) shows its panel (the player opened it).
void openChestPanel(int x, int y);
// The open chest's panel closes for good: no chest is in use, the cursor's stack goes home.
void closeChestPanel();

// The panel steps of the window procedure, after the help overlay: the chest panel, the
// crafting panel, the keys that open the crafting panel, the creative inventory. True
// when a panel consumed the message.
bool routeOpenPanels(uint32_t message, uintptr_t wParam, intptr_t lParam);
// Draws the one panel that is shown after the HUD: the chest panel before the crafting
// panel before the creative inventory.
void renderOpenPanel();
// Whether a chest, crafting or creative panel is open over play.
bool isInventoryPanelOpen();
// The notification banner over an open panel and its veil, at full strength (the HUD
// leaves it out then, since the veil would dim it).
void renderBannerOverOpenPanel();

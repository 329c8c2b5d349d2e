// panels.h — the modal panels over play as one layer: which open panel takes a message,
// which one is drawn (at most one), and the keys that open them.
#pragma once

#include <cstdint>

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

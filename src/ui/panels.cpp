// panels.cpp — routes input to the open panel and draws the one that is shown.
#include "ui/panels.h"

#include "core/app_state.h"
#include "ui/chest_screen.h"
#include "ui/crafting_screen.h"
#include "ui/creative_inventory.h"
#include "ui/widgets.h"
#include "world/upkeep.h"

// Gives one panel at a time the input and the screen, both by the same precedence of chest,
// crafting, creative inventory, so the panel that is seen is the one that reacts. The open flags
// are only read here.
bool routeOpenPanels(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (g_CurrentState != STATE_PLAYING) return false;
    // The handler's answer is final even when false: with a chest open, no key can open crafting
    // on top.
    if (g_ChestOpen) return handleChestScreenMsg(message, wParam, lParam);
    if (g_CraftingOpen) return handleCraftingScreenMsg(message, wParam, lParam);
    if (handleCraftingOpenKey(message, wParam, lParam)) return true;
    return handleCreativeInventoryMsg(message, wParam, lParam);
}

void renderOpenPanel() {
    if (g_ChestOpen)
        renderChestUI();
    else if (g_CraftingOpen)
        renderCraftingUI();
    else if (g_CreativeInventoryOpen)
        renderCreativeInventory(g_WindowWidth, g_WindowHeight, g_MouseScreenX, g_MouseScreenY);
}

bool isInventoryPanelOpen() {
    return g_ChestOpen || g_CraftingOpen || g_CreativeInventoryOpen;
}

void renderBannerOverOpenPanel() {
    if (!isInventoryPanelOpen()) return;
    beginUi2D(g_WindowWidth, g_WindowHeight);
    renderNotificationBanner();
    endUi2D();
}

// panels.cpp — routes input to the open panel and draws the one that is shown.
#include "ui/panels/panels.h"

#include "core/app_state.h"
#include "items/inventory.h"
#include "ui/panels/chest_screen.h"
#include "ui/panels/crafting_screen.h"
#include "ui/panels/creative_inventory.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/widgets.h"
#include "world/upkeep.h"

uint8_t g_OpenPanels = PANEL_NONE;

// Top to bottom.
static const uint8_t PANEL_LAYERS[] = {PANEL_CHEST, PANEL_CRAFTING, PANEL_CREATIVE};

uint8_t shownPanel() {
    for (uint8_t panel : PANEL_LAYERS)
        if (isPanelOpen(panel)) return panel;
    return PANEL_NONE;
}

void openChestPanel(int x, int y) {
    g_ActiveChestX = x;
    g_ActiveChestY = y;
    g_ActiveChestOpen = 1;
    closePanel(PANEL_CREATIVE); // a chest opened from the library puts the library away
    openPanel(PANEL_CHEST);
}

void closeChestPanel() {
    closePanel(PANEL_CHEST);
    g_ActiveChestX = g_ActiveChestY = -1;
    g_ActiveChestOpen = 0;
    returnCursorStack();
}

bool routeOpenPanels(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (g_CurrentState != STATE_PLAYING) return false;
    if (isPanelOpen(PANEL_CHEST)) return handleChestScreenMsg(message, wParam, lParam);
    if (isPanelOpen(PANEL_CRAFTING)) return handleCraftingScreenMsg(message, wParam, lParam);
    if (handleCraftingOpenKey(message, wParam, lParam)) return true;
    return handleCreativeInventoryMsg(message, wParam, lParam);
}

void renderOpenPanel() {
    switch (shownPanel()) {
        case PANEL_CHEST: renderChestUI(); break;
        case PANEL_CRAFTING: renderCraftingUI(); break;
        case PANEL_CREATIVE:
            renderCreativeInventory(g_WindowWidth, g_WindowHeight, g_MouseScreenX, g_MouseScreenY);
            break;
        default: break;
    }
}

bool isInventoryPanelOpen() {
    return g_OpenPanels != PANEL_NONE;
}

void renderBannerOverOpenPanel() {
    if (!isInventoryPanelOpen()) return;
    beginUi2D(g_WindowWidth, g_WindowHeight);
    renderNotificationBanner();
    endUi2D();
}

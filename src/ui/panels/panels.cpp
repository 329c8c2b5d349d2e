// panels.cpp — routes input to the open panel and draws the one that is shown.
#include "ui/panels/panels.h"

#include "core/app_state.h"
#include "items/inventory.h"
#include "ui/panels/chest_screen.h"
#include "ui/panels/crafting_screen.h"
#include "ui/panels/creative_inventory.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/panel_parts.h"
#include "ui/widgets/widgets.h"
#include "world/upkeep.h"
#include "player/player.h"

// Keeps the open panels as bits of one value and settles which of them gets input and which is
// drawn. A message in play goes to the chest panel if it is open, else to the crafting panel, else
// to the key that opens crafting, else to the creative library. Drawing and the banner's placement
// both ask shownPanel(), so they work on the same panel.
uint8_t g_OpenPanels = PANEL_NONE;

// Top to bottom.
static const uint8_t PANEL_LAYERS[] = {PANEL_CHEST, PANEL_CRAFTING, PANEL_CREATIVE};

// Nothing records the opening order: with the crafting and creative bits both set this gives
// crafting, and creative again as soon as the crafting bit is cleared.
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
    returnCursorStack(playerBagHolder());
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

namespace {
// The shown panel's frame in window pixels, and its title bar's height: the banner keeps
// off it, or at least off its title.
void keepBannerOffShownPanel(int W, int H) {
    PanelSpace sp{1.0f, W, H};
    PanelRect r{0, 0, 0, 0};
    switch (shownPanel()) {
        case PANEL_CRAFTING:
            sp = craftingPanelSpace(W, H);
            r = craftingPanelRect(sp.W, sp.H);
            break;
        case PANEL_CREATIVE:
            sp = creativePanelSpace(W, H);
            r = creativePanelRect(sp.W, sp.H);
            break;
        case PANEL_CHEST: {
            // The first layout, at scale 1 in the whole window, supplies the panel's size; the
            // second places the panel inside the space fitted to that size plus 4 units.
            ChestLayout unscaled = computeChestLayout(W, H, 1.0f);
            sp = fitPanelSpace(W, H, unscaled.pw + 4, unscaled.ph + 4);
            ChestLayout l = computeChestLayout(sp.W, sp.H, 1.0f);
            r = {l.px, l.py, l.pw, l.ph};
            break;
        }
        default: return;
    }
    // The rectangle is in the space's units, so the scale turns it into window pixels: at 1.5 an x
    // of 100 becomes 150 and the 56-unit title strip becomes 84.
    const float k = sp.scale;
    keepBannerClearOf(r.x * k, r.y * k, r.w * k, r.h * k, 56.0f * k);
}
} // namespace

void renderBannerOverOpenPanel() {
    if (!isInventoryPanelOpen()) return;
    beginUi2D(g_WindowWidth, g_WindowHeight);
    keepBannerOffShownPanel(g_WindowWidth, g_WindowHeight);
    renderNotificationBanner();
    endUi2D();
}

// creative_inventory.cpp — the creative item library: its tables, geometry, input and
// drawing. It opens only in creative play.
#include "ui/panels/creative_inventory.h"
#include "locale/names.h"

#include <GL/gl.h>

#include <cstdio>
#include <iterator>

#include "core/events.h"
#include "core/app_state.h"
#include "core/key_bindings.h"
#include "graphics/icons.h"
#include "items/inventory.h"
#include "items/items.h"
#include "world/effects.h"
#include "platform/platform.h"
#include "player/player.h"
#include "locale/language.h"
#include "ui/widgets/notification.h"
#include "text/text.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/widgets.h"
#include "world/blocks.h"
#include "world/ids.h"
#include "ui/panels/panels.h"

// Holds the creative library's tab contents, lays out its panel, turns clicks and keys into hotbar
// changes, and draws it. The rectangle functions are the shared base: creativeHitTest checks the
// pointer against them and the drawing code paints from them, so a highlighted cell is the one a
// click would take. Window pixels are first converted to panel units through creativePanelSpace,
// in both the click handlers and renderCreativeInventory. The state is the active tab, the tab
// lists composed on first use, and the game's own hotbar and active slot, which clicks write
// directly.
int g_CreativeActiveTab = 0;

namespace {
// The items of each tab, shown after the tab's blocks (their rows in the catalogue name
// the tab). Pickaxes, axes and shovels from wood to diamond (gold before diamond), then the buckets.
const int g_TabToolsItems[] = {101, 102, 103, 137, 104, 105, 106, 107, 138,
                               108, 113, 114, 115, 140, 116, 147, 148};
// Swords, Bow, Arrow, Shield, then the armour sets from wood to diamond.
const int g_TabEquipmentItems[] = {109, 110, 111, 139, 112, 145, 146, 136, 120, 121, 122, 123, 124, 125,
                                   126, 127, 128, 129, 130, 131, 141, 142, 143, 144, 132, 133, 134, 135};
const int g_TabMaterialsItems[] = {117, 118, 119, 149, 150, 151};

// The extra items a tab shows after its blocks. A tab with blocks alone has null items and count
// 0, so the copying loop in composeTabs never reads the pointer.
struct CreativeTab {
    const char* labelEn; // the catalogue's identifier
    const int* items;
    int count;
};
// The position in this table is the tab number handed to creativeTabBlocks, so the rows must stand
// in the catalogue's tab order. The assertion below compares only the number of tabs and would not
// notice two rows swapped.
const CreativeTab g_CreativeTabs[CREATIVE_TABS] = {
    {NC_("creative tab", "Building"), nullptr, 0},
    {NC_("creative tab", "Tools"), g_TabToolsItems, int(std::size(g_TabToolsItems))},
    {NC_("creative tab", "Combat"), g_TabEquipmentItems, int(std::size(g_TabEquipmentItems))},
    {NC_("creative tab", "Facilities"), nullptr, 0},
    {NC_("creative tab", "Materials"), g_TabMaterialsItems, int(std::size(g_TabMaterialsItems))},
    {NC_("creative tab", "Lighting"), nullptr, 0},
};
static_assert(CREATIVE_TABS == CTAB_COUNT, "one library tab per catalogue tab");

// Each tab's blocks then its items, composed once from the catalogue.
constexpr int TAB_CAPACITY = 64;
// Only the first s_TabShownCount[tab] entries of a row are meaningful; the rest of the row is
// spare capacity.
int s_TabShown[CREATIVE_TABS][TAB_CAPACITY];
int s_TabShownCount[CREATIVE_TABS];
bool s_TabsComposed;

// Blocks are written first and the count returned by creativeTabBlocks is where the items begin:
// with 10 blocks, the first item lands at index 10. Items that would pass TAB_CAPACITY are left
// out, so a longer tab needs a larger capacity.
void composeTabs() {
    for (int tab = 0; tab < CREATIVE_TABS; ++tab) {
        int n = creativeTabBlocks(tab, s_TabShown[tab], TAB_CAPACITY);
        const CreativeTab& t = g_CreativeTabs[tab];
        for (int i = 0; i < t.count && n < TAB_CAPACITY; ++i) s_TabShown[tab][n++] = t.items[i];
        s_TabShownCount[tab] = n;
    }
    // Set once and not cleared here, so later changes to the catalogue would not show up in the
    // composed lists.
    s_TabsComposed = true;
}
// Durability a library tool gets, by tier 1..5; golden tools are given without wear.
const int g_CreativeToolDurability[6] = {0, 60, 130, 250, 0, 1560};

// The left edge of the centred panel. The rectangles and the drawing code both start from this and
// originY, which keeps literal offsets such as px + 20 in line with the clickable areas.
float originX(int windowW) {
    return centredPanelOrigin(windowW, CREATIVE_PANEL_W);
}
float originY(int windowH) {
    return centredPanelOrigin(windowH, CREATIVE_PANEL_H);
}
// Turns a rectangle measured from the panel's top left corner into one measured from the window's,
// still in panel units.
PanelRect at(int windowW, int windowH, float x, float y, float w, float h) {
    return offsetRect(originX(windowW), originY(windowH), x, y, w, h);
}
} // namespace

// Returns the tab's item count and points *items at its list, composing all the lists on the first
// valid call. The pointer refers to static storage, so callers may keep it and must not free it. A
// tab outside the range gives null and 0, which makes a loop over the result do nothing.
int creativeTabItems(int tab, const int** items) {
    if (tab < 0 || tab >= CREATIVE_TABS) {
        *items = nullptr;
        return 0;
    }
    if (!s_TabsComposed) composeTabs();
    *items = s_TabShown[tab];
    return s_TabShownCount[tab];
}

//-----------------------------------------------------------------------------
// Geometry
//-----------------------------------------------------------------------------

PanelSpace creativePanelSpace(int windowW, int windowH) {
    // Asks for room four units wider and taller than the panel, so the fit includes a small border
    // around it.
    return fitPanelSpace(windowW, windowH, CREATIVE_PANEL_W + 4, CREATIVE_PANEL_H + 4);
}

PanelRect creativePanelRect(int W, int H) {
    return at(W, H, 0, 0, CREATIVE_PANEL_W, CREATIVE_PANEL_H);
}
PanelRect creativeCloseRect(int W, int H) {
    return at(W, H, 822, 10, 26, 26);
}
PanelRect creativeTabRect(int W, int H, int tab) {
    // Tabs are 139.33 apart and 131.33 wide, which leaves a gap of 8. Tab 5 starts at 712.67 and
    // ends at 844, the right edge of the grid's frame (16 + 828).
    return at(W, H, 16 + 139.33333f * tab, 58, 131.33333f, 34);
}
PanelRect creativeCellRect(int W, int H, int cell) {
    // Rows 82 apart; a tab of more than three rows (the equipment) packs them closer, so its
    // last row ends above the "Hotbar Slots" label instead of running into it.
    const int* items = nullptr;
    // Rounds up, so a partly filled last row counts as a row. The count comes from
    // g_CreativeActiveTab and not from a parameter, so the cells match a list only when that list
    // belongs to the active tab.
    int rows =
        (creativeTabItems(g_CreativeActiveTab, &items) + CREATIVE_GRID_COLUMNS - 1) / CREATIVE_GRID_COLUMNS;
    const float gridBottom = 414.0f, top = 116.0f, cellSize = 68.0f;
    // With four rows the pitch is (414 - 116 - 68) / 3 = 76.7, and the last row runs from 346 to
    // 414. Three rows at 82 end at 348 and need no packing.
    float pitch = rows > 3 ? (gridBottom - top - cellSize) / float(rows - 1) : 82.0f;
    return at(W, H, 38 + 82 * (cell % CREATIVE_GRID_COLUMNS),
              top + pitch * float(cell / CREATIVE_GRID_COLUMNS), cellSize, cellSize);
}
PanelRect creativeHotbarSlotRect(int W, int H, int slot) {
    // Slots 48 wide stand 56 apart, so slot 8 ends at 22 + 448 + 48 = 518, left of the held item's
    // line, which drawHotbar starts at 540.
    return at(W, H, 22 + 56 * slot, 444, 48, 48);
}
PanelRect creativeClearButtonRect(int W, int H) {
    return at(W, H, 715, 452, 125, 34);
}

// Takes W, H, x and y in panel units, not window pixels. The first rectangle that contains the
// point wins, and the gaps between pieces give CREATIVE_HIT_NONE. Pass the active tab: the item
// count follows the argument, while creativeCellRect spaces its rows by g_CreativeActiveTab.
CreativeHit creativeHitTest(int W, int H, int tab, int x, int y) {
    if (rectContains(creativeCloseRect(W, H), x, y)) return {CREATIVE_HIT_CLOSE, 0};
    for (int k = 0; k < CREATIVE_TABS; ++k)
        if (rectContains(creativeTabRect(W, H, k), x, y)) return {CREATIVE_HIT_TAB, k};
    const int* items;
    // Limits the search to cells that hold an item, so a CELL index can be used on the tab's list
    // without a further check.
    int n = creativeTabItems(tab, &items);
    for (int i = 0; i < n; ++i)
        if (rectContains(creativeCellRect(W, H, i), x, y)) return {CREATIVE_HIT_CELL, i};
    for (int k = 0; k < HOTBAR_SLOTS; ++k)
        if (rectContains(creativeHotbarSlotRect(W, H, k), x, y)) return {CREATIVE_HIT_HOTBAR, k};
    if (rectContains(creativeClearButtonRect(W, H), x, y)) return {CREATIVE_HIT_CLEAR, 0};
    return {CREATIVE_HIT_NONE, 0};
}

//-----------------------------------------------------------------------------
// Actions
//-----------------------------------------------------------------------------

const char* creativeTierLabel(int tier) {
    switch (tier) {
        case TIER_STONE: return tr("STN");
        case TIER_IRON: return tr("IRON");
        case TIER_GOLD: return tr("GOLD");
        case TIER_DIAMOND: return tr("DIA");
        default: return tr("WOOD");
    }
}

// Replaces whatever the active hotbar slot holds, without moving the old contents elsewhere. Tools
// and armour come as a single piece with full durability, anything else as a stack of MAX_STACK.
void giveCreativeItem(int id) {
    // An active slot outside the hotbar falls back to the first slot, so the write stays inside
    // the array.
    InventorySlot* slot = &g_Hotbar[g_ActiveSlot >= 0 && g_ActiveSlot < HOTBAR_SLOTS ? g_ActiveSlot : 0];
    if (const ToolDef* t = getToolDef(id)) {
        // The tier is the index, and a tier outside 1..5 is treated as 1: tier 3 gives 250 and
        // tier 7 gives 60. Tier 4 gives 0 for both current and maximum durability.
        int d = g_CreativeToolDurability[t->tier >= 1 && t->tier <= 5 ? t->tier : 1];
        *slot = {id, 1, d, d};
    } else if (const ArmorDef* a = getArmorDef(id)) {
        *slot = {id, 1, a->durability, a->durability};
    } else {
        *slot = {id, MAX_STACK, 0, 0};
    }
    const char* name = getItemLocalizedName(id);
    char line[160];
    // The translated string serves as the format, so every translation must keep %s before %d. The
    // number shown is one higher than the slot index, matching the keys 1 to 9.
    std::snprintf(line, sizeof line, tr("Equipped %s into Hotbar Slot [%d]!"), name, g_ActiveSlot + 1);
    pushNotificationEvent(line, 0.35f, 0.95f, 0.45f);
    spawnFloatingText({FLOAT_ADDED, 1, id}, g_Player.x, g_Player.y + 1.8f, 0.35f, 0.9f, 1.0f);
}

namespace {
// The inventory key (E unless rebound) and numpad 5, the key whose code differs from E's
// only in bit 0x20.
bool isOpenKey(uintptr_t key) {
    return isActionKey(ACTION_INVENTORY, int(key)) || key == VK_NUMPAD5;
}

// Converts the click from window pixels to panel units with the same PanelSpace the drawing uses;
// without that, clicks would miss their targets at any scale other than 1.
void handleLeftClick(int x, int y) {
    PanelSpace sp = creativePanelSpace(g_WindowWidth, g_WindowHeight);
    CreativeHit hit = creativeHitTest(sp.W, sp.H, g_CreativeActiveTab, sp.toUnits(x), sp.toUnits(y));
    const int* items;
    // Fetched before the switch, so the list is still the one the hit index was found in.
    creativeTabItems(g_CreativeActiveTab, &items);
    switch (hit.kind) {
        case CREATIVE_HIT_CLOSE: closePanel(PANEL_CREATIVE); break;
        case CREATIVE_HIT_TAB: g_CreativeActiveTab = hit.index; break;
        case CREATIVE_HIT_CELL: giveCreativeItem(items[hit.index]); break;
        case CREATIVE_HIT_HOTBAR: g_ActiveSlot = hit.index; break;
        case CREATIVE_HIT_CLEAR:
            // Indexes the hotbar directly, so g_ActiveSlot must already be in range here; the key
            // and click handlers in this panel only assign it slots of the hotbar.
            clearSlot(&g_Hotbar[g_ActiveSlot]);
            pushNotificationEvent(tr("Active Hotbar Slot Cleared!"), 1.0f, 0.6f, 0.4f);
            break;
        default: break;
    }
}

// Empties the hotbar slot under the pointer, whichever slot is active, and leaves the selection
// alone. Right clicks elsewhere on the panel have no effect.
void handleRightClick(int x, int y) {
    PanelSpace sp = creativePanelSpace(g_WindowWidth, g_WindowHeight);
    CreativeHit hit = creativeHitTest(sp.W, sp.H, g_CreativeActiveTab, sp.toUnits(x), sp.toUnits(y));
    if (hit.kind != CREATIVE_HIT_HOTBAR) return;
    clearSlot(&g_Hotbar[hit.index]);
    pushNotificationEvent(tr("Slot Cleared"), 0.9f, 0.6f, 0.3f);
}
} // namespace

// Returns true when the message has been dealt with. While the panel is closed only a fresh press
// of an opening key is taken; while it is open, all the input messages listed in the switch are
// taken, whether or not they do anything.
bool handleCreativeInventoryMsg(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // The library belongs to creative play: leaving it (a mode change) shuts the panel.
    if (g_CurrentMode != 1) {
        // Returning false leaves the message for the handlers of the current mode.
        closePanel(PANEL_CREATIVE);
        return false;
    }
    // Windows repeats WM_KEYDOWN while a key is held. Without this test, holding the opening key
    // would open and close the panel over and over.
    bool first = message == WM_KEYDOWN && (lParam & KEY_REPEAT_BIT) == 0;
    if (!isPanelOpen(PANEL_CREATIVE)) {
        if (message != WM_KEYDOWN || !first || !isOpenKey(wParam)) return false;
        openPanel(PANEL_CREATIVE);
        pushNotificationEvent(withShownKeys(tr("Creative Inventory Opened [E / ESC to Close]")), 0.35f, 0.9f,
                              1.0f);
        return true;
    }
    switch (message) {
        case WM_KEYDOWN:
            // Both closing keys need a fresh press, so the press that opened the panel cannot also
            // close it by repeating.
            if ((isOpenKey(wParam) || wParam == VK_ESCAPE) && first) closePanel(PANEL_CREATIVE);
            // The character codes of the digits are consecutive, so '4' selects slot 3. Repeats
            // are harmless here, since they select the same slot again.
            if (wParam >= '1' && wParam <= '9') g_ActiveSlot = int(wParam - '1');
            // Keys without a meaning in the panel are swallowed too, so they do not act on the
            // game behind it.
            return true;
        case WM_MOUSEMOVE:
            // Kept in window pixels; conversion to panel units is left to the point of use.
            g_MouseScreenX = mouseX(lParam);
            g_MouseScreenY = mouseY(lParam);
            return true;
        case WM_LBUTTONDOWN: handleLeftClick(mouseX(lParam), mouseY(lParam)); return true;
        case WM_RBUTTONDOWN: handleRightClick(mouseX(lParam), mouseY(lParam)); return true;
        // Swallowed; the window procedure has already let go of the button or key
        // (trackHeldInput), so nothing held while the panel opened keeps acting.
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_KEYUP: return true;
        case WM_MOUSEWHEEL:
        // Includes the character message that Windows makes from the key press that opened the
        // panel.
        case WM_CHAR: return true;
        default: return false;
    }
}

//-----------------------------------------------------------------------------
// Drawing
//-----------------------------------------------------------------------------

namespace {
void text(float x, float y, const char* s, float r, float g, float b, int size, int bold) {
    drawTextUTF8Alpha(x, y, s, r, g, b, 1.0f, size, bold);
}

// The literal sizes belong to a panel of 860 by 580: an inset of 4 on each side leaves the 852 by
// 572 outline. Changing the panel's size means changing these numbers as well.
void drawHeader(int W, int H, float px, float py, bool closeHovered) {
    drawPanelBox(creativePanelRect(W, H), 0.1f, 0.12f, 0.15f, 0.98f, 0.35f, 0.42f, 0.52f, 2.5f);
    drawPanelOutline({px + 4, py + 4, 852, 572}, 0.95f, 0.82f, 0.22f, 1.5f);
    static const float STUDS[4][2] = {{8, 8}, {844, 8}, {8, 564}, {844, 564}};
    for (const auto& s : STUDS) fillRect2D(px + s[0], py + s[1], 8, 8, 1.0f, 0.85f, 0.3f, 1.0f);
    drawPanelBox({px + 6, py + 6, 848, 46}, 0.07f, 0.08f, 0.11f, 0.95f, 0.25f, 0.3f, 0.38f, 1.0f);
    const char* title = tr("Creative Inventory");
    // The black copy, 2 units right and down, is the title's shadow and has to be drawn first.
    text(px + 24, py + 30, title, 0.0f, 0.0f, 0.0f, 21, 1);
    text(px + 22, py + 28, title, 1.0f, 0.86f, 0.25f, 21, 1);
    PanelRect close = creativeCloseRect(W, H);
    // The width limit is measured from the close box: 822 - 8 - 280 = 534 units, so a longer
    // translation is fitted into that space.
    drawTextFitted(px + 280, py + 30,
                   withShownKeys(tr("Click item to equip to Hotbar [1-9], press [E] or [ESC] to close")),
                   0.65f, 0.72f, 0.82f, 1.0f, 17, 0, close.x - 8 - (px + 280)); // clear of the close box
    drawPanelBox(close, closeHovered ? 0.9f : 0.65f, 0.2f, 0.2f, 1.0f, 1.0f, 0.8f, 0.8f, 1.2f);
    text(px + 830, py + 28, "X", 1.0f, 1.0f, 1.0f, 21, 1);
}

void drawTabs(int W, int H, int hoveredTab) {
    for (int k = 0; k < CREATIVE_TABS; ++k) {
        PanelRect t = creativeTabRect(W, H, k);
        const char* label = tr(g_CreativeTabs[k].labelEn);
        // Tested before the hover, so the active tab keeps its own look under the pointer. A
        // hoveredTab of -1 matches no tab.
        if (k == g_CreativeActiveTab) {
            drawPanelBox(t, 0.2f, 0.24f, 0.32f, 1.0f, 1.0f, 0.85f, 0.25f, 2.0f);
            drawTabLabel(t, 24, 22, label, 1.0f, 0.9f, 0.35f, 21, 1);
        } else if (k == hoveredTab) {
            drawPanelBox(t, 0.16f, 0.19f, 0.24f, 0.95f, 0.45f, 0.65f, 0.85f, 1.0f);
            drawTabLabel(t, 24, 22, label, 0.9f, 0.92f, 0.95f, 17, 0);
        } else {
            drawPanelBox(t, 0.12f, 0.14f, 0.18f, 0.95f, 0.25f, 0.3f, 0.38f, 1.0f);
            drawTabLabel(t, 24, 22, label, 0.65f, 0.7f, 0.76f, 17, 0);
        }
    }
}

void drawCell(const PanelRect& c, int id, bool hovered) {
    if (hovered)
        drawPanelBox(c, 0.22f, 0.28f, 0.36f, 1.0f, 1.0f, 0.85f, 0.22f, 2.5f);
    else
        drawPanelBox(c, 0.13f, 0.15f, 0.2f, 0.95f, 0.25f, 0.3f, 0.38f, 1.0f);
    drawInventoryItemIcon(c.x + 8, c.y + 6, 52, id);
    // Stays null for an id with neither a tool nor an armour definition, and so also decides
    // between the tier label and the "oo" mark below.
    const float* colour = nullptr;
    int tier = 0;
    if (const ToolDef* t = getToolDef(id)) {
        colour = t->color;
        // The tool definition is tried before the armour one, the same order giveCreativeItem
        // uses, so the label agrees with what a click hands out.
        tier = t->tier;
    } else if (const ArmorDef* a = getArmorDef(id)) {
        colour = a->color;
        tier = a->tier;
    }
    if (colour)
        text(c.x + 6, c.y + 62, creativeTierLabel(tier), colour[0], colour[1], colour[2], 17, 0);
    else
        text(c.x + 48, c.y + 62, "oo", 0.35f, 0.95f, 1.0f, 17, 0);
}

void drawHotbar(int W, int H, float px, float py, int hoveredSlot, bool clearHovered) {
    char line[160];
    text(px + 20, py + 434, tr("Hotbar Slots"), 0.95f, 0.85f, 0.3f, 17, 0);
    for (int k = 0; k < HOTBAR_SLOTS; ++k) {
        PanelRect s = creativeHotbarSlotRect(W, H, k);
        bool active = k == g_ActiveSlot;
        if (active) {
            fillRect2D(s.x, s.y, s.w, s.h, 0.22f, 0.28f, 0.38f, 1.0f);
            // The ring lies 2 units outside the 48-unit slot on each side, hence 52.
            drawPanelOutline({s.x - 2, s.y - 2, 52, 52}, 1.0f, 0.85f, 0.2f, 2.5f);
        } else if (k == hoveredSlot) {
            drawPanelBox(s, 0.12f, 0.15f, 0.2f, 0.95f, 0.65f, 0.75f, 0.95f, 1.2f);
        } else {
            drawPanelBox(s, 0.12f, 0.15f, 0.2f, 0.95f, 0.3f, 0.35f, 0.45f, 1.2f);
        }
        const InventorySlot& slot = g_Hotbar[k];
        if (!isSlotEmpty(slot)) {
            drawInventoryItemIcon(s.x + 6, s.y + 6, 36, slot.id);
            // Tools show a fixed "x1"; other items, armour included, show the slot's real count.
            if (isToolId(slot.id))
                std::snprintf(line, sizeof line, "x1");
            else
                std::snprintf(line, sizeof line, "%d", slot.count);
            text(s.x + 26, s.y + 44, line, 1.0f, 1.0f, 1.0f, 17, 0);
        }
        std::snprintf(line, sizeof line, "%d", k + 1);
        if (active)
            text(s.x + 4, s.y + 12, line, 1.0f, 0.85f, 0.25f, 17, 0);
        else
            text(s.x + 4, s.y + 12, line, 0.6f, 0.6f, 0.6f, 17, 0);
    }
    // Read without a range check, so the active slot must be valid whenever the panel is drawn. An
    // empty slot shows the name of id 0.
    const InventorySlot& held = g_Hotbar[g_ActiveSlot];
    std::snprintf(line, sizeof line, "%s [%d]: %s", tr("Hotbar Slot"), g_ActiveSlot + 1,
                  getItemLocalizedName(isSlotEmpty(held) ? 0 : held.id));
    PanelRect clear = creativeClearButtonRect(W, H);
    // The line ends short of the Clear button; a long name shrinks it rather than run under.
    text(px + 540, py + 458, line, 0.35f, 0.9f, 1.0f,
         fittingTextSize(line, 21, 1, clear.x - 6 - (px + 540), 10), 1);
    drawPanelBox(clear, clearHovered ? 0.7f : 0.5f, 0.2f, 0.2f, 0.95f, 0.95f, 0.4f, 0.4f, 1.5f);
    // The label is placed by a fixed offset per language rather than measured, so a translation of
    // another length needs its own offset.
    text(clear.x + (chineseShown() ? 30 : 16), clear.y + 22, tr("Clear Slot"), 1.0f, 0.95f, 0.95f, 17, 0);
}

void drawTooltip(int W, int H, int mx, int my, int id) {
    // Two lines 22 apart: at 21 pixels each they keep clear of each other.
    float x, y;
    // Chooses the box's corner from the pointer, the box size and the window size, and writes it
    // to x and y, which are unset before this call.
    placeTooltip(mx, my, 280, 56, 16, 20, W, H, &x, &y);
    drawPanelBox({x, y, 280, 56}, 0.06f, 0.08f, 0.11f, 0.98f, 0.95f, 0.82f, 0.22f, 1.5f);
    // Text up to endTextBox is fitted to the tooltip's own box, so long names and translated stat
    // lines stay within its 280 units.
    beginFittingTextBox(x, y, 280, 56);
    text(x + 12, y + 22, getItemLocalizedName(id), 1.0f, 0.9f, 0.3f, 21, 1);
    char line[160];
    if (const ArmorDef* a = getArmorDef(id)) {
        // The reduction is a fraction: 0.08 prints as "+8%". The doubled percent sign is needed to
        // print one.
        std::snprintf(line, sizeof line, "[%s +%.0f%%]  [%s %d]", tr("Def"), a->reduction * 100.0f,
                      tr("Durability"), a->durability);
        text(x + 12, y + 44, line, 0.35f, 0.95f, 0.45f, 21, 1);
    } else if (const ToolDef* t = getToolDef(id)) {
        // The second figure depends on the tool: swords show their knockback, other tools their
        // mining speed.
        bool sword = t->type == TOOL_SWORD;
        std::snprintf(line, sizeof line, "[%s +%.0f]  [%s %.1fx]", tr("Atk"), t->damage,
                      sword ? trc("creative", "Knockback") : tr("Mining"), sword ? t->knockback : t->speed);
        if (sword)
            text(x + 12, y + 44, line, 1.0f, 0.5f, 0.35f, 21, 1);
        else
            text(x + 12, y + 44, line, 0.35f, 0.85f, 1.0f, 21, 1);
    } else if (id == ITEM_SHIELD) {
        std::snprintf(line, sizeof line, "[%s +15%%]  [%s 180]", tr("Def"), tr("Durability"));
        text(x + 12, y + 44, line, 0.35f, 0.95f, 0.45f, 21, 1);
    } else if (isBlockId(id)) {
        const BlockDef& b = g_BlockDefs[id];
        std::snprintf(line, sizeof line, "[%s %.1f]  [%s]", tr("Hardness"), b.hardness,
                      b.solid ? trc("creative", "Solid") : tr("Non-solid"));
        text(x + 12, y + 44, line, 0.7f, 0.8f, 0.95f, 17, 0);
    } else {
        text(x + 12, y + 44, tr("[Material Item]"), 0.7f, 0.8f, 0.9f, 17, 0);
    }
    endTextBox();
}
} // namespace

// Draws from back to front: frame, tabs, grid, hotbar, then the tooltip. The hover is worked out
// once, by the same hit test the clicks use, and handed to the drawing helpers as an index or -1.
void renderCreativeInventory(int windowW, int windowH, int pointerX, int pointerY) {
    // Drawn in the panel's own units, the window and the pointer seen through its scale.
    PanelSpace sp = creativePanelSpace(windowW, windowH);
    const int W = sp.W, H = sp.H, mx = sp.toUnits(pointerX), my = sp.toUnits(pointerY);
    // Leaves before any panel space or text box is begun, so each begin below still meets its end.
    if (!isPanelOpen(PANEL_CREATIVE) || g_CurrentMode != 1) return;
    float px = originX(W), py = originY(H);
    CreativeHit hover = creativeHitTest(W, H, g_CreativeActiveTab, mx, my);
    beginPanelSpace(sp, 0.72f);
    PanelRect frame = creativePanelRect(W, H);
    beginTextBox(frame.x, frame.y, frame.w, frame.h); // every string of the panel stays inside it
    drawHeader(W, H, px, py, hover.kind == CREATIVE_HIT_CLOSE);
    drawTabs(W, H, hover.kind == CREATIVE_HIT_TAB ? hover.index : -1);
    drawPanelBox({px + 16, py + 100, 828, 310}, 0.07f, 0.08f, 0.1f, 0.95f, 0.28f, 0.32f, 0.4f, 1.5f);
    const int* items;
    int n = creativeTabItems(g_CreativeActiveTab, &items);
    for (int i = 0; i < n; ++i)
        drawCell(creativeCellRect(W, H, i), items[i], hover.kind == CREATIVE_HIT_CELL && hover.index == i);
    drawHotbar(W, H, px, py, hover.kind == CREATIVE_HIT_HOTBAR ? hover.index : -1,
               hover.kind == CREATIVE_HIT_CLEAR);
    // Closed before the tooltip, which follows the pointer and may reach beyond the panel's frame.
    endTextBox();
    // Drawn last so that it covers the cells and the hotbar, but still inside the panel space,
    // because its position is in panel units.
    if (hover.kind == CREATIVE_HIT_CELL) drawTooltip(W, H, mx, my, items[hover.index]);
    endPanelSpace();
}

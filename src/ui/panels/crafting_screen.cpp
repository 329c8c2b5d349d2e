// crafting_screen.cpp — the crafting panel: its geometry, its input and its drawing. The
// rules it calls (what can be crafted, how stacks move) belong to the items module.
#include "ui/panels/crafting_screen.h"
#include "locale/names.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/app_state.h"
#include "audio/sound_engine.h"
#include "core/key_bindings.h"
#include "core/sound_ids.h"
#include "graphics/icons.h"
#include "items/crafting.h"
#include "items/inventory.h"
#include "items/items.h"
#include "platform/platform.h"
#include "locale/language.h"
#include "text/text.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/widgets.h"
#include "world/ids.h"
#include "ui/panels/panels.h"
#include "player/player.h"

// Shows recipes on one tab and the player's bag on the other, and turns keys and clicks into
// crafting, stack moves and throws. Mouse positions are kept in window pixels, converted to panel
// units and resolved by one hit test, which shares its geometry functions with the drawing. The
// tab, selection, scroll position and pointer are shared by input and drawing. Opening copies the
// world's pointer in and closing copies it back, so both have to go through their functions. A
// frame must set its draw scale before the drawing reads the pointer.
int g_CraftingCurrentTab = 0;
// A position in the filtered list of the current category, not an index into g_Recipes. The list
// can be shorter than this or empty, so it is compared with the list's length before an entry is
// read.
int g_CraftingSelectedRecipe = 0;
// The list position shown in the top row; visible row i shows entry g_CraftingScrollOffset + i.
int g_CraftingScrollOffset = 0;
int g_CraftingMouseX = 0, g_CraftingMouseY = 0;
// Recomputed on mouse moves only and remembered between them; drawCraftButtons shows it while the
// recipe can be crafted.
uint8_t g_CraftBtnHovered = 0;
uint8_t g_CraftBtnActive = 0;

//-----------------------------------------------------------------------------
// Geometry
//-----------------------------------------------------------------------------

namespace {
float originX(int windowW) {
    return centredPanelOrigin(windowW, CRAFTING_PANEL_W);
}
float originY(int windowH) {
    return centredPanelOrigin(windowH, CRAFTING_PANEL_H);
}
// Turns an offset from the panel's top-left corner into a position in the W x H space. The
// rectangles below are all written as such offsets, so they follow the centred panel without
// further changes.
PanelRect at(int windowW, int windowH, float x, float y, float w, float h) {
    return offsetRect(originX(windowW), originY(windowH), x, y, w, h);
}

// The scale of the frame being drawn, and the panel's pointer in its units.
float s_DrawScale = 1.0f;
// Valid while a frame is drawn, after renderCraftingUI has stored the scale: a pointer at pixel
// 300 with scale 1.5 gives unit 200. Input handlers compute their own PanelSpace and use toUnits
// instead, since the stored scale belongs to the last frame.
int pointerUnitsX() {
    return int(float(g_CraftingMouseX) / s_DrawScale);
}
int pointerUnitsY() {
    return int(float(g_CraftingMouseY) / s_DrawScale);
}
} // namespace

// Input and drawing both start from this space, which is what makes a click land on the box that
// was drawn. The 4 extra units are the outline's 2 on each side.
PanelSpace craftingPanelSpace(int windowW, int windowH) {
    return fitPanelSpace(windowW, windowH, CRAFTING_PANEL_W + 4, CRAFTING_PANEL_H + 4); // with its outline
}

PanelRect craftingPanelRect(int W, int H) {
    return at(W, H, 0, 0, CRAFTING_PANEL_W, CRAFTING_PANEL_H);
}
PanelRect craftingCloseRect(int W, int H) {
    return at(W, H, 804, 16, 22, 22);
}
// Larger than the drawn box by 2 units to the left and above, with the same right and bottom edges
// (826 and 38), so a slightly missed click still closes.
PanelRect craftingCloseHitRect(int W, int H) {
    return at(W, H, 802, 14, 24, 24);
}
PanelRect craftingTabRect(int W, int H, int tab) {
    return at(W, H, 460 + 153 * tab, 16, 145, 30);
}
PanelRect craftingCategoryRect(int W, int H, int category) {
    return at(W, H, 16 + 104 * category, 58, 100, 24);
}
// Rows are 62 apart but 56 high; a click in the 6 units between two rows hits neither.
PanelRect craftingRowRect(int W, int H, int row) {
    return at(W, H, 16, 92 + 62 * row, 330, 56);
}
PanelRect craftingMainButtonRect(int W, int H) {
    return at(W, H, 386, 444, 418, 46);
}
// Two buttons of 204 with a gap of 10 make 418, the width of the main button above them.
PanelRect craftingBatchButtonRect(int W, int H, int which) {
    return at(W, H, which ? 600 : 386, 498, 204, 28);
}
PanelRect craftingHotbarSlotRect(int W, int H, int slot) {
    return at(W, H, 24 + 74 * slot, 92, 64, 64);
}
// Nine to a row, 74 apart: slot 13 is column 4, row 1, at x = 24 + 296 = 320 and y = 192 + 74 =
// 266.
PanelRect craftingBackpackSlotRect(int W, int H, int slot) {
    return at(W, H, 24 + 74 * (slot % 9), 192 + 74 * (slot / 9), 64, 64);
}
PanelRect craftingArmorSlotRect(int W, int H, int slot) {
    return at(W, H, 24 + 68 * slot, 436, 56, 56);
}
PanelRect craftingOffhandSlotRect(int W, int H) {
    return at(W, H, 296, 436, 56, 56);
}

namespace {
// The first of `count` rectangles that holds (x, y), or -1.
template <typename RectOf> int firstHit(int count, int x, int y, RectOf rectOf) {
    for (int i = 0; i < count; ++i)
        if (rectContains(rectOf(i), x, y)) return i;
    return -1;
}
} // namespace

CraftingHit craftingHitTest(int W, int H, int tab, int x, int y) {
    if (!rectContains(craftingPanelRect(W, H), x, y)) return {CRAFT_HIT_OUTSIDE, 0};
    if (rectContains(craftingCloseHitRect(W, H), x, y)) return {CRAFT_HIT_CLOSE, 0};
    int i = firstHit(2, x, y, [&](int k) { return craftingTabRect(W, H, k); });
    if (i >= 0) return {CRAFT_HIT_TAB, i};
    // The tabs lie on top of each other in the same area: recipe row 0 and hotbar slot 0 both
    // cover the point (30, 100) of the panel. The inventory branch therefore returns in every case
    // and never falls through to the recipe rectangles. Any other tab value counts as the recipe
    // tab.
    if (tab == 1) {
        if ((i = firstHit(HOTBAR_SLOTS, x, y, [&](int k) { return craftingHotbarSlotRect(W, H, k); })) >= 0)
            return {CRAFT_HIT_HOTBAR, i};
        if ((i = firstHit(BACKPACK_SLOTS, x, y, [&](int k) { return craftingBackpackSlotRect(W, H, k); })) >=
            0)
            return {CRAFT_HIT_BACKPACK, i};
        if ((i = firstHit(4, x, y, [&](int k) { return craftingArmorSlotRect(W, H, k); })) >= 0)
            return {CRAFT_HIT_ARMOR, i};
        if (rectContains(craftingOffhandSlotRect(W, H), x, y)) return {CRAFT_HIT_OFFHAND, 0};
        return {CRAFT_HIT_NONE, 0};
    }
    if ((i = firstHit(CRAFTING_CATEGORIES, x, y, [&](int k) { return craftingCategoryRect(W, H, k); })) >= 0)
        return {CRAFT_HIT_CATEGORY, i};
    if ((i = firstHit(CRAFTING_VISIBLE_ROWS, x, y, [&](int k) { return craftingRowRect(W, H, k); })) >= 0)
        return {CRAFT_HIT_ROW, i};
    if (rectContains(craftingMainButtonRect(W, H), x, y)) return {CRAFT_HIT_MAIN_BUTTON, 0};
    if (rectContains(craftingBatchButtonRect(W, H, 0), x, y)) return {CRAFT_HIT_X5, 0};
    if (rectContains(craftingBatchButtonRect(W, H, 1), x, y)) return {CRAFT_HIT_ALL, 0};
    return {CRAFT_HIT_NONE, 0};
}

//-----------------------------------------------------------------------------
// Actions
//-----------------------------------------------------------------------------

namespace {
int filteredRecipes(int out[RECIPE_COUNT]) {
    return getFilteredRecipeIndices(out);
}

bool cursorHoldsStack() {
    return g_CursorHeld.id != 0 && g_CursorHeld.count > 0;
}

// The slot under the pointer on the inventory tab (Q throws out of it), or null.
InventorySlot* slotUnderPointer() {
    // Tests against tab 1 whatever is showing, so the caller checks the tab first. Armour slots
    // give null because worn armour is not kept as an InventorySlot but as an id and a separate
    // durability, so there is no slot to point at.
    PanelSpace sp = craftingPanelSpace(g_WindowWidth, g_WindowHeight);
    CraftingHit hit =
        craftingHitTest(sp.W, sp.H, 1, sp.toUnits(g_CraftingMouseX), sp.toUnits(g_CraftingMouseY));
    switch (hit.kind) {
        case CRAFT_HIT_HOTBAR: return &g_Hotbar[hit.index];
        case CRAFT_HIT_BACKPACK: return &g_Backpack[hit.index];
        case CRAFT_HIT_OFFHAND: return &g_OffhandSlot;
        default: return nullptr;
    }
}

// Ctrl makes the amount 0, the whole stack; without it one item goes. A stack on the cursor comes
// first and can be thrown on either tab, while the slot under the pointer counts on the inventory
// tab alone. Key repeats are not filtered, so holding Q keeps throwing.
void throwWithQ() {
    int amount = g_Keys[VK_CONTROL] ? 0 : 1;
    if (cursorHoldsStack()) {
        throwOutOfCursor(amount, playerBagHolder());
        playSound(SOUND_CLICK);
    } else if (g_CraftingCurrentTab == 1) {
        InventorySlot* slot = slotUnderPointer();
        if (!slot || isSlotEmpty(*slot)) return; // nothing under the pointer: nothing happens
        throwOutOfSlot(slot, amount, playerBagHolder());
        playSound(SOUND_CLICK);
    }
}

// Moves one step and stops at both ends; an empty list changes nothing. The scroll position
// follows just far enough to keep the selection visible. With seven visible rows and offset 0,
// stepping from 6 to 7 passes the last row, so the offset becomes 7 - 6 = 1.
void moveSelection(int delta) {
    int list[RECIPE_COUNT];
    int n = filteredRecipes(list);
    if (delta > 0 && g_CraftingSelectedRecipe < n - 1) {
        ++g_CraftingSelectedRecipe;
        if (g_CraftingSelectedRecipe > g_CraftingScrollOffset + (CRAFTING_VISIBLE_ROWS - 1))
            g_CraftingScrollOffset = g_CraftingSelectedRecipe - (CRAFTING_VISIBLE_ROWS - 1);
    } else if (delta < 0 && g_CraftingSelectedRecipe >= 1) {
        --g_CraftingSelectedRecipe;
        if (g_CraftingSelectedRecipe < g_CraftingScrollOffset)
            g_CraftingScrollOffset = g_CraftingSelectedRecipe;
    }
}

// One entry per message, however large the delta. Scroll position and selection move together, so
// a visible selection stays visible: the offset grows only while entries remain below the window,
// and then the selection has room to grow as well. Once the offset has reached its end, the
// selection goes on alone to the last or first entry.
void turnWheel(int delta) {
    int list[RECIPE_COUNT];
    int n = filteredRecipes(list);
    if (delta < 0) {
        if (n > g_CraftingScrollOffset + CRAFTING_VISIBLE_ROWS) ++g_CraftingScrollOffset;
        if (g_CraftingSelectedRecipe < n - 1) ++g_CraftingSelectedRecipe;
    } else if (delta > 0) {
        if (g_CraftingScrollOffset >= 1) --g_CraftingScrollOffset;
        if (g_CraftingSelectedRecipe >= 1) --g_CraftingSelectedRecipe;
    }
}

bool isRepeat(intptr_t lParam) {
    return (lParam & KEY_REPEAT_BIT) != 0;
}

// Returns true for every key, known or not, so no press gets through to the world while the panel
// is open. Q is tested before the bindings and throws here whatever action it may be bound to.
bool handleKey(int key, intptr_t lParam) {
    // A held key repeats: only the first press opens or closes, so holding E or C cannot
    // flicker the panel shut and open again.
    bool first = !isRepeat(lParam);
    if (key == 'Q') {
        throwWithQ();
    } else if (key == VK_ESCAPE || isActionKey(ACTION_CRAFTING, key)) {
        if (first) closeCraftingScreen();
    } else if (isActionKey(ACTION_INVENTORY, key)) {
        if (!first) return true;
        // From the recipes this key leads to the inventory tab, and from there it closes. A repeat
        // has to be stopped before this point, or one long press would run through both steps.
        if (g_CraftingCurrentTab == 0)
            g_CraftingCurrentTab = 1;
        else
            closeCraftingScreen();
    } else if (isActionKey(ACTION_DOWN, key)) {
        moveSelection(1);
    } else if (isActionKey(ACTION_UP, key)) {
        moveSelection(-1);
    } else if (key == VK_SPACE || key == VK_RETURN) {
        craftSelectedRecipe(1);
    }
    return true;
}

void handleRecipeTabClick(const CraftingHit& hit) {
    int list[RECIPE_COUNT];
    int n = filteredRecipes(list);
    switch (hit.kind) {
        case CRAFT_HIT_CATEGORY:
            // Selection and scroll position count within the filtered list, so a new category
            // makes the old values meaningless; both go back to the first entry.
            g_CraftingActiveCategory = hit.index;
            g_CraftingSelectedRecipe = 0;
            g_CraftingScrollOffset = 0;
            break;
        case CRAFT_HIT_ROW:
            // A short list leaves rows without a recipe at the bottom; clicking one keeps the
            // selection as it was.
            if (g_CraftingScrollOffset + hit.index < n)
                g_CraftingSelectedRecipe = g_CraftingScrollOffset + hit.index;
            break;
        case CRAFT_HIT_MAIN_BUTTON:
            g_CraftBtnActive = 1;
            craftSelectedRecipe(1);
            break;
        case CRAFT_HIT_X5: craftSelectedRecipe(CRAFT_X5_TIMES); break;
        case CRAFT_HIT_ALL: craftSelectedRecipe(CRAFT_ALL_TIMES); break;
        default: break;
    }
}

// handleSlotClick numbers the bag as one run, hotbar first and backpack after it: with nine hotbar
// slots, backpack slot 0 is number 9. Armour and offhand have their own handlers, which are not
// told which button was pressed.
void handleInventoryTabClick(const CraftingHit& hit, bool right) {
    switch (hit.kind) {
        case CRAFT_HIT_HOTBAR: handleSlotClick(hit.index, right); break;
        case CRAFT_HIT_BACKPACK: handleSlotClick(HOTBAR_SLOTS + hit.index, right); break;
        case CRAFT_HIT_ARMOR: handleArmorSlotClick(hit.index, playerBagHolder()); break;
        case CRAFT_HIT_OFFHAND: handleOffhandSlotClick(playerBagHolder()); break;
        default: break;
    }
}

// A press outside the panel does not close it: it throws the stack on the cursor, all of it with
// the left button and one item with the right, and does nothing when the cursor is empty. Close
// box and tabs are handled first because both tabs have them; the rest depends on the tab shown.
void handleButtonDown(int x, int y, bool right) {
    PanelSpace sp = craftingPanelSpace(g_WindowWidth, g_WindowHeight);
    CraftingHit hit = craftingHitTest(sp.W, sp.H, g_CraftingCurrentTab, sp.toUnits(x), sp.toUnits(y));
    if (hit.kind == CRAFT_HIT_OUTSIDE) {
        if (cursorHoldsStack()) {
            throwOutOfCursor(right ? 1 : 0, playerBagHolder());
            playSound(SOUND_CLICK);
        }
        return;
    }
    if (hit.kind == CRAFT_HIT_CLOSE) {
        closeCraftingScreen();
    } else if (hit.kind == CRAFT_HIT_TAB) {
        g_CraftingCurrentTab = hit.index;
    } else if (g_CraftingCurrentTab == 1) {
        handleInventoryTabClick(hit, right);
    } else {
        handleRecipeTabClick(hit);
    }
}
} // namespace

void openCraftingScreen(int tab) {
    openPanel(PANEL_CRAFTING);
    g_CraftingCurrentTab = tab;
    // The panel keeps its own pointer while open; it starts where the world's pointer is,
    // so Q and the cursor stack act on the spot under the mouse before it first moves.
    g_CraftingMouseX = g_MouseScreenX;
    g_CraftingMouseY = g_MouseScreenY;
}

void closeCraftingScreen() {
    // The stack goes back before the panel closes, since the cursor is drawn and emptied by this
    // panel's own methods while it is open.
    returnCursorStack(playerBagHolder()); // an empty cursor just ends with no source slot
    closePanel(PANEL_CRAFTING);
    g_CraftBtnActive = 0;
    // And hands it back: the next click in the world aims where the mouse is now, not
    // where it was when the panel opened.
    g_MouseScreenX = g_CraftingMouseX;
    g_MouseScreenY = g_CraftingMouseY;
}

// The selection is checked against a freshly filtered list, so an empty category or an outdated
// position returns 0 without crafting. The list holds indices into g_Recipes that start at 0,
// while the call takes a number one higher: entry 4 is passed as 5.
int craftSelectedRecipe(int times) {
    int list[RECIPE_COUNT];
    int n = filteredRecipes(list);
    if (g_CraftingSelectedRecipe < 0 || g_CraftingSelectedRecipe >= n) return 0;
    return craftRecipeRepeatedly(list[g_CraftingSelectedRecipe] + 1, times, playerBagHolder());
}

bool handleCraftingOpenKey(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message != WM_KEYDOWN || g_CurrentState != STATE_PLAYING || isRepeat(lParam)) return false;
    if (isActionKey(ACTION_CRAFTING, int(wParam))) {
        openCraftingScreen(0);
        return true;
    }
    // In creative play E belongs to the creative inventory, as the help manual and its
    // own hint tell the player.
    if (isActionKey(ACTION_INVENTORY, int(wParam)) && g_CurrentMode != 1) {
        openCraftingScreen(1);
        return true;
    }
    // For the inventory key in creative play this false is what lets routeOpenPanels hand the same
    // press on to the creative inventory.
    return false;
}

// Reached through routeOpenPanels while the panel is open. A false result, for key releases for
// example, leaves the message to the rest of the window procedure.
bool handleCraftingScreenMsg(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (!isPanelOpen(PANEL_CRAFTING)) return false;
    switch (message) {
        case WM_KEYDOWN: return handleKey(int(wParam), lParam);
        case WM_MOUSEMOVE:
            g_CraftingMouseX = mouseX(lParam);
            g_CraftingMouseY = mouseY(lParam);
            {
                PanelSpace sp = craftingPanelSpace(g_WindowWidth, g_WindowHeight);
                // Tested in panel units like the hit test; comparing raw pixels would put the
                // hover beside the button at any scale other than 1.
                g_CraftBtnHovered = rectContains(craftingMainButtonRect(sp.W, sp.H),
                                                 sp.toUnits(g_CraftingMouseX), sp.toUnits(g_CraftingMouseY));
            }
            return true;
        case WM_LBUTTONUP:
            g_CraftBtnActive = 0; // the world's button was let go by trackHeldInput
            return true;
        case WM_MOUSEWHEEL: turnWheel(wheelDelta(wParam)); return true;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            // Stored before the click is handled, because a click on the close box copies this
            // position back to the world's pointer.
            g_CraftingMouseX = mouseX(lParam);
            g_CraftingMouseY = mouseY(lParam);
            handleButtonDown(g_CraftingMouseX, g_CraftingMouseY, message == WM_RBUTTONDOWN);
            return true;
        default: return false;
    }
}

//-----------------------------------------------------------------------------
// Drawing
//-----------------------------------------------------------------------------

namespace {
using Label = const char*; // its English, the catalogue's identifier
// The category bar, in the order of the filter's numbers.
const Label g_CraftingCategoryLabels[CRAFTING_CATEGORIES] = {
    N_("All"), N_("Tools"), N_("Equipment"), N_("Blocks"), N_("Facilities"), N_("Supplies"), N_("Materials"),
};
// A recipe's own category, as its row and detail show it (the last is shorter in Chinese
// than the bar's button).
struct RecipeCategoryLabel {
    // Compared letter for letter with a recipe's category; the label beside it is what the player
    // reads, translated when drawn.
    const char* keyword;
    Label label;
};
const RecipeCategoryLabel g_RecipeCategoryLabels[] = {
    {"TOOLS", N_("Tools")},       {"EQUIPMENT", N_("Equipment")},
    {"BLOCKS", N_("Blocks")},     {"FACILITIES", N_("Facilities")},
    {"SUPPLIES", N_("Supplies")}, {"MATERIALS", NC_("recipe category", "Materials")},
};
// Both arrays follow the index order of g_EquippedArmor and craftingArmorSlotRect, 0 to 3 from the
// head down. Changing the order in one place would label the wrong slot.
const Label g_ArmorSlotLabels[4] = {N_("Helmet"), N_("Chest"), N_("Legs"), N_("Boots")};
const Label g_EmptyArmorSlotTips[4] = {
    N_("Helmet Slot (Empty)"),
    N_("Chestplate Slot (Empty)"),
    N_("Leggings Slot (Empty)"),
    N_("Boots Slot (Empty)"),
};

// A recipe without a category, or with one that is not in the table, gives an empty string rather
// than null, so callers can print the result unchecked.
const char* recipeCategoryLabel(const Recipe& r) {
    for (const RecipeCategoryLabel& c : g_RecipeCategoryLabels)
        if (r.category && std::strcmp(r.category, c.keyword) == 0) return tr(c.label);
    return "";
}

void text(float x, float y, const char* s, float r, float g, float b, int size, int bold) {
    drawTextUTF8Alpha(x, y, s, r, g, b, 1.0f, size, bold);
}

void drawTab(const PanelRect& tab, bool active, const char* label, float labelX) {
    if (active) {
        drawPanelBox(tab, 0.42f, 0.35f, 0.15f, 1.0f, 1.0f, 0.85f, 0.25f, 2.0f);
        drawTabLabel(tab, labelX, 20, label, 1.0f, 0.92f, 0.4f, 21, 1);
    } else {
        drawPanelBox(tab, 0.18f, 0.2f, 0.26f, 1.0f, 0.35f, 0.4f, 0.5f, 1.0f);
        drawTabLabel(tab, labelX, 20, label, 0.75f, 0.75f, 0.75f, 17, 0);
    }
}

void drawCommonPart(int W, int H, float px, float py) {
    PanelRect panel = craftingPanelRect(W, H);
    drawPanelBox(panel, 0.07f, 0.09f, 0.13f, 0.96f, 0.28f, 0.36f, 0.48f, 2.0f);
    // The outline's size is written out as numbers, so it has to be changed by hand together with
    // CRAFTING_PANEL_W and CRAFTING_PANEL_H.
    drawPanelOutline({px - 2, py - 2, 844, 564}, 0.85f, 0.7f, 0.25f, 1.0f);
    text(px + 20, py + 28, tr("Crafting Station"), 1.0f, 0.88f, 0.35f, 21, 1);
    drawTab(craftingTabRect(W, H, 0), g_CraftingCurrentTab == 0, tr("Crafting"),
            chineseShown() ? 38.0f : 42.0f);
    drawTab(craftingTabRect(W, H, 1), g_CraftingCurrentTab == 1, tr("Inventory"), 38.0f);
    drawPanelBox(craftingCloseRect(W, H), 0.75f, 0.2f, 0.2f, 1.0f, 1.0f, 0.8f, 0.8f, 1.0f);
    text(px + 810, py + 32, "X", 1.0f, 1.0f, 1.0f, 21, 1);
    fillRect2D(px + 16, py + 54, 808, 2, 0.25f, 0.32f, 0.42f, 0.8f);
}

void drawCategoryBar(int W, int H, float py) {
    for (int k = 0; k < CRAFTING_CATEGORIES; ++k) {
        PanelRect b = craftingCategoryRect(W, H, k);
        bool active = k == g_CraftingActiveCategory;
        const char* label = tr(g_CraftingCategoryLabels[k]);
        if (active) {
            drawPanelBox(b, 0.4f, 0.32f, 0.12f, 1.0f, 1.0f, 0.85f, 0.25f, 1.5f);
            drawCentredLabel(b, py + 75, label, 1.0f, 0.95f, 0.45f, 17, 0);
        } else {
            drawPanelBox(b, 0.15f, 0.18f, 0.24f, 1.0f, 0.3f, 0.35f, 0.45f, 1.0f);
            drawCentredLabel(b, py + 75, label, 0.75f, 0.75f, 0.75f, 17, 0);
        }
    }
}

void drawRecipeRow(const PanelRect& row, const Recipe& r, bool selected, bool creative) {
    char line[160];
    if (selected)
        drawPanelBox(row, 0.22f, 0.26f, 0.36f, 0.98f, 1.0f, 0.85f, 0.25f, 2.0f);
    else
        drawPanelBox(row, 0.12f, 0.14f, 0.2f, 0.92f, 0.25f, 0.3f, 0.4f, 1.0f);
    drawInventoryItemIcon(row.x + 8, row.y + 8, 40, r.outputId);
    drawPanelOutline({row.x + 8, row.y + 8, 40, 40}, 0.35f, 0.4f, 0.5f, 1.0f);
    std::snprintf(line, sizeof line, "%s x%d", tr(r.nameEn), r.outputCount);
    if (selected)
        text(row.x + 56, row.y + 22, line, 1.0f, 0.92f, 0.35f, 21, 1);
    else
        text(row.x + 56, row.y + 22, line, 0.95f, 0.95f, 0.95f, 17, 0);
    text(row.x + 56, row.y + 42, recipeCategoryLabel(r), 0.7f, 0.75f, 0.82f, 17, 0);
    // Asked anew for each visible row in each frame, so the mark changes as soon as the bag does.
    if (canCraftRecipe(r.id, creative, playerBagHolder()))
        text(row.x + 256, row.y + 42, tr("[Ready]"), 0.35f, 0.95f, 0.45f, 17, 0);
    else
        text(row.x + 250, row.y + 42, tr("[Need]"), 0.65f, 0.65f, 0.7f, 17, 0);
}

void drawRequirementRow(float px, float y, const CraftingRequirement& row) {
    PanelRect box{px + 390, y, 28, 28};
    if (row.met)
        drawPanelBox(box, 0.12f, 0.14f, 0.18f, 1.0f, 0.35f, 0.85f, 0.35f, 1.5f);
    else
        drawPanelBox(box, 0.12f, 0.14f, 0.18f, 1.0f, 0.85f, 0.35f, 0.35f, 1.5f);
    drawInventoryItemIcon(px + 392, y + 2, 24, row.iconId);
    if (row.met)
        text(px + 428, y + 20, row.text, 0.35f, 0.95f, 0.45f, 21, 1);
    else
        text(px + 428, y + 20, row.text, 1.0f, 0.35f, 0.35f, 21, 1);
}

void drawCraftButtons(int W, int H, float py, const Recipe& r, bool creative) {
    PanelRect b = craftingMainButtonRect(W, H);
    CraftingButtonLabel label = craftingMainButtonLabel(r, creative);
    bool can = label.craftable;
    // The order of the cases sets what wins: pressed before hovered, hovered before plain
    // craftable. Hover needs a craftable recipe, so the greyed button does not light up under the
    // pointer.
    if (g_CraftBtnActive)
        drawPanelBox(b, 0.45f, 0.35f, 0.15f, 1.0f, 1.0f, 0.95f, 0.45f, 2.5f);
    else if (can && g_CraftBtnHovered)
        drawPanelBox(b, 0.55f, 0.45f, 0.18f, 1.0f, 1.0f, 0.95f, 0.5f, 2.5f);
    else if (can)
        drawPanelBox(b, 0.38f, 0.3f, 0.12f, 1.0f, 0.9f, 0.75f, 0.25f, 2.0f);
    else
        drawPanelBox(b, 0.16f, 0.18f, 0.22f, 1.0f, 0.35f, 0.35f, 0.4f, 1.0f);
    drawCentredLabel(b, py + 472, label.text, label.rgb[0], label.rgb[1], label.rgb[2], label.size,
                     label.bold);
    const Label batch[2] = {N_("Craft x5"), N_("Craft All")};
    for (int k = 0; k < 2; ++k) {
        PanelRect r2 = craftingBatchButtonRect(W, H, k);
        drawPanelBox(r2, 0.16f, 0.19f, 0.26f, 1.0f, 0.35f, 0.42f, 0.55f, 1.0f);
        drawCentredLabel(r2, py + 516, tr(batch[k]), 0.85f, 0.85f, 0.9f, 17, 0);
    }
}

void drawRecipeDetail(int W, int H, float px, float py, const Recipe& r, bool creative) {
    char line[192];
    drawPanelBox({px + 386, py + 112, 56, 56}, 0.14f, 0.16f, 0.22f, 1.0f, 0.85f, 0.7f, 0.25f, 2.0f);
    drawInventoryItemIcon(px + 390, py + 116, 48, r.outputId);
    std::snprintf(line, sizeof line, "%s  x%d", tr(r.nameEn), r.outputCount);
    text(px + 454, py + 130, line, 1.0f, 0.9f, 0.35f, 21, 1);
    std::snprintf(line, sizeof line, "%s: %s  |  %s: %d", tr("Category"), recipeCategoryLabel(r),
                  tr("Output"), r.outputCount);
    text(px + 454, py + 152, line, 0.4f, 0.8f, 0.95f, 17, 0);
    text(px + 386, py + 194, tr(r.descEn), 0.85f, 0.85f, 0.9f, 17, 0);
    fillRect2D(px + 386, py + 212, 418, 2, 0.25f, 0.3f, 0.4f, 0.8f);
    text(px + 386, py + 238, tr("Required Ingredients:"), 1.0f, 0.85f, 0.35f, 21, 1);
    CraftingRequirement rows[4];
    int n = craftingRequirements(r, creative, rows);
    // Four rows are the most there can be: the last starts at 264 + 3 * 36 = 372 and its box ends
    // at 400, clear of the main button at 444.
    for (int j = 0; j < n; ++j) drawRequirementRow(px, py + 264 + 36 * j, rows[j]);
    drawCraftButtons(W, H, py, r, creative);
}

void drawRecipeTab(int W, int H, float px, float py) {
    int list[RECIPE_COUNT];
    int n = filteredRecipes(list);
    bool creative = g_CurrentMode == 1;
    drawCategoryBar(W, H, py);
    drawPanelBox({px + 12, py + 88, 338, 438}, 0.05f, 0.07f, 0.1f, 0.92f, 0.25f, 0.32f, 0.42f, 1.0f);
    // The loop ends with the visible rows or with the list, whichever is shorter. index is a list
    // position, as the selection is, so the two can be compared directly; list[index] then leads
    // to the recipe itself.
    for (int i = 0; i < CRAFTING_VISIBLE_ROWS && g_CraftingScrollOffset + i < n; ++i) {
        int index = g_CraftingScrollOffset + i;
        if (index < 0) continue;
        drawRecipeRow(craftingRowRect(W, H, i), g_Recipes[list[index]], index == g_CraftingSelectedRecipe,
                      creative);
    }
    drawPanelBox({px + 366, py + 92, 458, 452}, 0.08f, 0.1f, 0.15f, 0.95f, 0.3f, 0.38f, 0.48f, 1.5f);
    // With an empty list, or a selection outside it, the detail frame stays blank instead of
    // reading an entry that does not exist.
    if (g_CraftingSelectedRecipe >= 0 && g_CraftingSelectedRecipe < n)
        drawRecipeDetail(W, H, px, py, g_Recipes[list[g_CraftingSelectedRecipe]], creative);
}

void drawSlotContent(const PanelRect& s, const InventorySlot& slot) {
    if (isSlotEmpty(slot)) return;
    drawInventoryItemIcon(s.x + 10, s.y + 10, 44, slot.id);
    if (slotShowsCount(slot.id)) {
        char count[16];
        std::snprintf(count, sizeof count, "%d", slot.count);
        text(s.x + 42, s.y + 58, count, 1.0f, 1.0f, 1.0f, 17, 0);
    }
    drawDurabilityBar(s.x + 6, s.y + 57, 52, 4, slot.durability, slot.maxDurability);
}

void drawSectionTitle(float x, float y, const char* s) {
    text(x, y, s, 1.0f, 0.85f, 0.35f, 21, 1);
}

void drawArmorTooltip(int W, int H, int slot) {
    char line[128];
    float x, y;
    int mx = pointerUnitsX(), my = pointerUnitsY();
    // A null definition means that nothing is worn in this slot, and the tooltip then names the
    // slot and tells how to fill it.
    const ArmorDef* def = getArmorDef(g_EquippedArmor[slot]);
    if (def) {
        placeTooltip(mx, my, 220, 50, 12, 10, W, H, &x, &y);
        drawPanelBox({x, y, 220, 50}, 0.06f, 0.08f, 0.12f, 0.96f, 0.45f, 0.6f, 0.8f, 1.5f);
        beginFittingTextBox(x, y, 220, 50);
        text(x + 8, y + 18, tr(def->nameEn), 1.0f, 0.9f, 0.35f, 21, 1);
        std::snprintf(line, sizeof line, "[%s +%.0f%%]", tr("Def"), def->reduction * 100.0f);
        text(x + 8, y + 36, line, 0.35f, 0.95f, 0.45f, 17, 0);
        // The durability follows the defence value (at 90 in, or after a longer value).
        float after = std::max(x + 90, x + 8 + measureTextWidth(line, 17, 0) + 8);
        std::snprintf(line, sizeof line, "[%s %d/%d]", tr("Durability"), g_ArmorDurability[slot],
                      def->durability);
        text(after, y + 36, line, 0.8f, 0.85f, 0.95f, 17, 0);
        endTextBox();
    } else {
        placeTooltip(mx, my, 180, 46, 12, 10, W, H, &x, &y);
        drawPanelBox({x, y, 180, 46}, 0.06f, 0.08f, 0.12f, 0.96f, 0.35f, 0.45f, 0.58f, 1.0f);
        beginFittingTextBox(x, y, 180, 46);
        text(x + 8, y + 18, tr(g_EmptyArmorSlotTips[slot]), 0.7f, 0.75f, 0.85f, 21, 1);
        text(x + 8, y + 36, tr("Click with armor to equip"), 0.55f, 0.6f, 0.7f, 17,
             0); // 18 below the title, which is taller than the 16 of a line of this size
        endTextBox();
    }
}

// An empty slot's word: whole when it fits at a readable 13, else in two rows split at its
// space, hyphen or soft hyphen (shown then as a hyphen), each fitted to the slot.
void drawSlotWord(const PanelRect& box, const char* word, float r, float g, float b) {
    const float room = box.w - 4.0f;
    const char* cut = nullptr;
    size_t skip = 0;
    // Splitting is tried only when the word would have to shrink below 13 to fit the slot's width
    // less 4.
    if (fittingTextSize(word, 17, 0, room, 8) < 13) {
        for (const char* p = word; *p && !cut; ++p) {
            // skip is the number of bytes dropped at the cut. A space is dropped (1), a visible
            // hyphen stays at the end of the first row (0), and a soft hyphen, the two UTF-8 bytes
            // C2 AD, is dropped (2) and replaced by a plain one. Reading p[1] stays within the
            // string, since p[0] is not its end.
            if (*p == ' ' || *p == '-') cut = p, skip = *p == ' ' ? 1 : 0;
            if (uint8_t(p[0]) == 0xC2 && uint8_t(p[1]) == 0xAD) cut = p, skip = 2; // soft hyphen
        }
    }
    if (!cut) {
        drawCentredLabel(box, box.y + 32, word, r, g, b, 17, 0);
        return;
    }
    char first[64], second[64];
    // "Off-hand" is cut at 3 with skip 0, so n = 4 gives "Off-" and the second row starts one byte
    // after the cut, with "hand". The limit of sizeof first - 2 leaves room for the hyphen that
    // may be appended and for the closing zero.
    const size_t n = std::min(size_t(cut - word) + (skip ? 0 : 1), sizeof first - 2);
    std::memcpy(first, word, n);
    first[n] = 0;
    if (skip == 2) std::strcat(first, "-");
    std::snprintf(second, sizeof second, "%s", cut + (skip ? skip : 1));
    // Both rows take the smaller of the two fitting sizes, so the halves of one word look alike.
    const int size =
        std::min(fittingTextSize(first, 15, 0, room, 8), fittingTextSize(second, 15, 0, room, 8));
    drawCentredLabel(box, box.y + 25, first, r, g, b, size, 0);
    drawCentredLabel(box, box.y + 42, second, r, g, b, size, 0);
}

void drawArmorSlots(int W, int H) {
    for (int k = 0; k < 4; ++k) {
        PanelRect s = craftingArmorSlotRect(W, H, k);
        drawPanelBox(s, 0.11f, 0.14f, 0.2f, 1.0f, 0.32f, 0.4f, 0.52f, 1.0f);
        const ArmorDef* def = getArmorDef(g_EquippedArmor[k]);
        if (!def) {
            drawSlotWord(s, tr(g_ArmorSlotLabels[k]), 0.45f, 0.5f, 0.6f);
            continue;
        }
        drawInventoryItemIcon(s.x + 6, s.y + 6, 44, def->id);
        drawDurabilityBar(s.x + 5, s.y + 50, 46, 4, g_ArmorDurability[k], def->durability);
    }
    PanelRect o = craftingOffhandSlotRect(W, H);
    drawPanelBox(o, 0.12f, 0.15f, 0.22f, 1.0f, 0.35f, 0.48f, 0.62f, 1.2f);
    if (isSlotEmpty(g_OffhandSlot)) {
        drawSlotWord(o, tr("Offhand"), 0.45f, 0.65f, 0.85f);
    } else {
        drawInventoryItemIcon(o.x + 6, o.y + 6, 44, g_OffhandSlot.id);
        drawDurabilityBar(o.x + 5, o.y + 50, 46, 4, g_OffhandSlot.durability, g_OffhandSlot.maxDurability);
    }
}

void drawInventoryTab(int W, int H, float px, float py) {
    char line[160];
    drawSectionTitle(px + 24, py + 84, tr("Active Hotbar (1-9):"));
    for (int k = 0; k < HOTBAR_SLOTS; ++k) {
        PanelRect s = craftingHotbarSlotRect(W, H, k);
        fillRect2D(s.x, s.y, s.w, s.h, 0.14f, 0.17f, 0.24f, 1.0f);
        if (k == g_ActiveSlot)
            drawPanelOutline({s.x - 2, s.y - 2, 68, 68}, 1.0f, 0.85f, 0.2f, 2.5f);
        else
            drawPanelOutline(s, 0.3f, 0.38f, 0.48f, 1.0f);
        std::snprintf(line, sizeof line, "%d", k + 1);
        text(s.x + 4, s.y + 14, line, 0.7f, 0.7f, 0.7f, 17, 0);
        drawSlotContent(s, g_Hotbar[k]);
    }
    drawSectionTitle(px + 24, py + 186, tr("Backpack Main Storage (27 Slots):"));
    for (int i = 0; i < BACKPACK_SLOTS; ++i) {
        PanelRect s = craftingBackpackSlotRect(W, H, i);
        drawPanelBox(s, 0.12f, 0.14f, 0.2f, 1.0f, 0.25f, 0.32f, 0.42f, 1.0f);
        drawSlotContent(s, g_Backpack[i]);
    }
    drawSectionTitle(px + 24, py + 424, tr("Armor Equipment Slots:"));
    drawArmorSlots(W, H);

    drawPanelBox({px + 368, py + 436, 448, 56}, 0.09f, 0.11f, 0.16f, 0.95f, 0.3f, 0.42f, 0.55f, 1.5f);
    formatTotalDefence(line, sizeof line);
    text(px + 382, py + 454, line, 1.0f, 0.88f, 0.3f, 21, 1);
    drawTextFitted(px + 382, py + 476, tr("Click slot to equip armor, torch or shield"), 0.45f, 0.75f, 0.95f,
                   1.0f, 17, 0, 368 + 448 - 382 - 8); // inside the defence box
    text(px + 20, py + 548,
         withShownKeys(tr("[LMB / RMB] Organize & Equip Items | [C / E / ESC] Close Menu")), 0.6f, 0.65f,
         0.75f, 17, 0);

    // Done after all slots are drawn, so that the hover outline and the tooltip lie over them. The
    // pointer is read in the units of this frame.
    CraftingHit hover = craftingHitTest(W, H, 1, pointerUnitsX(), pointerUnitsY());
    if (hover.kind == CRAFT_HIT_ARMOR) {
        PanelRect s = craftingArmorSlotRect(W, H, hover.index);
        drawPanelOutline({s.x - 1, s.y - 1, 58, 58}, 1.0f, 0.85f, 0.3f, 2.0f);
        // While a stack hangs on the cursor the tooltip stays away, as the two would cover each
        // other at the pointer.
        if (!(g_CursorHeld.id != 0 && g_CursorHeld.count > 0)) drawArmorTooltip(W, H, hover.index);
    } else if (hover.kind == CRAFT_HIT_OFFHAND) {
        PanelRect s = craftingOffhandSlotRect(W, H);
        drawPanelOutline({s.x - 1, s.y - 1, 58, 58}, 0.4f, 0.85f, 1.0f, 2.0f);
    }
}

// The box of 48 and the icon of 40 are centred on the pointer by starting 24 and 20 before it.
// Tools show no count.
void drawCursorStack() {
    if (g_CursorHeld.count <= 0 || g_CursorHeld.id == 0) return;
    float mx = float(pointerUnitsX()), my = float(pointerUnitsY());
    drawPanelBox({mx - 24, my - 24, 48, 48}, 0.16f, 0.2f, 0.28f, 0.88f, 1.0f, 0.85f, 0.25f, 2.0f);
    drawInventoryItemIcon(mx - 20, my - 20, 40, g_CursorHeld.id);
    if (!isToolId(g_CursorHeld.id)) { // armour on the cursor shows its count
        char count[16];
        std::snprintf(count, sizeof count, "%d", g_CursorHeld.count);
        text(mx + 6, my + 18, count, 1.0f, 1.0f, 0.3f, 21, 1);
    }
}
} // namespace

// Fills out from the front and returns the number of rows used. One workbench row and at most
// three ingredients make four, the size of out, so the limit of 3 in the loop protects the array.
// In creative play every row is met, though the ingredient rows still print the true amount, such
// as "0 / 3" marked ready.
int craftingRequirements(const Recipe& r, bool creative, CraftingRequirement out[4]) {
    int n = 0;
    auto status = [](bool met) { return met ? tr("Ready ✔") : tr("Missing ✖"); };
    if (r.needsWorkbench) {
        CraftingRequirement& row = out[n++];
        row.iconId = BLOCK_WORK_BENCH;
        row.met = creative || isCraftingStationNear(playerBagHolder());
        std::snprintf(row.text, sizeof row.text, row.met ? "%s: 1 / 1  [%s]" : "%s: 0 / 1  [%s]",
                      tr("Workbench (Nearby)"), status(row.met));
    }
    for (int i = 0; i < r.ingredientCount && i < 3; ++i) {
        const RecipeIngredient& in = r.ingredients[i];
        CraftingRequirement& row = out[n++];
        int have = countPlayerItem(in.id);
        row.iconId = in.id;
        row.met = creative || have >= in.count;
        std::snprintf(row.text, sizeof row.text, "%s: %d / %d  [%s]", getItemLocalizedName(in.id), have,
                      in.count, status(row.met));
    }
    return n;
}

CraftingButtonLabel craftingMainButtonLabel(const Recipe& r, bool creative) {
    // Starting from zeroes matters: the early return for missing materials leaves bold unset and
    // relies on it being 0.
    CraftingButtonLabel l{};
    l.craftable = canCraftRecipe(r.id, creative, playerBagHolder());
    if (!l.craftable) {
        std::snprintf(l.text, sizeof l.text, "%s", tr("Missing Materials"));
        l.rgb[0] = l.rgb[1] = l.rgb[2] = 0.65f;
        l.size = 17;
        return l;
    }
    l.size = 21;
    l.bold = 1;
    if (creative) {
        std::snprintf(l.text, sizeof l.text, "%s (x%d) [%s]", tr("Craft Item"), r.outputCount, tr("Free"));
        l.rgb[0] = 0.4f, l.rgb[1] = 0.95f, l.rgb[2] = 1.0f;
    } else {
        std::snprintf(l.text, sizeof l.text, "%s (x%d)", tr("Craft Item"), r.outputCount);
        l.rgb[0] = 1.0f, l.rgb[1] = 0.95f, l.rgb[2] = 0.45f;
    }
    return l;
}

// reduction is a fraction: pieces of 0.1, 0.2, 0.15 and 0.05 add up to 50.0%. A shield in the
// offhand makes that 65.0%, so the 15 named in the suffix is already part of the number printed
// before it.
void formatTotalDefence(char* out, int size) {
    float total = 0.0f;
    for (int k = 0; k < 4; ++k)
        if (const ArmorDef* def = getArmorDef(g_EquippedArmor[k])) total += def->reduction * 100.0f;
    bool shield = g_OffhandSlot.id == ITEM_SHIELD && g_OffhandSlot.count > 0;
    if (shield) total += 15.0f;
    std::snprintf(out, size_t(size), "%s: %.1f%%%s", tr("🛡️ Total Defense"), total,
                  shield ? tr(" (+15% Shield)") : "");
}

void renderCraftingUI() {
    if (!isPanelOpen(PANEL_CRAFTING)) return;
    // Drawn in the panel's own units, the window seen through its scale.
    PanelSpace sp = craftingPanelSpace(g_WindowWidth, g_WindowHeight);
    // Has to come before any drawing, since the hover on the inventory tab and the stack on the
    // cursor convert the pointer with it.
    s_DrawScale = sp.scale;
    int W = sp.W, H = sp.H;
    float px = originX(W), py = originY(H);
    beginPanelSpace(sp, 0.65f);
    PanelRect frame = craftingPanelRect(W, H);
    beginTextBox(frame.x, frame.y, frame.w, frame.h); // every string of the panel stays inside it
    drawCommonPart(W, H, px, py);
    if (g_CraftingCurrentTab == 1)
        drawInventoryTab(W, H, px, py);
    else
        drawRecipeTab(W, H, px, py);
    endTextBox();
    // Drawn after the panel's text box has ended and last of all, because the stack follows the
    // pointer over the slots and out past the panel's edge. It still needs the panel's space, so
    // endPanelSpace comes after it.
    drawCursorStack();
    endPanelSpace();
}

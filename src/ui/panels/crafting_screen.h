// crafting_screen.h — the crafting panel over play: recipes by category with their
// ingredients and craft buttons (tab 0), the inventory with armour and offhand (tab 1).
#pragma once

#include <cstdint>

#include "ui/widgets/panel_parts.h"

extern int g_CraftingCurrentTab; // 0 recipes, 1 inventory
// g_CraftingActiveCategory (0..6) lives with the recipe filter in items/crafting.h.
extern int g_CraftingSelectedRecipe; // index into the filtered list
extern int g_CraftingScrollOffset;   // first visible row of the list
extern int g_CraftingMouseX, g_CraftingMouseY;
extern uint8_t g_CraftBtnHovered;
extern uint8_t g_CraftBtnActive;

constexpr int CRAFTING_PANEL_W = 840;
constexpr int CRAFTING_PANEL_H = 560;
constexpr int CRAFTING_VISIBLE_ROWS = 7;
constexpr int CRAFTING_CATEGORIES = 7;
constexpr int CRAFT_X5_TIMES = 5;
constexpr int CRAFT_ALL_TIMES = 64;

// Where the panel's pieces lie in a W x H window (the panel itself is never scaled).
// The space the panel is drawn in for a window of this size (panel_parts.h); every rectangle
// below is in its units (the window's pixels at 1280 x 720, scale 1).
PanelSpace craftingPanelSpace(int windowW, int windowH);
PanelRect craftingPanelRect(int windowW, int windowH);
PanelRect craftingCloseRect(int windowW, int windowH);    // as drawn
PanelRect craftingCloseHitRect(int windowW, int windowH); // a little larger than drawn
PanelRect craftingTabRect(int windowW, int windowH, int tab);
PanelRect craftingCategoryRect(int windowW, int windowH, int category);
PanelRect craftingRowRect(int windowW, int windowH, int row); // visible row 0..6
PanelRect craftingMainButtonRect(int windowW, int windowH);
PanelRect craftingBatchButtonRect(int windowW, int windowH, int which); // 0 "x5", 1 "All"
PanelRect craftingHotbarSlotRect(int windowW, int windowH, int slot);
PanelRect craftingBackpackSlotRect(int windowW, int windowH, int slot); // 0..26
PanelRect craftingArmorSlotRect(int windowW, int windowH, int slot);
PanelRect craftingOffhandSlotRect(int windowW, int windowH);

enum CraftingHitKind : int {
    CRAFT_HIT_NONE,
    CRAFT_HIT_OUTSIDE, // outside the panel altogether
    CRAFT_HIT_CLOSE,
    CRAFT_HIT_TAB,
    CRAFT_HIT_CATEGORY,
    CRAFT_HIT_ROW,
    CRAFT_HIT_MAIN_BUTTON,
    CRAFT_HIT_X5,
    CRAFT_HIT_ALL,
    CRAFT_HIT_HOTBAR,
    CRAFT_HIT_BACKPACK,
    CRAFT_HIT_ARMOR,
    CRAFT_HIT_OFFHAND,
};
struct CraftingHit {
    int kind;  // CraftingHitKind
    int index; // tab, category, visible row, slot
};
// What a click at (x, y) lands on with the given tab shown; the first match wins.
CraftingHit craftingHitTest(int windowW, int windowH, int tab, int x, int y);

// Opens on a tab; category, selection and scroll keep their last values.
void openCraftingScreen(int tab);
// Returns the cursor stack to the inventory, then closes.
void closeCraftingScreen();
// Crafts the selected recipe up to `times` times, stopping at the first failure; returns
// how many crafts succeeded (0 when the selection is outside the list).
int craftSelectedRecipe(int times);

// The routing step before any panel is open (in play only): C opens the recipes; E opens
// the inventory tab in survival, and in creative play is left to the creative inventory.
bool handleCraftingOpenKey(uint32_t message, uintptr_t wParam, intptr_t lParam);
// While the panel is open: true when the message was consumed.
bool handleCraftingScreenMsg(uint32_t message, uintptr_t wParam, intptr_t lParam);

struct Recipe;
// What the detail view says about a recipe, worked out apart from the drawing so the
// words and colours can be checked on their own.
struct CraftingRequirement {
    int iconId;
    bool met;
    char text[128];
};
// The workbench row (when the recipe needs one), then one row per ingredient; returns how
// many. In creative play every row is met, while the real counts are still shown.
int craftingRequirements(const Recipe& recipe, bool creative, CraftingRequirement out[4]);
struct CraftingButtonLabel {
    char text[128];
    float rgb[3];
    int size, bold;
    bool craftable;
};
CraftingButtonLabel craftingMainButtonLabel(const Recipe& recipe, bool creative);
// The total defence line of the inventory tab: worn pieces plus 15 for a Shield, uncapped.
void formatTotalDefence(char* out, int size);

void renderCraftingUI();

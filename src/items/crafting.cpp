// crafting.cpp — the 59 recipes, the near-a-workbench and ingredient tests, and one craft.
#include "items/crafting.h"

#include "core/names.h"

#include <cstdio>
#include <cstring>

#include "core/app_state.h"
#include "core/events.h"
#include "items/inventory.h"
#include "items/items.h"
#include "world/effects.h"
#include "core/events.h"
#include "world/blocks.h"
#include "world/ids.h"

// Turns a fixed table of recipes and the contents of the hotbar and backpack into crafted items.
// canCraftRecipe joins the workbench search with the ingredient count, and craftRecipe relies on
// it before it takes the ingredients, asks for room, and either delivers the result or puts both
// bags back. craftRecipeRepeatedly runs that whole sequence once per craft, so every round is
// tested against what the round before left over. The functions that act on a recipe take its
// number, counted from 1, while getFilteredRecipeIndices hands out rows counted from 0, so a
// caller must add 1 in between.
int g_CraftingActiveCategory = 0;

// clang-format off
#define ONE(a, n) 1, {{a, n}, {0, 0}, {0, 0}}
// Each macro writes ingredientCount and the ingredient array together, so the two cannot disagree.
// The {0, 0} padding is not an ingredient: loops over a recipe stop at ingredientCount.
#define TWO(a, n, b, m) 2, {{a, n}, {b, m}, {0, 0}}
#define THREE(a, n, b, m, c, k) 3, {{a, n}, {b, m}, {c, k}}
// Position decides a recipe's number: recipeOf and reportCrafted work from the row and do not read
// the id field, so a row inserted in the middle would renumber all that follow. The fields after
// the description are output item, output count, ingredients and the workbench flag; the first row
// turns 1 of item 4 into 4 of item 18.
const Recipe g_Recipes[RECIPE_COUNT] = {
    {1, N_("Wood Planks"), "BLOCKS", N_("Basic building & crafting lumber."), 18, 4, ONE(4, 1), 0},
    {2, N_("Sticks"), "MATERIALS", N_("Handles for tools & torches."), 117, 4, ONE(18, 2), 0},
    {3, N_("Wooden Pickaxe"), "TOOLS", N_("Mining Tool (Stone & Coal)"), 101, 1, TWO(18, 3, 117, 2), 0},
    {4, N_("Wooden Axe"), "TOOLS", N_("Logging Tool (Tree Chopping)"), 105, 1, TWO(18, 3, 117, 2), 0},
    {5, N_("Wooden Sword"), "EQUIPMENT", N_("Wooden Sword (+3 Atk | 1.5x Knockback)"), 109, 1, TWO(18, 2, 117, 1), 0},
    {6, N_("Wooden Shovel"), "TOOLS", N_("Digging Tool (Dirt & Sand)"), 113, 1, TWO(18, 1, 117, 2), 0},
    {7, N_("Stone Pickaxe"), "TOOLS", N_("Stone Pickaxe (Mines Iron Ore)"), 102, 1, TWO(3, 3, 117, 2), 1},
    {8, N_("Stone Axe"), "TOOLS", N_("Stone Axe (Fast Logging)"), 106, 1, TWO(3, 3, 117, 2), 1},
    {9, N_("Stone Sword"), "EQUIPMENT", N_("Stone Sword (+6 Atk | 1.8x Knockback)"), 110, 1, TWO(3, 2, 117, 1), 1},
    {10, N_("Iron Pickaxe"), "TOOLS", N_("Iron Pickaxe (Mines Gold & Diamond)"), 103, 1, TWO(13, 3, 117, 2), 1},
    {11, N_("Iron Axe"), "TOOLS", N_("Iron Axe (Heavy Logging)"), 107, 1, TWO(13, 3, 117, 2), 1},
    {12, N_("Iron Sword"), "EQUIPMENT", N_("Iron Sword (+10 Atk | 2.3x Knockback)"), 111, 1, TWO(13, 2, 117, 1), 1},
    {13, N_("Diamond Pickaxe"), "TOOLS", N_("Diamond Pickaxe (Mines Obsidian)"), 104, 1, TWO(15, 3, 117, 2), 1},
    {14, N_("Diamond Sword"), "EQUIPMENT", N_("Diamond Sword (+15 Atk | 3.2x Knockback)"), 112, 1, TWO(15, 2, 117, 1), 1},
    {15, N_("Torches"), "SUPPLIES", N_("Light Source (Coal Torch)"), 20, 4, TWO(12, 1, 117, 1), 0},
    {16, N_("Torches"), "SUPPLIES", N_("Light Source (Gel Torch)"), 20, 4, TWO(118, 1, 117, 1), 0},
    {17, N_("Stone Bricks"), "BLOCKS", N_("Building Block (Stone Bricks)"), 17, 4, ONE(3, 4), 1},
    {18, N_("Glass"), "BLOCKS", N_("Building Block (Glass)"), 19, 1, ONE(6, 1), 1},
    {19, N_("Sticky Bomb"), "SUPPLIES", N_("Explosive (Slimeball + Coal -> 2 Sticky Bombs)"), 119, 2, TWO(118, 1, 12, 1), 1},
    {20, N_("Work Bench"), "FACILITIES", N_("Workbench (Unlocks Crafting)"), 27, 1, ONE(18, 4), 0},
    {21, N_("Wooden Chair"), "FACILITIES", N_("Furniture (Wooden Chair)"), 28, 1, ONE(18, 4), 1},
    {22, N_("Wooden Table"), "FACILITIES", N_("Furniture (Wooden Table)"), 29, 1, TWO(18, 4, 117, 2), 1},
    {23, N_("Wooden Door"), "FACILITIES", N_("Facility (Wooden Door)"), 30, 1, ONE(18, 6), 1},
    {24, N_("Bed"), "FACILITIES", N_("Facility (Bed)"), 31, 1, TWO(18, 5, 118, 3), 1},
    {25, N_("Furnace"), "FACILITIES", N_("Facility (Smelting Furnace)"), 32, 1, TWO(3, 8, 12, 2), 1},
    {26, N_("Treasure Chest"), "FACILITIES", N_("Storage (Treasure Chest)"), 33, 1, TWO(18, 8, 13, 2), 1},
    {27, N_("Bookshelf"), "FACILITIES", N_("Decor (Bookshelf)"), 34, 1, TWO(18, 6, 117, 2), 1},
    {28, N_("Clock"), "FACILITIES", N_("Clock (World Time)"), 35, 1, TWO(18, 6, 14, 1), 1},
    {29, N_("Chandelier"), "FACILITIES", N_("Lighting (Chandelier)"), 36, 1, TWO(20, 4, 13, 2), 1},
    {30, N_("Wooden Helmet"), "EQUIPMENT", N_("Wooden Helmet (+3% Def | Durability 60)"), 120, 1, ONE(18, 5), 1},
    {31, N_("Wooden Chestplate"), "EQUIPMENT", N_("Wooden Chest (+6% Def | Durability 60)"), 121, 1, ONE(18, 8), 1},
    {32, N_("Wooden Leggings"), "EQUIPMENT", N_("Wooden Legs (+4% Def | Durability 60)"), 122, 1, ONE(18, 7), 1},
    {33, N_("Wooden Boots"), "EQUIPMENT", N_("Wooden Boots (+2% Def | Durability 60)"), 123, 1, ONE(18, 4), 1},
    {34, N_("Stone Helmet"), "EQUIPMENT", N_("Stone Helmet (+6% Def | Durability 130)"), 124, 1, ONE(3, 5), 1},
    {35, N_("Stone Chestplate"), "EQUIPMENT", N_("Stone Chest (+12% Def | Durability 130)"), 125, 1, ONE(3, 8), 1},
    {36, N_("Stone Leggings"), "EQUIPMENT", N_("Stone Legs (+8% Def | Durability 130)"), 126, 1, ONE(3, 7), 1},
    {37, N_("Stone Boots"), "EQUIPMENT", N_("Stone Boots (+4% Def | Durability 130)"), 127, 1, ONE(3, 4), 1},
    {38, N_("Iron Helmet"), "EQUIPMENT", N_("Iron Helmet (+7% Def | Durability 250)"), 128, 1, ONE(13, 5), 1},
    {39, N_("Iron Chestplate"), "EQUIPMENT", N_("Iron Chest (+16% Def | Durability 250)"), 129, 1, ONE(13, 8), 1},
    {40, N_("Iron Leggings"), "EQUIPMENT", N_("Iron Legs (+10% Def | Durability 250)"), 130, 1, ONE(13, 7), 1},
    {41, N_("Iron Boots"), "EQUIPMENT", N_("Iron Boots (+5% Def | Durability 250)"), 131, 1, ONE(13, 4), 1},
    {42, N_("Diamond Helmet"), "EQUIPMENT", N_("Diamond Helmet (+11% Def | Durability 1560)"), 132, 1, ONE(15, 5), 1},
    {43, N_("Diamond Chestplate"), "EQUIPMENT", N_("Diamond Chest (+25% Def | Durability 1560)"), 133, 1, ONE(15, 8), 1},
    {44, N_("Diamond Leggings"), "EQUIPMENT", N_("Diamond Legs (+14% Def | Durability 1560)"), 134, 1, ONE(15, 7), 1},
    {45, N_("Diamond Boots"), "EQUIPMENT", N_("Diamond Boots (+8% Def | Durability 1560)"), 135, 1, ONE(15, 4), 1},
    {46, N_("Wooden Chest"), "FACILITIES", N_("Wooden Chest (10 Storage Slots)"), 40, 1, ONE(18, 8), 0},
    {47, N_("Shield"), "EQUIPMENT", N_("Shield (+15% Def | Durability 180)"), 136, 1, TWO(18, 6, 13, 1), 1},
    {48, N_("Golden Pickaxe"), "TOOLS", N_("Ultra-Fast Mining Tool (0.22s Stone | 0.35s Ore)"), 137, 1, TWO(14, 3, 117, 2), 1},
    {49, N_("Golden Axe"), "TOOLS", N_("Ultra-Fast Logging Axe (0.15s Wood)"), 138, 1, TWO(14, 3, 117, 2), 1},
    {50, N_("Golden Sword"), "EQUIPMENT", N_("Melee Weapon (+8 Damage | Knockback 2.0x)"), 139, 1, TWO(14, 2, 117, 1), 1},
    {51, N_("Golden Shovel"), "TOOLS", N_("Ultra-Fast Excavation Shovel (0.05s Sand/Dirt)"), 140, 1, TWO(14, 1, 117, 2), 1},
    {52, N_("Golden Helmet"), "EQUIPMENT", N_("Noble Gold Helmet (+6% Def | Durability 110)"), 141, 1, ONE(14, 5), 1},
    {53, N_("Golden Chestplate"), "EQUIPMENT", N_("Noble Gold Chestplate (+14% Def | Durability 110)"), 142, 1, ONE(14, 8), 1},
    {54, N_("Golden Leggings"), "EQUIPMENT", N_("Noble Gold Leggings (+9% Def | Durability 110)"), 143, 1, ONE(14, 7), 1},
    {55, N_("Golden Boots"), "EQUIPMENT", N_("Noble Gold Boots (+4% Def | Durability 110)"), 144, 1, ONE(14, 4), 1},
    {56, N_("Bow"), "EQUIPMENT", N_("Ranged Weapon (Shoots high-velocity arrows)"), 145, 1, TWO(117, 3, 118, 3), 1},
    {57, N_("Arrows"), "EQUIPMENT", N_("Ranged Ammunition (Pack of 4 Arrows)"), 146, 4, THREE(13, 1, 117, 1, 118, 1), 0},
    {58, N_("Iron Bucket"), "TOOLS", N_("Liquid Container (Collects water blocks)"), 147, 1, ONE(13, 3), 1},
    {59, N_("Bread"), "MATERIALS", N_("Hearty Food (+5 Hunger | +6.0 Saturation)"), 149, 1, ONE(18, 3), 0},
};
#undef ONE
#undef TWO
#undef THREE
// clang-format on

namespace {

// The order is the meaning of g_CraftingActiveCategory, shifted by one: category 4 reads index 3,
// "FACILITIES". The spelling must match the table's category strings exactly, or a recipe shows up
// only in the unfiltered list.
const char* const s_CategoryKeywords[6] = {"TOOLS",      "EQUIPMENT", "BLOCKS",
                                           "FACILITIES", "SUPPLIES",  "MATERIALS"};

// Gives null for a number outside 1..RECIPE_COUNT, so the range check lives here alone; recipe 59
// is row 58.
const Recipe* recipeOf(int recipe) {
    return recipe >= 1 && recipe <= RECIPE_COUNT ? &g_Recipes[recipe - 1] : nullptr;
}

// The cast cuts toward zero, which is one too high for a negative fraction: -0.5 becomes 0, which
// is greater than -0.5, so the result is -1. Whole numbers such as -2.0 stay as they are.
int floorToInt(float v) {
    int i = (int)v;
    return (float)i > v ? i - 1 : i;
}

// Takes n of item, backpack first, then hotbar.
void consumeIngredient(int item, int n) {
    // n counts down across both passes, so the hotbar is touched only for what the backpack could
    // not supply. A shortage is not reported; the caller must have checked the total first.
    for (int pass = 0; pass < 2 && n > 0; ++pass) {
        InventorySlot* slots = pass == 0 ? g_Backpack : g_Hotbar;
        int size = pass == 0 ? BACKPACK_SLOTS : HOTBAR_SLOTS;
        for (int i = 0; i < size && n > 0; ++i) {
            InventorySlot& s = slots[i];
            if (s.id != item || s.count < 1) continue;
            // Needing 5 with stacks of 3 and 10 takes 3 from the first and 2 from the second,
            // which keeps 8.
            int take = s.count < n ? s.count : n;
            s.count -= take;
            n -= take;
            // A used-up slot must lose its id too, so that it no longer names an item and can
            // count as room for the result.
            if (s.count == 0) s.id = 0;
        }
    }
}

} // namespace

int getFilteredRecipeIndices(int out[RECIPE_COUNT]) {
    int category = g_CraftingActiveCategory;
    // Null stands for no filter and results from 0, from negative values and from anything above
    // 6.
    const char* keyword = category >= 1 && category <= 6 ? s_CategoryKeywords[category - 1] : nullptr;
    int n = 0;
    for (int i = 0; i < RECIPE_COUNT; ++i)
        if (!keyword || std::strcmp(g_Recipes[i].category, keyword) == 0) out[n++] = i;
    return n;
}

bool isCraftingStationNear(const BagHolder& holder) {
    // Flooring gives the cell the holder is in, also left of or below zero. At x = 10.7 that is
    // column 10, and columns 6 to 14 are searched. The area is a square, so a bench four cells off
    // both ways still counts.
    int px = floorToInt(holder.x), py = floorToInt(holder.y);
    for (int cx = px - 4; cx <= px + 4; ++cx) {
        for (int cy = py - 4; cy <= py + 4; ++cy) {
            uint8_t b = getFrontBlock(cx, cy); // Air outside the world
            if (b == BLOCK_WORK_BENCH || b == BLOCK_FURNACE) return true;
        }
    }
    return false;
}

bool hasRecipeIngredients(int recipe) {
    const Recipe* r = recipeOf(recipe);
    if (!r) return false;
    // Ingredients are checked one at a time against the full bag, so a recipe must not list the
    // same item twice: each entry would be satisfied by the same stack.
    for (int k = 0; k < r->ingredientCount; ++k)
        if (countPlayerItem(r->ingredients[k].id) < r->ingredients[k].count) return false;
    return true;
}

bool canCraftRecipe(int recipe, bool free, const BagHolder& holder) {
    // Free crafting answers before the number is looked up, so true here does not prove that the
    // recipe exists.
    if (free) return true;
    const Recipe* r = recipeOf(recipe);
    if (!r) return false;
    if (r->needsWorkbench && !isCraftingStationNear(holder)) return false;
    return hasRecipeIngredients(recipe);
}

namespace {
// The message of one craft, as banner and floating text.
void reportCrafted(const Recipe* r, int count, const BagHolder& holder) {
    // Recovers the recipe number from the row's address, so r must point into g_Recipes and not at
    // a copy.
    int recipe = int(r - g_Recipes) + 1;
    spawnFloatingText({FLOAT_CRAFTED, count, recipe}, holder.x, holder.y + 1.8f, 0.35f, 1.0f, 0.45f);
    pushNoticeEvent(MSG_CRAFTED, recipe, count);
}
} // namespace

bool craftRecipe(int recipe, const BagHolder& holder) {
    const Recipe* r = recipeOf(recipe);
    if (!r) return false;
    // Mode 1 crafts for free: it skips the bench, the ingredients and the backup, but still needs
    // room for the result.
    bool survival = g_CurrentMode != 1;
    InventorySlot hotbar[HOTBAR_SLOTS], backpack[BACKPACK_SLOTS];
    if (survival) {
        if (!canCraftRecipe(recipe, false, holder)) {
            // The bench is looked for again only to choose the message. When both bench and
            // ingredients are lacking, the player reads about the bench.
            if (r->needsWorkbench && !isCraftingStationNear(holder))
                pushNoticeEvent(MSG_CRAFT_NEEDS_BENCH);
            else
                pushNoticeEvent(MSG_CRAFT_MISSING);
            return false;
        }
        // Keep the bag as it was, so a result with no room costs nothing.
        std::memcpy(hotbar, g_Hotbar, sizeof hotbar);
        // Both bags are saved because consumeIngredient may draw from either one.
        std::memcpy(backpack, g_Backpack, sizeof backpack);
        for (int k = 0; k < r->ingredientCount; ++k)
            consumeIngredient(r->ingredients[k].id, r->ingredients[k].count);
    }
    // Asked after the ingredients are gone, so the slots they empty count as room.
    if (!inventoryHasRoomFor(r->outputId, DELIVERY_CRAFTED)) {
        // The copies are filled only in survival; without this test a free craft that finds no
        // room would overwrite the bags with uninitialised data.
        if (survival) {
            std::memcpy(g_Hotbar, hotbar, sizeof hotbar);
            std::memcpy(g_Backpack, backpack, sizeof backpack);
        }
        pushNoticeEvent(MSG_CRAFT_NO_ROOM);
        return false;
    }
    // The result is not checked because inventoryHasRoomFor has just applied the same stacking
    // rule for DELIVERY_CRAFTED, and nothing changes the bags in between. The two must keep
    // agreeing, or ingredients would vanish without a result. The whole output goes into one slot,
    // so a stack of 998 torches takes 4 more and holds 1002.
    deliverCraftedItem(r->outputId, r->outputCount);
    pushSimpleEvent(EVENT_CRAFT_FANFARE, 0);
    reportCrafted(r, r->outputCount, holder);
    return true;
}

// With times at zero or below nothing is tried, no message appears and 0 is returned.
int craftRecipeRepeatedly(int recipe, int times, const BagHolder& holder) {
    int made = 0;
    while (made < times && craftRecipe(recipe, holder)) ++made;
    // A complete batch gets no summary and ends on its last craft's own message. If planks stop
    // after 3 of 5 crafts, the banner says 3 x 4 = 12. recipeOf cannot be null here, since one
    // craft has already succeeded.
    if (made > 0 && made < times) {
        // The last message was the failure that ended the batch; the floating texts of
        // each craft stay, the banner tells the whole.
        pushNoticeEvent(MSG_CRAFTED, recipe, made * recipeOf(recipe)->outputCount);
    }
    // Counts crafts, not items: the planks example returns 3.
    return made;
}

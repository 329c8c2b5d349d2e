// crafting.h — the fixed recipe table, the test whether a recipe can be made here and now,
// and one craft with its consumption order, delivery and messages.
#pragma once

#include <cstdint>

struct BagHolder;

struct RecipeIngredient {
    int id;
    int count;
};

struct Recipe {
    int id;               // recipe number 1..59
    const char* nameEn;   // the catalogue's identifier (locale/ translates it)
    const char* category; // "TOOLS", "EQUIPMENT", "BLOCKS", "FACILITIES", "SUPPLIES", "MATERIALS"
    const char* descEn;
    int outputId;
    int outputCount;
    int ingredientCount; // 1..3
    RecipeIngredient ingredients[3];
    uint8_t needsWorkbench; // a Work Bench or Furnace must be near
};

constexpr int RECIPE_COUNT = 59;
extern const Recipe g_Recipes[RECIPE_COUNT]; // recipe n at row n - 1

// The category the crafting screen lists: 0 all, 1..6 the keywords in the order above,
// anything above 6 lists all as well.
extern int g_CraftingActiveCategory;

// Zero-based indices of the recipes of the active category, in table order; returns how many.
int getFilteredRecipeIndices(int out[RECIPE_COUNT]);
// A Work Bench or Furnace in the 9 x 9 cells centred on the holder's cell.
bool isCraftingStationNear(const BagHolder& holder);
// The hotbar and backpack hold every ingredient of the recipe.
bool hasRecipeIngredients(int recipe);
// Whether the recipe can be crafted; free (creative) answers true at once.
bool canCraftRecipe(int recipe, bool free, const BagHolder& holder);
// One craft. False (with a message) when it cannot be made or its result would find no room.
bool craftRecipe(int recipe, const BagHolder& holder);
// The batch buttons: up to `times` crafts, stopping at the first that fails. A batch that
// made at least one ends on how many it made (what ran out is no news then); one that made
// none leaves the failure's message. Returns the crafts made.
int craftRecipeRepeatedly(int recipe, int times, const BagHolder& holder);

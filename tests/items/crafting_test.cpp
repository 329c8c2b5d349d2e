// Crafting: the recipe table, the category filter, the workbench and ingredient tests and
// one craft with its consumption order, delivery and refusals.
#include "items_fixture.h"
#include "drained.h"

#include <vector>

#include "items/crafting.h"

using Crafting = ItemsWorld;

namespace {

// Returns how many crafts succeeded. The limit is tested first, so no craft beyond `times` is
// attempted, and a result below `times` means that craftRecipe refused.
int craftUpTo(int recipe, int times) {
    int made = 0;
    while (made < times && craftRecipe(recipe, playerBagHolder())) ++made;
    return made;
}

} // namespace

// Recipe numbers start at 1 and follow the table order, so recipe n sits at index n - 1.
// CategoryFilter leans on this when it turns indices back into numbers.
TEST_F(Crafting, TableRowsAreWellFormed) {
    std::vector<int> freeRecipes;
    for (int i = 0; i < RECIPE_COUNT; ++i) {
        const Recipe& r = g_Recipes[i];
        EXPECT_EQ(r.id, i + 1);
        ASSERT_GE(r.ingredientCount, 1);
        ASSERT_LE(r.ingredientCount, 3);
        for (int k = 0; k < 3; ++k) {
            // Used ingredients must be packed at the front. With a count of 2, entries 0 and 1
            // need an id and a positive count, while entry 2 must have id 0 and no positive count.
            bool used = k < r.ingredientCount;
            EXPECT_EQ(r.ingredients[k].id != 0, used) << r.id;
            EXPECT_EQ(r.ingredients[k].count > 0, used) << r.id;
        }
        if (!r.needsWorkbench) freeRecipes.push_back(r.id);
    }
    // The loop collects in table order, so this list is ascending. A new recipe that needs no
    // workbench has to be added here.
    EXPECT_EQ(freeRecipes, (std::vector<int>{1, 2, 3, 4, 5, 6, 15, 16, 20, 46, 57, 59}));
}

TEST_F(Crafting, CategoryFilter) {
    struct Case {
        int category;
        std::vector<int> recipes; // numbers; empty means all 59
    } cases[] = {
        {5, {15, 16, 19}}, {6, {2, 59}}, {3, {1, 17, 18}}, {1, {3, 4, 6, 7, 8, 10, 11, 13, 48, 49, 51, 58}},
        {0, {}},           {7, {}},
    };
    for (const Case& c : cases) {
        g_CraftingActiveCategory = c.category;
        // Sized for the whole table, because an unfiltered category returns every index.
        int out[RECIPE_COUNT];
        int n = getFilteredRecipeIndices(out);
        std::vector<int> got;
        // The filter writes zero-based table indices; adding 1 gives the recipe numbers used in
        // the cases.
        for (int i = 0; i < n; ++i) got.push_back(out[i] + 1);
        if (c.recipes.empty()) {
            EXPECT_EQ(n, RECIPE_COUNT) << c.category;
        } else {
            EXPECT_EQ(got, c.recipes) << c.category;
        }
    }
    // The category is a global, so it is put back to 0, which filters nothing.
    g_CraftingActiveCategory = 0;
}

// Reach is measured per axis, not as a straight-line distance: (4, 4) is still near, while (5, 0)
// and (4, 5) are not. A furnace serves as well as a workbench, a wooden table does not.
TEST_F(Crafting, WorkbenchWithinFourCells) {
    // The player stands in cell (100, FLOOR_Y + 1); the test square is 9 x 9 around it.
    struct Case {
        int block, dx, dy;
        bool crafts;
    } cases[] = {
        {BLOCK_WORK_BENCH, 5, 0, false},  {BLOCK_FURNACE, 4, 0, true},       {BLOCK_WORK_BENCH, -4, 0, true},
        {BLOCK_WORK_BENCH, -5, 0, false}, {BLOCK_WORK_BENCH, 4, 4, true},    {BLOCK_FURNACE, 4, 5, false},
        {BLOCK_WORK_BENCH, 0, -4, true},  {BLOCK_WOODEN_TABLE, 1, 0, false},
    };
    for (const Case& c : cases) {
        clearInventory();
        // A dy of 0 is the row the player stands in. A dy of -4 gives FLOOR_Y - 3, inside the
        // ground, which is why the end of the loop restores stone there and air above the floor.
        int bx = 100 + c.dx, by = FLOOR_Y + 1 + c.dy;
        set(bx, by, c.block);
        g_Hotbar[0] = {BLOCK_STONE, 3, 0, 0};
        g_Hotbar[1] = {ITEM_STICK, 2, 0, 0};
        // Cleared so that a refusal message from an earlier case cannot satisfy the banner check
        // of this one.
        g_NotificationText[0] = 0;
        EXPECT_EQ(craftRecipe(7, playerBagHolder()), c.crafts) << c.block << " at " << c.dx << "," << c.dy;
        EXPECT_EQ(countPlayerItem(ITEM_STONE_PICKAXE), c.crafts ? 1 : 0);
        if (!c.crafts) {
            EXPECT_EQ(banner(), "Requires workbench nearby to craft!");
            EXPECT_EQ(countPlayerItem(BLOCK_STONE), 3); // nothing consumed
        }
        set(bx, by, by <= FLOOR_Y ? BLOCK_STONE : BLOCK_AIR);
    }
    // At the world's edge the square is cut, never read outside the grid.
    g_Player.x = 0.5f;
    set(0, FLOOR_Y + 1, BLOCK_WORK_BENCH);
    // From column 0 the square would reach back to column -4. The bench in the player's own cell
    // must still be found after the cut.
    EXPECT_TRUE(isCraftingStationNear(playerBagHolder()));
}

// Recipe 3 takes 3 planks and 2 sticks. The backpack gives its 2 planks first and the hotbar only
// the missing one, so 5 becomes 4.
TEST_F(Crafting, BackpackIsConsumedBeforeHotbar) {
    g_Backpack[5] = {BLOCK_WOOD_PLANK, 2, 0, 0};
    g_Hotbar[2] = {BLOCK_WOOD_PLANK, 5, 0, 0};
    g_Hotbar[3] = {ITEM_STICK, 2, 0, 0};
    ASSERT_TRUE(craftRecipe(3, playerBagHolder()));
    EXPECT_EQ(g_Backpack[5].id, 0);
    EXPECT_EQ(g_Backpack[5].count, 0);
    EXPECT_EQ(g_Hotbar[2].count, 4);
    EXPECT_TRUE(isSlotEmpty(g_Hotbar[3]));
    // The delivery takes the first empty hotbar slot.
    EXPECT_EQ(g_Hotbar[0].id, ITEM_WOOD_PICKAXE);
    EXPECT_EQ(g_Hotbar[0].durability, 60);
    EXPECT_EQ(banner(), "Crafted & Added to Inventory: Wooden Pickaxe x1");
    EXPECT_EQ(floatingWords(g_FloatingTexts[0]), "Crafted & Added to Inventory: Wooden Pickaxe x1");
}

TEST_F(Crafting, RecipesWithoutAWorkbench) {
    g_Backpack[20] = {BLOCK_WOOD_LOG, 1, 0, 0};
    ASSERT_TRUE(craftRecipe(1, playerBagHolder()));
    EXPECT_EQ(countPlayerItem(BLOCK_WOOD_PLANK), 4);
    EXPECT_EQ(countPlayerItem(BLOCK_WOOD_LOG), 0);

    // One of each ingredient is exactly enough for one craft, so the second attempt below fails
    // for lack of ingredients and not for lack of a workbench.
    g_Hotbar[5] = {BLOCK_IRON_ORE, 1, 0, 0};
    g_Hotbar[6] = {ITEM_STICK, 1, 0, 0};
    g_Hotbar[7] = {ITEM_SLIME_GEL, 1, 0, 0};
    ASSERT_TRUE(craftRecipe(57, playerBagHolder()));
    EXPECT_EQ(countPlayerItem(ITEM_ARROW), 4);
    EXPECT_FALSE(craftRecipe(57, playerBagHolder()));
    EXPECT_EQ(banner(), "Missing ingredients to craft this recipe!");
}

// Three logs allow three crafts of 4 planks each, 12 in all, and the fourth call is refused long
// before the limit of 64.
TEST_F(Crafting, CraftAllStopsAtTheFirstRefusal) {
    g_Hotbar[0] = {BLOCK_WOOD_LOG, 3, 0, 0};
    EXPECT_EQ(craftUpTo(1, 64), 3);
    EXPECT_EQ(countPlayerItem(BLOCK_WOOD_PLANK), 12);
    // Creative mode needs nothing and consumes nothing.
    clearInventory();
    g_CurrentMode = 1;
    EXPECT_EQ(craftUpTo(1, 64), 64);
    // 64 crafts of 4 planks, made from an inventory that was empty at the start.
    EXPECT_EQ(countPlayerItem(BLOCK_WOOD_PLANK), 256);
    EXPECT_TRUE(canCraftRecipe(13, true, playerBagHolder()));
}

// Recipe 4 takes 3 planks and 2 sticks. From 5 planks 2 remain and no slot comes free; from
// exactly 3 the plank slot empties and the axe lands in it.
TEST_F(Crafting, NoRoomForTheResultConsumesNothing) {
    // Every slot is taken; the craft only has room when its consumption empties a slot.
    struct Case {
        int planks;
        bool crafts;
    } cases[] = {{5, false}, {3, true}};
    for (const Case& c : cases) {
        // Every slot is refilled for each case, since a successful craft changes the layout.
        for (int i = 0; i < PLAYER_SLOTS; ++i) *getPlayerSlot(i) = {ITEM_BREAD, 1, 0, 0};
        g_Hotbar[4] = {BLOCK_WOOD_PLANK, c.planks, 0, 0};
        g_Hotbar[5] = {ITEM_STICK, 5, 0, 0};
        g_NotificationText[0] = 0;
        EXPECT_EQ(craftRecipe(4, playerBagHolder()), c.crafts) << c.planks;
        if (c.crafts) {
            EXPECT_EQ(g_Hotbar[4].id, ITEM_WOOD_AXE);
            EXPECT_EQ(g_Hotbar[5].count, 3);
        } else {
            EXPECT_EQ(banner(), "[Inventory Full!]");
            EXPECT_EQ(g_Hotbar[4].count, c.planks);
            EXPECT_EQ(g_Hotbar[5].count, 5);
        }
    }
}

TEST_F(Crafting, RecipeNumbersOutsideTheTable) {
    // Zero, a negative number and the first number past the 59 recipes, the three ways to miss the
    // table.
    for (int recipe : {0, -3, 60}) {
        EXPECT_FALSE(craftRecipe(recipe, playerBagHolder()));
        EXPECT_FALSE(canCraftRecipe(recipe, false, playerBagHolder()));
    }
}

// crafting_test.cpp — the crafting panel's keys, wheel, clicks and craft buttons, through
// the panel layer of the window procedure.
#include "drained.h"
#include "panel_fixture.h"
#include "ui/panels/panels.h"

#include <string>
#include <vector>

namespace {
class CraftingPanel : public PanelWorld {
  protected:
    int W = 1280, H = 720;
    void open(int tab) {
        ASSERT_TRUE(key(tab ? 'E' : 'C'));
        ASSERT_TRUE(isPanelOpen(PANEL_CRAFTING));
        ASSERT_EQ(g_CraftingCurrentTab, tab);
    }
    // The first filtered entry that is recipe `number`.
    int listIndexOf(int number) {
        int list[RECIPE_COUNT];
        int n = getFilteredRecipeIndices(list);
        for (int i = 0; i < n; ++i)
            if (list[i] + 1 == number) return i;
        return -1;
    }
};
} // namespace

TEST_F(CraftingPanel, OpeningKeysAndTheSharedE) {
    struct Case {
        int mode, vk;
        bool crafting;
        int tab;
        bool creative;
    };
    const Case cases[] = {
        {0, 'C', true, 0, false},        {0, 'E', true, 1, false},
        {1, 'C', true, 0, false},        {1, 'E', false, 0, true}, // creative: E is the item library's
        {1, VK_NUMPAD5, false, 0, true}, {0, VK_NUMPAD5, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        g_OpenPanels = PANEL_NONE;
        g_CurrentMode = c.mode;
        g_CraftingCurrentTab = 1 - c.tab;
        key(c.vk);
        EXPECT_EQ(isPanelOpen(PANEL_CRAFTING), c.crafting);
        if (c.crafting) {
            EXPECT_EQ(g_CraftingCurrentTab, c.tab);
        }
        EXPECT_EQ(isPanelOpen(PANEL_CREATIVE), c.creative);
    }
    g_OpenPanels = PANEL_NONE;
    g_CurrentState = STATE_PAUSED; // only in play
    EXPECT_FALSE(key('C'));
    EXPECT_FALSE(isPanelOpen(PANEL_CRAFTING));
}

TEST_F(CraftingPanel, ClosingKeysAndTabSwitch) {
    open(0);
    key('E');
    EXPECT_TRUE(isPanelOpen(PANEL_CRAFTING));
    EXPECT_EQ(g_CraftingCurrentTab, 1);
    send(WM_KEYDOWN, 'E', 1 | KEY_REPEAT_BIT); // a held E does not go on to close it
    EXPECT_TRUE(isPanelOpen(PANEL_CRAFTING));
    key('E');
    EXPECT_FALSE(isPanelOpen(PANEL_CRAFTING));
    for (int vk : {int(VK_ESCAPE), int('C')}) {
        open(0);
        key(vk);
        EXPECT_FALSE(isPanelOpen(PANEL_CRAFTING));
    }
    open(1);
    click(craftingCloseHitRect(W, H));
    EXPECT_FALSE(isPanelOpen(PANEL_CRAFTING));
    // Category, selection and scroll survive closing.
    g_CraftingActiveCategory = 3;
    g_CraftingSelectedRecipe = 2;
    open(0);
    EXPECT_EQ(g_CraftingActiveCategory, 3);
    EXPECT_EQ(g_CraftingSelectedRecipe, 2);
}

TEST_F(CraftingPanel, SelectionFollowsKeysAndTheListScrolls) {
    open(0);
    g_CraftingSelectedRecipe = 6;
    key(VK_DOWN);
    EXPECT_EQ(g_CraftingSelectedRecipe, 7);
    EXPECT_EQ(g_CraftingScrollOffset, 1);
    key(VK_UP);
    for (int i = 0; i < 5; ++i) key('W');
    EXPECT_EQ(g_CraftingSelectedRecipe, 1);
    EXPECT_EQ(g_CraftingScrollOffset, 1);
    key(VK_UP);
    EXPECT_EQ(g_CraftingSelectedRecipe, 0);
    EXPECT_EQ(g_CraftingScrollOffset, 0);
    key('W'); // at the top nothing moves
    EXPECT_EQ(g_CraftingSelectedRecipe, 0);
    for (int i = 0; i < 80; ++i) key('S'); // the bottom of 59 stops the selection
    EXPECT_EQ(g_CraftingSelectedRecipe, RECIPE_COUNT - 1);
    EXPECT_EQ(g_CraftingScrollOffset, RECIPE_COUNT - 7);
}

TEST_F(CraftingPanel, WheelStormsStayInsideTheList) {
    open(0);
    click(craftingCategoryRect(W, H, 5)); // Supplies: three recipes
    int list[RECIPE_COUNT];
    ASSERT_EQ(getFilteredRecipeIndices(list), 3);
    for (int i = 0; i < 50; ++i) wheel(-120);
    EXPECT_EQ(g_CraftingSelectedRecipe, 2);
    EXPECT_EQ(g_CraftingScrollOffset, 0);
    wheel(0); // no turn
    EXPECT_EQ(g_CraftingSelectedRecipe, 2);
    for (int i = 0; i < 50; ++i) wheel(120);
    EXPECT_EQ(g_CraftingSelectedRecipe, 0);
    EXPECT_EQ(g_CraftingScrollOffset, 0);

    click(craftingCategoryRect(W, H, 0)); // all 59
    for (int i = 0; i < 200; ++i) wheel(-120);
    EXPECT_EQ(g_CraftingScrollOffset, RECIPE_COUNT - 7);
    EXPECT_EQ(g_CraftingSelectedRecipe, RECIPE_COUNT - 1);
}

TEST_F(CraftingPanel, CategoryAndRowClicksSelect) {
    open(0);
    click(craftingCategoryRect(W, H, 1)); // Tools
    EXPECT_EQ(g_CraftingActiveCategory, 1);
    int list[RECIPE_COUNT];
    int n = getFilteredRecipeIndices(list);
    for (int i = 0; i < n; ++i) EXPECT_STREQ(g_Recipes[list[i]].category, "TOOLS");
    click(craftingRowRect(W, H, 3));
    EXPECT_EQ(g_CraftingSelectedRecipe, 3);
    click(craftingCategoryRect(W, H, 5)); // three rows: a click on the fifth row picks nothing
    click(craftingRowRect(W, H, 4));
    EXPECT_EQ(g_CraftingSelectedRecipe, 0);
    click(craftingRowRect(W, H, 2));
    EXPECT_EQ(g_CraftingSelectedRecipe, 2);
}

TEST_F(CraftingPanel, CraftButtonsStopAtTheFirstFailure) {
    struct Case {
        int mode;
        int logs;
        bool all; // Craft All, else Craft x5
        int planks;
        const char* banner; // a batch that made some says how many, not what ran out
    };
    const Case cases[] = {
        {0, 3, true, 12, "Crafted & Added to Inventory: Wood Planks x12"},
        {0, 3, false, 12, "Crafted & Added to Inventory: Wood Planks x12"},
        {0, 9, false, 20, "Crafted & Added to Inventory: Wood Planks x4"}, // all five made
        {0, 0, true, 0, "Missing ingredients to craft this recipe!"},
        {1, 0, true, 64 * 4, "Crafted & Added to Inventory: Wood Planks x4"}, // creative: 64, free
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.logs << " " << c.all);
        clearInventory();
        g_CurrentMode = c.mode;
        if (c.logs) put(&g_Backpack[0], BLOCK_WOOD_LOG, c.logs);
        g_OpenPanels = PANEL_CRAFTING;
        g_CraftingCurrentTab = 0;
        g_CraftingActiveCategory = 0;
        g_CraftingSelectedRecipe = listIndexOf(1); // Wood Planks
        click(craftingBatchButtonRect(W, H, c.all ? 1 : 0));
        EXPECT_EQ(countPlayerItem(BLOCK_WOOD_PLANK), c.planks);
        EXPECT_STREQ(drainedBanner(), c.banner);
    }
}

TEST_F(CraftingPanel, MainButtonAndEnterCraftOnceAndNothingOutsideTheList) {
    put(&g_Backpack[0], BLOCK_WOOD_LOG, 5);
    open(0);
    g_CraftingSelectedRecipe = listIndexOf(1);
    click(craftingMainButtonRect(W, H));
    EXPECT_TRUE(g_CraftBtnActive);
    EXPECT_EQ(countPlayerItem(BLOCK_WOOD_PLANK), 4);
    send(WM_LBUTTONUP);
    EXPECT_FALSE(g_CraftBtnActive);
    key(VK_RETURN);
    key(VK_SPACE);
    EXPECT_EQ(countPlayerItem(BLOCK_WOOD_PLANK), 12);
    g_CraftingSelectedRecipe = 70; // stale selection: every craft action does nothing
    key(VK_RETURN);
    click(craftingBatchButtonRect(W, H, 1));
    click(craftingMainButtonRect(W, H));
    EXPECT_EQ(countPlayerItem(BLOCK_WOOD_PLANK), 12);
    EXPECT_EQ(countPlayerItem(BLOCK_WOOD_LOG), 2);
}

TEST_F(CraftingPanel, HoverOfTheMainButton) {
    open(0);
    PanelRect b = craftingMainButtonRect(W, H);
    moveTo(int(b.x), int(b.y));
    EXPECT_TRUE(g_CraftBtnHovered);
    EXPECT_EQ(g_CraftingMouseX, int(b.x));
    moveTo(int(b.x) - 1, int(b.y));
    EXPECT_FALSE(g_CraftBtnHovered);
}

TEST_F(CraftingPanel, InventoryTabMovesStacksAndEquips) {
    put(&g_Hotbar[2], BLOCK_STONE, 10);
    put(&g_Backpack[4], ITEM_WOOD_HELMET, 1);
    put(&g_Backpack[5], ITEM_SHIELD, 1);
    open(1);
    click(craftingHotbarSlotRect(W, H, 2), true); // right: half of it
    EXPECT_EQ(g_CursorHeld.id, BLOCK_STONE);
    EXPECT_EQ(g_CursorHeld.count, 5);
    click(craftingBackpackSlotRect(W, H, 20)); // left: put down
    EXPECT_EQ(g_Backpack[20].count, 5);
    EXPECT_EQ(g_CursorHeld.count, 0);
    click(craftingBackpackSlotRect(W, H, 4)); // armour in a slot is worn at once
    EXPECT_EQ(g_EquippedArmor[0], ITEM_WOOD_HELMET);
    click(craftingArmorSlotRect(W, H, 0)); // taken off onto the cursor
    EXPECT_EQ(g_EquippedArmor[0], 0);
    EXPECT_EQ(g_CursorHeld.id, ITEM_WOOD_HELMET);
    click(craftingArmorSlotRect(W, H, 0));
    EXPECT_EQ(g_EquippedArmor[0], ITEM_WOOD_HELMET);
    click(craftingBackpackSlotRect(W, H, 5));
    click(craftingOffhandSlotRect(W, H));
    EXPECT_EQ(g_OffhandSlot.id, ITEM_SHIELD);
    // The recipe tab's pieces mean nothing here.
    click(craftingRowRect(W, H, 0));
    click(craftingCategoryRect(W, H, 6));
    EXPECT_EQ(g_CraftingActiveCategory, 0);
}

TEST_F(CraftingPanel, ThrowingWithQAndClicksOutside) {
    put(&g_Hotbar[0], BLOCK_DIRT, 6);
    put(&g_OffhandSlot, BLOCK_TORCH, 3);
    open(0);
    key('Q'); // recipes tab, empty cursor: nothing to throw
    EXPECT_EQ(droppedCount(BLOCK_DIRT), 0);

    key('E'); // inventory tab: Q throws out of the slot under the pointer
    PanelRect hot = craftingHotbarSlotRect(W, H, 0);
    moveTo(int(hot.x + 30), int(hot.y + 30));
    key('Q');
    EXPECT_EQ(g_Hotbar[0].count, 5);
    g_Keys[VK_CONTROL] = 1; // Ctrl: the whole stack
    key('Q');
    g_Keys[VK_CONTROL] = 0;
    EXPECT_TRUE(isSlotEmpty(g_Hotbar[0]));
    EXPECT_EQ(g_Hotbar[0].id, 0);
    EXPECT_EQ(droppedCount(BLOCK_DIRT), 6);
    PanelRect off = craftingOffhandSlotRect(W, H);
    moveTo(int(off.x + 10), int(off.y + 10));
    key('Q');
    EXPECT_EQ(g_OffhandSlot.count, 2);

    // With a stack on the cursor: Q throws one of it, an outside right click one, a left all.
    g_CursorHeld = {BLOCK_SAND, 10, 5, 0, 0};
    key('Q');
    EXPECT_EQ(g_CursorHeld.count, 9);
    PanelRect panel = craftingPanelRect(W, H);
    clickAt(int(panel.x) - 5, 100, true);
    EXPECT_EQ(g_CursorHeld.count, 8);
    clickAt(int(panel.x + panel.w) + 5, 100);
    EXPECT_EQ(g_CursorHeld.count, 0);
    EXPECT_EQ(g_CursorHeld.id, 0);
    EXPECT_EQ(droppedCount(BLOCK_SAND), 10);
    clickAt(5, 5); // empty cursor: an outside click does nothing
    EXPECT_TRUE(isPanelOpen(PANEL_CRAFTING));
}

TEST_F(CraftingPanel, ClosingWithAHeldStackDeliversItHome) {
    // The source slot now holds Stone: the Sticks go to the first free place.
    put(&g_Hotbar[0], BLOCK_STONE, 1);
    put(&g_Hotbar[1], BLOCK_DIRT, 1);
    g_CursorHeld = {ITEM_STICK, 5, 0, 0, 0};
    open(1);
    key(VK_ESCAPE);
    EXPECT_FALSE(isPanelOpen(PANEL_CRAFTING));
    EXPECT_EQ(g_CursorHeld.count, 0);
    EXPECT_EQ(g_CursorHeld.sourceSlot, -1);
    EXPECT_EQ(g_Hotbar[2].id, ITEM_STICK);
    EXPECT_EQ(g_Hotbar[2].count, 5);
}

TEST_F(CraftingPanel, PointerIsSharedWithTheWorldAcrossOpenAndClose) {
    // Opened with the mouse resting on hotbar slot 3 of the inventory tab: Q throws from
    // it before the mouse has moved at all.
    put(&g_Hotbar[3], BLOCK_DIRT, 4);
    PanelRect slot = craftingHotbarSlotRect(W, H, 3);
    g_MouseScreenX = int(slot.x + 20);
    g_MouseScreenY = int(slot.y + 20);
    g_CraftingMouseX = g_CraftingMouseY = 0; // left over from an earlier opening
    open(1);
    key('Q');
    EXPECT_EQ(g_Hotbar[3].count, 3);
    // Moved over the panel and closed: the world aims at the pointer's new place.
    moveTo(900, 610);
    key(VK_ESCAPE);
    EXPECT_EQ(g_MouseScreenX, 900);
    EXPECT_EQ(g_MouseScreenY, 610);
}

TEST_F(CraftingPanel, MessagesItDoesNotTakeGoOnAndReleasesReachTheWorld) {
    open(0);
    g_MouseLeft = 1; // held before the panel opened
    EXPECT_TRUE(release(WM_LBUTTONUP));
    EXPECT_EQ(g_MouseLeft, 0);
    EXPECT_FALSE(release(WM_KEYUP, 'D'));
    EXPECT_FALSE(send(WM_CHAR, 'x', 0));
    EXPECT_FALSE(send(WM_RBUTTONUP));
    EXPECT_TRUE(key('D')); // swallowed: the player does not start walking
    EXPECT_EQ(g_Keys['D'], 0);
}

TEST_F(CraftingPanel, DetailViewSaysWhatIsMetAndWhatIsMissing) {
    struct Case {
        const char* name;
        int recipe, mode, planks, bench; // bench: a Work Bench next to the player
        std::vector<std::string> rows;
        std::vector<bool> met;
        const char* button;
        float buttonBlue;
    };
    const Case cases[] = {
        {"creative, nothing at hand",
         3,
         1,
         0,
         0,
         {"Wood Plank: 0 / 3  [Ready ✔]", "Stick: 0 / 2  [Ready ✔]"},
         {true, true},
         "Craft Item (x1) [Free]",
         1.0f},
        {"survival, planks but no sticks",
         3,
         0,
         3,
         0,
         {"Wood Plank: 3 / 3  [Ready ✔]", "Stick: 0 / 2  [Missing ✖]"},
         {true, false},
         "Missing Materials",
         0.65f},
        {"bench far away",
         7,
         0,
         0,
         0,
         {"Workbench (Nearby): 0 / 1  [Missing ✖]", "Stone Block: 0 / 3  [Missing ✖]",
          "Stick: 0 / 2  [Missing ✖]"},
         {false, false, false},
         "Missing Materials",
         0.65f},
        {"bench at hand",
         7,
         0,
         0,
         1,
         {"Workbench (Nearby): 1 / 1  [Ready ✔]", "Stone Block: 0 / 3  [Missing ✖]",
          "Stick: 0 / 2  [Missing ✖]"},
         {true, false, false},
         "Missing Materials",
         0.65f},
        {"survival, all there", 1, 0, 0, 0, {"Wood Log: 1 / 1  [Ready ✔]"}, {true}, "Craft Item (x4)", 0.45f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearInventory();
        g_CurrentMode = c.mode;
        g_World[worldIndex(102, PANEL_FLOOR_Y + 1)] = c.bench ? BLOCK_WORK_BENCH : BLOCK_AIR;
        if (c.planks) put(&g_Backpack[0], BLOCK_WOOD_PLANK, c.planks);
        if (c.recipe == 1) put(&g_Backpack[1], BLOCK_WOOD_LOG, 1);
        CraftingRequirement rows[4];
        int n = craftingRequirements(g_Recipes[c.recipe - 1], c.mode == 1, rows);
        ASSERT_EQ(n, int(c.rows.size()));
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(rows[i].text, c.rows[i]);
            EXPECT_EQ(rows[i].met, c.met[i]) << i;
        }
        CraftingButtonLabel label = craftingMainButtonLabel(g_Recipes[c.recipe - 1], c.mode == 1);
        EXPECT_STREQ(label.text, c.button);
        EXPECT_FLOAT_EQ(label.rgb[2], c.buttonBlue);
    }
}

TEST_F(CraftingPanel, TotalDefenceAddsTheShieldWithoutCap) {
    struct Case {
        int helmet, legs, offhand;
        const char* line;
    };
    const Case cases[] = {
        {ITEM_WOOD_HELMET, ITEM_WOOD_HELMET + 2, ITEM_SHIELD, "🛡️ Total Defense: 22.0% (+15% Shield)"},
        {ITEM_WOOD_HELMET, ITEM_WOOD_HELMET + 2, 0, "🛡️ Total Defense: 7.0%"},
        {0, 0, BLOCK_TORCH, "🛡️ Total Defense: 0.0%"},
    };
    for (const Case& c : cases) {
        g_EquippedArmor[0] = c.helmet;
        g_EquippedArmor[2] = c.legs;
        g_OffhandSlot = {c.offhand, c.offhand ? 1 : 0, 0, 0};
        char line[128];
        formatTotalDefence(line, sizeof line);
        EXPECT_STREQ(line, c.line);
    }
}

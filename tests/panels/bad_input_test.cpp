// bad_input_test.cpp — long streams of clicks everywhere, wheel storms and keys pressed
// while the cursor holds a stack, with the panels closing and opening in between: no item
// may appear or vanish, and no slot may be left half empty.
#include "panel_fixture.h"
#include "ui/panels/panels.h"

#include <vector>

namespace {
// stock() hands out exactly these ids and records their totals in this order, so index i pairs an
// id here with before[i]. An item added to stock() has to be added here too, or its total goes
// unchecked.
const int TRACKED[] = {BLOCK_DIRT, BLOCK_STONE,        BLOCK_SAND,       BLOCK_GLASS, BLOCK_TORCH,
                       ITEM_APPLE, ITEM_STONE_PICKAXE, ITEM_WOOD_HELMET, ITEM_SHIELD};
// Keys a player might hammer; none of the items above can be crafted without a bench.
const int KEYS[] = {'Q', 'W', 'S', VK_UP, VK_DOWN, VK_RETURN, VK_SPACE, 'E', 'C', VK_ESCAPE, '3', '7', 'X'};

class BadInput : public PanelWorld {
  protected:
    // Filled by stock(), which must run once before the first check; without it before[i] would
    // read past the end.
    std::vector<long> before;
    void stock() {
        put(&g_Hotbar[0], BLOCK_DIRT, 64);
        put(&g_Hotbar[1], ITEM_STONE_PICKAXE, 1, 70, 130);
        put(&g_Hotbar[2], BLOCK_STONE, 30);
        put(&g_Hotbar[5], ITEM_WOOD_HELMET, 1);
        put(&g_Backpack[0], BLOCK_SAND, 12);
        put(&g_Backpack[3], BLOCK_GLASS, 5);
        put(&g_Backpack[8], ITEM_SHIELD, 1);
        put(&g_Backpack[20], ITEM_APPLE, 3);
        put(&g_OffhandSlot, BLOCK_TORCH, 8);
        // The baseline is taken only after every put, through the same totalOf() that the later
        // checks use.
        for (int id : TRACKED) before.push_back(totalOf(id));
    }
    // With a non-negative gameRand() the result runs from 0 to n - 1; n must not be 0.
    static int rnd(int n) { return gameRand() % n; }

    // The ASSERT macros need a void function, and a failure returns from this helper only, not
    // from the loop that called it.
    void expectNothingGainedOrLost(int step) {
        for (size_t i = 0; i < std::size(TRACKED); ++i)
            ASSERT_EQ(totalOf(TRACKED[i]), before[i]) << "item " << TRACKED[i] << " after step " << step;
        for (int i = 0; i < PLAYER_SLOTS; ++i) {
            const InventorySlot& s = *getPlayerSlot(i);
            // Id and count must agree: an emptied slot that kept its old id, such as Dirt with
            // count 0, fails here even though the totals still match.
            ASSERT_TRUE((s.id == 0 && s.count == 0) || (s.id != 0 && s.count > 0)) << "slot " << i;
        }
        ASSERT_TRUE((g_CursorHeld.id == 0) == (g_CursorHeld.count <= 0)) << "cursor after step " << step;
    }

    // One random message over the whole window and a little beyond it.
    void sendRandomMessage() {
        // For a width of 1280, rnd gives 0 to 1319 and x runs from -20 to 1299, so points off both
        // edges are tried as well.
        int x = rnd(g_WindowWidth + 40) - 20, y = rnd(g_WindowHeight + 40) - 20;
        // Nine equal chances: a left click has two of them, every other kind of message one.
        switch (rnd(9)) {
            case 0: moveTo(x, y); break;
            case 1:
            case 2: clickAt(x, y, false); break;
            case 3: clickAt(x, y, true); break;
            // A button release with no press before it, which must not put down or duplicate a
            // held stack.
            case 4: send(rnd(2) ? WM_LBUTTONUP : WM_RBUTTONUP, 0, makeMouseLParam(x, y)); break;
            case 5:
                // rnd(40) is drawn once, so one storm is 0 to 39 turns, each in its own random
                // direction.
                for (int i = rnd(40); i > 0; --i) wheel(rnd(2) ? 120 : -120);
                break;
            case 6:
                // Ctrl is set before the key goes out, so Q is tried for one item and for the
                // whole stack; the value stays until this case is drawn again.
                g_Keys[VK_CONTROL] = uint8_t(rnd(2));
                key(KEYS[rnd(int(std::size(KEYS)))]);
                break;
            case 7: send(WM_KEYDOWN, uintptr_t(KEYS[rnd(int(std::size(KEYS)))]), 1 | KEY_REPEAT_BIT); break;
            default: send(WM_KEYUP, uintptr_t(KEYS[rnd(int(std::size(KEYS)))]), 0); break;
        }
    }
};
} // namespace

TEST_F(BadInput, CraftingPanelNeitherDuplicatesNorLosesItems) {
    stock();
    for (int step = 0; step < 3000; ++step) {
        // Random keys and clicks may have closed the panel, so it is reopened before the next
        // message.
        if (!isPanelOpen(PANEL_CRAFTING)) openCraftingScreen(rnd(2));
        sendRandomMessage();
        expectNothingGainedOrLost(step);
    }
    // Closing has to empty the cursor without losing what it held, so the totals are compared once
    // more; -1 marks this last check.
    closeCraftingScreen();
    EXPECT_EQ(g_CursorHeld.count, 0);
    expectNothingGainedOrLost(-1);
}

TEST_F(BadInput, ChestPanelsNeitherDuplicateNorLoseItems) {
    stock();
    // The baseline is not taken again between the two blocks, so the totals must also hold across
    // the change of chest.
    for (int block : {BLOCK_WOODEN_CHEST, BLOCK_TREASURE_CHEST}) {
        SCOPED_TRACE(block);
        for (int step = 0; step < 2000; ++step) {
            if (!isPanelOpen(PANEL_CHEST)) openChestOf(block);
            sendRandomMessage();
            expectNothingGainedOrLost(step);
        }
    }
}

TEST_F(BadInput, HeldStackSurvivesEveryWayOfClosing) {
    stock();
    struct Close {
        int vk; // 0: the close button
        int tab;
    };
    for (Close c : {Close{VK_ESCAPE, 0}, Close{'C', 1}, Close{'E', 1}, Close{0, 0}, Close{0, 1}}) {
        SCOPED_TRACE(c.vk);
        openCraftingScreen(1);
        click(craftingHotbarSlotRect(g_WindowWidth, g_WindowHeight, 0)); // Dirt onto the cursor
        click(craftingHotbarSlotRect(g_WindowWidth, g_WindowHeight, 2)); // swapped for Stone
        ASSERT_GT(g_CursorHeld.count, 0);
        // The stack is picked up on the inventory tab, then the tab is set directly, so that
        // closing from the recipe tab with a held stack is covered too.
        g_CraftingCurrentTab = c.tab;
        for (int i = 0; i < 20; ++i) wheel(-120);
        if (c.vk)
            key(c.vk);
        else
            click(craftingCloseHitRect(g_WindowWidth, g_WindowHeight));
        EXPECT_FALSE(isPanelOpen(PANEL_CRAFTING));
        EXPECT_EQ(g_CursorHeld.count, 0);
        expectNothingGainedOrLost(c.vk);
    }
    EXPECT_EQ(droppedCount(BLOCK_DIRT) + droppedCount(BLOCK_STONE), 0); // all found room in the bag
}

TEST_F(BadInput, CreativeLibrarySurvivesTheSameStorm) {
    g_CurrentMode = 1;
    // No totals are compared here, since the library itself gives and clears items; only index
    // ranges and half-empty slots are checked.
    for (int step = 0; step < 2000; ++step) {
        if (!isPanelOpen(PANEL_CREATIVE)) key(VK_NUMPAD5);
        sendRandomMessage();
        ASSERT_GE(g_ActiveSlot, 0);
        ASSERT_LT(g_ActiveSlot, HOTBAR_SLOTS);
        ASSERT_GE(g_CreativeActiveTab, 0);
        ASSERT_LT(g_CreativeActiveTab, CREATIVE_TABS);
        for (const InventorySlot& s : g_Hotbar) ASSERT_TRUE((s.id == 0) == (s.count == 0));
        ASSERT_EQ(g_CursorHeld.count, 0); // nothing ever rides on the cursor here
    }
}

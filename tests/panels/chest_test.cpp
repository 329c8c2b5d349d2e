// chest_test.cpp — the chest panel's clicks and keys: direct transfers by button, the
// two bulk buttons, a full Wooden Chest against a Treasure Chest, closing.
#include "panel_fixture.h"

#include "player/command.h"
#include "player/interaction.h"
#include "ui/panels/panels.h"
#include "app/event_drain.h"
#include "app/player_input.h"

namespace {
class ChestPanel : public PanelWorld {
  protected:
    // Computed afresh on each call, so the rectangles follow the current window size and font
    // scale.
    ChestLayout layout() { return computeChestLayout(g_WindowWidth, g_WindowHeight, g_FontScale); }
};
} // namespace

TEST_F(ChestPanel, LeftMovesTheStackRightMovesOne) {
    ChestRecord* chest = openChestOf(BLOCK_TREASURE_CHEST);
    ASSERT_NE(chest, nullptr);
    put(&chest->slots[7], BLOCK_STONE, 7);
    // The right button takes one of the seven, leaving 6 in the chest and 1 with the player; the
    // left click below then moves the other 6.
    click(chestSlotRect(layout(), 7), true);
    EXPECT_EQ(chest->slots[7].count, 6);
    EXPECT_EQ(countPlayerItem(BLOCK_STONE), 1);
    click(chestSlotRect(layout(), 7));
    EXPECT_TRUE(isSlotEmpty(chest->slots[7]));
    EXPECT_EQ(countPlayerItem(BLOCK_STONE), 7);

    // The hotbar slot that received the Stone is searched for rather than assumed; the check below
    // also fails if the Stone went to the backpack instead.
    int slot = -1;
    for (int k = 0; k < HOTBAR_SLOTS; ++k)
        if (g_Hotbar[k].id == BLOCK_STONE) slot = k;
    ASSERT_GE(slot, 0);
    click(chestHotbarSlotRect(layout(), slot), true);
    EXPECT_EQ(countPlayerItem(BLOCK_STONE), 6);
    click(chestHotbarSlotRect(layout(), slot));
    EXPECT_EQ(countPlayerItem(BLOCK_STONE), 0);
    // The player holds none by now, so a total of 7 means that the whole stack is back in storage
    // and nothing was lost on the two trips.
    EXPECT_EQ(totalOf(BLOCK_STONE), 7);
}

TEST_F(ChestPanel, FullWoodenChestAgainstTreasureChest) {
    struct Case {
        int block;
        bool stashes;
    };
    for (Case c : {Case{BLOCK_WOODEN_CHEST, false}, Case{BLOCK_TREASURE_CHEST, true}}) {
        SCOPED_TRACE(c.block);
        // Both resets are needed for the second case to start without the first one's chest
        // contents and hotbar items.
        resetWorldUpkeep();
        clearInventory();
        ChestRecord* chest = openChestOf(c.block);
        ASSERT_NE(chest, nullptr);
        // Ten stacks of 999 use up every slot of a Wooden Chest, while a Treasure Chest still has
        // slot 10 onward free.
        for (int i = 0; i < 10; ++i) put(&chest->slots[i], BLOCK_DIRT, 999);
        put(&g_Hotbar[0], BLOCK_SAND, 30);
        put(&g_Hotbar[1], ITEM_WOOD_PICKAXE, 1, 40, 60);
        click(chestQuickStashRect(layout()));
        EXPECT_EQ(isSlotEmpty(g_Hotbar[0]), c.stashes);
        EXPECT_EQ(isSlotEmpty(g_Hotbar[1]), c.stashes);
        // The totals hold in both cases: a refused stash leaves the items in the hotbar, an
        // accepted one moves them.
        EXPECT_EQ(totalOf(BLOCK_SAND), 30);
        EXPECT_EQ(totalOf(ITEM_WOOD_PICKAXE), 1);
        // The hotbar is stashed in order, so the Sand takes the first free slot, 10, and the
        // pickaxe the next, 11.
        if (c.stashes) {
            EXPECT_EQ(chest->slots[11].durability, 40); // the tool keeps its wear
        }
    }
}

TEST_F(ChestPanel, TakeAllMovesOnlyTheChestsOwnSlots) {
    ChestRecord* chest = openChestOf(BLOCK_WOODEN_CHEST);
    put(&chest->slots[0], BLOCK_GLASS, 4);
    put(&chest->slots[9], ITEM_APPLE, 2);
    put(&chest->slots[10], BLOCK_OBSIDIAN, 3); // beyond a Wooden Chest's ten slots
    click(chestTakeAllRect(layout()));
    EXPECT_EQ(countPlayerItem(BLOCK_GLASS), 4);
    EXPECT_EQ(countPlayerItem(ITEM_APPLE), 2);
    EXPECT_EQ(countPlayerItem(BLOCK_OBSIDIAN), 0);
    // The slots array is longer than a Wooden Chest's share of it, so Take All must stop at the
    // chest's own size and leave slot 10 alone.
    EXPECT_EQ(chest->slots[10].count, 3);
    // A click where a Treasure Chest's eleventh slot would be does nothing here.
    click(chestSlotRect(layout(), 10));
    EXPECT_EQ(chest->slots[10].count, 3);
}

TEST_F(ChestPanel, BulkButtonsReportWhetherAnythingMoved) {
    ChestRecord* chest = openChestOf(BLOCK_TREASURE_CHEST);
    EXPECT_FALSE(quickStashIntoChest(chest)); // empty hotbar
    EXPECT_FALSE(takeAllFromChest(chest));    // empty chest
    put(&g_Hotbar[4], BLOCK_CLAY, 2);
    // The order matters: the stash puts the Clay into the chest, which gives Take All something to
    // move and so a true result.
    EXPECT_TRUE(quickStashIntoChest(chest));
    EXPECT_TRUE(takeAllFromChest(chest));
    // A null chest is accepted by both functions and counts as nothing moved.
    EXPECT_FALSE(quickStashIntoChest(nullptr));
    EXPECT_FALSE(takeAllFromChest(nullptr));
}

TEST_F(ChestPanel, KeysCloseSelectAndSwallow) {
    struct Case {
        int vk;
        bool stillOpen;
        int activeSlot;
    };
    // The digit keys count from 1 and the slots from 0, so '4' selects slot 3. C and Q do nothing,
    // yet the panel still takes them.
    const Case cases[] = {
        {VK_ESCAPE, false, 0}, {'E', false, 0}, {'4', true, 3}, {'C', true, 0}, {'Q', true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        openChestOf(BLOCK_TREASURE_CHEST);
        // Reset for each key, or the slot chosen by '4' would carry over into the cases after it.
        g_ActiveSlot = 0;
        EXPECT_TRUE(key(c.vk));
        EXPECT_EQ(isPanelOpen(PANEL_CHEST), c.stillOpen);
        EXPECT_EQ(g_ActiveSlot, c.activeSlot);
        EXPECT_FALSE(isPanelOpen(PANEL_CRAFTING)); // C does not open the crafting panel over the chest
    }
    openChestOf(BLOCK_TREASURE_CHEST);
    click(chestCloseRect(layout()));
    EXPECT_FALSE(isPanelOpen(PANEL_CHEST));
    EXPECT_EQ(g_ActiveChestX, CHEST_X); // the cell is remembered
}

TEST_F(ChestPanel, ClicksAnywhereElseAndTheWheelChangeNothing) {
    ChestRecord* chest = openChestOf(BLOCK_TREASURE_CHEST);
    put(&chest->slots[0], BLOCK_SNOW, 5);
    put(&g_Hotbar[0], BLOCK_ICE, 5);
    // Marked as held before the panel gets any release, so the check after the wheel turns can
    // show that letting go still clears the flag.
    g_MouseRight = 1;
    for (int y = 0; y < g_WindowHeight; y += 37)
        for (int x = 0; x < g_WindowWidth; x += 41) {
            // The panel's own hit test picks the points: wherever it finds a piece the point is
            // skipped, so both buttons are tried only where nothing should react.
            ChestHit hit = chestHitTest(layout(), 20, x, y);
            if (hit.kind != CHEST_HIT_NONE) continue;
            clickAt(x, y);
            clickAt(x, y, true);
        }
    // The turns alternate in direction, and each must be reported as taken even though it changes
    // nothing.
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(wheel(i % 2 ? 120 : -120));
    EXPECT_TRUE(release(WM_RBUTTONUP));
    EXPECT_EQ(g_MouseRight, 0);
    EXPECT_EQ(chest->slots[0].count, 5);
    EXPECT_EQ(g_Hotbar[0].count, 5);
    EXPECT_TRUE(isPanelOpen(PANEL_CHEST));
}

TEST_F(ChestPanel, ClosesWhenThePlayerWalksAwayOrTheChestIsGone) {
    struct Case {
        const char* what;
        float playerX;
        bool removeChest;
        bool stillOpen;
    };
    // 7.9 and 8.2 blocks lie on either side of the limit of eight. The mined chest is tried from
    // one block away, so distance cannot be what closes the panel.
    const Case cases[] = {
        {"beside it", CHEST_X + 0.5f - 3.0f, false, true},
        {"eight blocks off", CHEST_X + 0.5f - 7.9f, false, true},
        {"past eight blocks", CHEST_X + 0.5f - 8.2f, false, false},
        {"chest mined away", CHEST_X + 0.5f - 1.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetWorldUpkeep();
        drainGameEvents(); // the old world's chest closes before this one opens
        openChestOf(BLOCK_WOODEN_CHEST);
        g_Player.x = c.playerX;
        g_Player.y = CHEST_Y + 0.5f - 0.5f;
        if (c.removeChest) g_World[worldIndex(CHEST_X, CHEST_Y)] = BLOCK_AIR;
        PlayerCommand command = readPlayerCommand();
        // This step notices that the chest was left or is gone; the panel itself closes only when
        // the events are drained, so the check has to come after both.
        updateInteraction(1.0f / 60.0f, command);
        drainGameEvents(); // the frame ends: the panel hears that its chest was left
        EXPECT_EQ(isPanelOpen(PANEL_CHEST), c.stillOpen);
    }
}

// Walking away from one chest and opening another in the same frame: the close is heard
// first, so the new chest's panel is the one left open.
TEST_F(ChestPanel, LeavingOneChestAndOpeningAnotherInOneFrameShowsTheNewOne) {
    openChestOf(BLOCK_WOODEN_CHEST);
    const int otherX = CHEST_X + 10;
    g_World[worldIndex(otherX, CHEST_Y)] = BLOCK_TREASURE_CHEST;
    // Nine blocks from the first chest is past the limit of eight, and the second chest, ten cells
    // along, is then only one block away.
    g_Player.x = CHEST_X + 0.5f + 9.0f;
    g_Player.y = CHEST_Y + 0.5f - 0.5f;
    PlayerCommand command = readPlayerCommand();
    // The command is filled in by hand to use the centre of the other chest's cell, so leaving and
    // opening fall into the same update.
    command.useHeld = 1;
    command.aimX = otherX + 0.5f;
    command.aimY = CHEST_Y + 0.5f;
    updateInteraction(1.0f / 60.0f, command);
    drainGameEvents();
    EXPECT_TRUE(isPanelOpen(PANEL_CHEST));
    // An open panel alone would not prove the order; the remembered cell shows that it belongs to
    // the second chest.
    EXPECT_EQ(g_ActiveChestX, otherX);
    EXPECT_EQ(g_ActiveChestY, CHEST_Y);
}

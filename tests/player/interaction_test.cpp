// interaction_test.cpp — targeting, mining times and drops, tool wear, and the right-button
// actions: food, buckets, beds, clocks, lights, doors, chests, placing blocks and doors.
#include "drained.h"
#include <cmath>

#include "player_fixture.h"
#include "ui/panels/crafting_screen.h"
#include "ui/panels/creative_inventory.h"
#include "ui/panels/panels.h"
#include "platform/platform.h"
#include "ui/menus/menu_flow.h"

namespace {

// The player stands at (100.5, 61) on a stone floor whose top row is 60.
class Interaction : public PlayerWorld {
  protected:
    // Tests that loop over a case table call this again by hand for each row, on top of the run
    // the framework makes before the body. The drops, change records and slots of one row would
    // otherwise be counted in the next.
    void SetUp() override {
        PlayerWorld::SetUp();
        floorAt(60, 100.5f);
    }
    // Holds the left button on (tx, ty) until the cell changes; returns the seconds taken
    // (or -1 after `limit`).
    static float secondsToBreak(int tx, int ty, float limit = 30.0f) {
        // The cell's id is read before the first frame, and any change of it ends the loop. The
        // time is therefore a whole number of frames, counted after each interact(), so a success
        // is at least one FRAME and can't be mistaken for the -1 of a timeout.
        aimAt(tx, ty);
        g_MouseLeft = 1;
        int before = cell(tx, ty);
        float t = 0.0f;
        while (t < limit && cell(tx, ty) == before) {
            interact();
            t += FRAME;
        }
        g_MouseLeft = 0;
        return cell(tx, ty) == before ? -1.0f : t;
    }
};

// Asks the two rule functions directly, with no world or frames. Time and drops are separate
// answers: a wooden pickaxe needs 1.8 s for coal ore and for iron ore alike, but gets a drop from
// the coal only.
TEST_F(Interaction, MiningTimesAndDropsByToolAndBlock) {
    struct Case {
        int block, held;
        float seconds;
        bool drops;
    } cases[] = {
        {BLOCK_STONE, 0, 4.5f, false},
        {BLOCK_STONE, ITEM_WOOD_PICKAXE, 1.2f, true},
        {BLOCK_STONE, ITEM_IRON_PICKAXE, 4.5f / 12.86f, true}, // the tier multiplier, not the speed 13
        {BLOCK_STONE, ITEM_GOLD_PICKAXE, 4.5f / 25.0f, true},
        {BLOCK_IRON_ORE, ITEM_STONE_PICKAXE, 0.9f, true},
        {BLOCK_IRON_ORE, ITEM_WOOD_PICKAXE, 1.8f, false},
        {BLOCK_DIAMOND_ORE, ITEM_STONE_PICKAXE, 0.9f, false},
        {BLOCK_DIAMOND_ORE, ITEM_GOLD_PICKAXE, 6.0f / 25.0f, true}, // gold counts as tier 3
        {BLOCK_OBSIDIAN, ITEM_GOLD_PICKAXE, 25.0f / 1.5f, false},
        {BLOCK_OBSIDIAN, ITEM_DIAMOND_PICKAXE, 2.5f, true},
        {BLOCK_OBSIDIAN, ITEM_IRON_PICKAXE, 25.0f / 1.5f, false},
        {BLOCK_OBSIDIAN, 0, 25.0f, false},
        {BLOCK_WOOD_LOG, ITEM_WOOD_AXE, 0.5f, true},
        {BLOCK_WOOD_LOG, ITEM_WOOD_PICKAXE, 2.0f, true},
        {BLOCK_DIRT, ITEM_STONE_SHOVEL, 0.1f, true},
        {BLOCK_DIRT, ITEM_DIAMOND_SHOVEL, 0.04f, true}, // 0.0375 raised to the floor
        {BLOCK_DIRT, ITEM_WOOD_SWORD, 0.6f, true},
        {BLOCK_GLASS, ITEM_WOOD_AXE, 0.35f / 4.0f, true}, // any tool class: the tool's speed
        {BLOCK_GLASS, BLOCK_DIRT, 0.35f, true},           // a held block is a bare hand
        {BLOCK_TORCH, 0, 0.05f, true},
        {BLOCK_GLOW_SHROOM, 0, 0.05f, true},
        {BLOCK_CHANDELIER, 0, 0.05f, true},
        {BLOCK_SANDSTONE, 0, 4.5f, true}, // stone-class but no tier needed
        {BLOCK_COAL_ORE, ITEM_WOOD_PICKAXE, 1.8f, true},
    };
    for (const Case& c : cases) {
        // The tolerance is tight enough to tell close rules apart. Iron on stone gives 4.5 / 12.86
        // = 0.3499 s where a speed of 13 would give 0.3462 s, and the 0.04 s floor differs from
        // 0.0375 s by 0.0025.
        EXPECT_NEAR(miningTime(c.block, c.held), c.seconds, 1e-3f) << c.block << " with " << c.held;
        EXPECT_EQ(miningDropsBlock(c.block, c.held), c.drops) << c.block << " with " << c.held;
    }
}

// Breaking through the frame step: time, drop, tier notice and tool wear together.
TEST_F(Interaction, BreakingStone) {
    struct Case {
        int held;
        float seconds;
        int dropped;
    } cases[] = {{0, 4.5f, 0}, {ITEM_WOOD_PICKAXE, 1.2f, 1}};
    for (const Case& c : cases) {
        SetUp();
        fill(101, 61, 101, 61, BLOCK_STONE);
        if (c.held) holdInHand(c.held, 1, 60, 60);
        // Mining advances in whole frames of 1/60 s, so 4.5 s is about 270 of them and 1.2 s about
        // 72. The margin of one and a half frames absorbs the rounding of the summed float.
        EXPECT_NEAR(secondsToBreak(101, 61), c.seconds, 1.5f * FRAME) << "held " << c.held;
        EXPECT_EQ(cell(101, 61), BLOCK_AIR);
        EXPECT_EQ(droppedCount(BLOCK_STONE), c.dropped);
        if (c.held) {
            EXPECT_EQ(g_Hotbar[0].durability, 59);
        } else {
            EXPECT_STREQ(drainedBanner(), "Mining tier too low, no drops: Stone Block");
        }
        // The block put there by fill() leaves no change record, so the single entry is the break
        // itself, stored as id 0 for the emptied cell.
        EXPECT_EQ(g_ModifiedBlockCount, 1);
        EXPECT_EQ(g_ModifiedBlocks[0].id, 0);
    }
}

// g_MiningProgress is the mined fraction of the block, not seconds. Sixty frames make one second,
// and one second of the 4.5 that bare-handed stone needs is 0.222.
TEST_F(Interaction, ProgressRestartsOnANewCellOrANewPress) {
    fill(101, 61, 101, 62, BLOCK_STONE);
    aimAt(101, 61);
    g_MouseLeft = 1;
    for (int i = 0; i < 60; ++i) interact();
    EXPECT_NEAR(g_MiningProgress, 1.0f / 4.5f, 1e-3f);
    aimAt(101, 62);
    interact();
    // The first frame on the new cell already counts, so the restarted progress is one frame's
    // share, about 0.0037, and not zero.
    EXPECT_NEAR(g_MiningProgress, FRAME / 4.5f, 1e-5f);
    g_MouseLeft = 0;
    // Letting go of the button has an effect once a frame has run, hence the interact() before the
    // check for zero.
    interact();
    EXPECT_EQ(g_MiningProgress, 0.0f);
}

// Covers refusals that miningTime() alone doesn't show: it gives a wooden sword 0.6 s on dirt, yet
// in survival the frame step breaks nothing with it.
TEST_F(Interaction, SwordsUnbreakableBlocksAndTheDead) {
    struct Case {
        int block, held, mode;
        bool dead;
        bool breaks;
    } cases[] = {{BLOCK_DIRT, ITEM_WOOD_SWORD, 0, false, false},
                 {BLOCK_BEDROCK, ITEM_DIAMOND_PICKAXE, 0, false, false},
                 {BLOCK_DIRT, 0, 0, true, false},
                 {BLOCK_BEDROCK, 0, 1, false, true}};
    for (const Case& c : cases) {
        SetUp();
        g_CurrentMode = c.mode;
        g_Player.isDead = c.dead;
        fill(101, 61, 101, 61, c.block);
        if (c.held) holdInHand(c.held, 1, 0, 0);
        // Three seconds is five times what dirt needs with a sword in hand, so a timeout there
        // means a refusal and not slow mining.
        float t = secondsToBreak(101, 61, 3.0f);
        EXPECT_EQ(t > 0.0f, c.breaks) << c.block;
        // Creative breaks in the first frame and still drops the block.
        if (c.breaks) {
            // The helper adds the frame after the step that broke the cell, so an instant break
            // reads as one FRAME.
            EXPECT_NEAR(t, FRAME, 1e-6f);
        }
        if (c.breaks) {
            EXPECT_EQ(droppedCount(c.block), 1);
        }
    }
}

// The breaking is told as what broke (the drain words it): the tool's id, not a sentence.
TEST_F(Interaction, ABreakingToolPushesItsId) {
    holdInHand(ITEM_WOOD_SHOVEL, 1, 1, 60);
    fill(101, 61, 101, 61, BLOCK_DIRT);
    aimAt(101, 61);
    g_MouseLeft = 1;
    resetEvents();
    for (int i = 0; i < 600 && cell(101, 61) == BLOCK_DIRT; ++i) {
        PlayerCommand c = command();
        updateInteraction(FRAME, c);
    }
    g_MouseLeft = 0;
    EXPECT_TRUE(isSlotEmpty(g_Hotbar[0]));
    EXPECT_TRUE(queued(EVENT_TOOL_BROKE, ITEM_WOOD_SHOVEL));
}

// A maximum durability of 0 marks a tool that doesn't wear. For a stack, the durability belongs to
// the tool in use: when its last point goes, the count drops from 2 to 1 and the next tool starts
// at the full 60.
TEST_F(Interaction, ToolWearsAndBreaks) {
    struct Case {
        int count, durability, maxDurability;
        int endCount, endDurability;
        bool brokenNotice;
    } cases[] = {{1, 1, 60, 0, 0, true},   // the last point: gone
                 {1, 0, 0, 1, 0, false},   // a picked-up tool never wears
                 {2, 1, 60, 1, 60, true}}; // an old stacked pair: one breaks, one stays whole
    for (const Case& c : cases) {
        SetUp();
        holdInHand(ITEM_WOOD_SHOVEL, c.count, c.durability, c.maxDurability);
        fill(101, 61, 101, 61, BLOCK_DIRT);
        EXPECT_GT(secondsToBreak(101, 61), 0.0f);
        EXPECT_EQ(isSlotEmpty(g_Hotbar[0]) ? 0 : g_Hotbar[0].count, c.endCount);
        // Durability is compared just for a slot that still holds a tool; an emptied slot has no
        // meaningful value to check.
        if (c.endCount) {
            EXPECT_EQ(g_Hotbar[0].durability, c.endDurability);
        }
        EXPECT_EQ(notificationIs("[Tool Broken!]"), c.brokenNotice);
    }
}

TEST_F(Interaction, Targeting) {
    struct Case {
        int stoneX0, stoneY0, stoneX1, stoneY1; // a stone rectangle (x0 < 0: none)
        int tx, ty;
        bool valid;
    } cases[] = {
        {-1, 0, 0, 0, 100, 67, true},                                           // 5.6 from the reach point
        {-1, 0, 0, 0, 100, 68, false},                                          // 6.6: out of reach
        {-1, 0, 0, 0, 104, 62, true},       {102, 61, 102, 66, 104, 62, false}, // behind a wall
        {102, 61, 102, 66, 102, 62, true},                                      // the wall's own face
        {101, 62, 101, 62, 101, 63, true},  // near the body the sight is never tested
        {101, 62, 101, 62, 102, 64, false}, // a little farther it is
        {-1, 0, 0, 0, 100, 128, false},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.stoneX0 >= 0) fill(c.stoneX0, c.stoneY0, c.stoneX1, c.stoneY1, BLOCK_STONE);
        aimAt(c.tx, c.ty);
        interact();
        // The target cell follows the cursor even when it can't be used; reach and sight affect
        // g_TargetValid alone. Code that acts on the coordinates has to look at that flag first.
        EXPECT_EQ(g_TargetX, c.tx);
        EXPECT_EQ(g_TargetY, c.ty);
        EXPECT_EQ(g_TargetValid != 0, c.valid) << c.tx << "," << c.ty;
    }
    // Outside the world at the left edge.
    SetUp();
    // Standing this close to the edge keeps column -1 well within reach, so the refusal comes from
    // the world's border and not from distance.
    g_Player.x = 1.5f;
    aimAt(-1, 61);
    interact();
    EXPECT_FALSE(g_TargetValid);
}

// Calls the placing rule directly, without a click or a hand. The rows separate its two
// conditions: (100, 61) has the floor beneath it and (100, 62) gets a wall behind it, so what
// refuses the dirt there is the body and not missing support.
TEST_F(Interaction, PlacementNeedsSupportAndRoom) {
    struct Case {
        int id, tx, ty;
        bool wallBehind;
        bool placed;
    } cases[] = {
        {BLOCK_DIRT, 104, 64, false, false}, // mid-air, nothing around
        {BLOCK_DIRT, 104, 64, true, true},   // a wall behind holds it
        {BLOCK_DIRT, 104, 61, false, true},  // the floor below
        {BLOCK_DIRT, 100, 61, false, false}, // inside the body
        {BLOCK_DIRT, 100, 62, true, false},  // the body's upper cell
        {BLOCK_TORCH, 100, 61, false, true}, // a torch may go where the player stands
        {BLOCK_TORCH, 104, 64, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.wallBehind) setWallBlock(c.tx, c.ty, BLOCK_STONE);
        EXPECT_EQ(tryPlaceBlock(c.tx, c.ty, c.id), c.placed) << c.id << " at " << c.tx << "," << c.ty;
        EXPECT_EQ(cell(c.tx, c.ty), c.placed ? c.id : BLOCK_AIR);
    }
}

TEST_F(Interaction, RightClickPlacesFromTheHand) {
    for (int mode : {0, 1}) {
        SetUp();
        g_CurrentMode = mode;
        holdInHand(BLOCK_TORCH, 1);
        // Simulates a switch left over from an earlier light in this cell. Placing has to clear
        // it, or the new torch would start dark.
        g_LightExtinguished[worldIndex(103, 61)] = 1;
        EXPECT_TRUE(rightClick(103, 61));
        EXPECT_EQ(cell(103, 61), BLOCK_TORCH);
        EXPECT_EQ(g_LightExtinguished[worldIndex(103, 61)], 0); // starts lit
        // Survival uses up the single torch and empties the slot, while creative keeps it.
        EXPECT_EQ(isSlotEmpty(g_Hotbar[0]), mode == 0);
        ASSERT_EQ(g_ModifiedBlockCount, 1);
        EXPECT_EQ(g_ModifiedBlocks[0].id, BLOCK_TORCH);
    }
    // Tools and empty hands do nothing on an empty cell; the player turns to the cursor.
    SetUp();
    holdInHand(ITEM_WOOD_PICKAXE, 1, 60, 60);
    // Column 97 lies left of the player at 100.5. The turn happens although the click itself
    // achieves nothing and returns false.
    EXPECT_FALSE(rightClick(97, 61));
    EXPECT_EQ(cell(97, 61), BLOCK_AIR);
    EXPECT_FALSE(g_Player.facingRight);
}

// A door needs two free cells and something to stand on. Clicking row 61 builds upward. With a
// ceiling over row 62 the clicked cell becomes the upper half and the lower one goes to 61. Under
// a ceiling over row 63 the lower half would land on 62, with empty air at 61 below it, so nothing
// is placed.
TEST_F(Interaction, DoorPlacementUpAndDown) {
    struct Case {
        int ty;
        bool ceilingAbove; // stone right above the target
        int lower;         // -1: not placed
    } cases[] = {{61, false, 61}, {62, true, 61}, {63, true, -1}};
    for (const Case& c : cases) {
        SetUp();
        if (c.ceilingAbove) fill(104, c.ty + 1, 104, c.ty + 1, BLOCK_STONE);
        holdInHand(BLOCK_DOOR, 2);
        bool placed = rightClick(104, c.ty);
        EXPECT_EQ(placed, c.lower >= 0) << "target row " << c.ty;
        if (c.lower < 0) continue;
        EXPECT_EQ(cell(104, c.lower), BLOCK_DOOR);
        EXPECT_EQ(cell(104, c.lower + 1), BLOCK_DOOR_TOP);
        // One item pays for both halves, but each half is a changed cell with its own record.
        EXPECT_EQ(g_Hotbar[0].count, 1);
        EXPECT_EQ(g_ModifiedBlockCount, 2);
    }
    // Never into the player's body.
    SetUp();
    EXPECT_FALSE(tryPlaceDoor(100, 61));
}

TEST_F(Interaction, DoorsToggleOnlyDoorCells) {
    fill(104, 61, 104, 61, BLOCK_DOOR);
    fill(104, 62, 104, 62, BLOCK_DOOR_TOP);
    EXPECT_TRUE(rightClick(104, 62)); // through the upper half
    EXPECT_EQ(cell(104, 61), BLOCK_DOOR_OPEN);
    EXPECT_EQ(cell(104, 62), BLOCK_DOOR_OPEN_TOP);
    EXPECT_STREQ(drainedBanner(), "[Door Opened (Passable)]");
    // Closing goes through the lower half this time, so both halves are shown to work as the
    // handle for the pair.
    EXPECT_TRUE(rightClick(104, 61));
    EXPECT_EQ(cell(104, 61), BLOCK_DOOR);
    EXPECT_EQ(cell(104, 62), BLOCK_DOOR_TOP);
    EXPECT_STREQ(drainedBanner(), "[Door Closed (Solid)]");
    // A lone upper half over dirt: the dirt stays dirt.
    fill(102, 61, 102, 61, BLOCK_DIRT);
    fill(102, 62, 102, 62, BLOCK_DOOR_TOP);
    EXPECT_TRUE(rightClick(102, 62));
    EXPECT_EQ(cell(102, 61), BLOCK_DIRT);
    EXPECT_EQ(cell(102, 62), BLOCK_DOOR_OPEN_TOP);
    // Mining one half takes the whole door and drops one.
    EXPECT_GT(secondsToBreak(104, 62), 0.0f);
    EXPECT_EQ(cell(104, 61), BLOCK_AIR);
    EXPECT_EQ(droppedCount(BLOCK_DOOR), 1);
}

// The bucket's id changes for the slot as a whole and the count stays 3, so one water cell fills
// three buckets and pouring one cell empties all three. Scooping and pouring each record one
// changed cell.
TEST_F(Interaction, BucketsTurnAWholeStack) {
    fill(103, 61, 103, 61, BLOCK_WATER);
    holdInHand(ITEM_IRON_BUCKET, 3);
    EXPECT_TRUE(rightClick(103, 61));
    EXPECT_EQ(cell(103, 61), BLOCK_AIR);
    EXPECT_EQ(g_Hotbar[0].id, ITEM_WATER_BUCKET);
    EXPECT_EQ(g_Hotbar[0].count, 3);
    EXPECT_STREQ(drainedBanner(), "[Filled Water Bucket]");
    EXPECT_TRUE(rightClick(104, 61));
    EXPECT_EQ(cell(104, 61), BLOCK_WATER);
    EXPECT_EQ(g_Hotbar[0].id, ITEM_IRON_BUCKET);
    EXPECT_EQ(g_Hotbar[0].count, 3);
    EXPECT_EQ(g_ModifiedBlockCount, 2);
}

// Hunger stops at 20, but saturation still gets its full gain: steak at hunger 15 ends at 20 and
// adds 12.8. A full survival player can't eat, so the click returns false and changes nothing; in
// creative the apple is eaten anyway and the stack stays whole.
TEST_F(Interaction, Eating) {
    struct Case {
        int food, mode;
        float hunger;
        bool eaten;
        float endHunger, endSaturation;
    } cases[] = {{ITEM_BREAD, 0, 10.0f, true, 15.0f, 11.0f},
                 {ITEM_STEAK, 0, 15.0f, true, 20.0f, 17.8f},
                 {ITEM_APPLE, 0, 20.0f, false, 20.0f, 5.0f}, // full: falls through
                 {ITEM_APPLE, 1, 20.0f, true, 20.0f, 7.4f}};
    for (const Case& c : cases) {
        SetUp();
        g_CurrentMode = c.mode;
        g_PlayerHunger = c.hunger;
        g_PlayerSaturation = 5.0f;
        holdInHand(c.food, 2);
        EXPECT_EQ(rightClick(103, 61), c.eaten) << c.food;
        EXPECT_FLOAT_EQ(g_PlayerHunger, c.endHunger);
        EXPECT_NEAR(g_PlayerSaturation, c.endSaturation, 1e-4f);
        EXPECT_EQ(g_Hotbar[0].count, (c.eaten && c.mode == 0) ? 1 : 2);
    }
}

// g_WorldTime is a fraction of a day counted from midnight, so 0.8125 * 24 = 19.5 reads 19:30.
// Night includes 0.75 but ends before 0.25. The times are sixteenths, exact in a float, so the
// printed minutes don't suffer from rounding.
TEST_F(Interaction, BedAndClock) {
    struct Case {
        float time;
        bool sleeps;
        const char* chime;
    } cases[] = {{0.8125f, true, "[Clock Chime: Current time is 19:30 (Night)]"},
                 {0.0625f, true, "[Clock Chime: Current time is 01:30 (Night)]"},
                 {0.75f, true, "[Clock Chime: Current time is 18:00 (Night)]"},
                 {0.5f, false, "[Clock Chime: Current time is 12:00 (Day)]"},
                 {0.25f, false, "[Clock Chime: Current time is 06:00 (Day)]"},
                 {0.6875f, false, "[Clock Chime: Current time is 16:30 (Day)]"}};
    for (const Case& c : cases) {
        SetUp();
        fill(103, 62, 103, 62, BLOCK_CLOCK);
        fill(103, 61, 103, 61, BLOCK_BED);
        g_WorldTime = c.time;
        // The clock goes first because sleeping moves the time to 0.25, which would change the
        // chime.
        EXPECT_TRUE(rightClick(103, 62));
        EXPECT_STREQ(drainedBanner(), c.chime);
        g_Player.health = 40.0f;
        EXPECT_TRUE(rightClick(103, 61));
        EXPECT_FLOAT_EQ(g_WorldTime, c.sleeps ? 0.25f : c.time);
        EXPECT_FLOAT_EQ(g_Player.health, c.sleeps ? 100.0f : 40.0f);
        EXPECT_STREQ(drainedBanner(), c.sleeps ? "[You slept until 06:00 morning. Health fully restored!]"
                                               : "[You can only sleep at night (18:00 - 06:00)!]");
    }
}

TEST_F(Interaction, StationsOpenTheCraftingPanelWhichThenOwnsTheMouse) {
    for (int station : {BLOCK_WORK_BENCH, BLOCK_FURNACE}) {
        SetUp();
        g_OpenPanels = PANEL_NONE;
        // Starts on another tab so that the switch to tab 0 can be seen.
        g_CraftingCurrentTab = 1;
        fill(103, 61, 103, 61, station);
        EXPECT_TRUE(rightClick(103, 61));
        EXPECT_TRUE(isPanelOpen(PANEL_CRAFTING)) << station;
        EXPECT_EQ(g_CraftingCurrentTab, 0);
        // While it (or the creative library) is open, holding the button mines nothing.
        for (int creative = 0; creative < 2; ++creative) {
            g_OpenPanels = creative ? PANEL_CREATIVE : PANEL_CRAFTING;
            // Half-finished progress is planted so that the check for zero proves the open panel
            // discards it, rather than merely pausing it until the panel closes.
            g_MiningProgress = 0.5f;
            EXPECT_EQ(secondsToBreak(102, 60, 2.0f), -1.0f);
            EXPECT_EQ(g_MiningProgress, 0.0f);
        }
        g_OpenPanels = PANEL_NONE;
    }
}

TEST_F(Interaction, LightsSwitchOnAndOff) {
    fill(103, 61, 103, 61, BLOCK_TORCH);
    rightClick(103, 61);
    EXPECT_EQ(g_LightExtinguished[worldIndex(103, 61)], 1);
    EXPECT_STREQ(drainedBanner(), "[Torch Extinguished]");
    rightClick(103, 61);
    EXPECT_EQ(g_LightExtinguished[worldIndex(103, 61)], 0);
    EXPECT_STREQ(drainedBanner(), "[Torch Reignited]");
    // Mining a switched-off light forgets its switch.
    rightClick(103, 61);
    // The click before this switched the torch off again, so the flag is 1 here and its return to
    // 0 comes from the mining. A light placed here later then doesn't inherit it.
    EXPECT_GT(secondsToBreak(103, 61), 0.0f);
    EXPECT_EQ(g_LightExtinguished[worldIndex(103, 61)], 0);
}

// The same click does two jobs: on the empty cell it places the chest and creates its record, and
// on the chest it opens the panel.
TEST_F(Interaction, ChestsOpenCloseAndSpillWhenMined) {
    holdInHand(BLOCK_WOODEN_CHEST, 1);
    EXPECT_TRUE(rightClick(103, 61));
    ChestRecord* chest = findChest(103, 61);
    ASSERT_NE(chest, nullptr);
    // Writes the contents straight into the record, so the spill can be checked without going
    // through the panel.
    chest->slots[0] = InventorySlot{BLOCK_DIRT, 7, 0, 0};
    EXPECT_TRUE(rightClick(103, 61));
    EXPECT_TRUE(isPanelOpen(PANEL_CHEST));
    EXPECT_EQ(g_ActiveChestX, 103);
    // Walking more than 8 blocks away closes it.
    g_Player.x = 112.0f;
    interact();
    EXPECT_FALSE(isPanelOpen(PANEL_CHEST));
    // Moves back within reach before mining. The break then drops the contents and the chest as
    // separate items and removes the record.
    g_Player.x = 100.5f;
    EXPECT_GT(secondsToBreak(103, 61), 0.0f);
    EXPECT_EQ(droppedCount(BLOCK_DIRT), 7);
    EXPECT_EQ(droppedCount(BLOCK_WOODEN_CHEST), 1);
    EXPECT_EQ(findChest(103, 61), nullptr);
}

TEST_F(Interaction, FullChestRegistryRefusesAChest) {
    // Fills the registry with records alone, at distinct positions away from the target, so the
    // free cell on solid floor is refused for lack of a record and nothing else.
    for (int i = 0; i < MAX_WORLD_CHESTS; ++i) ASSERT_NE(getOrCreateChest(i, 10), nullptr);
    holdInHand(BLOCK_TREASURE_CHEST, 1);
    EXPECT_FALSE(tryPlaceBlock(103, 61, BLOCK_TREASURE_CHEST));
    // A refusal must leave the cell as it was: a chest block standing without a record would have
    // no slots behind it.
    EXPECT_EQ(cell(103, 61), BLOCK_AIR);
    EXPECT_EQ(g_Hotbar[0].count, 1);
    EXPECT_STREQ(drainedBanner(), "Too many chests in this world!");
}

} // namespace

namespace {
class Charges : public Interaction {
  protected:
    // A sticky bomb (or a bow) charged and then interrupted; true when the release after
    // the interruption threw or shot something.
    static bool releaseAfter(int item, const std::function<void()>& interrupt,
                             const std::function<void()>& resume) {
        clearPlayerProjectiles();
        g_Hotbar[0] = InventorySlot{item, 5, item == ITEM_BOW ? 100 : 0, item == ITEM_BOW ? 100 : 0};
        g_Backpack[0] = InventorySlot{ITEM_ARROW, 10, 0, 0};
        g_ActiveSlot = 0;
        aimAt(106, 62);
        g_MouseLeft = 1;
        for (int i = 0; i < 20; ++i) interact();
        interrupt(); // the button is let go meanwhile
        g_MouseLeft = 0;
        interact();
        resume();
        interact();
        bool flew = false;
        for (const StickyBomb& b : g_StickyBombs) flew = flew || b.active;
        for (const Arrow& a : g_Arrows) flew = flew || a.active;
        return flew;
    }
};
} // namespace

// Death, a panel and the pause screen opened mid-charge let the charge go: nothing flies on the first frame
// the hands play the world again. Uninterrupted, the release throws and shoots.
TEST_F(Charges, EndWithDeathPanelsAndThePause) {
    auto nothing = [] {};
    auto die = [] { g_Player.isDead = 1; };
    auto respawn = [] { g_Player.isDead = 0; };
    auto openPanel = [] { g_OpenPanels = PANEL_CRAFTING; };
    auto closePanel = [] { g_OpenPanels = PANEL_NONE; };
    auto pause = [] {
        g_CurrentState = STATE_PLAYING;
        handleMenuInput(WM_KEYDOWN, VK_ESCAPE, 0);
    };
    auto unpause = [] { g_CurrentState = STATE_PLAYING; };
    for (int item : {int(ITEM_STICKY_BOMB), int(ITEM_BOW)}) {
        EXPECT_TRUE(releaseAfter(item, nothing, nothing)) << item;
        EXPECT_FALSE(releaseAfter(item, die, respawn)) << item;
        EXPECT_FALSE(releaseAfter(item, openPanel, closePanel)) << item;
        EXPECT_FALSE(releaseAfter(item, pause, unpause)) << item;
    }
}

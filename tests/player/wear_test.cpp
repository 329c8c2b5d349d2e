// wear_test.cpp — a worn tool, armour piece or shield keeps its wear on every road to the
// ground and back into the bag: thrown, split off a stack, scattered by death, spilled by
// a broken chest, and lying beside another worn one.
#include "player_fixture.h"

namespace {

class Wear : public PlayerWorld {
  protected:
    // Lets what lies about land, then walks onto each item from far away so the magnet
    // takes it; a dead player respawns first.
    static void gatherEverything() {
        runFrames(2.0f);
        if (g_Player.isDead) respawnPlayer();
        for (DroppedItem& it : g_DroppedItems) {
            if (!it.active) continue;
            floorAt(60, it.x + 10.0f);
            runFrames(0.05f);
            floorAt(60, it.x);
            runFrames(0.5f);
        }
    }
    // The slot holding `id` with this durability, or null.
    static const InventorySlot* slotWith(int id, int durability) {
        for (int i = 0; i < PLAYER_SLOTS; ++i) {
            const InventorySlot* s = getPlayerSlot(i);
            if (s->id == id && s->count > 0 && s->durability == durability) return s;
        }
        return nullptr;
    }
};

constexpr int ITEM_IRON_HELMET = 128; // heavy armour, 250 durability, worn in slot 0

TEST_F(Wear, WornItemsComeBackWorn) {
    struct Case {
        const char* name;
        int id, maxDurability;
        void (*drop)(int id, int maxDurability);
    } cases[] = {
        {"thrown from a slot", ITEM_IRON_PICKAXE, 250,
         [](int id, int m) {
             g_Hotbar[0] = InventorySlot{id, 1, 17, m};
             throwOutOfSlot(&g_Hotbar[0], 1, playerBagHolder());
         }},
        {"thrown off the cursor", ITEM_IRON_SWORD, 250,
         [](int id, int m) {
             g_CursorHeld = CursorStack{id, 1, -1, 17, m};
             throwOutOfCursor(0, playerBagHolder());
         }},
        {"scattered from the hotbar by death", ITEM_IRON_PICKAXE, 250,
         [](int id, int m) {
             g_Hotbar[4] = InventorySlot{id, 1, 17, m};
             onPlayerDie(DEATH_UNKNOWN);
         }},
        {"worn armour scattered by death", ITEM_IRON_HELMET, 250,
         [](int id, int) {
             g_EquippedArmor[0] = id;
             g_ArmorDurability[0] = 17;
             onPlayerDie(DEATH_UNKNOWN);
         }},
        {"the offhand shield scattered by death", ITEM_SHIELD, 180,
         [](int id, int m) {
             g_OffhandSlot = InventorySlot{id, 1, 17, m};
             onPlayerDie(DEATH_UNKNOWN);
         }},
        {"spilled by a broken chest", ITEM_IRON_SWORD, 250,
         [](int id, int m) {
             setFrontBlock(103, 61, BLOCK_WOODEN_CHEST);
             getOrCreateChest(103, 61)->slots[0] = InventorySlot{id, 1, 17, m};
             setFrontBlock(103, 61, 0);
             releaseRemovedBlock(103, 61, BLOCK_WOODEN_CHEST, 0);
         }},
    };
    for (const Case& c : cases) {
        SetUp();
        floorAt(60, 100.5f);
        c.drop(c.id, c.maxDurability);
        ASSERT_GT(activeDrops(), 0) << c.name;
        gatherEverything();
        EXPECT_EQ(activeDrops(), 0) << c.name;
        const InventorySlot* s = slotWith(c.id, 17);
        ASSERT_NE(s, nullptr) << c.name;
        // The maximum comes back too, so the item goes on wearing from where it was.
        EXPECT_EQ(s->maxDurability, c.maxDurability) << c.name;
    }
}

TEST_F(Wear, StacksSplitAndLyingTogetherKeepEachItemsWear) {
    floorAt(60, 100.5f);
    // A stack of three whose first is worn: the one thrown is the worn one, the two left
    // start at the maximum.
    g_Hotbar[0] = InventorySlot{ITEM_IRON_PICKAXE, 3, 17, 250};
    throwOutOfSlot(&g_Hotbar[0], 1, playerBagHolder());
    EXPECT_EQ(g_Hotbar[0].count, 2);
    EXPECT_EQ(g_Hotbar[0].durability, 250);
    // A second worn pickaxe thrown onto the same spot does not join the first's record.
    g_Hotbar[1] = InventorySlot{ITEM_IRON_PICKAXE, 1, 40, 250};
    throwOutOfSlot(&g_Hotbar[1], 1, playerBagHolder());
    EXPECT_EQ(activeDrops(), 2);
    gatherEverything();
    EXPECT_NE(slotWith(ITEM_IRON_PICKAXE, 17), nullptr);
    EXPECT_NE(slotWith(ITEM_IRON_PICKAXE, 40), nullptr);

    // A right click splits one off a stack: it keeps the worn first item's durability.
    SetUp();
    g_Hotbar[0] = InventorySlot{ITEM_IRON_SWORD, 2, 9, 250};
    handleSlotClick(0, true);
    EXPECT_EQ(g_CursorHeld.durability, 9);
    handleSlotClick(5, false);
    ASSERT_NE(slotWith(ITEM_IRON_SWORD, 9), nullptr);
    EXPECT_EQ(slotWith(ITEM_IRON_SWORD, 9)->maxDurability, 250);
}

} // namespace

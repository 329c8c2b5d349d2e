// The inventory rules: pickup, deliveries, slot clicks, equipment, chest transfers,
// returning the cursor stack and throwing items out.
#include "items_fixture.h"
#include "drained.h"

#include "items/items.h"

using Inventory = ItemsWorld;

namespace {

void fillEverySlot(int id, int count) {
    for (int i = 0; i < PLAYER_SLOTS; ++i) *getPlayerSlot(i) = {id, count, 0, 0};
}

bool sameSlot(const InventorySlot& a, const InventorySlot& b) {
    return a.id == b.id && a.count == b.count && a.durability == b.durability &&
           a.maxDurability == b.maxDurability;
}

} // namespace

TEST_F(Inventory, PickupMergesThenFillsAndReportsWhatItStored) {
    EXPECT_EQ(addToInventory(BLOCK_DIRT, 1500, playerBagHolder()), 1500);
    EXPECT_TRUE(sameSlot(g_Hotbar[0], {BLOCK_DIRT, 999, 0, 0}));
    EXPECT_TRUE(sameSlot(g_Hotbar[1], {BLOCK_DIRT, 501, 0, 0}));
    EXPECT_EQ(floatingWords(g_FloatingTexts[0]), "+1500 Dirt Block");

    // Merging tops up the existing stack before an empty slot is used.
    EXPECT_EQ(addToInventory(BLOCK_DIRT, 600, playerBagHolder()), 600);
    EXPECT_EQ(g_Hotbar[1].count, 999);
    EXPECT_EQ(g_Hotbar[2].count, 102);
}

TEST_F(Inventory, PickupThatDoesNotFitStoresWhatFits) {
    fillEverySlot(BLOCK_STONE, 999);
    g_Backpack[26] = {BLOCK_DIRT, 990, 0, 0};
    EXPECT_EQ(addToInventory(BLOCK_DIRT, 20, playerBagHolder()), 9);
    EXPECT_EQ(g_Backpack[26].count, 999);
    EXPECT_EQ(floatingWords(g_FloatingTexts[0]), "+9 Dirt Block");
    // Nothing fits: nothing stored, and no "+0" text.
    EXPECT_EQ(addToInventory(BLOCK_DIRT, 5, playerBagHolder()), 0);
    EXPECT_FALSE(g_FloatingTexts[1].active);
}

TEST_F(Inventory, RoomForADeliveryOfEachKind) {
    // Every slot is full of Stone but slot 0, which holds `slot0`.
    struct Case {
        InventorySlot slot0;
        int id;
        bool pickup, crafted;
    } cases[] = {
        {{BLOCK_DIRT, 999, 0, 0}, BLOCK_DIRT, false, false},
        {{BLOCK_DIRT, 998, 0, 0}, BLOCK_DIRT, true, true},
        {{BLOCK_DIRT, 998, 0, 0}, BLOCK_SAND, false, false},
        {{0, 0, 0, 0}, ITEM_IRON_SWORD, true, true},
        // A shield stacks when picked up but a crafted one carries durability of its own.
        {{ITEM_SHIELD, 1, 0, 0}, ITEM_SHIELD, true, false},
        // Durable items never join a stack, golden ones (no durability) included.
        {{ITEM_IRON_SWORD, 1, 0, 0}, ITEM_IRON_SWORD, false, false},
        {{ITEM_GOLD_PICKAXE, 1, 0, 0}, ITEM_GOLD_PICKAXE, false, false},
    };
    for (const Case& c : cases) {
        fillEverySlot(BLOCK_STONE, 999);
        g_Hotbar[0] = c.slot0;
        EXPECT_EQ(inventoryHasRoomFor(c.id, DELIVERY_PICKUP), c.pickup) << c.slot0.id << " " << c.id;
        EXPECT_EQ(inventoryHasRoomFor(c.id, DELIVERY_CRAFTED), c.crafted) << c.slot0.id << " " << c.id;
        // Each answer agrees with what the delivery itself then does.
        EXPECT_EQ(addToInventory(c.id, 1, playerBagHolder()) > 0, c.pickup);
        fillEverySlot(BLOCK_STONE, 999);
        g_Hotbar[0] = c.slot0;
        EXPECT_EQ(deliverCraftedItem(c.id, 1), c.crafted);
    }
}

TEST_F(Inventory, PickupLabels) {
    struct Case {
        int id;
        const char* text;
        float r, g, b;
    } cases[] = {
        {ITEM_SLIME_GEL, "+2 Slime Gel", 0.25f, 0.88f, 0.45f}, {ITEM_STICK, "+2 Stick", 0.72f, 0.52f, 0.3f},
        {ITEM_ARROW, "+2 Arrow", 0.85f, 0.85f, 0.9f},          {ITEM_BREAD, "+2 Item", 0.9f, 0.9f, 0.9f},
        {BLOCK_GOLD_ORE, "+2 Gold Ore", 0.95f, 0.82f, 0.22f},
    };
    for (const Case& c : cases) {
        clearEffectPools();
        addToInventory(c.id, 2, playerBagHolder());
        const FloatingText& t = g_FloatingTexts[0];
        EXPECT_EQ(floatingWords(t), c.text);
        EXPECT_FLOAT_EQ(t.r, c.r);
        EXPECT_FLOAT_EQ(t.g, c.g);
        EXPECT_FLOAT_EQ(t.b, c.b);
        EXPECT_FLOAT_EQ(t.y, g_Player.y + 1.8f);
    }
}

TEST_F(Inventory, DurableItemsNeverStack) {
    // Pickup: one per slot, and without durability (a picked-up tool does not wear).
    EXPECT_EQ(addToInventory(ITEM_WOOD_PICKAXE, 3, playerBagHolder()), 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(sameSlot(g_Hotbar[i], {ITEM_WOOD_PICKAXE, 1, 0, 0})) << i;
    // Crafted golden tools carry no durability yet never join a stack.
    clearInventory();
    deliverCraftedItem(ITEM_GOLD_PICKAXE, 1);
    deliverCraftedItem(ITEM_GOLD_PICKAXE, 1);
    EXPECT_EQ(g_Hotbar[0].count, 1);
    EXPECT_EQ(g_Hotbar[1].count, 1);
    // A left click with a tool on a slot of the same tool swaps, never merges.
    g_CursorHeld = {ITEM_WOOD_PICKAXE, 1, -1, 10, 60};
    g_Hotbar[0] = {ITEM_WOOD_PICKAXE, 1, 50, 60};
    handleSlotClick(0, false);
    EXPECT_TRUE(sameSlot(g_Hotbar[0], {ITEM_WOOD_PICKAXE, 1, 10, 60}));
    EXPECT_EQ(g_CursorHeld.durability, 50);
    EXPECT_EQ(g_CursorHeld.count, 1);
}

TEST_F(Inventory, Deliveries) {
    // The crafting delivery may pass 999 on the first hotbar stack below it.
    g_Hotbar[3] = {ITEM_ARROW, 998, 0, 0};
    EXPECT_TRUE(deliverCraftedItem(ITEM_ARROW, 4));
    EXPECT_EQ(g_Hotbar[3].count, 1002);
    // Durable results go to an empty slot with full durability.
    EXPECT_TRUE(deliverCraftedItem(ITEM_IRON_SWORD, 1));
    EXPECT_TRUE(sameSlot(g_Hotbar[0], {ITEM_IRON_SWORD, 1, 250, 250}));
    // With durability: below 1 means the maximum.
    EXPECT_TRUE(deliverItemWithDurability(ITEM_SHIELD, 1, 0));
    EXPECT_TRUE(sameSlot(g_Hotbar[1], {ITEM_SHIELD, 1, 180, 180}));
    EXPECT_TRUE(deliverItemWithDurability(ITEM_WOOD_AXE, 1, 7));
    EXPECT_TRUE(sameSlot(g_Hotbar[2], {ITEM_WOOD_AXE, 1, 7, 60}));
    // Backpack stacks take the crafting delivery once the hotbar is full.
    fillEverySlot(BLOCK_STONE, 5);
    g_Backpack[4] = {ITEM_STICK, 10, 0, 0};
    EXPECT_TRUE(deliverCraftedItem(ITEM_STICK, 4));
    EXPECT_EQ(g_Backpack[4].count, 14);
    EXPECT_FALSE(deliverCraftedItem(ITEM_BREAD, 1));
    EXPECT_FALSE(deliverItemWithDurability(ITEM_BREAD, 1, 0));
    EXPECT_EQ(countPlayerItem(BLOCK_STONE), 35 * 5);
}

TEST_F(Inventory, SlotClicks) {
    struct Case {
        const char* name;
        InventorySlot slot;
        CursorStack cursor;
        bool right;
        InventorySlot slotAfter;
        CursorStack cursorAfter;
    } cases[] = {
        {"put down",
         {0, 0, 0, 0},
         {BLOCK_DIRT, 10, 3, 0, 0},
         false,
         {BLOCK_DIRT, 10, 0, 0},
         {0, 0, -1, 0, 0}},
        {"merge to the cap",
         {BLOCK_DIRT, 995, 0, 0},
         {BLOCK_DIRT, 10, 3, 0, 0},
         false,
         {BLOCK_DIRT, 999, 0, 0},
         {BLOCK_DIRT, 6, 3, 0, 0}},
        {"merge whole",
         {BLOCK_DIRT, 5, 0, 0},
         {BLOCK_DIRT, 10, 3, 0, 0},
         false,
         {BLOCK_DIRT, 15, 0, 0},
         {0, 0, -1, 0, 0}},
        {"swap",
         {BLOCK_DIRT, 3, 0, 0},
         {BLOCK_STONE, 10, 3, 0, 0},
         false,
         {BLOCK_STONE, 10, 0, 0},
         {BLOCK_DIRT, 3, 12, 0, 0}},
        {"place one",
         {0, 0, 0, 0},
         {BLOCK_DIRT, 10, 3, 0, 0},
         true,
         {BLOCK_DIRT, 1, 0, 0},
         {BLOCK_DIRT, 9, 3, 0, 0}},
        {"place one tool",
         {0, 0, 0, 0},
         {ITEM_IRON_AXE, 1, 3, 40, 250},
         true,
         {ITEM_IRON_AXE, 1, 40, 250},
         {0, 0, -1, 0, 0}},
        {"place one of two tools",
         {0, 0, 0, 0},
         {ITEM_IRON_AXE, 2, 3, 40, 250},
         true,
         {ITEM_IRON_AXE, 1, 40, 250},
         {ITEM_IRON_AXE, 1, 3, 250, 250}},
        {"add one",
         {BLOCK_DIRT, 998, 0, 0},
         {BLOCK_DIRT, 10, 3, 0, 0},
         true,
         {BLOCK_DIRT, 999, 0, 0},
         {BLOCK_DIRT, 9, 3, 0, 0}},
        {"add one to a full stack",
         {BLOCK_DIRT, 999, 0, 0},
         {BLOCK_DIRT, 10, 3, 0, 0},
         true,
         {BLOCK_DIRT, 999, 0, 0},
         {BLOCK_DIRT, 10, 3, 0, 0}},
        {"right on another item",
         {BLOCK_SAND, 4, 0, 0},
         {BLOCK_DIRT, 10, 3, 0, 0},
         true,
         {BLOCK_SAND, 4, 0, 0},
         {BLOCK_DIRT, 10, 3, 0, 0}},
        {"pick up whole",
         {ITEM_STONE_SWORD, 1, 20, 130},
         {0, 0, -1, 0, 0},
         false,
         {0, 0, 0, 0},
         {ITEM_STONE_SWORD, 1, 12, 20, 130}},
        {"split seven",
         {BLOCK_SAND, 7, 0, 0},
         {0, 0, -1, 0, 0},
         true,
         {BLOCK_SAND, 3, 0, 0},
         {BLOCK_SAND, 4, 12, 0, 0}},
        {"split one", {BLOCK_SAND, 1, 0, 0}, {0, 0, -1, 0, 0}, true, {0, 0, 0, 0}, {BLOCK_SAND, 1, 12, 0, 0}},
        {"one of two tools",
         {ITEM_IRON_AXE, 2, 0, 0},
         {0, 0, -1, 0, 0},
         true,
         {ITEM_IRON_AXE, 1, 0, 0},
         {ITEM_IRON_AXE, 1, 12, 0, 0}},
        {"empty on empty", {0, 0, 0, 0}, {0, 0, -1, 0, 0}, false, {0, 0, 0, 0}, {0, 0, -1, 0, 0}},
    };
    for (const Case& c : cases) {
        clearInventory();
        g_Backpack[3] = c.slot; // combined index 12
        g_CursorHeld = c.cursor;
        handleSlotClick(12, c.right);
        const CursorStack& h = g_CursorHeld;
        const CursorStack& e = c.cursorAfter;
        EXPECT_TRUE(sameSlot(g_Backpack[3], c.slotAfter)) << c.name;
        EXPECT_TRUE(h.id == e.id && h.count == e.count && h.sourceSlot == e.sourceSlot &&
                    h.durability == e.durability && h.maxDurability == e.maxDurability)
            << c.name << ": cursor " << h.id << " x" << h.count << " from " << h.sourceSlot << " "
            << h.durability << "/" << h.maxDurability;
    }
    // Outside the combined numbering nothing happens.
    g_CursorHeld = {BLOCK_DIRT, 5, -1, 0, 0};
    handleSlotClick(36, false);
    handleSlotClick(-1, false);
    EXPECT_EQ(g_CursorHeld.count, 5);
}

TEST_F(Inventory, EquippingFromASlot) {
    // A fresh piece takes the row's durability and the message names it.
    g_Hotbar[0] = {129, 1, 0, 0};
    handleSlotClick(0, true);
    EXPECT_EQ(g_EquippedArmor[ARMOR_CHESTPLATE], 129);
    EXPECT_EQ(g_ArmorDurability[ARMOR_CHESTPLATE], 250);
    EXPECT_TRUE(isSlotEmpty(g_Hotbar[0]));
    EXPECT_EQ(banner(), "Equipped: Iron Chestplate");
    // The worn piece comes back into the slot with its wear.
    g_ArmorDurability[ARMOR_CHESTPLATE] = 77;
    g_Hotbar[4] = {121, 1, 33, 60};
    handleSlotClick(4, false);
    EXPECT_EQ(g_EquippedArmor[ARMOR_CHESTPLATE], 121);
    EXPECT_EQ(g_ArmorDurability[ARMOR_CHESTPLATE], 33);
    EXPECT_TRUE(sameSlot(g_Hotbar[4], {129, 1, 77, 250}));
    // From a slot of two only one is worn; the piece taken off hangs on the cursor.
    g_Hotbar[5] = {ITEM_GOLD_CHESTPLATE, 2, 0, 0};
    handleSlotClick(5, false);
    EXPECT_EQ(g_EquippedArmor[ARMOR_CHESTPLATE], ITEM_GOLD_CHESTPLATE);
    EXPECT_EQ(g_Hotbar[5].count, 1);
    EXPECT_EQ(g_CursorHeld.id, 121);
    EXPECT_EQ(g_CursorHeld.durability, 33);
}

TEST_F(Inventory, ArmorSlotClicks) {
    // A helmet on the chestplate slot: refused, nothing changes.
    g_CursorHeld = {ITEM_WOOD_HELMET, 1, 2, 0, 0};
    handleArmorSlotClick(ARMOR_CHESTPLATE, playerBagHolder());
    EXPECT_EQ(banner(), "Cannot equip this item in this slot!");
    EXPECT_EQ(g_EquippedArmor[ARMOR_CHESTPLATE], 0);
    EXPECT_EQ(g_CursorHeld.id, ITEM_WOOD_HELMET);
    // Non-armour is refused the same way.
    g_CursorHeld = {BLOCK_DIRT, 3, 2, 0, 0};
    handleArmorSlotClick(ARMOR_HELMET, playerBagHolder());
    EXPECT_EQ(g_EquippedArmor[ARMOR_HELMET], 0);
    // The right slot equips it and hands back the piece worn before.
    g_EquippedArmor[ARMOR_HELMET] = 128;
    g_ArmorDurability[ARMOR_HELMET] = 99;
    g_CursorHeld = {ITEM_WOOD_HELMET, 1, 2, 0, 0};
    handleArmorSlotClick(ARMOR_HELMET, playerBagHolder());
    EXPECT_EQ(g_EquippedArmor[ARMOR_HELMET], ITEM_WOOD_HELMET);
    EXPECT_EQ(g_ArmorDurability[ARMOR_HELMET], 60);
    EXPECT_EQ(banner(), "Equipped: Wooden Helmet");
    EXPECT_TRUE(g_CursorHeld.id == 128 && g_CursorHeld.count == 1 && g_CursorHeld.durability == 99 &&
                g_CursorHeld.maxDurability == 250 && g_CursorHeld.sourceSlot == -1);
    // Empty cursor takes the worn piece off.
    clearCursorStack();
    handleArmorSlotClick(ARMOR_HELMET, playerBagHolder());
    EXPECT_EQ(g_EquippedArmor[ARMOR_HELMET], 0);
    EXPECT_EQ(g_ArmorDurability[ARMOR_HELMET], 0);
    EXPECT_EQ(g_CursorHeld.id, ITEM_WOOD_HELMET);
    EXPECT_EQ(g_CursorHeld.durability, 60);
    EXPECT_EQ(banner(), "Unequipped: Wooden Helmet");
    // From a cursor of two helmets one is worn, and the old one finds a slot.
    g_EquippedArmor[ARMOR_HELMET] = 128;
    g_ArmorDurability[ARMOR_HELMET] = 5;
    g_CursorHeld = {ITEM_GOLD_HELMET, 2, -1, 0, 0};
    handleArmorSlotClick(ARMOR_HELMET, playerBagHolder());
    EXPECT_EQ(g_EquippedArmor[ARMOR_HELMET], ITEM_GOLD_HELMET);
    EXPECT_EQ(g_CursorHeld.count, 1);
    EXPECT_TRUE(g_Hotbar[0].id == 128 && g_Hotbar[0].durability == 5);
}

TEST_F(Inventory, OffhandClicks) {
    struct Case {
        const char* name;
        CursorStack cursor;
        InventorySlot offhandAfter;
        int cursorCountAfter;
        const char* message;
    } cases[] = {
        {"shield without durability",
         {ITEM_SHIELD, 1, 4, 0, 0},
         {ITEM_SHIELD, 1, 180, 180},
         0,
         "Equipped Offhand: Shield (+15% Defense)"},
        {"worn shield",
         {ITEM_SHIELD, 1, 4, 12, 180},
         {ITEM_SHIELD, 1, 12, 180},
         0,
         "Equipped Offhand: Shield (+15% Defense)"},
        {"one of three shields",
         {ITEM_SHIELD, 3, 4, 0, 0},
         {ITEM_SHIELD, 1, 180, 180},
         2,
         "Equipped Offhand: Shield (+15% Defense)"},
        {"torches",
         {BLOCK_TORCH, 20, 4, 0, 0},
         {BLOCK_TORCH, 20, 0, 0},
         0,
         "Equipped Offhand: Torch (Dynamic Light)"},
        {"dirt refused", {BLOCK_DIRT, 5, 4, 0, 0}, {0, 0, 0, 0}, 5, "Offhand only supports Shield or Torch!"},
    };
    for (const Case& c : cases) {
        clearInventory();
        g_CursorHeld = c.cursor;
        handleOffhandSlotClick(playerBagHolder());
        EXPECT_TRUE(sameSlot(g_OffhandSlot, c.offhandAfter)) << c.name;
        EXPECT_EQ(g_CursorHeld.count, c.cursorCountAfter) << c.name;
        EXPECT_EQ(banner(), c.message) << c.name;
    }
    // Swapping torches for a shield hands the torches to the cursor; an empty cursor takes
    // what the offhand holds.
    clearInventory();
    g_OffhandSlot = {BLOCK_TORCH, 9, 0, 0};
    g_CursorHeld = {ITEM_SHIELD, 1, 4, 0, 0};
    handleOffhandSlotClick(playerBagHolder());
    EXPECT_EQ(g_OffhandSlot.id, ITEM_SHIELD);
    EXPECT_TRUE(g_CursorHeld.id == BLOCK_TORCH && g_CursorHeld.count == 9);
    clearCursorStack();
    handleOffhandSlotClick(playerBagHolder());
    EXPECT_TRUE(isSlotEmpty(g_OffhandSlot));
    EXPECT_TRUE(g_CursorHeld.id == ITEM_SHIELD && g_CursorHeld.durability == 180 &&
                g_CursorHeld.maxDurability == 180);
    EXPECT_EQ(banner(), "Unequipped Offhand Item");
}

TEST_F(Inventory, ChestCapacityByBlock) {
    struct Case {
        int block;
        bool fits;
    } cases[] = {{BLOCK_WOODEN_CHEST, false}, {BLOCK_TREASURE_CHEST, true}};
    for (const Case& c : cases) {
        resetWorldUpkeep();
        set(50, FLOOR_Y + 1, c.block);
        ChestRecord* chest = getOrCreateChest(50, FLOOR_Y + 1);
        ASSERT_NE(chest, nullptr);
        for (int i = 0; i < 10; ++i) chest->slots[i] = {BLOCK_DIRT, 999, 0, 0};
        g_Hotbar[0] = {ITEM_WOOD_SWORD, 1, 55, 60};
        g_NotificationText[0] = 0;
        EXPECT_EQ(transferPlayerToChestEx(chest, &g_Hotbar[0], 0), c.fits) << c.block;
        EXPECT_EQ(isSlotEmpty(g_Hotbar[0]), c.fits);
        if (c.fits) {
            EXPECT_TRUE(sameSlot(chest->slots[10], {ITEM_WOOD_SWORD, 1, 55, 60}));
        } else {
            EXPECT_EQ(banner(), "[Chest Full!]");
        }
    }
}

TEST_F(Inventory, ChestTransfersBothWays) {
    set(50, FLOOR_Y + 1, BLOCK_WOODEN_CHEST);
    ChestRecord* chest = getOrCreateChest(50, FLOOR_Y + 1);
    chest->slots[2] = {BLOCK_SAND, 995, 0, 0};
    // Stackables merge into chest stacks first, then fill empty slots; amount 1 moves one.
    g_Hotbar[0] = {BLOCK_SAND, 10, 0, 0};
    EXPECT_TRUE(transferPlayerToChestEx(chest, &g_Hotbar[0], 1));
    EXPECT_EQ(g_Hotbar[0].count, 9);
    EXPECT_EQ(chest->slots[2].count, 996);
    EXPECT_TRUE(transferPlayerToChestEx(chest, &g_Hotbar[0], 0));
    EXPECT_TRUE(isSlotEmpty(g_Hotbar[0]));
    EXPECT_EQ(chest->slots[2].count, 999);
    EXPECT_TRUE(sameSlot(chest->slots[0], {BLOCK_SAND, 6, 0, 0}));
    // A tool goes to its own slot, never onto a stack of its kind.
    chest->slots[1] = {ITEM_STONE_AXE, 1, 100, 130};
    g_Hotbar[1] = {ITEM_STONE_AXE, 1, 30, 130};
    EXPECT_TRUE(transferPlayerToChestEx(chest, &g_Hotbar[1], 0));
    EXPECT_TRUE(sameSlot(chest->slots[3], {ITEM_STONE_AXE, 1, 30, 130}));
    EXPECT_FALSE(transferPlayerToChestEx(chest, &g_Hotbar[1], 0)); // empty source

    // Back to the player: hotbar stacks, backpack stacks, then empty slots.
    g_Backpack[0] = {BLOCK_SAND, 990, 0, 0};
    EXPECT_TRUE(transferChestToPlayerEx(chest, 0, 0));
    EXPECT_EQ(g_Backpack[0].count, 996);
    EXPECT_TRUE(isSlotEmpty(chest->slots[0]));
    EXPECT_TRUE(transferChestToPlayerEx(chest, 1, 0));
    EXPECT_TRUE(sameSlot(g_Hotbar[0], {ITEM_STONE_AXE, 1, 100, 130}));
    EXPECT_FALSE(transferChestToPlayerEx(chest, 10, 0)); // beyond a Wooden Chest's 10 slots
    fillEverySlot(BLOCK_DIRT, 999);
    EXPECT_FALSE(transferChestToPlayerEx(chest, 2, 0));
    EXPECT_EQ(banner(), "[Inventory Full!]");
    EXPECT_EQ(chest->slots[2].count, 999);
}

TEST_F(Inventory, CursorReturn) {
    // Back into its empty source slot, or onto the same stackable there.
    g_CursorHeld = {BLOCK_DIRT, 7, 20, 0, 0};
    returnCursorStack(playerBagHolder());
    EXPECT_TRUE(sameSlot(g_Backpack[11], {BLOCK_DIRT, 7, 0, 0}));
    EXPECT_EQ(g_CursorHeld.sourceSlot, -1);
    g_CursorHeld = {BLOCK_DIRT, 3, 20, 0, 0};
    returnCursorStack(playerBagHolder());
    EXPECT_EQ(g_Backpack[11].count, 10);
    // Source taken by something else: the first empty slot, with durability.
    g_CursorHeld = {ITEM_IRON_PICKAXE, 1, 20, 0, 0};
    returnCursorStack(playerBagHolder());
    EXPECT_TRUE(sameSlot(g_Hotbar[0], {ITEM_IRON_PICKAXE, 1, 250, 250}));
    // Nowhere to go: thrown at the player's feet rather than lost.
    fillEverySlot(BLOCK_STONE, 999);
    g_CursorHeld = {BLOCK_SAND, 12, 3, 0, 0};
    returnCursorStack(playerBagHolder());
    EXPECT_EQ(g_CursorHeld.count, 0);
    EXPECT_EQ(droppedCount(BLOCK_SAND), 12);
}

TEST_F(Inventory, ThrowingOut) {
    struct Case {
        uint8_t facingRight;
        float dir;
    } cases[] = {{1, 1.0f}, {0, -1.0f}};
    for (const Case& c : cases) {
        clearEffectPools();
        g_Player.facingRight = c.facingRight;
        g_Hotbar[0] = {BLOCK_DIRT, 5, 0, 0};
        throwOutOfSlot(&g_Hotbar[0], 1, playerBagHolder());
        EXPECT_EQ(g_Hotbar[0].count, 4);
        const DroppedItem& d = g_DroppedItems[0];
        ASSERT_TRUE(d.active);
        EXPECT_EQ(d.count, 1);
        EXPECT_FLOAT_EQ(d.x, g_Player.x + 0.6f * c.dir);
        EXPECT_FLOAT_EQ(d.y, g_Player.y + 0.9f);
        EXPECT_GE(d.vx * c.dir, 3.5f);
        EXPECT_LE(d.vx * c.dir, 4.5f);
        EXPECT_GE(d.vy, 2.2f);
        EXPECT_LE(d.vy, 3.2f);
    }
    throwOutOfSlot(&g_Hotbar[0], 0, playerBagHolder());
    EXPECT_TRUE(sameSlot(g_Hotbar[0], {0, 0, 0, 0}));
    g_CursorHeld = {ITEM_ARROW, 6, 2, 0, 0};
    throwOutOfCursor(0, playerBagHolder());
    EXPECT_EQ(g_CursorHeld.id, 0);
    EXPECT_EQ(droppedCount(ITEM_ARROW), 6);
}

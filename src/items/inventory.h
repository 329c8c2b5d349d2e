// inventory.h — what the player carries: hotbar, backpack, armour, offhand and the stack on
// the mouse cursor, with the rules by which items enter, move, merge, split, swap and equip.
#pragma once

#include <cstdint>

struct ChestRecord;

#include "world/ids.h" // InventorySlot

// The stack hanging on the mouse cursor while an inventory panel is open.
struct CursorStack {
    int id;
    int count;
    int sourceSlot; // combined index 0..35 it came from, -1 for none
    int durability;
    int maxDurability;
};

constexpr int HOTBAR_SLOTS = 9;
constexpr int BACKPACK_SLOTS = 27;
constexpr int PLAYER_SLOTS = HOTBAR_SLOTS + BACKPACK_SLOTS; // combined numbering 0..35

// The session record's bag part; the names below are references into it.
struct BagState {
    InventorySlot hotbar[HOTBAR_SLOTS];
    InventorySlot backpack[BACKPACK_SLOTS];
    int activeSlot;
    int equippedArmor[4];
    int armorDurability[4];
    InventorySlot offhand;
    CursorStack cursor = {0, 0, -1, 0, 0};
};

extern InventorySlot (&g_Hotbar)[HOTBAR_SLOTS];
extern InventorySlot (&g_Backpack)[BACKPACK_SLOTS];
extern int& g_ActiveSlot;            // 0..8, the hotbar slot in hand
extern int (&g_EquippedArmor)[4];    // item ids by armour slot; 0 empty
extern int (&g_ArmorDurability)[4];  // remaining durability of each worn piece
extern InventorySlot& g_OffhandSlot; // Shield or Torches (the bow also draws Arrows from it)
extern CursorStack& g_CursorHeld;

// The hotbar slot in hand (slot 0 should the active index ever be out of range).
InventorySlot& heldHotbarSlot();
// The player takes slot `slot` in hand; anything outside 0..8 changes nothing.
void holdHotbarSlot(int slot);

// Combined numbering: 0..8 hotbar, 9..35 backpack; null outside.
InventorySlot* getPlayerSlot(int index);
void clearSlot(InventorySlot* s);
void clearCursorStack();
// Empties hotbar, backpack, armour, offhand and cursor (a new world resets them with the
// whole session record).
void clearInventory();

// Where the bag's holder stands (feet, as the body) and faces: thrown stacks leave from
// there, and the pickup and craft texts rise above it. The caller that knows the body
// passes it (playerBagHolder() for the local player).
struct BagHolder {
    float x, y;
    bool facingRight;
};

// Pickup of a dropped stack: merges, then fills empty slots (durable items one per slot),
// never with durability. Shows "+N name" for what was stored. Returns how many it stored;
// the caller keeps the rest lying on the ground.
int addToInventory(int id, int count, const BagHolder& holder);
// The same for a stack that left a slot with durability fields: the first durable item
// stored gets them back, the next ones start at the maximum, as in a slot.
int addToInventoryWithWear(int id, int count, int durability, int maxDurability, const BagHolder& holder);
// The name the pickup text gives an item, its English, and its colour into rgb.
const char* pickupLabel(int id, float rgb[3]);
// Sum of the positive counts of hotbar and backpack slots holding id.
int countPlayerItem(int id);
// Puts the stack into the first empty slot (hotbar first) with the item's maximum
// durability and the given durability (the maximum when below 1). False when none is empty.
bool deliverItemWithDurability(int id, int count, int durability);
// The crafting delivery: stackables join a hotbar stack below 999 (the sum may pass 999),
// else the first empty hotbar slot, else a backpack stack, else an empty backpack slot.
// False when no slot took it.
bool deliverCraftedItem(int id, int count);
// The two ways a stack enters the bag without a click: the pickup of addToInventory and
// the crafting delivery of deliverCraftedItem.
enum InventoryDelivery : int { DELIVERY_PICKUP, DELIVERY_CRAFTED };
// Whether that delivery of `id` would store at least one now: an empty hotbar or backpack
// slot, or a stack of it below 999 that the delivery joins (pickup joins every item that
// is not durable; the crafting delivery only items without durability, so a crafted Shield
// needs an empty slot). The pickup magnet and crafting ask this before they act.
bool inventoryHasRoomFor(int id, InventoryDelivery delivery);

// One durable item (or shield) is taken from, equipped from or broken in a slot: a slot
// holding several loses one, and the next starts at full durability; a single one empties.
void takeOneFromSlot(InventorySlot* s);

// Mouse clicks of the inventory panels.
void handleSlotClick(int index, bool right);
void handleArmorSlotClick(int slot, const BagHolder& holder);
void handleOffhandSlotClick(const BagHolder& holder);

// Quick transfers of the chest panel; amount 0 moves the whole stack.
bool transferPlayerToChestEx(ChestRecord* chest, InventorySlot* from, int amount);
bool transferChestToPlayerEx(ChestRecord* chest, int chestSlot, int amount);

// A panel closes with the cursor holding a stack: back to its slot, else anywhere, else
// thrown at the player's feet. The cursor ends empty.
void returnCursorStack(const BagHolder& holder);

// Throws a stack out in front of the player (key Q, clicks outside the crafting panel); the
// thrown item keeps the stack's durability fields.
void throwItemOutWithWear(int id, int count, int durability, int maxDurability, const BagHolder& holder);
// Throws amount (0: all) out of a slot / the cursor; the source empties when nothing is left.
void throwOutOfSlot(InventorySlot* s, int amount, const BagHolder& holder);
void throwOutOfCursor(int amount, const BagHolder& holder);

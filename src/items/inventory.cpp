// inventory.cpp — the player's slots and every rule that moves items into, around and out
// of them: pickup, crafting delivery, slot clicks, equipment, chest transfers and throwing.
#include "items/inventory.h"
#include "core/names.h"

#include <cstdio>
#include <cstring>

#include "core/events.h"
#include "core/sound_ids.h"
#include "core/random.h"
#include "items/items.h"
#include "world/effects.h"
#include "core/events.h"
#include "world/blocks.h"
#include "world/ids.h"
#include "world/upkeep.h"

// An active slot out of range falls back to the first one, so the reference is valid whatever
// g_ActiveSlot holds.
InventorySlot& heldHotbarSlot() {
    return g_Hotbar[g_ActiveSlot >= 0 && g_ActiveSlot < HOTBAR_SLOTS ? g_ActiveSlot : 0];
}

void holdHotbarSlot(int slot) {
    if (slot >= 0 && slot < HOTBAR_SLOTS) g_ActiveSlot = slot;
}

namespace {

// A piece of armour went on: progress hears which slots are worn now.
void pushArmourEquippedEvent() {
    int worn = 0;
    for (int k = 0; k < 4; ++k)
        if (g_EquippedArmor[k] != 0) worn |= 1 << k;
    pushSimpleEvent(EVENT_ARMOUR_EQUIPPED, worn);
}

bool cursorHolds() {
    return g_CursorHeld.id != 0 && g_CursorHeld.count > 0;
}

// Durable items fail this test even when the ids match, so two of them on a click swap places
// instead of merging.
bool holdsStackable(const InventorySlot& s, int id) {
    return !isSlotEmpty(s) && s.id == id && !isDurableItem(id);
}

// Writes the four fields together, so that a slot never keeps the durability of the item it held
// before.
void setSlot(InventorySlot* s, int id, int count, int durability, int maxDurability) {
    s->id = id;
    s->count = count;
    s->durability = durability;
    s->maxDurability = maxDurability;
}

void setCursor(int id, int count, int sourceSlot, int durability, int maxDurability) {
    g_CursorHeld = {id, count, sourceSlot, durability, maxDurability};
}

// Tops up stacks of id below 999 in slot order; returns how many it placed.
int mergeIntoStacks(InventorySlot* slots, int n, int id, int want) {
    // Only existing stacks are used; what does not fit is the caller's to place. With 10 wanted
    // and stacks of 995 and 998, it adds 4 and 1 and returns 5.
    int placed = 0;
    for (int i = 0; i < n && placed < want; ++i) {
        InventorySlot& s = slots[i];
        if (!holdsStackable(s, id) || s.count >= MAX_STACK) continue;
        // Takes the smaller of what is still wanted and what this stack can hold.
        int take = want - placed < MAX_STACK - s.count ? want - placed : MAX_STACK - s.count;
        s.count += take;
        placed += take;
    }
    return placed;
}

// Durability fields of the stack being stored: the first item's, then the maximum for the
// rest (the next of a stack starts fresh). {0, 0} stores without durability.
struct Wear {
    int durability, maxDurability;
};

// Fills empty slots in order, up to 999 each (durable items one each), with the stack's wear.
int fillEmptySlots(InventorySlot* slots, int n, int id, int want, Wear wear = {0, 0}) {
    // For an item that is not durable, 2000 wanted fill three empty slots with 999, 999 and 2.
    // Durable ones take a slot each, so three of them with two free slots return 2.
    bool durable = isDurableItem(id);
    int perSlot = durable ? 1 : MAX_STACK;
    int placed = 0;
    for (int i = 0; i < n && placed < want; ++i) {
        if (!isSlotEmpty(slots[i])) continue;
        int take = want - placed < perSlot ? want - placed : perSlot;
        if (durable || itemMaxDurability(id) > 0) // tools, armour and the shield
            setSlot(&slots[i], id, take, wear.durability, wear.maxDurability);
        else
            setSlot(&slots[i], id, take, 0, 0);
        // Only the first slot filled gets the given wear. The parameter is a copy, so a caller
        // that goes on to a second bag has to make the same change itself.
        wear.durability = wear.maxDurability;
        placed += take;
    }
    return placed;
}

// Whether a delivery of id may top up an existing stack of it.
bool deliveryJoinsStacks(int id, InventoryDelivery delivery) {
    // Pickups may join for any item that is not durable. Crafted results join only if the item has
    // no maximum durability either; otherwise they need an empty slot.
    if (isDurableItem(id)) return false;
    // Golden tools carry no durability yet are durable items: they never join a stack.
    return delivery == DELIVERY_PICKUP || itemMaxDurability(id) <= 0;
}

InventorySlot* firstEmptySlot(InventorySlot* slots, int n) {
    for (int i = 0; i < n; ++i)
        if (isSlotEmpty(slots[i])) return &slots[i];
    return nullptr;
}

// Hotbar slots are preferred; the backpack is searched only when the hotbar has no empty slot.
InventorySlot* firstEmptyPlayerSlot() {
    InventorySlot* s = firstEmptySlot(g_Hotbar, HOTBAR_SLOTS);
    return s ? s : firstEmptySlot(g_Backpack, BACKPACK_SLOTS);
}

// The stackable rule shared by pickup and the chest-to-player transfer: hotbar stacks,
// backpack stacks, empty hotbar slots, empty backpack slots. Returns how many it placed.
int storeInPlayerSlots(int id, int want, Wear wear = {0, 0}) {
    int placed = 0;
    // A worn shield keeps a slot of its own: a stack holds a single durability.
    bool worn = wear.durability != wear.maxDurability;
    // Without wear both values are 0 and count as unworn, so plain items may merge. With 50 of 180
    // left, the merge is skipped and the item goes to an empty slot.
    if (deliveryJoinsStacks(id, DELIVERY_PICKUP) && !worn) {
        placed += mergeIntoStacks(g_Hotbar, HOTBAR_SLOTS, id, want - placed);
        placed += mergeIntoStacks(g_Backpack, BACKPACK_SLOTS, id, want - placed);
    }
    int inHotbar = fillEmptySlots(g_Hotbar, HOTBAR_SLOTS, id, want - placed, wear);
    // If the hotbar took the first item, its wear is used up and the backpack gets fresh ones. If
    // the hotbar took none, the worn item is still to come and the wear passes on unchanged.
    if (inHotbar > 0) wear.durability = wear.maxDurability;
    placed += inHotbar;
    placed += fillEmptySlots(g_Backpack, BACKPACK_SLOTS, id, want - placed, wear);
    return placed;
}

} // namespace

const char* pickupLabel(int id, float rgb[3]) {
    struct Label {
        int id;
        const char* en;
        float r, g, b;
    };
    static const Label labels[] = {
        {ITEM_SLIME_GEL, N_("Slime Gel"), 0.25f, 0.88f, 0.45f},
        {ITEM_STICK, N_("Stick"), 0.72f, 0.52f, 0.3f},
        {ITEM_ARROW, NC_("pickup", "Arrow"), 0.85f, 0.85f, 0.9f},
    };
    if (id >= 0 && id < BLOCK_COUNT) {
        for (int k = 0; k < 3; ++k) rgb[k] = g_BlockDefs[id].color[k];
        return itemNameEn(id);
    }
    for (const Label& l : labels) {
        if (l.id != id) continue;
        rgb[0] = l.r, rgb[1] = l.g, rgb[2] = l.b;
        return l.en;
    }
    rgb[0] = rgb[1] = rgb[2] = 0.9f;
    return N_("Item");
}

namespace {

// A stack that has to leave the cursor or the offhand: any empty slot, else the crafting
// delivery, else thrown at the player's feet. Nothing is ever lost.
void stowOrThrow(int id, int count, int durability, int maxDurability, const BagHolder& holder) {
    if (id == 0 || count < 1) return;
    if (deliverItemWithDurability(id, count, durability)) return;
    if (deliverCraftedItem(id, count)) return;
    throwItemOutWithWear(id, count, durability, maxDurability, holder);
}

// Equips a piece into its armour slot; returns the piece that was worn before (0 none).
int wearArmor(const ArmorDef* def, int durability, int* previousDurability) {
    // The old piece and its durability are read before they are overwritten, and the caller must
    // find a place for them. The slot index comes from the definition and is used unchecked.
    int previous = g_EquippedArmor[def->slot];
    *previousDurability = g_ArmorDurability[def->slot];
    g_EquippedArmor[def->slot] = def->id;
    // A durability of zero or less means none was recorded, so the piece starts at its full value
    // instead of being worn as broken.
    g_ArmorDurability[def->slot] = durability > 0 ? durability : def->durability;
    return previous;
}

int armorMaxDurability(int id) {
    const ArmorDef* def = getArmorDef(id);
    return def ? def->durability : 0;
}

// Needs a cursor that holds something. A left click places, merges or swaps the whole stack; a
// right click puts down a single item and does nothing on a full stack or a different item.
void clickWithCursor(InventorySlot* s, int index, bool right) {
    CursorStack& c = g_CursorHeld;
    bool sameStackable = holdsStackable(*s, c.id);
    if (!right) {
        if (isSlotEmpty(*s)) {
            setSlot(s, c.id, c.count, c.durability, c.maxDurability);
            clearCursorStack();
            pushSoundEvent(SOUND_PLACE);
        } else if (sameStackable) {
            // The slot is filled to 999 and the rest stays on the cursor: 990 in the slot and 20
            // held move 9 and leave 11.
            int moved = MAX_STACK - s->count < c.count ? MAX_STACK - s->count : c.count;
            s->count += moved;
            c.count -= moved;
            if (c.count < 1) clearCursorStack();
            pushSoundEvent(SOUND_PLACE);
        } else {
            // The copy is needed because the next line overwrites the slot. The clicked slot
            // becomes the source of the stack picked up.
            InventorySlot held = *s;
            setSlot(s, c.id, c.count, c.durability, c.maxDurability);
            setCursor(held.id, held.count, index, held.durability, held.maxDurability);
            pushSoundEvent(SOUND_CLICK);
        }
        return;
    }
    if (isSlotEmpty(*s)) {
        if (isDurableItem(c.id)) {
            setSlot(s, c.id, 1, c.durability, c.maxDurability);
            c.durability = c.maxDurability; // the next of a stack starts fresh
        } else {
            setSlot(s, c.id, 1, 0, 0);
        }
    } else if (sameStackable && s->count <= MAX_STACK - 1) {
        s->count += 1;
    } else {
        // Returns before the count is lowered, so a refused click costs no item and makes no
        // sound.
        return;
    }
    if (--c.count < 1) clearCursorStack();
    pushSoundEvent(SOUND_PLACE);
}

void equipFromSlot(InventorySlot* s, const ArmorDef* def) {
    int previousDurability = 0;
    int previous = wearArmor(def, s->durability, &previousDurability);
    if (s->count > 1) {
        // Only one piece is worn; the one taken off goes onto the (empty) cursor.
        takeOneFromSlot(s);
        if (previous) setCursor(previous, 1, -1, previousDurability, armorMaxDurability(previous));
    } else if (previous) {
        setSlot(s, previous, 1, previousDurability, armorMaxDurability(previous));
    } else {
        clearSlot(s);
    }
    pushSoundEvent(SOUND_PLACE);
    pushNoticeEvent(MSG_ARMOUR_PUT_ON, def->id);
    pushArmourEquippedEvent();
}

void clickWithEmptyCursor(InventorySlot* s, int index, bool right) {
    if (isSlotEmpty(*s)) return;
    // Armour is worn straight away with either button, so the branches below do not see it.
    if (const ArmorDef* def = getArmorDef(s->id)) {
        equipFromSlot(s, def);
        return;
    }
    if (!right) {
        setCursor(s->id, s->count, index, s->durability, s->maxDurability);
        clearSlot(s);
    } else if (isDurableItem(s->id)) {
        // Copies one item with its wear to the cursor before takeOneFromSlot resets the slot to
        // the maximum.
        setCursor(s->id, 1, index, s->durability, s->maxDurability);
        takeOneFromSlot(s);
    } else {
        // Rounds up, so the cursor gets the larger half: 5 splits into 3 held and 2 left. A single
        // item moves over entirely, and the slot is then cleared.
        int half = (s->count + 1) / 2;
        setCursor(s->id, half, index, 0, 0);
        s->count -= half;
        if (s->count < 1) clearSlot(s);
    }
    pushSoundEvent(SOUND_CLICK);
}

// How many of a stack of `count` a transfer or a throw moves: amount, or all for 0.
int partOfStack(int count, int amount) {
    // Zero, negative and oversized amounts mean the whole stack: from 10, an amount of 3 gives 3,
    // while 0 and 50 both give 10.
    return amount > 0 && amount < count ? amount : count;
}

// The end of a quick transfer: a durable item moves alone into durableTarget (none: no
// room); otherwise `moved` stackables have been stored and leave the source. When nothing
// moved the player reads `full`.
bool settleTransfer(InventorySlot* from, InventorySlot* durableTarget, int moved, MessageId full) {
    if (durableTarget) {
        setSlot(durableTarget, from->id, 1, from->durability, from->maxDurability);
        takeOneFromSlot(from);
        pushSoundEvent(SOUND_CLICK);
        return true;
    }
    if (moved == 0) {
        pushNoticeEvent(full);
        return false;
    }
    from->count -= moved;
    if (from->count < 1) clearSlot(from);
    pushSoundEvent(SOUND_CLICK);
    return true;
}

} // namespace

// Maps one number range onto two arrays, so number HOTBAR_SLOTS is the first backpack slot. Other
// numbers give null, including the -1 of a cursor without a source.
InventorySlot* getPlayerSlot(int index) {
    if (index >= 0 && index < HOTBAR_SLOTS) return &g_Hotbar[index];
    if (index >= HOTBAR_SLOTS && index < PLAYER_SLOTS) return &g_Backpack[index - HOTBAR_SLOTS];
    return nullptr;
}

void clearSlot(InventorySlot* s) {
    setSlot(s, 0, 0, 0, 0);
}
void clearCursorStack() {
    setCursor(0, 0, -1, 0, 0);
}

// Empties what is worn, held in the offhand and on the cursor too, without returning or throwing
// it. The choice of active slot is kept.
void clearInventory() {
    for (InventorySlot& s : g_Hotbar) clearSlot(&s);
    for (InventorySlot& s : g_Backpack) clearSlot(&s);
    for (int k = 0; k < 4; ++k) g_EquippedArmor[k] = g_ArmorDurability[k] = 0;
    clearSlot(&g_OffhandSlot);
    clearCursorStack();
}

// The item taken is the one that carried the wear, so callers must read the durability before
// calling this. What remains counts as unused.
void takeOneFromSlot(InventorySlot* s) {
    if (s->count > 1) {
        s->count -= 1;
        s->durability = s->maxDurability;
    } else {
        clearSlot(s);
    }
}

int addToInventory(int id, int count, const BagHolder& holder) {
    return addToInventoryWithWear(id, count, 0, 0, holder);
}

int addToInventoryWithWear(int id, int count, int durability, int maxDurability, const BagHolder& holder) {
    if (id == 0 || count < 1) return 0;
    int stored = storeInPlayerSlots(id, count, {durability, maxDurability});
    if (stored > 0) {
        float rgb[3];
        pickupLabel(id, rgb);
        spawnFloatingText({FLOAT_PICKED_UP, stored, id}, holder.x, holder.y + 1.8f, rgb[0], rgb[1], rgb[2]);
    }
    return stored;
}

// Items on the cursor, in the offhand or worn as armour are not counted. Crafting relies on this,
// as it can only consume from these slots.
int countPlayerItem(int id) {
    int total = 0;
    for (int i = 0; i < PLAYER_SLOTS; ++i) {
        const InventorySlot* s = getPlayerSlot(i);
        if (s->id == id && s->count > 0) total += s->count;
    }
    return total;
}

// Uses an empty slot only and does not look for stacks to join, so the durability cannot mix with
// another's. A durability below 1 is replaced by the item's maximum.
bool deliverItemWithDurability(int id, int count, int durability) {
    InventorySlot* s = firstEmptyPlayerSlot();
    if (!s) return false;
    int m = itemMaxDurability(id);
    setSlot(s, id, count, durability >= 1 ? durability : m, m);
    return true;
}

// Takes no count because a crafted result goes into one slot as a whole, so a single suitable slot
// is enough. For pickups it promises room for at least one item, not for a full stack.
bool inventoryHasRoomFor(int id, InventoryDelivery delivery) {
    bool joins = deliveryJoinsStacks(id, delivery);
    for (int i = 0; i < PLAYER_SLOTS; ++i) {
        const InventorySlot& s = *getPlayerSlot(i);
        if (isSlotEmpty(s) || (joins && s.id == id && s.count < MAX_STACK)) return true;
    }
    return false;
}

bool deliverCraftedItem(int id, int count) {
    int m = itemMaxDurability(id);
    bool joins = deliveryJoinsStacks(id, DELIVERY_CRAFTED);
    InventorySlot* bags[2] = {g_Hotbar, g_Backpack};
    const int sizes[2] = {HOTBAR_SLOTS, BACKPACK_SLOTS};
    // Each bag is searched fully before the next, stacks first and then empty slots. An empty
    // hotbar slot therefore wins over a matching backpack stack, unlike the pickup order. The
    // whole count goes to one place: 998 plus 4 gives a stack of 1002.
    for (int b = 0; b < 2; ++b) {
        for (int i = 0; joins && i < sizes[b]; ++i) {
            InventorySlot& s = bags[b][i];
            if (holdsStackable(s, id) && s.count < MAX_STACK) {
                s.count += count; // the one delivery allowed past 999
                return true;
            }
        }
        if (InventorySlot* e = firstEmptySlot(bags[b], sizes[b])) {
            setSlot(e, id, count, m, m);
            return true;
        }
    }
    return false;
}

void handleSlotClick(int index, bool right) {
    InventorySlot* s = getPlayerSlot(index);
    if (!s) return;
    if (cursorHolds())
        clickWithCursor(s, index, right);
    else
        clickWithEmptyCursor(s, index, right);
}

void handleArmorSlotClick(int slot, const BagHolder& holder) {
    if (slot < 0 || slot > 3) return;
    CursorStack& c = g_CursorHeld;
    if (!cursorHolds()) {
        int worn = g_EquippedArmor[slot];
        if (!worn) return;
        setCursor(worn, 1, -1, g_ArmorDurability[slot], armorMaxDurability(worn));
        g_EquippedArmor[slot] = g_ArmorDurability[slot] = 0;
        pushSoundEvent(SOUND_CLICK);
        pushNoticeEvent(MSG_ARMOUR_TAKEN_OFF, worn);
        return;
    }
    const ArmorDef* def = getArmorDef(c.id);
    if (!def || def->slot != slot) {
        pushNoticeEvent(MSG_ARMOUR_WRONG_SLOT);
        pushSoundEvent(SOUND_CLICK);
        return;
    }
    int previousDurability = 0;
    int previous = wearArmor(def, c.durability, &previousDurability);
    pushNoticeEvent(MSG_ARMOUR_EQUIPPED, def->id);
    pushSoundEvent(SOUND_PLACE);
    pushArmourEquippedEvent();
    if (c.count > 1) {
        // The cursor keeps the rest of its stack; the piece taken off finds its own place.
        c.count -= 1;
        c.durability = c.maxDurability;
        if (previous) stowOrThrow(previous, 1, previousDurability, armorMaxDurability(previous), holder);
    } else if (previous) {
        setCursor(previous, 1, -1, previousDurability, armorMaxDurability(previous));
    } else {
        clearCursorStack();
    }
}

void handleOffhandSlotClick(const BagHolder& holder) {
    CursorStack& c = g_CursorHeld;
    if (!cursorHolds()) {
        if (isSlotEmpty(g_OffhandSlot)) return;
        const InventorySlot& o = g_OffhandSlot;
        setCursor(o.id, o.count, -1, o.durability, o.maxDurability);
        clearSlot(&g_OffhandSlot);
        pushSoundEvent(SOUND_CLICK);
        pushNoticeEvent(MSG_OFFHAND_TAKEN_OFF);
        return;
    }
    bool shield = c.id == ITEM_SHIELD;
    if (!shield && c.id != BLOCK_TORCH) {
        pushNoticeEvent(MSG_OFFHAND_REFUSED);
        pushSoundEvent(SOUND_BREAK);
        return;
    }
    int durability, maxDurability;
    if (c.durability >= 1) {
        durability = c.durability;
        maxDurability = c.maxDurability >= 1 ? c.maxDurability : (shield ? 180 : 0);
    } else if (shield) {
        durability = 180;
        maxDurability = c.maxDurability >= 1 ? c.maxDurability : 180;
    } else {
        durability = 0;
        maxDurability = c.maxDurability > 0 ? c.maxDurability : 0;
    }
    InventorySlot previous = g_OffhandSlot;
    // One shield is held at a time; torches go in as a whole stack.
    int taken = shield ? 1 : c.count;
    setSlot(&g_OffhandSlot, c.id, taken, durability, maxDurability);
    if (c.count > taken) {
        c.count -= taken;
        c.durability = c.maxDurability;
        if (!isSlotEmpty(previous))
            stowOrThrow(previous.id, previous.count, previous.durability, previous.maxDurability, holder);
    } else if (!isSlotEmpty(previous)) {
        setCursor(previous.id, previous.count, -1, previous.durability, previous.maxDurability);
    } else {
        clearCursorStack();
    }
    pushSoundEvent(SOUND_PLACE);
    if (shield) {
        pushNoticeEvent(MSG_OFFHAND_SHIELD);
        pushSimpleEvent(EVENT_SHIELD_EQUIPPED, g_OffhandSlot.id, g_OffhandSlot.count);
    } else
        pushNoticeEvent(MSG_OFFHAND_TORCH);
}

bool transferPlayerToChestEx(ChestRecord* chest, InventorySlot* from, int amount) {
    if (!chest || !from || isSlotEmpty(*from)) return false;
    int capacity = chestCapacity(chest);
    if (isDurableItem(from->id))
        return settleTransfer(from, firstEmptySlot(chest->slots, capacity), 0, MSG_CHEST_FULL);
    int want = partOfStack(from->count, amount);
    int moved = mergeIntoStacks(chest->slots, capacity, from->id, want);
    moved += fillEmptySlots(chest->slots, capacity, from->id, want - moved);
    return settleTransfer(from, nullptr, moved, MSG_CHEST_FULL);
}

bool transferChestToPlayerEx(ChestRecord* chest, int chestSlot, int amount) {
    if (!chest || chestSlot < 0 || chestSlot >= chestCapacity(chest)) return false;
    InventorySlot* from = &chest->slots[chestSlot];
    if (isSlotEmpty(*from)) return false;
    if (isDurableItem(from->id)) return settleTransfer(from, firstEmptyPlayerSlot(), 0, MSG_INVENTORY_FULL);
    int moved = storeInPlayerSlots(from->id, partOfStack(from->count, amount));
    return settleTransfer(from, nullptr, moved, MSG_INVENTORY_FULL);
}

void returnCursorStack(const BagHolder& holder) {
    if (!cursorHolds()) {
        clearCursorStack();
        return;
    }
    CursorStack c = g_CursorHeld;
    clearCursorStack();
    if (InventorySlot* s = getPlayerSlot(c.sourceSlot)) {
        if (isSlotEmpty(*s)) {
            setSlot(s, c.id, c.count, c.durability, c.maxDurability);
            return;
        }
        if (holdsStackable(*s, c.id)) {
            s->count += c.count;
            return;
        }
    }
    stowOrThrow(c.id, c.count, c.durability, c.maxDurability, holder);
}

void throwItemOutWithWear(int id, int count, int durability, int maxDurability, const BagHolder& holder) {
    float dir = holder.facingRight ? 1.0f : -1.0f;
    float r = gameRand() / (float)GAME_RAND_MAX;
    float r2 = gameRand() / (float)GAME_RAND_MAX;
    spawnThrownItem(holder.x + 0.6f * dir, holder.y + 0.9f, id, count, durability, maxDurability,
                    dir * (3.5f + r), 2.2f + r2);
}

namespace {
// Throws n of a stack that carries one durability (that of its first item): the thrown
// part takes it along, and what stays starts at the maximum, as when one is taken.
void throwPartOf(int id, int* count, int* durability, int maxDurability, int n, const BagHolder& holder) {
    throwItemOutWithWear(id, n, *durability, maxDurability, holder);
    *count -= n;
    *durability = maxDurability;
}
} // namespace

void throwOutOfSlot(InventorySlot* s, int amount, const BagHolder& holder) {
    if (!s || isSlotEmpty(*s)) return;
    throwPartOf(s->id, &s->count, &s->durability, s->maxDurability, partOfStack(s->count, amount), holder);
    if (s->count < 1) clearSlot(s);
}

void throwOutOfCursor(int amount, const BagHolder& holder) {
    if (!cursorHolds()) return;
    CursorStack& c = g_CursorHeld;
    throwPartOf(c.id, &c.count, &c.durability, c.maxDurability, partOfStack(c.count, amount), holder);
    if (c.count < 1) clearCursorStack();
}

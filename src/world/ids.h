// ids.h — the one identifier space shared by blocks and items. In the grids an identifier
// is a byte; in slots and records it is an int. 0 is Air, and in a slot it means empty.
#pragma once

enum BlockId : int {
    BLOCK_AIR = 0,
    BLOCK_GRASS = 1,
    BLOCK_DIRT = 2,
    BLOCK_STONE = 3,
    BLOCK_WOOD_LOG = 4,
    BLOCK_LEAVES = 5,
    BLOCK_SAND = 6,
    BLOCK_SANDSTONE = 7,
    BLOCK_CACTUS = 8,
    BLOCK_SNOW = 9,
    BLOCK_ICE = 10,
    BLOCK_CLAY = 11,
    BLOCK_COAL_ORE = 12,
    BLOCK_IRON_ORE = 13,
    BLOCK_GOLD_ORE = 14,
    BLOCK_DIAMOND_ORE = 15,
    BLOCK_RUBY_ORE = 16,
    BLOCK_STONE_BRICK = 17,
    BLOCK_WOOD_PLANK = 18,
    BLOCK_GLASS = 19,
    BLOCK_TORCH = 20,
    BLOCK_OBSIDIAN = 21,
    BLOCK_MAGMA = 22,
    BLOCK_MOSSY_STONE = 23,
    BLOCK_MUD = 24,
    BLOCK_GLOW_SHROOM = 25,
    BLOCK_BEDROCK = 26,
    BLOCK_WORK_BENCH = 27,
    BLOCK_WOODEN_CHAIR = 28,
    BLOCK_WOODEN_TABLE = 29,
    BLOCK_DOOR = 30,
    BLOCK_BED = 31,
    BLOCK_FURNACE = 32,
    BLOCK_TREASURE_CHEST = 33,
    BLOCK_BOOKSHELF = 34,
    BLOCK_CLOCK = 35,
    BLOCK_CHANDELIER = 36,
    BLOCK_DOOR_TOP = 37,
    BLOCK_DOOR_OPEN = 38,
    BLOCK_DOOR_OPEN_TOP = 39,
    BLOCK_WOODEN_CHEST = 40,
    BLOCK_WATER = 41,
    BLOCK_COUNT = 42, // identifiers 1..41 are blocks: id > 0 && id < BLOCK_COUNT
};

enum ItemId : int {
    // Tools: pickaxe, axe, sword, shovel, each wood, stone, iron, diamond.
    ITEM_WOOD_PICKAXE = 101,
    ITEM_STONE_PICKAXE = 102,
    ITEM_IRON_PICKAXE = 103,
    ITEM_DIAMOND_PICKAXE = 104,
    ITEM_WOOD_AXE = 105,
    ITEM_STONE_AXE = 106,
    ITEM_IRON_AXE = 107,
    ITEM_DIAMOND_AXE = 108,
    ITEM_WOOD_SWORD = 109,
    ITEM_STONE_SWORD = 110,
    ITEM_IRON_SWORD = 111,
    ITEM_DIAMOND_SWORD = 112,
    ITEM_WOOD_SHOVEL = 113,
    ITEM_STONE_SHOVEL = 114,
    ITEM_IRON_SHOVEL = 115,
    ITEM_DIAMOND_SHOVEL = 116,
    ITEM_STICK = 117,
    ITEM_SLIME_GEL = 118,
    ITEM_STICKY_BOMB = 119,
    // Armour: wood, stone, iron, diamond, each helmet, chestplate, leggings, boots.
    ITEM_WOOD_HELMET = 120,
    ITEM_DIAMOND_BOOTS = 135,
    ITEM_SHIELD = 136,
    ITEM_GOLD_PICKAXE = 137,
    ITEM_GOLD_AXE = 138,
    ITEM_GOLD_SWORD = 139,
    ITEM_GOLD_SHOVEL = 140,
    ITEM_GOLD_HELMET = 141,
    ITEM_GOLD_CHESTPLATE = 142,
    ITEM_GOLD_LEGGINGS = 143,
    ITEM_GOLD_BOOTS = 144,
    ITEM_BOW = 145,
    ITEM_ARROW = 146,
    ITEM_IRON_BUCKET = 147,
    ITEM_WATER_BUCKET = 148,
    ITEM_BREAD = 149,
    ITEM_STEAK = 150,
    ITEM_APPLE = 151,
    ITEM_LAST = 151,
};

// Whether an identifier names a block (the test every subsystem uses).
constexpr bool isBlockId(int id) {
    return id > 0 && id < BLOCK_COUNT;
}

// Every stack holds at most this many (the crafting delivery alone may pass it); a lying
// stack in the world too.
constexpr int MAX_STACK = 999;

// One slot: hotbar, backpack, offhand and chest contents. count < 1 means empty. The world
// keeps them in its chests, the player in the bag (items/inventory.h).
struct InventorySlot {
    int id;
    int count;
    int durability;    // remaining; 0 for items without durability
    int maxDurability; // above 0 only when a durability-aware delivery filled the slot
};

inline bool isSlotEmpty(const InventorySlot& s) {
    return s.id == 0 || s.count < 1;
}

// items.h — what every non-block item is: the tool and armour rows (ordinary and golden),
// maximum durability, food values and the localized name of any identifier.
#pragma once

#include <cstdint>

#include "world/ids.h" // MAX_STACK

enum ToolType : int { TOOL_PICKAXE = 1, TOOL_AXE = 2, TOOL_SWORD = 3, TOOL_SHOVEL = 4 };
enum ToolTier : int { TIER_WOOD = 1, TIER_STONE = 2, TIER_IRON = 3, TIER_GOLD = 4, TIER_DIAMOND = 5 };
enum ArmorSlot : int { ARMOR_HELMET = 0, ARMOR_CHESTPLATE = 1, ARMOR_LEGGINGS = 2, ARMOR_BOOTS = 3 };

struct ToolDef {
    int id;
    int type; // ToolType
    int tier; // ToolTier
    int reserved;
    const char* nameEn; // the catalogue's identifiers of the name and the tooltip line
    const char* descEn;
    float speed;     // mining multiplier where the tool's own speed applies
    float damage;    // melee damage
    float knockback; // melee knockback factor
    float color[3];  // tint of the tool head
};

struct ArmorDef {
    int id;
    int slot; // ArmorSlot: index into g_EquippedArmor
    int tier;
    int reserved;
    const char* nameEn; // the catalogue's identifiers of the name and the tooltip line
    const char* descEn;
    float reduction; // fraction of damage absorbed while worn and not broken
    int durability;  // maximum durability
    float color[3];
    float reserved2;
};

// Eating: hunger points and saturation a food gives.
struct FoodDef {
    int id;
    int hunger;
    float saturation;
};

extern const ToolDef g_ToolDefs[16];      // 101..116 in order
extern const ToolDef g_GoldToolDefs[4];   // 137..140
extern const ArmorDef g_ArmorDefs[16];    // 120..135
extern const ArmorDef g_GoldArmorDefs[4]; // 141..144
extern const FoodDef g_FoodDefs[3];       // Bread, Steak, Apple

// The English name of any identifier (the catalogue's identifier); unknown identifiers are Air's.
const char* itemNameEn(int id);
// The durability a durability-aware delivery gives the item (0: the item never wears).
int itemMaxDurability(int id);

// Tools 101..116 and 137..140.
bool isToolId(int id);
// Armour 120..135 and 141..144.
bool isArmorId(int id);
// Tools and armour, ordinary and golden: the items that never merge into stacks.
bool isDurableItem(int id);
// The tool row of an identifier, or null when it is not a tool.
const ToolDef* getToolDef(int id);
// The armour row of an identifier, or null when it is not armour.
const ArmorDef* getArmorDef(int id);
// The food row of an identifier, or null when it cannot be eaten.
const FoodDef* getFoodDef(int id);

// items.cpp — the constant rows behind the tool, armour, food and other item identifiers.
#include "items/items.h"

#include <iterator>

#include "world/blocks.h"
#include "world/ids.h"

// clang-format off
#define WOOD_TINT {0.68f, 0.46f, 0.24f}
#define STONE_TINT {0.62f, 0.64f, 0.66f}
#define IRON_TINT {0.88f, 0.9f, 0.94f}
#define DIAMOND_TINT {0.25f, 0.9f, 0.98f}
#define GOLD_TINT {1.0f, 0.84f, 0.0f}

constexpr ToolDef g_ToolDefs[16] = {
    {101, 1, 1, 0, "Wooden Pickaxe", "木镐", "采矿工具: 开采岩石 1.2s | 矿脉 1.8s", "Mining tool: Mines stone 1.2s | ores 1.8s", 3.75f, 6, 1.0f, WOOD_TINT},
    {102, 1, 2, 0, "Stone Pickaxe", "石镐", "采矿工具: 开采岩石 0.6s | 矿脉 0.9s", "Mining tool: Mines stone 0.6s | ores 0.9s", 7.5f, 7, 1.1f, STONE_TINT},
    {103, 1, 3, 0, "Iron Pickaxe", "铁镐", "采矿工具: 开采岩石 0.35s | 矿脉 0.5s", "Mining tool: Mines stone 0.35s | ores 0.5s", 13.0f, 8, 1.2f, IRON_TINT},
    {104, 1, 5, 0, "Diamond Pickaxe", "钻石镐", "神级采矿: 开采岩石 0.2s | 黑曜石 2.5s", "Supreme tool: Mines stone 0.2s | obsidian 2.5s", 22.5f, 9, 1.4f, DIAMOND_TINT},
    {105, 2, 1, 0, "Wooden Axe", "木斧", "伐木工具: 砍伐树木与木板 0.5s", "Logging tool: Chops trees and wood in 0.5s", 4.0f, 7, 1.1f, WOOD_TINT},
    {106, 2, 2, 0, "Stone Axe", "石斧", "伐木工具: 高速砍伐树木 0.33s", "Logging tool: Chops trees and wood in 0.33s", 6.0f, 8, 1.2f, STONE_TINT},
    {107, 2, 3, 0, "Iron Axe", "铁斧", "伐木工具: 极速砍伐树木 0.2s", "Logging tool: Chops trees and wood in 0.2s", 10.0f, 10, 1.4f, IRON_TINT},
    {108, 2, 5, 0, "Diamond Axe", "钻石斧", "神级伐木: 瞬间斩断树木 0.12s", "Supreme logging: Chops wood instantly in 0.12s", 16.0f, 12, 1.8f, DIAMOND_TINT},
    {109, 3, 1, 0, "Wooden Sword", "木剑", "近战武器: 挥砍伤害 +3 | 击退 1.5x", "Melee weapon: Slash damage +3 | Knockback 1.5x", 1.0f, 8, 1.5f, WOOD_TINT},
    {110, 3, 2, 0, "Stone Sword", "石剑", "近战武器: 挥砍伤害 +6 | 击退 1.8x", "Melee weapon: Slash damage +6 | Knockback 1.8x", 1.0f, 11, 1.8f, STONE_TINT},
    {111, 3, 3, 0, "Iron Sword", "铁剑", "近战武器: 挥砍伤害 +10 | 击退 2.3x", "Melee weapon: Slash damage +10 | Knockback 2.3x", 1.0f, 15, 2.3f, IRON_TINT},
    {112, 3, 5, 0, "Diamond Sword", "钻石剑", "至尊神剑: 挥砍伤害 +15 | 巨幅击退 3.2x", "Supreme sword: Slash damage +15 | Massive knockback 3.2x", 1.0f, 20, 3.2f, DIAMOND_TINT},
    {113, 4, 1, 0, "Wooden Shovel", "木铲", "挖掘工具: 挖掘泥土与沙地 0.15s", "Excavation tool: Digs dirt and sand in 0.15s", 4.0f, 6, 1.0f, WOOD_TINT},
    {114, 4, 2, 0, "Stone Shovel", "石铲", "挖掘工具: 高速挖掘泥土 0.10s", "Excavation tool: Digs dirt and sand in 0.10s", 6.0f, 7, 1.1f, STONE_TINT},
    {115, 4, 3, 0, "Iron Shovel", "铁铲", "挖掘工具: 极速挖掘泥土 0.06s", "Excavation tool: Digs dirt and sand in 0.06s", 10.0f, 8, 1.2f, IRON_TINT},
    {116, 4, 5, 0, "Diamond Shovel", "钻石铲", "神级挖掘: 瞬间平整沙土 0.04s", "Supreme excavation: Digs dirt and sand in 0.04s", 16.0f, 9, 1.3f, DIAMOND_TINT},
};

constexpr ToolDef g_GoldToolDefs[4] = {
    {137, 1, 4, 0, "Golden Pickaxe", "金镐", "采矿工具: 极速开采岩石 0.22s | 矿脉 0.35s", "Mining tool: Ultra-fast mining 0.22s | ores 0.35s", 25.0f, 7, 1.2f, GOLD_TINT},
    {138, 2, 4, 0, "Golden Axe", "金斧", "伐木工具: 极速伐木 0.15s", "Logging tool: Ultra-fast wood chopping 0.15s", 18.0f, 9, 1.3f, GOLD_TINT},
    {139, 3, 4, 0, "Golden Sword", "金剑", "近战武器: 挥砍伤害 +8 | 击退 2.0x", "Melee weapon: Slash damage +8 | Knockback 2.0x", 1.0f, 13, 2.0f, GOLD_TINT},
    {140, 4, 4, 0, "Golden Shovel", "金铲", "挖掘工具: 极速平整沙土 0.05s", "Excavation tool: Ultra-fast digging 0.05s", 18.0f, 7, 1.1f, GOLD_TINT},
};

constexpr ArmorDef g_ArmorDefs[16] = {
    {120, 0, 1, 0, "Wooden Helmet", "木头盔", "基础防具: 伤害减免 +3% | 耐久 60", "Basic armor: Damage reduction +3% | Durability 60", 0.03f, 60, WOOD_TINT, 0},
    {121, 1, 1, 0, "Wooden Chestplate", "木胸甲", "基础防具: 伤害减免 +6% | 耐久 60", "Basic armor: Damage reduction +6% | Durability 60", 0.06f, 60, WOOD_TINT, 0},
    {122, 2, 1, 0, "Wooden Leggings", "木护腿", "基础防具: 伤害减免 +4% | 耐久 60", "Basic armor: Damage reduction +4% | Durability 60", 0.04f, 60, WOOD_TINT, 0},
    {123, 3, 1, 0, "Wooden Boots", "木靴子", "基础防具: 伤害减免 +2% | 耐久 60", "Basic armor: Damage reduction +2% | Durability 60", 0.02f, 60, WOOD_TINT, 0},
    {124, 0, 2, 0, "Stone Helmet", "石头盔", "坚固防具: 伤害减免 +5% | 耐久 130", "Sturdy armor: Damage reduction +5% | Durability 130", 0.05f, 130, STONE_TINT, 0},
    {125, 1, 2, 0, "Stone Chestplate", "石胸甲", "坚固防具: 伤害减免 +10% | 耐久 130", "Sturdy armor: Damage reduction +10% | Durability 130", 0.10f, 130, STONE_TINT, 0},
    {126, 2, 2, 0, "Stone Leggings", "石护腿", "坚固防具: 伤害减免 +7% | 耐久 130", "Sturdy armor: Damage reduction +7% | Durability 130", 0.07f, 130, STONE_TINT, 0},
    {127, 3, 2, 0, "Stone Boots", "石靴子", "坚固防具: 伤害减免 +3% | 耐久 130", "Sturdy armor: Damage reduction +3% | Durability 130", 0.03f, 130, STONE_TINT, 0},
    {128, 0, 3, 0, "Iron Helmet", "铁头盔", "重型防具: 伤害减免 +7% | 耐久 250", "Heavy armor: Damage reduction +7% | Durability 250", 0.07f, 250, IRON_TINT, 0},
    {129, 1, 3, 0, "Iron Chestplate", "铁胸甲", "重型防具: 伤害减免 +16% | 耐久 250", "Heavy armor: Damage reduction +16% | Durability 250", 0.16f, 250, IRON_TINT, 0},
    {130, 2, 3, 0, "Iron Leggings", "铁护腿", "重型防具: 伤害减免 +10% | 耐久 250", "Heavy armor: Damage reduction +10% | Durability 250", 0.10f, 250, IRON_TINT, 0},
    {131, 3, 3, 0, "Iron Boots", "铁靴子", "重型防具: 伤害减免 +5% | 耐久 250", "Heavy armor: Damage reduction +5% | Durability 250", 0.05f, 250, IRON_TINT, 0},
    {132, 0, 5, 0, "Diamond Helmet", "钻石头盔", "至尊防具: 伤害减免 +11% | 耐久 1560", "Supreme armor: Damage reduction +11% | Durability 1560", 0.11f, 1560, DIAMOND_TINT, 0},
    {133, 1, 5, 0, "Diamond Chestplate", "钻石胸甲", "至尊防具: 伤害减免 +25% | 耐久 1560", "Supreme armor: Damage reduction +25% | Durability 1560", 0.25f, 1560, DIAMOND_TINT, 0},
    {134, 2, 5, 0, "Diamond Leggings", "钻石护腿", "至尊防具: 伤害减免 +14% | 耐久 1560", "Supreme armor: Damage reduction +14% | Durability 1560", 0.14f, 1560, DIAMOND_TINT, 0},
    {135, 3, 5, 0, "Diamond Boots", "钻石靴子", "至尊防具: 伤害减免 +8% | 耐久 1560", "Supreme armor: Damage reduction +8% | Durability 1560", 0.08f, 1560, DIAMOND_TINT, 0},
};

constexpr ArmorDef g_GoldArmorDefs[4] = {
    {141, 0, 4, 0, "Golden Helmet", "金头盔", "贵重防具: 伤害减免 +6% | 耐久 110", "Noble armor: Damage reduction +6% | Durability 110", 0.06f, 110, GOLD_TINT, 0},
    {142, 1, 4, 0, "Golden Chestplate", "金胸甲", "贵重防具: 伤害减免 +14% | 耐久 110", "Noble armor: Damage reduction +14% | Durability 110", 0.14f, 110, GOLD_TINT, 0},
    {143, 2, 4, 0, "Golden Leggings", "金护腿", "贵重防具: 伤害减免 +9% | 耐久 110", "Noble armor: Damage reduction +9% | Durability 110", 0.09f, 110, GOLD_TINT, 0},
    {144, 3, 4, 0, "Golden Boots", "金靴子", "贵重防具: 伤害减免 +4% | 耐久 110", "Noble armor: Damage reduction +4% | Durability 110", 0.04f, 110, GOLD_TINT, 0},
};
// clang-format on

const FoodDef g_FoodDefs[3] = {
    {ITEM_BREAD, 5, 6.0f},
    {ITEM_STEAK, 8, 12.8f},
    {ITEM_APPLE, 4, 2.4f},
};

namespace {

struct ItemName {
    int id;
    const char* nameEn;
    const char* nameZh;
};

// The items that are neither blocks, tools nor armour.
const ItemName s_OtherItemNames[] = {
    {ITEM_STICK, "Stick", "木棍"},
    {ITEM_SLIME_GEL, "Slime Gel", "史莱姆凝胶"},
    {ITEM_STICKY_BOMB, "Sticky Bomb", "粘性炸弹"},
    {ITEM_SHIELD, "Shield", "盾牌"},
    {ITEM_BOW, "Bow", "弓"},
    {ITEM_ARROW, "Arrow", "箭"},
    {ITEM_IRON_BUCKET, "Iron Bucket", "铁桶"},
    {ITEM_WATER_BUCKET, "Water Bucket", "水桶"},
    {ITEM_BREAD, "Bread", "面包"},
    {ITEM_STEAK, "Steak", "牛排"},
    {ITEM_APPLE, "Apple", "苹果"},
};

// Ordinary tools wear by tier; the golden tier (4) never wears.
int toolDurabilityOfTier(int tier) {
    switch (tier) {
        case TIER_WOOD: return 60;
        case TIER_STONE: return 130;
        case TIER_IRON: return 250;
        case TIER_DIAMOND: return 1560;
        default: return 0;
    }
}

} // namespace

bool isToolId(int id) {
    return (id >= 101 && id <= 116) || (id >= 137 && id <= 140);
}
bool isArmorId(int id) {
    return (id >= 120 && id <= 135) || (id >= 141 && id <= 144);
}
bool isDurableItem(int id) {
    return isToolId(id) || isArmorId(id);
}

namespace {
// Each table indexed by identifier holds one row per identifier of its range, in order.
template <typename Def, int N> constexpr bool rowsInPlace(const Def (&rows)[N], int first) {
    for (int i = 0; i < N; ++i)
        if (rows[i].id != first + i) return false;
    return true;
}
} // namespace
static_assert(rowsInPlace(g_ToolDefs, ITEM_WOOD_PICKAXE) &&
                  std::size(g_ToolDefs) == ITEM_DIAMOND_SHOVEL - 100,
              "a tool row is missing or misplaced");
static_assert(rowsInPlace(g_GoldToolDefs, ITEM_GOLD_PICKAXE), "a golden tool row is missing or misplaced");
static_assert(rowsInPlace(g_ArmorDefs, ITEM_WOOD_HELMET) &&
                  std::size(g_ArmorDefs) == ITEM_DIAMOND_BOOTS - 119,
              "an armour row is missing or misplaced");
static_assert(rowsInPlace(g_GoldArmorDefs, ITEM_GOLD_HELMET), "a golden armour row is missing or misplaced");

const ToolDef* getToolDef(int id) {
    if (id >= 101 && id <= 116) return &g_ToolDefs[id - 101];
    if (id >= 137 && id <= 140) return &g_GoldToolDefs[id - 137];
    return nullptr;
}

const ArmorDef* getArmorDef(int id) {
    if (id >= 120 && id <= 135) return &g_ArmorDefs[id - 120];
    if (id >= 141 && id <= 144) return &g_GoldArmorDefs[id - 141];
    return nullptr;
}

const FoodDef* getFoodDef(int id) {
    for (const FoodDef& f : g_FoodDefs)
        if (f.id == id) return &f;
    return nullptr;
}

NamePair itemNames(int id) {
    if (id >= 0 && id < BLOCK_COUNT) return {g_BlockDefs[id].nameEn, g_BlockDefs[id].nameZh};
    if (const ToolDef* t = getToolDef(id)) return {t->nameEn, t->nameZh};
    if (const ArmorDef* a = getArmorDef(id)) return {a->nameEn, a->nameZh};
    for (const ItemName& n : s_OtherItemNames)
        if (n.id == id) return {n.nameEn, n.nameZh};
    return {g_BlockDefs[BLOCK_AIR].nameEn, g_BlockDefs[BLOCK_AIR].nameZh};
}

int itemMaxDurability(int id) {
    if (id >= 101 && id <= 116) return toolDurabilityOfTier(g_ToolDefs[id - 101].tier);
    if (const ArmorDef* a = getArmorDef(id)) return a->durability;
    if (id == ITEM_SHIELD) return 180;
    return 0; // golden tools and everything else
}

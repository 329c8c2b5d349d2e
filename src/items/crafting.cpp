// crafting.cpp — the 59 recipes, the near-a-workbench and ingredient tests, and one craft.
#include "items/crafting.h"

#include <cstdio>
#include <cstring>

#include "core/app_state.h"
#include "core/events.h"
#include "items/inventory.h"
#include "items/items.h"
#include "world/effects.h"
#include "core/events.h"
#include "world/blocks.h"
#include "world/ids.h"

int g_CraftingActiveCategory = 0;

// clang-format off
#define ONE(a, n) 1, {{a, n}, {0, 0}, {0, 0}}
#define TWO(a, n, b, m) 2, {{a, n}, {b, m}, {0, 0}}
#define THREE(a, n, b, m, c, k) 3, {{a, n}, {b, m}, {c, k}}
const Recipe g_Recipes[RECIPE_COUNT] = {
    {1, "Wood Planks", "木板", "BLOCKS", "Basic building & crafting lumber.", "基础建筑与合成材料。", 18, 4, ONE(4, 1), 0},
    {2, "Sticks", "木棍", "MATERIALS", "Handles for tools & torches.", "工具手柄与火把材料。", 117, 4, ONE(18, 2), 0},
    {3, "Wooden Pickaxe", "木镐", "TOOLS", "Mining Tool (Stone & Coal)", "采矿工具 (可开采岩石/煤矿)", 101, 1, TWO(18, 3, 117, 2), 0},
    {4, "Wooden Axe", "木斧", "TOOLS", "Logging Tool (Tree Chopping)", "伐木工具 (加速砍伐树木)", 105, 1, TWO(18, 3, 117, 2), 0},
    {5, "Wooden Sword", "木剑", "EQUIPMENT", "Wooden Sword (+3 Atk | 1.5x Knockback)", "木剑 (+3 攻击 | 1.5x 击退)", 109, 1, TWO(18, 2, 117, 1), 0},
    {6, "Wooden Shovel", "木铲", "TOOLS", "Digging Tool (Dirt & Sand)", "挖掘工具 (挖掘泥土/沙子)", 113, 1, TWO(18, 1, 117, 2), 0},
    {7, "Stone Pickaxe", "石镐", "TOOLS", "Stone Pickaxe (Mines Iron Ore)", "石镐 (采矿工具 | 可开采铁矿)", 102, 1, TWO(3, 3, 117, 2), 1},
    {8, "Stone Axe", "石斧", "TOOLS", "Stone Axe (Fast Logging)", "石斧 (伐木工具 | 高效砍树)", 106, 1, TWO(3, 3, 117, 2), 1},
    {9, "Stone Sword", "石剑", "EQUIPMENT", "Stone Sword (+6 Atk | 1.8x Knockback)", "石剑 (+6 攻击 | 1.8x 击退)", 110, 1, TWO(3, 2, 117, 1), 1},
    {10, "Iron Pickaxe", "铁镐", "TOOLS", "Iron Pickaxe (Mines Gold & Diamond)", "铁镐 (采矿工具 | 可开采金矿与钻石)", 103, 1, TWO(13, 3, 117, 2), 1},
    {11, "Iron Axe", "铁斧", "TOOLS", "Iron Axe (Heavy Logging)", "铁斧 (伐木工具 | 强效伐木)", 107, 1, TWO(13, 3, 117, 2), 1},
    {12, "Iron Sword", "铁剑", "EQUIPMENT", "Iron Sword (+10 Atk | 2.3x Knockback)", "铁剑 (+10 攻击 | 2.3x 击退)", 111, 1, TWO(13, 2, 117, 1), 1},
    {13, "Diamond Pickaxe", "钻石镐", "TOOLS", "Diamond Pickaxe (Mines Obsidian)", "钻石镐 (神级采矿 | 极速开采黑曜石)", 104, 1, TWO(15, 3, 117, 2), 1},
    {14, "Diamond Sword", "钻石剑", "EQUIPMENT", "Diamond Sword (+15 Atk | 3.2x Knockback)", "钻石剑 (+15 攻击 | 3.2x 击退)", 112, 1, TWO(15, 2, 117, 1), 1},
    {15, "Torches", "火把", "SUPPLIES", "Light Source (Coal Torch)", "照明火把 (煤炭制作 | 驱散黑暗)", 20, 4, TWO(12, 1, 117, 1), 0},
    {16, "Torches", "火把", "SUPPLIES", "Light Source (Gel Torch)", "照明火把 (凝胶制作 | 驱散黑暗)", 20, 4, TWO(118, 1, 117, 1), 0},
    {17, "Stone Bricks", "石砖", "BLOCKS", "Building Block (Stone Bricks)", "建筑石砖 (坚固防爆结构)", 17, 4, ONE(3, 4), 1},
    {18, "Glass", "玻璃", "BLOCKS", "Building Block (Glass)", "建筑方块 (采光透明玻璃)", 19, 1, ONE(6, 1), 1},
    {19, "Sticky Bomb", "粘性炸弹", "SUPPLIES", "Explosive (Slimeball + Coal -> 2 Sticky Bombs)", "粘性炸弹 (墙面粘附爆破)", 119, 2, TWO(118, 1, 12, 1), 1},
    {20, "Work Bench", "工作台", "FACILITIES", "Workbench (Unlocks Crafting)", "工作台 (解锁高级合成制作)", 27, 1, ONE(18, 4), 0},
    {21, "Wooden Chair", "木椅", "FACILITIES", "Furniture (Wooden Chair)", "室内家具 (舒适木椅)", 28, 1, ONE(18, 4), 1},
    {22, "Wooden Table", "木桌", "FACILITIES", "Furniture (Wooden Table)", "室内家具 (四角木桌)", 29, 1, TWO(18, 4, 117, 2), 1},
    {23, "Wooden Door", "木门", "FACILITIES", "Facility (Wooden Door)", "建筑设施 (阻挡敌对怪物)", 30, 1, ONE(18, 6), 1},
    {24, "Bed", "舒适木床", "FACILITIES", "Facility (Bed)", "生存设施 (跳过危险黑夜)", 31, 1, TWO(18, 5, 118, 3), 1},
    {25, "Furnace", "石制熔炉", "FACILITIES", "Facility (Smelting Furnace)", "冶炼设施 (熔炼矿石与金属)", 32, 1, TWO(3, 8, 12, 2), 1},
    {26, "Treasure Chest", "大藏宝箱", "FACILITIES", "Storage (Treasure Chest)", "储物设施 (大容量藏宝箱)", 33, 1, TWO(18, 8, 13, 2), 1},
    {27, "Bookshelf", "精装书架", "FACILITIES", "Decor (Bookshelf)", "室内装饰 (精装魔法书架)", 34, 1, TWO(18, 6, 117, 2), 1},
    {28, "Clock", "古典摆钟", "FACILITIES", "Clock (World Time)", "实用摆钟 (显示世界时辰)", 35, 1, TWO(18, 6, 14, 1), 1},
    {29, "Chandelier", "铁艺吊灯", "FACILITIES", "Lighting (Chandelier)", "铁艺吊灯 (四支温润长燃蜡烛)", 36, 1, TWO(20, 4, 13, 2), 1},
    {30, "Wooden Helmet", "木头盔", "EQUIPMENT", "Wooden Helmet (+3% Def | Durability 60)", "木头盔 (+3% 防御 | 耐久 60)", 120, 1, ONE(18, 5), 1},
    {31, "Wooden Chestplate", "木胸甲", "EQUIPMENT", "Wooden Chest (+6% Def | Durability 60)", "木胸甲 (+6% 防御 | 耐久 60)", 121, 1, ONE(18, 8), 1},
    {32, "Wooden Leggings", "木护腿", "EQUIPMENT", "Wooden Legs (+4% Def | Durability 60)", "木护腿 (+4% 防御 | 耐久 60)", 122, 1, ONE(18, 7), 1},
    {33, "Wooden Boots", "木靴子", "EQUIPMENT", "Wooden Boots (+2% Def | Durability 60)", "木靴子 (+2% 防御 | 耐久 60)", 123, 1, ONE(18, 4), 1},
    {34, "Stone Helmet", "石头盔", "EQUIPMENT", "Stone Helmet (+6% Def | Durability 130)", "石头盔 (+6% 防御 | 耐久 130)", 124, 1, ONE(3, 5), 1},
    {35, "Stone Chestplate", "石胸甲", "EQUIPMENT", "Stone Chest (+12% Def | Durability 130)", "石胸甲 (+12% 防御 | 耐久 130)", 125, 1, ONE(3, 8), 1},
    {36, "Stone Leggings", "石护腿", "EQUIPMENT", "Stone Legs (+8% Def | Durability 130)", "石护腿 (+8% 防御 | 耐久 130)", 126, 1, ONE(3, 7), 1},
    {37, "Stone Boots", "石靴子", "EQUIPMENT", "Stone Boots (+4% Def | Durability 130)", "石靴子 (+4% 防御 | 耐久 130)", 127, 1, ONE(3, 4), 1},
    {38, "Iron Helmet", "铁头盔", "EQUIPMENT", "Iron Helmet (+7% Def | Durability 250)", "铁头盔 (+7% 防御 | 耐久 250)", 128, 1, ONE(13, 5), 1},
    {39, "Iron Chestplate", "铁胸甲", "EQUIPMENT", "Iron Chest (+16% Def | Durability 250)", "铁胸甲 (+16% 防御 | 耐久 250)", 129, 1, ONE(13, 8), 1},
    {40, "Iron Leggings", "铁护腿", "EQUIPMENT", "Iron Legs (+10% Def | Durability 250)", "铁护腿 (+10% 防御 | 耐久 250)", 130, 1, ONE(13, 7), 1},
    {41, "Iron Boots", "铁靴子", "EQUIPMENT", "Iron Boots (+5% Def | Durability 250)", "铁靴子 (+5% 防御 | 耐久 250)", 131, 1, ONE(13, 4), 1},
    {42, "Diamond Helmet", "钻石头盔", "EQUIPMENT", "Diamond Helmet (+11% Def | Durability 1560)", "钻石头盔 (+11% 防御 | 耐久 1560)", 132, 1, ONE(15, 5), 1},
    {43, "Diamond Chestplate", "钻石胸甲", "EQUIPMENT", "Diamond Chest (+25% Def | Durability 1560)", "钻石胸甲 (+25% 防御 | 耐久 1560)", 133, 1, ONE(15, 8), 1},
    {44, "Diamond Leggings", "钻石护腿", "EQUIPMENT", "Diamond Legs (+14% Def | Durability 1560)", "钻石护腿 (+14% 防御 | 耐久 1560)", 134, 1, ONE(15, 7), 1},
    {45, "Diamond Boots", "钻石靴子", "EQUIPMENT", "Diamond Boots (+8% Def | Durability 1560)", "钻石靴子 (+8% 防御 | 耐久 1560)", 135, 1, ONE(15, 4), 1},
    {46, "Wooden Chest", "木箱子", "FACILITIES", "Wooden Chest (10 Storage Slots)", "木箱子 (10格储物空间)", 40, 1, ONE(18, 8), 0},
    {47, "Shield", "盾牌", "EQUIPMENT", "Shield (+15% Def | Durability 180)", "盾牌 (+15% 防御 | 耐久 180)", 136, 1, TWO(18, 6, 13, 1), 1},
    {48, "Golden Pickaxe", "金镐", "TOOLS", "Ultra-Fast Mining Tool (0.22s Stone | 0.35s Ore)", "极速采矿工具 (0.22s 开采岩石/矿脉)", 137, 1, TWO(14, 3, 117, 2), 1},
    {49, "Golden Axe", "金斧", "TOOLS", "Ultra-Fast Logging Axe (0.15s Wood)", "极速伐木工具 (0.15s 斩断木材)", 138, 1, TWO(14, 3, 117, 2), 1},
    {50, "Golden Sword", "金剑", "EQUIPMENT", "Melee Weapon (+8 Damage | Knockback 2.0x)", "近战武器 (+8 挥砍伤害 | 2.0x 击退)", 139, 1, TWO(14, 2, 117, 1), 1},
    {51, "Golden Shovel", "金铲", "TOOLS", "Ultra-Fast Excavation Shovel (0.05s Sand/Dirt)", "极速挖掘工具 (0.05s 平整沙土)", 140, 1, TWO(14, 1, 117, 2), 1},
    {52, "Golden Helmet", "金头盔", "EQUIPMENT", "Noble Gold Helmet (+6% Def | Durability 110)", "贵重金头盔 (+6% 防御 | 耐久 110)", 141, 1, ONE(14, 5), 1},
    {53, "Golden Chestplate", "金胸甲", "EQUIPMENT", "Noble Gold Chestplate (+14% Def | Durability 110)", "贵重金胸甲 (+14% 防御 | 耐久 110)", 142, 1, ONE(14, 8), 1},
    {54, "Golden Leggings", "金护腿", "EQUIPMENT", "Noble Gold Leggings (+9% Def | Durability 110)", "贵重金护腿 (+9% 防御 | 耐久 110)", 143, 1, ONE(14, 7), 1},
    {55, "Golden Boots", "金靴子", "EQUIPMENT", "Noble Gold Boots (+4% Def | Durability 110)", "贵重金靴子 (+4% 防御 | 耐久 110)", 144, 1, ONE(14, 4), 1},
    {56, "Bow", "弓", "EQUIPMENT", "Ranged Weapon (Shoots high-velocity arrows)", "远程武器 (需消耗箭矢射击目标)", 145, 1, TWO(117, 3, 118, 3), 1},
    {57, "Arrows", "箭", "EQUIPMENT", "Ranged Ammunition (Pack of 4 Arrows)", "远程箭矢 (一组4支)", 146, 4, THREE(13, 1, 117, 1, 118, 1), 0},
    {58, "Iron Bucket", "铁桶", "TOOLS", "Liquid Container (Collects water blocks)", "液体容器 (可用于盛装与放置水)", 147, 1, ONE(13, 3), 1},
    {59, "Bread", "面包", "MATERIALS", "Hearty Food (+5 Hunger | +6.0 Saturation)", "饱腹食物 (+5 饱食度 | +6.0 饱和度)", 149, 1, ONE(18, 3), 0},
};
#undef ONE
#undef TWO
#undef THREE
// clang-format on

namespace {

const char* const s_CategoryKeywords[6] = {"TOOLS",      "EQUIPMENT", "BLOCKS",
                                           "FACILITIES", "SUPPLIES",  "MATERIALS"};

const Recipe* recipeOf(int recipe) {
    return recipe >= 1 && recipe <= RECIPE_COUNT ? &g_Recipes[recipe - 1] : nullptr;
}

int floorToInt(float v) {
    int i = (int)v;
    return (float)i > v ? i - 1 : i;
}

// Takes n of item, backpack first, then hotbar.
void consumeIngredient(int item, int n) {
    for (int pass = 0; pass < 2 && n > 0; ++pass) {
        InventorySlot* slots = pass == 0 ? g_Backpack : g_Hotbar;
        int size = pass == 0 ? BACKPACK_SLOTS : HOTBAR_SLOTS;
        for (int i = 0; i < size && n > 0; ++i) {
            InventorySlot& s = slots[i];
            if (s.id != item || s.count < 1) continue;
            int take = s.count < n ? s.count : n;
            s.count -= take;
            n -= take;
            if (s.count == 0) s.id = 0;
        }
    }
}

} // namespace

int getFilteredRecipeIndices(int out[RECIPE_COUNT]) {
    int category = g_CraftingActiveCategory;
    const char* keyword = category >= 1 && category <= 6 ? s_CategoryKeywords[category - 1] : nullptr;
    int n = 0;
    for (int i = 0; i < RECIPE_COUNT; ++i)
        if (!keyword || std::strcmp(g_Recipes[i].category, keyword) == 0) out[n++] = i;
    return n;
}

bool isCraftingStationNear(const BagHolder& holder) {
    int px = floorToInt(holder.x), py = floorToInt(holder.y);
    for (int cx = px - 4; cx <= px + 4; ++cx) {
        for (int cy = py - 4; cy <= py + 4; ++cy) {
            uint8_t b = getFrontBlock(cx, cy); // Air outside the world
            if (b == BLOCK_WORK_BENCH || b == BLOCK_FURNACE) return true;
        }
    }
    return false;
}

bool hasRecipeIngredients(int recipe) {
    const Recipe* r = recipeOf(recipe);
    if (!r) return false;
    for (int k = 0; k < r->ingredientCount; ++k)
        if (countPlayerItem(r->ingredients[k].id) < r->ingredients[k].count) return false;
    return true;
}

bool canCraftRecipe(int recipe, bool free, const BagHolder& holder) {
    if (free) return true;
    const Recipe* r = recipeOf(recipe);
    if (!r) return false;
    if (r->needsWorkbench && !isCraftingStationNear(holder)) return false;
    return hasRecipeIngredients(recipe);
}

namespace {
// The message of one craft, as banner and floating text.
void reportCrafted(const Recipe* r, int count, const BagHolder& holder) {
    int recipe = int(r - g_Recipes) + 1;
    spawnFloatingText({FLOAT_CRAFTED, count, recipe}, holder.x, holder.y + 1.8f, 0.35f, 1.0f, 0.45f);
    pushNoticeEvent(MSG_CRAFTED, recipe, count);
}
} // namespace

bool craftRecipe(int recipe, const BagHolder& holder) {
    const Recipe* r = recipeOf(recipe);
    if (!r) return false;
    bool survival = g_CurrentMode != 1;
    InventorySlot hotbar[HOTBAR_SLOTS], backpack[BACKPACK_SLOTS];
    if (survival) {
        if (!canCraftRecipe(recipe, false, holder)) {
            if (r->needsWorkbench && !isCraftingStationNear(holder))
                pushNoticeEvent(MSG_CRAFT_NEEDS_BENCH);
            else
                pushNoticeEvent(MSG_CRAFT_MISSING);
            return false;
        }
        // Keep the bag as it was, so a result with no room costs nothing.
        std::memcpy(hotbar, g_Hotbar, sizeof hotbar);
        std::memcpy(backpack, g_Backpack, sizeof backpack);
        for (int k = 0; k < r->ingredientCount; ++k)
            consumeIngredient(r->ingredients[k].id, r->ingredients[k].count);
    }
    // Asked after the ingredients are gone, so the slots they empty count as room.
    if (!inventoryHasRoomFor(r->outputId, DELIVERY_CRAFTED)) {
        if (survival) {
            std::memcpy(g_Hotbar, hotbar, sizeof hotbar);
            std::memcpy(g_Backpack, backpack, sizeof backpack);
        }
        pushNoticeEvent(MSG_CRAFT_NO_ROOM);
        return false;
    }
    deliverCraftedItem(r->outputId, r->outputCount);
    pushSimpleEvent(EVENT_CRAFT_FANFARE, 0);
    reportCrafted(r, r->outputCount, holder);
    return true;
}

int craftRecipeRepeatedly(int recipe, int times, const BagHolder& holder) {
    int made = 0;
    while (made < times && craftRecipe(recipe, holder)) ++made;
    if (made > 0 && made < times) {
        // The last message was the failure that ended the batch; the floating texts of
        // each craft stay, the banner tells the whole.
        pushNoticeEvent(MSG_CRAFTED, recipe, made * recipeOf(recipe)->outputCount);
    }
    return made;
}

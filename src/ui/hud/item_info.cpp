// item_info.cpp — the item information panel: which row of texts a held thing takes, its
// value line, and the fading panel above the active hotbar slot.
#include "ui/hud/item_info.h"
#include "locale/names.h"

#include "items/items.h"
#include "locale/language.h"
#include "text/text.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/widgets.h"
#include "world/blocks.h"

#include <algorithm>
#include <cstdio>

namespace {

struct Bilingual {
    const char* en;
    const char* zh;
    const char* get() const { return tr(en, zh); }
};

// Category lines of the rows that name a kind of thing.
const Bilingual TOOL_CATEGORIES[4] = {
    {"[Tool] Mining Pickaxe", "【开采工具】 矿工镐 (开采岩石/矿脉)"},
    {"[Tool] Logging Axe", "【伐木工具】 伐木斧 (砍伐树木/木材)"},
    {"[Weapon] Melee Sword", "【近战武器】 锋利战剑"},
    {"[Tool] Excavation Shovel", "【挖掘工具】 工兵铲 (挖掘泥土/沙石)"},
};
const Bilingual ARMOR_CATEGORIES[4] = {
    {"[Armor] Helmet (Equip in E)", "【防具装备】 头部盔甲 (按E装备)"},
    {"[Armor] Chestplate (Equip in E)", "【防具装备】 护胸板甲 (按E装备)"},
    {"[Armor] Leggings (Equip in E)", "【防具装备】 腿部护甲 (按E装备)"},
    {"[Armor] Boots (Equip in E)", "【防具装备】 战靴胫甲 (按E装备)"},
};

const Bilingual DURABILITY = {"Durability", "耐久度"};
const Bilingual HARDNESS = {"Hardness", "方块硬度"};
const Bilingual YES = {"Yes", "是"}, NO = {"No", "否"};

bool isDoor(int id) {
    return id == BLOCK_DOOR || id == BLOCK_DOOR_TOP || id == BLOCK_DOOR_OPEN || id == BLOCK_DOOR_OPEN_TOP;
}
bool isFurniture(int id) {
    return id == BLOCK_WOODEN_CHAIR || id == BLOCK_WOODEN_TABLE || id == BLOCK_BED ||
           (id >= BLOCK_TREASURE_CHEST && id <= BLOCK_CHANDELIER);
}
bool isOre(int id) {
    return id >= BLOCK_COAL_ORE && id <= BLOCK_RUBY_ORE;
}
const char* yesNo(bool v) {
    return v ? YES.get() : NO.get();
}

// Tools, golden tools and armour show no count in their title.
bool titleHasNoCount(int id) {
    return isToolId(id) || isArmorId(id);
}

void writeTitle(const InventorySlot& stack, int slot, ItemInfoText* out) {
    int number = slot + 1;
    if (isSlotEmpty(stack)) {
        std::snprintf(out->title, sizeof out->title, "[%d] %s", number, tr("Bare Hands / Empty Slot"));
        return;
    }
    const char* name = isBlockId(stack.id) ? tr(g_BlockDefs[stack.id].nameEn, g_BlockDefs[stack.id].nameZh)
                                           : getItemLocalizedName(stack.id);
    if (titleHasNoCount(stack.id))
        std::snprintf(out->title, sizeof out->title, "[%d] %s", number, name);
    else
        std::snprintf(out->title, sizeof out->title, "[%d] %s  x%d", number, name, stack.count);
}

void setCategory(ItemInfoText* out, const char* en, const char* zh) {
    std::snprintf(out->category, sizeof out->category, "%s", tr(en, zh));
}

// The block rows: doors, stations, furniture, lights, ores, other blocks. False for
// anything that is not a block.
bool describeBlock(const InventorySlot& stack, ItemInfoText* out) {
    const int id = stack.id;
    if (!isBlockId(id)) return false;
    const BlockDef& block = g_BlockDefs[id];
    char* v = out->value;
    const size_t n = sizeof out->value;
    if (isDoor(id)) {
        setCategory(out, "[Furniture] 2-Block Door (R-Click Toggle)", "【功能设施】 双格木门 (右键开/关门)");
        std::snprintf(v, n, "%s: 2.0x1.0  |  %s: %s", tr("Block Size"), tr("Passage"),
                      block.solid ? tr("Closed (Solid)") : tr("Open (Passable)"));
    } else if (id == BLOCK_WORK_BENCH) {
        setCategory(out, "[Station] Workbench (R-Click Craft)", "【合成站】 工作台 (右键直接进入合成)");
        std::snprintf(v, n, "%s: 2.0  |  %s", HARDNESS.get(), tr("Unlocks Advanced Recipes"));
    } else if (id == BLOCK_FURNACE) {
        setCategory(out, "[Station] Furnace (R-Click Craft)", "【合成站】 石制熔炉 (右键直接进入合成)");
        std::snprintf(v, n, "%s: 6.0  |  %s", HARDNESS.get(), tr("Smelting & Metalworking"));
    } else if (isFurniture(id)) {
        setCategory(out, "[Furniture] Shelter Decor", "【功能家具】 庇护所设施");
        std::snprintf(v, n, "%s: %.1f  |  %s: %s", HARDNESS.get(), block.hardness, trc("furniture", "Solid"),
                      yesNo(block.solid));
    } else if (id == BLOCK_TORCH || id == BLOCK_GLOW_SHROOM) {
        setCategory(out, "[Lighting] Dynamic Light", "【照明设施】 动态光源");
        std::snprintf(v, n, "%s: %.1f  |  %s", tr("Light Intensity"), 1.0, tr("Provides Wide Illumination"));
    } else if (isOre(id)) {
        setCategory(out, "[Mineral] Ore Deposit", "【矿脉资源】 贵重矿石");
        std::snprintf(v, n, "%s: %.1f (需镐开采)  |  %s: %d", HARDNESS.get(), block.hardness, tr("Count"),
                      stack.count);
    } else {
        setCategory(out, "[Block] Building Material", "【建筑方块】 基础建材");
        std::snprintf(v, n, "%s: %.1f  |  %s: %s  |  %s: %d", tr("Hardness"), block.hardness, tr("Solid"),
                      yesNo(block.solid), tr("Count"), stack.count);
    }
    return true;
}

} // namespace

void describeHeldItem(const InventorySlot& stack, int slot, ItemInfoText* out) {
    writeTitle(stack, slot, out);
    char* v = out->value;
    const size_t n = sizeof out->value;
    const int id = stack.id;
    if (isSlotEmpty(stack)) {
        setCategory(out, "[No Item Selected]", "【当前未装备任何道具】");
        std::snprintf(v, n, "%s: 5.0  |  %s: 1.0x", tr("Fist Damage"), tr("Knockback"));
    } else if (const ToolDef* tool = getToolDef(id)) {
        int kind = std::clamp(tool->type, int(TOOL_PICKAXE), int(TOOL_SHOVEL)) - 1;
        std::snprintf(out->category, sizeof out->category, "%s", TOOL_CATEGORIES[kind].get());
        std::snprintf(v, n, "%s: %.1f  |  %s: %d / %d", tr("Attack"), tool->damage, DURABILITY.get(),
                      stack.durability, stack.maxDurability);
    } else if (const ArmorDef* armor = getArmorDef(id)) {
        int piece = std::clamp(armor->slot, 0, 3);
        std::snprintf(out->category, sizeof out->category, "%s", ARMOR_CATEGORIES[piece].get());
        std::snprintf(v, n, "%s: +%.0f%%  |  %s: %d / %d", tr("Defense"), armor->reduction * 100.0f,
                      DURABILITY.get(), stack.durability, stack.maxDurability);
    } else if (id == ITEM_STICKY_BOMB) {
        setCategory(out, "[Consumable] Thrown Explosive", "【投掷消耗品】 炸药武器");
        std::snprintf(v, n, "%s: 50.0  |  %s: %d", tr("Explosion Dmg"), trc("carried", "Count"), stack.count);
    } else if (id == ITEM_STICK || id == ITEM_SLIME_GEL) {
        setCategory(out, "[Resource] Crafting Material", "【基础资源】 合成原料");
        std::snprintf(v, n, "%s: %d  |  %s", tr("Stack Count"), stack.count,
                      tr("For Tools, Weapons & Torches"));
    } else if (!describeBlock(stack, out)) {
        setCategory(out, "[Item] General", "【通用物品】");
        std::snprintf(v, n, "%s: %d", trc("stack", "Count"), stack.count);
    }
}

ItemInfoRect itemInfoPanelRect(int windowW, int windowH, float s, int slot, float width) {
    float W = float(windowW), H = float(windowH);
    float cx = W / 2 - 232 * s + 58 * s * slot;
    float w = std::max(340 * s, width);
    float x = std::max(cx - 170 * s, 15 * s);
    if (x + w > W - 15 * s) x = W - 15 * s - w;
    return {x, H - 142 * s, w, 64 * s};
}

void renderItemInfoPanel(int windowW, int windowH, float s, float infoTimer) {
    if (infoTimer <= 0.0f) return;
    float a = std::min(infoTimer, 1.0f);
    int slot = std::clamp(g_ActiveSlot, 0, HOTBAR_SLOTS - 1);
    ItemInfoText text;
    describeHeldItem(g_Hotbar[slot], slot, &text);
    // 340 wide, or as wide as its longest line needs (several value lines are longer), up to
    // the window less 15 a side; the lines shrink only when even that is too narrow.
    float widest = std::max({measureTextWidth(text.title, 21, 1), measureTextWidth(text.category, 17, 0),
                             measureTextWidth(text.value, 17, 0)});
    float width = std::min(widest + 28 * s, float(windowW) - 30 * s);
    ItemInfoRect rc = itemInfoPanelRect(windowW, windowH, s, slot, width);
    float H = float(windowH);
    float cx = windowW / 2.0f - 232 * s + 58 * s * slot;
    fillRect2D(rc.x, rc.y, rc.w, rc.h, 0.07f, 0.09f, 0.14f, 0.94f * a);
    drawBorder2DAlpha(rc.x, rc.y, rc.w, rc.h, 0.95f, 0.8f, 0.22f, a, 1.5f);
    fillRect2D(cx - 5, H - 78 * s, 10, 3, 0.95f, 0.8f, 0.22f, a);
    if (a <= 0.001f) return;
    float x = rc.x + 14 * s, room = rc.w - 28 * s;
    drawTextUTF8Alpha(x, H - 126 * s, text.title, 1.0f, 0.9f, 0.3f, a,
                      fittingTextSize(text.title, 21, 1, room, 12), 1);
    drawTextUTF8Alpha(x, H - 108 * s, text.category, 0.38f, 0.85f, 1.0f, a,
                      fittingTextSize(text.category, 17, 0, room, 10), 0);
    drawTextUTF8Alpha(x, H - 90 * s, text.value, 0.45f, 0.95f, 0.5f, a,
                      fittingTextSize(text.value, 17, 0, room, 10), 0);
}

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

// Category lines of the rows that name a kind of thing.
const char* const TOOL_CATEGORIES[4] = {
    N_("[Tool] Mining Pickaxe"),
    N_("[Tool] Logging Axe"),
    N_("[Weapon] Melee Sword"),
    N_("[Tool] Excavation Shovel"),
};
// Indexed by the armour's slot number clamped to 0..3, so the rows must stay in that order: 0
// gives the helmet, 3 the boots.
const char* const ARMOR_CATEGORIES[4] = {
    N_("[Armor] Helmet (Equip in E)"),
    N_("[Armor] Chestplate (Equip in E)"),
    N_("[Armor] Leggings (Equip in E)"),
    N_("[Armor] Boots (Equip in E)"),
};

const char* const DURABILITY = NC_("item info", "Durability");
const char* const HARDNESS = NC_("item info", "Hardness");
const char* const YES = N_("Yes");
const char* const NO = N_("No");

// Four ids count as one door, so either half, open or closed, gets the same category line.
bool isDoor(int id) {
    return id == BLOCK_DOOR || id == BLOCK_DOOR_TOP || id == BLOCK_DOOR_OPEN || id == BLOCK_DOOR_OPEN_TOP;
}
// The last test is an inclusive id range: a block id added between the treasure chest and the
// chandelier becomes furniture here without any edit.
bool isFurniture(int id) {
    return id == BLOCK_WOODEN_CHAIR || id == BLOCK_WOODEN_TABLE || id == BLOCK_BED ||
           (id >= BLOCK_TREASURE_CHEST && id <= BLOCK_CHANDELIER);
}
// Also an inclusive id range, so it relies on the ore ids standing together, coal first and ruby
// last.
bool isOre(int id) {
    return id >= BLOCK_COAL_ORE && id <= BLOCK_RUBY_ORE;
}
const char* yesNo(bool v) {
    return v ? tr(YES) : tr(NO);
}

// Tools, golden tools and armour show no count in their title.
bool titleHasNoCount(int id) {
    // The value lines for tools and armour carry durability instead of a count.
    return isToolId(id) || isArmorId(id);
}

// `slot` counts from 0 but the title counts from 1: slot 0 prints "[1]". An empty stack returns
// early, before its id is used to look up a name.
void writeTitle(const InventorySlot& stack, int slot, ItemInfoText* out) {
    int number = slot + 1;
    if (isSlotEmpty(stack)) {
        std::snprintf(out->title, sizeof out->title, "[%d] %s", number, tr("Bare Hands / Empty Slot"));
        return;
    }
    // g_BlockDefs is indexed only once isBlockId has accepted the id; other ids get their name
    // from the item lookup.
    const char* name =
        isBlockId(stack.id) ? tr(g_BlockDefs[stack.id].nameEn) : getItemLocalizedName(stack.id);
    if (titleHasNoCount(stack.id))
        std::snprintf(out->title, sizeof out->title, "[%d] %s", number, name);
    else
        std::snprintf(out->title, sizeof out->title, "[%d] %s  x%d", number, name, stack.count);
}

// `en` is the category's English, marked N_ where it is written.
void setCategory(ItemInfoText* out, const char* en) {
    // Copied through "%s" so that a percent sign in a translation is printed rather than read as a
    // format.
    std::snprintf(out->category, sizeof out->category, "%s", tr(en));
}

// The block rows: doors, stations, furniture, lights, ores, other blocks. False for
// anything that is not a block.
bool describeBlock(const InventorySlot& stack, ItemInfoText* out) {
    // The first matching branch wins, so a test for particular ids has to stand above the general
    // row at the end.
    const int id = stack.id;
    // Leaves `out` untouched, so the caller can write the general item row instead.
    if (!isBlockId(id)) return false;
    const BlockDef& block = g_BlockDefs[id];
    char* v = out->value;
    const size_t n = sizeof out->value;
    if (isDoor(id)) {
        setCategory(out, N_("[Furniture] 2-Block Door (R-Click Toggle)"));
        // Passage follows the solid flag of the held id's own definition; the size is fixed text.
        std::snprintf(v, n, "%s: 2.0x1.0  |  %s: %s", tr("Block Size"), tr("Passage"),
                      block.solid ? tr("Closed (Solid)") : tr("Open (Passable)"));
    } else if (id == BLOCK_WORK_BENCH) {
        setCategory(out, N_("[Station] Workbench (R-Click Craft)"));
        // The 2.0 is part of the format, not read from block.hardness, so a change to the block
        // table does not reach this line. The furnace's 6.0 is written the same way.
        std::snprintf(v, n, "%s: 2.0  |  %s", tr(HARDNESS), tr("Unlocks Advanced Recipes"));
    } else if (id == BLOCK_FURNACE) {
        setCategory(out, N_("[Station] Furnace (R-Click Craft)"));
        std::snprintf(v, n, "%s: 6.0  |  %s", tr(HARDNESS), tr("Smelting & Metalworking"));
    } else if (isFurniture(id)) {
        setCategory(out, N_("[Furniture] Shelter Decor"));
        std::snprintf(v, n, "%s: %.1f  |  %s: %s", tr(HARDNESS), block.hardness, trc("furniture", "Solid"),
                      yesNo(block.solid));
    } else if (id == BLOCK_TORCH || id == BLOCK_GLOW_SHROOM) {
        setCategory(out, N_("[Lighting] Dynamic Light"));
        std::snprintf(v, n, "%s: %.1f  |  %s", tr("Light Intensity"), 1.0, tr("Provides Wide Illumination"));
    } else if (isOre(id)) {
        setCategory(out, N_("[Mineral] Ore Deposit"));
        std::snprintf(v, n, "%s: %.1f (需镐开采)  |  %s: %d", tr(HARDNESS), block.hardness, tr("Count"),
                      stack.count);
    } else {
        setCategory(out, N_("[Block] Building Material"));
        std::snprintf(v, n, "%s: %.1f  |  %s: %s  |  %s: %d", tr("Hardness"), block.hardness, tr("Solid"),
                      yesNo(block.solid), tr("Count"), stack.count);
    }
    return true;
}

} // namespace

// Writes the title, then takes exactly one branch to fill category and value, so all three lines
// are set for any stack. The empty slot is tested first, which keeps its id out of the lookups
// below.
void describeHeldItem(const InventorySlot& stack, int slot, ItemInfoText* out) {
    writeTitle(stack, slot, out);
    char* v = out->value;
    const size_t n = sizeof out->value;
    const int id = stack.id;
    if (isSlotEmpty(stack)) {
        setCategory(out, N_("[No Item Selected]"));
        std::snprintf(v, n, "%s: 5.0  |  %s: 1.0x", tr("Fist Damage"), tr("Knockback"));
    } else if (const ToolDef* tool = getToolDef(id)) {
        // The clamp keeps an unexpected type between pickaxe and shovel, and the minus one makes
        // it an index. TOOL_PICKAXE must therefore be at least 1 and TOOL_SHOVEL at most 4 to stay
        // within the four rows.
        int kind = std::clamp(tool->type, int(TOOL_PICKAXE), int(TOOL_SHOVEL)) - 1;
        std::snprintf(out->category, sizeof out->category, "%s", tr(TOOL_CATEGORIES[kind]));
        std::snprintf(v, n, "%s: %.1f  |  %s: %d / %d", tr("Attack"), tool->damage, tr(DURABILITY),
                      stack.durability, stack.maxDurability);
    } else if (const ArmorDef* armor = getArmorDef(id)) {
        int piece = std::clamp(armor->slot, 0, 3);
        std::snprintf(out->category, sizeof out->category, "%s", tr(ARMOR_CATEGORIES[piece]));
        // The reduction is a fraction: 0.15 prints as "+15%".
        std::snprintf(v, n, "%s: +%.0f%%  |  %s: %d / %d", tr("Defense"), armor->reduction * 100.0f,
                      tr(DURABILITY), stack.durability, stack.maxDurability);
    } else if (id == ITEM_STICKY_BOMB) {
        setCategory(out, N_("[Consumable] Thrown Explosive"));
        std::snprintf(v, n, "%s: 50.0  |  %s: %d", tr("Explosion Dmg"), trc("carried", "Count"), stack.count);
    } else if (id == ITEM_STICK || id == ITEM_SLIME_GEL) {
        setCategory(out, N_("[Resource] Crafting Material"));
        std::snprintf(v, n, "%s: %d  |  %s", tr("Stack Count"), stack.count,
                      tr("For Tools, Weapons & Torches"));
    } else if (!describeBlock(stack, out)) {
        // describeBlock ran as this branch's condition and returned false, so neither line has
        // been written yet.
        setCategory(out, N_("[Item] General"));
        std::snprintf(v, n, "%s: %d", trc("stack", "Count"), stack.count);
    }
}

// Slot centres are 58s apart and slot 4 falls on the window's middle (232 = 4 x 58). With W = 800
// and s = 1, slot 8 has its centre at 632, so x starts at 462; the right edge 802 passes 785, and
// x moves back to 445.
ItemInfoRect itemInfoPanelRect(int windowW, int windowH, float s, int slot, float width) {
    float W = float(windowW), H = float(windowH);
    float cx = W / 2 - 232 * s + 58 * s * slot;
    float w = std::max(340 * s, width);
    // The offset is half of the 340s minimum whatever the real width, so a wider panel grows to
    // the right until the margin check below pushes it back.
    float x = std::max(cx - 170 * s, 15 * s);
    if (x + w > W - 15 * s) x = W - 15 * s - w;
    return {x, H - 142 * s, w, 64 * s};
}

void renderItemInfoPanel(int windowW, int windowH, float s, float infoTimer) {
    if (infoTimer <= 0.0f) return;
    // The seconds left serve as opacity: 2.5 gives 1, 0.4 gives 0.4.
    float a = std::min(infoTimer, 1.0f);
    // Keeps the index inside g_Hotbar whatever g_ActiveSlot holds.
    int slot = std::clamp(g_ActiveSlot, 0, HOTBAR_SLOTS - 1);
    ItemInfoText text;
    describeHeldItem(g_Hotbar[slot], slot, &text);
    // 340 wide, or as wide as its longest line needs (several value lines are longer), up to
    // the window less 15 a side; the lines shrink only when even that is too narrow.
    float widest = std::max({measureTextWidth(text.title, 21, 1), measureTextWidth(text.category, 17, 0),
                             measureTextWidth(text.value, 17, 0)});
    // The 28s is the 14s padding on both sides, taken off again for `room` below. At s = 1 a
    // widest line of 400 asks for 428 and gets its 400 back.
    float width = std::min(widest + 28 * s, float(windowW) - 30 * s);
    ItemInfoRect rc = itemInfoPanelRect(windowW, windowH, s, slot, width);
    float H = float(windowH);
    // Same slot centre as in itemInfoPanelRect; change both together, or the marker bar no longer
    // points at the slot.
    float cx = windowW / 2.0f - 232 * s + 58 * s * slot;
    fillRect2D(rc.x, rc.y, rc.w, rc.h, 0.07f, 0.09f, 0.14f, 0.94f * a);
    drawBorder2DAlpha(rc.x, rc.y, rc.w, rc.h, 0.95f, 0.8f, 0.22f, a, 1.5f);
    // Sits at the panel's bottom edge (142s - 64s = 78s) and stays centred on the slot even when
    // the panel was shifted by a margin.
    fillRect2D(cx - 5, H - 78 * s, 10, 3, 0.95f, 0.8f, 0.22f, a);
    // Leaves before beginTextBox, so the begin and end calls stay paired.
    if (a <= 0.001f) return;
    float x = rc.x + 14 * s, room = rc.w - 28 * s;
    beginTextBox(rc.x, rc.y, rc.w, rc.h);
    // The title's letters stand below the panel's top edge too.
    int titleSize = std::min(fittingTextSize(text.title, 21, 1, room, 12),
                             fittingTextHeight(21, (H - 126 * s - rc.y) / 0.8f, 12));
    // The baseline is 16s below the panel's top in its usual place, so the height limit is 16s /
    // 0.8 = 20s; the smaller of that and the width fit is used.
    drawTextUTF8Alpha(x, H - 126 * s, text.title, 1.0f, 0.9f, 0.3f, a, titleSize, 1);
    drawTextUTF8Alpha(x, H - 108 * s, text.category, 0.38f, 0.85f, 1.0f, a,
                      fittingTextSize(text.category, 17, 0, room, 10), 0);
    drawTextUTF8Alpha(x, H - 90 * s, text.value, 0.45f, 0.95f, 0.5f, a,
                      fittingTextSize(text.value, 17, 0, room, 10), 0);
    endTextBox();
}

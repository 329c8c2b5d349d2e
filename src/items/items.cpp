// items.cpp — the constant rows behind the tool, armour, food and other item identifiers.
#include "items/items.h"
#include "core/names.h"

#include <iterator>

#include "world/blocks.h"
#include "world/ids.h"

// clang-format off
#define WOOD_TINT {0.68f, 0.46f, 0.24f}
// Each tint is a macro because its braces expand into the initializer of the row's color[3]
// member; a named array could not initialize an array member.
#define STONE_TINT {0.62f, 0.64f, 0.66f}
#define IRON_TINT {0.88f, 0.9f, 0.94f}
#define DIAMOND_TINT {0.25f, 0.9f, 0.98f}
#define GOLD_TINT {1.0f, 0.84f, 0.0f}

// The extern declaration in items.h gives this table external linkage despite constexpr, and
// constexpr lets the static_asserts below read its rows while compiling. getToolDef finds a row by
// subtraction, so rows must stay in identifier order without gaps. The text repeats numbers from
// the fields and nothing ties the two together: in each sword row the stated bonus is the damage
// field minus 5 (Iron Sword: 15 and +10), so change both at once.
constexpr ToolDef g_ToolDefs[16] = {
    {101, 1, 1, 0, N_("Wooden Pickaxe"), N_("Mining tool: Mines stone 1.2s | ores 1.8s"), 3.75f, 6, 1.0f, WOOD_TINT},
    {102, 1, 2, 0, N_("Stone Pickaxe"), N_("Mining tool: Mines stone 0.6s | ores 0.9s"), 7.5f, 7, 1.1f, STONE_TINT},
    {103, 1, 3, 0, N_("Iron Pickaxe"), N_("Mining tool: Mines stone 0.35s | ores 0.5s"), 13.0f, 8, 1.2f, IRON_TINT},
    {104, 1, 5, 0, N_("Diamond Pickaxe"), N_("Supreme tool: Mines stone 0.2s | obsidian 2.5s"), 22.5f, 9, 1.4f, DIAMOND_TINT},
    {105, 2, 1, 0, N_("Wooden Axe"), N_("Logging tool: Chops trees and wood in 0.5s"), 4.0f, 7, 1.1f, WOOD_TINT},
    {106, 2, 2, 0, N_("Stone Axe"), N_("Logging tool: Chops trees and wood in 0.33s"), 6.0f, 8, 1.2f, STONE_TINT},
    {107, 2, 3, 0, N_("Iron Axe"), N_("Logging tool: Chops trees and wood in 0.2s"), 10.0f, 10, 1.4f, IRON_TINT},
    {108, 2, 5, 0, N_("Diamond Axe"), N_("Supreme logging: Chops wood instantly in 0.12s"), 16.0f, 12, 1.8f, DIAMOND_TINT},
    {109, 3, 1, 0, N_("Wooden Sword"), N_("Melee weapon: Slash damage +3 | Knockback 1.5x"), 1.0f, 8, 1.5f, WOOD_TINT},
    {110, 3, 2, 0, N_("Stone Sword"), N_("Melee weapon: Slash damage +6 | Knockback 1.8x"), 1.0f, 11, 1.8f, STONE_TINT},
    {111, 3, 3, 0, N_("Iron Sword"), N_("Melee weapon: Slash damage +10 | Knockback 2.3x"), 1.0f, 15, 2.3f, IRON_TINT},
    {112, 3, 5, 0, N_("Diamond Sword"), N_("Supreme sword: Slash damage +15 | Massive knockback 3.2x"), 1.0f, 20, 3.2f, DIAMOND_TINT},
    {113, 4, 1, 0, N_("Wooden Shovel"), N_("Excavation tool: Digs dirt and sand in 0.15s"), 4.0f, 6, 1.0f, WOOD_TINT},
    {114, 4, 2, 0, N_("Stone Shovel"), N_("Excavation tool: Digs dirt and sand in 0.10s"), 6.0f, 7, 1.1f, STONE_TINT},
    {115, 4, 3, 0, N_("Iron Shovel"), N_("Excavation tool: Digs dirt and sand in 0.06s"), 10.0f, 8, 1.2f, IRON_TINT},
    {116, 4, 5, 0, N_("Diamond Shovel"), N_("Supreme excavation: Digs dirt and sand in 0.04s"), 16.0f, 9, 1.3f, DIAMOND_TINT},
};

// The golden tools have their own table because their identifiers start at 137, after the armour
// range. Tier 4 does not mean stronger than iron in every respect: the Golden Sword deals 13
// damage against the Iron Sword's 15.
constexpr ToolDef g_GoldToolDefs[4] = {
    {137, 1, 4, 0, N_("Golden Pickaxe"), N_("Mining tool: Ultra-fast mining 0.22s | ores 0.35s"), 25.0f, 7, 1.2f, GOLD_TINT},
    {138, 2, 4, 0, N_("Golden Axe"), N_("Logging tool: Ultra-fast wood chopping 0.15s"), 18.0f, 9, 1.3f, GOLD_TINT},
    {139, 3, 4, 0, N_("Golden Sword"), N_("Melee weapon: Slash damage +8 | Knockback 2.0x"), 1.0f, 13, 2.0f, GOLD_TINT},
    {140, 4, 4, 0, N_("Golden Shovel"), N_("Excavation tool: Ultra-fast digging 0.05s"), 18.0f, 7, 1.1f, GOLD_TINT},
};

// Four rows per tier, in the order helmet, chestplate, leggings, boots, so the slot field repeats
// 0 to 3. The reduction is a fraction while the text shows it as a percentage: 0.16f reads +16%.
// The durability field is what itemMaxDurability returns, and the text states it a second time.
constexpr ArmorDef g_ArmorDefs[16] = {
    {120, 0, 1, 0, N_("Wooden Helmet"), N_("Basic armor: Damage reduction +3% | Durability 60"), 0.03f, 60, WOOD_TINT, 0},
    {121, 1, 1, 0, N_("Wooden Chestplate"), N_("Basic armor: Damage reduction +6% | Durability 60"), 0.06f, 60, WOOD_TINT, 0},
    {122, 2, 1, 0, N_("Wooden Leggings"), N_("Basic armor: Damage reduction +4% | Durability 60"), 0.04f, 60, WOOD_TINT, 0},
    {123, 3, 1, 0, N_("Wooden Boots"), N_("Basic armor: Damage reduction +2% | Durability 60"), 0.02f, 60, WOOD_TINT, 0},
    {124, 0, 2, 0, N_("Stone Helmet"), N_("Sturdy armor: Damage reduction +5% | Durability 130"), 0.05f, 130, STONE_TINT, 0},
    {125, 1, 2, 0, N_("Stone Chestplate"), N_("Sturdy armor: Damage reduction +10% | Durability 130"), 0.10f, 130, STONE_TINT, 0},
    {126, 2, 2, 0, N_("Stone Leggings"), N_("Sturdy armor: Damage reduction +7% | Durability 130"), 0.07f, 130, STONE_TINT, 0},
    {127, 3, 2, 0, N_("Stone Boots"), N_("Sturdy armor: Damage reduction +3% | Durability 130"), 0.03f, 130, STONE_TINT, 0},
    {128, 0, 3, 0, N_("Iron Helmet"), N_("Heavy armor: Damage reduction +7% | Durability 250"), 0.07f, 250, IRON_TINT, 0},
    {129, 1, 3, 0, N_("Iron Chestplate"), N_("Heavy armor: Damage reduction +16% | Durability 250"), 0.16f, 250, IRON_TINT, 0},
    {130, 2, 3, 0, N_("Iron Leggings"), N_("Heavy armor: Damage reduction +10% | Durability 250"), 0.10f, 250, IRON_TINT, 0},
    {131, 3, 3, 0, N_("Iron Boots"), N_("Heavy armor: Damage reduction +5% | Durability 250"), 0.05f, 250, IRON_TINT, 0},
    {132, 0, 5, 0, N_("Diamond Helmet"), N_("Supreme armor: Damage reduction +11% | Durability 1560"), 0.11f, 1560, DIAMOND_TINT, 0},
    {133, 1, 5, 0, N_("Diamond Chestplate"), N_("Supreme armor: Damage reduction +25% | Durability 1560"), 0.25f, 1560, DIAMOND_TINT, 0},
    {134, 2, 5, 0, N_("Diamond Leggings"), N_("Supreme armor: Damage reduction +14% | Durability 1560"), 0.14f, 1560, DIAMOND_TINT, 0},
    {135, 3, 5, 0, N_("Diamond Boots"), N_("Supreme armor: Damage reduction +8% | Durability 1560"), 0.08f, 1560, DIAMOND_TINT, 0},
};

// Unlike golden tools, golden armour has a real durability: itemMaxDurability(141) finds this row
// and returns 110, less than the 130 of stone.
constexpr ArmorDef g_GoldArmorDefs[4] = {
    {141, 0, 4, 0, N_("Golden Helmet"), N_("Noble armor: Damage reduction +6% | Durability 110"), 0.06f, 110, GOLD_TINT, 0},
    {142, 1, 4, 0, N_("Golden Chestplate"), N_("Noble armor: Damage reduction +14% | Durability 110"), 0.14f, 110, GOLD_TINT, 0},
    {143, 2, 4, 0, N_("Golden Leggings"), N_("Noble armor: Damage reduction +9% | Durability 110"), 0.09f, 110, GOLD_TINT, 0},
    {144, 3, 4, 0, N_("Golden Boots"), N_("Noble armor: Damage reduction +4% | Durability 110"), 0.04f, 110, GOLD_TINT, 0},
};
// clang-format on

const FoodDef g_FoodDefs[3] = {
    {ITEM_BREAD, 5, 6.0f},
    {ITEM_STEAK, 8, 12.8f},
    {ITEM_APPLE, 4, 2.4f},
};

namespace {

// Searched from the start by itemNameEn. An item with neither a block, tool or armour row nor an
// entry here is shown under Air's name.
struct ItemName {
    int id;
    const char* nameEn;
};

// The items that are neither blocks, tools nor armour.
const ItemName s_OtherItemNames[] = {
    {ITEM_STICK, N_("Stick")},
    {ITEM_SLIME_GEL, N_("Slime Gel")},
    {ITEM_STICKY_BOMB, N_("Sticky Bomb")},
    {ITEM_SHIELD, N_("Shield")},
    {ITEM_BOW, N_("Bow")},
    {ITEM_ARROW, N_("Arrow")},
    {ITEM_IRON_BUCKET, N_("Iron Bucket")},
    {ITEM_WATER_BUCKET, N_("Water Bucket")},
    {ITEM_BREAD, N_("Bread")},
    {ITEM_STEAK, N_("Steak")},
    {ITEM_APPLE, N_("Apple")},
};

// Ordinary tools wear by tier; the golden tier (4) never wears.
int toolDurabilityOfTier(int tier) {
    // Only the rows 101 to 116 reach this switch, since itemMaxDurability does not pass golden
    // tools on. A new tier without a case here would get 0 and so never wear.
    switch (tier) {
        case TIER_WOOD: return 60;
        case TIER_STONE: return 130;
        case TIER_IRON: return 250;
        case TIER_DIAMOND: return 1560;
        default: return 0;
    }
}

} // namespace

// The two ranges are the same as in getToolDef, so an identifier accepted here has a row there.
// Identifiers 117 to 119 and 136 belong to neither tools nor armour.
bool isToolId(int id) {
    return (id >= 101 && id <= 116) || (id >= 137 && id <= 140);
}
bool isArmorId(int id) {
    return (id >= 120 && id <= 135) || (id >= 141 && id <= 144);
}
// This decides stacking, not wear, and differs from itemMaxDurability both ways: a Golden Pickaxe
// counts as durable with a maximum of 0, while a Shield has a maximum of 180 and is not counted
// here.
bool isDurableItem(int id) {
    return isToolId(id) || isArmorId(id);
}

namespace {
// Each table indexed by identifier holds one row per identifier of its range, in order.
template <typename Def, int N> constexpr bool rowsInPlace(const Def (&rows)[N], int first) {
    // N is deduced from the array, so the whole table is checked. With first at 101, row 15 must
    // carry 116. A row left out of the initializer leaves a zeroed row at the end, whose
    // identifier 0 fails the comparison.
    for (int i = 0; i < N; ++i)
        if (rows[i].id != first + i) return false;
    return true;
}
} // namespace
// Ties the literal 101 used by the lookups to the named identifiers: the build stops if the
// enumeration and the rows drift apart. The size test makes the last row the Diamond Shovel, 116 -
// 100 = 16 rows.
static_assert(rowsInPlace(g_ToolDefs, ITEM_WOOD_PICKAXE) &&
                  std::size(g_ToolDefs) == ITEM_DIAMOND_SHOVEL - 100,
              "a tool row is missing or misplaced");
static_assert(rowsInPlace(g_GoldToolDefs, ITEM_GOLD_PICKAXE), "a golden tool row is missing or misplaced");
// The same tie for armour, whose range starts at 120: 135 - 119 = 16 rows.
static_assert(rowsInPlace(g_ArmorDefs, ITEM_WOOD_HELMET) &&
                  std::size(g_ArmorDefs) == ITEM_DIAMOND_BOOTS - 119,
              "an armour row is missing or misplaced");
static_assert(rowsInPlace(g_GoldArmorDefs, ITEM_GOLD_HELMET), "a golden armour row is missing or misplaced");

// The range tests keep the subtraction inside the table: 104 gives row 3, 139 gives golden row 2.
// The pointer refers to static constant data, so callers neither free it nor write through it, but
// must handle null for other identifiers.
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

// Food is found by searching, so its rows may stand in any order. A new food also needs a larger
// array size here and in items.h, and a name in s_OtherItemNames.
const FoodDef* getFoodDef(int id) {
    for (const FoodDef& f : g_FoodDefs)
        if (f.id == id) return &f;
    return nullptr;
}

const char* itemNameEn(int id) {
    // Blocks are indexed directly, so both bounds are needed: a negative identifier skips this
    // line, matches nothing below and ends at Air's name. The result is therefore never null on
    // account of an unknown identifier.
    if (id >= 0 && id < BLOCK_COUNT) return g_BlockDefs[id].nameEn;
    if (const ToolDef* t = getToolDef(id)) return t->nameEn;
    if (const ArmorDef* a = getArmorDef(id)) return a->nameEn;
    for (const ItemName& n : s_OtherItemNames)
        if (n.id == id) return n.nameEn;
    return g_BlockDefs[BLOCK_AIR].nameEn;
}

int itemMaxDurability(int id) {
    // Tools take their maximum from the tier, as ToolDef has no durability field: 103 is row 2,
    // tier 3, hence 250. Testing this range instead of isToolId is what lets golden tools fall
    // through to 0.
    if (id >= 101 && id <= 116) return toolDurabilityOfTier(g_ToolDefs[id - 101].tier);
    if (const ArmorDef* a = getArmorDef(id)) return a->durability;
    // The Shield has no row in the tool or armour tables, so its maximum is given here.
    if (id == ITEM_SHIELD) return 180;
    return 0; // golden tools and everything else
}

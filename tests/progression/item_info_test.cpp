// item_info_test.cpp — which texts a held thing gets, where the panel sits at the window's
// edges, and its fade read back from the window.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/app_state.h"
#include "items/inventory.h"
#include "items/items.h"
#include "ui/hud/item_info.h"
#include "core/language.h"
#include "ui/ui_window.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/widgets.h"
#include "world/ids.h"

namespace {

// Checks the panel that describes the held thing at three levels: the words describeHeldItem picks
// for a stack and its hotbar slot, the rectangle itemInfoPanelRect returns, and the pixels
// renderItemInfoPanel leaves in the window. The text and rectangle tests need no window, so they
// run even where the fade test skips itself. The text tests set g_CurrentLanguage to 1 first
// because most of their expected strings are English, and the one that switches to Chinese puts 1
// back for whatever runs next.
TEST(ItemInfo, TextsByHeldThing) {
    g_CurrentLanguage = 1;
    struct Case {
        // The fields are id, count, durability and full durability: {ITEM_WOOD_PICKAXE, 1, 30, 60}
        // reads as "30 / 60".
        InventorySlot stack;
        // Counted from 0, while the title shows the key to press: slot 8 gives "[9]".
        int slot;
        // A null title, category or value means that row does not check that text.
        const char* title;
        const char* category;
        const char* value;
    } cases[] = {
        {{0, 0, 0, 0},
         0,
         "[1] Bare Hands / Empty Slot",
         "[No Item Selected]",
         "Fist Damage: 5.0  |  Knockback: 1.0x"},
        {{BLOCK_DIRT, 0, 0, 0}, 1, "[2] Bare Hands / Empty Slot", "[No Item Selected]", nullptr},
        {{ITEM_WOOD_PICKAXE, 1, 30, 60}, 2, nullptr, "[Tool] Mining Pickaxe", nullptr},
        {{ITEM_GOLD_SWORD, 1, 5, 32}, 3, nullptr, "[Weapon] Melee Sword", nullptr},
        {{ITEM_WOOD_SHOVEL, 1, 1, 60}, 0, nullptr, "[Tool] Excavation Shovel", nullptr},
        {{ITEM_WOOD_HELMET + 1, 1, 7, 9}, 0, nullptr, "[Armor] Chestplate (Equip in E)", nullptr},
        {{ITEM_GOLD_BOOTS, 1, 7, 9}, 0, nullptr, "[Armor] Boots (Equip in E)", nullptr},
        {{ITEM_STICKY_BOMB, 4, 0, 0},
         0,
         nullptr,
         "[Consumable] Thrown Explosive",
         "Explosion Dmg: 50.0  |  Count: 4"},
        {{ITEM_SLIME_GEL, 12, 0, 0},
         0,
         nullptr,
         "[Resource] Crafting Material",
         "Stack Count: 12  |  For Tools, Weapons & Torches"},
        {{BLOCK_DOOR_OPEN, 1, 0, 0},
         0,
         nullptr,
         "[Furniture] 2-Block Door (R-Click Toggle)",
         "Block Size: 2.0x1.0  |  Passage: Open (Passable)"},
        {{BLOCK_DOOR, 1, 0, 0}, 0, nullptr, nullptr, "Block Size: 2.0x1.0  |  Passage: Closed (Solid)"},
        {{BLOCK_WORK_BENCH, 1, 0, 0},
         0,
         nullptr,
         "[Station] Workbench (R-Click Craft)",
         "Hardness: 2.0  |  Unlocks Advanced Recipes"},
        {{BLOCK_FURNACE, 1, 0, 0},
         0,
         nullptr,
         "[Station] Furnace (R-Click Craft)",
         "Hardness: 6.0  |  Smelting & Metalworking"},
        {{BLOCK_BED, 1, 0, 0}, 0, nullptr, "[Furniture] Shelter Decor", nullptr},
        {{BLOCK_GLOW_SHROOM, 3, 0, 0},
         0,
         nullptr,
         "[Lighting] Dynamic Light",
         "Light Intensity: 1.0  |  Provides Wide Illumination"},
        {{BLOCK_IRON_ORE, 2, 0, 0}, 0, nullptr, "[Mineral] Ore Deposit", nullptr},
        {{BLOCK_WOOD_LOG, 7, 0, 0}, 4, nullptr, "[Block] Building Material", nullptr},
        {{BLOCK_BEDROCK, 1, 0, 0}, 0, nullptr, nullptr, "Hardness: -1.0  |  Solid: Yes  |  Count: 1"},
        {{ITEM_SHIELD, 1, 180, 180}, 0, nullptr, "[Item] General", "Count: 1"},
        {{ITEM_APPLE, 5, 0, 0}, 8, "[9] Apple  x5", "[Item] General", "Count: 5"},
        {{999, 1, 0, 0}, 0, nullptr, "[Item] General", nullptr},
    };
    // Two rows guard the edges of the choice: dirt with a count of 0 must read as bare hands
    // although its id is set, and id 999, which belongs to no family of items, must still get the
    // general category.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stack.id);
        ItemInfoText text;
        describeHeldItem(c.stack, c.slot, &text);
        if (c.title) {
            EXPECT_STREQ(text.title, c.title);
        }
        if (c.category) {
            EXPECT_STREQ(text.category, c.category);
        }
        if (c.value) {
            EXPECT_STREQ(text.value, c.value);
        }
    }
}

TEST(ItemInfo, TitlesAndCatalogueFlags) {
    g_CurrentLanguage = 1;
    ItemInfoText text;
    char expected[ITEM_INFO_TEXT_BYTES];
    describeHeldItem({ITEM_WOOD_PICKAXE, 1, 30, 60}, 2, &text);
    // The damage comes from the tool table, so rebalancing a tool does not break this test; only
    // the wording and the one decimal are fixed here.
    std::snprintf(expected, sizeof expected, "Attack: %.1f  |  Durability: 30 / 60",
                  getToolDef(ITEM_WOOD_PICKAXE)->damage);
    EXPECT_STREQ(text.value, expected);
    EXPECT_EQ(std::string(text.title).find("  x"), std::string::npos) << "tools show no count";
    describeHeldItem({ITEM_GOLD_SWORD, 1, 5, 32}, 0, &text);
    std::snprintf(expected, sizeof expected, "Attack: %.1f  |  Durability: 5 / 32", g_GoldToolDefs[2].damage);
    EXPECT_STREQ(text.value, expected) << "golden tools take the golden table";
    describeHeldItem({BLOCK_WOOD_LOG, 7, 0, 0}, 4, &text);
    // Solidity is looked up per block: a log counts as not solid while leaves, checked below,
    // count as solid.
    EXPECT_NE(std::string(text.value).find("Solid: No  |  Count: 7"), std::string::npos) << text.value;
    EXPECT_NE(std::string(text.title).find("  x7"), std::string::npos);
    describeHeldItem({BLOCK_LEAVES, 1, 0, 0}, 0, &text);
    EXPECT_NE(std::string(text.value).find("Solid: Yes"), std::string::npos) << text.value;
    describeHeldItem({ITEM_WOOD_HELMET + 9, 1, 7, 9}, 0, &text);
    EXPECT_NE(std::string(text.value).find("%  |  Durability: 7 / 9"), std::string::npos) << text.value;
    // rfind with position 0 can match only at the very start, so this demands that the text begins
    // with "Defense: +".
    EXPECT_EQ(std::string(text.value).rfind("Defense: +", 0), 0u);

    g_CurrentLanguage = 0;
    // Ore is read again in Chinese, where the value text must also carry the note that a pickaxe
    // is needed, just before the count.
    describeHeldItem({BLOCK_IRON_ORE, 2, 0, 0}, 0, &text);
    EXPECT_STREQ(text.category, "【矿脉资源】 贵重矿石");
    EXPECT_NE(std::string(text.value).find("(需镐开采)  |  数量: 2"), std::string::npos) << text.value;
    g_CurrentLanguage = 1;
}

TEST(ItemInfo, PanelStaysInsideTheWindowEdges) {
    struct Case {
        int w, slot;
        float left, right;
    } cases[] = {
        {500, 0, 15, 355},   // pushed right to 15s
        {800, 8, 445, 785},  // pushed left to end at W - 15s
        {1280, 4, 470, 810}, // centred on the middle slot
    };
    // The panel is 340 wide at scale 1. Slot 8 in an 800 wide window would push it past the edge,
    // so it ends at 800 - 15 = 785 and starts at 445; slot 4 at 1280 spans 470 to 810, centred on
    // 640.
    for (const Case& c : cases) {
        ItemInfoRect r = itemInfoPanelRect(c.w, 720, 1.0f, c.slot);
        EXPECT_FLOAT_EQ(r.x, c.left) << c.w;
        EXPECT_FLOAT_EQ(r.x + r.w, c.right) << c.w;
        EXPECT_FLOAT_EQ(r.y, 720 - 142);
    }
    // Size and bottom offset both follow the scale: 340 x 1.5 = 510 wide, with its top 142 x 1.5 =
    // 213 above the window's bottom.
    ItemInfoRect big = itemInfoPanelRect(1920, 1080, 1.5f, 0);
    EXPECT_FLOAT_EQ(big.w, 510);
    EXPECT_FLOAT_EQ(big.y, 1080 - 142 * 1.5f);
}

TEST(ItemInfo, FadesWithTheTimer) {
    if (!uiTestWindowReady()) GTEST_SKIP() << "no window";
    // Slot 4 is the middle one, so the panel is clear of both edges and its tick stands at x =
    // 640, where the pixel is read below.
    g_ActiveSlot = 4;
    g_Hotbar[4] = {0, 0, 0, 0};
    ItemInfoRect r = itemInfoPanelRect(1280, 720, 1.0f, 4);
    for (float timer : {2.5f, 0.4f, 0.0f}) {
        beginUiTestFrame(1280, 720);
        beginUi2D(1280, 720);
        renderItemInfoPanel(1280, 720, 1.0f, timer);
        endUi2D();
        // The last second of the timer is the opacity: 2.5 draws at full strength, 0.4 at four
        // tenths, and 0 must leave the black background untouched.
        float a = timer < 1.0f ? timer : 1.0f;
        // Read near the bottom right corner, where the fill is expected to be bare of text. Its
        // own opacity of 0.94 is multiplied by the fade, so 0.4 gives 0.376.
        Rgb fill = readPixel(int(r.x + r.w) - 6, int(r.y + r.h) - 4);
        EXPECT_TRUE(nearColour(fill, blendedOverBlack(0.07f, 0.09f, 0.14f, 0.94f * a), 3)) << timer << fill;
        Rgb tick = readPixel(640 - 2, 720 - 77);
        EXPECT_TRUE(nearColour(tick, blendedOverBlack(0.95f, 0.8f, 0.22f, a), 3)) << timer << tick;
    }
}

} // namespace

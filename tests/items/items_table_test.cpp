// The item rows: names in both languages, durability, and the row lookups.
#include "items_fixture.h"
#include "locale/names.h"

#include "items/items.h"

using ItemTables = ItemsWorld;

// Ids that name no item, such as -1 and 152, must read as Air in both languages instead of
// failing.
TEST_F(ItemTables, NamesInBothLanguages) {
    struct Case {
        int id;
        const char* en;
        const char* zh;
    } cases[] = {
        {136, "Shield", "盾牌"},
        {152, "Air", "空气"},
        {-1, "Air", "空气"},
        {41, "Water", "水"},
        {50, "Air", "空气"},
        {117, "Stick", "木棍"},
        {104, "Diamond Pickaxe", "钻石镐"},
        {140, "Golden Shovel", "金铲"},
        {135, "Diamond Boots", "钻石靴子"},
        {144, "Golden Boots", "金靴子"},
        {146, "Arrow", "箭"},
        {151, "Apple", "苹果"},
    };
    // The language is a global read at lookup time, so each row sets it before each check; the
    // fixture puts it back to 1 for the next test.
    for (const Case& c : cases) {
        g_CurrentLanguage = 1;
        EXPECT_STREQ(getItemLocalizedName(c.id), c.en) << c.id;
        g_CurrentLanguage = 0;
        EXPECT_STREQ(getItemLocalizedName(c.id), c.zh) << c.id;
    }
}

// Ids that do not wear, such as 117 (Stick), must answer 0.
TEST_F(ItemTables, MaximumDurability) {
    struct Case {
        int id, durability;
    } cases[] = {
        {139, 0},   {111, 250},  {141, 110}, {136, 180}, {117, 0},    {101, 60}, {113, 60},
        {106, 130}, {104, 1560}, {137, 0},   {120, 60},  {133, 1560}, {1, 0},    {145, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(itemMaxDurability(c.id), c.durability) << c.id;
}

TEST_F(ItemTables, RowsLineUpWithTheirIdentifiers) {
    // Starts below zero so that negative ids are looked up too and must agree with the predicates.
    for (int id = -5; id < 200; ++id) {
        const ToolDef* t = getToolDef(id);
        const ArmorDef* a = getArmorDef(id);
        EXPECT_EQ(t != nullptr, isToolId(id)) << id;
        EXPECT_EQ(a != nullptr, isArmorId(id)) << id;
        // A null row has no id to compare; a found row must carry the id asked for, which catches
        // a shifted table.
        if (t) {
            EXPECT_EQ(t->id, id);
        }
        if (a) {
            EXPECT_EQ(a->id, id);
        }
        // The shield wears but stacks: it is not one of the durable items.
        EXPECT_EQ(isDurableItem(id), t != nullptr || a != nullptr) << id;
    }
    EXPECT_FALSE(isDurableItem(ITEM_SHIELD));
    // Sets of four start at multiples of 4: 120 gives slot 0, 135 (Diamond Boots) gives 3.
    for (int id = 120; id <= 135; ++id) EXPECT_EQ(getArmorDef(id)->slot, id % 4);
    // ASSERT ends the test here on null, before the lines below dereference the row.
    ASSERT_NE(getFoodDef(ITEM_STEAK), nullptr);
    EXPECT_EQ(getFoodDef(ITEM_STEAK)->hunger, 8);
    EXPECT_FLOAT_EQ(getFoodDef(ITEM_STEAK)->saturation, 12.8f);
    EXPECT_EQ(getFoodDef(ITEM_STICK), nullptr);
}

// creative_test.cpp — the creative item library: opening only in creative play, what a
// click on an item gives, the hotbar row, tabs and closing.
#include "drained.h"
#include "panel_fixture.h"

#include "items/items.h"
#include "ui/panels/panels.h"

#include <cstring>
#include <string>

namespace {
class CreativePanel : public PanelWorld {
  protected:
    // The rectangles clicked below are computed from this size, so the window has to have the same
    // one for the clicks to land.
    int W = 1280, H = 720;
    void SetUp() override {
        // The base set-up runs first, so that the creative mode set after it is the one each test
        // starts with.
        PanelWorld::SetUp();
        g_CurrentMode = 1;
    }
    // Clicks the cell of `id` on its tab.
    void clickItem(int tab, int id) {
        // The tab is switched by a real click first, because a cell's index counts only within the
        // tab being shown.
        click(creativeTabRect(W, H, tab));
        const int* items;
        int n = creativeTabItems(tab, &items);
        for (int i = 0; i < n; ++i)
            if (items[i] == id) {
                click(creativeCellRect(W, H, i));
                return;
            }
        // Reached only when the tab does not list the id; the failure is recorded and the test
        // goes on.
        ADD_FAILURE() << "no cell for " << id;
    }
    // The last active entry by position in the array, not by age, or null when none is active. The
    // pointer leads into g_FloatingTexts itself.
    static const FloatingText* lastFloatingText() {
        const FloatingText* last = nullptr;
        for (const FloatingText& t : g_FloatingTexts)
            if (t.active) last = &t;
        return last;
    }
};
} // namespace

TEST_F(CreativePanel, ItemsArriveAsTheLibraryGivesThem) {
    struct Case {
        int tab, id, count, durability;
    };
    // A durability of -1 stands for whatever the armour's own definition says; the other rows give
    // the number outright.
    const Case cases[] = {
        {0, BLOCK_DIRT, 999, 0},          {1, ITEM_DIAMOND_PICKAXE, 1, 1560},
        {1, ITEM_WOOD_AXE, 1, 60},        {1, ITEM_GOLD_PICKAXE, 1, 0},
        {2, ITEM_SHIELD, 999, 0}, // a stackable here
        {2, ITEM_WOOD_HELMET + 9, 1, -1}, {4, ITEM_BREAD, 999, 0},
    };
    key(VK_NUMPAD5);
    ASSERT_TRUE(isPanelOpen(PANEL_CREATIVE));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Each item lands in the same slot and replaces the one before it, so no clearing is
        // needed between cases.
        g_ActiveSlot = 3;
        clickItem(c.tab, c.id);
        const InventorySlot& s = g_Hotbar[3];
        EXPECT_EQ(s.id, c.id);
        EXPECT_EQ(s.count, c.count);
        int durability = c.durability < 0 ? getArmorDef(c.id)->durability : c.durability;
        EXPECT_EQ(s.durability, durability);
        // Both values are compared with the same number: an item fresh from the library has no
        // wear.
        EXPECT_EQ(s.maxDurability, durability);
    }
    // Bread is the last case, so its banner is the one left. Slot index 3 is shown to the player
    // as 4.
    EXPECT_STREQ(drainedBanner(), "Equipped Bread into Hotbar Slot [4]!");
    const FloatingText* t = lastFloatingText();
    ASSERT_NE(t, nullptr);
    // rfind with position 0 can match only at the very start, which makes this a test for the
    // prefix.
    EXPECT_EQ(floatingWords(*t).rfind("+1 ", 0), 0u);
    EXPECT_NEAR(t->y, g_Player.y + 1.8f, 1e-4);
}

TEST_F(CreativePanel, HotbarRowPicksAndEmptiesSlots) {
    key(VK_NUMPAD5);
    put(&g_Hotbar[4], BLOCK_STONE, 50);
    put(&g_Hotbar[1], BLOCK_SAND, 50);
    g_ActiveSlot = 0;
    click(creativeHotbarSlotRect(W, H, 4), true); // right: empties that slot, active or not
    EXPECT_TRUE(isSlotEmpty(g_Hotbar[4]));
    EXPECT_EQ(g_Hotbar[4].id, 0);
    EXPECT_EQ(g_ActiveSlot, 0);
    click(creativeHotbarSlotRect(W, H, 1));
    EXPECT_EQ(g_ActiveSlot, 1);
    // The button empties the active slot, which the left click above has just made slot 1.
    click(creativeClearButtonRect(W, H));
    EXPECT_TRUE(isSlotEmpty(g_Hotbar[1]));
    key('7');
    EXPECT_EQ(g_ActiveSlot, 6);
}

TEST_F(CreativePanel, OpensOnlyInCreativePlayAndClosesByItsKeys) {
    struct Case {
        int mode, state, vk;
        bool opens;
    };
    const Case cases[] = {
        {1, STATE_PLAYING, VK_NUMPAD5, true},  {1, STATE_PLAYING, 'E', true},
        {0, STATE_PLAYING, VK_NUMPAD5, false}, {1, STATE_PAUSED, VK_NUMPAD5, false},
        {1, STATE_PLAYING, 'C', false},
    };
    // Panels, mode and state are all set again for each case, as an earlier key may have left a
    // panel open.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        g_OpenPanels = PANEL_NONE;
        g_CurrentMode = c.mode;
        g_CurrentState = c.state;
        key(c.vk);
        EXPECT_EQ(isPanelOpen(PANEL_CREATIVE), c.opens);
    }
    g_CurrentState = STATE_PLAYING;
    g_CurrentMode = 1;
    g_OpenPanels = PANEL_NONE;
    for (int vk : {int('E'), int(VK_NUMPAD5), int(VK_ESCAPE)}) {
        // Opened by setting the flag, so that every closing key starts from the same state,
        // whichever key would have opened the library.
        g_OpenPanels = PANEL_CREATIVE;
        send(WM_KEYDOWN, uintptr_t(vk), 1 | KEY_REPEAT_BIT); // a held key neither closes nor reopens
        EXPECT_TRUE(isPanelOpen(PANEL_CREATIVE));
        key(vk);
        EXPECT_FALSE(isPanelOpen(PANEL_CREATIVE));
    }
    g_OpenPanels = PANEL_CREATIVE;
    g_CreativeActiveTab = 4;
    click(creativeCloseRect(W, H));
    EXPECT_FALSE(isPanelOpen(PANEL_CREATIVE));
    EXPECT_EQ(g_CreativeActiveTab, 4); // the tab survives closing
    // Leaving creative play shuts the library at its next message.
    g_OpenPanels = PANEL_CREATIVE;
    g_CurrentMode = 0;
    // The library closes itself on this message but does not take it, hence the false result.
    EXPECT_FALSE(send(WM_MOUSEMOVE, 0, makeMouseLParam(5, 5)));
    EXPECT_FALSE(isPanelOpen(PANEL_CREATIVE));
}

TEST_F(CreativePanel, SwallowsInputButLetsHeldKeysGo) {
    key(VK_NUMPAD5);
    g_Keys['D'] = 1; // walking when the panel opened
    EXPECT_TRUE(release(WM_KEYUP, 'D'));
    EXPECT_EQ(g_Keys['D'], 0);
    g_MouseLeft = 1;
    // The release is taken by the panel and still clears the held flag; otherwise the button would
    // seem pressed after closing.
    EXPECT_TRUE(release(WM_LBUTTONUP));
    EXPECT_EQ(g_MouseLeft, 0);
    EXPECT_TRUE(wheel(-120));
    EXPECT_TRUE(key('W'));
    // The press was taken but never recorded, so the player does not start walking behind the
    // panel.
    EXPECT_EQ(g_Keys['W'], 0);
    int before = g_Hotbar[g_ActiveSlot].id;
    clickAt(2, 2); // outside the panel
    EXPECT_EQ(g_Hotbar[g_ActiveSlot].id, before);
    EXPECT_TRUE(isPanelOpen(PANEL_CREATIVE));
}

// The crafting key is heard before the library's keys: C opens the crafting panel over the
// library, which shows again once crafting closes; a chest puts the library away.
TEST_F(CreativePanel, CraftingOpensOverTheLibraryAndGivesItBack) {
    key(VK_NUMPAD5);
    key('C');
    EXPECT_EQ(shownPanel(), PANEL_CRAFTING);
    // Both panels are open at this point, and shownPanel() names the one in front; that is how
    // Escape can bring the library back.
    EXPECT_TRUE(isPanelOpen(PANEL_CREATIVE));
    key(VK_ESCAPE);
    EXPECT_EQ(shownPanel(), PANEL_CREATIVE);
    // Unlike crafting, the chest clears the library's open flag, so closing the chest leaves no
    // panel to return to.
    openChestPanel(3, 4);
    EXPECT_EQ(shownPanel(), PANEL_CHEST);
    EXPECT_FALSE(isPanelOpen(PANEL_CREATIVE));
    closeChestPanel();
    EXPECT_EQ(shownPanel(), PANEL_NONE);
}

TEST(CreativeTierLabels, EveryTierHasItsOwnLabel) {
    // This test has no fixture, so it sets the language itself before reading any label.
    g_CurrentLanguage = 1;
    const char* en[] = {"WOOD", "STN", "IRON", "GOLD", "DIA"};
    // Tiers count from 1 and the array from 0: tier 4 is compared with en[3], "GOLD".
    for (int tier = 1; tier <= 5; ++tier) EXPECT_STREQ(creativeTierLabel(tier), en[tier - 1]);
    g_CurrentLanguage = 0;
    EXPECT_STREQ(creativeTierLabel(TIER_GOLD), "金质");
    // The language is a global, so it is left at 1 rather than 0 for whatever runs next.
    g_CurrentLanguage = 1;
}

// geometry_test.cpp — every slot and button rectangle of the three panels, at two window
// sizes and UI scales, and the hit tests that clicks use against them.
#include "panel_fixture.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {
// Checks the panels' layout functions against literal pixel offsets, then feeds points from those
// rectangles to the hit tests, so drawing and clicking cannot drift apart. The crafting and
// creative panels have a fixed size and are only centred, so their tests ignore `uiScale`; the
// chest panel first turns window and scale into a `ChestLayout`, which its rectangle functions and
// hit test share. The last tests pin the item order that gives creative cells their numbers, and
// how a tooltip is pushed back inside the window. None of these tests needs a window or a world.
struct WindowCase {
    int w, h;
    float uiScale;
};
// The smallest window is lower than the crafting and creative panels, so their top edges come out
// negative there: (540 - 560) / 2 = -10 and (540 - 580) / 2 = -20.
const WindowCase WINDOWS[] = {{1280, 720, 1.0f}, {1920, 1080, 1.5f}, {960, 540, 0.8f}};

void expectRect(const PanelRect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.w, w);
    EXPECT_FLOAT_EQ(r.h, h);
}

// Both corners of a rectangle land on it (inclusive bounds); one pixel beyond them does not.
template <typename Hit> void expectCornersHit(const PanelRect& r, Hit hitAt, int kind, int index) {
    // Rounding inwards keeps both corners on the rectangle when its edges are fractional. With
    // whole edges, x 10 and width 24 give pixels 10 to 34, both of which must hit.
    int x0 = int(std::ceil(r.x)), y0 = int(std::ceil(r.y));
    int x1 = int(std::floor(r.x + r.w)), y1 = int(std::floor(r.y + r.h));
    for (auto [x, y] : {std::pair{x0, y0}, std::pair{x1, y1}}) {
        auto hit = hitAt(x, y);
        EXPECT_EQ(hit.kind, kind) << "at " << x << "," << y;
        EXPECT_EQ(hit.index, index) << "at " << x << "," << y;
    }
    // The pixel beyond may belong to a neighbour of the same kind, so only the same kind together
    // with the same index counts as a miss of the border.
    EXPECT_FALSE(hitAt(x0 - 1, y0).kind == kind && hitAt(x0 - 1, y0).index == index);
    EXPECT_FALSE(hitAt(x1 + 1, y1 + 1).kind == kind && hitAt(x1 + 1, y1 + 1).index == index);
}
} // namespace

TEST(CraftingGeometry, EveryRectangleSitsOnTheCentredUnscaledPanel) {
    for (const WindowCase& c : WINDOWS) {
        SCOPED_TRACE(c.w);
        // The halving is done in integers before the cast, so the panel starts on a whole pixel
        // even when the spare space is odd.
        float px = float((c.w - 840) / 2), py = float((c.h - 560) / 2);
        expectRect(craftingPanelRect(c.w, c.h), px, py, 840, 560);
        expectRect(craftingCloseHitRect(c.w, c.h), px + 802, py + 14, 24, 24);
        expectRect(craftingTabRect(c.w, c.h, 1), px + 613, py + 16, 145, 30);
        // Repeated pieces are mostly measured at their highest index, where an error in spacing
        // has added up the most.
        expectRect(craftingCategoryRect(c.w, c.h, 6), px + 640, py + 58, 100, 24);
        expectRect(craftingRowRect(c.w, c.h, 6), px + 16, py + 464, 330, 56);
        expectRect(craftingMainButtonRect(c.w, c.h), px + 386, py + 444, 418, 46);
        // The two batch buttons share the main button's width: 204 + 10 + 204 = 418.
        expectRect(craftingBatchButtonRect(c.w, c.h, 0), px + 386, py + 498, 204, 28);
        expectRect(craftingBatchButtonRect(c.w, c.h, 1), px + 600, py + 498, 204, 28);
        expectRect(craftingHotbarSlotRect(c.w, c.h, 8), px + 616, py + 92, 64, 64);
        expectRect(craftingBackpackSlotRect(c.w, c.h, 26), px + 616, py + 340, 64, 64);
        expectRect(craftingArmorSlotRect(c.w, c.h, 3), px + 228, py + 436, 56, 56);
        expectRect(craftingOffhandSlotRect(c.w, c.h), px + 296, py + 436, 56, 56);
    }
}

TEST(CraftingGeometry, ClicksLandOnTheRectanglesTheyAreDrawnIn) {
    for (const WindowCase& c : WINDOWS) {
        SCOPED_TRACE(c.w);
        // The same point can mean different things on the two tabs, so each lambda fixes the tab
        // number and leaves only the pixel open.
        auto tab0 = [&](int x, int y) { return craftingHitTest(c.w, c.h, 0, x, y); };
        auto tab1 = [&](int x, int y) { return craftingHitTest(c.w, c.h, 1, x, y); };
        expectCornersHit(craftingCloseHitRect(c.w, c.h), tab0, CRAFT_HIT_CLOSE, 0);
        for (int k = 0; k < 2; ++k) expectCornersHit(craftingTabRect(c.w, c.h, k), tab1, CRAFT_HIT_TAB, k);
        for (int k = 0; k < 7; ++k) {
            expectCornersHit(craftingCategoryRect(c.w, c.h, k), tab0, CRAFT_HIT_CATEGORY, k);
            expectCornersHit(craftingRowRect(c.w, c.h, k), tab0, CRAFT_HIT_ROW, k);
        }
        expectCornersHit(craftingMainButtonRect(c.w, c.h), tab0, CRAFT_HIT_MAIN_BUTTON, 0);
        expectCornersHit(craftingBatchButtonRect(c.w, c.h, 0), tab0, CRAFT_HIT_X5, 0);
        expectCornersHit(craftingBatchButtonRect(c.w, c.h, 1), tab0, CRAFT_HIT_ALL, 0);
        for (int k = 0; k < HOTBAR_SLOTS; ++k)
            expectCornersHit(craftingHotbarSlotRect(c.w, c.h, k), tab1, CRAFT_HIT_HOTBAR, k);
        for (int k = 0; k < BACKPACK_SLOTS; ++k)
            expectCornersHit(craftingBackpackSlotRect(c.w, c.h, k), tab1, CRAFT_HIT_BACKPACK, k);
        for (int k = 0; k < 4; ++k)
            expectCornersHit(craftingArmorSlotRect(c.w, c.h, k), tab1, CRAFT_HIT_ARMOR, k);
        expectCornersHit(craftingOffhandSlotRect(c.w, c.h), tab1, CRAFT_HIT_OFFHAND, 0);

        // Each tab reacts only to its own pieces; the gaps and the outside are told apart.
        PanelRect slot = craftingHotbarSlotRect(c.w, c.h, 0);
        // Only the hotbar is ruled out here, since tab 0 may have a piece of its own at this spot.
        EXPECT_NE(tab0(int(slot.x + 5), int(slot.y + 40)).kind, CRAFT_HIT_HOTBAR);
        PanelRect row = craftingRowRect(c.w, c.h, 0);
        EXPECT_EQ(tab1(int(row.x + 300), int(row.y + 10)).kind, CRAFT_HIT_NONE);
        PanelRect panel = craftingPanelRect(c.w, c.h);
        EXPECT_EQ(tab0(int(panel.x) - 1, int(panel.y) + 100).kind, CRAFT_HIT_OUTSIDE);
        // Bounds are inclusive, so x + w still belongs to the panel and the first outside pixel is
        // one further.
        EXPECT_EQ(tab0(int(panel.x + panel.w) + 1, int(panel.y) + 100).kind, CRAFT_HIT_OUTSIDE);
        EXPECT_EQ(tab0(int(panel.x) + 5, int(panel.y + panel.h)).kind, CRAFT_HIT_NONE); // edge is inside
    }
}

TEST(ChestGeometry, PanelGrowsWithTheScaleUntilItWouldOverfillTheWindow) {
    struct Case {
        int w, h;
        float s, k;
    };
    // `s` is the requested scale and `k` the one used. The panel may take at most 94% of the
    // window height: 800 * 0.94 = 752, and 752 / 480 = 1.567 is below the requested 1.667. At 1080
    // high the limit would be 2.115, so 1.5 passes unchanged.
    const Case cases[] = {
        {1280, 720, 1.0f, 1.0f},
        {1920, 1080, 1.5f, 1.5f},
        {2000, 800, 2000.0f / 1200.0f, 752.0f / 480.0f}, // preset 2.0 is capped by the width rule
        {960, 540, 1.2f, 0.94f * 540 / 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        ChestLayout l = computeChestLayout(c.w, c.h, c.s);
        EXPECT_NEAR(l.k, c.k, 1e-4);
        EXPECT_NEAR(l.pw, 580 * c.k, 1e-3);
        EXPECT_NEAR(l.ph, 480 * c.k, 1e-3);
        EXPECT_NEAR(l.px, (c.w - l.pw) / 2, 1e-3);
        EXPECT_NEAR(l.py, (c.h - l.ph) / 2, 1e-3);
        // The slots keep their pixel size and hang from the panel's top and the centre line.
        expectRect(chestSlotRect(l, 0), c.w / 2.0f - 160, l.py + 88, 56, 56);
        // Slots stand five to a row with a step of 56 + 10 = 66. Slot 19 is column 4 of row 3,
        // giving 264 and 198; a full row is 320 wide, hence the 160 left of centre.
        expectRect(chestSlotRect(l, 19), c.w / 2.0f - 160 + 264, l.py + 88 + 198, 56, 56);
        // The hotbar step is 52 + 8 = 60, so slot 8 lies 480 from the first; nine slots span 532,
        // half of which is 266.
        expectRect(chestHotbarSlotRect(l, 8), c.w / 2.0f - 266 + 480, l.py + 382, 52, 52);
        expectRect(chestCloseRect(l), l.px + l.pw - 36, l.py + 16, 22, 22);
        expectRect(chestTakeAllRect(l), l.px + l.pw - 230, l.py + 62, 100, 22);
        expectRect(chestQuickStashRect(l), l.px + l.pw - 122, l.py + 62, 100, 22);
    }
    EXPECT_NEAR(computeChestLayout(2000, 800, 2000.0f / 1200.0f).pw, 908.667, 1e-2);
}

TEST(ChestGeometry, ClicksFindSlotsAndButtonsAndAWoodenChestHasNoThirdRow) {
    for (const WindowCase& c : WINDOWS) {
        SCOPED_TRACE(c.w);
        ChestLayout l = computeChestLayout(c.w, c.h, c.uiScale);
        auto big = [&](int x, int y) { return chestHitTest(l, 20, x, y); };
        // The slot count passed in decides how many rows react; the layout itself is the same for
        // both chests.
        auto small = [&](int x, int y) { return chestHitTest(l, 10, x, y); };
        expectCornersHit(chestCloseRect(l), big, CHEST_HIT_CLOSE, 0);
        expectCornersHit(chestTakeAllRect(l), big, CHEST_HIT_TAKE_ALL, 0);
        expectCornersHit(chestQuickStashRect(l), big, CHEST_HIT_QUICK_STASH, 0);
        for (int i = 0; i < 20; ++i) expectCornersHit(chestSlotRect(l, i), big, CHEST_HIT_CHEST_SLOT, i);
        for (int k = 0; k < 9; ++k) expectCornersHit(chestHotbarSlotRect(l, k), small, CHEST_HIT_HOTBAR, k);
        // Slot 10 is the first one past a ten-slot chest. The point tested lies well inside its
        // 56-pixel square, so the empty answer comes from the count and not from a near miss.
        PanelRect third = chestSlotRect(l, 10);
        EXPECT_EQ(small(int(third.x + 20), int(third.y + 20)).kind, CHEST_HIT_NONE);
    }
}

TEST(CreativeGeometry, RectanglesAndHitsAtTwoSizes) {
    for (const WindowCase& c : WINDOWS) {
        SCOPED_TRACE(c.w);
        float px = float((c.w - 860) / 2), py = float((c.h - 580) / 2);
        expectRect(creativePanelRect(c.w, c.h), px, py, 860, 580);
        expectRect(creativeCloseRect(c.w, c.h), px + 822, py + 10, 26, 26);
        // Eight cells to a row with a step of 68 + 14 = 82, so cell 27 is column 3 of row 3.
        expectRect(creativeCellRect(c.w, c.h, 27), px + 38 + 82 * 3, py + 116 + 82 * 3, 68, 68);
        expectRect(creativeHotbarSlotRect(c.w, c.h, 8), px + 22 + 448, py + 444, 48, 48);
        expectRect(creativeClearButtonRect(c.w, c.h), px + 715, py + 452, 125, 34);
        // Tab steps are a third of a pixel off whole numbers, so the position is compared with a
        // tolerance.
        EXPECT_NEAR(creativeTabRect(c.w, c.h, 5).x, px + 16 + 139.33333f * 5, 1e-3);

        // Tab 2 is used because its 28 items fill every cell up to 27; a shorter tab would report
        // nothing for the later ones.
        auto combat = [&](int x, int y) { return creativeHitTest(c.w, c.h, 2, x, y); };
        expectCornersHit(creativeCloseRect(c.w, c.h), combat, CREATIVE_HIT_CLOSE, 0);
        expectCornersHit(creativeClearButtonRect(c.w, c.h), combat, CREATIVE_HIT_CLEAR, 0);
        for (int k = 0; k < 6; ++k) {
            PanelRect t = creativeTabRect(c.w, c.h, k);
            EXPECT_EQ(combat(int(t.x + 60), int(t.y + 17)).index, k);
        }
        for (int i = 0; i < 28; ++i)
            expectCornersHit(creativeCellRect(c.w, c.h, i), combat, CREATIVE_HIT_CELL, i);
        for (int k = 0; k < 9; ++k)
            expectCornersHit(creativeHotbarSlotRect(c.w, c.h, k), combat, CREATIVE_HIT_HOTBAR, k);
        // Materials: 12 cells, 8 then 4; the empty place of the second row is nothing.
        PanelRect empty = creativeCellRect(c.w, c.h, 12);
        EXPECT_EQ(creativeHitTest(c.w, c.h, 4, int(empty.x + 30), int(empty.y + 30)).kind, CREATIVE_HIT_NONE);
        // Forty pixels left of cell 12 is inside cell 11, which spans 82 to 14 pixels left of it.
        EXPECT_EQ(creativeHitTest(c.w, c.h, 4, int(empty.x - 40), int(empty.y + 30)).index, 11);
    }
}

// The order is part of the check: a click is resolved by position, so moving an id in the list
// moves it to another cell.
TEST(CreativeGeometry, TabsListTheirItemsInShownOrder) {
    struct Tab {
        int tab;
        std::vector<int> items;
    };
    std::vector<int> combat = {109, 110, 111, 139, 112, 145, 146, 136};
    for (int id = 120; id <= 131; ++id) combat.push_back(id);
    for (int id : {141, 142, 143, 144, 132, 133, 134, 135}) combat.push_back(id);
    const Tab tabs[] = {
        {0, {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 17, 18, 19, 23, 24, 21, 26, 41}},
        {1, {101, 102, 103, 137, 104, 105, 106, 107, 138, 108, 113, 114, 115, 140, 116, 147, 148}},
        {2, combat},
        {3, {27, 32, 33, 40, 31, 29, 28, 30, 34, 35}},
        {4, {12, 13, 14, 15, 16, 22, 117, 118, 119, 149, 150, 151}},
        {5, {20, 36, 25, 8}},
    };
    for (const Tab& t : tabs) {
        const int* items;
        int n = creativeTabItems(t.tab, &items);
        EXPECT_EQ(std::vector<int>(items, items + n), t.items) << "tab " << t.tab;
    }
    // Left unset on purpose of the check: a tab outside 0 to 5 yields a count of 0, and the
    // pointer is not read.
    const int* none;
    EXPECT_EQ(creativeTabItems(6, &none), 0);
    EXPECT_EQ(creativeTabItems(-1, &none), 0);
}

TEST(TooltipPlacement, StaysInsideTheWindowByEachPanelsMargin) {
    struct Case {
        const char* panel;
        int mx, my;
        float w, h;
        int offset, margin, W, H;
        float x, y;
    };
    // The box starts at the mouse plus the offset, and each axis is pulled back by itself if it
    // would enter the margin. At mouse x 950, 966 + 280 overruns 960, so x becomes 960 - 280 - 20
    // = 660; at mouse x 100 it stays 116.
    const Case cases[] = {
        {"chest, open space", 100, 100, 280, 68, 16, 20, 960, 540, 116, 116},
        {"chest, bottom right", 950, 530, 280, 68, 16, 20, 960, 540, 960 - 300, 540 - 88},
        {"creative, right edge", 1200, 100, 280, 56, 16, 20, 1280, 720, 1280 - 300, 116},
        {"creative, bottom", 100, 700, 280, 56, 16, 20, 1280, 720, 116, 720 - 76},
        {"armour slot, corner", 1270, 715, 220, 50, 12, 10, 1280, 720, 1280 - 230, 720 - 60},
    };
    for (const Case& c : cases) {
        float x, y;
        placeTooltip(c.mx, c.my, c.w, c.h, c.offset, c.margin, c.W, c.H, &x, &y);
        EXPECT_FLOAT_EQ(x, c.x) << c.panel;
        EXPECT_FLOAT_EQ(y, c.y) << c.panel;
    }
}

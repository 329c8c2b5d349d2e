// explored_test.cpp — the explored-area rule: a square of 24 cells each way around the
// player, clipped to the world, marked again only when the player changes cell.
#include "world_fixture.h"

#include <cmath>

#include "world/explored.h"

namespace {

class ExploredTest : public WorldGridTest {
  protected:
    void SetUp() override {
        WorldGridTest::SetUp();
        clearExploredArea();
    }
    static int countExplored() {
        int n = 0;
        for (int x = 0; x < MAX_WORLD_WIDTH; ++x)
            for (int y = 0; y < WORLD_HEIGHT; ++y)
                n += (g_ExploredCells[x * EXPLORED_COLUMN_BYTES + y / 8] >> (y % 8)) & 1;
        return n;
    }
};

TEST_F(ExploredTest, SquareOfTwentyFourCellsEachWay) {
    markExploredAround(100, 60);
    EXPECT_EQ(countExplored(), 49 * 49);
    struct Case {
        int x, y;
        bool explored;
    } cases[] = {
        {100, 60, true},  {76, 60, true},  {124, 60, true},  {100, 36, true},  {100, 84, true},
        {76, 36, true},   {124, 84, true}, {75, 60, false},  {125, 60, false}, {100, 35, false},
        {100, 85, false}, {75, 35, false}, {125, 85, false},
    };
    for (const Case& c : cases) EXPECT_EQ(isCellExplored(c.x, c.y), c.explored) << c.x << "," << c.y;
}

TEST_F(ExploredTest, ClippedAtEveryEdgeOfTheWorld) {
    useWidth(256);
    markExploredAround(3, 2);     // bottom-left corner: 28 columns x 27 rows
    markExploredAround(250, 120); // top-right corner: 30 columns (226..255) x 32 rows (96..127)
    EXPECT_EQ(countExplored(), 28 * 27 + 30 * 32);
    EXPECT_TRUE(isCellExplored(0, 0));
    EXPECT_TRUE(isCellExplored(255, 127));
    EXPECT_FALSE(isCellExplored(256, 120)) << "no column past the world's width";
    EXPECT_EQ(g_ExploredCells[256 * EXPLORED_COLUMN_BYTES + 15], 0);
    EXPECT_FALSE(isCellExplored(-1, 0));
    EXPECT_FALSE(isCellExplored(0, 128));
    markExploredAround(-200, 60); // far outside: nothing to mark
    markExploredAround(100, 500);
    EXPECT_EQ(countExplored(), 28 * 27 + 30 * 32);
}

TEST_F(ExploredTest, MarksOnlyWhenThePlayerChangesCell) {
    updateExploredArea(100.4f, 60.9f);
    ASSERT_TRUE(isCellExplored(100, 60));
    std::memset(g_ExploredCells, 0, sizeof g_ExploredCells); // so a re-mark would show
    updateExploredArea(100.9f, 60.1f);                       // same cell
    EXPECT_EQ(countExplored(), 0);
    updateExploredArea(101.0f, 60.1f); // next column: the whole square again
    EXPECT_EQ(countExplored(), 49 * 49);
    EXPECT_TRUE(isCellExplored(125, 60));
    updateExploredArea(NAN, 60.0f); // a broken position marks nothing and breaks nothing
    updateExploredArea(INFINITY, -INFINITY);
    EXPECT_EQ(countExplored(), 49 * 49);
    clearExploredArea(); // a new world: the same cell counts as new again
    updateExploredArea(101.0f, 60.1f);
    EXPECT_EQ(countExplored(), 49 * 49);
}

// The map's marks: at most 32 waypoints inside the world with names of whole characters;
// renaming and removing keep the order of placing; a death is clamped into the world.
TEST_F(ExploredTest, WaypointsKeepTheirRulesAndTheLastDeathItsCell) {
    const struct {
        const char* name;
        bool kept;
    } names[] = {
        {"Home", true},
        {"矿洞入口", true},
        {"abcdefghijklmnopqrstuvwxyz012345", true}, // 32 bytes
        {"abcdefghijklmnopqrstuvwxyz0123456", false},
        {"", false},
        {"tab\there", false},
        {"\xE7\x9F", false}, // a character cut in half
        {"\xC0\xAF", false}, // an overlong lead
    };
    for (const auto& n : names) EXPECT_EQ(isValidWaypointName(n.name), n.kept) << n.name;
    const MapMarks& marks = g_ExploredMap.marks;
    EXPECT_EQ(addMapWaypoint(10, 20, "Home"), 0);
    EXPECT_EQ(addMapWaypoint(-1, 20, "Off the edge"), -1);
    EXPECT_EQ(addMapWaypoint(10, WORLD_HEIGHT, "Above the sky"), -1);
    EXPECT_EQ(addMapWaypoint(11, 20, ""), -1);
    EXPECT_EQ(addMapWaypoint(g_CurWorldWidth - 1, 127, "Far corner"), 1);
    EXPECT_EQ(addMapWaypoint(30, 40, "Mine"), 2);
    EXPECT_TRUE(renameMapWaypoint(1, "Tower"));
    EXPECT_FALSE(renameMapWaypoint(1, ""));
    EXPECT_FALSE(renameMapWaypoint(3, "Nowhere"));
    removeMapWaypoint(0);
    ASSERT_EQ(marks.count, 2);
    EXPECT_STREQ(marks.waypoints[0].name, "Tower");
    EXPECT_EQ(marks.waypoints[1].x, 30);
    EXPECT_STREQ(marks.waypoints[2].name, "") << "the freed place is cleared";
    for (int i = marks.count; i < MAP_WAYPOINT_COUNT; ++i) EXPECT_GE(addMapWaypoint(i, 5, "Filler"), 0);
    EXPECT_EQ(addMapWaypoint(100, 5, "One too many"), -1);
    EXPECT_EQ(marks.count, MAP_WAYPOINT_COUNT);

    EXPECT_FALSE(marks.hasDeath);
    markLastDeath(55.7f, 80.2f);
    EXPECT_TRUE(marks.hasDeath);
    EXPECT_EQ(marks.deathX, 55);
    EXPECT_EQ(marks.deathY, 80);
    markLastDeath(-30.0f, -4.0f); // fell out of the world: its nearest cell
    EXPECT_EQ(marks.deathX, 0);
    EXPECT_EQ(marks.deathY, 0);
    markLastDeath(NAN, 3.0f);
    EXPECT_EQ(marks.deathX, 0) << "a broken position moves nothing";
    clearExploredArea();
    EXPECT_EQ(marks.count, 0);
    EXPECT_FALSE(marks.hasDeath);
}

} // namespace

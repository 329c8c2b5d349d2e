// world_map_input_test.cpp — the world map's view arithmetic (zoom about the pointer, drag
// pan, the clamp) and its input routing through the window procedure.
#include "core/events.h"
#include "core/language.h"
#include "drained.h"
#include "world/explored.h"
#include "state/records.h"
#include "core/app_state.h"
#include "app/window_proc.h"
#include "items/inventory.h"
#include "net/lan_client.h"
#include "net/lan_host.h"
#include "net/lan_session.h"
#include "platform/null/null_platform.h"
#include "player/player.h"
#include "ui/panels/world_map.h"
#include "world/blocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Covers the map in three layers: the pure view arithmetic, the routing of keys and mouse through
// the window procedure while the map is open, and the choice of LAN players to mark. A view is a
// centre in blocks plus a zoom in pixels per block, with world y pointing up and screen y down.
// The routing tests share g_MapView and g_ShowWorldMap, which SetUp resets; the marker test fills
// the LAN table and flags by hand and clears them at its end.
constexpr int kW = 1280, kH = 720;

// The block under the pointer must not move when the zoom does. In the first case x is 300 + (900
// - 640) / 4 = 365 before, so at zoom 5 the centre has to become 365 - 260 / 5 = 313. The
// resulting centres all lie inside the 1024 x 128 world, so the clamp does not shift the point.
// The last two cases step past the zoom limits and must leave the view as it was.
TEST(MapViewTest, ZoomKeepsThePointUnderThePointer) {
    struct Case {
        float cx, cy;
        int zoom, steps;
        float px, py;
        int expectZoom;
    } cases[] = {
        {300, 64, 4, +1, 900, 200, 5}, {300, 64, 4, -1, 100, 650, 3}, {300, 64, 1, +7, 640, 360, 8},
        {300, 64, 2, +3, 10, 300, 5},  {300, 64, 8, +1, 900, 500, 8}, {300, 64, 1, -1, 100, 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "zoom " << c.zoom << " steps " << c.steps << " at " << c.px << "," << c.py);
        MapView view{c.cx, c.cy, c.zoom};
        float before[2], after[2];
        mapScreenToWorld(view, kW, kH, c.px, c.py, &before[0], &before[1]);
        zoomMapViewAt(&view, c.steps, c.px, c.py, kW, kH, 1024);
        EXPECT_EQ(view.zoom, c.expectZoom);
        mapScreenToWorld(view, kW, kH, c.px, c.py, &after[0], &after[1]);
        EXPECT_NEAR(after[0], before[0], 1e-3f);
        EXPECT_NEAR(after[1], before[1], 1e-3f);
    }
}

TEST(MapViewTest, PanFollowsTheDragAndStaysOverTheWorld) {
    MapView view{300, 64, 4};
    float sx, sy;
    // 10 blocks right and 6 up of the centre at 4 pixels each: 40 pixels right, 24 up.
    mapWorldToScreen(view, kW, kH, 310, 70, &sx, &sy);
    EXPECT_FLOAT_EQ(sx, 640 + 40);
    EXPECT_FLOAT_EQ(sy, 360 - 24);
    panMapView(&view, 80, -40, 512); // the picture moves with the pointer
    // The centre moves against the drag: 80 pixels right is 20 blocks, so 300 becomes 280, and 40
    // pixels up lowers it by 10.
    EXPECT_FLOAT_EQ(view.centerX, 280);
    EXPECT_FLOAT_EQ(view.centerY, 54);
    float back[2];
    mapWorldToScreen(view, kW, kH, 310, 70, &sx, &sy);
    mapScreenToWorld(view, kW, kH, sx, sy, &back[0], &back[1]);
    EXPECT_FLOAT_EQ(back[0], 310);
    EXPECT_FLOAT_EQ(back[1], 70);
    panMapView(&view, 1e6f, -1e6f, 512); // far past the edges: held at the world's corner
    EXPECT_FLOAT_EQ(view.centerX, 0);
    EXPECT_FLOAT_EQ(view.centerY, 0);
    // The limits apply to the centre, not to the edges of the picture, so at a corner part of the
    // screen lies outside the world.
    panMapView(&view, -1e6f, 1e6f, 512);
    EXPECT_FLOAT_EQ(view.centerX, 512);
    EXPECT_FLOAT_EQ(view.centerY, 128);
    // A centre that is not finite goes to the middle of the world. The infinite y therefore ends
    // at 64, not at the upper limit of 128.
    MapView broken{NAN, INFINITY, 99};
    clampMapView(&broken, 256);
    EXPECT_EQ(broken.zoom, MAP_MAX_ZOOM);
    EXPECT_FLOAT_EQ(broken.centerX, 128);
    EXPECT_FLOAT_EQ(broken.centerY, 64);
}

class WorldMapInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_CurrentState = STATE_PLAYING;
        g_ShowHelp = 0;
        g_ShowWorldMap = 0;
        g_WindowWidth = kW;
        g_WindowHeight = kH;
        resetWorldRecord(); // nothing of an earlier test's world lives on
        resetSessionRecord();
        resetEvents();
        g_Player.x = 200.5f;
        g_Player.y = 80.0f;
        g_Player.height = 1.8f;
        g_Player.health = g_Player.maxHealth = 100.0f;
        std::memset(g_Keys, 0, sizeof g_Keys);
        g_MouseLeft = g_MouseRight = 0;
        g_MapView = MapView{0, 0, MAP_OPEN_ZOOM};
        nullPlatformSetTicks(10000);
    }
    void TearDown() override { g_ShowWorldMap = 0; }
    static void key(int vk) { WindowProc(WM_KEYDOWN, vk, 0); }
    static void mouse(uint32_t message, int x, int y) { WindowProc(message, 0, makeMouseLParam(x, y)); }
};

TEST_F(WorldMapInputTest, OpensOnThePlayerAndOwnsTheMouse) {
    key('M');
    ASSERT_EQ(g_ShowWorldMap, 1);
    EXPECT_FLOAT_EQ(g_MapView.centerX, 200.5f);
    EXPECT_FLOAT_EQ(g_MapView.centerY, 80.9f) << "the middle of the body";
    mouse(WM_MOUSEMOVE, 700, 400);
    WindowProc(WM_MOUSEWHEEL, makeWheelWParam(120), makeMouseLParam(700, 400));
    EXPECT_EQ(g_MapView.zoom, MAP_OPEN_ZOOM + 1);
    EXPECT_EQ(g_ActiveSlot, 0) << "the wheel zooms instead of changing the hotbar slot";
    mouse(WM_LBUTTONDOWN, 700, 400);
    EXPECT_EQ(g_MouseLeft, 0) << "a drag on the map never mines";
    // Taken after the wheel step, because zooming about a pointer away from the middle moves the
    // centre too.
    const float cx = g_MapView.centerX, cy = g_MapView.centerY;
    mouse(WM_MOUSEMOVE, 750, 380);
    mouse(WM_LBUTTONUP, 750, 380);
    mouse(WM_MOUSEMOVE, 900, 300); // released: no more panning
    // The drag is 50 pixels right and 20 up, divided by the zoom of 5 reached above. The literal 5
    // depends on MAP_OPEN_ZOOM being 4, so both lines must follow if that changes.
    EXPECT_FLOAT_EQ(g_MapView.centerX, cx - 50.0f / 5);
    EXPECT_FLOAT_EQ(g_MapView.centerY, cy - 20.0f / 5);
    WindowProc(WM_RBUTTONDOWN, 0, makeMouseLParam(700, 400));
    EXPECT_EQ(g_MouseRight, 0);
}

TEST_F(WorldMapInputTest, KeysReachThePlayAndEscapeOrMCloses) {
    // Each pass opens and closes the map itself, so the second key starts from plain play like the
    // first.
    for (int closeKey : {int('M'), int(VK_ESCAPE)}) {
        key('M');
        ASSERT_EQ(g_ShowWorldMap, 1);
        key('3');
        EXPECT_EQ(g_ActiveSlot, 2) << "the world keeps running under the map";
        WindowProc(WM_KEYDOWN, 'D', 0);
        EXPECT_EQ(g_Keys['D'], 1) << "the player can walk with the map open";
        WindowProc(WM_KEYUP, 'D', 0);
        key('H');
        EXPECT_EQ(g_ShowHelp, 0) << "no help page under the map";
        key(closeKey);
        EXPECT_EQ(g_ShowWorldMap, 0);
        EXPECT_EQ(g_CurrentState, STATE_PLAYING) << "Escape closes the map, not into the pause menu";
    }
    key('M');
    g_Player.isDead = 1; // killed with the map open: the death screen gets its clicks
    // The click also has to close the map, as it would otherwise cover the death screen.
    mouse(WM_LBUTTONDOWN, 10, 10);
    EXPECT_EQ(g_ShowWorldMap, 0);
    key('M');
    EXPECT_EQ(g_ShowWorldMap, 0) << "no map over the death screen";
    g_Player.isDead = 0;
    key('H');
    key('M'); // the map replaces the help page: one page over play at a time
    EXPECT_EQ(g_ShowHelp, 0);
    EXPECT_EQ(g_ShowWorldMap, 1);
}

// Right-click places a waypoint on the cell under the pointer and opens its name; typing
// replaces the offered name and no key reaches play meanwhile; Enter keeps it; a right-click
// on it renames or deletes it; Escape or Cancel leave the map as it was.
TEST_F(WorldMapInputTest, WaypointsArePlacedRenamedAndDeletedUnderThePointer) {
    g_CurrentLanguage = 1;
    g_FontScale = 1.0f;
    const MapMarks& marks = g_ExploredMap.marks;
    auto type = [](const char* text) {
        for (const char* p = text; *p; ++p) WindowProc(WM_CHAR, uintptr_t(uint8_t(*p)), 0);
    };
    auto clickButton = [this](PanelRect r) {
        mouse(WM_LBUTTONDOWN, int(r.x + r.w / 2), int(r.y + r.h / 2));
        mouse(WM_LBUTTONUP, int(r.x + r.w / 2), int(r.y + r.h / 2));
    };
    key('M');
    float wx, wy;
    mapScreenToWorld(g_MapView, kW, kH, 700, 400, &wx, &wy);
    const int cellX = int(std::floor(wx)), cellY = int(std::floor(wy));
    mouse(WM_RBUTTONDOWN, 700, 400);
    ASSERT_TRUE(isMapEditorOpen());
    EXPECT_EQ(marks.count, 0) << "placed only once it is named";
    type("Base 1");
    key('M');
    key('D');
    EXPECT_EQ(g_ShowWorldMap, 1) << "M is typed, not the map's key";
    EXPECT_EQ(g_Keys['D'], 0) << "typing never walks";
    key(VK_RETURN);
    EXPECT_FALSE(isMapEditorOpen());
    ASSERT_EQ(marks.count, 1);
    EXPECT_EQ(marks.waypoints[0].x, cellX);
    EXPECT_EQ(marks.waypoints[0].y, cellY);
    EXPECT_STREQ(marks.waypoints[0].name, "Base 1");
    EXPECT_STREQ(drainedBanner(), "Waypoint saved: Base 1");

    mouse(WM_RBUTTONDOWN, 704, 397); // on its marker: edit it
    ASSERT_TRUE(isMapEditorOpen());
    WindowProc(WM_CHAR, 8, 0); // Backspace
    type("2");
    key(VK_RETURN);
    ASSERT_EQ(marks.count, 1);
    EXPECT_STREQ(marks.waypoints[0].name, "Base 2");

    const MapEditorLayout l = mapEditorLayout(kW, kH, 1.0f);
    mouse(WM_RBUTTONDOWN, 700, 400);
    clickButton(l.cancel);
    EXPECT_FALSE(isMapEditorOpen());
    EXPECT_STREQ(marks.waypoints[0].name, "Base 2");
    mouse(WM_RBUTTONDOWN, 700, 400);
    clickButton(l.remove);
    EXPECT_EQ(marks.count, 0);
    EXPECT_STREQ(drainedBanner(), "Waypoint deleted: Base 2");

    // A new one: Delete does nothing, Escape leaves it unplaced and the map open; OK with the
    // offered name keeps that name; a name typed away entirely falls back to it.
    mouse(WM_RBUTTONDOWN, 300, 500);
    clickButton(l.remove);
    EXPECT_TRUE(isMapEditorOpen());
    key(VK_ESCAPE);
    EXPECT_FALSE(isMapEditorOpen());
    EXPECT_EQ(g_ShowWorldMap, 1);
    EXPECT_EQ(marks.count, 0);
    mouse(WM_RBUTTONDOWN, 300, 500);
    clickButton(l.ok);
    ASSERT_EQ(marks.count, 1);
    EXPECT_STREQ(marks.waypoints[0].name, "Waypoint 1");
    mouse(WM_RBUTTONDOWN, 900, 200);
    type(" ");
    for (int i = 0; i < 3; ++i) WindowProc(WM_CHAR, 8, 0);
    key(VK_RETURN);
    ASSERT_EQ(marks.count, 2);
    EXPECT_STREQ(marks.waypoints[1].name, "Waypoint 2");
    mouse(WM_RBUTTONDOWN, 300, 500); // on the first: a name typed away keeps its own
    for (int i = 0; i < 12; ++i) WindowProc(WM_CHAR, 8, 0);
    key(VK_RETURN);
    EXPECT_STREQ(marks.waypoints[0].name, "Waypoint 1");

    // Outside the world nothing opens; a full map says so.
    mouse(WM_RBUTTONDOWN, -4000, 400);
    EXPECT_FALSE(isMapEditorOpen());
    while (marks.count < MAP_WAYPOINT_COUNT) addMapWaypoint(marks.count, 2, "Filler");
    drainedBanner();
    mouse(WM_RBUTTONDOWN, 640, 300);
    EXPECT_FALSE(isMapEditorOpen());
    EXPECT_STREQ(drainedBanner(), "The map holds 32 waypoints: delete one first");
    mouse(WM_RBUTTONDOWN, 700, 400);
    key(VK_ESCAPE);
    key(VK_ESCAPE);
    EXPECT_EQ(g_ShowWorldMap, 0);
    g_CurrentLanguage = 0;
}

TEST(MapPlayerMarkersTest, OtherLanPlayersOnlyAndOnlyInALanGame) {
    clearLanPlayerTable();
    // Writes straight into the player table, so no connection is needed.
    auto join = [](int slot, const char* name, float x, float y) {
        LanPlayerEntry& e = g_LanPlayers[slot];
        e.active = 1;
        e.id = uint8_t(slot);
        std::snprintf(e.name, sizeof e.name, "%s", name);
        e.state.x = x;
        e.state.y = y;
    };
    join(0, "Host", 5, 60);
    join(2, "Ann", 40, 70);
    join(3, "Bad", NAN, 70); // a peer's broken position is not drawn
    join(5, "Bo", 300, 20);
    g_LanPlayers[5].active = 0; // left the game
    MapPlayerMarker markers[8];
    g_HostActive = 0;
    g_ClientConnected = 0;
    EXPECT_EQ(collectMapPlayerMarkers(markers, 1000), 0) << "no LAN game, no markers";

    g_HostActive = 1; // hosting: everyone but player 0
    // Host is this player, Bad has no valid position and Bo is inactive, which leaves Ann.
    ASSERT_EQ(collectMapPlayerMarkers(markers, 1000), 1);
    EXPECT_STREQ(markers[0].name, "Ann");
    EXPECT_FLOAT_EQ(markers[0].x, 40);
    // Markers sit at the middle of the body, 0.9 above the stored feet position.
    EXPECT_FLOAT_EQ(markers[0].y, 70.9f);

    g_HostActive = 0; // joined as player 2: the host is shown, not this player
    g_ClientConnected = 1;
    g_ClientHandshakeComplete = 1;
    // Ann's own slot, so now she is the one skipped.
    g_ClientMyId = 2;
    ASSERT_EQ(collectMapPlayerMarkers(markers, 1000), 1);
    EXPECT_STREQ(markers[0].name, "Host");
    // The table still holds players, but a connection without a finished handshake does not count
    // as a LAN game.
    g_ClientHandshakeComplete = 0; // still connecting
    EXPECT_EQ(collectMapPlayerMarkers(markers, 1000), 0);
    g_ClientConnected = 0;
    clearLanPlayerTable();
}

} // namespace

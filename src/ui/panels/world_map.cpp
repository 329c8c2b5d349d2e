// world_map.cpp — the world map overlay: view arithmetic, input and drawing.
#include "ui/panels/world_map.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/app_state.h"
#include "core/key_bindings.h"
#include "core/utf8.h"
#include "graphics/atlas.h"
#include "graphics/world_map_image.h"
#include "net/lan_client.h"
#include "net/lan_host.h"
#include "net/lan_session.h"
#include "platform/platform.h"
#include "player/player.h"
#include "locale/language.h"
#include "text/text.h"
#include "graphics/draw_2d.h"
#include "core/events.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/widgets.h"
#include "world/blocks.h"
#include "world/explored.h"

// Draws the world map over play and turns its input into view changes and waypoint edits. The
// shared state is g_MapView, a centre in world cells and a zoom in pixels per cell: opening
// centres it on the player, dragging and the wheel change it, and the drawing code reads it
// through mapWorldToScreen(), whose inverse finds the cell under the pointer. A right click can
// open the waypoint editor, which then takes the map's input until it closes. A frame lays down
// the picture, the markers, the bars and the editor in that order.
uint8_t g_ShowWorldMap;
MapView g_MapView = {0.0f, 64.0f, MAP_OPEN_ZOOM};

namespace {

// Set by a left press on the map and cleared by the release, by opening the editor, and by opening
// or closing the map.
bool s_Dragging;
int s_DragX, s_DragY; // pointer position of the last drag step

// The player marker blinks: shown for the first 600 ms of every 900.
constexpr uint32_t BLINK_PERIOD_MS = 900, BLINK_SHOWN_MS = 600;

// The waypoint editor: the waypoint it edits (-1: a new one, placed on OK) and its cell.
struct WaypointEditor {
    bool open;
    int index;
    int x, y;
    TextField name;
    MenuButton ok, remove, cancel;
};
WaypointEditor s_Editor;

// The reach of a waypoint marker for the pointer, in pixels at UI scale 1.
constexpr float WAYPOINT_REACH = 12.0f;

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] View arithmetic
//-----------------------------------------------------------------------------

void mapWorldToScreen(const MapView& view, int windowW, int windowH, float wx, float wy, float* sx,
                      float* sy) {
    *sx = float(windowW) * 0.5f + (wx - view.centerX) * float(view.zoom);
    *sy = float(windowH) * 0.5f - (wy - view.centerY) * float(view.zoom);
}

// The exact inverse of mapWorldToScreen(); y is subtracted because world y grows upward and screen
// y downward. In a 1280 x 720 window with centre (100, 64) and zoom 4, pixel (680, 320) gives x =
// 100 + 40 / 4 = 110 and y = 64 + 40 / 4 = 74. The zoom is a divisor, so it must not be 0.
void mapScreenToWorld(const MapView& view, int windowW, int windowH, float sx, float sy, float* wx,
                      float* wy) {
    *wx = view.centerX + (sx - float(windowW) * 0.5f) / float(view.zoom);
    *wy = view.centerY - (sy - float(windowH) * 0.5f) / float(view.zoom);
}

void clampMapView(MapView* view, int worldWidth) {
    view->zoom = std::clamp(view->zoom, MAP_MIN_ZOOM, MAP_MAX_ZOOM);
    // This has to come before the clamp: comparisons with NaN are false, so std::clamp would hand
    // a NaN back unchanged. A centre that is not finite falls back to the middle of the world.
    if (!std::isfinite(view->centerX)) view->centerX = float(worldWidth) * 0.5f;
    if (!std::isfinite(view->centerY)) view->centerY = float(WORLD_HEIGHT) * 0.5f;
    // The inner std::max keeps the upper bound at 1 or more, so a world width of 0 cannot put it
    // below the lower bound, which std::clamp does not allow.
    view->centerX = std::clamp(view->centerX, 0.0f, float(std::max(worldWidth, 1)));
    view->centerY = std::clamp(view->centerY, 0.0f, float(WORLD_HEIGHT));
}

// Keeps the world point under (px, py) in place while the zoom changes: it finds that point at the
// old zoom, then solves for the centre that puts it back at the new one. With centre x 100, window
// width 1280 and px 840, going from zoom 4 to 5 finds 150 and moves the centre to 150 - 200 / 5 =
// 110. At a zoom limit the centre stays as it was; near the world's edge the final clamp may still
// shift the point.
void zoomMapViewAt(MapView* view, int steps, float px, float py, int windowW, int windowH, int worldWidth) {
    float wx, wy;
    mapScreenToWorld(*view, windowW, windowH, px, py, &wx, &wy);
    view->zoom = std::clamp(view->zoom + steps, MAP_MIN_ZOOM, MAP_MAX_ZOOM);
    view->centerX = wx - (px - float(windowW) * 0.5f) / float(view->zoom);
    view->centerY = wy + (py - float(windowH) * 0.5f) / float(view->zoom);
    clampMapView(view, worldWidth);
}

// The centre moves against the pointer so that the ground follows it: 8 pixels to the right at
// zoom 4 move the centre 2 cells left. The sign of dy is the other way round because world y grows
// upward.
void panMapView(MapView* view, float dx, float dy, int worldWidth) {
    view->centerX -= dx / float(view->zoom);
    view->centerY += dy / float(view->zoom);
    clampMapView(view, worldWidth);
}

int collectMapPlayerMarkers(MapPlayerMarker out[8], uint32_t nowTicks) {
    static_assert(LAN_MAX_PLAYERS <= 8, "the marker list holds every LAN player");
    // The player's own slot is read from g_ClientMyId below, so a client counts as joined once its
    // handshake is complete and not merely when it is connected.
    const bool joined = g_ClientConnected && g_ClientHandshakeComplete;
    if (!g_HostActive && !joined) return 0;
    // The host sits in slot 0. The own slot is skipped because drawPlayerMarker() already marks
    // this player.
    const int self = g_HostActive ? 0 : int(g_ClientMyId);
    int count = 0;
    for (int i = 0; i < LAN_MAX_PLAYERS; ++i) {
        if (i == self || !g_LanPlayers[i].active) continue;
        LanPlayerState s = getInterpolatedLanPlayerState(i, nowTicks);
        if (!std::isfinite(s.x) || !std::isfinite(s.y)) continue; // never trust a peer's numbers
        // The index advances here, after the checks, so skipped slots leave no gaps and the first
        // `count` entries of `out` are valid.
        MapPlayerMarker& m = out[count++];
        m.x = s.x;
        m.y = s.y + 0.9f; // the middle of a 1.8-cell body
        copyUtf8Truncated(m.name, sizeof m.name, g_LanPlayers[i].name);
    }
    return count;
}

// Returns the index of the nearest waypoint within `reach` pixels, or -1. Distances are compared
// squared, which saves the root: with a reach of 12 the limit starts at 144, and a waypoint 6 and
// 8 pixels away (100) lowers it to 100 for the rest. On a tie the later index wins, which is also
// the one drawWaypoints() paints on top.
int mapWaypointAt(const MapView& view, int windowW, int windowH, float sx, float sy, float reach) {
    const MapMarks& marks = g_ExploredMap.marks;
    int best = -1;
    float bestD2 = reach * reach;
    for (int i = 0; i < marks.count; ++i) {
        float wx, wy;
        // Waypoints are stored as whole cells; the added 0.5 aims at the middle of the cell, as
        // drawWaypoints() does, so the reach is centred on the foot of the drawn pole.
        mapWorldToScreen(view, windowW, windowH, marks.waypoints[i].x + 0.5f, marks.waypoints[i].y + 0.5f,
                         &wx, &wy);
        float d2 = (wx - sx) * (wx - sx) + (wy - sy) * (wy - sy);
        if (d2 <= bestD2) {
            bestD2 = d2;
            best = i;
        }
    }
    return best;
}

//-----------------------------------------------------------------------------
// [SECTION] The waypoint editor
//-----------------------------------------------------------------------------

MapEditorLayout mapEditorLayout(int windowW, int windowH, float s) {
    MapEditorLayout l;
    // A narrow window shrinks the width to leave 12 pixels on either side; the height depends on
    // the scale alone.
    const float w = std::min(420.0f * s, float(windowW) - 24.0f), h = 190.0f * s;
    l.panel = {(float(windowW) - w) * 0.5f, (float(windowH) - h) * 0.5f, w, h};
    const float pad = 18.0f * s, gap = 10.0f * s, buttonH = 36.0f * s;
    l.field = {l.panel.x + pad, l.panel.y + 72.0f * s, w - 2 * pad, 38.0f * s};
    // Three equal buttons share what two pads and two gaps leave: at scale 1 and full width that
    // is (420 - 36 - 20) / 3, about 121 pixels each, starting 190 - 18 - 36 = 136 below the
    // panel's top.
    const float buttonW = (w - 2 * pad - 2 * gap) / 3.0f, buttonY = l.panel.y + h - pad - buttonH;
    l.ok = {l.panel.x + pad, buttonY, buttonW, buttonH};
    l.remove = {l.ok.x + buttonW + gap, buttonY, buttonW, buttonH};
    l.cancel = {l.remove.x + buttonW + gap, buttonY, buttonW, buttonH};
    return l;
}

// Both flags count, because g_ShowWorldMap is a global that can be cleared without going through
// closeEditor().
bool isMapEditorOpen() {
    return g_ShowWorldMap && s_Editor.open;
}

namespace {

void openEditor(int index, int x, int y, const char* name) {
    s_Editor.open = true;
    s_Editor.index = index;
    s_Editor.x = x;
    s_Editor.y = y;
    // The limit is one byte less than the name buffers used here, which leaves room for the
    // terminator.
    openTextField(&s_Editor.name, name, MAP_WAYPOINT_NAME_BYTES - 1);
    // The editor swallows the button's release, so a drag still running now would never be ended
    // and would carry on after the editor closes.
    s_Dragging = false;
}

void closeEditor() {
    s_Editor.open = false;
    s_Editor.name.active = 0;
}

// The format must hold exactly one %s, in its translations too. A message longer than 127 bytes is
// cut by snprintf.
void sayWaypoint(const char* format, const char* name) {
    char text[128];
    std::snprintf(text, sizeof text, format, name);
    pushNotificationEvent(text, 0.45f, 0.9f, 1.0f);
}

// OK or Enter: the typed name goes on the map. With nothing left of it a new waypoint takes
// the offered name and one on the map keeps its own.
void confirmEditor() {
    char name[MAP_WAYPOINT_NAME_BYTES];
    const char* typed = s_Editor.name.text;
    while (*typed == ' ') ++typed;
    if (isValidWaypointName(typed))
        copyUtf8Truncated(name, sizeof name, typed);
    else if (s_Editor.index >= 0 && s_Editor.index < g_ExploredMap.marks.count)
        copyUtf8Truncated(name, sizeof name, g_ExploredMap.marks.waypoints[s_Editor.index].name);
    else
        std::snprintf(name, sizeof name, tr("Waypoint %d"), g_ExploredMap.marks.count + 1);
    // A negative index adds a waypoint at the editor's cell, any other renames the one it points
    // to. If the map refuses, no message is shown, and the editor closes all the same.
    bool kept = s_Editor.index < 0 ? addMapWaypoint(s_Editor.x, s_Editor.y, name) >= 0
                                   : renameMapWaypoint(s_Editor.index, name);
    if (kept) sayWaypoint(tr("Waypoint saved: %s"), name);
    closeEditor();
}

void deleteEditedWaypoint() {
    // The index is checked again against the list as it is now; if it no longer fits, the editor
    // just closes.
    if (s_Editor.index >= 0 && s_Editor.index < g_ExploredMap.marks.count) {
        char name[MAP_WAYPOINT_NAME_BYTES];
        // The name is copied out first because the message needs it after the entry has been
        // removed from the list.
        copyUtf8Truncated(name, sizeof name, g_ExploredMap.marks.waypoints[s_Editor.index].name);
        removeMapWaypoint(s_Editor.index);
        sayWaypoint(tr("Waypoint deleted: %s"), name);
    }
    closeEditor();
}

// Every message while the editor is open is the editor's: typing, Enter, Escape, its buttons.
bool handleEditorMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
        case WM_KEYDOWN:
            if (wParam == VK_RETURN)
                confirmEditor();
            else if (wParam == VK_ESCAPE)
                closeEditor();
            return true; // no key walks, opens or closes anything while a name is typed
        case WM_CHAR: typeIntoTextField(&s_Editor.name, uint32_t(wParam)); return true;
        case WM_LBUTTONDOWN: {
            // The layout is worked out afresh with the same function and scale drawEditor() is
            // given, so the buttons are hit where they are seen, even after the window was
            // resized.
            MapEditorLayout l = mapEditorLayout(g_WindowWidth, g_WindowHeight, g_FontScale);
            int x = mouseX(lParam), y = mouseY(lParam);
            if (rectContains(l.ok, x, y))
                confirmEditor();
            else if (s_Editor.index >= 0 && rectContains(l.remove, x, y))
                deleteEditedWaypoint();
            else if (rectContains(l.cancel, x, y))
                closeEditor();
            return true;
        }
        case WM_MOUSEMOVE:
            g_MouseScreenX = mouseX(lParam);
            g_MouseScreenY = mouseY(lParam);
            return true;
        case WM_KEYUP: return false; // the held-key table hears releases
        // The wheel, the right button and the left button's release end here, so the map beneath
        // neither zooms nor opens another waypoint while a name is being edited.
        default: return true;
    }
}

} // namespace

// Opens the editor for the waypoint under the pixel, or else for a new one in the cell there.
// Returns false, with the editor left as it was, when the pixel lies outside the world or the list
// is full. The list's limit is checked after the search, so waypoints on a full map can still be
// edited.
bool editMapWaypointAt(int px, int py) {
    // The reach grows with the UI scale but never drops below 12 pixels: 18 at scale 1.5, still 12
    // at 0.8.
    const int at = mapWaypointAt(g_MapView, g_WindowWidth, g_WindowHeight, float(px), float(py),
                                 WAYPOINT_REACH * std::max(1.0f, g_FontScale));
    if (at >= 0) {
        const MapWaypoint& w = g_ExploredMap.marks.waypoints[at];
        openEditor(at, w.x, w.y, w.name);
        return true;
    }
    float wx, wy;
    mapScreenToWorld(g_MapView, g_WindowWidth, g_WindowHeight, float(px), float(py), &wx, &wy);
    // Floor and not a plain cast: a cast rounds toward zero, so x = -0.3, just left of the world,
    // would become cell 0 instead of -1.
    const int x = int(std::floor(wx)), y = int(std::floor(wy));
    if (!isInsideWorld(x, y)) return false;
    if (g_ExploredMap.marks.count >= MAP_WAYPOINT_COUNT) {
        char text[128];
        std::snprintf(text, sizeof text, tr("The map holds %d waypoints: delete one first"),
                      MAP_WAYPOINT_COUNT);
        pushNotificationEvent(text, 1.0f, 0.5f, 0.4f);
        return false;
    }
    char name[MAP_WAYPOINT_NAME_BYTES];
    std::snprintf(name, sizeof name, tr("Waypoint %d"), g_ExploredMap.marks.count + 1);
    openEditor(-1, x, y, name);
    return true;
}

//-----------------------------------------------------------------------------
// [SECTION] Opening and input
//-----------------------------------------------------------------------------

void openWorldMap() {
    // The zoom is left alone, so the map opens at the zoom last used; the centre goes to the
    // middle of the player's body, the point drawPlayerMarker() marks.
    g_ShowWorldMap = 1;
    closeEditor();
    g_ShowHelp = 0; // one page over play at a time
    s_Dragging = false;
    g_MapView.centerX = g_Player.x;
    g_MapView.centerY = g_Player.y + g_Player.height * 0.5f;
    clampMapView(&g_MapView, g_CurWorldWidth);
}

void closeWorldMap() {
    g_ShowWorldMap = 0;
    s_Dragging = false;
    closeEditor();
}

bool handleWorldMapMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (!g_ShowWorldMap) return false;
    // Paused, left, or dead (the death screen needs its clicks): the map does not come back
    // by itself.
    if (g_CurrentState != STATE_PLAYING || g_Player.isDead) {
        closeWorldMap();
        // The message is not consumed, so the click or key that arrives in this state still
        // reaches the handlers after this one.
        return false;
    }
    // The editor comes before the map's own keys; otherwise Escape, or the map key typed as a
    // letter of a name, would close the whole map.
    if (s_Editor.open) return handleEditorMessage(message, wParam, lParam);
    switch (message) {
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE || isActionKey(ACTION_WORLD_MAP, int(wParam))) {
                closeWorldMap();
                return true;
            }
            // Other keys are reported as not consumed, so they go on to the handlers after the
            // map.
            return isActionKey(ACTION_HELP, int(wParam)); // no help page under the map
        case WM_LBUTTONDOWN:
            s_Dragging = true;
            s_DragX = mouseX(lParam);
            s_DragY = mouseY(lParam);
            return true;
        case WM_LBUTTONUP: s_Dragging = false; return true;
        case WM_MOUSEMOVE: {
            int x = mouseX(lParam), y = mouseY(lParam);
            g_MouseScreenX = x;
            g_MouseScreenY = y;
            if (s_Dragging) {
                // Each move pans by the distance since the last one, so the anchor has to follow
                // the pointer; left at the press point, it would add the earlier distance again
                // with every message.
                panMapView(&g_MapView, float(x - s_DragX), float(y - s_DragY), g_CurWorldWidth);
                s_DragX = x;
                s_DragY = y;
            }
            return true;
        }
        case WM_MOUSEWHEEL: {
            int delta = wheelDelta(wParam);
            // One message is one zoom step in the wheel's direction, however large its delta: 240
            // gives 1, -120 gives -1 and 0 gives none.
            int steps = delta > 0 ? 1 : (delta < 0 ? -1 : 0);
            // The pointer comes from the last mouse move because a wheel message carries screen
            // coordinates in lParam, not the window's own.
            zoomMapViewAt(&g_MapView, steps, float(g_MouseScreenX), float(g_MouseScreenY), g_WindowWidth,
                          g_WindowHeight, g_CurWorldWidth);
            return true;
        }
        // Consumed even when no editor opens, so a right click on the map does not act on the
        // world behind it.
        case WM_RBUTTONDOWN: editMapWaypointAt(mouseX(lParam), mouseY(lParam)); return true;
        case WM_RBUTTONUP: return true;
        default: return false;
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Drawing
//-----------------------------------------------------------------------------

namespace {

void drawWorldPicture(uint32_t texture, int windowW, int windowH) {
    float x0, y0, x1, y1;
    // World height maps to the smaller screen y, so (x0, y0) is the picture's top left corner and
    // (x1, y1) its bottom right.
    mapWorldToScreen(g_MapView, windowW, windowH, 0.0f, float(WORLD_HEIGHT), &x0, &y0);
    mapWorldToScreen(g_MapView, windowW, windowH, float(g_CurWorldWidth), 0.0f, &x1, &y1);
    if (texture) {
        // The world fills the left part of an image of fixed width, so the picture stops at that
        // fraction: a world a quarter as wide as the image uses u from 0 to 0.25. Texture row 0 is
        // the bottom of the world, hence v = 1 along the top edge.
        const float u1 = float(g_CurWorldWidth) / float(MAP_IMAGE_WIDTH);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
        glColor4f(1, 1, 1, 1);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 1);
        glVertex2f(x0, y0);
        glTexCoord2f(u1, 1);
        glVertex2f(x1, y0);
        glTexCoord2f(u1, 0);
        glVertex2f(x1, y1);
        glTexCoord2f(0, 0);
        glVertex2f(x0, y1);
        glEnd();
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_TEXTURE_2D);
    }
    // Drawn without a texture as well, so the world's outline shows even when the upload gave
    // none.
    drawBorder2DAlpha(x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2, 0.45f, 0.55f, 0.7f, 0.9f, 1.0f);
}

void drawLandmarks(int windowW, int windowH, float s) {
    int count = 0;
    const MapLandmark* marks = worldMapLandmarks(&count);
    if (count == 0 || !bindAtlasTexture()) return;
    const float half = std::max(5.0f, 6.0f * s);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    for (int i = 0; i < count; ++i) {
        float sx, sy;
        mapWorldToScreen(g_MapView, windowW, windowH, marks[i].x + 0.5f, marks[i].y + 0.5f, &sx, &sy);
        // Landmarks entirely outside the window are skipped. This is allowed between glBegin and
        // glEnd because it happens before the first of the quad's four vertices.
        if (sx < -half || sy < -half || sx > windowW + half || sy > windowH + half) continue;
        AtlasUV uv = getTileUV(getBlockTile(marks[i].blockId));
        glTexCoord2f(uv.u0, uv.v1);
        glVertex2f(sx - half, sy - half);
        glTexCoord2f(uv.u1, uv.v1);
        glVertex2f(sx + half, sy - half);
        glTexCoord2f(uv.u1, uv.v0);
        glVertex2f(sx + half, sy + half);
        glTexCoord2f(uv.u0, uv.v0);
        glVertex2f(sx - half, sy + half);
    }
    glEnd();
    // The markers drawn next are plain coloured shapes; with texturing left on they would be
    // tinted by the atlas.
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}

// A diamond with a dark rim, so it stands out on any ground.
void drawDiamond(float sx, float sy, float outer, float inner, const float fill[3]) {
    // The rim is a full diamond and the fill a smaller one painted over it in the same batch, so
    // the dark one must come first.
    glBegin(GL_QUADS);
    glColor4f(0.05f, 0.05f, 0.08f, 1.0f);
    glVertex2f(sx, sy - outer);
    glVertex2f(sx + outer, sy);
    glVertex2f(sx, sy + outer);
    glVertex2f(sx - outer, sy);
    glColor4f(fill[0], fill[1], fill[2], 1.0f);
    glVertex2f(sx, sy - inner);
    glVertex2f(sx + inner, sy);
    glVertex2f(sx, sy + inner);
    glVertex2f(sx - inner, sy);
    glEnd();
}

// The player: a red diamond that shows and hides in turns.
void drawPlayerMarker(int windowW, int windowH, float s) {
    // At tick 1000 the remainder is 100 and the marker is drawn; at tick 1500 it is 600 and the
    // marker is hidden until 1800.
    if (platformTicks() % BLINK_PERIOD_MS >= BLINK_SHOWN_MS) return;
    float sx, sy;
    mapWorldToScreen(g_MapView, windowW, windowH, g_Player.x, g_Player.y + g_Player.height * 0.5f, &sx, &sy);
    // The minimum sizes keep the marker readable at small scales: scale 1 gives 10 and 7.5 pixels,
    // scale 0.5 gives 8 and 6.
    const float outer = std::max(8.0f, 10.0f * s), inner = outer - std::max(2.0f, 2.5f * s);
    static const float s_Red[3] = {1.0f, 0.25f, 0.2f};
    drawDiamond(sx, sy, outer, inner, s_Red);
}

// The other LAN players: a steady blue diamond each, the name above it.
void drawLanPlayers(int windowW, int windowH, float s) {
    static const float s_Blue[3] = {0.35f, 0.7f, 1.0f};
    MapPlayerMarker markers[8];
    int count = collectMapPlayerMarkers(markers, platformTicks());
    const float outer = std::max(7.0f, 8.0f * s), inner = outer - std::max(2.0f, 2.0f * s);
    for (int i = 0; i < count; ++i) {
        float sx, sy;
        mapWorldToScreen(g_MapView, windowW, windowH, markers[i].x, markers[i].y, &sx, &sy);
        drawDiamond(sx, sy, outer, inner, s_Blue);
        if (!markers[i].name[0]) continue;
        float w = measureTextWidth(markers[i].name, 14, 1, 0.0f);
        drawTextUTF8Alpha(sx - w * 0.5f, sy - outer - 4 * s, markers[i].name, 0.85f, 0.93f, 1.0f, 1.0f, 14,
                          1);
    }
}

// A waypoint: a gold pennant on a pole, the name under it.
void drawWaypoints(int windowW, int windowH, float s) {
    const MapMarks& marks = g_ExploredMap.marks;
    const float pole = std::max(12.0f, 14.0f * s), flag = std::max(8.0f, 9.0f * s);
    for (int i = 0; i < marks.count; ++i) {
        const MapWaypoint& w = marks.waypoints[i];
        float sx, sy;
        mapWorldToScreen(g_MapView, windowW, windowH, w.x + 0.5f, w.y + 0.5f, &sx, &sy);
        // The margin of 100 pixels is wider than the pennant needs, so a name that reaches into
        // the window is still drawn when its pole stands a little outside.
        if (sx < -100 || sy < -100 || sx > windowW + 100 || sy > windowH + 100) continue;
        // The pole's foot is at the middle of the cell and the pennant hangs from its top. At
        // scale 1 the pole is 14 high and the flag 9, so the gold tip lies at (sx + 9, sy - 9.5),
        // with the larger dark triangle beneath it as a rim.
        fillRect2D(sx - 1.5f, sy - pole, 3.0f, pole, 0.08f, 0.07f, 0.05f, 1.0f);
        glBegin(GL_TRIANGLES);
        glColor4f(0.08f, 0.07f, 0.05f, 1.0f);
        glVertex2f(sx + 1.0f, sy - pole - 1.5f);
        glVertex2f(sx + flag + 3.0f, sy - pole + flag * 0.5f);
        glVertex2f(sx + 1.0f, sy - pole + flag + 1.5f);
        glColor4f(1.0f, 0.8f, 0.2f, 1.0f);
        glVertex2f(sx + 1.5f, sy - pole);
        glVertex2f(sx + flag, sy - pole + flag * 0.5f);
        glVertex2f(sx + 1.5f, sy - pole + flag);
        glEnd();
        float width = measureTextWidth(w.name, 14, 1, 0.0f);
        fillRect2D(sx - width * 0.5f - 3, sy + 3 * s, width + 6, 18 * s, 0.05f, 0.06f, 0.09f, 0.7f);
        drawTextUTF8Alpha(sx - width * 0.5f, sy + 17 * s, w.name, 1.0f, 0.9f, 0.55f, 1.0f, 14, 1);
    }
}

void drawCross(float sx, float sy, float r, float width, float red, float green, float blue) {
    glLineWidth(width);
    glColor4f(red, green, blue, 1.0f);
    glBegin(GL_LINES);
    glVertex2f(sx - r, sy - r);
    glVertex2f(sx + r, sy + r);
    glVertex2f(sx + r, sy - r);
    glVertex2f(sx - r, sy + r);
    glEnd();
    // The line width is lasting GL state, so it goes back to 1 for whatever draws lines next.
    glLineWidth(1.0f);
}

// The last death: a red cross with a dark rim, named.
void drawDeathMark(int windowW, int windowH, float s) {
    const MapMarks& marks = g_ExploredMap.marks;
    if (!marks.hasDeath) return;
    float sx, sy;
    mapWorldToScreen(g_MapView, windowW, windowH, marks.deathX + 0.5f, marks.deathY + 0.5f, &sx, &sy);
    const float r = std::max(6.0f, 7.0f * s);
    // The wide dark cross goes first; the 2.5-pixel one over it leaves about 1.25 pixels of rim on
    // either side of each stroke.
    drawCross(sx, sy, r, 5.0f, 0.05f, 0.02f, 0.02f);
    drawCross(sx, sy, r, 2.5f, 1.0f, 0.3f, 0.25f);
    const char* label = tr("Last death");
    float width = measureTextWidth(label, 14, 1, 0.0f);
    fillRect2D(sx - width * 0.5f - 3, sy + r + 1 * s, width + 6, 18 * s, 0.05f, 0.06f, 0.09f, 0.7f);
    drawTextUTF8Alpha(sx - width * 0.5f, sy + r + 15 * s, label, 1.0f, 0.55f, 0.5f, 1.0f, 14, 1);
}

// Refills the button from the layout on every frame, so it follows a resize or a change of
// language. Clicks do not read these fields: handleEditorMessage() tests the layout itself.
void drawEditorButton(MenuButton& b, const PanelRect& r, const char* label) {
    b.x = r.x;
    b.y = r.y;
    b.width = r.w;
    b.height = r.h;
    b.label = label;
    b.hovered = rectContains(r, g_MouseScreenX, g_MouseScreenY) && !b.disabled;
    menuDrawVarnholtButton(b);
}

// The editor: its title and cell, the name being typed with a caret, OK, Delete and Cancel.
void drawEditor(int windowW, int windowH, float s) {
    if (!s_Editor.open) return;
    MapEditorLayout l = mapEditorLayout(windowW, windowH, s);
    // The veil covers everything drawn so far, bars included, which is why the editor has to be
    // drawn last.
    fillRect2D(0, 0, float(windowW), float(windowH), 0, 0, 0, 0.35f);
    drawPanelBox(l.panel, 0.1f, 0.12f, 0.17f, 0.97f, 1.0f, 0.8f, 0.25f, 2.0f);
    const float pad = 18.0f * s;
    beginTextBox(l.panel.x, l.panel.y, l.panel.w, l.panel.h);
    const char* title = s_Editor.index < 0 ? tr("New Waypoint") : tr("Edit Waypoint");
    drawTextFitted(l.panel.x + pad, l.panel.y + 32 * s, title, 1.0f, 0.85f, 0.3f, 1.0f, 21, 1,
                   l.panel.w * 0.55f);
    char cell[64];
    std::snprintf(cell, sizeof cell, tr("Cell %d, %d"), s_Editor.x, s_Editor.y);
    float cellW = measureTextWidth(cell, 15, 0);
    drawTextUTF8Alpha(l.panel.x + l.panel.w - pad - cellW, l.panel.y + 31 * s, cell, 0.75f, 0.85f, 0.95f,
                      1.0f, 15, 0);
    endTextBox();
    drawPanelBox(l.field, 0.03f, 0.04f, 0.06f, 1.0f, 0.45f, 0.6f, 0.8f, 1.5f);
    beginFittingTextBox(l.field.x, l.field.y, l.field.w, l.field.h);
    // The extra bytes leave room for the caret appended to a full field.
    char shown[TEXT_FIELD_BYTES + 4];
    const bool caret = platformTicks() % 1000 < 600;
    std::snprintf(shown, sizeof shown, "%s%s", s_Editor.name.text, caret ? "|" : "");
    drawTextFitted(l.field.x + 8 * s, l.field.y + 26 * s, shown, 1.0f, 1.0f, 1.0f, 1.0f, 17, 0,
                   l.field.w - 16 * s);
    endTextBox();
    // Greys out Delete for a waypoint that is not on the map yet, matching the click handler,
    // which ignores that button when the index is negative.
    s_Editor.remove.disabled = s_Editor.index < 0 ? 1 : 0;
    drawEditorButton(s_Editor.ok, l.ok, tr("OK"));
    drawEditorButton(s_Editor.remove, l.remove, tr("Delete"));
    drawEditorButton(s_Editor.cancel, l.cancel, tr("Cancel"));
}

void drawBars(int windowW, int windowH, float s) {
    const float W = float(windowW), H = float(windowH), bar = 40.0f * s;
    fillRect2D(0, 0, W, bar, 0.06f, 0.08f, 0.12f, 0.92f);
    fillRect2D(0, H - bar * 0.8f, W, bar * 0.8f, 0.06f, 0.08f, 0.12f, 0.92f);
    fillRect2D(0, bar - 1, W, 1, 0.35f, 0.55f, 0.8f, 1.0f);
    beginTextBox(0, 0, W, bar);
    const char* title = tr("World Map");
    // The size is fitted to a share of the window's width, so a long translation shrinks instead
    // of running into the readouts on the right.
    drawTextUTF8Alpha(16 * s, 27 * s, title, 1.0f, 0.85f, 0.3f, 1.0f,
                      fittingTextSize(title, 21, 1, W * 0.4f, 10), 1);
    char zoom[64];
    std::snprintf(zoom, sizeof zoom, tr("Zoom x%d"), g_MapView.zoom);
    int zoomSize = fittingTextSize(zoom, 17, 0, W * 0.3f, 10);
    drawTextUTF8Alpha(W - 16 * s - measureTextWidth(zoom, zoomSize, 0), 26 * s, zoom, 0.8f, 0.88f, 0.95f,
                      1.0f, zoomSize, 0);
    // The cell under the pointer, left of the zoom (clear of the banner in the middle).
    float wx, wy;
    mapScreenToWorld(g_MapView, windowW, windowH, float(g_MouseScreenX), float(g_MouseScreenY), &wx, &wy);
    const int cx = int(std::floor(wx)), cy = int(std::floor(wy));
    // Left out when the pointer is off the world, and while the editor is open, since the pointer
    // then aims at its buttons and not at a cell.
    if (isInsideWorld(cx, cy) && !s_Editor.open) {
        char cursor[64];
        std::snprintf(cursor, sizeof cursor, tr("Cursor %d, %d"), cx, cy);
        int size = fittingTextSize(cursor, 17, 0, W * 0.2f, 10);
        // The texts are laid out from the right edge inward: the zoom ends 16 units from it, and
        // the cursor's cell ends 28 units left of where the zoom begins, whatever the widths of
        // both.
        float right = W - 16 * s - measureTextWidth(zoom, zoomSize, 0) - 28 * s;
        drawTextUTF8Alpha(right - measureTextWidth(cursor, size, 0), 26 * s, cursor, 0.95f, 0.9f, 0.6f, 1.0f,
                          size, 0);
    }
    endTextBox();
    beginTextBox(0, H - bar * 0.8f, W, bar * 0.8f);
    const char* hint = tr("Wheel: zoom   Drag: move   Right-click: waypoint   M / Esc: close");
    int hintSize = fittingTextSize(hint, 15, 0, W - 32 * s, 9);
    drawTextUTF8Alpha(W * 0.5f - measureTextWidth(hint, hintSize, 0) * 0.5f, H - bar * 0.8f + 22 * s, hint,
                      0.8f, 0.85f, 0.9f, 1.0f, hintSize, 0);
    endTextBox();
}

} // namespace

void renderWorldMap(int windowW, int windowH) {
    // The image is brought up to date before the upload, so the texture drawn in this frame
    // already shows what was explored since the last one.
    syncWorldMapImage(g_CurrentMode == 1); // creative worlds show everything
    uint32_t texture = uploadWorldMapTexture();
    const float s = g_FontScale;
    // The map hides everything beneath it: a clear is the cheapest way to paint the ground,
    // and the picture is opaque, so it goes down without blending. The sky drawer owns the
    // clear colour, which is put back afterwards.
    float sky[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, sky);
    glClearColor(0.03f, 0.035f, 0.05f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(sky[0], sky[1], sky[2], sky[3]);
    beginUi2D(windowW, windowH);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    drawWorldPicture(texture, windowW, windowH);
    // Blending comes back on before the markers, because the name plates, the bars and the
    // editor's veil are translucent.
    glEnable(GL_BLEND);
    beginTextBox(0, 0, float(windowW), float(windowH)); // the markers' names lie on the picture
    drawLandmarks(windowW, windowH, s);
    drawWaypoints(windowW, windowH, s);
    drawDeathMark(windowW, windowH, s);
    drawLanPlayers(windowW, windowH, s);
    drawPlayerMarker(windowW, windowH, s);
    endTextBox();
    drawBars(windowW, windowH, s);
    drawEditor(windowW, windowH, s);
    const float bar = 40.0f * s;
    // Both bars must be reported before renderNotificationBanner(), which places the banner. At
    // scale 1 the upper one is 40 pixels high and the lower one 32, the sizes drawBars() paints.
    keepBannerClearOf(0, 0, float(windowW), bar, bar); // below the title bar, over the picture
    keepBannerClearOf(0, float(windowH) - 0.8f * bar, float(windowW), 0.8f * bar, 0.8f * bar);
    renderNotificationBanner(); // what a save or a pickup says still shows over the map
    endUi2D();
}

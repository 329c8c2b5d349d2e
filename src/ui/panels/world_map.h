// world_map.h — the full-window world map over play: the picture of the explored world,
// the blinking player marker, chests and beds, the player's named waypoints and the place of
// the last death, the cell under the pointer; wheel zoom centred on the pointer, left-drag
// pan, right-click to place or edit a waypoint, M or Escape to close. An overlay like the
// help page: the world keeps running.
#pragma once

#include <cstdint>

#include "ui/widgets/panel_parts.h"

constexpr int MAP_MIN_ZOOM = 1; // window pixels per cell
constexpr int MAP_MAX_ZOOM = 8;
constexpr int MAP_OPEN_ZOOM = 4;

// What the map shows: the cell at the window's centre and the pixels per cell.
struct MapView {
    float centerX, centerY; // cells (cell x spans x .. x + 1), y upward
    int zoom;               // MAP_MIN_ZOOM..MAP_MAX_ZOOM
};

extern uint8_t g_ShowWorldMap;
extern MapView g_MapView;

// Window position of a world point, and the world point under a window position.
void mapWorldToScreen(const MapView& view, int windowW, int windowH, float wx, float wy, float* sx,
                      float* sy);
void mapScreenToWorld(const MapView& view, int windowW, int windowH, float sx, float sy, float* wx,
                      float* wy);
// Keeps the centre over the world (0..width, 0..128) and the zoom in its range.
void clampMapView(MapView* view, int worldWidth);
// Zooms by `steps` pixels per cell, keeping the world point under (px, py) where it is.
void zoomMapViewAt(MapView* view, int steps, float px, float py, int windowW, int windowH, int worldWidth);
// Drags the picture by (dx, dy) window pixels.
void panMapView(MapView* view, float dx, float dy, int worldWidth);

// Another player of a LAN game, as the map marks them.
struct MapPlayerMarker {
    float x, y;    // middle of the body, world units
    char name[32]; // UTF-8
};
// The other players of the LAN game this game hosts or has joined (never this player
// itself); returns how many (0 outside a LAN game).
int collectMapPlayerMarkers(MapPlayerMarker out[8], uint32_t nowTicks);

// Opens the map centred on the player (at the zoom used last), or closes it.
void openWorldMap();
void closeWorldMap();
// While the map is open it owns the mouse and its close keys; other keys go on to the
// normal routing (so the player can still walk and save). True when it consumed the message.
bool handleWorldMapMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
// Draws the map over everything of play but the help page.
void renderWorldMap(int windowW, int windowH);

// The waypoint whose marker is nearest window point (sx, sy) within `reach` pixels; -1 for none.
int mapWaypointAt(const MapView& view, int windowW, int windowH, float sx, float sy, float reach);

// The waypoint editor over the map, in window pixels at UI scale s: its panel, the name
// field and the buttons (Delete only for a waypoint already on the map).
struct MapEditorLayout {
    PanelRect panel, field, ok, remove, cancel;
};
MapEditorLayout mapEditorLayout(int windowW, int windowH, float s);
bool isMapEditorOpen();
// Right-click at window point (px, py): edits the waypoint there, or opens a new one (named
// "Waypoint N") on the cell under the pointer. False when the pointer is outside the world
// or the map already holds every waypoint it can (said on the banner).
bool editMapWaypointAt(int px, int py);

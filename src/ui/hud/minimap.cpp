// minimap.cpp — the minimap in the HUD's left column: a window onto the world map's picture.
#include "ui/hud/minimap.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "core/app_state.h"
#include "graphics/draw_2d.h"
#include "graphics/world_map_image.h"
#include "player/player.h"
#include "world/blocks.h"
#include "world/explored.h"

// Draws a player-centred cut of the world map picture, with marks on top. renderMinimap brings the
// picture up to date, uploads it, and lays down background, picture, marks, player and border in
// that order, later layers covering earlier ones. Picture and marks both go through minimapPoint
// with the same box and centre, which is what keeps them aligned.
PanelRect minimapRect(float s, int mode) {
    // At s = 1 the box's top is 194 in mode 1 and 262 otherwise.
    const float clockTop = (mode == 1 ? 154.0f : 222.0f) * s; // renderClock's place
    return {15.0f * s, clockTop + 40.0f * s, 170.0f * s, 120.0f * s};
}

void minimapPoint(const PanelRect& box, float centreX, float centreY, float wx, float wy, float* sx,
                  float* sy) {
    // 170s over 80 cells is 2.125s a cell, used on both axes so cells stay square. World y grows
    // upward and window y downward, hence the minus below.
    const float perCell = box.w / MINIMAP_CELLS_WIDE;
    *sx = box.x + box.w * 0.5f + (wx - centreX) * perCell;
    *sy = box.y + box.h * 0.5f - (wy - centreY) * perCell;
}

namespace {

bool insideBox(const PanelRect& box, float sx, float sy) {
    return sx >= box.x && sx <= box.x + box.w && sy >= box.y && sy <= box.y + box.h;
}

// The part of the world inside the box, textured from the map picture.
void drawPicture(const PanelRect& box, float cx, float cy, uint32_t texture) {
    // Half the view is 40 cells across and about 28.2 up and down.
    const float perCell = box.w / MINIMAP_CELLS_WIDE, halfW = 0.5f * box.w / perCell,
                halfH = 0.5f * box.h / perCell;
    const float x0 = std::max(0.0f, cx - halfW), x1 = std::min(float(g_CurWorldWidth), cx + halfW);
    const float y0 = std::max(0.0f, cy - halfH), y1 = std::min(float(WORLD_HEIGHT), cy + halfH);
    // With no texture or no overlap with the world, the background alone remains.
    if (!texture || x0 >= x1 || y0 >= y1) return;
    float left, top, right, bottom;
    // The corners come from the clipped range, so near a world edge the quad shrinks instead of
    // stretching; y1, the higher world row, is the top.
    minimapPoint(box, cx, cy, x0, y1, &left, &top);
    minimapPoint(box, cx, cy, x1, y0, &right, &bottom);
    // Divided by the image's size, not the world's: cell x lies at texel x, and a narrower world
    // uses only part of the picture.
    const float u0 = x0 / float(MAP_IMAGE_WIDTH), u1 = x1 / float(MAP_IMAGE_WIDTH);
    const float v0 = y0 / float(MAP_IMAGE_HEIGHT), v1 = y1 / float(MAP_IMAGE_HEIGHT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(u0, v1);
    glVertex2f(left, top);
    glTexCoord2f(u1, v1);
    glVertex2f(right, top);
    glTexCoord2f(u1, v0);
    glVertex2f(right, bottom);
    glTexCoord2f(u0, v0);
    glVertex2f(left, bottom);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    // Texturing goes off again before the plain coloured rectangles that follow.
    glDisable(GL_TEXTURE_2D);
}

void dot(const PanelRect& box, float sx, float sy, float half, float r, float g, float b) {
    // Tests only the centre, so a mark near the edge may overhang the box slightly.
    if (!insideBox(box, sx, sy)) return;
    fillRect2D(sx - half - 1, sy - half - 1, 2 * half + 2, 2 * half + 2, 0.05f, 0.05f, 0.08f, 1.0f);
    fillRect2D(sx - half, sy - half, 2 * half, 2 * half, r, g, b, 1.0f);
}

} // namespace

void renderMinimap(float s) {
    syncWorldMapImage(g_CurrentMode == 1); // creative worlds show everything
    const uint32_t texture = uploadWorldMapTexture();
    const PanelRect box = minimapRect(s, g_CurrentMode);
    const float cx = g_Player.x, cy = g_Player.y + g_Player.height * 0.5f;
    // Beyond the world's edges the box stays darker than an unexplored cell.
    const float k = 0.6f / 255.0f;
    // k scales 0..255 components to 0..1 at 60% brightness: 100 becomes about 0.235.
    fillRect2D(box.x, box.y, box.w, box.h, MAP_UNEXPLORED_RGB[0] * k, MAP_UNEXPLORED_RGB[1] * k,
               MAP_UNEXPLORED_RGB[2] * k, 0.92f);
    drawPicture(box, cx, cy, texture);
    const float half = std::max(2.0f, 2.5f * s);
    const MapMarks& marks = g_ExploredMap.marks;
    float sx, sy;
    for (int i = 0; i < marks.count; ++i) {
        // The half cell moves the mark from the cell's corner to its middle.
        minimapPoint(box, cx, cy, marks.waypoints[i].x + 0.5f, marks.waypoints[i].y + 0.5f, &sx, &sy);
        dot(box, sx, sy, half, 1.0f, 0.8f, 0.2f);
    }
    if (marks.hasDeath) {
        minimapPoint(box, cx, cy, marks.deathX + 0.5f, marks.deathY + 0.5f, &sx, &sy);
        dot(box, sx, sy, half, 0.85f, 0.2f, 0.2f);
    }
    // The centre maps to the box's middle; drawn after the other marks, the player stays visible
    // over them.
    minimapPoint(box, cx, cy, cx, cy, &sx, &sy);
    dot(box, sx, sy, half + 0.5f, 1.0f, 0.3f, 0.25f);
    drawBorder2DAlpha(box.x, box.y, box.w, box.h, 0.95f, 0.8f, 0.22f, 1.0f, 1.5f);
}

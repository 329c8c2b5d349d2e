// icons.h — the picture of every block and item identifier: atlas tiles where the atlas
// has one, small vector drawings for the rest, in inventory squares and lying in the world.
#pragma once

// Draws the icon of `id` with its top-left corner at (x, y) in the caller's 2D projection
// (pixels, y down), inside the size x size square. Nothing for 42..100 and above 151.
// Leaves texturing off; may leave blending on and the line width or point size changed.
void drawInventoryItemIcon(float x, float y, float size, int id);
// Whether the icon of `id` comes from an atlas tile (false: drawn as a vector picture).
bool itemIconUsesTile(int id);
// The atlas tile a dropped item's slab shows (solid blocks lie as cubes instead); -1 when
// the item is drawn as its picture.
int getDroppedItemTile(int id);
// Draws one dropped item at (x, yd, -0.05) turned by spin degrees about the vertical axis,
// in the world's model view: solid blocks as a small cube, anything else as a thin slab
// showing its tile or, for items without one, their drawn picture on both faces.
void renderDroppedItem3D(int id, float x, float yd, float spin);

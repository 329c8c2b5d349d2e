// mob_models.h — drawing the mobs: every kind's flat model with its animation, the health
// bar over a hurt mob, the archers' arrows in flight, and the player's arrows and bombs.
#pragma once

// Every mob and mob arrow within 25 blocks across and 16 up or down of the camera, lit by
// depth and the daylight factor, tinted red right after a hit, mirrored when facing left.
void renderMobs(float daylight, float camX, float camY);
// One shaded box (corners in any order): the front face in the lit colour, the others
// shaded as if lit from the upper front.
void drawVoxelBoxSafe(float x0, float y0, float z0, float x1, float y1, float z1, float r, float g, float b,
                      float flash, float light);

// The player's arrows, then the sticky bombs (textured with the atlas tile when it exists).
void renderPlayerArrows();
void renderStickyBombs();
// The throw's charge gauge over the local player while a bomb is being charged.
void renderStickyBombGauge(float px, float py);

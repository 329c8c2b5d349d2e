// atlas_export.h — writes the game's texture atlas as a PNG for texture-pack authors.
#pragma once

// Paints the atlas and writes it to path as a 256 x 256 PNG, top row first (as a person
// sees it). Returns 0 on success, 1 when the buffer or the file could not be had.
int exportAtlasPng(const char* path);

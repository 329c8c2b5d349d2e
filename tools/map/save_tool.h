// save_tool.h — the map tool's save modes: the summary of a save file, and the picture of
// the world it holds, both through the game's own reader and its checks.
#pragma once

#include <cstdio>

// quarrion-map --save FILE --info: prints the slot summary to out. Returns the exit code:
// 0, or 1 with a message on err when the file is missing or not a readable save.
int runSaveInfo(const char* path, std::FILE* out, std::FILE* err);
// quarrion-map --save FILE --out map.png: regenerates the saved world, applies its change
// log and writes the map picture (row 127 at the top). Returns the exit code as above.
int runSaveMap(const char* path, const char* pngPath, std::FILE* err);

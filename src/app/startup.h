// startup.h — bringing the game up, running it, and taking it down.
#pragma once

// Creates the window, starts every subsystem in order, runs frames until the window is
// closed, and shuts down. Returns the process exit status.
int runGame();
// Set before runGame: join this dotted address as soon as the game is up (null: do not),
// and play under this name (null: the lobby's own).
void requestJoinAtStart(const char* dottedAddress, int port, const char* name);
// Brings the game to its neutral start: the seed-1337 world behind the menus at 08:00.
void initGame();
// Reads settings.bin and applies it; a UI scale read from it rescales the text at once. With
// no file (the very first start) the language follows LC_ALL, LC_MESSAGES or LANG.
void loadAndApplySettings();

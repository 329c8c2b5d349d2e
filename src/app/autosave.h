// autosave.h — the autosave timer: every five minutes of play the active world is saved
// through the same path as F5.
#pragma once

#include <cstdint>

constexpr float AUTOSAVE_INTERVAL_SECONDS = 300.0f;

extern float g_AutosaveTimer; // seconds of play since the last save or load of the world

// Counts one play frame of dt seconds toward the next autosave and saves when it is due.
// Only the frames of play count: the pause menu, the menus and the death screen do not,
// and a world that may not be saved (the one behind the menus, a host's world joined over
// the LAN) never is.
void updateAutosave(float dt);

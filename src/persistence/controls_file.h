// controls_file.h — "controls.cfg" in the data folder: the player's key bindings, one
// "action = KeyName" line each, written whole and atomically after every change.
#pragma once

#include <cstddef>

constexpr const char* CONTROLS_FILE_NAME = "controls.cfg";

// Writes every binding. False when the disk failed (the bindings stay for this run).
bool saveControls();
// The text saveControls writes, for the bindings as they are now (in a buffer of its own,
// good until the next call); its length in *size.
const char* controlsText(size_t* size);
// Starts from the default keys and applies the file when there is one. A line with an
// unknown action, an unknown key name or a key that cannot be bound is skipped; when any
// was, one notification says so. Returns the number of skipped lines.
int loadControls();
// Applies the text of a controls file over the current bindings (what loadControls does
// once the file is read); returns the number of lines it skipped. A text without ".2" lines
// comes from before second keys: a default second key it binds to another action steps aside.
int applyControlsText(const char* text, size_t size);

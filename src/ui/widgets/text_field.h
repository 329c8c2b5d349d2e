// text_field.h — a one-line text field of a dialog: UTF-8 text under a byte limit, fed by the
// window's character messages (UTF-16 units, surrogate pairs included).
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int TEXT_FIELD_BYTES = 64; // the world name's size in a save, terminator included

struct TextField {
    char text[TEXT_FIELD_BYTES]; // UTF-8, always whole characters
    int maxBytes;                // at most TEXT_FIELD_BYTES - 1
    uint16_t highSurrogate;      // the first half of a pair still waiting for its second
    uint8_t active;              // typing goes here
    uint8_t untouched;           // still showing the text it was opened with: a character replaces it
};

// Opens the field on `initial` (cut at a character boundary to maxBytes).
void openTextField(TextField* field, const char* initial, int maxBytes);
// What one WM_CHAR does to an open field: Backspace removes the last character, control
// characters are ignored, a character is appended only when it fits whole. Enter is the
// caller's (it ends the editing).
void typeIntoTextField(TextField* field, uint32_t utf16Unit);

// keymap.h — SDL keys to the Windows virtual-key codes the window procedure reads.
#pragma once

#include <cstdint>

// The virtual-key code of an SDL key (keycode and scancode of one keyboard event), or 0
// when the game has no code for it. Either Shift, Control or Alt gives the one code of its
// kind, and the numeric keypad gives VK_NUMPAD0..9 whether NumLock is on or not.
int sdlKeyToVirtualKey(int32_t keycode, int32_t scancode);

// Splits UTF-8 text into the UTF-16 units Windows sends as WM_CHAR messages, one per code
// point, two (a surrogate pair) above U+FFFF. The text is decoded strictly: overlong
// forms, surrogate code points, values above U+10FFFF and broken sequences are skipped.
// Writes at most `capacity` units and returns how many it wrote.
int utf8ToUtf16Units(const char* text, uint16_t* out, int capacity);

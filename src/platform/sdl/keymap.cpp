// keymap.cpp — the translation table from SDL keys to Windows virtual-key codes.
#include "platform/sdl/keymap.h"

#include "platform/platform.h"

#include <SDL.h>

namespace {

struct KeyMapping {
    int32_t from;
    int vk;
};

// The keypad goes by its physical key: SDL reports the same scancode with NumLock on or
// off, while its keycode would follow the lock on some systems.
const KeyMapping g_ScancodeKeyDefs[] = {
    {SDL_SCANCODE_KP_0, VK_NUMPAD0},     {SDL_SCANCODE_KP_1, VK_NUMPAD0 + 1},
    {SDL_SCANCODE_KP_2, VK_NUMPAD0 + 2}, {SDL_SCANCODE_KP_3, VK_NUMPAD0 + 3},
    {SDL_SCANCODE_KP_4, VK_NUMPAD0 + 4}, {SDL_SCANCODE_KP_5, VK_NUMPAD0 + 5},
    {SDL_SCANCODE_KP_6, VK_NUMPAD0 + 6}, {SDL_SCANCODE_KP_7, VK_NUMPAD0 + 7},
    {SDL_SCANCODE_KP_8, VK_NUMPAD0 + 8}, {SDL_SCANCODE_KP_9, VK_NUMPAD0 + 9},
    {SDL_SCANCODE_KP_MULTIPLY, 0x6A},    {SDL_SCANCODE_KP_PLUS, 0x6B},
    {SDL_SCANCODE_KP_MINUS, 0x6D},       {SDL_SCANCODE_KP_PERIOD, 0x6E},
    {SDL_SCANCODE_KP_DIVIDE, 0x6F},      {SDL_SCANCODE_KP_ENTER, VK_RETURN},
};

// Everything else goes by keycode, so letters follow the keyboard layout as Windows'
// virtual keys do. Letters, digits and F1..F12 are ranges, handled before this table; a
// letter or digit key that reports none of them falls back to its position.
const KeyMapping g_KeycodeKeyDefs[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_RETURN2, VK_RETURN},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_PAUSE, 0x13},
    {SDLK_CAPSLOCK, 0x14},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_PRINTSCREEN, 0x2C},
    {SDLK_INSERT, 0x2D},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_LGUI, 0x5B},
    {SDLK_RGUI, 0x5C},
    {SDLK_APPLICATION, 0x5D},
    {SDLK_NUMLOCKCLEAR, 0x90},
    {SDLK_SCROLLLOCK, 0x91},
    // The OEM codes of a US keyboard.
    {SDLK_SEMICOLON, 0xBA},
    {SDLK_EQUALS, 0xBB},
    {SDLK_PLUS, 0xBB},
    {SDLK_COMMA, 0xBC},
    {SDLK_MINUS, 0xBD},
    {SDLK_PERIOD, 0xBE},
    {SDLK_SLASH, 0xBF},
    {SDLK_BACKQUOTE, 0xC0},
    {SDLK_LEFTBRACKET, 0xDB},
    {SDLK_BACKSLASH, 0xDC},
    {SDLK_RIGHTBRACKET, 0xDD},
    {SDLK_QUOTE, 0xDE},
};

} // namespace

int sdlKeyToVirtualKey(int32_t keycode, int32_t scancode) {
    for (const KeyMapping& m : g_ScancodeKeyDefs)
        if (m.from == scancode) return m.vk;
    if (keycode >= SDLK_a && keycode <= SDLK_z) return 'A' + (keycode - SDLK_a);
    if (keycode >= SDLK_0 && keycode <= SDLK_9) return '0' + (keycode - SDLK_0);
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) return VK_F1 + (keycode - SDLK_F1);
    for (const KeyMapping& m : g_KeycodeKeyDefs)
        if (m.from == keycode) return m.vk;
    // A key whose keycode is no Latin letter or digit (a Russian, Greek or Hebrew layout,
    // the digit row of AZERTY) goes by its position, so every letter and digit key still
    // does what its place on a US keyboard does.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return '0';
    return 0;
}

namespace {
// Decodes one code point at s (NUL-terminated); returns its length in bytes, 0 when the
// bytes there are no valid UTF-8 character.
int decodeUtf8(const unsigned char* s, uint32_t* codePoint) {
    unsigned char lead = s[0];
    int length;
    uint32_t value, minimum;
    if (lead < 0x80) {
        *codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        // A NUL is no continuation byte, so this never reads past the terminator.
        if ((s[i] & 0xC0) != 0x80) return 0;
        value = (value << 6) | (s[i] & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    *codePoint = value;
    return length;
}
} // namespace

int utf8ToUtf16Units(const char* text, uint16_t* out, int capacity) {
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
    int count = 0;
    while (*s) {
        uint32_t cp;
        int length = decodeUtf8(s, &cp);
        if (length == 0) {
            ++s; // resynchronise on the next byte
            continue;
        }
        s += length;
        if (cp < 0x10000) {
            if (count + 1 > capacity) break;
            out[count++] = uint16_t(cp);
        } else {
            if (count + 2 > capacity) break;
            cp -= 0x10000;
            out[count++] = uint16_t(0xD800 + (cp >> 10));
            out[count++] = uint16_t(0xDC00 + (cp & 0x3FF));
        }
    }
    return count;
}

// Key translation and text splitting: the pure parts of the SDL backend.
#include "platform/platform.h"
#include "platform/sdl/keymap.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(KeyMap, TranslatesEveryKindOfKey) {
    struct Case {
        SDL_Keycode key;
        SDL_Scancode scancode;
        int vk;
    };
    const Case cases[] = {
        {SDLK_a, SDL_SCANCODE_A, 'A'},
        {SDLK_z, SDL_SCANCODE_Z, 'Z'},
        // An AZERTY keyboard: the key in the Q position types A, and Windows calls it A.
        {SDLK_a, SDL_SCANCODE_Q, 'A'},
        {SDLK_0, SDL_SCANCODE_0, '0'},
        {SDLK_9, SDL_SCANCODE_9, '9'},
        {SDLK_F1, SDL_SCANCODE_F1, VK_F1},
        {SDLK_F11, SDL_SCANCODE_F11, VK_F11},
        {SDLK_F12, SDL_SCANCODE_F12, 0x7B},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, VK_LEFT},
        {SDLK_UP, SDL_SCANCODE_UP, VK_UP},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, VK_RIGHT},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, VK_DOWN},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, VK_SPACE},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, VK_RETURN},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, VK_RETURN},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, VK_ESCAPE},
        {SDLK_TAB, SDL_SCANCODE_TAB, VK_TAB},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, VK_BACK},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, VK_DELETE},
        {SDLK_HOME, SDL_SCANCODE_HOME, VK_HOME},
        {SDLK_END, SDL_SCANCODE_END, VK_END},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, VK_PRIOR},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, VK_NEXT},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, VK_SHIFT},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, VK_SHIFT},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, VK_CONTROL},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, VK_CONTROL},
        {SDLK_LALT, SDL_SCANCODE_LALT, VK_MENU},
        {SDLK_RALT, SDL_SCANCODE_RALT, VK_MENU},
        // The keypad with NumLock on, and off (where the key reports a navigation keycode).
        {SDLK_KP_0, SDL_SCANCODE_KP_0, VK_NUMPAD0},
        {SDLK_KP_5, SDL_SCANCODE_KP_5, VK_NUMPAD5},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, 0x69},
        {SDLK_END, SDL_SCANCODE_KP_1, 0x61},
        {SDLK_UNKNOWN, SDL_SCANCODE_KP_5, VK_NUMPAD5},
        {SDLK_PAGEUP, SDL_SCANCODE_KP_9, 0x69},
        {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 0xBA},
        {SDLK_EQUALS, SDL_SCANCODE_EQUALS, 0xBB},
        {SDLK_COMMA, SDL_SCANCODE_COMMA, 0xBC},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, 0xBD},
        {SDLK_PERIOD, SDL_SCANCODE_PERIOD, 0xBE},
        {SDLK_SLASH, SDL_SCANCODE_SLASH, 0xBF},
        {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 0xC0},
        {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, 0xDB},
        {SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, 0xDC},
        {SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, 0xDD},
        {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 0xDE},
        // Non-Latin layouts report the letter they type (Russian ф, Greek α, Hebrew ש on the
        // A key; Russian с on C): the key's position decides. AZERTY's digit row types & é.
        {0x0444, SDL_SCANCODE_A, 'A'},
        {0x03B1, SDL_SCANCODE_A, 'A'},
        {0x05E9, SDL_SCANCODE_A, 'A'},
        {0x0441, SDL_SCANCODE_C, 'C'},
        {0x0432, SDL_SCANCODE_D, 'D'},
        {SDLK_AMPERSAND, SDL_SCANCODE_1, '1'},
        {0x00E0, SDL_SCANCODE_0, '0'},
        // A Latin letter still wins over its position (AZERTY's A on the Q key, above), and
        // a layout's own punctuation on a letter key stays that key's letter.
        {SDLK_SEMICOLON, SDL_SCANCODE_M, 0xBA},
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
        {SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sdlKeyToVirtualKey(c.key, c.scancode), c.vk)
            << SDL_GetKeyName(c.key) << " / scancode " << int(c.scancode);
}

TEST(KeyMap, EveryCodeFitsTheHeldKeyTable) {
    // g_Keys has 256 entries; every translation must index it.
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        SDL_Keycode key = SDL_SCANCODE_TO_KEYCODE(scancode);
        int vk = sdlKeyToVirtualKey(key, scancode);
        EXPECT_GE(vk, 0);
        EXPECT_LT(vk, 256);
    }
}

std::vector<uint16_t> units(const char* text, int capacity = 64) {
    std::vector<uint16_t> out(size_t(capacity), 0);
    out.resize(size_t(utf8ToUtf16Units(text, out.data(), capacity)));
    return out;
}

TEST(TextInput, SplitsIntoUtf16Units) {
    using U = std::vector<uint16_t>;
    EXPECT_EQ(units("a\xE5\xA4\xB8\xF0\x9F\x98\x80"), (U{'a', 0x5938, 0xD83D, 0xDE00}));
    EXPECT_EQ(units("\xC3\xA9\xEF\xBF\xBD"), (U{0xE9, 0xFFFD}));
    EXPECT_EQ(units("\xF4\x8F\xBF\xBF"), (U{0xDBFF, 0xDFFF})); // U+10FFFF, the last code point
    EXPECT_EQ(units(""), U{});
}

TEST(TextInput, SkipsMalformedSequences) {
    using U = std::vector<uint16_t>;
    const struct {
        const char* text;
        U expected;
    } cases[] = {
        {"\xC0\xAF"
         "b",
         U{'b'}}, // overlong '/'
        {"\xE0\x80\xAF"
         "b",
         U{'b'}}, // overlong in three bytes
        {"\xED\xA0\x80"
         "b",
         U{'b'}}, // an encoded surrogate
        {"\xF4\x90\x80\x80"
         "b",
         U{'b'}}, // above U+10FFFF
        {"\xE5\xA4"
         "b",
         U{'b'}}, // cut short by an ASCII byte
        {"\x80\xBF"
         "b",
         U{'b'}},              // stray continuation bytes
        {"b\xE5\xA4", U{'b'}}, // cut short by the end of the text
        {"\xFF"
         "a\xF0\x9F\x98",
         U{'a'}},
    };
    for (const auto& c : cases) EXPECT_EQ(units(c.text), c.expected) << c.text;
}

TEST(TextInput, StopsAtCapacityWithoutSplittingAPair) {
    using U = std::vector<uint16_t>;
    EXPECT_EQ(units("ab\xF0\x9F\x98\x80", 3), (U{'a', 'b'}));
    EXPECT_EQ(units("abc", 2), (U{'a', 'b'}));
}

} // namespace

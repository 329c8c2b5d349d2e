// key_bindings.cpp — the action table with its default keys, the bound keys and their
// conflicts, the controller's button table, and the key-name tables shared by the controls
// file and the Controls page.
#include "core/key_bindings.h"
#include "core/names.h"

#include "core/utf8.h"
#include "platform/platform.h"

#include <cstring>

namespace {

// Holds the live key and controller bindings in three global arrays, filled from constant default
// tables before main runs, and answers which action a key or button triggers. Binding changes one
// slot and reports a clash instead of preventing it, so two actions can stay on one input. Key
// names and codes convert both ways through keyName, and keyFromName searches that same function,
// so a name that can be written can also be read back. The last part rewrites bracketed key names
// in help text: it looks up the code of the written name, finds the action with that default key
// and prints the key bound now.
struct KeyNameDef {
    int vk;
    const char* name; // as SDL names the key
};

// Named keys other than letters, digits, F1..F12 and the keypad digits (handled by range).
const KeyNameDef s_KeyNames[] = {
    {VK_LBUTTON, "Mouse Left"},
    {VK_RBUTTON, "Mouse Right"},
    {VK_MBUTTON, "Mouse Middle"},
    {VK_XBUTTON1, "Mouse 4"},
    {VK_XBUTTON2, "Mouse 5"},
    {VK_BACK, "Backspace"},
    {VK_TAB, "Tab"},
    {VK_RETURN, "Return"},
    {VK_SHIFT, "Left Shift"},
    {VK_CONTROL, "Left Ctrl"},
    {VK_MENU, "Left Alt"},
    {0x13, "Pause"},
    {0x14, "CapsLock"},
    {VK_ESCAPE, "Escape"},
    {VK_SPACE, "Space"},
    {0x21, "PageUp"},
    {0x22, "PageDown"},
    {0x23, "End"},
    {0x24, "Home"},
    {VK_LEFT, "Left"},
    {VK_UP, "Up"},
    {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},
    {0x2C, "PrintScreen"},
    {0x2D, "Insert"},
    {0x2E, "Delete"},
    {0x5B, "Left GUI"},
    {0x5C, "Right GUI"},
    {0x5D, "Application"},
    {0x6A, "Keypad *"},
    {0x6B, "Keypad +"},
    {0x6D, "Keypad -"},
    {0x6E, "Keypad ."},
    {0x6F, "Keypad /"},
    {0x90, "Numlock"},
    {0x91, "ScrollLock"},
    {0xBA, ";"},
    {0xBB, "="},
    {0xBC, ","},
    {0xBD, "-"},
    {0xBE, "."},
    {0xBF, "/"},
    {0xC0, "`"},
    {0xDB, "["},
    {0xDC, "\\"},
    {0xDD, "]"},
    {0xDE, "'"},
};
// Other spellings: a hand-written file's for the one Shift, Ctrl and Alt code, and the
// Chinese help texts' name of the space bar.
const KeyNameDef s_KeyAliases[] = {
    {VK_SHIFT, "Right Shift"}, {VK_SHIFT, "Shift"}, {VK_CONTROL, "Right Ctrl"}, {VK_CONTROL, "Ctrl"},
    {VK_MENU, "Right Alt"},    {VK_MENU, "Alt"},    {VK_RETURN, "Enter"},       {VK_SPACE, "空格"},
};

// "A".."Z", "0".."9", "F1".."F12" and "Keypad 0".."Keypad 9", built once.
char s_LetterNames[26][2], s_DigitNames[10][2], s_FunctionNames[12][4], s_KeypadNames[10][9];
bool s_RangeNamesBuilt;

// The arrays are static and start zeroed, so each name needs no explicit terminator. Code that
// reads them must call this first, as keyName does; later calls return at the flag.
void buildRangeNames() {
    if (s_RangeNamesBuilt) return;
    for (int i = 0; i < 26; ++i) s_LetterNames[i][0] = char('A' + i);
    for (int i = 0; i < 10; ++i) s_DigitNames[i][0] = char('0' + i);
    for (int i = 0; i < 12; ++i) {
        char* p = s_FunctionNames[i];
        p[0] = 'F';
        // F1 to F9 have one digit and F10 to F12 two: i = 8 gives "F9", i = 9 gives '1' and '0', i
        // = 11 gives "F12".
        if (i < 9) {
            p[1] = char('1' + i);
        } else {
            p[1] = '1';
            p[2] = char('0' + i - 9);
        }
    }
    for (int i = 0; i < 10; ++i) {
        std::memcpy(s_KeypadNames[i], "Keypad ", 7);
        s_KeypadNames[i][7] = char('0' + i);
    }
    s_RangeNamesBuilt = true;
}

// Folds ASCII letters and compares other bytes exactly, so the UTF-8 alias for the space bar must
// match byte for byte.
bool equalsIgnoringCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        char x = (*a >= 'a' && *a <= 'z') ? char(*a - 32) : *a;
        char y = (*b >= 'a' && *b <= 'z') ? char(*b - 32) : *b;
        if (x != y) return false;
    }
    // The loop stops at the shorter string's end, so both must have ended here; otherwise "F1"
    // would match "F11".
    return *a == *b;
}

} // namespace

// Rows are matched to KeyAction by position, so a new row must sit at its enumerator's index. A
// row left out still compiles, but leaves a null id that actionFromId would hand to strcmp.
const KeyActionDef g_KeyActionDefs[ACTION_COUNT] = {
    {"walk_left", NC_("action", "Walk Left"), 'A', VK_LEFT},
    {"walk_right", NC_("action", "Walk Right"), 'D', VK_RIGHT},
    {"jump", NC_("action", "Jump"), VK_SPACE, 0},
    {"up", NC_("action", "Climb / Swim / Fly Up"), 'W', VK_UP},
    {"down", NC_("action", "Down / Dive"), 'S', VK_DOWN},
    {"fly_down", NC_("action", "Fly Down"), VK_SHIFT, 0},
    {"crafting", NC_("action", "Crafting"), 'C', 0},
    {"inventory", NC_("action", "Inventory"), 'E', 0},
    {"chat", NC_("action", "Chat"), 'T', VK_RETURN},
    {"help", NC_("action", "Help"), 'H', VK_F1},
    {"respawn", NC_("action", "Respawn / Surface"), 'R', 0},
    {"quick_save", NC_("action", "Quick Save"), VK_F5, 0},
    {"quick_load", NC_("action", "Quick Load"), VK_F9, 0},
    {"next_weather", NC_("action", "Next Weather"), VK_F8, 0},
    {"fullscreen", NC_("action", "Fullscreen"), VK_F11, 0},
    {"screenshot", NC_("action", "Screenshot"), VK_F2, 0},
    {"world_map", NC_("action", "World Map"), 'M', 0},
    {"debug_overlay", NC_("action", "Debug Overlay"), VK_F3, 0},
    {"lan_host", NC_("action", "Host / Leave LAN"), VK_F6, 0},
    {"lan_join", NC_("action", "Join Local LAN"), VK_F7, 0},
    {"player_list", NC_("action", "Player List (hold)"), VK_TAB, 0},
    {"attack", NC_("action", "Mine / Attack"), VK_LBUTTON, 0},
    {"use", NC_("action", "Place / Use"), VK_RBUTTON, 0},
    {"hide_hud", NC_("action", "Hide HUD"), VK_F4, 0},
};

// Matched to PadAction by position, as the key table is to KeyAction.
const PadActionDef g_PadActionDefs[PAD_ACTION_COUNT] = {
    {"jump", NC_("action", "Jump / Respawn"), PAD_A},
    {"crafting", NC_("action", "Crafting"), PAD_X},
    {"inventory", NC_("action", "Inventory"), PAD_Y},
    {"pause", NC_("action", "Pause"), PAD_START},
    {"help", NC_("action", "Help"), PAD_BACK},
    {"previous_slot", NC_("action", "Previous Slot"), PAD_LB},
    {"next_slot", NC_("action", "Next Slot"), PAD_RB},
};

int g_BoundKeys[ACTION_COUNT];
int g_SecondKeys[ACTION_COUNT];
int g_PadButtons[PAD_ACTION_COUNT];
// Every action starts on its default keys, before anything reads the table.
static const bool s_BoundKeysSet = (resetKeyBindings(), true);

// Also runs during static initialisation through s_BoundKeysSet, which works because both default
// tables are constant data, ready before any dynamic initialiser.
void resetKeyBindings() {
    for (int i = 0; i < ACTION_COUNT; ++i) {
        g_BoundKeys[i] = g_KeyActionDefs[i].defaultKey;
        g_SecondKeys[i] = g_KeyActionDefs[i].defaultSecond;
    }
    for (int i = 0; i < PAD_ACTION_COUNT; ++i) g_PadButtons[i] = g_PadActionDefs[i].defaultButton;
}

namespace {

bool isAction(int action) {
    return action >= 0 && action < ACTION_COUNT;
}

// The vk > 0 test keeps an empty second key, stored as 0, from matching a query for key 0. The
// action index must already be checked.
bool actionHasKey(int action, int vk) {
    return vk > 0 && (g_BoundKeys[action] == vk || g_SecondKeys[action] == vk);
}

// The range test comes before the lookup, so an empty slot or an odd code reads as not held and
// never indexes outside the table.
bool heldIn(const uint8_t keys[256], int vk) {
    return vk > 0 && vk < 256 && keys[vk];
}

// Another action with vk as one of its keys, -1 for none.
int otherActionOn(int action, int vk) {
    // Scans in table order, so when three actions share a key the caller learns of the
    // lowest-numbered other one.
    for (int i = 0; i < ACTION_COUNT; ++i)
        if (i != action && actionHasKey(i, vk)) return i;
    return -1;
}

} // namespace

int actionBoundTo(int vk) {
    for (int i = 0; i < ACTION_COUNT; ++i)
        if (actionHasKey(i, vk)) return i;
    return -1;
}

// If Crafting and Inventory are both on E, the first lookup gives Crafting and the second, which
// skips it, finds Inventory.
bool isSharedKey(int vk) {
    int first = actionBoundTo(vk);
    return first >= 0 && otherActionOn(first, vk) >= 0;
}

// A clash on the main key is reported before one on the second key. An empty second key clashes
// with nothing.
int conflictingAction(int action) {
    if (!isAction(action)) return -1;
    int other = otherActionOn(action, g_BoundKeys[action]);
    return other >= 0 ? other : otherActionOn(action, g_SecondKeys[action]);
}

bool isActionKey(int action, int vk) {
    return isAction(action) && actionHasKey(action, vk);
}

bool isActionHeld(int action, const uint8_t keys[256]) {
    if (!isAction(action)) return false;
    return heldIn(keys, g_BoundKeys[action]) || heldIn(keys, g_SecondKeys[action]);
}

// The digit test covers the top-row codes; keypad digits have codes of their own and stay
// bindable. Requiring a name means a bound key can be written as text and read back.
bool isBindableKey(int vk) {
    if (vk == VK_ESCAPE || (vk >= '0' && vk <= '9')) return false;
    return keyName(vk) != nullptr;
}

// Binding Jump to W while Up still has it stores W for both and returns 3, the index of ACTION_UP.
// Callers must tell that from -1 (no clash) and -2 (refused, nothing stored).
int bindActionKey(int action, int vk) {
    if (!isAction(action) || !isBindableKey(vk)) return -2;
    g_BoundKeys[action] = vk;
    if (g_SecondKeys[action] == vk) g_SecondKeys[action] = 0; // one key twice is one key
    return otherActionOn(action, vk);
}

// Zero is let past the bindable test because it clears the slot. A key equal to the main key is
// stored as 0 too, yet the clash check still runs on vk, so another action on that key is
// reported.
int bindSecondKey(int action, int vk) {
    if (!isAction(action) || (vk != 0 && !isBindableKey(vk))) return -2;
    g_SecondKeys[action] = vk == g_BoundKeys[action] ? 0 : vk;
    return vk ? otherActionOn(action, vk) : -1;
}

namespace {

// Indexed by button number, so the order must follow the GamepadButton values.
const char* const s_PadButtonNames[PAD_BUTTON_COUNT] = {
    "A",  "B",        "X",          "Y",          "Back",        "Start", "LB",
    "RB", "D-pad Up", "D-pad Down", "D-pad Left", "D-pad Right", "L3",    "R3",
};

bool isPadAction(int padAction) {
    return padAction >= 0 && padAction < PAD_ACTION_COUNT;
}

int otherPadActionOn(int padAction, int button) {
    for (int i = 0; i < PAD_ACTION_COUNT; ++i)
        if (i != padAction && g_PadButtons[i] == button) return i;
    return -1;
}

} // namespace

bool isPadActionButton(int padAction, int button) {
    return isPadAction(padAction) && g_PadButtons[padAction] == button;
}

// padButtonName returns null outside its range, so it doubles as the range check on the button.
int bindPadButton(int padAction, int button) {
    if (!isPadAction(padAction) || !padButtonName(button)) return -2;
    g_PadButtons[padAction] = button;
    return otherPadActionOn(padAction, button);
}

int conflictingPadAction(int padAction) {
    return isPadAction(padAction) ? otherPadActionOn(padAction, g_PadButtons[padAction]) : -1;
}

const char* padButtonName(int button) {
    return button >= 0 && button < PAD_BUTTON_COUNT ? s_PadButtonNames[button] : nullptr;
}

int padActionFromId(const char* id) {
    if (!id) return -1;
    for (int i = 0; i < PAD_ACTION_COUNT; ++i)
        if (std::strcmp(g_PadActionDefs[i].id, id) == 0) return i;
    return -1;
}

// Returned names are static storage, so callers may keep the pointer and must not free it.
const char* keyName(int vk) {
    buildRangeNames();
    if (vk >= 'A' && vk <= 'Z') return s_LetterNames[vk - 'A'];
    if (vk >= '0' && vk <= '9') return s_DigitNames[vk - '0'];
    if (vk >= VK_F1 && vk < VK_F1 + 12) return s_FunctionNames[vk - VK_F1];
    if (vk >= VK_NUMPAD0 && vk < VK_NUMPAD0 + 10) return s_KeypadNames[vk - VK_NUMPAD0];
    for (const KeyNameDef& k : s_KeyNames)
        if (k.vk == vk) return k.name;
    return nullptr;
}

int keyFromName(const char* name) {
    if (!name || !*name) return 0;
    buildRangeNames();
    // Every code a name can stand for, tried through keyName so the two stay one table.
    for (int vk = 1; vk < 256; ++vk) {
        const char* n = keyName(vk);
        if (n && equalsIgnoringCase(n, name)) return vk;
    }
    for (const KeyNameDef& k : s_KeyAliases)
        if (equalsIgnoringCase(k.name, name)) return k.vk;
    return 0;
}

int padButtonFromName(const char* name) {
    if (!name) return -1;
    for (int b = 0; b < PAD_BUTTON_COUNT; ++b)
        if (equalsIgnoringCase(s_PadButtonNames[b], name)) return b;
    return -1;
}

int actionFromId(const char* id) {
    if (!id) return -1;
    for (int i = 0; i < ACTION_COUNT; ++i)
        if (std::strcmp(g_KeyActionDefs[i].id, id) == 0) return i;
    return -1;
}

namespace {

// The bound key's name for the name of a default key (any spelling the key-name table
// knows) that belongs to a rebound action; null when the text names no such key (it is then
// copied as it stands).
const char* reboundName(const char* text, int length) {
    // Text of 32 bytes or more cannot fit with its terminator and is treated as no key name. The
    // copy is needed because the text is a slice of a longer line with no terminator of its own.
    char name[32];
    if (length <= 0 || length >= int(sizeof name)) return nullptr;
    std::memcpy(name, text, size_t(length));
    name[length] = 0;
    int vk = keyFromName(name);
    if (vk == 0) return nullptr;
    // Compares main default keys, not default second keys: with Chat moved from T to Y, "T/Enter"
    // becomes "Y/Enter". An action still on its default gives null, and the text keeps its own
    // spelling.
    for (int i = 0; i < ACTION_COUNT; ++i)
        if (g_KeyActionDefs[i].defaultKey == vk && g_BoundKeys[i] != vk) return keyName(g_BoundKeys[i]);
    return nullptr;
}

struct Writer {
    char* out;
    int capacity, used;
    // Stops one byte short of the capacity and drops the rest, leaving room for the terminator
    // that substituteBoundKeys adds.
    void put(const char* s, int length) {
        for (int i = 0; i < length && used + 1 < capacity; ++i) out[used++] = s[i];
    }
};

// A bracketed key list ("C", "A / D", "T/Enter"): each part between separators on its own.
void putKeyList(Writer& w, const char* s, int length) {
    int start = 0;
    // Runs one step past the last byte so that the final part, which no separator follows, is also
    // written.
    for (int i = 0; i <= length; ++i) {
        int separator = i < length ? keyListSeparatorAt(s, i, length) : 0;
        if (i < length && !separator) continue;
        const char* rebound = reboundName(s + start, i - start);
        if (rebound)
            w.put(rebound, int(std::strlen(rebound)));
        else
            w.put(s + start, i - start);
        if (separator) {
            w.put(s + i, separator);
            // Together with the loop's ++i this lands on the byte after the separator. In "A / D"
            // the separator is at 1, i becomes 3, start becomes 4, and the next pass begins at D.
            i += separator - 1;
            start = i + 1;
        }
    }
}

} // namespace

// The result is built in a local buffer and copied to out at the end, so growing names cannot
// overwrite text that is still to be read.
void substituteBoundKeys(const char* text, char* out, int capacity) {
    if (!out || capacity <= 0) return;
    char whole[1024]; // longer than any help or quest line
    Writer w{whole, int(sizeof whole), 0};
    for (const char* p = text ? text : ""; *p;) {
        // A '[' with no closing bracket is copied as an ordinary character.
        const char* close = *p == '[' ? std::strchr(p + 1, ']') : nullptr;
        if (!close) {
            w.put(p, 1);
            ++p;
            continue;
        }
        w.put("[", 1);
        putKeyList(w, p + 1, int(close - p - 1));
        w.put("]", 1);
        p = close + 1;
    }
    whole[w.used] = 0;
    copyUtf8Truncated(out, size_t(capacity), whole); // a cut never splits a character
}

int keyListSeparatorAt(const char* list, int i, int length) {
    if (i + 3 <= length && std::strncmp(list + i, " / ", 3) == 0) return 3;
    // A bare slash needs a non-space neighbour on both sides, so the slash key itself, as in "[/]"
    // or the last part of "A / /", is kept as a key name.
    if (list[i] == '/' && i > 0 && i + 1 < length && list[i - 1] != ' ' && list[i + 1] != ' ') return 1;
    return 0;
}

// The buffer still holds an earlier line, so the caller must write it before reading it.
char* nextKeyLine() {
    static char s_Lines[8][KEY_LINE_BYTES];
    static int s_Next;
    char* out = s_Lines[s_Next];
    s_Next = (s_Next + 1) % 8;
    return out;
}

// The result points into the shared ring, so a caller that keeps the line must copy it. Null text
// gives an empty line, and a long one is cut to fit KEY_LINE_BYTES with its terminator.
const char* withBoundKeys(const char* text) {
    char* out = nextKeyLine();
    substituteBoundKeys(text, out, KEY_LINE_BYTES);
    return out;
}

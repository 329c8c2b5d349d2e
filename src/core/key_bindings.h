// key_bindings.h — the table of rebindable gameplay actions, the keys and mouse buttons each
// one is bound to, the controller's own rebindable buttons, and the names the controls file
// and the Controls page use.
//
// Every place that reads a gameplay key asks this table. An action has a key and a second
// key (either may be a mouse button; the second may be empty). Two actions may share a key:
// the key then does both, and the Controls page shows the conflict until the player resolves
// it. Escape, the hotbar digits and text fields are not actions.
#pragma once

#include <cstdint>

// The actions, in the order the Controls page lists them. To add one: append it here
// (before ACTION_COUNT), add its row to g_KeyActionDefs in key_bindings.cpp, and read it
// with isActionKey / isActionHeld where the key is handled.
enum KeyAction : int {
    ACTION_WALK_LEFT,
    ACTION_WALK_RIGHT,
    ACTION_JUMP,
    ACTION_UP,
    ACTION_DOWN,
    ACTION_FLY_DOWN,
    ACTION_CRAFTING,
    ACTION_INVENTORY,
    ACTION_CHAT,
    ACTION_HELP,
    ACTION_RESPAWN,
    ACTION_QUICK_SAVE,
    ACTION_QUICK_LOAD,
    ACTION_NEXT_WEATHER,
    ACTION_FULLSCREEN,
    ACTION_SCREENSHOT,
    ACTION_WORLD_MAP,
    ACTION_DEBUG_OVERLAY,
    ACTION_LAN_HOST,
    ACTION_LAN_JOIN,
    ACTION_PLAYER_LIST,
    ACTION_ATTACK, // mine and strike: the left mouse button by default
    ACTION_USE,    // place, eat, open, shoot: the right mouse button by default
    ACTION_HIDE_HUD,
    ACTION_COUNT
};

struct KeyActionDef {
    const char* id;     // the name in controls.cfg
    const char* nameEn; // shown on the Controls page, through the catalogue
    int defaultKey;     // virtual-key code
    int defaultSecond;  // the second key out of the box, 0 for none
};

extern const KeyActionDef g_KeyActionDefs[ACTION_COUNT];
extern int g_BoundKeys[ACTION_COUNT];  // virtual-key code of each action's key
extern int g_SecondKeys[ACTION_COUNT]; // each action's second key, 0 for none

// Every action back on its default keys, every controller button on its default.
void resetKeyBindings();
// Whether key down `vk` triggers the action (its key or its second key).
bool isActionKey(int action, int vk);
// Whether the action's key or second key is held in `keys` (the held-key table, indexed by
// virtual-key code; the mouse buttons have codes there too).
bool isActionHeld(int action, const uint8_t keys[256]);
// The first action bound to vk (key or second key), -1 for none.
int actionBoundTo(int vk);
// Whether two or more actions have vk among their keys.
bool isSharedKey(int vk);
// Another action that shares one of the action's keys, -1 when none does.
int conflictingAction(int action);
// Whether vk may be bound at all: a named key or mouse button that is not Escape or a digit.
bool isBindableKey(int vk);
// Binds vk as the action's key. Another action already on vk keeps it too (the two are in
// conflict) and its index is returned; otherwise -1. A key that cannot be bound changes
// nothing (-2).
int bindActionKey(int action, int vk);
// The same for the second key; vk 0 clears it (and returns -1).
int bindSecondKey(int action, int vk);

// The name of a virtual key as the controls file writes it ("A", "Space", "F5", "Left",
// "Keypad 5", "Mouse Middle"); null when the key has no name.
const char* keyName(int vk);
// The virtual key of a name (case does not matter; "Left Shift" and the like are accepted
// for the one Shift); 0 when unknown.
int keyFromName(const char* name);
// The action with that controls-file id, -1 when unknown.
int actionFromId(const char* id);

// Copies text into out (capacity bytes), replacing every "[Key]" that names the default
// key of a rebound action by that action's bound key, so help and quest texts name the
// keys the player chose.
void substituteBoundKeys(const char* text, char* out, int capacity);
// How long the separator at list[i] of a bracketed key list (`length` bytes, the brackets
// left out) is: " / ", or a bare "/" between two names ("T/Enter"); 0 when none starts there.
int keyListSeparatorAt(const char* list, int i, int length);
// The next of eight line buffers (KEY_LINE_BYTES each) shared by the key substitutions below and
// in locale/: a line used at once (drawn, or copied into the banner) lives for seven more calls.
constexpr int KEY_LINE_BYTES = 512;
char* nextKeyLine();
// substituteBoundKeys into the next key line.
const char* withBoundKeys(const char* text);

// The controller's rebindable play buttons. The menus' buttons (A presses, B goes back, the
// D-pad moves between targets) and the sticks and triggers stay where every pad has them.
enum PadAction : int {
    PAD_ACTION_JUMP, // and respawn on the death screen
    PAD_ACTION_CRAFTING,
    PAD_ACTION_INVENTORY,
    PAD_ACTION_PAUSE,
    PAD_ACTION_HELP,
    PAD_ACTION_PREVIOUS_SLOT,
    PAD_ACTION_NEXT_SLOT,
    PAD_ACTION_COUNT
};

struct PadActionDef {
    const char* id;     // the name in controls.cfg, after "pad."
    const char* nameEn; // shown on the Controls page, through the catalogue
    int defaultButton;  // GamepadButton
};

extern const PadActionDef g_PadActionDefs[PAD_ACTION_COUNT];
extern int g_PadButtons[PAD_ACTION_COUNT]; // GamepadButton of each controller action

// Whether the controller action is on that button.
bool isPadActionButton(int padAction, int button);
// Binds the button to the controller action; like bindActionKey, another action on the
// button keeps it and is returned (-1 for none, -2 for no such button).
int bindPadButton(int padAction, int button);
// Another controller action on the same button, -1 for none.
int conflictingPadAction(int padAction);
// The button's name as the controls file and the Controls page write it ("A", "LB", "D-pad
// Up"); null for none.
const char* padButtonName(int button);
// The button of a name (case does not matter), -1 when unknown.
int padButtonFromName(const char* name);
// The controller action with that id, -1 when unknown.
int padActionFromId(const char* id);

// key_bindings.h — the table of rebindable gameplay actions, the key each one is bound to,
// and the key names the controls file and the Controls page use.
//
// Every place that reads a gameplay key asks this table. An action has one rebindable key
// and, for some, a fixed second key (the arrows beside A/D/W/S, F1 beside H, Enter beside
// T) that keeps working while no other action takes it. Escape, the hotbar digits, the
// mouse buttons and text fields are not actions.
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
    ACTION_COUNT
};

struct KeyActionDef {
    const char* id;     // the name in controls.cfg
    const char* nameEn; // shown on the Controls page, through the catalogue
    int defaultKey;     // virtual-key code
    int fixedKey;       // a second key that cannot be rebound, 0 for none
};

extern const KeyActionDef g_KeyActionDefs[ACTION_COUNT];
extern int g_BoundKeys[ACTION_COUNT]; // virtual-key code of each action

// Every action back on its default key.
void resetKeyBindings();
// Whether key down `vk` triggers the action (its bound key, or its fixed key while no
// action is bound to that).
bool isActionKey(int action, int vk);
// Whether the action's key (or its fixed key) is held in `keys` (the held-key table,
// indexed by virtual-key code).
bool isActionHeld(int action, const uint8_t keys[256]);
// The action bound to vk, -1 for none.
int actionBoundTo(int vk);
// Whether vk may be bound at all: a named key that is not Escape, a digit, or a mouse button.
bool isBindableKey(int vk);
// Binds vk to the action. When another action had vk, it takes the action's old key and
// its index is returned; otherwise -1. A key that cannot be bound changes nothing (-2).
int bindActionKey(int action, int vk);

// The name of a virtual key as the controls file writes it ("A", "Space", "F5", "Left",
// "Keypad 5"); null when the key has no name.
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

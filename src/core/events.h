// events.h — the one road upward: simulation pushes what happened, the frame loop drains it
// (in push order) into chat lines, banners, the toast, panels, sounds and the LAN sender.
// A fixed ring with no allocation; a full queue drops the newest event and counts it.
#pragma once

#include <cstdint>

// What happened. Append new kinds at the end of their group; the numbers never reach a
// file or the wire.
enum GameEventType : uint8_t {
    EVENT_NONE = 0,
    EVENT_SOUND,              // a: sound id; x, y: where (world units), or NaN for "at the listener"
    EVENT_NOTIFICATION,       // textZh/textEn (literals) or text; r, g, b: colour
    EVENT_CHAT_LINE,          // textZh/textEn (literals) or text; r, g, b: colour
    EVENT_ACHIEVEMENT,        // a: achievement index
    EVENT_PLAYER_DIED,        // text: the cause as the death screen shows it; r, g, b: its chat colour
    EVENT_TOOL_BROKE,         // a: item id
    EVENT_ARMOUR_BROKE,       // a: item id; b: armour slot
    EVENT_STATION_USED,       // a: block id of the station; b, c: cell
    EVENT_CHEST_GONE,         // b, c: cell of the chest that was removed
    EVENT_CELL_CHANGED,       // a: new block id; b, c: cell; d: layer (0 front, 1 wall)
    EVENT_ITEM_PICKED_UP,     // a: item id; b: count
    EVENT_CRAFT_FANFARE,      // a craft succeeded: the rising four-note chime
    EVENT_QUIET_NOTIFICATION, // as EVENT_NOTIFICATION, but shown only while no banner is up
    EVENT_CHEST_OPENED,       // b, c: cell of the chest the player opened (its panel opens)
    EVENT_CHEST_LEFT,         // the player walked away from the open chest, or its world went
    EVENT_SHAKE,              // x: seconds the view shakes; y: its strength (blocks)
};

struct GameEvent {
    uint8_t type;       // GameEventType
    int a, b, c, d;     // meaning per type (see above)
    float x, y;         // world position where it matters
    float r, g, bl;     // colour for text events
    const char* textZh; // string literal (static lifetime) or nullptr
    const char* textEn; // string literal (static lifetime) or nullptr
    char text[256];     // formatted text when the literals do not suffice ("" when unused)
};

constexpr int GAME_EVENT_CAPACITY = 512;

// Appends an event; returns false (and counts the drop) when the queue is full.
bool pushEvent(const GameEvent& event);
// Shorthands for the common kinds.
bool pushSoundEvent(int soundId);
bool pushSoundEventAt(int soundId, float x, float y);
bool pushTextEvent(GameEventType type, const char* textZh, const char* textEn, float r, float g, float b);
bool pushSimpleEvent(GameEventType type, int a, int b = 0, int c = 0, int d = 0);
// A text already in the current language (formatted, or chosen by tr): copied into the
// event, cut at a character boundary.
bool pushCopiedTextEvent(GameEventType type, const char* text, float r, float g, float b);
// The banner and the system chat line, the two texts simulation has to say.
inline bool pushNotificationEvent(const char* text, float r, float g, float b) {
    return pushCopiedTextEvent(EVENT_NOTIFICATION, text, r, g, b);
}
inline bool pushChatLineEvent(const char* text, float r, float g, float b) {
    return pushCopiedTextEvent(EVENT_CHAT_LINE, text, r, g, b);
}
// The view shakes for `seconds` at `strength` (a hit, a blast); the newest shake wins.
bool pushShakeEvent(float seconds, float strength);
// Takes the oldest event into *out; false when the queue is empty.
bool popEvent(GameEvent* out);
// The number of events dropped (the queue was full) since the last reset.
int droppedEventCount();
// Empties the queue (a world change, a test fixture).
void resetEvents();

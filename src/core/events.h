// events.h — the one road upward: simulation pushes what happened; the step's simulation side
// walks it (the LAN sender) and the frame loop then drains it (in push order) into chat lines,
// banners, the toast, panels and sounds.
// A fixed ring with no allocation; a full queue drops the newest event and counts it.
#pragma once

#include <cstdint>

#include "core/messages.h"

// What happened. Append new kinds at the end of their group; the numbers never reach a
// file or the wire.
enum GameEventType : uint8_t {
    EVENT_NONE = 0,
    EVENT_SOUND,         // a: sound id; b: SoundCue; x, y: where (world units), or NaN for "at the listener"
    EVENT_NOTIFICATION,  // message: what to say (a, b, c its numbers; text a name), see messages.h
    EVENT_CHAT_LINE,     // as EVENT_NOTIFICATION
    EVENT_ACHIEVEMENT,   // a: achievement index
    EVENT_PLAYER_DIED,   // a: DeathCause (core/messages.h)
    EVENT_TOOL_BROKE,    // a: item id
    EVENT_ARMOUR_BROKE,  // a: item id; b: armour slot
    EVENT_STATION_USED,  // a: block id of the station; b, c: cell
    EVENT_CHEST_GONE,    // b, c: cell of the chest that was removed
    EVENT_CELL_CHANGED,  // a: new block id; b, c: cell; d: layer (0 front, 1 wall)
    EVENT_CRAFT_FANFARE, // a craft succeeded: the rising four-note chime
    EVENT_QUIET_NOTIFICATION, // as EVENT_NOTIFICATION, but shown only while no banner is up
    EVENT_CHEST_OPENED,       // b, c: cell of the chest the player opened (its panel opens)
    EVENT_CHEST_LEFT,         // the player walked away from the open chest, or its world went
    EVENT_SHAKE,              // x: seconds the view shakes; y: its strength (blocks)
    EVENT_MOB_STRUCK,         // a: mob slot; x: damage before armour; y: direction (+1 / -1)
    // Deeds that progress hears at the step's simulation side of the events.
    EVENT_MOB_KILLED,      // a: mob kind
    EVENT_BLOCK_MINED,     // a: block id; b: 1 when it dropped as an item
    EVENT_BLOCK_PLACED,    // a: block id (BLOCK_DOOR for a door)
    EVENT_SLEPT,           // the player slept until the morning
    EVENT_ARMOUR_EQUIPPED, // a: the armour slots worn after it, one bit per slot
    EVENT_SHIELD_EQUIPPED, // a: item id in the offhand after it; b: its count
};

struct GameEvent {
    uint8_t type;     // GameEventType
    uint16_t message; // MessageId of a banner or chat line (MSG_WORDED: the text as it is)
    int a, b, c, d;   // meaning per type (see above)
    float x, y;       // world position where it matters
    float r, g, bl;   // colour of a worded text (a message's colour is its own)
    char text[256];   // names people typed, or presentation's own worded text ("" when unused)
};

constexpr int GAME_EVENT_CAPACITY = 512;

// Appends an event; returns false (and counts the drop) when the queue is full.
bool pushEvent(const GameEvent& event);
// Shorthands for the common kinds.
bool pushSoundEvent(int soundId);
bool pushSoundEventAt(int soundId, float x, float y, int cue = 0);
// A sound at the listener that says what it is (a SoundCue).
bool pushCuedSoundEvent(int soundId, int cue);
bool pushSimpleEvent(GameEventType type, int a, int b = 0, int c = 0, int d = 0);
// What simulation tells the player (a banner, a chat line, the quiet banner): a message id,
// its numbers and the names people typed (copied, cut at a character boundary; null for none).
bool pushMessageEvent(GameEventType type, MessageId message, int a = 0, int b = 0, int c = 0,
                      const char* name = nullptr, const char* secondName = nullptr);
inline bool pushNoticeEvent(MessageId message, int a = 0, int b = 0, int c = 0, const char* name = nullptr) {
    return pushMessageEvent(EVENT_NOTIFICATION, message, a, b, c, name);
}
// A text already worded (presentation's own banners in the current language, a line a
// person typed): copied into the event, cut at a character boundary.
bool pushCopiedTextEvent(GameEventType type, const char* text, float r, float g, float b);
// Presentation's worded banner and chat line.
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
// Copies the oldest event the simulation side has not yet looked at into *out, leaving it in
// the queue for the drain; false when it has seen them all. Popping an event it never saw
// skips it.
bool nextUnseenEvent(GameEvent* out);
// The number of events dropped (the queue was full) since the last reset.
int droppedEventCount();
// Empties the queue (a world change, a test fixture).
void resetEvents();

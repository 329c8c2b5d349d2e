// events.cpp — the fixed ring behind the event queue.
#include "core/events.h"

#include "core/utf8.h"

#include <cmath>
#include <cstring>

// Keeps game events in a fixed ring between the code that pushes them and two kinds of reader. The
// waiting events are the s_EventCount slots from s_EventHead on, wrapping at the end. popEvent
// removes the oldest, while nextUnseenEvent only walks over them, so s_EventSeen must stay between
// 0 and s_EventCount.
static GameEvent s_EventRing[GAME_EVENT_CAPACITY];
static int s_EventHead = 0;  // index of the oldest event
static int s_EventCount = 0; // events waiting
static int s_EventDrops = 0; // events refused because the ring was full
static int s_EventSeen = 0;  // waiting events, from the oldest, the simulation side has walked

bool pushEvent(const GameEvent& event) {
    // A full ring refuses the new event and keeps the older ones; the caller learns of it only
    // from the false result.
    if (s_EventCount >= GAME_EVENT_CAPACITY) {
        ++s_EventDrops;
        return false;
    }
    s_EventRing[(s_EventHead + s_EventCount) % GAME_EVENT_CAPACITY] = event;
    ++s_EventCount;
    return true;
}

static GameEvent blankEvent(GameEventType type) {
    GameEvent e{};
    e.type = type;
    // NAN stands for no position, since 0, 0 could be a real place. It never equals itself, so it
    // must be tested with isnan.
    e.x = e.y = NAN;
    return e;
}

bool pushSoundEvent(int soundId) {
    GameEvent e = blankEvent(EVENT_SOUND);
    e.a = soundId;
    return pushEvent(e);
}

bool pushSoundEventAt(int soundId, float x, float y, int cue) {
    GameEvent e = blankEvent(EVENT_SOUND);
    e.a = soundId;
    e.b = cue;
    e.x = x;
    e.y = y;
    return pushEvent(e);
}

bool pushCuedSoundEvent(int soundId, int cue) {
    return pushSoundEventAt(soundId, NAN, NAN, cue);
}

bool pushMessageEvent(GameEventType type, MessageId message, int a, int b, int c, const char* name,
                      const char* secondName) {
    GameEvent e = blankEvent(type);
    e.message = message;
    e.a = a;
    e.b = b;
    e.c = c;
    // Both names share the text buffer, the second starting at MESSAGE_SECOND_NAME. A null name
    // leaves its part empty.
    if (name) copyUtf8Truncated(e.text, MESSAGE_SECOND_NAME, name);
    if (secondName)
        copyUtf8Truncated(e.text + MESSAGE_SECOND_NAME, sizeof e.text - MESSAGE_SECOND_NAME, secondName);
    return pushEvent(e);
}

bool pushSimpleEvent(GameEventType type, int a, int b, int c, int d) {
    GameEvent e = blankEvent(type);
    e.a = a;
    e.b = b;
    e.c = c;
    e.d = d;
    return pushEvent(e);
}

bool pushCopiedTextEvent(GameEventType type, const char* text, float r, float g, float b) {
    GameEvent e = blankEvent(type);
    copyUtf8Truncated(e.text, sizeof e.text, text ? text : "");
    e.r = r;
    e.g = g;
    e.bl = b;
    return pushEvent(e);
}

bool pushShakeEvent(float seconds, float strength) {
    GameEvent e = blankEvent(EVENT_SHAKE);
    // In this event x and y carry the duration and strength, not a place.
    e.x = seconds;
    e.y = strength;
    return pushEvent(e);
}

bool popEvent(GameEvent* out) {
    if (s_EventCount == 0) return false;
    *out = s_EventRing[s_EventHead];
    s_EventHead = (s_EventHead + 1) % GAME_EVENT_CAPACITY;
    --s_EventCount;
    // The walked events are counted from the oldest, so removing one shifts the mark: 3 seen of 5
    // becomes 2 of 4.
    if (s_EventSeen > 0) --s_EventSeen;
    return true;
}

bool nextUnseenEvent(GameEvent* out) {
    if (s_EventSeen >= s_EventCount) return false;
    *out = s_EventRing[(s_EventHead + s_EventSeen) % GAME_EVENT_CAPACITY];
    ++s_EventSeen;
    return true;
}

int droppedEventCount() {
    return s_EventDrops;
}

// The old records stay in the ring, but with a count of 0 no reader reaches them.
void resetEvents() {
    s_EventHead = 0;
    s_EventCount = 0;
    s_EventDrops = 0;
    s_EventSeen = 0;
}

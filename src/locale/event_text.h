// event_text.h — the words of what simulation said: turns a banner's or a chat line's
// message id and numbers (core/messages.h), a death's cause and a floating text's kind and
// numbers (world/effects.h) into the sentence the player reads, in the current language.
#pragma once

#include <cstddef>

struct GameEvent;
struct FloatingWords;

// The sentence and colour of a banner, chat line, tool or armour breaking; false for an
// event that says nothing. `out` always ends in a terminator.
bool formEventText(const GameEvent& e, char* out, size_t size, float rgb[3]);
// Why a write failed, in the player's language (error: an errno; 0: the file no longer reads).
const char* failureReasonText(int error);
// The red chat line of a death: "玩家 死因: [cause]".
void formDeathLine(int cause, char* out, size_t size);
// What a floating text says, cut to the pool's FLOATING_TEXT_BYTES - 1 bytes at a character
// boundary (less when `size` is smaller). `out` always ends in a terminator.
void formFloatingText(const FloatingWords& says, char* out, size_t size);

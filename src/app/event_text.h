// event_text.h — the words of what simulation said: turns a banner's or a chat line's
// message id and numbers (core/messages.h) into today's sentence in the current language.
#pragma once

#include <cstddef>

struct GameEvent;

// The sentence and colour of a banner, chat line, tool or armour breaking; false for an
// event that says nothing. `out` always ends in a terminator.
bool formEventText(const GameEvent& e, char* out, size_t size, float rgb[3]);

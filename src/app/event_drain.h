// event_drain.h — the frame loop's reader of the event queue: turns what simulation pushed
// into what presentation shows and plays.
#pragma once

// Takes every waiting event, oldest first, and routes it (banner, chat line, ...).
void drainGameEvents();

// drained.h — what the player sees once the frame's events are drained (the frame loop does
// it at the end of every frame): the banner text and the chat log; and a floating text as
// the drawing words it.
#pragma once

#include <string>

#include "app/event_drain.h"
#include "locale/event_text.h"
#include "ui/widgets/notification.h"
#include "world/effects.h"

inline const char* drainedBanner() {
    drainGameEvents();
    return g_NotificationText;
}

inline std::string floatingWords(const FloatingText& t) {
    char says[FLOATING_TEXT_BYTES];
    formFloatingText(t.says, says, sizeof says);
    return says;
}

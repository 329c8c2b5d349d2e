// drained.h — what the player sees once the frame's events are drained (the frame loop does
// it at the end of every frame): the banner text and the chat log.
#pragma once

#include "app/event_drain.h"
#include "ui/widgets/notification.h"

inline const char* drainedBanner() {
    drainGameEvents();
    return g_NotificationText;
}

// event_drain.cpp — routes each queued event to the presentation module that owns its answer.
// Draining in push order keeps "a newer banner replaces the older one" as it was.
#include "app/event_drain.h"

#include "audio/sound_engine.h"
#include "core/events.h"
#include "net/lan_game.h"
#include "ui/chat.h"
#include "ui/language.h"
#include "ui/notification.h"

static const char* eventText(const GameEvent& e) {
    if (e.text[0]) return e.text;
    const char* text = tr(e.textEn ? e.textEn : "", e.textZh ? e.textZh : "");
    return text ? text : "";
}

static void routeEvent(const GameEvent& e) {
    switch (e.type) {
        case EVENT_NOTIFICATION: showNotification(eventText(e), e.r, e.g, e.bl); break;
        case EVENT_CHAT_LINE: addChatMessageEx(eventText(e), e.r, e.g, e.bl, 1); break;
        case EVENT_SOUND: playSound(e.a); break;
        case EVENT_CRAFT_FANFARE: playCraftFanfare(); break;
        case EVENT_CELL_CHANGED:
            if (e.d == 0) sendLanBlockModify(e.b, e.c, e.a); // only front cells go to the peers
            break;
        default: break; // kinds without a presentation answer yet are simply consumed
    }
}

void drainGameEvents() {
    GameEvent e;
    while (popEvent(&e)) routeEvent(e);
}

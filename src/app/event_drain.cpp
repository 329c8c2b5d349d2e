// event_drain.cpp — routes each queued event to the presentation module that owns its answer.
// Draining in push order keeps "a newer banner replaces the older one" as it was.
#include "app/event_drain.h"

#include "audio/sound_engine.h"
#include "core/app_state.h"
#include "graphics/camera.h"
#include "core/events.h"
#include "combat/interaction.h"
#include "ui/panels/crafting_screen.h"
#include "world/blocks.h"
#include "world/upkeep.h"
#include "ui/hud/chat.h"
#include "ui/hud/sound_captions.h"
#include "locale/event_text.h"
#include "ui/widgets/notification.h"
#include "ui/panels/panels.h"

// A banner or chat line as the player reads it, worded at this moment.
struct Said {
    char text[256];
    float rgb[3];
};

static bool sayEvent(const GameEvent& e, Said* said) {
    return formEventText(e, said->text, sizeof said->text, said->rgb);
}

static void showEventBanner(const GameEvent& e) {
    Said said;
    if (sayEvent(e, &said)) showNotification(said.text, said.rgb[0], said.rgb[1], said.rgb[2]);
}

static void addEventChatLine(const GameEvent& e) {
    Said said;
    if (sayEvent(e, &said)) addChatMessageEx(said.text, said.rgb[0], said.rgb[1], said.rgb[2], 1);
}

// The death's red chat line.
static void announceDeath(const GameEvent& e) {
    char line[2 * CHAT_LINE_BYTES]; // the chat cuts it to a line at a character boundary
    formDeathLine(e.a, line, sizeof line);
    addChatMessageEx(line, 1.0f, 0.38f, 0.38f, 1);
}

static void routeEvent(const GameEvent& e) {
    switch (e.type) {
        case EVENT_NOTIFICATION:
        case EVENT_TOOL_BROKE:
        case EVENT_ARMOUR_BROKE: showEventBanner(e); break;
        case EVENT_QUIET_NOTIFICATION:
            if (g_NotificationTimer <= 0.0f) showEventBanner(e);
            break;
        case EVENT_CHAT_LINE: addEventChatLine(e); break;
        case EVENT_ACHIEVEMENT: announceAchievement(e.a); break;
        case EVENT_PLAYER_DIED: announceDeath(e); break;
        case EVENT_STATION_USED:
            if (e.a == BLOCK_WORK_BENCH || e.a == BLOCK_FURNACE) openCraftingScreen(0);
            break;
        case EVENT_CHEST_GONE:
            if (isPanelOpen(PANEL_CHEST) && g_ActiveChestX == e.b && g_ActiveChestY == e.c) closeChestPanel();
            break;
        case EVENT_CHEST_OPENED: openChestPanel(e.b, e.c); break;
        case EVENT_CHEST_LEFT:
            if (isPanelOpen(PANEL_CHEST)) closeChestPanel();
            break;
        case EVENT_SOUND:
            playSoundAt(e.a, e.x, e.y);
            hearSoundCaption(e.a, e.b, e.x, e.y);
            break;
        case EVENT_CRAFT_FANFARE:
            playCraftFanfare();
            hearCaptionRow(CAPTION_FANFARE);
            break;
        case EVENT_SHAKE:
            g_ScreenShakeTimer = e.x;
            g_ScreenShakeIntensity = e.y;
            break;
        default: break; // kinds without a presentation answer (a changed cell: the step sent it)
    }
}

void drainGameEvents() {
    GameEvent e;
    while (popEvent(&e)) routeEvent(e);
}

// autosave.cpp — the autosave timer of play.
#include "app/autosave.h"

#include "core/app_state.h"
#include "net/lan_client.h"
#include "persistence/save_slots.h"
#include "player/player.h"

float g_AutosaveTimer = 0.0f;

void updateAutosave(float dt) {
    // Any save or load (F5, the pause menu, a new world, a loaded slot) starts the count again.
    static uint32_t s_SeenSerial = slotActivitySerial();
    if (slotActivitySerial() != s_SeenSerial) {
        s_SeenSerial = slotActivitySerial();
        g_AutosaveTimer = 0.0f;
    }
    // A joined game plays in the host's world: the host saves it, never the guest.
    if (g_CurrentState != STATE_PLAYING || !g_WorldIsSaveable || g_Player.isDead || isLanClientJoined())
        return;
    g_AutosaveTimer += dt;
    if (g_AutosaveTimer < AUTOSAVE_INTERVAL_SECONDS) return;
    g_AutosaveTimer = 0.0f; // a failed save is reported and tried again a full interval later
    autosaveWorldSlot(g_ActiveSaveSlot);
    s_SeenSerial = slotActivitySerial();
}

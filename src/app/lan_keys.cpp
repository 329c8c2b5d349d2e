// lan_keys.cpp — F6 and F7, and the refusals of saving and loading in a LAN game.
#include "app/lan_keys.h"

#include "net/lan_client.h"
#include "net/lan_game.h"
#include "net/lan_host.h"
#include "core/events.h"
#include "locale/language.h"
#include "ui/widgets/notification.h"

// Both keys decide by the host and client flags: one leaves whichever role is active and hosts
// only when there is none, the other joins only when both are clear.
void toggleLanFromKey() {
    if (g_HostActive) {
        stopLanHost();
        pushNotificationEvent(tr("LAN Host stopped."), 1.0f, 0.7f, 0.3f);
        // Without this return the same press would run on to the hosting call below and start a
        // host again.
        return;
    }
    if (g_ClientActive) {
        disconnectLanClient();
        pushNotificationEvent(tr("Disconnected from LAN."), 1.0f, 0.7f, 0.3f);
        return;
    }
    if (hostCurrentWorldOnLan("Quarrion LAN Realm", "HostPlayer"))
        pushNotificationEvent(tr("LAN Host started on port 25565!"), 0.35f, 0.95f, 0.45f);
    else
        pushNotificationEvent(tr("LAN Host could not open port 25565"), 1.0f, 0.3f, 0.3f);
}

void joinLocalLanFromKey() {
    // Keeps a client from being started over a running host or an existing connection.
    if (g_HostActive || g_ClientActive) return;
    if (startLanClient("127.0.0.1", 25565, "PlayerClient"))
        pushNotificationEvent(tr("Connecting to local LAN host (127.0.0.1:25565)..."), 0.35f, 0.85f, 1.0f);
}

// lan_keys.h — the LAN keys of play: F6 hosts, stops hosting or leaves; F7 joins a host on
// this machine; and the saving keys' answer in a world that belongs to a LAN host.
#pragma once

// F6: stop hosting; else leave as a client; else host the world in memory.
void toggleLanFromKey();
// F7: when neither hosting nor a client, join 127.0.0.1 on port 25565.
void joinLocalLanFromKey();

// lan_host.h — the hosting side of a LAN game: the listener, seven client slots (the host
// is player 0), the welcome and world streaming, relays, pings, time-outs and the beacon.
#pragma once

#include <cstdint>

#include "net/lan_guard.h"
#include "net/lan_link.h"
#include "net/lan_protocol.h"

struct LanHostClient {
    LanLink link;
    uint8_t connected; // from accept until released
    uint8_t welcomed;  // its hello was answered
    uint8_t slotIndex; // 1..7, the player identifier
    char name[LAN_NAME_SIZE];
    int32_t helloReserved;
    char address[32];
    int32_t peerPort;
    uint32_t lastActivityTick; // of its last packet once welcomed (accept time before)
    uint32_t acceptTick;       // a hello must come within LAN_HELLO_WITHIN_MS of it
    float pingMs;
    uint32_t pingSeq;
    uint32_t pingSentTick;
    LanPlayerState state;
    LanPeerGuard guard; // what the host judges its requests by
};

extern uint8_t g_HostActive;
extern int g_HostListener;
extern int g_HostBeaconSock;
extern uint32_t g_HostPort;
extern char g_HostWorldName[LAN_WORLD_NAME_SIZE];
extern char g_HostPlayerName[LAN_NAME_SIZE];
extern uint32_t g_HostWorldSeed;
extern int32_t g_HostWorldWidth, g_HostWorldHeight;
extern int32_t g_HostGameMode;
extern float g_HostTimeOfDay;
extern float g_HostBeaconTimer, g_HostStateSyncTimer, g_HostPingTimer, g_HostMobSyncTimer;
extern LanHostClient g_HostClients[LAN_MAX_PLAYERS];
// Where beacons are sent: the broadcast address and 127.0.0.1. Tests send to loopback only.
extern uint8_t g_HostBeaconBroadcast;

// Starts hosting on g_HostPort (25565 unless set before). False when the listener cannot
// be opened; a beacon socket that cannot be opened only silences the beacon.
bool startLanHost(const char* worldName, const char* playerName);
// Tells every client "Host ended the session", closes everything, stops hosting.
void stopLanHost();
// The host's work for one frame.
void updateHost(float dt);
// One packet from the client in `slot` (1..7).
void hostDispatchPacket(int type, const uint8_t* payload, int length, int slot);
// Stores a chat line and sends it to every welcomed client.
void hostBroadcastChatMessage(const char* name, const char* text);
void hostSendBeaconBroadcast();
// Sends the mob sync now (it has mobs to send only while any is active).
void lanHostBroadcastMobSync();
// Sends one frame to every connected, welcomed client.
void hostSendToAll(int type, const uint8_t* payload, int length);
// Player `target` was struck at `now`: its hurt immunity starts (the host's own hits too).
void noteLanPlayerStruck(int target, uint32_t now);
// Welcomed clients now.
int countWelcomedClients();
// Sends the client in `slot` (1..7) "Host ended the session" and lets it go (the operator's
// kick and ban).
void hostDropClient(int slot);
// Asked before a hello is answered, with the peer's address and the name it asked for:
// false refuses the connection as hostDropClient does (the operator's bans). Null: all come.
extern bool (*g_HostAdmitCallback)(const char* address, const char* name);

// lan_client.h — the joining side of a LAN game: the pending connect, the hello and
// welcome, the packets that mirror the host, and the own state sent every frame.
#pragma once

#include <cstdint>

#include "net/lan_link.h"
#include "net/lan_protocol.h"

extern uint8_t g_ClientActive;
extern uint8_t g_ClientConnected;
extern uint8_t g_ClientHandshakeComplete;
extern LanLink g_ClientLink;
extern char g_ClientHostIp[64];
extern uint32_t g_ClientPort;
extern char g_ClientPlayerName[LAN_NAME_SIZE];
extern uint8_t g_ClientMyId;
extern uint32_t g_ClientConnectStartTick;
extern uint32_t g_ClientLastActivityTick;
// Why the last connection ended ("" while none ended); the game shows it in red.
extern char g_ClientLastDropReason[LAN_NOTICE_SIZE];
// Told when a connection ends without the player asking (the reason in English).
typedef void (*LanClientDropHook)(const char* reason);
extern LanClientDropHook g_LanClientDroppedCallback;
// Told of the host's copy of this game's own state in each state packet (the host may
// have corrected it); the rest of the own entry is never taken over.
typedef void (*LanOwnStateHook)(const LanPlayerState& heard);
extern LanOwnStateHook g_LanOwnStateCallback;
// Told when a welcomed connection ends, for any reason, before anything is cleared.
extern void (*g_LanClientLeavingCallback)();

// Begins connecting to a dotted IPv4 address (empty: 127.0.0.1; port below 1: 25565;
// empty name: "ClientPlayer"). False when the connect call fails at once.
bool startLanClient(const char* hostIp, int port, const char* playerName);
// Leaves: a connected client says "Client disconnected" first; everything is cleared.
void disconnectLanClient();
// The client's work for one frame (connect completion, receive, cut, time-out).
void pollLanClient();
// One packet from the host.
void clientDispatchPacket(int type, const uint8_t* payload, int length);
// Sends one frame to the host once the welcome has arrived. False when not sent.
bool clientSendToHost(int type, const uint8_t* payload, int length);
// Whether this game is a client that has been welcomed.
inline bool isLanClientJoined() {
    return g_ClientActive && g_ClientHandshakeComplete;
}

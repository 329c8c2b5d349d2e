// lan_session.h — what the host and the client share: network start-up, the player table
// with its interpolation rings, the chat history, the discovered hosts and the hooks
// through which packets reach the game.
#pragma once

#include <cstdint>

#include "net/lan_protocol.h"

// ---- Hooks, installed once by the game (a dispatcher skips a reaction whose hook is unset)
typedef void (*LanWelcomeHook)(const LanWelcome& welcome);
typedef void (*LanSliceHook)(int firstColumn, int columnCount, const uint8_t* front, const uint8_t* wall);
typedef void (*LanBlockHook)(int x, int y, int id, bool wallLayer);
typedef void (*LanMobSyncHook)(const LanMobRecord* records, int count);
typedef void (*LanAttackMobHook)(int slot, int mobIndex, float damage, float direction);
typedef void (*LanPlayerHitHook)(int attackerId, int targetId, float damage, float knockX, float knockY);
// Fills out[0..32) with the host's active mobs; returns the count.
typedef int (*LanMobSnapshotHook)(LanMobRecord out[LAN_MAX_MOB_RECORDS]);
// A chat line arrived (on a client) or was relayed (on the host).
typedef void (*LanChatHook)(const char* name, const char* text);

extern LanWelcomeHook g_ClientWelcomeCallback;
extern LanSliceHook g_ChunkSliceCallback;
extern LanBlockHook g_BlockModifyCallback;
extern LanMobSyncHook g_MobSyncCallback;
extern LanAttackMobHook g_AttackMobCallback;
extern LanPlayerHitHook g_PlayerHitCallback;
extern LanMobSnapshotHook g_MobSnapshotCallback;
extern LanChatHook g_LanChatCallback;

// ---- Network start-up
extern uint8_t g_LanInitialized;
extern int g_LanWsaRefCount;
// The first call starts the sockets and opens the discovery socket; later calls count.
bool initLanSystem();
// Drops one reference; the last one stops hosting, disconnects and closes discovery.
void shutdownLanSystem();
// The LAN's work for one frame in any screen: the host, the client, then discovery.
void updateLanNetwork(float dt);

// ---- The player table (entry i is player i) and the interpolation rings
extern LanPlayerEntry g_LanPlayers[LAN_MAX_PLAYERS];

struct LanRingEntry {
    uint32_t tick; // when the state arrived (ms)
    float x, y, vx, vy;
    int32_t facing;
    float walkPhase;
    uint8_t swinging;
    float health, maxHealth;
    int32_t heldItem;
    int32_t reserved;
    int32_t armor[4];
};
constexpr int LAN_RING_SIZE = 16;
struct LanStateRing {
    LanRingEntry entries[LAN_RING_SIZE];
    int head;  // index of the newest entry
    int count; // 0..16
};
extern LanStateRing g_LanSubtickBuffers[LAN_MAX_PLAYERS];

void clearLanPlayerTable();
void pushLanRingState(int player, const LanPlayerState& state, uint32_t tick);
// The state at which player p is drawn at tick `now`: 60 ms in the past, interpolated
// between the received states, extrapolated at most 0.1 s past the newest.
LanPlayerState getInterpolatedLanPlayerState(int player, uint32_t now);

// ---- Chat history
struct LanChatRecord {
    char name[LAN_NAME_SIZE];
    char text[LAN_CHAT_TEXT_SIZE];
    uint32_t tick;
};
constexpr int LAN_CHAT_HISTORY = 32;
extern LanChatRecord g_ChatHistory[LAN_CHAT_HISTORY];
extern int g_ChatHistoryCount;
// Appends a record (the oldest goes when 32 exist) and tells the game.
void storeLanChat(const char* name, const char* text);

// ---- Discovery
struct LanDiscoveredServer {
    char ip[32];
    uint32_t port;
    char worldName[LAN_WORLD_NAME_SIZE];
    char hostName[LAN_NAME_SIZE];
    uint32_t playerCount, maxPlayers;
    uint32_t lastSeenTick;
};
constexpr int LAN_MAX_DISCOVERED = 16;
extern LanDiscoveredServer g_DiscoveredServers[LAN_MAX_DISCOVERED];
extern int g_DiscoveredServerCount;
extern int g_BeaconRecvSock;
// Where the beacons are heard (25564; tests move it).
extern uint16_t g_LanBeaconPort;
// 0 keeps the discovery socket closed (a headless host lists nobody, and leaves the
// machine's beacons to the games that show them).
extern uint8_t g_LanDiscoveryEnabled;
// Takes every waiting beacon into the list, then forgets hosts silent for 3000 ms or more.
void pollLanDiscovery();
// One beacon heard from `address` at tick `now` (the list's update rule, without a socket).
void noteLanBeacon(const LanBeacon& beacon, const char* address, uint32_t now);
// Removes records last heard 3000 ms or more before `now`, keeping the order of the rest.
void expireLanDiscovery(uint32_t now);

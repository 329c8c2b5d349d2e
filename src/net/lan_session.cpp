// lan_session.cpp — network start-up, the player table and rings, chat history, discovery.
#include "net/lan_session.h"

#include "net/lan_client.h"
#include "net/lan_host.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstring>

// Keeps the session state that hosting, joining and the game share, and advances it once per
// frame. initLanSystem must succeed before updateLanNetwork does anything, and each success is
// paired with a shutdownLanSystem. Received player states go into one ring per player through
// pushLanRingState and come back smoothed from getInterpolatedLanPlayerState. Beacons flow from
// the discovery socket through pollLanDiscovery into a list that is refreshed, then expired. Chat
// lines are stored first and then passed to the hook.
LanWelcomeHook g_ClientWelcomeCallback = nullptr;
LanSliceHook g_ChunkSliceCallback = nullptr;
LanBlockHook g_BlockModifyCallback = nullptr;
LanMobSyncHook g_MobSyncCallback = nullptr;
LanAttackMobHook g_AttackMobCallback = nullptr;
LanPlayerHitHook g_PlayerHitCallback = nullptr;
LanMobSnapshotHook g_MobSnapshotCallback = nullptr;
LanChatHook g_LanChatCallback = nullptr;

uint8_t g_LanInitialized = 0;
int g_LanWsaRefCount = 0;
LanPlayerEntry g_LanPlayers[LAN_MAX_PLAYERS];
LanStateRing g_LanSubtickBuffers[LAN_MAX_PLAYERS];
LanChatRecord g_ChatHistory[LAN_CHAT_HISTORY];
int g_ChatHistoryCount = 0;
LanDiscoveredServer g_DiscoveredServers[LAN_MAX_DISCOVERED];
int g_DiscoveredServerCount = 0;
int g_BeaconRecvSock = PLATFORM_NO_SOCKET;
// Read only when the socket is opened, so a change must come before initLanSystem to take effect.
uint16_t g_LanBeaconPort = LAN_BEACON_PORT;
uint8_t g_LanDiscoveryEnabled = 1;

// Runs on every initLanSystem call, so a socket that is still closed gets another try. Its outcome
// does not affect what initLanSystem returns.
static void openDiscoverySocket() {
    if (g_LanDiscoveryEnabled && g_BeaconRecvSock == PLATFORM_NO_SOCKET)
        g_BeaconRecvSock = platformUdpOpen(g_LanBeaconPort, false);
}

// ---- Start-up

bool initLanSystem() {
    if (g_LanInitialized) {
        ++g_LanWsaRefCount;
        openDiscoverySocket();
        return true;
    }
    // On failure no reference is counted, so the caller owes no shutdown and a later call starts
    // afresh.
    if (!platformNetStartup()) return false;
    g_LanInitialized = 1;
    g_LanWsaRefCount = 1;
    openDiscoverySocket();
    return true;
}

void shutdownLanSystem() {
    if (!g_LanInitialized) return;
    // After two starts the first shutdown lowers the count from 2 to 1 and leaves everything
    // running.
    if (--g_LanWsaRefCount > 0) return;
    // Host and client are stopped while the network layer is still up.
    if (g_HostActive) stopLanHost();
    if (g_ClientActive) disconnectLanClient();
    platformSocketClose(g_BeaconRecvSock);
    // openDiscoverySocket opens only when it finds this value, so a restart depends on the reset.
    g_BeaconRecvSock = PLATFORM_NO_SOCKET;
    platformNetShutdown();
    g_LanInitialized = 0;
    g_LanWsaRefCount = 0;
}

void updateLanNetwork(float dt) {
    if (!g_LanInitialized) return;
    if (g_HostActive) updateHost(dt);
    if (g_ClientActive) pollLanClient();
    pollLanDiscovery();
}

// ---- Player table and interpolation

void clearLanPlayerTable() {
    // Clears table and rings together: an empty ring makes the interpolation fall back to the
    // table's state, which must not be stale.
    std::memset(g_LanPlayers, 0, sizeof g_LanPlayers);
    std::memset(g_LanSubtickBuffers, 0, sizeof g_LanSubtickBuffers);
}

void pushLanRingState(int player, const LanPlayerState& s, uint32_t tick) {
    if (player < 0 || player >= LAN_MAX_PLAYERS) return;
    LanStateRing& ring = g_LanSubtickBuffers[player];
    // The head moves before the write, so a cleared ring fills slot 1 first; after slot 15 it
    // wraps to 0 and then overwrites the oldest entry.
    ring.head = (ring.head + 1) % LAN_RING_SIZE;
    LanRingEntry& e = ring.entries[ring.head];
    e.tick = tick;
    e.x = s.x;
    e.y = s.y;
    e.vx = s.vx;
    e.vy = s.vy;
    e.facing = s.facing;
    e.walkPhase = s.walkPhase;
    e.swinging = s.swinging;
    e.health = s.health;
    e.maxHealth = s.maxHealth;
    e.heldItem = s.heldItem;
    e.reserved = s.reserved;
    std::memcpy(e.armor, s.armor, sizeof e.armor);
    if (ring.count < LAN_RING_SIZE) ++ring.count;
}

// Ring entries carry no dead flag, so it is 0 here; the player table holds the received one.
static LanPlayerState stateFromRing(const LanRingEntry& e) {
    LanPlayerState s;
    std::memset(&s, 0, sizeof s);
    s.x = e.x;
    s.y = e.y;
    s.vx = e.vx;
    s.vy = e.vy;
    s.facing = e.facing;
    s.walkPhase = e.walkPhase;
    s.swinging = e.swinging;
    s.health = e.health;
    s.maxHealth = e.maxHealth;
    s.heldItem = e.heldItem;
    s.reserved = e.reserved;
    std::memcpy(s.armor, e.armor, sizeof s.armor);
    return s;
}

// Whether tick a lies before tick b (32-bit ticks compared by their difference).
static bool tickBefore(uint32_t a, uint32_t b) {
    // Works across the wrap: 0xFFFFFFF0 against 0x10 gives -32, hence before. Holds while the
    // ticks are less than 2^31 ms apart.
    return int32_t(a - b) < 0;
}

// Walks from the newest entry back to the first one older than the render tick; that entry and the
// one visited just before it bracket the moment to draw.
LanPlayerState getInterpolatedLanPlayerState(int player, uint32_t now) {
    if (player < 0 || player >= LAN_MAX_PLAYERS) {
        LanPlayerState none;
        std::memset(&none, 0, sizeof none);
        return none;
    }
    const LanStateRing& ring = g_LanSubtickBuffers[player];
    if (ring.count == 0) return g_LanPlayers[player].state;
    const LanRingEntry& newest = ring.entries[ring.head];
    if (ring.count == 1) return stateFromRing(newest);
    uint32_t render = now < 60 ? 0 : now - 60;
    int newer = -1, index = ring.head;
    for (int visited = 0; visited < ring.count; ++visited) {
        const LanRingEntry& e = ring.entries[index];
        if (tickBefore(e.tick, render)) {
            if (newer < 0) { // even the newest is older: carry it forward a little
                LanPlayerState s = stateFromRing(e);
                // With now = 1000 the render tick is 940; a newest entry at 700 is 240 ms old,
                // capped to 0.1 s, so vx = 4 moves x by 0.4.
                float d = float(render - e.tick) / 1000.0f;
                if (d > 0.1f) d = 0.1f;
                s.x += s.vx * d;
                s.y += s.vy * d;
                return s;
            }
            const LanRingEntry& o = e;
            const LanRingEntry& n = ring.entries[newer];
            // Render tick 940 between entries at 900 and 950 gives t = 40 / 50 = 0.8; x going from
            // 10 to 12 is drawn at 11.6.
            float t = n.tick == o.tick ? 0.0f : float(render - o.tick) / float(n.tick - o.tick);
            if (t > 1.0f) t = 1.0f;
            // Facing, swing, health, held item and armour cannot be blended sensibly, so they come
            // whole from the newer entry.
            LanPlayerState s = stateFromRing(n);
            s.x = o.x + (n.x - o.x) * t;
            s.y = o.y + (n.y - o.y) * t;
            s.vx = o.vx + (n.vx - o.vx) * t;
            s.vy = o.vy + (n.vy - o.vy) * t;
            s.walkPhase = o.walkPhase + (n.walkPhase - o.walkPhase) * t;
            return s;
        }
        newer = index;
        // Adding the size before subtracting keeps the index non-negative: 0 steps back to 15.
        index = (index + LAN_RING_SIZE - 1) % LAN_RING_SIZE;
    }
    return stateFromRing(ring.entries[newer]); // every entry is newer: the oldest
}

// ---- Chat history

void storeLanChat(const char* name, const char* text) {
    if (g_ChatHistoryCount == LAN_CHAT_HISTORY) {
        // Source and destination overlap, which memmove allows and memcpy does not.
        std::memmove(g_ChatHistory, g_ChatHistory + 1, sizeof(LanChatRecord) * (LAN_CHAT_HISTORY - 1));
        --g_ChatHistoryCount;
    }
    LanChatRecord& r = g_ChatHistory[g_ChatHistoryCount++];
    std::memset(&r, 0, sizeof r);
    writeLanString(reinterpret_cast<uint8_t*>(r.name), LAN_NAME_SIZE, name);
    writeLanString(reinterpret_cast<uint8_t*>(r.text), LAN_CHAT_TEXT_SIZE, text);
    r.tick = platformTicks();
    // The pointers lead into the history, whose records shift once it is full, so a hook that
    // keeps the text must copy it.
    if (g_LanChatCallback) g_LanChatCallback(r.name, r.text);
}

// ---- Discovery

void noteLanBeacon(const LanBeacon& b, const char* address, uint32_t now) {
    for (int i = 0; i < g_DiscoveredServerCount; ++i) {
        LanDiscoveredServer& s = g_DiscoveredServers[i];
        // Address and port together identify a host, so two hosts on one machine get separate
        // rows.
        if (s.port == b.port && std::strcmp(s.ip, address) == 0) {
            std::memcpy(s.worldName, b.worldName, sizeof s.worldName);
            std::memcpy(s.hostName, b.hostName, sizeof s.hostName);
            s.playerCount = b.players;
            s.maxPlayers = b.maxPlayers;
            s.lastSeenTick = now;
            return;
        }
    }
    // A full list ignores new hosts until one expires; known ones were already refreshed above.
    if (g_DiscoveredServerCount >= LAN_MAX_DISCOVERED) return;
    LanDiscoveredServer& s = g_DiscoveredServers[g_DiscoveredServerCount++];
    std::memset(&s, 0, sizeof s);
    std::snprintf(s.ip, sizeof s.ip, "%s", address);
    s.port = b.port;
    std::memcpy(s.worldName, b.worldName, sizeof s.worldName);
    std::memcpy(s.hostName, b.hostName, sizeof s.hostName);
    s.playerCount = b.players;
    s.maxPlayers = b.maxPlayers;
    s.lastSeenTick = now;
}

void expireLanDiscovery(uint32_t now) {
    int kept = 0;
    for (int i = 0; i < g_DiscoveredServerCount; ++i) {
        // A host last heard at 1000 stays at 3999 and goes at 4000.
        if (lanTicksSince(now, g_DiscoveredServers[i].lastSeenTick) >= 3000u) continue;
        if (kept != i) g_DiscoveredServers[kept] = g_DiscoveredServers[i];
        ++kept;
    }
    g_DiscoveredServerCount = kept;
}

void pollLanDiscovery() {
    if (g_BeaconRecvSock == PLATFORM_NO_SOCKET) return;
    // Larger than a beacon, so an overlong datagram is not cut down to exactly the valid 108
    // bytes.
    uint8_t datagram[256];
    char from[32];
    // One tick serves the whole call, so a beacon taken in here has age 0 when the expiry runs.
    uint32_t now = platformTicks();
    for (;;) {
        int length =
            platformUdpReceive(g_BeaconRecvSock, datagram, int(sizeof datagram), from, int(sizeof from));
        // Only a negative length ends the loop; an empty datagram goes to the decoder and the next
        // one is still read.
        if (length < 0) break;
        LanBeacon beacon;
        if (decodeLanBeacon(datagram, length, &beacon)) noteLanBeacon(beacon, from, now);
    }
    expireLanDiscovery(now);
}

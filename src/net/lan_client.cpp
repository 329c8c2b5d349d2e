// lan_client.cpp — the client: connecting, the handshake, mirroring the host, time-outs.
#include "net/lan_client.h"

#include "net/lan_session.h"
#include "platform/platform.h"
#include "world/blocks.h"

#include <cstdio>
#include <cstring>

// Runs the joining end of a LAN connection as a small state machine that pollLanClient advances:
// active once a connect has begun, connected once the socket is up, handshake complete once the
// host's welcome is taken. Received bytes are cut into frames and passed through clientFrame to
// clientDispatchPacket, which updates the shared player table or calls the game's hooks. An active
// connection ends in tearDownClient, which can run in the middle of dispatching, so code that
// continues after a dispatch has to look at g_ClientActive again.
uint8_t g_ClientActive = 0;
uint8_t g_ClientConnected = 0;
uint8_t g_ClientHandshakeComplete = 0;
LanLink g_ClientLink = {PLATFORM_NO_SOCKET, {}, 0, nullptr, 0, 0, 0, 0};
char g_ClientHostIp[64] = "127.0.0.1";
uint32_t g_ClientPort = LAN_TCP_PORT;
char g_ClientPlayerName[LAN_NAME_SIZE] = "Client";
uint8_t g_ClientMyId = 1;
uint32_t g_ClientConnectStartTick = 0;
uint32_t g_ClientLastActivityTick = 0;
char g_ClientLastDropReason[LAN_NOTICE_SIZE] = "";
LanClientDropHook g_LanClientDroppedCallback = nullptr;
LanOwnStateHook g_LanOwnStateCallback = nullptr;
void (*g_LanClientLeavingCallback)() = nullptr;

// The client sends a state per frame and a few requests: a modest buffer is plenty, and
// a host that stops reading fills it and ends the connection instead of the frame rate.
static uint8_t s_ClientTx[256 * 1024];

static const char* const NOTICE_CLIENT_LEFT = "Client disconnected";

// Ends the connection. A connected client says goodbye first; `reason` (or null for a
// leave the player asked for) is kept and handed to the game.
static void tearDownClient(const char* reason) {
    if (!g_ClientActive) return;
    // The flags and the link are still intact here, so the hook can send through clientSendToHost;
    // on a working link the flush below carries those frames out.
    if (g_ClientHandshakeComplete && g_LanClientLeavingCallback) g_LanClientLeavingCallback();
    if (g_ClientConnected && g_ClientLink.socket != PLATFORM_NO_SOCKET && !g_ClientLink.broken) {
        LanDisconnect d;
        d.playerId = g_ClientMyId;
        writeLanString(reinterpret_cast<uint8_t*>(d.text), LAN_NOTICE_SIZE, NOTICE_CLIENT_LEFT);
        uint8_t payload[1 + LAN_NOTICE_SIZE];
        lanLinkQueue(&g_ClientLink, LAN_DISCONNECT, payload, encodeLanDisconnect(d, payload));
        // The link closes next and no later poll would send what is queued, so the goodbye has to
        // be flushed now.
        lanLinkFlush(&g_ClientLink);
    }
    lanLinkClose(&g_ClientLink);
    // Cleared before the drop hook runs, so the hook finds the client inactive and a repeated
    // teardown returns at once.
    g_ClientActive = g_ClientConnected = g_ClientHandshakeComplete = 0;
    clearLanPlayerTable();
    writeLanString(reinterpret_cast<uint8_t*>(g_ClientLastDropReason), LAN_NOTICE_SIZE, reason ? reason : "");
    if (reason && g_LanClientDroppedCallback) g_LanClientDroppedCallback(reason);
    // Pairs with the initLanSystem of startLanClient, whose failed-connect branch does its own
    // shutdown.
    shutdownLanSystem();
}

bool startLanClient(const char* hostIp, int port, const char* playerName) {
    if (!initLanSystem()) return false;
    if (g_ClientActive) tearDownClient(nullptr);
    // An out-of-range port takes the default instead of wrapping in the 16-bit cast below, where
    // 70000 would become 4464.
    g_ClientPort = (port < 1 || port > 65535) ? LAN_TCP_PORT : uint32_t(port);
    std::snprintf(g_ClientHostIp, sizeof g_ClientHostIp, "%s", hostIp && *hostIp ? hostIp : "127.0.0.1");
    writeLanString(reinterpret_cast<uint8_t*>(g_ClientPlayerName), LAN_NAME_SIZE,
                   playerName && *playerName ? playerName : "ClientPlayer");
    // A valid socket does not mean connected yet: pollLanClient asks for the outcome on later
    // frames.
    int s = platformTcpConnect(g_ClientHostIp, uint16_t(g_ClientPort));
    if (s == PLATFORM_NO_SOCKET) {
        shutdownLanSystem();
        return false;
    }
    lanLinkOpen(&g_ClientLink, s, s_ClientTx, int(sizeof s_ClientTx));
    g_ClientActive = 1;
    g_ClientConnected = g_ClientHandshakeComplete = 0;
    // Provisional until the welcome assigns the real one; a goodbye sent before that carries this
    // 1.
    g_ClientMyId = 1;
    g_ClientLastDropReason[0] = '\0';
    g_ClientConnectStartTick = g_ClientLastActivityTick = platformTicks();
    clearLanPlayerTable();
    return true;
}

void disconnectLanClient() {
    tearDownClient(nullptr);
}

bool clientSendToHost(int type, const uint8_t* payload, int length) {
    // Refuses everything before the welcome, which is why the hello, the pong and the goodbye call
    // lanLinkQueue directly.
    if (!g_ClientActive || !g_ClientHandshakeComplete) return false;
    return lanLinkQueue(&g_ClientLink, type, payload, length);
}

static void sendHello() {
    LanHello hello;
    hello.version = 1;
    hello.reserved = 0;
    std::memcpy(hello.name, g_ClientPlayerName, sizeof hello.name);
    uint8_t payload[40];
    lanLinkQueue(&g_ClientLink, LAN_HELLO, payload, encodeLanHello(hello, payload));
}

static bool clientFrame(void*, int type, const uint8_t* payload, int length) {
    clientDispatchPacket(type, payload, length);
    // False once the packet just handled has torn the connection down, so no further frames are
    // taken from a closed link.
    return g_ClientActive != 0;
}

void pollLanClient() {
    if (!g_ClientActive) return;
    uint32_t now = platformTicks();
    if (!g_ClientConnected) {
        int result = platformTcpConnectResult(g_ClientLink.socket);
        if (result == PLATFORM_NET_WOULD_BLOCK) {
            // Exactly 5000 ticks still waits; 5001 gives up.
            if (lanTicksSince(now, g_ClientConnectStartTick) > 5000u) tearDownClient("Connection timed out");
            return;
        }
        if (result < 0) {
            tearDownClient("Connection refused");
            return;
        }
        // Set once per connection, so the hello is queued a single time; it leaves with the flush
        // further down in this same poll.
        g_ClientConnected = 1;
        g_ClientLastActivityTick = now;
        sendHello();
    }
    if (!lanLinkRead(&g_ClientLink)) {
        // Take what arrived before the close (a host's goodbye, a refusal) first.
        cutLanStream(g_ClientLink.rx, &g_ClientLink.rxCount, clientFrame, nullptr);
        // If one of those last packets was a goodbye, the client is already inactive and this call
        // does nothing, so the host's own reason is kept.
        tearDownClient("Connection lost");
        return;
    }
    cutLanStream(g_ClientLink.rx, &g_ClientLink.rxCount, clientFrame, nullptr);
    if (!g_ClientActive) return;
    // Queueing during dispatch, or by the game between polls, may have broken the link, so the
    // flag is tested before the flush.
    if (g_ClientLink.broken || !lanLinkFlush(&g_ClientLink)) {
        tearDownClient("Connection lost");
        return;
    }
    // Reads the clock afresh because dispatch may have stamped the activity later than `now`. This
    // limit also covers a host that accepts the connection but never sends a welcome.
    if (lanTicksSince(platformTicks(), g_ClientLastActivityTick) > 10000u)
        tearDownClient("Connection timed out");
}

// ---- Reactions

static void takeWelcome(const uint8_t* payload, int length) {
    LanWelcome w;
    if (!decodeLanWelcome(payload, length, &w)) {
        tearDownClient("Protocol error"); // an identifier no table row has
        return;
    }
    // Decoding comes first, so a malformed second welcome still ends the connection, while a valid
    // one is ignored and the identifier stays fixed.
    if (g_ClientHandshakeComplete) return; // one welcome per connection
    g_ClientMyId = w.playerId;
    g_ClientHandshakeComplete = 1;
    LanPlayerEntry& me = g_LanPlayers[w.playerId];
    me.active = 1;
    me.id = w.playerId;
    std::memcpy(me.name, g_ClientPlayerName, sizeof me.name);
    me.reserved = 0;
    if (g_ClientWelcomeCallback) g_ClientWelcomeCallback(w);
}

static void takeSlice(const uint8_t* payload, int length) {
    // Reused by every slice, so the hook must copy the cells before it returns, as onLanChunkSlice
    // does.
    static uint8_t s_Front[LAN_SLICE_COLUMNS * LAN_COLUMN_CELLS],
        s_Wall[LAN_SLICE_COLUMNS * LAN_COLUMN_CELLS];
    LanSliceHeader h;
    if (!decodeLanSlice(payload, length, 1024, &h, s_Front, s_Wall)) return; // the columns keep what they had
    if (g_ChunkSliceCallback) g_ChunkSliceCallback(h.firstColumn, h.columnCount, s_Front, s_Wall);
}

static void takeAllPlayers(const uint8_t* payload, int length, uint32_t now) {
    LanPlayerEntry entries[LAN_MAX_PLAYERS];
    // Decoded into a local array first, so a malformed packet leaves the player table untouched.
    if (!decodeLanAllPlayers(payload, length, entries)) return;
    for (int i = 0; i < LAN_MAX_PLAYERS; ++i) {
        if (i == g_ClientMyId) { // never overwritten but for the ping the host measured
            g_LanPlayers[i].pingMs = entries[i].pingMs;
            if (entries[i].active && g_LanOwnStateCallback) g_LanOwnStateCallback(entries[i].state);
            continue;
        }
        // Inactive entries are copied too, which clears the row of a player who has left.
        g_LanPlayers[i] = entries[i];
        if (entries[i].active) pushLanRingState(i, entries[i].state, now);
    }
}

void clientDispatchPacket(int type, const uint8_t* payload, int length) {
    uint32_t now = platformTicks();
    // Stamped before any check, so even a packet dropped below counts as a sign of life.
    g_ClientLastActivityTick = now;
    int need = lanMinPayloadSize(type);
    if (need < 0 || length < need) return;
    // Until the welcome only the welcome itself, pings and a goodbye mean anything.
    if (!g_ClientHandshakeComplete && type != LAN_WELCOME && type != LAN_PING && type != LAN_DISCONNECT)
        return;
    switch (type) {
        case LAN_WELCOME: takeWelcome(payload, length); break;
        case LAN_WORLD_SLICE: takeSlice(payload, length); break;
        case LAN_ALL_PLAYERS: takeAllPlayers(payload, length, now); break;
        case LAN_BLOCK_CHANGE: {
            LanBlockChange b;
            if (decodeLanBlockChange(payload, length, &b) && isInsideWorld(b.x, b.y) && g_BlockModifyCallback)
                g_BlockModifyCallback(b.x, b.y, b.id, b.layer != 0);
            break;
        }
        case LAN_MOB_SYNC: {
            LanMobRecord records[LAN_MAX_MOB_RECORDS];
            int count = 0;
            if (decodeLanMobSync(payload, length, records, &count) && g_MobSyncCallback)
                g_MobSyncCallback(records, count);
            break;
        }
        case LAN_PLAYER_HIT: {
            LanPlayerHit hit;
            if (decodeLanPlayerHit(payload, length, &hit) && g_PlayerHitCallback)
                g_PlayerHitCallback(hit.attacker, hit.target, hit.damage, hit.knockX, hit.knockY);
            break;
        }
        case LAN_CHAT: {
            LanChat chat;
            if (decodeLanChat(payload, length, &chat)) storeLanChat(chat.name, chat.text);
            break;
        }
        case LAN_PING: {
            uint8_t echo[8] = {};
            // At most eight bytes are returned; a four-byte payload would come back followed by
            // four zeros.
            std::memcpy(echo, payload, size_t(length < 8 ? length : 8));
            lanLinkQueue(&g_ClientLink, LAN_PONG, echo, 8);
            break;
        }
        case LAN_DISCONNECT: {
            LanDisconnect d;
            decodeLanDisconnect(payload, length, &d);
            // The reason is never null, so the drop hook is told even when the host gave no text.
            tearDownClient(d.text[0] ? d.text : "Connection lost");
            break;
        }
        default: break;
    }
}

// lan_host.cpp — the host: accepting, greeting, streaming the world, relaying and timing out.
#include "net/lan_host.h"

#include "core/events.h"
#include "core/peer_text.h"
#include "environment/clock_weather.h"
#include "net/lan_session.h"
#include "platform/platform.h"
#include "player/health.h"
#include "world/blocks.h"
#include "world/upkeep.h"

#include <cstdio>
#include <cstring>

// Runs the hosting side of a session: it announces the game, takes connections into a fixed table
// of slots, and relays what the players do. A slot goes from free to connected to welcomed, and
// slot 0 stands for the host's own player and holds no connection. Incoming bytes are cut into
// frames and reach hostDispatchPacket, whose handlers check a request before a callback applies it
// and the result goes to the welcomed clients. Outgoing packets are queued in a buffer per slot
// and flushed at the end of updateHost, which has to be called each frame after startLanHost. A
// link that breaks is only marked at first, and its slot is released at a later check.
uint8_t g_HostActive = 0;
int g_HostListener = PLATFORM_NO_SOCKET;
int g_HostBeaconSock = PLATFORM_NO_SOCKET;
uint32_t g_HostPort = LAN_TCP_PORT;
char g_HostWorldName[LAN_WORLD_NAME_SIZE] = "Quarrion World";
char g_HostPlayerName[LAN_NAME_SIZE] = "Host";
uint32_t g_HostWorldSeed = 1337;
int32_t g_HostWorldWidth = 512, g_HostWorldHeight = 128;
int32_t g_HostGameMode = 0;
float g_HostTimeOfDay = 12.0f;
float g_HostBeaconTimer = 0, g_HostStateSyncTimer = 0, g_HostPingTimer = 0, g_HostMobSyncTimer = 0;
// Indexed by player id, the same index as in g_LanPlayers and s_HostTx.
LanHostClient g_HostClients[LAN_MAX_PLAYERS];
uint8_t g_HostBeaconBroadcast = 1;
// Asked after the version check with the name as the newcomer sent it, before any replacement name
// is chosen. Null admits everyone.
bool (*g_HostAdmitCallback)(const char* address, const char* name) = nullptr;

// Each client's output buffer holds a whole world burst (32 slices at their worst) with
// room for the state packets that follow it.
constexpr int HOST_TX_CAPACITY = 32 * (LAN_HEADER_SIZE + LAN_MAX_SLICE_PAYLOAD) + 64 * 1024;
// Lent to a slot's link by lanLinkOpen, so a slot's next connection writes into the same memory.
static uint8_t s_HostTx[LAN_MAX_PLAYERS][HOST_TX_CAPACITY];

static const char* const NOTICE_HOST_ENDED = "Host ended the session";
static const char* const NOTICE_TIMED_OUT = "Connection timed out";
static const char* const NOTICE_LOST = "Connection lost";
static const char* const NOTICE_CLIENT_LEFT = "Client disconnected";
static const char* const NOTICE_FULL = "Server is full (max 8 players)";
static const char* const NOTICE_VERSION = "Unsupported protocol version";

// When each player last took a hit the host let through (its hurt immunity).
static uint32_t s_LastHurtTick[LAN_MAX_PLAYERS];
// Tells a player never struck from one struck at tick 0. Only this array is cleared when hosting
// starts, as a tick is not looked at while its flag is 0.
static uint8_t s_HurtBefore[LAN_MAX_PLAYERS];

// Leaves out the host, so the beacon adds 1 for it.
int countWelcomedClients() {
    int n = 0;
    for (int i = 1; i < LAN_MAX_PLAYERS; ++i) n += g_HostClients[i].connected && g_HostClients[i].welcomed;
    return n;
}

static void copyName(char* dst, int size, const char* src) {
    writeLanString(reinterpret_cast<uint8_t*>(dst), size, src);
}

// Only queues the notice; dropSlot must flush it before the link is closed.
static void queueNotice(LanHostClient& c, const char* text) {
    LanDisconnect d;
    d.playerId = c.slotIndex;
    copyName(d.text, LAN_NOTICE_SIZE, text);
    uint8_t payload[1 + LAN_NOTICE_SIZE];
    int length = encodeLanDisconnect(d, payload);
    lanLinkQueue(&c.link, LAN_DISCONNECT, payload, length);
}

// Frees a slot; the others hear that the player left when it had joined.
static void releaseSlot(LanHostClient& c) {
    // Remembered before the flags are cleared, because someone who never got a welcome leaves
    // without a chat line.
    bool wasWelcomed = c.welcomed;
    char name[LAN_NAME_SIZE];
    std::memcpy(name, c.name, sizeof name);
    int slot = c.slotIndex;
    lanLinkClose(&c.link);
    // Both flags must be down before the chat line below, or hostSendToAll would queue it on the
    // link that was just closed.
    c.connected = 0;
    c.welcomed = 0;
    if (slot > 0 && slot < LAN_MAX_PLAYERS) {
        // The row and its buffered states are wiped, so the next player in this slot does not
        // inherit the old one's movement.
        std::memset(&g_LanPlayers[slot], 0, sizeof g_LanPlayers[slot]);
        std::memset(&g_LanSubtickBuffers[slot], 0, sizeof g_LanSubtickBuffers[slot]);
    }
    if (wasWelcomed) {
        char line[LAN_CHAT_TEXT_SIZE];
        std::snprintf(line, sizeof line, "%s left the game.", name);
        hostBroadcastChatMessage("System", line);
    }
}

// Says why, flushes what the socket takes at once, and lets the slot go.
static void dropSlot(LanHostClient& c, const char* notice) {
    // A null notice means drop without a word, as is done for links that can no longer send.
    if (notice && !c.link.broken) {
        queueNotice(c, notice);
        // There is one attempt only: releaseSlot closes the link next, so whatever the socket does
        // not take now is lost.
        lanLinkFlush(&c.link);
    }
    releaseSlot(c);
}

// Queues without sending. A link that cannot take the frame is marked broken and dropped later by
// serviceSlot or updateHost, so no slot is released in the middle of this loop.
void hostSendToAll(int type, const uint8_t* payload, int length) {
    for (int i = 1; i < LAN_MAX_PLAYERS; ++i) {
        LanHostClient& c = g_HostClients[i];
        if (c.connected && c.welcomed) lanLinkQueue(&c.link, type, payload, length);
    }
}

void hostBroadcastChatMessage(const char* name, const char* text) {
    // The host has no connection to itself, so its own copy of the line is stored here. Clients
    // get it by packet, the speaker included.
    storeLanChat(name, text);
    LanChat chat;
    copyName(chat.name, LAN_NAME_SIZE, name);
    copyName(chat.text, LAN_CHAT_TEXT_SIZE, text);
    uint8_t payload[LAN_NAME_SIZE + LAN_CHAT_TEXT_SIZE];
    int length = encodeLanChat(chat, payload);
    hostSendToAll(LAN_CHAT, payload, length);
}

void hostSendBeaconBroadcast() {
    // Hosting goes on without a beacon socket; the game is just not announced.
    if (g_HostBeaconSock == PLATFORM_NO_SOCKET) return;
    LanBeacon b;
    // The cast loses nothing, since startLanHost has put the port within 1 to 65535.
    b.port = uint16_t(g_HostPort);
    copyName(b.worldName, LAN_WORLD_NAME_SIZE, g_HostWorldName);
    copyName(b.hostName, LAN_NAME_SIZE, g_HostPlayerName);
    b.players = uint16_t(1 + countWelcomedClients());
    b.maxPlayers = LAN_MAX_PLAYERS;
    uint8_t bytes[LAN_BEACON_SIZE];
    encodeLanBeacon(b, bytes);
    if (g_HostBeaconBroadcast)
        platformUdpSendTo(g_HostBeaconSock, "255.255.255.255", g_LanBeaconPort, bytes, LAN_BEACON_SIZE);
    // The loopback copy goes to loopback's broadcast address: every game on this machine
    // listens on the shared port, and only a broadcast reaches each of them (a datagram to
    // 127.0.0.1 is handed to one listener alone).
    platformUdpSendTo(g_HostBeaconSock, "127.255.255.255", g_LanBeaconPort, bytes, LAN_BEACON_SIZE);
}

// Called by the timer in updateHost, and at once after a client's blow on a mob has been let
// through.
void lanHostBroadcastMobSync() {
    if (!g_HostActive || !g_MobSnapshotCallback) return;
    LanMobRecord records[LAN_MAX_MOB_RECORDS];
    int count = g_MobSnapshotCallback(records);
    if (count <= 0) return; // nothing is sent while no mob is active
    uint8_t payload[4 + LAN_MAX_MOB_RECORDS * LAN_MOB_RECORD_SIZE];
    int length = encodeLanMobSync(records, count, payload);
    hostSendToAll(LAN_MOB_SYNC, payload, length);
}

// Returns false when the network cannot be set up or the port cannot be listened on. A session
// already running is ended first, with its clients told.
bool startLanHost(const char* worldName, const char* playerName) {
    if (!initLanSystem()) return false;
    if (g_HostActive) stopLanHost();
    if (g_HostPort < 1 || g_HostPort > 65535) g_HostPort = LAN_TCP_PORT;
    copyName(g_HostWorldName, LAN_WORLD_NAME_SIZE, worldName && *worldName ? worldName : "Quarrion World");
    copyName(g_HostPlayerName, LAN_NAME_SIZE, playerName && *playerName ? playerName : "Host");
    g_HostListener = platformTcpListen(uint16_t(g_HostPort), 8);
    if (g_HostListener == PLATFORM_NO_SOCKET) {
        // Undoes initLanSystem, since stopLanHost would return early while g_HostActive is still
        // 0.
        shutdownLanSystem();
        return false;
    }
    // The result is not a condition for hosting: hostSendBeaconBroadcast checks the handle itself.
    g_HostBeaconSock = platformUdpOpen(0, true);
    for (int i = 0; i < LAN_MAX_PLAYERS; ++i) {
        // Also empties the guards, so rate buckets and remembered positions from an earlier
        // session do not carry over.
        std::memset(&g_HostClients[i], 0, sizeof g_HostClients[i]);
        lanLinkOpen(&g_HostClients[i].link, PLATFORM_NO_SOCKET, s_HostTx[i], HOST_TX_CAPACITY);
    }
    std::memset(s_HurtBefore, 0, sizeof s_HurtBefore);
    resetLanRefusals();
    clearLanPlayerTable();
    // The host takes row 0 of the player table, after the table has been cleared.
    g_LanPlayers[0].active = 1;
    g_LanPlayers[0].id = 0;
    copyName(g_LanPlayers[0].name, LAN_NAME_SIZE, g_HostPlayerName);
    g_HostActive = 1;
    g_HostBeaconTimer = g_HostStateSyncTimer = g_HostPingTimer = g_HostMobSyncTimer = 0.0f;
    // Sent now so that players need not wait a second for the timer's first beacon.
    hostSendBeaconBroadcast();
    return true;
}

// Does nothing when no session runs. Each dropped slot makes releaseSlot queue a "left the game"
// line for the clients still connected, and they get it together with their own notice when their
// turn comes.
void stopLanHost() {
    if (!g_HostActive) return;
    for (int i = 1; i < LAN_MAX_PLAYERS; ++i) {
        LanHostClient& c = g_HostClients[i];
        if (c.connected) dropSlot(c, NOTICE_HOST_ENDED);
    }
    platformSocketClose(g_HostListener);
    platformSocketClose(g_HostBeaconSock);
    // Resetting the handles makes a later beacon call return early instead of using a closed
    // socket.
    g_HostListener = g_HostBeaconSock = PLATFORM_NO_SOCKET;
    g_HostActive = 0;
    clearLanPlayerTable();
    shutdownLanSystem();
}

// ---- Per frame

static void serviceSlot(LanHostClient& c, uint32_t now);

// Connections from `address` still waiting for their welcome.
static int countUnwelcomedFrom(const char* address) {
    int n = 0;
    for (int i = 1; i < LAN_MAX_PLAYERS; ++i) {
        const LanHostClient& o = g_HostClients[i];
        n += o.connected && !o.welcomed && std::strcmp(o.address, address) == 0;
    }
    return n;
}

// Whether one more unwelcomed connection from `address` may stay: the waiting ones first get
// to read what they sent (a game says hello as soon as it connects).
static bool roomForUnwelcomed(const char* address, uint32_t now) {
    // With the limit at 2, a third connection from one address makes the two waiting ones be
    // serviced first. If both hellos have arrived, both are welcomed, the count falls to 0 and the
    // third may stay.
    if (countUnwelcomedFrom(address) < LAN_UNWELCOMED_PER_ADDRESS) return true;
    for (int i = 1; i < LAN_MAX_PLAYERS; ++i) {
        LanHostClient& o = g_HostClients[i];
        // This may welcome or release the slot, which is why the count is taken afresh below.
        if (o.connected && !o.welcomed && std::strcmp(o.address, address) == 0) serviceSlot(o, now);
    }
    return countUnwelcomedFrom(address) < LAN_UNWELCOMED_PER_ADDRESS;
}

// Takes connections until the accept call has no more to give, so several newcomers can get in
// within one frame.
static void acceptNewcomers(uint32_t now) {
    for (;;) {
        char address[32] = "";
        int port = 0;
        int s = platformTcpAccept(g_HostListener, address, int(sizeof address), &port);
        if (s == PLATFORM_NO_SOCKET) return;
        // Checked before the slot search, so an address over its limit does not get the "full"
        // notice either.
        if (!roomForUnwelcomed(address, now)) { // refused without a word
            countLanRefusal(LAN_REFUSED_ADDRESS, address);
            platformSocketClose(s);
            continue;
        }
        // 0 can mean "none found" because slot 0 belongs to the host.
        int slot = 0;
        for (int i = 1; i < LAN_MAX_PLAYERS && !slot; ++i)
            if (!g_HostClients[i].connected) slot = i;
        if (!slot) {
            LanDisconnect d = {0, ""};
            copyName(d.text, LAN_NOTICE_SIZE, NOTICE_FULL);
            uint8_t payload[1 + LAN_NOTICE_SIZE];
            // There is no slot and so no link to queue on; the notice goes straight to the socket
            // before it is closed.
            lanSocketSend(s, LAN_DISCONNECT, payload, encodeLanDisconnect(d, payload));
            platformSocketClose(s);
            continue;
        }
        LanHostClient& c = g_HostClients[slot];
        // Wipes what the slot's last user left behind: name, ping, guard and rate buckets.
        std::memset(&c, 0, sizeof c);
        lanLinkOpen(&c.link, s, s_HostTx[slot], HOST_TX_CAPACITY);
        c.connected = 1;
        c.slotIndex = uint8_t(slot);
        std::snprintf(c.address, sizeof c.address, "%s", address);
        c.peerPort = port;
        c.lastActivityTick = now;
        // The hello deadline runs from this tick, which later packets do not move.
        c.acceptTick = now;
    }
}

struct HostDispatchContext {
    int slot;
};

static bool hostFrame(void* user, int type, const uint8_t* payload, int length) {
    int slot = static_cast<HostDispatchContext*>(user)->slot;
    hostDispatchPacket(type, payload, length, slot);
    return g_HostClients[slot].connected != 0; // a leaving notice ends the slot's stream
}

// Reads and handles what one connection has sent, then checks its deadlines. It may release the
// slot at several points, so a caller must look at connected again before using it.
static void serviceSlot(LanHostClient& c, uint32_t now) {
    if (c.link.socket == PLATFORM_NO_SOCKET) {
        releaseSlot(c);
        return;
    }
    if (!lanLinkRead(&c.link)) {
        dropSlot(c, NOTICE_LOST);
        return;
    }
    HostDispatchContext context = {c.slotIndex};
    // Handlers run inside this call, and one of them may drop this very slot.
    cutLanStream(c.link.rx, &c.link.rxCount, hostFrame, &context);
    // The slot was released by its own packet, so its link must not be touched again.
    if (!c.connected) return;
    if (c.link.broken) { // its output could not take a whole frame, or a send failed
        dropSlot(c, nullptr);
        return;
    }
    // Applies only before the welcome. A pong sent in that time does not extend it.
    if (!c.welcomed && lanTicksSince(now, c.acceptTick) > LAN_HELLO_WITHIN_MS) {
        countLanRefusal(LAN_REFUSED_LATE_HELLO, c.address);
        dropSlot(c, NOTICE_TIMED_OUT);
        return;
    }
    // Ten seconds without a valid packet end a welcomed connection; each one that arrives renews
    // lastActivityTick.
    if (lanTicksSince(now, c.lastActivityTick) > 10000u) dropSlot(c, NOTICE_TIMED_OUT);
}

// Builds one table from the clients' corrected states and sends the same packet to everyone, so a
// player also gets its own row back.
static void sendStates() {
    LanPlayerEntry entries[LAN_MAX_PLAYERS];
    std::memset(entries, 0, sizeof entries);
    // The host's body comes from the shared player table, as it has no client record.
    entries[0] = g_LanPlayers[0];
    entries[0].active = 1;
    entries[0].id = 0;
    // The host's own packets make no trip, so its ping is 0.
    entries[0].pingMs = 0.0f;
    copyName(entries[0].name, LAN_NAME_SIZE, g_HostPlayerName);
    for (int i = 1; i < LAN_MAX_PLAYERS; ++i) {
        const LanHostClient& c = g_HostClients[i];
        if (!c.connected || !c.welcomed) continue;
        LanPlayerEntry& e = entries[i];
        e.active = 1;
        e.id = uint8_t(i);
        std::memcpy(e.name, c.name, sizeof e.name);
        e.reserved = c.helloReserved;
        e.pingMs = c.pingMs;
        e.state = c.state;
    }
    uint8_t payload[4 + LAN_MAX_PLAYERS * LAN_PLAYER_ENTRY_SIZE];
    int length = encodeLanAllPlayers(entries, payload);
    hostSendToAll(LAN_ALL_PLAYERS, payload, length);
}

static void sendPings(uint32_t now) {
    for (int i = 1; i < LAN_MAX_PLAYERS; ++i) {
        LanHostClient& c = g_HostClients[i];
        if (!c.connected || !c.welcomed) continue;
        // Counting starts at 1, so 0 means that no ping has gone out yet; the pong handler relies
        // on this.
        ++c.pingSeq;
        c.pingSentTick = now;
        // The host's tick travels with the ping and comes back in the pong, so the two machines'
        // clocks need not agree.
        LanPing ping = {c.pingSeq, now};
        uint8_t payload[8];
        lanLinkQueue(&c.link, LAN_PING, payload, encodeLanPing(ping, payload));
    }
}

// The order matters: connections are accepted before slots are serviced, so a hello that has
// already arrived is answered in the same frame, and flushing comes last so that everything queued
// on the way goes out now.
void updateHost(float dt) {
    if (!g_HostActive) return;
    uint32_t now = platformTicks();
    reportLanRefusalsEveryMinute(now);
    acceptNewcomers(now);
    for (int i = 1; i < LAN_MAX_PLAYERS; ++i)
        if (g_HostClients[i].connected) serviceSlot(g_HostClients[i], now);
    g_HostBeaconTimer += dt;
    if (g_HostBeaconTimer >= 1.0f) {
        g_HostBeaconTimer = 0.0f;
        hostSendBeaconBroadcast();
    }
    g_HostStateSyncTimer += dt;
    if (g_HostStateSyncTimer >= 0.033f) {
        // The timer restarts at 0 and drops the remainder, so the real rate depends on the frame
        // time. At 60 frames a second two frames make 0.0333 and 30 packets go out; at 50 frames
        // two make 0.04 and only 25 do.
        g_HostStateSyncTimer = 0.0f;
        sendStates();
    }
    g_HostMobSyncTimer += dt;
    if (g_HostMobSyncTimer >= 0.05f) {
        g_HostMobSyncTimer = 0.0f;
        lanHostBroadcastMobSync();
    }
    g_HostPingTimer += dt;
    if (g_HostPingTimer >= 2.0f) {
        g_HostPingTimer = 0.0f;
        sendPings(now);
    }
    for (int i = 1; i < LAN_MAX_PLAYERS; ++i) {
        LanHostClient& c = g_HostClients[i];
        if (!c.connected) continue;
        lanLinkFlush(&c.link);
        // The line about the player leaving is queued for the others here; slots with a lower
        // number were already flushed and send it next frame.
        if (c.link.broken) dropSlot(c, nullptr);
    }
}

// ---- Reactions

// Sends the whole world to a newcomer, every slice at once. A slice that cannot be queued
// breaks the link, so the client never plays on a half-received world.
static void streamWorld(LanHostClient& c) {
    // One scratch slice is reused for all sends, which works because lanLinkQueue copies into the
    // slot's own buffer.
    static uint8_t s_Slice[LAN_MAX_SLICE_PAYLOAD];
    int width = g_CurWorldWidth;
    // A slice covers 32 columns: a width of 512 gives slices 0 to 15, and a width of 500 also
    // needs 16, the last one partly filled. The buffer's 32 worst-case slices correspond to 1024
    // columns.
    for (int k = 0; 32 * k < width && c.connected && !c.link.broken; ++k) {
        int length = encodeLanSlice(g_World, g_WallWorld, width, k, s_Slice);
        if (!lanLinkQueue(&c.link, LAN_WORLD_SLICE, s_Slice, length)) break;
    }
}

// The name a newcomer plays under: its own, unless empty or one another player owns.
// Names are compared as they look: case folded, invisible characters dropped.
static void chooseJoinName(LanHostClient& c, const char* asked) {
    char key[LAN_NAME_SIZE * 2];
    foldPeerName(key, sizeof key, asked);
    // "System" is reserved because the host's own announcements are sent under it. An empty key
    // means that nothing visible was left of the name.
    bool taken = !*key || peerNamesClash(asked, "System") || peerNamesClash(asked, g_HostPlayerName);
    for (int i = 1; i < LAN_MAX_PLAYERS && !taken; ++i) {
        const LanHostClient& o = g_HostClients[i];
        // The newcomer's own slot is skipped, and connections without a welcome hold no claim to a
        // name.
        if (i != c.slotIndex && o.connected && o.welcomed && peerNamesClash(o.name, asked)) taken = true;
    }
    if (taken)
        std::snprintf(c.name, sizeof c.name, "Player%d", c.slotIndex);
    else
        copyName(c.name, LAN_NAME_SIZE, asked);
}

// Turns a connection into a player. The packets are queued in a fixed order: the welcome, the chat
// line about the joining, then the world. A second hello is ignored.
static void answerHello(LanHostClient& c, const uint8_t* payload, int length) {
    LanHello hello;
    if (c.welcomed || !decodeLanHello(payload, length, &hello)) return;
    if (hello.version != 1) {
        dropSlot(c, NOTICE_VERSION);
        return;
    }
    if (g_HostAdmitCallback && !g_HostAdmitCallback(c.address, hello.name)) {
        dropSlot(c, NOTICE_HOST_ENDED);
        return;
    }
    chooseJoinName(c, hello.name);
    c.helloReserved = hello.reserved;
    // From here on hostSendToAll includes this client, so the newcomer also sees its own "joined"
    // line.
    c.welcomed = 1;
    c.lastActivityTick = platformTicks();
    // Opens the arrival window in which takePlayerState accepts any position inside the world.
    c.guard.welcomeTick = c.lastActivityTick;
    LanWelcome w;
    std::memset(&w, 0, sizeof w);
    w.playerId = c.slotIndex;
    w.maxPlayers = LAN_MAX_PLAYERS;
    w.seed = g_HostWorldSeed;
    w.width = g_HostWorldWidth;
    w.height = g_HostWorldHeight;
    w.gameMode = g_HostGameMode;
    // g_WorldTime is a fraction of a day: 0.5 becomes 12 o'clock.
    g_HostTimeOfDay = 24.0f * g_WorldTime; // the clock as it reads now, not when hosting began
    w.timeOfDay = g_HostTimeOfDay;
    copyName(w.worldName, LAN_WORLD_NAME_SIZE, g_HostWorldName);
    copyName(w.hostName, LAN_NAME_SIZE, g_HostPlayerName);
    uint8_t out[120];
    lanLinkQueue(&c.link, LAN_WELCOME, out, encodeLanWelcome(w, out));
    LanPlayerEntry& e = g_LanPlayers[c.slotIndex];
    // Clears the row first, so state and ping start at zero until the client's first packets.
    std::memset(&e, 0, sizeof e);
    e.active = 1;
    e.id = c.slotIndex;
    std::memcpy(e.name, c.name, sizeof e.name);
    e.reserved = c.helloReserved;
    char line[LAN_CHAT_TEXT_SIZE];
    std::snprintf(line, sizeof line, "%s joined the game!", c.name);
    hostBroadcastChatMessage("System", line);
    streamWorld(c);
}

// Tells the requester what the cell really holds, so its game stays in step after a refusal.
static void echoCellTo(LanHostClient& c, int x, int y, int layer) {
    if (x < 0 || x >= g_CurWorldWidth || y < 0 || y >= WORLD_HEIGHT) return;
    int id = layer ? getWallBlock(x, y) : getFrontBlock(x, y);
    // The action follows from the cell: 2 when it is empty, 3 when it holds a block, as in
    // applyBlockRequest.
    LanBlockChange b = {x, y, uint8_t(id), uint8_t(layer ? 1 : 0), uint16_t(id == 0 ? 2 : 3)};
    uint8_t out[12];
    lanLinkQueue(&c.link, LAN_BLOCK_CHANGE, out, encodeLanBlockChange(b, out));
}

static void refuse(LanHostClient& c, int kind) {
    countLanRefusal(LanRefusalKind(kind), c.name);
}

// Judges an edit, applies it through the callback and relays it. A refused edit is answered with
// the cell's real content.
static void applyBlockRequest(LanHostClient& c, const uint8_t* payload, int length, uint32_t now) {
    LanBlockChange b;
    if (!decodeLanBlockChange(payload, length, &b)) return;
    // Tested against both the announced size and the world's current bounds, before any cell is
    // read. Such a request is dropped without a count or an echo.
    if (b.x < 0 || b.x >= g_HostWorldWidth || b.x >= g_CurWorldWidth || b.y < 0 || b.y >= g_HostWorldHeight ||
        b.y >= WORLD_HEIGHT)
        return;
    int layer = b.layer != 0 ? 1 : 0;
    int current = layer ? getWallBlock(b.x, b.y) : getFrontBlock(b.x, b.y);
    int verdict = -1;
    // The token is spent before the edit is judged, so refused edits use up the rate as well.
    if (!takeLanToken(&c.guard.edits, LAN_EDITS_PER_SECOND, LAN_EDIT_BURST, now))
        verdict = LAN_REFUSED_EDIT_RATE;
    else
        verdict = judgeLanCellEdit(
            c.state, c.guard.hasState, b.x, b.y, b.id, layer, current, g_HostGameMode == 1,
            c.guard.threwLately && lanTicksSince(now, c.guard.throwTick) < LAN_BOW_MEMORY_MS);
    // Writing the id a cell already holds changes nothing, so it needs no room in the log.
    if (verdict < 0 && current != b.id && !cellEditFitsLog(b.x, b.y, uint8_t(layer), b.id))
        verdict = LAN_REFUSED_LOG_FULL;
    if (verdict >= 0) {
        refuse(c, verdict);
        echoCellTo(c, b.x, b.y, layer);
        return;
    }
    if (g_BlockModifyCallback) g_BlockModifyCallback(b.x, b.y, b.id, b.layer != 0);
    // Worked out from the id, replacing whatever action the client sent, so the receivers get a
    // matching pair.
    b.action = b.id == 0 ? 2 : 3;
    uint8_t out[12];
    // The requester is among the receivers, and this is its confirmation.
    hostSendToAll(LAN_BLOCK_CHANGE, out, encodeLanBlockChange(b, out));
}

// The state a player is judged at: the host's own body, or a welcomed client's last state.
static const LanPlayerState* knownPlayerState(int id) {
    if (id == 0) return &g_LanPlayers[0].state;
    if (id < 1 || id >= LAN_MAX_PLAYERS) return nullptr;
    const LanHostClient& t = g_HostClients[id];
    // Null until the client's first state has arrived, as there is no position to judge by before
    // that.
    return t.connected && t.welcomed && t.guard.hasState ? &t.state : nullptr;
}

static void relayPlayerHit(LanHostClient& c, const uint8_t* payload, int length, uint32_t now) {
    LanPlayerHit hit;
    if (!decodeLanHitRequest(payload, length, &hit)) return;
    int slot = c.slotIndex;
    // The attacker is the slot the packet came in on, whatever the packet says.
    hit.attacker = uint8_t(slot);
    // A hit on oneself or on an unknown player leaves this null and is refused as out of range. It
    // also keeps a bad id from indexing the hurt arrays, which are read only when a target was
    // found.
    const LanPlayerState* target = hit.target != slot ? knownPlayerState(hit.target) : nullptr;
    int verdict = -1;
    if (!takeLanToken(&c.guard.hits, LAN_HITS_PER_SECOND, LAN_HIT_BURST, now))
        verdict = LAN_REFUSED_HIT_RATE;
    else if (!target || !c.guard.hasState)
        verdict = LAN_REFUSED_FAR_HIT;
    else
        verdict = judgeLanPlayerHit(
            c.state, c.guard.heldBow && lanTicksSince(now, c.guard.bowTick) < LAN_BOW_MEMORY_MS, *target,
            hit.damage, lanTicksSince(now, s_LastHurtTick[hit.target]), s_HurtBefore[hit.target] != 0);
    if (verdict >= 0) {
        refuse(c, verdict);
        return;
    }
    // Only hits that are let through start the immunity. After one at tick 1000, a hit at 1300 is
    // refused without extending it, and one at 1500 passes.
    noteLanPlayerStruck(hit.target, now);
    if (g_PlayerHitCallback)
        g_PlayerHitCallback(hit.attacker, hit.target, hit.damage, hit.knockX, hit.knockY);
    uint8_t out[16];
    hostSendToAll(LAN_PLAYER_HIT, out, encodeLanPlayerHit(hit, out));
}

// Sets tick and flag together, since relayPlayerHit reads the tick as valid only when the flag is
// set.
void noteLanPlayerStruck(int target, uint32_t now) {
    if (target < 0 || target >= LAN_MAX_PLAYERS) return;
    s_LastHurtTick[target] = now;
    s_HurtBefore[target] = 1;
}

// A client's blow on one of the host's mobs: only on a mob within its reach.
static void takeMobAttack(LanHostClient& c, const uint8_t* payload, int length, uint32_t now) {
    LanAttack a;
    if (!decodeLanAttack(payload, length, &a)) return;
    const LanPeerGuard& g = c.guard;
    // Stays in force when the index is out of range, the mob is inactive or the attacker has no
    // known position.
    int verdict = LAN_REFUSED_FAR_MOB;
    if (!takeLanToken(&c.guard.mobHits, LAN_MOB_HITS_PER_SECOND, LAN_MOB_HIT_BURST, now)) {
        verdict = LAN_REFUSED_MOB_RATE;
    } else if (a.mobIndex >= 0 && a.mobIndex < MAX_MOBS && g_Mobs[a.mobIndex].active && g.hasState) {
        const Mob& m = g_Mobs[a.mobIndex];
        // Half the mob's height is added to its y to give the middle that judgeLanMobHit expects.
        verdict = judgeLanMobHit(c.state, g.heldBow && lanTicksSince(now, g.bowTick) < LAN_BOW_MEMORY_MS,
                                 g.threwLately && lanTicksSince(now, g.throwTick) < LAN_BOW_MEMORY_MS, m.x,
                                 m.y + 0.5f * m.height);
    }
    if (verdict >= 0) {
        refuse(c, verdict);
        return;
    }
    if (g_AttackMobCallback) g_AttackMobCallback(c.slotIndex, a.mobIndex, a.damage, a.direction);
    // Sent at once so that clients see the blow's effect without waiting for the 0.05 s timer,
    // which keeps running unchanged.
    lanHostBroadcastMobSync();
}

// A client's own state, kept inside the game's bounds before anyone sees it; the corrected
// record goes back to everyone (the sender included) in the next state packet.
static void takePlayerState(LanHostClient& c, const uint8_t* payload, int length, uint32_t now) {
    LanPlayerState s;
    if (!decodeLanState(payload, length, &s)) return;
    LanPeerGuard& g = c.guard;
    // A newcomer's game puts its body on the host's ground once that column arrives.
    bool arriving = lanTicksSince(now, g.welcomeTick) < LAN_ARRIVAL_MS;
    float spawnX, spawnY;
    playerRespawnPoint(&spawnX, &spawnY);
    // Passing null as the previous state, for a first state or during arrival, turns off the
    // movement check but not the other bounds.
    int fixed =
        correctLanPeerState(&s, g.hasState && !arriving ? &c.state : nullptr, lanTicksSince(now, g.stateTick),
                            g_HostGameMode == 1, g_CurWorldWidth, spawnX, spawnY);
    // Only counted: the corrected state is still used below.
    if (fixed) refuse(c, LAN_CORRECTED_STATE);
    // When the position was put back the tick stays, so the allowance grows. A jump of 20 blocks
    // is held back after 50 ms, when 6 are allowed, but passes 500 ms after the last accepted
    // position, when 24 are.
    if (!(fixed & LAN_STATE_POSITION_KEPT)) g.stateTick = now;
    g.hasState = 1;
    // Renewed by each state that holds the bow, so the ten seconds of longer range start when it
    // is put away.
    if (s.heldItem == ITEM_BOW) {
        g.heldBow = 1;
        g.bowTick = now;
    }
    if (s.heldItem == ITEM_STICKY_BOMB) {
        g.threwLately = 1;
        g.throwTick = now;
    }
    // Must hold the corrected copy: it is the previous state for the next check, the position
    // edits and hits are judged by, and what sendStates sends out.
    c.state = s;
    g_LanPlayers[c.slotIndex].state = s;
    pushLanRingState(c.slotIndex, s, now);
}

void hostDispatchPacket(int type, const uint8_t* payload, int length, int slot) {
    if (slot < 1 || slot >= LAN_MAX_PLAYERS) return;
    LanHostClient& c = g_HostClients[slot];
    if (!c.connected) return;
    // A negative size marks a type that is not known. Such packets and ones that are too short are
    // ignored and do not count as activity.
    int need = lanMinPayloadSize(type);
    if (need < 0 || length < need) return;
    uint32_t now = platformTicks();
    // Only a welcomed connection's traffic keeps it alive; before, its hello must come in time.
    if (c.welcomed) c.lastActivityTick = now;
    // Before its welcome a connection may only say hello, answer a ping or leave.
    if (!c.welcomed && type != LAN_HELLO && type != LAN_PONG && type != LAN_DISCONNECT) return;
    switch (type) {
        case LAN_HELLO: answerHello(c, payload, length); break;
        case LAN_PLAYER_STATE: takePlayerState(c, payload, length, now); break;
        case LAN_BLOCK_REQUEST: applyBlockRequest(c, payload, length, now); break;
        case LAN_ATTACK_MOB: takeMobAttack(c, payload, length, now); break;
        case LAN_HIT_PLAYER: relayPlayerHit(c, payload, length, now); break;
        case LAN_CHAT: {
            LanChat chat;
            if (!decodeLanChat(payload, length, &chat)) return;
            // Taken after decoding, so a malformed line costs no token.
            if (!takeLanToken(&c.guard.chat, LAN_CHAT_PER_SECOND, LAN_CHAT_BURST, now)) {
                refuse(c, LAN_REFUSED_CHAT_RATE);
                return;
            }
            hostBroadcastChatMessage(c.name, chat.text); // under the name it joined with
            break;
        }
        case LAN_PONG: {
            LanPing pong;
            // Only the answer to the latest ping counts; a late pong for an earlier one is
            // ignored, as is one that comes before any ping was sent.
            if (!decodeLanPing(payload, length, &pong) || pong.sequence != c.pingSeq || c.pingSeq == 0)
                return;
            // The round trip in milliseconds: a ping stamped 5000 and answered at 5042 gives 42.
            c.pingMs = float(lanTicksSince(now, pong.tick));
            g_LanPlayers[slot].pingMs = c.pingMs;
            break;
        }
        // Releases the slot at once; hostFrame then sees connected at 0 and stops the stream.
        case LAN_DISCONNECT: dropSlot(c, NOTICE_CLIENT_LEFT); break;
        default: break;
    }
}

// Puts one client out with the same notice as when the session ends. A free or invalid slot is
// ignored.
void hostDropClient(int slot) {
    if (slot < 1 || slot >= LAN_MAX_PLAYERS || !g_HostClients[slot].connected) return;
    dropSlot(g_HostClients[slot], NOTICE_HOST_ENDED);
}

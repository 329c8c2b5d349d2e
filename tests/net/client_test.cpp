// client_test.cpp — the client against a bare host on loopback with a scripted clock
// (pending connect, silence, the welcome, the player table, pings, goodbyes), the
// interpolation of other players and the discovery list.
#include "lan_peer.h"

#include <string>

namespace {

// The test plays both ends in one thread: a plain listener and RawPeer stand in for the host,
// while pollLanClient moves the real client forward. connectClient must come before welcome, since
// the host can answer only a socket it has accepted. Time limits follow the scripted clock, so a
// test crosses one by advancing ticks and then polling.
class ClientTest : public LanTest {
  protected:
    int listener = PLATFORM_NO_SOCKET;
    RawPeer host; // the accepted end
    void SetUp() override {
        LanTest::SetUp();
        // A taken port is skipped in steps of two, because port + 1 is kept for the beacons: 20000
        // and 20001 are followed by 20002 and 20003.
        for (int attempt = 0; attempt < 40 && listener == PLATFORM_NO_SOCKET; ++attempt) {
            listener = platformTcpListen(port, 8);
            if (listener == PLATFORM_NO_SOCKET) port = uint16_t(port + 2);
        }
        ASSERT_NE(PLATFORM_NO_SOCKET, listener);
        g_LanBeaconPort = uint16_t(port + 1);
    }
    void TearDown() override {
        LanTest::TearDown();
        platformSocketClose(listener);
    }
    // Starts the client and waits for the bare host to accept it and read its hello.
    void connectClient(const char* name) {
        // A failed ASSERT here leaves only this helper; the calling test carries on with its next
        // line.
        ASSERT_TRUE(startLanClient("127.0.0.1", port, name));
        // The peer list is empty because the host has no socket until the accept succeeds, so the
        // step accepts and pumps it by hand.
        ASSERT_TRUE(pumpUntil(
            {},
            [&] {
                pollLanClient();
                if (host.socket == PLATFORM_NO_SOCKET)
                    host.socket = platformTcpAccept(listener, nullptr, 0, nullptr);
                if (host.socket != PLATFORM_NO_SOCKET) host.pump();
            },
            [&] { return host.count(LAN_HELLO) == 1; }));
    }
    // Sends a welcome with the given identifier and polls until the client either completes the
    // handshake or gives up. Both endings stop the wait, so the same helper serves valid and
    // refused identifiers; the caller checks which one happened.
    void welcome(int id) {
        LanWelcome w = {uint8_t(id), 8, 99, 512, 128, 1, 6.0f, "Far World", "Hal"};
        uint8_t b[120];
        host.send(LAN_WELCOME, b, encodeLanWelcome(w, b));
        pumpUntil(
            {&host}, [] { pollLanClient(); }, [] { return g_ClientHandshakeComplete || !g_ClientActive; });
    }
    // The condition is never true, so the pump runs to its own limit. Used where a test must show
    // that something did not arrive, or that no extra packet follows.
    void settle() {
        pumpUntil(
            {&host}, [] { pollLanClient(); }, [] { return false; });
    }
};

TEST_F(ClientTest, HelloCarriesTheNameAndTheWelcomeSetsTheIdentifier) {
    // The callback captures nothing, so the copy it keeps for the checks has to be static.
    static LanWelcome s_Got;
    g_ClientWelcomeCallback = [](const LanWelcome& w) { s_Got = w; };
    connectClient("Zed");
    LanHello h;
    const LanFrame* hello = host.last(LAN_HELLO);
    ASSERT_TRUE(decodeLanHello(hello->payload.data(), 40, &h));
    EXPECT_EQ(1, h.version);
    EXPECT_STREQ("Zed", h.name);
    welcome(3);
    EXPECT_TRUE(g_ClientHandshakeComplete);
    // The identifier is also the index into g_LanPlayers: the client enters itself in slot 3 under
    // the name it asked for.
    EXPECT_EQ(3, g_ClientMyId);
    EXPECT_TRUE(g_LanPlayers[3].active);
    EXPECT_STREQ("Zed", g_LanPlayers[3].name);
    EXPECT_STREQ("Far World", s_Got.worldName);
    EXPECT_FLOAT_EQ(6.0f, s_Got.timeOfDay);
}

TEST_F(ClientTest, WelcomeWithAnIdentifierOutsideTheTableIsAProtocolError) {
    // The two values next to the valid range: 0 is the host's own entry and 8 is one past the last
    // slot.
    for (int id : {0, 8}) {
        SCOPED_TRACE(id);
        // A fresh peer forgets the frames of the previous round; an old hello would otherwise
        // count towards the single one connectClient waits for.
        host = RawPeer();
        connectClient("Zed");
        welcome(id);
        EXPECT_FALSE(g_ClientActive);
        EXPECT_STREQ("Protocol error", g_ClientLastDropReason);
        platformSocketClose(host.socket);
        host.socket = PLATFORM_NO_SOCKET;
    }
}

TEST_F(ClientTest, SilenceOfTenSecondsIsKeptAndPingsAreEchoed) {
    connectClient("Zed");
    welcome(1);
    // The limit is strict. Exactly 10000 ms after the welcome the client still lives; the ping
    // then restarts the count, so it survives to 20000 and drops at 20001.
    nullPlatformAdvanceTicks(10000);
    pollLanClient();
    EXPECT_TRUE(g_ClientActive);
    LanPing ping = {7, 123};
    uint8_t b[8];
    host.send(LAN_PING, b, encodeLanPing(ping, b));
    ASSERT_TRUE(pumpUntil(
        {&host}, [] { pollLanClient(); }, [&] { return host.count(LAN_PONG) == 1; }));
    // The pong returns the ping's eight bytes unchanged, sequence 7 and tick 123 included.
    EXPECT_EQ(0, std::memcmp(b, host.last(LAN_PONG)->payload.data(), 8));
    nullPlatformAdvanceTicks(10000); // the ping reset the silence
    pollLanClient();
    EXPECT_TRUE(g_ClientActive);
    nullPlatformAdvanceTicks(1);
    pollLanClient();
    EXPECT_FALSE(g_ClientActive);
    EXPECT_STREQ("Connection timed out", g_ClientLastDropReason);
    settle();
    EXPECT_EQ(1, host.count(LAN_DISCONNECT)); // it said goodbye, being connected
}

TEST_F(ClientTest, PendingConnectKeepsFiveSecondsAndDropsAfter) {
    // A listener whose queue is full leaves further connects pending.
    platformSocketClose(listener);
    // Nobody accepts from this listener, so the connects below stay in its queue and use it up
    // before the client tries.
    listener = platformTcpListen(port, 0);
    RawPeer fill[4];
    // These sleeps are real time for the kernel to work in; the scripted clock stands still, so
    // they use up none of the five seconds.
    for (RawPeer& f : fill) {
        f.socket = platformTcpConnect("127.0.0.1", port);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(startLanClient("127.0.0.1", port, "Zed"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pollLanClient();
    // How many connects fit beyond the backlog depends on the kernel. If the client got through,
    // there is no pending connect left to time.
    if (g_ClientConnected) GTEST_SKIP() << "this kernel accepted past the backlog";
    // At exactly 5000 ms the attempt is still kept; the next millisecond ends it.
    nullPlatformAdvanceTicks(5000);
    pollLanClient();
    EXPECT_TRUE(g_ClientActive);
    nullPlatformAdvanceTicks(1);
    pollLanClient();
    EXPECT_FALSE(g_ClientActive);
}

TEST_F(ClientTest, RefusedConnectEndsTheClient) {
    platformSocketClose(listener);
    listener = PLATFORM_NO_SOCKET;
    // Starting succeeds even with nobody listening, because the connect finishes later; the
    // refusal shows up in a later poll. Text that is no address fails at once, in the call itself.
    ASSERT_TRUE(startLanClient("127.0.0.1", port, "Zed"));
    EXPECT_TRUE(pumpUntil(
        {}, [] { pollLanClient(); }, [] { return !g_ClientActive; }));
    EXPECT_FALSE(startLanClient("not an address", port, "Zed"));
}

TEST_F(ClientTest, AllPlayersNeverOverwritesTheOwnEntryButItsPing) {
    connectClient("Zed");
    welcome(2);
    // The client owns slot 2, and the packet claims that slot under another name and at x = 500.
    // Slots 0 and 4 are ordinary other players.
    LanPlayerEntry entries[8] = {};
    LanPlayerState far = {500, 90, 0, 0, 1, 0, 1, 100, 0, 0, {0, 0, 0, 0}, 0, 0};
    entries[0] = {1, 0, "Hal", 0, 0, far};
    entries[2] = {1, 2, "Impostor", 0, 33.0f, far};
    entries[4] = {1, 4, "Ivy", 0, 9.0f, far};
    uint8_t b[820];
    host.send(LAN_ALL_PLAYERS, b, encodeLanAllPlayers(entries, b));
    ASSERT_TRUE(pumpUntil(
        {&host}, [] { pollLanClient(); }, [] { return g_LanPlayers[4].active != 0; }));
    EXPECT_STREQ("Zed", g_LanPlayers[2].name);
    // Of its own entry the client takes only the ping, 33; position and name stay local, or the
    // host's older view would pull the player back.
    EXPECT_FLOAT_EQ(0.0f, g_LanPlayers[2].state.x);
    EXPECT_FLOAT_EQ(33.0f, g_LanPlayers[2].pingMs);
    EXPECT_STREQ("Hal", g_LanPlayers[0].name);
    // States of others are queued for interpolation. The own slot queues none, as its position
    // comes from local play.
    EXPECT_EQ(1, g_LanSubtickBuffers[4].count);
    EXPECT_EQ(0, g_LanSubtickBuffers[2].count);
}

TEST_F(ClientTest, PacketsReachTheirHooksAndAGoodbyeEndsTheClient) {
    static int s_Slices, s_Blocks, s_Mobs, s_Hits;
    // The statics outlive the test, so a repeat in the same process needs them set back to zero.
    s_Slices = s_Blocks = s_Mobs = s_Hits = 0;
    g_ChunkSliceCallback = [](int, int, const uint8_t*, const uint8_t*) { ++s_Slices; };
    g_BlockModifyCallback = [](int, int, int, bool) { ++s_Blocks; };
    // Adds up records, not packets, so a skipped record shows in the total.
    g_MobSyncCallback = [](const LanMobRecord*, int count) { s_Mobs += count; };
    g_PlayerHitCallback = [](int, int, float, float, float) { ++s_Hits; };
    connectClient("Zed");
    // Before the welcome, world data is not taken.
    static uint8_t front[64 * 128], wall[64 * 128];
    uint8_t slice[LAN_MAX_SLICE_PAYLOAD];
    int sliceLength = encodeLanSlice(front, wall, 64, 0, slice);
    host.send(LAN_WORLD_SLICE, slice, sliceLength);
    settle();
    EXPECT_EQ(0, s_Slices);
    welcome(1);
    host.send(LAN_WORLD_SLICE, slice, sliceLength);
    // Three slices are sent in all: one before the welcome, one good, and this one with byte 6
    // overwritten. Only the good one may reach the hook, hence the count of 1 below.
    slice[6] = 33; // a damaged slice is dropped
    host.send(LAN_WORLD_SLICE, slice, sliceLength);
    uint8_t b[200];
    LanBlockChange bc = {1, 2, 3, 0, 3};
    host.send(LAN_BLOCK_CHANGE, b, encodeLanBlockChange(bc, b));
    LanMobRecord mobs[2] = {{0, 1, 0, 0, 0, 0, 5, 1, 0}, {32, 1, 0, 0, 0, 0, 5, 1, 0}};
    host.send(LAN_MOB_SYNC, b, encodeLanMobSync(mobs, 2, b));
    LanPlayerHit hit = {0, 1, 5, 1, 1};
    host.send(LAN_PLAYER_HIT, b, encodeLanPlayerHit(hit, b));
    LanChat chat = {"Hal", "hi all"};
    host.send(LAN_CHAT, b, encodeLanChat(chat, b));
    // Waits out the full pump instead of stopping at the expected counts, so a packet delivered
    // twice or wrongly would still be seen.
    settle();
    EXPECT_EQ(1, s_Slices);
    EXPECT_EQ(1, s_Blocks);
    EXPECT_EQ(1, s_Mobs); // the record of slot 32 is skipped
    EXPECT_EQ(1, s_Hits);
    ASSERT_EQ(1, g_ChatHistoryCount);
    EXPECT_STREQ("hi all", g_ChatHistory[0].text);
    // The host's text becomes the drop reason. The client clears its own table entry and sends
    // exactly one goodbye back.
    LanDisconnect bye = {1, "Host ended the session"};
    host.send(LAN_DISCONNECT, b, encodeLanDisconnect(bye, b));
    ASSERT_TRUE(pumpUntil(
        {&host}, [] { pollLanClient(); }, [] { return !g_ClientActive; }));
    EXPECT_STREQ("Host ended the session", g_ClientLastDropReason);
    EXPECT_FALSE(g_LanPlayers[1].active);
    settle();
    EXPECT_EQ(1, host.count(LAN_DISCONNECT));
}

// ---- Interpolation of other players (the table alone, no sockets)

TEST(LanInterpolation, MidpointExtrapolationAndOldest) {
    clearLanPlayerTable();
    LanPlayerState s = {};
    s.facing = 1;
    s.x = 10.0f;
    s.vx = 30.0f;
    pushLanRingState(3, s, 1000);
    // The state has a speed of 30 and is asked for 4000 ms later, yet it is not moved: a lone
    // entry is never extrapolated.
    LanPlayerState one = getInterpolatedLanPlayerState(3, 5000);
    EXPECT_FLOAT_EQ(10.0f, one.x); // one entry: as it is
    s.x = 11.0f;
    pushLanRingState(3, s, 1034);
    // The render time is 60 ms behind the given time. Extrapolation starts at the newest x and
    // stops at 0.1 s: 11 + 30 x 0.1 = 14, where the full 500 ms would give 26.
    struct Case {
        uint32_t now;
        float x;
    } cases[] = {
        {1077, 10.5f},       // render time 1017, halfway between 1000 and 1034
        {1094 + 500, 14.0f}, // 500 ms past the newest: 0.1 s of motion ahead (30 x 0.1)
        {1050, 10.0f},       // every entry newer than the render time: the oldest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        LanPlayerState got = getInterpolatedLanPlayerState(3, c.now);
        EXPECT_NEAR(c.x, got.x, 1e-4f);
    }
    // An empty ring answers the table's own state.
    g_LanPlayers[5].state.x = 77.0f;
    EXPECT_FLOAT_EQ(77.0f, getInterpolatedLanPlayerState(5, 9999).x);
}

// ---- Discovery

TEST(LanDiscovery, SixteenHostsAtMostAndSilentOnesExpire) {
    g_DiscoveredServerCount = 0;
    LanBeacon b = {25565, "W", "H", 1, 8};
    char ip[32];
    for (int i = 0; i < 17; ++i) {
        std::snprintf(ip, sizeof ip, "10.0.0.%d", i);
        noteLanBeacon(b, ip, 1000 + uint32_t(i));
    }
    EXPECT_EQ(16, g_DiscoveredServerCount);
    b.players = 4;
    noteLanBeacon(b, "10.0.0.3", 2000); // a known host is refreshed, not added
    EXPECT_EQ(16, g_DiscoveredServerCount);
    EXPECT_EQ(4u, g_DiscoveredServers[3].playerCount);
    expireLanDiscovery(1000 + 2999); // 10.0.0.0 heard exactly 2999 ms ago stays
    EXPECT_EQ(16, g_DiscoveredServerCount);
    // At 4001, .0 has been silent for 3001 ms and .1 for exactly 3000, so both go; .2, at 2999,
    // stays. Removal shifts the rest down, which puts .2 at index 0.
    expireLanDiscovery(1000 + 3001); // 10.0.0.0 and .1 are 3000 ms or more silent
    ASSERT_EQ(14, g_DiscoveredServerCount);
    EXPECT_STREQ("10.0.0.2", g_DiscoveredServers[0].ip);
    EXPECT_STREQ("10.0.0.3", g_DiscoveredServers[1].ip); // order kept
    noteLanBeacon(b, "10.0.0.16", 4002);                 // room again for the seventeenth
    EXPECT_STREQ("10.0.0.16", g_DiscoveredServers[14].ip);
}

TEST_F(LanTest, HostsBeaconOnLoopbackAppearsInTheList) {
    // The receiving socket must be open before the host starts, or its first beacon would have no
    // listener.
    ASSERT_TRUE(initLanSystem());
    ASSERT_NE(PLATFORM_NO_SOCKET, g_BeaconRecvSock);
    ASSERT_TRUE(startLanHost("Shared", "Hana"));
    ASSERT_TRUE(pumpUntil(
        {}, [] { pollLanDiscovery(); }, [] { return g_DiscoveredServerCount == 1; }));
    EXPECT_STREQ("127.0.0.1", g_DiscoveredServers[0].ip);
    EXPECT_EQ(port, g_DiscoveredServers[0].port);
    EXPECT_STREQ("Shared", g_DiscoveredServers[0].worldName);
    EXPECT_STREQ("Hana", g_DiscoveredServers[0].hostName);
    EXPECT_EQ(1u, g_DiscoveredServers[0].playerCount);
    // Datagrams that are not beacons are not listed.
    int sender = platformUdpOpen(0, false);
    // Two near misses: the first has 109 bytes with zeros after its four letters, the second
    // starts one byte later and is one byte shorter.
    uint8_t junk[109] = {'N', 'A', 'U', 'Q'};
    platformUdpSendTo(sender, "127.0.0.1", g_LanBeaconPort, junk, 109);
    platformUdpSendTo(sender, "127.0.0.1", g_LanBeaconPort, junk + 1, 108);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    pollLanDiscovery();
    EXPECT_EQ(1, g_DiscoveredServerCount);
    platformSocketClose(sender);
}

} // namespace

// host_test.cpp — the host against bare peers on loopback with a scripted clock: the
// handshake and world burst, the full server, time-outs, what an unwelcomed or hostile
// client cannot do, pings, block requests, chat names and the beacon's count.
#include "lan_peer.h"

#include "world/blocks.h"

#include <string>

namespace {

class HostTest : public LanTest {
  protected:
    void SetUp() override {
        LanTest::SetUp();
        g_CurWorldWidth = 512;
        g_HostWorldWidth = 512;
        g_HostWorldHeight = 128;
        for (int i = 0; i < WORLD_CELLS; ++i) {
            g_World[i] = uint8_t((i / 37) % 42);
            g_WallWorld[i] = uint8_t((i / 500) % 42);
        }
        s_Blocks.clear();
        g_BlockModifyCallback = [](int x, int y, int id, bool wall) { s_Blocks.push_back({x, y, id, wall}); };
        bool started = false; // another test process may hold the port: take the next
        for (int attempt = 0; attempt < 40 && !started; ++attempt) {
            g_HostPort = port;
            g_LanBeaconPort = uint16_t(port + 1);
            started = startLanHost("Test Realm", "Hoster");
            if (!started) port = uint16_t(20000 + (port - 20000 + 1994) % 10000);
        }
        ASSERT_TRUE(started);
    }
    void frame() { updateHost(0.0f); }
    // Connects a peer and says hello; true once its welcome and whole world arrived.
    bool join(RawPeer& p, const char* name) {
        if (!p.connect(port)) return false;
        p.hello(name);
        return pumpUntil(
            {&p}, [&] { frame(); }, [&] { return p.count(LAN_WORLD_SLICE) == 16; });
    }
    struct Block {
        int x, y, id;
        bool wall;
    };
    static std::vector<Block> s_Blocks;
};
std::vector<HostTest::Block> HostTest::s_Blocks;

TEST_F(HostTest, HelloIsAnsweredByWelcomeThenJoinLineThenTheWholeWorld) {
    RawPeer p;
    ASSERT_TRUE(join(p, "Ann"));
    ASSERT_GE(p.frames.size(), 18u);
    EXPECT_EQ(LAN_WELCOME, p.frames[0].type);
    LanWelcome w;
    ASSERT_TRUE(decodeLanWelcome(p.frames[0].payload.data(), 120, &w));
    EXPECT_EQ(1, w.playerId);
    EXPECT_EQ(512, w.width);
    EXPECT_STREQ("Test Realm", w.worldName);
    EXPECT_STREQ("Hoster", w.hostName);
    EXPECT_EQ(LAN_CHAT, p.frames[1].type);
    EXPECT_EQ("System: Ann joined the game!", p.chatTexts().at(0));
    static uint8_t front[WORLD_CELLS], wall[WORLD_CELLS];
    for (const LanFrame& f : p.frames) {
        if (f.type != LAN_WORLD_SLICE) continue;
        LanSliceHeader h;
        uint8_t fc[32 * 128], wc[32 * 128];
        ASSERT_TRUE(decodeLanSlice(f.payload.data(), int(f.payload.size()), 512, &h, fc, wc));
        std::memcpy(front + h.firstColumn * 128, fc, h.columnCount * 128u);
        std::memcpy(wall + h.firstColumn * 128, wc, h.columnCount * 128u);
    }
    EXPECT_EQ(0, std::memcmp(front, g_World, 512 * 128));
    EXPECT_EQ(0, std::memcmp(wall, g_WallWorld, 512 * 128));
    EXPECT_TRUE(g_LanPlayers[1].active);
    EXPECT_STREQ("Ann", g_LanPlayers[1].name);
}

TEST_F(HostTest, NamesThatCouldDeceiveBecomePlayerN) {
    struct Case {
        const char* asked;
        const char* got;
    } cases[] = {
        {"", "Player1"}, {"System", "Player2"}, {"Hoster", "Player3"}, {"Ann", "Ann"}, {"Ann", "Player5"}};
    RawPeer peers[5];
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(cases[i].asked);
        ASSERT_TRUE(join(peers[i], cases[i].asked));
        EXPECT_STREQ(cases[i].got, g_HostClients[i + 1].name);
    }
}

TEST_F(HostTest, EighthPlayerIsRefusedAsFull) {
    RawPeer peers[7];
    for (RawPeer& p : peers) ASSERT_TRUE(join(p, "P"));
    RawPeer eighth;
    ASSERT_TRUE(eighth.connect(port));
    ASSERT_TRUE(pumpUntil(
        {&eighth}, [&] { frame(); }, [&] { return eighth.closed; }));
    const LanFrame* notice = eighth.last(LAN_DISCONNECT);
    ASSERT_NE(nullptr, notice);
    LanDisconnect d;
    decodeLanDisconnect(notice->payload.data(), int(notice->payload.size()), &d);
    EXPECT_EQ(0, d.playerId);
    EXPECT_STREQ("Server is full (max 8 players)", d.text);
    EXPECT_EQ(7, countWelcomedClients());
}

TEST_F(HostTest, SilenceOfTenSecondsIsKeptAndOneMillisecondMoreDrops) {
    RawPeer quiet, other;
    ASSERT_TRUE(join(quiet, "Quiet"));
    ASSERT_TRUE(join(other, "Other"));
    // The other peer keeps talking; the quiet one says nothing after its hello.
    auto talk = [&] {
        LanPing pong = {0, 0};
        uint8_t b[8];
        other.send(LAN_PONG, b, encodeLanPing(pong, b));
        pumpUntil(
            {&other}, [&] { frame(); }, [&] { return g_HostClients[2].lastActivityTick == platformTicks(); });
    };
    nullPlatformAdvanceTicks(10000);
    talk();
    frame();
    EXPECT_TRUE(g_HostClients[1].connected);
    nullPlatformAdvanceTicks(1);
    talk();
    frame();
    EXPECT_FALSE(g_HostClients[1].connected);
    EXPECT_FALSE(g_LanPlayers[1].active);
    ASSERT_TRUE(pumpUntil(
        {&quiet, &other}, [&] { frame(); }, [&] { return quiet.closed; }));
    LanDisconnect d;
    const LanFrame* notice = quiet.last(LAN_DISCONNECT);
    ASSERT_NE(nullptr, notice);
    decodeLanDisconnect(notice->payload.data(), int(notice->payload.size()), &d);
    EXPECT_STREQ("Connection timed out", d.text);
    ASSERT_TRUE(pumpUntil(
        {&other}, [&] { frame(); }, [&] { return other.chatTexts().size() >= 2; }));
    EXPECT_EQ("System: Quiet left the game.", other.chatTexts().back());
}

TEST_F(HostTest, BeforeTheWelcomeOnlyHelloPongAndLeavingAreHeard) {
    RawPeer p;
    ASSERT_TRUE(p.connect(port));
    ASSERT_TRUE(pumpUntil(
        {&p}, [&] { frame(); }, [] { return g_HostClients[1].connected; }));
    LanBlockChange b = {0, 0, 5, 0, 0};
    uint8_t payload[160];
    p.send(LAN_BLOCK_REQUEST, payload, encodeLanBlockChange(b, payload));
    LanChat c = {"x", "hello?"};
    p.send(LAN_CHAT, payload, encodeLanChat(c, payload));
    pumpUntil(
        {&p}, [&] { frame(); }, [] { return false; });
    EXPECT_TRUE(s_Blocks.empty());
    EXPECT_EQ(0, g_ChatHistoryCount);
    // A hello with another version word is refused.
    p.hello("Old", 2);
    ASSERT_TRUE(pumpUntil(
        {&p}, [&] { frame(); }, [&] { return p.closed; }));
    EXPECT_EQ(0, p.count(LAN_WELCOME));
    EXPECT_FALSE(g_HostClients[1].connected);
}

TEST_F(HostTest, SecondHelloFromAWelcomedSlotIsIgnored) {
    RawPeer p;
    ASSERT_TRUE(join(p, "Ann"));
    p.hello("Bob");
    pumpUntil(
        {&p}, [&] { frame(); }, [] { return false; });
    EXPECT_EQ(1, p.count(LAN_WELCOME));
    EXPECT_STREQ("Ann", g_HostClients[1].name);
}

TEST_F(HostTest, BlockRequestsInsideTheWorldAreAppliedAndEchoedToAll) {
    RawPeer a, b;
    ASSERT_TRUE(join(a, "A"));
    ASSERT_TRUE(join(b, "B"));
    struct Case {
        int x, y, id;
        bool applied;
    } cases[] = {
        {512, 5, 1, false}, {-1, 5, 1, false}, {3, 128, 1, false}, {0, 0, 0, true}, {511, 127, 41, true}};
    uint8_t payload[12];
    for (const Case& c : cases) {
        LanBlockChange r = {c.x, c.y, uint8_t(c.id), 0, 0};
        a.send(LAN_BLOCK_REQUEST, payload, encodeLanBlockChange(r, payload));
    }
    payload[8] = uint8_t(BLOCK_COUNT); // no such block
    a.send(LAN_BLOCK_REQUEST, payload, 12);
    ASSERT_TRUE(pumpUntil(
        {&a, &b}, [&] { frame(); },
        [&] { return a.count(LAN_BLOCK_CHANGE) == 2 && b.count(LAN_BLOCK_CHANGE) == 2; }));
    pumpUntil(
        {&a, &b}, [&] { frame(); }, [] { return false; });
    ASSERT_EQ(2u, s_Blocks.size());
    EXPECT_EQ(0, s_Blocks[0].x);
    EXPECT_EQ(511, s_Blocks[1].x);
    EXPECT_EQ(2, a.count(LAN_BLOCK_CHANGE));
    LanBlockChange echo;
    const LanFrame* first = nullptr;
    for (const LanFrame& f : a.frames)
        if (f.type == LAN_BLOCK_CHANGE && !first) first = &f;
    ASSERT_TRUE(decodeLanBlockChange(first->payload.data(), 12, &echo));
    EXPECT_EQ(2, echo.action); // removal
    ASSERT_TRUE(decodeLanBlockChange(a.last(LAN_BLOCK_CHANGE)->payload.data(), 12, &echo));
    EXPECT_EQ(3, echo.action); // placement
}

TEST_F(HostTest, OnlyTheLatestPingsPongSetsThePing) {
    RawPeer p;
    ASSERT_TRUE(join(p, "Ann"));
    updateHost(2.0f); // the ping is due
    ASSERT_TRUE(pumpUntil(
        {&p}, [&] { frame(); }, [&] { return p.count(LAN_PING) == 1; }));
    LanPing ping;
    ASSERT_TRUE(decodeLanPing(p.last(LAN_PING)->payload.data(), 8, &ping));
    nullPlatformAdvanceTicks(40);
    LanPing stale = {ping.sequence - 1, ping.tick - 500};
    uint8_t b[8];
    p.send(LAN_PONG, b, encodeLanPing(stale, b));
    pumpUntil(
        {&p}, [&] { frame(); }, [] { return false; });
    EXPECT_FLOAT_EQ(0.0f, g_HostClients[1].pingMs);
    p.send(LAN_PONG, b, encodeLanPing(ping, b));
    ASSERT_TRUE(pumpUntil(
        {&p}, [&] { frame(); }, [] { return g_HostClients[1].pingMs > 0.0f; }));
    EXPECT_FLOAT_EQ(40.0f, g_HostClients[1].pingMs);
    EXPECT_FLOAT_EQ(40.0f, g_LanPlayers[1].pingMs);
}

TEST_F(HostTest, ChatIsRelayedUnderTheJoinNameAndStatesReachEveryone) {
    RawPeer a, b;
    ASSERT_TRUE(join(a, "Ann"));
    ASSERT_TRUE(join(b, "Bob"));
    LanChat forged = {"Hoster", "I am the host"};
    uint8_t payload[820];
    a.send(LAN_CHAT, payload, encodeLanChat(forged, payload));
    LanPlayerState s = {10, 70, 1, 0, 1, 0.5f, 80, 100, 109, 0, {0, 0, 0, 0}, 1, 0};
    a.send(LAN_PLAYER_STATE, payload, encodeLanState(s, payload));
    ASSERT_TRUE(pumpUntil(
        {&a, &b}, [&] { frame(); },
        [&] { return !b.chatTexts().empty() && b.chatTexts().back() == "Ann: I am the host"; }));
    EXPECT_EQ("Ann: I am the host", a.chatTexts().back()); // the sender hears it too
    ASSERT_TRUE(pumpUntil(
        {&a, &b}, [&] { frame(); }, [] { return g_HostClients[1].state.x == 10.0f; }));
    updateHost(0.033f);
    ASSERT_TRUE(pumpUntil(
        {&b}, [&] { frame(); }, [&] { return b.count(LAN_ALL_PLAYERS) > 0; }));
    LanPlayerEntry entries[8];
    const LanFrame* all = b.last(LAN_ALL_PLAYERS);
    ASSERT_TRUE(decodeLanAllPlayers(all->payload.data(), int(all->payload.size()), entries));
    EXPECT_EQ(3, all->payload[0]);
    EXPECT_STREQ("Hoster", entries[0].name);
    EXPECT_STREQ("Ann", entries[1].name);
    EXPECT_FLOAT_EQ(70.0f, entries[1].state.y);
    EXPECT_EQ(109, entries[1].state.heldItem);
    EXPECT_STREQ("Bob", entries[2].name);
    EXPECT_FALSE(entries[3].active);
}

TEST_F(HostTest, BeaconCountsTheHostAndWelcomedClientsOnly) {
    RawPeer joined, silent;
    ASSERT_TRUE(join(joined, "Ann"));
    ASSERT_TRUE(silent.connect(port));
    ASSERT_TRUE(pumpUntil(
        {&silent}, [&] { frame(); }, [] { return g_HostClients[2].connected; }));
    pollLanDiscovery(); // the start-up beacon, counting the host alone
    ASSERT_EQ(1, g_DiscoveredServerCount);
    updateHost(1.0f);
    ASSERT_TRUE(pumpUntil(
        {}, [] { pollLanDiscovery(); }, [] { return g_DiscoveredServers[0].playerCount == 2; }));
    EXPECT_EQ(port, g_DiscoveredServers[0].port);
    EXPECT_STREQ("Test Realm", g_DiscoveredServers[0].worldName);
    EXPECT_STREQ("127.0.0.1", g_DiscoveredServers[0].ip);
}

TEST_F(HostTest, StoppingTellsEveryClientTheSessionEnded) {
    RawPeer p;
    ASSERT_TRUE(join(p, "Ann"));
    stopLanHost();
    ASSERT_TRUE(pumpUntil(
        {&p}, [] {}, [&] { return p.closed; }));
    LanDisconnect d;
    const LanFrame* notice = p.last(LAN_DISCONNECT);
    ASSERT_NE(nullptr, notice);
    decodeLanDisconnect(notice->payload.data(), int(notice->payload.size()), &d);
    EXPECT_EQ(1, d.playerId);
    EXPECT_STREQ("Host ended the session", d.text);
    EXPECT_FALSE(g_LanPlayers[0].active);
}

TEST_F(HostTest, LeavingNoticeIsAnsweredAndFreesTheSlot) {
    RawPeer p;
    ASSERT_TRUE(join(p, "Ann"));
    LanDisconnect d = {1, "Client disconnected"};
    uint8_t b[65];
    p.send(LAN_DISCONNECT, b, encodeLanDisconnect(d, b));
    ASSERT_TRUE(pumpUntil(
        {&p}, [&] { frame(); }, [&] { return p.closed; }));
    EXPECT_FALSE(g_HostClients[1].connected);
    EXPECT_EQ(1, p.count(LAN_DISCONNECT));
    // The slot is free again for the next player.
    RawPeer q;
    ASSERT_TRUE(join(q, "Bob"));
    EXPECT_EQ(1, g_HostClients[1].slotIndex);
    EXPECT_STREQ("Bob", g_HostClients[1].name);
}

// A frame that does not fit the output buffer is never half-queued: the link is broken
// and the bytes queued before stay whole.
TEST(LanLinkBuffer, AFrameIsQueuedWholeOrNotAtAll) {
    int pair[2] = {-1, -1};
    ASSERT_EQ(0, ::pipe(pair)); // a writable descriptor that never reads back
    uint8_t storage[100];
    LanLink link;
    lanLinkOpen(&link, pair[1], storage, int(sizeof storage));
    uint8_t payload[128] = {};
    EXPECT_FALSE(lanLinkQueue(&link, LAN_CHAT, payload, 93)); // 101 bytes > 100
    EXPECT_TRUE(link.broken);
    EXPECT_EQ(0, lanLinkPending(&link));
    EXPECT_FALSE(lanLinkQueue(&link, LAN_PING, payload, 8)); // a broken link takes nothing more
    lanLinkClose(&link);
    ::close(pair[0]);
}

} // namespace

// host_test.cpp — the host against bare peers on loopback with a scripted clock: the
// handshake and world burst, the full server, time-outs, what an unwelcomed or hostile
// client cannot do, pings, block requests, chat names and the beacon's count.
#include "lan_peer.h"

#include "world/blocks.h"
#include "world/ids.h"
#include "world/upkeep.h"
#include "environment/clock_weather.h"
#include "player/health.h"

#include <cmath>
#include <string>

namespace {

class HostTest : public LanTest {
  protected:
    void SetUp() override {
        LanTest::SetUp();
        g_CurWorldWidth = 512;
        g_HostWorldWidth = 512;
        g_HostWorldHeight = 128;
        g_HostGameMode = 0;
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
    // A few frames for what was sent to arrive and be answered.
    void settle(std::vector<RawPeer*> peers, int frames = 40) {
        for (int i = 0; i < frames; ++i) {
            frame();
            for (RawPeer* p : peers) p->pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Connects a peer and says hello; true once its welcome and whole world arrived.
    bool join(RawPeer& p, const char* name) {
        if (!p.connect(port)) return false;
        p.hello(name);
        return pumpUntil(
            {&p}, [&] { frame(); }, [&] { return p.count(LAN_WORLD_SLICE) == 16; });
    }
    // The peer's player now stands with its feet at (x, y): edits and hits are judged from here.
    // The host is made to take the peer for a newcomer (whose body may be set down anywhere)
    // for this one state, and then no longer.
    void standAt(RawPeer& p, float x, float y, int slot, float health = 100.0f, int heldItem = 0) {
        LanPlayerState s = {};
        s.x = x;
        s.y = y;
        s.facing = 1;
        s.maxHealth = 100.0f;
        s.health = health;
        s.heldItem = heldItem;
        uint8_t b[LAN_STATE_RECORD_SIZE];
        LanPeerGuard& guard = g_HostClients[slot].guard;
        guard.welcomeTick = platformTicks();
        p.send(LAN_PLAYER_STATE, b, encodeLanState(s, b));
        ASSERT_TRUE(pumpUntil(
            {&p}, [&] { frame(); },
            [&] {
                return guard.hasState && g_HostClients[slot].state.x == x && g_HostClients[slot].state.y == y;
            }));
        guard.welcomeTick = platformTicks() - LAN_ARRIVAL_MS;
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
    // Welcome, join line and 16 slices make 18 frames.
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
    // The world is rebuilt from the slices and compared as a whole, so a missing or misplaced
    // slice shows up. Static, because two full worlds are large for the stack.
    static uint8_t front[WORLD_CELLS], wall[WORLD_CELLS];
    for (const LanFrame& f : p.frames) {
        if (f.type != LAN_WORLD_SLICE) continue;
        LanSliceHeader h;
        uint8_t fc[32 * 128], wc[32 * 128];
        ASSERT_TRUE(decodeLanSlice(f.payload.data(), int(f.payload.size()), 512, &h, fc, wc));
        // Cells lie column by column, 128 to a column: a slice that begins at column 32 is copied
        // to offset 4096.
        std::memcpy(front + h.firstColumn * 128, fc, h.columnCount * 128u);
        std::memcpy(wall + h.firstColumn * 128, wc, h.columnCount * 128u);
    }
    EXPECT_EQ(0, std::memcmp(front, g_World, 512 * 128));
    EXPECT_EQ(0, std::memcmp(wall, g_WallWorld, 512 * 128));
    EXPECT_TRUE(g_LanPlayers[1].active);
    EXPECT_STREQ("Ann", g_LanPlayers[1].name);
}

TEST_F(HostTest, NamesThatCouldDeceiveBecomePlayerN) {
    // Refused are an empty name, the sender name of the host's own notices, the host's name and a
    // name already in use. The replacement number is the slot, so the second Ann, fifth to join,
    // becomes Player5. All peers stay connected, which keeps the slots in order.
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
    // Seven clients and the host make eight. They all ask for the same name, which costs nobody a
    // place: a duplicate is renamed, not refused.
    for (RawPeer& p : peers) ASSERT_TRUE(join(p, "P"));
    RawPeer eighth;
    ASSERT_TRUE(eighth.connect(port));
    // The eighth never says hello; the refusal comes on connecting. Its notice carries player 0,
    // since no slot was given out.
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
    // Both peers joined at the same tick. At 10000 ms the quiet one is kept and at 10001 it is
    // dropped, while the other was heard from moments before.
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
    // The first line the other peer holds is its own join line, so the notice of leaving is the
    // second.
    ASSERT_TRUE(pumpUntil(
        {&other}, [&] { frame(); }, [&] { return other.chatTexts().size() >= 2; }));
    EXPECT_EQ("System: Quiet left the game.", other.chatTexts().back());
}

TEST_F(HostTest, BeforeTheWelcomeOnlyHelloPongAndLeavingAreHeard) {
    RawPeer p;
    ASSERT_TRUE(p.connect(port));
    // A slot is taken as soon as the connection is accepted, before any hello. This wait makes
    // sure the requests below come from a connected but unwelcomed client.
    ASSERT_TRUE(pumpUntil(
        {&p}, [&] { frame(); }, [] { return g_HostClients[1].connected; }));
    LanBlockChange b = {0, 0, 5, 0, 0};
    uint8_t payload[160];
    p.send(LAN_BLOCK_REQUEST, payload, encodeLanBlockChange(b, payload));
    LanChat c = {"x", "hello?"};
    p.send(LAN_CHAT, payload, encodeLanChat(c, payload));
    // Nothing is expected, so the pump runs to its limit before the lists are checked for being
    // empty.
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
    // Were this hello handled, the peer would get a second welcome or a new name; both checks
    // below rule that out.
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
    g_World[worldIndex(511, 127)] = 0; // the water goes into an empty cell
    uint8_t payload[12];
    for (const Case& c : cases) {
        standAt(a, float(c.x < 0 ? 0 : c.x > 511 ? 511 : c.x), float(c.y > 127 ? 127 : c.y) - 0.9f, 1);
        LanBlockChange r = {c.x, c.y, uint8_t(c.id), 0, 0};
        a.send(LAN_BLOCK_REQUEST, payload, encodeLanBlockChange(r, payload));
        settle({&a, &b});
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
    // The previous sequence number with a tick 500 ms older. If it were accepted, the ping would
    // read 540 instead of staying 0.
    LanPing stale = {ping.sequence - 1, ping.tick - 500};
    uint8_t b[8];
    p.send(LAN_PONG, b, encodeLanPing(stale, b));
    pumpUntil(
        {&p}, [&] { frame(); }, [] { return false; });
    EXPECT_FLOAT_EQ(0.0f, g_HostClients[1].pingMs);
    // The genuine pong returns the tick from before the 40 ms step, so the round trip is 40. It is
    // stored for the client and in the player table, which is what the others are sent.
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
    // The packet names the host as its sender. The relay ignores that field and uses the name the
    // slot joined with.
    LanChat forged = {"Hoster", "I am the host"};
    uint8_t payload[820];
    a.send(LAN_CHAT, payload, encodeLanChat(forged, payload));
    LanPlayerState s = {10, 70, 1, 0, 1, 0.5f, 80, 100, 109, 0, {0, 0, 0, 0}, 1, 0};
    a.send(LAN_PLAYER_STATE, payload, encodeLanState(s, payload));
    ASSERT_TRUE(pumpUntil(
        {&a, &b}, [&] { frame(); },
        [&] { return !b.chatTexts().empty() && b.chatTexts().back() == "Ann: I am the host"; }));
    EXPECT_EQ("Ann: I am the host", a.chatTexts().back()); // the sender hears it too
    // The broadcast below sends what the host holds at that moment, so Ann's state has to be in
    // before it is made due.
    ASSERT_TRUE(pumpUntil(
        {&a, &b}, [&] { frame(); }, [] { return g_HostClients[1].state.x == 10.0f; }));
    updateHost(0.033f);
    ASSERT_TRUE(pumpUntil(
        {&b}, [&] { frame(); }, [&] { return b.count(LAN_ALL_PLAYERS) > 0; }));
    LanPlayerEntry entries[8];
    const LanFrame* all = b.last(LAN_ALL_PLAYERS);
    ASSERT_TRUE(decodeLanAllPlayers(all->payload.data(), int(all->payload.size()), entries));
    // The first byte is the number of players: the host, Ann and Bob.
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
    // This peer holds slot 2 but never says hello, so it is connected without being welcomed.
    ASSERT_TRUE(pumpUntil(
        {&silent}, [&] { frame(); }, [] { return g_HostClients[2].connected; }));
    pollLanDiscovery(); // the start-up beacon, counting the host alone
    ASSERT_EQ(1, g_DiscoveredServerCount);
    // A second makes the next beacon due. It reports 2, the host and Ann; counting connections
    // instead would give 3.
    updateHost(1.0f);
    ASSERT_TRUE(pumpUntil(
        {}, [] { pollLanDiscovery(); }, [] { return g_DiscoveredServers[0].playerCount == 2; }));
    EXPECT_EQ(port, g_DiscoveredServers[0].port);
    EXPECT_STREQ("Test Realm", g_DiscoveredServers[0].worldName);
    EXPECT_STREQ("127.0.0.1", g_DiscoveredServers[0].ip);
}

// ---- What the host lets its peers do

// The echo a peer heard for cell (x, y), or -1.
int heardCell(const RawPeer& p, int x, int y) {
    int id = -1;
    for (const LanFrame& f : p.frames) {
        LanBlockChange b;
        if (f.type == LAN_BLOCK_CHANGE && decodeLanBlockChange(f.payload.data(), 12, &b) && b.x == x &&
            b.y == y)
            id = b.id;
    }
    return id;
}

TEST_F(HostTest, BlockEditsNeedReachAndABlockThePlayerCouldSetThere) {
    RawPeer a, b;
    ASSERT_TRUE(join(a, "A"));
    ASSERT_TRUE(join(b, "B"));
    g_HostGameMode = 0;
    // Before the host knows where A stands, nothing it asks is done.
    g_World[worldIndex(100, 60)] = BLOCK_STONE;
    uint8_t payload[12];
    LanBlockChange early = {100, 60, 0, 0, 0};
    a.send(LAN_BLOCK_REQUEST, payload, encodeLanBlockChange(early, payload));
    settle({&a, &b});
    EXPECT_TRUE(s_Blocks.empty());
    EXPECT_EQ(BLOCK_STONE, heardCell(a, 100, 60)); // told what the cell holds
    EXPECT_EQ(-1, heardCell(b, 100, 60));          // the others hear nothing of it

    standAt(a, 100.0f, 58.0f, 1); // middle at (100, 58.9)
    struct Case {
        const char* what;
        int x, y, cell, id, layer;
        bool applied;
    } cases[] = {
        {"mined within reach", 104, 62, BLOCK_STONE, 0, 0, true},
        {"mined at reach plus margin", 109, 58, BLOCK_STONE, 0, 0, true},
        {"mined one cell further", 111, 58, BLOCK_STONE, 0, 0, false},
        {"placed into air", 101, 57, 0, BLOCK_WOOD_PLANK, 0, true},
        {"placed over another block", 102, 57, BLOCK_DIRT, BLOCK_WOOD_PLANK, 0, false},
        {"a door opened", 99, 58, BLOCK_DOOR, BLOCK_DOOR_OPEN, 0, true},
        {"bedrock mined in survival", 98, 57, BLOCK_BEDROCK, 0, 0, false},
        {"bedrock placed in survival", 97, 57, 0, BLOCK_BEDROCK, 0, false},
        {"a wall changed", 96, 57, 0, BLOCK_STONE, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (c.layer ? g_WallWorld : g_World)[worldIndex(c.x, c.y)] = uint8_t(c.cell);
        s_Blocks.clear();
        LanBlockChange r = {c.x, c.y, uint8_t(c.id), uint8_t(c.layer), 0};
        a.send(LAN_BLOCK_REQUEST, payload, encodeLanBlockChange(r, payload));
        settle({&a, &b});
        EXPECT_EQ(c.applied ? 1u : 0u, s_Blocks.size());
        EXPECT_EQ(c.applied ? c.id : c.cell, heardCell(a, c.x, c.y));
        EXPECT_EQ(c.applied ? c.id : -1, heardCell(b, c.x, c.y));
    }
    EXPECT_EQ(2u, g_LanRefusals.total[LAN_REFUSED_FAR_EDIT]); // the early one and the far one
    EXPECT_EQ(4u, g_LanRefusals.total[LAN_REFUSED_BLOCK]);
    // In creative the player may set any block within reach.
    g_HostGameMode = 1;
    g_World[worldIndex(98, 57)] = BLOCK_BEDROCK;
    s_Blocks.clear();
    LanBlockChange r = {98, 57, 0, 0, 0};
    a.send(LAN_BLOCK_REQUEST, payload, encodeLanBlockChange(r, payload));
    settle({&a, &b});
    EXPECT_EQ(1u, s_Blocks.size());
}

// With the world's change log full, a peer's edit of a new cell is refused and answered with
// the cell as it is: nothing is applied that a save would lose.
TEST_F(HostTest, AFullChangeLogRefusesAPeersEditOfANewCell) {
    RawPeer a;
    ASSERT_TRUE(join(a, "A"));
    g_HostGameMode = 1;
    standAt(a, 100.0f, 58.0f, 1);
    clearBlockDeltas();
    forgetGeneratedWorld(); // no cell "returns to its generated block" (a test before may have grown one)
    for (int i = 0; i < MAX_BLOCK_DELTAS; ++i)
        recordBlockDelta(i % 512, i / 512, 1, BLOCK_GLASS); // every wall cell
    ASSERT_EQ(MAX_BLOCK_DELTAS, g_ModifiedBlockCount);
    g_World[worldIndex(101, 57)] = 0;
    uint8_t payload[12];
    LanBlockChange r = {101, 57, BLOCK_STONE, 0, 0};
    s_Blocks.clear();
    a.send(LAN_BLOCK_REQUEST, payload, encodeLanBlockChange(r, payload));
    settle({&a});
    clearBlockDeltas();
    EXPECT_TRUE(s_Blocks.empty());
    EXPECT_EQ(0, heardCell(a, 101, 57));
    EXPECT_EQ(1u, g_LanRefusals.total[LAN_REFUSED_LOG_FULL]);
}

TEST_F(HostTest, FloodsOfEditsChatAndHitsAreCutToTheRateRealPlayNeeds) {
    RawPeer a, b;
    ASSERT_TRUE(join(a, "A"));
    ASSERT_TRUE(join(b, "B"));
    standAt(a, 100.0f, 58.0f, 1);
    standAt(b, 101.0f, 58.0f, 2);
    g_HostGameMode = 1;
    std::vector<uint8_t> burst;
    auto queue = [&](int type, const uint8_t* p, int n) {
        uint8_t header[8] = {'N', 'A', 'U', 'Q', uint8_t(n), uint8_t(n >> 8), uint8_t(type), 0};
        burst.insert(burst.end(), header, header + 8);
        burst.insert(burst.end(), p, p + n);
    };
    uint8_t payload[160];
    for (int i = 0; i < 1000; ++i) {
        LanBlockChange r = {100 + i % 5, 55 + (i / 5) % 5, uint8_t(i % 2 ? BLOCK_STONE : 0), 0, 0};
        queue(LAN_BLOCK_REQUEST, payload, encodeLanBlockChange(r, payload));
    }
    for (int i = 0; i < 100; ++i) {
        LanChat c = {"A", "spam"};
        queue(LAN_CHAT, payload, encodeLanChat(c, payload));
        LanPlayerHit h = {0, 2, 1.0f, 0.0f, 0.0f};
        queue(LAN_HIT_PLAYER, payload, encodeLanHitRequest(h, payload));
    }
    size_t sent = 0;
    while (sent < burst.size()) { // all within one tick of the scripted clock
        int n = platformSocketSend(a.socket, burst.data() + sent, int(burst.size() - sent));
        if (n > 0) sent += size_t(n);
        frame();
        a.pump();
        b.pump();
    }
    settle({&a, &b}, 100);
    EXPECT_EQ(size_t(LAN_EDIT_BURST), s_Blocks.size());
    EXPECT_EQ(1000u - size_t(LAN_EDIT_BURST), g_LanRefusals.total[LAN_REFUSED_EDIT_RATE]);
    EXPECT_EQ(100u - size_t(LAN_CHAT_BURST), g_LanRefusals.total[LAN_REFUSED_CHAT_RATE]);
    EXPECT_EQ(100u - size_t(LAN_HIT_BURST), g_LanRefusals.total[LAN_REFUSED_HIT_RATE]);
    EXPECT_EQ(size_t(LAN_HIT_BURST) - 1, g_LanRefusals.total[LAN_REFUSED_IMMUNE_HIT]); // one landed
    // A second later the peer may chat again.
    nullPlatformAdvanceTicks(1000);
    LanChat c = {"A", "calm now"};
    a.send(LAN_CHAT, payload, encodeLanChat(c, payload));
    ASSERT_TRUE(pumpUntil(
        {&a, &b}, [&] { frame(); }, [&] { return b.chatTexts().back() == "A: calm now"; }));
    // A flood that goes on gets the rate and no more: a second's worth of edits.
    s_Blocks.clear();
    for (int i = 0; i < 200; ++i) {
        LanBlockChange r = {100 + i % 5, 55 + (i / 5) % 5, uint8_t(i % 2 ? 0 : BLOCK_STONE), 0, 0};
        a.send(LAN_BLOCK_REQUEST, payload, encodeLanBlockChange(r, payload));
    }
    settle({&a, &b}, 100);
    EXPECT_EQ(size_t(LAN_EDITS_PER_SECOND), s_Blocks.size());
}

TEST_F(HostTest, HitsOnPlayersNeedWeaponRangeAndRespectHurtImmunity) {
    RawPeer a, b;
    ASSERT_TRUE(join(a, "A"));
    ASSERT_TRUE(join(b, "B"));
    standAt(a, 100.0f, 58.0f, 1);
    standAt(b, 103.0f, 58.0f, 2);
    g_LanPlayers[0].state.x = 600.0f; // the host's own body, far away
    g_LanPlayers[0].state.y = 58.0f;
    g_LanPlayers[0].state.health = 100.0f;
    std::vector<int> struck;
    static std::vector<int>* s_Struck;
    s_Struck = &struck;
    g_PlayerHitCallback = [](int, int target, float, float, float) { s_Struck->push_back(target); };
    auto hit = [&](int target, float damage) {
        LanPlayerHit h = {0, uint8_t(target), damage, 1.0f, 2.0f};
        uint8_t p[16];
        a.send(LAN_HIT_PLAYER, p, encodeLanHitRequest(h, p));
        settle({&a, &b});
    };
    hit(2, 8.0f); // within a sword's reach
    ASSERT_EQ(1u, struck.size());
    EXPECT_EQ(1, b.count(LAN_PLAYER_HIT));
    hit(2, 8.0f); // at once again: the target is still immune
    nullPlatformAdvanceTicks(LAN_HURT_IMMUNITY_MS - 1);
    hit(2, 8.0f);
    EXPECT_EQ(1u, struck.size());
    nullPlatformAdvanceTicks(1);
    hit(2, 8.0f);
    EXPECT_EQ(2u, struck.size());
    nullPlatformAdvanceTicks(1000);
    hit(0, 8.0f);    // the host, 500 columns away
    hit(1, 8.0f);    // itself
    hit(5, 8.0f);    // no such player
    hit(2, 1000.0f); // no weapon does that
    EXPECT_EQ(2u, struck.size());
    EXPECT_EQ(2, b.count(LAN_PLAYER_HIT));
    EXPECT_EQ(2u, g_LanRefusals.total[LAN_REFUSED_IMMUNE_HIT]);
    EXPECT_EQ(4u, g_LanRefusals.total[LAN_REFUSED_FAR_HIT]);
    // With a bow in hand the reach is an arrow's flight.
    LanPlayerState s = g_HostClients[1].state;
    s.heldItem = ITEM_BOW;
    s.x = 130.0f;
    uint8_t p[LAN_STATE_RECORD_SIZE];
    nullPlatformAdvanceTicks(1000);
    a.send(LAN_PLAYER_STATE, p, encodeLanState(s, p));
    settle({&a, &b});
    hit(2, 8.0f);
    EXPECT_EQ(3u, struck.size());
}

// A bow or a bomb held lately widens the reach, for ten seconds and for what it does only:
// a swing reaches a sword's length, a crater only removes, and a body lying dead does nothing.
TEST_F(HostTest, ABowOrABombHeldLatelyWidensTheReachForTenSeconds) {
    RawPeer a, b;
    ASSERT_TRUE(join(a, "A"));
    ASSERT_TRUE(join(b, "B"));
    g_HostGameMode = 0;
    static int s_Hits;
    s_Hits = 0;
    g_PlayerHitCallback = [](int, int, float, float, float) { ++s_Hits; };
    struct Case {
        const char* what;
        int held;
        uint32_t waitMs;
        uint8_t dead;
        bool hitLands, removalDone, placementDone;
    } cases[] = {
        {"empty hand", 0, 0, 0, false, false, false},
        {"a bow", ITEM_BOW, 0, 0, true, false, false},
        {"the bow put away, 9 s on", 0, LAN_BOW_MEMORY_MS - 2000, 0, true, false, false},
        {"the bow put away, 10 s on", 0, 0, 0, false, false, false},
        {"a sticky bomb", ITEM_STICKY_BOMB, 0, 0, false, true, false},
        {"the bomb put away, 10 s on", 0, LAN_BOW_MEMORY_MS - 1000, 0, false, false, false},
        {"a bomb, lying dead", ITEM_STICKY_BOMB, 0, 1, false, false, false},
        {"a bow, lying dead", ITEM_BOW, 0, 1, false, false, false},
    };
    uint8_t payload[16];
    int column = 120;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nullPlatformAdvanceTicks(c.waitMs + 1000); // a second more each: past the hurt immunity
        standAt(a, 100.0f, 58.0f, 1, c.dead ? 0.0f : 100.0f, c.held);
        standAt(b, 130.0f, 58.0f, 2); // 30 columns away (and heard from, so it stays)
        int before = s_Hits;
        LanPlayerHit h = {0, 2, 5.0f, 1.0f, 2.0f};
        a.send(LAN_HIT_PLAYER, payload, encodeLanHitRequest(h, payload));
        // A removal and a placement 25 blocks away.
        ++column;
        g_World[worldIndex(column, 59)] = BLOCK_STONE;
        g_World[worldIndex(column, 60)] = 0;
        LanBlockChange removal = {column, 59, 0, 0, 0}, placement = {column, 60, BLOCK_STONE, 0, 0};
        s_Blocks.clear();
        a.send(LAN_BLOCK_REQUEST, payload, encodeLanBlockChange(removal, payload));
        a.send(LAN_BLOCK_REQUEST, payload, encodeLanBlockChange(placement, payload));
        settle({&a, &b});
        EXPECT_EQ(c.hitLands ? before + 1 : before, s_Hits);
        EXPECT_EQ(c.removalDone ? 0 : BLOCK_STONE, heardCell(a, column, 59));
        EXPECT_EQ(c.placementDone ? BLOCK_STONE : 0, heardCell(a, column, 60));
        EXPECT_EQ(size_t(c.removalDone) + size_t(c.placementDone), s_Blocks.size());
    }
}

TEST_F(HostTest, AnImpossibleStateIsCorrectedBeforeAnyoneSeesIt) {
    RawPeer a, b;
    ASSERT_TRUE(join(a, "A"));
    ASSERT_TRUE(join(b, "B"));
    // In its first seconds a newcomer's body may be set down anywhere (on the host's ground).
    LanPlayerState s = {};
    s.x = 300.0f;
    s.y = 90.0f;
    s.health = s.maxHealth = 100.0f;
    uint8_t bytes[LAN_STATE_RECORD_SIZE];
    a.send(LAN_PLAYER_STATE, bytes, encodeLanState(s, bytes));
    settle({&a, &b}, 10);
    s.x = 40.0f;
    a.send(LAN_PLAYER_STATE, bytes, encodeLanState(s, bytes));
    settle({&a, &b}, 10);
    EXPECT_FLOAT_EQ(40.0f, g_HostClients[1].state.x);
    s.x = 5000.0f; // anywhere inside the world, that is
    a.send(LAN_PLAYER_STATE, bytes, encodeLanState(s, bytes));
    settle({&a, &b}, 10);
    EXPECT_FLOAT_EQ(512.0f, g_HostClients[1].state.x);
    nullPlatformAdvanceTicks(LAN_ARRIVAL_MS);
    standAt(a, 100.0f, 58.0f, 1);
    nullPlatformAdvanceTicks(100); // 0.1 s: four blocks of running and the margin
    struct Case {
        const char* what;
        float x, y, health;
        int32_t armor0, armor1;
        float wantX, wantY, wantHealth;
        int32_t wantArmor0, wantArmor1;
    } cases[] = {
        {"a jump across the world", 1e30f, 58.0f, 100.0f, 0, 0, 100.0f, 58.0f, 100.0f, 0, 0},
        {"a step", 102.0f, 59.0f, 100.0f, 0, 0, 102.0f, 59.0f, 100.0f, 0, 0},
        {"health beyond the maximum", 102.0f, 59.0f, 5000.0f, 0, 0, 102.0f, 59.0f, 100.0f, 0, 0},
        {"a sword worn as a helmet", 102.0f, 59.0f, 50.0f, ITEM_WOOD_SWORD, 0, 102.0f, 59.0f, 50.0f, 0, 0},
        {"a helmet worn as a chestplate", 102.0f, 59.0f, 50.0f, 0, ITEM_WOOD_HELMET, 102.0f, 59.0f, 50.0f, 0,
         0},
        {"a helmet where it belongs", 102.0f, 59.0f, 50.0f, ITEM_WOOD_HELMET, 0, 102.0f, 59.0f, 50.0f,
         ITEM_WOOD_HELMET, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LanPlayerState s = {};
        s.x = c.x;
        s.y = c.y;
        s.facing = 1;
        s.health = c.health;
        s.maxHealth = 100.0f;
        s.armor[0] = c.armor0;
        s.armor[1] = c.armor1;
        uint8_t p[LAN_STATE_RECORD_SIZE];
        a.send(LAN_PLAYER_STATE, p, encodeLanState(s, p));
        settle({&a, &b}, 20);
        const LanPlayerState& kept = g_HostClients[1].state;
        EXPECT_FLOAT_EQ(c.wantX, kept.x);
        EXPECT_FLOAT_EQ(c.wantY, kept.y);
        EXPECT_FLOAT_EQ(c.wantHealth, kept.health);
        EXPECT_EQ(c.wantArmor0, kept.armor[0]);
        EXPECT_EQ(c.wantArmor1, kept.armor[1]);
    }
    // What everyone (the sender included) hears is the corrected record.
    updateHost(0.033f);
    ASSERT_TRUE(pumpUntil(
        {&a, &b}, [&] { frame(); },
        [&] { return a.count(LAN_ALL_PLAYERS) > 0 && b.count(LAN_ALL_PLAYERS) > 0; }));
    LanPlayerEntry entries[8];
    for (RawPeer* peer : {&a, &b}) {
        const LanFrame* all = peer->last(LAN_ALL_PLAYERS);
        ASSERT_TRUE(decodeLanAllPlayers(all->payload.data(), int(all->payload.size()), entries));
        EXPECT_FLOAT_EQ(102.0f, entries[1].state.x);
        EXPECT_FLOAT_EQ(50.0f, entries[1].state.health);
    }
    EXPECT_EQ(5u, g_LanRefusals.total[LAN_CORRECTED_STATE]);
    // A body flung faster than anything in the game moves is slowed to the fastest it may go.
    LanPlayerState fast = g_HostClients[1].state;
    fast.vx = 1e6f;
    fast.vy = -1e6f;
    a.send(LAN_PLAYER_STATE, bytes, encodeLanState(fast, bytes));
    settle({&a, &b}, 20);
    EXPECT_FLOAT_EQ(LAN_MAX_PLAYER_SPEED, g_HostClients[1].state.vx);
    EXPECT_FLOAT_EQ(-LAN_MAX_PLAYER_SPEED, g_HostClients[1].state.vy);
}

// A death is no way around the movement check: the body rises where it lay or where a
// respawn puts it, nowhere else.
TEST_F(HostTest, ADeadBodyRisesOnlyWhereItLayOrAtTheRespawnPoint) {
    RawPeer a;
    ASSERT_TRUE(join(a, "A"));
    standAt(a, 100.0f, 58.0f, 1);
    float spawnX, spawnY;
    playerRespawnPoint(&spawnX, &spawnY);
    ASSERT_GT(std::fabs(spawnX - 100.0f), 100.0f);
    struct Case {
        const char* what;
        float x, y;
        uint8_t dead;
        float wantX, wantY;
    } cases[] = {
        {"alive, jumps to the respawn point", spawnX, spawnY, 0, 100.0f, 58.0f},
        {"dies where it stands", 100.0f, 58.0f, 1, 100.0f, 58.0f},
        {"rises across the world", 400.0f, 58.0f, 0, 100.0f, 58.0f},
        {"dies again, still lying there", 100.0f, 58.0f, 1, 100.0f, 58.0f},
        {"rises at the respawn point", spawnX, spawnY, 0, spawnX, spawnY},
        {"dies at the respawn point", spawnX, spawnY, 1, spawnX, spawnY},
        {"rises where it lay", spawnX + 1.0f, spawnY, 0, spawnX + 1.0f, spawnY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nullPlatformAdvanceTicks(50);
        LanPlayerState s = {};
        s.x = c.x;
        s.y = c.y;
        s.facing = 1;
        s.maxHealth = 100.0f;
        s.health = c.dead ? 0.0f : 100.0f;
        s.dead = c.dead;
        uint8_t p[LAN_STATE_RECORD_SIZE];
        a.send(LAN_PLAYER_STATE, p, encodeLanState(s, p));
        settle({&a}, 20);
        EXPECT_FLOAT_EQ(c.wantX, g_HostClients[1].state.x);
        EXPECT_FLOAT_EQ(c.wantY, g_HostClients[1].state.y);
    }
}

TEST_F(HostTest, AConnectionMustSayHelloWithinFiveSecondsAndTwoMayWaitPerAddress) {
    RawPeer first, second, third;
    ASSERT_TRUE(first.connect(port));
    ASSERT_TRUE(second.connect(port));
    ASSERT_TRUE(pumpUntil(
        {&first, &second}, [&] { frame(); }, [] { return g_HostClients[2].connected; }));
    ASSERT_TRUE(third.connect(port));
    ASSERT_TRUE(pumpUntil(
        {&third}, [&] { frame(); }, [&] { return third.closed; }));
    EXPECT_EQ(0, third.count(LAN_DISCONNECT)); // no word for it
    EXPECT_FALSE(g_HostClients[3].connected);
    EXPECT_EQ(1u, g_LanRefusals.total[LAN_REFUSED_ADDRESS]);
    // Pongs before a welcome keep nothing alive: 5 s after its accept the silent one goes.
    for (int t = 0; t < 5; ++t) {
        nullPlatformAdvanceTicks(1000);
        LanPing pong = {0, 0};
        uint8_t b[8];
        first.send(LAN_PONG, b, encodeLanPing(pong, b));
        settle({&first, &second}, 10);
    }
    second.hello("Late");
    settle({&first, &second}, 20);
    EXPECT_TRUE(g_HostClients[1].connected);
    nullPlatformAdvanceTicks(1);
    ASSERT_TRUE(pumpUntil(
        {&first}, [&] { frame(); }, [&] { return first.closed; }));
    EXPECT_FALSE(g_HostClients[1].connected);
    EXPECT_TRUE(g_HostClients[2].welcomed); // its hello came at 5000 ms, in time
    EXPECT_EQ(1u, g_LanRefusals.total[LAN_REFUSED_LATE_HELLO]);
}

TEST_F(HostTest, LookAlikeNamesAndControlCharactersNeverPass) {
    struct Case {
        const char* asked;
        const char* got;
    } cases[] = {
        {"SYSTEM", "Player1"},
        {"Sys\u200btem", "Player2"},
        {" hoster", "Player3"},
        {"Ann\x1b[31m", "Ann[31m"},
        {"ANN[31M", "Player5"},
        {"Bo\xff"
         "b",
         "Bo?b"},
    };
    RawPeer peers[6];
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(cases[i].asked);
        ASSERT_TRUE(join(peers[i], cases[i].asked));
        EXPECT_STREQ(cases[i].got, g_HostClients[i + 1].name);
    }
    LanChat fake = {"x", "hi\n[chat] System: the host quits\x07"};
    uint8_t payload[160];
    peers[3].send(LAN_CHAT, payload, encodeLanChat(fake, payload));
    ASSERT_TRUE(pumpUntil(
        {&peers[0]}, [&] { frame(); },
        [&] { return peers[0].chatTexts().back().find("hi") != std::string::npos; }));
    EXPECT_EQ("Ann[31m: hi[chat] System: the host quits", peers[0].chatTexts().back());
}

TEST_F(HostTest, EachWelcomeCarriesTheClockAsItReadsWhenSent) {
    RawPeer a, b;
    g_WorldTime = 0.25f;
    ASSERT_TRUE(join(a, "A"));
    g_WorldTime = 0.75f; // hours of play later
    ASSERT_TRUE(join(b, "B"));
    LanWelcome w;
    ASSERT_TRUE(decodeLanWelcome(a.frames[0].payload.data(), 120, &w));
    EXPECT_FLOAT_EQ(6.0f, w.timeOfDay);
    ASSERT_TRUE(decodeLanWelcome(b.frames[0].payload.data(), 120, &w));
    EXPECT_FLOAT_EQ(18.0f, w.timeOfDay);
}

TEST_F(HostTest, EveryGameListeningOnThisMachineHearsTheBeacon) {
    // The game's own discovery socket and a second game's, sharing the port.
    ASSERT_NE(PLATFORM_NO_SOCKET, g_BeaconRecvSock);
    int other = platformUdpOpen(g_LanBeaconPort, false);
    ASSERT_NE(PLATFORM_NO_SOCKET, other);
    pollLanDiscovery(); // the start-up beacon, heard before the second game listened
    g_DiscoveredServerCount = 0;
    hostSendBeaconBroadcast();
    uint8_t buffer[256];
    char from[32];
    int heard = 0;
    for (int i = 0; i < 200 && heard == 0; ++i) {
        if (platformUdpReceive(other, buffer, int(sizeof buffer), from, int(sizeof from)) == LAN_BEACON_SIZE)
            ++heard;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(1, heard);
    EXPECT_STREQ("127.0.0.1", from);
    pollLanDiscovery();
    EXPECT_EQ(1, g_DiscoveredServerCount); // and the first game heard the same beacon
    platformSocketClose(other);
}

TEST_F(HostTest, BlowsOnTheHostsMobsNeedTheAttackersReach) {
    RawPeer a;
    ASSERT_TRUE(join(a, "A"));
    for (Mob& m : g_Mobs) m.active = 0;
    auto put = [](int slot, float x) {
        Mob& m = g_Mobs[slot];
        std::memset(&m, 0, sizeof m);
        m.active = 1;
        m.x = x;
        m.y = 58.0f;
        m.height = 1.8f;
    };
    put(3, 105.0f);
    put(4, 300.0f);
    static std::vector<int> s_Struck;
    s_Struck.clear();
    g_AttackMobCallback = [](int, int mob, float, float) { s_Struck.push_back(mob); };
    auto strike = [&](int mob) {
        LanAttack attack{mob, 5.0f, 1.0f};
        uint8_t p[16];
        a.send(LAN_ATTACK_MOB, p, encodeLanAttack(attack, p));
        settle({&a});
    };
    strike(3); // before the host knows where A stands
    standAt(a, 100.0f, 58.0f, 1);
    strike(3);  // a sword's reach away
    strike(4);  // 200 columns away
    strike(7);  // no mob there
    strike(40); // no such slot: the packet itself is refused
    ASSERT_EQ(1u, s_Struck.size());
    EXPECT_EQ(3, s_Struck[0]);
    EXPECT_EQ(3u, g_LanRefusals.total[LAN_REFUSED_FAR_MOB]);
    // With a bow in hand, as far as an arrow flies.
    standAt(a, 240.0f, 58.0f, 1, 100.0f, ITEM_BOW);
    strike(4);
    EXPECT_EQ(2u, s_Struck.size());
    for (Mob& m : g_Mobs) m.active = 0;
}

TEST_F(HostTest, StoppingTellsEveryClientTheSessionEnded) {
    RawPeer p;
    ASSERT_TRUE(join(p, "Ann"));
    stopLanHost();
    // The step is empty because the host is gone; the peer only reads what was sent before the
    // close. The notice carries the receiver's own number, 1.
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
    // The host answers the goodbye with one of its own and then closes, so the peer holds exactly
    // one notice.
    ASSERT_TRUE(pumpUntil(
        {&p}, [&] { frame(); }, [&] { return p.closed; }));
    EXPECT_FALSE(g_HostClients[1].connected);
    EXPECT_EQ(1, p.count(LAN_DISCONNECT));
    // The slot is free again for the next player.
    RawPeer q;
    // Bob gets slot 1 again and not 2, which shows that the slot was truly released.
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
    // Eight bytes of header and 93 of payload make 101, one more than the storage holds. Nothing
    // is queued, so the pending count stays 0.
    EXPECT_FALSE(lanLinkQueue(&link, LAN_CHAT, payload, 93)); // 101 bytes > 100
    EXPECT_TRUE(link.broken);
    EXPECT_EQ(0, lanLinkPending(&link));
    // This frame needs only 16 bytes and would fit in the empty buffer; it is refused because the
    // link is already broken.
    EXPECT_FALSE(lanLinkQueue(&link, LAN_PING, payload, 8)); // a broken link takes nothing more
    lanLinkClose(&link);
    ::close(pair[0]);
}

} // namespace

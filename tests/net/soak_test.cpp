// soak_test.cpp — the host with seven bare clients for two minutes of scripted time: they
// walk, mine and build, chat and answer pings; every client's copy of the world stays the
// host's, nobody is dropped, and once they leave no slot stays taken.
#include "lan_peer.h"

#include "world/blocks.h"

namespace {

struct SoakClient {
    RawPeer peer;
    std::vector<uint8_t> front = std::vector<uint8_t>(WORLD_CELLS), wall = std::vector<uint8_t>(WORLD_CELLS);
    size_t seen = 0; // frames of peer.frames already applied
    int slices = 0;
};

// Applies the frames that arrived: slices and block changes to the copy, pings answered.
void takeFrames(SoakClient& c) {
    for (; c.seen < c.peer.frames.size(); ++c.seen) {
        const LanFrame& f = c.peer.frames[c.seen];
        const uint8_t* p = f.payload.data();
        int n = int(f.payload.size());
        if (f.type == LAN_WORLD_SLICE) {
            LanSliceHeader h;
            uint8_t fc[32 * 128], wc[32 * 128];
            ASSERT_TRUE(decodeLanSlice(p, n, 1024, &h, fc, wc));
            std::memcpy(&c.front[h.firstColumn * 128], fc, h.columnCount * 128u);
            std::memcpy(&c.wall[h.firstColumn * 128], wc, h.columnCount * 128u);
            ++c.slices;
        } else if (f.type == LAN_BLOCK_CHANGE) {
            LanBlockChange b;
            ASSERT_TRUE(decodeLanBlockChange(p, n, &b));
            (b.layer ? c.wall : c.front)[worldIndex(b.x, b.y)] = b.id;
        } else if (f.type == LAN_PING) {
            c.peer.send(LAN_PONG, p, 8);
        }
    }
    // Older frames are no longer needed: keep memory flat over the two minutes.
    if (c.seen > 4096) {
        c.peer.frames.erase(c.peer.frames.begin(), c.peer.frames.begin() + long(c.seen));
        c.seen = 0;
    }
}

TEST_F(LanTest, SevenClientsForTwoMinutesStayInStepAndLeaveNoSlotBusy) {
    g_CurWorldWidth = 512;
    g_HostWorldWidth = 512;
    for (int i = 0; i < WORLD_CELLS; ++i) {
        g_World[i] = uint8_t(i % 128 < 60 ? 1 + (i / 300) % 5 : 0);
        g_WallWorld[i] = uint8_t(i % 128 < 55 ? 2 : 0);
    }
    g_BlockModifyCallback = [](int x, int y, int id, bool wall) {
        (wall ? g_WallWorld : g_World)[worldIndex(x, y)] = uint8_t(id);
    };
    bool started = false;
    for (int attempt = 0; attempt < 40 && !started; ++attempt) {
        g_HostPort = port;
        started = startLanHost("Soak", "Hoster");
        if (!started) port = uint16_t(20000 + (port - 20000 + 1994) % 10000);
    }
    ASSERT_TRUE(started);

    static SoakClient clients[7];
    for (int i = 0; i < 7; ++i) {
        ASSERT_TRUE(clients[i].peer.connect(port));
        clients[i].peer.hello(("Soaker" + std::to_string(i)).c_str());
    }
    ASSERT_TRUE(pumpUntil(
        {},
        [&] {
            updateHost(0.0f);
            for (SoakClient& c : clients) {
                c.peer.pump();
                takeFrames(c);
            }
        },
        [&] {
            for (SoakClient& c : clients)
                if (c.slices < 16) return false;
            return true;
        }));
    EXPECT_EQ(7, countWelcomedClients());

    uint32_t lcg = 12345;
    auto next = [&] { return (lcg = lcg * 1103515245u + 12345u) >> 8; };
    const int frames = 120 * 60; // two minutes at 60 frames a second
    for (int frame = 0; frame < frames; ++frame) {
        nullPlatformAdvanceTicks(frame % 3 == 0 ? 17 : 16);
        for (int i = 0; i < 7; ++i) {
            SoakClient& c = clients[i];
            LanPlayerState s = {};
            s.x = 100.0f + float(i) + float(frame % 600) * 0.01f;
            s.y = 61.0f;
            s.facing = 1;
            s.health = s.maxHealth = 100.0f;
            uint8_t b[160];
            c.peer.send(LAN_PLAYER_STATE, b, encodeLanState(s, b));
            if ((frame + i * 7) % 40 == 0) { // mine or build somewhere
                uint32_t r = next();
                LanBlockChange req = {int32_t(r % 512), int32_t(40 + (r >> 10) % 40), uint8_t((r >> 4) % 3),
                                      0, 0};
                c.peer.send(LAN_BLOCK_REQUEST, b, encodeLanBlockChange(req, b));
            }
            if ((frame + i * 50) % 900 == 0) {
                LanChat chat = {"x", "still here"};
                c.peer.send(LAN_CHAT, b, encodeLanChat(chat, b));
            }
        }
        updateHost(1.0f / 60.0f);
        for (SoakClient& c : clients) {
            c.peer.pump();
            takeFrames(c);
        }
        ASSERT_EQ(7, countWelcomedClients()) << "a client was dropped at frame " << frame;
    }
    // Let the last changes arrive, then every copy equals the host's world.
    pumpUntil(
        {},
        [&] {
            updateHost(0.0f);
            for (SoakClient& c : clients) {
                c.peer.pump();
                takeFrames(c);
            }
        },
        [] { return false; });
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(0, std::memcmp(clients[i].front.data(), g_World, 512 * 128));
        EXPECT_EQ(0, std::memcmp(clients[i].wall.data(), g_WallWorld, 512 * 128));
        EXPECT_GT(g_HostClients[i + 1].pingMs, -1.0f);
        EXPECT_GT(g_HostClients[i + 1].pingSeq, 50u); // pinged every 2 s, answered every time
    }
    EXPECT_EQ(32, g_ChatHistoryCount); // the history keeps the newest 32 lines

    for (SoakClient& c : clients) {
        LanDisconnect d = {0, "Client disconnected"};
        uint8_t b[65];
        c.peer.send(LAN_DISCONNECT, b, encodeLanDisconnect(d, b));
    }
    ASSERT_TRUE(pumpUntil(
        {},
        [&] {
            updateHost(0.0f);
            for (SoakClient& c : clients) c.peer.pump();
        },
        [] { return countWelcomedClients() == 0; }));
    for (int i = 1; i < LAN_MAX_PLAYERS; ++i) {
        EXPECT_FALSE(g_HostClients[i].connected) << i;
        EXPECT_FALSE(g_LanPlayers[i].active) << i;
    }
    for (SoakClient& c : clients) {
        platformSocketClose(c.peer.socket);
        c.peer.socket = PLATFORM_NO_SOCKET;
        c.peer.frames.clear();
        c.peer.frames.shrink_to_fit();
    }
}

} // namespace

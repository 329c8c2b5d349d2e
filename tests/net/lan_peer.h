// lan_peer.h — a bare peer for the LAN tests, speaking the wire format through the codec
// alone, plus the fixture that gives every test its own loopback ports and a scripted clock.
#pragma once

#include <gtest/gtest.h>

#include "net/lan_client.h"
#include "net/lan_host.h"
#include "net/lan_link.h"
#include "net/lan_protocol.h"
#include "net/lan_session.h"
#include "platform/null/null_platform.h"
#include "platform/platform.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <functional>
#include <thread>
#include <unistd.h>
#include <vector>

struct LanFrame {
    int type;
    std::vector<uint8_t> payload;
};

// One end of a TCP connection on 127.0.0.1 that records every frame it receives.
struct RawPeer {
    int socket = PLATFORM_NO_SOCKET;
    std::vector<uint8_t> rx = std::vector<uint8_t>(LAN_RX_BUFFER_SIZE);
    int rxCount = 0;
    std::vector<LanFrame> frames;
    bool closed = false;

    ~RawPeer() { platformSocketClose(socket); }
    bool connect(uint16_t port) {
        socket = platformTcpConnect("127.0.0.1", port);
        for (int i = 0; i < 200 && socket != PLATFORM_NO_SOCKET; ++i) {
            int r = platformTcpConnectResult(socket);
            if (r == 1) return true;
            if (r < 0) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    bool send(int type, const uint8_t* payload, int length) {
        return lanSocketSend(socket, type, payload, length);
    }
    void hello(const char* name, int version = 1) {
        LanHello h = {version, 0, ""};
        std::snprintf(h.name, sizeof h.name, "%s", name);
        uint8_t p[40];
        send(LAN_HELLO, p, encodeLanHello(h, p));
    }
    void pump() {
        for (;;) {
            int got = platformSocketReceive(socket, rx.data() + rxCount, LAN_RX_BUFFER_SIZE - rxCount);
            if (got == PLATFORM_NET_WOULD_BLOCK) break;
            if (got < 0) {
                closed = true;
                break;
            }
            rxCount += got;
            cutLanStream(rx.data(), &rxCount, keep, this);
        }
    }
    static bool keep(void* user, int type, const uint8_t* p, int length) {
        static_cast<RawPeer*>(user)->frames.push_back({type, std::vector<uint8_t>(p, p + length)});
        return true;
    }
    int count(int type) const {
        int n = 0;
        for (const LanFrame& f : frames) n += f.type == type;
        return n;
    }
    const LanFrame* last(int type) const {
        for (auto it = frames.rbegin(); it != frames.rend(); ++it)
            if (it->type == type) return &*it;
        return nullptr;
    }
    std::vector<std::string> chatTexts() const {
        std::vector<std::string> out;
        for (const LanFrame& f : frames) {
            LanChat c;
            if (f.type == LAN_CHAT && decodeLanChat(f.payload.data(), int(f.payload.size()), &c))
                out.push_back(std::string(c.name) + ": " + c.text);
        }
        return out;
    }
};

// Runs `step` (the game's frame) and pumps the peers until `done` holds, for at most about
// two seconds of real time; the scripted clock does not move meanwhile.
inline bool pumpUntil(std::vector<RawPeer*> peers, const std::function<void()>& step,
                      const std::function<bool()>& done) {
    for (int i = 0; i < 400; ++i) {
        step();
        for (RawPeer* p : peers) p->pump();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Gives each test process its own ports (tests run in parallel) and a quiet beacon that
// goes to loopback only.
class LanTest : public testing::Test {
  protected:
    uint16_t port = 0;
    void SetUp() override {
        nullPlatformSetTicks(100000);
        // Below the ephemeral range, so no test's outgoing connection holds it.
        port = uint16_t(20000 + (getpid() % 5000) * 2);
        g_HostPort = port;
        g_LanBeaconPort = uint16_t(port + 1);
        g_HostBeaconBroadcast = 0;
        g_ClientWelcomeCallback = nullptr;
        g_ChunkSliceCallback = nullptr;
        g_BlockModifyCallback = nullptr;
        g_MobSyncCallback = nullptr;
        g_AttackMobCallback = nullptr;
        g_PlayerHitCallback = nullptr;
        g_MobSnapshotCallback = nullptr;
        g_LanChatCallback = nullptr;
        g_LanClientDroppedCallback = nullptr;
        g_LanOwnStateCallback = nullptr;
        g_DiscoveredServerCount = 0;
        g_ChatHistoryCount = 0;
    }
    void TearDown() override {
        if (g_HostActive) stopLanHost();
        if (g_ClientActive) disconnectLanClient();
        while (g_LanInitialized) shutdownLanSystem();
    }
};

// A fresh folder under /tmp as the working directory while it lives (the files a test's
// game writes land there), removed with everything in it afterwards.
struct ScratchFolder {
    std::filesystem::path path, previous;
    explicit ScratchFolder(const char* tag) {
        std::string pattern = std::string("/tmp/quarrion-") + tag + "-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
        previous = std::filesystem::current_path();
        std::filesystem::current_path(path);
    }
    ~ScratchFolder() {
        std::filesystem::current_path(previous);
        std::error_code e;
        std::filesystem::remove_all(path, e);
    }
};

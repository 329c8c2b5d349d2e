// bench_lan_host.cpp — what seven players cost a host: the hosting game's own step (the
// headless host's loop: advanceWorld with no local player, 60 frames a second of real time)
// on a generated 512-column world, measured as the host thread's CPU time per second of
// hosting. Idle (no one joined), seven clients that only send their state every frame, and
// seven clients at the host's limits: every frame a state, 120 cell edits a second each
// (alternately mining and putting back a dirt block at their feet) and 2 chat lines a
// second each, every relay drained. The ratios to the idle host are printed last. The
// clients run on a thread of their own, so their work is not the host's; every socket is on
// 127.0.0.1 and the beacon goes to loopback only.
#include "figures_reporter.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>
#include <unistd.h>

#include "core/app_state.h"
#include "core/events.h"
#include "net/lan_game.h"
#include "net/lan_guard.h"
#include "net/lan_host.h"
#include "net/lan_protocol.h"
#include "net/lan_session.h"
#include "platform/null/null_platform.h"
#include "platform/platform.h"
#include "player/player.h"
#include "state/records.h"
#include "step/world_step.h"
#include "world/blocks.h"
#include "world/worldgen.h"

namespace {

constexpr int CLIENTS = 7;
constexpr int FRAMES_PER_SECOND = 60;
constexpr int EDITS_PER_SECOND = int(LAN_EDITS_PER_SECOND); // per client: the host's limits
constexpr int CHAT_PER_SECOND = int(LAN_CHAT_PER_SECOND);

uint16_t s_Port = 0;
std::atomic<bool> s_PeersRun{false};
std::atomic<int> s_PeerMode{0}; // 0 connected only, 1 states, 2 states, edits and chat
std::thread s_PeerThread;

double threadCpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

uint32_t wallMs() {
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The host's frame as the headless host runs it, its clock the real one.
void hostFrame() {
    nullPlatformSetTicks(wallMs());
    advanceWorld(1.0f / FRAMES_PER_SECOND, nullptr);
    GameEvent e;
    while (popEvent(&e)) {
    }
}

void startBenchHost() {
    if (g_HostActive) return;
    resetWorldRecord();
    resetSessionRecord();
    g_CurWorldWidth = 512;
    generateWorld(1337);
    g_Player.x = 256.0f;
    g_Player.y = float(getSurfaceHeight(256, 1337) + 1);
    g_Player.health = g_Player.maxHealth = 100.0f;
    g_CurrentState = STATE_PLAYING;
    installLanGameHooks();
    g_HostBeaconBroadcast = 0;
    g_LanDiscoveryEnabled = 0;
    g_LanBeaconPort = 39998; // the beacon's loopback copy goes nowhere anyone listens
    for (uint16_t port = uint16_t(30000 + getpid() % 1000); !g_HostActive && port < 33000; port += 7) {
        g_HostPort = port;
        if (hostCurrentWorldOnLan("Bench Realm", "Host")) s_Port = port;
    }
}

struct Peer {
    int socket = PLATFORM_NO_SOCKET;
    int x = 0, ground = 0;
    bool dug = false;
};

void send(const Peer& p, int type, const uint8_t* payload, int length) {
    uint8_t frame[LAN_HEADER_SIZE + 160];
    writeLanHeader(frame, type, length);
    std::memcpy(frame + LAN_HEADER_SIZE, payload, size_t(length));
    platformSocketSend(p.socket, frame, LAN_HEADER_SIZE + length);
}

// The seven clients: each stands on its own column and does what the mode asks, 60 times
// a second, and reads whatever the host sends.
void runPeers(Peer* peers) {
    static uint8_t sink[65536];
    int frame = 0;
    while (s_PeersRun) {
        auto next = std::chrono::steady_clock::now() + std::chrono::microseconds(1000000 / FRAMES_PER_SECOND);
        int mode = s_PeerMode;
        for (int i = 0; i < CLIENTS && mode > 0; ++i) {
            Peer& p = peers[i];
            LanPlayerState s = {};
            s.x = float(p.x) + 0.5f;
            s.y = float(p.ground + 1);
            s.health = s.maxHealth = 100.0f;
            s.facing = 1;
            s.heldItem = BLOCK_DIRT;
            uint8_t b[LAN_STATE_RECORD_SIZE];
            send(p, LAN_PLAYER_STATE, b, encodeLanState(s, b));
            if (mode < 2) continue;
            for (int e = 0; e < EDITS_PER_SECOND / FRAMES_PER_SECOND; ++e) {
                LanBlockChange c = {p.x + 1, p.ground, uint8_t(p.dug ? BLOCK_DIRT : 0), 0, 0};
                p.dug = !p.dug;
                uint8_t eb[12];
                send(p, LAN_BLOCK_REQUEST, eb, encodeLanBlockChange(c, eb));
            }
            if (frame % (FRAMES_PER_SECOND / CHAT_PER_SECOND) == i) {
                LanChat chat = {};
                std::snprintf(chat.name, sizeof chat.name, "Peer%d", i + 1);
                std::snprintf(chat.text, sizeof chat.text, "frame %d: building the tower", frame);
                uint8_t cb[LAN_NAME_SIZE + LAN_CHAT_TEXT_SIZE];
                send(p, LAN_CHAT, cb, encodeLanChat(chat, cb));
            }
        }
        for (int i = 0; i < CLIENTS; ++i)
            while (platformSocketReceive(peers[i].socket, sink, int(sizeof sink)) > 0) {
            }
        ++frame;
        std::this_thread::sleep_until(next);
    }
}

// Joins the seven clients (the host serving meanwhile) and starts their thread, once.
void joinPeers() {
    static Peer s_Peers[CLIENTS];
    if (s_PeerThread.joinable()) return;
    for (int i = 0; i < CLIENTS; ++i) {
        Peer& p = s_Peers[i];
        p.x = 60 + 55 * i;
        p.ground = getSurfaceHeight(p.x + 1, 1337);
        p.socket = platformTcpConnect("127.0.0.1", s_Port);
        while (platformTcpConnectResult(p.socket) == PLATFORM_NET_WOULD_BLOCK) hostFrame();
        LanHello h = {1, 0, ""};
        std::snprintf(h.name, sizeof h.name, "Peer%d", i + 1);
        uint8_t b[40];
        send(p, LAN_HELLO, b, encodeLanHello(h, b));
    }
    s_PeersRun = true;
    s_PeerThread = std::thread(runPeers, s_Peers);
    for (int i = 0; i < 600 && countWelcomedClients() < CLIENTS; ++i) {
        hostFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// One iteration is one second of hosting at 60 frames; its time is the host thread's CPU.
void hostSeconds(benchmark::State& state, int mode) {
    startBenchHost();
    if (mode >= 0) joinPeers();
    s_PeerMode = mode < 0 ? 0 : mode;
    for (int i = 0; i < FRAMES_PER_SECOND; ++i) hostFrame(); // the mode settles in
    int welcomed = 0;
    for (auto _ : state) {
        double cpu = threadCpuSeconds();
        auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < FRAMES_PER_SECOND; ++f) {
            hostFrame();
            std::this_thread::sleep_until(start +
                                          std::chrono::microseconds((f + 1) * 1000000 / FRAMES_PER_SECOND));
        }
        state.SetIterationTime(threadCpuSeconds() - cpu);
        welcomed = countWelcomedClients();
    }
    state.counters["clients"] = welcomed;
    uint32_t refused = 0; // what the host turned down, so "at the limits" is known to be inside them
    for (uint32_t n : g_LanRefusals.total) refused += n;
    state.counters["refused"] = refused;
    state.counters["changed_cells"] = g_ModifiedBlockCount;
}

void BM_HostIdle(benchmark::State& state) {
    hostSeconds(state, -1);
}
void BM_HostSevenClientsMoving(benchmark::State& state) {
    hostSeconds(state, 1);
}
void BM_HostSevenClientsAtTheLimits(benchmark::State& state) {
    hostSeconds(state, 2);
}
BENCHMARK(BM_HostIdle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HostSevenClientsMoving)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HostSevenClientsAtTheLimits)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

class HostFigures : public FiguresReporter {
  public:
    HostFigures() : FiguresReporter(true) {}

  protected:
    void printRatios() override {
        double idle = times_["BM_HostIdle/iterations:5/manual_time"];
        if (idle <= 0) return;
        std::printf("\nhost CPU per second of hosting, as a ratio to the idle host (%.2f ms/s):\n", idle);
        for (const char* name : {"BM_HostSevenClientsMoving", "BM_HostSevenClientsAtTheLimits"}) {
            double t = times_[std::string(name) + "/iterations:5/manual_time"];
            std::printf("  %-32s %7.2f ms/s  x%.1f\n", name + 3, t, t / idle);
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    HostFigures reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    s_PeersRun = false;
    if (s_PeerThread.joinable()) s_PeerThread.join();
    while (g_LanInitialized) shutdownLanSystem();
    benchmark::Shutdown();
    return 0;
}

// bench_net.cpp — the LAN on loopback: joining a 1024-column world (connect to the last
// slice applied) and the bytes it takes against the raw 256 KiB of both grids; the host's
// frame with seven clients; and the stream cutter's throughput. Every socket is on
// 127.0.0.1 and the host's beacon goes to loopback only.
#include <benchmark/benchmark.h>

#include <cstring>
#include <unistd.h>
#include <vector>

#include "net/lan_client.h"
#include "net/lan_host.h"
#include "net/lan_protocol.h"
#include "net/lan_session.h"
#include "platform/platform.h"
#include "world/blocks.h"
#include "world/worldgen.h"

namespace {

uint16_t s_Port = 0;
int s_ColumnsArrived = 0;

// A generated 1024-column world on a host listening on a free loopback port, once.
void startBenchHost() {
    if (g_HostActive) return;
    g_CurWorldWidth = 1024;
    generateWorld(1337);
    g_HostWorldWidth = 1024;
    g_HostBeaconBroadcast = 0;
    g_LanDiscoveryEnabled = 0;
    g_LanBeaconPort = 39999; // the beacon's loopback copy goes nowhere anyone listens
    for (uint16_t port = uint16_t(27000 + getpid() % 1000); !g_HostActive && port < 30000; port += 7) {
        g_HostPort = port;
        if (startLanHost("Bench", "Host")) s_Port = port;
    }
    g_ChunkSliceCallback = [](int, int count, const uint8_t*, const uint8_t*) { s_ColumnsArrived += count; };
}

void BM_JoinWorld1024(benchmark::State& state) {
    startBenchHost();
    for (auto _ : state) {
        s_ColumnsArrived = 0;
        startLanClient("127.0.0.1", s_Port, "Bench");
        while (s_ColumnsArrived < 1024 && g_ClientActive) {
            updateHost(0.0f);
            pollLanClient();
        }
        state.PauseTiming();
        disconnectLanClient();
        for (int i = 0; i < 50 && countWelcomedClients() > 0; ++i) {
            updateHost(0.0f);
            platformSleep(0);
        }
        state.ResumeTiming();
    }
    // What went over the wire for the world against the two grids' raw bytes.
    std::vector<uint8_t> payload(LAN_MAX_SLICE_PAYLOAD);
    double wire = 0;
    for (int k = 0; k < lanSliceCount(1024); ++k)
        wire += LAN_HEADER_SIZE + encodeLanSlice(g_World, g_WallWorld, 1024, k, payload.data());
    state.counters["wire_bytes"] = wire;
    state.counters["x_raw"] = wire / (2.0 * 1024 * 128);
}
BENCHMARK(BM_JoinWorld1024)->Unit(benchmark::kMillisecond)->UseRealTime();

// Seven bare clients on loopback that send a state every frame and drain what they get.
struct BenchPeer {
    int socket = PLATFORM_NO_SOCKET;
};

void BM_HostFrameSevenClients(benchmark::State& state) {
    startBenchHost();
    static BenchPeer peers[7];
    static uint8_t sink[65536];
    for (BenchPeer& p : peers) {
        p.socket = platformTcpConnect("127.0.0.1", s_Port);
        while (platformTcpConnectResult(p.socket) == PLATFORM_NET_WOULD_BLOCK) {
        }
        LanHello h = {1, 0, "Peer"};
        uint8_t b[40];
        lanSocketSend(p.socket, LAN_HELLO, b, encodeLanHello(h, b));
    }
    while (countWelcomedClients() < 7) updateHost(0.0f);
    LanPlayerState s = {};
    s.health = s.maxHealth = 100.0f;
    uint8_t frame[LAN_HEADER_SIZE + LAN_STATE_RECORD_SIZE];
    writeLanHeader(frame, LAN_PLAYER_STATE, LAN_STATE_RECORD_SIZE);
    encodeLanState(s, frame + LAN_HEADER_SIZE);
    for (auto _ : state) {
        for (BenchPeer& p : peers) platformSocketSend(p.socket, frame, int(sizeof frame));
        updateHost(1.0f / 60.0f);
        for (BenchPeer& p : peers)
            while (platformSocketReceive(p.socket, sink, int(sizeof sink)) > 0) {
            }
    }
    for (BenchPeer& p : peers) platformSocketClose(p.socket);
    for (int i = 0; i < 100 && countWelcomedClients() > 0; ++i) updateHost(0.0f);
}
BENCHMARK(BM_HostFrameSevenClients)->Unit(benchmark::kMicrosecond)->UseRealTime();

bool countFrame(void* user, int, const uint8_t*, int) {
    ++*static_cast<int*>(user);
    return true;
}

// A receive buffer full of state and chat frames, cut again and again.
void BM_StreamCutter(benchmark::State& state) {
    std::vector<uint8_t> stream;
    uint8_t payload[160] = {};
    while (stream.size() + 168 < 60000) {
        int type = stream.size() % 3 ? LAN_PLAYER_STATE : LAN_CHAT;
        int length = type == LAN_CHAT ? 160 : 60;
        uint8_t header[8];
        writeLanHeader(header, type, length);
        stream.insert(stream.end(), header, header + 8);
        stream.insert(stream.end(), payload, payload + length);
    }
    std::vector<uint8_t> buffer(LAN_RX_BUFFER_SIZE);
    int frames = 0;
    for (auto _ : state) {
        std::memcpy(buffer.data(), stream.data(), stream.size());
        int count = int(stream.size());
        cutLanStream(buffer.data(), &count, countFrame, &frames);
        benchmark::DoNotOptimize(frames);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
}
BENCHMARK(BM_StreamCutter);

} // namespace

BENCHMARK_MAIN();

// make_net_corpus.cpp — writes the seed corpora of the LAN fuzz targets: whole streams of
// valid frames each way, world slices of several kinds, and a beacon.
#include "net/lan_protocol.h"

#include <cstdio>
#include <string>
#include <vector>

// Frames gather here in the order addFrame is called, until flushStream writes them out as one
// file.
static std::vector<uint8_t> s_Stream;

// The payload is copied into the stream, so the caller may reuse its buffer as soon as this
// returns.
static void addFrame(int type, const uint8_t* payload, int length) {
    uint8_t header[LAN_HEADER_SIZE];
    writeLanHeader(header, type, length);
    s_Stream.insert(s_Stream.end(), header, header + LAN_HEADER_SIZE);
    s_Stream.insert(s_Stream.end(), payload, payload + length);
}

static void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
}

static void flushStream(const std::string& path) {
    writeFile(path, s_Stream.data(), s_Stream.size());
    // Without this the next file would begin with the frames of the one just written.
    s_Stream.clear();
}

int main(int argc, char** argv) {
    if (argc < 5) return 1;
    std::string toHost = argv[1], toClient = argv[2], slices = argv[3], beacons = argv[4];
    static uint8_t front[1024 * 128], wall[1024 * 128];
    for (int i = 0; i < 1024 * 128; ++i) {
        // Cells run column by column, 128 to a column, and only the first 60 of each are filled.
        // The value steps through 1 to 20 every 999 cells, so it can change inside a column: cell
        // 2996 gives 3 and cell 2997, row 53 of column 23, gives 4.
        front[i] = uint8_t(i % 128 < 60 ? 1 + (i / 999) % 20 : 0);
        wall[i] = uint8_t(i % 128 < 50 ? 2 : 0);
    }
    uint8_t b[LAN_MAX_SLICE_PAYLOAD];
    LanPlayerState s = {100, 70, 1, 0, 1, 0.5f, 90, 100, 109, 0, {120, 0, 0, 0}, 1, 0};

    // What a client says.
    LanHello hello = {1, 0, "Fuzzy"};
    // The encoder runs while the arguments are evaluated, so b is already filled when addFrame
    // reads it; its return value is the payload length. Every frame below reuses b this way.
    addFrame(LAN_HELLO, b, encodeLanHello(hello, b));
    addFrame(LAN_PLAYER_STATE, b, encodeLanState(s, b));
    LanBlockChange req = {10, 60, 0, 0, 0};
    addFrame(LAN_BLOCK_REQUEST, b, encodeLanBlockChange(req, b));
    LanAttack attack = {3, 7.0f, 1.0f};
    addFrame(LAN_ATTACK_MOB, b, encodeLanAttack(attack, b));
    LanPlayerHit hit = {0, 2, 5.0f, 3.0f, 2.0f};
    addFrame(LAN_HIT_PLAYER, b, encodeLanHitRequest(hit, b));
    LanChat chat = {"Fuzzy", "hello 你好"};
    addFrame(LAN_CHAT, b, encodeLanChat(chat, b));
    LanPing ping = {1, 5000};
    addFrame(LAN_PONG, b, encodeLanPing(ping, b));
    flushStream(toHost + "/session.bin");
    // The second stream is a lone disconnect, with no hello ahead of it.
    LanDisconnect bye = {1, "Client disconnected"};
    addFrame(LAN_DISCONNECT, b, encodeLanDisconnect(bye, b));
    flushStream(toHost + "/leave.bin");

    // What a host says.
    LanWelcome w = {1, 8, 1337, 256, 128, 0, 12.0f, "World", "Host"};
    addFrame(LAN_WELCOME, b, encodeLanWelcome(w, b));
    // Only the first two slices of the 256-column world go in, so the stream moves on with the
    // world partly sent.
    for (int k = 0; k < 2; ++k) addFrame(LAN_WORLD_SLICE, b, encodeLanSlice(front, wall, 256, k, b));
    // The entries not set below stay zeroed, so the list mixes two filled slots with six blank
    // ones.
    LanPlayerEntry entries[8] = {};
    entries[0] = {1, 0, "Host", 0, 0, s};
    entries[1] = {1, 1, "Fuzzy", 0, 3, s};
    addFrame(LAN_ALL_PLAYERS, b, encodeLanAllPlayers(entries, b));
    LanBlockChange change = {10, 60, 1, 0, 3};
    addFrame(LAN_BLOCK_CHANGE, b, encodeLanBlockChange(change, b));
    LanMobRecord mobs[2] = {{0, 1, 10, 60, 0, 0, 20, 1, 0}, {5, 3, 40, 61, 1, 0, 30, -1, 1}};
    addFrame(LAN_MOB_SYNC, b, encodeLanMobSync(mobs, 2, b));
    LanPlayerHit told = {2, 1, 5.0f, 3.0f, 2.0f};
    addFrame(LAN_PLAYER_HIT, b, encodeLanPlayerHit(told, b));
    addFrame(LAN_CHAT, b, encodeLanChat(chat, b));
    addFrame(LAN_PING, b, encodeLanPing(ping, b));
    flushStream(toClient + "/session.bin");
    LanDisconnect ended = {1, "Host ended the session"};
    // Here the disconnect follows the welcome directly, before any slice has arrived.
    addFrame(LAN_WELCOME, b, encodeLanWelcome(w, b));
    addFrame(LAN_DISCONNECT, b, encodeLanDisconnect(ended, b));
    flushStream(toClient + "/ended.bin");

    // Slices: a varied one, one of a single value, a short last slice.
    int n = encodeLanSlice(front, wall, 1024, 3, b);
    // Slices are stored as bare payloads without a frame header, cut to the n bytes the encoder
    // produced.
    writeFile(slices + "/varied.bin", b, size_t(n));
    // Static storage starts zeroed, and the same array serves as both layers.
    static uint8_t flat[1024 * 128];
    n = encodeLanSlice(flat, flat, 1024, 0, b);
    writeFile(slices + "/flat.bin", b, size_t(n));
    // At 32 columns a slice, index 15 starts at column 480, which leaves 20 of the 500 columns.
    n = encodeLanSlice(front, wall, 500, 15, b);
    writeFile(slices + "/last.bin", b, size_t(n));

    LanBeacon beacon = {25565, "World", "Host", 2, 8};
    uint8_t bytes[LAN_BEACON_SIZE];
    encodeLanBeacon(beacon, bytes);
    writeFile(beacons + "/beacon.bin", bytes, sizeof bytes);
    return 0;
}

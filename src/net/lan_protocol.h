// lan_protocol.h — the LAN wire format: frames, every packet payload, the player state
// record and entry, run-length world slices, the discovery beacon and the stream cutter.
// Everything here is a pure function over byte spans (no sockets), so the host, the
// client, the tests and the fuzzers all read the same bytes the same way.
//
// Nothing a peer sends is trusted: every decoder checks the length, forces the strings'
// terminators (cut at a character boundary), refuses non-finite floats and checks every
// count, index and identifier before the caller can use it.
#pragma once

#include <cstdint>

#include "mobs/mobs.h"
#include "world/ids.h"

constexpr uint32_t LAN_MAGIC = 0x5155414E;  // the bytes "NAUQ"
constexpr int LAN_HEADER_SIZE = 8;          // magic, u16 length, u16 type
constexpr int LAN_MAX_FRAME = 65536;        // a sender never emits more, header included
constexpr int LAN_MAX_RX_PAYLOAD = 32768;   // a receiver accepts no longer payload
constexpr int LAN_RX_BUFFER_SIZE = 65536;   // per connection
constexpr uint16_t LAN_TCP_PORT = 25565;    // the host listens here
constexpr uint16_t LAN_BEACON_PORT = 25564; // discovery beacons (UDP)
constexpr int LAN_MAX_PLAYERS = 8;          // the host is player 0, clients 1..7
constexpr int LAN_NAME_SIZE = 32;
constexpr int LAN_WORLD_NAME_SIZE = 64;
constexpr int LAN_CHAT_TEXT_SIZE = 128;
constexpr int LAN_NOTICE_SIZE = 64;
constexpr int LAN_SLICE_COLUMNS = 32; // columns per world slice
constexpr int LAN_SLICE_HEADER_SIZE = 20;
constexpr int LAN_COLUMN_CELLS = 128; // cells of one column of one grid
constexpr int LAN_MAX_MOB_RECORDS = 32;
constexpr int LAN_MOB_RECORD_SIZE = 36;
constexpr int LAN_MOB_KIND_COUNT = MOB_KIND_COUNT; // a kind past the table is refused
constexpr int LAN_MAX_BLOCK_ID = BLOCK_COUNT - 1;  // a cell past the catalogue is refused
constexpr int LAN_BEACON_SIZE = 108;
constexpr int LAN_STATE_RECORD_SIZE = 60;
constexpr int LAN_PLAYER_ENTRY_SIZE = 102;
// Worst case of one slice: every byte its own run, two bytes a pair.
constexpr int LAN_MAX_SLICE_PAYLOAD = LAN_SLICE_HEADER_SIZE + 2 * 2 * LAN_SLICE_COLUMNS * LAN_COLUMN_CELLS;

enum LanPacketType : uint16_t {
    LAN_HELLO = 1,
    LAN_WELCOME = 2,
    LAN_WORLD_SLICE = 3,
    LAN_PLAYER_STATE = 4,
    LAN_ALL_PLAYERS = 5,
    LAN_BLOCK_REQUEST = 6,
    LAN_BLOCK_CHANGE = 7,
    LAN_MOB_SYNC = 8,
    LAN_ATTACK_MOB = 9,
    LAN_HIT_PLAYER = 10,
    LAN_PLAYER_HIT = 11,
    LAN_CHAT = 12,
    LAN_PING = 13,
    LAN_PONG = 14,
    LAN_DISCONNECT = 15,
};

// Payload sizes by type; a shorter payload is ignored. Types 3 and 8 give their header's
// size, 13 and 15 are taken at any length (0). -1: not a packet type of this protocol.
int lanMinPayloadSize(int type);

// The state of one player (60 bytes on the wire).
struct LanPlayerState {
    float x, y;      // feet, world units
    float vx, vy;    // units per second
    int32_t facing;  // +1 right, -1 left
    float walkPhase; // leg animation
    float health, maxHealth;
    int32_t heldItem; // identifier in the active hotbar slot, 0 for an empty hand
    int32_t reserved;
    int32_t armor[4]; // helmet, chestplate, leggings, boots (0 = none)
    uint8_t swinging;
    uint8_t dead;
};

// One row of the player table (102 bytes on the wire).
struct LanPlayerEntry {
    uint8_t active;
    uint8_t id; // 0..7
    char name[LAN_NAME_SIZE];
    int32_t reserved;
    float pingMs;
    LanPlayerState state;
};

struct LanHello {
    int32_t version; // 1
    int32_t reserved;
    char name[LAN_NAME_SIZE];
};

struct LanWelcome {
    uint8_t playerId; // 1..7
    uint8_t maxPlayers;
    uint32_t seed;
    int32_t width, height;
    int32_t gameMode; // 1 creative, 0 survival
    float timeOfDay;  // hours 0..24
    char worldName[LAN_WORLD_NAME_SIZE];
    char hostName[LAN_NAME_SIZE];
};

struct LanSliceHeader {
    uint16_t index, count;
    uint16_t firstColumn, columnCount;
    uint32_t frontSize, wallSize;
    uint32_t dataLength;
};

struct LanBlockChange {
    int32_t x, y;
    uint8_t id;
    uint8_t layer;   // 0 front, nonzero wall
    uint16_t action; // 0 in requests; 2 removal, 3 placement in announcements
};

struct LanMobRecord {
    int32_t slot, kind;
    float x, y, vx, vy, health;
    int32_t facing, state;
};

struct LanAttack {
    int32_t mobIndex;
    float damage;    // before the mob's armour, clamped to 0..100
    float direction; // +1 or -1
};

struct LanPlayerHit {
    uint8_t attacker; // only in type 11
    uint8_t target;
    float damage;         // clamped to 0..100
    float knockX, knockY; // clamped to +-30
};

struct LanChat {
    char name[LAN_NAME_SIZE];
    char text[LAN_CHAT_TEXT_SIZE];
};

struct LanPing {
    uint32_t sequence;
    uint32_t tick; // the host's millisecond tick when the ping left
};

struct LanDisconnect {
    uint8_t playerId;
    char text[LAN_NOTICE_SIZE];
};

struct LanBeacon {
    uint16_t port;
    char worldName[LAN_WORLD_NAME_SIZE];
    char hostName[LAN_NAME_SIZE];
    uint16_t players, maxPlayers;
};

// Milliseconds from tick `then` to tick `now` (32-bit ticks that wrap); 0 when `then` is
// later, as when a packet arrived after `now` was read in the same frame.
inline uint32_t lanTicksSince(uint32_t now, uint32_t then) {
    return int32_t(now - then) < 0 ? 0u : now - then;
}

// ---- Frames

// Writes the 8-byte header. False when the payload cannot be sent in one frame.
bool writeLanHeader(uint8_t* out, int type, int payloadLength);

// Called by the cutter for each whole frame; returning false stops the cutting (the
// connection was torn down while dispatching).
typedef bool (*LanFrameHandler)(void* user, int type, const uint8_t* payload, int length);

// Cuts buffer[0..*count) into frames, handing each to handler, and keeps the unread tail
// at the front of the buffer. A header with a length above 32768 is dropped (its 8 bytes);
// bytes before a magic are skipped; with no magic at all only the last 3 bytes stay.
// Returns the number of frames handed on.
int cutLanStream(uint8_t* buffer, int* count, LanFrameHandler handler, void* user);

// ---- Fixed strings

// Copies a fixed-size string field out of a packet: terminated at its last byte at the
// latest, cut back to the last whole UTF-8 character, then made valid UTF-8 without
// control characters (core/peer_text): what a peer typed is never shown or logged raw.
void readLanString(char* dst, const uint8_t* src, int size);
// The same for a name: zero-width and other invisible characters go as well.
void readLanName(char* dst, const uint8_t* src, int size);
constexpr int LAN_MAX_STRING_FIELD = 128; // the widest text field (the chat line)
// Writes a fixed-size field: at most size - 1 bytes (cut at a character boundary), the
// terminator, then zeros.
void writeLanString(uint8_t* dst, int size, const char* text);

// ---- Payloads: encoders return the payload size; decoders false when the packet is
// to be ignored (too short, a non-finite float, an identifier out of range).

int encodeLanState(const LanPlayerState& s, uint8_t* out);
bool decodeLanState(const uint8_t* p, int length, LanPlayerState* out);

int encodeLanHello(const LanHello& h, uint8_t* out);
bool decodeLanHello(const uint8_t* p, int length, LanHello* out);

int encodeLanWelcome(const LanWelcome& w, uint8_t* out);
// Refuses an identifier outside 1..7; the time of day is clamped to 0..24.
bool decodeLanWelcome(const uint8_t* p, int length, LanWelcome* out);

// Type 5: the count of active entries, then eight entries for players 0..7.
int encodeLanAllPlayers(const LanPlayerEntry entries[LAN_MAX_PLAYERS], uint8_t* out);
// An entry whose identifier is not its index, or whose state holds a non-finite float,
// comes out inactive and zeroed.
bool decodeLanAllPlayers(const uint8_t* p, int length, LanPlayerEntry out[LAN_MAX_PLAYERS]);

int encodeLanBlockChange(const LanBlockChange& b, uint8_t* out);
// Refuses a block identifier above 41; the coordinates are the caller's to check.
bool decodeLanBlockChange(const uint8_t* p, int length, LanBlockChange* out);

// Mob sync: records[0..count), count at most 32.
int encodeLanMobSync(const LanMobRecord* records, int count, uint8_t* out);
// Keeps only the records with a slot 0..31, a kind 0..11 and finite floats; false when the
// count exceeds 32 or the payload is shorter than the count says.
bool decodeLanMobSync(const uint8_t* p, int length, LanMobRecord out[LAN_MAX_MOB_RECORDS], int* count);

int encodeLanAttack(const LanAttack& a, uint8_t* out);
// Refuses a mob index outside 0..31; damage clamped to 0..100, direction to its sign.
bool decodeLanAttack(const uint8_t* p, int length, LanAttack* out);

// Type 10 (from a client: target only) and type 11 (from the host: attacker and target);
// identifiers of 8 or more are refused.
int encodeLanHitRequest(const LanPlayerHit& h, uint8_t* out);
bool decodeLanHitRequest(const uint8_t* p, int length, LanPlayerHit* out);
int encodeLanPlayerHit(const LanPlayerHit& h, uint8_t* out);
bool decodeLanPlayerHit(const uint8_t* p, int length, LanPlayerHit* out);

int encodeLanChat(const LanChat& c, uint8_t* out);
bool decodeLanChat(const uint8_t* p, int length, LanChat* out);

int encodeLanPing(const LanPing& p, uint8_t* out);
bool decodeLanPing(const uint8_t* p, int length, LanPing* out);

int encodeLanDisconnect(const LanDisconnect& d, uint8_t* out);
// Taken at any length: missing bytes read as zero.
void decodeLanDisconnect(const uint8_t* p, int length, LanDisconnect* out);

// ---- World slices

// Number of slices of a world of the given width.
inline int lanSliceCount(int worldWidth) {
    return (worldWidth + LAN_SLICE_COLUMNS - 1) / LAN_SLICE_COLUMNS;
}
// Packs slice `index` of two column-major grids (128 cells per column) of a world of
// `worldWidth` columns into out (room for LAN_MAX_SLICE_PAYLOAD). Returns the payload size.
int encodeLanSlice(const uint8_t* front, const uint8_t* wall, int worldWidth, int index, uint8_t* out);
// Unpacks a slice into front/wall (room for 32 columns each, column-major). Refuses a
// column count outside 1..32, sizes other than n x 128, an odd or overlong data length,
// columns past maxColumns and run-length data that does not give exactly n x 256 bytes.
bool decodeLanSlice(const uint8_t* p, int length, int maxColumns, LanSliceHeader* header, uint8_t* front,
                    uint8_t* wall);

// ---- Discovery beacon (UDP, exactly 108 bytes)

void encodeLanBeacon(const LanBeacon& b, uint8_t out[LAN_BEACON_SIZE]);
bool decodeLanBeacon(const uint8_t* p, int length, LanBeacon* out);

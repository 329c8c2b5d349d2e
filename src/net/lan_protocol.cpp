// lan_protocol.cpp — encoding and decoding of the LAN frames, payloads, slices and beacon.
#include "net/lan_protocol.h"

#include "core/peer_text.h"
#include "core/utf8.h"

#include <cmath>
#include <cstring>

// ---- Little-endian fields

static void put16(uint8_t* p, uint32_t v) {
    // Low byte first, and bits above 16 are dropped without notice, so a caller must keep the
    // value in range: 0x1234 goes out as 34 12.
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
static void put32(uint8_t* p, uint32_t v) {
    // Shifting the value instead of copying its memory gives the same bytes on a machine of either
    // byte order.
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
static void putF(uint8_t* p, float f) {
    // The bits are copied, not converted, so the exact float comes back in getF, NaN and infinity
    // included. That is why the decoders test std::isfinite themselves.
    uint32_t v;
    std::memcpy(&v, &f, 4);
    put32(p, v);
}
static uint32_t get16(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}
static uint32_t get32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
// Undoes the uint32_t casts of the encoders: -1 travels as FF FF FF FF and comes back as -1.
static int32_t getI(const uint8_t* p) {
    return int32_t(get32(p));
}
static float getF(const uint8_t* p) {
    uint32_t v = get32(p);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}
// A NaN passes through unchanged, since both comparisons are false for it. Test std::isfinite
// before calling this.
static float clampF(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

int lanMinPayloadSize(int type) {
    // Indexed by packet type. These are lower bounds for the fixed part only: a mob sync or slice
    // has a variable length that its decoder checks. 0 means an empty payload will do, while -1
    // marks a number that is no packet type.
    static const int SIZES[16] = {-1, 40, 120, LAN_SLICE_HEADER_SIZE, 60, 820, 12, 12, 4, 12, 16, 16, 160,
                                  0,  8,  0};
    return (type >= 1 && type <= 15) ? SIZES[type] : -1;
}

// ---- Frames and the stream cutter

bool writeLanHeader(uint8_t* out, int type, int payloadLength) {
    // The length travels in 16 bits, so a larger one would be cut and the receiver would lose its
    // place in the stream. On refusal nothing has been written to out.
    if (payloadLength < 0 || payloadLength + LAN_HEADER_SIZE > LAN_MAX_FRAME || payloadLength > 0xFFFF)
        return false;
    put32(out, LAN_MAGIC);
    put16(out + 4, uint32_t(payloadLength));
    put16(out + 6, uint32_t(type));
    return true;
}

int cutLanStream(uint8_t* buffer, int* count, LanFrameHandler handler, void* user) {
    // Bytes in [start, end) are still uncut. start only moves forward, past frames and past bytes
    // that fit no frame; the rest is moved to the front once, at the end.
    int start = 0, end = *count, frames = 0;
    bool keepGoing = true;
    while (keepGoing && end - start >= LAN_HEADER_SIZE) {
        const uint8_t* head = buffer + start;
        if (get32(head) == LAN_MAGIC) {
            int length = int(get16(head + 4));
            // Waiting for a payload this long could stall the link for good, so only the header is
            // passed over and the search goes on in the bytes after it.
            if (length > LAN_MAX_RX_PAYLOAD) { // a corrupt header: skip it and look again
                start += LAN_HEADER_SIZE;
                continue;
            }
            // The frame has not fully arrived. It stays in the buffer, header included, and is
            // parsed again from its start when more bytes are there.
            if (end - start < length + LAN_HEADER_SIZE) break;
            int type = int(get16(head + 6));
            start += LAN_HEADER_SIZE + length;
            ++frames;
            // The payload pointer points into the buffer itself and holds only during this call,
            // as the memmove below may overwrite it. A handler that returns false ends the
            // cutting; its frame is still counted.
            keepGoing = handler(user, type, head + LAN_HEADER_SIZE, length);
            continue;
        }
        int found = -1;
        // No magic begins at start, so the search opens one byte further. The bound keeps the
        // four-byte read inside the received bytes.
        for (int i = start + 1; i + 4 <= end; ++i) {
            if (get32(buffer + i) == LAN_MAGIC) {
                found = i;
                break;
            }
        }
        if (found < 0) {
            // The last place tested was end - 4. With end at 20 that read bytes 16 to 19, so a
            // magic could still begin at 17, 18 or 19, and those three bytes are kept.
            start = end - 3; // they may begin a magic
            break;
        }
        start = found;
    }
    // The count is deliberately not written on this path: writing it would bring back bytes that
    // the handler has thrown away.
    if (!keepGoing) return frames; // the handler owns the buffer now (it was reset)
    int left = end - start;
    if (start > 0 && left > 0) std::memmove(buffer, buffer + start, size_t(left));
    *count = left;
    return frames;
}

// ---- Fixed strings

// Length of s[0..len) without a last character whose bytes were cut off by the terminator.
static size_t withoutCutCharacter(const char* s, size_t len) {
    // lead - 1 is the index of the byte taken for the start of the last character. The loop steps
    // back over at most three continuation bytes, as many as a UTF-8 character can have.
    size_t lead = len;
    while (lead > 0 && (uint8_t(s[lead - 1]) & 0xC0) == 0x80 && len - lead < 3) --lead;
    // Nothing but continuation bytes: there is no start byte to judge, so the text is left as it
    // is for cleanPeerText.
    if (lead == 0) return len;
    uint8_t b = uint8_t(s[lead - 1]);
    size_t need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    size_t have = len - (lead - 1);
    // Only a start byte with too few bytes behind it is cut. For E2 82, the euro sign without its
    // last byte, need is 3 and have is 2, so the length falls from 2 to 0.
    return (b >= 0xC0 && have < need) ? lead - 1 : len;
}

// The field as text a peer typed: terminated, a character cut by the field's end dropped,
// then valid UTF-8 without control characters (and, for a name, without invisible ones).
static void readPeerString(char* dst, const uint8_t* src, int size, bool name) {
    char raw[LAN_MAX_STRING_FIELD];
    if (size > LAN_MAX_STRING_FIELD) size = LAN_MAX_STRING_FIELD;
    std::memcpy(raw, src, size_t(size));
    // A peer may fill the whole field without a terminator, and strlen would then run past it. A
    // 32-byte field therefore yields at most 31 bytes of text.
    raw[size - 1] = '\0';
    raw[withoutCutCharacter(raw, std::strlen(raw))] = '\0';
    std::memset(dst, 0, size_t(size));
    cleanPeerText(dst, size_t(size), raw, name);
}

void readLanString(char* dst, const uint8_t* src, int size) {
    readPeerString(dst, src, size, false);
}

void readLanName(char* dst, const uint8_t* src, int size) {
    readPeerString(dst, src, size, true);
}

void writeLanString(uint8_t* dst, int size, const char* text) {
    // The whole field goes onto the wire, so the bytes after the text are zeroed rather than left
    // with old buffer contents. A null text gives an empty field.
    std::memset(dst, 0, size_t(size));
    copyUtf8Truncated(reinterpret_cast<char*>(dst), size_t(size), text ? text : "");
}

// ---- Player state record and entry

int encodeLanState(const LanPlayerState& s, uint8_t* out) {
    // Bytes that no field below fills go out as zero. The offsets are the wire format:
    // decodeLanState must change together with them.
    std::memset(out, 0, LAN_STATE_RECORD_SIZE);
    putF(out + 0, s.x);
    putF(out + 4, s.y);
    putF(out + 8, s.vx);
    putF(out + 12, s.vy);
    put32(out + 16, uint32_t(s.facing));
    putF(out + 20, s.walkPhase);
    putF(out + 24, s.health);
    putF(out + 28, s.maxHealth);
    put32(out + 32, uint32_t(s.heldItem));
    put32(out + 36, uint32_t(s.reserved));
    for (int i = 0; i < 4; ++i) put32(out + 40 + 4 * i, uint32_t(s.armor[i]));
    out[56] = s.swinging;
    out[57] = s.dead;
    return LAN_STATE_RECORD_SIZE;
}

bool decodeLanState(const uint8_t* p, int length, LanPlayerState* out) {
    if (length < LAN_STATE_RECORD_SIZE) return false;
    // Decoding goes into a local, copied out only after every check, so a refused record leaves
    // *out untouched.
    LanPlayerState s;
    s.x = getF(p + 0);
    s.y = getF(p + 4);
    s.vx = getF(p + 8);
    s.vy = getF(p + 12);
    s.facing = getI(p + 16) < 0 ? -1 : 1;
    s.walkPhase = getF(p + 20);
    s.health = getF(p + 24);
    s.maxHealth = getF(p + 28);
    s.heldItem = getI(p + 32);
    s.reserved = getI(p + 36);
    for (int i = 0; i < 4; ++i) s.armor[i] = getI(p + 40 + 4 * i);
    s.swinging = p[56] ? 1 : 0;
    s.dead = p[57] ? 1 : 0;
    // One NaN or infinity refuses the whole record. The integers are not judged here: heldItem,
    // reserved and armor come through as sent.
    const float floats[] = {s.x, s.y, s.vx, s.vy, s.walkPhase, s.health, s.maxHealth};
    for (float f : floats)
        if (!std::isfinite(f)) return false;
    *out = s;
    return true;
}

// The state record starts at offset 42, which is no multiple of four. That works because the put
// and get helpers handle single bytes.
static void encodeEntry(const LanPlayerEntry& e, uint8_t* out) {
    std::memset(out, 0, LAN_PLAYER_ENTRY_SIZE);
    out[0] = e.active;
    out[1] = e.id;
    writeLanString(out + 2, LAN_NAME_SIZE, e.name);
    put32(out + 34, uint32_t(e.reserved));
    putF(out + 38, e.pingMs);
    encodeLanState(e.state, out + 42);
}

// An entry's position is its player number, so inactive players keep a zeroed place and the packet
// always has the same size.
int encodeLanAllPlayers(const LanPlayerEntry entries[LAN_MAX_PLAYERS], uint8_t* out) {
    uint32_t active = 0;
    for (int i = 0; i < LAN_MAX_PLAYERS; ++i) {
        if (entries[i].active) {
            encodeEntry(entries[i], out + 4 + i * LAN_PLAYER_ENTRY_SIZE);
            ++active;
        } else {
            std::memset(out + 4 + i * LAN_PLAYER_ENTRY_SIZE, 0, LAN_PLAYER_ENTRY_SIZE);
        }
    }
    // The number of active entries, known only after the loop. decodeLanAllPlayers does not read
    // it and goes by each entry's own flag.
    put32(out, active);
    return 4 + LAN_MAX_PLAYERS * LAN_PLAYER_ENTRY_SIZE;
}

bool decodeLanAllPlayers(const uint8_t* p, int length, LanPlayerEntry out[LAN_MAX_PLAYERS]) {
    if (length < 4 + LAN_MAX_PLAYERS * LAN_PLAYER_ENTRY_SIZE) return false;
    for (int i = 0; i < LAN_MAX_PLAYERS; ++i) {
        const uint8_t* e = p + 4 + i * LAN_PLAYER_ENTRY_SIZE;
        LanPlayerEntry& d = out[i];
        std::memset(&d, 0, sizeof d);
        float ping = getF(e + 38);
        // The entry's id must match its position. A bad entry becomes an inactive player, while
        // the other entries and the packet as a whole are still accepted.
        if (!e[0] || e[1] != i || !std::isfinite(ping) ||
            !decodeLanState(e + 42, LAN_STATE_RECORD_SIZE, &d.state)) {
            std::memset(&d, 0, sizeof d);
            d.id = uint8_t(i);
            continue;
        }
        d.active = 1;
        d.id = uint8_t(i);
        readLanName(d.name, e + 2, LAN_NAME_SIZE);
        d.reserved = getI(e + 34);
        d.pingMs = ping;
    }
    return true;
}

// ---- Handshake

int encodeLanHello(const LanHello& h, uint8_t* out) {
    put32(out, uint32_t(h.version));
    put32(out + 4, uint32_t(h.reserved));
    writeLanString(out + 8, LAN_NAME_SIZE, h.name);
    return 40;
}

// Any version decodes; comparing it is left to the caller.
bool decodeLanHello(const uint8_t* p, int length, LanHello* out) {
    if (length < 40) return false;
    out->version = getI(p);
    out->reserved = getI(p + 4);
    readLanName(out->name, p + 8, LAN_NAME_SIZE);
    return true;
}

int encodeLanWelcome(const LanWelcome& w, uint8_t* out) {
    std::memset(out, 0, 120);
    out[0] = w.playerId;
    out[1] = w.maxPlayers;
    put32(out + 4, w.seed);
    put32(out + 8, uint32_t(w.width));
    put32(out + 12, uint32_t(w.height));
    put32(out + 16, uint32_t(w.gameMode));
    putF(out + 20, w.timeOfDay);
    writeLanString(out + 24, LAN_WORLD_NAME_SIZE, w.worldName);
    writeLanString(out + 88, LAN_NAME_SIZE, w.hostName);
    return 120;
}

bool decodeLanWelcome(const uint8_t* p, int length, LanWelcome* out) {
    if (length < 120) return false;
    // Player 0 is the host, so a welcome can only hand out 1 to LAN_MAX_PLAYERS - 1. All refusals
    // come before the first write to *out.
    if (p[0] < 1 || p[0] >= LAN_MAX_PLAYERS) return false;
    float time = getF(p + 20);
    if (!std::isfinite(time)) return false;
    out->playerId = p[0];
    out->maxPlayers = p[1];
    out->seed = get32(p + 4);
    out->width = getI(p + 8);
    out->height = getI(p + 12);
    out->gameMode = getI(p + 16);
    out->timeOfDay = clampF(time, 0.0f, 24.0f);
    readLanString(out->worldName, p + 24, LAN_WORLD_NAME_SIZE);
    readLanName(out->hostName, p + 88, LAN_NAME_SIZE);
    return true;
}

// ---- Blocks, mobs, hits, chat, pings, notices

int encodeLanBlockChange(const LanBlockChange& b, uint8_t* out) {
    put32(out, uint32_t(b.x));
    put32(out + 4, uint32_t(b.y));
    out[8] = b.id;
    out[9] = b.layer;
    put16(out + 10, b.action);
    return 12;
}

bool decodeLanBlockChange(const uint8_t* p, int length, LanBlockChange* out) {
    // A block id above the limit refuses the change. The coordinates are not checked against a
    // world here, and may be negative.
    if (length < 12 || p[8] > LAN_MAX_BLOCK_ID) return false;
    out->x = getI(p);
    out->y = getI(p + 4);
    out->id = p[8];
    out->layer = p[9] ? 1 : 0;
    out->action = uint16_t(get16(p + 10));
    return true;
}

int encodeLanMobSync(const LanMobRecord* records, int count, uint8_t* out) {
    if (count < 0) count = 0;
    // Records beyond the limit are left out, and the count on the wire is the clamped one.
    if (count > LAN_MAX_MOB_RECORDS) count = LAN_MAX_MOB_RECORDS;
    put16(out, uint32_t(count));
    put16(out + 2, 0);
    for (int i = 0; i < count; ++i) {
        const LanMobRecord& r = records[i];
        uint8_t* q = out + 4 + i * LAN_MOB_RECORD_SIZE;
        put32(q, uint32_t(r.slot));
        put32(q + 4, uint32_t(r.kind));
        putF(q + 8, r.x);
        putF(q + 12, r.y);
        putF(q + 16, r.vx);
        putF(q + 20, r.vy);
        putF(q + 24, r.health);
        put32(q + 28, uint32_t(r.facing));
        put32(q + 32, uint32_t(r.state));
    }
    return 4 + count * LAN_MOB_RECORD_SIZE;
}

bool decodeLanMobSync(const uint8_t* p, int length, LanMobRecord out[LAN_MAX_MOB_RECORDS], int* count) {
    if (length < 4) return false;
    int n = int(get16(p));
    // The length is checked against the announced count before any record is read. A failure here
    // refuses the whole sync, unlike a bad record below, which is only dropped.
    if (n > LAN_MAX_MOB_RECORDS || length < 4 + LAN_MOB_RECORD_SIZE * n) return false;
    // Good records are packed together, so *count can be less than the announced number.
    // onLanMobSync takes an active mob missing from its list as gone, so dropping a record also
    // ends that mob in the mirror.
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        const uint8_t* q = p + 4 + i * LAN_MOB_RECORD_SIZE;
        LanMobRecord r;
        r.slot = getI(q);
        r.kind = getI(q + 4);
        r.x = getF(q + 8);
        r.y = getF(q + 12);
        r.vx = getF(q + 16);
        r.vy = getF(q + 20);
        r.health = getF(q + 24);
        // Only the sign counts, and 0 becomes +1.
        r.facing = getI(q + 28) >= 0 ? 1 : -1;
        r.state = getI(q + 32);
        if (r.slot < 0 || r.slot >= LAN_MAX_MOB_RECORDS || r.kind < 0 || r.kind >= LAN_MOB_KIND_COUNT)
            continue;
        if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.vx) || !std::isfinite(r.vy) ||
            !std::isfinite(r.health))
            continue;
        out[kept++] = r;
    }
    *count = kept;
    return true;
}

int encodeLanAttack(const LanAttack& a, uint8_t* out) {
    put32(out, uint32_t(a.mobIndex));
    putF(out + 4, a.damage);
    putF(out + 8, a.direction);
    return 12;
}

bool decodeLanAttack(const uint8_t* p, int length, LanAttack* out) {
    if (length < 12) return false;
    int32_t index = getI(p);
    float damage = getF(p + 4), direction = getF(p + 8);
    if (index < 0 || index >= LAN_MAX_MOB_RECORDS || !std::isfinite(damage) || !std::isfinite(direction))
        return false;
    out->mobIndex = index;
    // Limits what one blow can carry: 250 becomes 100 and -5 becomes 0. The finite test above must
    // come first, because clampF lets a NaN through.
    out->damage = clampF(damage, 0.0f, 100.0f);
    out->direction = direction < 0.0f ? -1.0f : 1.0f;
    return true;
}

// Both hit packets carry these floats at offsets 4, 8 and 12; only the leading id bytes differ.
// *out is written once all three have proved finite.
static bool readHitFloats(const uint8_t* p, LanPlayerHit* out) {
    float damage = getF(p + 4), kx = getF(p + 8), ky = getF(p + 12);
    if (!std::isfinite(damage) || !std::isfinite(kx) || !std::isfinite(ky)) return false;
    out->damage = clampF(damage, 0.0f, 100.0f);
    out->knockX = clampF(kx, -30.0f, 30.0f);
    out->knockY = clampF(ky, -30.0f, 30.0f);
    return true;
}

static void writeHitFloats(const LanPlayerHit& h, uint8_t* out) {
    putF(out + 4, h.damage);
    putF(out + 8, h.knockX);
    putF(out + 12, h.knockY);
}

int encodeLanHitRequest(const LanPlayerHit& h, uint8_t* out) {
    std::memset(out, 0, 16);
    out[0] = h.target;
    writeHitFloats(h, out);
    return 16;
}

bool decodeLanHitRequest(const uint8_t* p, int length, LanPlayerHit* out) {
    if (length < 16 || p[0] >= LAN_MAX_PLAYERS || !readHitFloats(p, out)) return false;
    // The request names no attacker. The 0 set here equals the host's player number, but it says
    // nothing about who sent the request.
    out->attacker = 0;
    out->target = p[0];
    return true;
}

int encodeLanPlayerHit(const LanPlayerHit& h, uint8_t* out) {
    std::memset(out, 0, 16);
    out[0] = h.attacker;
    out[1] = h.target;
    writeHitFloats(h, out);
    return 16;
}

bool decodeLanPlayerHit(const uint8_t* p, int length, LanPlayerHit* out) {
    // The length test stands first so that the id bytes and floats are read only when they are
    // there, and readHitFloats comes last because it writes to *out.
    if (length < 16 || p[0] >= LAN_MAX_PLAYERS || p[1] >= LAN_MAX_PLAYERS || !readHitFloats(p, out))
        return false;
    out->attacker = p[0];
    out->target = p[1];
    return true;
}

int encodeLanChat(const LanChat& c, uint8_t* out) {
    writeLanString(out, LAN_NAME_SIZE, c.name);
    writeLanString(out + LAN_NAME_SIZE, LAN_CHAT_TEXT_SIZE, c.text);
    return LAN_NAME_SIZE + LAN_CHAT_TEXT_SIZE;
}

bool decodeLanChat(const uint8_t* p, int length, LanChat* out) {
    if (length < LAN_NAME_SIZE + LAN_CHAT_TEXT_SIZE) return false;
    // The name loses invisible characters as well, while the text below keeps them.
    readLanName(out->name, p, LAN_NAME_SIZE);
    readLanString(out->text, p + LAN_NAME_SIZE, LAN_CHAT_TEXT_SIZE);
    return true;
}

int encodeLanPing(const LanPing& ping, uint8_t* out) {
    put32(out, ping.sequence);
    put32(out + 4, ping.tick);
    return 8;
}

bool decodeLanPing(const uint8_t* p, int length, LanPing* out) {
    if (length < 8) return false;
    out->sequence = get32(p);
    out->tick = get32(p + 4);
    return true;
}

int encodeLanDisconnect(const LanDisconnect& d, uint8_t* out) {
    out[0] = d.playerId;
    writeLanString(out + 1, LAN_NOTICE_SIZE, d.text);
    return 1 + LAN_NOTICE_SIZE;
}

void decodeLanDisconnect(const uint8_t* p, int length, LanDisconnect* out) {
    // This decoder cannot fail: a short payload is filled up with zeros and a long one is cut. An
    // empty one gives player 0 and an empty text.
    uint8_t whole[1 + LAN_NOTICE_SIZE] = {};
    if (length > 0) std::memcpy(whole, p, size_t(length < int(sizeof whole) ? length : int(sizeof whole)));
    out->playerId = whole[0];
    readLanString(out->text, whole + 1, LAN_NOTICE_SIZE);
}

// ---- World slices

int encodeLanSlice(const uint8_t* front, const uint8_t* wall, int worldWidth, int index, uint8_t* out) {
    // The last slice may be narrower. With slices of, say, 16 columns in a world 40 wide, index 2
    // starts at column 32 and has 8 columns; index 3 has none, so 0 is returned and nothing is
    // written.
    int first = index * LAN_SLICE_COLUMNS;
    int n = worldWidth - first < LAN_SLICE_COLUMNS ? worldWidth - first : LAN_SLICE_COLUMNS;
    if (n < 1) return 0;
    int layerBytes = n * LAN_COLUMN_CELLS;
    put16(out, uint32_t(index));
    put16(out + 2, uint32_t(lanSliceCount(worldWidth)));
    put16(out + 4, uint32_t(first));
    put16(out + 6, uint32_t(n));
    put32(out + 8, uint32_t(layerBytes));
    put32(out + 12, uint32_t(layerBytes));
    // One scan over the front columns, then the wall columns, as one run of n x 256 bytes.
    const uint8_t* layers[2] = {front + first * LAN_COLUMN_CELLS, wall + first * LAN_COLUMN_CELLS};
    // The data is pairs of run length and value. In the worst case no two neighbouring cells are
    // equal and every cell takes two bytes, so out needs the header plus four times layerBytes.
    uint8_t* q = out + LAN_SLICE_HEADER_SIZE;
    int runLength = 0;
    uint8_t runValue = 0;
    for (int l = 0; l < 2; ++l) {
        for (int i = 0; i < layerBytes; ++i) {
            uint8_t v = layers[l][i];
            // A run is written when the value changes or its one-byte length is full: 300 equal
            // cells become 255 and 45. The run is not closed between the layers, so one pair may
            // cover the end of the front and the start of the wall.
            if (runLength > 0 && (v != runValue || runLength == 255)) {
                *q++ = uint8_t(runLength);
                *q++ = runValue;
                runLength = 0;
            }
            runValue = v;
            ++runLength;
        }
    }
    *q++ = uint8_t(runLength);
    *q++ = runValue;
    // The run still open when the loop ended has just been written, so it is counted here. Only
    // now can the header's data length be filled in.
    int dataLength = int(q - (out + LAN_SLICE_HEADER_SIZE));
    put32(out + 16, uint32_t(dataLength));
    return LAN_SLICE_HEADER_SIZE + dataLength;
}

bool decodeLanSlice(const uint8_t* p, int length, int maxColumns, LanSliceHeader* header, uint8_t* front,
                    uint8_t* wall) {
    if (length < LAN_SLICE_HEADER_SIZE) return false;
    LanSliceHeader h;
    h.index = uint16_t(get16(p));
    h.count = uint16_t(get16(p + 2));
    h.firstColumn = uint16_t(get16(p + 4));
    h.columnCount = uint16_t(get16(p + 6));
    h.frontSize = get32(p + 8);
    h.wallSize = get32(p + 12);
    h.dataLength = get32(p + 16);
    int n = h.columnCount;
    uint32_t layerBytes = uint32_t(n) * LAN_COLUMN_CELLS;
    // This bound also keeps the runs within the cells array below, which is sized for a full slice
    // of both layers.
    if (n < 1 || n > LAN_SLICE_COLUMNS) return false;
    if (h.frontSize != layerBytes || h.wallSize != layerBytes) return false;
    // Data comes in pairs, so an odd length cannot be valid. The subtraction cannot go below zero
    // after the first length test.
    if (h.dataLength > uint32_t(length - LAN_SLICE_HEADER_SIZE) || (h.dataLength & 1u)) return false;
    if (int(h.firstColumn) + n > maxColumns) return false;
    int total = int(2 * layerBytes), written = 0;
    // Both layers are unpacked here first, so a slice that turns out bad halfway leaves the
    // caller's front, wall and header as they were.
    uint8_t cells[2 * LAN_SLICE_COLUMNS * LAN_COLUMN_CELLS];
    const uint8_t* q = p + LAN_SLICE_HEADER_SIZE;
    for (uint32_t i = 0; i < h.dataLength; i += 2) {
        int run = q[i];
        // Tested before the memset, so a run that is too long never writes past the slice. A run
        // of 0 is accepted and adds nothing.
        if (written + run > total) return false;
        std::memset(cells + written, q[i + 1], size_t(run));
        written += run;
    }
    // Too few cells is an error as well; otherwise uninitialised parts of cells would be copied
    // out.
    if (written != total) return false;
    // The cells land at the start of front and wall, not at firstColumn: placing them in the world
    // is up to the caller.
    std::memcpy(front, cells, layerBytes);
    std::memcpy(wall, cells + layerBytes, layerBytes);
    *header = h;
    return true;
}

// ---- Beacon

void encodeLanBeacon(const LanBeacon& b, uint8_t out[LAN_BEACON_SIZE]) {
    std::memset(out, 0, LAN_BEACON_SIZE);
    put32(out, LAN_MAGIC);
    put16(out + 4, 1);
    put16(out + 6, b.port);
    writeLanString(out + 8, LAN_WORLD_NAME_SIZE, b.worldName);
    writeLanString(out + 72, LAN_NAME_SIZE, b.hostName);
    put16(out + 104, b.players);
    put16(out + 106, b.maxPlayers);
}

bool decodeLanBeacon(const uint8_t* p, int length, LanBeacon* out) {
    // The length must match exactly, whereas the packet decoders above accept extra bytes. It is
    // tested first, so the magic is never read from a shorter buffer.
    if (length != LAN_BEACON_SIZE || get32(p) != LAN_MAGIC) return false;
    out->port = uint16_t(get16(p + 6));
    readLanString(out->worldName, p + 8, LAN_WORLD_NAME_SIZE);
    readLanName(out->hostName, p + 72, LAN_NAME_SIZE);
    out->players = uint16_t(get16(p + 104));
    out->maxPlayers = uint16_t(get16(p + 106));
    return true;
}

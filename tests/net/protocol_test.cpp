// protocol_test.cpp — the LAN wire format byte for byte: payloads, the stream cutter,
// run-length slices and the beacon, including what a hostile peer can send.
#include <gtest/gtest.h>

#include "net/lan_protocol.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

namespace {

// Builds one whole frame: the header, then the payload right after it. A payload over the frame
// limit fails the expectation here, so a broken fixture shows up before the cutter is blamed.
std::vector<uint8_t> frame(int type, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> out(LAN_HEADER_SIZE + payload.size());
    EXPECT_TRUE(writeLanHeader(out.data(), type, int(payload.size())));
    std::copy(payload.begin(), payload.end(), out.begin() + LAN_HEADER_SIZE);
    return out;
}

// What the cutter handed over, in order of arrival; entry i of both lists belongs to the same
// frame.
struct Seen {
    std::vector<int> types;
    std::vector<int> lengths;
};
// Frame handler for cutLanStream. The cutter passes `user` through untouched, so it must point to
// a Seen; returning true asks for the next frame.
bool record(void* user, int type, const uint8_t*, int length) {
    auto* s = static_cast<Seen*>(user);
    s->types.push_back(type);
    s->lengths.push_back(length);
    return true;
}

TEST(LanProtocol, HeaderIsMagicLengthTypeLittleEndian) {
    uint8_t h[8];
    ASSERT_TRUE(writeLanHeader(h, LAN_CHAT, 160));
    // 160 fits in the low byte, so its high byte is 0; the type follows as 12, 0 in the same
    // order.
    const uint8_t want[8] = {'N', 'A', 'U', 'Q', 160, 0, 12, 0};
    EXPECT_EQ(0, std::memcmp(h, want, 8));
    // The limit counts the header too: the largest payload is LAN_MAX_FRAME less the header, and
    // one byte more is refused.
    EXPECT_TRUE(writeLanHeader(h, 1, LAN_MAX_FRAME - LAN_HEADER_SIZE));
    EXPECT_FALSE(writeLanHeader(h, 1, LAN_MAX_FRAME - LAN_HEADER_SIZE + 1));
}

TEST(LanProtocol, MinimumSizesByType) {
    // Indexed by type. Types 0 and 16 lie just outside the known range and give -1, which differs
    // from 0, the answer for a known type that may come with no payload.
    const int want[] = {-1, 40, 120, 20, 60, 820, 12, 12, 4, 12, 16, 16, 160, 0, 8, 0, -1};
    for (int t = 0; t <= 16; ++t) EXPECT_EQ(want[t], lanMinPayloadSize(t)) << "type " << t;
}

// Every payload type round-trips with its exact size.
TEST(LanProtocol, EveryPayloadRoundTrips) {
    uint8_t buf[1024];
    LanPlayerState s = {1.5f, 70.25f, -3.0f, 4.0f, -1, 0.75f, 63.0f, 100.0f, 109, 0, {120, 121, 0, 123},
                        1,    0};
    ASSERT_EQ(60, encodeLanState(s, buf));
    LanPlayerState s2;
    ASSERT_TRUE(decodeLanState(buf, 60, &s2));
    EXPECT_EQ(0, std::memcmp(&s, &s2, offsetof(LanPlayerState, dead) + 1)); // all but the padding
    EXPECT_FALSE(decodeLanState(buf, 59, &s2));

    // The reserved field is given a non-zero value to show that it is carried across, not dropped
    // or zeroed.
    LanHello h = {1, 7, "Alice"}, h2;
    ASSERT_EQ(40, encodeLanHello(h, buf));
    ASSERT_TRUE(decodeLanHello(buf, 40, &h2));
    EXPECT_EQ(1, h2.version);
    EXPECT_EQ(7, h2.reserved);
    EXPECT_STREQ("Alice", h2.name);

    LanWelcome w = {3, 8, 0xDEADBEEFu, 1024, 128, 1, 13.5f, "Realm", "Bob"}, w2;
    ASSERT_EQ(120, encodeLanWelcome(w, buf));
    EXPECT_EQ(0xEF, buf[4]); // seed little-endian
    ASSERT_TRUE(decodeLanWelcome(buf, 120, &w2));
    EXPECT_EQ(3, w2.playerId);
    EXPECT_EQ(0xDEADBEEFu, w2.seed);
    EXPECT_EQ(1024, w2.width);
    EXPECT_FLOAT_EQ(13.5f, w2.timeOfDay);
    EXPECT_STREQ("Realm", w2.worldName);
    EXPECT_STREQ("Bob", w2.hostName);

    // The row is the player's identifier, so the entries at 0 and 5 carry the identifiers 0 and 5.
    // All eight rows travel, active or not, which is why the size is fixed at 820.
    LanPlayerEntry entries[8] = {}, back[8];
    entries[0] = {1, 0, "Host", 0, 0.0f, s};
    entries[5] = {1, 5, "Eve", 0, 12.0f, s};
    ASSERT_EQ(820, encodeLanAllPlayers(entries, buf));
    // The first byte counts the active rows, two here, not the rows sent.
    EXPECT_EQ(2, buf[0]);
    ASSERT_TRUE(decodeLanAllPlayers(buf, 820, back));
    EXPECT_TRUE(back[5].active);
    EXPECT_STREQ("Eve", back[5].name);
    EXPECT_FLOAT_EQ(12.0f, back[5].pingMs);
    EXPECT_FALSE(back[3].active);
    EXPECT_FLOAT_EQ(70.25f, back[0].state.y);

    // The negative x checks that coordinates keep their sign. It also shows that the decoder does
    // not judge positions against the world, so that is left to whoever applies the change.
    LanBlockChange b = {-4, 127, 41, 1, 3}, b2;
    ASSERT_EQ(12, encodeLanBlockChange(b, buf));
    ASSERT_TRUE(decodeLanBlockChange(buf, 12, &b2));
    EXPECT_EQ(-4, b2.x);
    EXPECT_EQ(41, b2.id);
    EXPECT_EQ(3, b2.action);

    // Slots 0 and 31 are the two ends of the valid range. Each record takes 36 bytes after a
    // 4-byte count, so two make 4 + 72 = 76.
    LanMobRecord mobs[2] = {{0, 3, 10, 20, 1, 2, 30, 1, 2}, {31, 11, 5, 6, 0, 0, 9, -1, 0}}, mobs2[32];
    int n = 0;
    ASSERT_EQ(4 + 72, encodeLanMobSync(mobs, 2, buf));
    ASSERT_TRUE(decodeLanMobSync(buf, 76, mobs2, &n));
    ASSERT_EQ(2, n);
    EXPECT_EQ(0, std::memcmp(mobs, mobs2, sizeof mobs));

    LanAttack a = {7, 12.5f, -1.0f}, a2;
    ASSERT_EQ(12, encodeLanAttack(a, buf));
    ASSERT_TRUE(decodeLanAttack(buf, 12, &a2));
    EXPECT_EQ(7, a2.mobIndex);
    EXPECT_FLOAT_EQ(12.5f, a2.damage);

    LanPlayerHit hit = {2, 4, 8.0f, -6.0f, 3.0f}, hit2;
    ASSERT_EQ(16, encodeLanPlayerHit(hit, buf));
    ASSERT_TRUE(decodeLanPlayerHit(buf, 16, &hit2));
    EXPECT_EQ(2, hit2.attacker);
    EXPECT_EQ(4, hit2.target);
    EXPECT_FLOAT_EQ(-6.0f, hit2.knockX);
    // The same struct goes out in another layout: a request starts with the target, so byte 0 is 4
    // and not the attacker's 2.
    ASSERT_EQ(16, encodeLanHitRequest(hit, buf));
    EXPECT_EQ(4, buf[0]);
    ASSERT_TRUE(decodeLanHitRequest(buf, 16, &hit2));
    EXPECT_EQ(4, hit2.target);

    LanChat c = {"Zoe", "你好 world"}, c2;
    ASSERT_EQ(160, encodeLanChat(c, buf));
    ASSERT_TRUE(decodeLanChat(buf, 160, &c2));
    EXPECT_STREQ("Zoe", c2.name);
    EXPECT_STREQ("你好 world", c2.text);

    LanPing p = {9, 123456}, p2;
    ASSERT_EQ(8, encodeLanPing(p, buf));
    ASSERT_TRUE(decodeLanPing(buf, 8, &p2));
    EXPECT_EQ(9u, p2.sequence);
    EXPECT_EQ(123456u, p2.tick);

    LanDisconnect d = {4, "Host ended the session"}, d2;
    ASSERT_EQ(65, encodeLanDisconnect(d, buf));
    decodeLanDisconnect(buf, 65, &d2);
    EXPECT_EQ(4, d2.playerId);
    EXPECT_STREQ("Host ended the session", d2.text);
    // d2 still holds player 4 and the text from the decode above, so this also proves that an
    // empty payload resets both fields.
    decodeLanDisconnect(buf, 0, &d2); // any length is taken
    EXPECT_EQ(0, d2.playerId);
    EXPECT_STREQ("", d2.text);
}

// What a peer cannot make the game believe.
TEST(LanProtocol, HostileFieldsAreRefusedOrClamped) {
    uint8_t buf[1024];
    const float inf = INFINITY, nan = NAN;

    // Only x is bad, so the refusal comes from the NaN alone: a non-finite float is refused, not
    // replaced.
    LanPlayerState s = {nan, 1, 0, 0, 1, 0, 100, 100, 0, 0, {0, 0, 0, 0}, 0, 0};
    encodeLanState(s, buf);
    EXPECT_FALSE(decodeLanState(buf, 60, &s));

    LanWelcome w = {0, 8, 1, 512, 128, 0, 30.0f, "w", "h"};
    // A joining client can be 1 to 7: row 0 is the host's, 8 is the first past the table and 255
    // is the largest a byte holds.
    for (int id : {0, 8, 255}) {
        w.playerId = uint8_t(id);
        encodeLanWelcome(w, buf);
        EXPECT_FALSE(decodeLanWelcome(buf, 120, &w)) << id;
    }
    // 7 is the highest identifier a client can get. With it the packet is accepted, and only the
    // time of day of 30 is pulled down to 24.
    w.playerId = 7;
    encodeLanWelcome(w, buf);
    ASSERT_TRUE(decodeLanWelcome(buf, 120, &w));
    EXPECT_FLOAT_EQ(24.0f, w.timeOfDay);

    // BLOCK_COUNT is the first identifier past the last block, the smallest value that must be
    // refused.
    LanBlockChange b = {0, 0, BLOCK_COUNT, 0, 0};
    encodeLanBlockChange(b, buf);
    EXPECT_FALSE(decodeLanBlockChange(buf, 12, &b));

    // Finite values are bent into range, the rest is refused. Damage is held to 0..100, so 500
    // becomes 100 and -5 becomes 0; direction becomes a plain 1 or -1, so 0.3 gives 1 and -7 gives
    // -1. A mob index outside 0..31 or a non-finite float drops the packet.
    struct AttackCase {
        int index;
        float damage, direction;
        bool accepted;
        float wantDamage, wantDirection;
    } attacks[] = {
        {0, 500.0f, 0.3f, true, 100.0f, 1.0f}, {31, -5.0f, -7.0f, true, 0.0f, -1.0f},
        {32, 1.0f, 1.0f, false, 0, 0},         {-1, 1.0f, 1.0f, false, 0, 0},
        {3, inf, 1.0f, false, 0, 0},           {3, 1.0f, nan, false, 0, 0},
    };
    for (const AttackCase& c : attacks) {
        LanAttack a = {c.index, c.damage, c.direction};
        encodeLanAttack(a, buf);
        ASSERT_EQ(c.accepted, decodeLanAttack(buf, 12, &a)) << c.index;
        // Refused rows have no wanted values; their zeros are only fillers.
        if (!c.accepted) continue;
        EXPECT_FLOAT_EQ(c.wantDamage, a.damage);
        EXPECT_FLOAT_EQ(c.wantDirection, a.direction);
    }

    LanPlayerHit hit = {1, 2, 1000.0f, -99.0f, 99.0f};
    encodeLanPlayerHit(hit, buf);
    ASSERT_TRUE(decodeLanPlayerHit(buf, 16, &hit));
    EXPECT_FLOAT_EQ(100.0f, hit.damage);
    EXPECT_FLOAT_EQ(-30.0f, hit.knockX);
    EXPECT_FLOAT_EQ(30.0f, hit.knockY);
    // hit was decoded in place and now holds the clamped values, so infinity in knockY is the only
    // thing left to refuse.
    hit.knockY = inf;
    encodeLanPlayerHit(hit, buf);
    EXPECT_FALSE(decodeLanPlayerHit(buf, 16, &hit));
    LanPlayerHit stranger = {8, 1, 1.0f, 0.0f, 0.0f}; // no player 8 exists
    encodeLanPlayerHit(stranger, buf);
    EXPECT_FALSE(decodeLanPlayerHit(buf, 16, &hit));
    // The attacker is in range this time, so the request is refused for its target 9.
    stranger = {0, 9, 1.0f, 0.0f, 0.0f};
    encodeLanHitRequest(stranger, buf);
    EXPECT_FALSE(decodeLanHitRequest(buf, 16, &hit));

    // Mob sync: records with a slot or kind out of range, or a non-finite float, are skipped;
    // a count over 32 or a payload shorter than the count says drops the packet.
    LanMobRecord mobs[4] = {{32, 1, 0, 0, 0, 0, 5, 1, 0},
                            {4, MOB_KIND_COUNT, 0, 0, 0, 0, 5, 1, 0},
                            {5, 2, nan, 0, 0, 0, 5, 1, 0},
                            {6, 2, 1, 2, 0, 0, 5, 1, 0}};
    LanMobRecord out[32];
    // Starts at -1 so that a count the decoder never wrote cannot pass for a real one.
    int n = -1;
    // The encoder writes all four records unchecked, giving 4 + 4 * 36 = 148 bytes; the filtering
    // happens on the receiving side.
    int len = encodeLanMobSync(mobs, 4, buf);
    ASSERT_TRUE(decodeLanMobSync(buf, len, out, &n));
    ASSERT_EQ(1, n);
    EXPECT_EQ(6, out[0].slot);
    EXPECT_FALSE(decodeLanMobSync(buf, len - 1, out, &n));
    // The length passed next agrees with 33 records, so the refusal can only come from the limit
    // of 32.
    buf[0] = 33;
    EXPECT_FALSE(decodeLanMobSync(buf, 4 + 36 * 33, out, &n));

    // A player table entry claiming another identifier than its row comes out inactive.
    LanPlayerEntry entries[8] = {};
    entries[2] = {1, 2, "Mallory", 0, 1.0f, {}};
    encodeLanAllPlayers(entries, buf);
    // Skips the 4-byte table head and two rows, then overwrites the second byte of row 2, its
    // identifier: the row now claims to be player 0.
    buf[4 + 2 * LAN_PLAYER_ENTRY_SIZE + 1] = 0;
    LanPlayerEntry back[8];
    ASSERT_TRUE(decodeLanAllPlayers(buf, 820, back));
    EXPECT_FALSE(back[2].active);
}

TEST(LanProtocol, FixedStringsAreTerminatedAndCutAtCharacterBoundaries) {
    uint8_t field[8];
    std::memset(field, 'A', sizeof field); // no terminator at all
    char out[8];
    // The last byte of the field always gives way to a terminator, so eight letters come out as
    // seven.
    readLanString(out, field, 8);
    EXPECT_STREQ("AAAAAAA", out);

    // "ab" then a three-byte character whose last byte falls on the terminator.
    const uint8_t cut[8] = {'a', 'b', 'c', 'd', 'e', 0xE4, 0xBD, 0xA0};
    // The terminator replaces 0xA0 and leaves 0xE4 0xBD, a broken character. Both bytes are
    // dropped as well, so the text ends after "abcde".
    readLanString(out, cut, 8);
    EXPECT_STREQ("abcde", out);

    // Seven bytes are usable. The first Chinese character would end at byte 8, so it is left out
    // whole, not split.
    writeLanString(field, 8, "abcde你好"); // 5 + 3 + 3 bytes into 7
    EXPECT_STREQ("abcde", reinterpret_cast<char*>(field));
    EXPECT_EQ(0, field[7]);
    // 4 + 3 bytes fill the seven usable ones exactly, so nothing is cut.
    writeLanString(field, 8, "abcd你");
    EXPECT_STREQ("abcd你", reinterpret_cast<char*>(field));
}

// ---- The stream cutter

TEST(LanStreamCutter, CutsWholeFramesAndWaitsForTheRest) {
    std::vector<uint8_t> stream;
    for (int t : {12, 13, 5}) {
        // Each payload has the smallest size its type allows. Type 13 allows none, so its frame is
        // a bare header between two larger ones.
        auto f = frame(t, std::vector<uint8_t>(size_t(lanMinPayloadSize(t)), uint8_t(t)));
        stream.insert(stream.end(), f.begin(), f.end());
    }
    std::vector<uint8_t> buffer(LAN_RX_BUFFER_SIZE);
    int count = int(stream.size()) - 10; // the last frame is not complete yet
    std::copy(stream.begin(), stream.begin() + count, buffer.begin());
    Seen seen;
    EXPECT_EQ(2, cutLanStream(buffer.data(), &count, record, &seen));
    // The third frame is 8 + 820 bytes and lacks its last 10. The cutter moves these 818 bytes to
    // the front of the buffer and sets count to match, so new bytes must be appended at count.
    EXPECT_EQ(8 + 820 - 10, count);
    std::copy(stream.end() - 10, stream.end(), buffer.begin() + count);
    count += 10;
    EXPECT_EQ(1, cutLanStream(buffer.data(), &count, record, &seen));
    EXPECT_EQ(0, count);
    EXPECT_EQ((std::vector<int>{12, 13, 5}), seen.types);
}

TEST(LanStreamCutter, ResynchronisesAfterGarbageAndCorruptHeaders) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::vector<int> types;
        // Bytes the cutter must keep at the front of the buffer once it has taken all it can.
        int left;
    };
    auto chat = frame(12, std::vector<uint8_t>(160, 'x'));
    auto ping = frame(13, std::vector<uint8_t>(8, 1));
    // Includes a false start: "NAU" followed by a 9 must not be taken for the magic or hide the
    // real one after it.
    std::vector<uint8_t> garbage = {1, 2, 3, 'N', 'A', 'U', 9, 9};
    std::vector<uint8_t> withGarbage = garbage;
    withGarbage.insert(withGarbage.end(), chat.begin(), chat.end());
    // A header saying 32769 bytes, then 32769 bytes of payload that hold a real frame: the
    // bad header is skipped and the ping inside is found and taken.
    std::vector<uint8_t> oversized = {'N', 'A', 'U', 'Q', 0x01, 0x80, 12, 0};
    std::vector<uint8_t> body(32769, 0);
    std::copy(ping.begin(), ping.end(), body.begin() + 100);
    oversized.insert(oversized.end(), body.begin(), body.end());
    std::vector<uint8_t> exactLimit = frame(7, std::vector<uint8_t>(32768, 0));
    const Case cases[] = {
        {"garbage before a frame", withGarbage, {12}, 0},
        {"ten bytes without a magic", {1, 2, 3, 4, 5, 6, 7, 8, 'N', 'A'}, {}, 3},
        {"32769-byte payload skipped", oversized, {13}, 3},
        {"32768-byte payload taken", exactLimit, {7}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cutter shifts bytes within the buffer, so it works on a copy. The padding to 16
        // bytes only enlarges the storage; count still gives the true length.
        std::vector<uint8_t> buffer(c.bytes);
        buffer.resize(std::max<size_t>(buffer.size(), 16));
        int count = int(c.bytes.size());
        Seen seen;
        cutLanStream(buffer.data(), &count, record, &seen);
        EXPECT_EQ(c.types, seen.types);
        EXPECT_EQ(c.left, count);
    }
    // The three kept bytes of a cut magic complete a frame when the rest arrives.
    std::vector<uint8_t> buffer(64);
    const uint8_t start[10] = {1, 2, 3, 4, 5, 6, 7, 'N', 'A', 'U'};
    std::memcpy(buffer.data(), start, 10);
    int count = 10;
    Seen seen;
    cutLanStream(buffer.data(), &count, record, &seen);
    ASSERT_EQ(3, count);
    // "NAU" already sits at the front, so the frame continues from its fourth byte: 3 kept + 13
    // new bytes make the whole 16.
    std::memcpy(buffer.data() + 3, ping.data() + 3, ping.size() - 3);
    count += int(ping.size()) - 3;
    cutLanStream(buffer.data(), &count, record, &seen);
    EXPECT_EQ(std::vector<int>{13}, seen.types);
}

TEST(LanStreamCutter, HandlerCanStopTheCutting) {
    auto a = frame(15, {}), b = frame(13, std::vector<uint8_t>(8, 0));
    std::vector<uint8_t> buffer(a);
    buffer.insert(buffer.end(), b.begin(), b.end());
    int count = int(buffer.size());
    int calls = 0;
    // Returning false ends the cutting at once. The frame just handed over still counts, so the
    // result is 1 although a second whole frame is waiting.
    auto stopAtFirst = [](void* user, int, const uint8_t*, int) {
        ++*static_cast<int*>(user);
        return false;
    };
    EXPECT_EQ(1, cutLanStream(buffer.data(), &count, stopAtFirst, &calls));
    EXPECT_EQ(1, calls);
}

// ---- World slices

TEST(LanSlices, SliceCountsAndColumnsFollowTheWidth) {
    static uint8_t front[1024 * 128], wall[1024 * 128];
    for (int i = 0; i < 1024 * 128; ++i) {
        // Neighbouring cells always differ here, the worst case for run-length coding, while the
        // wall's runs of 300 are longer than the 255 one pair can hold and must be split.
        front[i] = uint8_t((i * 7 / 5) % 42);
        wall[i] = uint8_t((i / 300) % 42);
    }
    struct Case {
        int width, slices, lastColumns;
    } cases[] = {{1024, 32, 32}, {500, 16, 20}, {256, 8, 32}};
    std::vector<uint8_t> payload(LAN_MAX_SLICE_PAYLOAD);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(c.slices, lanSliceCount(c.width));
        static uint8_t gotFront[1024 * 128], gotWall[1024 * 128];
        // 0xFF is outside the 0..41 used in the source, so a column that no slice filled shows up
        // in the comparison below.
        std::memset(gotFront, 0xFF, sizeof gotFront);
        std::memset(gotWall, 0xFF, sizeof gotWall);
        for (int k = 0; k < c.slices; ++k) {
            int len = encodeLanSlice(front, wall, c.width, k, payload.data());
            ASSERT_GT(len, LAN_SLICE_HEADER_SIZE);
            LanSliceHeader h;
            uint8_t f[32 * 128], w[32 * 128];
            ASSERT_TRUE(decodeLanSlice(payload.data(), len, c.width, &h, f, w));
            EXPECT_EQ(k, h.index);
            EXPECT_EQ(c.slices, h.count);
            EXPECT_EQ(k * 32, h.firstColumn);
            EXPECT_EQ(k == c.slices - 1 ? c.lastColumns : 32, h.columnCount);
            // A column's 128 cells lie together, so a slice is one unbroken block starting at
            // firstColumn * 128.
            std::memcpy(gotFront + h.firstColumn * 128, f, h.columnCount * 128u);
            std::memcpy(gotWall + h.firstColumn * 128, w, h.columnCount * 128u);
        }
        EXPECT_EQ(0, std::memcmp(front, gotFront, size_t(c.width) * 128));
        EXPECT_EQ(0, std::memcmp(wall, gotWall, size_t(c.width) * 128));
    }
}

TEST(LanSlices, OneValueEncodesAsFullRunsAndAShorterOne) {
    static uint8_t front[1024 * 128], wall[1024 * 128];
    std::memset(front, 3, sizeof front);
    std::memset(wall, 3, sizeof wall);
    uint8_t payload[LAN_MAX_SLICE_PAYLOAD];
    int len = encodeLanSlice(front, wall, 1024, 0, payload);
    // 8192 bytes of 3: 32 pairs of (255, 3) and one of (32, 3).
    ASSERT_EQ(LAN_SLICE_HEADER_SIZE + 33 * 2, len);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(255, payload[20 + 2 * i]);
        EXPECT_EQ(3, payload[21 + 2 * i]);
    }
    EXPECT_EQ(32, payload[20 + 64]);
    // Bytes 16 and 17 hold the low part of the data length: 33 pairs of 2 bytes.
    EXPECT_EQ(66u, uint32_t(payload[16]) | uint32_t(payload[17]) << 8);
}

TEST(LanSlices, DamagedSlicesAreRefused) {
    static uint8_t front[1024 * 128], wall[1024 * 128];
    std::memset(front, 1, sizeof front);
    uint8_t good[LAN_MAX_SLICE_PAYLOAD];
    // The last slice, columns 992 to 1023, so a narrower world can be tried on it. Its data is 17
    // pairs for the front and 17 for the wall, 68 bytes from offset 20.
    int len = encodeLanSlice(front, wall, 1024, 31, good);
    uint8_t f[32 * 128], w[32 * 128];
    LanSliceHeader h;
    ASSERT_TRUE(decodeLanSlice(good, len, 1024, &h, f, w));
    struct Case {
        const char* what;
        int offset;
        uint8_t value;
        int length;
        // Each row changes one byte, the length or the width of the world. Rows that write good[0]
        // to offset 0 leave the bytes as they were, so only the length or width is wrong.
        int maxColumns;
    } cases[] = {
        {"no columns", 6, 0, len, 1024},
        {"33 columns", 6, 33, len, 1024},
        {"front size not n x 128", 8, 1, len, 1024},
        {"wall size not n x 128", 13, 0, len, 1024},
        {"odd data length", 16, uint8_t(good[16] + 1), len + 1, 1024},
        {"data length past the payload", 16, uint8_t(good[16] + 2), len, 1024},
        {"a run past the end", 52, 255, len, 1024},
        {"too few bytes", 20, 1, len, 1024},
        {"columns past the world", 0, good[0], len, 1000},
        {"short header", 0, good[0], 19, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two zeroed spare bytes cover the row that passes len + 1. Every row starts again from
        // the good slice, so damage does not add up.
        uint8_t bad[LAN_MAX_SLICE_PAYLOAD + 2] = {};
        std::memcpy(bad, good, size_t(len));
        bad[c.offset] = c.value;
        EXPECT_FALSE(decodeLanSlice(bad, c.length, c.maxColumns, &h, f, w));
    }
}

// ---- Beacon

TEST(LanBeaconFormat, OnlyExactly108BytesWithTheMagicAreBeacons) {
    LanBeacon b = {25570, "My World", "Ann", 3, 8}, got;
    // One byte over the beacon size, so that a length of 109 can be tried within the array.
    uint8_t bytes[LAN_BEACON_SIZE + 1] = {};
    encodeLanBeacon(b, bytes);
    EXPECT_EQ(0, std::memcmp(bytes, "NAUQ\x01\x00", 6));
    EXPECT_EQ(3, bytes[104]);
    ASSERT_TRUE(decodeLanBeacon(bytes, 108, &got));
    EXPECT_EQ(25570, got.port);
    EXPECT_STREQ("My World", got.worldName);
    EXPECT_STREQ("Ann", got.hostName);
    EXPECT_EQ(3, got.players);
    EXPECT_EQ(8, got.maxPlayers);
    EXPECT_FALSE(decodeLanBeacon(bytes, 107, &got));
    EXPECT_FALSE(decodeLanBeacon(bytes, 109, &got));
    // The length is right again, so the broken magic alone must cause the refusal.
    bytes[0] = 'X';
    EXPECT_FALSE(decodeLanBeacon(bytes, 108, &got));
}

} // namespace

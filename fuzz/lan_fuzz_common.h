// lan_fuzz_common.h — shared set-up of the LAN fuzz targets: a small world whose block hook
// checks every cell it is asked to write, and a feeder that hands a byte stream to the
// stream cutter in pieces, as a socket would.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "net/lan_client.h"
#include "net/lan_host.h"
#include "net/lan_protocol.h"
#include "net/lan_session.h"
#include "platform/platform.h"
#include "world/blocks.h"

inline void checkedBlockWrite(int x, int y, int id, bool wall) {
    if (x < 0 || x >= g_CurWorldWidth || y < 0 || y >= WORLD_HEIGHT || id < 0 || id > 41) std::abort();
    (wall ? g_WallWorld : g_World)[worldIndex(x, y)] = uint8_t(id);
}

inline void checkedSlice(int first, int count, const uint8_t* front, const uint8_t* wall) {
    if (first < 0 || count < 1 || count > 32 || first + count > MAX_WORLD_WIDTH) std::abort();
    std::memcpy(g_World + first * WORLD_HEIGHT, front, size_t(count) * WORLD_HEIGHT);
    std::memcpy(g_WallWorld + first * WORLD_HEIGHT, wall, size_t(count) * WORLD_HEIGHT);
}

inline void checkedMobs(const LanMobRecord* records, int count) {
    if (count < 0 || count > LAN_MAX_MOB_RECORDS) std::abort();
    for (int i = 0; i < count; ++i)
        if (records[i].slot < 0 || records[i].slot > 31 || records[i].kind < 0 || records[i].kind > 11)
            std::abort();
}

inline void checkedAttack(int slot, int mob, float damage, float) {
    if (slot < 1 || slot > 7 || mob < 0 || mob > 31 || !(damage >= 0.0f && damage <= 100.0f)) std::abort();
}

inline void checkedHit(int attacker, int, float damage, float kx, float ky) {
    if (attacker > 7 || !(damage >= 0.0f && damage <= 100.0f) || !(kx >= -30.0f && kx <= 30.0f) ||
        !(ky >= -30.0f && ky <= 30.0f))
        std::abort();
}

inline void prepareLanFuzzWorld() {
    g_CurWorldWidth = 256;
    g_HostWorldWidth = 256;
    g_HostWorldHeight = 128;
    g_BlockModifyCallback = checkedBlockWrite;
    g_ChunkSliceCallback = checkedSlice;
    g_MobSyncCallback = checkedMobs;
    g_AttackMobCallback = checkedAttack;
    g_PlayerHitCallback = checkedHit;
    g_ChatHistoryCount = 0;
}

// Hands data to the cutter in pieces of varying size, as reads from a socket would.
inline void feedLanStream(const uint8_t* data, size_t size, uint8_t* rx, int* rxCount,
                          LanFrameHandler handler) {
    *rxCount = 0;
    size_t at = 0;
    int piece = 1;
    while (at < size) {
        size_t room = size_t(LAN_RX_BUFFER_SIZE - *rxCount);
        size_t take = size - at < room ? size - at : room;
        if (take > size_t(piece)) take = size_t(piece);
        std::memcpy(rx + *rxCount, data + at, take);
        *rxCount += int(take);
        at += take;
        cutLanStream(rx, rxCount, handler, nullptr);
        if (*rxCount >= LAN_RX_BUFFER_SIZE)
            std::abort(); // a frame is at most 32776 bytes: a full buffer means stuck
        piece = piece * 3 + 1;
        if (piece > 40000) piece = 7;
    }
}

// fuzz_lan_lobby.cpp — what the lobby takes from outside: beacons from any address at any
// time into the discovered list (with its expiry), and typed characters into the nickname
// and address fields, then the address read as the lobby reads it. The list stays within
// its sixteen records with terminated texts; the fields keep their limits and valid UTF-8.
#include "lan_fuzz_common.h"

#include "ui/menus/lan_lobby.h"

#include <cstdio>

// Well-formed UTF-8: each lead byte followed by its continuation bytes, no stray ones.
static bool wellFormedUtf8(const char* text) {
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p;) {
        int extra = *p < 0x80             ? 0
                    : (*p & 0xE0) == 0xC0 ? 1
                    : (*p & 0xF0) == 0xE0 ? 2
                    : (*p & 0xF8) == 0xF0 ? 3
                                          : -1;
        if (extra < 0) return false;
        ++p;
        for (int i = 0; i < extra; ++i, ++p)
            if ((*p & 0xC0) != 0x80) return false;
    }
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_DiscoveredServerCount = 0;
    g_LanPlayerNick[0] = g_LanDirectIp[0] = '\0';
    uint32_t now = 100000;
    size_t at = 0;
    // Records: one control byte, then a beacon (108 bytes) or typed units.
    while (at < size) {
        uint8_t control = data[at++];
        if (control < 128 && at + LAN_BEACON_SIZE <= size) {
            LanBeacon b;
            if (decodeLanBeacon(data + at, LAN_BEACON_SIZE, &b)) {
                char address[32];
                std::snprintf(address, sizeof address, "10.0.%u.%u", control & 7u, data[at + 4]);
                noteLanBeacon(b, address, now);
            }
            at += LAN_BEACON_SIZE;
            now += uint32_t(control) * 40u; // up to five seconds: hosts expire
            expireLanDiscovery(now);
        } else {
            g_LanPlayerNickFocused = control & 1;
            g_LanDirectIpFocused = !(control & 1);
            for (int i = 0; i < (control & 15) && at + 2 <= size; ++i, at += 2) {
                uint32_t unit = uint32_t(data[at]) | uint32_t(data[at + 1]) << 8;
                handleLanLobbyInput(WM_CHAR, unit, 0); // Return, Tab and Escape are taken as keys
            }
        }
    }
    if (g_DiscoveredServerCount < 0 || g_DiscoveredServerCount > LAN_MAX_DISCOVERED) std::abort();
    for (int i = 0; i < g_DiscoveredServerCount; ++i) {
        const LanDiscoveredServer& s = g_DiscoveredServers[i];
        if (!std::memchr(s.worldName, 0, sizeof s.worldName) ||
            !std::memchr(s.hostName, 0, sizeof s.hostName) || !std::memchr(s.ip, 0, sizeof s.ip) ||
            s.port > 65535)
            std::abort();
    }
    size_t nick = std::strlen(g_LanPlayerNick);
    if (nick > 30 || !wellFormedUtf8(g_LanPlayerNick)) std::abort();
    if (std::strlen(g_LanDirectIp) > 63) std::abort();
    char host[64];
    int port = 0;
    parseLanAddress(g_LanDirectIp, host, sizeof host, &port);
    if (port < 1 || port > 65535 || !std::memchr(host, 0, sizeof host)) std::abort();
    g_LanPlayerNickFocused = g_LanDirectIpFocused = 0;
    return 0;
}

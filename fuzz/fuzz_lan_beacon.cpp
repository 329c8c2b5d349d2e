// fuzz_lan_beacon.cpp — the beacon parser and the discovery list under any datagram.
#include "lan_fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LanBeacon b;
    if (!decodeLanBeacon(data, int(size), &b)) return 0;
    if (size != LAN_BEACON_SIZE || std::strlen(b.worldName) >= sizeof b.worldName ||
        std::strlen(b.hostName) >= sizeof b.hostName)
        std::abort();
    noteLanBeacon(b, "127.0.0.1", 1);
    if (g_DiscoveredServerCount > LAN_MAX_DISCOVERED) std::abort();
    expireLanDiscovery(5000);
    return 0;
}

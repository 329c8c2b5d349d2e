// fuzz_lan_host_stream.cpp — any byte stream from a client, cut and dispatched by the host:
// nothing a peer sends may write outside the grids or the tables.
#include "lan_fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepareLanFuzzWorld();
    LanHostClient& c = g_HostClients[1];
    std::memset(&c, 0, sizeof c);
    c.link.socket = PLATFORM_NO_SOCKET; // replies are refused, as by a full output buffer
    c.connected = 1;
    c.slotIndex = 1;
    g_HostActive = 1;
    feedLanStream(data, size, c.link.rx, &c.link.rxCount, [](void*, int type, const uint8_t* p, int length) {
        hostDispatchPacket(type, p, length, 1);
        if (!g_HostClients[1].connected) g_HostClients[1].connected = 1; // keep listening
        return true;
    });
    g_HostActive = 0;
    return 0;
}

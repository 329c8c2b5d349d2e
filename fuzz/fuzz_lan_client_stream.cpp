// fuzz_lan_client_stream.cpp — any byte stream from a host, cut and dispatched by the client.
#include "lan_fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepareLanFuzzWorld();
    g_ClientActive = 1;
    g_ClientConnected = 1;
    g_ClientHandshakeComplete = 0;
    g_ClientLink.socket = PLATFORM_NO_SOCKET;
    feedLanStream(data, size, g_ClientLink.rx, &g_ClientLink.rxCount,
                  [](void*, int type, const uint8_t* p, int length) {
                      clientDispatchPacket(type, p, length);
                      if (!g_ClientActive) { // a goodbye or a bad welcome: join again and read on
                          g_ClientActive = g_ClientConnected = 1;
                      }
                      if (g_ClientMyId >= LAN_MAX_PLAYERS) std::abort();
                      return true;
                  });
    g_ClientActive = 0;
    return 0;
}

// fuzz_lan_game_client.cpp — any byte stream from a host into a joined game with the game's
// own hooks: welcomes that change the world's size and clock, slices, block changes, mob
// syncs mirrored and then stepped by the mirror's own update, hits on the player, chat.
#include "lan_fuzz_common.h"
#include "lan_game_fuzz.h"

#include "net/lan_mobs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepareGameWorld();
    g_ClientActive = g_ClientConnected = g_ClientHandshakeComplete = 1;
    g_ClientMyId = 1;
    g_LanPlayers[1].active = 1;
    g_LanPlayers[1].id = 1;
    g_ClientLink.socket = PLATFORM_NO_SOCKET;
    feedLanStream(data, size, g_ClientLink.rx, &g_ClientLink.rxCount,
                  [](void*, int type, const uint8_t* p, int length) {
                      clientDispatchPacket(type, p, length);
                      if (!g_ClientActive) g_ClientActive = g_ClientConnected = 1; // read on
                      if (g_ClientMyId >= LAN_MAX_PLAYERS) std::abort();
                      return true;
                  });
    for (int i = 0; i < 5; ++i) updateMobMirror(1.0f / 60.0f, g_Player.x, g_Player.y);
    checkGameInvariants();
    g_ClientActive = g_ClientConnected = g_ClientHandshakeComplete = 0;
    return 0;
}

// fuzz_lan_game_host.cpp — any byte stream from a welcomed client into a hosting game with
// the game's own hooks: block requests applied to the world and its change log, blows on
// the host's mobs, hits on players, states into the player table, chat.
#include "lan_fuzz_common.h"
#include "lan_game_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepareGameWorld();
    g_HostWorldWidth = g_CurWorldWidth;
    g_HostWorldHeight = WORLD_HEIGHT;
    LanHostClient& c = g_HostClients[1];
    std::memset(&c, 0, sizeof c);
    c.link.socket = PLATFORM_NO_SOCKET; // replies are refused, as by a full output buffer
    c.connected = c.welcomed = 1;
    c.slotIndex = 1;
    std::strcpy(c.name, "Fuzz");
    g_LanPlayers[0].active = g_LanPlayers[1].active = 1;
    g_LanPlayers[1].id = 1;
    g_HostActive = 1;
    feedLanStream(data, size, c.link.rx, &c.link.rxCount, [](void*, int type, const uint8_t* p, int length) {
        hostDispatchPacket(type, p, length, 1);
        LanHostClient& again = g_HostClients[1];
        if (!again.connected) again.connected = again.welcomed = 1; // keep listening
        return true;
    });
    checkGameInvariants();
    g_HostActive = 0;
    return 0;
}

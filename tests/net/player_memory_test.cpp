// player_memory_test.cpp — a joining game keeps its player per host world: the lobby's real
// join against a bare host on loopback, a leave, and a rejoin that brings back the bag, the
// worn armour, health and the spot; another host's world does not; a damaged record
// changes nothing.
#include "lan_peer.h"

#include "items/inventory.h"
#include "net/lan_game.h"
#include "persistence/lan_player_memory.h"
#include "player/player.h"
#include "state/records.h"
#include "ui/menus/lan_lobby.h"
#include "world/ids.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class PlayerMemoryTest : public LanTest {
  protected:
    int listener = PLATFORM_NO_SOCKET;
    ScratchFolder* scratch = nullptr;
    const LanWelcome world = {1, 8, 4242, 256, 128, 0, 9.0f, "Shared Realm", "Hal"};

    void SetUp() override {
        LanTest::SetUp();
        scratch = new ScratchFolder("players");
        for (int attempt = 0; attempt < 40 && listener == PLATFORM_NO_SOCKET; ++attempt) {
            listener = platformTcpListen(port, 8);
            if (listener == PLATFORM_NO_SOCKET) port = uint16_t(port + 2);
        }
        ASSERT_NE(PLATFORM_NO_SOCKET, listener);
        installLanGameHooks();
        installLanPlayerMemory();
    }
    void TearDown() override {
        LanTest::TearDown();
        g_LanPlayerReturnsCallback = nullptr;
        g_LanClientLeavingCallback = nullptr;
        platformSocketClose(listener);
        delete scratch;
    }
    // The lobby's join, accepted by the bare host, which answers the hello with `w`.
    void joinAndWelcome(const LanWelcome& w) {
        RawPeer host;
        ASSERT_TRUE(joinLanGame("127.0.0.1", port));
        ASSERT_TRUE(pumpUntil(
            {},
            [&] {
                pollLanClient();
                if (host.socket == PLATFORM_NO_SOCKET)
                    host.socket = platformTcpAccept(listener, nullptr, 0, nullptr);
                if (host.socket != PLATFORM_NO_SOCKET) host.pump();
            },
            [&] { return host.count(LAN_HELLO) == 1; }));
        uint8_t b[120];
        host.send(LAN_WELCOME, b, encodeLanWelcome(w, b));
        ASSERT_TRUE(pumpUntil(
            {&host}, [] { pollLanClient(); }, [] { return g_ClientHandshakeComplete != 0; }));
    }
    static void equipSomething() {
        g_Hotbar[0] = {ITEM_IRON_SWORD, 1, 140, 250};
        g_Backpack[3] = {BLOCK_TORCH, 12, 0, 0};
        g_OffhandSlot = {ITEM_SHIELD, 1, 0, 0};
        g_EquippedArmor[0] = ITEM_GOLD_HELMET;
        g_ArmorDurability[0] = 33;
        g_ActiveSlot = 4;
        g_Player.health = 37.0f;
        g_Player.x = 50.5f;
        g_Player.y = 80.0f;
    }
    static bool bagIsEmpty() {
        for (int i = 0; i < PLAYER_SLOTS; ++i)
            if (!isSlotEmpty(*getPlayerSlot(i))) return false;
        return isSlotEmpty(g_OffhandSlot) && g_EquippedArmor[0] == 0;
    }
    std::string recordPath(const LanWelcome& w) {
        char path[64];
        lanPlayerFilePath(w, path, sizeof path);
        return path;
    }
};

TEST_F(PlayerMemoryTest, RejoiningTheSameHostWorldBringsThePlayerBack) {
    joinAndWelcome(world);
    EXPECT_TRUE(bagIsEmpty());
    equipSomething();
    disconnectLanClient();
    ASSERT_TRUE(std::filesystem::exists(recordPath(world)));

    joinAndWelcome(world); // the join itself starts from an empty scratch world
    EXPECT_EQ(ITEM_IRON_SWORD, g_Hotbar[0].id);
    EXPECT_EQ(140, g_Hotbar[0].durability);
    EXPECT_EQ(12, g_Backpack[3].count);
    EXPECT_EQ(ITEM_SHIELD, g_OffhandSlot.id);
    EXPECT_EQ(ITEM_GOLD_HELMET, g_EquippedArmor[0]);
    EXPECT_EQ(33, g_ArmorDurability[0]);
    EXPECT_EQ(4, g_ActiveSlot);
    EXPECT_FLOAT_EQ(37.0f, g_Player.health);
    EXPECT_FLOAT_EQ(50.5f, g_Player.x);
    EXPECT_FLOAT_EQ(80.0f, g_Player.y);

    // Another host's world of the same seed and name is another world: the player arrives
    // with the scratch world's empty bag, and that world keeps its own record.
    disconnectLanClient();
    LanWelcome other = world;
    std::snprintf(other.hostName, sizeof other.hostName, "%s", "Ida");
    joinAndWelcome(other);
    EXPECT_TRUE(bagIsEmpty());
    disconnectLanClient();
    EXPECT_NE(recordPath(world), recordPath(other));
    joinAndWelcome(world);
    EXPECT_EQ(ITEM_IRON_SWORD, g_Hotbar[0].id) << "the first world's record is still its own";
    disconnectLanClient();
}

// A stack held on the cursor when the game leaves (the host went away while the bag was
// open) goes back into the bag before the record is written, as a save does.
TEST_F(PlayerMemoryTest, AStackOnTheCursorIsKeptInTheBag) {
    joinAndWelcome(world);
    equipSomething();
    g_CursorHeld = {BLOCK_TORCH, 5, HOTBAR_SLOTS + 7, 0, 0}; // taken from the backpack's 8th slot
    disconnectLanClient();
    g_CursorHeld = {};
    joinAndWelcome(world);
    EXPECT_EQ(BLOCK_TORCH, g_Backpack[7].id);
    EXPECT_EQ(5, g_Backpack[7].count);
    disconnectLanClient();
}

TEST_F(PlayerMemoryTest, ADamagedRecordChangesNothing) {
    joinAndWelcome(world);
    equipSomething();
    disconnectLanClient();
    const std::string path = recordPath(world);
    std::ifstream in(path, std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(good.size(), 140u);
    auto withWord = [&](size_t at, uint32_t v) {
        std::string b = good;
        std::memcpy(&b[at], &v, 4);
        return b;
    };
    const uint32_t nan = 0x7FC00000u, thousand = 0x447A0000u; // floats NaN and 1000
    const std::string damaged[] = {
        good.substr(0, good.size() - 1), // cut short
        good + "x",                      // too long
        withWord(4, 2),                  // a version this game does not know
        withWord(112, nan),              // x
        withWord(120, thousand),         // health
        withWord(128, 9),                // the hand's slot
        withWord(132, ITEM_IRON_SWORD),  // a sword worn as a helmet
        withWord(8, 4243),               // the seed of another world
    };
    for (const std::string& bytes : damaged) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        joinAndWelcome(world);
        EXPECT_TRUE(bagIsEmpty());
        EXPECT_FLOAT_EQ(100.0f, g_Player.health);
        disconnectLanClient();
    }
}

} // namespace

// lan_game_test.cpp — what the LAN does to the game: received block changes, slices and
// welcomes, hits on players, and the lobby's typed address and nickname.
#include <gtest/gtest.h>

#include "state/records.h"
#include "core/app_state.h"
#include "drained.h"
#include "core/events.h"
#include "core/language.h"
#include "environment/clock_weather.h"
#include "items/inventory.h"
#include "world/effects.h"
#include "net/lan_game.h"
#include "net/lan_client.h"
#include "net/lan_host.h"
#include "net/lan_session.h"
#include "platform/platform.h"
#include "player/player.h"
#include "ui/menus/lan_lobby.h"
#include "world/blocks.h"
#include "world/explored.h"
#include "world/upkeep.h"

#include <cstring>
#include <string>

namespace {

class LanGameTest : public testing::Test {
  protected:
    void SetUp() override {
        resetWorldRecord(); // nothing of an earlier test's world lives on
        resetSessionRecord();
        resetEvents();
        clearLanPlayerTable();
        g_Player.health = g_Player.maxHealth = 100.0f;
        g_Player.x = 100.0f;
        g_Player.y = 70.0f;
    }
};

TEST_F(LanGameTest, BlockChangesOutsideTheWorldOrAlreadyThereDoNothing) {
    g_World[worldIndex(10, 60)] = 3;
    struct Case {
        int x, y, id;
        bool wall;
        bool changes;
    } cases[] = {
        {512, 60, 1, false, false}, // x = width
        {10, 128, 1, false, false}, // y = 128
        {-1, 60, 1, false, false},
        {10, 60, 3, false, false}, // the value already there: no sound, nothing logged
        {10, 60, 0, false, true},  // a removal
        {11, 61, 5, true, true},   // a wall placement
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " id " << c.id);
        int logged = g_ModifiedBlockCount;
        resetEvents();
        onLanBlockModify(c.x, c.y, c.id, c.wall);
        EXPECT_EQ(logged + (c.changes ? 1 : 0), g_ModifiedBlockCount);
        int sound = c.id == 0 ? 2 : 3;
        int sounds = 0, told = 0;
        for (GameEvent e; popEvent(&e);) {
            sounds += e.type == EVENT_SOUND && e.a == sound;
            told += e.type == EVENT_CELL_CHANGED;
        }
        EXPECT_EQ(c.changes ? 1 : 0, sounds);
        EXPECT_EQ(0, told) << "a heard change is never sent back";
        if (c.changes) {
            EXPECT_EQ(c.id, (c.wall ? g_WallWorld : g_World)[worldIndex(c.x, c.y)]);
        }
    }
}

TEST_F(LanGameTest, WelcomeAdoptsTheHostsWorldAndItIsNotSavedHere) {
    g_WorldIsSaveable = true;
    g_World[worldIndex(5, 5)] = 7;
    markExploredAround(5, 5);
    LanWelcome w = {2, 8, 4242, 1024, 128, 1, 18.0f, "Big", "Hal"};
    onLanClientWelcome(w);
    EXPECT_EQ(1024, g_CurWorldWidth);
    EXPECT_EQ(0, g_World[worldIndex(5, 5)]); // nothing of the old world stays
    EXPECT_FALSE(isCellExplored(5, 5)) << "nor its explored map";
    EXPECT_FLOAT_EQ(0.75f, g_WorldTime);
    EXPECT_EQ(1, g_CurrentMode);
    EXPECT_TRUE(lanWorldBelongsToHost());
    // A width the game has no size for is not adopted.
    g_CurWorldWidth = 512;
    w.width = 700;
    onLanClientWelcome(w);
    EXPECT_EQ(512, g_CurWorldWidth);
    g_WorldIsSaveable = true; // a world created or loaded again is the player's own
    EXPECT_FALSE(lanWorldBelongsToHost());
    g_CurrentMode = 0;
}

TEST_F(LanGameTest, SlicesFillColumnsAndTheirSurfaces) {
    uint8_t front[2 * 128] = {}, wall[2 * 128] = {};
    for (int y = 0; y < 40; ++y) front[y] = front[128 + y] = 1;
    onLanChunkSlice(1023, 2, front, wall); // the column past the grids is skipped
    EXPECT_EQ(1, g_World[worldIndex(1023, 39)]);
    onLanChunkSlice(20, 2, front, wall);
    EXPECT_EQ(1, g_World[worldIndex(21, 39)]);
    EXPECT_EQ(39, g_SurfaceHeight[20]);
    // A cell no block row describes (found by fuzzing the game's hooks) arrives as air:
    // every reader of the grid indexes the block rows by it.
    front[5] = uint8_t(BLOCK_COUNT);
    wall[128 + 7] = 0xFF;
    onLanChunkSlice(30, 2, front, wall);
    EXPECT_EQ(0, g_World[worldIndex(30, 5)]);
    EXPECT_EQ(0, g_WallWorld[worldIndex(31, 7)]);
    EXPECT_EQ(1, g_World[worldIndex(30, 6)]);
}

TEST_F(LanGameTest, HitsOnTheLocalPlayerFollowTheArmourRule) {
    g_HostActive = 1; // the local player is player 0
    struct Case {
        float damage;
        float healthLost;
    } cases[] = {{0.4f, 1.0f}, {0.0f, 0.0f}, {10.0f, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        g_Player.health = 100.0f;
        g_Player.hurtCooldown = 0.0f;
        onLanPlayerHit(3, 0, c.damage, 4.0f, 2.0f);
        EXPECT_FLOAT_EQ(100.0f - c.healthLost, g_Player.health);
        EXPECT_FLOAT_EQ(4.0f, g_Player.vx); // knockback and cooldown even for a hit of 0
        EXPECT_FLOAT_EQ(2.0f, g_Player.vy);
        EXPECT_FLOAT_EQ(0.65f, g_Player.hurtCooldown);
    }
    // Another player's hit shows its raw damage above that player; an absent one shows nothing.
    clearEffectPools();
    g_LanPlayers[4].active = 1;
    g_LanPlayers[4].state.x = 50.0f;
    g_LanPlayers[4].state.y = 60.0f;
    onLanPlayerHit(0, 4, 6.6f, 0.0f, 0.0f);
    onLanPlayerHit(0, 5, 6.6f, 0.0f, 0.0f);
    int shown = 0;
    for (const FloatingText& t : g_FloatingTexts) {
        if (!t.active) continue;
        ++shown;
        EXPECT_EQ("-7", floatingWords(t));
        EXPECT_FLOAT_EQ(61.8f, t.y);
    }
    EXPECT_EQ(1, shown);
    g_HostActive = 0;
}

TEST_F(LanGameTest, MeleeAndArrowsStrikeOtherPlayersWhereTheyAreDrawn) {
    g_HostActive = 1;
    g_Player.x = 9.0f;
    g_Player.y = 60.0f;
    g_LanPlayers[2].active = 1;
    g_LanPlayers[2].state.x = 10.0f;
    g_LanPlayers[2].state.y = 60.0f;
    struct Case {
        bool melee;
        float x, y;
        bool struck;
    } cases[] = {
        {true, 10.84f, 62.09f, true}, // just inside the melee box's corner
        {true, 10.9f, 60.9f, false},
        {false, 10.7f, 61.8f, true},   // an arrow inside the narrower box
        {false, 10.75f, 60.9f, false}, // its edge is outside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        clearEffectPools();
        bool struck = c.melee ? strikeRemotePlayerMelee(c.x, c.y, 8.0f, 1.0f)
                              : strikeRemotePlayerArrow(c.x, c.y, 5.0f, 8.0f);
        EXPECT_EQ(c.struck, struck);
        int shown = 0;
        for (const FloatingText& t : g_FloatingTexts) shown += t.active && floatingWords(t) == "-8";
        EXPECT_EQ(c.struck ? 1 : 0, shown);
    }
    g_LanPlayers[2].active = 0;
    EXPECT_FALSE(strikeRemotePlayerMelee(10.0f, 61.0f, 8.0f, 1.0f)); // nobody else plays
    g_HostActive = 0;
}

// ---- The lobby's fields

TEST(LanLobbyAddress, HostAndPortAreSplitWithTheDefaultsAndABadPortIsSaid) {
    struct Case {
        const char* text;
        const char* host;
        int port;
        bool good; // false: the lobby says the port is wrong instead of joining
    } cases[] = {
        {"192.168.1.20:25570", "192.168.1.20", 25570, true},
        {"10.0.0.2", "10.0.0.2", 25565, true},
        {"10.0.0.2:0", "10.0.0.2", 25565, false},
        {"10.0.0.2:70000", "10.0.0.2", 25565, false},
        {":25570", "127.0.0.1", 25570, true},
        {"", "127.0.0.1", 25565, true},
        {"10.0.0.2:12ab", "10.0.0.2", 25565, false},
        {"10.0.0.2:", "10.0.0.2", 25565, false},
        {"10.0.0.2:+80", "10.0.0.2", 25565, false},
        {"10.0.0.2:99999999999999999999", "10.0.0.2", 25565, false},
    };
    for (const Case& c : cases) {
        char host[64];
        int port = 0;
        EXPECT_EQ(parseLanAddress(c.text, host, sizeof host, &port), c.good) << c.text;
        EXPECT_STREQ(c.host, host) << c.text;
        EXPECT_EQ(c.port, port) << c.text;
    }
}

void typeUnits(const std::u16string& units) {
    for (char16_t u : units) handleLanLobbyInput(WM_CHAR, uintptr_t(u), 0);
}

TEST(LanLobbyFields, TypingKeepsTheirLimitsAndBackspaceTakesWholeCharacters) {
    g_LanPlayerNickFocused = 1;
    g_LanDirectIpFocused = 0;
    g_LanPlayerNick[0] = '\0';
    typeUnits(u"Ann中");
    EXPECT_STREQ("Ann中", g_LanPlayerNick);
    handleLanLobbyInput(WM_CHAR, VK_BACK, 0);
    EXPECT_STREQ("Ann", g_LanPlayerNick); // all three bytes of the character
    typeUnits(u"\U0001F600");             // a surrogate pair is one four-byte character
    EXPECT_EQ(7u, std::strlen(g_LanPlayerNick));
    typeUnits(u"中中中中中中中中中"); // 7 + 3 x 7 = 28 bytes fit, the eighth would make 31
    EXPECT_EQ(28u, std::strlen(g_LanPlayerNick));

    g_LanPlayerNickFocused = 0;
    g_LanDirectIpFocused = 1;
    g_LanDirectIp[0] = '\0';
    typeUnits(u"1.2.3.4é:");
    EXPECT_STREQ("1.2.3.4:", g_LanDirectIp); // a non-ASCII character is ignored there
    typeUnits(std::u16string(80, u'9'));
    EXPECT_EQ(63u, std::strlen(g_LanDirectIp));

    // Tab moves the focus; Enter with no field focused is not the lobby's.
    handleLanLobbyInput(WM_KEYDOWN, VK_TAB, 0);
    EXPECT_TRUE(g_LanPlayerNickFocused);
    EXPECT_FALSE(g_LanDirectIpFocused);
    g_LanPlayerNickFocused = 0;
    EXPECT_FALSE(handleLanLobbyInput(WM_KEYDOWN, VK_RETURN, 0));
    std::strcpy(g_LanPlayerNick, "Player");
    std::strcpy(g_LanDirectIp, "127.0.0.1:25565");
}

// Six hosts heard: four rows are drawn and clickable, the fifth row's place takes no click.
TEST(LanLobbyList, OnlyTheFirstFourHostsCanBeJoined) {
    g_WindowWidth = 1280;
    g_WindowHeight = 720;
    g_DiscoveredServerCount = 0;
    for (int i = 0; i < 6; ++i) {
        LanBeacon b = {uint16_t(21000 + i), "W", "H", 1, 8}; // nothing listens there: the join is refused
        noteLanBeacon(b, "127.0.0.1", platformTicks());
    }
    ASSERT_EQ(6, g_DiscoveredServerCount);
    LanLobbyLayout l = layoutLanLobby(1280, 720, 1.0f);
    auto clickAt = [](float x, float y) {
        handleLanLobbyInput(WM_LBUTTONDOWN, 0, intptr_t(int(x)) | (intptr_t(int(y)) << 16));
    };
    const MenuRect& fourth = l.joinButtons[3];
    float fifthTop = fourth.y + 44.0f; // where a fifth row's button would be
    clickAt(fourth.x + 10, fifthTop + 10);
    EXPECT_FALSE(g_ClientActive);
    clickAt(fourth.x + 10, fourth.y + 10);
    ASSERT_TRUE(g_ClientActive);
    EXPECT_EQ(21003u, g_ClientPort);
    disconnectLanClient();
    while (g_LanInitialized) shutdownLanSystem();
    g_DiscoveredServerCount = 0;
}

} // namespace

namespace {

TEST_F(LanGameTest, TheReasonALanGameEndedIsWordedInThePlayersLanguage) {
    struct Case {
        int language;
        const char* reason;
        const char* shown;
    } cases[] = {
        {LANGUAGE_CHINESE, "Connection timed out", "连接超时"},
        {LANGUAGE_GERMAN, "Host ended the session", "Der Host hat die Sitzung beendet"},
        {LANGUAGE_RUSSIAN, "Server is full (max 8 players)", "Сервер заполнен"},
        {LANGUAGE_ENGLISH, "Connection lost", "Connection lost"},
        {LANGUAGE_CHINESE, "a text no game sends", "a text no game sends"}, // shown as it came
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        g_CurrentLanguage = c.language;
        pushNoticeEvent(MSG_LAN_DROPPED, 0, 0, 0, c.reason);
        std::string banner = drainedBanner();
        EXPECT_NE(std::string::npos, banner.find(c.shown)) << banner;
    }
    g_CurrentLanguage = LANGUAGE_CHINESE;
}

} // namespace

namespace {

TEST_F(LanGameTest, APositionTheHostPutBackIsTakenOverAndALateEchoIsNot) {
    g_ClientActive = 1;
    g_ClientHandshakeComplete = 1;
    g_ClientMyId = 1;
    g_Player.isDead = 0;
    g_Player.x = 100.0f;
    g_Player.y = 70.0f;
    publishLanState(); // sent from (100, 70)
    for (int i = 1; i <= 20; ++i) {
        g_Player.x = 100.0f + 0.5f * float(i);
        publishLanState(); // walked on to (110, 70)
    }
    LanPlayerState empty = {}; // the host has no state of this game yet
    onLanOwnStateHeard(empty);
    EXPECT_FLOAT_EQ(110.0f, g_Player.x);
    LanPlayerState heard = buildLocalLanState();
    heard.x = 100.0f; // the host's copy is a second behind: only late
    onLanOwnStateHeard(heard);
    EXPECT_FLOAT_EQ(110.0f, g_Player.x);
    heard.x = 108.5f; // not sent, but within the margin of where the body is
    onLanOwnStateHeard(heard);
    EXPECT_FLOAT_EQ(110.0f, g_Player.x);
    heard.x = 60.0f; // put back where the host last allowed it
    g_Player.vx = 30.0f;
    onLanOwnStateHeard(heard);
    EXPECT_FLOAT_EQ(60.0f, g_Player.x);
    EXPECT_FLOAT_EQ(0.0f, g_Player.vx);
    g_ClientActive = 0;
    g_ClientHandshakeComplete = 0;
}

} // namespace

// replay_test.cpp — a fixed seed, a fixed key and mouse sequence at a fixed frame time, and
// mobs from the game's own generator: the same run twice leaves the same mobs. Each run
// happens in a fresh child process, as two launches of the game would (clocks such as the
// leaf decay's run across worlds within one process).
#include <cstring>

#include "app/frame.h"
#include "child_run.h"
#include "graphics/camera.h"
#include "mob_fixture.h"
#include "combat/interaction.h"
#include "player/physics.h"
#include "world/worldgen.h"

namespace {

struct RunResult {
    uint8_t mobs[sizeof(Mob) * MAX_MOBS]; // the pool's bytes as the run left them
    float playerX, playerY, health;
    int mobsSeen;
};

constexpr int KEY_D = 0x44, KEY_SPACE = 0x20;

constexpr uint32_t SEED = 4242;

RunResult playFixedRun() {
    resetWorldRecord();
    resetSessionRecord();
    resetEvents();
    g_CurWorldWidth = 256;
    gameSrand(SEED);
    generateWorld(SEED);
    spawnInitialSlimes();
    int column = g_CurWorldWidth / 2;
    resetPlayerForNewWorld(float(column), float(getSurfaceHeight(column, SEED) + 2));
    g_CamX = g_Player.x;
    g_CamY = g_Player.y;
    std::memset(g_Keys, 0, sizeof g_Keys);
    g_MouseLeft = g_MouseRight = g_MouseRightPressed = 0;
    g_WindowWidth = 1280;
    g_WindowHeight = 720;
    g_MouseScreenX = 640;
    g_MouseScreenY = 371;

    RunResult r{};
    const float dt = 1.0f / 60.0f;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        float t = frame * dt;
        g_Keys[KEY_D] = (t > 2.0f && t < 4.0f) || (t > 20.0f && t < 21.0f);
        g_Keys[KEY_SPACE] = t > 3.0f && t < 3.2f;
        g_MouseLeft = t > 5.0f && t < 35.0f; // punching whatever comes close
        advancePlayFrame(dt);
        resetEvents();
        r.mobsSeen = std::max(r.mobsSeen, countActiveMobs());
    }
    std::memcpy(r.mobs, g_Mobs, sizeof r.mobs);
    r.playerX = g_Player.x;
    r.playerY = g_Player.y;
    r.health = g_Player.health;
    return r;
}

TEST(MobReplay, TheSameRunTwiceLeavesTheSameMobs) {
    g_CurrentLanguage = 1;
    RunResult a = runInChild(playFixedRun), b = runInChild(playFixedRun);
    EXPECT_GT(a.mobsSeen, 2); // the first slimes and the spawns of the day
    EXPECT_EQ(std::memcmp(a.mobs, b.mobs, sizeof a.mobs), 0);
    EXPECT_FLOAT_EQ(a.playerX, b.playerX);
    EXPECT_FLOAT_EQ(a.playerY, b.playerY);
    EXPECT_FLOAT_EQ(a.health, b.health);
    g_ClientActive = 0;
}

} // namespace

// replay_test.cpp — a fixed seed, a fixed key and mouse sequence at a fixed frame time, and
// mobs from the game's own generator: the same run twice leaves the same mobs. Each run
// happens in a fresh child process, as two launches of the game would (clocks such as the
// leaf decay's run across worlds within one process).
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "app/frame.h"
#include "graphics/camera.h"
#include "mob_fixture.h"
#include "combat/interaction.h"
#include "player/physics.h"
#include "world/worldgen.h"

namespace {

struct RunResult {
    std::vector<uint8_t> mobs;
    float playerX, playerY, health;
    int mobsSeen;
};

constexpr int KEY_D = 0x44, KEY_SPACE = 0x20;

RunResult playFixedRun(uint32_t seed) {
    g_CurWorldWidth = 256;
    gameSrand(seed);
    generateWorld(seed);
    clearEffectPools();
    initMobs();
    clearPlayerProjectiles();
    resetCombatTimers();
    resetEvents();
    clearInventory();
    g_CurrentMode = 0;
    g_WorldCheatsEnabled = 0;
    g_WorldTime = 1.0f / 3.0f;
    spawnInitialSlimes();
    int column = g_CurWorldWidth / 2;
    resetPlayerForNewWorld(float(column), float(getSurfaceHeight(column, seed) + 2));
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
    r.mobs.assign(reinterpret_cast<const uint8_t*>(g_Mobs),
                  reinterpret_cast<const uint8_t*>(g_Mobs) + sizeof g_Mobs);
    r.playerX = g_Player.x;
    r.playerY = g_Player.y;
    r.health = g_Player.health;
    return r;
}

// The run in a child process; its result comes back through a pipe.
RunResult playInChild(uint32_t seed) {
    int fds[2];
    RunResult r{};
    if (pipe(fds) != 0) return r;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        RunResult c = playFixedRun(seed);
        float tail[3] = {c.playerX, c.playerY, c.health};
        int seen = c.mobsSeen;
        bool ok = write(fds[1], c.mobs.data(), c.mobs.size()) == ssize_t(c.mobs.size()) &&
                  write(fds[1], tail, sizeof tail) == ssize_t(sizeof tail) &&
                  write(fds[1], &seen, sizeof seen) == ssize_t(sizeof seen);
        _exit(ok ? 0 : 1);
    }
    close(fds[1]);
    r.mobs.resize(sizeof g_Mobs);
    float tail[3] = {};
    size_t got = 0;
    while (got < r.mobs.size()) {
        ssize_t n = read(fds[0], r.mobs.data() + got, r.mobs.size() - got);
        if (n <= 0) break;
        got += size_t(n);
    }
    bool ok = got == r.mobs.size() && read(fds[0], tail, sizeof tail) == ssize_t(sizeof tail) &&
              read(fds[0], &r.mobsSeen, sizeof r.mobsSeen) == ssize_t(sizeof r.mobsSeen);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(ok && WIFEXITED(status) && WEXITSTATUS(status) == 0);
    r.playerX = tail[0];
    r.playerY = tail[1];
    r.health = tail[2];
    return r;
}

TEST(MobReplay, TheSameRunTwiceLeavesTheSameMobs) {
    g_CurrentLanguage = 1;
    RunResult a = playInChild(4242), b = playInChild(4242);
    EXPECT_GT(a.mobsSeen, 2); // the first slimes and the spawns of the day
    EXPECT_EQ(a.mobs, b.mobs);
    EXPECT_FLOAT_EQ(a.playerX, b.playerX);
    EXPECT_FLOAT_EQ(a.playerY, b.playerY);
    EXPECT_FLOAT_EQ(a.health, b.health);
    g_ClientActive = 0;
}

} // namespace

// lan_bot.cpp — a game with no window for the bridged-network test: the game's own
// simulation step, LAN client and discovery, driven by a scripted player instead of a
// person. It finds a host by its broadcast beacon, joins it, plays (builds with dirt and
// mines it back, walks, hops, chats) for a given time, then stands still until the world is
// quiet and prints the world's fingerprint. Lines on standard output:
//   "found HOST at ADDRESS:PORT after N ms", "connected after N ms" (the TCP handshake),
//   "joined in N ms" (from the connection to the last column of the world: hello, welcome
//   and world), "chat NAME: TEXT", "edits N", "fingerprint XXXXXXXX", or
//   "disconnected: REASON" (exit 1).
// Usage: quarrion-lan-bot play NAME SECONDS [OFFSET]   (OFFSET: columns to walk first)
//        quarrion-lan-bot make-world DATA_DIR    (slot 1: a new survival world of 512 columns)
#include "core/app_state.h"
#include "core/events.h"
#include "items/inventory.h"
#include "net/lan_client.h"
#include "net/lan_game.h"
#include "net/lan_session.h"
#include "persistence/save_io.h"
#include "persistence/save_slots.h"
#include "persistence/session.h"
#include "platform/platform.h"
#include "player/command.h"
#include "player/player.h"
#include "step/world_step.h"
#include "world/blocks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

constexpr float FRAME = 1.0f / 60.0f;

uint32_t s_Start = 0;     // connecting began
uint32_t s_Connected = 0; // the connection was made and the hello sent
int s_Columns = 0;
uint8_t s_Seen[MAX_WORLD_WIDTH];
uint32_t s_JoinMs = 0;
LanSliceHook s_GameSlice = nullptr;

uint32_t now() {
    return platformTicks();
}

// The game's own slice hook, with the arrival of the last column timed.
void countSlice(int first, int count, const uint8_t* front, const uint8_t* wall) {
    s_GameSlice(first, count, front, wall);
    for (int c = first; c < first + count && c < MAX_WORLD_WIDTH; ++c) {
        if (c < 0 || s_Seen[c]) continue;
        s_Seen[c] = 1;
        if (++s_Columns == g_CurWorldWidth) {
            s_JoinMs = now() - s_Connected;
            std::printf("joined in %u ms\n", unsigned(s_JoinMs));
        }
    }
}

void printChat(const char* name, const char* text) {
    std::printf("chat %s: %s\n", name, text);
}

// One frame of the game: the step with the bot's command, then the events drained as
// the window's drain would (nothing here shows them).
void frame(const PlayerCommand& command) {
    advanceWorld(FRAME, &command);
    GameEvent e;
    while (popEvent(&e)) {
    }
    std::fflush(stdout);
    platformSleep(uint32_t(FRAME * 1000.0f));
}

bool stillJoined() {
    if (isLanClientJoined()) return true;
    std::printf("disconnected: %s\n", g_ClientLastDropReason[0] ? g_ClientLastDropReason : "(no reason)");
    return false;
}

// The hotbar slot holding `block`, or -1.
int hotbarSlotHolding(int block) {
    for (int i = 0; i < HOTBAR_SLOTS; ++i)
        if (!isSlotEmpty(g_Hotbar[i]) && g_Hotbar[i].id == block) return i;
    return -1;
}

PlayerCommand idle() {
    PlayerCommand c = {};
    c.aimX = c.aimY = NAN;
    return c;
}

// Six-second rounds on the ground two or three columns ahead: two rounds of three put a
// dirt block on it and mine the block again (it comes back to the bag); the third mines the
// ground cell itself and puts a plank in its place, so the world keeps a mark (grass would
// grow back over dirt) and the path stays as it was. Then half a second of walking with a hop; the
// walk turns every round, so the player stays near where it began.
struct Script {
    int round = -1;
    int dir = 1;
    int cellX = -1, cellY = -1; // the cell this round works on
    bool digFirst = false;      // mine it, then fill it (else fill it, then mine it)
    int edits = 0;
    int cellBefore = -1;
};

// The empty cell on solid ground two or three columns ahead, from one row above the feet
// (a step up) to three below (a slope down); false when there is none.
bool findGround(int dir, int* x, int* y) {
    int feet = int(std::floor(g_Player.y));
    for (int ahead = 2; ahead <= 3; ++ahead) {
        int cx = int(std::floor(g_Player.x)) + ahead * dir;
        for (int cy = feet + 1; cy >= feet - 3; --cy)
            if (isInsideWorld(cx, cy - 1) && getFrontBlock(cx, cy) == 0 && getFrontBlock(cx, cy - 1) != 0) {
                *x = cx;
                *y = cy;
                return true;
            }
    }
    return false;
}

void startRound(Script& s, int round) {
    s.round = round;
    s.dir = round % 2 ? -1 : 1;
    s.digFirst = round % 3 == 2;
    s.cellX = s.cellY = -1;
    int x, y;
    if (findGround(s.dir, &x, &y)) {
        s.cellX = x;
        s.cellY = s.digFirst ? y - 1 : y;
    }
    s.cellBefore = s.cellX >= 0 ? getFrontBlock(s.cellX, s.cellY) : -1;
}

PlayerCommand aimedAt(const Script& s) {
    PlayerCommand c = idle();
    c.aimX = float(s.cellX) + 0.5f;
    c.aimY = float(s.cellY) + 0.5f;
    return c;
}

PlayerCommand scriptedCommand(Script& s, float t) {
    int round = int(t / 6.0f);
    float phase = t - 6.0f * float(round);
    if (round != s.round) startRound(s, round);
    PlayerCommand c = idle();
    if (g_Player.isDead) {
        c.respawn = phase > 3.0f ? 1 : 0;
        return c;
    }
    int cell = s.cellX >= 0 ? getFrontBlock(s.cellX, s.cellY) : -1;
    if (cell >= 0 && cell != s.cellBefore) {
        ++s.edits;
        s.cellBefore = cell;
    }
    int slot = hotbarSlotHolding(s.digFirst ? BLOCK_WOOD_PLANK : BLOCK_DIRT);
    float fillAt = s.digFirst ? 3.5f : 0.0f, mineFrom = s.digFirst ? 0.0f : 1.0f;
    if (phase >= fillAt && phase < fillAt + 1.0f && cell == 0 && slot >= 0) {
        c = aimedAt(s);
        c.slot = int8_t(slot);
        c.usePressed = c.useHeld = phase < fillAt + 0.1f ? 1 : 0;
    } else if (phase >= mineFrom && phase < mineFrom + 3.4f && cell > 0) {
        c = aimedAt(s);
        c.mineHeld = 1;
    } else if (phase >= 5.0f && phase < 5.5f) {
        (s.dir > 0 ? c.moveRight : c.moveLeft) = 1;
        c.up = phase < 5.2f ? 1 : 0;
    }
    return c;
}

// Walks (hopping over steps) to `offset` columns from where the game placed the player, so
// that two games do not play on each other's cells; at most 15 s.
bool walkHome(float offset) {
    float home = g_Player.x + offset;
    for (uint32_t start = now(); now() - start < 15000u && std::fabs(g_Player.x - home) > 0.5f;) {
        PlayerCommand c = idle();
        (g_Player.x < home ? c.moveRight : c.moveLeft) = 1;
        c.up = (now() - start) % 600u < 150u ? 1 : 0;
        frame(c);
        if (!stillJoined()) return false;
    }
    std::printf("home at column %.0f\n", double(g_Player.x));
    return true;
}

int play(const char* name, float seconds, float offset) {
    startScratchWorld("LAN Client");
    g_CurrentState = STATE_PLAYING;
    g_Hotbar[1] = {BLOCK_DIRT, 32, 0, 0}; // what it builds with; what it mines comes back
    g_Hotbar[2] = {BLOCK_WOOD_PLANK, 64, 0, 0};
    installLanGameHooks();
    s_GameSlice = g_ChunkSliceCallback;
    g_ChunkSliceCallback = countSlice;
    g_LanChatCallback = printChat;
    if (!initLanSystem()) {
        std::printf("disconnected: no network\n");
        return 1;
    }
    // Discovery: the beacon, broadcast by the host once a second, names it.
    uint32_t looking = now();
    while (g_DiscoveredServerCount == 0) {
        if (now() - looking > 10000u) {
            std::printf("disconnected: no host heard within 10 s\n");
            return 1;
        }
        pollLanDiscovery();
        platformSleep(10);
    }
    const LanDiscoveredServer host = g_DiscoveredServers[0];
    std::printf("found %s at %s:%u after %u ms\n", host.hostName, host.ip, unsigned(host.port),
                unsigned(now() - looking));
    s_Start = now();
    if (!startLanClient(host.ip, int(host.port), name)) {
        std::printf("disconnected: cannot connect\n");
        return 1;
    }
    while (s_Columns < g_CurWorldWidth || !isLanClientJoined()) {
        frame(idle());
        if (g_ClientConnected && !s_Connected) {
            s_Connected = now();
            std::printf("connected after %u ms\n", unsigned(s_Connected - s_Start));
        }
        if (g_ClientHandshakeComplete && !stillJoined()) return 1;
        if (!g_ClientActive) {
            std::printf("disconnected: %s\n", g_ClientLastDropReason);
            return 1;
        }
        if (now() - s_Start > 20000u) {
            std::printf("disconnected: the world did not arrive within 20 s\n");
            return 1;
        }
    }
    if (!walkHome(offset)) return 1;
    Script script;
    uint32_t began = now();
    int chats = 0;
    for (float t = 0.0f; t < seconds; t = float(now() - began) / 1000.0f) {
        frame(scriptedCommand(script, t));
        if (!stillJoined()) return 1;
        if (t > 20.0f * float(chats + 1)) {
            char line[64];
            std::snprintf(line, sizeof line, "line %d from %s", ++chats, name);
            sendLanChatLine(line);
        }
    }
    std::printf("edits %d\n", script.edits);
    // Quiet: the last requests and their echoes cross the slow link; then the world is read.
    for (uint32_t quiet = now(); now() - quiet < 5000u;) {
        frame(idle());
        if (!stillJoined()) return 1;
    }
    std::printf("fingerprint %08x\n", unsigned(lanWorldFingerprint()));
    std::fflush(stdout);
    while (g_LanInitialized) shutdownLanSystem();
    return 0;
}

int makeWorld(const char* dataDir) {
    if (chdir(dataDir) != 0) {
        std::fprintf(stderr, "no folder %s\n", dataDir);
        return 2;
    }
    initSaveSystem();
    startNewWorld(0, "Bridged Realm", 0, 2027, 1);
    return fileExists("saves/world_slot_0.bin") ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "play") == 0)
        return play(argv[2], float(std::atof(argv[3])), argc == 5 ? float(std::atof(argv[4])) : 0.0f);
    if (argc == 3 && std::strcmp(argv[1], "make-world") == 0) return makeWorld(argv[2]);
    std::fprintf(stderr, "usage: %s play NAME SECONDS [OFFSET] | make-world DATA_DIR\n", argv[0]);
    return 2;
}

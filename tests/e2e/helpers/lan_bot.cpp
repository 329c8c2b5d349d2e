// lan_bot.cpp — a game with no window for the bridged-network test: the game's own
// simulation step, LAN client and discovery, driven by a scripted player instead of a
// person. It finds a host by its broadcast beacon, joins it, plays (walks, jumps, mines and
// puts back the ground, chats) for a given time, then stands still until the world is
// quiet and prints the world's fingerprint. Lines on standard output:
//   "found HOST at ADDRESS:PORT after N ms", "joined in N ms", "chat NAME: TEXT",
//   "edits N", "fingerprint XXXXXXXX", or "disconnected: REASON" (exit 1).
// Usage: quarrion-lan-bot play NAME SECONDS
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

uint32_t s_Start = 0;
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
            s_JoinMs = now() - s_Start;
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

int hotbarSlotHoldingBlock() {
    for (int i = 0; i < HOTBAR_SLOTS; ++i) {
        const InventorySlot& s = g_Hotbar[i];
        if (!isSlotEmpty(s) && s.id > 0 && s.id < BLOCK_COUNT && s.id != BLOCK_TORCH) return i;
    }
    return -1;
}

PlayerCommand idle() {
    PlayerCommand c = {};
    c.aimX = c.aimY = NAN;
    return c;
}

// Six-second rounds: mine the ground a few cells ahead (up to three seconds), put a block
// back into the hole, walk half a second with a hop; the walk turns every round.
struct Script {
    int round = -1;
    int dir = 1;
    int targetX = 0, targetY = 0;
    bool placed = false;
    int edits = 0;
    int cellBefore = 0;
};

PlayerCommand scriptedCommand(Script& s, float t) {
    PlayerCommand c = idle();
    int round = int(t / 6.0f);
    float phase = t - 6.0f * float(round);
    if (round != s.round) {
        s.round = round;
        s.dir = round % 2 ? -1 : 1;
        // The ground two to four columns ahead: its top cell within a few rows of the feet.
        s.targetX = int(std::floor(g_Player.x)) + (2 + round % 3) * s.dir;
        s.targetY = int(std::floor(g_Player.y)) + 1;
        while (s.targetY > int(g_Player.y) - 4 && isInsideWorld(s.targetX, s.targetY) &&
               getFrontBlock(s.targetX, s.targetY) == 0)
            --s.targetY;
        s.placed = false;
        s.cellBefore = isInsideWorld(s.targetX, s.targetY) ? getFrontBlock(s.targetX, s.targetY) : -1;
    }
    if (g_Player.isDead) {
        c.respawn = phase > 3.0f ? 1 : 0;
        return c;
    }
    bool inside = isInsideWorld(s.targetX, s.targetY);
    int cell = inside ? getFrontBlock(s.targetX, s.targetY) : -1;
    if (phase < 3.0f && inside && cell != 0) {
        c.mineHeld = 1;
        c.aimX = float(s.targetX) + 0.5f;
        c.aimY = float(s.targetY) + 0.5f;
    } else if (phase < 4.0f && inside && cell == 0 && !s.placed) {
        int slot = hotbarSlotHoldingBlock();
        if (slot >= 0) {
            c.slot = int8_t(slot);
            c.usePressed = c.useHeld = 1;
            c.aimX = float(s.targetX) + 0.5f;
            c.aimY = float(s.targetY) + 0.5f;
        }
        s.placed = true;
    } else if (phase >= 5.0f && phase < 5.5f) {
        (s.dir > 0 ? c.moveRight : c.moveLeft) = 1;
        c.up = phase < 5.2f ? 1 : 0;
    }
    if (cell != s.cellBefore && s.cellBefore >= 0) {
        ++s.edits;
        s.cellBefore = cell;
    }
    return c;
}

int play(const char* name, float seconds) {
    startScratchWorld("LAN Client");
    g_CurrentState = STATE_PLAYING;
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
    if (argc == 4 && std::strcmp(argv[1], "play") == 0) return play(argv[2], float(std::atof(argv[3])));
    if (argc == 3 && std::strcmp(argv[1], "make-world") == 0) return makeWorld(argv[2]);
    std::fprintf(stderr, "usage: %s play NAME SECONDS | make-world DATA_DIR\n", argv[0]);
    return 2;
}

// lan_game_fuzz.h — shared set-up of the fuzz targets that run the game's own LAN handlers
// (lan_game.cpp, the mob mirror, the player table): a small generated world with a few mobs
// and the player standing in it, put back whole before every input, and the checks every
// input must leave true of the world, the mobs, the player and the events.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "core/events.h"
#include "mobs/mobs.h"
#include "net/lan_game.h"
#include "net/lan_session.h"
#include "player/health.h"
#include "player/player.h"
#include "state/records.h"
#include "world/blocks.h"
#include "world/upkeep.h"
#include "world/worldgen.h"

// The world of the first input, grown once; every later input starts from a copy of it.
inline void prepareGameWorld() {
    static WorldState* s_World = nullptr;
    static SessionState* s_Session = nullptr;
    if (!s_World) {
        resetWorldRecord();
        resetSessionRecord();
        g_CurWorldWidth = 256;
        generateWorld(7);
        resetPlayerAtProgramStart(128.0f, float(getSurfaceHeight(128, 7) + 1));
        for (int kind : {int(MOB_SLIME), int(MOB_ZOMBIE), int(MOB_ZOMBIE) + 1, int(MOB_KIND_COUNT) - 1})
            spawnMob(120.0f + 3.0f * float(kind), float(getSurfaceHeight(120 + 3 * kind, 7) + 1), kind);
        installLanGameHooks();
        s_World = new WorldState(g_WorldState);
        s_Session = new SessionState(g_SessionState);
    }
    g_WorldState = *s_World;
    g_SessionState = *s_Session;
    resetEvents();
    clearLanPlayerTable();
    g_ChatHistoryCount = 0;
}

inline bool finite(float v) {
    return std::isfinite(v);
}

inline bool terminated(const char* text, size_t size) {
    return std::memchr(text, 0, size) != nullptr;
}

// Every cell of both grids holds a block the rows describe (the scan is the oracle, not
// the code under test: it runs without the sanitizers' checks on each byte).
__attribute__((no_sanitize("address", "undefined"))) inline bool gridsHoldOnlyBlocks() {
    uint8_t highest = 0;
    for (int i = 0; i < WORLD_CELLS; ++i) highest = std::max(highest, std::max(g_World[i], g_WallWorld[i]));
    return highest < BLOCK_COUNT;
}

// What no peer may break, whatever it sent.
inline void checkGameInvariants() {
    if (g_CurWorldWidth != 256 && g_CurWorldWidth != 512 && g_CurWorldWidth != 1024) std::abort();
    if (!gridsHoldOnlyBlocks()) std::abort();
    if (g_ModifiedBlockCount < 0 || g_ModifiedBlockCount > MAX_BLOCK_DELTAS) std::abort();
    for (const Mob& m : g_Mobs) {
        if (!m.active) continue;
        if (m.kind < 0 || m.kind >= MOB_KIND_COUNT || !finite(m.x) || !finite(m.y) || !finite(m.vx) ||
            !finite(m.vy) || !finite(m.health) || !finite(m.animTimer) || !(m.width > 0.0f) ||
            !(m.height > 0.0f))
            std::abort();
    }
    const Player& p = g_Player;
    if (!finite(p.x) || !finite(p.y) || !finite(p.vx) || !finite(p.vy) || !finite(p.health)) std::abort();
    for (const LanPlayerEntry& e : g_LanPlayers)
        if (e.id >= LAN_MAX_PLAYERS || !terminated(e.name, sizeof e.name)) std::abort();
    for (int i = 0; i < g_ChatHistoryCount; ++i)
        if (!terminated(g_ChatHistory[i].name, LAN_NAME_SIZE) ||
            !terminated(g_ChatHistory[i].text, LAN_CHAT_TEXT_SIZE))
            std::abort();
    GameEvent e;
    while (popEvent(&e))
        if (!terminated(e.text, sizeof e.text)) std::abort();
}

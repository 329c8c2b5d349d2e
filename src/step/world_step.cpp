// world_step.cpp — the one simulation step in its written order, the one-key actions the
// command carries, and the simulation side of the events (the LAN sender).
#include "step/world_step.h"

#include <cmath>

#include "core/app_state.h"
#include "core/events.h"
#include "core/key_bindings.h"
#include "core/sound_ids.h"
#include "environment/clock_weather.h"
#include "combat/weapons.h"
#include "mobs/mob_combat.h"
#include "mobs/mobs.h"
#include "net/lan_client.h"
#include "net/lan_game.h"
#include "net/lan_mobs.h"
#include "net/lan_session.h"
#include "platform/platform.h"
#include "player/command.h"
#include "player/health.h"
#include "combat/interaction.h"
#include "player/physics.h"
#include "player/player.h"
#include "progress/achievements.h"
#include "world/effects.h"
#include "world/explored.h"
#include "world/upkeep.h"
#include "world/worldgen.h"

namespace {

// ---- One-key actions ---------------------------------------------------------------------

void returnToSurfaceOrRefuse() {
    if (g_CurrentMode == 1) {
        int column = int(std::floor(g_Player.x));
        g_Player.y = float(getSurfaceHeight(column, g_Seed) + 3);
        g_Player.vx = g_Player.vy = 0.0f;
        g_Player.fallPeakY = g_Player.y;
        pushNoticeEvent(MSG_SURFACE_REACHED);
    } else {
        pushNoticeEvent(MSG_SURFACE_REFUSED);
    }
}

void stepWeatherByHand() {
    cycleWeather();
    pushNoticeEvent(MSG_WEATHER_CHANGED, g_CurrentWeather, g_BoundKeys[ACTION_NEXT_WEATHER]);
    pushSoundEvent(SOUND_CLICK);
}

// ---- The steps ---------------------------------------------------------------------------

void advanceLocalPlayer(float dt, const PlayerCommand& command) {
    applyOneKeyActions(command);
    updatePhysics(dt, command);
    tutorialCheckMovement(); // what the move just did counts for the quest and the deeds
    checkFrameAchievements();
    updateExploredArea(g_Player.x, g_Player.y); // the map reveals what the player came near
    updateInteraction(dt, command);
}

// Nobody plays the host's own body: it stands where it was saved and takes no harm.
void holdHostBody() {
    g_Player.hurtCooldown = 1.0f;
}

void advanceEffectPools(float dt, bool localPlayer) {
    updateFloatingTexts(dt);
    updateParticles(dt);
    // A dead body draws nothing in: what death scattered stays on the ground; nor does a
    // body nobody plays.
    bool magnet = localPlayer && !g_Player.isDead;
    updateDroppedItems(dt, magnet ? pullTowardPlayer : nullptr);
}

// A LAN client's mobs are the host's: the syncs move them, nothing is computed here.
void advanceMobPool(float dt) {
    if (g_ClientActive) {
        updateMobMirror(dt, g_Player.x, g_Player.y);
        settleStruckMirrorMobs(platformTicks());
    } else
        updateMobs(dt, g_Player.x, g_Player.y);
}

} // namespace

void handOutWorldEvents() {
    GameEvent e;
    while (nextUnseenEvent(&e)) {
        hearProgressEvent(e);
        if (e.type == EVENT_CELL_CHANGED && e.d == 0)
            sendLanBlockModify(e.b, e.c, e.a); // only front cells go to the peers
        else if (e.type == EVENT_MOB_STRUCK)
            sendLanMobAttack(e.a, e.x, e.y);
    }
}

void applyOneKeyActions(const PlayerCommand& command) {
    if (command.nextWeather) stepWeatherByHand();
    if (command.respawn) {
        if (g_Player.isDead)
            respawnPlayer();
        else
            returnToSurfaceOrRefuse();
    }
}

void advanceWorld(float dt, const PlayerCommand* command) {
    g_MobPoolMirrored = g_ClientActive ? 1 : 0; // blows and blasts on a host's mobs go to the host
    updateLanNetwork(dt);
    if (command)
        advanceLocalPlayer(dt, *command);
    else
        holdHostBody();
    advanceWorldClock(dt);
    advanceEffectPools(dt, command != nullptr);
    advanceMobPool(dt);
    updateLeafDecay(dt, g_Player.x, g_Player.y);
    updatePlayerArrows(dt);
    updateStickyBombs(dt);
    if (command) updateHunger(dt);
    float viewX = g_Player.x, viewY = g_Player.y + 1.2f; // where a view rests on the body
    if (command && std::isfinite(command->viewX) && std::isfinite(command->viewY))
        viewX = command->viewX, viewY = command->viewY;
    updateWeather(dt, viewX, viewY);
    publishLanState();
    handOutWorldEvents();
}

void serveLanOutsidePlay(float dt) {
    updateLanNetwork(dt);
    handOutWorldEvents();
}

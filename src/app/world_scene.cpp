// world_scene.cpp — assembles the world scene from the drawers of each subsystem, in the
// order that keeps depth and blending right: sky first with depth writes off, the lit
// world, bodies and effects, the target outline, then the weather on top.
#include "app/world_scene.h"
#include "net/lan_game.h"
#include "net/lan_session.h"
#include "platform/platform.h"

#include "environment/clock_weather.h"
#include "graphics/weather_render.h"
#include "graphics/avatar.h"
#include "graphics/camera.h"
#include "graphics/mob_models.h"
#include "graphics/sky.h"
#include "graphics/world_render.h"
#include "items/inventory.h"
#include "graphics/effects_render.h"
#include "world/effects.h"
#include "player/player.h"
#include "combat/interaction.h"
#include "ui/hud/hud.h"

static void renderLocalPlayer() {
    const InventorySlot& held = g_Hotbar[g_ActiveSlot];
    int heldId = held.count > 0 ? held.id : 0;
    int offhandId = g_OffhandSlot.count > 0 ? g_OffhandSlot.id : 0;
    renderCharacterAvatar(g_Player.x, g_Player.y, g_Player.facingRight != 0, g_Player.walkPhase,
                          g_ToolIsSwinging != 0, g_ToolSwingTimer, heldId, offhandId, g_EquippedArmor,
                          nullptr, g_Player.health, g_Player.maxHealth, true);
}

// Every other player of the LAN game, drawn 60 ms in the past from the states received.
static void renderRemotePlayers() {
    int me = localLanPlayerId();
    if (me < 0) return;
    uint32_t now = platformTicks();
    for (int i = 0; i < LAN_MAX_PLAYERS; ++i) {
        const LanPlayerEntry& e = g_LanPlayers[i];
        if (!e.active || i == me) continue;
        LanPlayerState s = getInterpolatedLanPlayerState(i, now);
        float swing = s.swinging ? float(now % 300u) / 300.0f : 0.0f;
        // The rings keep no dead flag: the newest state says whether the body lies dead.
        bool dead = e.state.dead || e.state.health <= 0.0f;
        renderCharacterAvatar(s.x, s.y, s.facing >= 0, s.walkPhase, s.swinging != 0, swing, s.heldItem, 0,
                              s.armor, e.name, s.health, s.maxHealth, false, dead ? 1.0f : 0.0f);
    }
}

void renderWorldScene() {
    applyWorldCamera();
    WorldRenderInputs world = gatherWorldRenderInputs();
    world.drawBehind = renderBackgroundParallax; // the passes draw the sky where the world leaves it seen
    renderWorldPasses(world);
    renderDroppedItems();
    renderParticles();
    renderRemotePlayers();
    renderLocalPlayer();
    if (isHudShown()) renderStickyBombGauge(g_Player.x, g_Player.y);
    renderPlayerArrows();
    renderStickyBombs();
    renderMobs(getFrameDaylight(), g_CamX, g_CamY);
    if (isHudShown()) renderTargetOutline(g_TargetX, g_TargetY, g_TargetValid != 0, g_MiningProgress);
    renderWeatherEffects(g_CamX, g_CamY);
}

// world_scene.cpp — assembles the world scene from the drawers of each subsystem, in the
// order that keeps depth and blending right: sky first with depth writes off, the lit
// world, bodies and effects, the target outline, then the weather on top.
#include "app/world_scene.h"

#include "environment/clock_weather.h"
#include "graphics/weather_render.h"
#include "graphics/avatar.h"
#include "graphics/camera.h"
#include "graphics/sky.h"
#include "graphics/world_render.h"
#include "items/inventory.h"
#include "graphics/effects_render.h"
#include "world/effects.h"
#include "player/player.h"
#include "player/interaction.h"

static void renderLocalPlayer() {
    const InventorySlot& held = g_Hotbar[g_ActiveSlot];
    int heldId = held.count > 0 ? held.id : 0;
    int offhandId = g_OffhandSlot.count > 0 ? g_OffhandSlot.id : 0;
    renderCharacterAvatar(g_Player.x, g_Player.y, g_Player.facingRight != 0, g_Player.walkPhase,
                          g_ToolIsSwinging != 0, g_ToolSwingTimer, heldId, offhandId, g_EquippedArmor, nullptr,
                          g_Player.health, g_Player.maxHealth, true);
}

void renderWorldScene() {
    applyWorldCamera();
    renderBackgroundParallax();
    renderWorldPasses(gatherWorldRenderInputs());
    renderDroppedItems();
    renderParticles();
    renderLocalPlayer();
    renderTargetOutline(g_TargetX, g_TargetY, g_TargetValid != 0, g_MiningProgress);
    renderWeatherEffects(g_CamX, g_CamY);
}

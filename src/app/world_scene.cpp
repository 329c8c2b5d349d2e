// world_scene.cpp — assembles the world scene from the drawers of each subsystem, in the
// order that keeps depth and blending right: sky first with depth writes off, the lit
// world, bodies and effects, the target outline, then the weather on top.
#include "app/world_scene.h"

#include "environment/clock_weather.h"
#include "graphics/camera.h"
#include "graphics/sky.h"
#include "graphics/world_render.h"
#include "mobs/effects.h"
#include "player/interaction.h"

void renderWorldScene() {
    applyWorldCamera();
    renderBackgroundParallax();
    renderWorldPasses(gatherWorldRenderInputs());
    renderDroppedItems();
    renderParticles();
    renderTargetOutline(g_TargetX, g_TargetY, g_TargetValid != 0, g_MiningProgress);
    renderWeatherEffects(g_CamX, g_CamY);
}

// world_scene.h — the world as drawn behind the HUD in play and pause, in its fixed order.
#pragma once

// Sky, lights, walls and blocks, dropped items, particles, the player, the target outline
// and the weather, under the perspective camera.
void renderWorldScene();

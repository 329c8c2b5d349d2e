// effects_render.h — drawing the effect pools (world/effects.h) in the world scene.
#pragma once

// Particles as flat untextured squares in the world scene.
void renderParticles();
// Every lying item in the world scene: its ground shadow, then the item hovering over it.
void renderDroppedItems();

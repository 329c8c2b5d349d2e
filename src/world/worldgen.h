// worldgen.h — world generation: the seeded lattice noise, terrain heights, and the
// layers, caves, ore veins, glow shrooms, trees and cacti of a world made from its seed.
#pragma once

#include <cstdint>

extern uint32_t& g_Seed; // seed of the world in memory, kept unchanged

// Lattice hash of k, in -1..1.
float latticeHash(uint32_t k);
// Value noise on the integer lattice with smooth-step interpolation, in -1..1.
float smoothNoise2D(float x, float y, uint32_t seed);
// Fractal 1D value noise of `octaves` octaves starting at `frequency`, in 0..1.
float fbm1D(float x, uint32_t seed, int octaves, float frequency);
// Terrain height of column x for a seed (60..116), using the current width's biomes;
// independent of what the grid holds now.
int getSurfaceHeight(int x, uint32_t seed);
// The same for a world `width` columns wide, whatever the current world is.
int getSurfaceHeightForWidth(int x, uint32_t seed, int width);

// Fills both grids and the surface heights for the current width from the seed, and
// reseeds the random stream with it. Allocates nothing.
void generateWorld(uint32_t seed);

// The depth zones by height, the one rule the HUD and the F3 overlay both name: bedrock at
// 2 and below, the underworld below 24, the caverns below 55, the subsurface below 75 and
// the surface from there up.
enum DepthZone { ZONE_BEDROCK, ZONE_UNDERWORLD, ZONE_CAVERN, ZONE_SUBSURFACE, ZONE_SURFACE };
int depthZoneOf(float y);
// The later steps of generateWorld on their own, in its order, over whatever the grid
// holds (so a caller can build a grid by hand and watch one step work on it).
void placeGlowShrooms();
void growTreesAndCacti(uint32_t seed);

// Walks `length` steps from (x, y), turning each allowed host cell into `ore`.
void spawnOreVein(int x, int y, uint8_t ore, int length);

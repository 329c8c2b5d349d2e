// sky.h — the sky behind the world: its colour by hour and weather, the sun and the moon,
// the distant mountains and the drifting clouds, each layer with its own parallax.
#pragma once

// Hour of the day 0..24 (fractional) for a clock value, made non-negative.
float skyHour(float worldTime);
// The clear colour of the sky for a clock value and a weather state.
void computeSkyColor(float worldTime, int weather, float rgb[3]);
// Colour and alpha of the cloud row for a clock value.
void computeCloudColor(float worldTime, float rgba[4]);
// Centre of the sun / the moon in world units for a clock value and camera x; false while
// that body is below the horizon.
bool computeSunPosition(float worldTime, float camX, float* x, float* y);
bool computeMoonPosition(float worldTime, float camX, float* x, float* y);

// Draws sky, sun, moon, mountains and clouds in the current model view (the camera
// transform) with depth writes off, and sets the clear colour for the next frame. Leaves
// texturing off, blending on (source alpha, one minus source alpha) and depth writes on.
void renderBackgroundParallax();

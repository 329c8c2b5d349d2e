// weather_render.h — drawing the weather (environment/clock_weather.h) in the world scene.
#pragma once

// Draws drops, splashes and the lightning flash in the world's model view (world scene).
void renderWeatherEffects(float camX, float camY);

// clock_weather.h — the world clock and the weather: time of day, the four weather states on
// their timers, the falling drops and flakes around the player's view, splashes, lightning, and the
// rain loudness the mixer plays.
#pragma once

#include <atomic>
#include <cstdint>

// ---- Clock ---------------------------------------------------------------------------------

// Time of day as a fraction: 0 midnight, 0.25 06:00, 0.5 noon, 0.75 18:00; kept in 0..1.
// Starts at 1/3 (08:00). The hour is 24 x g_WorldTime. A reference into the world record.
extern float& g_WorldTime;

// The world record's clock part. The weather is no part of it: one sky runs through the
// whole run, over the menus and every world entered.
struct WorldClock {
    float time = 1.0f / 3.0f;
};

constexpr float WORLD_DAY_SECONDS = 720.0f; // a day of play lasts twelve minutes
constexpr float MENU_DAY_SECONDS = 300.0f;  // the world behind the menus drifts faster

// Advances the clock by dt seconds of play (a day in 720 s); wraps by 1 once it reaches 1.
void advanceWorldClock(float dt);
// Advances the clock by dt seconds of menu drift (a day in 300 s); wraps once it passes 1.
void driftWorldClock(float dt);
// The integer hour 0..23 of the clock.
int getWorldHour();
// Whether the clock stands in the waking half of the day, 06:00 to 18:00 (the line the bed,
// the clock chime and the music draw).
bool isDaytime();
// Jumps the clock to the next of the four preset hours (06:00, noon, 18:00, midnight).
void cycleTimePreset();

// ---- Weather -------------------------------------------------------------------------------

enum WeatherState : int32_t {
    WEATHER_CLEAR = 0,
    WEATHER_RAIN = 1,
    WEATHER_SNOW = 2,
    WEATHER_STORM = 3,
    WEATHER_COUNT = 4,
};

// A rain drop or a snow flake.
struct WeatherDrop {
    float x, y;      // world units
    float vx, vy;    // units per second
    float size;      // 0.85 .. 1.3
    float alpha;     // 0.65 .. 0.99
    float swayPhase; // radians
    float swaySpeed; // radians per second, 2.5 .. 4.4
    uint8_t active;
};

// Where a rain drop met the ground.
struct WeatherSplash {
    float x, y;     // world units
    float vx, vy;   // units per second
    float age;      // seconds
    float lifetime; // seconds
    float alpha;    // 0.75
    uint8_t active;
};

constexpr int MAX_WEATHER_DROPS = 600;
constexpr int MAX_WEATHER_SPLASHES = 256;
constexpr float LIGHTNING_FLASH_SECONDS = 0.22f;

extern int32_t g_CurrentWeather; // WeatherState
extern float g_WeatherTimer;     // seconds until the next automatic change
extern float g_WeatherRainStrength, g_WeatherSnowStrength, g_WeatherStormStrength; // 0..1
extern float g_LightningTimer;      // seconds until the next strike (storm only)
extern float g_LightningFlashTimer; // seconds of flash left
// Loudness 0..1 of the rain noise. Written here on the main thread once per play frame and
// read by the mixer thread once per sample without a lock, hence atomic (relaxed is plenty).
extern std::atomic<float> g_WeatherRainVolume;
extern uint8_t g_WeatherInitialized;
extern WeatherDrop g_WeatherDrops[MAX_WEATHER_DROPS];
extern WeatherSplash g_WeatherSplashes[MAX_WEATHER_SPLASHES];

// One more each time lightning strikes, i.e. each time a thunder clap is due. The sound
// engine starts its thunder voice (position 0, volume 0.95, under g_AudioLock, only while
// sound is enabled) for every strike it has not yet seen.
extern uint32_t g_ThunderStartCount;

// Advances the weather by dt seconds of play: timers and state changes, rain loudness,
// lightning, and the drops and splashes around (centreX, centreY), where the player looks
// from. Nothing happens for dt <= 0.
void updateWeather(float dt, float centreX, float centreY);
// Steps by hand to the next state: Clear -> Rain -> Snow -> Storm -> Clear.
void cycleWeather();
// The English name of a weather state (the catalogue's identifier); anything unknown names as Clear.
const char* weatherNameEn(int state);
// The height a drop at (x, y) lands at: the top of the lowest solid cell other than leaves
// from the drop's row down to the column's surface, else just above the surface; 85 over a
// column outside the world.
float getWeatherGroundHeight(float x, float y);
// Sets up the weather state once (Clear, 540 s to the first change, every pool empty).
void initWeather();

// ---- Spawn light level ---------------------------------------------------------------------

// The light level 0..1 of a cell for mob spawning and shading the player: the daylight of
// the clock (dimmer under the surface) or the nearest lit light, whichever is more.
float getMobSpawnLightLevel(int x, int y);

// clock_weather.cpp — owns the world clock, the weather state machine, the drop and splash
// pools around the centre the step names, lightning and the rain loudness
// (graphics/weather_render.cpp draws).
#include "environment/clock_weather.h"
#include "core/names.h"

#include <cmath>

#include "core/random.h"
#include "world/blocks.h"
#include "world/upkeep.h"

int32_t g_CurrentWeather = WEATHER_CLEAR;
float g_WeatherTimer = 0.0f;
float g_WeatherRainStrength = 0.0f, g_WeatherSnowStrength = 0.0f, g_WeatherStormStrength = 0.0f;
float g_LightningTimer = 0.0f;
float g_LightningFlashTimer = 0.0f;
std::atomic<float> g_WeatherRainVolume{0.0f};
uint8_t g_WeatherInitialized = 0;
WeatherDrop g_WeatherDrops[MAX_WEATHER_DROPS];
WeatherSplash g_WeatherSplashes[MAX_WEATHER_SPLASHES];
uint32_t g_ThunderStartCount = 0;

// ---- Clock ---------------------------------------------------------------------------------

// A clock set from outside (a damaged save, a peer) may hold anything: a value far past the
// day would never come back by subtracting one day a frame, and one that is no number at all
// would darken the sky for good. Bring it back into the day instead.
static void keepClockInDay() {
    if (g_WorldTime >= 0.0f && g_WorldTime <= 1.0f) return;
    if (!std::isfinite(g_WorldTime)) {
        g_WorldTime = 1.0f / 3.0f;
        return;
    }
    g_WorldTime -= std::floor(g_WorldTime);
}

void advanceWorldClock(float dt) {
    g_WorldTime += dt / WORLD_DAY_SECONDS;
    if (g_WorldTime >= 1.0f) g_WorldTime -= 1.0f;
    keepClockInDay();
}

void driftWorldClock(float dt) {
    g_WorldTime += dt / MENU_DAY_SECONDS;
    if (g_WorldTime > 1.0f) g_WorldTime -= 1.0f;
    keepClockInDay();
}

int getWorldHour() {
    // A clock restored from a save or a host may sit at exactly 1 or outside 0..1; the hour
    // still comes out 0..23, and 0 for a clock that is no number.
    float hours = std::fmod(24.0f * g_WorldTime, 24.0f);
    if (hours < 0.0f) hours += 24.0f;
    if (!(hours >= 0.0f && hours < 24.0f)) return 0;
    return int(hours);
}

bool isDaytime() {
    int hour = getWorldHour();
    return hour >= 6 && hour < 18;
}

// The four presets, each reached from the six hours before it.
struct TimePreset {
    int firstHour, lastHour; // inclusive range of hours that jump to this preset
    float time;
};
static const TimePreset g_TimePresets[] = {
    {4, 9, 0.5f},    // noon
    {10, 15, 0.75f}, // 18:00
    {16, 21, 0.0f},  // midnight
};

void cycleTimePreset() {
    int hour = getWorldHour();
    g_WorldTime = 0.25f; // from 22:00 through 03:00 the next preset is 06:00
    for (const TimePreset& preset : g_TimePresets)
        if (hour >= preset.firstHour && hour <= preset.lastHour) g_WorldTime = preset.time;
}

// ---- Weather states ------------------------------------------------------------------------

struct WeatherDef {
    const char* nameEn;         // the catalogue's identifier of the name
    float rain, snow, storm;    // strengths while the state lasts
    int timerBase, timerSpread; // entered with timerBase + rand() % timerSpread seconds
};
static const WeatherDef g_WeatherDefs[WEATHER_COUNT] = {
    {N_("Clear"), 0.0f, 0.0f, 0.0f, 480, 420},
    {N_("Rain"), 1.0f, 0.0f, 0.0f, 120, 120},
    {N_("Snow"), 0.0f, 1.0f, 0.0f, 120, 120},
    {N_("Storm"), 1.0f, 0.0f, 1.0f, 120, 120},
};

static const WeatherDef& weatherDef(int state) {
    return g_WeatherDefs[(state >= 0 && state < WEATHER_COUNT) ? state : WEATHER_CLEAR];
}

const char* weatherNameEn(int state) {
    return weatherDef(state).nameEn;
}

void initWeather() {
    if (g_WeatherInitialized) return;
    g_CurrentWeather = WEATHER_CLEAR;
    g_WeatherTimer = 540.0f;
    g_WeatherRainStrength = g_WeatherSnowStrength = g_WeatherStormStrength = 0.0f;
    g_LightningTimer = 14.0f;
    g_LightningFlashTimer = 0.0f;
    for (WeatherDrop& drop : g_WeatherDrops) drop.active = 0;
    for (WeatherSplash& splash : g_WeatherSplashes) splash.active = 0;
    g_WeatherInitialized = 1;
}

// Enters a state: its strengths apply at once, and its timers start over.
static void enterWeather(int state) {
    const WeatherDef& def = weatherDef(state);
    g_CurrentWeather = state;
    g_WeatherRainStrength = def.rain;
    g_WeatherSnowStrength = def.snow;
    g_WeatherStormStrength = def.storm;
    g_WeatherTimer = float(def.timerBase + gameRand() % def.timerSpread);
    if (state == WEATHER_STORM) g_LightningTimer = float(8 + gameRand() % 12);
}

void cycleWeather() {
    initWeather();
    // A state from nowhere known (a bad value written from outside) counts as Clear.
    int state =
        (g_CurrentWeather >= 0 && g_CurrentWeather < WEATHER_COUNT) ? g_CurrentWeather : WEATHER_CLEAR;
    enterWeather((state + 1) % WEATHER_COUNT);
}

// ---- Drops and splashes --------------------------------------------------------------------

// Leaves let rain through. Past either edge of the world the ground is the renderer's
// outside surface, 85.
float getWeatherGroundHeight(float x, float y) {
    if (!(x >= 0.0f) || x >= float(g_CurWorldWidth) || x >= float(MAX_WORLD_WIDTH)) return 85.0f;
    int column = int(x);
    int surface = g_SurfaceHeight[column];
    float top = std::floor(y);
    int highest = top < 0.0f ? -1 : (top < float(WORLD_HEIGHT - 1) ? int(top) : WORLD_HEIGHT - 1);
    // Scanning upward from the surface meets the lowest cell first.
    for (int row = surface > 0 ? surface : 0; row <= highest; row++) {
        uint8_t id = g_World[worldIndex(column, row)];
        if (id != BLOCK_LEAVES && id < BLOCK_COUNT && g_BlockDefs[id].solid) return float(row + 1);
    }
    return float(surface + 1);
}

// The point the drops fall around this frame, as the step passed it (the player's view).
static float s_DropCentreX, s_DropCentreY;

// A position above the view for a drop to fall again from.
static void respawnDropAbove(WeatherDrop& drop, float left, int spread) {
    drop.y = s_DropCentreY + 15.0f + float(gameRand() % 40) * 0.1f;
    drop.x = s_DropCentreX + left + float(gameRand() % spread) * 0.1f;
}

static void startSplash(float x, float ground) {
    for (WeatherSplash& splash : g_WeatherSplashes) {
        if (splash.active) continue;
        splash.x = x + float(gameRand() % 20 - 10) * 0.02f;
        splash.y = ground + 0.05f;
        splash.vx = float(gameRand() % 40 - 20) * 0.12f;
        splash.vy = 2.2f + float(gameRand() % 30) * 0.1f;
        splash.age = 0.0f;
        splash.lifetime = 0.16f + float(gameRand() % 10) * 0.012f;
        splash.alpha = 0.75f;
        splash.active = 1;
        return;
    }
}

// How many drops the current strengths keep falling.
static int dropBudget() {
    if (g_WeatherStormStrength > 0.3f) return int(g_WeatherStormStrength * 480.0f);
    if (g_WeatherRainStrength > 0.05f) return int(g_WeatherRainStrength * 240.0f);
    if (g_WeatherSnowStrength > 0.05f) return int(g_WeatherSnowStrength * 220.0f);
    return 0;
}

// Tops the pool up toward the budget; returns how many drops are active afterwards. The
// budget is held against every active drop in the pool, not only those met so far: the
// pool has holes wherever a drop retired, and counting as we walk would refill the holes
// in front while the drops behind still fall, overshooting the budget by half in snow.
static int spawnDrops(int budget) {
    int active = 0;
    for (const WeatherDrop& drop : g_WeatherDrops) active += drop.active;
    for (WeatherDrop& drop : g_WeatherDrops) {
        if (drop.active || active >= budget) continue;
        if (gameRand() % 100 >= 55) continue;
        drop.x = s_DropCentreX - 26.0f + float(gameRand() % 520) * 0.1f;
        drop.y = s_DropCentreY + 14.0f + float(gameRand() % 60) * 0.1f;
        drop.swayPhase = float(gameRand() % 628) * 0.01f;
        drop.swaySpeed = 2.5f + float(gameRand() % 20) * 0.1f;
        drop.size = 0.85f + float(gameRand() % 10) * 0.05f;
        drop.alpha = 0.65f + float(gameRand() % 35) * 0.01f;
        drop.vx = drop.vy = 0.0f;
        drop.active = 1;
        active++;
    }
    return active;
}

// A drop that came down goes back above the view, unless the pool holds more than the
// budget: then it retires, so a weaker shower thins out as its drops land.
static void recycleDrop(WeatherDrop& drop, float left, int& active, int budget) {
    respawnDropAbove(drop, left, 520);
    if (active > budget) {
        drop.active = 0;
        active--;
    }
}

static void moveDrops(float dt, int active, int budget) {
    bool snowing = g_WeatherSnowStrength > g_WeatherRainStrength;
    float rainVx = -6.5f - 7.5f * g_WeatherStormStrength;
    float rainVy = -32.0f - 10.0f * g_WeatherStormStrength;
    for (WeatherDrop& drop : g_WeatherDrops) {
        if (!drop.active) continue;
        if (snowing) {
            drop.swayPhase += drop.swaySpeed * dt;
            drop.vx = std::sin(drop.swayPhase) * 1.6f - 0.8f;
            drop.vy = -3.4f;
            drop.x += drop.vx * dt;
            drop.y += drop.vy * dt;
            if (drop.y <= getWeatherGroundHeight(drop.x, drop.y) || drop.y < s_DropCentreY - 18.0f)
                recycleDrop(drop, -26.0f, active, budget);
            continue;
        }
        drop.vx = rainVx;
        drop.vy = rainVy;
        drop.x += drop.vx * dt;
        drop.y += drop.vy * dt;
        float ground = getWeatherGroundHeight(drop.x, drop.y);
        if (drop.y <= ground) {
            startSplash(drop.x, ground);
            startSplash(drop.x, ground);
            recycleDrop(drop, -24.0f, active, budget);
            if (!drop.active) continue;
        }
        if (drop.y < s_DropCentreY - 18.0f || drop.x < s_DropCentreX - 32.0f)
            respawnDropAbove(drop, -20.0f, 480);
    }
}

static void moveSplashes(float dt) {
    for (WeatherSplash& splash : g_WeatherSplashes) {
        if (!splash.active) continue;
        splash.x += splash.vx * dt;
        splash.y += splash.vy * dt;
        splash.vy -= 18.0f * dt;
        splash.age += dt;
        if (splash.age >= splash.lifetime) splash.active = 0;
    }
}

// ---- The weather step ----------------------------------------------------------------------

// Strengths ease toward the targets of the state. Every change already sets them to the
// targets, so a change is instant (nothing is drawn or heard a frame after the sky clears);
// the easing only pulls back a strength that something else has moved.
static void easeStrengths(float dt) {
    const WeatherDef& def = weatherDef(g_CurrentWeather);
    float k = 1.2f * (dt < 0.1f ? dt : 0.1f);
    g_WeatherRainStrength += (def.rain - g_WeatherRainStrength) * k;
    g_WeatherSnowStrength += (def.snow - g_WeatherSnowStrength) * k;
    g_WeatherStormStrength += (def.storm - g_WeatherStormStrength) * k;
}

static void updateRainVolume() {
    float volume = 0.0f;
    if (g_WeatherRainStrength > 0.02f) {
        volume = g_WeatherRainStrength * (0.24f + 0.16f * g_WeatherStormStrength);
        volume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    }
    g_WeatherRainVolume.store(volume, std::memory_order_relaxed);
}

static void updateLightning(float dt) {
    if (g_CurrentWeather == WEATHER_STORM) {
        g_LightningTimer -= dt;
        if (g_LightningTimer <= 0.0f) {
            g_LightningFlashTimer = LIGHTNING_FLASH_SECONDS;
            g_ThunderStartCount++;
            g_LightningTimer = float(10 + gameRand() % 16);
        }
    }
    if (g_LightningFlashTimer > 0.0f) {
        g_LightningFlashTimer -= dt;
        if (g_LightningFlashTimer < 0.0f) g_LightningFlashTimer = 0.0f;
    }
}

void updateWeather(float dt, float centreX, float centreY) {
    if (!(dt > 0.0f)) return;
    initWeather();
    s_DropCentreX = centreX;
    s_DropCentreY = centreY;

    g_WeatherTimer -= dt;
    if (g_WeatherTimer <= 0.0f) {
        if (g_CurrentWeather != WEATHER_CLEAR)
            enterWeather(WEATHER_CLEAR);
        else
            enterWeather(gameRand() % 100 <= 24 ? WEATHER_STORM : WEATHER_RAIN);
    }
    easeStrengths(dt);
    updateRainVolume();
    updateLightning(dt);

    int budget = dropBudget();
    int active = spawnDrops(budget);
    moveDrops(dt, active, budget);
    moveSplashes(dt);
}

// ---- Spawn light level ---------------------------------------------------------------------

float getMobSpawnLightLevel(int x, int y) {
    if (!isInsideWorld(x, y)) return 0.0f;
    float ambient = daylightFactor(g_WorldTime);
    int s = g_SurfaceHeight[x];
    if (y < s) ambient *= std::exp(-0.25f * (float)(s - y));
    float block = 0.0f;
    for (int dx = -7; dx <= 7; ++dx) {
        for (int dy = -7; dy <= 7; ++dy) {
            int cx = x + dx, cy = y + dy;
            if (!isInsideWorld(cx, cy)) continue;
            int id = g_World[worldIndex(cx, cy)];
            if (!g_BlockDefs[id].emitsLight) continue;
            if (isLightSwitchedOff(cx, cy, id)) continue;
            float d = std::sqrt((float)(dx * dx + dy * dy));
            if (d < 7.5f && (1.0f - d / 7.5f) * 0.9f > block) block = (1.0f - d / 7.5f) * 0.9f;
        }
    }
    float level = ambient + block;
    return level < 1.0f ? level : 1.0f;
}

// weather_test.cpp — the weather state machine, its timers and strengths, the rain loudness,
// lightning, and the drop and splash pools over a small flat world.
#include <gtest/gtest.h>

#include <cstring>

#include "core/events.h"
#include "state/records.h"
#include "core/random.h"
#include "locale/names.h"
#include "environment/clock_weather.h"
#include "graphics/camera.h"
#include "core/language.h"
#include "world/blocks.h"

namespace {

// Steps the weather with cycleWeather and updateWeather and reads the outcome from the globals
// they share: state, timers, strengths, rain volume and the two pools. The fixture rebuilds world,
// camera, seed and weather before each of its tests. Tests then enter a state first and force
// timers or strengths afterwards, because entering a state writes its own values over them. The
// topmost stone is in row SURFACE, so the ground that drops land on lies at SURFACE + 1.
constexpr int SURFACE = 60;

// A 256-wide world of stone up to row 60 with the camera just above the ground, and the
// weather freshly set up from a fixed random seed.
class Weather : public ::testing::Test {
  protected:
    void SetUp() override {
        resetWorldRecord(); // nothing of an earlier test's world lives on
        resetSessionRecord();
        resetEvents();
        g_CurWorldWidth = 256;
        // Columns past the 256 in use are filled too, so the right edge is marked by
        // g_CurWorldWidth alone and not by a lack of stone.
        for (int x = 0; x < MAX_WORLD_WIDTH; x++) {
            g_SurfaceHeight[x] = SURFACE;
            for (int y = 0; y <= SURFACE; y++) g_World[worldIndex(x, y)] = BLOCK_STONE;
        }
        g_CamX = 128.0f;
        g_CamY = SURFACE + 4.0f;
        // Seeded before initWeather, so the timers and drops drawn from here on repeat from run to
        // run.
        gameSrand(20261218u);
        // The flag is cleared before initWeather here and wherever a test wants a fresh start
        // midway; keep the two lines together.
        g_WeatherInitialized = 0;
        initWeather();
    }

    static int activeDrops() {
        int n = 0;
        for (const WeatherDrop& d : g_WeatherDrops) n += d.active;
        return n;
    }
    static int activeSplashes() {
        int n = 0;
        for (const WeatherSplash& s : g_WeatherSplashes) n += s.active;
        return n;
    }
    // Adding 0.5 rounds to the nearest frame count, so a quotient a hair under a whole number does
    // not lose a frame. The camera is read anew each frame, so moving g_CamX between two runs
    // takes effect.
    static void run(float seconds, float dt = 1.0f / 60.0f) {
        for (int frames = int(seconds / dt + 0.5f); frames > 0; frames--) updateWeather(dt, g_CamX, g_CamY);
    }
    // Does nothing when the state is already current, so no entry values are set then. Otherwise
    // it passes through the states between: Rain to Storm goes by way of Snow. A value outside the
    // four states would loop forever.
    static void cycleTo(int state) {
        while (g_CurrentWeather != state) cycleWeather();
    }
    // Exact equality holds because a state change switches the strengths straight to 0 or 1
    // without a blend.
    static void expectStrengths(float rain, float snow, float storm, const char* what) {
        EXPECT_EQ(g_WeatherRainStrength, rain) << what;
        EXPECT_EQ(g_WeatherSnowStrength, snow) << what;
        EXPECT_EQ(g_WeatherStormStrength, storm) << what;
    }
};

TEST_F(Weather, StartsClearAndANonPositiveFrameChangesNothing) {
    EXPECT_EQ(g_CurrentWeather, WEATHER_CLEAR);
    EXPECT_EQ(g_WeatherTimer, 540.0f);
    EXPECT_EQ(g_LightningTimer, 14.0f);
    expectStrengths(0, 0, 0, "initial");

    cycleTo(WEATHER_STORM);
    run(2.0f); // drops, splashes and timers all in motion
    static WeatherDrop drops[MAX_WEATHER_DROPS];
    static WeatherSplash splashes[MAX_WEATHER_SPLASHES];
    std::memcpy(drops, g_WeatherDrops, sizeof(drops));
    std::memcpy(splashes, g_WeatherSplashes, sizeof(splashes));
    float timer = g_WeatherTimer, lightning = g_LightningTimer, flash = g_LightningFlashTimer;
    uint32_t thunder = g_ThunderStartCount;
    // Seeding with 7, updating and drawing must give the first number of that sequence. Had either
    // update drawn one, the draw here would give a later number than the one after the second
    // seeding.
    gameSrand(7u);
    updateWeather(0.0f, g_CamX, g_CamY);
    updateWeather(-0.5f, g_CamX, g_CamY);
    int next = gameRand();
    gameSrand(7u);
    EXPECT_EQ(next, gameRand()) << "no random number drawn";
    EXPECT_EQ(std::memcmp(drops, g_WeatherDrops, sizeof(drops)), 0);
    EXPECT_EQ(std::memcmp(splashes, g_WeatherSplashes, sizeof(splashes)), 0);
    EXPECT_EQ(g_WeatherTimer, timer);
    EXPECT_EQ(g_LightningTimer, lightning);
    EXPECT_EQ(g_LightningFlashTimer, flash);
    EXPECT_EQ(g_ThunderStartCount, thunder);
}

TEST_F(Weather, CycleStepsThroughTheFourStatesWithTheirEntryValues) {
    struct Step {
        int state;
        float rain, snow, storm;
        float timerLow, timerHigh;
    };
    // The second Rain row shows that the cycle closes after Clear.
    const Step steps[] = {
        {WEATHER_RAIN, 1, 0, 0, 120, 239},  {WEATHER_SNOW, 0, 1, 0, 120, 239},
        {WEATHER_STORM, 1, 0, 1, 120, 239}, {WEATHER_CLEAR, 0, 0, 0, 480, 899},
        {WEATHER_RAIN, 1, 0, 0, 120, 239},
    };
    for (const Step& step : steps) {
        cycleWeather();
        EXPECT_EQ(g_CurrentWeather, step.state);
        expectStrengths(step.rain, step.snow, step.storm, getWeatherName(step.state));
        EXPECT_GE(g_WeatherTimer, step.timerLow);
        EXPECT_LE(g_WeatherTimer, step.timerHigh);
        if (step.state == WEATHER_STORM) {
            EXPECT_GE(g_LightningTimer, 8.0f);
            EXPECT_LE(g_LightningTimer, 19.0f);
        }
    }
    // A state nobody knows counts as Clear and steps on to Rain.
    for (int bad : {7, -3}) {
        // Only the state is forced here; the strengths and timers stay those of the last real
        // state.
        g_CurrentWeather = bad;
        cycleWeather();
        EXPECT_EQ(g_CurrentWeather, WEATHER_RAIN) << bad;
    }
}

// Needs no world, so it is a plain TEST. It has its own suite name because googletest does not let
// TEST and TEST_F share one.
TEST(WeatherNames, BothLanguagesAndUnknownStatesNameAsClear) {
    struct Name {
        int state;
        const char *en, *zh;
    };
    const Name names[] = {
        {0, "Clear", "晴朗 (Clear)"}, {1, "Rain", "降雨 (Rain)"},   {2, "Snow", "降雪 (Snow)"},
        {3, "Storm", "雷暴 (Storm)"}, {4, "Clear", "晴朗 (Clear)"}, {-1, "Clear", "晴朗 (Clear)"},
    };
    int saved = g_CurrentLanguage;
    for (const Name& n : names) {
        g_CurrentLanguage = 1;
        EXPECT_STREQ(getWeatherName(n.state), n.en);
        g_CurrentLanguage = 0;
        EXPECT_STREQ(getWeatherName(n.state), n.zh);
    }
    g_CurrentLanguage = saved;
}

TEST_F(Weather, ClearTurnsToStormAboutAQuarterOfTheTimeAndNeverToSnow) {
    int storms = 0, rains = 0;
    const int trials = 4000;
    for (int i = 0; i < trials; i++) {
        g_WeatherInitialized = 0;
        initWeather();
        // Shorter than the 0.02 s frame that follows, so this single update makes Clear expire and
        // choose its successor.
        g_WeatherTimer = 0.01f;
        updateWeather(0.02f, g_CamX, g_CamY);
        ASSERT_NE(g_CurrentWeather, WEATHER_SNOW);
        ASSERT_NE(g_CurrentWeather, WEATHER_CLEAR);
        if (g_CurrentWeather == WEATHER_STORM) {
            storms++;
            expectStrengths(1, 0, 1, "storm entered");
            // The frame that enters the storm may already have run off the new lightning timer,
            // hence the 0.02 of slack. The weather timer below gets none.
            ASSERT_GE(g_LightningTimer, 8.0f - 0.02f);
        } else {
            rains++;
            expectStrengths(1, 0, 0, "rain entered");
        }
        ASSERT_GE(g_WeatherTimer, 120.0f);
        ASSERT_LE(g_WeatherTimer, 239.0f);
    }
    // With 4000 trials at 0.25 the standard deviation is about 0.007, so the tolerance of 0.025 is
    // over three and a half of them.
    EXPECT_NEAR(double(storms) / trials, 0.25, 0.025);
    EXPECT_EQ(storms + rains, trials);
}

TEST_F(Weather, ExpiredRainSnowOrStormClearsAtOnce) {
    // Each pass ends in Clear, so the next cycleTo always has a real change to make.
    for (int state : {WEATHER_RAIN, WEATHER_SNOW, WEATHER_STORM}) {
        cycleTo(state);
        g_WeatherTimer = 0.005f;
        updateWeather(0.01f, g_CamX, g_CamY);
        EXPECT_EQ(g_CurrentWeather, WEATHER_CLEAR) << state;
        expectStrengths(0, 0, 0, "cleared");
        EXPECT_GE(g_WeatherTimer, 480.0f);
        EXPECT_LE(g_WeatherTimer, 899.0f);
        EXPECT_EQ(g_WeatherRainVolume.load(), 0.0f);
    }
}

TEST_F(Weather, TimerCountsDownByPlayTime) {
    cycleTo(WEATHER_RAIN);
    float before = g_WeatherTimer;
    run(1.0f, 0.05f);
    EXPECT_NEAR(g_WeatherTimer, before - 1.0f, 1e-3f);
}

TEST_F(Weather, RainLoudnessFollowsRainAndStorm) {
    struct Loudness {
        int state;
        float rain, storm; // strengths forced before the frame (negative: the state's own)
        float volume;
    };
    // The volume is rain x (0.24 + 0.16 x storm): a full storm gives 0.40, and a rain strength of
    // 0.0205 gives 0.00492.
    const Loudness cases[] = {
        {WEATHER_RAIN, -1, -1, 0.24f},
        {WEATHER_STORM, -1, -1, 0.40f},
        {WEATHER_SNOW, -1, -1, 0.0f},
        {WEATHER_CLEAR, -1, -1, 0.0f},
        {WEATHER_CLEAR, 0.5f, 0.5f, 0.16f},       // 0.5 x (0.24 + 0.08)
        {WEATHER_CLEAR, 0.0205f, 0.0f, 0.00492f}, // just above the threshold
        {WEATHER_CLEAR, 0.02f, 0.0f, 0.0f},       // at it: silent
    };
    for (const Loudness& c : cases) {
        cycleTo(c.state);
        // Strengths forced on one row can outlast it, since cycleTo does nothing between two Clear
        // rows. That is why the rows after the plain Clear one set both values.
        if (c.rain >= 0) g_WeatherRainStrength = c.rain;
        if (c.storm >= 0) g_WeatherStormStrength = c.storm;
        // The frame is tiny so that the timers hardly move while the volume is still worked out
        // anew.
        updateWeather(1e-5f, g_CamX, g_CamY);
        EXPECT_NEAR(g_WeatherRainVolume.load(), c.volume, 1e-4f) << c.state << " " << c.rain;
    }
}

TEST_F(Weather, F8FromStormSilencesTheRainOnTheNextFrame) {
    cycleTo(WEATHER_STORM);
    run(1.0f);
    EXPECT_NEAR(g_WeatherRainVolume.load(), 0.40f, 1e-6f);
    cycleWeather();
    EXPECT_EQ(g_CurrentWeather, WEATHER_CLEAR);
    expectStrengths(0, 0, 0, "F8 to clear");
    updateWeather(1.0f / 60.0f, g_CamX, g_CamY);
    EXPECT_EQ(g_WeatherRainVolume.load(), 0.0f);
}

TEST_F(Weather, LightningStrikesOnlyInStormsAndItsFlashFades) {
    // Outside a storm an expired lightning timer does nothing.
    cycleTo(WEATHER_RAIN);
    g_LightningTimer = 0.0f;
    uint32_t thunder = g_ThunderStartCount;
    run(0.5f);
    EXPECT_EQ(g_ThunderStartCount, thunder);
    EXPECT_EQ(g_LightningFlashTimer, 0.0f);

    // The strike is set up after entering the storm, because entry draws a lightning timer of 8 to
    // 19 s.
    cycleTo(WEATHER_STORM);
    g_LightningTimer = 0.01f;
    updateWeather(0.02f, g_CamX, g_CamY);
    EXPECT_EQ(g_ThunderStartCount, thunder + 1);
    // The flash starts at 0.22 and the same update already takes its 0.02 off, leaving 0.20; the
    // steps of 0.05 below count down from there.
    EXPECT_NEAR(g_LightningFlashTimer, 0.22f - 0.02f, 1e-6f);
    EXPECT_GE(g_LightningTimer, 10.0f);
    EXPECT_LE(g_LightningTimer, 25.0f);

    // The flash runs down in any state and stops at 0.
    cycleWeather(); // to Clear
    // The last two zeros show that the timer stops at 0 and does not go negative.
    const float expected[] = {0.15f, 0.10f, 0.05f, 0.0f, 0.0f, 0.0f};
    for (float e : expected) {
        updateWeather(0.05f, g_CamX, g_CamY);
        EXPECT_NEAR(g_LightningFlashTimer, e, 1e-6f);
    }
    EXPECT_EQ(g_ThunderStartCount, thunder + 1);
}

TEST_F(Weather, StormsStrikeRepeatedlyOnTheirTimer) {
    cycleTo(WEATHER_STORM);
    g_WeatherTimer = 1000.0f; // keep the storm
    uint32_t thunder = g_ThunderStartCount;
    run(200.0f, 0.05f);
    // First strike within 8..19 s, then one every 10..25 s.
    uint32_t strikes = g_ThunderStartCount - thunder;
    // Slowest case: a strike at 19 s and then every 25 s gives 1 + 7 = 8 in 200 s. Fastest: one at
    // 8 s and then every 10 s gives 1 + 19 = 20.
    EXPECT_GE(strikes, 8u);
    EXPECT_LE(strikes, 20u);
}

TEST_F(Weather, EachStateKeepsItsDropBudgetFalling) {
    struct Budget {
        int state;
        int drops;
    };
    for (Budget b : {Budget{WEATHER_STORM, 480}, Budget{WEATHER_RAIN, 240}, Budget{WEATHER_SNOW, 220}}) {
        g_WeatherInitialized = 0;
        initWeather();
        cycleTo(b.state);
        // Set after cycleTo, whose own timer could be as short as 120 s; the long value rules out
        // a change of state during the count.
        g_WeatherTimer = 1000.0f;
        int lowest = MAX_WEATHER_DROPS, highest = 0;
        for (int frame = 0; frame < 600; frame++) {
            updateWeather(1.0f / 60.0f, g_CamX, g_CamY);
            if (frame < 120) continue; // let the pool fill
            lowest = std::min(lowest, activeDrops());
            highest = std::max(highest, activeDrops());
        }
        // The highest count must equal the budget exactly, so drops left from the state before
        // would show here if they outlived the 2 s of filling.
        EXPECT_EQ(highest, b.drops) << getWeatherName(b.state);
        EXPECT_GE(lowest, b.drops * 9 / 10) << getWeatherName(b.state);
    }
}

TEST_F(Weather, DropsStayAroundTheCameraWhenItJumps) {
    cycleTo(WEATHER_STORM);
    g_WeatherTimer = 1000.0f;
    run(2.0f);
    for (float jump : {60.0f, -120.0f}) {
        // The jumps add up: the camera goes from 128 to 188 and then to 68, so the whole band of
        // drops stays inside the 256 columns both times.
        g_CamX += jump;
        run(3.0f);
        for (const WeatherDrop& d : g_WeatherDrops) {
            if (!d.active) continue;
            ASSERT_GE(d.x, g_CamX - 32.0f - 0.5f) << jump;
            ASSERT_LE(d.x, g_CamX + 28.0f) << jump;
            ASSERT_GE(d.y, g_CamY - 18.0f - 0.8f) << jump;
            ASSERT_LE(d.y, g_CamY + 20.0f) << jump;
        }
        // Without this the loop above would also pass on an empty pool.
        EXPECT_GE(activeDrops(), 400);
    }
}

TEST_F(Weather, RainLandsOnTheGroundAndSplashes) {
    cycleTo(WEATHER_RAIN);
    g_WeatherTimer = 1000.0f;
    run(2.0f);
    EXPECT_GT(activeSplashes(), 0);
    for (const WeatherDrop& d : g_WeatherDrops)
        if (d.active) {
            ASSERT_GT(d.y, SURFACE + 1.0f) << "no drop below the ground it lands on";
        }
    for (const WeatherSplash& s : g_WeatherSplashes) {
        if (!s.active) continue;
        ASSERT_GE(s.y, SURFACE + 1.0f) << "splashes start on the ground and leap up";
        ASSERT_LT(s.age, s.lifetime);
        ASSERT_EQ(s.alpha, 0.75f);
    }
}

TEST_F(Weather, GroundUnderADrop) {
    // Column 10: the surface cell mined away, leaves above it, a stone ledge above those.
    g_World[worldIndex(10, SURFACE)] = BLOCK_AIR;
    // Leaves do not stop a drop, unlike the two stone cells above them.
    g_World[worldIndex(10, SURFACE + 3)] = BLOCK_LEAVES;
    g_World[worldIndex(10, SURFACE + 6)] = BLOCK_STONE;
    g_World[worldIndex(10, SURFACE + 7)] = BLOCK_STONE;
    // Column 11: the surface cell mined, only leaves in the air above.
    g_World[worldIndex(11, SURFACE)] = BLOCK_AIR;
    g_World[worldIndex(11, SURFACE + 2)] = BLOCK_LEAVES;
    // Column 12: a roof far above solid ground: rain still reaches the surface.
    g_World[worldIndex(12, SURFACE + 20)] = BLOCK_STONE;
    // Column 13: a surface height above the top of the world.
    g_SurfaceHeight[13] = 200;
    struct Ground {
        float x, y, ground;
    };
    // The ledge fills rows 66 and 67, and a drop from above lands at 67, the top of its lower
    // cell. At x = -0.5 the column must be rounded down to -1; cutting off the fraction would give
    // column 0 and its ground. Column 256 holds stone as well, yet counts as outside.
    const Ground cases[] = {
        {5.5f, 90.0f, SURFACE + 1.0f},           // plain ground
        {10.5f, 90.0f, SURFACE + 7.0f},          // the ledge's lower cell (leaves let rain by)
        {10.5f, SURFACE + 7.5f, SURFACE + 7.0f}, // a drop inside the ledge
        {10.5f, SURFACE + 5.5f, SURFACE + 1.0f}, // under the ledge: only leaves below
        {11.5f, 90.0f, SURFACE + 1.0f},          // nothing but leaves: just above the surface
        {12.5f, 95.0f, SURFACE + 1.0f},
        {5.5f, 30.0f, SURFACE + 1.0f},  // below the surface
        {5.5f, 500.0f, SURFACE + 1.0f}, // far above the top row
        {13.5f, 90.0f, 201.0f},
        {-0.5f, 90.0f, 85.0f},  // past the left edge
        {256.0f, 90.0f, 85.0f}, // past the right edge
        {-1e30f, -1e30f, 85.0f},
    };
    for (const Ground& c : cases) EXPECT_EQ(getWeatherGroundHeight(c.x, c.y), c.ground) << c.x << ", " << c.y;
}

TEST_F(Weather, ADropOutsideTheWorldSplashesAt85) {
    cycleTo(WEATHER_RAIN);
    g_WeatherTimer = 1000.0f;
    g_CamX = -100.0f; // every other drop spawns high above, far from the world
    g_CamY = 100.0f;
    // A reference into the pool, so after the update it shows what became of this same slot.
    WeatherDrop& d = g_WeatherDrops[MAX_WEATHER_DROPS - 1];
    // Starts 0.2 above the outside ground of 85. It is given no speed, so the update itself must
    // supply the fall that takes it past 85 within 0.01 s.
    d = WeatherDrop{-90.0f, 85.2f, 0, 0, 1.0f, 0.8f, 0, 3.0f, 1};
    updateWeather(0.01f, g_CamX, g_CamY);
    int found = 0;
    for (const WeatherSplash& s : g_WeatherSplashes) {
        if (!s.active) continue;
        found++;
        EXPECT_NEAR(s.y, 85.05f, 0.06f);
        // The centre lies 0.065 left of the start, a sideways drift of 6.5 columns a second over
        // the 0.01 s frame.
        EXPECT_NEAR(s.x, -90.065f, 0.25f);
    }
    // One landing makes two splashes, so a third would mean that another drop had landed.
    EXPECT_EQ(found, 2);
    EXPECT_GT(d.y, g_CamY + 14.9f) << "the drop went back above the view";
}

TEST_F(Weather, ClearingRetiresDropsAsTheyLandAndSplashesAge) {
    cycleTo(WEATHER_STORM);
    run(2.0f);
    ASSERT_GT(activeDrops(), 400);
    cycleTo(WEATHER_CLEAR);
    updateWeather(1.0f / 60.0f, g_CamX, g_CamY);
    EXPECT_GT(activeDrops(), 300) << "drops in the air are not removed at once";
    run(3.0f);
    EXPECT_EQ(activeDrops(), 0);
    EXPECT_EQ(activeSplashes(), 0);
}

TEST_F(Weather, RainTurnedToSnowFallsAsFlakesAndThinsToTheSnowBudget) {
    cycleTo(WEATHER_RAIN);
    g_WeatherTimer = 1000.0f;
    run(3.0f);
    ASSERT_EQ(activeDrops(), 240);
    cycleWeather(); // to Snow
    ASSERT_EQ(g_CurrentWeather, WEATHER_SNOW);
    // Entering Snow drew a new timer, so the long one has to be set again.
    g_WeatherTimer = 1000.0f;
    updateWeather(1.0f / 60.0f, g_CamX, g_CamY);
    // The surplus over 220 is not cut off at the change; it goes as drops land.
    EXPECT_GT(activeDrops(), 220);
    for (const WeatherDrop& d : g_WeatherDrops)
        if (d.active) {
            ASSERT_EQ(d.vy, -3.4f) << "every drop falls as a flake at once";
        }
    // Long enough for the old drops to land: from about 20 above the camera to the ground is 23
    // rows, which takes some 7 s at 3.4 rows a second.
    run(12.0f);
    EXPECT_EQ(activeDrops(), 220);
    EXPECT_EQ(activeSplashes(), 0) << "flakes make no splashes";
}

} // namespace

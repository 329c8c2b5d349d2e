// clicks_test.cpp — what keeps the stream free of clicks and clipping: the fade of a voice's
// last 3 ms (at its end and when it is cut), the crossfade of a music note into the next, the
// merge of one sound started twice at once, and the soft limiter on the sum.
#include "audio_fixture.h"

#include "app/event_drain.h"
#include "mobs/arrow_shot.h"
#include "mobs/mob_fixture.h"

#include <cmath>

namespace {

// The largest step between two neighbouring samples of out[from, to).
int largestStep(const std::vector<int16_t>& out, size_t from, size_t to) {
    int step = 0;
    for (size_t i = from + 1; i < to && i < out.size(); ++i)
        step = std::max(step, std::abs(int(out[i]) - int(out[i - 1])));
    return step;
}

int voicesPlaying(int id) {
    int n = 0;
    for (const AudioVoice& v : g_AudioVoices) n += v.active && v.soundId == id;
    return n;
}

} // namespace

TEST_F(AudioTest, EveryEffectFadesOutOverItsLastThreeMillisecondsAndIsExactBefore) {
    muteMusic();
    for (int id = 0; id < SOUND_EFFECT_COUNT; ++id) {
        SCOPED_TRACE(id);
        int n = g_SfxSampleCounts[id];
        playSound(id);
        std::vector<int16_t> out = mix(n + 1);
        int fadeStart = n - AUDIO_RAMP_SAMPLES;
        for (int i = 0; i < fadeStart; i += 37)
            ASSERT_EQ(out[size_t(i)], int(float(g_SfxTable[id].samples[i]) * SOUND_EFFECT_VOLUME)) << i;
        // The last sample steps to silence from at most 1/66 of the recipe's level there.
        int loudest = peak(out);
        EXPECT_LE(std::abs(int(out[size_t(n - 1)])), loudest / 50 + 1);
        EXPECT_EQ(out[size_t(n)], 0);
        // Over the last 66 samples, down in a straight line: at most the recipe's level times
        // what is left of the 66.
        for (int i = fadeStart; i < n; ++i) {
            float recipe = std::fabs(float(g_SfxTable[id].samples[i]) * SOUND_EFFECT_VOLUME);
            ASSERT_LE(std::abs(int(out[size_t(i)])),
                      int(recipe * float(n - i) / float(AUDIO_RAMP_SAMPLES)) + 1)
                << i;
        }
    }
}

TEST_F(AudioTest, ACutVoiceFadesUnderTheOneThatTakesItsPlace) {
    muteMusic();
    // Thunder struck again while the first clap still rolls, and the fanfare restarted.
    struct Case {
        const char* what;
        const int16_t* samples;
        float volume;
        int at;
        void (*restart)();
    } cases[] = {
        {"thunder", g_ThunderSound.samples, THUNDER_VOLUME, 600,
         [] {
             g_ThunderStartCount++;
             serviceSoundEngine();
         }},
        {"fanfare", g_CraftFanfare.samples, 1.0f, 5000, [] { playCraftFanfare(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cleanupSoundEngine();
        initSoundEngine();
        muteMusic();
        c.restart();
        mix(c.at);
        mix(1);
        c.restart();
        std::vector<int16_t> after = mix(AUDIO_RAMP_SAMPLES + 1);
        // The old sound goes on from where it was and fades; the new one rises from silence.
        int expected = int(float(c.samples[c.at + 1]) * c.volume);
        EXPECT_NEAR(after[0], expected, 40 + std::abs(expected) / 60);
        // What the old sound adds fades in a straight line over the 66 samples.
        for (int k = 0; k < AUDIO_RAMP_SAMPLES; ++k) {
            int tail = after[size_t(k)] - int(float(c.samples[k]) * c.volume);
            float level = float(int(float(c.samples[c.at + 1 + k]) * c.volume));
            int want = int(level * float(AUDIO_RAMP_SAMPLES - k) / float(AUDIO_RAMP_SAMPLES));
            ASSERT_NEAR(tail, want, 2) << k;
        }
        for (const AudioTail& t : g_AudioTails) EXPECT_FALSE(t.samples); // all faded by now
    }
    // A stolen effect voice: sixteen cows, the seventeenth sound takes voice 0.
    for (int i = 0; i < AUDIO_VOICE_COUNT; ++i) playSoundAt(SOUND_COW, 3.0f * float(i), 0.0f);
    mix(4000);
    playSound(SOUND_CLICK);
    ASSERT_EQ(g_AudioVoices[0].soundId, SOUND_CLICK);
    int cut = 0;
    for (const AudioTail& t : g_AudioTails)
        if (t.samples == g_SfxTable[SOUND_COW].samples && t.position == 4000) ++cut;
    EXPECT_EQ(cut, 1);
}

TEST_F(AudioTest, MusicNotesCrossfadeInsteadOfJumping) {
    // Every track at full level from its first step, at the game's music volume; the step at
    // each note start is compared with the largest step of the 3 ms before it.
    for (int track = MUSIC_MENU; track <= MUSIC_UNDERWORLD; ++track) {
        SCOPED_TRACE(track);
        initMusicState();
        g_TargetBgmTrack.store(track);
        g_BgmGains[track] = 1.0f;
        const int stepLength = g_MusicStepLengths[track], steps = 48;
        std::vector<int16_t> out(size_t(stepLength * steps));
        for (int16_t& s : out) s = int16_t(0.28f * 32767.0f * renderMusicSample());
        int worst = 0;
        for (int k = 2; k < steps; ++k) {
            size_t at = size_t(k * stepLength);
            int jump = std::abs(int(out[at]) - int(out[at - 1]));
            int before = largestStep(out, at - AUDIO_RAMP_SAMPLES, at);
            worst = std::max(worst, jump - before);
        }
        // A note start is hardly a larger step than the music makes anyway (a cut note made
        // steps of 800 to 1400 more).
        EXPECT_LE(worst, 64);
    }
}

TEST_F(AudioTest, SoftLimiterPassesTheMixBelowItsKneeAndNeverReachesTheRails) {
    struct Case {
        float in;
        float low, high; // where the output lies
    } cases[] = {
        {0.0f, 0.0f, 0.0f},
        {-1234.5f, -1234.5f, -1234.5f},
        {AUDIO_LIMITER_KNEE, AUDIO_LIMITER_KNEE, AUDIO_LIMITER_KNEE},
        {AUDIO_LIMITER_KNEE + 100.0f, AUDIO_LIMITER_KNEE + 99.0f, AUDIO_LIMITER_KNEE + 100.0f},
        {32767.0f, 30000.0f, 31500.0f},
        {47600.0f, 32300.0f, 32767.0f}, // two full hits
        {-1e9f, -32767.0f, -32700.0f},
    };
    for (const Case& c : cases) {
        float out = softLimitSample(c.in);
        EXPECT_GE(out, c.low) << c.in;
        EXPECT_LE(out, c.high) << c.in;
    }
    // Rising and without a corner: one unit more in is never more than one unit more out.
    float last = softLimitSample(20000.0f);
    for (float v = 20001.0f; v < 60000.0f; v += 1.0f) {
        float now = softLimitSample(v);
        ASSERT_GE(now, last) << v;
        ASSERT_LE(now - last, 1.0001f) << v;
        last = now;
    }
}

TEST_F(AudioTest, FullScaleSumsBendTowardTheRailsWithoutWrapping) {
    muteMusic();
    // Sixteen hits at sixteen places start together: far above full scale.
    for (int i = 0; i < AUDIO_VOICE_COUNT; ++i) playSoundAt(SOUND_HIT, 2.0f * float(i), 0.0f);
    int n = g_SfxSampleCounts[SOUND_HIT];
    std::vector<int16_t> out = mix(n);
    bool nearTop = false, nearBottom = false;
    for (int i = 0; i < n - AUDIO_RAMP_SAMPLES; ++i) {
        long sum = 16L * int(float(g_SfxTable[SOUND_HIT].samples[i]) * SOUND_EFFECT_VOLUME);
        ASSERT_EQ(out[size_t(i)], int(softLimitSample(float(sum)))) << i;
        ASSERT_TRUE((sum >= 0) == (out[size_t(i)] >= 0)) << i; // never wrapped
        nearTop |= out[size_t(i)] > 32500;
        nearBottom |= out[size_t(i)] < -32500;
    }
    EXPECT_TRUE(nearTop);
    EXPECT_TRUE(nearBottom);
}

TEST_F(AudioTest, OneSoundStartedTwiceAtOncePlaysOnceButNotWhenApartOrBegun) {
    muteMusic();
    struct Case {
        const char* what;
        float x1, y1, x2, y2;
        int mixedBetween;
        int voices;
    } cases[] = {
        {"both at the listener", NAN, NAN, NAN, NAN, 0, 1},
        {"half a block apart", 10.0f, 5.0f, 10.5f, 5.0f, 0, 1},
        {"three blocks apart", 10.0f, 5.0f, 13.0f, 5.0f, 0, 2},
        {"one here, one in the world", NAN, NAN, 10.0f, 5.0f, 0, 2},
        {"the first already sounding", NAN, NAN, NAN, NAN, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cleanupSoundEngine();
        initSoundEngine();
        muteMusic();
        playSoundAt(SOUND_HIT, c.x1, c.y1);
        mix(c.mixedBetween);
        playSoundAt(SOUND_HIT, c.x2, c.y2);
        EXPECT_EQ(voicesPlaying(SOUND_HIT), c.voices);
    }
}

namespace {

// The mob world with the engine running and only what a test starts heard.
class HeardCombat : public MobWorld {
  protected:
    void SetUp() override {
        MobWorld::SetUp();
        cleanupSoundEngine();
        initSoundEngine();
        g_SoundEnabled.store(1);
        setMasterVolumeScale(1.0f);
        setSfxVolumeScale(1.0f);
        setBgmVolume(0.0f);
        g_WeatherRainVolume.store(0.0f);
        g_SoundProbe = nullptr;
    }
};

} // namespace

TEST_F(HeardCombat, AnArrowIntoAMobSoundsOneHitThatStaysClearOfTheRails) {
    Mob& cow = place(0, MOB_COW, FAR_X + 4.0f, FLOOR_Y + 1.0f);
    Arrow& a = arrowAboutToStrike(cow);
    updatePlayerArrows(FRAME);
    ASSERT_FALSE(a.active); // it struck the cow
    drainGameEvents();
    EXPECT_EQ(voicesPlaying(SOUND_HIT), 1); // the mob's hit and the arrow's are one sound
    std::vector<int16_t> out(static_cast<size_t>(g_SfxSampleCounts[SOUND_HIT]));
    mixAudioBuffer(out.data(), int(out.size()));
    int railed = 0;
    for (int16_t s : out) railed += s >= 32767 || s <= -32767;
    EXPECT_EQ(railed, 0);
}

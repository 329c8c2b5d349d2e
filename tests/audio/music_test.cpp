// music_test.cpp — the composed patterns' ranges, the crossfade timing, resume or restart
// on a switch, and the sequencer's envelope restarts.
#include "audio_fixture.h"

#include <cmath>

namespace {

float meanNote(const uint8_t* pattern, int* count) {
    int sum = 0, n = 0;
    for (int i = 0; i < MUSIC_STEPS; ++i)
        if (pattern[i]) {
            sum += pattern[i];
            ++n;
        }
    *count = n;
    return n ? float(sum) / float(n) : 0.0f;
}

} // namespace

TEST(MusicPatterns, MelodyOnTopBassBelowAllInRange) {
    // Which voice carries the bass in each track (the Underworld's is its drone).
    const int bassVoice[MUSIC_TRACK_SLOTS] = {0, 2, 2, 2, 2, 2, 1, 1};
    for (int track = MUSIC_MENU; track <= MUSIC_UNDERWORLD; ++track) {
        SCOPED_TRACE(track);
        float mean[MUSIC_VOICES];
        for (int v = 0; v < MUSIC_VOICES; ++v) {
            const uint8_t* p = g_MusicPatterns[track][v];
            int notes = 0, rests = 0;
            mean[v] = meanNote(p, &notes);
            for (int i = 0; i < MUSIC_STEPS; ++i) {
                if (p[i] == 0) {
                    ++rests;
                    continue;
                }
                EXPECT_GE(p[i], 24) << "voice " << v << " step " << i;
                EXPECT_LE(p[i], 89) << "voice " << v << " step " << i;
                if (track == MUSIC_UNDERWORLD && v == 1) {
                    EXPECT_LE(p[i], 32) << "step " << i;
                }
            }
            EXPECT_GE(notes, 4) << "voice " << v;
            EXPECT_GE(rests, 16) << "voice " << v;
        }
        for (int v = 1; v < MUSIC_VOICES; ++v) EXPECT_GT(mean[0], mean[v]) << "melody above voice " << v;
        for (int v = 0; v < MUSIC_VOICES; ++v) {
            bool pitched = !(track == MUSIC_UNDERWORLD && v == 2); // the thump ignores its note
            if (v != bassVoice[track] && pitched) {
                EXPECT_LT(mean[bassVoice[track]], mean[v]) << "bass below voice " << v;
            }
        }
    }
}

TEST_F(AudioTest, CrossfadeTakesTwoAndAHalfSecondsThenTheOldTrackStops) {
    std::vector<int16_t> start = mix(256);
    EXPECT_LT(peak(start), 64); // fading in from silence
    mixSeconds(2.6);
    EXPECT_EQ(g_BgmGains[MUSIC_MENU], 1.0f);
    EXPECT_GT(peak(mixSeconds(1.0)), 1000);

    switchMusicTrack(MUSIC_CAVERN);
    mixSeconds(2.6);
    EXPECT_EQ(g_BgmGains[MUSIC_CAVERN], 1.0f);
    EXPECT_EQ(g_BgmGains[MUSIC_MENU], 0.0f);
    MusicTrackState menu = g_BgmTrackStates[MUSIC_MENU];
    mixSeconds(1.0);
    EXPECT_EQ(g_BgmTrackStates[MUSIC_MENU].stepIndex, menu.stepIndex);
    EXPECT_EQ(g_BgmTrackStates[MUSIC_MENU].sampleCounter, menu.sampleCounter);
}

TEST_F(AudioTest, SwitchingBackResumesASoundingTrackAndRestartsASilentOne) {
    struct Case {
        double secondsAway;
        bool resumes;
    } cases[] = {{1.0, true}, {3.0, false}};
    for (const Case& c : cases) {
        SetUp();
        mixSeconds(2.6);
        switchMusicTrack(MUSIC_NIGHT);
        mixSeconds(c.secondsAway);
        MusicTrackState left = g_BgmTrackStates[MUSIC_MENU];
        ASSERT_GT(left.stepIndex, 0);
        if (c.resumes) {
            EXPECT_NEAR(g_BgmGains[MUSIC_MENU], 0.6f, 0.01f);
        }
        switchMusicTrack(MUSIC_MENU);
        const MusicTrackState& now = g_BgmTrackStates[MUSIC_MENU];
        if (c.resumes) {
            EXPECT_EQ(now.stepIndex, left.stepIndex);
            EXPECT_EQ(now.sampleCounter, left.sampleCounter);
            EXPECT_EQ(now.voices[0].note, left.voices[0].note);
        } else {
            EXPECT_EQ(now.stepIndex, 0);
            EXPECT_EQ(now.sampleCounter, now.stepLength);
            for (const MusicVoice& v : now.voices) {
                EXPECT_EQ(v.note, 0);
                EXPECT_EQ(v.time, 999.0f);
                EXPECT_EQ(v.filter, 0.0f);
            }
        }
        EXPECT_EQ(g_TargetBgmTrack.load(), MUSIC_MENU);
    }
}

TEST_F(AudioTest, RepeatedNoteRestartsItsEnvelopeAndAHoldLetsItRing) {
    // Find a step of the Underworld riff that repeats the note before it, across a hold.
    const uint8_t* riff = g_MusicPatterns[MUSIC_UNDERWORLD][0];
    int repeat = -1;
    for (int i = 2; i < MUSIC_STEPS && repeat < 0; ++i)
        if (riff[i] && riff[i - 1] == 0 && riff[i - 2] == riff[i]) repeat = i;
    ASSERT_GT(repeat, 0);

    switchMusicTrack(MUSIC_UNDERWORLD);
    int stepLength = g_MusicStepLengths[MUSIC_UNDERWORLD];
    mix(repeat * stepLength); // up to just before the repeated step is read
    const MusicVoice& lead = g_BgmTrackStates[MUSIC_UNDERWORLD].voices[0];
    EXPECT_NEAR(lead.time, 2.0f * float(stepLength) / 22050.0f, 1e-3f); // rang on through the hold
    mix(1);
    EXPECT_EQ(lead.note, riff[repeat]);
    EXPECT_LT(lead.time, 2.0f / 22050.0f);
}

TEST_F(AudioTest, CavernLeadEchoesAFifthOfASecondLaterAndFeedsBack) {
    // The cavern at full level with only its lead ringing (no new steps are read), once with
    // the echo line as it is and once with the line emptied just before each read: the
    // difference is the echo alone.
    auto prepare = [] {
        initMusicState();
        g_TargetBgmTrack.store(MUSIC_CAVERN);
        g_BgmGains[MUSIC_CAVERN] = 1.0f;
        MusicTrackState& s = g_BgmTrackStates[MUSIC_CAVERN];
        s.sampleCounter = 0;
        s.stepLength = 1 << 30;
        s.voices[0].note = 64;
        s.voices[0].time = 0.0f;
    };
    const int delay = CAVERN_ECHO_SAMPLES, n = 2 * CAVERN_ECHO_SAMPLES;
    std::vector<float> withEcho(n), dry(n);
    prepare();
    for (int i = 0; i < n; ++i) withEcho[size_t(i)] = renderMusicSample();
    std::vector<float> line(g_CavernEchoBuf, g_CavernEchoBuf + CAVERN_ECHO_SAMPLES);
    prepare();
    for (int i = 0; i < n; ++i) {
        g_CavernEchoBuf[g_CavernEchoCursor] = 0.0f;
        dry[size_t(i)] = renderMusicSample();
    }
    float loudest = 0.0f;
    for (int i = 0; i < delay; ++i) {
        EXPECT_FLOAT_EQ(withEcho[size_t(i)], dry[size_t(i)]) << i; // nothing to echo yet
        float echo = withEcho[size_t(i + delay)] - dry[size_t(i + delay)];
        ASSERT_NEAR(echo, 0.48f * dry[size_t(i)], 1e-5f) << i;
        // What the line holds for the next pass: the fed-back echo plus the newer sound.
        ASSERT_NEAR(line[size_t(i)], 0.4f * dry[size_t(i)] + dry[size_t(i + delay)], 1e-5f) << i;
        loudest = std::max(loudest, std::fabs(echo));
    }
    EXPECT_GT(loudest, 0.01f);
}

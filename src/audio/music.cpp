// music.cpp — the sequencer, the 21 voice timbres, the fades and the cavern echo. Runs one
// sample at a time inside the mixer; the main thread only names the wanted track.
#include "audio/music.h"

#include "audio/noise.h"
#include "audio/sound_engine.h"
#include "audio/sound_synthesis.h"

#include <cmath>

float g_MidiFreq[128];
uint8_t g_MidiFreqInitialized = 0;
MusicTrackState g_BgmTrackStates[MUSIC_TRACK_SLOTS];
float g_BgmGains[MUSIC_TRACK_SLOTS];
std::atomic<int> g_TargetBgmTrack{MUSIC_MENU};
float g_CavernEchoBuf[CAVERN_ECHO_SAMPLES];
int32_t g_CavernEchoCursor = 0;

const int32_t g_MusicStepLengths[MUSIC_TRACK_SLOTS] = {0, 4033, 3150, 5011, 4593, 4351, 4863, 3845};

namespace {

constexpr float TWO_PI = 6.28318530718f;
constexpr float HALF_PI = 1.57079632679f;
constexpr float INV_RATE = 1.0f / float(AUDIO_SAMPLE_RATE);
constexpr float FADE_STEP = 1.814059e-5f; // 1 / 55125: a whole fade takes 2.5 s
constexpr float AUDIBLE_GAIN = 1e-5f;
constexpr float RESUME_GAIN = 0.01f; // below this a track switched to starts over
constexpr float ENVELOPE_GATE = 0.0001f;
// The shortest rise of a note: a voice with no attack of its own rises over the 3 ms its
// predecessor takes to fade.
constexpr float SHORTEST_ATTACK = float(AUDIO_RAMP_SAMPLES) / float(AUDIO_SAMPLE_RATE);

// What makes a voice more than "harmonics through a low-pass filter".
enum VoiceSpecial : uint8_t {
    VOICE_PLAIN,
    VOICE_MENU_LEAD,   // a touch of phase modulation that fades with the note
    VOICE_DAY_LEAD,    // 5.2 Hz vibrato applied to the phase
    VOICE_LULLABY,     // 3.2 Hz tremolo on the output
    VOICE_NIGHT_LEAD,  // 4.6 Hz vibrato on the frequency
    VOICE_CAVERN_LEAD, // no envelope gate; passes through the echo
    VOICE_CAVERN_DRIP, // a pitch that falls into the note
    VOICE_UNDER_LEAD,  // a soft-clipped sine
    VOICE_UNDER_DRONE, // two slightly detuned oscillators, 0.75 Hz tremolo
    VOICE_UNDER_DRUM,  // a falling thump with noise, whatever the note
};

struct VoiceTimbre {
    float attack;     // seconds of linear rise; 0 = none, the envelope is exp(-k t) alone
    float decay;      // k, per second
    float h1, h2, h3; // weights of sin p, sin 2p, sin 3p
    float filter;     // c of the one-pole low-pass; 0 = unfiltered
    float gain;
    uint8_t special; // VoiceSpecial
};

const VoiceTimbre s_Timbres[MUSIC_TRACK_SLOTS][MUSIC_VOICES] = {
    {},
    {{0.012f, 2.8f, 0.82f, 0.0f, 0.18f, 0.25f, 0.3f, VOICE_MENU_LEAD},
     {0.016f, 2.2f, 0.75f, 0.25f, 0.0f, 0.2f, 0.2f, VOICE_PLAIN},
     {0.022f, 1.3f, 0.88f, 0.12f, 0.0f, 0.18f, 0.24f, VOICE_PLAIN}},
    {{0.022f, 2.2f, 0.72f, 0.18f, 0.1f, 0.22f, 0.28f, VOICE_DAY_LEAD},
     {0.015f, 2.8f, 0.8f, 0.2f, 0.0f, 0.2f, 0.2f, VOICE_PLAIN},
     {0.022f, 1.4f, 0.88f, 0.12f, 0.0f, 0.18f, 0.26f, VOICE_PLAIN}},
    {{0.018f, 1.6f, 0.76f, 0.18f, 0.06f, 0.22f, 0.28f, VOICE_PLAIN},
     {0.018f, 2.0f, 0.82f, 0.18f, 0.0f, 0.2f, 0.2f, VOICE_PLAIN},
     {0.024f, 1.1f, 0.88f, 0.12f, 0.0f, 0.18f, 0.25f, VOICE_PLAIN}},
    {{0.014f, 1.9f, 0.78f, 0.22f, 0.0f, 0.24f, 0.27f, VOICE_LULLABY},
     {0.012f, 2.8f, 0.85f, 0.0f, 0.15f, 0.22f, 0.19f, VOICE_PLAIN},
     {0.024f, 1.2f, 0.9f, 0.1f, 0.0f, 0.18f, 0.24f, VOICE_PLAIN}},
    {{0.035f, 1.5f, 0.82f, 0.18f, 0.0f, 0.2f, 0.28f, VOICE_NIGHT_LEAD},
     {0.016f, 2.6f, 0.85f, 0.0f, 0.15f, 0.24f, 0.18f, VOICE_PLAIN},
     {0.025f, 1.1f, 0.9f, 0.1f, 0.0f, 0.16f, 0.24f, VOICE_PLAIN}},
    {{0.006f, 4.5f, 0.75f, 0.0f, 0.25f, 0.28f, 0.28f, VOICE_CAVERN_LEAD},
     {0.03f, 0.35f, 0.85f, 0.15f, 0.0f, 0.15f, 0.22f, VOICE_PLAIN},
     {0.0f, 18.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.15f, VOICE_CAVERN_DRIP}},
    {{0.015f, 5.0f, 0.0f, 0.0f, 0.0f, 0.25f, 0.32f, VOICE_UNDER_LEAD},
     {0.035f, 0.25f, 0.0f, 0.0f, 0.0f, 0.16f, 0.2f, VOICE_UNDER_DRONE},
     {0.0f, 6.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.22f, VOICE_UNDER_DRUM}},
};

// The Underworld drum's noise (mixer thread, under the lock).
NoiseSource s_MusicNoise = {7};

void wrapPhase(float& phase) {
    if (phase >= TWO_PI) phase -= TWO_PI;
}

// The frequency the oscillator runs at this sample (t: seconds into the note).
float voiceFrequency(const VoiceTimbre& tb, float f, float t) {
    switch (tb.special) {
        case VOICE_NIGHT_LEAD: return f * (1.0f + 0.012f * std::sin(28.902653f * t));
        case VOICE_CAVERN_DRIP: return f * (1.0f + 0.22f * std::exp(-45.0f * t));
        case VOICE_UNDER_DRUM: return 42.0f + 85.0f * std::exp(-20.0f * t);
        default: return f;
    }
}

float voiceWave(const VoiceTimbre& tb, const MusicVoice& v, float t) {
    float p = v.phase;
    switch (tb.special) {
        case VOICE_MENU_LEAD:
            return 0.82f * std::sin(p + 0.25f * std::exp(-7.0f * t) * std::sin(2.0f * p)) +
                   0.18f * std::sin(3.0f * p);
        case VOICE_DAY_LEAD: {
            float x = (1.0f + 0.008f * std::sin(32.67256f * t)) * p;
            return 0.72f * std::sin(x) + 0.18f * std::sin(2.0f * x) + 0.1f * std::sin(3.0f * x);
        }
        case VOICE_UNDER_LEAD: {
            float s = std::sin(p);
            return 1.4f * s - 0.4f * s * s * s;
        }
        case VOICE_UNDER_DRONE: return 0.5f * std::sin(p) + 0.5f * std::sin(v.phase2);
        case VOICE_UNDER_DRUM: return 0.75f * std::sin(p) + 0.25f * s_MusicNoise.white();
        default: return tb.h1 * std::sin(p) + tb.h2 * std::sin(2.0f * p) + tb.h3 * std::sin(3.0f * p);
    }
}

// The cavern lead's feedback echo: 0.22 s behind, fed back at 0.4, mixed in at 0.48.
float echo(float dry) {
    int at = g_CavernEchoCursor;
    float delayed = g_CavernEchoBuf[at];
    g_CavernEchoCursor = at + 1 >= CAVERN_ECHO_SAMPLES ? 0 : at + 1;
    g_CavernEchoBuf[at] = 0.4f * delayed + dry;
    return dry + 0.48f * delayed;
}

// One sample of a voice before the cavern's echo.
float renderDry(const VoiceTimbre& tb, MusicVoice& v) {
    if (v.note == 0 || v.note >= 128) return 0.0f;
    float f = g_MidiFreq[v.note];
    if (f == 0.0f) return 0.0f;
    float t = v.time;
    v.time += INV_RATE;
    v.phase += TWO_PI * voiceFrequency(tb, f, t) * INV_RATE;
    wrapPhase(v.phase);
    if (tb.special == VOICE_UNDER_DRONE) {
        v.phase2 += TWO_PI * 1.006f * f * INV_RATE;
        wrapPhase(v.phase2);
    }
    float e = std::exp(-tb.decay * t);
    float attack = tb.attack > SHORTEST_ATTACK ? tb.attack : SHORTEST_ATTACK;
    if (t < attack) e *= t / attack;
    if (e < ENVELOPE_GATE && tb.special != VOICE_CAVERN_LEAD) return 0.0f;
    float w = voiceWave(tb, v, t);
    float y;
    if (tb.filter > 0.0f) {
        v.filter += (w - v.filter) * tb.filter;
        y = e * v.filter * tb.gain;
    } else {
        y = e * w * tb.gain;
    }
    switch (tb.special) {
        case VOICE_LULLABY: return y * (1.0f + 0.06f * std::sin(20.106194f * t));
        case VOICE_UNDER_DRONE: return y * (1.0f + 0.15f * std::sin(4.712389f * t));
        default: return y;
    }
}

// One sample of voice v of a track: its note, the fading tail of the note before it, and for
// the cavern lead the echo of both.
float renderVoice(const VoiceTimbre& tb, MusicTrackState& s, int v) {
    float y = renderDry(tb, s.voices[v]);
    if (s.tailLeft[v] > 0) {
        y += renderDry(tb, s.tails[v]) * float(s.tailLeft[v]) / float(AUDIO_RAMP_SAMPLES);
        s.tailLeft[v]--;
    }
    if (tb.special == VOICE_CAVERN_LEAD && s.voices[v].note != 0) return echo(y);
    return y;
}

// A new note in voice v: the sounding one moves to the tail, phase and filter carry on.
void startNote(MusicTrackState& s, int v, uint8_t note) {
    MusicVoice& voice = s.voices[v];
    if (voice.note != 0) {
        s.tails[v] = voice;
        s.tailLeft[v] = AUDIO_RAMP_SAMPLES;
    }
    voice.note = note;
    voice.time = 0.0f;
}

// Moves a track's gain one sample toward 1 (wanted) or 0; false when it is not audible.
bool fadeTrack(int track, bool wanted) {
    float& g = g_BgmGains[track];
    if (wanted) {
        if (g < 1.0f)
            g = g + FADE_STEP > 1.0f ? 1.0f : g + FADE_STEP;
        else if (g > 1.0f)
            g = g - FADE_STEP < 1.0f ? 1.0f : g - FADE_STEP;
    } else if (g > 0.0f) {
        g -= FADE_STEP;
        if (g < 0.0f) {
            g = 0.0f;
            return false;
        }
    } else if (g < 0.0f) {
        g = g + FADE_STEP > 0.0f ? 0.0f : g + FADE_STEP;
    }
    return g > AUDIBLE_GAIN;
}

void advanceSequencer(int track) {
    MusicTrackState& s = g_BgmTrackStates[track];
    if (s.sampleCounter >= s.stepLength) {
        s.sampleCounter = 0;
        for (int v = 0; v < MUSIC_VOICES; ++v) {
            uint8_t note = g_MusicPatterns[track][v][s.stepIndex];
            if (note != 0) startNote(s, v, note);
        }
        s.stepIndex = (s.stepIndex + 1) % s.stepCount;
    }
    s.sampleCounter++;
}

void silenceVoices(MusicTrackState& s) {
    for (MusicVoice& v : s.voices) {
        v.note = 0;
        v.time = 999.0f;
        v.filter = 0.0f;
    }
    for (int32_t& left : s.tailLeft) left = 0;
}

} // namespace

void initMusicState() {
    if (!g_MidiFreqInitialized) {
        g_MidiFreq[0] = 0.0f;
        for (int n = 1; n < 128; ++n) g_MidiFreq[n] = 440.0f * std::pow(2.0f, float(n - 69) / 12.0f);
        g_MidiFreqInitialized = 1;
    }
    for (int t = 0; t < MUSIC_TRACK_SLOTS; ++t) {
        g_BgmTrackStates[t] = MusicTrackState{};
        for (MusicVoice& v : g_BgmTrackStates[t].voices) v.time = 999.0f;
        if (t >= MUSIC_MENU) {
            g_BgmTrackStates[t].stepCount = MUSIC_STEPS;
            g_BgmTrackStates[t].stepLength = g_MusicStepLengths[t];
            g_BgmTrackStates[t].sampleCounter = g_MusicStepLengths[t]; // the first sample reads step 0
        }
        g_BgmGains[t] = 0.0f;
    }
    for (float& x : g_CavernEchoBuf) x = 0.0f;
    g_CavernEchoCursor = 0;
    g_TargetBgmTrack.store(MUSIC_MENU);
}

float renderMusicSample() {
    int wanted = g_TargetBgmTrack.load(std::memory_order_relaxed);
    float music = 0.0f;
    for (int track = MUSIC_MENU; track <= MUSIC_UNDERWORLD; ++track) {
        if (!fadeTrack(track, track == wanted)) continue;
        advanceSequencer(track);
        float value = 0.0f;
        for (int v = 0; v < MUSIC_VOICES; ++v)
            value += renderVoice(s_Timbres[track][v], g_BgmTrackStates[track], v);
        music += std::sin(g_BgmGains[track] * HALF_PI) * value; // equal-power crossfade
    }
    return music;
}

void switchMusicTrack(int track) {
    if (track < MUSIC_MENU || track > MUSIC_UNDERWORLD || track == g_TargetBgmTrack.load()) return;
    std::unique_lock<std::mutex> hold(g_AudioLock, std::defer_lock);
    if (g_SoundEngineInitialized) hold.lock();
    MusicTrackState& s = g_BgmTrackStates[track];
    if (g_BgmGains[track] < RESUME_GAIN) {
        s.stepIndex = 0;
        s.sampleCounter = s.stepLength;
        silenceVoices(s);
    }
    g_TargetBgmTrack.store(track);
}

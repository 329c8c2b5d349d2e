// music.h — the background music: seven looping three-voice pieces played note by note by a
// small synthesiser inside the mixer, with a 2.5 s equal-power crossfade between tracks. A new
// note does not cut the one it replaces: the old note rings on in the voice's tail, fading to
// silence over 3 ms, while the new one rises from silence over at least as long.
#pragma once

#include <atomic>
#include <cstdint>

constexpr int MUSIC_TRACK_SLOTS = 8; // tracks 1..7; slot 0 exists and is never used
constexpr int MUSIC_VOICES = 3;
constexpr int MUSIC_STEPS = 128;
constexpr int CAVERN_ECHO_SAMPLES = 4851; // 0.22 s

enum MusicTrack {
    MUSIC_MENU = 1,
    MUSIC_DAY = 2,
    MUSIC_CALM = 3,
    MUSIC_LULLABY = 4,
    MUSIC_NIGHT = 5,
    MUSIC_CAVERN = 6,
    MUSIC_UNDERWORLD = 7,
};

struct MusicVoice {
    float phase;  // radians 0..2π
    float phase2; // a second oscillator (the Underworld's drone)
    float time;   // seconds since the last note began; 999 = long silent
    uint8_t note; // the sounding note, 0 = none
    float filter; // one-pole low-pass state
};

struct MusicTrackState {
    int32_t stepIndex;     // next step to read, 0..127
    int32_t sampleCounter; // samples since the last step began
    int32_t stepLength;    // samples per step
    int32_t stepCount;     // 128
    MusicVoice voices[MUSIC_VOICES];
    MusicVoice tails[MUSIC_VOICES]; // each voice's replaced note, fading out
    int32_t tailLeft[MUSIC_VOICES]; // samples of the fade still to play, 0 = none
};

extern float g_MidiFreq[128];
extern uint8_t g_MidiFreqInitialized;
extern MusicTrackState g_BgmTrackStates[MUSIC_TRACK_SLOTS];
extern float g_BgmGains[MUSIC_TRACK_SLOTS]; // fade level 0..1 of each track
extern std::atomic<int> g_TargetBgmTrack;   // the wanted track, 1..7
extern float g_CavernEchoBuf[CAVERN_ECHO_SAMPLES];
extern int32_t g_CavernEchoCursor;

// The patterns, one byte per step: 0 holds, 1..127 starts that MIDI note (music_patterns.cpp).
extern const uint8_t* const g_MusicPatterns[MUSIC_TRACK_SLOTS][MUSIC_VOICES];
extern const int32_t g_MusicStepLengths[MUSIC_TRACK_SLOTS];

// Fills the note table once and puts every track at its start, silent; the menu is wanted.
void initMusicState();
// One output sample of music (before the music volume): the crossfaded sum of the audible
// tracks. Called by the mixer under g_AudioLock, only while sound is enabled.
float renderMusicSample();
// Makes `track` the wanted one (main thread). A track that has faded below 0.01 starts over
// from step 0 with silent voices; one still sounding resumes where it is.
void switchMusicTrack(int track);

// sound_engine.h — the audio engine: 16 effect voices, the thunder and fanfare voices, the
// rain generator, the three volume scales and the mixer that SDL's audio thread calls for
// every 1024-sample buffer of the 22050 Hz mono output stream.
//
// The mixer keeps the stream free of clicks a listener hears: a voice's last 3 ms fade out
// (whether it reaches its end or is cut by a newer sound), the same sound started twice
// before the mixer has played any of it sounds once, and a sum above three quarters of full
// scale is bent softly toward the rails instead of clamped. The stored effects themselves are
// the exact recipes.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

constexpr int AUDIO_VOICE_COUNT = 16;
constexpr int AUDIO_BUFFER_SAMPLES = 1024; // about 46 ms at 22050 Hz
constexpr float SOUND_EFFECT_VOLUME = 0.85f;
constexpr float THUNDER_VOLUME = 0.95f;
// 3 ms at 22050 Hz: how long a voice's end fades out and a music note's start fades over.
constexpr int AUDIO_RAMP_SAMPLES = 66;
// Below this the mix passes untouched; above it the soft limiter bends it toward full scale.
constexpr float AUDIO_LIMITER_KNEE = 24576.0f;
// A voice cut while it still sounds (stolen, restarted) fades out here over its last 3 ms.
constexpr int AUDIO_TAIL_COUNT = 4;
// What playCraftFanfare reports to the sound probe (it is not one of the 19 effect ids).
constexpr int CRAFT_FANFARE_PROBE_ID = 19;

struct AudioVoice {
    int32_t soundId;  // index into g_SfxTable
    int32_t position; // next sample to play
    float volume;     // gain applied to each sample
    uint8_t active;   // 1 while playing
    float x, y;       // where it was started (world units), NaN at the listener
};

// The last 3 ms of a cut voice, fading from its level to silence.
struct AudioTail {
    const int16_t* samples; // null when free
    int32_t sampleCount;
    int32_t position;
    float volume;
    int32_t left; // samples still to fade, AUDIO_RAMP_SAMPLES down to 1
};

// Held by the mixer for a whole buffer, and by the main thread whenever it touches a voice
// or the music state.
extern std::mutex g_AudioLock;
extern AudioVoice g_AudioVoices[AUDIO_VOICE_COUNT];
extern AudioVoice g_ThunderVoice; // plays g_ThunderSound; started by the weather's lightning
extern AudioVoice g_FanfareVoice; // plays g_CraftFanfare after a craft
extern AudioTail g_AudioTails[AUDIO_TAIL_COUNT];

// Written by the main thread without the lock, read by the mixer once per sample.
extern std::atomic<uint8_t> g_SoundEnabled;     // the master switch (settings dialog)
extern std::atomic<float> g_MasterVolumeScale;  // 0..1, the whole mix
extern std::atomic<float> g_SfxVolumeScale;     // 0..1, effects, rain and thunder
extern std::atomic<float> g_BgmMasterVolume;    // 0..1, the music (0.28 at full)
extern uint8_t g_SoundEngineInitialized;        // initSoundEngine has run (with or without a device)
extern std::atomic<uint8_t> g_AudioMixerActive; // the output stream is open and pulling buffers

// Builds every sound and the music state, then opens the output stream. Runs once; when no
// device opens the game stays silent and everything else is unchanged.
void initSoundEngine();
// Starts effect soundId at volume 0.85 on the first free voice, or on the one that has
// played longest when all 16 are busy (its last 3 ms fade out). Nothing happens while the
// sound is switched off. The same sound at the same place (within a block, or both at the
// listener) that the mixer has not yet begun is not started again: two copies would start
// on the same sample and sound as one twice as loud.
void playSoundAt(int soundId, float x, float y);
// playSoundAt at the listener.
void playSound(int soundId);
// Starts (or restarts) the crafting fanfare on its own voice, like any effect.
void playCraftFanfare();
// Closes the stream (waiting for the mixer to finish its buffer), then forgets everything.
void cleanupSoundEngine();

// The volume hooks: each stores v clamped to 0..1.
void setMasterVolumeScale(float v);
void setSfxVolumeScale(float v);
void setBgmVolume(float v);

// Once a frame on the main thread: starts the thunder for each new lightning strike and,
// after the device was lost, tries every two seconds to open the default one again.
void serviceSoundEngine();

// The mixer: fills `count` output samples, taking g_AudioLock for the whole buffer.
void mixAudioBuffer(int16_t* out, int count);
// The mix's last stage: v unchanged up to the knee, then bent smoothly toward ±32767.
float softLimitSample(float v);

// A test and tool seam: when set, every playSound / playCraftFanfare call reports its id
// here first (whether or not it then plays).
typedef void (*SoundProbe)(int soundId);
extern SoundProbe g_SoundProbe;

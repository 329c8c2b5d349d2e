// sound_synthesis.h — the nineteen effect recipes, the thunder clap and the crafting fanfare,
// each computed once into 16-bit samples at 22050 per second, plus their WAV file images.
#pragma once

#include "core/sound_ids.h"

#include <cstddef>
#include <cstdint>

constexpr int AUDIO_SAMPLE_RATE = 22050; // every buffer of the game uses this rate
constexpr int SOUND_EFFECT_COUNT = 19;   // sound ids 0..18
constexpr int THUNDER_SAMPLE_COUNT = 52920;
// The fanfare's 0.35 s at the mixer's rate (its notes are 0.0875 s each).
constexpr int FANFARE_SAMPLE_COUNT = 7718;
constexpr int WAV_HEADER_BYTES = 44;

// One synthesised sound: its samples and the same sound as a complete WAV file.
struct SynthSound {
    int32_t sampleCount;
    int16_t* samples;
    uint8_t* wavImage;
    int32_t wavSize; // bytes
};

extern SynthSound g_SfxTable[SOUND_EFFECT_COUNT];
extern SynthSound g_ThunderSound;
extern uint8_t g_ThunderInitialized;
extern SynthSound g_CraftFanfare;

// The exact length of each effect, in samples.
extern const int32_t g_SfxSampleCounts[SOUND_EFFECT_COUNT];

// Builds the 19 effects in their fixed order (1..17, 0, 18), then the thunder if it does
// not exist yet, then the fanfare; each gets its WAV image.
void synthesizeAllSounds();
// Builds the thunder clap once (later calls do nothing).
void synthesizeThunderSound();
// Renders effect id (0..18) alone into out (its full sample count), its noise drawn from a
// stream seeded with noiseSeed: for tuning a recipe against other noise.
void synthesizeEffect(int id, uint32_t noiseSeed, int16_t* out);
// Forgets every sound (the storage is static; nothing is freed).
void releaseAllSounds();
// Writes the 44-byte RIFF header for `sampleCount` mono 16-bit samples at `rate` into out.
void writeWavHeader(uint8_t* out, int32_t sampleCount, int32_t rate);

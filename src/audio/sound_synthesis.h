// sound_synthesis.h — the nineteen effect recipes, the thunder clap and the crafting fanfare,
// each computed once into 16-bit samples at 22050 per second, plus their WAV file images.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int AUDIO_SAMPLE_RATE = 22050; // every buffer of the game uses this rate
constexpr int SOUND_EFFECT_COUNT = 19;   // sound ids 0..18
constexpr int THUNDER_SAMPLE_COUNT = 52920;
// The fanfare's 0.35 s at the mixer's rate (its notes are 0.0875 s each).
constexpr int FANFARE_SAMPLE_COUNT = 7718;
constexpr int WAV_HEADER_BYTES = 44;

// The sound ids callers pass to playSound (what each one is used for).
enum SoundId {
    SOUND_CLICK = 0,    // interface click, arrow hit and pickup, sticky bomb tick
    SOUND_DIG = 1,      // each dig while mining
    SOUND_BREAK = 2,    // block broken; tool or armour broken
    SOUND_PLACE = 3,    // block placed; equipment slot clicks
    SOUND_STEP = 4,     // footstep
    SOUND_JUMP = 5,     // jump
    SOUND_WHOOSH = 6,   // bow shot, bomb throw, flight on
    SOUND_HIT = 7,      // a mob or a player struck
    SOUND_BOOM = 8,     // a death, an explosion
    SOUND_PICKUP = 9,   // item picked up (two-note chime)
    SOUND_SUCCESS = 10, // three-note chime: respawn, confirmations
    SOUND_SLIME = 11,   // slime jump, hurt and attack
    SOUND_ZOMBIE = 12,  // zombie groan
    SOUND_BAT = 13,     // cave bat squeak
    SOUND_RATTLE = 14,  // skeleton rattle; cave ambience
    SOUND_HISS = 15,    // cave spider hiss; cave ambience
    SOUND_SHEEP = 16,   // sheep bleat
    SOUND_COW = 17,     // cow moo
    SOUND_PIG = 18,     // pig oink
};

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

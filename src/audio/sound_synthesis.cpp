// sound_synthesis.cpp — the recipe of every effect, the thunder and the fanfare, rendered
// once at start into static storage (about 7.6 s of 16-bit sound in all).
#include "audio/sound_synthesis.h"

#include "audio/noise.h"

#include <cmath>
#include <cstring>

// Renders each sound as a function of time into fixed arrays, then wraps a copy of the samples in
// a WAV image. A recipe returns one float sample from its RecipeState, the sample index and the
// time; render() loops over the sound's length and converts the floats to 16 bits. The recipes
// share one noise stream, handed from one render to the next, so the order of rendering is part of
// the result. synthesizeAllSounds() drives it all and must have run before the sound tables hold
// anything to play; releaseAllSounds() empties them again.
SynthSound g_SfxTable[SOUND_EFFECT_COUNT];
SynthSound g_ThunderSound;
uint8_t g_ThunderInitialized = 0;
SynthSound g_CraftFanfare;

// Indexed by sound id, in the same order as s_Recipes. Several recipes have their length written
// into their formulas, so the two must change together: 3528 samples / 22050 = 0.16 s, the divisor
// in recipeJump's glide.
const int32_t g_SfxSampleCounts[SOUND_EFFECT_COUNT] = {
    771,  2094, 4079,  1653, 1212, 3528, 5733,  3087,  7938, 3307,
    8379, 3748, 13671, 2976, 4851, 7056, 12348, 17199, 5071,
};

namespace {

// Must equal the sum of g_SfxSampleCounts: synthesizeAllSounds() lays the slices end to end
// without checking, so lengthening an effect without raising this would write past both effect
// arrays.
constexpr int TOTAL_EFFECT_SAMPLES = 108701;
constexpr float TWO_PI = 6.28318530718f;
constexpr float INV_RATE = 1.0f / float(AUDIO_SAMPLE_RATE);

int16_t s_EffectSamples[TOTAL_EFFECT_SAMPLES];
uint8_t s_EffectWavs[TOTAL_EFFECT_SAMPLES * 2 + SOUND_EFFECT_COUNT * WAV_HEADER_BYTES];
int16_t s_ThunderSamples[THUNDER_SAMPLE_COUNT];
uint8_t s_ThunderWav[THUNDER_SAMPLE_COUNT * 2 + WAV_HEADER_BYTES];
int16_t s_FanfareSamples[FANFARE_SAMPLE_COUNT];
uint8_t s_FanfareWav[FANFARE_SAMPLE_COUNT * 2 + WAV_HEADER_BYTES];

// What a recipe carries from one sample to the next.
struct RecipeState {
    // Accumulated rather than computed from t, so that a gliding pitch bends the wave without a
    // jump.
    float phase; // φ, radians, advanced before use
    float n, n2; // low-pass filter states
    float held;  // sample-and-hold noise
    NoiseSource noise;
};

// A(t, T): the linear attack ramp.
float attack(float t, float T) {
    return t < T ? t / T : 1.0f;
}
float clampUnit(float v) {
    return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
}
// Advances φ by one sample of frequency f and returns it.
float advance(RecipeState& s, float f) {
    s.phase += TWO_PI * f * INV_RATE;
    return s.phase;
}
// Moves n the fraction k of the way to x; k lies between 0 and 1, and a smaller k gives a duller,
// slower-moving result.
void lowPass(float& n, float x, float k) {
    n += (x - n) * k;
}

// Takes its phase straight from t, so it suits a pitch that stays constant while it sounds; a
// glide needs advance() instead.
float harmonicsAt(float hz, float t, float a1, float a2, float a3) {
    float x = TWO_PI * hz * t;
    return a1 * std::sin(x) + a2 * std::sin(2.0f * x) + a3 * std::sin(3.0f * x);
}

float recipeClick(RecipeState&, int, float t) {
    // Two pitches in a row: 1200 Hz for the first 8 ms, then 750 Hz. Only the first part needs the
    // attack ramp.
    bool high = t < 0.008f;
    float s = harmonicsAt(high ? 1200.0f : 750.0f, t, 0.75f, 0.2f, 0.05f);
    float a = high ? attack(t, 0.002f) : 1.0f;
    return std::exp(-85.0f * t) * a * s * 12000.0f;
}

float recipeDig(RecipeState& s, int, float t) {
    // The exponential term dies away and leaves the constant as the resting pitch: here about 202
    // Hz falls towards 42 Hz. The other falling sweeps are built the same way.
    float p = advance(s, 160.0f * std::exp(-30.0f * t) + 42.0f);
    float tone = (0.8f * std::sin(p) + 0.2f * std::sin(p * 0.5f)) * std::exp(-24.0f * t);
    lowPass(s.n, s.noise.white(), 0.22f);
    return (0.22f * s.n * std::exp(-38.0f * t) + 0.78f * tone) * attack(t, 0.003f) * 22000.0f;
}

float recipeBreak(RecipeState& s, int, float t) {
    float p = advance(s, 220.0f * std::exp(-14.0f * t) + 40.0f);
    float tone = 0.7f * std::sin(p) + 0.3f * std::sin(p * 0.5f);
    lowPass(s.n, s.noise.white(), 0.26f);
    // The decay counts from the end of the ramp, so both branches meet at 1 when t = 0.006.
    float env = t < 0.006f ? t / 0.006f : std::exp(-11.5f * (t - 0.006f));
    return (0.62f * tone + 0.38f * s.n) * env * 23000.0f;
}

float recipePlace(RecipeState& s, int, float t) {
    float p = advance(s, 210.0f * std::exp(-45.0f * t) + 42.0f);
    float click = t < 0.008f ? 0.3f * s.noise.white() : 0.0f;
    return (std::sin(p) + click) * std::exp(-36.0f * t) * 22000.0f;
}

float recipeStep(RecipeState& s, int, float t) {
    float p = advance(s, 90.0f * std::exp(-30.0f * t) + 40.0f);
    return (0.4f * s.noise.white() + 0.6f * std::sin(p)) * std::exp(-55.0f * t) * 13500.0f;
}

float recipeJump(RecipeState& s, int, float t) {
    // The effect lasts 0.16 s, so t / 0.16 runs from 0 to almost 1 and the pitch climbs from 150
    // to nearly 470 Hz, slowly at first because the exponent is above 1.
    float p = advance(s, 150.0f + 320.0f * std::pow(t / 0.16f, 1.35f));
    float v = 0.8f * std::sin(p) + 0.2f * std::sin(2.0f * p);
    float env = t < 0.015f ? t / 0.015f : std::exp(-9.0f * (t - 0.015f));
    return v * env * 22000.0f;
}

float recipeWhoosh(RecipeState& s, int, float t) {
    float v = 1.0f + 0.025f * std::sin(TWO_PI * 12.0f * t);
    float chord = 0.45f * std::sin(TWO_PI * 330.0f * v * t) + 0.3f * std::sin(TWO_PI * 495.0f * v * t) +
                  0.25f * std::sin(TWO_PI * 660.0f * v * t);
    float env = t < 0.035f ? t / 0.035f : std::exp(-7.5f * (t - 0.035f));
    return (chord + 0.15f * s.noise.white()) * env * 21000.0f;
}

float recipeHit(RecipeState& s, int, float t) {
    float p = advance(s, 280.0f * std::exp(-38.0f * t) + 48.0f);
    // tanh squashes the peaks of the boosted sum, which adds overtones and keeps the body within
    // -1..1.
    float body = std::tanh(1.8f * (0.75f * std::sin(p) + 0.25f * std::sin(p * 0.5f)));
    // Noise is drawn only during the first 25 ms; afterwards the filter is fed zeros and rings
    // out. Changing this span changes how many numbers are drawn, and so the noise of every noisy
    // sound rendered later.
    float burst = t < 0.025f ? s.noise.white() * (1.0f - t / 0.025f) : 0.0f;
    lowPass(s.n, burst, 0.45f);
    return clampUnit((0.8f * body + 0.4f * s.n) * std::exp(-24.0f * t)) * 28000.0f;
}

float recipeBoom(RecipeState& s, int i, float t) {
    float p = advance(s, 135.0f * std::exp(-7.5f * t) + 28.0f);
    float tone = 0.65f * std::sin(p) + 0.35f * std::sin(p * 0.5f);
    // A new noise value every fifth sample, 4410 a second, makes a coarser rumble than fresh noise
    // each time. Index 0 draws too, so held is set before its first use.
    if (i % 5 == 0) s.held = s.noise.white();
    lowPass(s.n, s.held, 0.22f * std::exp(-3.5f * t) + 0.04f);
    return std::exp(-5.8f * t) * attack(t, 0.015f) * (0.65f * tone + 0.35f * s.n) * 24000.0f;
}

float recipePickup(RecipeState&, int, float t) {
    bool first = t < 0.055f;
    // Angular frequencies in radians per second: 6206.3423 / 2π is about 988 Hz and 8284.443 / 2π
    // about 1319 Hz.
    float w = first ? 6206.3423f : 8284.443f;
    float env = first ? std::exp(-18.0f * t) : std::exp(-14.0f * (t - 0.055f));
    return (0.85f * std::sin(w * t) + 0.15f * std::sin(2.0f * w * t)) * env * 22000.0f;
}

float recipeSuccess(RecipeState&, int, float t) {
    float w, env;
    if (t < 0.08f) {
        w = 6575.3535f;
        env = std::exp(-14.0f * t);
    } else if (t < 0.16f) {
        w = 8284.443f;
        // Each note's decay counts from its own start, so the level jumps back to full at every
        // change of pitch.
        env = std::exp(-14.0f * (t - 0.08f));
    } else {
        w = 9851.909f;
        env = std::exp(-6.2f * (t - 0.16f));
    }
    float v = 0.8f * std::sin(w * t) + 0.15f * std::sin(3.0f * w * t) + 0.05f * std::sin(4.0f * w * t);
    return v * env * 23000.0f;
}

float recipeSlime(RecipeState& s, int, float t) {
    float p = advance(s, 165.0f * std::exp(-24.0f * t) + 75.0f);
    float wobble = std::sin(2.8f * p);
    float v =
        0.75f * (0.75f * std::sin(p + 0.45f * wobble * std::exp(-28.0f * t)) + 0.25f * std::sin(2.0f * p));
    float a = 1.0f;
    if (t < 0.04f) {
        lowPass(s.n, s.noise.white(), 0.25f);
        a = attack(t, 0.006f);
    } else {
        // Feeding zero lets the leftover noise fade smoothly instead of being cut off at 40 ms.
        lowPass(s.n, 0.0f, 0.25f);
    }
    return std::exp(-14.0f * t) * a * (0.25f * s.n * std::exp(-45.0f * t) + v) * 22500.0f;
}

float recipeZombie(RecipeState& s, int, float t) {
    // Over the 0.62 s of the sound the base pitch sinks from 85 to 67 Hz, while two sines of
    // unrelated speed make it waver.
    float f = (85.0f - 18.0f * t / 0.62f) *
              (1.0f + 0.065f * std::sin(TWO_PI * 10.5f * t) + 0.035f * std::sin(TWO_PI * 23.0f * t));
    float p = advance(s, f);
    float h = std::tanh(1.6f * (0.5f * std::sin(p) + 0.35f * std::sin(2.0f * p) + 0.25f * std::sin(3.0f * p) +
                                0.18f * std::sin(4.0f * p) + 0.12f * std::sin(5.0f * p)));
    float voice = 0.55f * h + 0.45f * (0.45f * std::sin(6.0f * p) + 0.3f * std::sin(11.0f * p) +
                                       0.15f * std::sin(22.0f * p));
    lowPass(s.n, s.noise.white(), 0.15f);
    return attack(t, 0.08f) * std::exp(-3.5f * t) * (0.72f * voice + 0.28f * s.n) * 22000.0f;
}

float recipeBat(RecipeState& s, int, float t) {
    float p = advance(s, 1750.0f * std::exp(-32.0f * t) + 1550.0f);
    float v =
        (0.82f * std::sin(p) + 0.18f * std::sin(2.0f * p)) * (0.35f * std::sin(TWO_PI * 42.0f * t) + 0.65f) +
        0.12f * s.noise.white();
    return attack(t, 0.008f) * std::exp(-18.0f * t) * v * 19000.0f;
}

float recipeRattle(RecipeState& s, int, float t) {
    static const float ONSETS[4] = {0.0f, 0.045f, 0.098f, 0.15f};
    static const float HZ[4] = {490.0f, 550.0f, 430.0f, 470.0f};
    static const float GAINS[4] = {1.0f, 0.78f, 0.88f, 0.65f};
    // Drawn once per sample, outside the loop, so the number of draws doesn't depend on how many
    // strikes are sounding.
    float w = s.noise.white();
    float sum = 0.0f;
    for (int k = 0; k < 4; ++k) {
        float tau = t - ONSETS[k];
        // A strike that has not begun is skipped; with a negative tau its exponential would be
        // above 1 and growing backwards in time. Earlier strikes keep ringing under later ones,
        // hence the clamp on the sum.
        if (tau < 0.0f) continue;
        float x = TWO_PI * HZ[k] * tau;
        float c = 0.65f * std::sin(x) + 0.35f * std::sin(2.15f * x);
        if (tau < 0.004f) c += 0.8f * w;
        sum += c * std::exp(-62.0f * tau) * GAINS[k];
    }
    return clampUnit(sum) * 22000.0f;
}

float recipeHiss(RecipeState& s, int, float t) {
    lowPass(s.n, s.noise.white(), 0.38f);
    lowPass(s.n2, s.n, 0.38f);
    // The difference of the two filter stages drops both the lowest and the highest frequencies,
    // leaving a band of noise.
    float band = s.n - s.n2;
    float tremolo = 0.32f * std::sin(TWO_PI * 26.0f * t) + 0.68f;
    return std::exp(-5.5f * t) * attack(t, 0.012f) * band * tremolo * 24000.0f;
}

float recipeSheep(RecipeState& s, int, float t) {
    float V = std::sin(TWO_PI * 13.5f * t);
    // The vibrato depth grows from 0 to 6.5 % over the first 0.12 s. The same V also sways the
    // loudness in the return line, so pitch and volume move together.
    float depth = t < 0.12f ? 0.065f * t / 0.12f : 0.065f;
    float p = advance(s, (208.0f - 24.0f * t / 0.56f) * (1.0f + depth * V));
    float h = std::tanh(1.35f * (0.4f * std::sin(p) + 0.3f * std::sin(2.0f * p) + 0.6f * std::sin(3.0f * p) +
                                 0.45f * std::sin(4.0f * p) + 0.25f * std::sin(8.0f * p) +
                                 0.18f * std::sin(9.0f * p)));
    float x = 0.0f, a = 1.0f;
    if (t < 0.035f) {
        x = 0.4f * (1.0f - t / 0.035f) * std::sin(TWO_PI * 110.0f * t);
        a = attack(t, 0.03f);
    }
    return std::exp(-3.2f * t) * a * (h * (0.75f + 0.25f * V) + x) * 22000.0f;
}

float recipeCow(RecipeState& s, int, float t) {
    // Rises from 92 to 106 Hz in 0.22 s, then sinks to 80 Hz over the remaining 0.56 s; both
    // halves give 106 at the join.
    float f = t < 0.22f ? 92.0f + 14.0f * t / 0.22f : 106.0f - 26.0f * (t - 0.22f) / 0.56f;
    float p = advance(s, f);
    float h = std::tanh(1.5f * (0.65f * std::sin(p) + 0.48f * std::sin(2.0f * p) +
                                0.28f * std::sin(3.0f * p) + 0.12f * std::sin(4.0f * p)));
    lowPass(s.n, s.noise.white(), 0.06f);
    return std::exp(-2.4f * t) * attack(t, 0.09f) * (0.85f * h + 0.15f * s.n) * 23000.0f;
}

float recipePig(RecipeState& s, int, float t) {
    float p = advance(s, 68.0f * std::exp(-18.0f * t) + 105.0f);
    float h =
        std::tanh(1.8f * (0.45f * std::sin(p) + 0.4f * std::sin(4.0f * p) + 0.25f * std::sin(6.0f * p)));
    float m = 0.42f * std::sin(TWO_PI * 42.0f * t) + 0.58f;
    lowPass(s.n, s.noise.white(), 0.22f);
    return std::exp(-13.0f * t) * attack(t, 0.012f) * m * (0.65f * h + 0.35f * s.n) * 22500.0f;
}

float recipeThunder(RecipeState& s, int, float t) {
    float p = advance(s, 50.0f * std::exp(-1.4f * t) + 26.0f);
    lowPass(s.n, s.noise.white(), 0.09f * std::exp(-0.85f * t) + 0.02f);
    // A quick and a slow decay added together: the clap drops fast at first, yet a quiet roll
    // lasts through the 2.4 s.
    float env = (0.65f * std::exp(-1.5f * t) + 0.35f * std::exp(-0.5f * t)) * attack(t, 0.012f);
    return (0.4f * std::sin(p) + 0.6f * s.n) * env * 26000.0f;
}

// Four rising notes of 0.0875 s; the last one rings on to the end.
float recipeFanfare(RecipeState&, int, float t) {
    static const float HZ[4] = {523.25f, 659.25f, 783.99f, 1046.5f};
    int k = int(t / 0.0875f);
    // Keeps the index inside the four-entry tables should t reach 0.35 s, where t / 0.0875 would
    // give 4.
    if (k > 3) k = 3;
    float tau = t - float(k) * 0.0875f;
    float env = std::exp((k == 3 ? -5.0f : -12.0f) * tau);
    float x = TWO_PI * HZ[k] * tau;
    return (0.7f * std::sin(x) + 0.25f * std::sin(2.0f * x)) * env * 14000.0f;
}

typedef float (*Recipe)(RecipeState&, int sampleIndex, float t);

// Indexed by sound id, so an entry's position must match its length in g_SfxSampleCounts.
const Recipe s_Recipes[SOUND_EFFECT_COUNT] = {
    recipeClick,  recipeDig,  recipeBreak,  recipePlace,   recipeStep,  recipeJump,   recipeWhoosh,
    recipeHit,    recipeBoom, recipePickup, recipeSuccess, recipeSlime, recipeZombie, recipeBat,
    recipeRattle, recipeHiss, recipeSheep,  recipeCow,     recipePig,
};

// The build order is fixed so that the noise each recipe draws is the same every run.
const int s_BuildOrder[SOUND_EFFECT_COUNT] = {1,  2,  3,  4,  5,  6,  7,  8, 9, 10,
                                              11, 12, 13, 14, 15, 16, 17, 0, 18};

void putU32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

int16_t toSample(float v) {
    // The range checks must come before the cast, since converting an out-of-range float to int is
    // undefined in C++.
    if (!(v > -32768.0f)) return -32768; // also catches NaN
    if (v > 32767.0f) return 32767;
    return int16_t(int(v)); // truncation toward zero
}

// Filters and phase start from zero for each sound, but the noise state is copied in and written
// back, so the next render continues the stream where this one stopped.
void render(Recipe recipe, NoiseSource& noise, int16_t* out, int count) {
    RecipeState s = {};
    s.noise = noise;
    for (int i = 0; i < count; ++i) out[i] = toSample(recipe(s, i, float(i) * INV_RATE));
    noise = s.noise;
}

// Needs samples and sampleCount already filled in, and storage of 44 + 2 * sampleCount bytes.
// Samples are written low byte first whatever the machine's byte order: -2 becomes FE FF.
void buildWav(SynthSound& sound, uint8_t* storage) {
    writeWavHeader(storage, sound.sampleCount, AUDIO_SAMPLE_RATE);
    uint8_t* data = storage + WAV_HEADER_BYTES;
    for (int i = 0; i < sound.sampleCount; ++i) {
        uint16_t v = uint16_t(sound.samples[i]);
        data[2 * i] = uint8_t(v);
        data[2 * i + 1] = uint8_t(v >> 8);
    }
    sound.wavImage = storage;
    sound.wavSize = WAV_HEADER_BYTES + 2 * sound.sampleCount;
}

NoiseSource s_SynthNoise = {1};

} // namespace

void writeWavHeader(uint8_t* out, int32_t sampleCount, int32_t rate) {
    uint32_t dataBytes = uint32_t(sampleCount) * 2u;
    std::memcpy(out, "RIFF", 4);
    // The size field leaves out the first 8 bytes of the file: 771 samples make 1542 data bytes,
    // 1578 here and a file of 1586.
    putU32(out + 4, dataBytes + 36u);
    std::memcpy(out + 8, "WAVEfmt ", 8);
    putU32(out + 16, 16);
    out[20] = 1; // PCM
    out[21] = 0;
    out[22] = 1; // mono
    out[23] = 0;
    putU32(out + 24, uint32_t(rate));
    putU32(out + 28, uint32_t(rate) * 2u);
    out[32] = 2; // block align
    out[33] = 0;
    out[34] = 16; // bits
    out[35] = 0;
    std::memcpy(out + 36, "data", 4);
    putU32(out + 40, dataBytes);
}

void synthesizeThunderSound() {
    if (g_ThunderInitialized) return;
    g_ThunderSound.sampleCount = THUNDER_SAMPLE_COUNT;
    g_ThunderSound.samples = s_ThunderSamples;
    // Draws from the shared stream at its current position, so the clap's noise depends on what
    // was rendered before it.
    render(recipeThunder, s_SynthNoise, s_ThunderSamples, THUNDER_SAMPLE_COUNT);
    buildWav(g_ThunderSound, s_ThunderWav);
    g_ThunderInitialized = 1;
}

void synthesizeAllSounds() {
    // Restarting the stream makes a rebuild after releaseAllSounds() give the same effects as the
    // first build.
    s_SynthNoise.state = 1;
    // Each effect's slice of the shared storage, in id order.
    int16_t* slices[SOUND_EFFECT_COUNT];
    uint8_t* wavSlices[SOUND_EFFECT_COUNT];
    int16_t* nextSamples = s_EffectSamples;
    uint8_t* nextWav = s_EffectWavs;
    for (int id = 0; id < SOUND_EFFECT_COUNT; ++id) {
        slices[id] = nextSamples;
        wavSlices[id] = nextWav;
        // Effect 1 therefore starts at sample 771 and effect 2 at 771 + 2094 = 2865.
        nextSamples += g_SfxSampleCounts[id];
        nextWav += WAV_HEADER_BYTES + 2 * g_SfxSampleCounts[id];
    }
    // Rendering order differs from storage order: the slices follow the ids, while the noise
    // follows s_BuildOrder. Swapping noisy entries would change how they sound, not where they
    // lie.
    for (int id : s_BuildOrder) {
        SynthSound& sound = g_SfxTable[id];
        sound.sampleCount = g_SfxSampleCounts[id];
        sound.samples = slices[id];
        render(s_Recipes[id], s_SynthNoise, sound.samples, sound.sampleCount);
    }
    synthesizeThunderSound();
    for (int id = 0; id < SOUND_EFFECT_COUNT; ++id) buildWav(g_SfxTable[id], wavSlices[id]);

    g_CraftFanfare.sampleCount = FANFARE_SAMPLE_COUNT;
    g_CraftFanfare.samples = s_FanfareSamples;
    render(recipeFanfare, s_SynthNoise, s_FanfareSamples, FANFARE_SAMPLE_COUNT);
    buildWav(g_CraftFanfare, s_FanfareWav);
}

// Uses a local stream, leaving s_SynthNoise and the sound tables untouched. A bad id or null out
// writes nothing; otherwise out must have room for g_SfxSampleCounts[id] samples.
void synthesizeEffect(int id, uint32_t noiseSeed, int16_t* out) {
    if (id < 0 || id >= SOUND_EFFECT_COUNT || !out) return;
    NoiseSource noise = {noiseSeed};
    render(s_Recipes[id], noise, out, g_SfxSampleCounts[id]);
}

// Zero counts and null pointers make the mixer treat each sound as ended or absent.
void releaseAllSounds() {
    for (SynthSound& sound : g_SfxTable) sound = SynthSound{};
    g_ThunderSound = SynthSound{};
    g_CraftFanfare = SynthSound{};
    // Without this reset the next synthesizeAllSounds() would skip the thunder and leave its entry
    // empty.
    g_ThunderInitialized = 0;
}

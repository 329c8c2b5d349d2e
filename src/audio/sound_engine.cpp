// sound_engine.cpp — voices, volumes, rain and thunder, and the mixer run by SDL's audio
// thread. Everything the mixer reads is either atomic or guarded by g_AudioLock.
#include "audio/sound_engine.h"

#include "audio/music.h"
#include "audio/noise.h"
#include "audio/sound_synthesis.h"
#include "environment/clock_weather.h"
#include "platform/platform.h"

#include <cmath>

std::mutex g_AudioLock;
AudioVoice g_AudioVoices[AUDIO_VOICE_COUNT];
AudioVoice g_ThunderVoice = {0, 0, THUNDER_VOLUME, 0, NAN, NAN};
AudioVoice g_FanfareVoice = {0, 0, 1.0f, 0, NAN, NAN};
AudioTail g_AudioTails[AUDIO_TAIL_COUNT];

std::atomic<uint8_t> g_SoundEnabled{1};
std::atomic<float> g_MasterVolumeScale{1.0f};
std::atomic<float> g_SfxVolumeScale{1.0f};
std::atomic<float> g_BgmMasterVolume{0.28f};
uint8_t g_SoundEngineInitialized = 0;
std::atomic<uint8_t> g_AudioMixerActive{0};
SoundProbe g_SoundProbe = nullptr;

namespace {

constexpr uint32_t DEVICE_RETRY_MS = 2000;

// The rain's pink-noise filter and high-pass, kept between samples (mixer thread only).
struct RainState {
    float b0, b1, b2, hp;
};
RainState s_Rain;
// The mixer thread's own random stream.
NoiseSource s_MixerNoise = {1};

uint32_t s_ThunderSeen;  // g_ThunderStartCount already answered
bool s_StreamEverOpened; // a device was open once, so losing it is worth a retry
uint32_t s_LastDeviceTryMs;

float clampVolume(float v) {
    if (!(v > 0.0f)) return 0.0f; // also NaN
    return v > 1.0f ? 1.0f : v;
}

void clearVoices() {
    for (AudioVoice& v : g_AudioVoices) v = AudioVoice{};
    for (AudioTail& t : g_AudioTails) t = AudioTail{};
    g_ThunderVoice = {0, 0, THUNDER_VOLUME, 0, NAN, NAN};
    g_FanfareVoice = {0, 0, 1.0f, 0, NAN, NAN};
}

// The fade of a sound's last 3 ms: 1 until then, then down by 1/66 a sample to 1/66.
float endRamp(int remaining) {
    return remaining >= AUDIO_RAMP_SAMPLES ? 1.0f : float(remaining) / float(AUDIO_RAMP_SAMPLES);
}

// One sample of `samples` at `position` scaled by `volume`, truncated; the fade applies on top,
// so a sample before it is exactly the recipe's times the volume.
int voiceSample(const int16_t* samples, int count, int position, float volume) {
    return int(float(samples[position]) * volume * endRamp(count - position));
}

// The sum of the effect voices (each sample scaled and truncated on its own).
int mixEffects() {
    int sum = 0;
    for (AudioVoice& v : g_AudioVoices) {
        if (!v.active) continue;
        if (v.soundId < 0 || v.soundId >= SOUND_EFFECT_COUNT ||
            v.position >= g_SfxTable[v.soundId].sampleCount) {
            v.active = 0;
            continue;
        }
        const SynthSound& sound = g_SfxTable[v.soundId];
        sum += voiceSample(sound.samples, sound.sampleCount, v.position, v.volume);
        v.position++;
    }
    return sum;
}

// One sample of a voice that plays a fixed sound (thunder, fanfare); 0 once it has ended.
int mixFixedVoice(AudioVoice& v, const SynthSound& sound) {
    if (!v.active || !sound.samples) return 0;
    if (v.position >= sound.sampleCount) {
        v.active = 0;
        return 0;
    }
    int out = voiceSample(sound.samples, sound.sampleCount, v.position, v.volume);
    v.position++;
    return out;
}

// The fading ends of cut voices.
int mixTails() {
    int sum = 0;
    for (AudioTail& t : g_AudioTails) {
        if (!t.samples) continue;
        if (t.position >= t.sampleCount || t.left <= 0) {
            t = AudioTail{};
            continue;
        }
        float fade = float(t.left) / float(AUDIO_RAMP_SAMPLES);
        sum += int(float(voiceSample(t.samples, t.sampleCount, t.position, t.volume)) * fade);
        t.position++;
        t.left--;
    }
    return sum;
}

// A voice about to be cut while it still sounds hands its next 3 ms to a tail (the one
// closest to silence makes way when all are fading).
void keepTail(const AudioVoice& v, const SynthSound& sound) {
    if (!v.active || !sound.samples || v.position >= sound.sampleCount) return;
    AudioTail* chosen = &g_AudioTails[0];
    for (AudioTail& t : g_AudioTails) {
        if (!t.samples) {
            chosen = &t;
            break;
        }
        if (t.left < chosen->left) chosen = &t;
    }
    *chosen = {sound.samples, sound.sampleCount, v.position, v.volume, AUDIO_RAMP_SAMPLES};
}

const SynthSound* effectOf(const AudioVoice& v) {
    return v.soundId >= 0 && v.soundId < SOUND_EFFECT_COUNT ? &g_SfxTable[v.soundId] : nullptr;
}

// Both at the listener, or within a block of each other.
bool samePlace(const AudioVoice& v, float x, float y) {
    bool here = std::isnan(x) || std::isnan(y), there = std::isnan(v.x) || std::isnan(v.y);
    if (here || there) return here && there;
    float dx = v.x - x, dy = v.y - y;
    return dx * dx + dy * dy <= 1.0f;
}

// The same sound at the same place that the mixer has not begun yet.
bool startsAlready(int soundId, float x, float y) {
    for (const AudioVoice& v : g_AudioVoices)
        if (v.active && v.soundId == soundId && v.position == 0 && samePlace(v, x, y)) return true;
    return false;
}

// Pink noise, high-passed into a hiss, with a rare crackle of a drop.
float mixRain(float loudness) {
    if (!(loudness > 0.001f)) return 0.0f;
    RainState& s = s_Rain;
    float w = s_MixerNoise.white();
    s.b0 = 0.99765f * s.b0 + 0.099046f * w;
    s.b1 = 0.963f * s.b1 + 0.2965164f * w;
    s.b2 = 0.57f * s.b2 + 1.0526913f * w;
    float p = s.b0 + s.b1 + s.b2 + 0.1848f * w;
    s.hp += (p - s.hp) * 0.25f;
    float v = 3500.0f * (p - s.hp);
    if ((s_MixerNoise.next() & 511) == 0) v += (s_MixerNoise.unit() - 0.5f) * 6500.0f;
    return loudness * v;
}

int16_t toOutputSample(float v) {
    if (v != v) return 0;
    return int16_t(int(softLimitSample(v))); // truncation toward zero
}

void mixSamples(int16_t* out, int count) {
    for (int i = 0; i < count; ++i) {
        bool enabled = g_SoundEnabled.load(std::memory_order_relaxed) != 0;
        float music = enabled
                          ? g_BgmMasterVolume.load(std::memory_order_relaxed) * 32767.0f * renderMusicSample()
                          : 0.0f;
        int effects = mixEffects() + mixFixedVoice(g_FanfareVoice, g_CraftFanfare) + mixTails();
        // The switch silences the rain with the rest: it is a sound of its own, not a voice
        // that was already playing.
        float rain = enabled ? mixRain(g_WeatherRainVolume.load(std::memory_order_relaxed)) : 0.0f;
        int thunder = mixFixedVoice(g_ThunderVoice, g_ThunderSound);
        float sfx = g_SfxVolumeScale.load(std::memory_order_relaxed);
        float master = g_MasterVolumeScale.load(std::memory_order_relaxed);
        out[i] = toOutputSample((sfx * (float(effects) + rain + float(thunder)) + music) * master);
    }
}

void fillFromDevice(int16_t* samples, int count, void*) {
    mixAudioBuffer(samples, count);
}

void openStream() {
    bool open = platformOpenAudioStream(AUDIO_SAMPLE_RATE, AUDIO_BUFFER_SAMPLES, fillFromDevice, nullptr);
    g_AudioMixerActive.store(open ? 1 : 0);
    if (open) s_StreamEverOpened = true;
}

void startThunder() {
    std::lock_guard<std::mutex> hold(g_AudioLock);
    keepTail(g_ThunderVoice, g_ThunderSound); // a clap still rolling fades under the new one
    g_ThunderVoice.position = 0;
    g_ThunderVoice.volume = THUNDER_VOLUME;
    g_ThunderVoice.active = 1;
}

// A lost device (a headset pulled out) is closed and, every two seconds, opened afresh.
void watchDevice() {
    if (!s_StreamEverOpened) return;
    uint32_t now = platformTicks();
    if (g_AudioMixerActive.load()) {
        if (platformAudioStreamAlive()) return;
        platformCloseAudioStream();
        g_AudioMixerActive.store(0);
        s_LastDeviceTryMs = now;
        return;
    }
    if (now - s_LastDeviceTryMs < DEVICE_RETRY_MS) return;
    s_LastDeviceTryMs = now;
    {
        // What was queued while the device was gone is stale by now.
        std::lock_guard<std::mutex> hold(g_AudioLock);
        clearVoices();
    }
    openStream();
}

} // namespace

float softLimitSample(float v) {
    float a = std::fabs(v);
    if (!(a > AUDIO_LIMITER_KNEE)) return v;
    // tanh has slope 1 at 0, so the curve leaves the straight line without a corner.
    const float room = 32767.0f - AUDIO_LIMITER_KNEE;
    float bent = AUDIO_LIMITER_KNEE + room * std::tanh((a - AUDIO_LIMITER_KNEE) / room);
    return v < 0.0f ? -bent : bent;
}

void mixAudioBuffer(int16_t* out, int count) {
    std::lock_guard<std::mutex> hold(g_AudioLock);
    mixSamples(out, count);
}

void setMasterVolumeScale(float v) {
    g_MasterVolumeScale.store(clampVolume(v));
}
void setSfxVolumeScale(float v) {
    g_SfxVolumeScale.store(clampVolume(v));
}
void setBgmVolume(float v) {
    g_BgmMasterVolume.store(clampVolume(v));
}

void initSoundEngine() {
    if (g_SoundEngineInitialized) return;
    {
        std::lock_guard<std::mutex> hold(g_AudioLock);
        synthesizeAllSounds();
        initMusicState();
        g_BgmMasterVolume.store(0.28f);
        clearVoices();
        s_Rain = RainState{};
    }
    // Strikes from before the engine ran are not thundered afterwards.
    s_ThunderSeen = g_ThunderStartCount;
    g_SoundEngineInitialized = 1;
    openStream();
}

void playSound(int soundId) {
    playSoundAt(soundId, NAN, NAN);
}

void playSoundAt(int soundId, float x, float y) {
    if (g_SoundProbe) g_SoundProbe(soundId);
    if (!g_SoundEnabled.load()) return;
    if (!g_SoundEngineInitialized) initSoundEngine();
    std::lock_guard<std::mutex> hold(g_AudioLock);
    if (startsAlready(soundId, x, y)) return;
    AudioVoice* chosen = nullptr;
    for (AudioVoice& v : g_AudioVoices) {
        if (!v.active) {
            chosen = &v;
            break;
        }
    }
    if (!chosen) {
        // All busy: the one that has played longest makes way (the first on a tie).
        chosen = &g_AudioVoices[0];
        for (AudioVoice& v : g_AudioVoices)
            if (v.position > chosen->position) chosen = &v;
        if (const SynthSound* cut = effectOf(*chosen)) keepTail(*chosen, *cut);
    }
    *chosen = {soundId, 0, SOUND_EFFECT_VOLUME, 1, x, y};
}

void playCraftFanfare() {
    if (g_SoundProbe) g_SoundProbe(CRAFT_FANFARE_PROBE_ID);
    if (!g_SoundEnabled.load()) return;
    if (!g_SoundEngineInitialized) initSoundEngine();
    std::lock_guard<std::mutex> hold(g_AudioLock);
    keepTail(g_FanfareVoice, g_CraftFanfare);
    g_FanfareVoice = {0, 0, 1.0f, 1, NAN, NAN};
}

void serviceSoundEngine() {
    if (!g_SoundEngineInitialized) return;
    if (g_ThunderStartCount != s_ThunderSeen) {
        s_ThunderSeen = g_ThunderStartCount;
        if (g_SoundEnabled.load()) startThunder();
    }
    watchDevice();
}

void cleanupSoundEngine() {
    if (!g_SoundEngineInitialized) return;
    // SDL returns from closing only after a running callback has finished, so nothing
    // below is freed under the mixer's feet.
    platformCloseAudioStream();
    g_AudioMixerActive.store(0);
    std::lock_guard<std::mutex> hold(g_AudioLock);
    clearVoices();
    releaseAllSounds();
    s_StreamEverOpened = false;
    g_SoundEngineInitialized = 0;
}

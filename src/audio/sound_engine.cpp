// sound_engine.cpp — voices, volumes, rain and thunder, and the mixer run by SDL's audio
// thread. Everything the mixer reads is either atomic or guarded by g_AudioLock.
#include "audio/sound_engine.h"

#include "audio/music.h"
#include "audio/noise.h"
#include "audio/sound_synthesis.h"
#include "environment/clock_weather.h"
#include "platform/platform.h"

std::mutex g_AudioLock;
AudioVoice g_AudioVoices[AUDIO_VOICE_COUNT];
AudioVoice g_ThunderVoice = {0, 0, THUNDER_VOLUME, 0};
AudioVoice g_FanfareVoice = {0, 0, 1.0f, 0};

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
    g_ThunderVoice = {0, 0, THUNDER_VOLUME, 0};
    g_FanfareVoice = {0, 0, 1.0f, 0};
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
        sum += int(float(g_SfxTable[v.soundId].samples[v.position]) * v.volume);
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
    return int(float(sound.samples[v.position++]) * v.volume);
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

int16_t clampToSample(float v) {
    if (v >= 32767.0f) return 32767;
    if (v <= -32768.0f) return -32768;
    if (v != v) return 0;
    return int16_t(int(v)); // truncation toward zero
}

void mixSamples(int16_t* out, int count) {
    for (int i = 0; i < count; ++i) {
        bool enabled = g_SoundEnabled.load(std::memory_order_relaxed) != 0;
        float music = enabled
                          ? g_BgmMasterVolume.load(std::memory_order_relaxed) * 32767.0f * renderMusicSample()
                          : 0.0f;
        int effects = mixEffects() + mixFixedVoice(g_FanfareVoice, g_CraftFanfare);
        // The switch silences the rain with the rest: it is a sound of its own, not a voice
        // that was already playing.
        float rain = enabled ? mixRain(g_WeatherRainVolume.load(std::memory_order_relaxed)) : 0.0f;
        int thunder = mixFixedVoice(g_ThunderVoice, g_ThunderSound);
        float sfx = g_SfxVolumeScale.load(std::memory_order_relaxed);
        float master = g_MasterVolumeScale.load(std::memory_order_relaxed);
        out[i] = clampToSample((sfx * (float(effects) + rain + float(thunder)) + music) * master);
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
    if (g_SoundProbe) g_SoundProbe(soundId);
    if (!g_SoundEnabled.load()) return;
    if (!g_SoundEngineInitialized) initSoundEngine();
    std::lock_guard<std::mutex> hold(g_AudioLock);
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
    }
    *chosen = {soundId, 0, SOUND_EFFECT_VOLUME, 1};
}

void playCraftFanfare() {
    if (g_SoundProbe) g_SoundProbe(CRAFT_FANFARE_PROBE_ID);
    if (!g_SoundEnabled.load()) return;
    if (!g_SoundEngineInitialized) initSoundEngine();
    std::lock_guard<std::mutex> hold(g_AudioLock);
    g_FanfareVoice = {0, 0, 1.0f, 1};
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

// bench_audio.cpp — one 1024-sample mixer buffer in the heaviest case (16 busy voices, the
// thunder, rain at full loudness, two tracks crossfading, one of them the cavern with its
// echo) against the same buffer with everything silent, each also as a share of the
// buffer's 46.4 ms of real time; and the start-up synthesis of the whole effect table.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "audio/music.h"
#include "audio/sound_engine.h"
#include "audio/sound_synthesis.h"
#include "environment/clock_weather.h"

namespace {

constexpr double BUFFER_SECONDS = double(AUDIO_BUFFER_SAMPLES) / AUDIO_SAMPLE_RATE;
int16_t s_Buffer[AUDIO_BUFFER_SAMPLES];

// Mixes one buffer per iteration and reports the time of a buffer as a percentage of the
// buffer's own real time (46.4 ms): the share of one core the mixer takes.
void mixBuffers(benchmark::State& state, void (*beforeEach)()) {
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (beforeEach) beforeEach();
        mixAudioBuffer(s_Buffer, AUDIO_BUFFER_SAMPLES);
        benchmark::DoNotOptimize(s_Buffer);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["realtime_%"] = 100.0 * seconds / double(state.iterations()) / BUFFER_SECONDS;
}

void startEngine() {
    cleanupSoundEngine();
    initSoundEngine();
    setMasterVolumeScale(1.0f);
    setSfxVolumeScale(1.0f);
    setBgmVolume(0.28f);
}

// Everything at once, kept busy from one buffer to the next.
void armHeaviestCase() {
    for (AudioVoice& v : g_AudioVoices) v = {SOUND_COW, 0, SOUND_EFFECT_VOLUME, 1, NAN, NAN};
    g_ThunderVoice = {0, 0, THUNDER_VOLUME, 1, NAN, NAN};
    g_BgmGains[MUSIC_MENU] = 0.5f;
    g_BgmGains[MUSIC_CAVERN] = 0.5f;
}

void BM_MixerHeaviest(benchmark::State& state) {
    startEngine();
    g_SoundEnabled.store(1);
    g_WeatherRainVolume.store(1.0f);
    g_TargetBgmTrack.store(MUSIC_CAVERN);
    armHeaviestCase();
    mixAudioBuffer(s_Buffer, AUDIO_BUFFER_SAMPLES); // the first notes start
    mixBuffers(state, armHeaviestCase);
    g_WeatherRainVolume.store(0.0f);
}
BENCHMARK(BM_MixerHeaviest);

// The menu music alone: what the mixer does most of the time.
void BM_MixerMenuMusic(benchmark::State& state) {
    startEngine();
    g_SoundEnabled.store(1);
    g_BgmGains[MUSIC_MENU] = 1.0f;
    mixBuffers(state, nullptr);
}
BENCHMARK(BM_MixerMenuMusic);

// Nothing playing and the sound switched off: the floor of a buffer.
void BM_MixerSilent(benchmark::State& state) {
    startEngine();
    g_SoundEnabled.store(0);
    mixBuffers(state, nullptr);
    g_SoundEnabled.store(1);
}
BENCHMARK(BM_MixerSilent);

// The 19 effects, the thunder and the fanfare, as the engine builds them at start.
void BM_SynthesizeAllSounds(benchmark::State& state) {
    for (auto _ : state) {
        releaseAllSounds();
        synthesizeAllSounds();
        benchmark::DoNotOptimize(g_SfxTable[0].samples);
    }
}
BENCHMARK(BM_SynthesizeAllSounds)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

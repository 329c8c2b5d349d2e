// audio_fixture.h — a freshly started sound engine with no device: the tests pull buffers
// from the mixer themselves, as the device would.
#pragma once

#include "audio/music.h"
#include "audio/sound_engine.h"
#include "audio/sound_synthesis.h"
#include "environment/clock_weather.h"
#include "platform/null/null_platform.h"

#include <gtest/gtest.h>

#include <vector>

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        cleanupSoundEngine();
        initSoundEngine();
        g_SoundEnabled.store(1);
        setMasterVolumeScale(1.0f);
        setSfxVolumeScale(1.0f);
        g_WeatherRainVolume.store(0.0f);
        g_SoundProbe = nullptr;
    }
    void TearDown() override {
        nullPlatformSetAudioDevice(false); // a test that pretended a device leaves none behind
        g_SoundEnabled.store(1);
        g_WeatherRainVolume.store(0.0f);
        g_SoundProbe = nullptr;
    }
    // The music off, so that a buffer holds only what a test started.
    static void muteMusic() { setBgmVolume(0.0f); }
    static std::vector<int16_t> mix(int samples) {
        std::vector<int16_t> out;
        out.resize(static_cast<size_t>(samples));
        for (int done = 0; done < samples; done += AUDIO_BUFFER_SAMPLES) {
            int n = samples - done < AUDIO_BUFFER_SAMPLES ? samples - done : AUDIO_BUFFER_SAMPLES;
            mixAudioBuffer(out.data() + done, n);
        }
        return out;
    }
    static std::vector<int16_t> mixSeconds(double seconds) { return mix(int(seconds * AUDIO_SAMPLE_RATE)); }
    static int peak(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
        int p = 0;
        for (size_t i = from; i < s.size() && i < to; ++i) p = std::max(p, std::abs(int(s[i])));
        return p;
    }
};

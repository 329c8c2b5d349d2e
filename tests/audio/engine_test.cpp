// engine_test.cpp — voices, the switch, the volumes, rain, thunder and the fanfare, heard
// through the mixer's buffers.
#include "audio_fixture.h"

#include "core/random.h"
#include "persistence/settings.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

int activeVoices() {
    int n = 0;
    for (const AudioVoice& v : g_AudioVoices) n += v.active;
    return n;
}

// What one voice of `id` contributes at `position`.
int voiceSample(int id, int position) {
    return int(float(g_SfxTable[id].samples[position]) * SOUND_EFFECT_VOLUME);
}

} // namespace

TEST_F(AudioTest, SeventeenthSoundTakesTheVoiceThatPlayedLongest) {
    muteMusic();
    playSound(SOUND_COW); // voice 0, the longest sound
    mix(100);
    // At fifteen places: one sound started twice at one place would sound once.
    for (int i = 1; i < AUDIO_VOICE_COUNT; ++i) playSoundAt(SOUND_ZOMBIE, 2.0f * float(i), 0.0f);
    mix(10);
    ASSERT_EQ(activeVoices(), AUDIO_VOICE_COUNT);
    playSound(SOUND_CLICK);
    EXPECT_EQ(g_AudioVoices[0].soundId, SOUND_CLICK);
    EXPECT_EQ(g_AudioVoices[0].position, 0);
    for (int i = 1; i < AUDIO_VOICE_COUNT; ++i) EXPECT_EQ(g_AudioVoices[i].soundId, SOUND_ZOMBIE) << i;

    // On a tie the first of the longest-playing voices makes way.
    mix(5); // voice 0 at 5, the others at 15
    playSound(SOUND_PIG);
    EXPECT_EQ(g_AudioVoices[1].soundId, SOUND_PIG);
    EXPECT_EQ(g_AudioVoices[0].soundId, SOUND_CLICK);
}

TEST_F(AudioTest, VoiceWithAnUnknownIdFallsSilentAndFreesItself) {
    muteMusic();
    for (int id : {-1, 19, 1000}) {
        playSound(id);
        std::vector<int16_t> out = mix(64);
        EXPECT_EQ(peak(out), 0) << id;
        EXPECT_EQ(activeVoices(), 0) << id;
    }
    // A freed voice is the first one taken again.
    playSound(SOUND_DIG);
    EXPECT_EQ(g_AudioVoices[0].soundId, SOUND_DIG);
}

TEST_F(AudioTest, FinishedVoiceIsFreedAfterItsLastSample) {
    muteMusic();
    playSound(SOUND_CLICK);
    std::vector<int16_t> out = mix(g_SfxSampleCounts[SOUND_CLICK] + 1);
    EXPECT_EQ(out[100], voiceSample(SOUND_CLICK, 100));
    EXPECT_EQ(activeVoices(), 0);
}

TEST_F(AudioTest, SwitchOffStopsNewSoundsAndMusicWhilePlayingVoicesFinish) {
    mixSeconds(3.0); // the menu music is up
    playSound(SOUND_COW);
    g_SoundEnabled.store(0);
    MusicTrackState menuBefore = g_BgmTrackStates[MUSIC_MENU];
    playSound(SOUND_PIG);
    playCraftFanfare();
    EXPECT_EQ(activeVoices(), 1);
    EXPECT_FALSE(g_FanfareVoice.active);

    int position = g_AudioVoices[0].position;
    std::vector<int16_t> out = mix(2000);
    for (int i = 0; i < 2000; i += 97) EXPECT_EQ(out[size_t(i)], voiceSample(SOUND_COW, position + i)) << i;
    // The music does not advance while switched off.
    EXPECT_EQ(g_BgmTrackStates[MUSIC_MENU].stepIndex, menuBefore.stepIndex);
    EXPECT_EQ(g_BgmTrackStates[MUSIC_MENU].sampleCounter, menuBefore.sampleCounter);
    EXPECT_EQ(g_BgmGains[MUSIC_MENU], 1.0f);
}

TEST_F(AudioTest, MasterPresetFourIsSilenceWhileTheMixerRuns) {
    installAudioVolumeHooks({setMasterVolumeScale, setSfxVolumeScale, setBgmVolume});
    g_MasterVolumePreset = 4;
    syncAudioSettings();
    g_WeatherRainVolume.store(1.0f);
    g_ThunderStartCount++;
    serviceSoundEngine();
    playSound(SOUND_BOOM);
    std::vector<int16_t> out = mixSeconds(3.0);
    EXPECT_EQ(peak(out), 0);
    EXPECT_GT(g_BgmGains[MUSIC_MENU], 0.9f);       // the music still fades in
    EXPECT_GT(g_ThunderVoice.position, 22050 * 2); // and the thunder keeps its place
    g_MasterVolumePreset = 0;
    syncAudioSettings();
    installAudioVolumeHooks({nullptr, nullptr, nullptr});
}

TEST_F(AudioTest, VolumePresetsReachTheEngineThroughTheCallbacks) {
    installAudioVolumeHooks({setMasterVolumeScale, setSfxVolumeScale, setBgmVolume});
    struct Case {
        int master, sfx, bgm;
        float masterScale, sfxScale, bgmScale;
    } cases[] = {
        {0, 0, 0, 1.0f, 1.0f, 0.28f},         {1, 1, 1, 0.75f, 0.8f, 0.28f * 0.8f},
        {3, 4, 4, 0.25f, 0.2f, 0.28f * 0.2f}, {4, 2, 5, 0.0f, 0.6f, 0.0f},
        {9, -1, 6, 1.0f, 1.0f, 0.28f},
    };
    for (const Case& c : cases) {
        g_MasterVolumePreset = c.master;
        g_SfxVolumePreset = c.sfx;
        g_BgmVolumePreset = c.bgm;
        syncAudioSettings();
        EXPECT_FLOAT_EQ(g_MasterVolumeScale.load(), c.masterScale) << c.master;
        EXPECT_FLOAT_EQ(g_SfxVolumeScale.load(), c.sfxScale) << c.sfx;
        EXPECT_FLOAT_EQ(g_BgmMasterVolume.load(), c.bgmScale) << c.bgm;
    }
    g_MasterVolumePreset = g_SfxVolumePreset = g_BgmVolumePreset = 0;
    installAudioVolumeHooks({nullptr, nullptr, nullptr});
}

TEST_F(AudioTest, SettersClampToTheUnitRange) {
    struct Case {
        float in, stored;
    } cases[] = {{-0.5f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {7.0f, 1.0f}, {NAN, 0.0f}};
    for (const Case& c : cases) {
        setMasterVolumeScale(c.in);
        setSfxVolumeScale(c.in);
        setBgmVolume(c.in);
        EXPECT_EQ(g_MasterVolumeScale.load(), c.stored) << c.in;
        EXPECT_EQ(g_SfxVolumeScale.load(), c.stored) << c.in;
        EXPECT_EQ(g_BgmMasterVolume.load(), c.stored) << c.in;
    }
}

TEST_F(AudioTest, RainStartsJustAboveOneThousandth) {
    muteMusic();
    struct Case {
        float loudness;
        bool heard;
    } cases[] = {{0.0f, false}, {0.001f, false}, {0.0011f, true}, {0.5f, true}};
    for (const Case& c : cases) {
        g_WeatherRainVolume.store(c.loudness);
        EXPECT_EQ(peak(mix(4096)) > 0, c.heard) << c.loudness;
    }
    // Rain follows the switch like every other sound.
    g_WeatherRainVolume.store(1.0f);
    g_SoundEnabled.store(0);
    EXPECT_EQ(peak(mix(4096)), 0);
}

TEST_F(AudioTest, RainNoiseLeavesTheGameRandomStreamAlone) {
    muteMusic();
    gameSrand(4242);
    int expected[4];
    for (int& v : expected) v = gameRand();
    gameSrand(4242);
    g_WeatherRainVolume.store(1.0f);
    mix(8192);
    for (int v : expected) EXPECT_EQ(gameRand(), v);
}

TEST_F(AudioTest, LightningStartsTheThunderOncePerStrikeWhileSoundIsOn) {
    muteMusic();
    serviceSoundEngine();
    EXPECT_FALSE(g_ThunderVoice.active);
    g_ThunderStartCount++;
    serviceSoundEngine();
    ASSERT_TRUE(g_ThunderVoice.active);
    std::vector<int16_t> out = mix(1000);
    EXPECT_EQ(out[500], int(float(g_ThunderSound.samples[500]) * THUNDER_VOLUME));
    serviceSoundEngine(); // no new strike: the clap is not restarted
    EXPECT_EQ(g_ThunderVoice.position, 1000);
    mix(THUNDER_SAMPLE_COUNT);
    EXPECT_FALSE(g_ThunderVoice.active);

    g_SoundEnabled.store(0);
    g_ThunderStartCount++;
    serviceSoundEngine();
    EXPECT_FALSE(g_ThunderVoice.active);
}

TEST_F(AudioTest, FanfarePlaysAsAVoiceAndANewOneRestartsIt) {
    muteMusic();
    setSfxVolumeScale(0.5f);
    playCraftFanfare();
    std::vector<int16_t> out = mix(3000);
    EXPECT_EQ(out[1234], int(0.5f * float(g_CraftFanfare.samples[1234])));
    playCraftFanfare();
    EXPECT_EQ(g_FanfareVoice.position, 0);
    mix(FANFARE_SAMPLE_COUNT + 1);
    EXPECT_FALSE(g_FanfareVoice.active);
}

TEST_F(AudioTest, ProbeHearsEveryRequestEvenWhileMuted) {
    static std::vector<int> s_Heard;
    s_Heard.clear();
    g_SoundProbe = [](int id) { s_Heard.push_back(id); };
    g_SoundEnabled.store(0);
    playSound(SOUND_JUMP);
    playCraftFanfare();
    EXPECT_EQ(s_Heard, (std::vector<int>{SOUND_JUMP, CRAFT_FANFARE_PROBE_ID}));
}

TEST_F(AudioTest, MainThreadAndMixerThreadShareTheEngineSafely) {
    // The device's thread pulls buffers while the game starts sounds, switches tracks,
    // turns volumes and the switch and lets lightning strike, as it does in play.
    std::atomic<bool> running{true};
    std::atomic<int> buffers{0};
    std::thread device([&] {
        int16_t out[AUDIO_BUFFER_SAMPLES];
        while (running.load()) {
            mixAudioBuffer(out, AUDIO_BUFFER_SAMPLES);
            buffers.fetch_add(1);
            // A real device asks for the next buffer only after playing this one; pausing
            // here too keeps the mixer from taking the lock back at once (under the thread
            // sanitizer that starved the game's side for minutes).
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    for (int i = 0; i < 400 || buffers.load() < 20; ++i) {
        playSound(i % SOUND_EFFECT_COUNT);
        if (i % 50 == 0) switchMusicTrack(1 + (i / 50) % 7);
        setSfxVolumeScale(float(i % 10) / 10.0f);
        g_WeatherRainVolume.store(float(i % 3) / 2.0f);
        if (i % 97 == 0) {
            g_ThunderStartCount++;
            serviceSoundEngine();
        }
        if (i % 120 == 0) playCraftFanfare();
        g_SoundEnabled.store(i % 7 != 0);
        std::this_thread::yield();
    }
    running.store(false);
    device.join();
    EXPECT_GE(buffers.load(), 20);
}

TEST_F(AudioTest, LostDeviceIsReopenedEveryTwoSecondsAndNoDeviceIsNeverProbed) {
    // No device at start: silent for good, and nothing is tried again.
    int opens = nullPlatformAudioOpenCount();
    for (int i = 0; i < 5; ++i) {
        nullPlatformAdvanceTicks(3000);
        serviceSoundEngine();
    }
    EXPECT_EQ(nullPlatformAudioOpenCount(), opens);
    EXPECT_FALSE(g_AudioMixerActive.load());

    nullPlatformSetAudioDevice(true);
    cleanupSoundEngine();
    initSoundEngine();
    ASSERT_TRUE(g_AudioMixerActive.load());
    playSound(SOUND_COW);

    // Unplugged: the stream is closed at the next frame, and retried two seconds later.
    nullPlatformSetAudioDevice(false);
    nullPlatformSetAudioStreamAlive(false);
    serviceSoundEngine();
    EXPECT_FALSE(g_AudioMixerActive.load());
    opens = nullPlatformAudioOpenCount();
    nullPlatformAdvanceTicks(1500);
    serviceSoundEngine();
    EXPECT_EQ(nullPlatformAudioOpenCount(), opens); // too soon
    nullPlatformAdvanceTicks(600);
    serviceSoundEngine(); // tried, still gone
    EXPECT_FALSE(g_AudioMixerActive.load());

    // Plugged back in: the next try opens it, without the sounds queued meanwhile.
    nullPlatformSetAudioDevice(true);
    nullPlatformAdvanceTicks(2000);
    serviceSoundEngine();
    EXPECT_TRUE(g_AudioMixerActive.load());
    EXPECT_FALSE(g_AudioVoices[0].active);

    nullPlatformSetAudioDevice(false);
    cleanupSoundEngine();
    EXPECT_FALSE(g_AudioMixerActive.load());
}

// synthesis_test.cpp — the effect table's lengths and WAV images, and the recipes' edges.
#include "audio_fixture.h"

#include "core/random.h"

#include <cstring>

namespace {

// Synthesized sounds are checked as finished data: their lengths, their WAV images byte by byte,
// the edges of their recipes and their repeatability. The fixture's tests read the tables the
// engine filled at start, while the saturation test renders recipes itself under many seeds.
// Header fields are put together here from single bytes, lowest first, so the checks hold whatever
// the byte order of the machine.
uint32_t u32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// A failed ASSERT leaves only this helper, and the calling test goes on with its next sound.
void expectWavImage(const SynthSound& s, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_NE(s.wavImage, nullptr);
    ASSERT_EQ(s.wavSize, 44 + 2 * s.sampleCount);
    const uint8_t* w = s.wavImage;
    EXPECT_EQ(std::memcmp(w, "RIFF", 4), 0);
    // The RIFF size leaves out the first eight bytes of the file, so the 44-byte header counts as
    // 36.
    EXPECT_EQ(u32(w + 4), uint32_t(2 * s.sampleCount + 36));
    EXPECT_EQ(std::memcmp(w + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(u32(w + 16), 16u);
    // Two 16-bit fields are read in one go: the format sits in the low half and the channel count
    // in the high half.
    EXPECT_EQ(u32(w + 20), 1u | 1u << 16); // PCM, mono
    EXPECT_EQ(u32(w + 24), 22050u);
    EXPECT_EQ(u32(w + 28), 44100u);
    EXPECT_EQ(u32(w + 32), 2u | 16u << 16); // block align 2, 16 bits
    EXPECT_EQ(std::memcmp(w + 36, "data", 4), 0);
    EXPECT_EQ(u32(w + 40), uint32_t(2 * s.sampleCount));
    int mid = s.sampleCount / 3;
    // One sample a third of the way in shows that the data starts at byte 44, low byte first. For
    // 771 samples that is sample 257, in bytes 558 and 559.
    EXPECT_EQ(int16_t(w[44 + 2 * mid] | w[45 + 2 * mid] << 8), s.samples[mid]);
}

} // namespace

TEST_F(AudioTest, EveryEffectHasItsExactLengthAndWavImage) {
    const int expected[SOUND_EFFECT_COUNT] = {771,  2094, 4079,  1653, 1212, 3528, 5733,  3087,  7938, 3307,
                                              8379, 3748, 13671, 2976, 4851, 7056, 12348, 17199, 5071};
    int total = 0;
    for (int id = 0; id < SOUND_EFFECT_COUNT; ++id) {
        EXPECT_EQ(g_SfxTable[id].sampleCount, expected[id]) << id;
        EXPECT_GT(peak(std::vector<int16_t>(g_SfxTable[id].samples, g_SfxTable[id].samples + expected[id])),
                  3000)
            << "effect " << id << " is audible";
        expectWavImage(g_SfxTable[id], "effect");
        total += g_SfxTable[id].sampleCount;
    }
    EXPECT_EQ(total, 108701);
    EXPECT_EQ(g_ThunderSound.sampleCount, 52920);
    // 44 header bytes plus 2 * 52920.
    EXPECT_EQ(g_ThunderSound.wavSize, 105884);
    expectWavImage(g_ThunderSound, "thunder");
    expectWavImage(g_CraftFanfare, "fanfare");
}

TEST_F(AudioTest, PickupChimeChangesNoteWithAFreshEnvelopeAtSample1213) {
    const int16_t* s = g_SfxTable[SOUND_PICKUP].samples;
    std::vector<int16_t> chime(s, s + g_SfxTable[SOUND_PICKUP].sampleCount);
    // The first note has decayed to e^(-18 * 0.055) = 0.37 of 22000; the second starts at full height.
    EXPECT_LT(peak(chime, 1150, 1213), int(0.37f * 22000));
    // The note changes at 0.055 s, and 0.055 * 22050 = 1212.75 makes 1213 the first sample after
    // it. The limits are 8140 before and 17600 after, so an envelope carried over from the first
    // note would fail here.
    EXPECT_GT(peak(chime, 1213, 1240), int(0.8f * 22000));
}

TEST(SoundRecipes, RattleAndHitSaturateAtTheirCeilingsWithoutWrapping) {
    // Whether a sum overshoots depends on the noise drawn, so each recipe is rendered with
    // many noise streams: the overshoot must be met at the ceiling and held there.
    struct Case {
        int id, ceiling;
    } cases[] = {{SOUND_RATTLE, 22000}, {SOUND_HIT, 28000}};
    // Has to hold a whole recipe: an effect of 17199 samples, for one, would not fit if added to
    // the cases.
    static int16_t s_Out[8192];
    for (const Case& c : cases) {
        // Both starting values lie outside the 16-bit range, so the first sample replaces them.
        int top = -40000, bottom = 40000, saturatedSeeds = 0;
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            synthesizeEffect(c.id, seed, s_Out);
            int seedTop = -40000;
            for (int i = 0; i < g_SfxSampleCounts[c.id]; ++i) {
                seedTop = std::max(seedTop, int(s_Out[i]));
                bottom = std::min(bottom, int(s_Out[i]));
            }
            top = std::max(top, seedTop);
            saturatedSeeds += seedTop == c.ceiling;
        }
        EXPECT_EQ(top, c.ceiling) << c.id;
        EXPECT_GT(saturatedSeeds, 0) << c.id;
        // Catches wrapping, which turns an overshoot into a deep negative: 33000 would be stored
        // as -32536, below -28000.
        EXPECT_GE(bottom, -c.ceiling) << c.id;
    }
}

TEST_F(AudioTest, SynthesisIsRepeatableAndLeavesTheGameRandomStreamAlone) {
    std::vector<int16_t> first(g_SfxTable[SOUND_HISS].samples, g_SfxTable[SOUND_HISS].samples + 7056);
    std::vector<int16_t> thunder(g_ThunderSound.samples, g_ThunderSound.samples + 2000);
    gameSrand(99);
    int expected = gameRand();
    // Seeded again so that the next draw should equal the expected one; a single number taken by
    // the synthesis would shift the stream.
    gameSrand(99);
    cleanupSoundEngine();
    initSoundEngine();
    EXPECT_EQ(gameRand(), expected);
    EXPECT_EQ(std::vector<int16_t>(g_SfxTable[SOUND_HISS].samples, g_SfxTable[SOUND_HISS].samples + 7056),
              first);
    EXPECT_EQ(std::vector<int16_t>(g_ThunderSound.samples, g_ThunderSound.samples + 2000), thunder);
}

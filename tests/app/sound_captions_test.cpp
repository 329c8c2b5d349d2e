// sound_captions_test.cpp — the HUD's sound captions as the frame feeds them: words for every
// sound, the lines the drained events make, merged, pointing off screen and fading.
#include "mobs/arrow_shot.h"
#include "mobs/mob_fixture.h"

#include "app/event_drain.h"
#include "core/sound_ids.h"
#include "graphics/camera.h"
#include "locale/language.h"
#include "persistence/settings.h"
#include "ui/hud/sound_captions.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

class SoundCaptions : public MobWorld {
  protected:
    void SetUp() override {
        languageBefore = g_CurrentLanguage; // the mob world speaks English; the suite's others need not
        cameraBefore[0] = g_CamX;
        cameraBefore[1] = g_CamY;
        MobWorld::SetUp();
        g_SoundCaptionsShown = 1;
        g_WeatherRainVolume.store(0.0f);
        clearSoundCaptions();
        g_CamX = g_Player.x;
        g_CamY = g_Player.y;
        g_WindowWidth = 1280;
        g_WindowHeight = 720;
    }
    void TearDown() override {
        g_SoundCaptionsShown = 0;
        g_WeatherRainVolume.store(0.0f);
        clearSoundCaptions();
        MobWorld::TearDown();
        g_CurrentLanguage = languageBefore;
        g_CamX = cameraBefore[0];
        g_CamY = cameraBefore[1];
    }
    int languageBefore = 0;
    float cameraBefore[2] = {};
    // The words of the lines shown, oldest first as the list draws them top down.
    static std::vector<std::string> shown() {
        std::vector<const SoundCaptionLine*> lines;
        for (const SoundCaptionLine& line : g_SoundCaptionLines)
            if (line.active) lines.push_back(&line);
        std::stable_sort(
            lines.begin(), lines.end(),
            [](const SoundCaptionLine* a, const SoundCaptionLine* b) { return a->age > b->age; });
        std::vector<std::string> words;
        for (const SoundCaptionLine* line : lines) words.push_back(tr(soundCaptionWords(line->row)));
        return words;
    }
    static const SoundCaptionLine* lineOf(const char* english) {
        for (const SoundCaptionLine& line : g_SoundCaptionLines)
            if (line.active && english == std::string(tr(soundCaptionWords(line.row)))) return &line;
        return nullptr;
    }
    using Words = std::vector<std::string>;
};

} // namespace

TEST(SoundCaptionWords, EverySoundTheGamePlaysHasACaptionOfItsOwnInEveryLanguage) {
    std::set<std::string> english;
    for (int id = 0; id <= SOUND_PIG; ++id) {
        ASSERT_EQ(soundCaptionRow(id, SOUND_CUE_OWN), id);
        ASSERT_NE(soundCaptionWords(id), nullptr) << id;
    }
    for (int cue = 1; cue < SOUND_CUE_COUNT; ++cue) EXPECT_GT(soundCaptionRow(SOUND_CLICK, cue), SOUND_PIG);
    for (int id : {-1, SOUND_PIG + 1}) EXPECT_EQ(soundCaptionRow(id, SOUND_CUE_OWN), -1);
    int saved = g_CurrentLanguage;
    for (int row = 0; row < CAPTION_ROW_COUNT; ++row) {
        g_CurrentLanguage = LANGUAGE_ENGLISH;
        std::string en = tr(soundCaptionWords(row));
        EXPECT_TRUE(english.insert(en).second) << "two sounds read \"" << en << "\"";
        for (int language = 0; language < LANGUAGE_COUNT; ++language) {
            g_CurrentLanguage = language;
            std::string words = tr(soundCaptionWords(row));
            EXPECT_FALSE(words.empty()) << row;
            // Chinese shares no caption with English: each is found under its own context.
            if (language == LANGUAGE_CHINESE) {
                EXPECT_NE(words, en) << row;
            }
        }
    }
    g_CurrentLanguage = saved;
}

TEST_F(SoundCaptions, EventsNameWhatIsHeardRepeatsMergeAndLinesFadeAfterTwoSeconds) {
    // Off: nothing is captioned.
    g_SoundCaptionsShown = 0;
    pushSoundEvent(SOUND_STEP);
    drainGameEvents();
    EXPECT_EQ(shown(), Words{});
    g_SoundCaptionsShown = 1;

    pushSoundEvent(SOUND_STEP);
    pushSoundEventAt(SOUND_ZOMBIE, g_Player.x + 60.0f, g_Player.y); // far off to the right
    drainGameEvents();
    EXPECT_EQ(shown(), (Words{"Footsteps", "Zombie groans"}));
    float dx = 0, dy = 0;
    EXPECT_FALSE(soundCaptionOffScreen(*lineOf("Footsteps"), 1280, 720, &dx, &dy));
    ASSERT_TRUE(soundCaptionOffScreen(*lineOf("Zombie groans"), 1280, 720, &dx, &dy));
    EXPECT_GT(dx, 0.0f);
    EXPECT_LT(std::fabs(dy), std::fabs(dx));
    // One on screen has no arrow.
    pushSoundEventAt(SOUND_PIG, g_Player.x + 2.0f, g_Player.y);
    drainGameEvents();
    EXPECT_FALSE(soundCaptionOffScreen(*lineOf("Pig oinks"), 1280, 720, &dx, &dy));

    // Heard again a second later: still one line, its clock started over.
    updateSoundCaptions(1.0f);
    pushSoundEventAt(SOUND_ZOMBIE, g_Player.x + 61.0f, g_Player.y);
    drainGameEvents();
    EXPECT_EQ(shown(), (Words{"Footsteps", "Pig oinks", "Zombie groans"}));
    struct Step {
        float dt;
        float alpha; // of the zombie's line; -1 once it is gone
    } steps[] = {{2.0f, 1.0f}, {0.5f, 0.5f}, {0.4f, 0.1f}, {0.11f, -1.0f}};
    for (const Step& s : steps) {
        updateSoundCaptions(s.dt);
        const SoundCaptionLine* zombie = lineOf("Zombie groans");
        if (s.alpha < 0) {
            EXPECT_EQ(zombie, nullptr);
        } else {
            ASSERT_NE(zombie, nullptr);
            EXPECT_NEAR(soundCaptionAlpha(*zombie), s.alpha, 1e-3f);
        }
    }
    EXPECT_EQ(shown(), Words{}); // the older ones went first
}

TEST_F(SoundCaptions, AnArrowIntoACowReadsAsArrowHitsAndMoo) {
    Mob& cow = place(0, MOB_COW, FAR_X + 4.0f, FLOOR_Y + 1.0f);
    Arrow& a = arrowAboutToStrike(cow);
    updatePlayerArrows(FRAME);
    ASSERT_FALSE(a.active);
    drainGameEvents();
    Words heard = shown();
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (Words{"Arrow hits", "Cow moos"})); // not also a bare "Hit"
    // The cow's voice is heard where the cow is.
    const SoundCaptionLine* moo = lineOf("Cow moos");
    ASSERT_NE(moo, nullptr);
    EXPECT_NEAR(moo->x, cow.x, 1.0f);
}

TEST_F(SoundCaptions, ThunderRainAndTheFanfareAreCaptionedAndTheOldestMakesWay) {
    g_ThunderStartCount++;
    g_WeatherRainVolume.store(0.4f);
    updateSoundCaptions(0.1f);
    pushSimpleEvent(EVENT_CRAFT_FANFARE, 0);
    drainGameEvents();
    EXPECT_EQ(shown(), (Words{"Thunder", "Rain", "Item crafted"}));
    updateSoundCaptions(0.1f); // the same clap is not heard twice
    EXPECT_EQ(lineOf("Thunder")->age, 0.1f);
    EXPECT_EQ(lineOf("Rain")->age, 0.0f); // kept up while it rains

    // A full list: the line heard longest ago makes way.
    g_WeatherRainVolume.store(0.0f);
    for (int id : {SOUND_DIG, SOUND_BAT, SOUND_SHEEP}) {
        updateSoundCaptions(0.1f);
        pushSoundEvent(id);
        drainGameEvents();
    }
    EXPECT_EQ(shown(), (Words{"Item crafted", "Rain", "Digging", "Bat squeaks", "Sheep bleats"}));
}

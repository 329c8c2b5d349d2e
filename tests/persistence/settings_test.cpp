// settings_test.cpp — the settings file: range rules, short and foreign files, durable writes,
// the language of five and the first start's language.
#include "temp_folder.h"

#include "app/startup.h"
#include "core/app_state.h"
#include "core/events.h"
#include "persistence/settings.h"
#include "core/language.h"

#include <cstdio>

namespace {

// The seven settings held by the first seven words of the file, in that order. The tables below
// fill this struct by position, so reordering the members would silently shift every expected
// value. The frame rate, brightness, minimap and captions are not in it, so comparing two
// snapshots says nothing about those; their tests read the globals directly.
struct Settings {
    int language, uiScale, master, sfx, bgm, shake, zoom;
};

Settings current() {
    return {g_CurrentLanguage, g_UIScaleLevel,      g_MasterVolumePreset, g_SfxVolumePreset,
            g_BgmVolumePreset, g_ScreenShakePreset, g_ViewZoomPreset};
}

// Writes straight into the globals with no range check and without touching g_FontScale or the
// four settings outside the struct.
void set(const Settings& s) {
    g_CurrentLanguage = s.language;
    g_UIScaleLevel = s.uiScale;
    g_MasterVolumePreset = s.master;
    g_SfxVolumePreset = s.sfx;
    g_BgmVolumePreset = s.bgm;
    g_ScreenShakePreset = s.shake;
    g_ViewZoomPreset = s.zoom;
}

// EXPECT_EQ compares snapshots through this operator, so a new member must be added here too or
// the tables would stop noticing differences in it.
bool operator==(const Settings& a, const Settings& b) {
    return a.language == b.language && a.uiScale == b.uiScale && a.master == b.master && a.sfx == b.sfx &&
           a.bgm == b.bgm && a.shake == b.shake && a.zoom == b.zoom;
}

// GoogleTest finds this operator when an EXPECT_EQ fails and prints the fields by name instead of
// raw bytes.
std::ostream& operator<<(std::ostream& os, const Settings& s) {
    return os << "{lang " << s.language << ", ui " << s.uiScale << ", master " << s.master << ", sfx "
              << s.sfx << ", bgm " << s.bgm << ", shake " << s.shake << ", zoom " << s.zoom << "}";
}

// The magic (or another four bytes) followed by the given words.
std::vector<uint8_t> settingsFile(std::vector<uint32_t> words, const char* magic = "TTES") {
    // Exactly four bytes are copied, so the magic passed in needs at least four characters; the
    // terminating zero stays out of the file.
    std::vector<uint8_t> bytes(magic, magic + 4);
    // Each word goes out lowest byte first, whatever the machine's own byte order: 0x80000000
    // becomes 00 00 00 80.
    for (uint32_t w : words)
        for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(w >> (8 * i)));
    return bytes;
}

// Zero is not silence for the volumes: preset 0 is full volume, as the VolumeScales test at the
// end of the anonymous namespace shows.
const Settings DEFAULTS = {0, 0, 0, 0, 0, 0, 0};

// The settings are process-wide globals, so each test has to start from known values. SetUp resets
// them all, while TearDown restores only the seven of the struct; tests that change the others
// either put them back themselves or leave that to the next SetUp.
class SettingsTest : public TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        set(DEFAULTS);
        g_FrameRatePreset = 0;
        g_BrightnessPreset = g_MinimapShown = g_SoundCaptionsShown = 0;
        // The UI scale test depends on this width: it caps the text scale at 1280 / 1200.
        s_ActiveWindowW = 1280;
        s_ActiveWindowH = 720;
        // set() leaves the font scale alone, so a scale applied by an earlier test would otherwise
        // carry over.
        g_FontScale = 1.0f;
    }
    void TearDown() override {
        set(DEFAULTS);
        TempFolderTest::TearDown();
    }
};

// Each case loads one file over a chosen starting state. A field that is out of range or absent
// must leave its old value, while the valid fields around it still apply; a wrong or short magic
// applies nothing at all.
TEST_F(SettingsTest, FilesApplyOnlyTheirInRangeFields) {
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        Settings before;
        Settings after;
    };
    // No field is zero here, so a value that was kept can be told apart from one that was reset to
    // its default.
    const Settings mixed = {1, 2, 3, 1, 2, 1, 3};
    // The highest accepted values are 1 for the first word, 4 for UI scale, master and effects, 5
    // for music, and 3 for shake and zoom. The row {2, 5, 5, 5, 6, 4, 4} is one past each of them.
    const Case cases[] = {
        {"8-byte file: English, the rest untouched", settingsFile({1}), DEFAULTS, {1, 0, 0, 0, 0, 0, 0}},
        {"UI scale 7 is skipped, later fields still read",
         settingsFile({1, 7, 2, 3, 4, 2, 1}),
         DEFAULTS,
         {1, 0, 2, 3, 4, 2, 1}},
        {"music 5 is silent music, accepted",
         settingsFile({0, 0, 0, 0, 5, 0, 0}),
         DEFAULTS,
         {0, 0, 0, 0, 5, 0, 0}},
        {"music 6 keeps the value it had, not the default",
         settingsFile({0, 0, 0, 0, 6, 0, 0}),
         mixed,
         {0, 0, 0, 0, 2, 0, 0}},
        {"every field at its limit + 1 keeps every old value", settingsFile({2, 5, 5, 5, 6, 4, 4}), mixed,
         mixed},
        {"huge words are out of range, not negative", settingsFile({0xFFFFFFFFu, 0x80000000u}), mixed, mixed},
        {"wrong magic: nothing applied", settingsFile({1, 1, 1, 1, 1, 1, 1}, "SETT"), DEFAULTS, DEFAULTS},
        {"three bytes: nothing applied", {'T', 'T', 'E'}, mixed, mixed},
        {"a word cut short is not a value",
         {'T', 'T', 'E', 'S', 1, 0, 0, 0, 3, 0},
         DEFAULTS,
         {1, 0, 0, 0, 0, 0, 0}},
        {"bytes after the seven fields are ignored",
         [] {
             // The two trailing 9s sit where the frame rate and the language are stored. Both are
             // out of range there, so the language still comes from the first word; a 3 as the
             // ninth word would change it.
             auto f = settingsFile({1, 1, 1, 1, 1, 1, 1, 9, 9});
             return f;
         }(),
         DEFAULTS,
         {1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set(c.before);
        writeFile("settings.bin", c.file);
        loadSettings();
        EXPECT_EQ(current(), c.after);
    }
}

// Loading without a file must neither change a value nor create the file.
TEST_F(SettingsTest, NoFileKeepsTheStartValues) {
    loadSettings();
    EXPECT_EQ(current(), DEFAULTS);
    EXPECT_FALSE(exists("settings.bin"));
}

TEST_F(SettingsTest, UiScaleFieldRescalesTheTextOnlyWhenAccepted) {
    // The 7 is past the highest UI scale, 4, so neither the level nor the font scale may move, yet
    // the seventh word still sets the zoom to 2.
    writeFile("settings.bin", settingsFile({0, 7, 0, 0, 0, 0, 2}));
    loadAndApplySettings();
    EXPECT_EQ(g_UIScaleLevel, 0);
    EXPECT_FLOAT_EQ(g_FontScale, 1.0f);
    EXPECT_EQ(g_ViewZoomPreset, 2);

    // Preset 4 (2.0) on the remembered 1280 x 720 window is held to its width: 1280 / 1200.
    writeFile("settings.bin", settingsFile({0, 4}));
    loadAndApplySettings();
    // The chosen level stays 4 although the window only allows a scale of about 1.067; the limit
    // affects the applied scale, not the stored preset.
    EXPECT_EQ(g_UIScaleLevel, 4);
    EXPECT_FLOAT_EQ(g_FontScale, 1280.0f / 1200.0f);
}

TEST_F(SettingsTest, SaveWritesTheLayoutAndReadsBack) {
    const Settings chosen = {1, 3, 4, 2, 5, 3, 1};
    set(chosen);
    ASSERT_TRUE(saveSettings());
    // A save writes the magic and twelve words, 52 bytes. After the seven fields come the frame
    // rate (0), the language again (1), then brightness, minimap and captions (0 each).
    EXPECT_EQ(readFile("settings.bin"), settingsFile({1, 3, 4, 2, 5, 3, 1, 0, 1, 0, 0, 0}));
    set(DEFAULTS);
    loadSettings();
    EXPECT_EQ(current(), chosen);
    // A successful save must not leave its temporary file behind.
    EXPECT_FALSE(exists("settings.bin.tmp"));
}

// A save does not merge with what is on disk: the seven foreign bytes are replaced by a complete
// file built from the current globals.
TEST_F(SettingsTest, ForeignFileIsReplacedByTheNextSave) {
    writeFile("settings.bin", {'J', 'U', 'N', 'K', 1, 2, 3});
    loadSettings();
    EXPECT_EQ(current(), DEFAULTS);
    g_CurrentLanguage = 1;
    ASSERT_TRUE(saveSettings());
    EXPECT_EQ(readFile("settings.bin"), settingsFile({1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
}

// The frame-rate cap comes after the seven first fields: a file written before it existed
// ends early and keeps VSync, and a newer reader still finds every older field where it was.
TEST_F(SettingsTest, FrameRateCapIsTheEighthField) {
    struct Case {
        const char* what;
        std::vector<uint32_t> words;
        int after;
    } cases[] = {
        {"a file of the first seven fields", {1, 0, 0, 0, 0, 0, 0}, 0},
        {"144 frames a second", {1, 0, 0, 0, 0, 0, 0, 3}, 3},
        {"unlimited", {1, 0, 0, 0, 0, 0, 0, 4}, 4},
        {"out of range", {1, 0, 0, 0, 0, 0, 0, 5}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset before each load, so a 3 or 4 from the previous case cannot pass for the value
        // kept when the word is missing or out of range.
        g_FrameRatePreset = 0;
        writeFile("settings.bin", settingsFile(c.words));
        loadSettings();
        EXPECT_EQ(g_FrameRatePreset, c.after);
        EXPECT_EQ(g_CurrentLanguage, 1);
    }
    g_FrameRatePreset = 2;
    ASSERT_TRUE(saveSettings());
    EXPECT_EQ(readFile("settings.bin"), settingsFile({1, 0, 0, 0, 0, 0, 0, 2, 1, 0, 0, 0}));
    g_FrameRatePreset = 0;
}

// The language of five: the first word stays 0 Chinese or 1 English for the readers that know
// only those two (a later language shows to them in English), the ninth holds the language.
TEST_F(SettingsTest, EveryLanguageRoundTripsAndOldReadersSeeChineseOrEnglish) {
    // Indexed by language. If LANGUAGE_COUNT grows, the new entry defaults to 0, so the test would
    // expect Chinese as its first word until a 1 is added here.
    const uint32_t firstWordOf[LANGUAGE_COUNT] = {0, 1, 1, 1, 1};
    for (int language = 0; language < LANGUAGE_COUNT; ++language) {
        SCOPED_TRACE(language);
        g_CurrentLanguage = language;
        ASSERT_TRUE(saveSettings());
        EXPECT_EQ(readFile("settings.bin"),
                  settingsFile({firstWordOf[language], 0, 0, 0, 0, 0, 0, 0, uint32_t(language), 0, 0, 0}));
        // Moves the global away from the saved value, so that for every language but 0 only the
        // load can bring it back.
        g_CurrentLanguage = 0;
        loadSettings();
        EXPECT_EQ(g_CurrentLanguage, language);
    }
}

// The order of choice is the ninth word if it names a language, else the first word if it is 0 or
// 1, else the language already set. With {7, ..., 9} neither word is usable and the previous
// language, 2, remains.
TEST_F(SettingsTest, TheNinthWordNamesTheLanguageOnlyWhenItIsOne) {
    struct Case {
        const char* what;
        std::vector<uint32_t> words;
        int after;
    } cases[] = {
        {"an older file, English", {1, 0, 0, 0, 0, 0, 0, 0}, 1},
        {"an older file, Chinese", {0, 0, 0, 0, 0, 0, 0}, 0},
        {"Español", {1, 0, 0, 0, 0, 0, 0, 0, 3}, 3},
        {"Русский", {1, 0, 0, 0, 0, 0, 0, 0, 4}, 4},
        {"out of range: the first word's English", {1, 0, 0, 0, 0, 0, 0, 0, 5}, 1},
        {"out of range: the first word's Chinese", {0, 0, 0, 0, 0, 0, 0, 0, 0xFFFFFFFFu}, 0},
        {"both out of range: the value it had", {7, 0, 0, 0, 0, 0, 0, 0, 9}, 2},
        {"a first word out of range, the ninth in range", {7, 0, 0, 0, 0, 0, 0, 0, 4}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // German is neither of the two values the first word can give, so a kept language cannot
        // be mistaken for one that was read.
        g_CurrentLanguage = LANGUAGE_GERMAN;
        writeFile("settings.bin", settingsFile(c.words));
        loadSettings();
        EXPECT_EQ(g_CurrentLanguage, c.after);
    }
}

// The brightness and the minimap follow the language of five: a file written before them
// ends early and keeps Moody and no minimap; a bad value keeps what the setting had.
TEST_F(SettingsTest, BrightnessAndMinimapAreTheTenthAndEleventhFields) {
    // Brightness accepts 0 to 4 and the minimap 0 or 1, so 5 and 2 are the first values refused.
    // The two are judged separately, and a file may end between them.
    struct Case {
        const char* what;
        std::vector<uint32_t> words;
        int brightness, minimap;
    } cases[] = {
        {"a file of nine fields", {1, 0, 0, 0, 0, 0, 0, 0, 1}, 0, 0},
        {"Bright, minimap shown", {1, 0, 0, 0, 0, 0, 0, 0, 1, 4, 1}, 4, 1},
        {"brightness only", {1, 0, 0, 0, 0, 0, 0, 0, 1, 2}, 2, 0},
        {"both out of range", {1, 0, 0, 0, 0, 0, 0, 0, 1, 5, 2}, 0, 0},
        {"huge words", {1, 0, 0, 0, 0, 0, 0, 0, 1, 0xFFFFFFFFu, 0x80000000u}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_BrightnessPreset = g_MinimapShown = 0;
        writeFile("settings.bin", settingsFile(c.words));
        loadSettings();
        EXPECT_EQ(g_BrightnessPreset, c.brightness);
        EXPECT_EQ(g_MinimapShown, c.minimap);
        EXPECT_EQ(g_CurrentLanguage, 1) << "the fields before them are still read";
    }
    g_BrightnessPreset = 3;
    g_MinimapShown = 1;
    ASSERT_TRUE(saveSettings());
    EXPECT_EQ(readFile("settings.bin"), settingsFile({1, 0, 0, 0, 0, 0, 0, 0, 1, 3, 1, 0}));
    // Cleared so that the 3 and the 1 checked next must come from the file just saved.
    g_BrightnessPreset = g_MinimapShown = 0;
    loadSettings();
    EXPECT_EQ(g_BrightnessPreset, 3);
    EXPECT_EQ(g_MinimapShown, 1);
    g_BrightnessPreset = g_MinimapShown = 0;
}

// The sound captions follow the minimap: a file written before them (48 bytes) loads with
// them off, a bad word keeps what they were, and a save writes them as the twelfth field.
TEST_F(SettingsTest, SoundCaptionsAreTheTwelfthFieldAndOffInAnOlderFile) {
    // The starting value is part of each case: "captions off" starts from 1 to prove that a stored
    // 0 is applied, and the out-of-range case starts from 1 to prove that a bad word does not
    // switch them off.
    struct Case {
        const char* what;
        std::vector<uint32_t> words;
        int before, after;
    } cases[] = {
        {"a file of eleven fields", {1, 0, 0, 0, 0, 0, 0, 0, 1, 4, 1}, 0, 0},
        {"captions on", {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1}, 0, 1},
        {"captions off", {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}, 1, 0},
        {"out of range keeps them on", {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 2}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_SoundCaptionsShown = c.before;
        writeFile("settings.bin", settingsFile(c.words));
        loadSettings();
        EXPECT_EQ(g_SoundCaptionsShown, c.after);
        EXPECT_EQ(g_CurrentLanguage, 1) << "the fields before them are still read";
    }
    g_SoundCaptionsShown = 1;
    ASSERT_TRUE(saveSettings());
    EXPECT_EQ(readFile("settings.bin"), settingsFile({1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1}));
    g_SoundCaptionsShown = 0;
}

// The very first start, with no settings file, speaks the locale's language (LC_ALL, then
// LC_MESSAGES, then LANG); once a file exists, the file decides.
TEST_F(SettingsTest, FirstStartFollowsTheLocaleAndAFileOverrulesIt) {
    // A null pointer means the variable is unset, an empty string that it is set but empty. An
    // empty LC_ALL is passed over for LC_MESSAGES, but "C" counts as an answer: it ends the search
    // and gives Chinese, even with a German LANG.
    struct Case {
        const char *lcAll, *lcMessages, *lang;
        bool file; // a settings file of English
        int after;
    } cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", false, LANGUAGE_GERMAN},
        {"ru_RU.UTF-8", "es_ES.UTF-8", "de_DE.UTF-8", false, LANGUAGE_RUSSIAN},
        {"", "es_ES.UTF-8", "de_DE.UTF-8", false, LANGUAGE_SPANISH},
        {"C", nullptr, "de_DE.UTF-8", false, LANGUAGE_CHINESE},
        {nullptr, nullptr, nullptr, false, LANGUAGE_CHINESE},
        {nullptr, nullptr, "de_DE.UTF-8", true, LANGUAGE_ENGLISH},
    };
    // Same order as the values array in the loop below, since both are indexed by k.
    const char* const names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string saved[3];
    bool had[3];
    for (int k = 0; k < 3; ++k) {
        const char* v = std::getenv(names[k]);
        had[k] = v != nullptr;
        // Copied into a string because the pointer from getenv may become invalid once setenv or
        // unsetenv runs. The had flag keeps an unset variable apart from an empty one.
        saved[k] = v ? v : "";
    }
    for (const Case& c : cases) {
        const char* values[] = {c.lcAll, c.lcMessages, c.lang};
        SCOPED_TRACE(testing::Message() << (c.lang ? c.lang : "-") << " file " << c.file);
        for (int k = 0; k < 3; ++k) values[k] ? setenv(names[k], values[k], 1) : unsetenv(names[k]);
        // Clears away any file from an earlier step, since its presence alone would switch off the
        // locale detection.
        std::remove("settings.bin");
        if (c.file) writeFile("settings.bin", settingsFile({1}));
        g_CurrentLanguage = 0;
        loadAndApplySettings();
        EXPECT_EQ(g_CurrentLanguage, c.after);
        EXPECT_EQ(exists("settings.bin"), c.file) << "detecting writes nothing";
    }
    // The environment belongs to the whole process, so it is put back for later tests, and
    // variables that did not exist are removed rather than left empty.
    for (int k = 0; k < 3; ++k) had[k] ? setenv(names[k], saved[k].c_str(), 1) : unsetenv(names[k]);
}

// The volume setters the sound engine installs get the scale of each preset.
TEST_F(SettingsTest, SyncHandsTheVolumeScalesToTheInstalledSetters) {
    // Static, so that the lambdas can write to them without a capture.
    static float s_Master, s_Sfx, s_Bgm;
    installAudioVolumeHooks(
        {[](float v) { s_Master = v; }, [](float v) { s_Sfx = v; }, [](float v) { s_Bgm = v; }});
    g_MasterVolumePreset = 2;
    g_SfxVolumePreset = 4;
    g_BgmVolumePreset = 5;
    syncAudioSettings();
    EXPECT_FLOAT_EQ(s_Master, 0.5f);
    EXPECT_FLOAT_EQ(s_Sfx, 0.2f);
    EXPECT_FLOAT_EQ(s_Bgm, 0.0f);
    g_BgmVolumePreset = 9; // outside the table: full music volume
    syncAudioSettings();
    EXPECT_FLOAT_EQ(s_Bgm, 0.28f);
    // The fixture does not reset the hooks, so without this a later sync in the same process would
    // still call these lambdas.
    installAudioVolumeHooks({nullptr, nullptr, nullptr});
}

// Counts the I/O units of an undisturbed save, then repeats the save with a fault at every point
// from 0 up to that count, once as a crash and once as a full disk. After each, the file must be
// wholly old or wholly new, never a mixture, a stub or missing.
TEST_F(SettingsTest, InterruptedSaveLeavesTheOldOrTheNewFile) {
    // The two files differ in length as well as content, 36 against 52 bytes, so a partly replaced
    // file matches neither.
    const auto oldFile = settingsFile({0, 1, 1, 1, 1, 1, 1, 0});
    const auto newFile = settingsFile({1, 2, 2, 2, 2, 2, 2, 0, 1, 0, 0, 0});
    writeFile("settings.bin", oldFile);
    set({1, 2, 2, 2, 2, 2, 2});
    setSaveIoFault(-1, false);
    ASSERT_TRUE(saveSettings());
    const long units = saveIoUnitsUsed();
    // Guards the sweep itself: with only a few units counted, the loop would pass while trying
    // hardly any interruption points.
    ASSERT_GT(units, 32);
    for (bool crash : {true, false}) {
        for (long at = 0; at <= units; ++at) {
            SCOPED_TRACE(testing::Message()
                         << (crash ? "crash" : "disk full") << " after " << at << " units");
            // An earlier round may have completed its save, so the old file is put back each time.
            writeFile("settings.bin", oldFile);
            setSaveIoFault(at, crash);
            bool saved = saveSettings();
            // Disarmed before the checks, so the fault cannot reach into later steps or other
            // tests.
            setSaveIoFault(-1, false);
            auto onDisk = readFile("settings.bin");
            EXPECT_TRUE(onDisk == oldFile || onDisk == newFile);
            EXPECT_EQ(saved, onDisk == newFile); // an honest answer either way
        }
    }
}

TEST(VolumeScales, PresetsAndOutOfRangeValues) {
    struct Case {
        int preset;
        float master, sfx, bgm;
    };
    // The three tables differ: 4 mutes the master but leaves effects at 0.2, and only music has a
    // preset 5, which is silence. Music is scaled from a base of 0.28, so preset 4 gives 0.28 *
    // 0.2 = 0.056. Values outside a table, such as -1 or 6, give full volume, not silence.
    const Case cases[] = {
        {0, 1.0f, 1.0f, 0.28f}, {1, 0.75f, 0.8f, 0.28f * 0.8f}, {4, 0.0f, 0.2f, 0.28f * 0.2f},
        {5, 1.0f, 1.0f, 0.0f},  {-1, 1.0f, 1.0f, 0.28f},        {6, 1.0f, 1.0f, 0.28f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        EXPECT_FLOAT_EQ(masterVolumeScale(c.preset), c.master);
        EXPECT_FLOAT_EQ(sfxVolumeScale(c.preset), c.sfx);
        EXPECT_FLOAT_EQ(bgmVolumeScale(c.preset), c.bgm);
    }
}

} // namespace

// A foreign file or a value no setting has is said once at start, in the player's language
// (the words are the catalogue's); a good, an older or a missing file says nothing.
TEST_F(SettingsTest, ABadFileIsSaidOnceAndGoodOnesSayNothing) {
    struct Case {
        const char* what;
        std::vector<uint8_t> file; // empty: no file
        int notices;
    } cases[] = {
        {"no file", {}, 0},
        {"a good file", settingsFile({1, 3, 4, 2, 5, 3, 1, 0, 1, 0, 0, 0}), 0},
        {"an older, shorter file", settingsFile({1, 0, 0, 0, 0, 0, 0}), 0},
        {"a foreign file", {'J', 'U', 'N', 'K', 1, 2, 3}, 1},
        {"two values out of range", settingsFile({1, 9, 0, 0, 0, 0, 0, 0, 1, 7, 0, 0}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The "no file" case writes nothing, so a leftover file would be loaded in its place.
        std::remove("settings.bin");
        if (!c.file.empty()) writeFile("settings.bin", c.file);
        // Empties the queue first, so a notice raised before this load is not counted for this
        // case.
        resetEvents();
        loadSettings();
        // The loop drains the whole queue and adds 1 for each event that is both a notification
        // and the settings-reset message; other events add 0.
        int notices = 0;
        GameEvent e;
        while (popEvent(&e)) notices += e.type == EVENT_NOTIFICATION && e.message == MSG_SETTINGS_RESET;
        EXPECT_EQ(notices, c.notices);
    }
    set(DEFAULTS);
}

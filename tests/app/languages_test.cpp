// languages_test.cpp — the table of languages: which language a locale name speaks, which of
// the environment's names counts, and the picker's order.
#include "locale/catalogue.h"
#include "locale/languages.h"

#include <gtest/gtest.h>

namespace {

TEST(Languages, ALocaleNameSpeaksTheLanguageOfItsLanguagePart) {
    struct Case {
        const char* locale;
        int language;
    } cases[] = {
        {"de_DE.UTF-8", LANGUAGE_GERMAN},
        {"de_AT", LANGUAGE_GERMAN},
        {"de", LANGUAGE_GERMAN},
        {"es_MX.ISO-8859-1", LANGUAGE_SPANISH},
        {"ru_RU.KOI8-R", LANGUAGE_RUSSIAN},
        {"ru@latin", LANGUAGE_RUSSIAN},
        {"en_GB.UTF-8", LANGUAGE_ENGLISH},
        {"EN_US", LANGUAGE_ENGLISH},
        {"zh_CN.UTF-8", LANGUAGE_CHINESE},
        {"zh_TW", LANGUAGE_CHINESE},
        // No language of the five: the default, Chinese.
        {"C", LANGUAGE_CHINESE},
        {"C.UTF-8", LANGUAGE_CHINESE},
        {"POSIX", LANGUAGE_CHINESE},
        {"fr_FR.UTF-8", LANGUAGE_CHINESE},
        {"rue_UA", LANGUAGE_CHINESE}, // Rusyn, not Russian
        {"dsb_DE", LANGUAGE_CHINESE},
        {"e", LANGUAGE_CHINESE},
        {"", LANGUAGE_CHINESE},
        {nullptr, LANGUAGE_CHINESE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(languageOfLocale(c.locale), c.language) << (c.locale ? c.locale : "null");
}

TEST(Languages, TheFirstNonEmptyOfLcAllLcMessagesAndLangCounts) {
    struct Case {
        const char *lcAll, *lcMessages, *lang;
        int language;
    } cases[] = {
        {"es_ES", "ru_RU", "de_DE", LANGUAGE_SPANISH},
        {nullptr, "ru_RU", "de_DE", LANGUAGE_RUSSIAN},
        {"", "", "de_DE", LANGUAGE_GERMAN},
        {"C", "ru_RU", "de_DE", LANGUAGE_CHINESE}, // "C" is set, and names none
        {nullptr, nullptr, nullptr, LANGUAGE_CHINESE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(languageOfEnvironment(c.lcAll, c.lcMessages, c.lang), c.language)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
}

TEST(Languages, ThePickerVisitsEachOnceInItsOwnNameAndComesBack) {
    const char* const expected[][2] = {
        {"zh", "简体中文"}, {"en", "English"}, {"de", "Deutsch"}, {"es", "Español"}, {"ru", "Русский"},
    };
    int language = LANGUAGE_CHINESE;
    for (int k = 0; k < LANGUAGE_COUNT; ++k) {
        EXPECT_EQ(language, k);
        EXPECT_STREQ(languageRow(language).code, expected[k][0]);
        EXPECT_STREQ(languageCode(language), expected[k][0]);
        EXPECT_STREQ(languageRow(language).ownName, expected[k][1]);
        language = nextLanguage(language);
    }
    EXPECT_EQ(language, LANGUAGE_CHINESE);
    // A value no row has reads as English and steps to the first.
    for (int odd : {-1, int(LANGUAGE_COUNT), 99}) {
        EXPECT_STREQ(languageCode(odd), "en");
        EXPECT_EQ(nextLanguage(odd), LANGUAGE_CHINESE);
    }
}

} // namespace

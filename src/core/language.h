// language.h — the language switch, an application setting: the settings file stores it and
// presentation (locale/) reads words by it; the rest of the simulation never does.
#pragma once

// The values of the switch; locale/languages.cpp has one row for each, in this order.
enum LanguageValue {
    LANGUAGE_CHINESE = 0, // Simplified Chinese, the default
    LANGUAGE_ENGLISH = 1,
    LANGUAGE_GERMAN = 2,
    LANGUAGE_SPANISH = 3,
    LANGUAGE_RUSSIAN = 4,
    LANGUAGE_COUNT
};

extern int g_CurrentLanguage; // a LanguageValue

// The word a reader that knows only Chinese (0) and English (1) is given for a language: the
// later languages are shown to it in English, the nearest it can show.
inline int twoLanguageWord(int language) {
    return language == LANGUAGE_CHINESE ? LANGUAGE_CHINESE : LANGUAGE_ENGLISH;
}

// languages.h — the table of the game's languages: each one's catalogue code, its name in its
// own words and the locale names it answers to. The picker, the catalogue and the first start's
// detection all read it; a new language is one row there and its po/<code>.po.
#pragma once

#include "core/language.h"

struct LanguageRow {
    const char* code;    // the po file's name and a locale's language part: "de"
    const char* ownName; // as its speakers write it: "Deutsch"
};

// The row of a language value; anything out of range answers English's.
const LanguageRow& languageRow(int language);
// The language the picker shows after `language`: each in turn, the last back to the first.
int nextLanguage(int language);
// The language a locale name such as "de_DE.UTF-8" names by its language part (the letters
// before '_', '.' or '@'); Chinese, the default, for "C", "POSIX", "" and any other language.
int languageOfLocale(const char* locale);
// The language of the first non-empty of LC_ALL, LC_MESSAGES and LANG (as the C library
// takes them; null or "" is unset).
int languageOfEnvironment(const char* lcAll, const char* lcMessages, const char* lang);

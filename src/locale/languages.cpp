// languages.cpp — the table of languages and the reading of a locale name by it.
#include "locale/languages.h"

#include <cstring>

namespace {

// By LanguageValue. English is the source text and needs no catalogue.
const LanguageRow s_Languages[] = {
    {"zh", "简体中文"}, // LANGUAGE_CHINESE
    {"en", "English"},  // LANGUAGE_ENGLISH
    {"de", "Deutsch"},  // LANGUAGE_GERMAN
    {"es", "Español"},  // LANGUAGE_SPANISH
    {"ru", "Русский"},  // LANGUAGE_RUSSIAN
};
static_assert(sizeof s_Languages / sizeof s_Languages[0] == LANGUAGE_COUNT,
              "one row for each value of core/language.h");

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Whether the locale's language part, up to '_', '.', '@' or the end, is `code`.
bool localeSpeaks(const char* locale, const char* code) {
    size_t n = std::strlen(code);
    for (size_t i = 0; i < n; ++i)
        if (lowerAscii(locale[i]) != code[i]) return false; // also stops at the locale's end
    char after = locale[n];
    return after == '\0' || after == '_' || after == '.' || after == '@';
}

} // namespace

const LanguageRow& languageRow(int language) {
    return s_Languages[language >= 0 && language < LANGUAGE_COUNT ? language : LANGUAGE_ENGLISH];
}

int nextLanguage(int language) {
    return language >= 0 && language < LANGUAGE_COUNT - 1 ? language + 1 : 0;
}

int languageOfLocale(const char* locale) {
    if (!locale) return LANGUAGE_CHINESE;
    for (int k = 0; k < LANGUAGE_COUNT; ++k)
        if (localeSpeaks(locale, s_Languages[k].code)) return k;
    return LANGUAGE_CHINESE;
}

int languageOfEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
    const char* const names[] = {lcAll, lcMessages, lang};
    for (const char* name : names)
        if (name && *name) return languageOfLocale(name);
    return LANGUAGE_CHINESE;
}

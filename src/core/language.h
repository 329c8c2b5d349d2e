// language.h — the bilingual-literal convention: every player-facing string is written as
// an English and a Simplified Chinese literal side by side and chosen at the moment of use.
#pragma once

extern int g_CurrentLanguage; // 0 Simplified Chinese (the default), 1 English

// The literal of the current language.
inline const char* tr(const char* en, const char* zh) {
    return g_CurrentLanguage ? en : zh;
}

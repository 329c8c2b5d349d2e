// language.h — the wording calls of presentation: tr("English") is the text in the current
// language, looked up in its catalogue (locale/catalogue.h); trc("context", "English") where one
// English text has two translations. Tables of names mark their English with N_ / NC_
// (core/names.h) so that the catalogue tool collects them.
#pragma once

#include "core/language.h"
#include "core/names.h"
#include "locale/catalogue.h"

// The text in the current language.
inline const char* tr(const char* en) {
    return translateText("", en);
}

// The text in the current language, of the translation that `context` names.
inline const char* trc(const char* context, const char* en) {
    return translateText(context, en);
}

// Whether the texts are Chinese: the few layout nudges that the wider glyphs call for choose
// by it (every other language is laid out as English is).
inline bool chineseShown() {
    return g_CurrentLanguage == LANGUAGE_CHINESE;
}

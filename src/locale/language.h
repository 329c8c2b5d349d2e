// language.h — the wording calls of presentation: tr("English") is the text in the current
// language, looked up in its catalogue (locale/catalogue.h); trc("context", "English") where one
// English text has two translations. Tables of names mark their English with N_ / NC_
// (core/names.h) so that the catalogue tool collects them.
#pragma once

#include "core/language.h"
#include "locale/catalogue.h"

// The text in the current language.
inline const char* tr(const char* en) {
    return translateText("", en);
}

// The text in the current language, of the translation that `context` names.
inline const char* trc(const char* context, const char* en) {
    return translateText(context, en);
}

// Whether the texts are Chinese: the tables that still carry two literals, and the few layout
// nudges that the wider glyphs call for, choose by it (every other language reads as English).
inline bool chineseShown() {
    return g_CurrentLanguage == LANGUAGE_CHINESE;
}

// The literal of the current language, for the tables that still carry both.
inline const char* tr(const char* en, const char* zh) {
    return chineseShown() ? zh : en;
}

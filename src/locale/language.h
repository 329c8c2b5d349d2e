// language.h — the bilingual-literal convention: every string the player reads is written as
// an English and a Simplified Chinese literal side by side and chosen here, in presentation,
// at the moment of use (the switch itself is the setting in core/language.h).
#pragma once

#include "core/language.h"

// The literal of the current language.
inline const char* tr(const char* en, const char* zh) {
    return g_CurrentLanguage ? en : zh;
}

// language.h — the language switch, an application setting: the settings file stores it and
// presentation (locale/) reads words by it; the rest of the simulation never does.
#pragma once

extern int g_CurrentLanguage; // 0 Simplified Chinese (the default), 1 English

// language.cpp — the language switch (stored in the settings file).
#include "core/language.h"

int g_CurrentLanguage = 0;

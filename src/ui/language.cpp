// language.cpp — the language switch (stored in the settings file).
#include "ui/language.h"

int g_CurrentLanguage = 0;

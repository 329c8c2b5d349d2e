// language.h — the language switch moved to core/language.h (simulation names things too);
// this name stays until the branches that still include it have landed.
#pragma once

#include "core/language.h"

// effects.h — the effect pools moved to world/effects.h (they belong to the world record);
// this name stays until the branches that still include it have landed.
#pragma once

#include "world/effects.h"

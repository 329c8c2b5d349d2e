// game_state.h — the application record moved to core/app_state.h; this name stays until the
// branches that still include it have landed.
#pragma once

#include "core/app_state.h"

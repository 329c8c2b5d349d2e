// session.h — entering a world moved to persistence/session.h (the menus start worlds too);
// this name stays until the branches that still include it have landed.
#pragma once

#include "persistence/session.h"

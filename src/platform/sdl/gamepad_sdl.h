// gamepad_sdl.h — inside the SDL backend: SDL game controller events as the game's messages.
#pragma once

#include <SDL.h>

#include "platform/platform.h"

// The messages one SDL event makes (0 when it is no controller event); at most 2.
int translateGamepadEvent(const SDL_Event& event, PlatformMessage out[2]);

// window_sdl.cpp — the SDL2 window, GL context, event translation and clock.
#include "platform/platform.h"

// null_platform.h — controls of the null backend, for tests: a scripted clock, a message
// queue fed by the test, and a pretend client size. Only tests include this header.
#pragma once

#include "platform/platform.h"

// Sets the millisecond tick and the performance counter (counted in microseconds).
void nullPlatformSetTicks(uint32_t ms);
void nullPlatformAdvanceTicks(uint32_t ms);
// How often platformSleep has been called since the start.
int nullPlatformSleepCount();
// Queues a message for platformPeekMessage.
void nullPlatformPushMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
// Sets what platformGetClientSize reports, and whether fullscreen requests succeed.
void nullPlatformSetClientSize(int width, int height);
void nullPlatformSetFullscreenAvailable(bool available);
// Whether Alt counts as held (for Alt+Enter).
void nullPlatformSetAltHeld(bool held);
// Sets the display size, whether vsync requests succeed, the refresh rate (0 unknown) and
// whether the window counts as minimised or unfocused.
void nullPlatformSetDisplaySize(int width, int height);
void nullPlatformSetVsyncAvailable(bool available);
void nullPlatformSetRefreshRate(int hz);
void nullPlatformSetBackground(bool background);
// A pretend audio device (none by default): whether opening the stream succeeds, and whether
// an open stream is still alive (false: it was unplugged). Nothing ever calls the fill
// function; tests pull buffers from the mixer themselves.
void nullPlatformSetAudioDevice(bool present);
void nullPlatformSetAudioStreamAlive(bool alive);
// How often the stream has been opened since the start.
int nullPlatformAudioOpenCount();

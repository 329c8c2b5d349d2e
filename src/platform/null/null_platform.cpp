// null_platform.cpp — the null backend: everything a windowless run needs, with a clock
// and input that tests script. It also documents the backend contract by example.
#include "platform/null/null_platform.h"

#include <cstring>

namespace {
// Backs the platform interface with plain variables, so a run needs no window, device or real
// time. The nullPlatform setters write these variables and the platform functions read them back,
// while messages pass through a fixed ring in arrival order. Time moves only when the clock is
// set, advanced or slept on. The state is shared by the whole process and has no locking or common
// reset, so values carry over from one test to the next.
constexpr int QUEUE_CAPACITY = 256;
PlatformMessage s_Queue[QUEUE_CAPACITY];
// The head is the oldest message's slot; the free slot is derived from head and count, so a full
// ring and an empty one stay distinct.
int s_QueueHead, s_QueueCount;
uint32_t s_TickMs;
uint64_t s_CounterUs;
int s_SleepCount;
int s_ClientW = 1280, s_ClientH = 720;
bool s_FullscreenAvailable = true;
bool s_AltHeld = false;
int s_DisplayW = 1920, s_DisplayH = 1080;
bool s_VsyncAvailable = true;
int s_RefreshHz = 60;
bool s_Background;
} // namespace

void nullPlatformSetTicks(uint32_t ms) {
    s_TickMs = ms;
    s_CounterUs = uint64_t(ms) * 1000;
}
void nullPlatformAdvanceTicks(uint32_t ms) {
    s_TickMs += ms;
    // Widened before multiplying: from 4294968 ms on, the product no longer fits 32 bits. The tick
    // wraps at 2^32, this counter runs on.
    s_CounterUs += uint64_t(ms) * 1000;
}
void nullPlatformPushMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // A full ring drops the new message and keeps the older ones; this holds for WM_QUIT too.
    if (s_QueueCount == QUEUE_CAPACITY) return;
    // With head 250 and 10 waiting, the new message lands in slot 260 % 256 = 4.
    s_Queue[(s_QueueHead + s_QueueCount) % QUEUE_CAPACITY] = {message, wParam, lParam};
    ++s_QueueCount;
}
void nullPlatformSetClientSize(int width, int height) {
    s_ClientW = width;
    s_ClientH = height;
}
void nullPlatformSetFullscreenAvailable(bool available) {
    s_FullscreenAvailable = available;
}
void nullPlatformSetAltHeld(bool held) {
    s_AltHeld = held;
}
void nullPlatformSetDisplaySize(int width, int height) {
    s_DisplayW = width;
    s_DisplayH = height;
}
void nullPlatformSetVsyncAvailable(bool available) {
    s_VsyncAvailable = available;
}
void nullPlatformSetRefreshRate(int hz) {
    s_RefreshHz = hz;
}
void nullPlatformSetBackground(bool background) {
    s_Background = background;
}

bool platformPeekMessage(PlatformMessage* out) {
    if (s_QueueCount == 0) return false;
    *out = s_Queue[s_QueueHead];
    s_QueueHead = (s_QueueHead + 1) % QUEUE_CAPACITY;
    --s_QueueCount;
    return true;
}
void platformPostQuitMessage() {
    nullPlatformPushMessage(WM_QUIT, 0, 0);
}
bool platformIsAltHeld() {
    return s_AltHeld;
}

bool platformCreateWindow(const char*, int clientW, int clientH, int, int, bool) {
    s_ClientW = clientW;
    s_ClientH = clientH;
    return true;
}
void platformDestroyWindow() {}
void platformSetWindowIcon(const uint8_t*, int, int) {}
void platformGetClientSize(int* width, int* height) {
    *width = s_ClientW;
    *height = s_ClientH;
}
bool platformSetBorderlessFullscreen(bool) {
    return s_FullscreenAvailable;
}
void platformSwapBuffers() {}
bool platformGetDisplaySize(int* width, int* height) {
    *width = s_DisplayW;
    *height = s_DisplayH;
    return s_DisplayW > 0 && s_DisplayH > 0;
}
bool platformSetClientSizeCentred(int width, int height) {
    s_ClientW = width;
    s_ClientH = height;
    return true;
}
bool platformSetVsync(bool on) {
    // Switching vsync off succeeds regardless; only switching it on depends on the scripted flag.
    return !on || s_VsyncAvailable;
}
int platformRefreshRate() {
    return s_RefreshHz;
}
bool platformWindowInBackground() {
    return s_Background;
}

uint32_t platformTicks() {
    return s_TickMs;
}
uint64_t platformPerfCounter() {
    return s_CounterUs;
}
uint64_t platformPerfFrequency() {
    // Must match the counter's microseconds: a 16 ms step adds 16000 counts, which is 0.016 s.
    return 1000000;
}
void platformSleep(uint32_t ms) {
    ++s_SleepCount;
    // Returns at once but moves the scripted clock, so a loop that sleeps until a deadline still
    // reaches it.
    nullPlatformAdvanceTicks(ms);
}
int nullPlatformSleepCount() {
    return s_SleepCount;
}

// No audio device unless a test pretends one: the mixer is exercised by filling buffers
// directly, the device only answers whether it opened and whether it is still there.
namespace {
bool s_AudioDevicePresent = false;
bool s_AudioStreamOpen = false;
bool s_AudioStreamAlive = true;
int s_AudioOpenCount = 0;
} // namespace

void nullPlatformSetAudioDevice(bool present) {
    s_AudioDevicePresent = present;
}
void nullPlatformSetAudioStreamAlive(bool alive) {
    s_AudioStreamAlive = alive;
}
int nullPlatformAudioOpenCount() {
    return s_AudioOpenCount;
}

bool platformOpenAudioStream(int, int, PlatformAudioFill fill, void*) {
    if (!s_AudioDevicePresent || !fill) return false;
    s_AudioStreamOpen = true;
    // A new stream starts alive, so a test simulates unplugging after the open, not before.
    s_AudioStreamAlive = true;
    ++s_AudioOpenCount;
    return true;
}
void platformCloseAudioStream() {
    s_AudioStreamOpen = false;
}
bool platformAudioStreamAlive() {
    return s_AudioStreamOpen && s_AudioStreamAlive;
}

// No controllers: the tests send WM_GAMEPAD_* messages themselves.
bool platformOpenGamepads() {
    return false;
}
void platformCloseGamepads() {}
bool platformAttachVirtualGamepad() {
    return false;
}
void platformDetachVirtualGamepad() {}
void platformSetVirtualGamepadButton(int, bool) {}
void platformSetVirtualGamepadAxis(int, int) {}

// audio_sdl.cpp — the mixer's SDL audio device.
#include "platform/platform.h"

#include <SDL.h>

//-----------------------------------------------------------------------------
// [SECTION] Audio device
//-----------------------------------------------------------------------------

namespace {
SDL_AudioDeviceID s_StreamDevice;
PlatformAudioFill s_StreamFill;
void* s_StreamUser;

// Runs on SDL's audio thread each time the device wants the next buffer.
void SDLCALL streamCallback(void*, Uint8* stream, int length) {
    s_StreamFill(reinterpret_cast<int16_t*>(stream), length / int(sizeof(int16_t)), s_StreamUser);
}

bool openAudioSubsystem() {
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}
} // namespace

bool platformOpenAudioStream(int sampleRate, int bufferSamples, PlatformAudioFill fill, void* user) {
    if (!fill || sampleRate <= 0 || bufferSamples <= 0 || bufferSamples > 65535) return false;
    platformCloseAudioStream();
    if (!openAudioSubsystem()) return false;
    SDL_AudioSpec want = {};
    want.freq = sampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = Uint16(bufferSamples);
    want.callback = streamCallback;
    s_StreamFill = fill;
    s_StreamUser = user;
    // No changes allowed: SDL converts to the hardware, the mixer always sees its own format.
    SDL_AudioSpec have;
    s_StreamDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (s_StreamDevice == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(s_StreamDevice, 0);
    return true;
}

void platformCloseAudioStream() {
    if (s_StreamDevice == 0) return;
    SDL_CloseAudioDevice(s_StreamDevice); // waits for a running callback to finish
    s_StreamDevice = 0;
    s_StreamFill = nullptr;
    s_StreamUser = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool platformAudioStreamAlive() {
    // SDL marks an opened device stopped when it is unplugged or its server goes away.
    return s_StreamDevice != 0 && SDL_GetAudioDeviceStatus(s_StreamDevice) != SDL_AUDIO_STOPPED;
}

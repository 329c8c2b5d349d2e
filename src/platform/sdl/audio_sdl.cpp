// audio_sdl.cpp — the mixer's SDL audio device and the one-shot WAV player.
#include "platform/platform.h"
#include "platform/sdl/wav_image.h"

#include <SDL.h>

#include <cstring>

//-----------------------------------------------------------------------------
// [SECTION] WAV images
//-----------------------------------------------------------------------------

namespace {
uint32_t readU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t readU16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}
} // namespace

bool parseWavImage(const uint8_t* wav, size_t size, WavImage* out) {
    if (!wav || size < 12 || std::memcmp(wav, "RIFF", 4) != 0 || std::memcmp(wav + 8, "WAVE", 4) != 0)
        return false;
    bool haveFormat = false;
    WavImage image = {};
    int blockAlign = 0;
    size_t pos = 12;
    // Chunks are walked by their own lengths; each step is checked so that no length,
    // however large, moves the cursor past the end.
    while (size - pos >= 8) {
        const uint8_t* chunk = wav + pos;
        size_t length = readU32(chunk + 4);
        size_t available = size - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16 || length > available) return false;
            int format = readU16(chunk + 8);
            image.channels = readU16(chunk + 10);
            uint32_t rate = readU32(chunk + 12);
            blockAlign = readU16(chunk + 20);
            image.bitsPerSample = readU16(chunk + 22);
            if (format != 1 || (image.channels != 1 && image.channels != 2) ||
                (image.bitsPerSample != 8 && image.bitsPerSample != 16) || rate == 0 || rate > 384000 ||
                blockAlign != image.channels * image.bitsPerSample / 8)
                return false;
            image.sampleRate = int(rate);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return false;
            if (length > available) length = available;
            image.samples = chunk + 8;
            image.sampleBytes = length - length % size_t(blockAlign);
            if (image.sampleBytes == 0) return false;
            *out = image;
            return true;
        }
        if (length > available) return false;
        pos += 8 + length + (length & 1); // chunks are padded to even lengths
        if (pos > size) return false;
    }
    return false;
}

//-----------------------------------------------------------------------------
// [SECTION] Audio device
//-----------------------------------------------------------------------------

namespace {
SDL_AudioDeviceID s_StreamDevice;
PlatformAudioFill s_StreamFill;
void* s_StreamUser;

SDL_AudioDeviceID s_WavDevice;
SDL_AudioSpec s_WavFormat; // the format s_WavDevice was opened with

// Runs on SDL's audio thread each time the device wants the next buffer.
void SDLCALL streamCallback(void*, Uint8* stream, int length) {
    s_StreamFill(reinterpret_cast<int16_t*>(stream), length / int(sizeof(int16_t)), s_StreamUser);
}

bool openAudioSubsystem() {
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

void closeWavDevice() {
    if (s_WavDevice == 0) return;
    SDL_CloseAudioDevice(s_WavDevice);
    s_WavDevice = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
    if (s_StreamDevice == 0 && s_WavDevice != 0) {
        // Some outputs take one device only; the mixer carries every sound but the
        // fanfare, so the one-shot player gives the device up to it.
        closeWavDevice();
        s_StreamDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    }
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

bool platformPlayWavOnce(const uint8_t* wav, size_t size) {
    WavImage image;
    if (!parseWavImage(wav, size, &image) || image.sampleBytes > 0xFFFFFFFFu) return false;
    SDL_AudioFormat format = image.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    bool sameFormat = s_WavDevice != 0 && s_WavFormat.freq == image.sampleRate &&
                      s_WavFormat.format == format && s_WavFormat.channels == image.channels;
    if (!sameFormat) {
        closeWavDevice();
        if (!openAudioSubsystem()) return false;
        SDL_AudioSpec want = {};
        want.freq = image.sampleRate;
        want.format = format;
        want.channels = Uint8(image.channels);
        want.samples = 1024;
        s_WavDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &s_WavFormat, 0);
        if (s_WavDevice == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
    }
    // One sound at a time: a new one cuts whatever is still queued.
    SDL_ClearQueuedAudio(s_WavDevice);
    if (SDL_QueueAudio(s_WavDevice, image.samples, Uint32(image.sampleBytes)) != 0) return false;
    SDL_PauseAudioDevice(s_WavDevice, 0);
    return true;
}

// wav_image.h — reading the format and samples out of an in-memory RIFF/WAVE file.
#pragma once

#include <cstddef>
#include <cstdint>

struct WavImage {
    int sampleRate;         // frames per second
    int channels;           // 1 or 2
    int bitsPerSample;      // 8 or 16
    const uint8_t* samples; // inside the parsed image
    size_t sampleBytes;     // whole frames only
};

// Parses a PCM WAV image of `size` bytes. Every chunk length is checked against the image:
// a data chunk that claims more than the file holds is cut to what is there. False for
// anything that is not uncompressed 8- or 16-bit mono or stereo PCM with samples.
bool parseWavImage(const uint8_t* wav, size_t size, WavImage* out);

// wav_maker.h — builds the WAV images the audio tests feed to the parser and the player.
#pragma once

#include <cstdint>
#include <vector>

// A PCM WAV image with the plain 44-byte header, as the game's sounds are built; its
// sample bytes count up from 0.
inline std::vector<uint8_t> makeWav(int rate, int channels, int bits, int frames) {
    std::vector<uint8_t> w;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint32_t v) {
        for (int i = 0; i < 2; ++i) w.push_back(uint8_t(v >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) w.push_back(uint8_t(t[i]));
    };
    uint32_t dataBytes = uint32_t(frames * channels * bits / 8);
    tag("RIFF"), u32(36 + dataBytes), tag("WAVE");
    tag("fmt "), u32(16), u16(1), u16(uint32_t(channels)), u32(uint32_t(rate)),
        u32(uint32_t(rate * channels * bits / 8)), u16(uint32_t(channels * bits / 8)), u16(uint32_t(bits));
    tag("data"), u32(dataBytes);
    for (uint32_t i = 0; i < dataBytes; ++i) w.push_back(uint8_t(i));
    return w;
}

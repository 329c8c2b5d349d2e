// main.cpp — quarrion-sound: renders what the sound engine makes into WAV files, for
// players who make videos and for whoever tunes a recipe.
//
//   quarrion-sound --effect N --out F.wav            effect N (0..18), its exact length
//   quarrion-sound --thunder --out F.wav             the 2.4 s thunder clap
//   quarrion-sound --fanfare --out F.wav             the crafting fanfare
//   quarrion-sound --music TRACK --seconds S --out F.wav
//                                                    the music alone, TRACK (1..7) wanted from
//                                                    the start, so it fades in over 2.5 s
//
// Effects, thunder and fanfare are the exact recipes (the mixer adds its 3 ms fade-out only when
// it plays them); the music goes through the mixer, as the game plays it.
//
// Every file is 22050 Hz, mono, signed 16-bit PCM. A bad option prints this usage and exits
// with 2 before anything is written.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "audio/music.h"
#include "audio/sound_engine.h"
#include "audio/sound_synthesis.h"
#include "platform/platform.h"

namespace {

constexpr int EXIT_USAGE = 2;
constexpr int MAX_MUSIC_SECONDS = 3600;

enum RenderKind { RENDER_NONE, RENDER_EFFECT, RENDER_THUNDER, RENDER_FANFARE, RENDER_MUSIC };

struct SoundArgs {
    int kind = RENDER_NONE;
    long id = -1; // effect id or music track
    double seconds = -1;
    const char* outPath = nullptr;
};

void printUsage(std::FILE* to) {
    std::fputs("usage: quarrion-sound --effect N --out F.wav        (N = 0..18)\n"
               "       quarrion-sound --thunder --out F.wav\n"
               "       quarrion-sound --fanfare --out F.wav\n"
               "       quarrion-sound --music TRACK --seconds S --out F.wav\n"
               "                      (TRACK 1 Menu, 2 Day, 3 Calm, 4 Lullaby, 5 Night, 6 Cavern,\n"
               "                       7 Underworld; S up to 3600)\n"
               "Writes 22050 Hz mono 16-bit WAV files.\n",
               to);
}

bool parseWhole(const char* text, long low, long high, long* out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (*end || v < low || v > high) return false;
    *out = v;
    return true;
}

bool parseSeconds(const char* text, double* out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    double v = std::strtod(text, &end);
    // At least one whole sample: a shorter length would write an empty file.
    if (*end || !(v * AUDIO_SAMPLE_RATE >= 0.5) || v > MAX_MUSIC_SECONDS) return false;
    *out = v;
    return true;
}

// Sets the kind once; a second kind on the same line is an error.
bool setKind(SoundArgs& a, int kind) {
    if (a.kind != RENDER_NONE) return false;
    a.kind = kind;
    return true;
}

bool parseArgs(int argc, char** argv, SoundArgs& a) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (std::strcmp(arg, "--effect") == 0) {
            if (!setKind(a, RENDER_EFFECT) || !parseWhole(value, 0, SOUND_EFFECT_COUNT - 1, &a.id))
                return false;
            ++i;
        } else if (std::strcmp(arg, "--music") == 0) {
            if (!setKind(a, RENDER_MUSIC) || !parseWhole(value, MUSIC_MENU, MUSIC_UNDERWORLD, &a.id))
                return false;
            ++i;
        } else if (std::strcmp(arg, "--seconds") == 0) {
            if (a.seconds > 0 || !parseSeconds(value, &a.seconds)) return false;
            ++i;
        } else if (std::strcmp(arg, "--out") == 0) {
            if (a.outPath || !value || !*value) return false;
            a.outPath = value;
            ++i;
        } else if (std::strcmp(arg, "--thunder") == 0) {
            if (!setKind(a, RENDER_THUNDER)) return false;
        } else if (std::strcmp(arg, "--fanfare") == 0) {
            if (!setKind(a, RENDER_FANFARE)) return false;
        } else {
            return false;
        }
    }
    bool wantsSeconds = a.kind == RENDER_MUSIC;
    return a.kind != RENDER_NONE && a.outPath && wantsSeconds == (a.seconds > 0);
}

// The WAV through the one file writer: whole under its name, or nothing there (a failed or
// cut write leaves no partial file). *error: the failure's errno.
bool writeWav(const char* path, const int16_t* samples, int count, int* error) {
    PlatformFileWrite file;
    uint8_t header[WAV_HEADER_BYTES];
    writeWavHeader(header, count, AUDIO_SAMPLE_RATE);
    bool ok = platformBeginFileWrite(&file, path) && platformWriteFileBytes(&file, header, sizeof header);
    uint8_t chunk[4096];
    for (int i = 0; ok && i < count;) {
        size_t n = 0;
        for (; i < count && n + 2 <= sizeof chunk; ++i) {
            uint16_t v = uint16_t(samples[i]);
            chunk[n++] = uint8_t(v);
            chunk[n++] = uint8_t(v >> 8);
        }
        ok = platformWriteFileBytes(&file, chunk, n);
    }
    ok = ok && platformCommitFileWrite(&file, true);
    if (!ok) platformAbandonFileWrite(&file);
    *error = file.error;
    return ok;
}

// The music engine alone through the mixer: no effects, no rain, full master volume.
std::vector<int16_t> renderMusic(int track, double seconds) {
    switchMusicTrack(track);
    std::vector<int16_t> out;
    out.resize(size_t(seconds * AUDIO_SAMPLE_RATE + 0.5));
    for (size_t done = 0; done < out.size(); done += AUDIO_BUFFER_SAMPLES) {
        size_t n =
            out.size() - done < size_t(AUDIO_BUFFER_SAMPLES) ? out.size() - done : AUDIO_BUFFER_SAMPLES;
        mixAudioBuffer(out.data() + done, int(n));
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        printUsage(stdout);
        return 0;
    }
    SoundArgs a;
    if (!parseArgs(argc, argv, a)) {
        printUsage(stderr);
        return EXIT_USAGE;
    }
    initSoundEngine(); // no device is opened by this program's platform
    bool ok = false;
    int error = 0;
    switch (a.kind) {
        case RENDER_EFFECT: {
            const SynthSound& s = g_SfxTable[a.id];
            ok = writeWav(a.outPath, s.samples, s.sampleCount, &error);
            break;
        }
        case RENDER_THUNDER:
            ok = writeWav(a.outPath, g_ThunderSound.samples, g_ThunderSound.sampleCount, &error);
            break;
        case RENDER_FANFARE:
            ok = writeWav(a.outPath, g_CraftFanfare.samples, g_CraftFanfare.sampleCount, &error);
            break;
        case RENDER_MUSIC: {
            std::vector<int16_t> music = renderMusic(int(a.id), a.seconds);
            ok = writeWav(a.outPath, music.data(), int(music.size()), &error);
            break;
        }
        default: break;
    }
    cleanupSoundEngine();
    if (!ok) {
        std::fprintf(stderr, "quarrion-sound: cannot write %s: %s\n", a.outPath, platformErrorText(error));
        return 1;
    }
    return 0;
}

// main.cpp — quarrion-icon: paints the window icon at any size into a PNG, so the installed
// desktop icons are the same picture the game hands its window.
//
//   quarrion-icon SIZE OUT.png      (SIZE 8..1024)
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/icon.h"
#include "platform/platform.h"

namespace {
constexpr int EXIT_USAGE = 2;
constexpr int MIN_SIDE = 8, MAX_SIDE = 1024;

// A plain decimal within the accepted sides; 0 when it is anything else.
int parseSide(const char* text) {
    int value = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9' || value > MAX_SIDE) return 0;
        value = value * 10 + (*p - '0');
    }
    return value >= MIN_SIDE && value <= MAX_SIDE ? value : 0;
}
} // namespace

int main(int argc, char** argv) {
    int side = argc == 3 ? parseSide(argv[1]) : 0;
    if (side == 0 || !argv[2][0]) { // argv[2] exists whenever side is set
        std::fprintf(stderr, "usage: quarrion-icon SIZE OUT.png   (SIZE %d..%d)\n", MIN_SIDE, MAX_SIDE);
        return EXIT_USAGE;
    }
    std::vector<uint8_t> rgba(size_t(side) * size_t(side) * 4);
    paintWindowIcon(rgba.data(), side);
    if (!platformWritePngRGBA(argv[2], rgba.data(), side, side)) {
        std::fprintf(stderr, "quarrion-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

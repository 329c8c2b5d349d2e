// icon.cpp — a small isometric grass block: green top, soil sides speckled by a hash, on a
// transparent background.
#include "app/icon.h"

#include "platform/platform.h"

#include <cmath>

namespace {
struct Rgb {
    float r, g, b;
};

// A stable per-pixel speckle in 0..1.
float speckle(int x, int y) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float(h & 0xFF) / 255.0f;
}

void putPixel(uint8_t* rgba, int size, int x, int y, Rgb c, float alpha) {
    uint8_t* p = rgba + (y * size + x) * 4;
    auto channel = [](float v) { return uint8_t(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f + 0.5f); };
    p[0] = channel(c.r);
    p[1] = channel(c.g);
    p[2] = channel(c.b);
    p[3] = channel(alpha);
}
} // namespace

void paintWindowIcon(uint8_t* rgba, int size) {
    // An isometric cube: a top rhombus (corners at top, left, right, bottom) and the two
    // side faces hanging faceH below its lower edges.
    const float cx = size * 0.5f, top = size * 0.06f, half = size * 0.44f;
    const float rh = half * 0.5f, faceH = size * 0.44f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float dx = std::fabs(px - cx);
            float n = speckle(x / 2, y / 2);
            float lowerEdge = top + 2.0f * rh - rh * dx / half; // the rhombus's lower edge
            bool inTop = dx / half + std::fabs(py - (top + rh)) / rh <= 1.0f;
            bool inSide = !inTop && dx <= half && py >= lowerEdge && py <= lowerEdge + faceH;
            if (inTop) {
                putPixel(rgba, size, x, y, {0.30f + 0.10f * n, 0.72f + 0.12f * n, 0.25f + 0.06f * n}, 1.0f);
            } else if (inSide) {
                float shade = px < cx ? 0.9f : 0.68f;
                bool grassLip = py - lowerEdge < size * 0.08f + 2.0f * speckle(x, 0);
                Rgb c = grassLip ? Rgb{0.26f, 0.62f, 0.22f} : Rgb{0.52f + 0.1f * n, 0.35f + 0.07f * n, 0.22f};
                putPixel(rgba, size, x, y, {c.r * shade, c.g * shade, c.b * shade}, 1.0f);
            } else {
                putPixel(rgba, size, x, y, {0, 0, 0}, 0.0f);
            }
        }
    }
}

void setWindowIconFromPainting() {
    static uint8_t s_Icon[ICON_SIZE * ICON_SIZE * 4];
    paintWindowIcon(s_Icon, ICON_SIZE);
    platformSetWindowIcon(s_Icon, ICON_SIZE, ICON_SIZE);
}

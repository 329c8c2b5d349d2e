// frame_capture.h — reads the window's back buffer and, when QUARRION_SCREENSHOT_DIR is
// set, writes it there as a PNG (top row first).
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"

// Whether every pixel of an RGBA image has the colour of the first: a blank picture.
inline bool isOneColour(const std::vector<uint8_t>& rgba) {
    for (size_t i = 4; i + 3 < rgba.size(); i += 4)
        if (rgba[i] != rgba[0] || rgba[i + 1] != rgba[1] || rgba[i + 2] != rgba[2]) return false;
    return true;
}

// Writes the current frame as dir/name.png; false when no directory is set, on failure, and
// for a blank frame (one colour), which is never written.
inline bool captureFrame(const char* name, int width, int height) {
    const char* dir = std::getenv("QUARRION_SCREENSHOT_DIR");
    if (!dir || !*dir) return false;
    std::vector<uint8_t> bottomUp(size_t(width) * height * 4), topDown(bottomUp.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (isOneColour(bottomUp)) return false;
    const size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        for (size_t i = 0; i < row; ++i) {
            uint8_t v = bottomUp[size_t(height - 1 - y) * row + i];
            topDown[size_t(y) * row + i] = (i % 4 == 3) ? 255 : v; // a screenshot is opaque
        }
    std::string path = std::string(dir) + "/" + name + ".png";
    return platformWritePngRGBA(path.c_str(), topDown.data(), width, height);
}

// The whole level 0 of a texture as GL holds it (bottom-up rows, RGBA), bytes long.
inline std::vector<uint8_t> readTextureRGBA(uint32_t texture, size_t bytes) {
    std::vector<uint8_t> out(bytes);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return out;
}

// PNG files: what is written reads back through libpng byte for byte.
#include "platform/platform.h"

#include <png.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string tempPath(const char* name) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && dir[0] ? dir : "/tmp") + "/" + name + "_" + std::to_string(getpid()) + ".png";
}

// The whole picture as RGBA rows, through libpng's simplified reader.
std::vector<uint8_t> readPngRGBA(const std::string& path, int* w, int* h) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<uint8_t> out;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
    image.format = PNG_FORMAT_RGBA;
    out.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) out.clear();
    *w = int(image.width);
    *h = int(image.height);
    return out;
}

TEST(Png, RoundTripKeepsEveryPixelExactly) {
    // Odd width and translucent pixels: the writer must neither pad rows nor premultiply.
    const int w = 5, h = 3;
    const uint8_t pixels[h][w][4] = {
        {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {1, 2, 3, 255}, {254, 128, 7, 255}},
        {{200, 100, 50, 0}, {0, 0, 0, 0}, {255, 255, 255, 0}, {10, 20, 30, 255}, {0, 0, 0, 255}},
        {{255, 255, 255, 128}, {255, 0, 0, 128}, {40, 80, 120, 64}, {250, 250, 250, 1}, {90, 160, 30, 200}},
    };
    std::string path = tempPath("quarrion_png");
    int readW = 0, readH = 0;
    ASSERT_TRUE(platformWritePngRGBA(path.c_str(), &pixels[0][0][0], w, h));

    std::vector<uint8_t> back = readPngRGBA(path, &readW, &readH);
    std::remove(path.c_str());
    ASSERT_EQ(readW, w);
    ASSERT_EQ(readH, h);
    // Straight colour both ways: every channel of every pixel, translucent ones included,
    // comes back exactly as written.
    ASSERT_EQ(back.size(), sizeof pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(back[(y * w + x) * 4 + c], pixels[y][x][c]) << x << "," << y << " channel " << c;
}

TEST(Png, RefusesBadArgumentsAndUnwritablePaths) {
    std::vector<uint8_t> pixels(4 * 4 * 4, 255);
    std::string path = tempPath("quarrion_png_bad");
    EXPECT_FALSE(platformWritePngRGBA(nullptr, pixels.data(), 4, 4));
    EXPECT_FALSE(platformWritePngRGBA(path.c_str(), nullptr, 4, 4));
    EXPECT_FALSE(platformWritePngRGBA(path.c_str(), pixels.data(), 0, 4));
    EXPECT_FALSE(platformWritePngRGBA(path.c_str(), pixels.data(), 4, -1));
    EXPECT_FALSE(platformWritePngRGBA(path.c_str(), pixels.data(), 1 << 20, 1)); // beyond the writer's limit
    EXPECT_FALSE(platformWritePngRGBA("/nonexistent-folder/x.png", pixels.data(), 4, 4));
    EXPECT_NE(access(path.c_str(), F_OK), 0);
}

} // namespace

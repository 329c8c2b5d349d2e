// PNG files: what is written reads back through Cairo's own reader.
#include "platform/platform.h"

#include <cairo.h>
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

TEST(Png, RoundTripKeepsOpaqueAndTransparentPixelsExactly) {
    // Odd width, so Cairo's row stride differs from the packed RGBA rows.
    const int w = 5, h = 3;
    const uint8_t pixels[h][w][4] = {
        {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {1, 2, 3, 255}, {254, 128, 7, 255}},
        {{200, 100, 50, 0}, {0, 0, 0, 0}, {255, 255, 255, 0}, {10, 20, 30, 255}, {0, 0, 0, 255}},
        {{255, 255, 255, 128}, {255, 0, 0, 128}, {40, 80, 120, 64}, {250, 250, 250, 1}, {90, 160, 30, 200}},
    };
    std::string path = tempPath("quarrion_png");
    ASSERT_TRUE(platformWritePngRGBA(path.c_str(), &pixels[0][0][0], w, h));

    cairo_surface_t* read = cairo_image_surface_create_from_png(path.c_str());
    std::remove(path.c_str());
    ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(read), w);
    ASSERT_EQ(cairo_image_surface_get_height(read), h);
    const unsigned char* data = cairo_image_surface_get_data(read);
    int stride = cairo_image_surface_get_stride(read);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t argb = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            int a = int(argb >> 24), pr = int(argb >> 16 & 255), pg = int(argb >> 8 & 255),
                pb = int(argb & 255);
            const uint8_t* want = pixels[y][x];
            ASSERT_EQ(a, want[3]) << x << "," << y;
            if (a == 255) {
                EXPECT_EQ(pr, want[0]) << x << "," << y;
                EXPECT_EQ(pg, want[1]) << x << "," << y;
                EXPECT_EQ(pb, want[2]) << x << "," << y;
            } else if (a == 0) {
                EXPECT_EQ(argb, 0u) << x << "," << y;
            } else {
                // Premultiplied on both sides: compare as Cairo stores it, to the rounding.
                for (int c = 0; c < 3; ++c) {
                    int got = c == 0 ? pr : c == 1 ? pg : pb;
                    EXPECT_NEAR(got, want[c] * a / 255.0, 1.5) << x << "," << y << " channel " << c;
                }
            }
        }
    }
    cairo_surface_destroy(read);
}

TEST(Png, RefusesBadArgumentsAndUnwritablePaths) {
    std::vector<uint8_t> pixels(4 * 4 * 4, 255);
    std::string path = tempPath("quarrion_png_bad");
    EXPECT_FALSE(platformWritePngRGBA(nullptr, pixels.data(), 4, 4));
    EXPECT_FALSE(platformWritePngRGBA(path.c_str(), nullptr, 4, 4));
    EXPECT_FALSE(platformWritePngRGBA(path.c_str(), pixels.data(), 0, 4));
    EXPECT_FALSE(platformWritePngRGBA(path.c_str(), pixels.data(), 4, -1));
    EXPECT_FALSE(platformWritePngRGBA(path.c_str(), pixels.data(), 1 << 20, 1)); // beyond Cairo's limit
    EXPECT_FALSE(platformWritePngRGBA("/nonexistent-folder/x.png", pixels.data(), 4, 4));
    EXPECT_NE(access(path.c_str(), F_OK), 0);
}

} // namespace

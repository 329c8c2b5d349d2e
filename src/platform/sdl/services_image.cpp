// services_image.cpp — PNG files through libpng, byte for byte what the game painted.
#include "platform/platform.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace {
// The largest side the writer accepts; anything wider is a caller's mistake, not a picture.
constexpr int PNG_MAX_SIDE = 32767;

// Writes the rows into an open file; false when libpng reports an error. The colour is kept
// straight (not premultiplied), so translucent pixels come back exactly as given.
bool writeRows(std::FILE* file, const uint8_t* rgba, int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgba + size_t(y) * size_t(width) * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
} // namespace

bool platformWritePngRGBA(const char* path, const uint8_t* rgba, int width, int height) {
    if (!path || !rgba || width <= 0 || height <= 0) return false;
    if (width > PNG_MAX_SIDE || height > PNG_MAX_SIDE) return false;
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    bool ok = writeRows(file, rgba, width, height);
    ok = std::fclose(file) == 0 && ok;
    if (!ok) std::remove(path);
    return ok;
}

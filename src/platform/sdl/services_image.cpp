// services_image.cpp — PNG files through libpng, byte for byte what the game painted,
// written in the caller's thread or on one background thread.
#include "platform/platform.h"

#include <png.h>

#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>
#include <thread>

namespace {
// The largest side the writer accepts; anything wider is a caller's mistake, not a picture.
constexpr int PNG_MAX_SIDE = 32767;

// Writes the rows into an open file; false when libpng reports an error. The colour is kept
// straight (not premultiplied), so translucent pixels come back exactly as given.
// opaqueRow: width * 4 bytes of room when flags ask for PNG_OPAQUE (owned by the caller, as
// libpng's error exit jumps over this frame).
bool writeRows(std::FILE* file, const uint8_t* rgba, int width, int height, uint32_t flags,
               uint8_t* opaqueRow) {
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
    const size_t rowBytes = size_t(width) * 4;
    for (int y = 0; y < height; ++y) {
        int row = (flags & PNG_ROWS_BOTTOM_UP) ? height - 1 - y : y;
        const uint8_t* pixels = rgba + size_t(row) * size_t(width) * 4;
        if (flags & PNG_OPAQUE) {
            // An opaque picture goes through a row of its own, its alpha set as it is copied.
            std::memcpy(opaqueRow, pixels, rowBytes);
            for (size_t i = 3; i < rowBytes; i += 4) opaqueRow[i] = 255;
            pixels = opaqueRow;
        }
        png_write_row(png, const_cast<png_bytep>(pixels));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The whole file, removed again when any step fails.
bool writePngFile(const char* path, const uint8_t* rgba, int width, int height, uint32_t flags) {
    if (!path || !rgba || width <= 0 || height <= 0) return false;
    if (width > PNG_MAX_SIDE || height > PNG_MAX_SIDE) return false;
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    std::vector<uint8_t> opaqueRow((flags & PNG_OPAQUE) ? size_t(width) * 4 : 0);
    bool ok = writeRows(file, rgba, width, height, flags, opaqueRow.data());
    ok = std::fclose(file) == 0 && ok;
    if (!ok) std::remove(path);
    return ok;
}
} // namespace

bool platformWritePngRGBA(const char* path, const uint8_t* rgba, int width, int height) {
    return writePngFile(path, rgba, width, height, 0);
}

// [SECTION] The background writer: one write at a time, on a thread of its own.
namespace {
enum PngWriteState { PNG_IDLE, PNG_RUNNING, PNG_DONE };
std::thread s_PngThread;
std::atomic<int> s_PngState{PNG_IDLE};
bool s_PngResult; // written by the thread before it sets PNG_DONE

void finishPngThread(bool* ok) {
    if (s_PngThread.joinable()) s_PngThread.join();
    *ok = s_PngResult;
    s_PngState.store(PNG_IDLE);
}
} // namespace

bool platformBeginPngWrite(const char* path, const uint8_t* rgba, int width, int height, uint32_t flags) {
    if (!path || !rgba || width <= 0 || height <= 0 || s_PngState.load() != PNG_IDLE) return false;
    s_PngState.store(PNG_RUNNING);
    s_PngThread = std::thread([=] {
        s_PngResult = writePngFile(path, rgba, width, height, flags);
        s_PngState.store(PNG_DONE);
    });
    return true;
}

bool platformPollPngWrite(bool* ok) {
    if (s_PngState.load() != PNG_DONE) return false;
    finishPngThread(ok);
    return true;
}

void platformWaitPngWrite(bool* ok) {
    *ok = true;
    if (s_PngState.load() != PNG_IDLE) finishPngThread(ok);
}

// services_image.cpp — PNG files through libpng, byte for byte what the game painted,
// written in the caller's thread or on one background thread; and read back (texture packs).
#include "platform/platform.h"

#include <png.h>

#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>
#include <thread>

namespace {
// The largest side the writer accepts; anything wider is a caller's mistake, not a picture.
constexpr int PNG_MAX_SIDE = 32767;

// libpng's bytes go to the file writer, so a failed write is seen and nothing half made stays.
void writeToFileWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* w = static_cast<PlatformFileWrite*>(png_get_io_ptr(png));
    if (!platformWriteFileBytes(w, data, length)) png_error(png, "write failed");
}
void flushFileWrite(png_structp) {}
void quietPngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void quietPngWarning(png_structp, png_const_charp) {}

// Writes the rows into a file being written; false when libpng or the disk reports an error.
// The colour is kept straight (not premultiplied), so translucent pixels come back exactly as
// given. opaqueRow: width * 4 bytes of room when flags ask for PNG_OPAQUE (owned by the
// caller, as libpng's error exit jumps over this frame).
bool writeRows(PlatformFileWrite* file, const uint8_t* rgba, int width, int height, uint32_t flags,
               uint8_t* opaqueRow) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quietPngError, quietPngWarning);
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
    png_set_write_fn(png, file, writeToFileWrite, flushFileWrite);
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

// The whole file through the one file writer: a temporary renamed into place, so a failure
// or a kill never leaves a cut picture under the final name nor removes what was there.
bool writePngFile(const char* path, const uint8_t* rgba, int width, int height, uint32_t flags, int* error) {
    *error = EINVAL;
    if (!path || !rgba || width <= 0 || height <= 0) return false;
    if (width > PNG_MAX_SIDE || height > PNG_MAX_SIDE) return false;
    PlatformFileWrite file;
    if (!platformBeginFileWrite(&file, path)) {
        *error = file.error;
        return false;
    }
    std::vector<uint8_t> opaqueRow((flags & PNG_OPAQUE) ? size_t(width) * 4 : 0);
    bool ok = writeRows(&file, rgba, width, height, flags, opaqueRow.data());
    if (!ok && file.error == 0) file.error = EIO; // libpng's own refusal
    ok = platformCommitFileWrite(&file, true) && ok;
    if (!ok) platformAbandonFileWrite(&file);
    *error = ok ? 0 : file.error;
    return ok;
}

int s_PngWriteError; // the errno of the last write that failed (0: it succeeded)
} // namespace

bool platformWritePngRGBA(const char* path, const uint8_t* rgba, int width, int height) {
    return writePngFile(path, rgba, width, height, 0, &s_PngWriteError);
}

int platformPngWriteError() {
    return s_PngWriteError;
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
        s_PngResult = writePngFile(path, rgba, width, height, flags, &s_PngWriteError);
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

// [SECTION] Reading
namespace {
constexpr uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// libpng reports damage through these: no words on stderr, just the jump back.
void silentPngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void silentPngWarning(png_structp, png_const_charp) {}

// Decodes the rows of an open file; false when libpng finds the data damaged or the layout
// is not the one asked for. Nothing with a destructor lives in this frame (libpng jumps).
bool readRows(std::FILE* file, uint8_t* rgba, int width, int height) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, silentPngError, silentPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    if (int(png_get_image_width(png, info)) != width || int(png_get_image_height(png, info)) != height) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // Every colour type and depth comes out as 8-bit RGBA: palettes and grey expanded, a
    // transparent colour (tRNS) as alpha, 16 bits cut to 8, opaque alpha where there is none.
    const int type = png_get_color_type(png, info);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER); // only where no alpha came from the file
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4) { // never a row wider than the buffer's
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < height; ++y) png_read_row(png, rgba + size_t(y) * size_t(width) * 4, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}
} // namespace

bool platformReadPngInfo(const char* path, PlatformPngInfo* out) {
    if (!path || !out) return false;
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    // Signature, then the first chunk, which a PNG requires to be IHDR.
    uint8_t head[8 + 8 + 13];
    bool ok = std::fread(head, 1, sizeof head, file) == sizeof head;
    std::fclose(file);
    if (!ok || std::memcmp(head, PNG_SIGNATURE, 8) != 0 || bigEndian32(head + 8) != 13 ||
        std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    uint32_t width = bigEndian32(head + 16), height = bigEndian32(head + 20);
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) return false;
    out->width = int(width);
    out->height = int(height);
    out->bitDepth = head[24];
    out->colourType = head[25];
    return true;
}

bool platformReadPngRGBA(const char* path, uint8_t* rgba, int width, int height) {
    if (!path || !rgba || width <= 0 || height <= 0 || width > PNG_MAX_SIDE || height > PNG_MAX_SIDE)
        return false;
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    bool ok = readRows(file, rgba, width, height);
    std::fclose(file);
    return ok;
}

// services_image.cpp — PNG files through Cairo's writer.
#include "platform/platform.h"

#include <cairo.h>

#include <cstring>

bool platformWritePngRGBA(const char* path, const uint8_t* rgba, int width, int height) {
    if (!path || !rgba || width <= 0 || height <= 0) return false;
    if (cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width) < 0) return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    // Cairo keeps native-endian 0xAARRGGBB words with the colour premultiplied by alpha;
    // its writer divides the alpha out again, so opaque pixels come back exactly and
    // transparent ones as 0,0,0,0.
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = rgba + size_t(y) * size_t(width) * 4;
        uint32_t* dst = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < width; ++x, src += 4) {
            uint32_t a = src[3];
            uint32_t r = (src[0] * a + 127) / 255, g = (src[1] * a + 127) / 255, b = (src[2] * a + 127) / 255;
            dst[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    cairo_surface_mark_dirty(surface);
    bool ok = cairo_surface_write_to_png(surface, path) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

// utf8.cpp — character-boundary cuts for fixed text buffers, and the encoding of one character.
#include "core/utf8.h"

#include <cstring>

size_t utf8BoundaryAtOrBefore(const char* s, size_t len) {
    // Step back over continuation bytes (10xxxxxx) to the lead byte of the character that
    // would be cut, then keep it only when the whole sequence fits.
    size_t cut = len;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

size_t copyUtf8Truncated(char* dst, size_t dstSize, const char* src) {
    if (!dst || dstSize == 0) return 0;
    if (!src) src = "";
    size_t len = std::strlen(src);
    if (len >= dstSize) len = utf8BoundaryAtOrBefore(src, dstSize - 1);
    std::memcpy(dst, src, len);
    dst[len] = '\0';
    return len;
}

bool isWellFormedUtf8(const char* s) {
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); *p;) {
        int extra = *p < 0x80                   ? 0
                    : (*p >= 0xC2 && *p < 0xE0) ? 1
                    : (*p >= 0xE0 && *p < 0xF0) ? 2
                    : (*p >= 0xF0 && *p < 0xF5) ? 3
                                                : -1;
        if (extra < 0) return false;
        for (int i = 1; i <= extra; ++i)
            if ((p[i] & 0xC0) != 0x80) return false;
        p += extra + 1;
    }
    return true;
}

int encodeUtf8CodePoint(uint32_t cp, char out[4]) {
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
    if (cp < 0x80) {
        out[0] = char(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = char(0xC0 | (cp >> 6));
        out[1] = char(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = char(0xE0 | (cp >> 12));
        out[1] = char(0x80 | ((cp >> 6) & 0x3F));
        out[2] = char(0x80 | (cp & 0x3F));
        return 3;
    }
    if (cp <= 0x10FFFF) {
        out[0] = char(0xF0 | (cp >> 18));
        out[1] = char(0x80 | ((cp >> 12) & 0x3F));
        out[2] = char(0x80 | ((cp >> 6) & 0x3F));
        out[3] = char(0x80 | (cp & 0x3F));
        return 4;
    }
    return 0;
}

// peer_text.cpp — cleaning, folding and escaping the text LAN peers send.
#include "core/peer_text.h"

#include "core/utf8.h"

#include <cstdio>
#include <cstring>

namespace {

// The character at s (at most `left` bytes): its code point and length, or -1 and 1 for
// a byte that starts no valid sequence (stray continuation, overlong form, surrogate,
// beyond U+10FFFF, cut short).
int decodeAt(const unsigned char* s, size_t left, int* length) {
    *length = 1;
    unsigned c = s[0];
    if (c < 0x80) return int(c);
    int n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
    if (c >= 0xF5) n = 0;
    if (n == 0 || size_t(n) > left) return -1;
    unsigned cp = c & (0xFFu >> (n + 1));
    for (int i = 1; i < n; ++i) {
        if ((s[i] & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    static const unsigned least[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
    *length = n;
    return int(cp);
}

bool isControl(int cp) {
    return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0);
}

// Characters that draw nothing or turn the text around: a name holding one looks like
// another name.
bool isInvisible(int cp) {
    return cp == 0xAD || cp == 0x34F || cp == 0x61C || cp == 0x115F || cp == 0x1160 || cp == 0x17B4 ||
           cp == 0x17B5 || cp == 0x180E || (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2060 && cp <= 0x206F) || cp == 0x3164 || cp == 0xFEFF || cp == 0xFFA0 ||
           (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xFFF0 && cp <= 0xFFF8) ||
           (cp >= 0xE0000 && cp <= 0xE0FFF);
}

bool isSpace(int cp) {
    return cp == ' ' || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 ||
           cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

// Latin Extended-A: capitals on the even code points, small letters on the odd ones, except
// in the runs Ĺ..ň and Ź..ž, where it is the other way round.
int foldLatinExtendedA(int cp) {
    if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) return cp + (cp & 1);
    if (cp == 0x178) return 0xFF; // Ÿ
    if (cp == 0x17F) return 's';  // long s
    if (cp == 0x138 || cp == 0x149) return cp;
    return cp | 1;
}

int foldCase(int cp) {
    if (cp >= 'A' && cp <= 'Z') return cp + 32;
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32; // Latin-1
    if (cp >= 0x100 && cp <= 0x17F && cp != 0x130 && cp != 0x131) return foldLatinExtendedA(cp);
    if (cp >= 0x391 && cp <= 0x3AB && cp != 0x3A2) return cp + 32; // Greek
    if (cp >= 0x410 && cp <= 0x42F) return cp + 32;                // Cyrillic
    if (cp >= 0x400 && cp <= 0x40F) return cp + 80;
    if (cp == 0x130 || cp == 0x131) return 'i';
    return cp;
}

enum CleanMode { CLEAN_TEXT, CLEAN_NAME, CLEAN_KEY };

size_t cleanInto(char* dst, size_t dstSize, const char* src, CleanMode mode) {
    if (!dst || dstSize == 0) return 0;
    size_t n = 0;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(src ? src : "");
    size_t left = std::strlen(reinterpret_cast<const char*>(s));
    while (left > 0) {
        int length = 1;
        int cp = decodeAt(s, left, &length);
        s += length;
        left -= size_t(length);
        if (cp < 0) cp = '?';
        if (isControl(cp)) continue;
        if (mode != CLEAN_TEXT && isInvisible(cp)) continue;
        if (mode == CLEAN_KEY) {
            if (isSpace(cp)) continue;
            cp = foldCase(cp);
        }
        char bytes[4];
        int k = encodeUtf8CodePoint(uint32_t(cp), bytes);
        if (n + size_t(k) >= dstSize) break;
        std::memcpy(dst + n, bytes, size_t(k));
        n += size_t(k);
    }
    dst[n] = '\0';
    return n;
}

} // namespace

size_t cleanPeerText(char* dst, size_t dstSize, const char* src, bool dropInvisible) {
    return cleanInto(dst, dstSize, src, dropInvisible ? CLEAN_NAME : CLEAN_TEXT);
}

size_t foldPeerName(char* dst, size_t dstSize, const char* src) {
    return cleanInto(dst, dstSize, src, CLEAN_KEY);
}

bool peerNamesClash(const char* a, const char* b) {
    char ka[128], kb[128];
    foldPeerName(ka, sizeof ka, a);
    foldPeerName(kb, sizeof kb, b);
    return std::strcmp(ka, kb) == 0;
}

size_t escapePeerTextForConsole(char* dst, size_t dstSize, const char* src) {
    if (!dst || dstSize == 0) return 0;
    size_t n = 0;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(src ? src : "");
    size_t left = std::strlen(reinterpret_cast<const char*>(s));
    while (left > 0) {
        int length = 1;
        int cp = decodeAt(s, left, &length);
        char piece[20];
        int k = 0;
        if (cp < 0 || isControl(cp) || isInvisible(cp)) {
            // An invisible or controlling character shows as its bytes.
            for (int i = 0; i < length; ++i)
                k += std::snprintf(piece + k, sizeof piece - size_t(k), "\\x%02x", s[i]);
        } else if (cp == '\\') {
            piece[k++] = '\\';
            piece[k++] = '\\';
        } else {
            std::memcpy(piece, s, size_t(length));
            k = length;
        }
        if (n + size_t(k) >= dstSize) break;
        std::memcpy(dst + n, piece, size_t(k));
        n += size_t(k);
        s += length;
        left -= size_t(length);
    }
    dst[n] = '\0';
    return n;
}

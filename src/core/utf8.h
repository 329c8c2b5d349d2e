// utf8.h — safe copies of UTF-8 text into fixed buffers: a copy is cut at a character
// boundary, never inside one, so the renderer is never handed broken UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>

// Copies src into dst (capacity dstSize bytes, terminator included), cut at the last
// whole character that fits. Returns the number of bytes copied. A null src copies "".
size_t copyUtf8Truncated(char* dst, size_t dstSize, const char* src);
// Whether s is whole UTF-8 characters only (no stray continuation byte, no cut sequence, no
// overlong two-byte lead, nothing past U+10FFFF's lead bytes).
bool isWellFormedUtf8(const char* s);
// The length of the longest prefix of s[0..len) that ends on a character boundary.
size_t utf8BoundaryAtOrBefore(const char* s, size_t len);
// Encodes one code point as UTF-8 into out; 0 bytes for what is not a character (a
// surrogate, or past U+10FFFF).
int encodeUtf8CodePoint(uint32_t cp, char out[4]);

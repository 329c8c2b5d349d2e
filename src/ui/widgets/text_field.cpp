// text_field.cpp — typing into a one-line field.
#include "ui/widgets/text_field.h"

#include "core/utf8.h"

#include <cstring>

void openTextField(TextField* field, const char* initial, int maxBytes) {
    if (maxBytes < 0 || maxBytes > TEXT_FIELD_BYTES - 1) maxBytes = TEXT_FIELD_BYTES - 1;
    field->maxBytes = maxBytes;
    copyUtf8Truncated(field->text, size_t(maxBytes) + 1, initial ? initial : "");
    field->highSurrogate = 0;
    field->active = 1;
    field->untouched = 1;
}

namespace {

void removeLastCharacter(TextField* field) {
    size_t len = std::strlen(field->text);
    while (len > 0 && (static_cast<unsigned char>(field->text[len - 1]) & 0xC0) == 0x80) --len;
    if (len > 0) --len;
    field->text[len] = 0;
}

void appendCodePoint(TextField* field, uint32_t cp) {
    char bytes[4];
    int n = encodeUtf8CodePoint(cp, bytes);
    if (n == 0) return;
    if (field->untouched) field->text[0] = 0; // the opening text is replaced, not extended
    field->untouched = 0;
    size_t len = std::strlen(field->text);
    if (len + size_t(n) > size_t(field->maxBytes)) return; // a character goes in whole or not at all
    std::memcpy(field->text + len, bytes, size_t(n));
    field->text[len + size_t(n)] = 0;
}

} // namespace

void typeIntoTextField(TextField* field, uint32_t unit) {
    if (!field->active) return;
    if (unit >= 0xD800 && unit <= 0xDBFF) { // the first half of a character beyond U+FFFF
        field->highSurrogate = uint16_t(unit);
        return;
    }
    uint32_t cp = unit;
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        if (!field->highSurrogate) return; // a lone second half is no character
        cp = 0x10000 + ((uint32_t(field->highSurrogate) - 0xD800) << 10) + (unit - 0xDC00);
    }
    field->highSurrogate = 0;
    if (cp == 0x08) {
        field->untouched = 0;
        removeLastCharacter(field);
        return;
    }
    if (cp < 0x20 || cp == 0x7F) return; // Enter, Tab, Escape and other controls type nothing
    appendCodePoint(field, cp);
}

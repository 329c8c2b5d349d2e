// text.cpp — the string-texture cache: lookup by FNV-1a key and exact text, LRU eviction,
// rasterisation through the platform's font engine, and the UI-scale flush.
#include "text/text.h"

#include "core/app_state.h"
#include "core/utf8.h"
#include "platform/platform.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>

FontCacheEntry g_FontCache[FONT_CACHE_ENTRIES];
uint32_t g_FontAccessCount;
CachedFont g_CachedFonts[FONT_HANDLE_ENTRIES];
int g_NumCachedFonts;
uint8_t g_FontRendererInitialized;

float g_TextFrameScale;

float textUnitsPerPixel() {
    return g_TextFrameScale > 0.0f ? 1.0f / g_TextFrameScale : 1.0f;
}

int fontPixelSize(int size) {
    float scale = g_TextFrameScale > 0.0f ? g_TextFrameScale : g_FontScale;
    int p = int(float(size) * scale + 0.5f);
    if (p > FONT_MAX_PIXELS) p = FONT_MAX_PIXELS;
    if (p < FONT_MIN_PIXELS) p = FONT_MIN_PIXELS;
    return p;
}

uint32_t fontKeyHash(const char* text, uint32_t pixelSize, uint8_t bold) {
    uint32_t h = 0x811C9DC5u;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c)
        h = (h ^ *c) * 16777619u;
    h = (h ^ pixelSize) * 16777619u;
    h = (h ^ bold) * 16777619u;
    return h;
}

void initFontRenderer() {
    if (g_FontRendererInitialized) return;
    std::memset(g_FontCache, 0, sizeof g_FontCache);
    std::memset(g_CachedFonts, 0, sizeof g_CachedFonts);
    g_NumCachedFonts = 0;
    g_FontAccessCount = 0;
    g_FontRendererInitialized = 1;
}

static void releaseEntry(FontCacheEntry* entry) {
    for (uint32_t texture : {entry->texture, entry->colourTexture}) {
        GLuint name = texture;
        if (name) glDeleteTextures(1, &name);
    }
    std::free(entry->text);
    std::memset(entry, 0, sizeof *entry);
}

// The free slot of lowest index, else the least recently used one (lowest index on a tie).
static FontCacheEntry* chooseSlot() {
    FontCacheEntry* oldest = &g_FontCache[0];
    for (FontCacheEntry& entry : g_FontCache) {
        if (!entry.inUse) return &entry;
        if (entry.lastUse < oldest->lastUse) oldest = &entry;
    }
    return oldest;
}

// Fonts are kept per (size, weight) up to the handle cache's capacity. Past it a font is
// opened for the one string and closed again (*temporary set), so nothing grows with the
// number of distinct sizes drawn.
static PlatformFont* fontFor(int pixelSize, uint8_t bold, bool* temporary) {
    *temporary = false;
    for (int i = 0; i < g_NumCachedFonts; ++i)
        if (g_CachedFonts[i].pixelSize == pixelSize && g_CachedFonts[i].bold == bold)
            return g_CachedFonts[i].font;
    PlatformFont* font = platformCreateFont(pixelSize, bold != 0);
    if (!font) return nullptr;
    if (g_NumCachedFonts < FONT_HANDLE_ENTRIES) {
        g_CachedFonts[g_NumCachedFonts++] = {pixelSize, bold, font};
    } else {
        *temporary = true;
    }
    return font;
}

// One RGBA image of a string as a linear, clamped texture; 0 on failure.
static GLuint uploadStringImage(const uint8_t* image, int texW, int texH) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    if (!texture) return 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texW, texH, 0, GL_RGBA, GL_UNSIGNED_BYTE, image);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

// Rasterises the string into a white texture whose alpha is the coverage, and its colour
// glyphs (emoji), when it holds any, into *colour (else 0). 0 on failure.
static GLuint createStringTexture(PlatformFont* font, const char* text, int w, int h, GLuint* colour) {
    *colour = 0;
    int texW = w + 2 * TEXT_MARGIN, texH = h + 2 * TEXT_MARGIN;
    size_t pixels = size_t(texW) * size_t(texH);
    uint8_t* image = static_cast<uint8_t*>(std::malloc(pixels * 5));
    if (!image) return 0;
    uint8_t* coverage = image + pixels * 4;
    GLuint texture = 0;
    if (platformRasterizeText(font, text, coverage, texW, texH, TEXT_MARGIN, TEXT_MARGIN)) {
        for (size_t i = 0; i < pixels; ++i) {
            image[i * 4 + 0] = image[i * 4 + 1] = image[i * 4 + 2] = 255;
            image[i * 4 + 3] = coverage[i];
        }
        texture = uploadStringImage(image, texW, texH);
        if (texture && platformRasterizeTextColour(font, text, image, texW, texH, TEXT_MARGIN, TEXT_MARGIN))
            *colour = uploadStringImage(image, texW, texH);
    }
    std::free(image);
    return texture;
}

FontCacheEntry* getOrCreateFontEntry(const char* text, int pixelSize, int bold) {
    if (!text || !text[0] || pixelSize <= 0) return nullptr;
    initFontRenderer();
    uint8_t boldFlag = bold ? 1 : 0;
    uint32_t key = fontKeyHash(text, uint32_t(pixelSize), boldFlag);
    for (FontCacheEntry& entry : g_FontCache) {
        if (entry.inUse && entry.keyHash == key && entry.pixelSize == uint32_t(pixelSize) &&
            entry.bold == boldFlag && std::strcmp(entry.text, text) == 0) {
            entry.lastUse = ++g_FontAccessCount;
            return &entry;
        }
    }
    // Empty the victim first, so a failed creation leaves the slot free.
    FontCacheEntry* slot = chooseSlot();
    if (slot->inUse) releaseEntry(slot);

    bool temporary = false;
    PlatformFont* font = fontFor(pixelSize, boldFlag, &temporary);
    if (!font) return nullptr;
    int w = 0, h = 0, ascent = 0;
    GLuint texture = 0, colour = 0;
    if (platformMeasureText(font, text, &w, &h, &ascent))
        texture = createStringTexture(font, text, w, h, &colour);
    if (temporary) platformDestroyFont(font);
    if (!texture) return nullptr;
    size_t length = std::strlen(text);
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (!copy) {
        glDeleteTextures(1, &texture);
        if (colour) glDeleteTextures(1, &colour);
        return nullptr;
    }
    std::memcpy(copy, text, length + 1);
    slot->keyHash = key;
    slot->text = copy;
    slot->pixelSize = uint32_t(pixelSize);
    slot->bold = boldFlag;
    slot->texture = texture;
    slot->colourTexture = colour;
    slot->width = w + 2 * TEXT_MARGIN;
    slot->height = h + 2 * TEXT_MARGIN;
    slot->baseline = ascent + TEXT_MARGIN;
    slot->inUse = 1;
    slot->lastUse = ++g_FontAccessCount;
    return slot;
}

DrawnText g_DrawnTexts[MAX_DRAWN_TEXTS];
int g_DrawnTextCount;
uint8_t g_RecordDrawnTexts;

namespace {
constexpr int MAX_TEXT_BOXES = 8;
struct OpenTextBox {
    TextBox units;  // as given
    TextBox window; // in window pixels (only while recording)
    bool fit;       // strings inside shrink to end before its right edge
};
OpenTextBox s_TextBoxes[MAX_TEXT_BOXES];
int s_TextBoxDepth;

const OpenTextBox* innermostBox() {
    if (s_TextBoxDepth <= 0) return nullptr;
    return &s_TextBoxes[(s_TextBoxDepth < MAX_TEXT_BOXES ? s_TextBoxDepth : MAX_TEXT_BOXES) - 1];
}

// A point of the current 2D units in window pixels, y down, through the model view, the
// projection and the viewport (a scaled panel's projection maps its units to more or fewer
// pixels). Only the layout record asks, so the matrix reads cost nothing in play.
void toWindow(float x, float y, float* wx, float* wy) {
    float mv[16], pr[16];
    int vp[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, mv);
    glGetFloatv(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    float ex = mv[0] * x + mv[4] * y + mv[12], ey = mv[1] * x + mv[5] * y + mv[13];
    float ew = mv[3] * x + mv[7] * y + mv[15];
    float cx = pr[0] * ex + pr[4] * ey + pr[12] * ew, cy = pr[1] * ex + pr[5] * ey + pr[13] * ew;
    float cw = pr[3] * ex + pr[7] * ey + pr[15] * ew;
    if (cw == 0.0f) cw = 1.0f;
    *wx = float(vp[0]) + (cx / cw + 1.0f) * 0.5f * float(vp[2]);
    *wy = float(vp[3]) - (cy / cw + 1.0f) * 0.5f * float(vp[3]) + float(vp[1]);
}

TextBox boxToWindow(const TextBox& b) {
    float x0, y0, x1, y1;
    toWindow(b.x, b.y, &x0, &y0);
    toWindow(b.x + b.w, b.y + b.h, &x1, &y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

void recordDrawnText(const FontCacheEntry& entry, float x, float y, const char* text) {
    if (g_DrawnTextCount >= MAX_DRAWN_TEXTS) return;
    DrawnText& d = g_DrawnTexts[g_DrawnTextCount++];
    const float px = float(entry.pixelSize), k = textUnitsPerPixel();
    toWindow(x, y - 0.8f * px * k, &d.x0, &d.y0);
    toWindow(x + float(entry.width - 2 * TEXT_MARGIN) * k, y + 0.2f * px * k, &d.x1, &d.y1);
    const OpenTextBox* box = innermostBox();
    d.hasBox = box != nullptr;
    if (box) d.box = box->window;
    std::snprintf(d.text, sizeof d.text, "%s", text);
}

void pushTextBox(float x, float y, float w, float h, bool fit) {
    if (s_TextBoxDepth < MAX_TEXT_BOXES) {
        OpenTextBox& b = s_TextBoxes[s_TextBoxDepth];
        b.units = {x, y, w, h};
        b.fit = fit;
        if (g_RecordDrawnTexts) b.window = boxToWindow(b.units);
    }
    ++s_TextBoxDepth;
}
} // namespace

void beginTextBox(float x, float y, float w, float h) {
    pushTextBox(x, y, w, h, false);
}

void beginFittingTextBox(float x, float y, float w, float h) {
    pushTextBox(x, y, w, h, true);
    if (!g_RecordDrawnTexts || s_TextBoxDepth > MAX_TEXT_BOXES) return;
    // A tooltip is opaque: the strings it is drawn over are hidden, no longer read.
    const TextBox& b = s_TextBoxes[s_TextBoxDepth - 1].window;
    int kept = 0;
    for (int i = 0; i < g_DrawnTextCount; ++i) {
        const DrawnText& d = g_DrawnTexts[i];
        bool under = d.x1 > b.x && d.x0 < b.x + b.w && d.y1 > b.y && d.y0 < b.y + b.h;
        if (!under) g_DrawnTexts[kept++] = d;
    }
    g_DrawnTextCount = kept;
}

void endTextBox() {
    if (s_TextBoxDepth > 0) --s_TextBoxDepth;
}

const char* cutToWidth(const char* text, int size, int bold, float maxWidth, char* buf, size_t cap) {
    if (measureTextWidth(text, size, bold) <= maxWidth) return text;
    // The longest start of the text, cut at a character, that fits with the ellipsis after it.
    static const char ELLIPSIS[] = "\xE2\x80\xA6"; // U+2026
    if (cap < sizeof ELLIPSIS) return text;
    size_t whole = std::min(std::strlen(text), cap - sizeof ELLIPSIS);
    size_t lo = 0, hi = whole;
    while (lo < hi) {
        size_t mid = utf8BoundaryAtOrBefore(text, (lo + hi + 1) / 2);
        if (mid <= lo) break;
        std::memcpy(buf, text, mid);
        std::memcpy(buf + mid, ELLIPSIS, sizeof ELLIPSIS);
        if (measureTextWidth(buf, size, bold) <= maxWidth)
            lo = mid;
        else
            hi = mid - 1;
    }
    std::memcpy(buf, text, lo);
    std::memcpy(buf + lo, ELLIPSIS, sizeof ELLIPSIS);
    return buf;
}

namespace {
// The size a string starting at x is drawn at inside a fitting box: shrunk (to 9 at the
// least) so it ends 4 units before the box's right edge.
int sizeInsideBox(const char* text, float x, int size, int bold) {
    const OpenTextBox* box = innermostBox();
    if (!box || !box->fit) return size;
    return fittingTextSize(text, size, bold, box->units.x + box->units.w - 4.0f - x, 9);
}
// What of the string fits a fitting box at that size: all of it, or its start and an ellipsis.
const char* textInsideBox(const char* text, float x, int size, int bold, char* buf, size_t cap) {
    const OpenTextBox* box = innermostBox();
    if (!box || !box->fit) return text;
    return cutToWidth(text, size, bold, box->units.x + box->units.w - 4.0f - x, buf, cap);
}
} // namespace

void coverDrawnTexts() {
    g_DrawnTextCount = 0;
}

void clearDrawnTexts() {
    g_DrawnTextCount = 0;
    s_TextBoxDepth = 0;
}

void drawTextUTF8Alpha(float x, float y, const char* text, float r, float g, float b, float a, int size,
                       int bold) {
    if (!text || !text[0]) return;
    initFontRenderer();
    size = sizeInsideBox(text, x, size, bold);
    char cut[512];
    text = textInsideBox(text, x, size, bold, cut, sizeof cut);
    FontCacheEntry* entry = getOrCreateFontEntry(text, fontPixelSize(size), bold);
    if (!entry || !entry->texture) return;
    if (g_RecordDrawnTexts) recordDrawnText(*entry, x, y, text);
    GLboolean blendWasOn = glIsEnabled(GL_BLEND);
    if (!blendWasOn) glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(r, g, b, a);
    drawTextEntry(*entry, x, y);
    if (!blendWasOn) glDisable(GL_BLEND);
}

// The entry's quad with the texture bound, in the current colour.
static void drawEntryQuad(const FontCacheEntry& entry, uint32_t texture, float x, float y) {
    glBindTexture(GL_TEXTURE_2D, texture);
    const float k = textUnitsPerPixel(); // pixels to the units drawn in
    float left = x - TEXT_MARGIN * k, top = y - float(entry.baseline) * k;
    float right = left + float(entry.width) * k, bottom = top + float(entry.height) * k;
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(left, top);
    glTexCoord2f(1, 0);
    glVertex2f(right, top);
    glTexCoord2f(1, 1);
    glVertex2f(right, bottom);
    glTexCoord2f(0, 1);
    glVertex2f(left, bottom);
    glEnd();
}

void drawTextEntry(const FontCacheEntry& entry, float x, float y) {
    glEnable(GL_TEXTURE_2D);
    drawEntryQuad(entry, entry.texture, x, y);
    if (entry.colourTexture) {
        // The colour glyphs keep their own colours: only the text's alpha reaches them.
        float tint[4];
        glGetFloatv(GL_CURRENT_COLOR, tint);
        glColor4f(1, 1, 1, tint[3]);
        drawEntryQuad(entry, entry.colourTexture, x, y);
        glColor4f(tint[0], tint[1], tint[2], tint[3]);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}

float measureTextWidth(const char* text, int size, int bold, float fallback) {
    if (!text || !text[0]) return fallback;
    initFontRenderer();
    FontCacheEntry* entry = getOrCreateFontEntry(text, fontPixelSize(size), bold);
    return entry ? float(entry->width - 2 * TEXT_MARGIN) * textUnitsPerPixel() : fallback;
}

int fittingTextSize(const char* text, int size, int bold, float maxWidth, int minSize) {
    float width = measureTextWidth(text, size, bold);
    if (width <= maxWidth || size <= minSize) return size;
    // Widths grow about in proportion to the size: start from that guess, then settle on
    // the largest size that fits.
    int guess = std::clamp(int(float(size) * maxWidth / width), minSize, size - 1);
    while (guess > minSize && measureTextWidth(text, guess, bold) > maxWidth) --guess;
    while (guess + 1 < size && measureTextWidth(text, guess + 1, bold) <= maxWidth) ++guess;
    return guess;
}

int fittingTextHeight(int size, float maxHeight, int minSize) {
    while (size > minSize && float(fontPixelSize(size)) * textUnitsPerPixel() > maxHeight) --size;
    return size;
}

void drawTextFitted(float x, float y, const char* text, float r, float g, float b, float a, int size,
                    int bold, float maxWidth, int minSize) {
    if (!text || !text[0]) return;
    int fitted = fittingTextSize(text, size, bold, maxWidth, std::min(minSize, size));
    char cut[512];
    drawTextUTF8Alpha(x, y, cutToWidth(text, fitted, bold, maxWidth, cut, sizeof cut), r, g, b, a, fitted,
                      bold);
}

void beginScaledPanel(float scale) {
    g_TextFrameScale = scale;
}

void endScaledPanel() {
    g_TextFrameScale = 0.0f;
}

void flushFontCache() {
    for (FontCacheEntry& entry : g_FontCache)
        if (entry.inUse) releaseEntry(&entry);
}

void updateUiScale() {
    int w = 0, h = 0;
    platformGetClientSize(&w, &h);
    if (w > 0 && h > 0) {
        s_ActiveWindowW = w;
        s_ActiveWindowH = h;
    }
    setFontScale(computeFontScale());
}

void setFontScale(float scale) {
    if (scale == g_FontScale) return;
    g_FontScale = scale;
    flushFontCache();
}

void shutdownFontRenderer() {
    if (!g_FontRendererInitialized) return;
    flushFontCache();
    for (int i = 0; i < g_NumCachedFonts; ++i) platformDestroyFont(g_CachedFonts[i].font);
    std::memset(g_CachedFonts, 0, sizeof g_CachedFonts);
    g_NumCachedFonts = 0;
    g_FontAccessCount = 0;
    g_FontRendererInitialized = 0;
}

// text.cpp — the string-texture cache: lookup by FNV-1a key and exact text, LRU eviction,
// rasterisation through the platform's font engine, and the UI-scale flush.
#include "ui/text.h"

#include "core/app_state.h"
#include "platform/platform.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Turns UTF-8 strings into OpenGL textures and draws them as quads, keeping finished textures so a
// repeated string costs a lookup and a draw. Drawing, measuring and size fitting all go through
// getOrCreateFontEntry, which scans the cache, and on a miss picks a slot, gets a font,
// rasterises, uploads and fills the slot. Sizes passed by callers are scaled by g_FontScale first,
// and a change of that scale empties the string cache but leaves fonts open until shutdown.
// Creating, drawing and releasing entries all need a current OpenGL context.
FontCacheEntry g_FontCache[FONT_CACHE_ENTRIES];
uint32_t g_FontAccessCount;
// The first g_NumCachedFonts slots are filled, in order of first use, and stay so until shutdown.
CachedFont g_CachedFonts[FONT_HANDLE_ENTRIES];
int g_NumCachedFonts;
uint8_t g_FontRendererInitialized;

// Adding 0.5 before the cut rounds to nearest: size 21 at scale 1.5 gives 31.5, so 32 pixels,
// before the limits apply.
int fontPixelSize(int size) {
    int p = int(float(size) * g_FontScale + 0.5f);
    if (p > FONT_MAX_PIXELS) p = FONT_MAX_PIXELS;
    if (p < FONT_MIN_PIXELS) p = FONT_MIN_PIXELS;
    return p;
}

// Size and weight are mixed in after the text, so one string in two sizes or weights gets separate
// keys. Different strings can still collide, which is why the lookup compares the fields and text
// too.
uint32_t fontKeyHash(const char* text, uint32_t pixelSize, uint8_t bold) {
    uint32_t h = 0x811C9DC5u;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c)
        h = (h ^ *c) * 16777619u;
    h = (h ^ pixelSize) * 16777619u;
    h = (h ^ bold) * 16777619u;
    return h;
}

// The flag must guard the clearing: a second run over live entries would forget their textures,
// text copies and fonts without freeing them.
void initFontRenderer() {
    if (g_FontRendererInitialized) return;
    std::memset(g_FontCache, 0, sizeof g_FontCache);
    std::memset(g_CachedFonts, 0, sizeof g_CachedFonts);
    g_NumCachedFonts = 0;
    g_FontAccessCount = 0;
    g_FontRendererInitialized = 1;
}

// Zeroing the entry also clears inUse, which makes the slot free for chooseSlot.
static void releaseEntry(FontCacheEntry* entry) {
    if (entry->texture) {
        GLuint name = entry->texture;
        glDeleteTextures(1, &name);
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
    // A failure is not remembered, so the next request for this size and weight tries again.
    if (!font) return nullptr;
    if (g_NumCachedFonts < FONT_HANDLE_ENTRIES) {
        g_CachedFonts[g_NumCachedFonts++] = {pixelSize, bold, font};
    } else {
        *temporary = true;
    }
    return font;
}

// Rasterises the string into a white texture whose alpha is the coverage. 0 on failure.
static GLuint createStringTexture(PlatformFont* font, const char* text, int w, int h) {
    int texW = w + 2 * TEXT_MARGIN, texH = h + 2 * TEXT_MARGIN;
    size_t pixels = size_t(texW) * size_t(texH);
    // One block holds both images: four RGBA bytes per pixel, then one coverage byte. For 100
    // pixels that is 500 bytes, with coverage starting at 400.
    uint8_t* image = static_cast<uint8_t*>(std::malloc(pixels * 5));
    if (!image) return 0;
    uint8_t* coverage = image + pixels * 4;
    GLuint texture = 0;
    if (platformRasterizeText(font, text, coverage, texW, texH, TEXT_MARGIN, TEXT_MARGIN)) {
        for (size_t i = 0; i < pixels; ++i) {
            image[i * 4 + 0] = image[i * 4 + 1] = image[i * 4 + 2] = 255;
            image[i * 4 + 3] = coverage[i];
        }
        glGenTextures(1, &texture);
        if (texture) {
            glBindTexture(GL_TEXTURE_2D, texture);
            // The default minifying filter expects mipmaps; with only level 0 uploaded, the
            // texture would be incomplete without this.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texW, texH, 0, GL_RGBA, GL_UNSIGNED_BYTE, image);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            glBindTexture(GL_TEXTURE_2D, 0);
        }
    }
    std::free(image);
    return texture;
}

// The returned entry belongs to the cache. A later miss may evict it and a flush empties it, so
// use it at once rather than store it. Null means empty text, a size of 0 or less, or a failed
// creation.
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
    GLuint texture = 0;
    if (platformMeasureText(font, text, &w, &h, &ascent)) texture = createStringTexture(font, text, w, h);
    // The texture holds its own pixels, so a temporary font can be closed here, whether or not
    // creation worked.
    if (temporary) platformDestroyFont(font);
    if (!texture) return nullptr;
    size_t length = std::strlen(text);
    // The cache needs its own copy because callers pass short-lived buffers, such as the toast's
    // local title and name arrays.
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (!copy) {
        glDeleteTextures(1, &texture);
        return nullptr;
    }
    std::memcpy(copy, text, length + 1);
    slot->keyHash = key;
    slot->text = copy;
    slot->pixelSize = uint32_t(pixelSize);
    slot->bold = boldFlag;
    slot->texture = texture;
    slot->width = w + 2 * TEXT_MARGIN;
    slot->height = h + 2 * TEXT_MARGIN;
    // Counted from the texture's top edge, margin included, as drawTextEntry expects.
    slot->baseline = ascent + TEXT_MARGIN;
    slot->inUse = 1;
    slot->lastUse = ++g_FontAccessCount;
    return slot;
}

void drawTextUTF8Alpha(float x, float y, const char* text, float r, float g, float b, float a, int size,
                       int bold) {
    if (!text || !text[0]) return;
    initFontRenderer();
    FontCacheEntry* entry = getOrCreateFontEntry(text, fontPixelSize(size), bold);
    if (!entry || !entry->texture) return;
    // Blending is put back as it was found, but the blend function and current colour stay changed
    // for whatever is drawn next.
    GLboolean blendWasOn = glIsEnabled(GL_BLEND);
    if (!blendWasOn) glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(r, g, b, a);
    drawTextEntry(*entry, x, y);
    if (!blendWasOn) glDisable(GL_BLEND);
}

// (x, y) is the left end of the baseline, with y growing downward. The margin is subtracted on
// both axes, so with an ascent of 12 the text's top lies at y - 12 and the transparent border
// outside it.
void drawTextEntry(const FontCacheEntry& entry, float x, float y) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    float left = x - TEXT_MARGIN, top = y - float(entry.baseline);
    float right = left + float(entry.width), bottom = top + float(entry.height);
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
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}

// Measuring creates the full texture, so drawing the same string at that size afterwards is
// normally a cache hit. The margins are taken off again, and a failure gives the fallback.
float measureTextWidth(const char* text, int size, int bold, float fallback) {
    if (!text || !text[0]) return fallback;
    initFontRenderer();
    FontCacheEntry* entry = getOrCreateFontEntry(text, fontPixelSize(size), bold);
    return entry ? float(entry->width - 2 * TEXT_MARGIN) : fallback;
}

// For size 21, width 200 and room 150 the guess is 15.75, cut to 15; it then steps down while too
// wide, or up to 20 at most. At minSize the text may still be too wide. Each size tried can take a
// cache slot.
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

void flushFontCache() {
    for (FontCacheEntry& entry : g_FontCache)
        if (entry.inUse) releaseEntry(&entry);
}

void updateUiScale() {
    int w = 0, h = 0;
    platformGetClientSize(&w, &h);
    // A zero client size, as a minimised window can report, keeps the last usable dimensions.
    if (w > 0 && h > 0) {
        s_ActiveWindowW = w;
        s_ActiveWindowH = h;
    }
    setFontScale(computeFontScale());
}

void setFontScale(float scale) {
    // An unchanged scale returns early, so calling this repeatedly does not throw the cached
    // strings away.
    if (scale == g_FontScale) return;
    g_FontScale = scale;
    flushFontCache();
}

// Call it while the OpenGL context still exists, since the flush deletes textures. Clearing the
// flag lets the next draw or measurement set everything up again.
void shutdownFontRenderer() {
    if (!g_FontRendererInitialized) return;
    flushFontCache();
    for (int i = 0; i < g_NumCachedFonts; ++i) platformDestroyFont(g_CachedFonts[i].font);
    std::memset(g_CachedFonts, 0, sizeof g_CachedFonts);
    g_NumCachedFonts = 0;
    g_FontAccessCount = 0;
    g_FontRendererInitialized = 0;
}

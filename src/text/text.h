// text.h — every string on screen: rasterised whole by the system's font engine into one
// white coverage texture, cached under (text, pixel size, bold) and drawn as one quad; a
// string that holds colour glyphs (emoji) has them in a second, coloured texture on top.
#pragma once

#include <cstddef>
#include <cstdint>

struct PlatformFont;

// One cached string texture. The texture is 2 pixels of margin larger than the text on
// every side; the baseline sits at the font's ascent + 2 from the texture's top edge.
struct FontCacheEntry {
    uint32_t keyHash;       // FNV-1a of the text, the pixel size and the bold flag
    char* text;             // owned copy of the UTF-8 text
    uint32_t pixelSize;     // font height actually used, in pixels
    uint8_t bold;           // 0 or 1
    uint32_t texture;       // GL texture name; 0 = none
    uint32_t colourTexture; // the string's colour glyphs (emoji) in colour, drawn untinted over it; 0 = none
    int width, height;      // texture size in pixels (text extent + 4)
    int baseline;           // pixels from the texture's top edge to the baseline
    uint32_t lastUse;       // g_FontAccessCount at the last hit or creation
    uint8_t inUse;          // 1 while the slot holds a string
};

// One opened font of the handle cache.
struct CachedFont {
    int pixelSize;
    uint8_t bold;
    PlatformFont* font;
};

constexpr int FONT_CACHE_ENTRIES = 512;
constexpr int FONT_HANDLE_ENTRIES = 32;
constexpr int FONT_MIN_PIXELS = 9;
constexpr int FONT_MAX_PIXELS = 96;
constexpr int TEXT_MARGIN = 2; // pixels of empty border around a string's texture

extern FontCacheEntry g_FontCache[FONT_CACHE_ENTRIES];
extern uint32_t g_FontAccessCount; // bumped on every hit and creation: the LRU clock
extern CachedFont g_CachedFonts[FONT_HANDLE_ENTRIES];
extern int g_NumCachedFonts;
extern uint8_t g_FontRendererInitialized;

// The pixel size of nominal text size `size` at the current g_FontScale (9..96).
int fontPixelSize(int size);
// The cache key of a string at an exact pixel size and weight.
uint32_t fontKeyHash(const char* text, uint32_t pixelSize, uint8_t bold);
// Zeroes the caches the first time any text operation runs.
void initFontRenderer();
// The cache entry of text at an exact pixel size (no scaling), created when missing;
// null for a null or empty string or when the string cannot be rasterised.
// The text is (width - 4) x (height - 4) pixels.
FontCacheEntry* getOrCreateFontEntry(const char* text, int pixelSize, int bold);
// Draws text with its left edge at x and its baseline at y in the 2D UI projection, at
// nominal size `size` (scaled by g_FontScale). Leaves texturing off, blending as found.
void drawTextUTF8Alpha(float x, float y, const char* text, float r, float g, float b, float a, int size,
                       int bold);
// The entry's quad with the baseline at (x, y), in the current colour and blend state:
// drawTextUTF8Alpha without the lookup. Leaves texturing off.
void drawTextEntry(const FontCacheEntry& entry, float x, float y);
// The drawn width in pixels of text at nominal size `size` (what drawTextUTF8Alpha would
// cover), or `fallback` when it cannot be measured.
float measureTextWidth(const char* text, int size, int bold, float fallback = 0.0f);
// The largest nominal size from `size` down to `minSize` at which text measures at most
// `maxWidth` pixels (minSize when even that is wider): a fixed panel keeps a long line
// inside its frame instead of letting it run past the edge.
int fittingTextSize(const char* text, int size, int bold, float maxWidth, int minSize);
// The largest nominal size from `size` down to `minSize` whose letters (one pixel size
// tall, as the drawn-text record counts them) stand at most `maxHeight` 2D units high: a
// label inside a fixed-height box.
int fittingTextHeight(int size, float maxHeight, int minSize);
// The text as it fits maxWidth (2D units) at that size: itself, or its longest start cut at a
// character with an ellipsis after it, written into buf.
const char* cutToWidth(const char* text, int size, int bold, float maxWidth, char* buf, size_t cap);
// One line that must end within maxWidth (2D units) of x: drawn at the largest size up to
// `size` that fits, never below the readable `minSize`, and cut with an ellipsis when even
// that is too long (a long translation in a narrow place).
void drawTextFitted(float x, float y, const char* text, float r, float g, float b, float a, int size,
                    int bold, float maxWidth, int minSize = 14);
// Text of a panel laid out in the units of a 1280 x 720 window at scale 1 and projected
// `scale` times as large (panel_parts.h): rasterised at `scale` times its nominal size and
// drawn and measured in the panel's units, so text and geometry grow or shrink as one
// picture. Not nested.
void beginScaledPanel(float scale);
void endScaledPanel();
extern float g_TextFrameScale; // the scale of the panel being drawn; 0 outside one
// Units drawn in per pixel of a string texture: 1, or 1 / scale inside a scaled panel.
float textUnitsPerPixel();
// Recomputes g_FontScale for the current client size (remembering a positive one) and
// flushes the cache when the scale changed. Called at start-up, after loading settings,
// on display-mode changes, on resize and when the UI-scale setting changes.
void updateUiScale();
// Sets g_FontScale, flushing the cache when it changes.
void setFontScale(float scale);
// Deletes every cached string texture (the font handles and the LRU clock stay).
void flushFontCache();
// Releases every texture, text copy and font at the end of the run.
void shutdownFontRenderer();

// ---- What was drawn where: a record of every string of a frame, for the layout checks ----

// A rectangle of the window, in pixels, y down.
struct TextBox {
    float x, y, w, h;
};
// One drawn string: the body of its letters (from 0.8 of the pixel size above the baseline
// to 0.2 below, as wide as it measures), in window pixels, and the box it was drawn in.
struct DrawnText {
    float x0, y0, x1, y1;
    TextBox box;
    uint8_t hasBox;
    char text[64]; // the start of the string, for messages
};
constexpr int MAX_DRAWN_TEXTS = 1024;
extern DrawnText g_DrawnTexts[MAX_DRAWN_TEXTS];
extern int g_DrawnTextCount;
extern uint8_t g_RecordDrawnTexts; // 1: drawTextUTF8Alpha adds a record per string

// The strings drawn until the matching endTextBox belong inside this box (panel, button,
// slot, tooltip); boxes nest, the innermost counts. Given in the 2D units being drawn in.
void beginTextBox(float x, float y, float w, float h);
// The same for a box whose strings shrink to fit its width (tooltips): each string inside
// is drawn at the largest size up to its own that ends before the box's right edge. The
// box is opaque: strings drawn before under it are dropped from the record.
void beginFittingTextBox(float x, float y, float w, float h);
void endTextBox();
// Empties the record (and the box stack) for the next frame.
void clearDrawnTexts();
// A modal veil has just covered the window: what was drawn under it no longer counts.
void coverDrawnTexts();

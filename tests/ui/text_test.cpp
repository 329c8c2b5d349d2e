// The string cache: keys, hits, eviction order, the scale flush, and what Pango draws.
#include "ui_window.h"

#include "core/app_state.h"
#include "text/text.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/widgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Adding up inUse gives a count only while the field holds nothing but 0 or 1.
int entriesInUse() {
    int n = 0;
    for (const FontCacheEntry& e : g_FontCache) n += e.inUse;
    return n;
}

// Pointer subtraction gives the array index, so e must point into g_FontCache.
int slotOf(const FontCacheEntry* e) {
    return int(e - g_FontCache);
}

// One of an entry's textures as RGBA, row by row.
std::vector<uint8_t> imageOf(const FontCacheEntry* e, uint32_t texture) {
    std::vector<uint8_t> rgba(size_t(e->width) * size_t(e->height) * 4);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return rgba;
}

// The alpha channel of an entry's texture, row by row.
std::vector<uint8_t> coverageOf(const FontCacheEntry* e) {
    std::vector<uint8_t> rgba = imageOf(e, e->texture);
    std::vector<uint8_t> alpha(rgba.size() / 4);
    for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = rgba[i * 4 + 3];
    return alpha;
}

// A sum of 255 * n equals the ink of n fully covered pixels, which is how the thresholds in the
// tests below are written.
long coverageSum(const FontCacheEntry* e) {
    long sum = 0;
    for (uint8_t a : coverageOf(e)) sum += a;
    return sum;
}

class TextCache : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(uiTestWindowReady());
        beginUiTestFrame(1280, 720);
        initFontRenderer();
        // Every test starts with no entries, so the absolute counts from entriesInUse hold
        // whatever ran before.
        flushFontCache();
    }
};

} // namespace

// Size times scale is rounded to the nearest pixel and then clamped: 17 * 1.25 = 21.25 gives 21,
// 21 * 1.5 = 31.5 gives 32, 5 is raised to 9, and 80 * 2 = 160 is cut to 96.
TEST(TextPixelSize, FollowsTheScaleWithinNineToNinetySix) {
    struct Case {
        int size;
        float scale;
        int pixels;
    } cases[] = {
        {17, 1.0f, 17}, {17, 1.25f, 21}, {21, 1.5f, 32}, {5, 1.0f, 9},
        {8, 1.0f, 9},   {80, 2.0f, 96},  {17, 0.7f, 12},
    };
    // The scale is a global shared with other tests. EXPECT does not leave the function, so the
    // restore below runs even after a mismatch.
    float saved = g_FontScale;
    for (const Case& c : cases) {
        g_FontScale = c.scale;
        EXPECT_EQ(fontPixelSize(c.size), c.pixels) << c.size << " at " << c.scale;
    }
    g_FontScale = saved;
}

// Level 0 is the automatic scale, with 1280 x 720 as 1.0: 1920 / 1280 and 1080 / 720 both give
// 1.5.
TEST(TextUiScale, WindowSizeAndPresetGiveTheFontScale) {
    struct Case {
        int w, h, level;
        float scale;
    } cases[] = {
        {1280, 720, 0, 1.0f},
        {1920, 1080, 0, 1.5f},
        {1280, 800, 4, 1.0666667f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(computeUiScale(c.w, c.h, c.level), c.scale, 1e-6) << c.w << "x" << c.h;
}

TEST_F(TextCache, EmptyAndNullStringsCreateNothing) {
    uint32_t before = g_FontAccessCount;
    EXPECT_EQ(getOrCreateFontEntry("", 17, 0), nullptr);
    EXPECT_EQ(getOrCreateFontEntry(nullptr, 17, 0), nullptr);
    drawTextUTF8Alpha(10, 10, "", 1, 1, 1, 1, 17, 0);
    drawTextUTF8Alpha(10, 10, nullptr, 1, 1, 1, 1, 17, 0);
    EXPECT_EQ(entriesInUse(), 0);
    // An unchanged count shows that these calls return before they are counted as a cache access.
    EXPECT_EQ(g_FontAccessCount, before);
}

TEST_F(TextCache, SizeAndWeightAreSeparateEntriesAndRepeatsHit) {
    FontCacheEntry* regular = getOrCreateFontEntry("Stone", 17, 0);
    FontCacheEntry* bold = getOrCreateFontEntry("Stone", 17, 1);
    FontCacheEntry* larger = getOrCreateFontEntry("Stone", 21, 0);
    ASSERT_TRUE(regular && bold && larger);
    EXPECT_NE(regular, bold);
    EXPECT_NE(regular, larger);
    EXPECT_NE(bold, larger);
    EXPECT_EQ(entriesInUse(), 3);
    // A hit returns the same entry and stamps it with the next access count.
    uint32_t before = g_FontAccessCount;
    EXPECT_EQ(getOrCreateFontEntry("Stone", 17, 0), regular);
    // Exactly one step: a lookup that counted twice, or a hit that kept its old stamp, would fail
    // here.
    EXPECT_EQ(regular->lastUse, before + 1);
    EXPECT_EQ(entriesInUse(), 3);
    // A different text with a prefix in common is its own entry.
    EXPECT_NE(getOrCreateFontEntry("Stones", 17, 0), regular);
}

TEST_F(TextCache, FullCacheEvictsExactlyTheLeastRecentlyUsed) {
    char text[32];
    for (int i = 0; i < FONT_CACHE_ENTRIES; ++i) {
        std::snprintf(text, sizeof text, "entry %d", i);
        ASSERT_NE(getOrCreateFontEntry(text, 12, 0), nullptr) << text;
    }
    ASSERT_EQ(entriesInUse(), FONT_CACHE_ENTRIES);
    // Touch the oldest two: the third-created becomes the least recently used.
    FontCacheEntry* first = getOrCreateFontEntry("entry 0", 12, 0);
    FontCacheEntry* second = getOrCreateFontEntry("entry 1", 12, 0);
    int victimSlot = -1;
    // Finds the entry with the smallest stamp straight from the table, so the expected victim does
    // not come from the eviction code being tested.
    uint32_t oldest = UINT32_MAX;
    for (const FontCacheEntry& e : g_FontCache)
        if (e.lastUse < oldest) oldest = e.lastUse, victimSlot = slotOf(&e);
    ASSERT_STREQ(g_FontCache[victimSlot].text, "entry 2");
    // Kept now because the slot is about to be overwritten.
    uint32_t victimTexture = g_FontCache[victimSlot].texture;

    FontCacheEntry* fresh = getOrCreateFontEntry("newcomer", 12, 0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(slotOf(fresh), victimSlot);
    // GL may hand a freed texture name out again, so a live old name is accepted if it belongs to
    // the new entry.
    EXPECT_FALSE(glIsTexture(victimTexture) && victimTexture != fresh->texture);
    EXPECT_EQ(entriesInUse(), FONT_CACHE_ENTRIES);
    EXPECT_STREQ(first->text, "entry 0");
    EXPECT_STREQ(second->text, "entry 1");
    // The evicted string comes back as a new entry in the next victim's slot.
    FontCacheEntry* again = getOrCreateFontEntry("entry 2", 12, 0);
    ASSERT_NE(again, nullptr);
    EXPECT_STREQ(g_FontCache[slotOf(again)].text, "entry 2");
    // The newcomer has a recent stamp, so bringing back "entry 2" must push out something older.
    EXPECT_STREQ(fresh->text, "newcomer");
}

TEST_F(TextCache, ScaleChangeFlushesEveryTextureButKeepsFonts) {
    // The hidden window is 1920 x 1080: automatic scale 1.5, the 1.0 preset gives 1.0.
    int savedLevel = g_UIScaleLevel;
    g_UIScaleLevel = 0;
    updateUiScale();
    EXPECT_FLOAT_EQ(g_FontScale, 1.5f);
    FontCacheEntry* e = getOrCreateFontEntry("Pos: X: 1.0", 17, 0);
    ASSERT_NE(e, nullptr);
    uint32_t texture = e->texture;
    // Counted after the entry is made, so the font it needed is included in what must survive the
    // flush.
    int fonts = g_NumCachedFonts;
    ASSERT_TRUE(glIsTexture(texture));

    updateUiScale(); // the same scale again flushes nothing
    EXPECT_EQ(entriesInUse(), 1);

    g_UIScaleLevel = 1;
    updateUiScale();
    EXPECT_FLOAT_EQ(g_FontScale, 1.0f);
    EXPECT_EQ(entriesInUse(), 0);
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_EQ(g_NumCachedFonts, fonts);
    g_UIScaleLevel = savedLevel;
    beginUiTestFrame(1280, 720);
}

TEST_F(TextCache, FontHandlesStayBoundedOverManySizes) {
    // 88 different sizes, the odd ones in weight 1 and the even ones in weight 0, so each step
    // asks for a size and weight not asked for before.
    for (int p = 9; p <= 96; ++p) {
        ASSERT_NE(getOrCreateFontEntry("size", p, p & 1), nullptr) << p;
        EXPECT_LE(g_NumCachedFonts, FONT_HANDLE_ENTRIES);
    }
    // Equality shows the limit was really reached; otherwise the checks in the loop could pass
    // without the bound ever being tested.
    EXPECT_EQ(g_NumCachedFonts, FONT_HANDLE_ENTRIES);
    // Sizes past the handle cache still measure like any other: taller text, wider box.
    FontCacheEntry* small = getOrCreateFontEntry("size", 90, 0);
    FontCacheEntry* big = getOrCreateFontEntry("size", 96, 0);
    ASSERT_TRUE(small && big);
    EXPECT_GT(big->width, small->width);
}

TEST_F(TextCache, MetricsAreStableAndShareOneBaselineInBothLanguages) {
    struct Case {
        const char* text;
    } cases[] = {{"Survival Mode"}, {"生存模式"}, {"Pos: X: 12.5, Y: 80.0"}, {"饱食度: 20 / 20"}};
    int baseline = -1;
    for (const Case& c : cases) {
        FontCacheEntry* e = getOrCreateFontEntry(c.text, 21, 1);
        ASSERT_NE(e, nullptr) << c.text;
        // The flush empties the cache and e is not to be read after it, so the measurements are
        // copied first. The second lookup then has to measure the text again.
        int width = e->width, height = e->height;
        flushFontCache();
        FontCacheEntry* again = getOrCreateFontEntry(c.text, 21, 1);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->width, width) << c.text;
        EXPECT_EQ(again->height, height) << c.text;
        // The first string sets the baseline that the later ones, Latin or Chinese, must share.
        if (baseline < 0) baseline = again->baseline;
        EXPECT_EQ(again->baseline, baseline) << c.text; // one CJK face: one ascent
        // Integer division makes this 2 + 10 = 12, so the baseline lies in the lower part of the
        // 21-pixel text; the next check leaves room beneath it.
        EXPECT_GT(again->baseline, 2 + 21 / 2);
        EXPECT_LT(again->baseline, again->height - 2);
    }
}

TEST_F(TextCache, ChineseComesFromACjkFaceAndMissingGlyphsAreLeftOut) {
    // Four ideographs at 21 px are roughly four ems wide, and each has its own shape
    // (boxes for missing glyphs would all be alike).
    FontCacheEntry* title = getOrCreateFontEntry("夸瑞恩境", 21, 0);
    ASSERT_NE(title, nullptr);
    // With 4 pixels of padding taken off, four ems at 21 pixels would be 84; the limits allow 72
    // to 96, or 18 to 24 for each character.
    int width = title->width - 4;
    EXPECT_GE(width, 4 * 18);
    EXPECT_LE(width, 4 * 24);
    std::vector<uint8_t> a = coverageOf(getOrCreateFontEntry("夸", 21, 0));
    std::vector<uint8_t> b = coverageOf(getOrCreateFontEntry("境", 21, 0));
    // Equal sizes are required first, since vectors of different length would count as different
    // without any shape being compared.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_NE(a, b);
    EXPECT_GT(coverageSum(getOrCreateFontEntry("夸", 21, 0)), 255 * 20);

    // A private-use character no face has adds nothing between two letters.
    FontCacheEntry* plain = getOrCreateFontEntry("AB", 21, 0);
    int plainWidth = plain->width;
    long plainInk = coverageSum(plain);
    // The bytes EE 80 80 are U+E000 in UTF-8. The literal is split because B is a hex digit and
    // would otherwise be read as part of the \x80 escape.
    FontCacheEntry* withMissing = getOrCreateFontEntry("A\xEE\x80\x80"
                                                       "B",
                                                       21, 0);
    ASSERT_NE(withMissing, nullptr);
    EXPECT_EQ(withMissing->width, plainWidth);
    EXPECT_EQ(coverageSum(withMissing), plainInk);
}

// The HUD's symbols are drawn, whether their face gives them as shapes (the coverage) or
// in colour (the second texture).
TEST_F(TextCache, SymbolsAndEmojiAreDrawn) {
    const char* symbols[] = {"❤️", "🍗", "☀️", "🌙", "📖", "💬"};
    for (const char* s : symbols) {
        FontCacheEntry* e = getOrCreateFontEntry(s, 21, 1);
        ASSERT_NE(e, nullptr) << s;
        long ink = coverageSum(e);
        if (e->colourTexture) {
            std::vector<uint8_t> colour = imageOf(e, e->colourTexture);
            for (size_t i = 3; i < colour.size(); i += 4) ink += colour[i];
        }
        EXPECT_GT(ink, 255 * 30) << s;
        EXPECT_GT(e->width - 4, 10) << s;
    }
}

// A colour emoji keeps its colours, whatever the text's colour (the lobby's Refresh, the
// Master Volume's slider); plain text stays one coverage texture, tinted as drawn.
TEST_F(TextCache, ColourEmojiAreDrawnInColourAndPlainTextStaysCoverage) {
    FontCacheEntry* plain = getOrCreateFontEntry("Refresh", 40, 1);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->colourTexture, 0u);
    // Pixels of the 60 x 65 square under a glyph at (left, baseline 150) that pass.
    auto count = [](int left, bool (*passes)(Rgb)) {
        int n = 0;
        for (int y = 100; y < 165; ++y)
            for (int x = left; x < left + 60; ++x) n += passes(readPixel(x, y));
        return n;
    };
    beginUi2D(1280, 720);
    for (const char* emoji : {"🔄", "🎚️"}) {
        glClear(GL_COLOR_BUFFER_BIT);
        drawTextUTF8Alpha(100, 150, emoji, 1, 0.2f, 0.2f, 1, 40, 1); // red text
        // A white shape tinted red would hold no green or blue above 51.
        EXPECT_GT(count(100, [](Rgb p) { return p.g > 90 && p.b > 90; }), 50) << emoji;
    }
    glClear(GL_COLOR_BUFFER_BIT);
    drawTextUTF8Alpha(100, 150, "🔄", 1, 1, 1, 1, 40, 1);
    EXPECT_GT(count(100, [](Rgb p) { return p.b - p.r > 30; }), 50) << "its blue, not white";
    endUi2D();
}

TEST_F(TextCache, AmpersandAndLineBreaksAreLiteral) {
    FontCacheEntry* both = getOrCreateFontEntry("A&B", 17, 0);
    FontCacheEntry* letters = getOrCreateFontEntry("AB", 17, 0);
    ASSERT_TRUE(both && letters);
    EXPECT_GT(both->width, letters->width + 5);
    FontCacheEntry* markup = getOrCreateFontEntry("<b>x</b>", 17, 0);
    FontCacheEntry* x = getOrCreateFontEntry("x", 17, 0);
    ASSERT_TRUE(markup && x);
    // Taken as markup, the tags would vanish and leave the width of a single x; drawn literally,
    // there are eight characters.
    EXPECT_GT(markup->width, x->width * 4);
    FontCacheEntry* one = getOrCreateFontEntry("line", 17, 0);
    FontCacheEntry* two = getOrCreateFontEntry("line\nline", 17, 0);
    ASSERT_TRUE(one && two);
    EXPECT_EQ(two->width, one->width);
    // Padding is removed before doubling, with one pixel of slack: a one-line height of 24 leaves
    // 20, so two lines need at least 39 + 4 = 43.
    EXPECT_GE(two->height - 4, 2 * (one->height - 4) - 1);
}

TEST_F(TextCache, DrawPutsTheBaselineAtYAndRestoresState) {
    // Capital H in white with its baseline at y = 100: the stems' ink ends on that row.
    beginUi2D(1280, 720);
    // Both starting states are tried, because a draw that always left blending off would pass the
    // first check and fail the second.
    glDisable(GL_BLEND);
    drawTextUTF8Alpha(50, 100, "HHHH", 1, 1, 1, 1, 40, 1);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    glEnable(GL_BLEND);
    drawTextUTF8Alpha(50, 200, "HHHH", 1, 1, 1, 1, 40, 1);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    glDisable(GL_BLEND);
    // Look down the middle of the first stem for the last inked row above the baseline.
    int stemX = -1;
    // Row 95 lies just above the baseline, below the crossbar of the H, so the first bright column
    // belongs to a stem; one more pixel steps inside its edge.
    for (int x = 50; x < 70 && stemX < 0; ++x)
        if (readPixel(x, 95).r > 200) stemX = x + 1;
    ASSERT_GE(stemX, 0);
    int lastInk = -1;
    // Keeps the lowest row with at least about half coverage. The second line of text, with its
    // baseline at 200, lies well below the rows scanned.
    for (int y = 60; y < 110; ++y)
        if (readPixel(stemX, y).r > 128) lastInk = y;
    // Two rows of tolerance above the baseline allow for a soft glyph edge, while row 102 must
    // already be nearly dark.
    EXPECT_GE(lastInk, 98);
    EXPECT_LE(lastInk, 100);
    EXPECT_LT(readPixel(stemX, 102).r, 64);
    endUi2D();
}

// services_text_pango.cpp — text measuring and rasterisation with Pango and Cairo: one
// font map and context for the process, one font description and layout per opened font.
// A string's colour glyphs (the colour emoji face's) are drawn apart, in colour.
#include "platform/platform.h"

#include <cairo.h>
#include <hb-ot.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstring>
#include <string>

struct PlatformFont {
    PangoFontDescription* description;
    PangoLayout* layout; // reused for every string of this font
    int ascent;          // pixels above the baseline, from the font's metrics
};

namespace {

// The CJK face first, so Latin and Chinese text share one set of metrics; fontconfig
// falls back per character for anything these faces lack (emoji, symbols).
constexpr const char* FACE_LIST = "Noto Sans CJK SC,WenQuanYi Micro Hei,DejaVu Sans,sans-serif";

PangoContext* s_TextContext;
int s_LiveFonts; // the context (and its font map) is released with the last font

PangoContext* textContext() {
    if (s_TextContext) return s_TextContext;
    PangoFontMap* fontMap = pango_cairo_font_map_new();
    if (!fontMap) return nullptr;
    s_TextContext = pango_font_map_create_context(fontMap);
    g_object_unref(fontMap); // the context keeps its own reference
    if (!s_TextContext) return nullptr;
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(s_TextContext, options);
    cairo_font_options_destroy(options);
    pango_context_set_language(s_TextContext, pango_language_from_string("zh-cn"));
    return s_TextContext;
}

// Builds in `kept` the string without every cluster the layout could only show as an
// unknown-glyph box (no installed face has it). False when there is no such cluster.
bool collectUnknownClusters(PangoLayout* layout, const char* text, std::string* kept) {
    if (pango_layout_get_unknown_glyphs_count(layout) == 0) return false;
    size_t length = std::strlen(text);
    std::string drop(length, '\0'); // 1 for bytes whose cluster no face can show
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        if (!run) continue;
        const PangoGlyphString* glyphs = run->glyphs;
        int runStart = run->item->offset;
        int runEnd = runStart + run->item->length;
        for (int i = 0; i < glyphs->num_glyphs; ++i) {
            if (!(glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG)) continue;
            // The cluster runs from its first byte to the next cluster's first byte.
            int start = runStart + glyphs->log_clusters[i];
            int end = runEnd;
            for (int j = 0; j < glyphs->num_glyphs; ++j) {
                int other = runStart + glyphs->log_clusters[j];
                if (other > start && other < end) end = other;
            }
            for (int b = start; b < end && b < int(length); ++b) drop[size_t(b)] = 1;
        }
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    kept->clear();
    for (size_t b = 0; b < length; ++b)
        if (!drop[b]) kept->push_back(text[b]);
    return true;
}

// Lays the string out in the font's layout, leaving out characters that no installed face
// has (rather than drawing boxes for them). False for empty or invalid UTF-8.
bool layoutText(PlatformFont* font, const char* utf8) {
    if (!font || !utf8 || !utf8[0] || !g_utf8_validate(utf8, -1, nullptr)) return false;
    pango_layout_set_text(font->layout, utf8, -1); // plain text: '&' and '<' are literal
    std::string kept;
    if (collectUnknownClusters(font->layout, utf8, &kept))
        pango_layout_set_text(font->layout, kept.c_str(), -1);
    return true;
}

// Whether the run's face draws its glyphs in colour (bitmaps or colour layers): the
// colour emoji face that fontconfig falls back to.
bool isColourRun(const PangoLayoutRun* run) {
    PangoFont* font = run && run->item ? run->item->analysis.font : nullptr;
    hb_font_t* hb = font ? pango_font_get_hb_font(font) : nullptr;
    if (!hb) return false;
    hb_face_t* face = hb_font_get_face(hb);
    return hb_ot_color_has_png(face) || hb_ot_color_has_layers(face) || hb_ot_color_has_svg(face);
}

bool hasColourRuns(PangoLayout* layout) {
    bool found = false;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do found = isColourRun(pango_layout_iter_get_run_readonly(iter));
    while (!found && pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    return found;
}

// Draws the layout's runs of one kind, the colour ones or the others, each where the whole
// layout would put it with its box starting at (originX, originY).
void showRuns(cairo_t* cr, PangoLayout* layout, int originX, int originY, bool colour) {
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        if (!run || isColourRun(run) != colour) continue;
        PangoRectangle logical;
        pango_layout_iter_get_run_extents(iter, nullptr, &logical);
        double baseline = double(pango_layout_iter_get_baseline(iter)) / PANGO_SCALE;
        cairo_move_to(cr, originX + double(logical.x) / PANGO_SCALE, originY + baseline);
        pango_cairo_show_glyph_string(cr, run->item->analysis.font, run->glyphs);
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
}

// A cleared surface of the format and a context on it drawing in white; null on failure.
cairo_t* clearedContext(cairo_surface_t* surface) {
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 0, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    return cr;
}

} // namespace

PlatformFont* platformCreateFont(int pixelHeight, bool bold) {
    PangoContext* context = textContext();
    if (!context || pixelHeight <= 0) return nullptr;
    PlatformFont* font = new PlatformFont();
    font->description = pango_font_description_from_string(FACE_LIST);
    pango_font_description_set_absolute_size(font->description, double(pixelHeight) * PANGO_SCALE);
    pango_font_description_set_weight(font->description, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font->description, PANGO_STYLE_NORMAL);
    ++s_LiveFonts;
    font->layout = pango_layout_new(context);
    pango_layout_set_font_description(font->layout, font->description);
    PangoFontMetrics* metrics = pango_context_get_metrics(context, font->description, nullptr);
    font->ascent = metrics ? PANGO_PIXELS(pango_font_metrics_get_ascent(metrics)) : pixelHeight;
    if (metrics) pango_font_metrics_unref(metrics);
    return font;
}

void platformDestroyFont(PlatformFont* font) {
    if (!font) return;
    g_object_unref(font->layout);
    pango_font_description_free(font->description);
    delete font;
    if (--s_LiveFonts == 0 && s_TextContext) {
        g_object_unref(s_TextContext);
        s_TextContext = nullptr;
    }
}

bool platformMeasureText(PlatformFont* font, const char* utf8, int* width, int* height, int* ascent) {
    if (!layoutText(font, utf8)) return false;
    PangoRectangle logical;
    pango_layout_get_pixel_extents(font->layout, nullptr, &logical);
    *width = logical.width < 1 ? 1 : logical.width;
    *height = logical.height < 1 ? 1 : logical.height;
    *ascent = font->ascent;
    return true;
}

bool platformRasterizeText(PlatformFont* font, const char* utf8, uint8_t* coverage, int bufW, int bufH,
                           int originX, int originY) {
    if (!coverage || bufW <= 0 || bufH <= 0 || !layoutText(font, utf8)) return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, bufW, bufH);
    cairo_t* cr = clearedContext(surface);
    if (!cr) {
        cairo_surface_destroy(surface);
        return false;
    }
    // Plain text is drawn whole; the colour glyphs of a string that holds some are left to
    // platformRasterizeTextColour (here they would be white silhouettes).
    if (hasColourRuns(font->layout)) {
        showRuns(cr, font->layout, originX, originY, false);
    } else {
        cairo_move_to(cr, originX, originY);
        pango_cairo_show_layout(cr, font->layout);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    // A8 rows are padded to the surface's stride; the caller's buffer is tight.
    const uint8_t* pixels = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < bufH; ++row)
        std::memcpy(coverage + size_t(row) * size_t(bufW), pixels + row * stride, size_t(bufW));
    cairo_surface_destroy(surface);
    return true;
}

bool platformRasterizeTextColour(PlatformFont* font, const char* utf8, uint8_t* rgba, int bufW, int bufH,
                                 int originX, int originY) {
    if (!rgba || bufW <= 0 || bufH <= 0 || !layoutText(font, utf8) || !hasColourRuns(font->layout))
        return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bufW, bufH);
    cairo_t* cr = clearedContext(surface);
    if (!cr) {
        cairo_surface_destroy(surface);
        return false;
    }
    showRuns(cr, font->layout, originX, originY, true);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    // ARGB32 is premultiplied, one native-endian word a pixel; the caller's RGBA is straight.
    const uint8_t* pixels = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < bufH; ++row) {
        const uint32_t* in = reinterpret_cast<const uint32_t*>(pixels + row * stride);
        uint8_t* out = rgba + size_t(row) * size_t(bufW) * 4;
        for (int x = 0; x < bufW; ++x) {
            uint32_t p = in[x];
            uint32_t a = p >> 24;
            for (int c = 0; c < 3; ++c) {
                uint32_t v = (p >> (16 - 8 * c)) & 0xFF; // red, green, blue
                out[x * 4 + c] = uint8_t(a ? std::min<uint32_t>(255, (v * 255 + a / 2) / a) : 0);
            }
            out[x * 4 + 3] = uint8_t(a);
        }
    }
    cairo_surface_destroy(surface);
    return true;
}

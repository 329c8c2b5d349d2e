// debug_overlay.cpp — the F3 overlay: facts gathered from the game, formatted as short lines
// and drawn a character at a time from a glyph atlas of its own. Its numbers change every
// frame; drawn this way they never rasterise text again once their characters were seen.
#include "ui/debug_overlay.h"

#include "core/app_state.h"
#include "environment/clock_weather.h"
#include "graphics/camera.h"
#include "graphics/world_render.h"
#include "world/effects.h"
#include "player/player.h"
#include "core/language.h"
#include "ui/text.h"
#include "ui/widgets.h"
#include "core/utf8.h"
#include "platform/platform.h"
#include "world/blocks.h"
#include "world/upkeep.h"
#include "world/worldgen.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

bool g_ShowDebugOverlay = false;

namespace {

// The frame statistics of the second being counted and of the last whole one.
struct FrameWindow {
    float elapsed; // seconds counted in this window
    int frames;
    float worst; // seconds
    int shownFps;
    float shownWorst;
};
FrameWindow s_Frames;

constexpr int OVERLAY_TEXT_SIZE = 14;

bool insideView(float x, float y, const VisibleRange& r) {
    return x >= float(r.x0) && x <= float(r.x1 + 1) && y >= float(r.y0) && y <= float(r.y1 + 1);
}

const char* zoneName(int zone) {
    switch (zone) {
        case 2: return tr("Deep", "深层");
        case 1: return tr("Caverns", "洞穴");
        default: return tr("Surface", "地表");
    }
}

//-----------------------------------------------------------------------------
// The overlay's glyph atlas: every character it has shown, rasterised once into one
// texture, so a frame of changing numbers is one texture and one batch of quads.
//-----------------------------------------------------------------------------

constexpr int ATLAS_SIDE = 512;    // pixels
constexpr int ATLAS_GLYPHS = 384;  // more distinct characters than the overlay ever shows
constexpr int GLYPH_MAX_SIDE = 96; // a glyph's rasterised box, margins included

struct OverlayGlyph {
    char utf8[5];
    int width, height; // the box in the atlas, margins included
    int advance;       // pixels to the next character
    float u0, v0, u1, v1;
};

struct GlyphAtlas {
    uint32_t texture;
    PlatformFont* font;
    int pixelSize;
    int ascent;
    int penX, penY, rowHeight;
    int count;
    OverlayGlyph glyphs[ATLAS_GLYPHS];
};
GlyphAtlas s_Atlas;

// Forgets every glyph (the texture is kept and overwritten).
void emptyAtlas() {
    s_Atlas.count = 0;
    s_Atlas.penX = s_Atlas.penY = s_Atlas.rowHeight = 0;
}

// Makes the atlas ready for text of pixelSize; false when no font or texture can be had.
bool prepareAtlas(int pixelSize) {
    GlyphAtlas& a = s_Atlas;
    if (a.font && a.pixelSize != pixelSize) {
        platformDestroyFont(a.font);
        a.font = nullptr;
    }
    if (!a.font) {
        a.font = platformCreateFont(pixelSize, false);
        a.pixelSize = pixelSize;
        emptyAtlas();
        int w, h;
        if (!a.font || !platformMeasureText(a.font, "0", &w, &h, &a.ascent)) return false;
    }
    if (!a.texture) {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        if (!texture) return false;
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, ATLAS_SIDE, ATLAS_SIDE, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        a.texture = texture;
        emptyAtlas();
    }
    return true;
}

// Rasterises one character into the atlas; null when it cannot be drawn.
const OverlayGlyph* addGlyph(const char* utf8) {
    GlyphAtlas& a = s_Atlas;
    int w = 0, h = 0, ascent = 0;
    if (!platformMeasureText(a.font, utf8, &w, &h, &ascent)) return nullptr;
    int boxW = std::min(w + 2 * TEXT_MARGIN, GLYPH_MAX_SIDE),
        boxH = std::min(h + 2 * TEXT_MARGIN, GLYPH_MAX_SIDE);
    if (a.penX + boxW > ATLAS_SIDE) {
        a.penX = 0;
        a.penY += a.rowHeight;
        a.rowHeight = 0;
    }
    if (a.count == ATLAS_GLYPHS || a.penY + boxH > ATLAS_SIDE) { // full: start again next frame
        emptyAtlas();
        return nullptr;
    }
    static uint8_t s_Coverage[GLYPH_MAX_SIDE * GLYPH_MAX_SIDE];
    static uint8_t s_Rgba[GLYPH_MAX_SIDE * GLYPH_MAX_SIDE * 4];
    std::memset(s_Coverage, 0, sizeof s_Coverage);
    if (!platformRasterizeText(a.font, utf8, s_Coverage, boxW, boxH, TEXT_MARGIN, TEXT_MARGIN))
        return nullptr;
    for (int i = 0; i < boxW * boxH; ++i) {
        s_Rgba[i * 4 + 0] = s_Rgba[i * 4 + 1] = s_Rgba[i * 4 + 2] = 255;
        s_Rgba[i * 4 + 3] = s_Coverage[i];
    }
    glBindTexture(GL_TEXTURE_2D, a.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, a.penX, a.penY, boxW, boxH, GL_RGBA, GL_UNSIGNED_BYTE, s_Rgba);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    OverlayGlyph& g = a.glyphs[a.count++];
    copyUtf8Truncated(g.utf8, sizeof g.utf8, utf8);
    g.width = boxW;
    g.height = boxH;
    g.advance = w;
    const float side = float(ATLAS_SIDE);
    g.u0 = float(a.penX) / side;
    g.v0 = float(a.penY) / side;
    g.u1 = float(a.penX + boxW) / side;
    g.v1 = float(a.penY + boxH) / side;
    a.penX += boxW;
    a.rowHeight = std::max(a.rowHeight, boxH);
    return &g;
}

// The character's glyph; a missing one is rasterised only when add is set (never between
// glBegin and glEnd, where no texture may change).
const OverlayGlyph* findGlyph(const char* utf8, bool add) {
    for (int i = 0; i < s_Atlas.count; ++i)
        if (std::strcmp(s_Atlas.glyphs[i].utf8, utf8) == 0) return &s_Atlas.glyphs[i];
    return add ? addGlyph(utf8) : nullptr;
}

// The byte length of the UTF-8 character starting at s (1 for a stray byte).
int utf8CharLength(const char* s) {
    unsigned char c = static_cast<unsigned char>(s[0]);
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    for (int i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 1;
    return n;
}

// The quads of one line, left edge x and baseline y, inside the caller's glBegin.
void emitOverlayLine(float x, float y, const char* line) {
    const float top = y - float(s_Atlas.ascent + TEXT_MARGIN);
    for (const char* p = line; *p;) {
        char ch[5] = {0};
        int n = utf8CharLength(p);
        std::memcpy(ch, p, size_t(n));
        p += n;
        if (ch[0] == ' ') { // the font engine gives a lone space no width of its own
            x += 0.3f * float(s_Atlas.pixelSize);
            continue;
        }
        const OverlayGlyph* g = findGlyph(ch, false);
        if (!g) continue;
        float left = x - TEXT_MARGIN, right = left + float(g->width), bottom = top + float(g->height);
        glTexCoord2f(g->u0, g->v0);
        glVertex2f(left, top);
        glTexCoord2f(g->u1, g->v0);
        glVertex2f(right, top);
        glTexCoord2f(g->u1, g->v1);
        glVertex2f(right, bottom);
        glTexCoord2f(g->u0, g->v1);
        glVertex2f(left, bottom);
        x += float(g->advance);
    }
}

} // namespace

void recordDebugFrameTime(float seconds) {
    if (!(seconds >= 0.0f)) return;
    FrameWindow& f = s_Frames;
    f.elapsed += seconds;
    f.frames += 1;
    f.worst = std::max(f.worst, seconds);
    if (f.elapsed < 1.0f) return;
    f.shownFps = int(std::lround(float(f.frames) / f.elapsed));
    f.shownWorst = f.worst;
    f.elapsed = 0.0f;
    f.frames = 0;
    f.worst = 0.0f;
}

int zoneOfHeight(float y) {
    if (y < 24.0f) return 2;
    if (y < 55.0f) return 1;
    return 0;
}

void gatherDebugOverlayFacts(DebugOverlayFacts* out) {
    DebugOverlayFacts& f = *out;
    f = DebugOverlayFacts{};
    f.fps = s_Frames.shownFps;
    f.worstFrameMs = s_Frames.shownWorst * 1000.0f;
    f.playerX = g_Player.x;
    f.playerY = g_Player.y;
    float wx, wy;
    screenToWorld(g_MouseScreenX, g_MouseScreenY, &wx, &wy);
    f.cellX = int(std::floor(wx));
    f.cellY = int(std::floor(wy));
    f.cellInside = isInsideWorld(f.cellX, f.cellY);
    if (f.cellInside) {
        int front = getFrontBlock(f.cellX, f.cellY);
        f.cellBlock = front != BLOCK_AIR ? front : getWallBlock(f.cellX, f.cellY);
        CellLight light = getCellLight(f.cellX, f.cellY, getFrameDaylight(), getFrameLights());
        f.cellLight = std::max(light.r, std::max(light.g, light.b));
    }
    int column = std::clamp(int(std::floor(g_Player.x)), 0, std::max(0, g_CurWorldWidth - 1));
    f.biome = getBiome(column);
    f.zone = zoneOfHeight(g_Player.y);
    f.seed = g_Seed;
    f.worldWidth = g_CurWorldWidth;
    float hours = std::fmod(std::max(0.0f, g_WorldTime), 1.0f) * 24.0f;
    f.hour = int(hours);
    f.minute = std::min(59, int((hours - float(f.hour)) * 60.0f));
    f.weather = g_CurrentWeather;
    VisibleRange view = computeVisibleRange(g_CamX, g_CamY, g_CurWorldWidth);
    for (const DroppedItem& d : g_DroppedItems) f.drops += d.active && insideView(d.x, d.y, view);
    for (const Particle& p : g_Particles) f.particles += p.active && insideView(p.x, p.y, view);
    f.lights = getFrameLights().count;
}

int formatDebugOverlayLines(const DebugOverlayFacts& f, char lines[][DEBUG_OVERLAY_LINE_BYTES]) {
    const size_t n = DEBUG_OVERLAY_LINE_BYTES;
    int i = 0;
    std::snprintf(lines[i++], n, tr("FPS %d  worst %.1f ms", "帧率 %d  最慢 %.1f 毫秒"), f.fps,
                  double(f.worstFrameMs));
    std::snprintf(lines[i++], n, tr("Position %.1f, %.1f", "位置 %.1f, %.1f"), double(f.playerX),
                  double(f.playerY));
    if (f.cellInside)
        std::snprintf(lines[i++], n, tr("Cursor %d, %d  %s  light %.2f", "光标 %d, %d  %s  亮度 %.2f"),
                      f.cellX, f.cellY, getBlockName(f.cellBlock), double(f.cellLight));
    else
        std::snprintf(lines[i++], n, tr("Cursor %d, %d  outside the world", "光标 %d, %d  世界之外"), f.cellX,
                      f.cellY);
    std::snprintf(lines[i++], n, tr("Biome %s  zone %s", "生物群系 %s  区域 %s"), getBiomeName(f.biome),
                  zoneName(f.zone));
    std::snprintf(lines[i++], n, tr("Seed %u  size %d", "种子 %u  尺寸 %d"), f.seed, f.worldWidth);
    std::snprintf(lines[i++], n, tr("Time %02d:%02d  %s", "时间 %02d:%02d  %s"), f.hour, f.minute,
                  getWeatherName(f.weather));
    std::snprintf(lines[i++], n,
                  tr("In view: drops %d  particles %d  lights %d", "视野内：掉落物 %d  粒子 %d  光源 %d"),
                  f.drops, f.particles, f.lights);
    return i;
}

void releaseDebugOverlay() {
    if (s_Atlas.texture) glDeleteTextures(1, &s_Atlas.texture);
    if (s_Atlas.font) platformDestroyFont(s_Atlas.font);
    s_Atlas = GlyphAtlas{};
}

void renderDebugOverlay(int width, int height) {
    if (!g_ShowDebugOverlay) return;
    static DebugOverlayFacts s_Facts;
    static char s_Lines[DEBUG_OVERLAY_LINES][DEBUG_OVERLAY_LINE_BYTES];
    gatherDebugOverlayFacts(&s_Facts);
    int count = formatDebugOverlayLines(s_Facts, s_Lines);
    const float s = g_FontScale;
    const float lineHeight = 18.0f * s, pad = 6.0f * s;
    // The box is as wide as the widest line can get, so it does not twitch with the numbers.
    const float boxW = 330.0f * s, boxH = pad * 2 + lineHeight * float(count);
    beginUi2D(width, height);
    fillRect2D(8 * s, 8 * s, boxW, boxH, 0.04f, 0.05f, 0.07f, 0.96f); // covers the HUD panel beneath
    if (prepareAtlas(fontPixelSize(OVERLAY_TEXT_SIZE))) {
        // New glyphs are uploaded before the batch starts: no texture work inside glBegin.
        for (int i = 0; i < count; ++i)
            for (const char* p = s_Lines[i]; *p;) {
                char ch[5] = {0};
                int n = utf8CharLength(p);
                std::memcpy(ch, p, size_t(n));
                p += n;
                if (ch[0] != ' ') findGlyph(ch, true);
            }
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, s_Atlas.texture);
        glColor4f(0.92f, 0.96f, 0.9f, 1.0f);
        glBegin(GL_QUADS);
        for (int i = 0; i < count; ++i)
            emitOverlayLine(8 * s + pad, 8 * s + pad + lineHeight * float(i) + 13.0f * s, s_Lines[i]);
        glEnd();
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_TEXTURE_2D);
    }
    endUi2D();
}

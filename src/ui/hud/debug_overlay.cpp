// debug_overlay.cpp — the F3 overlay: facts gathered from the game, formatted as short lines
// and drawn a character at a time from a glyph atlas of its own, in one vertex array. Its numbers change
// every frame; drawn this way they never rasterise text again once their characters were seen.
#include "ui/hud/debug_overlay.h"
#include "locale/names.h"

#include "core/app_state.h"
#include "environment/clock_weather.h"
#include "graphics/camera.h"
#include "graphics/world_render.h"
#include "world/effects.h"
#include "mobs/mobs.h"
#include "net/lan_client.h"
#include "net/lan_host.h"
#include "net/lan_link.h"
#include "net/lan_session.h"
#include "player/player.h"
#include "locale/language.h"
#include "text/text.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/widgets.h"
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
    uint64_t lanBytesAtStart; // the LAN byte count when this window began
    float shownLanRate;       // bytes per second of the last whole window
};
FrameWindow s_Frames;

constexpr int OVERLAY_TEXT_SIZE = 14;

// The part of the block plane the window shows, from its corners through the camera.
struct ScreenArea {
    float x0, y0, x1, y1;
};
ScreenArea screenArea() {
    ScreenArea a;
    screenToWorld(0, g_WindowHeight, &a.x0, &a.y0);
    screenToWorld(g_WindowWidth, 0, &a.x1, &a.y1);
    return a;
}
bool insideView(float x, float y, const ScreenArea& a) {
    return x >= a.x0 && x <= a.x1 && y >= a.y0 && y <= a.y1;
}

//-----------------------------------------------------------------------------
// The overlay's picture: every character it has shown is rasterised once into a coverage
// atlas in memory; each frame whose lines changed composes the box from those glyphs on the
// CPU and uploads it as one texture, drawn as one quad. Its numbers change every frame, and
// a software GL driver pays more for a hundred small glyph quads than for this whole job.
//-----------------------------------------------------------------------------

constexpr int ATLAS_SIDE = 512;                  // pixels
constexpr int ATLAS_GLYPHS = 384;                // more distinct characters than the overlay ever shows
constexpr int GLYPH_MAX_SIDE = 96;               // a glyph's rasterised box, margins included
constexpr int BOX_MAX_W = 1024, BOX_MAX_H = 512; // the box at the largest UI scale

struct OverlayGlyph {
    char utf8[5];
    int x, y;          // its box in the atlas
    int width, height; // margins included
    int advance;       // pixels to the next character
};

struct GlyphAtlas {
    PlatformFont* font;
    int pixelSize;
    int ascent;
    int penX, penY, rowHeight;
    int tallest; // the tallest glyph box so far
    int count;
    OverlayGlyph glyphs[ATLAS_GLYPHS];
    int16_t ascii[128]; // 1 + index of an ASCII character's glyph, 0 while it has none
    uint8_t coverage[ATLAS_SIDE * ATLAS_SIDE];
};
GlyphAtlas s_Atlas;

// The composed box and its texture; redrawn only when a line or the size changed.
struct OverlayPicture {
    uint8_t rgba[BOX_MAX_W * BOX_MAX_H * 4];
    char lines[DEBUG_OVERLAY_LINES][DEBUG_OVERLAY_LINE_BYTES];
    int count;
    int width, height;
    uint32_t texture;
    int textureW, textureH;
};
OverlayPicture s_Picture;

// Forgets every glyph.
void emptyAtlas() {
    s_Atlas.count = 0;
    std::memset(s_Atlas.ascii, 0, sizeof s_Atlas.ascii);
    s_Atlas.penX = s_Atlas.penY = s_Atlas.rowHeight = s_Atlas.tallest = 0;
    s_Picture.count = -1; // the picture must be composed again
}

// Makes the atlas ready for text of pixelSize; false when no font can be had.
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
    if (a.count == ATLAS_GLYPHS || a.penY + boxH > ATLAS_SIDE) { // full: start again
        emptyAtlas();
        return nullptr;
    }
    static uint8_t s_Coverage[GLYPH_MAX_SIDE * GLYPH_MAX_SIDE];
    std::memset(s_Coverage, 0, sizeof s_Coverage);
    if (!platformRasterizeText(a.font, utf8, s_Coverage, boxW, boxH, TEXT_MARGIN, TEXT_MARGIN))
        return nullptr;
    for (int row = 0; row < boxH; ++row)
        std::memcpy(&a.coverage[(a.penY + row) * ATLAS_SIDE + a.penX], &s_Coverage[row * boxW], size_t(boxW));
    if (static_cast<unsigned char>(utf8[0]) < 128)
        a.ascii[static_cast<unsigned char>(utf8[0])] = int16_t(a.count + 1);
    OverlayGlyph& g = a.glyphs[a.count++];
    copyUtf8Truncated(g.utf8, sizeof g.utf8, utf8);
    g.x = a.penX;
    g.y = a.penY;
    g.width = boxW;
    g.height = boxH;
    g.advance = w;
    a.penX += boxW;
    a.rowHeight = std::max(a.rowHeight, boxH);
    a.tallest = std::max(a.tallest, boxH);
    return &g;
}

// The character's glyph, rasterised the first time it is asked for.
const OverlayGlyph* findGlyph(const char* utf8) {
    unsigned char first = static_cast<unsigned char>(utf8[0]);
    if (first < 128 && s_Atlas.ascii[first] > 0) return &s_Atlas.glyphs[s_Atlas.ascii[first] - 1];
    for (int i = 0; i < s_Atlas.count; ++i)
        if (std::strcmp(s_Atlas.glyphs[i].utf8, utf8) == 0) return &s_Atlas.glyphs[i];
    return addGlyph(utf8);
}

// The byte length of the UTF-8 character starting at s (1 for a stray byte).
int utf8CharLength(const char* s) {
    unsigned char c = static_cast<unsigned char>(s[0]);
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    for (int i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 1;
    return n;
}

// The box's colours: an opaque dark fill (the HUD panel beneath must not show through), light text.
constexpr uint8_t BOX_RGBA[4] = {10, 13, 18, 255};
constexpr uint8_t TEXT_RGB[3] = {235, 245, 230};

// The picture's rows being composed: [from, to).
struct RowSpan {
    int from, to;
};

// Blends one glyph's coverage into the rows `rows` of the picture with its box's top-left
// corner at (left, top).
void blitGlyph(const OverlayGlyph& g, int left, int top, RowSpan rows) {
    OverlayPicture& p = s_Picture;
    for (int row = 0; row < g.height; ++row) {
        int y = top + row;
        if (y < rows.from || y >= rows.to) continue;
        const uint8_t* cov = &s_Atlas.coverage[(g.y + row) * ATLAS_SIDE + g.x];
        for (int col = 0; col < g.width; ++col) {
            int x = left + col, c = cov[col];
            if (c == 0 || x < 0 || x >= p.width) continue;
            uint8_t* out = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
            for (int k = 0; k < 3; ++k) out[k] = uint8_t((out[k] * (255 - c) + TEXT_RGB[k] * c) / 255);
        }
    }
}

// The top row of a line's glyph boxes whose baseline is at y.
int glyphTop(int y) {
    return y - (s_Atlas.ascent + TEXT_MARGIN);
}

// Lays one line out from its left edge x and baseline y (picture pixels), inside `rows`.
void composeLine(int x, int y, const char* line, RowSpan rows) {
    const int top = glyphTop(y);
    for (const char* p = line; *p;) {
        if (*p == ' ') { // the font engine gives a lone space no width of its own
            x += int(0.3f * float(s_Atlas.pixelSize) + 0.5f);
            ++p;
            continue;
        }
        char ch[5] = {0};
        int n = utf8CharLength(p);
        std::memcpy(ch, p, size_t(n));
        p += n;
        const OverlayGlyph* g = findGlyph(ch);
        if (!g) continue;
        blitGlyph(*g, x - TEXT_MARGIN, top, rows);
        x += g->advance;
    }
}

// Whether the picture already shows these lines at this size.
bool pictureShows(char lines[][DEBUG_OVERLAY_LINE_BYTES], int count, int width, int height) {
    const OverlayPicture& p = s_Picture;
    if (p.count != count || p.width != width || p.height != height) return false;
    for (int i = 0; i < count; ++i)
        if (std::strcmp(p.lines[i], lines[i]) != 0) return false;
    return true;
}

// Line i's left edge and baseline in the picture.
int lineLeft(float scale) {
    return int(6.0f * scale);
}
int lineBaseline(int i, float scale) {
    return int(6.0f * scale + 18.0f * scale * float(i) + 13.0f * scale);
}

// Fills the rows with the box's colour and lays every line out inside them, in order.
void composeRows(char lines[][DEBUG_OVERLAY_LINE_BYTES], int count, float scale, RowSpan rows) {
    OverlayPicture& p = s_Picture;
    for (size_t i = size_t(rows.from) * size_t(p.width); i < size_t(rows.to) * size_t(p.width); ++i)
        std::memcpy(&p.rgba[i * 4], BOX_RGBA, 4);
    const bool whole = rows.from == 0 && rows.to == p.height;
    for (int i = 0; i < count; ++i) {
        int baseline = lineBaseline(i, scale), top = glyphTop(baseline);
        if (whole || (top < rows.to && top + s_Atlas.tallest > rows.from))
            composeLine(lineLeft(scale), baseline, lines[i], rows);
    }
    for (int i = 0; i < count; ++i) std::memcpy(p.lines[i], lines[i], DEBUG_OVERLAY_LINE_BYTES);
}

// Composes the picture and uploads it into the overlay's texture.
void composePicture(char lines[][DEBUG_OVERLAY_LINE_BYTES], int count, int width, int height, float scale) {
    OverlayPicture& p = s_Picture;
    p.width = width;
    p.height = height;
    composeRows(lines, count, scale, {0, height});
    p.count = count;
    if (!p.texture) {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        p.texture = texture;
        p.textureW = p.textureH = 0;
    }
    glBindTexture(GL_TEXTURE_2D, p.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (p.textureW != width || p.textureH != height) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba);
        p.textureW = width;
        p.textureH = height;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Where the picture of the same size and number of lines already shows most of these lines:
// composes again only the rows the changed lines' glyphs reach (every line that reaches into
// them laid out again, in order, so the pixels come out as a whole composition gives them)
// and uploads only those rows. False when it must be composed whole.
bool recomposeChangedLines(char lines[][DEBUG_OVERLAY_LINE_BYTES], int count, int width, int height,
                           float scale) {
    OverlayPicture& p = s_Picture;
    if (p.count != count || p.width != width || p.height != height || !p.texture || p.textureW != width ||
        p.textureH != height)
        return false;
    bool changed[DEBUG_OVERLAY_LINES] = {};
    for (int i = 0; i < count; ++i) {
        changed[i] = std::strcmp(p.lines[i], lines[i]) != 0;
        // Every character of a changed line in the atlas first, so its tallest box is known.
        for (const char* c = lines[i]; changed[i] && *c;) {
            char ch[5] = {0};
            int n = utf8CharLength(c);
            std::memcpy(ch, c, size_t(n));
            c += n;
            if (ch[0] != ' ') findGlyph(ch);
        }
    }
    if (p.count != count) return false; // the atlas filled up and was emptied
    RowSpan rows = {height, 0};
    for (int i = 0; i < count; ++i) {
        if (!changed[i]) continue;
        int top = glyphTop(lineBaseline(i, scale));
        rows.from = std::min(rows.from, std::max(0, top));
        rows.to = std::max(rows.to, std::min(height, top + s_Atlas.tallest));
    }
    if (rows.from >= rows.to) return true;
    composeRows(lines, count, scale, rows);
    glBindTexture(GL_TEXTURE_2D, p.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.from, width, rows.to - rows.from, GL_RGBA, GL_UNSIGNED_BYTE,
                    &p.rgba[size_t(rows.from) * size_t(width) * 4]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

// The ping the overlay shows: a host's average over its joined players, a client's own.
float lanPing() {
    if (isLanClientJoined()) return g_ClientMyId < LAN_MAX_PLAYERS ? g_LanPlayers[g_ClientMyId].pingMs : 0.0f;
    float sum = 0.0f;
    int n = 0;
    for (const LanHostClient& c : g_HostClients)
        if (c.connected && c.welcomed) {
            sum += c.pingMs;
            ++n;
        }
    return n ? sum / float(n) : 0.0f;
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
    uint64_t lanBytes = g_LanBytesSent + g_LanBytesReceived;
    f.shownLanRate = float(double(lanBytes - f.lanBytesAtStart) / double(f.elapsed));
    f.lanBytesAtStart = lanBytes;
    f.elapsed = 0.0f;
    f.frames = 0;
    f.worst = 0.0f;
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
        // The light a cell is drawn with: its brightest channel, full at 1 however many
        // lights add up over it.
        f.cellLight = std::min(1.0f, std::max(light.r, std::max(light.g, light.b)));
    }
    int column = std::clamp(int(std::floor(g_Player.x)), 0, std::max(0, g_CurWorldWidth - 1));
    f.biome = getBiome(column);
    f.zone = depthZoneOf(g_Player.y);
    f.seed = g_Seed;
    f.worldWidth = g_CurWorldWidth;
    float hours = std::fmod(std::max(0.0f, g_WorldTime), 1.0f) * 24.0f;
    f.hour = int(hours);
    f.minute = std::min(59, int((hours - float(f.hour)) * 60.0f));
    f.weather = g_CurrentWeather;
    ScreenArea view = screenArea();
    for (const Mob& m : g_Mobs) f.mobs += m.active && insideView(m.x, m.y, view);
    for (const DroppedItem& d : g_DroppedItems) f.drops += d.active && insideView(d.x, d.y, view);
    for (const Particle& p : g_Particles) f.particles += p.active && insideView(p.x, p.y, view);
    f.lights = getFrameLights().count;
    f.lan = g_HostActive || isLanClientJoined();
    f.lanBytesPerSecond = s_Frames.shownLanRate;
    f.lanPingMs = lanPing();
}

int formatDebugOverlayLines(const DebugOverlayFacts& f, char lines[][DEBUG_OVERLAY_LINE_BYTES]) {
    const size_t n = DEBUG_OVERLAY_LINE_BYTES;
    int i = 0;
    std::snprintf(lines[i++], n, tr("FPS %d  worst %.1f ms"), f.fps, double(f.worstFrameMs));
    std::snprintf(lines[i++], n, tr("Position %.1f, %.1f"), double(f.playerX), double(f.playerY));
    if (f.cellInside)
        std::snprintf(lines[i++], n, tr("Cursor %d, %d  %s  light %.2f"), f.cellX, f.cellY,
                      getBlockName(f.cellBlock), double(f.cellLight));
    else
        std::snprintf(lines[i++], n, tr("Cursor %d, %d  outside the world"), f.cellX, f.cellY);
    std::snprintf(lines[i++], n, tr("Biome %s  zone %s"), getBiomeName(f.biome), getDepthZoneName(f.zone));
    std::snprintf(lines[i++], n, tr("Seed %u  size %d"), f.seed, f.worldWidth);
    std::snprintf(lines[i++], n, tr("Time %02d:%02d  %s"), f.hour, f.minute, getWeatherName(f.weather));
    std::snprintf(lines[i++], n, tr("In view: mobs %d  drops %d  particles %d  lights %d"), f.mobs, f.drops,
                  f.particles, f.lights);
    if (f.lan)
        std::snprintf(lines[i++], n, tr("LAN ping %.0f ms  %.1f KB/s"), double(f.lanPingMs),
                      double(f.lanBytesPerSecond / 1024.0f));
    return i;
}

void releaseDebugOverlay() {
    if (s_Picture.texture) glDeleteTextures(1, &s_Picture.texture);
    if (s_Atlas.font) platformDestroyFont(s_Atlas.font);
    s_Picture.texture = 0;
    s_Picture.count = -1;
    s_Atlas.font = nullptr;
    emptyAtlas();
}

void renderDebugOverlay(int width, int height) {
    if (!g_ShowDebugOverlay) return;
    static DebugOverlayFacts s_Facts;
    static char s_Lines[DEBUG_OVERLAY_LINES][DEBUG_OVERLAY_LINE_BYTES];
    gatherDebugOverlayFacts(&s_Facts);
    int count = formatDebugOverlayLines(s_Facts, s_Lines);
    const float s = g_FontScale;
    // The box is as wide as the widest line can get, so it does not twitch with the numbers.
    const int boxW = std::min(BOX_MAX_W, int(330.0f * s)),
              boxH = std::min(BOX_MAX_H, int(12.0f * s + 18.0f * s * float(count)));
    if (!prepareAtlas(fontPixelSize(OVERLAY_TEXT_SIZE))) return;
    if (!pictureShows(s_Lines, count, boxW, boxH) && !recomposeChangedLines(s_Lines, count, boxW, boxH, s))
        composePicture(s_Lines, count, boxW, boxH, s);
    if (!s_Picture.texture) return;
    const float x = 8.0f * s, y = 8.0f * s;
    beginUi2D(width, height);
    // The picture is opaque everywhere (the text is blended into it on the CPU): nothing
    // under it to blend with.
    GLboolean blendWasOn = glIsEnabled(GL_BLEND);
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, s_Picture.texture);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(x, y);
    glTexCoord2f(1, 0);
    glVertex2f(x + float(boxW), y);
    glTexCoord2f(1, 1);
    glVertex2f(x + float(boxW), y + float(boxH));
    glTexCoord2f(0, 1);
    glVertex2f(x, y + float(boxH));
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    if (blendWasOn) glEnable(GL_BLEND);
    endUi2D();
}

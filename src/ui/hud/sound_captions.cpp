// sound_captions.cpp — the words of every sound, the list of what was heard lately and its
// drawing at the lower right of the HUD.
#include "ui/hud/sound_captions.h"

#include "core/names.h"
#include "core/sound_ids.h"
#include "environment/clock_weather.h"
#include "graphics/draw_2d.h"
#include "locale/language.h"
#include "persistence/settings.h"
#include "text/text.h"
#include "ui/hud/hud.h"

#include <GL/gl.h>

#include <cmath>

SoundCaptionLine g_SoundCaptionLines[SOUND_CAPTION_LINES];

namespace {

// One row per sound the game plays: the nineteen effects in id order, then the rest (their own
// context: a caption's "Click" is a sound, not the settings' hint).
const char* const CAPTION_WORDS[CAPTION_ROW_COUNT] = {
    NC_("sound caption", "Click"),         NC_("sound caption", "Digging"),
    NC_("sound caption", "Block breaks"),  NC_("sound caption", "Block placed"),
    NC_("sound caption", "Footsteps"),     NC_("sound caption", "Jump"),
    NC_("sound caption", "Whoosh"),        NC_("sound caption", "Hit"),
    NC_("sound caption", "Thud"),          NC_("sound caption", "Item picked up"),
    NC_("sound caption", "Chime"),         NC_("sound caption", "Slime squishes"),
    NC_("sound caption", "Zombie groans"), NC_("sound caption", "Bat squeaks"),
    NC_("sound caption", "Bones rattle"),  NC_("sound caption", "Spider hisses"),
    NC_("sound caption", "Sheep bleats"),  NC_("sound caption", "Cow moos"),
    NC_("sound caption", "Pig oinks"),     NC_("sound caption", "Thunder"),
    NC_("sound caption", "Item crafted"),  NC_("sound caption", "Rain"),
    NC_("sound caption", "Arrow hits"),    NC_("sound caption", "Bomb ticks"),
    NC_("sound caption", "Explosion"),     NC_("sound caption", "Creature dies"),
};
static_assert(SOUND_PIG + 1 == CAPTION_THUNDER, "the effects' rows come first, one per sound id");

// The row each cue stands for.
const int CUE_ROWS[SOUND_CUE_COUNT] = {-1, CAPTION_ARROW_HIT, CAPTION_BOMB, CAPTION_EXPLOSION,
                                       CAPTION_CREATURE_DIES};

constexpr float FULL_SECONDS = 2.0f;

uint32_t s_ThunderHeard; // g_ThunderStartCount already captioned

bool captionsOn() {
    return g_SoundCaptionsShown != 0;
}

// Both at the listener, or within two blocks of each other: one source.
bool samePlace(const SoundCaptionLine& line, float x, float y) {
    bool here = std::isnan(x) || std::isnan(y), there = std::isnan(line.x) || std::isnan(line.y);
    if (here || there) return here && there;
    float dx = line.x - x, dy = line.y - y;
    return dx * dx + dy * dy <= 4.0f;
}

// The line to use for a row: the one already showing it, else a free one, else the oldest.
SoundCaptionLine* lineFor(int row) {
    SoundCaptionLine* chosen = nullptr;
    for (SoundCaptionLine& line : g_SoundCaptionLines)
        if (line.active && line.row == row) return &line;
    for (SoundCaptionLine& line : g_SoundCaptionLines) {
        if (!line.active) return &line;
        if (!chosen || line.age > chosen->age) chosen = &line;
    }
    return chosen;
}

void show(int row, int soundId, float x, float y) {
    SoundCaptionLine* line = lineFor(row);
    *line = {1, uint8_t(row), int16_t(soundId), x, y, 0.0f, 1};
}

} // namespace

int soundCaptionRow(int soundId, int cue) {
    if (soundId < 0 || soundId > SOUND_PIG) return -1;
    if (cue > 0 && cue < SOUND_CUE_COUNT) return CUE_ROWS[cue];
    return soundId;
}

const char* soundCaptionWords(int row) {
    return row >= 0 && row < CAPTION_ROW_COUNT ? CAPTION_WORDS[row] : nullptr;
}

void hearSoundCaption(int soundId, int cue, float x, float y) {
    if (!captionsOn()) return;
    int row = soundCaptionRow(soundId, cue);
    if (row < 0) return;
    // The same sound from the same source in this frame is one thing heard: the telling cue
    // (an arrow's hit) names it rather than the sound's own words (a hit).
    for (SoundCaptionLine& line : g_SoundCaptionLines) {
        if (!line.active || !line.fresh || line.soundId != soundId || !samePlace(line, x, y)) continue;
        if (row != soundId)
            line.active = 0;
        else
            return;
    }
    show(row, soundId, x, y);
}

void hearCaptionRow(int row) {
    if (captionsOn() && row >= 0 && row < CAPTION_ROW_COUNT) show(row, -1, NAN, NAN);
}

void updateSoundCaptions(float dt) {
    for (SoundCaptionLine& line : g_SoundCaptionLines) {
        line.fresh = 0;
        if (!line.active) continue;
        line.age += dt;
        if (line.age >= SOUND_CAPTION_SECONDS) line.active = 0;
    }
    if (g_ThunderStartCount != s_ThunderHeard) {
        s_ThunderHeard = g_ThunderStartCount;
        hearCaptionRow(CAPTION_THUNDER);
    }
    if (g_WeatherRainVolume.load(std::memory_order_relaxed) > 0.001f) hearCaptionRow(CAPTION_RAIN);
}

void clearSoundCaptions() {
    for (SoundCaptionLine& line : g_SoundCaptionLines) line = SoundCaptionLine{};
    s_ThunderHeard = g_ThunderStartCount;
}

float soundCaptionAlpha(const SoundCaptionLine& line) {
    if (line.age <= FULL_SECONDS) return 1.0f;
    float left = (SOUND_CAPTION_SECONDS - line.age) / (SOUND_CAPTION_SECONDS - FULL_SECONDS);
    return left > 0.0f ? left : 0.0f;
}

bool soundCaptionOffScreen(const SoundCaptionLine& line, int windowW, int windowH, float* dx, float* dy) {
    if (std::isnan(line.x) || std::isnan(line.y)) return false;
    float sx, sy;
    worldToHudPoint(line.x, line.y, windowW, windowH, &sx, &sy);
    if (sx >= 0.0f && sx <= float(windowW) && sy >= 0.0f && sy <= float(windowH)) return false;
    *dx = sx - 0.5f * float(windowW);
    *dy = sy - 0.5f * float(windowH);
    return true;
}

CaptionBox soundCaptionBox(float s, float W, float H) {
    // Right of the hotbar (536s wide, centred), above its bottom margin.
    float room = (W - 536.0f * s) / 2.0f - 24.0f * s;
    float w = std::fmin(250.0f * s, room);
    return {W - 12.0f * s - w, H - 16.0f * s, w, 26.0f * s};
}

namespace {

// A small triangle at (cx, cy) pointing along (dx, dy).
void drawArrow(float cx, float cy, float dx, float dy, float size, float alpha) {
    float len = std::sqrt(dx * dx + dy * dy);
    if (!(len > 0.0f)) return;
    float ux = dx / len, uy = dy / len, px = -uy, py = ux;
    glColor4f(1.0f, 0.85f, 0.35f, alpha);
    glBegin(GL_TRIANGLES);
    glVertex2f(cx + ux * size, cy + uy * size);
    glVertex2f(cx - ux * size * 0.7f + px * size * 0.7f, cy - uy * size * 0.7f + py * size * 0.7f);
    glVertex2f(cx - ux * size * 0.7f - px * size * 0.7f, cy - uy * size * 0.7f - py * size * 0.7f);
    glEnd();
}

// The lines newest at the bottom.
int linesNewestLast(const SoundCaptionLine* out[SOUND_CAPTION_LINES]) {
    int n = 0;
    for (const SoundCaptionLine& line : g_SoundCaptionLines)
        if (line.active) out[n++] = &line;
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && out[j - 1]->age < out[j]->age; --j) {
            const SoundCaptionLine* t = out[j];
            out[j] = out[j - 1];
            out[j - 1] = t;
        }
    return n;
}

} // namespace

void renderSoundCaptions(int windowW, int windowH, float s) {
    if (!captionsOn()) return;
    const SoundCaptionLine* lines[SOUND_CAPTION_LINES];
    int n = linesNewestLast(lines);
    if (n == 0) return;
    CaptionBox box = soundCaptionBox(s, float(windowW), float(windowH));
    float arrowW = 22.0f * s, pad = 6.0f * s;
    for (int i = 0; i < n; ++i) {
        const SoundCaptionLine& line = *lines[i];
        float a = soundCaptionAlpha(line);
        float y = box.y - float(n - i) * (box.lineH + 3.0f * s);
        fillRect2D(box.x, y, box.w, box.lineH, 0.05f, 0.06f, 0.09f, 0.82f * a);
        float dx, dy;
        if (soundCaptionOffScreen(line, windowW, windowH, &dx, &dy))
            drawArrow(box.x + arrowW / 2.0f, y + box.lineH / 2.0f, dx, dy, 8.0f * s, a);
        float textX = box.x + arrowW, textW = box.w - arrowW - pad;
        beginTextBox(box.x, y, box.w, box.lineH);
        drawTextFitted(textX, y + box.lineH * 0.72f, tr(soundCaptionWords(line.row)), 1.0f, 1.0f, 1.0f, a, 16,
                       0, textW, 11);
        endTextBox();
    }
}

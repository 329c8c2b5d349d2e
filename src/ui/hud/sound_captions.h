// sound_captions.h — the HUD's sound captions (an Audio page setting, off at first): a short
// list at the lower right naming what the game plays, from the sound events, the thunder, the
// rain and the crafting fanfare, each with an arrow toward its source when that lies off
// screen, fading out 3 s after it was last heard.
#pragma once

#include <cstdint>

// One caption's words per sound: rows 0..18 are the sound ids' own, then the sounds outside
// the effects and the cues that say more than the id (core/sound_ids.h).
enum CaptionRow {
    CAPTION_THUNDER = 19,
    CAPTION_FANFARE,
    CAPTION_RAIN,
    CAPTION_ARROW_HIT,
    CAPTION_BOMB,
    CAPTION_EXPLOSION,
    CAPTION_CREATURE_DIES,
    CAPTION_ROW_COUNT
};

constexpr int SOUND_CAPTION_LINES = 5;
constexpr float SOUND_CAPTION_SECONDS = 3.0f; // shown in full for 2 s, then fading for 1 s

// One line of the list.
struct SoundCaptionLine {
    uint8_t active;
    uint8_t row;     // CaptionRow or a sound id
    int16_t soundId; // the sound heard, -1 for the thunder, the rain and the fanfare
    float x, y;      // where it was heard last (world units), NaN at the listener
    float age;       // seconds since it was heard last
    uint8_t fresh;   // heard in this frame (a more telling cue of the same sound replaces it)
};
extern SoundCaptionLine g_SoundCaptionLines[SOUND_CAPTION_LINES];

// The caption row of a sound id with its cue; -1 for an id the game has no sound for.
int soundCaptionRow(int soundId, int cue);
// The English of a row (the catalogue's identifier; tr gives the player's words), or null.
const char* soundCaptionWords(int row);

// A sound event was answered (the drain): captioned while captions are on.
void hearSoundCaption(int soundId, int cue, float x, float y);
// A sound outside the effects: the crafting fanfare.
void hearCaptionRow(int row);
// Once a frame of play: ages the lines, hears a new thunder clap and keeps "Rain" up while
// rain is heard.
void updateSoundCaptions(float dt);
// Forgets every line (a world is left, a test starts).
void clearSoundCaptions();

// How opaque a line is at its age: 1 for 2 s, then down to 0 at 3 s.
float soundCaptionAlpha(const SoundCaptionLine& line);
// Whether the line's source lies outside the W x H window; *dx, *dy then point from the
// window's centre toward it (window pixels, y down).
bool soundCaptionOffScreen(const SoundCaptionLine& line, int windowW, int windowH, float* dx, float* dy);
// The list's box at UI scale s in a W x H window (lower right, clear of the hotbar).
struct CaptionBox {
    float x, y, w, lineH;
};
CaptionBox soundCaptionBox(float s, float W, float H);
// Draws the list (inside the HUD's 2D pass) when captions are on.
void renderSoundCaptions(int windowW, int windowH, float s);

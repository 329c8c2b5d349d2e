// texture_pack.h — texture packs: a player's own 256 x 256 atlas picture, found as
// "texture-packs/<name>/atlas.png" in the data folder (with an optional "preview.png" the
// Video page shows), the active one named by the one line
// of "texture-pack.cfg" (no file, or an empty line: the generated atlas). A pack that cannot
// be used leaves the generated atlas in place and says which file and why, in both languages.
// The generated atlas stays the default and is never written over.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int TEXTURE_PACK_NAME_BYTES = 33; // a folder name of up to 32 bytes
constexpr int MAX_TEXTURE_PACKS = 32;       // the settings cycle through at most this many
constexpr const char* TEXTURE_PACK_CONFIG = "texture-pack.cfg";
constexpr const char* TEXTURE_PACK_FOLDER = "texture-packs";

enum TexturePackResult {
    PACK_GENERATED = 0, // no pack asked for: the generated atlas
    PACK_LOADED,
    PACK_BAD_NAME,    // texture-pack.cfg names something that is not a plain folder name
    PACK_MISSING,     // no atlas.png in that folder
    PACK_NOT_PNG,     // not a PNG, or its data is damaged
    PACK_WRONG_SIZE,  // not 256 x 256
    PACK_WRONG_FORMAT // a colour type no PNG has (every real one is expanded to RGBA)
};

// The pack whose atlas is shown ("" for the generated one).
extern char g_TexturePackName[TEXTURE_PACK_NAME_BYTES];

// Whether name is a plain folder name a pack may have: 1..32 bytes, no path separators, not
// "." or "..", no control characters.
bool isValidTexturePackName(const char* name);
// The name on the first line of texture-pack.cfg, trimmed ("" when there is no file or line).
// False when the line is there but is no valid name (name then holds "").
bool readTexturePackConfig(char name[TEXTURE_PACK_NAME_BYTES]);
// Writes texture-pack.cfg naming the pack ("" chooses the generated atlas). False on failure.
bool writeTexturePackConfig(const char* name);
// Reads a pack's atlas.png into an atlas buffer (ATLAS_BYTES, bottom-up rows as painted).
// *width and *height receive the picture's size when its header could be read.
TexturePackResult loadTexturePackAtlas(const char* name, uint8_t* atlas, int* width, int* height);
// The player's words for a pack that cannot be used: the file and the reason, in the
// current language ("" for PACK_GENERATED and PACK_LOADED).
void describeTexturePackProblem(TexturePackResult result, const char* name, int width, int height, char* out,
                                size_t cap);
// The installed packs (folders of texture-packs/ holding an atlas.png, valid names only),
// sorted by name; returns how many.
int listTexturePacks(char names[MAX_TEXTURE_PACKS][TEXTURE_PACK_NAME_BYTES]);

// The installed pack that follows `current` by name (the first one after ""), or "" (the
// generated atlas) after the last: the settings' cycle.
void nextTexturePackName(const char* current, char next[TEXTURE_PACK_NAME_BYTES]);

// Shows the pack named in texture-pack.cfg (the generated atlas when none is named or it
// cannot be used, with the notice). Needs the atlas texture. Start-up calls it once.
TexturePackResult applyTexturePackFromConfig();
// Chooses a pack from the settings ("" for the generated atlas): shows it at once and keeps
// the choice in texture-pack.cfg. A pack that cannot be used is refused with the notice.
TexturePackResult chooseTexturePack(const char* name);
// Reads the pack texture-pack.cfg names again from its folder (an edited atlas.png or
// preview.png shows at once), as start-up does: the generated atlas when none is named or the
// pack cannot be used, with the notice.
TexturePackResult reloadTexturePack();

// The shown pack's preview.png (up to 512 x 512, any PNG colour type), top row at v = 0, its
// picture spanning u 0..u1 and v 0..v1 of the texture; width 0 when the pack has none.
struct TexturePackPreview {
    uint32_t texture;
    int width, height;
    float u1, v1;
};
const TexturePackPreview& texturePackPreview();

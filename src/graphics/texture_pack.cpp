// texture_pack.cpp — finding, checking and showing texture packs.
#include "graphics/texture_pack.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/events.h"
#include "core/app_state.h"
#include "core/utf8.h"
#include "graphics/atlas.h"
#include "graphics/camera.h"
#include "persistence/save_io.h"
#include "platform/platform.h"
#include "locale/language.h"

// Checks texture packs, puts the chosen atlas into the GL texture and remembers the choice in a
// one-line config file. A name is validated, turned into a path, and its picture is checked,
// decoded and flipped into a static buffer before the texture is touched, so a failed load leaves
// the texture and this name as they were. Start-up goes from the config to the pack; a choice by
// the player goes from the pack to the config. Both share the static pixel buffers, so loads must
// not overlap. An empty name stands for the generated atlas throughout.
char g_TexturePackName[TEXTURE_PACK_NAME_BYTES];

namespace {

constexpr size_t CONFIG_READ_BYTES = 256; // the one line; anything longer is no name anyway
constexpr int PREVIEW_MAX_SIDE = 512;

// Grey, RGB, palette, grey with alpha, RGBA: the five a PNG may be (libpng expands them all).
bool isPngColourType(int type) {
    return type == 0 || type == 2 || type == 3 || type == 4 || type == 6;
}

uint8_t s_PackPixels[ATLAS_BYTES]; // top row first, as the file holds them
uint8_t s_PackAtlas[ATLAS_BYTES];  // bottom-up, as GL takes them

// The shown pack's preview.png: read into the top left corner of a power-of-two texture.
uint8_t s_PreviewFile[PREVIEW_MAX_SIDE * PREVIEW_MAX_SIDE * 4];
uint8_t s_PreviewPadded[PREVIEW_MAX_SIDE * PREVIEW_MAX_SIDE * 4];
TexturePackPreview s_Preview;

bool packPath(const char* name, char* out, size_t cap) {
    int n = std::snprintf(out, cap, "%s/%s/atlas.png", TEXTURE_PACK_FOLDER, name);
    // snprintf returns the length it wanted, so a result equal to cap already means a cut path:
    // with 128 bytes, 127 characters fit and 128 do not.
    return n > 0 && size_t(n) < cap;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Puts an atlas buffer into the atlas texture (made when there is none yet).
void showAtlas(const uint8_t* atlas) {
    g_AtlasTex = uploadNearestTexture(g_AtlasTex, ATLAS_SIZE, ATLAS_SIZE, atlas);
}

int powerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

// Reads the pack's preview.png (at most 512 x 512) into the preview texture; a pack without
// one, or with one that cannot be read, shows none.
void loadPreview(const char* name) {
    s_Preview.width = s_Preview.height = 0;
    char path[128];
    PlatformPngInfo info;
    int n = std::snprintf(path, sizeof path, "%s/%s/preview.png", TEXTURE_PACK_FOLDER, name);
    if (!name[0] || n <= 0 || size_t(n) >= sizeof path || !fileExists(path) ||
        !platformReadPngInfo(path, &info))
        return;
    if (info.width > PREVIEW_MAX_SIDE || info.height > PREVIEW_MAX_SIDE) return;
    if (!platformReadPngRGBA(path, s_PreviewFile, info.width, info.height)) return;
    const int w = powerOfTwoAtLeast(info.width), h = powerOfTwoAtLeast(info.height);
    std::memset(s_PreviewPadded, 0, size_t(w) * size_t(h) * 4);
    for (int row = 0; row < info.height; ++row)
        std::memcpy(s_PreviewPadded + size_t(row) * size_t(w) * 4,
                    s_PreviewFile + size_t(row) * info.width * 4, size_t(info.width) * 4);
    s_Preview.texture = uploadNearestTexture(s_Preview.texture, w, h, s_PreviewPadded);
    s_Preview.width = info.width;
    s_Preview.height = info.height;
    s_Preview.u1 = float(info.width) / float(w);
    s_Preview.v1 = float(info.height) / float(h);
}

void showGeneratedAtlas() {
    GenerateTextureAtlasRGBA(s_PackAtlas);
    showAtlas(s_PackAtlas);
    g_TexturePackName[0] = 0;
    loadPreview("");
}

// The problem goes out as events, the banner and a chat line, which the frame's drain shows.
void reportProblem(TexturePackResult result, const char* name, int width, int height) {
    char text[sizeof(GameEvent::text)];
    describeTexturePackProblem(result, name, width, height, text, sizeof text);
    pushNotificationEvent(text, 1.0f, 0.45f, 0.35f);
    char line[2 * sizeof(GameEvent::text)]; // the event keeps what fits, cut at a character
    std::snprintf(line, sizeof line, "%s %s", text, tr("The built-in textures are shown."));
    pushChatLineEvent(line, 1.0f, 0.45f, 0.35f);
}

} // namespace

// Accepts a single folder name directly under the pack folder. Separators, colons and the two dot
// names are refused because packPath pastes the name into a path unchanged. Null and empty are
// refused too, so callers that allow an empty name test for it first.
bool isValidTexturePackName(const char* name) {
    size_t n = name ? std::strlen(name) : 0;
    if (n == 0 || n >= size_t(TEXTURE_PACK_NAME_BYTES)) return false;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
    }
    return isWellFormedUtf8(name);
}

// False means the line holds an unusable name; a file that can't be read or a blank line returns
// true with an empty name. Only the first line counts, trimmed at both ends, so "  stone \r\n"
// yields "stone".
bool readTexturePackConfig(char name[TEXTURE_PACK_NAME_BYTES]) {
    name[0] = 0;
    uint8_t buf[CONFIG_READ_BYTES];
    size_t size = 0;
    if (!readWholeFile(TEXTURE_PACK_CONFIG, buf, sizeof buf, &size)) return true; // none: generated
    size_t start = 0, end = 0;
    while (end < size && buf[end] != '\n') ++end;
    while (start < end && isBlank(char(buf[start]))) ++start;
    while (end > start && isBlank(char(buf[end - 1]))) --end;
    if (start == end) return true; // an empty line chooses the generated atlas
    char line[CONFIG_READ_BYTES + 1];
    std::memcpy(line, buf + start, end - start);
    line[end - start] = 0;
    // A zero byte inside the line would let the name check see only the part before it, while the
    // copy below uses the full length. Ruling it out first guarantees that the copy fits in name.
    if (std::memchr(line, 0, end - start) || !isValidTexturePackName(line)) return false;
    std::memcpy(name, line, end - start + 1);
    return true;
}

bool writeTexturePackConfig(const char* name) {
    if (name[0] && !isValidTexturePackName(name)) return false;
    // The longest valid name has TEXTURE_PACK_NAME_BYTES - 1 characters, so one extra byte makes
    // room for both the newline and the terminator. An empty name writes a bare newline, which
    // reads back as the generated atlas.
    char line[TEXTURE_PACK_NAME_BYTES + 1];
    int n = std::snprintf(line, sizeof line, "%s\n", name);
    return n > 0 && writeFileDurably(TEXTURE_PACK_CONFIG, reinterpret_cast<const uint8_t*>(line), size_t(n),
                                     false, nullptr);
}

TexturePackResult loadTexturePackAtlas(const char* name, uint8_t* atlas, int* width, int* height) {
    *width = *height = 0;
    if (!isValidTexturePackName(name)) return PACK_BAD_NAME;
    char path[128];
    if (!packPath(name, path, sizeof path) || !fileExists(path)) return PACK_MISSING;
    PlatformPngInfo info;
    if (!platformReadPngInfo(path, &info)) return PACK_NOT_PNG;
    *width = info.width;
    *height = info.height;
    // The size is checked before anything is decoded, so a huge picture costs nothing.
    if (info.width != ATLAS_SIZE || info.height != ATLAS_SIZE) return PACK_WRONG_SIZE;
    if (!isPngColourType(info.colourType)) return PACK_WRONG_FORMAT;
    if (!platformReadPngRGBA(path, s_PackPixels, ATLAS_SIZE, ATLAS_SIZE)) return PACK_NOT_PNG;
    // A picture starts at its top row; the atlas in memory at its bottom one.
    const int rowBytes = ATLAS_SIZE * 4;
    for (int row = 0; row < ATLAS_SIZE; ++row)
        std::memcpy(atlas + row * rowBytes, s_PackPixels + (ATLAS_SIZE - 1 - row) * rowBytes, rowBytes);
    return PACK_LOADED;
}

void describeTexturePackProblem(TexturePackResult result, const char* name, int width, int height, char* out,
                                size_t cap) {
    out[0] = 0;
    if (result == PACK_GENERATED || result == PACK_LOADED) return;
    if (result == PACK_BAD_NAME) {
        std::snprintf(out, cap, "%s",
                      tr("Texture pack not used: texture-pack.cfg does not name a pack folder."));
        return;
    }
    char path[128];
    if (!packPath(name, path, sizeof path)) path[0] = 0;
    char reason[96];
    switch (result) {
        case PACK_MISSING: std::snprintf(reason, sizeof reason, "%s", tr("is missing")); break;
        case PACK_WRONG_SIZE:
            std::snprintf(reason, sizeof reason, tr("is %dx%d, not 256x256"), width, height);
            break;
        case PACK_WRONG_FORMAT:
            std::snprintf(reason, sizeof reason, "%s", tr("is not 8-bit RGB or RGBA"));
            break;
        default: std::snprintf(reason, sizeof reason, "%s", tr("is not a PNG or is damaged")); break;
    }
    std::snprintf(out, cap, tr("Texture pack not used: %s %s."), path, reason);
}

int listTexturePacks(char names[MAX_TEXTURE_PACKS][TEXTURE_PACK_NAME_BYTES]) {
    int count = 0;
    std::error_code error;
    // The error_code overloads report failure without throwing, so a missing pack folder ends the
    // loop at once and gives a count of 0.
    for (std::filesystem::directory_iterator it(TEXTURE_PACK_FOLDER, error), end; !error && it != end;
         it.increment(error)) {
        std::string name = it->path().filename().string();
        char path[128];
        if (!it->is_directory(error) || !isValidTexturePackName(name.c_str()) ||
            !packPath(name.c_str(), path, sizeof path) || !fileExists(path))
            continue;
        if (count == MAX_TEXTURE_PACKS) break;
        copyUtf8Truncated(names[count++], TEXTURE_PACK_NAME_BYTES, name.c_str());
    }
    // Sorts the fixed-size rows by byte value, the same strcmp order that nextTexturePackName
    // relies on to find the first greater name.
    std::qsort(names, size_t(count), sizeof names[0], [](const void* a, const void* b) {
        return std::strcmp(static_cast<const char*>(a), static_cast<const char*>(b));
    });
    return count;
}

// Steps through the sorted packs and wraps by way of the empty name: with packs "a" and "b", the
// sequence is empty, "a", "b", empty. Since it looks for the first name greater than current, it
// still moves on when current's folder has gone.
void nextTexturePackName(const char* current, char next[TEXTURE_PACK_NAME_BYTES]) {
    static char s_Names[MAX_TEXTURE_PACKS][TEXTURE_PACK_NAME_BYTES];
    int count = listTexturePacks(s_Names);
    next[0] = 0;
    for (int i = 0; i < count; ++i) {
        if (current[0] && std::strcmp(s_Names[i], current) <= 0) continue;
        std::memcpy(next, s_Names[i], TEXTURE_PACK_NAME_BYTES);
        return;
    }
}

namespace {

// Loads a pack and shows it; a pack that cannot be used is reported and changes nothing.
TexturePackResult showPack(const char* name) {
    int width, height;
    TexturePackResult result = loadTexturePackAtlas(name, s_PackAtlas, &width, &height);
    if (result != PACK_LOADED) {
        reportProblem(result, name, width, height);
        return result;
    }
    showAtlas(s_PackAtlas);
    copyUtf8Truncated(g_TexturePackName, sizeof g_TexturePackName, name);
    loadPreview(name);
    return PACK_LOADED;
}

} // namespace

// Expects the generated atlas to have been uploaded already, since an empty config returns without
// touching the texture.
TexturePackResult applyTexturePackFromConfig() {
    char name[TEXTURE_PACK_NAME_BYTES];
    if (!readTexturePackConfig(name)) {
        reportProblem(PACK_BAD_NAME, "", 0, 0);
        return PACK_BAD_NAME;
    }
    if (!name[0]) return PACK_GENERATED; // the generated atlas is already up
    return showPack(name);
}

TexturePackResult chooseTexturePack(const char* name) {
    if (!name || !name[0]) {
        showGeneratedAtlas();
        writeTexturePackConfig("");
        return PACK_GENERATED;
    }
    TexturePackResult result = showPack(name);
    // The name is saved only once the pack has loaded, so a pack that fails leaves the previous
    // config line in place.
    if (result == PACK_LOADED) writeTexturePackConfig(name);
    return result;
}

TexturePackResult reloadTexturePack() {
    // As at start-up: the generated atlas first, then the pack texture-pack.cfg names.
    showGeneratedAtlas();
    return applyTexturePackFromConfig();
}

const TexturePackPreview& texturePackPreview() {
    return s_Preview;
}

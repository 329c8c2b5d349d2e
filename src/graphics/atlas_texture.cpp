// atlas_texture.cpp — the painted atlas as one GL texture, and the nearest-filtered uploads
// the other painted pictures share.
#include "graphics/atlas.h"

#include <GL/gl.h>

#include <cstdlib>

#include "core/app_state.h"
#include "graphics/camera.h"

// Paints the atlas into a temporary buffer, uploads it through the shared nearest-filtered path
// and keeps its name in g_AtlasTex, where 0 makes bindAtlasTexture turn texturing off.
void uploadTextureAtlasWith(void* (*allocate)(size_t)) {
    g_AtlasTex = 0;
    uint8_t* pixels = static_cast<uint8_t*>(allocate(ATLAS_BYTES));
    if (!pixels) return; // no atlas: every drawer falls back to untextured faces
    GenerateTextureAtlasRGBA(pixels);
    g_AtlasTex = uploadNearestTexture(0, ATLAS_SIZE, ATLAS_SIZE, pixels);
    // glTexImage2D has already copied the pixels; std::free requires allocate to return
    // malloc-compatible memory.
    std::free(pixels);
}

uint32_t uploadNearestTexture(uint32_t texture, int width, int height, const uint8_t* rgba) {
    GLuint tex = texture;
    if (!tex) glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // The default minifying filter needs mipmaps; with only level 0 uploaded, the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    // RGBA rows are multiples of 4 bytes, so no width needs padding: 3 pixels take 12 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D, 0);
    return tex;
}

void uploadTextureAtlas() {
    uploadTextureAtlasWith(std::malloc);
}

bool bindAtlasTexture() {
    if (g_AtlasTex == 0) {
        glDisable(GL_TEXTURE_2D);
        return false;
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, g_AtlasTex);
    return true;
}

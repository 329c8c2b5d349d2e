// texture_pack_test.cpp — texture packs in a real hidden window: a pack with one changed
// tile shows it on the world's blocks (pixels read back), every kind of bad pack falls back
// to the generated atlas with a notice naming the file and the reason, and the choice from
// the settings is kept in texture-pack.cfg.
#include "drained.h"
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/app_state.h"
#include "environment/clock_weather.h"
#include "frame_capture.h"
#include "graphics/atlas.h"
#include "graphics/camera.h"
#include "graphics/texture_pack.h"
#include "graphics/world_render.h"
#include "platform/platform.h"
#include "player/player.h"
#include "ui/hud/chat.h"
#include "core/language.h"
#include "ui/menus/menu_flow.h"
#include "ui/widgets/notification.h"
#include "ui/menus/settings_dialog.h"
#include "ui/widgets/widgets.h"
#include "world/blocks.h"
#include "world/upkeep.h"

namespace {

// The window, the GL viewport and the camera's window size are all set from this pair, so the
// pixel read back in the middle is (160, 90).
constexpr int kW = 320, kH = 180;
// Red and blue stand far above green, so the tile can still be told from grey stone after daylight
// has scaled its colours.
constexpr uint8_t PINK[3] = {250, 20, 200};

// The generated atlas as a person sees it (top row first), as quarrion-map --atlas writes it.
std::vector<uint8_t> exportedAtlas() {
    // Rows are copied in reverse: row 0 of the picture comes from row 255 of the atlas and row 255
    // from row 0. Pixels within a row keep their order.
    std::vector<uint8_t> atlas(ATLAS_BYTES), picture(ATLAS_BYTES);
    GenerateTextureAtlasRGBA(atlas.data());
    const int row = ATLAS_SIZE * 4;
    for (int y = 0; y < ATLAS_SIZE; ++y)
        std::memcpy(picture.data() + y * row, atlas.data() + (ATLAS_SIZE - 1 - y) * row, row);
    return picture;
}

// Paints tile t of a top-row-first picture one colour.
void paintTile(std::vector<uint8_t>& picture, int tile, const uint8_t rgb[3]) {
    // Tiles lie 16 to a row and are 16 pixels square, counted from the top left. Tile 18, for
    // example, starts at left 32, top 16.
    const int left = (tile % 16) * 16, top = (tile / 16) * 16;
    for (int y = top; y < top + 16; ++y)
        for (int x = left; x < left + 16; ++x) {
            // The row offset counts pixels and is multiplied by 4 last, for the RGBA bytes.
            uint8_t* p = picture.data() + (size_t(y) * ATLAS_SIZE + x) * 4;
            p[0] = rgb[0], p[1] = rgb[1], p[2] = rgb[2], p[3] = 255;
        }
}

// A PNG of any layout libpng writes, every row byte `fill`; a palette holds black and pink,
// and with `transparency` its pink is half see-through (a tRNS chunk).
void writeFilledPng(const std::string& path, int width, int height, int colourType, int bitDepth,
                    uint8_t fill, bool transparency = false) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // A fatal assertion returns from this helper alone, which is why it has to be void; the
    // calling test carries on after it.
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, bitDepth, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[2] = {{0, 0, 0}, {PINK[0], PINK[1], PINK[2]}};
    // One entry for each palette colour: black stays opaque and pink gets 128.
    png_byte alpha[2] = {255, 128};
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 2);
    // libpng wants the palette before its transparency, and both before png_write_info, which
    // writes them out ahead of the pixel rows.
    if (transparency) png_set_tRNS(png, info, alpha, 2, nullptr);
    png_write_info(png, info);
    // Eight bytes a pixel is the widest layout, 16-bit RGBA. Narrower layouts take just the start
    // of the row, so one buffer serves them all.
    std::vector<uint8_t> row(size_t(width) * 8, fill);
    for (int y = 0; y < height; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the file, which callers need because they load it straight afterwards.
    std::fclose(file);
}

std::vector<uint8_t> readBytes(const std::string& path) {
    // A file that cannot be opened gives an empty vector, so a comparison with expected bytes
    // fails instead of crashing.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The old content is dropped whole, so a shorter text leaves no tail of the earlier file. The
    // folder must already exist, as a stream does not create one.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
void writeText(const std::string& path, const std::string& text) {
    // The characters go out as they are: no line end is added and a \r\n in the text is not
    // translated.
    writeBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// The window and its atlas texture are shared by the whole suite, while each test gets its own
// temporary folder as working directory. Pack and config paths are relative, so that folder is all
// a test can read packs from or leave files in.
class TexturePackTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        s_Window = platformCreateWindow("texture pack test", kW, kH, 320, 180, true);
        // Uploading needs the GL context, so it waits for the window; the tests then replace or
        // compare what this texture holds.
        if (s_Window) uploadTextureAtlas();
    }
    static void TearDownTestSuite() {
        if (s_Window) platformDestroyWindow();
    }
    void SetUp() override {
        // After a fatal failure in SetUp gtest skips the test body, so no test goes on to draw
        // without a window.
        ASSERT_TRUE(s_Window);
        // This is a writable array, not a pointer to a literal, because mkdtemp puts the real name
        // over the X characters.
        char pattern[] = "/tmp/quarrion-packs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        // The old working directory is kept so that TearDown can leave the temporary folder before
        // deleting it.
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        // Language 1 gives the English texts that the tests compare with; 0 gives the Chinese
        // ones.
        g_CurrentLanguage = 1;
        g_NotificationText[0] = 0;
        clearChatLog();
        chooseTexturePack(""); // every test starts from the generated atlas
        // Choosing a pack, even the empty name, writes the config file, so it is removed after
        // that call and the test starts with none.
        std::filesystem::remove(TEXTURE_PACK_CONFIG);
    }
    void TearDown() override {
        // This runs while the temporary folder is still the working directory, so the config file
        // it writes lands there and is deleted with the rest.
        chooseTexturePack("");
        g_CurrentLanguage = 0;
        std::filesystem::current_path(previous_);
        std::error_code error;
        // The error_code form reports a failed removal through its argument instead of throwing
        // out of TearDown.
        std::filesystem::remove_all(folder_, error);
    }
    static std::string install(const char* name, const std::vector<uint8_t>& picture) {
        // Installing under a name already used is allowed and overwrites atlas.png, which the
        // reload test relies on to edit a pack.
        std::filesystem::create_directories(std::string("texture-packs/") + name);
        std::string path = std::string("texture-packs/") + name + "/atlas.png";
        // EXPECT is used since a fatal assertion cannot return from a function that has a result.
        EXPECT_TRUE(platformWritePngRGBA(path.c_str(), picture.data(), ATLAS_SIZE, ATLAS_SIZE));
        return path;
    }
    // The atlas texture as GL holds it (bottom-up rows).
    static std::vector<uint8_t> atlasTexture() { return readTextureRGBA(g_AtlasTex, ATLAS_BYTES); }
    static std::vector<uint8_t> generatedAtlas() {
        std::vector<uint8_t> atlas(ATLAS_BYTES);
        // The rows are left in the generator's own order, the same as the texture's, so the two
        // can be compared byte for byte without a flip.
        GenerateTextureAtlasRGBA(atlas.data());
        return atlas;
    }
    // A wall of stone at noon, the camera straight at it; the pixel at the window's centre.
    static void centreOfAStoneWall(uint8_t rgb[3]) {
        // Blocks, walls and the extinguished-light marks are cleared first, so what an earlier
        // call or test left behind cannot change the pixel.
        std::memset(g_World, 0, sizeof g_World);
        std::memset(g_WallWorld, 0, sizeof g_WallWorld);
        std::memset(g_LightExtinguished, 0, sizeof g_LightExtinguished);
        g_CurWorldWidth = 256;
        for (int x = 0; x < MAX_WORLD_WIDTH; ++x) g_SurfaceHeight[x] = 40; // open sky over the wall: daylight
        // The wall covers 41 by 41 blocks, and the camera at (100.5, 70.5) looks at its middle
        // one, (100, 70). The centre pixel is therefore 20 blocks from any edge.
        for (int x = 80; x <= 120; ++x)
            for (int y = 50; y <= 90; ++y) g_World[worldIndex(x, y)] = BLOCK_STONE;
        g_WindowWidth = kW;
        g_WindowHeight = kH;
        g_ViewZoomPreset = 1;
        g_ScreenShakeTimer = 0.0f;
        g_Player = Player{};
        // The player stands 60 blocks left of the wall, where it cannot cover the pixel being
        // read.
        g_Player.x = 20.0f;
        g_Player.y = 120.0f;
        g_CamX = 100.5f;
        g_CamY = 70.5f;
        g_WorldTime = 0.5f;
        glViewport(0, 0, kW, kH);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The camera has to be applied before the passes are drawn, and after the window size,
        // zoom and position above are set.
        applyWorldCamera();
        renderWorldPasses(gatherWorldRenderInputs());
        glFinish();
        uint8_t rgba[4];
        // Reading happens before any buffer swap, so the pixel belongs to the frame just drawn. It
        // is read as four bytes and the alpha is then dropped.
        glReadPixels(kW / 2, kH / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        std::memcpy(rgb, rgba, 3);
    }
    static bool s_Window;
    std::filesystem::path folder_, previous_;
};
bool TexturePackTest::s_Window = false;

TEST_F(TexturePackTest, APackWithOneChangedTileShowsItInTheWorld) {
    uint8_t before[3];
    centreOfAStoneWall(before);
    // A sum above 90 shows that the wall was drawn and lit, so the colour comparison further down
    // does not rest on a black frame.
    EXPECT_GT(before[0] + before[1] + before[2], 90) << "a lit wall";
    EXPECT_LT(std::abs(before[0] - before[2]), 40) << "generated stone is grey";
    auto picture = exportedAtlas();
    // The block number doubles as the tile number here: stone's picture is the tile with the index
    // BLOCK_STONE.
    paintTile(picture, BLOCK_STONE, PINK);
    install("pink stone", picture);
    // The spaces and the \r around the name have to be trimmed, while the space inside it must be
    // kept.
    writeText(TEXTURE_PACK_CONFIG, "  pink stone \r\n");

    EXPECT_EQ(applyTexturePackFromConfig(), PACK_LOADED);
    EXPECT_STREQ(g_TexturePackName, "pink stone");
    EXPECT_STREQ(drainedBanner(), "") << "a pack that loads needs no word";
    uint8_t after[3];
    centreOfAStoneWall(after);
    // Unshaded pink passes with 250 against 3 * 20 + 20 = 80. A grey pixel such as 150, 150, 150
    // would need to exceed 470, so plain stone can never pass.
    EXPECT_GT(after[0], 3 * after[1] + 20) << int(after[0]) << "," << int(after[1]) << "," << int(after[2]);
    EXPECT_GT(after[2], 3 * after[1] + 20);
    // Every other tile is the generated one, byte for byte (opaque and translucent alike).
    auto shown = atlasTexture(), generated = generatedAtlas();
    int differing = 0;
    // The step is one pixel, so a pixel counts once however many of its channels differ. The total
    // must be exactly one tile, 256 pixels.
    for (int i = 0; i < ATLAS_BYTES; i += 4) differing += std::memcmp(&shown[i], &generated[i], 4) != 0;
    EXPECT_EQ(differing, 16 * 16);
}

TEST_F(TexturePackTest, AnRgbPackLoadsOpaque) {
    auto picture = exportedAtlas();
    std::vector<uint8_t> rgb;
    // Three bytes of every four are kept, so the file carries no alpha and the loader has to
    // supply it.
    for (size_t i = 0; i < picture.size(); i += 4) rgb.insert(rgb.end(), &picture[i], &picture[i] + 3);
    std::filesystem::create_directories("texture-packs/flat");
    std::FILE* file = std::fopen("texture-packs/flat/atlas.png", "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    // The picture is also interlaced, so this pack covers Adam7 reading as well as the missing
    // alpha.
    png_set_IHDR(png, info, 256, 256, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_ADAM7,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_bytep> rows(256);
    // The pointers lead into rgb, which must stay unchanged until the image is written.
    // Interlacing passes over the rows several times, hence png_write_image with all of them at
    // once.
    for (int y = 0; y < 256; ++y) rows[y] = rgb.data() + size_t(y) * 256 * 3;
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);

    EXPECT_EQ(chooseTexturePack("flat"), PACK_LOADED);
    auto shown = atlasTexture(), generated = generatedAtlas();
    for (int i = 0; i < ATLAS_BYTES; i += 4) {
        // Alpha must be 255 even where the generated tile is translucent. The assertions are fatal
        // so that a wrong atlas stops at its first pixel instead of reporting up to 65536 of them.
        ASSERT_EQ(shown[i + 3], 255) << "pixel " << i / 4;
        ASSERT_EQ(std::memcmp(&shown[i], &generated[i], 3), 0) << "pixel " << i / 4;
    }
    EXPECT_EQ(readBytes(TEXTURE_PACK_CONFIG), (std::vector<uint8_t>{'f', 'l', 'a', 't', '\n'}));
}

TEST_F(TexturePackTest, BadPacksFallBackToTheGeneratedAtlasWithANotice) {
    const auto generated = generatedAtlas();
    const std::string good = install("good", exportedAtlas());
    // The bytes of a valid file are kept so that the "cut" case can write half of them.
    const auto goodBytes = readBytes(good);
    std::vector<uint8_t> small(128 * 128 * 4, 200);
    struct Case {
        const char* config;
        TexturePackResult result;
        const char* notice;
        // The lambdas capture nothing, so they convert to plain function pointers and get their
        // data as arguments. A null entry means that the case needs no files.
        void (*make)(const std::vector<uint8_t>& goodBytes, const std::vector<uint8_t>& small);
    } cases[] = {
        {"nowhere", PACK_MISSING, "Texture pack not used: texture-packs/nowhere/atlas.png is missing.",
         nullptr},
        {"text", PACK_NOT_PNG,
         "Texture pack not used: texture-packs/text/atlas.png is not a PNG or is damaged.",
         [](const std::vector<uint8_t>&, const std::vector<uint8_t>&) {
             std::filesystem::create_directories("texture-packs/text");
             writeText("texture-packs/text/atlas.png", "this is not a picture");
         }},
        {"cut", PACK_NOT_PNG,
         "Texture pack not used: texture-packs/cut/atlas.png is not a PNG or is damaged.",
         [](const std::vector<uint8_t>& goodBytes, const std::vector<uint8_t>&) {
             // Half of a good file still has a valid signature and header, so the damage only
             // appears while the pixels are decoded. The "text" case fails at the signature
             // already.
             std::filesystem::create_directories("texture-packs/cut");
             writeBytes("texture-packs/cut/atlas.png",
                        std::vector<uint8_t>(goodBytes.begin(), goodBytes.begin() + goodBytes.size() / 2));
         }},
        {"small", PACK_WRONG_SIZE,
         "Texture pack not used: texture-packs/small/atlas.png is 128x128, not 256x256.",
         [](const std::vector<uint8_t>&, const std::vector<uint8_t>& small) {
             // This one is a sound PNG, so nothing but its size can be the reason for refusing it.
             std::filesystem::create_directories("texture-packs/small");
             platformWritePngRGBA("texture-packs/small/atlas.png", small.data(), 128, 128);
         }},
        {"../good", PACK_BAD_NAME, "Texture pack not used: texture-pack.cfg does not name a pack folder.",
         nullptr},
        {"texture-packs/good", PACK_BAD_NAME,
         "Texture pack not used: texture-pack.cfg does not name a pack folder.", nullptr},
        {"a-name-that-is-far-too-long-for-a-pack", PACK_BAD_NAME,
         "Texture pack not used: texture-pack.cfg does not name a pack folder.", nullptr},
    };
    // The last three cases are refused for the name itself, before any picture matters:
    // "texture-packs/good" leads to a real pack from the working directory and still counts as a
    // bad name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        if (c.make) c.make(goodBytes, small);
        chooseTexturePack("good"); // a pack showing before, so the fallback must undo it
        drainGameEvents();         // the round before has had its frame
        g_NotificationText[0] = 0;
        // The log is emptied after the switch to "good", so the count of one below belongs to this
        // round's fallback.
        clearChatLog();
        writeText(TEXTURE_PACK_CONFIG, std::string(c.config) + "\n");
        // Start-up order: the generated atlas is up first, then the configured pack is tried.
        chooseTexturePack("");
        // Choosing the empty name has just overwritten the config file, so the case's name is
        // written again; without this the generated atlas would be applied and no notice given.
        writeText(TEXTURE_PACK_CONFIG, std::string(c.config) + "\n");
        EXPECT_EQ(applyTexturePackFromConfig(), c.result);
        EXPECT_STREQ(drainedBanner(), c.notice);
        // This is fatal because the next check reads message 0.
        ASSERT_EQ(g_ChatMessageCount, 1);
        EXPECT_EQ(std::string(g_ChatMessages[0].text),
                  std::string(c.notice) + " The built-in textures are shown.");
        EXPECT_EQ(atlasTexture(), generated) << "the generated atlas is shown";
        EXPECT_STREQ(g_TexturePackName, "");
        // Chosen from the settings instead: refused the same way, the choice not kept.
        if (c.result != PACK_BAD_NAME) {
            // Here the name comes in as an argument, not from the config file, and must give the
            // same result with the generated atlas still showing.
            EXPECT_EQ(chooseTexturePack(c.config), c.result);
            EXPECT_EQ(atlasTexture(), generated);
        }
    }
    g_CurrentLanguage = 0;
    // The "small" pack is still in the temporary folder from the loop above, so only the language
    // differs from its earlier round.
    writeText(TEXTURE_PACK_CONFIG, "small\n");
    applyTexturePackFromConfig();
    EXPECT_STREQ(drainedBanner(),
                 "未使用材质包：texture-packs/small/atlas.png 尺寸为 128x128，应为 256x256。");
}

// "Save it as an 8-bit PNG": a paint program may write a palette or grey picture, and every
// PNG colour type and depth is expanded to the atlas's RGBA.
TEST_F(TexturePackTest, PaletteGreyAndDeepPicturesAreExpandedToRgba) {
    struct Case {
        const char* name;
        int colourType, bitDepth;
        // Each byte of a row has this value. In a 1-bit picture the leftmost pixel is the highest
        // bit, so 0x01 makes columns 0 to 6 black and column 7 pink. At 16 bits a channel is
        // 0x9090, which becomes 0x90.
        uint8_t fill;
        bool transparency;
        int column;      // a pixel of the top row
        uint8_t rgba[4]; // what it becomes
    } cases[] = {
        {"palette 8-bit", PNG_COLOR_TYPE_PALETTE, 8, 1, false, 0, {PINK[0], PINK[1], PINK[2], 255}},
        {"palette with alpha", PNG_COLOR_TYPE_PALETTE, 8, 1, true, 5, {PINK[0], PINK[1], PINK[2], 128}},
        {"palette 1-bit, a black pixel", PNG_COLOR_TYPE_PALETTE, 1, 0x01, false, 0, {0, 0, 0, 255}},
        {"palette 1-bit, a pink pixel",
         PNG_COLOR_TYPE_PALETTE,
         1,
         0x01,
         false,
         7,
         {PINK[0], PINK[1], PINK[2], 255}},
        {"grey 8-bit", PNG_COLOR_TYPE_GRAY, 8, 0x80, false, 3, {128, 128, 128, 255}},
        {"grey 1-bit", PNG_COLOR_TYPE_GRAY, 1, 0xFF, false, 9, {255, 255, 255, 255}},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, 0x40, false, 2, {64, 64, 64, 64}},
        {"RGBA 16-bit", PNG_COLOR_TYPE_RGBA, 16, 0x90, false, 4, {0x90, 0x90, 0x90, 0x90}},
    };
    std::vector<uint8_t> atlas(ATLAS_BYTES);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories("texture-packs/odd");
        // Each case overwrites the same pack, so the loader has to read the file afresh every
        // time.
        writeFilledPng("texture-packs/odd/atlas.png", 256, 256, c.colourType, c.bitDepth, c.fill,
                       c.transparency);
        int width, height;
        ASSERT_EQ(loadTexturePackAtlas("odd", atlas.data(), &width, &height), PACK_LOADED);
        // The loaded atlas is bottom-up, so the picture's top row is the last one in memory. For
        // column 7 the offset is (255 * 256 + 7) * 4 = 261148.
        const uint8_t* top = atlas.data() + (size_t(ATLAS_SIZE - 1) * ATLAS_SIZE + c.column) * 4;
        EXPECT_EQ(std::vector<uint8_t>(top, top + 4), std::vector<uint8_t>(c.rgba, c.rgba + 4));
        // The first call only fills a buffer; this one takes the same file through the full choice
        // of a pack.
        EXPECT_EQ(chooseTexturePack("odd"), PACK_LOADED);
    }
    // The size is still the size: a palette picture of 128 x 128 is refused as such.
    writeFilledPng("texture-packs/odd/atlas.png", 128, 128, PNG_COLOR_TYPE_PALETTE, 8, 1);
    EXPECT_EQ(chooseTexturePack("odd"), PACK_WRONG_SIZE);
    EXPECT_STREQ(drainedBanner(),
                 "Texture pack not used: texture-packs/odd/atlas.png is 128x128, not 256x256.");
}

// Reload reads the pack again from its folder, as start-up does: an edited atlas shows at
// once; a pack broken meanwhile falls back to the generated atlas with its notice.
TEST_F(TexturePackTest, ReloadShowsTheEditedPackOrFallsBack) {
    auto picture = exportedAtlas();
    install("work", picture);
    ASSERT_EQ(chooseTexturePack("work"), PACK_LOADED);
    drainedBanner();
    const auto before = atlasTexture();
    paintTile(picture, BLOCK_STONE, PINK);
    // The file changes on disk while the pack is in use, and the texture must stay as it was until
    // the reload.
    install("work", picture);
    EXPECT_EQ(atlasTexture(), before) << "nothing changes until the player asks";
    EXPECT_EQ(reloadTexturePack(), PACK_LOADED);
    EXPECT_STREQ(g_TexturePackName, "work");
    auto shown = atlasTexture();
    // This is the top pixel row of stone's tile, counted from the bottom as the texture stores it.
    // For a tile 18 it would be left 32 and row 255 - 16 = 239.
    const int left = (BLOCK_STONE % 16) * 16, bottomUpRow = ATLAS_SIZE - 1 - (BLOCK_STONE / 16) * 16;
    const uint8_t* p = shown.data() + (size_t(bottomUpRow) * ATLAS_SIZE + left) * 4;
    EXPECT_EQ(std::vector<uint8_t>(p, p + 3), std::vector<uint8_t>(PINK, PINK + 3));

    // The folder and the file still exist, so the reload fails on the content and not on a missing
    // pack.
    writeText("texture-packs/work/atlas.png", "scribbled over");
    EXPECT_EQ(reloadTexturePack(), PACK_NOT_PNG);
    EXPECT_STREQ(drainedBanner(),
                 "Texture pack not used: texture-packs/work/atlas.png is not a PNG or is damaged.");
    EXPECT_EQ(atlasTexture(), generatedAtlas());
    EXPECT_STREQ(g_TexturePackName, "");
}

// A pack's preview.png (any colour type, up to 512 x 512) is read with the pack, padded into
// a power-of-two texture; a pack without one, or with one too large or broken, has none.
TEST_F(TexturePackTest, APreviewIsReadWithItsPack) {
    install("shown", exportedAtlas());
    install("plain", exportedAtlas());
    install("huge", exportedAtlas());
    install("broken", exportedAtlas());
    writeFilledPng("texture-packs/shown/preview.png", 100, 60, PNG_COLOR_TYPE_PALETTE, 8, 1);
    // Only the width is over the limit of 512, so one side too large is enough to lose the
    // preview. The pack itself still loads.
    writeFilledPng("texture-packs/huge/preview.png", 600, 40, PNG_COLOR_TYPE_GRAY, 8, 1);
    writeText("texture-packs/broken/preview.png", "no picture");

    ASSERT_EQ(chooseTexturePack("shown"), PACK_LOADED);
    const TexturePackPreview& preview = texturePackPreview();
    EXPECT_EQ(preview.width, 100);
    EXPECT_EQ(preview.height, 60);
    // 100 is padded to 128 and 60 to 64, so the picture ends at u = 0.78125 and v = 0.9375.
    // Drawing beyond these would show the padding.
    EXPECT_FLOAT_EQ(preview.u1, 100.0f / 128.0f);
    EXPECT_FLOAT_EQ(preview.v1, 60.0f / 64.0f);
    auto texels = readTextureRGBA(preview.texture, 128 * 64 * 4);
    EXPECT_EQ(std::vector<uint8_t>(texels.begin(), texels.begin() + 4),
              (std::vector<uint8_t>{PINK[0], PINK[1], PINK[2], 255}));
    // The picture fills the first 100 columns and 60 rows of the 128-wide texture, so its last
    // pixel is column 99 of row 59 and the padding begins one texel further on.
    EXPECT_EQ(texels[(59 * 128 + 99) * 4 + 3], 255) << "the picture's last pixel";
    EXPECT_EQ(texels[(59 * 128 + 100) * 4 + 3], 0) << "the padding is clear";

    for (const char* name : {"plain", "huge", "broken", ""}) {
        SCOPED_TRACE(name);
        // A pack with a preview is chosen before each name, so a width of 0 proves that the old
        // preview was dropped.
        ASSERT_EQ(chooseTexturePack("shown"), PACK_LOADED);
        chooseTexturePack(name);
        EXPECT_EQ(texturePackPreview().width, 0);
    }
    // The Video page puts it beside its panel, clear of it and inside the window, at every size.
    for (int w : {960, 1280, 1920, 2560}) {
        const int h = w * 9 / 16;
        MenuRect r, panel = settingsPanelRect(w, h);
        ASSERT_TRUE(settingsPreviewRect(w, h, 100, 60, &r)) << w;
        EXPECT_GE(r.x, panel.x + panel.w);
        EXPECT_LE(r.x + r.w, float(w));
        EXPECT_GE(r.y, 0.0f);
        EXPECT_LE(r.y + r.h, float(h));
        // The preview may be scaled to fit, but its 100 by 60 shape has to be kept.
        EXPECT_NEAR(r.w / r.h, 100.0f / 60.0f, 0.01f);
        EXPECT_GE(r.w, 64.0f) << "large enough to see";
    }
    MenuRect r;
    // A size of 0 by 0 is what a pack without a preview reports, and then there is no rectangle to
    // draw.
    EXPECT_FALSE(settingsPreviewRect(1280, 720, 0, 0, &r));
}

TEST_F(TexturePackTest, SettingsCycleThroughTheInstalledPacks) {
    // The packs are made in reverse order, so the sorted list expected below cannot come from the
    // order of creation.
    install("zeta", exportedAtlas());
    install("alpha", exportedAtlas());
    std::filesystem::create_directories("texture-packs/empty-folder");
    // Neither a folder without an atlas.png nor a plain file counts as a pack, which leaves two
    // names out of four entries.
    writeText("texture-packs/not-a-folder", "x");
    char names[MAX_TEXTURE_PACKS][TEXTURE_PACK_NAME_BYTES];
    ASSERT_EQ(listTexturePacks(names), 2);
    EXPECT_STREQ(names[0], "alpha");
    EXPECT_STREQ(names[1], "zeta");
    EXPECT_EQ(chooseTexturePack("zeta"), PACK_LOADED);
    char name[TEXTURE_PACK_NAME_BYTES];
    ASSERT_TRUE(readTexturePackConfig(name));
    EXPECT_STREQ(name, "zeta");
    EXPECT_EQ(chooseTexturePack(""), PACK_GENERATED); // "Default"
    // A config that names no pack still reads successfully and gives an empty name, unlike a
    // refused one.
    ASSERT_TRUE(readTexturePackConfig(name));
    EXPECT_STREQ(name, "");
    EXPECT_EQ(atlasTexture(), generatedAtlas());
    std::filesystem::remove(TEXTURE_PACK_CONFIG);
    EXPECT_EQ(applyTexturePackFromConfig(), PACK_GENERATED) << "no file: the generated atlas, no word";
    EXPECT_STREQ(drainedBanner(), "");
}

TEST_F(TexturePackTest, TheVideoPageCyclesThroughThePacksAndDefault) {
    install("alpha", exportedAtlas());
    std::filesystem::create_directories("texture-packs/beta");
    // The file exists, so beta is listed and reached by the clicks, but it fails once it is
    // decoded.
    writeText("texture-packs/beta/atlas.png", "broken");
    install("zeta", exportedAtlas());
    // The button rectangles and the mouse positions below are both worked out from this size, so
    // it must be set before any click.
    g_WindowWidth = 1280;
    g_WindowHeight = 720;
    g_CurrentState = STATE_MAIN_MENU;
    openSettingsDialog(STATE_MAIN_MENU);
    g_CurrentSettingsMenu = SETTINGS_PAGE_VIDEO;
    static constexpr int pack = 7; // the Texture Pack button, after Brightness and Minimap
    // The page is laid out again on every call, so the text follows the current pack and language.
    auto label = [] { return std::string(layoutSettingsButtons()[pack].label); };
    auto clickButton = [](int button) {
        MenuRect r = settingsButtonRect(g_WindowWidth, g_WindowHeight, g_CurrentSettingsMenu, button);
        intptr_t at = makeMouseLParam(int(r.x + r.w / 2), int(r.y + r.h / 2));
        // A whole click is sent, move, press and release, all at the button's centre.
        handleMenuInput(WM_MOUSEMOVE, 0, at);
        handleMenuInput(WM_LBUTTONDOWN, 0, at);
        handleMenuInput(WM_LBUTTONUP, 0, at);
    };
    auto click = [&] { clickButton(pack); };
    EXPECT_EQ(label(), "🎨 Texture Pack: Default [Click]");
    click();
    EXPECT_STREQ(g_TexturePackName, "alpha");
    EXPECT_STREQ(drainedBanner(), "Texture Pack set to: alpha");
    EXPECT_EQ(label(), "🎨 Texture Pack: alpha [Click]");
    click(); // beta cannot be used: refused with its notice, alpha stays
    EXPECT_STREQ(g_TexturePackName, "alpha");
    EXPECT_STREQ(drainedBanner(),
                 "Texture pack not used: texture-packs/beta/atlas.png is not a PNG or is damaged.");
    click(); // and the next click moves on past it
    // The pack in use was still alpha, so the cycle has to go on from the last pack tried.
    // Stepping from the one in use would run into beta on every click.
    EXPECT_STREQ(g_TexturePackName, "zeta");
    drainedBanner();
    clickButton(pack + 1); // Reload, beside it
    EXPECT_STREQ(g_TexturePackName, "zeta");
    EXPECT_STREQ(drainedBanner(), "Texture pack reloaded: zeta");
    // zeta is the last pack, so this click wraps round to the generated atlas.
    click();
    EXPECT_STREQ(g_TexturePackName, "");
    EXPECT_STREQ(drainedBanner(), "Texture Pack set to: Default");
    EXPECT_EQ(atlasTexture(), generatedAtlas());
    // The default is kept as an empty name and its line end, one byte in all.
    EXPECT_EQ(readBytes(TEXTURE_PACK_CONFIG), std::vector<uint8_t>{'\n'});
    g_CurrentLanguage = 0;
    EXPECT_EQ(label(), "🎨 材质包: 默认 [点击切换]");
}

} // namespace

// world_map_image_test.cpp — the world map's picture: the colours of quarrion-map where
// explored and dark elsewhere, the incremental sync against a full rebuild, the texture
// upload of only the changed span, and the chests and beds it marks.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "frame_capture.h"
#include "graphics/world_map_image.h"
#include "platform/platform.h"
#include "world/blocks.h"
#include "world/explored.h"
#include "world/upkeep.h"
#include "world/worldgen.h"

namespace {

// Four bytes a pixel, RGBA. The texture readback uses the same size, so the two vectors can be
// compared whole.
constexpr size_t IMAGE_BYTES = size_t(MAP_IMAGE_WIDTH) * MAP_IMAGE_HEIGHT * 4;

// Returns a copy, because the next sync or rebuild redraws the picture and a test may still need
// the earlier one.
std::vector<uint8_t> pixels() {
    const uint8_t* p = worldMapImagePixels();
    return std::vector<uint8_t>(p, p + IMAGE_BYTES);
}
const uint8_t* pixelAt(const std::vector<uint8_t>& image, int x, int y) {
    // Row 0 is the world's bottom row. The pointer is good only while the vector lives.
    return image.data() + (size_t(y) * MAP_IMAGE_WIDTH + size_t(x)) * 4;
}

class WorldMapImageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set for each test, since the sync test leaves the width at 512.
        g_CurWorldWidth = 256;
        generateWorld(2024);
        markExploredAround(60, 70);
        markExploredAround(200, 30);
        // Rebuilding last brings the picture level with the world, so a sync straight afterwards
        // finds nothing to redraw.
        rebuildWorldMapImage(false);
    }
    // What a rebuild from scratch draws now (the picture is then left as that rebuild).
    static std::vector<uint8_t> freshRebuild(bool revealAll) {
        rebuildWorldMapImage(revealAll);
        return pixels();
    }
};

TEST_F(WorldMapImageTest, ExploredCellsHaveTheMapToolsColoursTheRestIsDark) {
    static uint8_t s_Tool[MAX_WORLD_WIDTH * WORLD_HEIGHT * 4];
    buildWorldMapImage(s_Tool);
    const auto image = pixels();
    for (int x = 0; x < MAP_IMAGE_WIDTH; ++x) {
        for (int y = 0; y < WORLD_HEIGHT; ++y) {
            const uint8_t* p = pixelAt(image, x, y);
            ASSERT_EQ(p[3], 255);
            // The width test comes first, so columns past the world's edge are never looked up as
            // explored and must be dark.
            if (x < 256 && isCellExplored(x, y)) {
                // The tool's picture runs top down and is packed at the world's width of 256,
                // while the map's runs bottom up with rows of MAP_IMAGE_WIDTH. Cell (5, 5) is
                // therefore in tool row WORLD_HEIGHT - 6.
                const uint8_t* t = s_Tool + (size_t(WORLD_HEIGHT - 1 - y) * 256 + size_t(x)) * 4;
                ASSERT_EQ(std::memcmp(p, t, 3), 0) << x << "," << y;
            } else {
                ASSERT_EQ(std::memcmp(p, MAP_UNEXPLORED_RGB, 3), 0) << x << "," << y;
            }
        }
    }
    const auto creative = freshRebuild(true);
    // Cell (5, 5) is far from both explored spots, so only revealing everything can give it its
    // colour.
    const uint8_t* t = s_Tool + (size_t(WORLD_HEIGHT - 1 - 5) * 256 + 5) * 4;
    EXPECT_EQ(std::memcmp(pixelAt(creative, 5, 5), t, 3), 0) << "creative worlds show everything";
    EXPECT_EQ(std::memcmp(pixelAt(creative, 300, 5), MAP_UNEXPLORED_RGB, 3), 0) << "past the width";
}

TEST_F(WorldMapImageTest, IncrementalSyncMatchesAFullRebuild) {
    EXPECT_EQ(syncWorldMapImage(false), 0) << "nothing changed, nothing redrawn";
    setFrontBlock(60, 70, BLOCK_GLASS);         // mined or placed
    setWallBlock(61, 50, BLOCK_AIR);            // a wall taken down
    // With no accessor called, the sync can find this change only by comparing the cells
    // themselves.
    g_World[worldIndex(62, 80)] = BLOCK_LEAVES; // written past every accessor (leaf decay)
    markExploredAround(120, 64);                // the player walked on: 49 more columns
    setFrontBlock(10, 10, BLOCK_STONE_BRICK);   // unexplored: redrawn, still dark
    // The result counts columns: 60, 61 and 62, the 49 around 120 (96 to 144, clear of those
    // explored in SetUp), and column 10, which counts although its pixels stay dark.
    EXPECT_EQ(syncWorldMapImage(false), 3 + 49 + 1);
    const auto synced = pixels();
    EXPECT_EQ(synced, freshRebuild(false));
    EXPECT_EQ(std::memcmp(pixelAt(synced, 10, 10), MAP_UNEXPLORED_RGB, 3), 0);

    // The count is the picture's full width, not the world's 256 columns.
    EXPECT_EQ(syncWorldMapImage(true), MAP_IMAGE_WIDTH) << "switching to creative redraws all";
    EXPECT_EQ(pixels(), freshRebuild(true));
    g_CurWorldWidth = 512; // another world altogether
    generateWorld(7);
    markExploredAround(400, 90);
    // The last rebuild revealed everything, so this sync meets a change of mode as well as of
    // width.
    EXPECT_EQ(syncWorldMapImage(false), MAP_IMAGE_WIDTH);
    const auto other = pixels();
    EXPECT_EQ(other, freshRebuild(false));
    generateWorld(8); // same width, new seed: every column differs from the shadows
    markExploredAround(400, 90);
    // Neither mode nor width changes here, so the columns must be found by comparison; the check
    // against a full rebuild would expose a missed one.
    EXPECT_GT(syncWorldMapImage(false), 0);
    EXPECT_EQ(pixels(), freshRebuild(false));
}

TEST_F(WorldMapImageTest, ChestsAndBedsAreMarkedOnlyWhereRevealed) {
    setFrontBlock(60, 75, BLOCK_WOODEN_CHEST);
    setFrontBlock(70, 72, BLOCK_BED);
    setFrontBlock(201, 31, BLOCK_TREASURE_CHEST);
    setFrontBlock(150, 100, BLOCK_WOODEN_CHEST); // unexplored
    syncWorldMapImage(false);
    int count = 0;
    const MapLandmark* marks = worldMapLandmarks(&count);
    std::vector<int> found;
    // Packs a position into one number, (60, 75) becoming 60075. Looking for single values lets
    // the generated world have marks of its own.
    for (int i = 0; i < count; ++i) found.push_back(marks[i].x * 1000 + marks[i].y);
    for (int want : {60075, 70072, 201031})
        EXPECT_NE(std::find(found.begin(), found.end(), want), found.end()) << want;
    EXPECT_EQ(std::find(found.begin(), found.end(), 150100), found.end());
    setFrontBlock(60, 75, BLOCK_AIR); // the chest is gone
    syncWorldMapImage(false);
    // Fetched again because the sync may have changed both the list and its count.
    marks = worldMapLandmarks(&count);
    for (int i = 0; i < count; ++i) EXPECT_FALSE(marks[i].x == 60 && marks[i].y == 75);
}

class WorldMapTextureTest : public WorldMapImageTest {
  protected:
    static void SetUpTestSuite() {
        s_Window = platformCreateWindow("map texture test", 320, 180, 320, 180, true);
    }
    static void TearDownTestSuite() {
        // The texture goes first: deleting it needs the GL context that ends with the window.
        releaseWorldMapTexture();
        if (s_Window) platformDestroyWindow();
    }
    static std::vector<uint8_t> readTexture(uint32_t texture) {
        return readTextureRGBA(texture, IMAGE_BYTES);
    }
    static bool s_Window;
};
bool WorldMapTextureTest::s_Window = false;

TEST_F(WorldMapTextureTest, UploadsTheChangedSpanIntoTheTexture) {
    ASSERT_TRUE(s_Window);
    // Starting without a texture makes the next upload create and fill a whole one, whatever ran
    // before.
    releaseWorldMapTexture();
    uint32_t texture = uploadWorldMapTexture();
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(readTexture(texture), pixels());
    // Columns 41 and 75 are both explored, with 33 unchanged ones between them. Reading back the
    // whole texture shows that the upload neither missed a column nor spoiled its neighbours.
    setFrontBlock(41, 60, BLOCK_GOLD_ORE);
    setFrontBlock(75, 60, BLOCK_RUBY_ORE);
    ASSERT_EQ(syncWorldMapImage(false), 2);
    EXPECT_EQ(uploadWorldMapTexture(), texture) << "the same texture, updated in place";
    EXPECT_EQ(readTexture(texture), pixels());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace

// Item icons read back as pixels: tiles and outlines, vector pictures, the fixed-pixel
// highlight, the empty ranges, water, and the tile a dropped item shows.
#include "ui_window.h"

#include "core/app_state.h"
#include "graphics/atlas.h"
#include "graphics/icons.h"
#include "items/items.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/widgets.h"
#include "world/ids.h"
#include "graphics/camera.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

class Icons : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (uiTestWindowReady() && !s_Atlas) {
            uploadTextureAtlas();
            s_Atlas = g_AtlasTex;
        }
    }
    void SetUp() override {
        ASSERT_TRUE(uiTestWindowReady());
        ASSERT_NE(s_Atlas, 0u);
        g_AtlasTex = s_Atlas;
        beginUiTestFrame(1280, 720);
        beginUi2D(1280, 720);
    }
    void TearDown() override {
        endUi2D();
        g_AtlasTex = s_Atlas;
    }
    static uint32_t s_Atlas;
};
uint32_t Icons::s_Atlas;

Rgb rgb(float r, float g, float b) {
    return blendedOverBlack(r, g, b, 1.0f);
}

} // namespace

TEST_F(Icons, SolidBlocksGetAnOutlineAroundTheirTileButTorchesDoNot) {
    // At size 50 from x = 100.5 the square's left edge falls on the middle of column 104.
    Rgb outline = rgb(0.12f, 0.14f, 0.18f);
    drawInventoryItemIcon(100.5f, 100.5f, 50, BLOCK_STONE);
    EXPECT_TRUE(nearColour(readPixel(104, 125), outline, 4)) << readPixel(104, 125);
    EXPECT_TRUE(nearColour(readPixel(125, 104), outline, 4)) << readPixel(125, 104);
    EXPECT_TRUE(nearColour(readPixel(102, 125), rgb(0, 0, 0))) << "nothing outside the 0.08 inset";
    EXPECT_GT(countLitPixels(106, 106, 38, 38), 38 * 38 * 9 / 10) << "stone fills its square";
    glClear(GL_COLOR_BUFFER_BIT);
    drawInventoryItemIcon(100.5f, 100.5f, 50, BLOCK_TORCH);
    EXPECT_FALSE(nearColour(readPixel(104, 125), outline, 4));
    EXPECT_GT(countLitPixels(100, 100, 50, 50), 20) << "the torch tile shows";
}

TEST_F(Icons, WithoutAnAtlasBlocksVanishAndToolsTurnToVectorPictures) {
    g_AtlasTex = 0;
    drawInventoryItemIcon(100, 100, 50, BLOCK_STONE);
    EXPECT_EQ(countLitPixels(90, 90, 70, 70), 0);
    drawInventoryItemIcon(300, 100, 50, ITEM_WOOD_PICKAXE);
    // The pickaxe head runs from (0.46, 0.24) to (0.8, 0.08) in the row's colour.
    const float* k = getToolDef(ITEM_WOOD_PICKAXE)->color;
    Rgb head = rgb(k[0], k[1], k[2]);
    EXPECT_TRUE(nearColour(readPixel(300 + 31, 100 + 8), head, 6)) << readPixel(331, 108);
    // And the handle in its brown, from (0.18, 0.82) to (0.68, 0.32).
    EXPECT_GT(countLitPixels(300, 100, 50, 50), 100);
}

// The lines GL receives while `draw` runs, in window coordinates (y up), via feedback mode.
template <typename Draw> std::vector<std::array<float, 4>> feedbackLines(Draw draw) {
    std::vector<GLfloat> feedback(16384);
    glFeedbackBuffer(GLsizei(feedback.size()), GL_2D, feedback.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    int n = glRenderMode(GL_RENDER);
    std::vector<std::array<float, 4>> lines;
    for (int i = 0; i < n;) {
        int token = int(feedback[i++]);
        if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            lines.push_back({feedback[i], feedback[i + 1], feedback[i + 2], feedback[i + 3]});
            i += 4;
        } else if (token == GL_POLYGON_TOKEN) {
            i += 1 + 2 * int(feedback[i]);
        } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                   token == GL_COPY_PIXEL_TOKEN) {
            i += 2;
        } else {
            i += 1; // pass-through marker
        }
    }
    return lines;
}

std::vector<std::array<float, 4>> iconLines(float x, float y, float size, int id) {
    return feedbackLines([&] { drawInventoryItemIcon(x, y, size, id); });
}

TEST_F(Icons, HandleHighlightSitsAFixedPixelOffsetFromTheHandle) {
    for (float size : {50.0f, 100.0f}) {
        auto lines = iconLines(200, 200, size, ITEM_DIAMOND_AXE);
        ASSERT_GE(lines.size(), 2u) << size;
        // Window y grows upward: 0.8 above on screen is +0.8 here.
        EXPECT_NEAR(lines[1][0] - lines[0][0], 0.8f, 0.01f) << size;
        EXPECT_NEAR(lines[1][1] - lines[0][1], 0.8f, 0.01f) << size;
        EXPECT_NEAR(lines[0][0], 200 + 0.18f * size, 0.01f) << size;
    }
}

TEST_F(Icons, BowStringIsHorizontalBetweenTheLimbEnds) {
    drawInventoryItemIcon(100, 100, 100, ITEM_BOW);
    float y = 100 + (0.5f + 0.38f * std::cos(1.25f)) * 100;
    float left = 100 + (0.5f - 0.38f * std::sin(1.25f)) * 100,
          right = 100 + (0.5f + 0.38f * std::sin(1.25f)) * 100;
    Rgb string = rgb(0.92f, 0.92f, 0.92f);
    for (float t : {0.3f, 0.5f, 0.7f}) {
        int x = int(left + (right - left) * t);
        EXPECT_TRUE(nearColour(readPixel(x, int(y)), string, 30) ||
                    nearColour(readPixel(x, int(y) + 1), string, 30))
            << "x " << x;
    }
}

TEST_F(Icons, EveryIdentifierDrawsSomethingAndTheGapsNothing) {
    for (int id = 0; id <= ITEM_LAST + 3; ++id) {
        glClear(GL_COLOR_BUFFER_BIT);
        drawInventoryItemIcon(100, 100, 48, id);
        int lit = countLitPixels(96, 96, 56, 56);
        bool drawn = isBlockId(id) || (id >= ITEM_WOOD_PICKAXE && id <= ITEM_LAST);
        if (drawn)
            EXPECT_GT(lit, 40) << "identifier " << id;
        else
            EXPECT_EQ(lit, 0) << "identifier " << id; // 0 is the empty tile; 42..100, 152+ nothing
    }
}

TEST_F(Icons, WaterIsATranslucentBlueSquareWithALighterTop) {
    fillRect2D(90, 90, 70, 70, 1, 1, 1, 1); // over white, translucency shows
    drawInventoryItemIcon(100, 100, 50, BLOCK_WATER);
    Rgb top = readPixel(125, 107), body = readPixel(125, 130);
    EXPECT_GT(body.b, body.r + 40);
    EXPECT_GT(body.r, 40) << "translucent: the white shows through";
    EXPECT_GT(top.r + top.g, body.r + body.g + 60) << "lighter top band";
}

TEST(DroppedItemTile, FollowsTheTileRuleAndFlagsUntiledItemsForTheirPicture) {
    struct Case {
        int id, tile;
    } cases[] = {
        {0, 0},
        {BLOCK_WOOD_LOG, 4},
        {BLOCK_TORCH, 20},
        {BLOCK_WOODEN_CHAIR, 46},
        {BLOCK_WORK_BENCH, 45},
        {BLOCK_CHANDELIER, 54},
        {BLOCK_DOOR_OPEN, 56},
        {BLOCK_DOOR_OPEN_TOP, 57},
        {BLOCK_WATER, -1},
        {ITEM_WOOD_PICKAXE, getItemTile(ITEM_WOOD_PICKAXE)},
        {ITEM_STICK, getItemTile(ITEM_STICK)},
        {ITEM_DIAMOND_AXE, -1},
        {ITEM_GOLD_HELMET, -1},
        {ITEM_BOW, -1},
        {ITEM_APPLE, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(getDroppedItemTile(c.id), c.tile) << c.id;
    EXPECT_GE(getDroppedItemTile(ITEM_WOOD_PICKAXE), 0);
}

TEST_F(Icons, DroppedItemsShowACubeATileOrTheirPicture) {
    // A world-like projection: 4 units across the window, the item at the centre.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -0.5625, 0.5625, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    for (int id : {int(ITEM_APPLE), int(ITEM_GOLD_HELMET), int(BLOCK_WATER), int(ITEM_WOOD_PICKAXE),
                   int(BLOCK_STONE)}) {
        glClear(GL_COLOR_BUFFER_BIT);
        renderDroppedItem3D(id, 0, 0, 20);
        EXPECT_GT(countLitPixels(440, 160, 400, 400), 2000) << id;
    }
}

// A world-like projection for dropped items: 2 units across the 1280-pixel window (640 pixels
// a unit), the item at the centre (640, 360).
void droppedItemView() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -0.5625, 0.5625, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// The first and last lit column of window row y between x0 and x1 (-1, -1 when none).
std::array<int, 2> litSpan(int y, int x0, int x1) {
    std::array<int, 2> span = {-1, -1};
    for (int x = x0; x < x1; ++x)
        if (countLitPixels(x, y, 1, 1) > 0) {
            if (span[0] < 0) span[0] = x;
            span[1] = x;
        }
    return span;
}

TEST_F(Icons, DroppedSolidBlocksAreSmallCubesAndOtherItemsWiderSlabs) {
    droppedItemView();
    // Seen straight on, a cube scaled to 0.35 shows its front face 0.35 wide (224 pixels)
    // centred on the point; a slab is 0.44 wide (282 pixels).
    struct Case {
        int id;
        float width;
    } cases[] = {{BLOCK_STONE, 0.35f}, {BLOCK_WOOD_PLANK, 0.35f}, {BLOCK_WOOD_LOG, 0.44f}};
    for (const Case& c : cases) {
        glClear(GL_COLOR_BUFFER_BIT);
        renderDroppedItem3D(c.id, 0, 0, 0);
        for (int y : {300, 360, 410}) {
            auto span = litSpan(y, 400, 880);
            EXPECT_NEAR(span[1] - span[0] + 1, c.width * 640, 4) << c.id << " row " << y;
            EXPECT_NEAR((span[0] + span[1] + 1) / 2.0f, 640, 2) << c.id << " row " << y;
        }
    }
    // Turned, the cube shows a receding side in its darker side shade beside the front.
    glClear(GL_COLOR_BUFFER_BIT);
    renderDroppedItem3D(BLOCK_STONE, 0, 0, 40);
    auto span = litSpan(360, 400, 880);
    EXPECT_GT(span[1] - span[0] + 1, 0.35f * 640 * std::cos(40 * float(M_PI) / 180) + 20);
}

TEST_F(Icons, DroppedToolPictureKeepsItsHandleHighlightOnTheHandle) {
    // Items without a tile lie as their picture; its 0.8-pixel highlight shift must stay a
    // sliver of the slab, not most of it.
    droppedItemView();
    for (int id : {int(ITEM_DIAMOND_AXE), int(ITEM_GOLD_PICKAXE), int(ITEM_IRON_SHOVEL)}) {
        auto lines = feedbackLines([&] { renderDroppedItem3D(id, 0, 0, 0); });
        ASSERT_GE(lines.size(), 2u) << id;
        const float sliver = 0.05f * 0.44f * 640; // 5 % of the slab's width in pixels
        EXPECT_LT(std::fabs(lines[1][0] - lines[0][0]), sliver) << id;
        EXPECT_LT(std::fabs(lines[1][1] - lines[0][1]), sliver) << id;
        for (const auto& l : lines)
            for (int i = 0; i < 4; i += 2) {
                EXPECT_NEAR(l[i], 640, 0.22f * 640 + 1) << id;
                EXPECT_NEAR(l[i + 1], 360, 0.22f * 640 + 1) << id;
            }
    }
}

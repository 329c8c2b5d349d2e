// render_test.cpp — the three panels drawn with real OpenGL into a hidden 1280 x 720
// window and read back: chest rows by kind, durability bars, requirement colours, the
// hovered creative cell and its tooltip. With QUARRION_SCREENSHOT_DIR set it also writes
// the documentation pictures, each panel over a generated world.
#include "panel_fixture.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/world_scene.h"
#include "environment/clock_weather.h"
#include "graphics/atlas.h"
#include "graphics/camera.h"
#include "graphics/frame_capture.h"
#include "graphics/world_render.h"
#include "items/achievements.h"
#include "ui/hud/hud.h"
#include "text/text.h"
#include "world/worldgen.h"
#include "ui/panels/panels.h"

namespace {
// Draws the crafting, chest and creative panels with OpenGL into one 1280 x 720 window and
// compares pixels read back from it with the colours the panels should have. A test environment
// opens the window before the first test, and the fixture skips its tests when that failed. A test
// sets the panel globals, clears to black, calls the panel's draw function and samples fixed
// offsets from the same layout functions the panels use. The picture tests build on that fixture,
// but run only when a folder is named in the environment, and draw the panels over a generated
// world.
constexpr int kW = 1280, kH = 720;
// Written once by the environment, then read by the fixture, so a machine that can't open a window
// gets skipped tests instead of failures.
bool s_Window;

// GoogleTest runs SetUp once before the first test and TearDown once after the last, so the tests
// share one window, one OpenGL context and one texture atlas.
class PanelWindowEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        s_Window = platformCreateWindow("Quarrion panel tests", kW, kH, 960, 540, true);
        // Uploading needs the context that the window brings, so nothing is uploaded when the
        // window failed.
        if (s_Window) uploadTextureAtlas();
    }
    void TearDown() override {
        if (!s_Window) return;
        // Before the window goes, because the font renderer's OpenGL objects live in its context.
        shutdownFontRenderer();
        platformDestroyWindow();
    }
};
// The initialiser registers the environment before main runs the tests. GoogleTest takes ownership
// of the object and deletes it.
const auto* s_Environment = ::testing::AddGlobalTestEnvironment(new PanelWindowEnvironment);

struct Rgb {
    int r, g, b;
};

class PanelRender : public PanelWorld {
  protected:
    void SetUp() override {
        PanelWorld::SetUp();
        // The skip also returns from this function, so no OpenGL call below runs without a
        // context, and the test body is not run either.
        if (!s_Window) GTEST_SKIP() << "no window";
        s_ActiveWindowW = kW;
        s_ActiveWindowH = kH;
        glViewport(0, 0, kW, kH);
        // Black is what the translucent colours are worked out against, and an undrawn pixel reads
        // as 0, 0, 0.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Takes y from the top, as the panels do, while OpenGL counts rows from the bottom: y = 0
    // reads row 719 and y = 719 reads row 0.
    static Rgb pixel(int x, int y) {
        uint8_t p[4] = {};
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, kH - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }
    // The colour a fill of opacity a leaves over black, in bytes. With 0.08, 0.1, 0.14 at 0.96 it
    // gives 20, 24, 34. Over a brighter background the real pixel would be lighter than this.
    static Rgb expected(float r, float g, float b, float a = 1.0f) {
        return {int(std::lround(r * a * 255)), int(std::lround(g * a * 255)), int(std::lround(b * a * 255))};
    }
    // Each channel is compared on its own and the tolerance is inclusive, which absorbs rounding
    // and the little that shines through a nearly opaque fill.
    static bool near(Rgb a, Rgb b, int tolerance = 4) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    // Whether any pixel of the 3 x 3 block around (x, y) has the colour: outlines fall on
    // either side of a rectangle's edge.
    static bool nearAround(int x, int y, Rgb c) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (near(pixel(x + dx, y + dy), c)) return true;
        return false;
    }
};
} // namespace

TEST_F(PanelRender, ChestShowsItsRowsAndAWornToolsBar) {
    struct Case {
        int block;
        // Whether slot 12 is drawn; where it isn't, the panel's own fill shows at that place.
        bool thirdRow;
    };
    for (Case c : {Case{BLOCK_WOODEN_CHEST, false}, Case{BLOCK_TREASURE_CHEST, true}}) {
        SCOPED_TRACE(c.block);
        // Both cases put their chest on the same cell, so the world's upkeep state is reset before
        // the other kind of chest goes there.
        resetWorldUpkeep();
        ChestRecord* chest = openChestOf(c.block);
        put(&chest->slots[0], ITEM_IRON_PICKAXE, 1, 50, 100);
        // Parks the pointer in the window's corner, so that no hover highlight changes the sampled
        // colours.
        g_MouseScreenX = g_MouseScreenY = 0;
        glClear(GL_COLOR_BUFFER_BIT);
        renderChestUI();
        ChestLayout l = computeChestLayout(kW, kH, g_FontScale);
        PanelRect third = chestSlotRect(l, 12);
        Rgb inSlot = pixel(int(third.x + 28), int(third.y + 28));
        // The slot fill is about 31, 38, 56 and the panel fill 20, 24, 34, further apart than the
        // tolerance of 4. A pixel can match just one of them, so the pair also fails when
        // something else is drawn there.
        EXPECT_EQ(near(inSlot, expected(0.12f, 0.15f, 0.22f)), c.thirdRow);
        EXPECT_EQ(near(inSlot, expected(0.08f, 0.1f, 0.14f, 0.96f)), !c.thirdRow);
        PanelRect first = chestSlotRect(l, 0);
        EXPECT_TRUE(near(pixel(int(first.x + 10), int(first.y + 51)), expected(0.95f, 0.85f, 0.15f)))
            << "a half-worn tool shows a yellow bar";
    }
}

TEST_F(PanelRender, AchievementToastIsDrawnOverTheChestPanel) {
    openChestOf(BLOCK_TREASURE_CHEST);
    Rgb toastFill = expected(0.08f, 0.1f, 0.14f, 0.94f);
    // The pass without a toast shows that the panel alone doesn't have the toast's colour at this
    // point, so the match in the second pass must come from the toast.
    for (bool toast : {false, true}) {
        g_AchievementToastActive = toast;
        g_ActiveToastId = 0;
        g_AchievementToastTimer = 2.0f;
        glClear(GL_COLOR_BUFFER_BIT);
        renderChestUI();
        EXPECT_EQ(near(pixel(kW / 2 + 150, 28 + 60), toastFill), toast);
    }
    // A global that outlives the test; left on, it could put a toast over a later test's panel.
    g_AchievementToastActive = 0;
}

TEST_F(PanelRender, ABannerShownOverAPanelIsAboveItsVeil) {
    // The banner's fill over the veil and the crafting panel is its own colour, not dimmed.
    g_OpenPanels = PANEL_CRAFTING;
    g_CraftingCurrentTab = 0;
    showNotification("", 0.2f, 0.9f, 0.3f);
    glClear(GL_COLOR_BUFFER_BIT);
    renderCraftingUI();
    // Called after the panel because later drawing covers earlier drawing; the other way round,
    // the veil would darken the banner.
    renderBannerOverOpenPanel();
    EXPECT_TRUE(near(pixel(kW / 2, 32), expected(0.08f, 0.1f, 0.14f, 0.94f)));
    g_NotificationTimer = 0.0f;
    g_OpenPanels = PANEL_NONE;
}

TEST_F(PanelRender, CraftingBarsAndRequirementColours) {
    // 30 of 60 is half worn, the same share as in the chest test, so the same yellow is expected.
    put(&g_Hotbar[0], ITEM_WOOD_PICKAXE, 1, 30, 60);
    g_OpenPanels = PANEL_CRAFTING;
    g_CraftingCurrentTab = 1;
    renderCraftingUI();
    PanelRect s = craftingHotbarSlotRect(kW, kH, 0);
    EXPECT_TRUE(near(pixel(int(s.x + 8), int(s.y + 58)), expected(0.95f, 0.85f, 0.15f)));

    // Mode 1 outlines the requirement green although the materials are missing; mode 0 outlines it
    // red.
    struct Case {
        int mode;
        Rgb outline;
    };
    for (Case c : {Case{1, expected(0.35f, 0.85f, 0.35f)}, Case{0, expected(0.85f, 0.35f, 0.35f)}}) {
        SCOPED_TRACE(c.mode);
        g_CurrentMode = c.mode;
        g_CraftingCurrentTab = 0;
        g_CraftingSelectedRecipe = 2; // Wooden Pickaxe, with nothing at hand
        glClear(GL_COLOR_BUFFER_BIT);
        renderCraftingUI();
        PanelRect panel = craftingPanelRect(kW, kH);
        EXPECT_TRUE(nearAround(int(panel.x + 390), int(panel.y + 264 + 14), c.outline));
    }
}

TEST_F(PanelRender, CreativeHoverOutlinesTheCellAndShowsTheTooltipOnlyOverAnItem) {
    g_CurrentMode = 1;
    g_OpenPanels = PANEL_CREATIVE;
    g_CreativeActiveTab = 4; // Materials: 12 cells
    // Cell 3 is one of the tab's 12 cells, so the pointer rests on an item.
    PanelRect cell = creativeCellRect(kW, kH, 3);
    int mx = int(cell.x + 20), my = int(cell.y + 20);
    renderCreativeInventory(kW, kH, mx, my);
    EXPECT_TRUE(nearAround(int(cell.x + 34), int(cell.y), expected(1.0f, 0.85f, 0.22f)));
    EXPECT_TRUE(near(pixel(mx + 16 + 200, my + 16 + 50), expected(0.06f, 0.08f, 0.11f, 0.98f), 6));

    // With 12 cells the last index is 11, so 13 is a place in the grid without an item.
    PanelRect empty = creativeCellRect(kW, kH, 13);
    mx = int(empty.x + 20), my = int(empty.y + 20);
    glClear(GL_COLOR_BUFFER_BIT);
    renderCreativeInventory(kW, kH, mx, my);
    EXPECT_TRUE(near(pixel(mx + 16 + 200, my + 16 + 50), expected(0.07f, 0.08f, 0.1f, 0.95f), 6))
        << "no tooltip over the empty place of the second row";
    // The panel stays marked open and just the mode changes. Tolerance 0 asks for the untouched
    // clear colour.
    g_CurrentMode = 0;
    glClear(GL_COLOR_BUFFER_BIT);
    renderCreativeInventory(kW, kH, mx, my);
    EXPECT_TRUE(near(pixel(kW / 2, kH / 2), Rgb{0, 0, 0}, 0)) << "never drawn outside creative play";
}

//-----------------------------------------------------------------------------
// Documentation pictures
//-----------------------------------------------------------------------------

namespace {
// Sets up a repeatable scene for the pictures: a fixed seed, a player standing on the surface and
// partly worn gear, so the durability bars have something to show.
class PanelPictures : public PanelRender {
  protected:
    void SetUp() override {
        // Tested first, so an ordinary run doesn't pay for generating a world.
        if (!std::getenv("QUARRION_SCREENSHOT_DIR")) GTEST_SKIP() << "QUARRION_SCREENSHOT_DIR not set";
        PanelRender::SetUp();
        // Set before generating, since the generator takes just the seed as its argument.
        g_CurWorldWidth = 512;
        generateWorld(1337);
        resetWorldUpkeep();
        g_CurrentLanguage = 1;
        g_WorldTime = 0.45f;
        int x = 200;
        g_Player = Player{};
        g_Player.x = x + 0.5f;
        g_Player.y = float(g_SurfaceHeight[x] + 1);
        g_Player.health = g_Player.maxHealth = 20;
        g_Player.facingRight = 1;
        g_CamX = g_Player.x;
        g_CamY = g_Player.y + 1.2f;
        // 200 steps of 1/60 s are about 3.3 seconds of following, which lets the camera settle
        // before the picture.
        for (int i = 0; i < 200; ++i) updateCameraFollow(1.0f / 60.0f);
        put(&g_Hotbar[0], ITEM_STONE_PICKAXE, 1, 80, 130);
        put(&g_Hotbar[1], BLOCK_WOOD_PLANK, 24);
        put(&g_Hotbar[2], ITEM_STICK, 6);
        put(&g_Hotbar[3], BLOCK_TORCH, 16);
        put(&g_Hotbar[4], BLOCK_STONE, 43);
        put(&g_Hotbar[6], ITEM_APPLE, 3);
        put(&g_Backpack[0], BLOCK_WOOD_LOG, 9);
        put(&g_Backpack[4], BLOCK_COAL_ORE, 5);
        put(&g_Backpack[10], ITEM_IRON_SWORD, 1, 250, 250);
        g_EquippedArmor[0] = ITEM_WOOD_HELMET;
        g_ArmorDurability[0] = 41;
        g_EquippedArmor[2] = ITEM_WOOD_HELMET + 2;
        g_ArmorDurability[2] = 60;
        put(&g_OffhandSlot, ITEM_SHIELD, 1, 180, 180);
    }
    // Draws world, HUD and panel in that order, so the panel ends on top. It takes a plain
    // function pointer, so a lambda passed here can't capture anything.
    static void drawOverWorld(void (*panel)()) {
        for (int pass = 0; pass < 2; ++pass) { // the sky sets the clear colour for the next frame
            glViewport(0, 0, kW, kH);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            renderWorldScene();
            renderHUD();
            panel();
        }
        glFinish();
    }
};
} // namespace

TEST_F(PanelPictures, CraftingChestAndCreative) {
    g_OpenPanels = PANEL_CRAFTING;
    g_CraftingCurrentTab = 0;
    g_CraftingSelectedRecipe = 2;
    drawOverWorld(renderCraftingUI);
    EXPECT_TRUE(captureFrame("panel_crafting", kW, kH));
    g_CraftingCurrentTab = 1;
    PanelRect helmet = craftingArmorSlotRect(kW, kH, 0);
    // The crafting panel has its own pointer globals, while the chest and creative pictures below
    // use the screen ones. Here the pointer rests on the worn helmet.
    g_CraftingMouseX = int(helmet.x + 30), g_CraftingMouseY = int(helmet.y + 30);
    drawOverWorld(renderCraftingUI);
    EXPECT_TRUE(captureFrame("panel_inventory", kW, kH));
    g_OpenPanels = PANEL_NONE;

    ChestRecord* chest = openChestOf(BLOCK_TREASURE_CHEST);
    put(&chest->slots[0], BLOCK_IRON_ORE, 12);
    put(&chest->slots[1], BLOCK_GOLD_ORE, 4);
    put(&chest->slots[2], ITEM_BREAD, 7);
    put(&chest->slots[6], ITEM_IRON_PICKAXE, 1, 120, 250);
    put(&chest->slots[12], BLOCK_GLASS, 30);
    ChestLayout l = computeChestLayout(kW, kH, g_FontScale);
    // Slot 6 holds the pickaxe at 120 of 250, so the pointer rests on a worn tool.
    PanelRect tip = chestSlotRect(l, 6);
    g_MouseScreenX = int(tip.x + 28), g_MouseScreenY = int(tip.y + 28);
    drawOverWorld(renderChestUI);
    EXPECT_TRUE(captureFrame("panel_chest", kW, kH));
    g_OpenPanels = PANEL_NONE;

    g_CurrentMode = 1;
    g_OpenPanels = PANEL_CREATIVE;
    g_CreativeActiveTab = 2;
    PanelRect cell = creativeCellRect(kW, kH, 4);
    g_MouseScreenX = int(cell.x + 30), g_MouseScreenY = int(cell.y + 30);
    // This draw function takes arguments, so a lambda without captures wraps it; constants and
    // globals need no capture.
    drawOverWorld([] { renderCreativeInventory(kW, kH, g_MouseScreenX, g_MouseScreenY); });
    EXPECT_TRUE(captureFrame("panel_creative", kW, kH));
}

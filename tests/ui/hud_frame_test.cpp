// A whole play frame: sky, world, the player and the HUD over them, in both languages and
// on the death screen. The frames are kept as PNG files in the test temporary folder
// (printed), from which the screenshots under docs/ were taken.
#include "ui_window.h"

#include "app/frame.h"
#include "app/window_proc.h"
#include "app/world_scene.h"
#include "core/app_state.h"
#include "ui/hud/chat.h"
#include "ui/hud/debug_overlay.h"
#include "ui/panels/panels.h"
#include "graphics/world_map_image.h"
#include "ui/hud/minimap.h"
#include "ui/panels/world_map.h"
#include "persistence/settings.h"
#include "world/explored.h"
#include "environment/clock_weather.h"
#include "graphics/atlas.h"
#include "graphics/avatar.h"
#include "graphics/camera.h"
#include "graphics/sky.h"
#include "graphics/world_render.h"
#include "items/inventory.h"
#include "world/effects.h"
#include "platform/platform.h"
#include "player/health.h"
#include "combat/interaction.h"
#include "player/physics.h"
#include "player/player.h"
#include "ui/hud/hud.h"
#include "ui/menus/pause_menu.h"
#include "locale/language.h"
#include "ui/widgets/notification.h"
#include "ui/widgets/widgets.h"
#include "text/text.h"
#include "world/blocks.h"
#include "world/upkeep.h"
#include "world/worldgen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Renders one fixed scene three times and checks a few pixels of each frame before saving it.
// setUpScene fills the global game state once; each case then changes only the language, the death
// state and the texts, and drawFrame paints from back to front. The pixel checks and savePng both
// read the buffer drawFrame has just filled, so they must run before the next frame begins. The
// probe coordinates hold only at this frame size.
constexpr int FRAME_W = 1280, FRAME_H = 720;

void stockHotbar() {
    // The last two numbers are remaining and full durability: 140 of 250 is 56%, 300 of 1561 about
    // 19% and 40 of 384 about 10%, so the bars differ in length. Items with 0, 0 have no wear to
    // show.
    const InventorySlot slots[HOTBAR_SLOTS] = {
        {ITEM_IRON_PICKAXE, 1, 140, 250},
        {BLOCK_DIRT, 64, 0, 0},
        {BLOCK_TORCH, 12, 0, 0},
        {ITEM_DIAMOND_SWORD, 1, 300, 1561},
        {ITEM_BOW, 1, 40, 384},
        {ITEM_ARROW, 32, 0, 0},
        {ITEM_BREAD, 3, 0, 0},
        {BLOCK_WATER, 1, 0, 0},
        {128, 1, 0, 0},
    };
    for (int i = 0; i < HOTBAR_SLOTS; ++i) g_Hotbar[i] = slots[i];
}

// The world behind the HUD: seed 1337, the player on the ground of column 300 at 10:00.
void setUpScene() {
    generateWorld(1337);
    g_Player = Player{};
    g_Player.x = 300.5f;
    g_Player.y = float(g_SurfaceHeight[300] + 1);
    g_Player.health = 72.0f;
    g_Player.maxHealth = 100.0f;
    g_Player.onGround = 1;
    g_Player.facingRight = 1;
    g_PlayerHunger = 15.0f;
    g_SurvivalTime = 754.0f;
    g_CurrentMode = 0;
    g_WorldTime = 10.0f / 24.0f;
    g_CamX = g_Player.x + 2.0f;
    g_CamY = g_Player.y + 2.0f;
    clampCamera(&g_CamX, &g_CamY, g_CurWorldWidth);
    g_ActiveSlot = 0;
    stockHotbar();
    g_TargetX = 302;
    g_TargetY = g_SurfaceHeight[302];
    g_TargetValid = getFrontBlock(g_TargetX, g_TargetY) != BLOCK_AIR;
    g_MiningProgress = 0.45f;
    clearEffectPools();
    spawnFloatingText({FLOAT_PICKED_UP, 1, BLOCK_DIRT}, g_Player.x + 1.2f, g_Player.y + 2.4f, 0.4f, 1.0f,
                      0.5f);
}

void drawFrame() {
    beginUiTestFrame(FRAME_W, FRAME_H);
    float sky[3];
    computeSkyColor(g_WorldTime, g_CurrentWeather, sky);
    // The sky is the clear colour itself, so it must be computed and cleared before anything else
    // is drawn.
    glClearColor(sky[0], sky[1], sky[2], 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    applyWorldCamera();
    renderBackgroundParallax();
    WorldRenderInputs inputs = {};
    inputs.worldTime = g_WorldTime;
    inputs.player = {g_Player.x, g_Player.y, g_Hotbar[g_ActiveSlot].id, 0, 0};
    inputs.extinguished = g_LightExtinguished;
    renderWorldPasses(inputs);
    // Despite the name, the second slot holds chestplate 129, so the figure is drawn wearing
    // armour.
    const int noArmour[4] = {0, 129, 0, 0};
    renderCharacterAvatar(g_Player.x, g_Player.y, true, 0, true, 0.35f, g_Hotbar[g_ActiveSlot].id,
                          ITEM_SHIELD, noArmour, nullptr, g_Player.health, g_Player.maxHealth, true);
    renderTargetOutline(g_TargetX, g_TargetY, g_TargetValid, g_MiningProgress);
    renderHUD();
}

// Writes the back buffer as a PNG (rows top first); false when it cannot be written.
bool savePng(const std::string& path) {
    std::vector<uint8_t> bottomUp(size_t(FRAME_W) * FRAME_H * 4), topDown(bottomUp.size());
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, FRAME_W, FRAME_H, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    size_t row = size_t(FRAME_W) * 4;
    // OpenGL returns the bottom row first, so output row 0 is copied from row 719.
    for (int y = 0; y < FRAME_H; ++y)
        std::memcpy(&topDown[size_t(y) * row], &bottomUp[size_t(FRAME_H - 1 - y) * row], row);
    // Blending also changes the stored alpha; forcing it to 255 keeps the picture opaque in image
    // viewers.
    for (size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
    return platformWritePngRGBA(path.c_str(), topDown.data(), FRAME_W, FRAME_H);
}

} // namespace

TEST(HudFrame, DrawsOverTheWorldInBothLanguagesAndOnDeath) {
    ASSERT_TRUE(uiTestWindowReady());
    if (!g_AtlasTex) uploadTextureAtlas();
    setUpScene();
    struct Case {
        const char* file;
        int language;
        bool dead;
    } cases[] = {{"hud_zh.png", 0, false}, {"hud_en.png", 1, false}, {"hud_death_en.png", 1, true}};
    for (const Case& c : cases) {
        g_CurrentLanguage = c.language;
        g_Player.isDead = c.dead;
        g_Player.deathFall = c.dead ? 1.0f : 0.0f;
        g_PlayerDeathCause = DEATH_FALL;
        showNotification(sceneWords("World saved to slot 1", "世界已保存到存档 1"), 0.3f, 1.0f, 0.45f);
        flushFontCache();
        drawFrame();
        if (c.dead) {
            // The veil darkens everything; the respawn button's outline stands over it.
            Rgb edge = blendedOverBlack(0.85f, 0.3f, 0.25f, 1);
            EXPECT_TRUE(nearColour(readPixel(470, 391), edge, 6) || nearColour(readPixel(469, 391), edge, 6))
                << c.file;
        } else {
            // The hotbar's gold active frame and the location panel's outline over the world.
            EXPECT_TRUE(nearColour(readPixel(380, 680), blendedOverBlack(1.0f, 0.85f, 0.2f, 1), 6)) << c.file;
            Rgb edge = blendedOverBlack(0.35f, 0.45f, 0.58f, 1);
            EXPECT_TRUE(nearColour(readPixel(15, 80), edge, 40) || nearColour(readPixel(14, 80), edge, 40))
                << c.file;
        }
        std::string path = ::testing::TempDir() + "quarrion_" + c.file;
        EXPECT_TRUE(savePng(path)) << path;
        std::printf("frame written to %s\n", path.c_str());
    }
    g_Player.isDead = 0;
    g_CurrentLanguage = 0;
}

// A pass before the HUD that leaves texturing on with a transparent texture bound (a
// string's, the F3 overlay's) must not make the HUD's plain panels vanish: every 2D pass
// starts from a known state.
TEST(HudFrame, PanelsStayDarkWhateverThePassBeforeLeftBound) {
    ASSERT_TRUE(uiTestWindowReady());
    setUpScene();
    g_CurrentLanguage = 1;
    beginUiTestFrame(FRAME_W, FRAME_H);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GLuint clear = 0;
    const uint8_t texel[4] = {255, 255, 255, 0};
    glGenTextures(1, &clear);
    glBindTexture(GL_TEXTURE_2D, clear);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glEnable(GL_TEXTURE_2D);
    renderHUD();
    glFinish();
    // The location panel's right end, where no line reaches: its fill over white.
    auto overWhite = [](float c, float a) { return int(255.0f * (c * a + 1.0f - a) + 0.5f); };
    Rgb fill = {overWhite(0.08f, 0.88f), overWhite(0.1f, 0.88f), overWhite(0.14f, 0.88f)};
    EXPECT_TRUE(nearColour(readPixel(325, 140), fill, 6)) << readPixel(325, 140) << " wanted " << fill;
    glDeleteTextures(1, &clear);
}

namespace {

std::vector<uint8_t> readFrame() {
    std::vector<uint8_t> pixels(size_t(FRAME_W) * FRAME_H * 4);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, FRAME_W, FRAME_H, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// The play screen as the game draws it, over a fixed clear colour.
std::vector<uint8_t> playFrame() {
    beginUiTestFrame(FRAME_W, FRAME_H);
    glClearColor(0.2f, 0.4f, 0.6f, 1);
    renderFrame();
    return readFrame();
}

// The world scene alone, as the player would see it with nothing over it.
std::vector<uint8_t> worldOnly() {
    beginUiTestFrame(FRAME_W, FRAME_H);
    glClearColor(0.2f, 0.4f, 0.6f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    renderWorldScene();
    return readFrame();
}

} // namespace

// Hide HUD (F4): the play screen is the world scene pixel for pixel, with a banner, chat
// lines, a target, the mining bar and the F3 overlay all waiting to be drawn; panels still
// draw over it, the death screen still shows, and the key brings everything back.
TEST(HudFrame, HiddenHudLeavesOnlyTheWorldWhilePanelsStillDraw) {
    ASSERT_TRUE(uiTestWindowReady());
    if (!g_AtlasTex) uploadTextureAtlas();
    setUpScene();
    g_CurrentLanguage = 1;
    g_CurrentState = STATE_PLAYING;
    g_ShowDebugOverlay = true;
    showNotification("World saved to slot 1", 0.3f, 1.0f, 0.45f);
    addChatMessageEx("Welcome aboard!", 1, 1, 1, 0);
    ASSERT_EQ(g_HudHidden, 0);
    const auto shown = playFrame();

    WindowProc(WM_KEYDOWN, VK_F4, 0);
    EXPECT_EQ(g_HudHidden, 1);
    WindowProc(WM_KEYUP, VK_F4, 0);
    WindowProc(WM_KEYDOWN, VK_F4, KEY_REPEAT_BIT); // a held key does not flicker it
    EXPECT_EQ(g_HudHidden, 1);
    const auto world = worldOnly();
    EXPECT_TRUE(playFrame() == world) << "only the world";
    EXPECT_FALSE(shown == world);

    openPanel(PANEL_CRAFTING);
    EXPECT_FALSE(playFrame() == world) << "a panel opened over the clean screen is drawn";
    closePanel(PANEL_CRAFTING);

    g_Player.isDead = 1;
    playFrame();
    Rgb edge = blendedOverBlack(0.85f, 0.3f, 0.25f, 1);
    EXPECT_TRUE(nearColour(readPixel(470, 391), edge, 6) || nearColour(readPixel(469, 391), edge, 6))
        << "the death screen and its respawn button stay";
    g_Player.isDead = 0;

    WindowProc(WM_KEYUP, VK_F4, 0);
    WindowProc(WM_KEYDOWN, VK_F4, 0);
    EXPECT_EQ(g_HudHidden, 0);
    EXPECT_TRUE(playFrame() == shown);
    WindowProc(WM_KEYUP, VK_F4, 0);
    g_ShowDebugOverlay = false;
    g_CurrentState = STATE_MAIN_MENU;
    clearChatLog();
    g_CurrentLanguage = 0;
}

// The minimap (the Video page's switch): under the clock, the player's red dot at its centre,
// a waypoint's gold dot where it lies, the explored ground around them; nothing while off.
TEST(HudFrame, TheMinimapShowsTheExploredAreaAroundThePlayer) {
    ASSERT_TRUE(uiTestWindowReady());
    if (!g_AtlasTex) uploadTextureAtlas();
    setUpScene();
    g_CurrentState = STATE_PLAYING;
    clearExploredArea();
    markExploredAround(int(g_Player.x), int(g_Player.y));
    const int wx = int(g_Player.x) + 12, wy = int(g_Player.y) - 6;
    addMapWaypoint(wx, wy, "Camp");
    const float s = computeUiScale(FRAME_W, FRAME_H, g_UIScaleLevel);
    const PanelRect box = minimapRect(s, g_CurrentMode);
    const float cx = g_Player.x, cy = g_Player.y + g_Player.height * 0.5f;
    float px, py, sx, sy, gx, gy;
    minimapPoint(box, cx, cy, cx, cy, &px, &py);
    minimapPoint(box, cx, cy, wx + 0.5f, wy + 0.5f, &sx, &sy);
    minimapPoint(box, cx, cy, cx - 20.0f, cy - 10.0f, &gx, &gy); // explored ground, below the feet
    EXPECT_NEAR(px, box.x + box.w / 2, 0.01f);

    g_MinimapShown = 0;
    drawFrame();
    const Rgb offCentre = readPixel(int(px), int(py));
    g_MinimapShown = 1;
    drawFrame();
    EXPECT_TRUE(nearColour(readPixel(int(px), int(py)), {255, 77, 64}, 8)) << readPixel(int(px), int(py));
    EXPECT_TRUE(nearColour(readPixel(int(sx), int(sy)), {255, 204, 51}, 8)) << readPixel(int(sx), int(sy));
    const Rgb ground = readPixel(int(gx), int(gy));
    EXPECT_FALSE(nearColour(ground, {MAP_UNEXPLORED_RGB[0], MAP_UNEXPLORED_RGB[1], MAP_UNEXPLORED_RGB[2]}, 4))
        << "explored ground is drawn in its colours: " << ground;
    EXPECT_FALSE(nearColour(offCentre, {255, 77, 64}, 8)) << "no minimap while the switch is off";
    g_MinimapShown = 0;
    clearExploredArea();
    g_CurrentState = STATE_MAIN_MENU;
}

// The documentation's pictures of the marked map and the minimap, written only when
// QUARRION_SCREENSHOT_DIR names a folder.
TEST(HudFrame, PicturesOfTheMarkedMapAndTheMinimap) {
    const char* dir = std::getenv("QUARRION_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "QUARRION_SCREENSHOT_DIR not set";
    ASSERT_TRUE(uiTestWindowReady());
    if (!g_AtlasTex) uploadTextureAtlas();
    setUpScene();
    g_CurrentLanguage = 1;
    g_CurrentState = STATE_PLAYING;
    g_NotificationTimer = 0.0f;
    clearExploredArea();
    const int px = int(g_Player.x);
    for (int x = px - 110; x <= px + 110; x += 6) markExploredAround(x, g_SurfaceHeight[std::max(0, x)] - 6);
    for (int y = 30; y < 90; y += 8) markExploredAround(px + 40, y);
    addMapWaypoint(px - 70, g_SurfaceHeight[px - 70] + 1, "Home");
    addMapWaypoint(px + 40, 34, "Iron mine");
    addMapWaypoint(px + 95, g_SurfaceHeight[px + 95] + 1, "Desert well");
    markLastDeath(float(px + 40), 52.0f);
    openWorldMap();
    g_MapView.zoom = 4;
    g_MouseScreenX = 820;
    g_MouseScreenY = 420;
    beginUiTestFrame(FRAME_W, FRAME_H);
    renderWorldMap(FRAME_W, FRAME_H);
    EXPECT_TRUE(savePng(std::string(dir) + "/map_marked.png"));
    editMapWaypointAt(640 + 4 * 20, 360);
    beginUiTestFrame(FRAME_W, FRAME_H);
    renderWorldMap(FRAME_W, FRAME_H);
    EXPECT_TRUE(savePng(std::string(dir) + "/map_waypoint_editor.png"));
    closeWorldMap();
    g_MinimapShown = 1;
    drawFrame();
    EXPECT_TRUE(savePng(std::string(dir) + "/hud_minimap.png"));
    g_MinimapShown = 0;
    clearExploredArea();
    g_CurrentState = STATE_MAIN_MENU;
    g_CurrentLanguage = 0;
}

// Nothing of the HUD shows through the pause panel: the same spot of its empty lower part
// reads the same over a white HUD as over black.
TEST(HudFrame, TheHudDoesNotShowThroughThePausePanel) {
    ASSERT_TRUE(uiTestWindowReady());
    // Drawing lays the pause buttons out for this frame: they go back as they were after.
    MenuButton buttons[PAUSE_MENU_BUTTONS], weather = g_PauseCheatsWeatherBtn, time = g_PauseCheatsTimeBtn;
    std::memcpy(buttons, g_PauseMenuButtons, sizeof buttons);
    g_CurrentState = STATE_PAUSED;
    const PauseLayout l = layoutPauseButtons();
    const int x = int(l.panel.x + l.panel.w / 2), y = int(l.panel.y + l.panel.h - 20);
    Rgb seen[2];
    for (int white = 0; white < 2; ++white) {
        beginUiTestFrame(FRAME_W, FRAME_H);
        glClearColor(float(white), float(white), float(white), 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderPauseMenu();
        glFinish();
        seen[white] = readPixel(x, y);
    }
    EXPECT_TRUE(nearColour(seen[0], seen[1], 0)) << seen[0] << " over black, " << seen[1] << " over white";
    glClearColor(0, 0, 0, 1);
    g_CurrentState = STATE_PLAYING;
    std::memcpy(g_PauseMenuButtons, buttons, sizeof buttons);
    g_PauseCheatsWeatherBtn = weather;
    g_PauseCheatsTimeBtn = time;
}

// The menu screens drawn for real in a hidden window: the backdrop's determinism and its
// tables, and the main menu's buttons where the layout puts them.
#include "menu_env.h"

#include "core/app_state.h"
#include "environment/clock_weather.h"
#include "progress/achievements.h"
#include "ui/menus/main_menu.h"
#include "ui/menus/pause_menu.h"
#include "ui/menus/lan_lobby.h"
#include "ui/widgets/notification.h"
#include "net/lan_host.h"
#include "net/lan_session.h"
#include "text/text.h"
#include "core/app_state.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/widgets.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The backdrop at a moment; with `dim`, either folded into its veil or (dimOver) drawn as a
// second full-window blend over it, as the screens used to.
std::vector<uint8_t> drawBackdrop(int w, int h, uint32_t ticks, float dim = 0.0f, bool dimOver = false) {
    beginMenuFrame(w, h);
    beginUi2D(w, h);
    menuDrawProceduralTwilightBackdropAt(float(w), float(h), ticks, dimOver ? 0.0f : dim);
    if (dimOver) fillRect2D(0, 0, float(w), float(h), 0, 0, 0, dim);
    endUi2D();
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
    readRegion(0, 0, w, h, pixels.data());
    return pixels;
}

} // namespace

TEST(Backdrop, TablesKeepTheirGivenRowsAndRanges) {
    const BackdropStar& s0 = s_ProceduralStars[0];
    const BackdropStar& s1 = s_ProceduralStars[1];
    EXPECT_FLOAT_EQ(s0.x, 0.04f);
    EXPECT_FLOAT_EQ(s0.size, 2.0f);
    EXPECT_FLOAT_EQ(s1.speed, 2.4f);
    EXPECT_FLOAT_EQ(s1.b, 0.85f);
    for (const BackdropStar& s : s_ProceduralStars) {
        EXPECT_TRUE(s.x >= 0.02f && s.x <= 0.98f) << s.x;
        EXPECT_TRUE(s.y >= 0.02f && s.y <= 0.49f) << s.y;
        EXPECT_TRUE(s.size >= 1.8f && s.size <= 3.2f) << s.size;
    }
    EXPECT_FLOAT_EQ(s_ProceduralFireflies[1].fy, 0.45f);
    EXPECT_FLOAT_EQ(s_ProceduralFireflies[0].phase, 0.4f);
    int distinct = 0;
    for (const BackdropFirefly& f : s_ProceduralFireflies) {
        EXPECT_TRUE(f.fx >= 0.02f && f.fx <= 0.97f && f.fy >= 0.12f && f.fy <= 0.88f);
        EXPECT_TRUE(f.drift >= 0.7f && f.drift <= 1.6f && f.bob >= 1.1f && f.bob <= 1.9f);
        EXPECT_TRUE(f.phase >= 0.4f && f.phase <= 5.6f);
        distinct += f.fx != s_ProceduralFireflies[2].fx;
    }
    EXPECT_GT(distinct, 25) << "a spread of fireflies, not one spot";
}

TEST(Backdrop, SameTickSamePictureWhateverTheHour) {
    if (!menuTestWindowReady()) GTEST_SKIP() << "no window";
    g_WorldTime = 0.1f;
    std::vector<uint8_t> night = drawBackdrop(1280, 720, 123456);
    g_WorldTime = 0.6f;
    std::vector<uint8_t> noon = drawBackdrop(1280, 720, 123456);
    EXPECT_EQ(night, noon);
    std::vector<uint8_t> later = drawBackdrop(1280, 720, 125456); // two seconds on: it moves
    EXPECT_NE(night, later);
    g_WorldTime = 1.0f / 3.0f;
}

TEST(Backdrop, SkyTopAndGround) {
    if (!menuTestWindowReady()) GTEST_SKIP() << "no window";
    drawBackdrop(1280, 720, 5000);
    // The top row is the first sky stop under the veil (0.02, 0.015, 0.045 at 0.12).
    Pixel top = readMenuPixel(640, 0);
    EXPECT_NEAR(top.r, (0.24 * 0.88 + 0.02 * 0.12) * 255, 3);
    EXPECT_NEAR(top.b, (0.58 * 0.88 + 0.045 * 0.12) * 255, 3);
    // The bottom row is the ridge's dark body.
    Pixel bottom = readMenuPixel(640, 719);
    EXPECT_NEAR(bottom.r, (0.14 * 0.88 + 0.02 * 0.12) * 255, 3);
}

// Opaque layers without blending and ranges cut where the nearer range covers them give the
// picture of every layer blended down to the bottom, pixel for pixel, at every window size
// and at moments spread over the backdrop's cycles (the hills sway, the clouds drift).
TEST(Backdrop, FillingOnlyWhatIsSeenKeepsThePicture) {
    if (!menuTestWindowReady()) GTEST_SKIP() << "no window";
    const int sizes[][2] = {{960, 540}, {1280, 720}, {1366, 768}, {1600, 900}, {1920, 1080}};
    const uint32_t moments[] = {0, 5000, 77777, 1234567};
    for (const auto& size : sizes)
        for (uint32_t ticks : moments) {
            g_BackdropFillsOnlySeen = false;
            std::vector<uint8_t> whole = drawBackdrop(size[0], size[1], ticks);
            g_BackdropFillsOnlySeen = true;
            std::vector<uint8_t> seen = drawBackdrop(size[0], size[1], ticks);
            size_t differing = 0;
            for (size_t i = 0; i < whole.size(); ++i) differing += whole[i] != seen[i];
            EXPECT_EQ(differing, 0u) << size[0] << " x " << size[1] << " at " << ticks << " ms";
        }
}

// A screen's dim folded into the veil is the dim drawn over the backdrop: one blend of the
// window instead of two. The old way rounds to 8 bits twice, the new once, so they may part
// by up to two steps of 255 in a channel (the new nearer the exact value), never more.
TEST(Backdrop, ADimInTheVeilIsTheDimDrawnOver) {
    if (!menuTestWindowReady()) GTEST_SKIP() << "no window";
    for (float dim : {0.18f, 0.65f})
        for (uint32_t ticks : {0u, 77777u}) {
            std::vector<uint8_t> over = drawBackdrop(1280, 720, ticks, dim, true);
            std::vector<uint8_t> folded = drawBackdrop(1280, 720, ticks, dim);
            int worst = 0;
            for (size_t i = 0; i < over.size(); ++i) // the colours; the window shows no alpha
                if (i % 4 != 3) worst = std::max(worst, std::abs(int(over[i]) - int(folded[i])));
            EXPECT_LE(worst, 2) << "dim " << dim << " at " << ticks << " ms";
            std::vector<uint8_t> undimmed = drawBackdrop(1280, 720, ticks);
            EXPECT_GT(std::abs(int(undimmed[4 * 640 * 360]) - int(folded[4 * 640 * 360])) +
                          std::abs(int(undimmed[4 * 640 * 100 + 2]) - int(folded[4 * 640 * 100 + 2])),
                      0)
                << "the dim darkens";
        }
}

TEST(MainMenuDrawing, ButtonsWhereTheLayoutSaysInBothLooks) {
    if (!menuTestWindowReady()) GTEST_SKIP() << "no window";
    beginMenuFrame(1280, 720);
    renderMainMenu();
    // A live button's face left of its label; the LAN one below it is live too.
    Pixel live = readMenuPixel(460, 279 + 21);
    EXPECT_NEAR(live.r, 0.35 * 255, 2);
    EXPECT_NEAR(live.b, 0.40 * 255, 2);
    Pixel lan = readMenuPixel(460, 279 + 104 + 21);
    EXPECT_NEAR(lan.r, live.r, 2);
    // The title box's fill at its left inside, just under the frame.
    Pixel box = readMenuPixel(305, 145);
    EXPECT_LT(box.r, 40);
    EXPECT_LT(box.b, 55);
}

TEST(AchievementsDialogDrawing, UnlockedAndLockedCardsAndTheScroll) {
    if (!menuTestWindowReady()) GTEST_SKIP() << "no window";
    beginMenuFrame(1280, 720);
    g_CurrentState = STATE_PAUSED;
    g_AchievementsDialogOpen = 1;
    g_UnlockedAchievements = 1u << 0 | 1u << 19;
    renderPauseMenu();
    // 1280 x 720 at scale 1: the dialog at (190, 95); cards 411 wide at x 214 and 641,
    // rows 98 apart from y 155. A spot low in each card, clear of its texts.
    Pixel unlocked = readMenuPixel(214 + 30, 155 + 84);
    Pixel locked = readMenuPixel(641 + 30, 155 + 84);
    EXPECT_GT(unlocked.g, locked.g + 15) << unlocked.r << "," << unlocked.g << "," << unlocked.b;
    // Scrolled to the end, the last card (achievement 19) sits at row 3, column 1.
    beginMenuFrame(1280, 720);
    g_CurrentState = STATE_PAUSED;
    g_AchievementsDialogOpen = 1;
    g_AchievementsScrollOffset = 40; // clamped to 6 by the draw
    g_UnlockedAchievements = 1u << 19;
    renderPauseMenu();
    EXPECT_EQ(g_AchievementsScrollOffset, 6);
    Pixel last = readMenuPixel(641 + 30, 155 + 3 * 98 + 84);
    Pixel before = readMenuPixel(214 + 30, 155 + 3 * 98 + 84); // 18, locked
    EXPECT_GT(last.g, before.g + 15);
    g_UnlockedAchievements = 0;
    g_AchievementsDialogOpen = 0;
}

namespace {

// Whether a string starting with `text` was drawn since the record was cleared.
bool drawnStartingWith(const char* text) {
    for (int i = 0; i < g_DrawnTextCount; ++i)
        if (std::strncmp(g_DrawnTexts[i].text, text, std::strlen(text)) == 0) return true;
    return false;
}

} // namespace

TEST(LanLobbyDrawing, TheBannerShowsWhatTheLobbySays) {
    if (!menuTestWindowReady()) GTEST_SKIP() << "no window";
    beginMenuFrame(1280, 720);
    g_CurrentState = STATE_LAN_LOBBY;
    showNotification("Join failed: 10.0.0.9:25565", 1.0f, 0.3f, 0.3f);
    clearDrawnTexts();
    g_RecordDrawnTexts = 1;
    renderLanLobbyDialog();
    g_RecordDrawnTexts = 0;
    EXPECT_TRUE(drawnStartingWith("Join failed: 10.0.0.9"));
}

TEST(LanPlayerList, AnAbsurdHealthIsShownInsideItsBar) {
    if (!menuTestWindowReady()) GTEST_SKIP() << "no window";
    beginMenuFrame(1280, 720);
    g_HostActive = 1; // a LAN game whose peer sent nonsense
    g_LanPlayers[0] = {};
    g_LanPlayers[0].active = 1;
    g_LanPlayers[3] = {};
    g_LanPlayers[3].active = 1;
    g_LanPlayers[3].id = 3;
    std::snprintf(g_LanPlayers[3].name, sizeof g_LanPlayers[3].name, "Odd");
    struct Case {
        float health, maxHealth;
        const char* shown;
    } cases[] = {{-1e30f, 100.0f, "0/100"},
                 {5e9f, 100.0f, "100/100"},
                 {50.0f, -3.0f, "50/100"},
                 {NAN, 100.0f, "0/100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        g_LanPlayers[3].state.health = c.health;
        g_LanPlayers[3].state.maxHealth = c.maxHealth;
        clearDrawnTexts();
        g_RecordDrawnTexts = 1;
        renderPlayerListOverlay();
        g_RecordDrawnTexts = 0;
        EXPECT_TRUE(drawnStartingWith(c.shown));
    }
    g_HostActive = 0;
    clearLanPlayerTable();
}

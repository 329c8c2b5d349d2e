// Buttons by state and label colour, the reset, and the banner's geometry, read as pixels.
#include "ui_window.h"

#include "ui/widgets/notification.h"
#include "text/text.h"
#include "core/app_state.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/widgets.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Each test draws inside an open 2D pass on a cleared 1280 x 720 frame; TearDown closes the pass,
// so a test that ends it must begin another.
class Widgets : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(uiTestWindowReady());
        beginUiTestFrame(1280, 720);
        beginUi2D(1280, 720);
    }
    void TearDown() override { endUi2D(); }
};

// An opaque colour in the 0..255 form that readPixel returns, for example 0.35 as 89.
Rgb rgb(float r, float g, float b) {
    return blendedOverBlack(r, g, b, 1.0f);
}

// The leftmost and rightmost columns on row y whose pixel is within `tolerance` of c.
void inkSpan(int y, int x0, int x1, Rgb c, int* left, int* right, int tolerance = 40) {
    *left = *right = -1;
    // Both ends of the range are included. Gaps between matching pixels are ignored, and both
    // results stay -1 when nothing matches.
    for (int x = x0; x <= x1; ++x) {
        if (!nearColour(readPixel(x, y), c, tolerance)) continue;
        if (*left < 0) *left = x;
        *right = x;
    }
}

} // namespace

// For the face and bevel, disabled wins over pressed and pressed over hovered. The last case sets
// all three flags, so it fails if either of the others gets through.
TEST_F(Widgets, ButtonFaceAndBevelFollowTheStateOrder) {
    struct Case {
        const char* what;
        uint8_t hovered, pressed, disabled;
        Rgb face, topLeft, bottomRight;
    } cases[] = {
        {"normal", 0, 0, 0, rgb(0.35f, 0.35f, 0.4f), rgb(0.6f, 0.6f, 0.66f), rgb(0.18f, 0.18f, 0.22f)},
        {"hovered", 1, 0, 0, rgb(0.44f, 0.45f, 0.52f), rgb(1.0f, 0.9f, 0.45f), rgb(0.24f, 0.24f, 0.28f)},
        {"pressed", 0, 1, 0, rgb(0.22f, 0.22f, 0.26f), rgb(0.12f, 0.12f, 0.15f), rgb(0.4f, 0.4f, 0.45f)},
        {"pressed and hovered", 1, 1, 0, rgb(0.22f, 0.22f, 0.26f), rgb(0.12f, 0.12f, 0.15f),
         rgb(0.4f, 0.4f, 0.45f)},
        {"disabled and hovered", 1, 1, 1, blendedOverBlack(0.18f, 0.18f, 0.2f, 0.95f),
         rgb(0.26f, 0.26f, 0.3f), rgb(0.11f, 0.11f, 0.13f)},
    };
    for (const Case& c : cases) {
        // Without a label there is no ink to cover the sampled points.
        MenuButton button = {100, 100, 200, 40, nullptr, c.hovered, c.pressed, c.disabled};
        // The disabled face is slightly transparent, and its expected colour assumes black
        // underneath rather than the previous case's button.
        glClear(GL_COLOR_BUFFER_BIT);
        menuDrawVarnholtButton(button);
        // The button covers x 100..299 and y 100..139. The face is read at its centre, and each
        // bevel band three pixels in from its edge: 103 from the left and top, 296 and 136 from
        // the right and bottom.
        EXPECT_TRUE(nearColour(readPixel(200, 120), c.face)) << c.what << " face " << readPixel(200, 120);
        EXPECT_TRUE(nearColour(readPixel(200, 103), c.topLeft)) << c.what << " top";
        EXPECT_TRUE(nearColour(readPixel(103, 120), c.topLeft)) << c.what << " left";
        EXPECT_TRUE(nearColour(readPixel(200, 136), c.bottomRight)) << c.what << " bottom";
        EXPECT_TRUE(nearColour(readPixel(296, 120), c.bottomRight)) << c.what << " right";
        // Corners where bands cross take the later (bottom and right) colour.
        EXPECT_TRUE(nearColour(readPixel(103, 136), c.bottomRight)) << c.what << " bottom-left corner";
        EXPECT_TRUE(nearColour(readPixel(296, 103), c.bottomRight)) << c.what << " top-right corner";
        // The outermost pixel belongs to the dark background, outside the bevel.
        EXPECT_TRUE(nearColour(readPixel(100, 100), rgb(0.05f, 0.05f, 0.07f))) << c.what << " background";
    }
}

// The label's order differs from the face's: with both flags set the face looks pressed, but the
// label takes the hovered yellow. Disabled still wins over hovered.
TEST_F(Widgets, LabelColourPrefersHoveredOverPressed) {
    // A run of full blocks is solid ink: its centre shows the label colour exactly.
    struct Case {
        const char* what;
        uint8_t hovered, pressed, disabled;
        Rgb label;
    } cases[] = {
        {"normal", 0, 0, 0, rgb(0.95f, 0.95f, 0.95f)},
        {"hovered", 1, 0, 0, rgb(1.0f, 1.0f, 0.6f)},
        {"pressed", 0, 1, 0, rgb(1.0f, 0.85f, 0.25f)},
        {"pressed and hovered", 1, 1, 0, rgb(1.0f, 1.0f, 0.6f)},
        {"disabled", 1, 0, 1, rgb(0.45f, 0.45f, 0.48f)},
    };
    for (const Case& c : cases) {
        MenuButton button = {100,       100,       240,       40, "\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88",
                             c.hovered, c.pressed, c.disabled};
        glClear(GL_COLOR_BUFFER_BIT);
        menuDrawVarnholtButton(button);
        int left, right;
        // The row runs through the button's mid-height and stays inside its edges. The tolerance
        // of 12 is tighter than the default, to keep softened edge pixels out of the span.
        inkSpan(120, 108, 332, c.label, &left, &right, 12);
        ASSERT_GE(left, 0) << c.what;
        EXPECT_TRUE(nearColour(readPixel((left + right) / 2, 120), c.label, 6))
            << c.what << " " << readPixel((left + right) / 2, 120);
    }
}

TEST_F(Widgets, WideLabelShrinksToFitItsButtonCentred) {
    // The button spans x 600 to 660, so a centred label has its middle at 630.
    MenuButton button = {600, 300, 60, 40, "\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88", 0, 0, 0};
    menuDrawVarnholtButton(button);
    // Guards the test itself: a label that already fitted would pass without any shrinking.
    ASSERT_GT(measureTextWidth(button.label, 17, 1), 60.0f); // too wide at its own size
    int left, right;
    // The scan reaches 100 pixels past the button on both sides, so ink that spills over is found.
    inkSpan(320, 500, 760, rgb(0.95f, 0.95f, 0.95f), &left, &right);
    ASSERT_GE(left, 0);
    // Both columns are inclusive, hence the + 1: ink from 610 to 649 covers 610 up to 650 and has
    // its centre at 630.
    float centre = (left + right + 1) / 2.0f;
    EXPECT_NEAR(centre, 630.0f, 2.0f);
    EXPECT_GE(left, 600);
    EXPECT_LE(right, 660);
}

TEST_F(Widgets, ResetClearsHoverAndPressOnlyEverywhere) {
    // One button from each array plus the two standalone ones, so a group left out of the reset
    // shows up.
    MenuButton* all[] = {&g_MainMenuButtons[5], &g_PauseMenuButtons[9], &g_SettingsButtons[0],
                         &g_PauseCheatsWeatherBtn, &g_PauseCheatsTimeBtn};
    for (MenuButton* b : all) {
        // x and disabled get marker values as well, to show that the reset leaves them alone.
        b->x = 33;
        b->hovered = b->pressed = b->disabled = 1;
    }
    resetAllMenuButtonStates();
    for (MenuButton* b : all) {
        EXPECT_EQ(b->hovered, 0);
        EXPECT_EQ(b->pressed, 0);
        EXPECT_EQ(b->disabled, 1);
        EXPECT_EQ(b->x, 33);
        // These buttons are globals that outlive the test, so the markers are taken off again.
        b->disabled = 0;
        b->x = 0;
    }
    // The sizes the buttons are defined with must also survive the reset.
    EXPECT_EQ(g_MainMenuButtons[0].width, 380);
    EXPECT_EQ(g_PauseMenuButtons[0].height, 32);
    EXPECT_EQ(g_SettingsButtons[7].width, 420);
    EXPECT_EQ(g_PauseCheatsTimeBtn.width, 180);
}

TEST_F(Widgets, BorderIsAClosedLoopAndResetsTheLineWidth) {
    menuDrawBorder(200, 200, 100, 50, 1, 0, 0, 3);
    // Line width is global OpenGL state; left at 3 it would thicken lines drawn later, so it must
    // be back at the default of 1.
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 1.0f);
    Rgb red = rgb(1, 0, 0);
    EXPECT_TRUE(nearColour(readPixel(250, 200), red)) << "top";
    EXPECT_TRUE(nearColour(readPixel(250, 250), red)) << "bottom";
    EXPECT_TRUE(nearColour(readPixel(200, 225), red)) << "left";
    EXPECT_TRUE(nearColour(readPixel(300, 225), red)) << "right";
    // A filled rectangle would pass the four edge checks; only this one tells it from an outline.
    EXPECT_TRUE(nearColour(readPixel(250, 225), rgb(0, 0, 0))) << "inside stays empty";
}

TEST_F(Widgets, BannerIsCentredFourHundredSixtyWideFromFifteenToFortyNineAtScaleOne) {
    // At 1280 x 720 the band is 460 x 34 from y 15; in a larger window it grows with the
    // text's scale, so its taller text stays inside.
    struct Case {
        int w, h;
    } sizes[] = {{1280, 720}, {1920, 1080}};
    for (const Case& size : sizes) {
        // SetUp opened the pass for 1280 x 720. It is closed and reopened at the new size, and the
        // last one stays open for TearDown.
        endUi2D();
        beginUiTestFrame(size.w, size.h);
        beginUi2D(size.w, size.h);
        const float k = g_FontScale;
        showNotification("", 0.2f, 0.9f, 0.3f); // no text: only panel and outline
        renderNotificationBanner();
        // At scale 1 this gives width 460, top 15, bottom 49, middle 32 and left 410. At scale 1.5
        // it gives 690, 22, 73, 47 and 615, the fractions being cut off.
        int width = int(460 * k), top = int(15 * k), bottom = int(49 * k), middle = (top + bottom) / 2;
        int left = (size.w - width) / 2;
        // The panel is slightly transparent; over black it comes to (19, 24, 34), far enough from
        // pure black to tell inside from outside.
        Rgb fill = blendedOverBlack(0.08f, 0.1f, 0.14f, 0.94f);
        Rgb border = rgb(0.2f, 0.9f, 0.3f);
        EXPECT_TRUE(nearColour(readPixel(left + width / 2, middle), fill)) << size.w;
        EXPECT_TRUE(nearColour(readPixel(left, middle), border)) << size.w << " left edge";
        EXPECT_TRUE(nearColour(readPixel(left + width, middle), border)) << size.w << " right edge";
        EXPECT_TRUE(nearColour(readPixel(left + width / 2, top), border)) << size.w << " top edge";
        EXPECT_TRUE(nearColour(readPixel(left + width / 2, bottom), border)) << size.w << " bottom edge";
        // Three pixels out clears the outline, which is drawn along the edge itself.
        EXPECT_TRUE(nearColour(readPixel(left - 3, middle), rgb(0, 0, 0))) << size.w << " outside";
        EXPECT_TRUE(nearColour(readPixel(left + width / 2, bottom + 4), rgb(0, 0, 0))) << size.w << " below";
    }
}

TEST_F(Widgets, BannerTextStartsTwentyInAndVanishesWithItsTimer) {
    showNotification("\xE2\x96\x88\xE2\x96\x88 saved", 1.0f, 0.85f, 0.3f);
    renderNotificationBanner();
    int left, right;
    // The outline has the text's colour, so the scan runs from 415 to 865, inside the band's edges
    // at 410 and 870.
    inkSpan(30, 415, 865, rgb(1.0f, 0.85f, 0.3f), &left, &right);
    // The band starts at 410 and the text 20 further in, at 430; a few pixels are allowed for the
    // glyph's own margin.
    EXPECT_GE(left, 430);
    EXPECT_LE(left, 433);
    // Wipe the first banner, so that anything found at the band's centre would come from the
    // second call.
    glClear(GL_COLOR_BUFFER_BIT);
    g_NotificationTimer = 0.0f;
    renderNotificationBanner();
    EXPECT_TRUE(nearColour(readPixel(640, 32), rgb(0, 0, 0)));
}

// A label as tall as a large UI scale makes it shrinks to its button's height too: at
// scale 2 no ink of a Chinese label leaves a 42-pixel button above or below.
TEST_F(Widgets, TallLabelShrinksToItsButtonsHeight) {
    // Only the text's scale changes; the frame and the button keep their sizes.
    setFontScale(2.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    MenuButton button = {400, 300, 380, 42, "\xE7\x94\x9F\xE5\xAD\x98\xE6\xA8\xA1\xE5\xBC\x8F", 0, 0, 0};
    menuDrawVarnholtButton(button);
    // The button covers rows 300 to 341, so these two strips are the ten rows directly above and
    // below it.
    EXPECT_EQ(countLitPixels(400, 290, 380, 10), 0) << "above";
    EXPECT_EQ(countLitPixels(400, 342, 380, 10), 0) << "below";
    // The threshold of 200 counts label ink alone: the label is about 242 in each channel, the
    // face at most 102 and the light bevel at most 168.
    EXPECT_GT(countLitPixels(500, 305, 180, 32, 200), 100) << "the label itself";
    // The scale is global, so it is put back for whatever draws next.
    setFontScale(1.0f);
}

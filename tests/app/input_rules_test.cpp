// The geometry and timing rules of input, the UI scale, the view presets and the frame time.
#include "app/frame.h"
#include "app/frame_pacing.h"
#include "core/app_state.h"
#include "app/input_rules.h"
#include "app/window_proc.h"
#include "graphics/camera.h"

#include <gtest/gtest.h>

// Checks the arithmetic behind input and view at exact pixels and values, mostly by passing sizes
// straight to the functions. The font scale and screenToWorld read globals instead (the remembered
// window size, the camera, the zoom preset), so their tests set those first and put back the
// values that would disturb later tests. Edge pixels are tested on both sides, because hit areas
// include their far edge.
TEST(UiScale, FollowsTheWindowAndThePresets) {
    // The automatic scale is the smaller of w / 1200 and h / 720, kept within 1.0..2.5: 960 x 540
    // gives 0.75 and is raised to 1.0. At level 2 a 1280 x 720 window gets 1280 / 1200 = 1.0667,
    // so a preset is not held to h / 720.
    struct Case {
        int w, h, level;
        float scale;
    } cases[] = {
        {1280, 720, 0, 1.0f},       {1920, 1080, 0, 1.5f}, // the smaller of 1.6 and 1.5
        {1280, 800, 4, 1.0666667f},                        // preset 2.0, the width factor wins
        {960, 540, 0, 1.0f},        {3840, 2160, 0, 2.5f}, // automatic base caps at 2.5
        {1280, 720, 2, 1.0666667f}, {2400, 1440, 1, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(computeUiScale(c.w, c.h, c.level), c.scale, 1e-5f)
            << c.w << "x" << c.h << " level " << c.level;
}

TEST(UiScale, FontScaleIsClampedAndUsesTheRememberedSize) {
    g_UIScaleLevel = 0;
    s_ActiveWindowW = 0;
    s_ActiveWindowH = 0;
    EXPECT_FLOAT_EQ(computeFontScale(), 1.0f); // nothing seen yet: 1280 x 720 assumed
    s_ActiveWindowW = 7680;
    s_ActiveWindowH = 4320;
    EXPECT_FLOAT_EQ(computeFontScale(), 2.5f);
    // Later tests would otherwise inherit the huge window.
    s_ActiveWindowW = 1280;
    s_ActiveWindowH = 720;
}

TEST(ViewPresets, ZoomAndShakeFactors) {
    // Indexed by preset number, as is the shake table; preset 3 multiplies the shake by 0 and so
    // turns it off.
    const float zoom[] = {1.0f, 1.25f, 1.5f, 0.8f};
    const float shake[] = {1.0f, 1.5f, 0.5f, 0.0f};
    for (int p = 0; p < 4; ++p) {
        EXPECT_FLOAT_EQ(viewZoomFactor(p), zoom[p]);
        EXPECT_FLOAT_EQ(screenShakeFactor(p), shake[p]);
    }
    EXPECT_FLOAT_EQ(viewZoomFactor(7), 1.0f); // anything else behaves as preset 0
    EXPECT_FLOAT_EQ(screenShakeFactor(-1), 1.0f);
}

TEST(FrameTime, IsCappedAfterAStall) {
    // Ticks per second: 16667 ticks are 0.016667 s, and two equal readings give a step of 0.
    const uint64_t freq = 1000000;
    EXPECT_FLOAT_EQ(worldStepDt(0, 2 * freq, freq, 1), 0.05f); // a 2 s stall
    EXPECT_NEAR(worldStepDt(0, 16667, freq, 1), 0.016667f, 1e-6f);
    EXPECT_FLOAT_EQ(worldStepDt(5, 5, freq, 1), 0.0f);
}

// Slots are 52 wide with gaps of 6 at scale 1: 9 * 52 + 8 * 6 = 516, and (1280 - 516) / 2 = 382.
// Slot 1 therefore starts at 382 + 58 = 440.
TEST(HotbarHit, SlotsAtTwoWindowSizes) {
    // 1280 x 720, s = 1: the row is 516 wide starting at 382; rows 652..704.
    EXPECT_EQ(hotbarSlotAt(1280, 720, 0, 382, 652), 0);
    EXPECT_EQ(hotbarSlotAt(1280, 720, 0, 434, 704), 0);  // inclusive far edges
    EXPECT_EQ(hotbarSlotAt(1280, 720, 0, 437, 680), -1); // in the 6-pixel gap
    EXPECT_EQ(hotbarSlotAt(1280, 720, 0, 440, 680), 1);
    EXPECT_EQ(hotbarSlotAt(1280, 720, 0, 897, 680), 8);
    EXPECT_EQ(hotbarSlotAt(1280, 720, 0, 600, 651), -1);
    // 1920 x 1080, s = 1.5: slots 78 wide, 9 apart; the row starts at 573; rows 978..1056.
    EXPECT_EQ(hotbarSlotAt(1920, 1080, 0, 573, 978), 0);
    // 87 is one slot plus one gap (78 + 9), so this is 10 pixels into slot 4.
    EXPECT_EQ(hotbarSlotAt(1920, 1080, 0, 573 + 87 * 4 + 10, 1000), 4);
    EXPECT_EQ(hotbarSlotAt(1920, 1080, 0, 960, 1057), -1);
}

TEST(RespawnButton, CentredBelowTheTitleAtTheUiScale) {
    // 1280 x 720, s = 1: x 470..810, y 364..418.
    EXPECT_TRUE(isInsideRespawnButton(1280, 720, 0, 470, 364));
    EXPECT_TRUE(isInsideRespawnButton(1280, 720, 0, 810, 418));
    EXPECT_FALSE(isInsideRespawnButton(1280, 720, 0, 469, 390));
    EXPECT_FALSE(isInsideRespawnButton(1280, 720, 0, 640, 419));
    // 2560 x 1440, s = 2: 680 x 108 from (940, 728), as large as its letters.
    EXPECT_TRUE(isInsideRespawnButton(2560, 1440, 0, 940, 728));
    EXPECT_TRUE(isInsideRespawnButton(2560, 1440, 0, 1620, 836));
    EXPECT_FALSE(isInsideRespawnButton(2560, 1440, 0, 939, 780));
    EXPECT_FALSE(isInsideRespawnButton(2560, 1440, 0, 1280, 837));
    // A fixed UI scale of 1.0 at 2560 x 1440 keeps the 340 x 54 button.
    EXPECT_FALSE(isInsideRespawnButton(2560, 1440, 1, 1280 - 171, 432 + 148 + 27));
    EXPECT_TRUE(isInsideRespawnButton(2560, 1440, 1, 1280 - 170, 432 + 148 + 27));
}

TEST(HelpPage, ShrinksToFitNinetyFourPercent) {
    HelpPageRect a = helpPageRect(1280, 720, 1.0f);
    EXPECT_FLOAT_EQ(a.x, 260.0f);
    EXPECT_FLOAT_EQ(a.y, 90.0f);
    EXPECT_FLOAT_EQ(a.w, 760.0f);
    // 94% of 700 is 658, which leaves (700 - 658) / 2 = 21 on either side; the height case below
    // works the same way.
    HelpPageRect b = helpPageRect(700, 720, 1.0f);
    EXPECT_NEAR(b.w, 658.0f, 1e-3f);
    EXPECT_NEAR(b.x, 21.0f, 1e-3f);
    HelpPageRect c = helpPageRect(1280, 500, 1.0f);
    EXPECT_NEAR(c.h, 470.0f, 1e-3f);
    EXPECT_NEAR(c.y, 15.0f, 1e-3f);
    // The footer is the bottom 44 pixels at scale 1, its first row included.
    EXPECT_TRUE(a.inFooter(int(a.y + a.h - 44)));
    EXPECT_FALSE(a.inFooter(int(a.y + a.h - 45)));
}

TEST(ScreenToWorld, PresetZeroAtTheCornersAndCentre) {
    g_WindowWidth = 1280;
    g_WindowHeight = 720;
    g_ViewZoomPreset = 0;
    g_CamX = 100.0f;
    g_CamY = 70.0f;
    float wx, wy;
    screenToWorld(640, 360, &wx, &wy);
    EXPECT_NEAR(wx, 100.0f, 1e-4f);
    EXPECT_NEAR(wy, 70.0f, 1e-4f);
    screenToWorld(0, 0, &wx, &wy);
    // 8.329073 is half the visible height in blocks; the half width follows from the window's
    // aspect ratio.
    EXPECT_NEAR(wy, 70.0f + 8.329073f, 1e-4f);
    EXPECT_NEAR(wx, 100.0f - 8.329073f * 1280.0f / 720.0f, 1e-3f);
    screenToWorld(1280, 720, &wx, &wy);
    EXPECT_NEAR(wy, 70.0f - 8.329073f, 1e-4f);
    g_ViewZoomPreset = 3; // closer camera: 12.8 units away
    screenToWorld(640, 0, &wx, &wy);
    EXPECT_NEAR(wy, 70.0f + 8.329073f * 0.8f, 1e-4f);
    g_ViewZoomPreset = 0;
}

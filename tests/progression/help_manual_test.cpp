// help_manual_test.cpp — the help page's scaling read back from the window, its closing
// clicks at the drawn places, and the quest panel's lines by tutorial step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "locale/languages.h"
#include "text/text.h"

#include "core/app_state.h"
#include "app/input_rules.h"
#include "app/window_proc.h"
#include "progress/achievements.h"
#include "platform/platform.h"
#include "ui/hud/chat.h"
#include "ui/hud/help_manual.h"
#include "core/language.h"
#include "ui/ui_window.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/widgets.h"

namespace {

intptr_t pointAt(int x, int y) {
    return intptr_t(uint16_t(x)) | (intptr_t(uint16_t(y)) << 16);
}

TEST(QuestPanel, LinesFollowTheStep) {
    g_CurrentLanguage = 1;
    struct Case {
        int step;
        bool left, right, jump;
        int mined;
        const char* line1;
        const char* line3;
    } cases[] = {
        {0, true, false, true, 0, "Step 1: Movement & Jump", "[V] Left  [ ] Right  [V] Jump"},
        {0, false, true, false, 0, "Step 1: Movement & Jump", "[ ] Left  [V] Right  [ ] Jump"},
        {1, true, true, true, 3, "Step 2: Collect Timber & Dirt", "Progress: 3 / 5"},
        {2, true, true, true, 5, "Step 3: Shelter & Workbench", "Zombies & spiders prowl at night!"},
        {4, true, true, true, 5, "Step 5: Gear Up & Explore", "[ESC] Menu: view 20 Survival Achievements!"},
        {5, true, true, true, 5, "Survivalist! Ready for Depths", "[ESC] Menu/Achievements | [H] Help"},
        {9, true, true, true, 5, "Survivalist! Ready for Depths", "[ESC] Menu/Achievements | [H] Help"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        QuestPanelText text;
        describeQuestStep(c.step, c.left, c.right, c.jump, c.mined, &text);
        EXPECT_STREQ(text.line[0], c.line1);
        EXPECT_STREQ(text.line[2], c.line3);
        EXPECT_FLOAT_EQ(text.colour[0][1], c.step >= 5 ? 0.95f : 1.0f);
    }
    g_CurrentLanguage = 0;
    QuestPanelText text;
    describeQuestStep(1, false, false, false, 4, &text);
    EXPECT_STREQ(text.line[2], "采集进度: 4 / 5");
    g_CurrentLanguage = 1;
}

class HelpPage : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!uiTestWindowReady()) GTEST_SKIP() << "no window";
        g_CurrentLanguage = 1;
        g_CurrentState = STATE_PLAYING;
        g_FontScale = 1.0f; // the page's numbers hold at scale 1, whatever ran before
    }
    static void draw(int w, int h, void (*what)(int, int)) {
        beginUiTestFrame(w, h);
        beginUi2D(w, h);
        what(w, h);
        endUi2D();
    }
};

TEST_F(HelpPage, ScalesToFitAndIsDrawnWhereItIsClicked) {
    struct Case {
        int w, h;
        float x, y, width, height;
    } cases[] = {
        {1280, 720, 260, 90, 760, 540},
        {700, 720, 21, 0, 658, 0},  // h = 0.94 * 700 / 760
        {1280, 500, 0, 15, 0, 470}, // h = 0.94 * 500 / 540
    };
    const Rgb page = blendedOverBlack(0.08f, 0.1f, 0.14f, 0.98f);
    const Rgb header = blendedOverBlack(0.12f, 0.16f, 0.22f, 1.0f);
    const Rgb footer = blendedOverBlack(0.1f, 0.12f, 0.17f, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w * 10000 + c.h);
        HelpPageRect r = helpPageRect(c.w, c.h, g_FontScale);
        if (c.width) {
            EXPECT_NEAR(r.w, c.width, 0.01f);
        }
        if (c.height) {
            EXPECT_NEAR(r.h, c.height, 0.01f);
        }
        if (c.x) {
            EXPECT_NEAR(r.x, c.x, 0.01f);
        }
        if (c.y) {
            EXPECT_NEAR(r.y, c.y, 0.01f);
        }
        EXPECT_NEAR(r.w / r.h, 760.0f / 540.0f, 1e-4f);

        beginUiTestFrame(c.w, c.h);
        renderHelpManual(c.w, c.h);
        int left = int(r.x), top = int(r.y), right = int(r.x + r.w), bottom = int(r.y + r.h);
        // Between the two sections, where no line runs past the page's edge.
        int midY = int(r.y + 46 * r.scale) + 172;
        EXPECT_TRUE(nearColour(readPixel(left - 3, midY), {0, 0, 0})) << "the veil outside the page";
        EXPECT_TRUE(nearColour(readPixel(left + 3, midY), page, 4)) << readPixel(left + 3, midY);
        EXPECT_TRUE(nearColour(readPixel(right - 4, midY), page, 4));
        EXPECT_TRUE(nearColour(readPixel(right + 3, midY), {0, 0, 0}));
        EXPECT_TRUE(nearColour(readPixel(right - 4, top + 4), header, 4)) << "the header band";
        EXPECT_TRUE(nearColour(readPixel(left + 4, bottom - 4), footer, 4)) << "the footer band";
        int footerTop = int(r.y + r.h - 44 * r.scale);
        EXPECT_TRUE(nearColour(readPixel(left + 4, footerTop + 3), footer, 4));
        EXPECT_TRUE(nearColour(readPixel(left + 4, footerTop - 3), page, 4))
            << "the body just above the band";
        EXPECT_GT(countLitPixels(left + 20, bottom - int(30 * r.scale), int(r.w) - 40, int(20 * r.scale), 60),
                  100)
            << "the footer text";

        // The window procedure closes on the band it drew and keeps the page open above it.
        g_WindowWidth = c.w;
        g_WindowHeight = c.h;
        g_ShowHelp = 1;
        WindowProc(WM_LBUTTONDOWN, 0, pointAt(left + 10, footerTop - 4));
        EXPECT_EQ(g_ShowHelp, 1);
        WindowProc(WM_LBUTTONDOWN, 0, pointAt(left + 10, footerTop + 4));
        EXPECT_EQ(g_ShowHelp, 0);
    }
}

TEST_F(HelpPage, BodyOffsetsGrowWithThePage) {
    // At 1920 x 1080 the page is 1.5 times larger and so are its line offsets, or the 1.5
    // times taller text would print over itself: the second section's title sits 186 x 1.5
    // pixels below the header band, where the page at scale 1 has nothing.
    beginUiTestFrame(1920, 1080);
    renderHelpManual(1920, 1080);
    HelpPageRect r = helpPageRect(1920, 1080, g_FontScale);
    ASSERT_NEAR(r.scale, 1.5f, 1e-5f);
    int band = int(r.y + 46 * r.scale);
    int x = int(r.x + 24 * r.scale), w = 300;
    EXPECT_GT(countLitPixels(x, band + 279 - 30, w, 30, 80), 50) << "second title above its baseline";
}

TEST_F(HelpPage, QuestPanelOnlyInSurvivalBelowTheFoldedChat) {
    const Rgb fill = blendedOverBlack(0.08f, 0.1f, 0.15f, 0.9f);
    // The folded chat shares the corner: the panel starts just under it, never behind it.
    const ChatRect chat = chatPanelRect(1280, 720, false);
    const float top = questPanelTop(1280, 720, 1.0f);
    EXPECT_GE(top, chat.y + chat.h + 1);
    EXPECT_LE(top, chat.y + chat.h + 12);
    g_TutorialStep = 2;
    struct Case {
        int mode;
        uint8_t chatUnfolded;
        bool shown;
    } cases[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}}; // the unfolded chat covers the corner
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.chatUnfolded);
        g_CurrentMode = c.mode;
        g_ChatExpanded = c.chatUnfolded;
        draw(1280, 720, [](int w, int h) { renderQuestPanel(w, h, 1.0f); });
        Rgb inside = readPixel(1280 - 20, int(top) + 100);
        EXPECT_TRUE(nearColour(inside, c.shown ? fill : Rgb{0, 0, 0}, 4)) << inside;
        EXPECT_TRUE(nearColour(readPixel(1280 - 20, int(top) - 3), {0, 0, 0})) << "nothing above its top";
    }
    g_ChatExpanded = 0;
    g_CurrentMode = 0;
}

} // namespace

// No line of the page is shrunk out of reading to fit its width: a keys line too long for it
// goes on to a second row, so in every language each line stands at least four fifths as
// tall as the page's usual line.
TEST_F(HelpPage, EveryLineReadsAtTheUsualSize) {
    for (int language = 0; language < LANGUAGE_COUNT; ++language) {
        for (int w : {960, 1280, 1920}) {
            const int h = w * 9 / 16;
            g_CurrentLanguage = language;
            beginUiTestFrame(w, h);
            flushFontCache();
            clearDrawnTexts();
            g_RecordDrawnTexts = 1;
            draw(w, h, renderHelpManual);
            g_RecordDrawnTexts = 0;
            std::vector<float> heights;
            for (int i = 0; i < g_DrawnTextCount; ++i)
                heights.push_back(g_DrawnTexts[i].y1 - g_DrawnTexts[i].y0);
            ASSERT_FALSE(heights.empty());
            std::vector<float> sorted = heights;
            std::sort(sorted.begin(), sorted.end());
            const float usual = sorted[sorted.size() / 2];
            for (int i = 0; i < g_DrawnTextCount; ++i)
                EXPECT_GE(heights[size_t(i)], 0.8f * usual)
                    << languageRow(language).ownName << " " << w << ": \"" << g_DrawnTexts[i].text << "\" "
                    << heights[size_t(i)] << " against " << usual;
        }
    }
    g_CurrentLanguage = 1;
}

// F2 screenshots in the real window: the PNG in Screenshots/ is the drawable's size and holds
// exactly the pixels of the frame drawn, and two pictures in one second never share a name.
#include "drained.h"
#include "ui_window.h"

#include "app/screenshot.h"
#include "app/window_proc.h"
#include "platform/platform.h"
#include "core/language.h"
#include "ui/widgets/notification.h"
#include "text/text.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/widgets.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Returns the picture as RGBA, four bytes a pixel, or an empty vector on failure. The sizes are
// written only once the header has been read, so callers start them at 0 and check for empty
// first.
std::vector<uint8_t> readPng(const std::string& path, int* w, int* h) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<uint8_t> out;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
    image.format = PNG_FORMAT_RGBA;
    out.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks libpng for tightly packed rows with the top row first, the order the
    // comparison below relies on.
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) out.clear();
    *w = int(image.width);
    *h = int(image.height);
    return out;
}

// A frame with structure in every direction: coloured bands, a gradient corner and text.
void drawTestFrame(int width, int height) {
    beginUiTestFrame(width, height);
    beginUi2D(width, height);
    fillRect2D(0, 0, float(width) / 3, float(height), 0.8f, 0.1f, 0.2f, 1);
    fillRect2D(float(width) / 3, 0, float(width) / 3, float(height) / 2, 0.1f, 0.7f, 0.3f, 1);
    // Half transparent over the red band, so the picture has to hold blended colours too.
    fillRect2D(10, float(height) - 40, 30, 30, 0.2f, 0.4f, 1.0f, 0.5f);
    drawTextUTF8Alpha(200, 300, "Quarrion 夸瑞恩境", 1, 1, 1, 1, 21, 1);
    endUi2D();
}

// Screenshots go to the relative path "Screenshots/", so each test runs with a fresh temporary
// folder as its working directory.
class ScreenshotKey : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!uiTestWindowReady()) GTEST_SKIP() << "no window";
        // mkdtemp writes the chosen name over the X's, so this must be a writable array, not a
        // pointer to a literal.
        char pattern[] = "/tmp/quarrion-shots-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        // A nonzero language is English, which the expected banner texts are written in.
        g_CurrentLanguage = 1;
    }
    void TearDown() override {
        // gtest runs TearDown even after a skipped or failed SetUp; folder_ is then empty and
        // there is nothing to restore or remove.
        if (folder_.empty()) return;
        g_CurrentLanguage = 0;
        // Step out before deleting, or the process would be left in a folder that no longer
        // exists.
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path folder_, previous_;
};

} // namespace

TEST_F(ScreenshotKey, PictureHoldsTheDrawnFrameAtTheDrawableSize) {
    int width = 0, height = 0;
    platformGetClientSize(&width, &height);
    ASSERT_GT(width, 0);
    drawTestFrame(width, height);
    std::vector<uint8_t> frame(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Read the reference straight from the back buffer before the key is pressed, so both copies
    // come from the same drawing.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());

    // The key only marks a picture as pending; the capture happens in the call below.
    WindowProc(WM_KEYDOWN, VK_F2, 0);
    ASSERT_TRUE(screenshotPending());
    captureScreenshotIfRequested(width, height);
    // The banner and the file are looked at only after the write has ended.
    finishScreenshotWrites();
    const std::string name = lastScreenshotName();
    EXPECT_EQ(std::string(drainedBanner()), "Screenshot saved: Screenshots/" + name) << "folder and name";

    int w = 0, h = 0;
    std::vector<uint8_t> png = readPng("Screenshots/" + name, &w, &h);
    ASSERT_FALSE(png.empty()) << name;
    ASSERT_EQ(w, width);
    ASSERT_EQ(h, height);
    long differing = 0;
    for (int y = 0; y < h; ++y) {
        const uint8_t* shot = &png[size_t(y) * size_t(w) * 4];
        const uint8_t* drawn = &frame[size_t(h - 1 - y) * size_t(w) * 4]; // GL rows run upward
        // Every fourth byte is alpha: the file must be opaque (255) whatever alpha the frame
        // holds, while red, green and blue must match exactly.
        for (int i = 0; i < w * 4; ++i) differing += (i % 4 == 3) ? shot[i] != 255 : shot[i] != drawn[i];
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(ScreenshotKey, PicturesOfOneSecondGetASuffixAndNeverReplaceAnother) {
    // The expected name is in UTC, so the zone is fixed here; tzset makes the C library read it
    // again.
    setenv("TZ", "UTC", 1);
    tzset();
    char name[64];
    formatScreenshotName(name, sizeof name, 1797602602, 1); // 2026-12-18 14:03:22 UTC
    EXPECT_STREQ(name, "2026-12-18_14-03-22.png");
    // The last argument is the picture's number within its second: 1 adds nothing, 3 adds "_3".
    formatScreenshotName(name, sizeof name, 1797602602, 3);
    EXPECT_STREQ(name, "2026-12-18_14-03-22_3.png");

    drawTestFrame(320, 200);
    std::vector<std::string> names;
    // If the clock ticks over during the loop the names differ by time instead of by suffix, so
    // the checks below hold either way.
    for (int i = 0; i < 3; ++i) {
        requestScreenshot();
        captureScreenshotIfRequested(320, 200); // the second waits for the first's write
        names.push_back(lastScreenshotName());
    }
    // No later capture follows the third one, so its write is waited for here.
    finishScreenshotWrites();
    for (const std::string& n : names) EXPECT_TRUE(std::filesystem::exists("Screenshots/" + n)) << n;
    EXPECT_NE(names[0], names[1]);
    EXPECT_NE(names[1], names[2]);
    EXPECT_NE(names[0], names[2]);
}

// A picture that cannot be written says where it was going and why, and leaves nothing.
TEST_F(ScreenshotKey, FailedPictureNamesTheFolderAndTheReason) {
    std::FILE* f = std::fopen("Screenshots", "wb"); // a file where the folder should be
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    drawTestFrame(64, 48);
    requestScreenshot();
    captureScreenshotIfRequested(64, 48);
    finishScreenshotWrites();
    // The name that was tried is still reported after the failure.
    EXPECT_EQ(std::string(drainedBanner()), "Screenshot failed: Screenshots/" +
                                                std::string(lastScreenshotName()) +
                                                " (the folder is missing)");
    // The blocking file must neither be replaced by a folder nor removed.
    EXPECT_TRUE(std::filesystem::is_regular_file("Screenshots"));
}

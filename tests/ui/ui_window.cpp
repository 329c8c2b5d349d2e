// ui_window.cpp — one hidden SDL window for the UI suites, opened before the first test.
#include "ui_window.h"

#include "core/app_state.h"
#include "platform/platform.h"
#include "text/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {
bool s_WindowReady;
// Height of the current frame, kept to turn top-left window rows into OpenGL's bottom-up rows.
int s_FrameHeight = 720;

class UiWindowEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        s_WindowReady = platformCreateWindow("Quarrion UI tests", 1920, 1080, 960, 540, true);
    }
    // Cached strings hold OpenGL textures, so the font renderer is shut down while the window
    // still exists.
    void TearDown() override {
        if (!s_WindowReady) return;
        shutdownFontRenderer();
        platformDestroyWindow();
    }
};
// The initialiser registers the environment before main runs; gtest takes ownership, so it is
// never deleted here.
const auto* s_Environment = ::testing::AddGlobalTestEnvironment(new UiWindowEnvironment);
} // namespace

bool uiTestWindowReady() {
    return s_WindowReady;
}

void beginUiTestFrame(int width, int height) {
    g_WindowWidth = width;
    g_WindowHeight = height;
    s_FrameHeight = height;
    s_ActiveWindowW = width;
    s_ActiveWindowH = height;
    // computeFontScale takes no arguments, so the window sizes are stored before it is called.
    setFontScale(computeFontScale());
    glViewport(0, 0, width, height);
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
    // glClear obeys the scissor box; one left on by an earlier test would leave old pixels outside
    // it.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

Rgb readPixel(int x, int y) {
    uint8_t p[4] = {0, 0, 0, 0};
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // In a 720-high frame, y 0 is OpenGL row 719.
    glReadPixels(x, s_FrameHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
}

int countLitPixels(int x, int y, int w, int h, int threshold) {
    std::vector<uint8_t> p(size_t(w) * size_t(h) * 4);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // OpenGL wants the region's lowest row: in a 720-high frame, y 290 with h 10 starts at row 420
    // and reads up to 429.
    glReadPixels(x, s_FrameHeight - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    int lit = 0;
    for (size_t i = 0; i < p.size(); i += 4)
        lit += (p[i] > threshold || p[i + 1] > threshold || p[i + 2] > threshold);
    return lit;
}

// For example 0.18 at alpha 0.95 gives 43.6, rounded to 44.
Rgb blendedOverBlack(float r, float g, float b, float a) {
    return {int(std::lround(r * a * 255)), int(std::lround(g * a * 255)), int(std::lround(b * a * 255))};
}

bool nearColour(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

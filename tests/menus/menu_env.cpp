// menu_env.cpp — one hidden window and one private save folder for the whole menus suite.
#include "menu_env.h"

#include "core/app_state.h"
#include "persistence/save_io.h"
#include "persistence/save_slots.h"
#include "platform/platform.h"
#include "core/language.h"
#include "ui/menus/menu_flow.h"
#include "ui/widgets/notification.h"
#include "ui/menus/pause_menu.h"
#include "text/text.h"
#include "ui/widgets/widgets.h"
#include "ui/menus/worlds_menu.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {
// A static, so it is false if SetUp stops at its assertion before trying the window; TearDown then
// leaves the renderer and window alone.
bool s_WindowReady;
// Height of the frame last prepared by clearMenuFrame; readRegion needs it to turn y upside down.
int s_FrameHeight = 720;
std::filesystem::path s_Folder;

class MenuEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        // Saves go to "saves" under a fresh working directory, never into a real home.
        char pattern[] = "/tmp/quarrion-menus-XXXXXX";
        // mkdtemp overwrites the X's in place, so pattern has to be a writable array and not a
        // string literal.
        char* dir = mkdtemp(pattern);
        ASSERT_NE(dir, nullptr);
        s_Folder = dir;
        std::filesystem::current_path(s_Folder);
        unsetenv("APPDATA");
        initSaveSystem();
        s_WindowReady = platformCreateWindow("Quarrion menu tests", 1920, 1080, 960, 540, true);
    }
    void TearDown() override {
        if (s_WindowReady) {
            // The font renderer goes first, while the window it drew into still exists.
            shutdownFontRenderer();
            platformDestroyWindow();
        }
        // Step out of the folder before removing it. The error_code overload reports a failed
        // removal without throwing, so leftovers cannot fail the run.
        std::filesystem::current_path("/");
        std::error_code ignored;
        std::filesystem::remove_all(s_Folder, ignored);
    }
};
// Registered during static initialisation, before the tests run; googletest owns the object and
// deletes it. The variable exists only to make the call happen.
const auto* s_Environment = ::testing::AddGlobalTestEnvironment(new MenuEnvironment);
} // namespace

bool menuTestWindowReady() {
    return s_WindowReady;
}

void resetMenuState(int width, int height) {
    g_CurrentState = STATE_MAIN_MENU;
    g_PreviousState = STATE_MAIN_MENU;
    g_CurrentMode = 0;
    g_WorldCheatsEnabled = 0;
    g_IsCreativeFlying = 0;
    g_CurrentLanguage = 0;
    g_UIScaleLevel = 0;
    g_WindowWidth = width;
    g_WindowHeight = height;
    s_ActiveWindowW = width;
    s_ActiveWindowH = height;
    g_FontScale = computeFontScale(); // a larger frame drawn before leaves no larger scale behind
    g_CheatsConfirmModalOpen = 0;
    g_AchievementsDialogOpen = 0;
    g_AchievementsScrollOffset = 0;
    g_CreateWorldMode = 0;
    std::memset(g_Keys, 0, sizeof g_Keys);
    resetAllMenuButtonStates();
    // Disarm any fault left by an earlier test before the slots are deleted, and refresh the
    // summaries only after that, so they describe empty slots.
    setSaveIoFault(-1, false);
    for (int slot = 0; slot < SAVE_SLOT_COUNT; ++slot) deleteWorldSlot(slot);
    g_DeleteUndo.slot = -1;
    g_RestorePicker.slot = g_RestorePicker.chosen = -1;
    refreshWorldSlotSummaries();
    g_WorldIsSaveable = false;
    g_NotificationText[0] = 0;
    g_NotificationTimer = 0;
}

bool sendMenu(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return handleMenuInput(message, wParam, lParam) != 0;
}

// The move comes first so the pointer is already over the target when the button goes down. The
// release is sent whatever the press returned.
bool clickMenu(int x, int y) {
    sendMenu(WM_MOUSEMOVE, 0, makeMouseLParam(x, y));
    bool consumed = sendMenu(WM_LBUTTONDOWN, 0, makeMouseLParam(x, y));
    sendMenu(WM_LBUTTONUP, 0, makeMouseLParam(x, y));
    return consumed;
}

bool pressKey(int key) {
    bool consumed = sendMenu(WM_KEYDOWN, uintptr_t(key), 0);
    sendMenu(WM_KEYUP, uintptr_t(key), 0);
    return consumed;
}

void beginMenuFrame(int width, int height) {
    resetMenuState(width, height);
    clearMenuFrame(width, height);
}

// Only the viewport and s_FrameHeight follow the arguments; the font scale comes from
// computeFontScale. Glyphs cached at another scale are flushed.
void clearMenuFrame(int width, int height) {
    s_FrameHeight = height;
    float scale = computeFontScale();
    if (scale != g_FontScale) {
        g_FontScale = scale;
        flushFontCache();
    }
    glViewport(0, 0, width, height);
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Callers count y from the top, GL from the bottom: in a 720 high frame, y = 10 and h = 20 read
// from row 720 - 10 - 20 = 690. Rows land in out bottom row first.
void readRegion(int x, int y, int w, int h, uint8_t* out) {
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, s_FrameHeight - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out);
}

Pixel readMenuPixel(int x, int y) {
    uint8_t p[4] = {0, 0, 0, 0};
    readRegion(x, y, 1, 1, p);
    return {p[0], p[1], p[2]};
}

// before must hold w * h * 4 bytes taken by readRegion from a region of the same size; alpha
// counts too.
bool regionsDiffer(int x, int y, int w, int h, const uint8_t* before) {
    std::vector<uint8_t> now(size_t(w) * size_t(h) * 4);
    readRegion(x, y, w, h, now.data());
    return std::memcmp(now.data(), before, now.size()) != 0;
}

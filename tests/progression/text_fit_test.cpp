// text_fit_test.cpp — the longest quoted texts stay inside the frames drawn around them:
// the welcome banner, the widest toast, the help page's long lines, a full chat input, the
// item panel's longest value line and the quest panel's last step, read back as pixels.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "app/input_rules.h"
#include "progress/achievements.h"
#include "ui/widgets/achievement_toast.h"
#include "items/inventory.h"
#include "ui/hud/chat.h"
#include "ui/hud/help_manual.h"
#include "ui/hud/item_info.h"
#include "locale/language.h"
#include "ui/widgets/notification.h"
#include "text/text.h"
#include "ui/ui_window.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/widgets.h"
#include "world/ids.h"

namespace {

constexpr int WINDOW_W = 1280, WINDOW_H = 720;
constexpr int INK = 40; // a channel above this is text or a frame, not a dark panel fill

// The rightmost and leftmost inked columns of rows [y0, y1); -1 when the rows are dark.
struct InkSpan {
    int left = -1, right = -1;
};
InkSpan inkSpan(int y0, int y1) {
    std::vector<uint8_t> p(size_t(WINDOW_W) * size_t(y1 - y0) * 4);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, WINDOW_H - y1, WINDOW_W, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    InkSpan span;
    for (int row = 0; row < y1 - y0; ++row)
        for (int x = 0; x < WINDOW_W; ++x) {
            const uint8_t* c = &p[(size_t(row) * WINDOW_W + size_t(x)) * 4];
            if (c[0] <= INK && c[1] <= INK && c[2] <= INK) continue;
            if (span.left < 0 || x < span.left) span.left = x;
            span.right = std::max(span.right, x);
        }
    return span;
}

struct FitCase {
    const char* what;
    std::function<void()> draw;
    int frameRow;            // a row crossed only by the frame's two sides (< 0: use frameRight)
    int frameRight;          // the frame's right side when no such row exists
    int textTop, textBottom; // the rows the texts occupy
    int minWidth;            // the frame is at least this wide (0: not checked)
};

TEST(TextFit, LongTextsStayInsideTheirFrames) {
    if (!uiTestWindowReady()) GTEST_SKIP() << "no window";
    const HelpPageRect page = helpPageRect(WINDOW_W, WINDOW_H, 1.0f);
    const ChatRect chat = chatPanelRect(WINDOW_W, WINDOW_H, true);
    const float questTop = questPanelTop(WINDOW_W, WINDOW_H, 1.0f);
    const FitCase cases[] = {
        {"welcome banner",
         [] {
             showNotification(
                 sceneWords("Welcome to Quarrion v0.6.1! Press [H] for Help, [F5] to Save.",
                            "欢迎来到 Quarrion v0.6.1｜夸瑞恩境！按 [H] 查看指南，[F5] 快速保存。"),
                 1.0f, 0.85f, 0.3f);
             renderNotificationBanner();
         },
         47, 0, 16, 46, 461},
        {"toast of the longest description",
         [] {
             g_AchievementToastActive = 1;
             g_AchievementToastTimer = 2.0f;
             g_ActiveToastId = ACH_DIAMOND_DEITY;
             renderAchievementToast(WINDOW_W);
         },
         94, 0, 30, 93, 0},
        {"help page", [] { renderHelpManual(WINDOW_W, WINDOW_H); }, int(page.y + page.h - 60), 0,
         int(page.y + 50), int(page.y + page.h - 50), 0},
        {"full chat input",
         [] {
             g_ChatExpanded = 1;
             std::memset(g_ChatInputBuf, 'W', CHAT_INPUT_BYTES - 1);
             g_ChatInputBuf[CHAT_INPUT_BYTES - 1] = '\0';
             renderChatHUD(WINDOW_W, WINDOW_H);
         },
         int(chat.y + chat.h - 3), 0, int(chat.y + chat.h - 29), int(chat.y + chat.h - 7), 0},
        {"door's value line",
         [] {
             g_ActiveSlot = 4;
             g_Hotbar[4] = {BLOCK_DOOR_OPEN, 3, 0, 0};
             renderItemInfoPanel(WINDOW_W, WINDOW_H, 1.0f, 2.0f);
         },
         WINDOW_H - 80, 0, WINDOW_H - 140, WINDOW_H - 83, 0},
        {"quest panel's last step",
         [] {
             g_CurrentMode = 0;
             g_ChatExpanded = 0;
             g_TutorialStep = 4;
             renderQuestPanel(WINDOW_W, WINDOW_H, 1.0f);
         },
         -1, WINDOW_W - 15, int(questTop + 20), int(questTop + 110), 0},
    };
    for (int language : {1, 0}) {
        for (const FitCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (language ? " (English)" : " (Chinese)"));
            g_CurrentLanguage = language;
            g_CurrentState = STATE_PLAYING;
            beginUiTestFrame(WINDOW_W, WINDOW_H);
            beginUi2D(WINDOW_W, WINDOW_H);
            c.draw();
            endUi2D();
            InkSpan frame = c.frameRow >= 0 ? inkSpan(c.frameRow, c.frameRow + 1) : InkSpan{0, c.frameRight};
            ASSERT_GE(frame.right, 0) << "no frame drawn";
            InkSpan text = inkSpan(c.textTop, c.textBottom);
            EXPECT_LE(text.right, frame.right + 1) << "text past the frame at x " << text.right;
            if (c.minWidth) {
                EXPECT_GE(frame.right - frame.left, c.minWidth - 1);
            }
        }
    }
    g_ChatExpanded = 0;
    g_ChatInputBuf[0] = '\0';
    g_AchievementToastActive = 0;
    g_ActiveToastId = -1;
    g_NotificationTimer = 0.0f;
    g_Hotbar[4] = {};
    g_CurrentLanguage = 1;
}

} // namespace

// chat_test.cpp — the chat through the window procedure: opening, typing (surrogate pairs,
// the 127-byte limit), Backspace, sending, commands, scrolling and the panel's geometry;
// then the panel drawn into the hidden window.
#include "drained.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "core/app_state.h"
#include "core/events.h"
#include "app/window_proc.h"
#include "platform/platform.h"
#include "player/health.h"
#include "ui/hud/chat.h"
#include "ui/panels/crafting_screen.h"
#include "ui/panels/creative_inventory.h"
#include "core/language.h"
#include "ui/widgets/notification.h"
#include "text/text.h"
#include "ui/ui_window.h"
#include "ui/panels/panels.h"

namespace {

// Packs a position the way mouse messages carry it, x in the low 16 bits and y in the next 16:
// (10, 400) becomes 400 * 65536 + 10. The cast to uint16_t keeps a negative x from spilling into
// y, and fractions are cut off.
intptr_t pointAt(float x, float y) {
    return intptr_t(uint16_t(int(x))) | (intptr_t(uint16_t(int(y))) << 16);
}

// Drives the chat by sending window messages to WindowProc, so keys, characters, clicks and the
// wheel take the route they take in play. The chat's state is global, so SetUp() puts the log, the
// fold, the input text, the command hook and the rule back to a known start.
class Chat : public ::testing::Test {
  protected:
    void SetUp() override {
        g_CurrentState = STATE_PLAYING;
        g_CurrentLanguage = 1;
        g_WindowWidth = 1280;
        g_WindowHeight = 720;
        g_ShowHelp = 0;
        g_FontScale = 1.0f; // the panel's numbers are those of scale 1
        resetEvents();      // nothing an earlier test queued reaches this chat
        clearChatLog();
        foldChat();
        g_ChatInputBuf[0] = '\0';
        // One test removes the hook, and without it commands are sent as plain text, so it is
        // installed afresh here.
        g_ChatCommandHook = menuCreativeChatCommandHook;
        setKeepInventory(false);
    }
    static void key(int vk) { WindowProc(WM_KEYDOWN, uintptr_t(vk), 0); }
    static void type(uint32_t ch) { WindowProc(WM_CHAR, ch, 0); }
    // Sends one message per byte, which is right for ASCII alone; other characters go through
    // type() as UTF-16 halves or whole code points.
    static void typeText(const char* text) {
        for (const char* c = text; *c; ++c) type(uint8_t(*c));
    }
    // The 't' is the character that belongs to the opening key, and the chat swallows it. Left
    // out, the first letter of the text would be swallowed in its place.
    static void openAndType(const char* text) {
        key('T');
        type('t');
        typeText(text);
    }
    static void click(float x, float y) { WindowProc(WM_LBUTTONDOWN, 0, pointAt(x, y)); }
    static void wheel(int delta, float x, float y) {
        // The wheel's movement is a signed number in the high 16 bits, so -120 travels as 0xFF88.
        WindowProc(WM_MOUSEWHEEL, uintptr_t(uint16_t(int16_t(delta))) << 16, pointAt(x, y));
    }
    static std::string newest() {
        return g_ChatMessageCount ? g_ChatMessages[g_ChatMessageCount - 1].text : "";
    }
    static void fillLog(int n) {
        for (int i = 0; i < n; ++i) addChatMessageEx(("line " + std::to_string(i + 1)).c_str(), 1, 1, 1, 1);
    }
};

TEST_F(Chat, OpeningKeysAreNotTypedNorSent) {
    key('T');
    EXPECT_EQ(g_ChatExpanded, 1);
    type('t');
    EXPECT_STREQ(g_ChatInputBuf, "") << "the T that opened the chat";
    type('t');
    EXPECT_STREQ(g_ChatInputBuf, "t") << "only the opening key's character is swallowed";
    key(VK_ESCAPE);
    EXPECT_EQ(g_ChatExpanded, 0);
    EXPECT_STREQ(g_ChatInputBuf, "t") << "Escape keeps the text";

    g_ChatInputBuf[0] = '\0';
    // Enter opens the chat as T does, and the '\r' that comes with it is swallowed in the same
    // way.
    key(VK_RETURN);
    type('\r');
    EXPECT_EQ(g_ChatExpanded, 1);
    key(VK_RETURN);
    EXPECT_EQ(g_ChatExpanded, 0) << "Enter on an empty line folds";
    EXPECT_EQ(g_ChatMessageCount, 0) << "and sends nothing";

    g_CurrentState = STATE_PAUSED;
    key('T');
    EXPECT_EQ(g_ChatExpanded, 0) << "outside play T belongs to the menus";
}

TEST_F(Chat, WhileOpenTheKeyboardBelongsToTheChat) {
    key('T');
    type('t');
    // Cleared by hand, so that a 1 found below can only come from the key press that follows.
    g_Keys['D'] = 0;
    key('D');
    key(VK_F5);
    EXPECT_EQ(g_Keys['D'], 0) << "no game key while typing";
    key('E');
    type('e');
    key('C');
    type('c');
    EXPECT_EQ(isPanelOpen(PANEL_CRAFTING) + isPanelOpen(PANEL_CREATIVE), 0) << "typing never opens a panel";
    typeText("hello");
    key(VK_RETURN);
    // The D and F5 presses sent no character message, so the text is made of the e, the c and the
    // word.
    EXPECT_EQ(newest(), "echello");
    EXPECT_EQ(g_ChatMessages[0].system, 0);
    EXPECT_FLOAT_EQ(g_ChatMessages[0].b, 1.0f);
    EXPECT_EQ(g_ChatExpanded, 0);
    EXPECT_STREQ(g_ChatInputBuf, "");
}

TEST_F(Chat, SurrogatePairsAndBackspace) {
    openAndType("a");
    // The two halves of U+1F600: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The first is held back
    // until the second arrives, since neither is a character by itself.
    type(0xD83D);
    type(0xDE00);
    EXPECT_STREQ(g_ChatInputBuf, "a\xF0\x9F\x98\x80") << "one four-byte character from the pair";
    type(0x1F525); // a whole code point, as the platform hands typed text over
    // One byte for the letter and four for each emoji.
    EXPECT_EQ(std::strlen(g_ChatInputBuf), 9u);
    key(VK_BACK);
    key(VK_BACK);
    EXPECT_STREQ(g_ChatInputBuf, "a") << "Backspace removes a whole character";
    type(0xDC00);
    EXPECT_STREQ(g_ChatInputBuf, "a") << "a low half alone is dropped";
    type(0xD83D);
    type('b');
    EXPECT_STREQ(g_ChatInputBuf, "ab") << "a pending high half is dropped by the next character";
    // A control character is not stored, so the next check finds just the three-byte character
    // added.
    type(0x07);
    type(0x4E2D);
    EXPECT_STREQ(g_ChatInputBuf, "ab\xE4\xB8\xAD");
    // Three characters and four Backspaces: the last one meets an empty line and must do nothing.
    key(VK_BACK);
    key(VK_BACK);
    key(VK_BACK);
    key(VK_BACK);
    EXPECT_STREQ(g_ChatInputBuf, "");
}

TEST_F(Chat, InputStaysWithin127BytesWholeCharactersOnly) {
    struct Case {
        int prefix;  // ASCII bytes already typed
        uint32_t ch; // 0: click the first emoji button instead
        size_t expected;
    } cases[] = {
        {123, 0x4E2D, 126},                 // three bytes still fit
        {125, 0x4E2D, 125},                 // would pass 127: refused whole
        {124, 'x', 124},                    // past 123 bytes nothing more is typed
        {123, 0x1F600, 127}, {123, 0, 127}, // the 4-byte emoji button fills it exactly
        {124, 0, 124},
    };
    // Two limits act together. Typing stops once the text is longer than 123 bytes, even where 124
    // + 1 would fit, which guarantees room for a four-byte character whenever one is accepted: 123
    // + 4 = 127.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        foldChat();
        // The text is written straight into the buffer, which works because opening the chat keeps
        // what is already there. The chat is folded first so that the T opens it rather than being
        // typed.
        std::memset(g_ChatInputBuf, 'a', size_t(c.prefix));
        g_ChatInputBuf[c.prefix] = '\0';
        openAndType("");
        if (c.ch) {
            type(c.ch);
        } else {
            ChatRect e = chatEmojiButtonRect(g_WindowWidth, g_WindowHeight, 0);
            click(e.x + e.w / 2, e.y + e.h / 2);
        }
        EXPECT_EQ(std::strlen(g_ChatInputBuf), c.expected);
    }
}

TEST_F(Chat, LogKeeps128LinesAnd255Bytes) {
    // Two more than the log holds, so the two oldest are dropped and the first line left is number
    // 3.
    fillLog(130);
    EXPECT_EQ(g_ChatMessageCount, CHAT_MAX_LINES);
    EXPECT_STREQ(g_ChatMessages[0].text, "line 3");
    EXPECT_EQ(newest(), "line 130");

    std::string longText;
    // 300 bytes in all. Since 255 / 3 = 85, the cut falls exactly between two characters.
    for (int i = 0; i < 100; ++i) longText += "中";
    addChatMessageEx(longText.c_str(), 1, 0.5f, 0, 1);
    EXPECT_EQ(std::strlen(g_ChatMessages[CHAT_MAX_LINES - 1].text), 255u) << "85 whole characters";
    EXPECT_NEAR(g_ChatMessages[CHAT_MAX_LINES - 1].time, platformTicks() / 1000.0f, 1.0f);
}

TEST_F(Chat, WheelScrollsInsideThePanelWithinTheLog) {
    fillLog(14);
    key('T');
    ChatRect p = chatPanelRect(g_WindowWidth, g_WindowHeight, true);
    // Six notches against a limit of 14 - 10 = 4, so the last two must have no effect.
    for (int i = 0; i < 6; ++i) wheel(120, p.x + 20, p.y + 60);
    EXPECT_EQ(g_ChatScrollOffset, 4) << "up to count - 10";
    wheel(-120, p.x + 20, p.y + 60);
    wheel(-120, p.x + 20, p.y + 60);
    EXPECT_EQ(g_ChatScrollOffset, 2);

    int first = 0, count = 0;
    chatVisibleRange(&first, &count);
    // With 14 lines, 10 shown and 2 scrolled back, the view starts at index 14 - 10 - 2 = 2.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(count, 10);
    float top = 0, height = 0, track = p.h - 86;
    chatScrollThumb(g_WindowWidth, g_WindowHeight, &top, &height);
    // The thumb takes the share of the track that the visible lines take of the log: the track is
    // 259.2 - 86 = 173.2 high, so the thumb is about 123.7. An offset of 2 out of 4 puts it in the
    // middle of the room left.
    EXPECT_FLOAT_EQ(height, track * 10 / 14);
    EXPECT_FLOAT_EQ(top, p.y + 26 + (track - height) / 2) << "halfway up the track";

    // The open panel starts near x 902 in this window, so a pointer at x 10 is well outside it.
    EXPECT_EQ(WindowProc(WM_MOUSEWHEEL, uintptr_t(120) << 16, pointAt(10, 400)), 0);
    EXPECT_EQ(g_ChatScrollOffset, 2) << "outside the panel the wheel is the game's";
    key(VK_ESCAPE);
    EXPECT_EQ(g_ChatScrollOffset, 0) << "folding returns to the newest line";

    clearChatLog();
    fillLog(3);
    key('T');
    wheel(120, p.x + 20, p.y + 60);
    EXPECT_EQ(g_ChatScrollOffset, 0) << "a short log does not scroll";
}

TEST_F(Chat, KeepInventoryCommands) {
    struct Case {
        const char* line;
        // Every row starts opposite to where it ends, so a command that did nothing would fail.
        // Without a value the command toggles the rule, which is why the last two rows change it
        // as well.
        bool startOn, endsOn;
        const char* message;
    } cases[] = {
        {"/gamerule keepInventory true", false, true, "Game rule keepInventory set to: true"},
        {"/KEEPINVENTORY ON", false, true, "Game rule keepInventory set to: true"},
        {"/keepinventory off", true, false, "Game rule keepInventory set to: false"},
        {"/gamerule keepinventory false", true, false, "Game rule keepInventory set to: false"},
        {"/keepinventory", false, true, "keepInventory: Enabled"},
        {"/gamerule keepInventory", true, false, "keepInventory: Disabled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        clearChatLog();
        setKeepInventory(c.startOn);
        openAndType(c.line);
        key(VK_RETURN);
        EXPECT_EQ(isKeepInventoryEnabled(), c.endsOn);
        EXPECT_STREQ(drainedBanner(), c.message);
        EXPECT_FLOAT_EQ(g_NotificationR, c.endsOn ? 0.35f : 1.0f);
        ASSERT_EQ(g_ChatMessageCount, 1) << "the rule's line, not the command";
        EXPECT_EQ(newest(), c.message);
        EXPECT_EQ(g_ChatMessages[0].system, 1);
        EXPECT_FLOAT_EQ(g_ChatMessages[0].g, 0.85f);
        EXPECT_EQ(g_ChatExpanded, 0);
    }

    g_CurrentLanguage = 0;
    // Called directly, the hook returns true to say that it has taken the line as a command.
    EXPECT_TRUE(menuCreativeChatCommandHook("/keepinventory true"));
    EXPECT_STREQ(drainedBanner(), "游戏规则 keepInventory 已设为: true (死亡不掉落开启)");
    g_CurrentLanguage = 1;

    for (const char* plain : {"/keepinventory maybe", "/keepinventory true please", "/gamerule", "/"}) {
        clearChatLog();
        // The rule starts on, so a malformed line taken as "off" or as a toggle would be noticed.
        setKeepInventory(true);
        openAndType(plain);
        key(VK_RETURN);
        EXPECT_TRUE(isKeepInventoryEnabled()) << plain;
        EXPECT_EQ(newest(), plain) << "sent as ordinary text";
    }
    g_ChatCommandHook = nullptr;
    openAndType("/keepinventory off");
    key(VK_RETURN);
    EXPECT_TRUE(isKeepInventoryEnabled()) << "no hook, no commands";
    EXPECT_EQ(newest(), "/keepinventory off");
}

TEST_F(Chat, PanelGeometryAndItsButtonsWhereTheyAreDrawn) {
    struct Case {
        int w, h;
        // The panel takes a quarter of the two widest windows and 28 percent of 1280, and is 320
        // wide in the 960 window.
        float panelWidth;
    } cases[] = {{2560, 1440, 640}, {1920, 1080, 480}, {1280, 720, 358.4f}, {960, 540, 320}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        // A click message carries no window size, so the globals have to match the size the
        // rectangles are computed for.
        g_WindowWidth = c.w;
        g_WindowHeight = c.h;
        ChatRect folded = chatPanelRect(c.w, c.h, false), open = chatPanelRect(c.w, c.h, true);
        EXPECT_FLOAT_EQ(folded.w, c.panelWidth);
        EXPECT_FLOAT_EQ(folded.x + folded.w, c.w * 0.985f);
        // Only the 540-pixel window meets the lower bound: 0.08 * 540 = 43.2 is raised to 52.
        EXPECT_FLOAT_EQ(folded.h, std::max(0.08f * c.h, 52.0f));
        EXPECT_FLOAT_EQ(open.h, 0.36f * c.h);

        ChatRect expand = chatToggleButtonRect(c.w, c.h, false);
        click(expand.x - 1, expand.y + 10);
        EXPECT_EQ(g_ChatExpanded, 0) << "just beside the button";
        click(expand.x + expand.w, expand.y + expand.h);
        EXPECT_EQ(g_ChatExpanded, 1) << "the button's far corner";
        // The button is asked for again because its place depends on whether the panel is open.
        ChatRect fold = chatToggleButtonRect(c.w, c.h, true);
        click(fold.x + 2, fold.y + 2);
        EXPECT_EQ(g_ChatExpanded, 0);
    }
    key('T');
    ChatRect p = chatPanelRect(g_WindowWidth, g_WindowHeight, true);
    g_MouseRight = 0;
    WindowProc(WM_RBUTTONDOWN, 0, pointAt(p.x + 30, p.y + 40));
    EXPECT_EQ(g_MouseRight, 0) << "clicks inside the open panel are swallowed";
    g_MouseLeft = 0;
    click(20, 300);
    EXPECT_EQ(g_MouseLeft, 1) << "outside it they reach the game";
    g_MouseLeft = 0;
}

// ---- Drawn ------------------------------------------------------------------------------

class ChatDrawn : public Chat {
  protected:
    void SetUp() override {
        if (!uiTestWindowReady()) GTEST_SKIP() << "no window";
        Chat::SetUp();
    }
};

TEST_F(ChatDrawn, LongLinesAreCutShorterWhenFolded) {
    beginUiTestFrame(1280, 720);
    std::string line =
        "A rather long line of chat that will never fit the panel in one piece, not even unfolded";
    ChatRect p = chatPanelRect(1280, 720, false);
    char folded[CHAT_LINE_BYTES], open[CHAT_LINE_BYTES];
    // The panel is 358.4 wide here, which leaves about 294 pixels for a folded line and 335 for an
    // open one.
    fitChatLine(line.c_str(), p.w - 64, folded, sizeof folded);
    fitChatLine(line.c_str(), p.w - 23, open, sizeof open);
    std::string f = folded, o = open;
    ASSERT_GE(f.size(), 3u);
    EXPECT_EQ(f.substr(f.size() - 3), "...");
    EXPECT_EQ(o.substr(o.size() - 3), "...");
    EXPECT_LT(f.size(), o.size());
    EXPECT_LE(measureTextWidth(open, 14, 0), p.w - 23);
    // The three dots are left out of the comparison, since they replace the text that was cut.
    EXPECT_EQ(line.compare(0, o.size() - 3, o, 0, o.size() - 3), 0) << "a prefix of the line";

    char whole[CHAT_LINE_BYTES];
    EXPECT_STREQ(fitChatLine("short", p.w - 64, whole, sizeof whole), "short");
    std::string cjk;
    for (int i = 0; i < 60; ++i) cjk += "中";
    fitChatLine(cjk.c_str(), p.w - 64, whole, sizeof whole);
    // Each character takes three bytes, so what remains without the dots must be a multiple of
    // three.
    EXPECT_EQ((std::strlen(whole) - 3) % 3, 0u) << "cut between characters";
}

TEST_F(ChatDrawn, FoldedAndUnfoldedPanels) {
    beginUiTestFrame(1280, 720);
    renderChatHUD(1280, 720);
    ChatRect folded = chatPanelRect(1280, 720, false);
    // The folded panel has no fill near its lower left corner, so the cleared black frame shows
    // there.
    EXPECT_TRUE(nearColour(readPixel(int(folded.x) + 4, int(folded.y + folded.h) - 4), {0, 0, 0}));
    EXPECT_GT(countLitPixels(int(folded.x) + 8, int(folded.y) + 8, 200, 18), 20) << "the hint";
    ChatRect expand = chatToggleButtonRect(1280, 720, false);
    // Above the label's glyphs.
    EXPECT_TRUE(nearColour(readPixel(int(expand.x + expand.w / 2), int(expand.y) + 2),
                           blendedOverBlack(0.12f, 0.16f, 0.24f, 0.7f), 4));

    addChatMessageEx("hello", 1, 0, 0, 1);
    key('T');
    beginUiTestFrame(1280, 720);
    renderChatHUD(1280, 720);
    ChatRect open = chatPanelRect(1280, 720, true);
    // The log holds a single line, whose row runs from 26 to about 43 below the panel's top, so 70
    // is bare background.
    EXPECT_TRUE(nearColour(readPixel(int(open.x) + 150, int(open.y) + 70),
                           blendedOverBlack(0.06f, 0.08f, 0.12f, 0.88f), 4));
    ChatRect emoji = chatEmojiButtonRect(1280, 720, 7);
    EXPECT_TRUE(nearColour(readPixel(int(emoji.x) + 1, int(emoji.y) + 1),
                           blendedOverBlack(0.14f, 0.17f, 0.23f, 0.85f), 4));
    float yb = open.y + open.h;
    EXPECT_TRUE(nearColour(readPixel(int(open.x + open.w) - 20, int(yb) - 10),
                           blendedOverBlack(0.07f, 0.09f, 0.13f, 0.95f), 4))
        << "the input box";
    // The same row height as in the panel, (259.2 - 86) / 10, or about 17 pixels, limits the count
    // to the first line.
    EXPECT_GT(countLitPixels(int(open.x) + 8, int(open.y + 26), 100, int((open.h - 86) / 10)), 10)
        << "the red line";
}

} // namespace

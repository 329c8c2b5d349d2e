// chat.cpp — the chat log, the panel in the top-right corner of play, its typing and
// clicking rules, and the keepInventory commands.
//
// Index
//   [SECTION] Log
//   [SECTION] Commands
//   [SECTION] Geometry
//   [SECTION] Input
//   [SECTION] Drawing
#include "ui/hud/chat.h"
#include "locale/names.h"

#include "core/events.h"
#include "core/app_state.h"
#include "core/key_bindings.h"
#include "core/utf8.h"
#include "progress/achievements.h"
#include "net/lan_game.h"
#include "ui/widgets/text_field.h"
#include "platform/platform.h"
#include "player/health.h"
#include "ui/panels/creative_inventory.h"
#include "ui/panels/crafting_screen.h"
#include "locale/language.h"
#include "ui/widgets/notification.h"
#include "text/text.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/widgets.h"
#include "world/upkeep.h"
#include "ui/panels/panels.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

ChatLine g_ChatMessages[CHAT_MAX_LINES];
int g_ChatMessageCount;
int g_ChatScrollOffset;
uint8_t g_ChatExpanded;
char g_ChatInputBuf[CHAT_INPUT_BYTES];
int g_ChatMouseX = -1, g_ChatMouseY = -1;
const char* const g_ChatEmojis[CHAT_EMOJI_COUNT] = {"😊", "👍", "⚔", "🏹", "💎", "💀", "🪵", "🔥"};
ChatCommandHook g_ChatCommandHook = menuCreativeChatCommandHook;

namespace {
uint16_t s_ChatHighSurrogate; // a UTF-16 high surrogate waiting for its low half
uint8_t s_ChatJustOpened;     // swallow the character message of the key that opened the chat
constexpr int CHAT_INPUT_MAX = CHAT_INPUT_BYTES - 1;
constexpr int CHAT_TEXT_SIZE = 14;
} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Log
//-----------------------------------------------------------------------------

void addChatMessageEx(const char* text, float r, float g, float b, int system) {
    if (g_ChatMessageCount >= CHAT_MAX_LINES) {
        std::memmove(&g_ChatMessages[0], &g_ChatMessages[1], sizeof(ChatLine) * (CHAT_MAX_LINES - 1));
        g_ChatMessageCount = CHAT_MAX_LINES - 1;
    }
    ChatLine& line = g_ChatMessages[g_ChatMessageCount++];
    copyUtf8Truncated(line.text, sizeof line.text, text ? text : "");
    line.r = r;
    line.g = g;
    line.b = b;
    line.time = float(platformTicks()) / 1000.0f;
    line.system = system ? 1 : 0;
    g_ChatScrollOffset = 0;
}

void announceAchievement(int id) {
    // The template stays Chinese in Chinese and English alike; the other languages say it in
    // their own words.
    char line[CHAT_LINE_BYTES];
    std::snprintf(line, sizeof line, tr("玩家 解锁了成就: [%s]"), getAchievementName(id));
    addChatMessageEx(line, 1.0f, 0.84f, 0.0f, 1);
}

void clearChatLog() {
    std::memset(g_ChatMessages, 0, sizeof g_ChatMessages);
    g_ChatMessageCount = 0;
    g_ChatScrollOffset = 0;
}

//-----------------------------------------------------------------------------
// [SECTION] Commands
//-----------------------------------------------------------------------------

namespace {

enum KeepInventoryAction { KEEP_ON, KEEP_OFF, KEEP_TOGGLE };

struct ChatCommand {
    const char* text; // compared without regard to letter case
    KeepInventoryAction action;
};

const ChatCommand COMMANDS[] = {
    {"/gamerule keepinventory true", KEEP_ON},
    {"/keepinventory true", KEEP_ON},
    {"/keepinventory on", KEEP_ON},
    {"/gamerule keepinventory false", KEEP_OFF},
    {"/keepinventory false", KEEP_OFF},
    {"/keepinventory off", KEEP_OFF},
    {"/gamerule keepinventory", KEEP_TOGGLE},
    {"/keepinventory", KEEP_TOGGLE},
};

bool equalsIgnoringCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        char x = (*a >= 'A' && *a <= 'Z') ? char(*a + 32) : *a;
        char y = (*b >= 'A' && *b <= 'Z') ? char(*b + 32) : *b;
        if (x != y) return false;
    }
    return *a == *b;
}

void reportRule(const char* message, const float colour[3]) {
    pushNotificationEvent(message, colour[0], colour[1], colour[2]);
    addChatMessageEx(message, 1.0f, 0.85f, 0.25f, 1);
}

} // namespace

bool menuCreativeChatCommandHook(const char* line) {
    if (!line) return false;
    const ChatCommand* command = nullptr;
    for (const ChatCommand& c : COMMANDS)
        if (equalsIgnoringCase(line, c.text)) command = &c;
    if (!command) return false;

    static const float ON_COLOUR[3] = {0.35f, 0.95f, 0.45f};
    static const float OFF_COLOUR[3] = {1.0f, 0.75f, 0.3f};
    switch (command->action) {
        case KEEP_ON:
            setKeepInventory(true);
            reportRule(tr("Game rule keepInventory set to: true"), ON_COLOUR);
            break;
        case KEEP_OFF:
            setKeepInventory(false);
            reportRule(tr("Game rule keepInventory set to: false"), OFF_COLOUR);
            break;
        case KEEP_TOGGLE:
            setKeepInventory(!isKeepInventoryEnabled());
            if (isKeepInventoryEnabled())
                reportRule(tr("keepInventory: Enabled"), ON_COLOUR);
            else
                reportRule(tr("keepInventory: Disabled"), OFF_COLOUR);
            break;
    }
    return true;
}

//-----------------------------------------------------------------------------
// [SECTION] Geometry
//-----------------------------------------------------------------------------

ChatRect chatPanelRect(int windowW, int windowH, bool expanded) {
    float W = float(windowW), H = float(windowH);
    // At most 480 pixels up to letters half as large again; past that the panel grows with
    // them, so a 2560-pixel window shows as much of a line as a 1920-pixel one.
    float letters = std::clamp(computeUiScale(windowW, windowH, g_UIScaleLevel), 0.7f, 3.0f);
    float pw = std::clamp(0.28f * W, 320.0f, 480.0f * std::max(1.0f, letters / 1.5f));
    float ph = expanded ? 0.36f * H : std::max(0.08f * H, 52.0f);
    return {W - 0.015f * W - pw, 0.02f * H, pw, ph};
}

namespace {
// The chat's buttons grow with its text (their numbers are those of scale 1).
float chatScale() {
    return g_FontScale > 0.0f ? g_FontScale : 1.0f;
}
} // namespace

ChatRect chatToggleButtonRect(int windowW, int windowH, bool expanded) {
    ChatRect p = chatPanelRect(windowW, windowH, expanded);
    const float k = chatScale();
    return {p.x + p.w - 54.0f * k, p.y + (expanded ? 3.0f : 4.0f), 48.0f * k, 20.0f * k};
}

ChatRect chatEmojiButtonRect(int windowW, int windowH, int i) {
    ChatRect p = chatPanelRect(windowW, windowH, true);
    const float k = chatScale();
    // A row above the input box (which is 24 high, times the scale, 6 above the bottom).
    return {p.x + 6.0f + 32.0f * k * i, p.y + p.h - 12.0f - 44.0f * k, 28.0f * k, 20.0f * k};
}

namespace {
// The band of the unfolded panel that holds the lines: from under the title row (the fold
// button) to just above the emoji row, both of which grow with the text. At scale 1 it starts
// 26 below the panel's top and is 86 shorter than the panel.
struct ChatBand {
    float top, height;
};
ChatBand chatLineBand(const ChatRect& p) {
    const float k = chatScale();
    float top = p.y + 6.0f + 20.0f * k;
    return {top, p.y + p.h - 16.0f - 44.0f * k - top};
}

int maxScrollOffset() {
    return std::max(0, g_ChatMessageCount - CHAT_VISIBLE_LINES);
}
} // namespace

void chatVisibleRange(int* first, int* count) {
    int offset = std::clamp(g_ChatScrollOffset, 0, maxScrollOffset());
    int last = g_ChatMessageCount - 1 - offset; // the newest line in view
    int start = std::max(0, last - (CHAT_VISIBLE_LINES - 1));
    *first = start;
    *count = g_ChatMessageCount > 0 ? last - start + 1 : 0;
}

void chatScrollThumb(int windowW, int windowH, float* top, float* height) {
    ChatRect p = chatPanelRect(windowW, windowH, true);
    ChatBand band = chatLineBand(p);
    float track = band.height;
    int count = std::max(g_ChatMessageCount, CHAT_VISIBLE_LINES + 1);
    float thumb = track * CHAT_VISIBLE_LINES / float(count);
    float ratio =
        float(std::clamp(g_ChatScrollOffset, 0, maxScrollOffset())) / float(count - CHAT_VISIBLE_LINES);
    *height = thumb;
    *top = band.top + (track - thumb) * (1.0f - ratio);
}

//-----------------------------------------------------------------------------
// [SECTION] Input
//-----------------------------------------------------------------------------

namespace {

// Appends bytes whole or not at all: the input never passes 127 bytes.
void appendToInput(const char* bytes, int n) {
    int len = int(std::strlen(g_ChatInputBuf));
    if (n <= 0 || len + n > CHAT_INPUT_MAX) return;
    std::memcpy(g_ChatInputBuf + len, bytes, size_t(n));
    g_ChatInputBuf[len + n] = '\0';
}

void appendCodePoint(uint32_t cp) {
    char bytes[4];
    appendToInput(bytes, encodeUtf8CodePoint(cp, bytes));
}

void scrollChat(int delta) {
    if (delta > 0)
        g_ChatScrollOffset = std::min(g_ChatScrollOffset + 1, maxScrollOffset());
    else if (delta < 0)
        g_ChatScrollOffset = std::max(g_ChatScrollOffset - 1, 0);
}

bool handleChatKey(int key) {
    switch (key) {
        case VK_ESCAPE: foldChat(); break;
        case VK_RETURN:
            if (g_ChatInputBuf[0])
                sendChatInput();
            else
                foldChat();
            break;
        case VK_BACK: chatBackspace(); break;
        default: break; // the keyboard belongs to the chat while it is open
    }
    return true;
}

bool handleChatClick(int x, int y) {
    int W = g_WindowWidth, H = g_WindowHeight;
    if (!chatPanelRect(W, H, true).contains(float(x), float(y))) return false;
    if (chatToggleButtonRect(W, H, true).contains(float(x), float(y))) {
        foldChat();
        return true;
    }
    for (int k = 0; k < CHAT_EMOJI_COUNT; ++k) {
        if (chatEmojiButtonRect(W, H, k).contains(float(x), float(y))) {
            appendToInput(g_ChatEmojis[k], int(std::strlen(g_ChatEmojis[k])));
            break;
        }
    }
    return true;
}

// The folded panel opens on the chat key (T, or Enter while no action is bound to it) or
// its expand button, and only in play: elsewhere these keys belong to the menus' own fields.
bool handleFoldedChatMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (g_CurrentState != STATE_PLAYING) return false;
    if (message == WM_KEYDOWN && isActionKey(ACTION_CHAT, int(wParam))) {
        openChat();
        return true;
    }
    if (message == WM_LBUTTONDOWN && chatToggleButtonRect(g_WindowWidth, g_WindowHeight, false)
                                         .contains(float(mouseX(lParam)), float(mouseY(lParam)))) {
        openChat();
        return true;
    }
    return false;
}

} // namespace

void openChat() {
    g_ChatExpanded = 1;
    g_ChatScrollOffset = 0;
    s_ChatJustOpened = 1;
}

void foldChat() {
    g_ChatExpanded = 0;
    g_ChatScrollOffset = 0;
    s_ChatJustOpened = 0;
    s_ChatHighSurrogate = 0;
}

namespace {
// Whether ch is the character the chat key itself types ("t" for T, "/" for the slash key),
// which arrives right after the key press that opened the chat.
bool isChatKeyCharacter(uint32_t ch) {
    const char* name = keyName(g_BoundKeys[ACTION_CHAT]);
    if (!name || !name[0] || name[1]) return false; // only keys named by one character type it
    uint32_t key = uint8_t(name[0]);
    return ch == key || (key >= 'A' && key <= 'Z' && ch == key + 32);
}
} // namespace

void handleChatChar(uint32_t ch) {
    if (s_ChatJustOpened) {
        s_ChatJustOpened = 0;
        if (ch == '\r' || ch == '\n' || isChatKeyCharacter(ch)) return;
    }
    if (ch >= 0xD800 && ch <= 0xDBFF) {
        s_ChatHighSurrogate = uint16_t(ch);
        return;
    }
    if (ch >= 0xDC00 && ch <= 0xDFFF) {
        uint32_t high = s_ChatHighSurrogate;
        s_ChatHighSurrogate = 0;
        if (high) appendCodePoint(0x10000 + ((high - 0xD800) << 10) + (ch - 0xDC00));
        return; // a low half alone is no character
    }
    s_ChatHighSurrogate = 0;
    if (ch < 32) return;
    if (std::strlen(g_ChatInputBuf) > 123) return;
    appendCodePoint(ch);
}

void chatBackspace() {
    int len = int(std::strlen(g_ChatInputBuf));
    while (len > 0 && (uint8_t(g_ChatInputBuf[len - 1]) & 0xC0) == 0x80) --len;
    if (len > 0) --len;
    g_ChatInputBuf[len] = '\0';
}

void sendChatInput() {
    if (!g_ChatInputBuf[0]) return;
    bool handled = g_ChatInputBuf[0] == '/' && g_ChatCommandHook && g_ChatCommandHook(g_ChatInputBuf);
    if (!handled) {
        addChatMessageEx(g_ChatInputBuf, 1.0f, 1.0f, 1.0f, 0);
        sendLanChatLine(g_ChatInputBuf); // in a LAN game the others read it too
    }
    g_ChatInputBuf[0] = '\0';
    foldChat();
}

bool handleChatMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // An open inventory panel hides the chat and owns the input.
    if (isInventoryPanelOpen()) return false;
    if (message == WM_MOUSEMOVE) {
        g_ChatMouseX = mouseX(lParam);
        g_ChatMouseY = mouseY(lParam);
    }
    if (!g_ChatExpanded) return handleFoldedChatMessage(message, wParam, lParam);
    switch (message) {
        case WM_KEYDOWN: return handleChatKey(int(wParam));
        case WM_CHAR: handleChatChar(uint32_t(wParam)); return true;
        case WM_LBUTTONDOWN: return handleChatClick(mouseX(lParam), mouseY(lParam));
        case WM_MOUSEWHEEL:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP: {
            bool inside = chatPanelRect(g_WindowWidth, g_WindowHeight, true)
                              .contains(float(mouseX(lParam)), float(mouseY(lParam)));
            if (inside && message == WM_MOUSEWHEEL) scrollChat(wheelDelta(wParam));
            return inside;
        }
        default: return false;
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Drawing
//-----------------------------------------------------------------------------

namespace {

// Byte length of the UTF-8 character led by byte c.
int utf8CharLength(uint8_t c) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

// Fitting a line costs several measurements, so the answer is kept per (text, width,
// scale): the same lines are drawn every frame.
struct FitMemo {
    uint32_t hash;
    float maxWidth;
    float fontScale;
    int bytes; // -1: the whole text fits
    uint8_t used;
};
FitMemo s_FitMemo[32];
int s_FitMemoNext;

uint32_t hashText(const char* text) {
    uint32_t h = 0x811C9DC5u;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c)
        h = (h ^ *c) * 16777619u;
    return h;
}

bool prefixFits(const char* text, int bytes, float maxWidth) {
    char probe[CHAT_LINE_BYTES];
    std::memcpy(probe, text, size_t(bytes));
    std::memcpy(probe + bytes, "...", 4);
    return measureTextWidth(probe, CHAT_TEXT_SIZE, 0) <= maxWidth;
}

// The longest prefix of whole characters that fits with "..." after it (0 when none).
int fittingPrefix(const char* text, float maxWidth) {
    int ends[CHAT_LINE_BYTES];
    int n = 0;
    int len = int(std::strlen(text));
    for (int i = 0; i < len;) {
        i = std::min(len, i + utf8CharLength(uint8_t(text[i])));
        if (i + 3 > CHAT_LINE_BYTES - 1) break; // prefix and "..." stay within 255 bytes
        ends[n++] = i;
    }
    // Widths grow with the prefix, so the longest fitting one is found by bisection.
    int lo = 0, hi = n; // ends[0..lo) fit; ends[hi..n) do not
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (prefixFits(text, ends[mid], maxWidth))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo > 0 ? ends[lo - 1] : 0;
}

} // namespace

const char* fitChatLine(const char* text, float maxWidth, char* out, int outSize) {
    if (!out || outSize < 1) return out;
    out[0] = '\0';
    if (!text || !*text) return out;
    uint32_t hash = hashText(text);
    int bytes = -2;
    for (const FitMemo& m : s_FitMemo)
        if (m.used && m.hash == hash && m.maxWidth == maxWidth && m.fontScale == g_FontScale) bytes = m.bytes;
    if (bytes == -2) {
        bytes = measureTextWidth(text, CHAT_TEXT_SIZE, 0) <= maxWidth ? -1 : fittingPrefix(text, maxWidth);
        s_FitMemo[s_FitMemoNext] = {hash, maxWidth, g_FontScale, bytes, 1};
        s_FitMemoNext = (s_FitMemoNext + 1) % int(sizeof s_FitMemo / sizeof s_FitMemo[0]);
    }
    if (bytes < 0) {
        copyUtf8Truncated(out, size_t(outSize), text);
    } else {
        int n = std::min(bytes, outSize - 4);
        std::memcpy(out, text, size_t(std::max(n, 0)));
        std::memcpy(out + std::max(n, 0), "...", 4);
    }
    return out;
}

namespace {

struct Colour {
    float r, g, b, a;
};

void fillRect(const ChatRect& rc, Colour c) {
    fillRect2D(rc.x, rc.y, rc.w, rc.h, c.r, c.g, c.b, c.a);
}
void outline(const ChatRect& rc, Colour c, float width) {
    drawBorder2DAlpha(rc.x, rc.y, rc.w, rc.h, c.r, c.g, c.b, c.a, width);
}
bool hovered(const ChatRect& rc) {
    return rc.contains(float(g_ChatMouseX), float(g_ChatMouseY));
}

// Text centred in a button by its measured width, baseline at `baselineY`, inside it: a
// label wider than the button (a long translation of "[Fold]") shrinks to fit.
void centredLabel(const ChatRect& rc, float baselineY, const char* text, Colour c) {
    int size = fittingTextSize(text, CHAT_TEXT_SIZE, 0, rc.w - 4, 7);
    float w = measureTextWidth(text, size, 0);
    beginTextBox(rc.x, rc.y, rc.w, rc.h);
    drawTextUTF8Alpha(rc.x + (rc.w - w) / 2.0f, baselineY, text, c.r, c.g, c.b, c.a, size, 0);
    endTextBox();
}

void drawToggleButton(const ChatRect& button, Colour fill, Colour hoverFill, Colour line, const char* label) {
    fillRect(button, hovered(button) ? hoverFill : fill);
    outline(button, line, 1.0f);
    centredLabel(button, button.y + 14.5f * chatScale(), label, {0.85f, 0.95f, 1.0f, 1.0f});
}

// The nominal size of chat lines `pitch` pixels apart: the chat's own size, or smaller when
// the lines would otherwise print over each other (a short window's open chat).
int chatLineSize(float pitch) {
    float font = g_FontScale > 0.0f ? g_FontScale : 1.0f;
    int fits = int((pitch - 1.0f) / font);
    return std::max(FONT_MIN_PIXELS, std::min(CHAT_TEXT_SIZE, fits));
}

void drawLine(const ChatLine& line, float x, float y, float maxWidth, float alpha,
              int size = CHAT_TEXT_SIZE) {
    char fitted[CHAT_LINE_BYTES];
    fitChatLine(line.text, maxWidth, fitted, sizeof fitted);
    drawTextUTF8Alpha(x, y, fitted, line.r, line.g, line.b, alpha,
                      fittingTextSize(fitted, size, 0, maxWidth, 7), 0);
}

void renderFoldedChat(int W, int H) {
    ChatRect p = chatPanelRect(W, H, false);
    fillRect(p, {0, 0, 0, 0.4f});
    outline(p, {0.28f, 0.38f, 0.5f, 1}, 1.0f);
    drawToggleButton(chatToggleButtonRect(W, H, false), {0.12f, 0.16f, 0.24f, 0.7f},
                     {0.25f, 0.38f, 0.55f, 0.85f}, {0.35f, 0.5f, 0.7f, 1}, tr("[Expand]"));
    if (g_ChatMessageCount == 0) {
        drawTextUTF8Alpha(p.x + 10, p.y + 22, withShownKeys(tr("Press [T/Enter] to chat")), 0.7f, 0.75f,
                          0.82f, 0.55f, CHAT_TEXT_SIZE, 0);
        return;
    }
    // Two lines 18 pixels apart, times the text's scale, so the taller text of a large
    // window keeps them apart (the folded panel is 8% of the window high, room enough).
    int shown = std::min(g_ChatMessageCount, 2);
    const float k = chatScale();
    for (int i = 0; i < shown; ++i) {
        const ChatLine& line = g_ChatMessages[g_ChatMessageCount - shown + i];
        drawLine(line, p.x + 8, p.y + 18 * k + 18 * k * i, p.w - 64 * k, 0.95f);
    }
}

void renderInputLine(const ChatRect& p, int windowH) {
    // The box, the prompt and the caret grow with the text (numbers of scale 1).
    const float k = chatScale(), yb = p.y + p.h, baseline = yb - 6 - 7.5f * k, textLeft = p.x + 12 + 12 * k;
    const ChatRect box = {p.x + 6, yb - 6 - 24 * k, p.w - 12, 24 * k};
    fillRect(box, {0.07f, 0.09f, 0.13f, 0.95f});
    drawTextUTF8Alpha(p.x + 12, baseline, ">", 0.35f, 0.85f, 1.0f, 1.0f, CHAT_TEXT_SIZE, 1);
    float caretX = textLeft;
    if (g_ChatInputBuf[0]) {
        // A line longer than the box slides left so that its end and the caret stay in
        // view; what passes the box's left edge is clipped behind the prompt.
        const float textRight = box.x + box.w - 4;
        float width = measureTextWidth(g_ChatInputBuf, CHAT_TEXT_SIZE, 0);
        float x = std::min(textLeft, textRight - 3 - width);
        bool clipped = x < textLeft;
        if (clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(int(textLeft - 2), windowH - int(box.y + box.h), int(textRight - textLeft + 2),
                      int(box.h));
        }
        drawTextUTF8Alpha(x, baseline, g_ChatInputBuf, 1, 1, 1, 1, CHAT_TEXT_SIZE, 0);
        if (clipped) glDisable(GL_SCISSOR_TEST);
        caretX = x + width + 1;
    } else {
        const char* hint = tr("Type message... [Enter / ESC]");
        drawTextUTF8Alpha(textLeft, baseline, hint, 0.5f, 0.58f, 0.68f, 0.6f,
                          fittingTextSize(hint, CHAT_TEXT_SIZE, 0, box.x + box.w - 4 - textLeft, 7), 0);
    }
    if ((platformTicks() / 500) % 2 == 0)
        fillRect({caretX, box.y + 4 * k, 2, 16 * k}, {0.35f, 0.85f, 1.0f, 1.0f});
}

void renderExpandedChat(int W, int H) {
    ChatRect p = chatPanelRect(W, H, true);
    fillRect(p, {0.06f, 0.08f, 0.12f, 0.88f});
    outline(p, {0.32f, 0.52f, 0.78f, 1}, 1.5f);
    // On the fold button's line, which grows with the text.
    drawTextUTF8Alpha(p.x + 8, p.y + 3.0f + 14.0f * chatScale(), tr("💬 Chat Channel"), 0.4f, 0.85f, 1.0f,
                      1.0f, CHAT_TEXT_SIZE, 1);
    drawToggleButton(chatToggleButtonRect(W, H, true), {0.14f, 0.18f, 0.26f, 0.8f},
                     {0.28f, 0.42f, 0.6f, 0.9f}, {0.55f, 0.85f, 1.0f, 1}, tr("[Fold]"));

    ChatBand band = chatLineBand(p);
    float track = band.height, pitch = track / CHAT_VISIBLE_LINES;
    int first = 0, count = 0;
    chatVisibleRange(&first, &count);
    for (int k = 0; k < count; ++k)
        drawLine(g_ChatMessages[first + k], p.x + 8, band.top + (k + 0.75f) * pitch, p.w - 23, 1.0f,
                 chatLineSize(pitch));

    if (g_ChatMessageCount > CHAT_VISIBLE_LINES) {
        fillRect({p.x + p.w - 11, band.top, 5, track}, {0.12f, 0.15f, 0.2f, 0.8f});
        float top = 0, height = 0;
        chatScrollThumb(W, H, &top, &height);
        fillRect({p.x + p.w - 11, top, 5, height}, {0.45f, 0.7f, 0.95f, 0.9f});
    }

    for (int k = 0; k < CHAT_EMOJI_COUNT; ++k) {
        ChatRect button = chatEmojiButtonRect(W, H, k);
        fillRect(button,
                 hovered(button) ? Colour{0.28f, 0.44f, 0.65f, 0.95f} : Colour{0.14f, 0.17f, 0.23f, 0.85f});
        centredLabel(button, button.y + 14.5f * chatScale(), g_ChatEmojis[k], {1, 1, 1, 1});
    }
    renderInputLine(p, H);
}

} // namespace

bool isChatShownUnfolded() {
    return g_ChatExpanded && g_CurrentState == STATE_PLAYING && !isInventoryPanelOpen();
}

void renderChatHUD(int windowWidth, int windowHeight) {
    beginUi2D(windowWidth, windowHeight);
    // Every line of the chat, its title and its buttons belong inside its panel.
    ChatRect p = chatPanelRect(windowWidth, windowHeight, g_ChatExpanded != 0);
    beginTextBox(p.x, p.y, p.w, p.h);
    if (g_ChatExpanded)
        renderExpandedChat(windowWidth, windowHeight);
    else
        renderFoldedChat(windowWidth, windowHeight);
    endTextBox();
    endUi2D();
}

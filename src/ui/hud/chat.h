// chat.h — the chat panel of play: the 128-line log, the folded and unfolded panel, the
// input line with its emoji row, and the chat commands (the keepInventory game rule).
#pragma once

#include <cstdint>

constexpr int CHAT_MAX_LINES = 128;
constexpr int CHAT_LINE_BYTES = 256;  // 255 bytes of text and the terminator
constexpr int CHAT_INPUT_BYTES = 128; // 127 bytes of input and the terminator
constexpr int CHAT_VISIBLE_LINES = 10;
constexpr int CHAT_EMOJI_COUNT = 8;

struct ChatLine {
    char text[CHAT_LINE_BYTES]; // UTF-8
    float r, g, b;
    float time;     // seconds: the millisecond tick / 1000 when the line was added
    uint8_t system; // 1 for the game's own lines, 0 for what the player typed
};

extern ChatLine g_ChatMessages[CHAT_MAX_LINES]; // oldest first
extern int g_ChatMessageCount;                  // 0..128
extern int g_ChatScrollOffset;                  // lines scrolled back from the newest
extern uint8_t g_ChatExpanded;                  // the panel is unfolded (typing)
extern char g_ChatInputBuf[CHAT_INPUT_BYTES];
extern int g_ChatMouseX, g_ChatMouseY; // the last pointer position the chat saw
extern const char* const g_ChatEmojis[CHAT_EMOJI_COUNT];

// A command handler: true when it handled the line. Null means no command handling.
typedef bool (*ChatCommandHook)(const char* line);
extern ChatCommandHook g_ChatCommandHook;

// Appends a line stamped with the current tick; text is cut at 255 bytes on a character
// boundary; a full log drops its oldest line. The view returns to the newest line.
void addChatMessageEx(const char* text, float r, float g, float b, int system);
// The gold chat line of an unlock: "玩家 解锁了成就: [name]" (EVENT_ACHIEVEMENT).
void announceAchievement(int id);
// Empties the log (tests; the log otherwise lives for the whole run).
void clearChatLog();

// The keepInventory commands; true when the line was one of them.
bool menuCreativeChatCommandHook(const char* line);

// ---- Geometry (shared by drawing and the pointer tests) --------------------------------

struct ChatRect {
    float x, y, w, h;
    bool contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};
// The panel, folded or unfolded, on a W x H window (wider past 1920 pixels, with its letters).
ChatRect chatPanelRect(int windowW, int windowH, bool expanded);
// The "[Expand]" / "[Fold]" button of the panel.
ChatRect chatToggleButtonRect(int windowW, int windowH, bool expanded);
// Emoji button k (0..7) of the unfolded panel.
ChatRect chatEmojiButtonRect(int windowW, int windowH, int k);
// The index of the oldest line the unfolded view shows and how many it shows.
void chatVisibleRange(int* first, int* count);
// The scroll thumb's top and height inside the unfolded panel's track (only meaningful
// with more than ten lines).
void chatScrollThumb(int windowW, int windowH, float* top, float* height);

// ---- Input ------------------------------------------------------------------------------

// Unfolds the panel (T or Enter in play, or the expand button): the character message of
// the same key press is swallowed.
void openChat();
// Folds the panel; the input keeps its text.
void foldChat();
// One window message for the chat: everything while it is unfolded, and T, Enter and the
// expand button while folded in play. Steps aside (false) while an inventory panel is
// open. True when the chat consumed the message.
bool handleChatMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
// One typed character (a UTF-16 unit or a code point) while unfolded.
void handleChatChar(uint32_t ch);
// Backspace: removes the last UTF-8 character of the input.
void chatBackspace();
// Enter with text: offers a "/" line to the command hook, else logs it; then clears and folds.
void sendChatInput();

// ---- Drawing ----------------------------------------------------------------------------

// The longest prefix of text (whole characters) that fits `maxWidth` pixels at size 14
// with "..." after it, written into out; the whole text when it fits. Returns out.
const char* fitChatLine(const char* text, float maxWidth, char* out, int outSize);
// Whether this frame draws the chat unfolded: in play, unfolded, no inventory panel open.
bool isChatShownUnfolded();
// Draws the panel on a W x H window (2D projection current).
void renderChatHUD(int windowWidth, int windowHeight);

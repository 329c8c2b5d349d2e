// The real window: GL context, client size, fullscreen, and SDL events as messages.
#include "platform/platform.h"

#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Last: it brings in Xlib, whose macros would clash with the headers above.
#include <SDL_syswm.h>

namespace {

// These tests need a display. Without one they fail and say so, unless the run asks to
// skip them with QUARRION_SKIP_WINDOW_TESTS=1.
class WindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        s_Created = platformCreateWindow("Quarrion v0.6.1 | 夸瑞恩境", 1280, 720, 960, 540, true);
        if (!s_Created) s_Reason = SDL_GetError(); // copied: SDL reuses its buffer
        // Where it opened, before any test moves it.
        if (s_Created) SDL_GetWindowPosition(SDL_GL_GetCurrentWindow(), &s_OpenedX, &s_OpenedY);
    }
    static void TearDownTestSuite() {
        if (s_Created) platformDestroyWindow();
        s_Created = false;
    }
    void SetUp() override {
        if (!s_Created) {
            const char* skip = std::getenv("QUARRION_SKIP_WINDOW_TESTS");
            if (skip && std::strcmp(skip, "1") == 0) {
                GTEST_SKIP() << "no display (QUARRION_SKIP_WINDOW_TESTS=1)";
            }
            FAIL() << "cannot create a window with an OpenGL context (" << s_Reason
                   << "); run the window tests under `xvfb-run -a`, or set QUARRION_SKIP_WINDOW_TESTS=1";
        }
        drain();
    }

    // Everything pending now; the window's own start-up events are not the test's.
    static std::vector<PlatformMessage> drain() {
        std::vector<PlatformMessage> out;
        PlatformMessage m;
        while (platformPeekMessage(&m)) out.push_back(m);
        return out;
    }
    static std::vector<PlatformMessage> only(const std::vector<PlatformMessage>& all, uint32_t message) {
        std::vector<PlatformMessage> out;
        for (const PlatformMessage& m : all)
            if (m.message == message) out.push_back(m);
        return out;
    }
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static SDL_Event key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint8 repeat = 0,
                         Uint16 mod = 0) {
        SDL_Event e = {};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = scancode;
        e.key.keysym.mod = mod;
        return e;
    }
    static SDL_Event windowEvent(Uint8 which, int data1 = 0, int data2 = 0) {
        SDL_Event e = {};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        e.window.data1 = data1;
        e.window.data2 = data2;
        return e;
    }

    static bool s_Created;
    static std::string s_Reason;
    static int s_OpenedX, s_OpenedY;
};
bool WindowTest::s_Created;
std::string WindowTest::s_Reason;
int WindowTest::s_OpenedX, WindowTest::s_OpenedY;

TEST_F(WindowTest, HasADoubleBufferedDepthContextOfTheRequestedSize) {
    EXPECT_NE(SDL_GL_GetCurrentContext(), nullptr);
    int depth = 0, doubleBuffer = 0;
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
    SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &doubleBuffer);
    EXPECT_GE(depth, 24);
    EXPECT_EQ(doubleBuffer, 1);
    GLint depthBits = 0, alphaBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    EXPECT_GE(depthBits, 24);
    EXPECT_GE(alphaBits, 8);

    int w = 0, h = 0;
    platformGetClientSize(&w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 1280);
    EXPECT_EQ(viewport[3], 720);

    // The context draws: a cleared back buffer reads back in the clear colour.
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    uint8_t pixel[4] = {};
    glReadPixels(640, 360, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_NEAR(pixel[0], 51, 1);
    EXPECT_NEAR(pixel[1], 102, 1);
    EXPECT_NEAR(pixel[2], 153, 1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    platformSwapBuffers();

    EXPECT_STREQ(SDL_GetWindowTitle(SDL_GL_GetCurrentWindow()), "Quarrion v0.6.1 | 夸瑞恩境");
    int minW = 0, minH = 0;
    SDL_GetWindowMinimumSize(SDL_GL_GetCurrentWindow(), &minW, &minH);
    EXPECT_EQ(minW, 960);
    EXPECT_EQ(minH, 540);
    EXPECT_TRUE(SDL_IsTextInputActive());

    // Centred on the primary display, never starting off its top-left corner.
    SDL_Rect display;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    EXPECT_EQ(s_OpenedX, display.x + std::max(0, (display.w - 1280) / 2));
    EXPECT_EQ(s_OpenedY, display.y + std::max(0, (display.h - 720) / 2));
}

TEST_F(WindowTest, KeysBecomeKeyMessagesWithTheRepeatBit) {
    push(key(SDL_KEYDOWN, SDLK_SPACE, SDL_SCANCODE_SPACE));
    push(key(SDL_KEYDOWN, SDLK_SPACE, SDL_SCANCODE_SPACE, 1));
    push(key(SDL_KEYUP, SDLK_SPACE, SDL_SCANCODE_SPACE));
    push(key(SDL_KEYDOWN, SDLK_KP_5, SDL_SCANCODE_KP_5));
    push(key(SDL_KEYDOWN, SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY)); // no code: no message
    std::vector<PlatformMessage> keys = drain();
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].message, WM_KEYDOWN);
    EXPECT_EQ(keys[0].wParam, uintptr_t(VK_SPACE));
    EXPECT_EQ(keys[0].lParam & KEY_REPEAT_BIT, 0);
    EXPECT_EQ(keys[1].message, WM_KEYDOWN);
    EXPECT_NE(keys[1].lParam & KEY_REPEAT_BIT, 0);
    EXPECT_EQ(keys[2].message, WM_KEYUP);
    EXPECT_EQ(keys[2].wParam, uintptr_t(VK_SPACE));
    EXPECT_EQ(keys[3].wParam, uintptr_t(VK_NUMPAD5));
}

TEST_F(WindowTest, EditingKeysAlsoTypeTheirControlCharacter) {
    const struct {
        SDL_Keycode sym;
        SDL_Scancode scancode;
        int vk;
        uintptr_t character;
    } cases[] = {
        {SDLK_RETURN, SDL_SCANCODE_RETURN, VK_RETURN, 13},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, VK_RETURN, 13},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, VK_BACK, 8},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, VK_ESCAPE, 27},
        {SDLK_TAB, SDL_SCANCODE_TAB, VK_TAB, 9},
    };
    for (const auto& c : cases) {
        push(key(SDL_KEYDOWN, c.sym, c.scancode));
        push(key(SDL_KEYDOWN, c.sym, c.scancode, 1)); // a held Backspace keeps deleting
        push(key(SDL_KEYUP, c.sym, c.scancode));
        std::vector<PlatformMessage> m = drain();
        ASSERT_EQ(m.size(), 5u) << c.vk;
        EXPECT_EQ(m[0].message, WM_KEYDOWN);
        EXPECT_EQ(m[0].wParam, uintptr_t(c.vk));
        EXPECT_EQ(m[1].message, WM_CHAR);
        EXPECT_EQ(m[1].wParam, c.character);
        EXPECT_EQ(m[3].message, WM_CHAR);
        EXPECT_EQ(m[4].message, WM_KEYUP);
    }
    // A letter types nothing by itself: its character comes from text input.
    push(key(SDL_KEYDOWN, SDLK_t, SDL_SCANCODE_T));
    EXPECT_TRUE(only(drain(), WM_CHAR).empty());
}

TEST_F(WindowTest, AltStateFollowsTheMessageBeingHandled) {
    // Alt down, Enter, Alt up all arrive in one batch: while the Enter is handled Alt is
    // still held, and it is not once the release has been taken.
    push(key(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT, 0, KMOD_LALT));
    push(key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, 0, KMOD_LALT));
    SDL_Event move = {};
    move.type = SDL_MOUSEMOTION;
    push(move);
    push(key(SDL_KEYUP, SDLK_LALT, SDL_SCANCODE_LALT, 0, KMOD_NONE));
    PlatformMessage m;
    ASSERT_TRUE(platformPeekMessage(&m));
    EXPECT_EQ(m.wParam, uintptr_t(VK_MENU));
    ASSERT_TRUE(platformPeekMessage(&m));
    EXPECT_EQ(m.message, WM_KEYDOWN);
    EXPECT_EQ(m.wParam, uintptr_t(VK_RETURN));
    EXPECT_TRUE(platformIsAltHeld());
    // Alt+Enter is the fullscreen toggle, not a typed line break.
    ASSERT_TRUE(platformPeekMessage(&m));
    EXPECT_EQ(m.message, WM_MOUSEMOVE);
    EXPECT_TRUE(platformIsAltHeld());
    ASSERT_TRUE(platformPeekMessage(&m));
    EXPECT_EQ(m.message, WM_KEYUP);
    EXPECT_FALSE(platformIsAltHeld());
    EXPECT_TRUE(drain().empty());
}

TEST_F(WindowTest, TextInputBecomesOneCharacterPerCodePoint) {
    SDL_Event e = {};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "a夸😀");
    push(e);
    // A full event of 31 ASCII bytes loses nothing.
    std::strcpy(e.text.text, "0123456789012345678901234567890");
    push(e);
    std::vector<PlatformMessage> chars = only(drain(), WM_CHAR);
    ASSERT_EQ(chars.size(), 4u + 31u);
    EXPECT_EQ(chars[0].wParam, uintptr_t('a'));
    EXPECT_EQ(chars[1].wParam, uintptr_t(0x5938));
    EXPECT_EQ(chars[2].wParam, uintptr_t(0xD83D));
    EXPECT_EQ(chars[3].wParam, uintptr_t(0xDE00));
    EXPECT_EQ(chars[4].wParam, uintptr_t('0'));
    EXPECT_EQ(chars[34].wParam, uintptr_t('0'));
}

TEST_F(WindowTest, MouseMessagesCarryClientPixels) {
    SDL_Event e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 300;
    e.motion.y = 200;
    push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 310;
    e.button.y = 210;
    push(e);
    e.type = SDL_MOUSEBUTTONUP;
    push(e);
    e.button.button = SDL_BUTTON_RIGHT;
    e.type = SDL_MOUSEBUTTONDOWN;
    push(e);
    e.type = SDL_MOUSEBUTTONUP;
    push(e);
    // The middle and side buttons bind to actions like keys.
    e.button.button = SDL_BUTTON_MIDDLE;
    e.type = SDL_MOUSEBUTTONDOWN;
    push(e);
    e.button.button = SDL_BUTTON_X2;
    push(e);
    e.button.button = 9; // a button no mouse of the game's names
    push(e);
    std::vector<PlatformMessage> m = drain();
    ASSERT_EQ(m.size(), 7u);
    const uint32_t expected[] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP,  WM_RBUTTONDOWN,
                                 WM_RBUTTONUP, WM_MBUTTONDOWN, WM_XBUTTONDOWN};
    for (size_t i = 0; i < m.size(); ++i) EXPECT_EQ(m[i].message, expected[i]) << i;
    EXPECT_EQ((m[6].wParam >> 16) & 0xFFFF, uintptr_t(XBUTTON2));
    EXPECT_EQ(mouseX(m[0].lParam), 300);
    EXPECT_EQ(mouseY(m[0].lParam), 200);
    EXPECT_EQ(mouseX(m[1].lParam), 310);
    EXPECT_EQ(mouseY(m[1].lParam), 210);
    EXPECT_EQ(m[1].wParam & 1, 1u); // MK_LBUTTON while it is down
    EXPECT_EQ(m[2].wParam & 1, 0u);

    // Dragged past the window's left edge the position goes negative, not to 65535.
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = -5;
    e.motion.y = 40;
    push(e);
    m = drain();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(mouseX(m[0].lParam), -5);
}

TEST_F(WindowTest, WheelNotchesCarryTheirSignAndThePointer) {
    const struct {
        Sint32 y;
        Uint32 direction;
        std::vector<int> deltas;
    } cases[] = {
        {1, SDL_MOUSEWHEEL_NORMAL, {120}},
        {-1, SDL_MOUSEWHEEL_NORMAL, {-120}},
        {3, SDL_MOUSEWHEEL_NORMAL, {120, 120, 120}},
        {1, SDL_MOUSEWHEEL_FLIPPED, {-120}}, // "natural" scrolling reports the turn reversed
        {0, SDL_MOUSEWHEEL_NORMAL, {}},      // a sideways turn
    };
    for (const auto& c : cases) {
        SDL_Event e = {};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = c.y;
        e.wheel.direction = c.direction;
        e.wheel.mouseX = 640;
        e.wheel.mouseY = 100;
        push(e);
        std::vector<PlatformMessage> m = only(drain(), WM_MOUSEWHEEL);
        ASSERT_EQ(m.size(), c.deltas.size()) << c.y;
        for (size_t i = 0; i < m.size(); ++i) {
            EXPECT_EQ(wheelDelta(m[i].wParam), c.deltas[i]);
            EXPECT_EQ(mouseX(m[i].lParam), 640);
            EXPECT_EQ(mouseY(m[i].lParam), 100);
        }
    }
}

TEST_F(WindowTest, WindowEventsBecomeSizeCloseAndFocusMessages) {
    // Minimising reports 0 x 0; restoring reports the drawable size again, once.
    push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    push(windowEvent(SDL_WINDOWEVENT_RESTORED));
    push(windowEvent(SDL_WINDOWEVENT_RESIZED, 1280, 720));
    push(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1280, 720));
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    push(windowEvent(SDL_WINDOWEVENT_CLOSE));
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    push(quit);
    std::vector<PlatformMessage> m = drain();
    ASSERT_EQ(m.size(), 5u);
    EXPECT_EQ(m[0].message, WM_SIZE);
    EXPECT_EQ(sizeWidth(m[0].lParam), 0);
    EXPECT_EQ(sizeHeight(m[0].lParam), 0);
    EXPECT_EQ(m[1].message, WM_SIZE);
    EXPECT_EQ(sizeWidth(m[1].lParam), 1280);
    EXPECT_EQ(sizeHeight(m[1].lParam), 720);
    EXPECT_EQ(m[2].message, WM_KILLFOCUS);
    EXPECT_EQ(m[3].message, WM_CLOSE);
    EXPECT_EQ(m[4].message, WM_CLOSE);
}

TEST_F(WindowTest, AResizeReportsTheNewDrawableSize) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_SetWindowSize(window, 1000, 600);
    push(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 600));
    std::vector<PlatformMessage> sizes = only(drain(), WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    int w = 0, h = 0;
    platformGetClientSize(&w, &h);
    EXPECT_EQ(sizeWidth(sizes.back().lParam), w);
    EXPECT_EQ(sizeHeight(sizes.back().lParam), h);
    SDL_SetWindowSize(window, 1280, 720);
    drain();
}

TEST_F(WindowTest, QuitComesAfterEverythingQueuedBeforeIt) {
    push(key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A));
    platformPostQuitMessage();
    std::vector<PlatformMessage> m = drain();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].message, WM_KEYDOWN);
    EXPECT_EQ(m[1].message, WM_QUIT);
}

TEST_F(WindowTest, AFloodOfEventsLosesNothing) {
    // More than the message queue holds at once: the rest waits in SDL's queue.
    const int count = 3000;
    for (int i = 0; i < count; ++i) {
        SDL_Event e = {};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = i % 1000;
        e.motion.y = i / 1000;
        push(e);
    }
    std::vector<PlatformMessage> moves = only(drain(), WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), size_t(count));
    for (int i = 0; i < count; ++i) ASSERT_EQ(mouseX(moves[size_t(i)].lParam), i % 1000) << i;
}

TEST_F(WindowTest, FullscreenCoversTheDisplayAndReturnsToTheWindowedPlacement) {
    // Shown for this test: the X server places only mapped windows.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_ShowWindow(window);
    SDL_SetWindowPosition(window, 100, 50);
    SDL_SetWindowSize(window, 1000, 600);
    auto clientIs = [](int w, int h) {
        // X applies a placement asynchronously; pump until it shows (bounded).
        int cw = 0, ch = 0;
        for (int i = 0; i < 400; ++i) {
            drain();
            platformGetClientSize(&cw, &ch);
            if (cw == w && ch == h) return true;
            SDL_Delay(5);
        }
        return false;
    };
    ASSERT_TRUE(clientIs(1000, 600));
    SDL_DisplayMode desktop;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window), &desktop), 0);

    ASSERT_TRUE(platformSetBorderlessFullscreen(true));
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_TRUE(clientIs(desktop.w, desktop.h));
    EXPECT_TRUE(platformSetBorderlessFullscreen(true)); // already there: nothing changes

    ASSERT_TRUE(platformSetBorderlessFullscreen(false));
    EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    EXPECT_TRUE(clientIs(1000, 600));
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    EXPECT_TRUE(platformSetBorderlessFullscreen(false)); // already windowed

    SDL_HideWindow(window);
    SDL_SetWindowSize(window, 1280, 720);
    EXPECT_TRUE(clientIs(1280, 720));
}

TEST_F(WindowTest, RealKeyboardEventsArriveThroughTheXServer) {
    // The whole road from the X server: keys sent to this window by xdotool come out as
    // the messages Windows would give, text input included.
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xdotool is not installed";
    }
    // Sent straight to this window by its id: a search by name would walk other tests'
    // windows, which come and go meanwhile.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(SDL_GL_GetCurrentWindow(), &info)) << SDL_GetError();
    if (info.subsystem != SDL_SYSWM_X11) {
        GTEST_SKIP() << "not an X11 window";
    }
    std::string command = "timeout 20 xdotool key --window " + std::to_string(info.info.x11.window) +
                          " a shift+x KP_End Return BackSpace F11";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const struct {
        uint32_t message;
        uintptr_t wParam;
    } expected[] = {
        // clang-format off
        {WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}, {WM_KEYUP, 'A'}, // the character comes from text input
        {WM_KEYDOWN, VK_SHIFT}, {WM_KEYDOWN, 'X'}, {WM_CHAR, 'X'}, {WM_KEYUP, VK_SHIFT}, {WM_KEYUP, 'X'},
        {WM_KEYDOWN, 0x61}, {WM_KEYUP, 0x61}, // keypad 1 with NumLock off
        {WM_KEYDOWN, VK_RETURN}, {WM_CHAR, 13}, {WM_KEYUP, VK_RETURN},
        {WM_KEYDOWN, VK_BACK}, {WM_CHAR, 8}, {WM_KEYUP, VK_BACK},
        {WM_KEYDOWN, VK_F11}, {WM_KEYUP, VK_F11},
        // clang-format on
    };
    const size_t count = sizeof expected / sizeof expected[0];
    std::vector<PlatformMessage> keys;
    // The events are in the server's queue already; pump until they have all come (bounded).
    for (int i = 0; i < 400 && keys.size() < count; ++i) {
        for (const PlatformMessage& m : drain())
            if (m.message == WM_KEYDOWN || m.message == WM_KEYUP || m.message == WM_CHAR) keys.push_back(m);
        if (keys.size() < count) SDL_Delay(5);
    }
    ASSERT_EQ(keys.size(), count);
    for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(keys[i].message, expected[i].message) << i;
        EXPECT_EQ(keys[i].wParam, expected[i].wParam) << i;
        if (keys[i].message == WM_KEYDOWN) {
            EXPECT_EQ(keys[i].lParam & KEY_REPEAT_BIT, 0) << i;
        }
    }
}

TEST_F(WindowTest, IconAndClockAcceptTheirInputs) {
    std::vector<uint8_t> icon(32 * 32 * 4, 200);
    platformSetWindowIcon(icon.data(), 32, 32);
    platformSetWindowIcon(nullptr, 32, 32); // ignored, no crash
    platformSetWindowIcon(icon.data(), 0, 32);
    EXPECT_GT(platformPerfFrequency(), 0u);
    uint64_t before = platformPerfCounter();
    uint32_t ticks = platformTicks();
    platformSleep(2);
    EXPECT_GT(platformPerfCounter(), before);
    EXPECT_GE(uint32_t(platformTicks() - ticks), 1u);
}

} // namespace

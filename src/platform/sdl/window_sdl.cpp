// window_sdl.cpp — the SDL2 window, GL context, event translation and clock.
//
// SDL's events are turned into the Windows messages the window procedure is written
// against and kept in a FIFO, handed out one at a time; nothing is dropped: SDL's own queue
// is only read while the FIFO has room for everything one event can produce.
#include "platform/sdl/gamepad_sdl.h"
#include "platform/platform.h"
#include "platform/sdl/keymap.h"

#include <SDL.h>
#include <GL/gl.h>

#include <cstdlib>
#include <cstring>

namespace {

//-----------------------------------------------------------------------------
// [SECTION] State
//-----------------------------------------------------------------------------

SDL_Window* s_Window;
SDL_GLContext s_GlContext;

// Windowed placement saved on entering fullscreen.
struct WindowedPlacement {
    int x, y, width, height;
    bool maximized;
};
WindowedPlacement s_SavedPlacement;
bool s_Fullscreen;

struct QueuedMessage {
    PlatformMessage msg;
    bool altHeld; // Alt as it was when the event behind this message happened
};
// The most one SDL event turns into: a text event of 32 bytes gives at most 31 units, a
// wheel event at most MAX_WHEEL_NOTCHES messages.
constexpr int MAX_MESSAGES_PER_EVENT = 64;
constexpr int MAX_WHEEL_NOTCHES = MAX_MESSAGES_PER_EVENT;
constexpr int QUEUE_CAPACITY = 1024;
QueuedMessage s_Queue[QUEUE_CAPACITY];
int s_QueueHead, s_QueueCount;
bool s_QuitPosted;
bool s_AltHeld;                         // as of the last message handed out
Uint16 s_EventMods;                     // SDL modifier keys as of the last event translated
int s_LastSizeW = -1, s_LastSizeH = -1; // the size the last WM_SIZE reported
uintptr_t s_MouseButtons;               // MK_LBUTTON | MK_RBUTTON as the messages have them
// Focus as the window events told it: a window manager that never reports focus (a bare X
// server) leaves the game in the foreground.
bool s_FocusLost;

constexpr uintptr_t MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_SHIFT = 0x0004, MK_CONTROL = 0x0008,
                    MK_MBUTTON = 0x0010;

//-----------------------------------------------------------------------------
// [SECTION] Message FIFO
//-----------------------------------------------------------------------------

void pushMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Callers check the room first (MAX_MESSAGES_PER_EVENT); this guard only keeps a
    // broken caller from writing past the ring.
    if (s_QueueCount == QUEUE_CAPACITY) return;
    s_Queue[(s_QueueHead + s_QueueCount) % QUEUE_CAPACITY] = {{message, wParam, lParam},
                                                              (s_EventMods & KMOD_ALT) != 0};
    ++s_QueueCount;
}

void drawableSize(int* width, int* height) {
    *width = *height = 0;
    if (s_Window) SDL_GL_GetDrawableSize(s_Window, width, height);
}

// Window coordinates to drawable pixels, which differ on high-density displays.
intptr_t mousePosition(int x, int y) {
    if (s_Window) {
        int ww, wh, dw, dh;
        SDL_GetWindowSize(s_Window, &ww, &wh);
        drawableSize(&dw, &dh);
        if (ww > 0 && wh > 0 && (ww != dw || wh != dh)) {
            x = int(int64_t(x) * dw / ww);
            y = int(int64_t(y) * dh / wh);
        }
    }
    return makeMouseLParam(x, y);
}

uintptr_t mouseKeyFlags() {
    return s_MouseButtons | ((s_EventMods & KMOD_SHIFT) ? MK_SHIFT : 0) |
           ((s_EventMods & KMOD_CTRL) ? MK_CONTROL : 0);
}

void pushSize(int width, int height) {
    // SDL reports one resize as both "resized" and "size changed"; the game needs it once.
    if (width == s_LastSizeW && height == s_LastSizeH) return;
    s_LastSizeW = width;
    s_LastSizeH = height;
    pushMessage(WM_SIZE, 0, intptr_t((uint32_t(height & 0xFFFF) << 16) | uint32_t(width & 0xFFFF)));
}

//-----------------------------------------------------------------------------
// [SECTION] Event translation
//-----------------------------------------------------------------------------

void translateKey(const SDL_KeyboardEvent& key) {
    int vk = sdlKeyToVirtualKey(key.keysym.sym, key.keysym.scancode);
    // SDL records the modifiers with the event, its own key included.
    s_EventMods = key.keysym.mod;
    if (vk == 0) return;
    // As Windows has it: a repeat count of 1, bit 30 the previous key state, bit 31 set on release.
    if (key.type == SDL_KEYDOWN) {
        pushMessage(WM_KEYDOWN, uintptr_t(vk), 1 | (key.repeat ? KEY_REPEAT_BIT : 0));
        // Text input carries no control characters; Windows' TranslateMessage makes these
        // four from the key itself, their codes being their characters (with Alt they would
        // be system characters instead).
        if (!(s_EventMods & KMOD_ALT) &&
            (vk == VK_RETURN || vk == VK_BACK || vk == VK_ESCAPE || vk == VK_TAB))
            pushMessage(WM_CHAR, uintptr_t(vk), 1);
    } else {
        pushMessage(WM_KEYUP, uintptr_t(vk), 1 | KEY_REPEAT_BIT | (intptr_t(1) << 31));
    }
}

void translateText(const char* text) {
    uint16_t units[MAX_MESSAGES_PER_EVENT];
    int count = utf8ToUtf16Units(text, units, MAX_MESSAGES_PER_EVENT);
    for (int i = 0; i < count; ++i) pushMessage(WM_CHAR, units[i], 1);
}

void translateMouseButton(const SDL_MouseButtonEvent& button) {
    uintptr_t flag, side = 0;
    uint32_t message;
    bool down = button.type == SDL_MOUSEBUTTONDOWN;
    if (button.button == SDL_BUTTON_LEFT) {
        flag = MK_LBUTTON;
        message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    } else if (button.button == SDL_BUTTON_RIGHT) {
        flag = MK_RBUTTON;
        message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    } else if (button.button == SDL_BUTTON_MIDDLE) {
        flag = MK_MBUTTON;
        message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    } else if (button.button == SDL_BUTTON_X1 || button.button == SDL_BUTTON_X2) {
        flag = 0;
        message = down ? WM_XBUTTONDOWN : WM_XBUTTONUP;
        side = uintptr_t(button.button == SDL_BUTTON_X1 ? XBUTTON1 : XBUTTON2) << 16;
    } else {
        return; // the game reads no other button
    }
    s_MouseButtons = down ? (s_MouseButtons | flag) : (s_MouseButtons & ~flag);
    pushMessage(message, mouseKeyFlags() | side, mousePosition(button.x, button.y));
}

void translateWheel(const SDL_MouseWheelEvent& wheel) {
    int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
    int delta = notches > 0 ? 120 : -120;
    if (notches < 0) notches = -notches;
    if (notches > MAX_WHEEL_NOTCHES) notches = MAX_WHEEL_NOTCHES;
    // One message a notch, so a fast flick moves the hotbar as far as the wheel turned.
    intptr_t position = mousePosition(wheel.mouseX, wheel.mouseY);
    for (int i = 0; i < notches; ++i)
        pushMessage(WM_MOUSEWHEEL, makeWheelWParam(delta) | mouseKeyFlags(), position);
}

void translateWindowEvent(const SDL_WindowEvent& window) {
    int width, height;
    switch (window.event) {
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            drawableSize(&width, &height);
            if (s_Window && (SDL_GetWindowFlags(s_Window) & SDL_WINDOW_MINIMIZED)) width = height = 0;
            pushSize(width, height);
            break;
        case SDL_WINDOWEVENT_MINIMIZED: pushSize(0, 0); break;
        case SDL_WINDOWEVENT_CLOSE: pushMessage(WM_CLOSE, 0, 0); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            s_FocusLost = true;
            pushMessage(WM_KILLFOCUS, 0, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: s_FocusLost = false; break;
        default: break;
    }
}

void translateEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: translateKey(event.key); break;
        case SDL_TEXTINPUT: translateText(event.text.text); break;
        case SDL_MOUSEMOTION:
            pushMessage(WM_MOUSEMOVE, mouseKeyFlags(), mousePosition(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: translateMouseButton(event.button); break;
        case SDL_MOUSEWHEEL: translateWheel(event.wheel); break;
        case SDL_WINDOWEVENT: translateWindowEvent(event.window); break;
        // With the last-window hint off this comes only from the session or a signal.
        case SDL_QUIT: pushMessage(WM_CLOSE, 0, 0); break;
        default: {
            PlatformMessage pad[2];
            int n = translateGamepadEvent(event, pad);
            for (int i = 0; i < n; ++i) pushMessage(pad[i].message, pad[i].wParam, pad[i].lParam);
            break;
        }
    }
}

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Messages
//-----------------------------------------------------------------------------

bool platformPeekMessage(PlatformMessage* out) {
    // The OS is asked only once the messages taken from it have all been handed out: one
    // pump a frame when idle, and never a reordering.
    if (s_QueueCount == 0 && SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_PumpEvents();
        SDL_Event event;
        while (QUEUE_CAPACITY - s_QueueCount >= MAX_MESSAGES_PER_EVENT &&
               SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
            translateEvent(event);
    }
    if (s_QueueCount == 0) {
        // As on Windows, the quit message comes once everything before it has been taken.
        if (!s_QuitPosted) return false;
        s_QuitPosted = false;
        *out = {WM_QUIT, 0, 0};
        return true;
    }
    const QueuedMessage& next = s_Queue[s_QueueHead];
    *out = next.msg;
    s_AltHeld = next.altHeld;
    s_QueueHead = (s_QueueHead + 1) % QUEUE_CAPACITY;
    --s_QueueCount;
    return true;
}

void platformPostQuitMessage() {
    s_QuitPosted = true;
}

// The Alt state that belongs to the message being handled: a batch of events may already
// hold the Alt release that follows an Alt+Enter.
bool platformIsAltHeld() {
    return s_AltHeld;
}

//-----------------------------------------------------------------------------
// [SECTION] Window and OpenGL context
//-----------------------------------------------------------------------------

namespace {
void requestGlAttributes(bool withVersion) {
    SDL_GL_ResetAttributes();
    if (withVersion) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    }
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

void resetWindowState() {
    s_Window = nullptr;
    s_GlContext = nullptr;
    s_Fullscreen = false;
    s_QueueHead = s_QueueCount = 0;
    s_QuitPosted = false;
    s_AltHeld = false;
    s_EventMods = 0;
    s_LastSizeW = s_LastSizeH = -1;
    s_MouseButtons = 0;
    s_FocusLost = false;
}
} // namespace

bool platformCreateWindow(const char* titleUtf8, int clientW, int clientH, int minW, int minH, bool hidden) {
    if (s_Window || clientW <= 0 || clientH <= 0) return false;
    // One window: closing it is the game's WM_CLOSE, not a quit behind the game's back.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Borderless fullscreen is a window: switching away leaves it in place.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // Without a display SDL falls back to its invisible drivers; a game nobody can see or
    // close is worse than one that does not start, so they serve only when asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!std::getenv("SDL_VIDEODRIVER") && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetError("no display to open the window on (DISPLAY and WAYLAND_DISPLAY unset or unreachable)");
        return false;
    }

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    const char* title = titleUtf8 ? titleUtf8 : "";
    // Centred on the primary display; a window larger than the display starts at its
    // top-left corner rather than off screen.
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    SDL_Rect display;
    if (SDL_GetDisplayBounds(0, &display) == 0) {
        x = display.x + (display.w > clientW ? (display.w - clientW) / 2 : 0);
        y = display.y + (display.h > clientH ? (display.h - clientH) / 2 : 0);
    }
    // An exact 2.1 compatibility request first; drivers that refuse a versioned request
    // still give a compatibility context when asked for none.
    for (int attempt = 0; attempt < 2 && !s_GlContext; ++attempt) {
        requestGlAttributes(attempt == 0);
        s_Window = SDL_CreateWindow(title, x, y, clientW, clientH, flags);
        if (!s_Window) continue;
        s_GlContext = SDL_GL_CreateContext(s_Window);
        if (!s_GlContext) {
            SDL_DestroyWindow(s_Window);
            s_Window = nullptr;
        }
    }
    if (!s_GlContext) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        resetWindowState();
        return false;
    }
    SDL_GL_MakeCurrent(s_Window, s_GlContext);
    if (SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
    if (minW > 0 && minH > 0) SDL_SetWindowMinimumSize(s_Window, minW, minH);
    SDL_StartTextInput();

    int width, height;
    drawableSize(&width, &height);
    s_LastSizeW = width;
    s_LastSizeH = height;
    glViewport(0, 0, width, height);
    return true;
}

void platformDestroyWindow() {
    if (!s_Window) return;
    SDL_StopTextInput();
    SDL_GL_MakeCurrent(s_Window, nullptr);
    SDL_GL_DeleteContext(s_GlContext);
    SDL_DestroyWindow(s_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    resetWindowState();
}

void platformSetWindowIcon(const uint8_t* rgba, int width, int height) {
    if (!s_Window || !rgba || width <= 0 || height <= 0 || width > 1024 || height > 1024) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(s_Window, icon); // SDL copies the pixels
    SDL_FreeSurface(icon);
}

void platformGetClientSize(int* width, int* height) {
    if (s_Window && (SDL_GetWindowFlags(s_Window) & SDL_WINDOW_MINIMIZED)) {
        *width = *height = 0;
        return;
    }
    drawableSize(width, height);
}

bool platformSetBorderlessFullscreen(bool on) {
    if (!s_Window) return false;
    if (on == s_Fullscreen) return true;
    if (on) {
        // Read everything first, so a failure changes nothing.
        WindowedPlacement placement;
        SDL_DisplayMode mode;
        int display = SDL_GetWindowDisplayIndex(s_Window);
        if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0) return false;
        SDL_GetWindowPosition(s_Window, &placement.x, &placement.y);
        SDL_GetWindowSize(s_Window, &placement.width, &placement.height);
        placement.maximized = (SDL_GetWindowFlags(s_Window) & SDL_WINDOW_MAXIMIZED) != 0;
        // The desktop variant keeps the display mode: a borderless window over that display.
        if (SDL_SetWindowFullscreen(s_Window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return false;
        s_SavedPlacement = placement;
        s_Fullscreen = true;
        return true;
    }
    if (SDL_SetWindowFullscreen(s_Window, 0) != 0) return false;
    s_Fullscreen = false;
    // Size before position, so the window manager does not push a too-large window back on
    // screen somewhere else; a maximised window is maximised again over its saved frame.
    SDL_SetWindowSize(s_Window, s_SavedPlacement.width, s_SavedPlacement.height);
    SDL_SetWindowPosition(s_Window, s_SavedPlacement.x, s_SavedPlacement.y);
    if (s_SavedPlacement.maximized) SDL_MaximizeWindow(s_Window);
    return true;
}

void platformSwapBuffers() {
    if (s_Window) SDL_GL_SwapWindow(s_Window);
}

namespace {
// The display holding the window, the primary one without a window.
int windowDisplay() {
    int display = s_Window ? SDL_GetWindowDisplayIndex(s_Window) : 0;
    return display < 0 ? 0 : display;
}
} // namespace

bool platformGetDisplaySize(int* width, int* height) {
    SDL_Rect bounds;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDisplayBounds(windowDisplay(), &bounds) != 0) return false;
    *width = bounds.w;
    *height = bounds.h;
    return bounds.w > 0 && bounds.h > 0;
}

bool platformSetClientSizeCentred(int width, int height) {
    if (!s_Window || width <= 0 || height <= 0) return false;
    if (SDL_GetWindowFlags(s_Window) & SDL_WINDOW_MAXIMIZED) SDL_RestoreWindow(s_Window);
    SDL_SetWindowSize(s_Window, width, height);
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(windowDisplay(), &bounds) == 0) {
        int x = bounds.x + (bounds.w > width ? (bounds.w - width) / 2 : 0);
        int y = bounds.y + (bounds.h > height ? (bounds.h - height) / 2 : 0);
        SDL_SetWindowPosition(s_Window, x, y);
    }
    return true;
}

bool platformSetVsync(bool on) {
    if (!s_Window) return false;
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) {
        if (on) SDL_GL_SetSwapInterval(0);
        return false;
    }
    return SDL_GL_GetSwapInterval() == (on ? 1 : 0);
}

int platformRefreshRate() {
    SDL_DisplayMode mode;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDesktopDisplayMode(windowDisplay(), &mode) != 0) return 0;
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

bool platformWindowInBackground() {
    if (!s_Window) return false;
    return s_FocusLost || (SDL_GetWindowFlags(s_Window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

//-----------------------------------------------------------------------------
// [SECTION] Time
//-----------------------------------------------------------------------------

uint32_t platformTicks() {
    return SDL_GetTicks();
}
uint64_t platformPerfCounter() {
    return SDL_GetPerformanceCounter();
}
uint64_t platformPerfFrequency() {
    return SDL_GetPerformanceFrequency();
}
void platformSleep(uint32_t ms) {
    SDL_Delay(ms);
}

// platform.h — every operating-system service the game uses, and nothing else.
//
// The game is written against a Windows-style window procedure: the backend turns its
// events into WM_* messages with Windows virtual-key codes, so the input routing reads as
// the game's design does. No OS type crosses this header. Implementations:
//   platform/sdl/   SDL2 window, GL context and audio device; Pango/Cairo text and PNG;
//                   POSIX files, time formatting and sockets (the services_* files)
//   platform/null/  no window: a scripted clock and message queue for tests and tools
//
// Index
//   [SECTION] Messages and virtual keys
//   [SECTION] Window and OpenGL context
//   [SECTION] Time
//   [SECTION] Files and local time
//   [SECTION] Text rasterisation
//   [SECTION] Images
//   [SECTION] Audio device
//   [SECTION] Sockets
//   [SECTION] Programs
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>

//-----------------------------------------------------------------------------
// [SECTION] Messages and virtual keys
//-----------------------------------------------------------------------------

// Message numbers keep their Windows values.
enum : uint32_t {
    WM_SIZE = 0x0005,
    WM_KILLFOCUS = 0x0008, // the window lost keyboard focus
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_GETMINMAXINFO = 0x0024,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_MOUSEWHEEL = 0x020A,
    WM_XBUTTONDOWN = 0x020B, // wParam: the side button (XBUTTON1, XBUTTON2) in the high 16 bits
    WM_XBUTTONUP = 0x020C,
    // The game controller, in the application's own range (WM_APP and above).
    WM_GAMEPAD_BUTTON_DOWN = 0x8001, // wParam: GamepadButton
    WM_GAMEPAD_BUTTON_UP = 0x8002,   // wParam: GamepadButton
    WM_GAMEPAD_AXIS = 0x8003,        // wParam: GamepadAxis; lParam: -32768..32767 (triggers 0..32767)
    WM_GAMEPAD_ADDED = 0x8004,       // wParam: controllers connected now
    WM_GAMEPAD_REMOVED = 0x8005,     // wParam: controllers connected now
};

// A controller's buttons and axes in the standard (Xbox-style) layout, whatever the pad.
enum GamepadButton : int {
    PAD_A,
    PAD_B,
    PAD_X,
    PAD_Y,
    PAD_BACK,
    PAD_START,
    PAD_LB,
    PAD_RB,
    PAD_UP,
    PAD_DOWN,
    PAD_LEFT,
    PAD_RIGHT,
    PAD_LSTICK,
    PAD_RSTICK,
    PAD_BUTTON_COUNT
};
enum GamepadAxis : int { PAD_LX, PAD_LY, PAD_RX, PAD_RY, PAD_LT, PAD_RT, PAD_AXIS_COUNT }; // y grows downward

// The side buttons a WM_XBUTTON* message names.
enum : int { XBUTTON1 = 1, XBUTTON2 = 2 };

// Windows virtual-key codes. Letters are 'A'..'Z' (0x41..0x5A), digits '0'..'9'; the mouse
// buttons have codes of their own so that they bind to actions like keys.
enum : int {
    VK_LBUTTON = 0x01,
    VK_RBUTTON = 0x02,
    VK_MBUTTON = 0x04,
    VK_XBUTTON1 = 0x05,
    VK_XBUTTON2 = 0x06,
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12, // Alt
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_DELETE = 0x2E,
    VK_NUMPAD0 = 0x60, // numpad 0..9 are 0x60..0x69
    VK_NUMPAD5 = 0x65,
    VK_F1 = 0x70, // F1..F12 are 0x70..0x7B
    VK_F2 = 0x71,
    VK_F3 = 0x72,
    VK_F4 = 0x73,
    VK_F5 = 0x74,
    VK_F6 = 0x75,
    VK_F7 = 0x76,
    VK_F8 = 0x77,
    VK_F9 = 0x78,
    VK_F11 = 0x7A,
};

// lParam of WM_KEYDOWN: bit 30 set when the key was already down (auto-repeat).
constexpr intptr_t KEY_REPEAT_BIT = intptr_t(1) << 30;
// lParam of mouse messages: x in the low 16 bits, y in the next 16 (both signed).
constexpr intptr_t makeMouseLParam(int x, int y) {
    return intptr_t((uint32_t(uint16_t(x)) | (uint32_t(uint16_t(y)) << 16)));
}
constexpr int mouseX(intptr_t lParam) {
    return int16_t(uint16_t(lParam & 0xFFFF));
}
constexpr int mouseY(intptr_t lParam) {
    return int16_t(uint16_t((lParam >> 16) & 0xFFFF));
}
// The virtual-key code of a mouse button message's button (VK_LBUTTON ... VK_XBUTTON2), 0 for
// any other message; *down tells a press from a release.
constexpr int mouseMessageKey(uint32_t message, uintptr_t wParam, bool* down) {
    *down = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
            message == WM_XBUTTONDOWN;
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP: return VK_LBUTTON;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP: return VK_RBUTTON;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP: return VK_MBUTTON;
        case WM_XBUTTONDOWN:
        case WM_XBUTTONUP: return ((wParam >> 16) & 0xFFFF) == XBUTTON2 ? VK_XBUTTON2 : VK_XBUTTON1;
        default: return 0;
    }
}
// wParam of WM_MOUSEWHEEL: the signed delta (±120 a notch) in the high 16 bits.
constexpr uintptr_t makeWheelWParam(int delta) {
    return uintptr_t(uint32_t(uint16_t(delta)) << 16);
}
constexpr int wheelDelta(uintptr_t wParam) {
    return int16_t(uint16_t((wParam >> 16) & 0xFFFF));
}
// lParam of WM_SIZE: width low 16 bits, height high 16 bits.
constexpr int sizeWidth(intptr_t lParam) {
    return int(lParam & 0xFFFF);
}
constexpr int sizeHeight(intptr_t lParam) {
    return int((lParam >> 16) & 0xFFFF);
}

struct PlatformMessage {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};

// Takes the next pending message (pumping the OS first). False when the queue is empty.
bool platformPeekMessage(PlatformMessage* out);
// Queues WM_QUIT; the frame loop leaves when it takes it.
void platformPostQuitMessage();
// Whether Alt is physically held now (for Alt+Enter).
bool platformIsAltHeld();

//-----------------------------------------------------------------------------
// [SECTION] Game controllers
//-----------------------------------------------------------------------------

// Starts listening for controllers (those present now and any plugged in later); their
// events arrive as WM_GAMEPAD_* messages. Without the service the game plays without them.
bool platformOpenGamepads();
void platformCloseGamepads();
// A software controller the tests drive, seen by the game like a plugged-in one.
bool platformAttachVirtualGamepad();
void platformDetachVirtualGamepad();
void platformSetVirtualGamepadButton(int button, bool down);
void platformSetVirtualGamepadAxis(int axis, int value);

//-----------------------------------------------------------------------------
// [SECTION] Window and OpenGL context
//-----------------------------------------------------------------------------

// Creates the one window, centred, with a client area of clientW x clientH, a minimum
// client size of minW x minH, and a current OpenGL compatibility context (RGBA, 24-bit
// depth, double buffered, vsync requested). hidden: not shown (in-process render tests).
bool platformCreateWindow(const char* titleUtf8, int clientW, int clientH, int minW, int minH, bool hidden);
// Releases the GL context and the window.
void platformDestroyWindow();
// Sets the window icon from top-row-first RGBA pixels.
void platformSetWindowIcon(const uint8_t* rgba, int width, int height);
// Current drawable size in pixels (0 x 0 while minimised or without a window).
void platformGetClientSize(int* width, int* height);
// Borderless fullscreen over the monitor holding the window (on = true), or back to the
// windowed placement saved on entry. False when the monitor could not be read (no change).
bool platformSetBorderlessFullscreen(bool on);
// Presents the back buffer.
void platformSwapBuffers();
// The size in pixels of the display that holds the window (the primary one while there is
// no window). False when it cannot be read.
bool platformGetDisplaySize(int* width, int* height);
// Gives the window a client area of width x height and centres it on its display (a window
// larger than the display keeps its top-left corner on it). False without a window.
bool platformSetClientSizeCentred(int width, int height);
// Asks the driver to wait for the display's refresh on each swap (on) or not. True when
// the driver did what was asked.
bool platformSetVsync(bool on);
// The refresh rate of the display holding the window in Hz; 0 when unknown.
int platformRefreshRate();
// Whether the window is minimised or has lost the keyboard focus (and not regained it).
bool platformWindowInBackground();

//-----------------------------------------------------------------------------
// [SECTION] Time
//-----------------------------------------------------------------------------

// Milliseconds since start, wrapping at 2^32; compare by unsigned difference.
uint32_t platformTicks();
// High-resolution counter and its frequency in counts per second.
uint64_t platformPerfCounter();
uint64_t platformPerfFrequency();
// Yields the thread for about ms milliseconds.
void platformSleep(uint32_t ms);

//-----------------------------------------------------------------------------
// [SECTION] Files and local time
//-----------------------------------------------------------------------------

// Makes the game's data folder the working directory, creating it when missing
// ($XDG_DATA_HOME/Quarrion, default ~/.local/share/Quarrion). False when impossible.
bool platformEnterDataFolder();
// The data folder's path (as above) into out; false when HOME and XDG_DATA_HOME give none.
bool platformDataFolderPath(char* out, int size);
// Flushes a written file's data to the disk. False on failure.
bool platformSyncFile(std::FILE* file);
// How many flushes to the disk this process has asked for (what a save costs is counted so).
long platformSyncCount();

// Every file the game and its tools write goes through here, whole or not at all: the bytes
// go to a temporary file beside the target ("<path>.tmp", or "<path>.<n>.tmp" when that
// name is taken; created here, so it is the only path a failure ever removes), are flushed
// to the disk when asked, and the temporary is renamed over the target. A target that
// exists but is no regular file (a device, a pipe) is written in place and never replaced
// or removed; a symbolic link is followed, so the file it names is the one replaced.
struct PlatformFileWrite {
    std::FILE* file;    // null once ended
    char path[1024];    // the target
    char tmpPath[1024]; // the temporary; "" when written in place
    int error;          // the first failure's errno (0: none so far)
    bool sealed;        // flushed and closed, waiting for its rename
};
bool platformBeginFileWrite(PlatformFileWrite* w, const char* path);
// Appends bytes; false (error set) once anything failed.
bool platformWriteFileBytes(PlatformFileWrite* w, const void* data, size_t size);
// Flushes (sync: to the disk) and closes the temporary without renaming it yet, so that the
// caller can move older files aside first; false when anything of the write failed.
bool platformSealFileWrite(PlatformFileWrite* w, bool sync);
// Ends the write: seals it (sync: to the disk) unless sealed already, and renames. False when anything of
// the write failed; the target is then as it was and the temporary is gone.
bool platformCommitFileWrite(PlatformFileWrite* w, bool sync);
// Ends a write that is not wanted: the temporary is removed, the target untouched.
void platformAbandonFileWrite(PlatformFileWrite* w);
// The three steps at once; *error (may be null) receives the failure's errno.
bool platformWriteWholeFile(const char* path, const void* data, size_t size, bool sync, int* error);
// The words of an errno for a message ("No space left on device").
const char* platformErrorText(int error);
// Renames, hard-links (to must not exist) and removes, through the same fault seam.
bool platformRenameFile(const char* from, const char* to);
bool platformLinkFile(const char* from, const char* to);
bool platformRemoveFile(const char* path);
// What the disk says of the file at path: which file it is (device and inode), its size and
// the last change of its inode in nanoseconds (a rewrite or a new link moves it); false when
// there is none.
struct PlatformFileStamp {
    uint64_t device, inode, size;
    int64_t changedNs;
};
bool platformStampFile(const char* path, PlatformFileStamp* out);

// The fault seam of every write above (tests and benchmarks only). After `units` more units
// of work the disk fails: each byte written, each flush, rename, link and removal is one
// unit. A crash (crash = true) stops everything from that point, as a killed process or a
// power cut would: the byte write in progress lands partly and no later operation happens.
// Otherwise only writes fail (a full disk) and the caller goes on to clean up. units < 0
// switches the fault off.
void platformSetWriteFault(long units, bool crash);
// Units of work done since the last platformSetWriteFault.
long platformWriteUnitsUsed();
// Converts a time stamp to local calendar time. False when it cannot be converted.
bool platformLocalTime(std::time_t stamp, std::tm* out);

//-----------------------------------------------------------------------------
// [SECTION] Text rasterisation
//-----------------------------------------------------------------------------

// A font face at one pixel size and weight, from the system's font engine. The face list
// prefers a CJK face so Chinese and Latin share one set of metrics.
struct PlatformFont;
// Opens a font whose characters are pixelHeight pixels tall; bold selects weight 700.
// Never fails while any face is installed; null when the engine cannot start.
PlatformFont* platformCreateFont(int pixelHeight, bool bold);
void platformDestroyFont(PlatformFont* font);
// Measures a UTF-8 string (line breaks give several lines; '&' is literal): the extent in
// pixels (each at least 1) and the font's ascent. False for empty or invalid input.
bool platformMeasureText(PlatformFont* font, const char* utf8, int* width, int* height, int* ascent);
// Draws the string white-on-black into an 8-bit coverage buffer of bufW x bufH pixels (top
// row first), the text's layout box starting at (originX, originY). Glyphs its faces draw
// in colour (emoji) are left out: platformRasterizeTextColour draws them.
bool platformRasterizeText(PlatformFont* font, const char* utf8, uint8_t* coverage, int bufW, int bufH,
                           int originX, int originY);
// The string's colour glyphs alone, in their colours, into a straight-alpha RGBA buffer of
// bufW x bufH pixels (top row first), where platformRasterizeText leaves them out. False
// (nothing drawn) when the string holds no colour glyph: plain text stays coverage only.
bool platformRasterizeTextColour(PlatformFont* font, const char* utf8, uint8_t* rgba, int bufW, int bufH,
                                 int originX, int originY);

//-----------------------------------------------------------------------------
// [SECTION] Images
//-----------------------------------------------------------------------------

// Writes top-row-first RGBA pixels as a PNG file. False on failure.
bool platformWritePngRGBA(const char* path, const uint8_t* rgba, int width, int height);
// How the background writer takes its pixels: OpenGL's row order, and alpha ignored (written
// as 255), so that a frame read back goes to the writer exactly as read.
enum : uint32_t { PNG_ROWS_BOTTOM_UP = 1u, PNG_OPAQUE = 2u };
// Starts the same write on a background thread, so a large picture costs the frame loop
// nothing. The caller keeps path and rgba unchanged until the write has ended. False
// (nothing started) while an earlier background write still runs or on bad arguments.
bool platformBeginPngWrite(const char* path, const uint8_t* rgba, int width, int height, uint32_t pngFlags);
// True once a background write has ended (and only once for each write), its result in *ok;
// false while one runs or when none was started.
bool platformPollPngWrite(bool* ok);
// Blocks until a running background write ends; its result in *ok (true when none ran).
void platformWaitPngWrite(bool* ok);
// The errno of the last PNG write that failed, in either way (0 after a success): the
// reason a message names.
int platformPngWriteError();

// What a PNG file's header says. colourType is the file's own: 0 grey, 2 RGB, 3 palette,
// 4 grey and alpha, 6 RGBA; bitDepth is bits per channel (or per palette index).
struct PlatformPngInfo {
    int width, height;
    int bitDepth;
    int colourType;
};
// Reads the header of a PNG file without decoding the picture. False when the file cannot be
// read or does not start as a PNG.
bool platformReadPngInfo(const char* path, PlatformPngInfo* out);
// Decodes a PNG of exactly width x height, of any colour type and depth (palette and grey
// expanded, 16 bits cut to 8), into top-row-first 8-bit RGBA with straight alpha (a picture
// without alpha comes back opaque). False for another size or when the data is damaged;
// rgba may then hold a part of the picture.
bool platformReadPngRGBA(const char* path, uint8_t* rgba, int width, int height);

//-----------------------------------------------------------------------------
// [SECTION] Audio device
//-----------------------------------------------------------------------------

// Fills `count` mono signed 16-bit samples; runs on the audio thread.
typedef void (*PlatformAudioFill)(int16_t* samples, int count, void* user);
// Opens the mixer stream (sampleRate Hz, mono, bufferSamples per callback) and starts it.
bool platformOpenAudioStream(int sampleRate, int bufferSamples, PlatformAudioFill fill, void* user);
void platformCloseAudioStream();
// True while the stream opened above is still playing (false once its device is gone).
bool platformAudioStreamAlive();

//-----------------------------------------------------------------------------
// [SECTION] Sockets
//-----------------------------------------------------------------------------
// IPv4 TCP and UDP, always non-blocking. A socket is a small integer; -1 is "no socket".
// Addresses cross this header as dotted text ("127.0.0.1"); names are resolved only by
// platformResolveIpv4.

constexpr int PLATFORM_NO_SOCKET = -1;
// Outcome of a receive or of a pending connect.
enum PlatformNetResult : int {
    PLATFORM_NET_WOULD_BLOCK = 0, // nothing yet; try again next frame
    PLATFORM_NET_CLOSED = -1,     // the peer closed the connection
    PLATFORM_NET_ERROR = -2,      // any other failure
};

// Makes the process ready for sockets (a write to a closed peer never raises a signal).
bool platformNetStartup();
void platformNetShutdown();
// A TCP listener on every interface: address reuse, non-blocking, backlog as given.
int platformTcpListen(uint16_t port, int backlog);
// Takes one pending connection (non-blocking, no Nagle delay); PLATFORM_NO_SOCKET when none.
// The peer's dotted address and port are written when wanted.
int platformTcpAccept(int listener, char* peerAddress, int addressSize, int* peerPort);
// Starts connecting to a dotted IPv4 address; PLATFORM_NO_SOCKET when the call fails at once.
int platformTcpConnect(const char* dottedAddress, uint16_t port);
// Zero-timeout test of a pending connect: 1 established, PLATFORM_NET_WOULD_BLOCK still
// pending, PLATFORM_NET_ERROR failed.
int platformTcpConnectResult(int socket);
// Sends up to `length` bytes: the count sent, PLATFORM_NET_WOULD_BLOCK when the socket
// cannot take any now, PLATFORM_NET_ERROR on failure.
int platformSocketSend(int socket, const void* data, int length);
// Waits at most timeoutMs for the socket to become writable. False on time-out or error.
bool platformSocketWaitWritable(int socket, int timeoutMs);
// Receives up to `capacity` bytes: the count, or a PlatformNetResult.
int platformSocketReceive(int socket, void* buffer, int capacity);
void platformSocketClose(int socket);
// A UDP socket: bound to `port` on every interface with address (and port) reuse when port
// is nonzero, allowed to broadcast when `broadcast`.
int platformUdpOpen(uint16_t port, bool broadcast);
// Sends one datagram to a dotted IPv4 address ("255.255.255.255" for the broadcast).
bool platformUdpSendTo(int socket, const char* dottedAddress, uint16_t port, const void* data, int length);
// Takes one waiting datagram: its length (the sender's dotted address written), or -1 when
// none is waiting. A datagram longer than capacity reports capacity + 1.
int platformUdpReceive(int socket, void* buffer, int capacity, char* fromAddress, int addressSize);
// Resolves a host name or dotted address to dotted IPv4 text. False when unknown.
bool platformResolveIpv4(const char* name, char* dotted, int dottedSize);
// Whether a text is a dotted IPv4 address.
bool platformIsDottedIpv4(const char* text);

//-----------------------------------------------------------------------------
// [SECTION] Programs
//-----------------------------------------------------------------------------

// Replaces this process with the program `name` that sits in the same folder as this one,
// giving it argv (argv[0] included, null-terminated). Returns only when that fails.
void platformExecSibling(const char* name, char* const* argv);
// Reads what waits on standard input, never blocking: the bytes read into buffer (at most
// size), 0 when nothing waits, -1 once the input has ended or cannot be read.
int platformReadStandardInput(char* buffer, int size);
// Shows a folder in the desktop's file manager (xdg-open, started without a shell and not
// waited for). False when no xdg-open is on the PATH or it could not be started.
bool platformShowFolder(const char* path);

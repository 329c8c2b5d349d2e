// gamepad_sdl.cpp — SDL game controllers: opened as they are plugged in, closed as they go,
// their buttons and axes handed to the game in its own layout. A virtual controller serves
// the tests.
#include "platform/sdl/gamepad_sdl.h"

namespace {

// Turns SDL controller events into the game's WM_GAMEPAD_* messages and holds the open controllers
// in a fixed set of slots. Device events open or close a slot and report how many are now filled;
// button and axis events are renumbered and passed on without looking at which pad sent them. The
// virtual controller writes its state into SDL, so its input returns through the same event path.
// The SDL subsystem must be started before events arrive, and closing releases every handle before
// the subsystem stops.
constexpr int MAX_PADS = 4;
// A null entry is a free slot; a removal can leave a gap that the next pad fills.
SDL_GameController* s_Pads[MAX_PADS];
// SDL's device index of the virtual controller, -1 while none is attached.
int s_VirtualIndex = -1;
SDL_Joystick* s_VirtualJoystick;

int openPadCount() {
    int n = 0;
    for (SDL_GameController* pad : s_Pads) n += pad != nullptr;
    return n;
}

void openPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // A device index can shift as devices come and go, so the instance id decides whether this pad
    // already holds a slot. Without the check a repeated event would fill two slots with one pad.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* pad : s_Pads)
        if (pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return;
    for (SDL_GameController*& pad : s_Pads)
        if (!pad) {
            pad = SDL_GameControllerOpen(deviceIndex);
            return;
        }
}

// Takes an instance id, not a device index. False means no slot held that device, for example a
// fifth pad that found all four taken.
bool closePad(SDL_JoystickID id) {
    for (SDL_GameController*& pad : s_Pads)
        if (pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) {
            SDL_GameControllerClose(pad);
            pad = nullptr;
            return true;
        }
    return false;
}

// SDL's buttons in the game's order; -1 for those the game does not use.
int gameButton(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: return PAD_A;
        case SDL_CONTROLLER_BUTTON_B: return PAD_B;
        case SDL_CONTROLLER_BUTTON_X: return PAD_X;
        case SDL_CONTROLLER_BUTTON_Y: return PAD_Y;
        case SDL_CONTROLLER_BUTTON_BACK: return PAD_BACK;
        case SDL_CONTROLLER_BUTTON_START: return PAD_START;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PAD_LB;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PAD_RB;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PAD_UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PAD_DOWN;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PAD_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PAD_RIGHT;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PAD_LSTICK;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PAD_RSTICK;
        default: return -1;
    }
}

int gameAxis(int sdlAxis) {
    switch (sdlAxis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return PAD_LX;
        case SDL_CONTROLLER_AXIS_LEFTY: return PAD_LY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return PAD_RX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return PAD_RY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PAD_LT;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PAD_RT;
        default: return -1;
    }
}

// The game's button and axis numbers back to SDL's (for the virtual controller).
int sdlButtonOf(int button) {
    // Searches the forward mapping, so the two directions cannot disagree: PAD_START (5) is found
    // at SDL's button 6, because SDL's Guide button comes before it.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (gameButton(b) == button) return b;
    return -1;
}
int sdlAxisOf(int axis) {
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
        if (gameAxis(a) == axis) return a;
    return -1;
}

} // namespace

// Each case writes out[0] at most; when the result is 0, out is left untouched.
int translateGamepadEvent(const SDL_Event& event, PlatformMessage out[2]) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            openPad(event.cdevice.which);
            // Counted after openPad, and sent even if no slot was filled: a fifth pad still
            // reports 4.
            out[0] = {WM_GAMEPAD_ADDED, uintptr_t(openPadCount()), 0};
            return 1;
        case SDL_CONTROLLERDEVICEREMOVED:
            // For a removal SDL puts the instance id in which, whereas for an addition it is the
            // device index.
            if (!closePad(event.cdevice.which)) return 0;
            out[0] = {WM_GAMEPAD_REMOVED, uintptr_t(openPadCount()), 0};
            return 1;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            int button = gameButton(event.cbutton.button);
            if (button < 0) return 0;
            bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            out[0] = {down ? WM_GAMEPAD_BUTTON_DOWN : WM_GAMEPAD_BUTTON_UP, uintptr_t(button), 0};
            return 1;
        }
        case SDL_CONTROLLERAXISMOTION: {
            int axis = gameAxis(event.caxis.axis);
            if (axis < 0) return 0;
            out[0] = {WM_GAMEPAD_AXIS, uintptr_t(axis), intptr_t(event.caxis.value)};
            return 1;
        }
        default: return 0;
    }
}

bool platformOpenGamepads() {
    // SDL counts subsystem starts, so repeated calls must not add one: platformCloseGamepads quits
    // only once.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
    // The pads already present arrive as "added" events on the first pump.
    return SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void platformCloseGamepads() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    platformDetachVirtualGamepad();
    for (SDL_GameController*& pad : s_Pads)
        if (pad) {
            SDL_GameControllerClose(pad);
            pad = nullptr;
        }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool platformAttachVirtualGamepad() {
    // One return serves both cases: true when an index is already held, false when the subsystem
    // would not start.
    if (s_VirtualIndex >= 0 || !platformOpenGamepads()) return s_VirtualIndex >= 0;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // The setters below address SDL's own button and axis numbers, so the device needs a place for
    // each of them.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Quarrion virtual controller";
    s_VirtualIndex = SDL_JoystickAttachVirtualEx(&desc);
    if (s_VirtualIndex < 0) return false;
    // This handle is only for writing state; the reading side is opened by openPad when the added
    // event arrives.
    s_VirtualJoystick = SDL_JoystickOpen(s_VirtualIndex);
    return s_VirtualJoystick != nullptr;
}

void platformDetachVirtualGamepad() {
    if (s_VirtualIndex < 0) return;
    if (s_VirtualJoystick) SDL_JoystickClose(s_VirtualJoystick);
    s_VirtualJoystick = nullptr;
    SDL_JoystickDetachVirtual(s_VirtualIndex);
    s_VirtualIndex = -1;
}

void platformSetVirtualGamepadButton(int button, bool down) {
    int b = sdlButtonOf(button);
    if (s_VirtualJoystick && b >= 0) SDL_JoystickSetVirtualButton(s_VirtualJoystick, b, down ? 1 : 0);
}

void platformSetVirtualGamepadAxis(int axis, int value) {
    int a = sdlAxisOf(axis);
    // The cast does not clamp, so callers keep value within -32768..32767.
    if (s_VirtualJoystick && a >= 0) SDL_JoystickSetVirtualAxis(s_VirtualJoystick, a, Sint16(value));
}

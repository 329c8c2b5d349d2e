// gamepad.cpp — controller messages into the game's own input. Buttons become the keys and
// clicks they stand for and go through the window procedure like any other input, so every
// screen's rules (the help page, the panels, the pause menu, the chat) apply unchanged.
#include "app/gamepad.h"

#include "core/app_state.h"
#include "app/window_proc.h"
#include "graphics/camera.h"
#include "core/key_bindings.h"
#include "platform/platform.h"
#include "combat/interaction.h"
#include "player/player.h"
#include "ui/hud/chat.h"
#include "ui/panels/crafting_screen.h"
#include "ui/panels/creative_inventory.h"
#include "ui/widgets/focus_targets.h"
#include "world/blocks.h"
#include "world/upkeep.h"
#include "ui/panels/panels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float STICK_WALK = 0.35f;          // a stick this far over walks (of 1)
constexpr float STICK_CLIMB = 0.5f;          // up or down this far holds W or S
constexpr float STICK_AIM = 0.25f;           // the aim follows the right stick past this
constexpr float STICK_STEP = 0.6f;           // a menu step from the left stick
constexpr float TRIGGER_PRESS = 0.5f;        // a trigger pressed this far clicks ...
constexpr float TRIGGER_RELEASE = 0.25f;     // ... and lets go below this
constexpr float STEP_REPEAT = 0.22f;         // seconds between menu steps while the stick is held
constexpr float FREE_POINTER_SPEED = 900.0f; // pixels a second, where a screen has no targets

struct PadState {
    float axes[PAD_AXIS_COUNT]; // -1..1 (triggers 0..1), y downward
    uint8_t triggerDown[2];     // left, right: the click they stand for is held
    uint8_t heldKeys[4];        // A, D, W, S held by the stick (not the keyboard)
    float stepTimer;            // seconds until the held stick steps again
    int stepDx, stepDy;         // the direction it steps in
    bool aiming;                // the pointer follows the aim around the player
    float aimX, aimY;           // world units from the player's middle
    int pointerX, pointerY;     // where the controller last put the pointer
    float freeX, freeY;         // the free pointer's exact place
};
PadState s_Pad;

// The actions the stick holds, in the order of heldKeys; their keys are the player's bindings.
constexpr int STICK_ACTIONS[4] = {ACTION_WALK_LEFT, ACTION_WALK_RIGHT, ACTION_UP, ACTION_DOWN};

// The key an action is bound to now (the pad presses what the keyboard would).
int boundKey(int action) {
    return g_BoundKeys[action];
}

void sendKey(int key, bool down) {
    WindowProc(down ? WM_KEYDOWN : WM_KEYUP, uintptr_t(key), down ? 1 : intptr_t(1) | KEY_REPEAT_BIT);
}
void tapKey(int key) {
    sendKey(key, true);
    sendKey(key, false);
}

void movePointer(int x, int y) {
    x = std::clamp(x, 0, std::max(0, g_WindowWidth - 1));
    y = std::clamp(y, 0, std::max(0, g_WindowHeight - 1));
    s_Pad.pointerX = x;
    s_Pad.pointerY = y;
    WindowProc(WM_MOUSEMOVE, 0, makeMouseLParam(x, y));
}

void clickAtPointer(uint32_t down, uint32_t up) {
    intptr_t at = makeMouseLParam(g_MouseScreenX, g_MouseScreenY);
    WindowProc(down, 0, at);
    if (up) WindowProc(up, 0, at);
}

// The stick's keys, held only while the stick holds them and released by it alone: a key
// the keyboard holds as well is left to the keyboard.
void holdStickKey(int index, bool want) {
    int key = boundKey(STICK_ACTIONS[index]);
    if (want && !s_Pad.heldKeys[index] && !g_Keys[key]) {
        g_Keys[key] = 1;
        s_Pad.heldKeys[index] = 1;
    } else if (!want && s_Pad.heldKeys[index]) {
        g_Keys[key] = 0;
        s_Pad.heldKeys[index] = 0;
    }
}

void releaseStickKeys() {
    for (int i = 0; i < 4; ++i) holdStickKey(i, false);
}

void releaseTriggers() {
    if (s_Pad.triggerDown[1]) WindowProc(WM_LBUTTONUP, 0, makeMouseLParam(g_MouseScreenX, g_MouseScreenY));
    if (s_Pad.triggerDown[0]) WindowProc(WM_RBUTTONUP, 0, makeMouseLParam(g_MouseScreenX, g_MouseScreenY));
    s_Pad.triggerDown[0] = s_Pad.triggerDown[1] = 0;
}

// One step of menu navigation: to the next target that way, or a free nudge without any.
void stepFocus(int dx, int dy) {
    float x, y;
    if (findFocusTarget(float(g_MouseScreenX), float(g_MouseScreenY), dx, dy, &x, &y))
        movePointer(int(x), int(y));
}

void handleTrigger(int side, float value) {
    bool down = s_Pad.triggerDown[side];
    if (!down && value >= TRIGGER_PRESS && gamepadPlaysWorld()) {
        s_Pad.triggerDown[side] = 1;
        clickAtPointer(side ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, 0);
    } else if (down && value < TRIGGER_RELEASE) {
        s_Pad.triggerDown[side] = 0;
        WindowProc(side ? WM_LBUTTONUP : WM_RBUTTONUP, 0, makeMouseLParam(g_MouseScreenX, g_MouseScreenY));
    }
}

// One controller action in play; the buttons come from the Controls page's table.
void runPadAction(int padAction, bool down) {
    switch (padAction) {
        case PAD_ACTION_JUMP:
            if (g_Player.isDead) {
                if (down) tapKey(boundKey(ACTION_RESPAWN)); // the death screen's respawn
            } else {
                sendKey(boundKey(ACTION_JUMP), down);
            }
            break;
        case PAD_ACTION_CRAFTING:
            if (down) tapKey(boundKey(ACTION_CRAFTING));
            break;
        case PAD_ACTION_INVENTORY:
            if (down) tapKey(boundKey(ACTION_INVENTORY));
            break;
        case PAD_ACTION_PAUSE:
            if (down) tapKey(VK_ESCAPE);
            break;
        case PAD_ACTION_HELP:
            if (down) tapKey(boundKey(ACTION_HELP));
            break;
        case PAD_ACTION_PREVIOUS_SLOT:
        case PAD_ACTION_NEXT_SLOT:
            if (down)
                WindowProc(WM_MOUSEWHEEL, makeWheelWParam(padAction == PAD_ACTION_PREVIOUS_SLOT ? 120 : -120),
                           makeMouseLParam(g_MouseScreenX, g_MouseScreenY));
            break;
        default: break;
    }
}

// Every controller action on the button (two share one while the player has them in conflict).
void handlePlayButton(int button, bool down) {
    for (int a = 0; a < PAD_ACTION_COUNT; ++a)
        if (isPadActionButton(a, button)) runPadAction(a, down);
}

void handleMenuButton(int button, bool down) {
    if (!down) return;
    // A presses and B goes back on every pad; the D-pad steps between targets.
    switch (button) {
        case PAD_A: clickAtPointer(WM_LBUTTONDOWN, WM_LBUTTONUP); return;
        case PAD_B: tapKey(VK_ESCAPE); return;
        case PAD_UP: stepFocus(0, -1); return;
        case PAD_DOWN: stepFocus(0, 1); return;
        case PAD_LEFT: stepFocus(-1, 0); return;
        case PAD_RIGHT: stepFocus(1, 0); return;
        default: break;
    }
    // The other buttons close what they opened in play, wherever the player put them.
    if (isPadActionButton(PAD_ACTION_PAUSE, button)) {
        tapKey(VK_ESCAPE);
    } else if (isPadActionButton(PAD_ACTION_HELP, button)) {
        if (g_ShowHelp) tapKey(boundKey(ACTION_HELP));
    } else if (isPadActionButton(PAD_ACTION_CRAFTING, button)) {
        if (isPanelOpen(PANEL_CRAFTING)) tapKey(boundKey(ACTION_CRAFTING));
    } else if (isPadActionButton(PAD_ACTION_INVENTORY, button)) {
        if (isPanelOpen(PANEL_CRAFTING) || isPanelOpen(PANEL_CREATIVE)) tapKey(boundKey(ACTION_INVENTORY));
    }
}

float normalised(int axis, intptr_t value) {
    float v = float(value) / 32767.0f;
    if (axis == PAD_LT || axis == PAD_RT) return std::clamp(v, 0.0f, 1.0f);
    return std::clamp(v, -1.0f, 1.0f);
}

// Walking and climbing from the left stick.
void updateStickWalk() {
    float x = s_Pad.axes[PAD_LX], y = s_Pad.axes[PAD_LY];
    holdStickKey(0, x <= -STICK_WALK);
    holdStickKey(1, x >= STICK_WALK);
    holdStickKey(2, y <= -STICK_CLIMB);
    holdStickKey(3, y >= STICK_CLIMB);
}

// The aim along the stick's direction (ux, uy; y up): on the first block that way within
// reach (walking out from the body's middle, so a push into the ground aims at the ground's
// top and not at a buried cell out of sight), else at `reach` in open air.
void aimAlongStick(float ux, float uy, float reach) {
    const float ox = g_Player.x, oy = g_Player.y + g_Player.height / 2.0f;
    s_Pad.aimX = ux * reach;
    s_Pad.aimY = uy * reach;
    const float limit = std::min(reach, REACH_BLOCKS - 0.75f); // the cell's centre stays in reach
    for (float t = 0.0f; t <= limit; t += 0.1f) {
        int cx = int(std::floor(ox + ux * t)), cy = int(std::floor(oy + uy * t));
        int id = isInsideWorld(cx, cy) ? getFrontBlock(cx, cy) : BLOCK_AIR;
        if (id == BLOCK_AIR || id == BLOCK_WATER) continue;
        s_Pad.aimX = float(cx) + 0.5f - ox;
        s_Pad.aimY = float(cy) + 0.5f - oy;
        return;
    }
}

// The right stick sets the aim around the player; the pointer stays on it as the player
// moves, until the mouse takes the pointer back.
void updateAim() {
    float x = s_Pad.axes[PAD_RX], y = s_Pad.axes[PAD_RY];
    float length = std::sqrt(x * x + y * y);
    if (s_Pad.aiming && (g_MouseScreenX != s_Pad.pointerX || g_MouseScreenY != s_Pad.pointerY))
        s_Pad.aiming = false; // the mouse moved
    if (length > STICK_AIM) {
        float reach = REACH_BLOCKS * 0.95f * std::min(1.0f, length);
        aimAlongStick(x / length, -y / length, reach);
        s_Pad.aiming = true;
    }
    if (!s_Pad.aiming) return;
    int sx, sy;
    worldToScreen(g_Player.x + s_Pad.aimX, g_Player.y + g_Player.height / 2.0f + s_Pad.aimY, &sx, &sy);
    if (sx != g_MouseScreenX || sy != g_MouseScreenY) movePointer(sx, sy);
    s_Pad.pointerX = g_MouseScreenX;
    s_Pad.pointerY = g_MouseScreenY;
}

// The left stick in menus: a step at once, then one every STEP_REPEAT while held; a screen
// without targets gets a freely moving pointer instead.
void updateMenuStick(float dt) {
    float x = s_Pad.axes[PAD_LX], y = s_Pad.axes[PAD_LY];
    if (focusTargetCount() == 0) {
        if (std::fabs(x) < STICK_WALK && std::fabs(y) < STICK_WALK) {
            s_Pad.freeX = float(g_MouseScreenX);
            s_Pad.freeY = float(g_MouseScreenY);
            return;
        }
        s_Pad.freeX += x * FREE_POINTER_SPEED * dt;
        s_Pad.freeY += y * FREE_POINTER_SPEED * dt;
        movePointer(int(s_Pad.freeX), int(s_Pad.freeY));
        return;
    }
    int dx = 0, dy = 0;
    if (std::fabs(x) >= std::fabs(y) && std::fabs(x) >= STICK_STEP)
        dx = x > 0 ? 1 : -1;
    else if (std::fabs(y) >= STICK_STEP)
        dy = y > 0 ? 1 : -1;
    if (dx == 0 && dy == 0) {
        s_Pad.stepDx = s_Pad.stepDy = 0;
        return;
    }
    bool fresh = dx != s_Pad.stepDx || dy != s_Pad.stepDy;
    s_Pad.stepTimer -= dt;
    if (!fresh && s_Pad.stepTimer > 0.0f) return;
    s_Pad.stepDx = dx;
    s_Pad.stepDy = dy;
    s_Pad.stepTimer = STEP_REPEAT;
    stepFocus(dx, dy);
}

} // namespace

bool gamepadPlaysWorld() {
    return g_CurrentState == STATE_PLAYING && !g_ShowHelp && !isInventoryPanelOpen() && !g_ChatExpanded;
}

void resetGamepadState() {
    releaseStickKeys();
    releaseTriggers();
    s_Pad = PadState{};
}

bool routeGamepadMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
        case WM_GAMEPAD_ADDED: g_GamepadsConnected = int(wParam); return true;
        case WM_GAMEPAD_REMOVED:
            g_GamepadsConnected = int(wParam);
            if (g_GamepadsConnected == 0) resetGamepadState(); // nothing may stay held
            return true;
        case WM_GAMEPAD_AXIS:
            if (wParam >= PAD_AXIS_COUNT) return true;
            s_Pad.axes[wParam] = normalised(int(wParam), lParam);
            if (wParam == PAD_LT || wParam == PAD_RT)
                handleTrigger(wParam == PAD_RT ? 1 : 0, s_Pad.axes[wParam]);
            return true;
        case WM_GAMEPAD_BUTTON_DOWN:
        case WM_GAMEPAD_BUTTON_UP: {
            bool down = message == WM_GAMEPAD_BUTTON_DOWN;
            if (gamepadPlaysWorld() || (!down && isPadActionButton(PAD_ACTION_JUMP, int(wParam))))
                handlePlayButton(int(wParam), down);
            else
                handleMenuButton(int(wParam), down);
            return true;
        }
        default: return false;
    }
}

void updateGamepad(float dt) {
    if (g_GamepadsConnected == 0) return;
    if (gamepadPlaysWorld()) {
        updateStickWalk();
        updateAim();
        return;
    }
    // Out of play nothing of the stick may stay held, or the player walks on behind a panel.
    releaseStickKeys();
    releaseTriggers();
    s_Pad.aiming = false;
    updateMenuStick(dt);
}

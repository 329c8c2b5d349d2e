// player_input.cpp — the play frame's PlayerCommand from the window procedure's input state.
#include "app/player_input.h"

#include "core/app_state.h"
#include "core/key_bindings.h"
#include "graphics/camera.h"
#include "items/inventory.h"
#include "ui/panels/panels.h"

#include <cmath>

PlayerCommand g_NextCommand;

namespace {
// The movement keys, as the player bound them.
uint8_t held(int action) {
    return isActionHeld(action, g_Keys) ? 1 : 0;
}

// The crafting panel and the creative library own the mouse while they are open.
bool pointerOnWorld() {
    return !isPanelOpen(PANEL_CRAFTING) && !isPanelOpen(PANEL_CREATIVE);
}
} // namespace

PlayerCommand readPlayerCommand() {
    PlayerCommand c{};
    c.moveLeft = held(ACTION_WALK_LEFT);
    c.moveRight = held(ACTION_WALK_RIGHT);
    c.up = held(ACTION_JUMP) || held(ACTION_UP);
    c.down = held(ACTION_DOWN);
    c.descend = held(ACTION_FLY_DOWN);
    c.slot = int8_t(g_ActiveSlot); // the digits, the wheel and the panels pick it
    c.respawn = g_NextCommand.respawn;
    c.nextWeather = g_NextCommand.nextWeather;
    g_NextCommand = PlayerCommand{};
    c.mineHeld = g_MouseLeft != 0;
    c.useHeld = g_MouseRight != 0 || g_MouseRightPressed != 0;
    c.usePressed = g_MouseRightPressed != 0;
    if (pointerOnWorld())
        screenToWorld(g_MouseScreenX, g_MouseScreenY, &c.aimX, &c.aimY);
    else
        c.aimX = c.aimY = NAN; // the buttons still tell the world when they are let go
    c.viewX = g_CamX;          // the view the player saw: the weather's drops fall over it
    c.viewY = g_CamY;
    return c;
}

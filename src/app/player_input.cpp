// player_input.cpp — the play frame's PlayerCommand from the window procedure's input state.
#include "app/player_input.h"

#include "core/app_state.h"
#include "core/key_bindings.h"
#include "graphics/camera.h"
#include "ui/panels/crafting_screen.h"
#include "items/inventory.h"
#include "ui/panels/creative_inventory.h"
#include "ui/panels/panels.h"

namespace {
// The movement keys, as the player bound them.
uint8_t held(int action) {
    return isActionHeld(action, g_Keys) ? 1 : 0;
}
} // namespace

PlayerCommand readPlayerCommand() {
    PlayerCommand c{};
    c.moveLeft = held(ACTION_WALK_LEFT);
    c.moveRight = held(ACTION_WALK_RIGHT);
    c.up = held(ACTION_JUMP) || held(ACTION_UP);
    c.down = held(ACTION_DOWN);
    c.descend = held(ACTION_FLY_DOWN);
    c.mineHeld = g_MouseLeft != 0;
    c.useHeld = g_MouseRight != 0 || g_MouseRightPressed != 0;
    // The crafting panel and the creative library own the mouse while they are open.
    c.pointerTaken = isPanelOpen(PANEL_CRAFTING) || isPanelOpen(PANEL_CREATIVE);
    c.chestPanelOpen = isPanelOpen(PANEL_CHEST);
    c.slot = int8_t(g_ActiveSlot); // the digits, the wheel and the panels pick it
    return c;
}

void aimPlayerCommand(PlayerCommand* command) {
    screenToWorld(g_MouseScreenX, g_MouseScreenY, &command->aimX, &command->aimY);
}

void applyConsumedInput(const PlayerCommand& command) {
    if (command.useConsumed) g_MouseRight = 0;
}

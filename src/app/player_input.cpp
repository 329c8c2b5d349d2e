// player_input.cpp — the play frame's PlayerCommand from the window procedure's input state.
#include "app/player_input.h"

#include "core/app_state.h"
#include "graphics/camera.h"
#include "ui/crafting_screen.h"
#include "ui/creative_inventory.h"

namespace {
// Virtual-key codes of the movement keys.
constexpr int KEY_SHIFT = 0x10, KEY_SPACE = 0x20, KEY_LEFT = 0x25, KEY_UP = 0x26, KEY_RIGHT = 0x27,
              KEY_DOWN = 0x28, KEY_A = 0x41, KEY_D = 0x44, KEY_S = 0x53, KEY_W = 0x57;

uint8_t held(int key) {
    return g_Keys[key] != 0;
}
} // namespace

PlayerCommand readPlayerCommand() {
    PlayerCommand c{};
    c.moveLeft = held(KEY_A) || held(KEY_LEFT);
    c.moveRight = held(KEY_D) || held(KEY_RIGHT);
    c.up = held(KEY_SPACE) || held(KEY_W) || held(KEY_UP);
    c.down = held(KEY_S) || held(KEY_DOWN);
    c.descend = held(KEY_SHIFT);
    c.mineHeld = g_MouseLeft != 0;
    c.useHeld = g_MouseRight != 0 || g_MouseRightPressed != 0;
    // The crafting panel and the creative library own the mouse while they are open.
    c.pointerTaken = g_CraftingOpen || g_CreativeInventoryOpen;
    return c;
}

void aimPlayerCommand(PlayerCommand* command) {
    screenToWorld(g_MouseScreenX, g_MouseScreenY, &command->aimX, &command->aimY);
}

void applyConsumedInput(const PlayerCommand& command) {
    if (command.useConsumed) g_MouseRight = 0;
}

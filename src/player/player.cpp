// player.cpp — the one local player record, and where it holds the bag.
#include "player/player.h"

#include "items/inventory.h"

Player g_Player;

BagHolder playerBagHolder() {
    return {g_Player.x, g_Player.y, g_Player.facingRight != 0};
}

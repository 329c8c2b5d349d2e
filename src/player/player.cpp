// player.cpp — where the local player holds the bag.
#include "player/player.h"

#include "items/inventory.h"

BagHolder playerBagHolder() {
    return {g_Player.x, g_Player.y, g_Player.facingRight != 0};
}

// player.cpp — the one local player record.
#include "player/player.h"

Player g_Player;

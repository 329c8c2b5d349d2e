// arrow_shot.h — the player's arrow a frame before it strikes a mob: armed, a little behind
// the mob's middle and flying into it, with one point of damage.
#pragma once

#include "combat/weapons.h"
#include "mobs/mobs.h"

inline Arrow& arrowAboutToStrike(const Mob& m) {
    Arrow& a = g_Arrows[0];
    a = {};
    a.active = 1;
    a.armed = 1;
    a.life = 5.0f;
    a.damage = 1.0f;
    a.x = m.x - 0.3f;
    a.y = m.y + 0.5f;
    a.vx = 20.0f;
    return a;
}

// health.h — keeping the local player alive: hits with armour and shield, regeneration,
// hunger with saturation, exhaustion, natural healing and starvation, death with its cause
// and item drops, respawn, and the reset of the body for a new world.
#pragma once

#include <cstdint>

#include "core/messages.h"

constexpr float HUNGER_MAX = 20.0f;

// The session record's health part; the names below are references into it.
struct HealthState {
    float hunger = HUNGER_MAX;
    float saturation = 5.0f;
    float exhaustion;
    float naturalHealTimer;
    float starvationTimer;
    uint8_t deathCause = DEATH_NOT_YET; // DeathCause of the last death
    uint8_t keepInventory;
};

extern float& g_PlayerHunger;       // 0..20
extern float& g_PlayerSaturation;   // 0..20, spent before hunger
extern float& g_PlayerExhaustion;   // every 4 units cost one point
extern float& g_NaturalHealTimer;   // seconds toward the next natural heal
extern float& g_StarvationTimer;    // seconds toward the next starvation hit
extern uint8_t& g_PlayerDeathCause; // DeathCause of the last death, shown on the death screen
extern uint8_t& g_KeepInventory;    // 1 keeps the inventory on death

// The guarded damage entry for every source but falls: refused in creative mode, while dead
// and while the hurt cooldown runs. Armour and the shield reduce it; every positive hit
// costs at least one point. `sourceX` sets the knockback direction; `cause` names a lethal hit.
void onPlayerHurtEx(float damage, float sourceX, DeathCause cause);
void onPlayerHurt(float damage, float sourceX);
// Death: call only while alive. Pushes EVENT_PLAYER_DIED with the cause.
void onPlayerDie(DeathCause cause);
// Where a respawn sets the body down: the world's middle column, two blocks above its
// generated surface (a host judges a peer's respawn by it).
void playerRespawnPoint(float* x, float* y);
// Back at the world's spawn column with full health.
void respawnPlayer();

bool isKeepInventoryEnabled();
void setKeepInventory(bool keep);

// The damage reduction of the worn armour and the offhand shield, 0..0.8.
float playerDamageReduction();

// Out-of-combat regeneration (survival, alive), run by the play step every frame.
void updateRegeneration(float dt);
// Hunger, exhaustion, natural healing and starvation, at the end of the play step.
void updateHunger(float dt);

// The "-N" above the player's hurt body, in the player's own colour: a pink apart from
// the red of the numbers over hit mobs, so a fight shows who took the blow.
constexpr float PLAYER_HURT_TEXT[3] = {1.0f, 0.45f, 0.85f};
void showDamageText(float damage, float x, float y);

// Puts the player at (x, y) with the values a new world starts with: full health,
// regeneration ready, full hunger, not dead, no flight, drowning and footstep timers clear.
void resetPlayerForNewWorld(float x, float y);
// The same for the program's start: regeneration waits its full 20 s.
void resetPlayerAtProgramStart(float x, float y);

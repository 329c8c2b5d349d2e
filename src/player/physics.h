// physics.h — the local player's body in motion: walking, swimming, creative flight, the
// dead body's fall, collision with the grid, the step-up, landing and fall damage, drowning,
// and the per-frame upkeep the play step drives in its fixed order.
#pragma once

#include <cstdint>

// The session record's motion part; the names below are references into it.
struct MotionState {
    float legIdleBlend;
    float survivalTime;
    uint8_t tutMovedLeft, tutMovedRight, tutJumped;
};

extern float& g_LegIdleBlend; // 0..1, how far the legs are in walking pose
extern float& g_SurvivalTime; // seconds alive in survival; only a respawn zeroes it
// Set once the player first walks left, walks right and jumps; the tutorial reads them.
extern uint8_t &g_TutMovedLeft, &g_TutMovedRight, &g_TutJumped;

// Space is held this long between two presses at most for a double tap (milliseconds).
constexpr uint32_t FLIGHT_DOUBLE_TAP_MS = 280;

struct DroppedItem;
struct PlayerCommand;

// The player's step of a play frame: timers, regeneration, the move (walking, swimming or
// creative flight, as `command` asks), the void check and footsteps. The step then checks
// the tutorial's movement and the frame's achievements; the rest of the frame follows there.
void updatePhysics(float dt, const PlayerCommand& command);
// The pickup magnet of the living player, for updateDroppedItems.
bool pullTowardPlayer(DroppedItem* item, float dt);
// A Space key-down that is not an auto-repeat while playing in creative mode, at the
// millisecond tick `now`: two presses within 0.28 s toggle flight. Returns true when flight
// was switched on by this press (the caller plays the flight sound then).
bool handleFlightSpacePress(uint32_t now);
// Clears the drowning and footstep timers (a new world, a load or a respawn).
void resetPhysicsTimers();

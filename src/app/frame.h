// frame.h — one frame of the game: time, world update by screen state, the music choice
// and the drawing of the current screen. The entry point runs these in a loop.
#pragma once

constexpr float MAX_FRAME_DT = 0.05f; // seconds: a stall never advances the game further

// The play frame: the shake runs down, the player's command is read (its aim under the
// camera the player saw last frame), the world takes its one step (advanceWorld,
// step/world_step.h), then the display follows: toast, camera, banner. New per-frame work of
// the world goes into the step, not here.
void advancePlayFrame(float dt);
// Advances the current screen by dt (play, or outside it the LAN service, the menu drift and
// the banner), then drains the frame's events into the presentation.
void advanceFrame(float dt);
// The menu screens' drift: the clock runs at dt/300 and the camera glides east.
void driftMenuWorld(float dt);
// Whether the current screen lets the menu world drift (the screens outside play).
bool isDriftingState(int state, int previousState);

// Background music as a wanted track number: 1 menu, 2..4 day tracks in rotation,
// 5 night or desert, 6 caves, 7 the deep. The mixer fades toward it.
extern int g_WantedMusicTrack;
// Names the track the current screen and the player's position call for. Night music
// plays from 18:00 to 06:00 (the clock's own day line: the sun's sine would call noon night).
void chooseMusicTrack(bool enteredMenuThisFrame);

// Draws the current screen (world scene and 2D layers).
void renderFrame();

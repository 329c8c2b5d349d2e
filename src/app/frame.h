// frame.h — one frame of the game: time, world update by screen state, the music choice
// and the drawing of the current screen. The entry point runs these in a loop.
#pragma once

constexpr float MAX_FRAME_DT = 0.05f; // seconds: a stall never advances the game further

// The play frame: the player's command is read, the player moves, the world follows
// (advanceAfterPlayer), then the command's aim and buttons act on the world.
void advancePlayFrame(float dt);
// Everything a play frame advances after the player has moved, in this order: the screen
// shake, the toast, the camera, the clock, the banner, the effect pools, leaf decay, hunger.
// New per-frame subsystems (mobs) join this list.
void advanceAfterPlayer(float dt);
// Advances the world of the current screen by dt (play, menu drift, or nothing).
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

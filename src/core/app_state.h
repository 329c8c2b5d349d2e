// app_state.h — the application record (the screen state, window size, input state and UI scale
// that the frame loop and the window procedure own and every screen reads; never reset), the
// view record, and the names of the world and session fields every layer reads.
#pragma once

#include <cstdint>

// Screens (g_CurrentState).
enum GameState : int {
    STATE_MAIN_MENU = 0,
    STATE_PLAYING = 1,
    STATE_PAUSED = 2,
    STATE_SETTINGS = 3,
    STATE_WORLDS_LIST = 4,
    STATE_CREATE_WORLD = 5,
    STATE_LAN_LOBBY = 6,
};

extern int g_CurrentState;
extern int g_PreviousState;               // where the settings dialog was opened from
extern uint32_t g_LastSpacePressTick;     // ms tick of the last Space press
extern int g_WindowWidth, g_WindowHeight; // client pixels

// ---- Names into the world and session records (state/records.h) ----------------------
extern int& g_CurrentMode;        // 0 survival, 1 creative
extern int& g_WorldCheatsEnabled; // 1 locks the world's achievements
// Whether the world in memory was created or loaded in this run and may be saved into
// the active slot (the seed-1337 world behind the menus never may).
extern bool& g_WorldIsSaveable;
extern uint8_t& g_IsCreativeFlying;
extern float& g_HotbarInfoTimer; // seconds the item information panel stays (3 on a slot change)

// Input state kept by the window procedure and polled by the world update.
extern uint8_t g_Keys[256]; // 1 while the key with that virtual-key code is held
extern uint8_t g_MouseLeft, g_MouseRight;
// A right press not yet seen by a play frame: a click whose press and release arrive
// between two frames still acts once.
extern uint8_t g_MouseRightPressed;
extern int g_MouseScreenX, g_MouseScreenY; // client pixels, origin top left
extern uint8_t g_ShowHelp;
extern uint8_t g_IsFullscreen;
extern int g_GamepadsConnected; // controllers plugged in now (the help page then lists their layout)
extern int g_ResPresetIndex;
extern int g_ViewZoomPreset;    // 0..3
extern int g_ScreenShakePreset; // 0..3

// The UI scale: text and 2D layout scale by it.
extern float g_FontScale;
extern int g_UIScaleLevel;                   // 0 automatic, 1..4 fixed presets
extern int s_ActiveWindowW, s_ActiveWindowH; // last positive client size (0 = none seen)

// The UI scale rule for a W x H client (before the 0.7..3.0 clamp of the font scale).
float computeUiScale(int width, int height, int uiScaleLevel);
// The font scale for the active window size: the UI scale clamped to 0.7..3.0.
float computeFontScale();
// Camera distance factor and shake factor of the view presets.
float viewZoomFactor(int preset);
float screenShakeFactor(int preset);

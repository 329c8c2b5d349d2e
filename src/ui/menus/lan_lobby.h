// lan_lobby.h — the LAN lobby (screen state 6): hosts heard on the network, joining one or
// a typed address, hosting a save slot; the Tab player list of play; the pause menu's LAN
// button and the refusals of saving and loading in a LAN game.
#pragma once

#include <cstdint>

#include "ui/menus/main_menu.h"

extern char g_LanPlayerNick[32]; // at most 30 bytes of UTF-8; "Player" at start
extern char g_LanDirectIp[64];   // "a.b.c.d[:port]", printable ASCII, at most 63 characters
extern uint8_t g_LanPlayerNickFocused, g_LanDirectIpFocused;
extern int g_LanHostSlot; // 0..2
extern float s_ScanPulse;

// The lobby's rectangles for a W x H client at scale k.
struct LanLobbyLayout {
    MenuRect panel;
    MenuRect rows[4], joinButtons[4];
    MenuRect nickField, ipField, directButton;
    MenuRect slots[3], hostButton;
    MenuRect refreshButton, backButton;
    float x0, x1, columnWidth, contentTop, directTop;
};
LanLobbyLayout layoutLanLobby(int width, int height, float k);

// Splits a typed address: the text before ':' is the host ("" becomes 127.0.0.1), the rest
// a decimal port 1..65535 (25565 without one). False when a port was typed but is not such a
// number (the lobby says so instead of trying 25565); *port is then 25565.
bool parseLanAddress(const char* text, char* host, int hostSize, int* port);

void renderLanLobbyDialog();
// Input of state 6; true when consumed.
bool handleLanLobbyInput(uint32_t message, uintptr_t wParam, intptr_t lParam);
// Once per frame in state 6: a join waiting for its welcome enters play or reports failure.
void updateLanLobby(float dt);
// Starts joining: a scratch world, then the connection. False (a red notice shown) when
// the connection could not even start.
bool joinLanGame(const char* host, int port);
// Hosts save slot `slot` (creating "LAN World" there when it is empty). False when the
// slot cannot be read or the port cannot be opened (the reason shown).
bool hostLanSlot(int slot);

// The player list while Tab is held in play.
void renderPlayerListOverlay();

// The pause menu's LAN button: its label, and its action.
const char* pauseLanButtonLabel();
void runPauseLanButton();
// The pause panel's status line in a LAN game ("" when not in one).
void formatLanStatusLine(char* out, int outSize);
// Leaving a world for the main menu or the desktop ends the LAN role.
void leaveLanGame();
// True (after a red notice) when the world must not be saved here: a LAN host owns it.
bool refuseSavingLanWorld();
// True (after a red notice) while hosting or joined: loading a slot waits until it ends.
bool refuseLoadingInLanGame();

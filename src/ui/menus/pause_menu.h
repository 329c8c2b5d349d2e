// pause_menu.h — the pause screen (state 2) with its ten buttons and the two cheat buttons,
// the cheats confirmation modal, and the achievements dialog.
#pragma once

#include <cstdint>

#include "ui/menus/main_menu.h" // MenuRect

extern uint8_t g_CheatsConfirmModalOpen;
extern uint8_t g_CheatsConfirmActive, g_CheatsCancelActive; // pressed
extern uint8_t g_CheatsConfirmHover, g_CheatsCancelHover;
extern int g_AchievementsDialogOpen;
extern int g_AchievementsScrollOffset; // rows scrolled, 0..6
extern uint8_t g_AchievementsCloseActive, g_AchievementsCloseHover;

// Where the pause screen's parts lie in a W x H window at UI scale k.
struct PauseLayout {
    MenuRect panel;
    bool cheatRow;          // the two cheat buttons are shown
    MenuRect time, weather; // the cheat row (when shown)
    float firstButtonTop;
};
PauseLayout layoutPauseMenu(int width, int height, float k, bool cheatRow, bool inLanGame);
// Positions and labels the pause buttons (and the cheat buttons) for the current window.
PauseLayout layoutPauseButtons();
// Whether the cheat buttons show: cheats on or creative mode.
bool pauseCheatsShown();

// The confirmation's panel and its two buttons in a W x H window at UI scale u.
struct CheatsModalLayout {
    MenuRect panel, confirm, cancel;
    float scale;
};
CheatsModalLayout layoutCheatsConfirmModal(int width, int height, float u);

// The achievements dialog's frame, close button and scale.
struct AchievementsDialogLayout {
    MenuRect dialog, close;
    float scale;
};
AchievementsDialogLayout layoutAchievementsDialog(int width, int height, float u);

// Draws the pause screen and, when open, the achievements dialog and the confirmation.
void renderPauseMenu();
void renderCheatsConfirmModal(int width, int height, int cursorX, int cursorY);
// The achievements dialog (inside the 2D projection of the pause screen).
void renderAchievementsDialog();

// Input of the pause screen (called by the router in state 2).
void updatePauseMenuHover(int x, int y);
void handlePauseMenuClick(int x, int y);
// The modal and the dialog take their messages first whenever they are open.
bool handleCheatsConfirmModalInput(uint32_t message, uintptr_t wParam, intptr_t lParam);
bool handleAchievementsDialogInput(uint32_t message, uintptr_t wParam, intptr_t lParam);

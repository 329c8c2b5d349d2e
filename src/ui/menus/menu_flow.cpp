// menu_flow.cpp — the menu input router: which screen, modal or dialog gets each message,
// the keys that switch screens, and the screen change every menu makes.
#include "ui/menus/lan_lobby.h"
#include "ui/menus/menu_flow.h"

#include "combat/weapons.h"
#include "persistence/save_slots.h"
#include "core/app_state.h"
#include "core/events.h"
#include "core/key_bindings.h"
#include "core/version.h"
#include "platform/platform.h"
#include "locale/language.h"
#include "locale/names.h"
#include "ui/menus/main_menu.h"
#include "ui/widgets/notification.h"
#include "ui/menus/pause_menu.h"
#include "ui/menus/settings_dialog.h"
#include "ui/widgets/widgets.h"
#include "ui/menus/worlds_menu.h"

#include <cstdio>

int g_MenuMouseX = 0, g_MenuMouseY = 0;
int g_CreateWorldMode = 0;

uint8_t g_WelcomeShown = 0;

namespace {
// The first time play starts in a run, the banner greets the player with the two keys a
// newcomer needs.
// A world just loaded has its own banner (loaded, upgraded, restored from a backup): the
// welcome never covers it, and waits for a later entry into play.
void greetOnFirstPlay(int state) {
    bool loaderSpoke = takeSlotLoadBanner();
    if (state != STATE_PLAYING || g_WelcomeShown || loaderSpoke) return;
    g_WelcomeShown = 1;
    char worded[128];
    std::snprintf(worded, sizeof worded, tr("Welcome to Quarrion v%s! Press [H] for Help, [F5] to Save."),
                  QUARRION_VERSION);
    char welcome[128]; // naming the keys the player chose
    substituteShownKeys(worded, welcome, sizeof welcome);
    pushNotificationEvent(welcome, 1.0f, 0.85f, 0.3f);
}
} // namespace

void changeMenuScreen(int state) {
    greetOnFirstPlay(state);
    g_CurrentState = state;
    resetAllMenuButtonStates();
    if (state == STATE_WORLDS_LIST) refreshWorldSlotSummaries(); // the slots as they are now
}

float menuUiScale() {
    int w = s_ActiveWindowW > 0 ? s_ActiveWindowW : 1280;
    int h = s_ActiveWindowH > 0 ? s_ActiveWindowH : 720;
    return computeUiScale(w, h, g_UIScaleLevel);
}

namespace {

// Escape on the main menu, in play and in the pause screen.
uint8_t handleEscape() {
    resetAllMenuButtonStates();
    if (g_CurrentState == STATE_PLAYING) {
        g_CurrentState = STATE_PAUSED;
        cancelHeldCharges(); // a release in the pause screen throws and shoots nothing
        return 1;
    }
    if (g_CurrentState == STATE_PAUSED) g_CurrentState = STATE_PLAYING;
    return 1; // the main menu swallows it
}

// States 0, 1 and 2: the main menu, play (only Escape and nothing of the mouse is taken)
// and the pause screen.
uint8_t routeMenuOrPause(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    const bool menuOrPause = g_CurrentState == STATE_MAIN_MENU || g_CurrentState == STATE_PAUSED;
    switch (message) {
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE) return handleEscape();
            return menuOrPause;
        case WM_KEYUP: return menuOrPause;
        case WM_MOUSEMOVE:
            g_MenuMouseX = mouseX(lParam);
            g_MenuMouseY = mouseY(lParam);
            if (g_CurrentState == STATE_MAIN_MENU)
                updateMainMenuHover(g_MenuMouseX, g_MenuMouseY);
            else if (g_CurrentState == STATE_PAUSED)
                updatePauseMenuHover(g_MenuMouseX, g_MenuMouseY);
            return menuOrPause;
        case WM_LBUTTONDOWN:
            g_MenuMouseX = mouseX(lParam);
            g_MenuMouseY = mouseY(lParam);
            if (g_CurrentState == STATE_MAIN_MENU)
                handleMainMenuClick(g_MenuMouseX, g_MenuMouseY);
            else if (g_CurrentState == STATE_PAUSED)
                handlePauseMenuClick(g_MenuMouseX, g_MenuMouseY);
            return menuOrPause;
        case WM_LBUTTONUP:
            for (MenuButton& b : g_MainMenuButtons) b.pressed = 0;
            for (MenuButton& b : g_PauseMenuButtons) b.pressed = 0;
            for (MenuButton& b : g_SettingsButtons) b.pressed = 0;
            g_PauseCheatsTimeBtn.pressed = g_PauseCheatsWeatherBtn.pressed = 0;
            return menuOrPause;
        default: return 0;
    }
}

uint8_t routeMenuInput(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // The settings dialog hands its messages to the cheats confirmation itself.
    if (g_CurrentState == STATE_SETTINGS) return handleSettingsInput(message, wParam, lParam) ? 1 : 0;
    if (g_CheatsConfirmModalOpen) return handleCheatsConfirmModalInput(message, wParam, lParam) ? 1 : 0;
    if (g_AchievementsDialogOpen) return handleAchievementsDialogInput(message, wParam, lParam) ? 1 : 0;
    switch (g_CurrentState) {
        case STATE_WORLDS_LIST: return handleWorldsListInput(message, wParam, lParam) ? 1 : 0;
        case STATE_CREATE_WORLD: return handleCreateWorldInput(message, wParam, lParam) ? 1 : 0;
        case STATE_LAN_LOBBY: return handleLanLobbyInput(message, wParam, lParam) ? 1 : 0;
        default: return routeMenuOrPause(message, wParam, lParam);
    }
}

} // namespace

uint8_t handleMenuInput(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return routeMenuInput(message, wParam, lParam);
}

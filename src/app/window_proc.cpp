// window_proc.cpp — the window procedure: keeps the held-key and mouse state the world
// update polls, runs the one-shot gameplay keys, routes everything else to whatever screen
// or panel is open, tracks the client size and toggles borderless fullscreen.
//
// Index
//   [SECTION] Client size and UI scale
//   [SECTION] Fullscreen
//   [SECTION] Help overlay
//   [SECTION] Keys in play
//   [SECTION] Mouse in play
//   [SECTION] Routing
#include "locale/names.h"
#include "app/lan_keys.h"
#include "ui/menus/lan_lobby.h"
#include "app/window_proc.h"

#include "app/gamepad.h"
#include "core/events.h"
#include "core/app_state.h"
#include "app/input_rules.h"
#include "app/player_input.h"
#include "persistence/save_io.h"
#include "persistence/session.h"
#include "app/screenshot.h"
#include "core/key_bindings.h"
#include "ui/menus/window_mode.h"
#include "persistence/session.h"
#include "audio/sound_engine.h"
#include "core/sound_ids.h"
#include "progress/achievements.h"
#include "items/inventory.h"
#include "platform/platform.h"
#include "player/physics.h"
#include "player/player.h"
#include "ui/hud/chat.h"
#include "core/language.h"
#include "ui/hud/debug_overlay.h"
#include "ui/hud/hud.h"
#include "ui/menus/menu_flow.h"
#include "ui/widgets/notification.h"
#include "ui/panels/panels.h"
#include "ui/menus/settings_dialog.h"
#include "text/text.h"
#include "ui/panels/world_map.h"
#include "ui/panels/crafting_screen.h"
#include "ui/panels/creative_inventory.h"
#include "world/upkeep.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstring>

//-----------------------------------------------------------------------------
// [SECTION] Client size and UI scale
//-----------------------------------------------------------------------------

//-----------------------------------------------------------------------------
// [SECTION] Fullscreen
//-----------------------------------------------------------------------------

//-----------------------------------------------------------------------------
// [SECTION] Help overlay
//-----------------------------------------------------------------------------

// Every way of closing the help page sounds the interface click.
static void closeHelpOverlay() {
    g_ShowHelp = 0;
    playSound(SOUND_CLICK);
}

// While the help page is shown it owns the mouse and its close keys; everything else goes
// on to the normal routing (so F5 still saves). Returns whether the message was consumed.
static bool s_CloseAfterFailedSave; // the last close was refused because the save failed

static bool routeHelpOverlay(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (!g_ShowHelp) return false;
    switch (message) {
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE || isActionKey(ACTION_HELP, int(wParam))) {
                closeHelpOverlay();
                return true;
            }
            return false;
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_MOUSEWHEEL: return true;
        case WM_LBUTTONDOWN: {
            HelpPageRect page = helpPageRect(g_WindowWidth, g_WindowHeight, g_FontScale);
            int x = mouseX(lParam), y = mouseY(lParam);
            if (!page.contains(x, y) || page.inFooter(y)) closeHelpOverlay();
            return true;
        }
        default: return false;
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Keys in play
//-----------------------------------------------------------------------------

static void selectHotbarSlot(int slot) {
    g_ActiveSlot = slot;
    g_HotbarInfoTimer = 3.0f;
    playSound(SOUND_CLICK);
}

// The creative double tap on Space; key repeats never count.
bool handleCreativeSpaceTap(intptr_t lParam) {
    if (g_CurrentMode != 1 || (lParam & KEY_REPEAT_BIT)) return false;
    return handleFlightSpacePress(platformTicks());
}

// Releases every held key and button: a player who switches windows with a key held must
// not walk or mine on forever.
static void releaseHeldButtons() {
    g_MouseLeft = g_MouseRight = g_MouseRightPressed = 0;
}
static void releaseAllInput() {
    std::memset(g_Keys, 0, sizeof g_Keys);
    releaseHeldButtons();
}

// The one-shot keys of play (the digits pick a hotbar slot; the rest as the player bound them).
static void handlePlayKey(int key, bool repeat) {
    if (key >= '1' && key <= '9') {
        selectHotbarSlot(key - '1');
    } else if (isActionKey(ACTION_HELP, key)) {
        g_ShowHelp = !g_ShowHelp;
    } else if (isActionKey(ACTION_QUICK_SAVE, key)) {
        if (!refuseSavingLanWorld() && saveActiveWorldFromKey()) tutorialOnQuickSave();
    } else if (isActionKey(ACTION_LAN_HOST, key)) {
        toggleLanFromKey();
    } else if (isActionKey(ACTION_LAN_JOIN, key)) {
        joinLocalLanFromKey();
    } else if (isActionKey(ACTION_NEXT_WEATHER, key)) {
        g_NextCommand.nextWeather = 1; // the step changes it and says so
    } else if (isActionKey(ACTION_QUICK_LOAD, key)) {
        if (!refuseLoadingInLanGame()) loadActiveWorldFromKey(getLegacyWorldName());
    } else if (isActionKey(ACTION_RESPAWN, key)) {
        // Dead: respawn, on a new press only (a key held through the death repeats);
        // alive: the creative return to the surface.
        if (!(repeat && g_Player.isDead)) g_NextCommand.respawn = 1;
    } else if (isActionKey(ACTION_HIDE_HUD, key)) {
        if (!repeat) g_HudHidden = !g_HudHidden;
    } else if (isActionKey(ACTION_WORLD_MAP, key)) {
        // The map opens over the world, not over an inventory panel nor the death screen;
        // it takes the pointer, so a button held in play stops mining or using there.
        if (!isInventoryPanelOpen() && !g_Player.isDead) {
            openWorldMap();
            releaseHeldButtons();
        }
    }
}

// Mining and using as their keys (by default the mouse buttons) hold them: g_MouseLeft is the
// mining hold, g_MouseRight the use hold, whatever the player bound them to.
static void pressHeldActions(int key) {
    if (isActionKey(ACTION_ATTACK, key)) g_MouseLeft = 1;
    if (isActionKey(ACTION_USE, key)) g_MouseRight = g_MouseRightPressed = 1;
}
static void releaseHeldActions(int key) {
    if (isActionKey(ACTION_ATTACK, key)) g_MouseLeft = 0;
    if (isActionKey(ACTION_USE, key)) g_MouseRight = 0;
}

// A key or mouse button pressed in play, as the player bound it.
static void pressPlayInput(int key, bool repeat) {
    if (isActionKey(ACTION_JUMP, key)) handleCreativeSpaceTap(repeat ? KEY_REPEAT_BIT : 0);
    if (key > 0 && key < 256) g_Keys[key] = 1;
    if (!repeat) pressHeldActions(key);
    handlePlayKey(key, repeat);
}

static void handleKeyDown(uintptr_t wParam, intptr_t lParam) {
    if (handleMenuInput(WM_KEYDOWN, wParam, lParam)) return; // Escape, the menus' own keys
    int key = int(wParam);
    if (g_CurrentState == STATE_PLAYING)
        pressPlayInput(key, (lParam & KEY_REPEAT_BIT) != 0);
    else if (key >= 0 && key < 256)
        g_Keys[key] = 1;
}

//-----------------------------------------------------------------------------
// [SECTION] Mouse in play
//-----------------------------------------------------------------------------

static void handleLeftButtonDown(int x, int y) {
    if (g_Player.isDead) {
        // Only a new press answers the death screen: a button still held from the fight
        // (its release not yet seen) must not throw the player back into it.
        bool newPress = !g_MouseLeft;
        if (newPress && (isInsideRespawnButton(g_WindowWidth, g_WindowHeight, g_UIScaleLevel, x, y) ||
                         g_Player.deathTime > 0.8f))
            g_NextCommand.respawn = 1;
        return;
    }
    // A hidden hotbar takes no clicks: the world under it does.
    int slot = isHudShown() ? hotbarSlotAt(g_WindowWidth, g_WindowHeight, g_UIScaleLevel, x, y) : -1;
    if (slot >= 0)
        selectHotbarSlot(slot);
    else
        pressPlayInput(VK_LBUTTON, false);
}

static void handleWheel(int delta) {
    if (delta > 0)
        selectHotbarSlot((g_ActiveSlot + 8) % 9);
    else if (delta < 0)
        selectHotbarSlot((g_ActiveSlot + 1) % 9);
}

static bool routePlayMouse(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (g_CurrentState != STATE_PLAYING) return false;
    if (message == WM_MOUSEWHEEL) {
        handleWheel(wheelDelta(wParam));
        return true;
    }
    bool down;
    int key = mouseMessageKey(message, wParam, &down);
    if (key == 0) return false;
    if (!down) return true; // trackHeldInput let go of it
    if (key == VK_LBUTTON)
        handleLeftButtonDown(mouseX(lParam), mouseY(lParam)); // the hotbar and the death screen first
    else
        pressPlayInput(key, false);
    return true;
}

//-----------------------------------------------------------------------------
// [SECTION] Routing
//-----------------------------------------------------------------------------

// A release always ends the hold, whoever consumes the message after: a key or button let
// go while a panel, the chat or a menu owns the input must not stay held when play resumes.
// Ctrl is the one press that always begins a hold: it changes what other keys do (Ctrl+Q
// throws a whole stack in the crafting panel), wherever the keys go.
void trackHeldInput(uint32_t message, uintptr_t wParam) {
    bool down;
    int button = mouseMessageKey(message, wParam, &down);
    if (button && !down) {
        g_Keys[button] = 0;
        releaseHeldActions(button);
    }
    switch (message) {
        case WM_KEYDOWN:
            if (wParam == VK_CONTROL) g_Keys[VK_CONTROL] = 1;
            break;
        case WM_KEYUP:
            if (wParam < 256) g_Keys[wParam] = 0;
            releaseHeldActions(int(wParam));
            break;
        case WM_KILLFOCUS: releaseAllInput(); break;
        default: break;
    }
}

intptr_t WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // A key or button the Controls page is waiting for is the player's choice, whatever it
    // does in play.
    if (message == WM_GAMEPAD_BUTTON_DOWN && captureSettingsPadButton(int(wParam))) return 0;
    // The controller's messages come back in as the keys and clicks they stand for.
    if (routeGamepadMessage(message, wParam, lParam)) return 0;
    if (message == WM_KEYDOWN && isSettingsKeyCaptureOpen()) {
        handleMenuInput(message, wParam, lParam);
        return 0;
    }
    // The keys of every screen; a key the player also gave another action goes on to it.
    if (message == WM_KEYDOWN &&
        (isActionKey(ACTION_FULLSCREEN, int(wParam)) || (wParam == VK_RETURN && platformIsAltHeld()))) {
        toggleFullscreen();
        if (!isSharedKey(int(wParam)) || platformIsAltHeld()) return 0;
    }
    if (message == WM_KEYDOWN && isActionKey(ACTION_SCREENSHOT, int(wParam)) && !(lParam & KEY_REPEAT_BIT)) {
        requestScreenshot(); // on every screen: the next drawn frame is kept
        if (!isSharedKey(int(wParam))) return 0;
    }
    if (message == WM_KEYDOWN && isActionKey(ACTION_DEBUG_OVERLAY, int(wParam)) &&
        !(lParam & KEY_REPEAT_BIT)) {
        g_ShowDebugOverlay = !g_ShowDebugOverlay;
        if (!isSharedKey(int(wParam))) return 0;
    }
    if (message == WM_SIZE) {
        applyClientSize(sizeWidth(lParam), sizeHeight(lParam));
        return 0;
    }
    if (message == WM_GETMINMAXINFO) return 0; // the platform enforces 960 x 540
    trackHeldInput(message, wParam);
    if (routeHelpOverlay(message, wParam, lParam)) return 0;
    if (handleWorldMapMessage(message, wParam, lParam)) return 0;
    // The chat goes before the panels' opening keys (it steps aside while a panel is open),
    // so that typing an "e" or a "c" into it never opens the crafting panel.
    if (handleChatMessage(message, wParam, lParam)) return 0;
    if (routeOpenPanels(message, wParam, lParam)) return 0;

    switch (message) {
        case WM_KEYDOWN: handleKeyDown(wParam, lParam); return 0;
        case WM_MOUSEMOVE:
            g_MouseScreenX = mouseX(lParam);
            g_MouseScreenY = mouseY(lParam);
            handleMenuInput(message, wParam, lParam);
            return 0;
        default: break;
    }

    if (handleMenuInput(message, wParam, lParam)) return 0;
    if (routePlayMouse(message, wParam, lParam)) return 0;
    switch (message) {
        case WM_CLOSE:
            // A save that fails keeps the window open once, so the player reads why and may
            // free the disk and close again; the second close quits whatever happens.
            if (!saveActiveWorldOnClose() && !s_CloseAfterFailedSave) {
                s_CloseAfterFailedSave = true;
                pushNoticeEvent(MSG_CLOSE_SAVE_FAILED, lastSaveIoError());
                return 0;
            }
            platformPostQuitMessage();
            return 0;
        default: return 0;
    }
}

// frame.cpp — the per-frame advance and drawing of the current screen.
#include "app/frame.h"

#include "app/autosave.h"
#include "app/event_drain.h"
#include "app/gamepad.h"
#include "app/player_input.h"
#include "core/app_state.h"
#include "app/world_scene.h"
#include "core/key_bindings.h"
#include "environment/clock_weather.h"
#include "platform/platform.h"
#include "step/world_step.h"
#include "graphics/camera.h"
#include "graphics/world_render.h"
#include "progress/achievements.h"
#include "player/player.h"
#include "ui/hud/chat.h"
#include "ui/panels/crafting_screen.h"
#include "ui/panels/creative_inventory.h"
#include "ui/hud/debug_overlay.h"
#include "ui/widgets/focus_targets.h"
#include "ui/hud/help_manual.h"
#include "ui/hud/hud.h"
#include "ui/hud/sound_captions.h"
#include "ui/menus/lan_lobby.h"
#include "ui/menus/main_menu.h"
#include "ui/widgets/notification.h"
#include "ui/panels/panels.h"
#include "ui/menus/pause_menu.h"
#include "ui/menus/settings_dialog.h"
#include "ui/panels/world_map.h"
#include "ui/menus/worlds_menu.h"
#include "world/blocks.h"

#include <GL/gl.h>

#include <algorithm>

int g_WantedMusicTrack = 1;

bool isDriftingState(int state, int previousState) {
    switch (state) {
        case STATE_MAIN_MENU:
        case STATE_WORLDS_LIST:
        case STATE_CREATE_WORLD:
        case STATE_LAN_LOBBY: return true;
        case STATE_SETTINGS: return previousState != STATE_PAUSED;
        default: return false;
    }
}

void driftMenuWorld(float dt) {
    driftWorldClock(dt);
    g_CamX += 3.5f * dt;
    if (g_CamX > float(g_CurWorldWidth - 25)) g_CamX = 25.0f;
}

// The display's share of a play frame, after the world's step: the toast, the camera (the
// flight's lead, the follow), the banner and the hotbar's name.
static void advancePlayDisplay(float dt) {
    updateAchievementToast(dt);
    if (!g_Player.isDead && g_CurrentMode == 1 && g_IsCreativeFlying) leadCameraForFlight(dt);
    updateCameraFollow(dt);
    updateNotification(dt);
    updateSoundCaptions(dt);
    g_HotbarInfoTimer = std::max(0.0f, g_HotbarInfoTimer - dt);
}

void advancePlayFrame(float dt) {
    // The shake runs down before the step, so a hit's shake is drawn whole in its own frame.
    if (g_ScreenShakeTimer > 0.0f) g_ScreenShakeTimer = std::max(0.0f, g_ScreenShakeTimer - dt);
    PlayerCommand command = readPlayerCommand();
    advanceWorld(dt, &command);
    advancePlayDisplay(dt);
    g_MouseRightPressed = 0; // the command took the quick click
}

void advanceFrame(float dt) {
    updateGamepad(dt); // the sticks' held input, before the frame reads the keys
    if (g_CurrentState == STATE_PLAYING) {
        advancePlayFrame(dt);
        updateAutosave(dt);
    } else {
        serveLanOutsidePlay(dt); // in every screen: a paused host still serves its clients
        if (isDriftingState(g_CurrentState, g_PreviousState)) driftMenuWorld(dt);
        // The menus show the banner too, and one shown over the pause menu still runs out
        // rather than waiting for play to resume; a paused world itself stands still.
        updateNotification(dt);
        if (g_CurrentState == STATE_LAN_LOBBY) updateLanLobby(dt);
    }
    drainGameEvents();
}

// The day tracks take turns: the first one used is 4, then 2, then 3, and again.
static int nextDayTrack() {
    static int s_DayTrackIndex = 0;
    s_DayTrackIndex = (s_DayTrackIndex + 1) % 3;
    static const int DAY_TRACKS[3] = {3, 4, 2};
    return DAY_TRACKS[s_DayTrackIndex];
}

void chooseMusicTrack(bool enteredMenuThisFrame) {
    if (isDriftingState(g_CurrentState, g_PreviousState) || enteredMenuThisFrame) {
        g_WantedMusicTrack = 1;
        return;
    }
    int column = std::clamp(int(g_Player.x), 0, g_CurWorldWidth - 1);
    float y = g_Player.y;
    if (y <= 24.0f)
        g_WantedMusicTrack = 7;
    else if (y < 55.0f || y < float(g_SurfaceHeight[column] - 6))
        g_WantedMusicTrack = 6;
    else if (!isDaytime() || getBiome(column) == BIOME_DESERT)
        g_WantedMusicTrack = 5;
    else if (g_WantedMusicTrack < 2 || g_WantedMusicTrack > 4)
        g_WantedMusicTrack = nextDayTrack();
}

void renderFrame() {
    beginFocusTargets(); // the controller's D-pad moves between what this frame draws
    // The clear colour is the sky's, set by the sky drawer for the next frame.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    bool overWorld = g_CurrentState == STATE_PLAYING || g_CurrentState == STATE_PAUSED ||
                     (g_CurrentState == STATE_SETTINGS && g_PreviousState == STATE_PAUSED);
    // The world map covers the whole window: the world goes on running beneath it, unseen.
    const bool mapCovers = g_CurrentState == STATE_PLAYING && g_ShowWorldMap && !g_Player.isDead;
    if (overWorld && !mapCovers) {
        renderWorldScene();
        if (isHudShown()) renderHUD();
    }
    if (g_CurrentState == STATE_PLAYING) {
        renderOpenPanel();
        renderBannerOverOpenPanel();
        // The chat is drawn only while no inventory panel covers the play screen.
        if (!isInventoryPanelOpen() && (isHudShown() || g_ChatExpanded))
            renderChatHUD(g_WindowWidth, g_WindowHeight);
        if (mapCovers) renderWorldMap(g_WindowWidth, g_WindowHeight);
        if (isActionHeld(ACTION_PLAYER_LIST, g_Keys) && !g_ChatExpanded)
            renderPlayerListOverlay(); // Tab held: who plays
        // The help page is modal: it covers the HUD, any panel and the chat.
        if (g_ShowHelp) renderHelpManual(g_WindowWidth, g_WindowHeight);
    }
    switch (g_CurrentState) {
        case STATE_MAIN_MENU: renderMainMenu(); break;
        case STATE_PAUSED: renderPauseMenu(); break;
        case STATE_WORLDS_LIST: renderWorldsListDialog(); break;
        case STATE_CREATE_WORLD: renderCreateWorldDialog(); break;
        case STATE_LAN_LOBBY: renderLanLobbyDialog(); break;
        case STATE_SETTINGS: renderSettingsDialog(); break;
        default: break;
    }
    if (overWorld && isHudShown()) renderDebugOverlay(g_WindowWidth, g_WindowHeight); // F3, over everything
}

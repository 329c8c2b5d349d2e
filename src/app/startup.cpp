// startup.cpp — start-up order, the frame loop, and shutdown.
#include "app/startup.h"

#include "app/command_line.h"

#include "app/frame.h"
#include "core/version.h"
#include "core/events.h"
#include "core/app_state.h"
#include "app/frame_pacing.h"
#include "app/icon.h"
#include "persistence/session.h"
#include "app/screenshot.h"
#include "app/window_proc.h"
#include "audio/music.h"
#include "audio/sound_engine.h"
#include "graphics/atlas.h"
#include "graphics/camera.h"
#include "graphics/texture_pack.h"
#include "items/inventory.h"
#include "combat/weapons.h"
#include "mobs/mobs.h"
#include "persistence/controls_file.h"
#include "persistence/lan_player_memory.h"
#include "persistence/save_io.h"
#include "persistence/save_slots.h"
#include "persistence/settings.h"
#include "platform/platform.h"
#include "player/health.h"
#include "player/player.h"
#include "locale/language.h"
#include "locale/languages.h"
#include "ui/hud/debug_overlay.h"
#include "ui/widgets/notification.h"
#include "text/text.h"
#include "environment/clock_weather.h"
#include "world/blocks.h"
#include "world/worldgen.h"
#include "core/random.h"
#include "net/lan_game.h"
#include "net/lan_session.h"
#include "core/utf8.h"
#include "ui/menus/lan_lobby.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

void initGame() {
    int width = 0, height = 0;
    platformGetClientSize(&width, &height);
    if (width > 0 && height > 0) {
        s_ActiveWindowW = width;
        s_ActiveWindowH = height;
    }
    updateUiScale();
    initSaveSystem();

    // The menu world: both records fresh (a survival world that never goes into a slot, empty
    // of life: mobs come with a played world), grown from seed 1337.
    resetWorldRecord();
    resetSessionRecord();
    gameSrand(1337);
    generateWorld(1337);

    int column = g_CurWorldWidth / 2;
    resetPlayerAtProgramStart(float(column), float(getSurfaceHeight(column, 1337) + 2));
    g_CamX = g_Player.x;
    g_CamY = g_Player.y;
    // The LAN: discovery listens from the start, in every screen.
    installLanGameHooks();
    installLanPlayerMemory();
    initLanSystem();
    // The welcome line waits for play to start (menu_flow.cpp): over the main menu it
    // would run out before anyone reads it.
}

// The language the system's locale names, as the C library reads the environment.
static int systemLanguage() {
    return languageOfEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

// The GL state the whole run relies on, and the one atlas texture.
void loadAndApplySettings() {
    // The very first start, with no file yet, speaks the system's language.
    if (!fileExists(SETTINGS_FILE_NAME)) g_CurrentLanguage = systemLanguage();
    // A new UI scale takes effect at once, on the remembered window size (the window may
    // not be shown yet): the cached text at the old scale goes only if it changed.
    if (loadSettings()) setFontScale(computeFontScale());
}

static void setUpGraphics() {
    int width = 0, height = 0;
    platformGetClientSize(&width, &height);
    glViewport(0, 0, width, height);
    uploadTextureAtlas();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glShadeModel(GL_SMOOTH);
}

// The world's time for one frame: the measured time, in as many steps as the pace calls
// for, so a window paced down in the background does not slow the world.
static void advanceWorld(uint64_t previous, uint64_t now, uint64_t frequency, int steps) {
    float dt = worldStepDt(previous, now, frequency, steps);
    for (int i = 0; i < steps; ++i) {
        int stateBefore = g_CurrentState;
        advanceFrame(dt);
        bool enteredMenu = g_CurrentState != stateBefore &&
                           isDriftingState(g_CurrentState, g_PreviousState) &&
                           g_CurrentState != STATE_SETTINGS;
        chooseMusicTrack(enteredMenu);
    }
}

static void runFrames() {
    uint64_t frequency = platformPerfFrequency();
    uint64_t previous = platformPerfCounter();
    for (;;) {
        PlatformMessage message;
        bool quit = false;
        while (platformPeekMessage(&message)) {
            if (message.message == WM_QUIT) {
                quit = true;
                break;
            }
            WindowProc(message.message, message.wParam, message.lParam);
        }
        if (quit) return;

        uint64_t now = platformPerfCounter();
        advanceWorld(previous, now, frequency, worldStepsForBudget(currentFrameBudget()));
        if (frequency) recordDebugFrameTime(float(double(now - previous) / double(frequency))); // uncapped
        previous = now;

        switchMusicTrack(g_WantedMusicTrack);
        serviceSoundEngine();

        renderFrame();
        // F2 keeps this frame as drawn, before it is presented.
        if (screenshotPending()) {
            int width = 0, height = 0;
            platformGetClientSize(&width, &height); // the drawable, which the picture matches
            captureScreenshotIfRequested(width, height);
        }
        pollScreenshotWrite();
        uint64_t beforeSwap = platformPerfCounter();
        platformSwapBuffers();
        waitForNextFrame(frequency ? double(platformPerfCounter() - beforeSwap) / double(frequency) : 0.0);
    }
}

static char s_JoinAtStart[32] = "";
static int s_JoinPortAtStart = 25565;

void requestJoinAtStart(const char* dottedAddress, int port, const char* name) {
    std::snprintf(s_JoinAtStart, sizeof s_JoinAtStart, "%s", dottedAddress ? dottedAddress : "");
    s_JoinPortAtStart = port;
    if (name) copyUtf8Truncated(g_LanPlayerNick, 31, name);
}

int runGame() {
    if (!platformEnterDataFolder()) {
        reportDataFolderFailure();
        return 1;
    }
    if (!platformCreateWindow("Quarrion v" QUARRION_VERSION " | 夸瑞恩境", 1280, 720, 960, 540, false)) {
        std::fprintf(stderr, "Quarrion: cannot create an OpenGL window.\n夸瑞恩境：无法创建 OpenGL 窗口。\n");
        return 1;
    }
    setWindowIconFromPainting();
    platformOpenGamepads(); // a game without controller support still plays
    initSoundEngine();      // sounds are synthesised before the atlas is painted
    setUpGraphics();
    loadAndApplySettings();
    loadControls();
    applyFrameRatePreset();
    installAudioVolumeHooks({setMasterVolumeScale, setSfxVolumeScale, setBgmVolume});
    syncAudioSettings();
    initGame();
    applyTexturePackFromConfig(); // after the welcome, so a pack's problem is what the banner says
    g_CurrentState = STATE_MAIN_MENU;
    g_PreviousState = STATE_MAIN_MENU;
    g_LastSpacePressTick = 0;
    if (s_JoinAtStart[0]) { // --join: the lobby shows the connection until the world arrives
        g_CurrentState = STATE_LAN_LOBBY;
        if (joinLanGame(s_JoinAtStart, s_JoinPortAtStart))
            pushNotificationEvent(tr("Connecting directly to LAN host..."), 0.35f, 0.9f, 1.0f);
    }

    runFrames();
    finishScreenshotWrites();
    while (g_LanInitialized) shutdownLanSystem(); // stops hosting, says goodbye as a client

    releaseDebugOverlay();
    platformCloseGamepads();
    shutdownFontRenderer();
    cleanupSoundEngine();
    platformDestroyWindow();
    return 0;
}

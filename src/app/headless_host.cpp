// headless_host.cpp — the world of one save slot served over the LAN with nothing drawn:
// the world takes the game's own step with no local player, clients come and go, chat is
// logged to standard output, the operator's commands come on standard input, and the slot
// is saved every five minutes, on "save" and on the way out.
#include "app/headless_host.h"

#include "app/command_line.h"
#include "app/host_console.h"

#include "core/app_state.h"
#include "core/events.h"
#include "locale/language.h"
#include "net/lan_game.h"
#include "net/lan_host.h"
#include "net/lan_session.h"
#include "persistence/save_slots.h"
#include "platform/platform.h"
#include "step/world_step.h"

#include <csignal>
#include <cstdio>

namespace {

volatile std::sig_atomic_t s_StopRequested = 0;

void onStopSignal(int) {
    s_StopRequested = 1;
}

constexpr float SAVE_INTERVAL = 300.0f; // seconds between saves while serving

// What the game would show, said on standard output instead: chat lines (joins, leaves and
// what players say). The step already told the clients what they must hear; sounds and the
// rest are dropped.
void logEvents() {
    GameEvent e;
    while (popEvent(&e)) {
        if (e.type == EVENT_CHAT_LINE && e.text[0]) printPeerLine("[chat] ", e.text);
    }
}

// Opens the slot's world, or says why not: a missing or damaged slot never becomes a new world.
bool openSlotWorld(int slot) {
    char path[512];
    std::FILE* file = openSlotFileForReading(slot, path);
    if (!file) {
        std::fprintf(stderr,
                     "Quarrion: save slot %d holds no world; nothing to host.\n夸瑞恩境：存档位 %d "
                     "没有世界，无法开放。\n",
                     slot + 1, slot + 1);
        return false;
    }
    std::fclose(file);
    g_ActiveSaveSlot = slot;
    if (!loadWorldSlot(slot, tr("Legacy World"))) { // the window's words (locale/names.h)
        std::fprintf(stderr,
                     "Quarrion: save slot %d is damaged and has no readable backup.\n夸瑞恩境：存档位 %d "
                     "已损坏且没有可读的备份。\n",
                     slot + 1, slot + 1);
        return false;
    }
    resetEvents(); // the loader's banner is for a window
    return true;
}

// Saves the served slot; a failure is said on standard error and returned.
bool saveServedWorld() {
    bool saved = saveWorldSlot(g_ActiveSaveSlot);
    if (!saved)
        std::fprintf(stderr, "Quarrion: saving slot %d failed.\n夸瑞恩境：存档位 %d 保存失败。\n",
                     g_ActiveSaveSlot + 1, g_ActiveSaveSlot + 1);
    resetEvents();
    return saved;
}

} // namespace

int runHeadlessHost(const HeadlessHostOptions& options) {
    if (!platformEnterDataFolder()) {
        reportDataFolderFailure();
        return 1;
    }
    initSaveSystem();
    if (!openSlotWorld(options.slot)) return 1;
    installLanGameHooks();
    g_LanDiscoveryEnabled = 0;
    if (!initLanSystem()) return 1;
    g_HostPort = options.port;
    if (!hostCurrentWorldOnLan(g_CurrentWorldName, options.name[0] ? options.name : "Host")) {
        std::fprintf(stderr, "Quarrion: cannot listen on TCP port %u.\n夸瑞恩境：无法监听 TCP 端口 %u。\n",
                     unsigned(options.port), unsigned(options.port));
        shutdownLanSystem();
        return 1;
    }
    g_CurrentState = STATE_PLAYING; // the world runs as in play
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    std::printf("Hosting %s on port %u\n", g_CurrentWorldName, unsigned(g_HostPort));
    std::printf("World fingerprint %08x\n", unsigned(lanWorldFingerprint()));
    std::printf("Type \"help\" for the operator's commands.\n");
    std::fflush(stdout);
    openHostConsole(options.slot);

    uint64_t frequency = platformPerfFrequency(), previous = platformPerfCounter();
    float sinceSave = 0.0f;
    while (!s_StopRequested) {
        uint64_t now = platformPerfCounter();
        float dt = frequency ? float(double(now - previous) / double(frequency)) : 0.016f;
        if (dt > 0.05f) dt = 0.05f;
        previous = now;
        advanceWorld(dt, nullptr); // nobody plays here: the host's body stands as saved
        logEvents();
        HostConsoleAction action = pollHostConsole();
        if (action == HOST_CONSOLE_STOP) break;
        if (action == HOST_CONSOLE_SAVE && saveServedWorld()) {
            std::printf("Saved slot %d.\n", g_ActiveSaveSlot + 1);
            std::fflush(stdout);
        }
        sinceSave += dt;
        if (sinceSave >= SAVE_INTERVAL) {
            sinceSave = 0.0f;
            saveServedWorld();
        }
        platformSleep(5);
    }
    std::printf("World fingerprint %08x\n", unsigned(lanWorldFingerprint())); // as it is left
    bool saved = saveServedWorld();
    while (g_LanInitialized) shutdownLanSystem();
    if (!saved) {
        std::fprintf(stderr,
                     "Quarrion: stopped; slot %d was NOT saved, the last good save stays on disk.\n"
                     "夸瑞恩境：已停止；存档位 %d 未能保存，磁盘上保留最后一次成功的存档。\n",
                     g_ActiveSaveSlot + 1, g_ActiveSaveSlot + 1);
        return 1;
    }
    std::printf("Saved slot %d and stopped.\n", g_ActiveSaveSlot + 1);
    return 0;
}

// main.cpp — the entry point: the game, `--host SLOT` (a LAN host with no window) or
// `--join ADDRESS[:PORT]` (the game, joining at once). Anything else is explained and refused.
#include "app/headless_host.h"
#include "app/startup.h"
#include "platform/platform.h"
#include "ui/lan_lobby.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

static int usage(const char* problem) {
    std::fprintf(
        stderr,
        "quarrion: %s\n"
        "usage: quarrion                                   play\n"
        "       quarrion --host SLOT [--port P] [--name NAME]   serve save slot SLOT (1-4) on the LAN\n"
        "       quarrion --join ADDRESS[:PORT] [--name NAME]    play, joining a LAN host\n",
        problem);
    return 2;
}

// A decimal number in lo..hi, or -1.
static long readNumber(const char* text, long lo, long hi) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    return (end != text && *end == '\0' && v >= lo && v <= hi) ? v : -1;
}

int main(int argc, char** argv) {
    const char* host = nullptr;
    const char* join = nullptr;
    const char* name = nullptr;
    long port = -1;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        bool hasValue = i + 1 < argc;
        if (std::strcmp(a, "--host") == 0 && hasValue)
            host = argv[++i];
        else if (std::strcmp(a, "--join") == 0 && hasValue)
            join = argv[++i];
        else if (std::strcmp(a, "--name") == 0 && hasValue)
            name = argv[++i];
        else if (std::strcmp(a, "--port") == 0 && hasValue) {
            port = readNumber(argv[++i], 1, 65535);
            if (port < 0) return usage("the port must be a number from 1 to 65535");
        } else
            return usage("unknown option");
    }
    if (host && join) return usage("--host and --join cannot be combined");
    if (name && (std::strlen(name) == 0 || std::strlen(name) > 30)) return usage("a name is 1 to 30 bytes");
    if (host) {
        long slot = readNumber(host, 1, 4);
        if (slot < 0) return usage("SLOT is a save slot number from 1 to 4");
        HeadlessHostOptions options = {};
        options.slot = int(slot - 1);
        options.port = uint16_t(port > 0 ? port : 25565);
        std::snprintf(options.name, sizeof options.name, "%s", name ? name : "Host");
        return runHeadlessHost(options);
    }
    if (port > 0) return usage("--port belongs to --host (give the port with --join ADDRESS:PORT)");
    if (join) {
        char address[64], dotted[32];
        int joinPort = 25565;
        parseLanAddress(join, address, sizeof address, &joinPort);
        if (!platformResolveIpv4(address, dotted, sizeof dotted)) {
            std::fprintf(stderr, "quarrion: cannot find the host \"%s\".\n夸瑞恩境：找不到主机“%s”。\n",
                         address, address);
            return 1;
        }
        requestJoinAtStart(dotted, joinPort, name);
    } else if (name) {
        requestJoinAtStart(nullptr, 0, name);
    }
    return runGame();
}

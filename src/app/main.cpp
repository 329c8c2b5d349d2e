// main.cpp — the entry point: the game, `--host SLOT` (a LAN host with no window, handed to
// the windowless `quarrion-host` beside this program before anything opens a display) or
// `--join ADDRESS[:PORT]` (the game, joining at once). Anything else is explained and refused.
#include "app/command_line.h"
#include "app/startup.h"
#include "platform/platform.h"

#include <cstdio>

int main(int argc, char** argv) {
    CommandLine options;
    if (const char* problem = readCommandLine(argc, argv, &options)) return printUsage(problem);
    if (options.help) return printUsage(nullptr);
    if (options.hostSlot) {
        platformExecSibling("quarrion-host", argv);
        std::fprintf(stderr, "quarrion: cannot start quarrion-host, which serves worlds with no window; it "
                             "belongs next to this program.\n夸瑞恩境：无法启动 quarrion-host（无窗口主机），"
                             "它应与本程序放在同一文件夹。\n");
        return 1;
    }
    if (options.join) {
        char dotted[32];
        const char* address = options.joinAddress;
        if (!platformResolveIpv4(address, dotted, sizeof dotted)) {
            std::fprintf(stderr, "quarrion: cannot find the host \"%s\".\n夸瑞恩境：找不到主机“%s”。\n",
                         address, address);
            return 1;
        }
        requestJoinAtStart(dotted, options.joinPort, options.name);
    } else if (options.name) {
        requestJoinAtStart(nullptr, 0, options.name);
    }
    return runGame();
}

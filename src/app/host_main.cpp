// host_main.cpp — `quarrion-host`, the LAN host with no window: built on the simulation and
// the windowless backend alone, so it runs where there is no display and no GPU. `quarrion
// --host ...` starts it with the same command line.
#include "app/command_line.h"
#include "app/headless_host.h"

#include <cstdio>

int main(int argc, char** argv) {
    CommandLine options;
    if (const char* problem = readCommandLine(argc, argv, &options)) return printHostUsage(problem);
    if (options.help) return printHostUsage(nullptr);
    if (options.join)
        return printHostUsage("quarrion-host serves a save slot and joins none: --join belongs to quarrion");
    if (!options.hostSlot) return printHostUsage("quarrion-host serves a save slot: give --host SLOT");
    HeadlessHostOptions host = {};
    host.slot = options.hostSlot - 1;
    host.port = uint16_t(options.port > 0 ? options.port : 25565);
    std::snprintf(host.name, sizeof host.name, "%s", options.name ? options.name : "Host");
    return runHeadlessHost(host);
}

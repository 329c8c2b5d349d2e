// headless_host.h — `quarrion --host SLOT`: serving a save slot's world to LAN players with
// no window, no display and no sound, until SIGINT, SIGTERM or the console's "stop".
#pragma once

#include <cstdint>

struct HeadlessHostOptions {
    int slot;      // 0..3 (the command line says 1..4, as the worlds list numbers them)
    uint16_t port; // TCP port, 25565 unless given
    char name[32]; // the host's player name
};

// Runs the host; the process exit status (0 after a clean stop, 1 when the slot cannot be
// hosted or the port cannot be opened).
int runHeadlessHost(const HeadlessHostOptions& options);

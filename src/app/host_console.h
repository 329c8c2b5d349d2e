// host_console.h — the headless host's operator console: the commands read from standard
// input (list, say, kick, ban, unban, save, stop), the ban list kept in a file beside the
// served slot, and every text a peer wrote printed escaped, so no name or chat line can move
// the operator's cursor or fake a line of the log.
#pragma once

#include <cstdio>

#include "net/lan_protocol.h"

// What the console asks the host's loop to do after a line.
enum HostConsoleAction { HOST_CONSOLE_NOTHING, HOST_CONSOLE_SAVE, HOST_CONSOLE_STOP };

constexpr int HOST_MAX_BANS = 64;
struct HostBan {
    char address[32];         // dotted IPv4, "" when only the name is banned
    char name[LAN_NAME_SIZE]; // "" when only the address is banned
    bool reported;            // its first refused connection was said on the console
};
extern HostBan g_HostBans[HOST_MAX_BANS];
extern int g_HostBanCount;

// Where the console writes: answers and the log on out, problems on err (stdout and
// stderr unless a test points them elsewhere).
extern std::FILE* g_HostConsoleOut;
extern std::FILE* g_HostConsoleErr;

// Reads the ban list of the slot (0..3) from "world_slot_N.bans" beside it and installs the
// host's admission check. A missing file is no bans; a damaged one is no bans and one
// message on err (the file is replaced at the next ban or unban).
void openHostConsole(int slot);
// Runs every whole line that waits on standard input; the last action asked for.
HostConsoleAction pollHostConsole();
// Runs one command line (without its newline).
HostConsoleAction runHostConsoleLine(const char* line);
// Writes a line that may hold peer text to out: "prefix" then the text escaped.
void printPeerLine(const char* prefix, const char* text);
// The ban file's path for the slot.
void hostBanFilePath(int slot, char* out, int size);

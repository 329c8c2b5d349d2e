// command_line.cpp — reading and checking the command line shared by the game and its host.
#include "app/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// A decimal number in lo..hi, or -1.
long readNumber(const char* text, long lo, long hi) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    // Text without digits leaves end at text, and trailing characters as in "12x" leave *end
    // non-zero; both are refused. A number too large for long is clamped by strtol and then fails
    // the range check. The -1 is unambiguous because callers pass ranges that start at 1.
    return (end != text && *end == '\0' && v >= lo && v <= hi) ? v : -1;
}
} // namespace

int printUsage(const char* problem) {
    std::fprintf(
        stderr,
        "quarrion: %s\n"
        "usage: quarrion                                   play\n"
        "       quarrion --host SLOT [--port P] [--name NAME]   serve save slot SLOT (1-4) on the LAN\n"
        "       quarrion --join ADDRESS[:PORT] [--name NAME]    play, joining a LAN host\n",
        problem);
    return 2;
}

const char* readCommandLine(int argc, char** argv, CommandLine* out) {
    *out = {};
    const char* host = nullptr;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        // An option given last has no value and so falls through to "unknown option". Otherwise
        // the next argument is taken as the value even if it starts with dashes, and a repeated
        // option keeps its last value.
        bool hasValue = i + 1 < argc;
        if (std::strcmp(a, "--host") == 0 && hasValue)
            host = argv[++i];
        else if (std::strcmp(a, "--join") == 0 && hasValue)
            out->join = argv[++i];
        else if (std::strcmp(a, "--name") == 0 && hasValue)
            out->name = argv[++i];
        else if (std::strcmp(a, "--port") == 0 && hasValue) {
            long port = readNumber(argv[++i], 1, 65535);
            if (port < 0) return "the port must be a number from 1 to 65535";
            out->port = int(port);
        } else
            return "unknown option";
    }
    // Combinations are checked after the loop, so the order of the options does not matter.
    if (host && out->join) return "--host and --join cannot be combined";
    const char* name = out->name;
    // strlen counts bytes, not characters: ten Chinese characters of three UTF-8 bytes each
    // already reach 30.
    if (name && (std::strlen(name) == 0 || std::strlen(name) > 30)) return "a name is 1 to 30 bytes";
    if (host) {
        long slot = readNumber(host, 1, 4);
        if (slot < 0) return "SLOT is a save slot number from 1 to 4";
        out->hostSlot = int(slot);
    } else if (out->port > 0) {
        return "--port belongs to --host (give the port with --join ADDRESS:PORT)";
    }
    return nullptr;
}

// command_line.cpp — reading and checking the command line shared by the game and its host.
#include "app/command_line.h"

#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Filled in here for --join alone; a --host without --port leaves the record's port at 0.
constexpr int DEFAULT_PORT = 25565;

// A decimal number in lo..hi, or -1.
long readNumber(const char* text, long lo, long hi) {
    // strtol stops at the first character it cannot use, so "80x" leaves end on the x and is
    // refused.
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    // Looks at the first character alone, because strtol itself would accept leading spaces or a
    // sign. A number too big for long comes back as the largest long and fails the range test.
    bool digitsOnly = text[0] >= '0' && text[0] <= '9';
    return (digitsOnly && end != text && *end == '\0' && v >= lo && v <= hi) ? v : -1;
}

// The problem text of the last refusal: options are named in it.
char s_Problem[160];

// The text lives in one static buffer, so the pointer stays valid after the return, but the next
// call overwrites it. A long option is cut to fit.
const char* problemAbout(const char* format, const char* option) {
    std::snprintf(s_Problem, sizeof s_Problem, format, option);
    return s_Problem;
}

// ADDRESS[:PORT] of --join into the record; false when the port is not 1..65535 or the
// address is too long.
bool readJoinAddress(const char* text, CommandLine* out) {
    // Splits at the first colon, so a second one falls into the port text and gets the address
    // refused.
    const char* colon = std::strchr(text, ':');
    size_t hostLength = colon ? size_t(colon - text) : std::strlen(text);
    if (hostLength >= sizeof out->joinAddress) return false;
    std::memcpy(out->joinAddress, text, hostLength);
    out->joinAddress[hostLength] = '\0';
    if (hostLength == 0) std::snprintf(out->joinAddress, sizeof out->joinAddress, "127.0.0.1");
    out->joinPort = DEFAULT_PORT;
    if (!colon) return true;
    // A colon with nothing after it is refused rather than given the default port, since
    // readNumber turns down empty text.
    long port = readNumber(colon + 1, 1, 65535);
    if (port < 0) return false;
    out->joinPort = int(port);
    return true;
}

// Each option that takes a value, where its value goes.
struct ValueOption {
    const char* name;
    // Points at the caller's pointer, which must start out null: null there also means "not given
    // yet".
    const char** value;
};

// Sorts the arguments without judging their values. The stored pointers lead into argv, and slot
// and port remain text for readCommandLine to check.
const char* readOptions(int argc, char** argv, CommandLine* out, const char** host, const char** port) {
    const ValueOption options[] = {
        {"--host", host}, {"--join", &out->join}, {"--name", &out->name}, {"--port", port}};
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
            out->help = true;
            // Reading goes on after --help, so an unknown option behind it is still reported.
            continue;
        }
        const ValueOption* option = nullptr;
        for (const ValueOption& o : options)
            if (std::strcmp(a, o.name) == 0) option = &o;
        if (!option) return problemAbout("unknown option \"%s\"", a);
        // The next argument is taken whatever it looks like: "--name --help" gives the name
        // "--help".
        if (i + 1 >= argc) return problemAbout("%s needs a value", a);
        if (*option->value) return problemAbout("%s is given twice", a);
        *option->value = argv[++i];
    }
    return nullptr;
}

} // namespace

int printUsage(const char* problem) {
    std::FILE* to = problem ? stderr : stdout;
    if (problem) std::fprintf(to, "quarrion: %s\n", problem);
    std::fputs(
        "usage: quarrion                                        play\n"
        "       quarrion --host SLOT [--port P] [--name NAME]   serve save slot SLOT (1-4) on the LAN\n"
        "       quarrion --join ADDRESS[:PORT] [--name NAME]    play, joining a LAN host (port 25565\n"
        "                                                       unless given, 1-65535)\n"
        "       quarrion --help                                 this text\n",
        to);
    return problem ? 2 : 0;
}

int printHostUsage(const char* problem) {
    std::FILE* to = problem ? stderr : stdout;
    if (problem) std::fprintf(to, "quarrion-host: %s\n", problem);
    std::fputs("usage: quarrion-host --host SLOT [--port P] [--name NAME]\n"
               "  Serves save slot SLOT (1-4) on the LAN with no window, on TCP port P (1-65535,\n"
               "  25565 unless given); NAME (1 to 30 bytes) is the host's player name.\n"
               "  Commands on standard input: list, say TEXT, kick NAME, ban NAME, unban NAME,\n"
               "  save, stop (as do SIGINT and SIGTERM).\n",
               to);
    return problem ? 2 : 0;
}

// A refusal can leave the record partly filled, so use its fields only after a null result.
const char* readCommandLine(int argc, char** argv, CommandLine* out) {
    *out = {};
    const char* host = nullptr;
    const char* port = nullptr;
    if (const char* problem = readOptions(argc, argv, out, &host, &port)) return problem;
    // Help skips the checks below: "--help --host 9" passes, with hostSlot still 0.
    if (out->help) return nullptr;
    if (host && out->join) return "--host and --join cannot be combined";
    const char* name = out->name;
    if (name && (std::strlen(name) == 0 || std::strlen(name) > 30)) return "a name is 1 to 30 bytes";
    if (port) {
        long p = readNumber(port, 1, 65535);
        if (p < 0) return "the port must be a number from 1 to 65535";
        out->port = int(p);
    }
    if (out->join && !readJoinAddress(out->join, out))
        return "--join takes ADDRESS or ADDRESS:PORT, the port a number from 1 to 65535";
    if (host) {
        // Starting at 1 keeps slot numbers apart from the 0 that means no --host.
        long slot = readNumber(host, 1, 4);
        if (slot < 0) return "SLOT is a save slot number from 1 to 4";
        out->hostSlot = int(slot);
    } else if (out->port > 0) {
        return "--port belongs to --host (give the port with --join ADDRESS:PORT)";
    }
    return nullptr;
}

void reportDataFolderFailure() {
    char path[4096];
    if (!platformDataFolderPath(path, sizeof path))
        std::snprintf(path, sizeof path, "%s",
                      "$XDG_DATA_HOME/Quarrion or $HOME/.local/share/Quarrion: neither is set");
    std::fprintf(stderr,
                 "Quarrion: cannot open the data folder (%s).\n夸瑞恩境：无法打开数据文件夹（%s）。\n", path,
                 path);
}

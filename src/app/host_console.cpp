// host_console.cpp — the headless host's operator commands, its ban list and the escaped
// printing of what peers wrote.
#include "app/host_console.h"

#include "core/peer_text.h"
#include "net/lan_guard.h"
#include "net/lan_host.h"
#include "persistence/save_io.h"
#include "persistence/save_slots.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstring>

// Turns lines typed on standard input into operator actions and keeps the ban list that decides
// who may join. openHostConsole must run first: it resets the input buffers, loads the slot's bans
// and installs the admission and refusal callbacks. After that the serving loop calls
// pollHostConsole, which cuts the pending bytes into lines and passes each to runHostConsoleLine.
// Ban and unban change the list in memory and rewrite its file, and admitPeer consults that same
// list when a peer asks to join. Save and stop are only returned as actions, for the loop to carry
// out.
HostBan g_HostBans[HOST_MAX_BANS];
int g_HostBanCount = 0;
// Null here and in the error stream below means the process's own stdout and stderr; out() and
// err() choose at each call, so a stream set later takes effect at once.
std::FILE* g_HostConsoleOut = nullptr;
std::FILE* g_HostConsoleErr = nullptr;

namespace {

int s_ConsoleSlot = 0;
// The line being gathered, which may span several polls; s_Pending holds raw bytes read but not
// yet looked at.
char s_Line[512];
int s_LineLength = 0;
char s_Pending[1024];
int s_PendingCount = 0;
bool s_LineTooLong = false;
bool s_InputEnded = false;

std::FILE* out() {
    return g_HostConsoleOut ? g_HostConsoleOut : stdout;
}
std::FILE* err() {
    return g_HostConsoleErr ? g_HostConsoleErr : stderr;
}

// Two names are one player's when they look alike (the host's own rule for names in a game).
bool sameName(const char* a, const char* b) {
    // An empty name never matches, so a ban by address alone, whose name is empty, cannot catch
    // players by name.
    return a[0] && b[0] && peerNamesClash(a, b);
}

// The welcomed client playing under `name`, or 0.
int slotOfPlayer(const char* name) {
    // The search starts at 1, which leaves 0 free to mean that no such player was found.
    for (int i = 1; i < LAN_MAX_PLAYERS; ++i) {
        const LanHostClient& c = g_HostClients[i];
        if (c.connected && c.welcomed && sameName(c.name, name)) return i;
    }
    return 0;
}

bool isDottedAddress(const char* text) {
    int parts = 0, digits = 0, value = 0;
    for (const char* p = text;; ++p) {
        if (*p >= '0' && *p <= '9' && digits < 3) {
            value = value * 10 + (*p - '0');
            ++digits;
        } else if ((*p == '.' || *p == '\0') && digits > 0 && value <= 255) {
            ++parts;
            digits = value = 0;
            if (*p == '\0') return parts == 4;
        } else {
            return false;
        }
    }
}

// ---- The ban file: one ban a line, "ADDRESS<tab>NAME", "-" for a part not known.

bool readBanLine(const char* line, HostBan* ban) {
    const char* tab = std::strchr(line, '\t');
    // The address must be non-empty and leave room for its terminator, which the memset below
    // supplies along with a cleared reported flag.
    if (!tab || tab == line || tab - line >= int(sizeof ban->address)) return false;
    std::memset(ban, 0, sizeof *ban);
    std::memcpy(ban->address, line, size_t(tab - line));
    if (std::strcmp(ban->address, "-") == 0)
        ban->address[0] = '\0';
    else if (!isDottedAddress(ban->address))
        return false;
    const char* name = tab + 1;
    size_t length = std::strlen(name);
    if (length == 0 || length >= sizeof ban->name) return false;
    // A control byte in the name, a second tab or a carriage return included, rejects the line.
    for (const char* p = name; *p; ++p)
        if (static_cast<unsigned char>(*p) < 0x20) return false;
    if (std::strcmp(name, "-") != 0) std::memcpy(ban->name, name, length + 1);
    // A line with "-" for both parts would ban nobody, so it counts as a bad line.
    return ban->address[0] || ban->name[0];
}

// Reads the whole file or nothing: the first bad line makes it a damaged file.
bool readBanFile(const char* path, bool* damaged) {
    *damaged = false;
    static uint8_t s_Bytes[HOST_MAX_BANS * 80 + 1];
    size_t size = 0;
    // No file is the normal state of a slot without bans: success with an empty list.
    if (!fileExists(path)) return true;
    // The buffer is one byte larger than the read limit, for the terminator. A file that fills the
    // limit exactly counts as damaged, since it can't be told from one that was cut off.
    if (!readWholeFile(path, s_Bytes, sizeof s_Bytes - 1, &size) || size == sizeof s_Bytes - 1) {
        *damaged = true;
        return false;
    }
    s_Bytes[size] = 0;
    // A zero byte inside the file would end the string scan early and silently drop the bans after
    // it.
    if (std::memchr(s_Bytes, 0, size)) {
        *damaged = true;
        return false;
    }
    char* text = reinterpret_cast<char*>(s_Bytes);
    for (char* line = text; *line;) {
        char* end = std::strchr(line, '\n');
        if (end) *end = '\0';
        if (line[0] && line[0] != '#') {
            // The full-list test comes first, so readBanLine never gets an entry past the end of
            // the array. The entry is filled in place and counts only after the increment below.
            if (g_HostBanCount == HOST_MAX_BANS || !readBanLine(line, &g_HostBans[g_HostBanCount])) {
                *damaged = true;
                // Entries already accepted are dropped too, so half a list is never enforced.
                g_HostBanCount = 0;
                return false;
            }
            ++g_HostBanCount;
        }
        if (!end) break;
        line = end + 1;
    }
    return true;
}

// Rewrites the whole file from memory. The callers go on whatever the result, so a ban or unban
// that could not be written still holds while this host runs.
bool writeBanFile() {
    static char s_Text[HOST_MAX_BANS * 80 + 128];
    int n = std::snprintf(s_Text, sizeof s_Text,
                          "# Quarrion bans for this slot: ADDRESS<tab>NAME, - for unknown\n");
    for (int i = 0; i < g_HostBanCount; ++i) {
        const HostBan& b = g_HostBans[i];
        n += std::snprintf(s_Text + n, sizeof s_Text - size_t(n), "%s\t%s\n", b.address[0] ? b.address : "-",
                           b.name[0] ? b.name : "-");
    }
    char path[512];
    hostBanFilePath(s_ConsoleSlot, path, sizeof path);
    bool ok = writeFileDurably(path, reinterpret_cast<const uint8_t*>(s_Text), size_t(n), false, nullptr);
    if (!ok)
        std::fprintf(err(), "Quarrion: cannot write the ban list %s.\n夸瑞恩境：无法写入封禁列表 %s。\n",
                     path, path);
    return ok;
}

// A match on either part is enough. The test for an empty stored address matters because banPlayer
// passes "" for a player who is not in the game, which would otherwise equal every ban made by
// name alone.
const HostBan* banFor(const char* address, const char* name) {
    for (int i = 0; i < g_HostBanCount; ++i) {
        const HostBan& b = g_HostBans[i];
        if ((b.address[0] && std::strcmp(b.address, address) == 0) || sameName(b.name, name)) return &b;
    }
    return nullptr;
}

// The host's admission check: a banned name or address is turned away, said once per ban.
bool admitPeer(const char* address, const char* name) {
    const HostBan* ban = banFor(address, name);
    if (!ban) return true;
    // banFor returns a const pointer; its index gives the writable entry, so that reported can be
    // set. The flag is not saved to the file, so each ban is logged once again after a restart.
    HostBan& b = g_HostBans[ban - g_HostBans];
    if (!b.reported) {
        b.reported = true;
        char prefix[96];
        std::snprintf(prefix, sizeof prefix,
                      "refused a banned player from %s (further tries are not logged): ", address);
        printPeerLine(prefix, name);
    }
    return false;
}

// ---- The commands

void listPlayers() {
    int count = countWelcomedClients();
    std::fprintf(out(), "%d player%s in the game:\n", count, count == 1 ? "" : "s");
    for (int i = 1; i < LAN_MAX_PLAYERS; ++i) {
        const LanHostClient& c = g_HostClients[i];
        if (!c.connected || !c.welcomed) continue;
        char prefix[160];
        std::snprintf(prefix, sizeof prefix, "  %d  %s  ping %.0f ms  health %.0f  at %.1f, %.1f  ", i,
                      c.address, double(c.pingMs), double(c.state.health), double(c.state.x),
                      double(c.state.y));
        printPeerLine(prefix, c.name);
    }
    std::fflush(out());
}

// Drops the client without adding a ban, so admitPeer does not keep the player from joining again.
void kickPlayer(const char* name) {
    int slot = slotOfPlayer(name);
    if (!slot) {
        printPeerLine("no player in the game is called ", name);
        return;
    }
    hostDropClient(slot);
    printPeerLine("kicked ", name);
}

void banPlayer(const char* name) {
    if (std::strlen(name) >= LAN_NAME_SIZE) {
        std::fprintf(out(), "a name is at most %d bytes\n", LAN_NAME_SIZE - 1);
        return;
    }
    int slot = slotOfPlayer(name);
    // A player in the game is banned by name and address; one who is not, by name, or by
    // address when the operator gave a dotted address.
    bool byAddress = !slot && isDottedAddress(name);
    const char* address = slot ? g_HostClients[slot].address : (byAddress ? name : "");
    // An existing ban adds no second entry, but a matching player still in the game is dropped at
    // the end. A full list returns before that, so the player stays.
    if (banFor(address, byAddress ? "" : name)) {
        printPeerLine("already banned: ", name);
    } else if (g_HostBanCount == HOST_MAX_BANS) {
        std::fprintf(out(), "the ban list is full (%d); unban someone first\n", HOST_MAX_BANS);
        return;
    } else {
        HostBan& b = g_HostBans[g_HostBanCount++];
        std::memset(&b, 0, sizeof b);
        std::snprintf(b.address, sizeof b.address, "%s", address);
        // For a player in the game the client's own name is stored, not the look-alike spelling
        // the operator may have typed.
        std::snprintf(b.name, sizeof b.name, "%s", byAddress ? "" : slot ? g_HostClients[slot].name : name);
        writeBanFile();
        const char* what = slot ? "banned the name and the address %s of " : "banned%s (not in the game): ";
        char prefix[96];
        std::snprintf(prefix, sizeof prefix, what, byAddress ? " the address" : " the name");
        if (slot) std::snprintf(prefix, sizeof prefix, what, address);
        printPeerLine(prefix, name);
    }
    if (slot) hostDropClient(slot);
}

void unbanPlayer(const char* name) {
    int kept = 0, removed = 0;
    for (int i = 0; i < g_HostBanCount; ++i) {
        const HostBan& b = g_HostBans[i];
        // The argument is tried as a name and as an address, and every matching entry goes, so one
        // command can lift several bans. Lifting a ban made on both parts frees both.
        bool match = sameName(b.name, name) || (b.address[0] && std::strcmp(b.address, name) == 0);
        if (match)
            ++removed;
        else
            g_HostBans[kept++] = b;
    }
    g_HostBanCount = kept;
    if (!removed) {
        printPeerLine("no ban names ", name);
        return;
    }
    writeBanFile();
    printPeerLine("unbanned ", name);
}

void sayLine(const char* text) {
    if (!*text) {
        std::fprintf(out(), "say what? usage: say TEXT\n");
        return;
    }
    hostBroadcastChatMessage(g_HostPlayerName, text);
}

void printHelp() {
    std::fputs("commands: list | say TEXT | kick NAME | ban NAME | unban NAME | save | stop\n", out());
}

// The command word of a line and the rest after one space.
const char* argumentAfter(const char* line, const char* word) {
    size_t n = std::strlen(word);
    if (std::strncmp(line, word, n) != 0) return nullptr;
    if (line[n] == '\0') return line + n;
    return line[n] == ' ' ? line + n + 1 : nullptr;
}

} // namespace

// The slot is counted from 0, so the slot the operator calls 1 has its bans in world_slot_0.bans.
// The parameter out hides the function out() here.
void hostBanFilePath(int slot, char* out, int size) {
    std::snprintf(out, size_t(size), "%s/world_slot_%d.bans", getSaveDirectory(), slot);
}

// Text from peers or the operator goes through here to be escaped before it reaches the console.
// The buffer allows four bytes for each byte of a full chat text plus a full name.
void printPeerLine(const char* prefix, const char* text) {
    char escaped[LAN_CHAT_TEXT_SIZE * 4 + LAN_NAME_SIZE * 4 + 16];
    escapePeerTextForConsole(escaped, sizeof escaped, text);
    std::fprintf(out(), "%s%s\n", prefix, escaped);
    std::fflush(out());
}

namespace {
// The host's minute report of refused and limited peers, on the console with the rest.
void printRefusals(const char* line) {
    printPeerLine("[host] ", line);
}
} // namespace

void openHostConsole(int slot) {
    s_ConsoleSlot = slot;
    s_LineLength = s_PendingCount = 0;
    s_LineTooLong = s_InputEnded = false;
    // readBanFile appends at the current count, so the list has to be emptied first or bans of an
    // earlier slot would carry over.
    g_HostBanCount = 0;
    char path[512];
    hostBanFilePath(slot, path, sizeof path);
    bool damaged = false;
    if (!readBanFile(path, &damaged) && damaged)
        std::fprintf(
            err(),
            "Quarrion: the ban list %s cannot be read; no one is banned until it is replaced by the "
            "next ban or unban.\n夸瑞恩境：无法读取封禁列表 %s；在下一次封禁或解封替换它之前，无人被封禁。\n",
            path, path);
    g_HostAdmitCallback = admitPeer;
    g_LanRefusalSink = printRefusals;
}

HostConsoleAction runHostConsoleLine(const char* line) {
    while (*line == ' ') ++line;
    const char* arg = nullptr;
    if (!*line) return HOST_CONSOLE_NOTHING;
    if (std::strcmp(line, "list") == 0) {
        listPlayers();
    } else if ((arg = argumentAfter(line, "say"))) {
        sayLine(arg);
    } else if ((arg = argumentAfter(line, "kick")) && *arg) {
        kickPlayer(arg);
    } else if ((arg = argumentAfter(line, "ban")) && *arg) {
        banPlayer(arg);
    } else if ((arg = argumentAfter(line, "unban")) && *arg) {
        unbanPlayer(arg);
    } else if (std::strcmp(line, "save") == 0) {
        return HOST_CONSOLE_SAVE;
    } else if (std::strcmp(line, "stop") == 0) {
        return HOST_CONSOLE_STOP;
    } else if (std::strcmp(line, "help") == 0) {
        printHelp();
    } else {
        printPeerLine("unknown command: ", line);
        printHelp();
    }
    std::fflush(out());
    return HOST_CONSOLE_NOTHING;
}

HostConsoleAction pollHostConsole() {
    // The bytes not yet run stay here: a line that asks the loop for a save or a stop ends
    // this call, and the lines after it run on the next.
    if (!s_InputEnded && s_PendingCount < int(sizeof s_Pending)) {
        // Reads only into the free space behind bytes still waiting. When the buffer is full the
        // read is skipped until lines have been run.
        int got =
            platformReadStandardInput(s_Pending + s_PendingCount, int(sizeof s_Pending) - s_PendingCount);
        if (got < 0) s_InputEnded = true; // a host started with no console keeps serving
        if (got > 0) s_PendingCount += got;
    }
    int used = 0;
    HostConsoleAction action = HOST_CONSOLE_NOTHING;
    while (used < s_PendingCount && action == HOST_CONSOLE_NOTHING) {
        char ch = s_Pending[used++];
        if (ch != '\n') {
            // One byte is kept for the terminator, so a line holds at most 511 bytes. A longer one
            // is swallowed up to its newline and refused whole, so its beginning never runs as a
            // command.
            if (s_LineLength + 1 < int(sizeof s_Line))
                s_Line[s_LineLength++] = ch;
            else
                s_LineTooLong = true;
            continue;
        }
        // Input with CRLF line ends would otherwise leave "save\r", which matches no command.
        if (s_LineLength > 0 && s_Line[s_LineLength - 1] == '\r') --s_LineLength;
        s_Line[s_LineLength] = '\0';
        if (s_LineTooLong)
            std::fprintf(out(), "a command is at most %d bytes\n", int(sizeof s_Line) - 1);
        else
            action = runHostConsoleLine(s_Line);
        s_LineLength = 0;
        s_LineTooLong = false;
    }
    // Moves the unread bytes to the front; the ranges may overlap, hence memmove. With
    // "save\nlist\n" waiting, this call uses 5 bytes and returns the save, and the 5 bytes of
    // "list\n" run on the next poll.
    std::memmove(s_Pending, s_Pending + used, size_t(s_PendingCount - used));
    s_PendingCount -= used;
    return action;
}

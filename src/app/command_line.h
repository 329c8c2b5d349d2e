// command_line.h — the options of `quarrion` and `quarrion-host`, read and checked in one
// place so both programs accept and refuse the same command lines, and the start-up
// refusal both programs share.
#pragma once

struct CommandLine {
    int hostSlot;         // 1..4 with --host, else 0
    const char* join;     // --join ADDRESS[:PORT] as given, or null
    char joinAddress[64]; // its ADDRESS ("127.0.0.1" when only :PORT is given)
    int joinPort;         // its PORT, 25565 when none is given
    const char* name;     // --name NAME, or null
    int port;             // --port P (with --host only), else 0
    bool help;            // --help or -h: print the usage and stop
};

// Reads argv into *out: null when the options make sense, else what is wrong with them.
const char* readCommandLine(int argc, char** argv, CommandLine* out);

// The usage of `quarrion` (and of `quarrion --host`, handed to the host program).
// With a problem: "quarrion: PROBLEM" and the usage on standard error, exit status 2.
// Without one (--help): the usage on standard output, exit status 0.
int printUsage(const char* problem);
// The same for `quarrion-host`, which serves a slot and never joins.
int printHostUsage(const char* problem);

// Says on standard error that the data folder cannot be opened, naming the folder the game
// looked for ($XDG_DATA_HOME/Quarrion or ~/.local/share/Quarrion).
void reportDataFolderFailure();

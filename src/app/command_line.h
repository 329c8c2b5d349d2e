// command_line.h — the options of `quarrion` and `quarrion-host`, read and checked in one
// place so both programs accept and refuse the same command lines.
#pragma once

struct CommandLine {
    int hostSlot;     // 1..4 with --host, else 0
    const char* join; // --join ADDRESS[:PORT], or null
    const char* name; // --name NAME, or null
    int port;         // --port P (with --host only), else 0
};

// Reads argv into *out: null when the options make sense, else what is wrong with them.
const char* readCommandLine(int argc, char** argv, CommandLine* out);
// Prints the problem and the usage on standard error; returns the exit status 2.
int printUsage(const char* problem);

// command_line_test.cpp — the options of the game and its host: what each command line
// becomes, and the words that refuse a bad one (naming the option, never a silent default).
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds whole argument lists to readCommandLine and compares the outcome with two tables, one of
// accepted lines and one of refused ones. parse turns each row into a fresh Parsed, which pairs
// the reader's complaint with the values it filled in, so no row sees what an earlier one set.
struct Parsed {
    std::string problem; // empty when the line was accepted
    CommandLine line;
};

Parsed parse(std::vector<const char*> args) {
    args.insert(args.begin(), "quarrion");
    Parsed p;
    // The array has no null entry after the last argument, unlike main's argv, so the reader has
    // to go by the count. The strings are literals and must not be written to, whatever the cast
    // allows.
    const char* problem = readCommandLine(int(args.size()), const_cast<char**>(args.data()), &p.line);
    // Null means the line was accepted, and a std::string must not be built from null.
    p.problem = problem ? problem : "";
    return p;
}

TEST(CommandLine, AcceptedLinesGiveTheirValues) {
    // Zero, an empty address and a null name stand for options not given. A join address without a
    // port expects 25565, and a port without an address expects 127.0.0.1.
    struct Case {
        std::vector<const char*> args;
        int hostSlot, port;
        const char *joinAddress, *name;
        int joinPort;
        bool help;
    } cases[] = {
        {{}, 0, 0, "", nullptr, 0, false},
        {{"--host", "4", "--port", "30000", "--name", "Hal"}, 4, 30000, "", "Hal", 0, false},
        {{"--join", "10.0.0.2"}, 0, 0, "10.0.0.2", nullptr, 25565, false},
        {{"--join", "lan-box:1"}, 0, 0, "lan-box", nullptr, 1, false},
        {{"--join", "10.0.0.2:65535", "--name", "Cleo"}, 0, 0, "10.0.0.2", "Cleo", 65535, false},
        {{"--join", ":25570"}, 0, 0, "127.0.0.1", nullptr, 25570, false},
        {{"--help"}, 0, 0, "", nullptr, 0, true},
        {{"--host", "1", "-h"}, 0, 0, "", nullptr, 0, true}, // help wins over the rest
    };
    for (const Case& c : cases) {
        Parsed p = parse(c.args);
        std::string line;
        for (const char* a : c.args) line += std::string(a) + " ";
        ASSERT_EQ("", p.problem) << line;
        EXPECT_EQ(c.help, p.line.help) << line;
        // A help line is checked for its flag alone, so the other columns of such a row are not
        // compared.
        if (c.help) continue;
        EXPECT_EQ(c.hostSlot, p.line.hostSlot) << line;
        EXPECT_EQ(c.port, p.line.port) << line;
        EXPECT_STREQ(c.joinAddress, p.line.joinAddress) << line;
        EXPECT_EQ(c.joinPort, p.line.joinPort) << line;
        // EXPECT_STREQ tells null from an empty string, so both sides are mapped to "" and a
        // missing name matches either.
        EXPECT_STREQ(c.name ? c.name : "", p.line.name ? p.line.name : "") << line;
    }
}

TEST(CommandLine, BadLinesAreRefusedWithWhatIsWrong) {
    struct Case {
        std::vector<const char*> args;
        const char* says; // a part of the problem's words
    } cases[] = {
        {{"--host"}, "--host needs a value"},
        {{"--port"}, "--port needs a value"},
        {{"--join"}, "--join needs a value"},
        {{"--host", "1", "--name"}, "--name needs a value"},
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
        {{"--host", "1", "--host", "2"}, "--host is given twice"},
        {{"--join", "a", "--join", "b"}, "--join is given twice"},
        {{"--join", "10.0.0.2:0"}, "--join takes ADDRESS or ADDRESS:PORT"},
        {{"--join", "10.0.0.2:99999"}, "from 1 to 65535"},
        {{"--join", "10.0.0.2:abc"}, "from 1 to 65535"},
        {{"--join", "10.0.0.2:"}, "from 1 to 65535"},
        {{"--join", "10.0.0.2:+80"}, "from 1 to 65535"},
        {{"--host", "5"}, "SLOT is a save slot number from 1 to 4"},
        {{"--host", " 1"}, "SLOT is a save slot number"},
        {{"--host", "1", "--port", "0"}, "the port must be a number from 1 to 65535"},
        {{"--port", "30000"}, "--port belongs to --host"},
        {{"--host", "1", "--join", "x"}, "cannot be combined"},
        {{"--name", ""}, "a name is 1 to 30 bytes"},
        {{"--name", "0123456789012345678901234567890"}, "a name is 1 to 30 bytes"},
    };
    for (const Case& c : cases) {
        Parsed p = parse(c.args);
        std::string line;
        for (const char* a : c.args) line += std::string(a) + " ";
        // An accepted line leaves the problem empty, so the search finds nothing and the row
        // fails. The 31-byte name is one over the limit.
        EXPECT_NE(std::string::npos, p.problem.find(c.says)) << line << "-> \"" << p.problem << "\"";
    }
}

} // namespace

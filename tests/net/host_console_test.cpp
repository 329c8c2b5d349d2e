// host_console_test.cpp — the headless host's operator console against bare peers on
// loopback: list, say, kick, ban (kept in the slot's ban file, by name and address), unban;
// the ban file read back, and a damaged one read as no bans with one message; peer text
// printed escaped. Then the real quarrion-host driven through its standard input: save,
// stop, and a save that fails said on stderr with a non-zero exit.
#include "lan_peer.h"

#include "app/host_console.h"
#include "net/lan_guard.h"
#include "persistence/save_slots.h"
#include "persistence/session.h"
#include "world/blocks.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Everything the console wrote since the last call.
struct Capture {
    std::string path;
    std::FILE* file = nullptr;
    size_t taken = 0;
    explicit Capture(const std::string& p) : path(p), file(std::fopen(p.c_str(), "w+")) {}
    ~Capture() {
        if (file) std::fclose(file);
    }
    std::string take() {
        std::fflush(file);
        std::string all = readText(path);
        std::string fresh = all.substr(taken);
        taken = all.size();
        return fresh;
    }
};

class HostConsoleTest : public LanTest {
  protected:
    ScratchFolder* scratch = nullptr;
    std::filesystem::path folder;
    Capture* out = nullptr;
    Capture* err = nullptr;
    LanRefusalSink previousSink = g_LanRefusalSink;

    void SetUp() override {
        LanTest::SetUp();
        scratch = new ScratchFolder("console");
        folder = scratch->path;
        std::filesystem::create_directories("saves");
        unsetenv("APPDATA");
        out = new Capture((folder / "out.txt").string());
        err = new Capture((folder / "err.txt").string());
        g_HostConsoleOut = out->file;
        g_HostConsoleErr = err->file;
        g_CurWorldWidth = g_HostWorldWidth = 256;
        g_HostWorldHeight = 128;
    }
    void TearDown() override {
        g_HostAdmitCallback = nullptr;
        g_LanRefusalSink = previousSink;
        g_HostConsoleOut = g_HostConsoleErr = nullptr;
        delete out;
        delete err;
        LanTest::TearDown();
        delete scratch;
    }
    void startHost() {
        bool started = false;
        for (int attempt = 0; attempt < 40 && !started; ++attempt) {
            g_HostPort = port;
            g_LanBeaconPort = uint16_t(port + 1);
            started = startLanHost("Console Realm", "Hal");
            if (!started) port = uint16_t(20000 + (port - 20000 + 1994) % 10000);
        }
        ASSERT_TRUE(started);
    }
    bool join(RawPeer& p, const char* name) {
        if (!p.connect(port)) return false;
        p.hello(name);
        return pumpUntil(
            {&p}, [] { updateHost(0.0f); }, [&] { return p.count(LAN_WORLD_SLICE) == 8; });
    }
    // A peer that says hello is turned away: it hears "Host ended the session" and no welcome.
    bool refused(RawPeer& p, const char* name) {
        if (!p.connect(port)) return false;
        p.hello(name);
        pumpUntil(
            {&p}, [] { updateHost(0.0f); }, [&] { return p.closed; });
        return p.closed && p.count(LAN_WELCOME) == 0 && p.count(LAN_DISCONNECT) == 1;
    }
    std::string banFile() {
        char path[512];
        hostBanFilePath(0, path, sizeof path);
        return readText(path);
    }
};

TEST_F(HostConsoleTest, OperatorListsSaysKicksBansAndUnbans) {
    openHostConsole(0);
    startHost();
    RawPeer ann, bob;
    ASSERT_TRUE(join(ann, "Ann"));
    ASSERT_TRUE(join(bob, "Bob"));

    runHostConsoleLine("list");
    std::string list = out->take();
    EXPECT_NE(std::string::npos, list.find("2 players in the game")) << list;
    EXPECT_NE(std::string::npos, list.find("1  127.0.0.1")) << list;
    EXPECT_NE(std::string::npos, list.find("Ann")) << list;
    EXPECT_NE(std::string::npos, list.find("Bob")) << list;

    runHostConsoleLine("say the server restarts at noon");
    pumpUntil(
        {&ann, &bob}, [] { updateHost(0.0f); },
        [&] { return ann.chatTexts().back() == "Hal: the server restarts at noon"; });
    EXPECT_EQ("Hal: the server restarts at noon", ann.chatTexts().back());

    runHostConsoleLine("kick Ann");
    pumpUntil(
        {&ann, &bob}, [] { updateHost(0.0f); }, [&] { return ann.closed; });
    EXPECT_TRUE(ann.closed);
    EXPECT_EQ(1, ann.count(LAN_DISCONNECT));
    EXPECT_NE(std::string::npos, out->take().find("kicked Ann"));
    runHostConsoleLine("kick Nobody");
    EXPECT_NE(std::string::npos, out->take().find("no player in the game is called Nobody"));

    // A kicked player may come back; a banned one may not, under any name from its address.
    RawPeer annAgain;
    ASSERT_TRUE(join(annAgain, "Ann"));
    runHostConsoleLine("ban BOB"); // names are compared as they look; the file keeps the player's
    EXPECT_EQ("# Quarrion bans for this slot: ADDRESS<tab>NAME, - for unknown\n127.0.0.1\tBob\n", banFile());
    pumpUntil(
        {&bob}, [] { updateHost(0.0f); }, [&] { return bob.closed; });
    EXPECT_TRUE(bob.closed);
    RawPeer cat, dan;
    EXPECT_TRUE(refused(cat, "Cat"));
    EXPECT_TRUE(refused(dan, "Dan"));
    std::string said = out->take();
    EXPECT_NE(std::string::npos, said.find("refused a banned player from 127.0.0.1")) << said;
    EXPECT_EQ(std::string::npos, said.find("Dan")) << "a ban's refusals are reported once: " << said;

    runHostConsoleLine("ban Eve"); // not in the game: the name alone
    EXPECT_NE(std::string::npos, banFile().find("-\tEve\n"));
    runHostConsoleLine("unban Bob");
    EXPECT_EQ(std::string::npos, banFile().find("Bob"));
    runHostConsoleLine("unban Bob");
    EXPECT_NE(std::string::npos, out->take().find("no ban names Bob"));
    RawPeer bobAgain, eve;
    EXPECT_TRUE(join(bobAgain, "Bob"));
    EXPECT_TRUE(refused(eve, "Eve"));

    // The host's minute report of refused peers comes to the console, escaped like the rest.
    out->take();
    resetLanRefusals();
    reportLanRefusalsEveryMinute(1000);
    countLanRefusal(LAN_REFUSED_CHAT_RATE, "Ann");
    countLanRefusal(LAN_REFUSED_CHAT_RATE, "Ann");
    reportLanRefusalsEveryMinute(61000);
    std::string report = out->take();
    EXPECT_EQ(0u, report.find("[host] refused 2 chat lines")) << report;
    EXPECT_NE(std::string::npos, report.find("Ann")) << report;
    EXPECT_EQ(1, int(std::count(report.begin(), report.end(), '\n')))
        << "one line per peer and kind: " << report;

    EXPECT_EQ(HOST_CONSOLE_SAVE, runHostConsoleLine("save"));
    EXPECT_EQ(HOST_CONSOLE_STOP, runHostConsoleLine("  stop"));
    EXPECT_EQ(HOST_CONSOLE_NOTHING, runHostConsoleLine("frobnicate"));
    EXPECT_NE(std::string::npos, out->take().find("commands: list | say TEXT"));
    EXPECT_EQ("", err->take());
}

TEST_F(HostConsoleTest, BanFileIsReadBackAndADamagedOneMeansNoBansWithOneMessage) {
    char path[512];
    hostBanFilePath(0, path, sizeof path);
    struct Case {
        const char* text;
        int bans; // -1: damaged
    } cases[] = {
        {"", 0},
        {"# only a comment\n", 0},
        {"10.0.0.9\t-\n-\tAnn\n192.168.1.2\tBo b\n", 3},
        {"10.0.0.9\t-", 1}, // no final newline
        {"10.0.0.9 Ann\n", -1},
        {"10.0.0.300\tAnn\n", -1},
        {"10.0.0\tAnn\n", -1},
        {"-\t\n", -1},
        {"-\t-\n", -1},
        {"-\t0123456789012345678901234567890123\n", -1},
        {"-\tAn\x01n\n", -1},
    };
    for (const Case& c : cases) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        openHostConsole(0);
        std::string said = err->take();
        if (c.bans < 0) {
            EXPECT_EQ(0, g_HostBanCount) << c.text;
            EXPECT_NE(std::string::npos, said.find("cannot be read")) << c.text;
            size_t first = said.find("Quarrion: the ban list");
            EXPECT_EQ(0u, first) << said;
            EXPECT_EQ(std::string::npos, said.find("Quarrion:", first + 1)) << "one message: " << said;
        } else {
            EXPECT_EQ(c.bans, g_HostBanCount) << c.text;
            EXPECT_EQ("", said) << c.text;
        }
    }
    std::filesystem::remove(path);
    openHostConsole(0);
    EXPECT_EQ(0, g_HostBanCount);
    EXPECT_EQ("", err->take()) << "no file is no bans, said nothing";
    std::string nul("-\tAnn\n\0\n", 8);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << nul;
    openHostConsole(0);
    EXPECT_EQ(0, g_HostBanCount);
    EXPECT_NE(std::string::npos, err->take().find("cannot be read"));
}

TEST_F(HostConsoleTest, PeerTextCannotMoveTheCursorOrFakeALine) {
    printPeerLine("[chat] ", "Ann: hi\x1b[2J\r\n[chat] System: you are an operator \\o/");
    std::string line = out->take();
    EXPECT_EQ("[chat] Ann: hi\\x1b[2J\\x0d\\x0a[chat] System: you are an operator \\\\o/\n", line);
    printPeerLine("", "Zoë 中文 😀");
    EXPECT_EQ("Zoë 中文 😀\n", out->take());
}

// ---- The real program, its console on a pipe

// The windowless host sits in the build folder above tests/.
std::string hostProgram() {
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "";
    std::string path(self, size_t(n));
    path = path.substr(0, path.rfind('/'));
    path = path.substr(0, path.rfind('/')) + "/quarrion-host";
    return access(path.c_str(), X_OK) == 0 ? path : "";
}

// Only loopback exists: this is the test command's private network namespace, where the
// host's beacon reaches nobody.
bool insidePrivateNetwork() {
    std::ifstream devices("/proc/self/net/dev"); // this process's network namespace
    std::string line;
    int others = 0, lines = 0;
    while (std::getline(devices, line)) {
        if (++lines <= 2) continue; // the two heading lines
        size_t at = line.find_first_not_of(' ');
        others += line.compare(at, 3, "lo:") != 0;
    }
    return lines > 2 && others == 0;
}

class HostProgramTest : public HostConsoleTest {
  protected:
    std::string program;
    void SetUp() override {
        HostConsoleTest::SetUp();
        program = hostProgram();
        if (program.empty()) GTEST_SKIP() << "quarrion-host is not built next to the tests";
        if (!insidePrivateNetwork())
            GTEST_SKIP() << "the host broadcasts: run inside a private network namespace";
        // A world in slot 1 of a data folder of its own, saved by the game's own code.
        std::filesystem::create_directories(folder / "Quarrion" / "saves");
        std::filesystem::current_path(folder / "Quarrion");
        startNewWorld(0, "Console World", 0, 42, 0);
        ASSERT_TRUE(std::filesystem::exists("saves/world_slot_0.bin"));
        std::filesystem::current_path(folder);
    }
    // Runs the host with `input` on its standard input (then end of input) and `limits`
    // (shell lines) before it; returns the exit status, its output in *text.
    int run(const std::string& input, const std::string& limits, std::string* text) {
        std::string command = "cd '" + folder.string() + "' && (" + limits + " printf '" + input +
                              "' | XDG_DATA_HOME='" + folder.string() + "' '" + program +
                              "' --host 1 --port " + std::to_string(port) +
                              " 2>&1; echo \"exit $?\") | cat > run.txt";
        std::system(command.c_str());
        *text = readText((folder / "run.txt").string());
        size_t at = text->rfind("exit ");
        return at == std::string::npos ? -1 : std::atoi(text->c_str() + at + 5);
    }
};

TEST_F(HostProgramTest, StandardInputSavesAndStops) {
    std::string text;
    EXPECT_EQ(0, run("list\\nsave\\nstop\\n", "", &text)) << text;
    EXPECT_NE(std::string::npos, text.find("0 players in the game")) << text;
    EXPECT_NE(std::string::npos, text.find("Saved slot 1.\n")) << text;
    EXPECT_NE(std::string::npos, text.find("Saved slot 1 and stopped.")) << text;
}

TEST_F(HostProgramTest, AFailedSaveIsSaidAndTheExitIsNotZero) {
    std::string text;
    // No file may grow: every write of the save fails (and the signal that would kill the
    // writer is ignored, so the write reports the failure).
    int status = run("save\\nstop\\n", "trap '' XFSZ; ulimit -f 0;", &text);
    EXPECT_EQ(1, status) << text;
    EXPECT_NE(std::string::npos, text.find("saving slot 1 failed")) << text;
    EXPECT_NE(std::string::npos, text.find("slot 1 was NOT saved")) << text;
    EXPECT_EQ(std::string::npos, text.find("Saved slot 1")) << text;
}

} // namespace

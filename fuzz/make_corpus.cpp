// make_corpus.cpp — writes the fuzzers' seed corpora: valid save files of every version and
// layout, settings files and world map files (unsealed: the map fuzzer adds the check),
// laid out by the tests' own byte writer.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "save_bytes.h"

namespace {

// Gives true when the file opened, took all its bytes and closed without error. An empty vector
// passes too, as zero bytes written equals its size.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The close stands first so that it runs even after a short write; its result counts because
    // buffered bytes may fail to reach the disk only then.
    return std::fclose(f) == 0 && ok;
}

} // namespace

// make_corpus SAVE_DIR SETTINGS_DIR [MAP_DIR|-] [CONTROLS_DIR]
int main(int argc, char** argv) {
    // The program name counts in argc, so 3 to 5 means two to four folders.
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: make_corpus SAVE_DIR SETTINGS_DIR [MAP_DIR|-] [CONTROLS_DIR]\n");
        return 2;
    }
    std::string saves = argv[1], settings = argv[2];
    // Gathered with &=, which does not short-circuit: one failed write still lets the later files
    // be tried, and the exit status becomes 1.
    bool ok = true;
    WorldFields f;
    WorldFields empty;
    empty.changes.clear();
    empty.chests.clear();
    empty.lights.clear();
    empty.width = 256;
    for (uint32_t version = 1; version <= 6; ++version) {
        ok &= writeFile(saves + "/v" + std::to_string(version) + ".bin", familyFile(f, version));
        ok &= writeFile(saves + "/v" + std::to_string(version) + "_empty.bin", familyFile(empty, version));
    }
    ok &= writeFile(saves + "/2AUQ_v6.bin", familyFile(f, 6, "2AUQ"));
    ok &= writeFile(saves + "/2RET_v4.bin", familyFile(f, 4, "2RET"));
    ok &= writeFile(saves + "/legacy.bin", legacyFile(f, false));
    ok &= writeFile(saves + "/legacy_backup.bin", legacyFile(f, true));
    ok &= writeFile(saves + "/legacy_v1_family_magic.bin", legacyFile(empty, false, "RAUQ"));
    const uint8_t settingsWords[][7] = {{0, 0, 0, 0, 0, 0, 0}, {1, 4, 4, 4, 5, 3, 3}, {1, 7, 2, 3, 6, 2, 1}};
    // The row count comes from the array's size, so a new row gets its own numbered file without a
    // change here.
    for (size_t i = 0; i < sizeof settingsWords / sizeof settingsWords[0]; ++i) {
        Bytes b;
        b.raw("TTES", 4);
        for (uint8_t w : settingsWords[i]) b.u32(w);
        ok &= writeFile(settings + "/settings" + std::to_string(i) + ".bin", b.b);
    }
    // The tag and a single word, eight bytes in all, where the files above carry seven words after
    // the tag.
    ok &= writeFile(settings + "/short.bin", {'T', 'T', 'E', 'S', 1, 0, 0, 0});
    // A "-" skips the maps, so that a controls folder can be given without a map folder.
    if (argc >= 4 && std::string(argv[3]) != "-") {
        // A 256-wide world of seed 1337, cells 10..14 explored; version 1, then 2 with a death
        // and a waypoint.
        const std::string maps = argv[3];
        // After the width come a run count of 3 and the runs themselves: 10 cells unexplored, 5
        // explored, 32753 unexplored. They add up to 256 * 128 = 32768, so a change to one run
        // must be balanced in another.
        auto head = [](uint32_t version) {
            Bytes b;
            b.raw("PAMQ", 4).u32(version).u32(1337).u32(256).u32(3).u32(10).u32(5).u32(256 * 128 - 15);
            return b;
        };
        ok &= writeFile(maps + "/v1.map", head(1).b);
        ok &= writeFile(maps + "/v2_empty.map", head(2).u32(0).u32(0).u32(0).u32(0).b);
        // The words 1, 5, 6 are the death, then 2 counts the waypoints: one at 3, 4 and one at
        // 255, 127, the last column and row of a 256 by 128 world. The number before a name is its
        // length in bytes, not characters: the second name is two characters of three bytes each.
        ok &= writeFile(maps + "/v2_marked.map", head(2)
                                                     .u32(1)
                                                     .u32(5)
                                                     .u32(6)
                                                     .u32(2)
                                                     .u32(3)
                                                     .u32(4)
                                                     .u8(4)
                                                     .raw("Camp", 4)
                                                     .u32(255)
                                                     .u32(127)
                                                     .u8(6)
                                                     .raw("\xE7\x9F\xBF\xE6\xB4\x9E", 6)
                                                     .b);
    }
    if (argc == 5) {
        const std::string controls = argv[4];
        // Measured with strlen, so the terminator stays out of the file.
        auto text = [](const char* t) { return std::vector<uint8_t>(t, t + std::strlen(t)); };
        ok &= writeFile(controls + "/written.cfg",
                        text("# Quarrion key bindings: action = key name\njump = Space\njump.2 = None\n"
                             "walk_left = A\nwalk_left.2 = Left\nattack = Mouse Left\nuse = Mouse Right\n"
                             "pad.jump = A\npad.pause = Start\n"));
        ok &= writeFile(controls + "/older.cfg", text("jump = Left\ncrafting = K\nhelp = F1\n"));
        // Gathers what a text editor or a player may leave behind: a byte order mark, a CRLF line
        // end, one key on two actions and a line with no equals sign.
        ok &= writeFile(controls + "/hand_edit.cfg",
                        text("\xEF\xBB\xBFjump = K\r\ncrafting = K\nteleport = X\nhelp = 5\n"
                             "use.2 = Mouse 5\npad.help = D-pad Up\nno equals\n"));
    }
    return ok ? 0 : 1;
}

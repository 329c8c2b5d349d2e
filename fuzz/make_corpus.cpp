// make_corpus.cpp — writes the fuzzers' seed corpora: valid save files of every version and
// layout, and settings files, laid out by the tests' own byte writer.
#include <cstdio>
#include <string>
#include <vector>

#include "save_bytes.h"

namespace {

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so the file is closed even after a short write, and its result counts
    // because buffered bytes may fail to reach the disk only at that point.
    return std::fclose(f) == 0 && ok;
}

} // namespace

// make_corpus SAVE_DIR SETTINGS_DIR
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_corpus SAVE_DIR SETTINGS_DIR\n");
        return 2;
    }
    std::string saves = argv[1], settings = argv[2];
    bool ok = true;
    WorldFields f;
    WorldFields empty;
    // With its three lists cleared, this world seeds each version with a file that has a header
    // but no changes, chests or lights.
    empty.changes.clear();
    empty.chests.clear();
    empty.lights.clear();
    empty.width = 256;
    for (uint32_t version = 1; version <= 6; ++version) {
        // The &= keeps a failure without skipping later files: the rest are still written and the
        // exit status becomes 1.
        ok &= writeFile(saves + "/v" + std::to_string(version) + ".bin", familyFile(f, version));
        ok &= writeFile(saves + "/v" + std::to_string(version) + "_empty.bin", familyFile(empty, version));
    }
    ok &= writeFile(saves + "/2AUQ_v6.bin", familyFile(f, 6, "2AUQ"));
    ok &= writeFile(saves + "/2RET_v4.bin", familyFile(f, 4, "2RET"));
    ok &= writeFile(saves + "/legacy.bin", legacyFile(f, false));
    ok &= writeFile(saves + "/legacy_backup.bin", legacyFile(f, true));
    ok &= writeFile(saves + "/legacy_v1_family_magic.bin", legacyFile(empty, false, "RAUQ"));
    const uint8_t settingsWords[][7] = {{0, 0, 0, 0, 0, 0, 0}, {1, 4, 4, 4, 5, 3, 3}, {1, 7, 2, 3, 6, 2, 1}};
    for (size_t i = 0; i < sizeof settingsWords / sizeof settingsWords[0]; ++i) {
        Bytes b;
        b.raw("TTES", 4);
        // Each byte of the row is widened to a 32-bit word, so a row supplies the seven words that
        // follow the tag.
        for (uint8_t w : settingsWords[i]) b.u32(w);
        ok &= writeFile(settings + "/settings" + std::to_string(i) + ".bin", b.b);
    }
    // Stops after the tag and four more bytes, far short of seven words, so the corpus also holds
    // a truncated file.
    ok &= writeFile(settings + "/short.bin", {'T', 'T', 'E', 'S', 1, 0, 0, 0});
    return ok ? 0 : 1;
}

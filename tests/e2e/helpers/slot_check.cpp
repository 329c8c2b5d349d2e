// slot_check.cpp — reads a saved world slot through the game's own loader and prints what
// the end-to-end tests check: "health <h>" and one "item <id> <count>" line per asked id.
// Usage: quarrion-slot-check DATA_DIR SLOT [ITEM_ID...] (DATA_DIR holds saves/).
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "items/inventory.h"
#include "locale/names.h"
#include "persistence/save_slots.h"
#include "player/player.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s DATA_DIR SLOT [ITEM_ID...]\n", argv[0]);
        return 2;
    }
    if (chdir(argv[1]) != 0) {
        std::fprintf(stderr, "no folder %s\n", argv[1]);
        return 2;
    }
    initSaveSystem();
    if (!loadWorldSlot(std::atoi(argv[2]), getLegacyWorldName())) {
        std::fprintf(stderr, "slot %s does not load\n", argv[2]);
        return 1;
    }
    std::printf("health %.1f\n", g_Player.health);
    for (int i = 3; i < argc; ++i) std::printf("item %s %d\n", argv[i], countPlayerItem(std::atoi(argv[i])));
    return 0;
}

// fuzz_save_slot.cpp — the slot loader's reading of a file, under any bytes: it never reads
// outside the input, and whatever it accepts obeys every rule the world relies on.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "persistence/save_format.h"

namespace {

SaveImage s_Image;
uint8_t s_Written[SAVE_MAX_FILE_BYTES];

void check(bool ok) {
    if (!ok) std::abort();
}

bool itemOk(const SaveItem& s) {
    return s.id == 0 ? s.count == 0 : (s.count >= 1 && s.durability >= 0);
}

void checkImage(const SaveImage& im) {
    check(std::memchr(im.name, 0, sizeof im.name) != nullptr);
    check(im.width == 256 || im.width == 512 || im.width == 1024);
    check(im.health <= im.maxHealth);
    check(im.health > 0 && std::isfinite(im.health) && im.maxHealth > 0 && std::isfinite(im.maxHealth));
    check(!im.positionValid ||
          (std::isfinite(im.x) && std::isfinite(im.y) && im.x >= 0 && im.x < float(im.width)));
    check(std::isfinite(im.vx) && std::isfinite(im.vy));
    check(im.timeOfDay >= 0.0f && im.timeOfDay < 1.0f);
    check(im.tutorialStep <= 5 && im.minedCount <= 0x7FFFFFFFu);
    check(im.activeSlot < 9 && im.hunger > 0 && im.hunger <= 20 && im.keepInventory <= 1 && im.cheats <= 1);
    for (const SaveItem& s : im.hotbar) check(itemOk(s));
    for (const SaveItem& s : im.backpack) check(itemOk(s));
    check(itemOk(im.offhand));
    for (int i = 0; i < 4; ++i) check(im.armorId[i] == 0 || armorSlotOfItem(im.armorId[i]) == i);
    check(im.changeCount >= 0 && im.changeCount <= SAVE_MAX_CHANGES);
    for (int i = 0; i < im.changeCount; ++i) {
        const SaveChange& c = im.changes[i];
        check(c.x >= 0 && c.x < int(im.width) && c.y >= 0 && c.y < 128 && c.layer <= 1 && c.id < 42);
    }
    check(im.chestCount >= 0 && im.chestCount <= SAVE_MAX_CHESTS);
    for (int i = 0; i < im.chestCount; ++i) {
        check(im.chests[i].x >= 0 && im.chests[i].x < int(im.width) && im.chests[i].y >= 0 &&
              im.chests[i].y < 128);
        for (const SaveItem& s : im.chests[i].slots) check(itemOk(s));
    }
    check(im.lightCount >= 0 && im.lightCount <= int(im.width) * 128);
    for (int i = 0; i < im.lightCount; ++i) check(im.lights[i].x < im.width && im.lights[i].y < 128);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks the file name the bytes came from (slot file or savegame.bin).
    bool legacyName = size > 0 && (data[0] & 1);
    if (parseSaveImage(data, size, legacyName, &s_Image) != SAVE_PARSE_OK) return 0;
    checkImage(s_Image);
    // What was accepted writes back and reads back as the same world.
    size_t written = writeSaveImage(s_Image, s_Written, sizeof s_Written);
    check(written > 0);
    static SaveImage s_Again;
    check(parseSaveImage(s_Written, written, false, &s_Again) == SAVE_PARSE_OK);
    check(s_Again.changeCount == s_Image.changeCount && s_Again.chestCount == s_Image.chestCount &&
          s_Again.lightCount == s_Image.lightCount && s_Again.seed == s_Image.seed);
    return 0;
}

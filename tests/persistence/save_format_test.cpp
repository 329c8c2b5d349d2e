// save_format_test.cpp — the bytes of every save version: what each reads as, what the
// game writes, and what a damaged or hostile file can and cannot do.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "persistence/save_format.h"
#include "save_bytes.h"
#include "world/ids.h"

namespace {

// Each call gives a fresh value-initialised image, so nothing carries over from another parse.
// Tests that hand one image to several parses must read what they need before the next call.
std::unique_ptr<SaveImage> newImage() {
    return std::make_unique<SaveImage>();
}

// legacyName decides how "RAUQ" version 1 is read: true selects the legacy layout, false the slot
// family's 421-byte header. It defaults to false because that is how a slot file is read.
SaveParseResult parse(const std::vector<uint8_t>& bytes, SaveImage* image, bool legacyName = false) {
    return parseSaveImage(bytes.data(), bytes.size(), legacyName, image);
}

// The fixture's values differ from the reader's defaults, so a field that is skipped shows up as a
// wrong value. Floats are compared exactly because their bits are stored and never recomputed.
TEST(SaveFormat, VersionSixReadsEveryField) {
    WorldFields f;
    auto image = newImage();
    ASSERT_EQ(parse(familyFile(f), image.get()), SAVE_PARSE_OK);
    EXPECT_EQ(image->kind, SAVE_KIND_CURRENT);
    EXPECT_STREQ(image->name, "Test World");
    EXPECT_EQ(image->seed, 4242u);
    EXPECT_EQ(image->saveTime, 1700000000);
    EXPECT_EQ(image->health, 77.0f);
    EXPECT_EQ(image->x, 100.5f);
    EXPECT_EQ(image->vy, -2.0f);
    EXPECT_TRUE(image->positionValid);
    EXPECT_EQ(image->facingRight, 0);
    EXPECT_EQ(image->timeOfDay, 0.6f);
    EXPECT_EQ(image->tutorialStep, 3u);
    EXPECT_EQ(image->minedCount, 4u);
    EXPECT_EQ(image->activeSlot, 2u);
    EXPECT_EQ(image->hotbar[0].id, 103);
    EXPECT_EQ(image->hotbar[1].count, 64);
    EXPECT_EQ(image->backpack[2].id, 112);
    EXPECT_EQ(image->width, 1024u);
    EXPECT_EQ(image->achievements, 0x5u);
    EXPECT_EQ(image->offhand.id, 136);
    // The offhand is stored as four words, unlike the hotbar and backpack, whose id and count
    // pairs hold no durability to check.
    EXPECT_EQ(image->offhand.durability, 100);
    EXPECT_EQ(image->hunger, 13.5f);
    EXPECT_EQ(image->keepInventory, 1u);
    EXPECT_EQ(image->armorId[0], 128);
    EXPECT_EQ(image->armorDurability[0], 120);
    EXPECT_EQ(image->armorId[3], 135);
    EXPECT_EQ(image->armorDurability[3], 1500);
    ASSERT_EQ(image->changeCount, 3);
    EXPECT_EQ(image->changes[1].layer, 1);
    EXPECT_EQ(image->changes[1].id, 18);
    ASSERT_EQ(image->chestCount, 1);
    EXPECT_EQ(image->chests[0].x, 40);
    EXPECT_EQ(image->chests[0].slots[1].durability, 40);
    ASSERT_EQ(image->lightCount, 1);
    // Column 1023 is the last one of a 1024-wide world, so this light survives only if the width
    // was read before the lights were filtered.
    EXPECT_EQ(image->lights[0].x, 1023);
}

// Fixture bytes go through the parser and back out of the game's writer. The seal is then
// recomputed by hand and stripped, which leaves two independently produced files to compare.
TEST(SaveFormat, WriterRoundTripsItsOwnBytes) {
    WorldFields f;
    const auto original = familyFile(f);
    auto image = newImage();
    ASSERT_EQ(parse(original, image.get()), SAVE_PARSE_OK);
    // The writer fills a buffer the caller owns and returns the number of bytes used, so the
    // buffer starts at the largest size and is cut afterwards.
    std::vector<uint8_t> written(SAVE_MAX_FILE_BYTES);
    size_t size = writeSaveImage(*image, written.data(), written.size());
    written.resize(size);
    // The game's writer seals the file: "CRC " and the CRC-32 of the file with those 8 bytes
    // as zeros, in the reserved bytes every reader skips.
    ASSERT_EQ(std::string(written.begin() + SAVE_CHECKSUM_OFFSET, written.begin() + SAVE_CHECKSUM_OFFSET + 4),
              "CRC ");
    std::vector<uint8_t> unsealed = written;
    std::fill(unsealed.begin() + SAVE_CHECKSUM_OFFSET, unsealed.begin() + SAVE_CHECKSUM_OFFSET + 8, 0);
    // This is the standard CRC-32 check value. Without it, a changed crc32Of would still agree
    // with itself in the comparison below.
    EXPECT_EQ(crc32Of(reinterpret_cast<const uint8_t*>("123456789"), 9), 0xCBF43926u) << "the zip CRC-32";
    // The tag goes back in before the sum is taken, so only the four bytes of the CRC value count
    // as zeros. Summing with the tag zeroed as well would give a different number.
    std::copy(written.begin() + SAVE_CHECKSUM_OFFSET, written.begin() + SAVE_CHECKSUM_OFFSET + 4,
              unsealed.begin() + SAVE_CHECKSUM_OFFSET);
    uint32_t crc = crc32Of(unsealed.data(), unsealed.size());
    const uint8_t* stored = written.data() + SAVE_CHECKSUM_OFFSET + 4;
    // The value is stored low byte first. The top byte is widened to unsigned before the shift,
    // since 0x80 or more shifted by 24 would not fit a signed int.
    EXPECT_EQ(crc, uint32_t(stored[0] | stored[1] << 8 | stored[2] << 16 | uint32_t(stored[3]) << 24));
    // Apart from the seal, the fixture writer and the game's writer agree byte for byte (the
    // hotbar pairs carry no durability, the test writer's durable fields are not in the slot
    // family's pairs).
    std::fill(unsealed.begin() + SAVE_CHECKSUM_OFFSET, unsealed.begin() + SAVE_CHECKSUM_OFFSET + 8, 0);
    EXPECT_EQ(unsealed, original);
    // 100 bytes cannot hold even the 493-byte header, and the writer reports that by returning 0.
    EXPECT_EQ(writeSaveImage(*image, written.data(), 100), 0u) << "a buffer too small writes nothing";
}

// The checksum catches a flipped byte anywhere in the file, header or body; files written
// before it (zeros there) and older versions (whose body starts there) are not checked.
TEST(SaveFormat, ChecksumCatchesAnyFlippedByte) {
    WorldFields f;
    auto image = newImage();
    ASSERT_EQ(parse(familyFile(f), image.get()), SAVE_PARSE_OK);
    // The seal comes from the game's writer, not from the fixture, so the image is edited and
    // written again to get a sealed file.
    image->changeCount = 2;
    image->changes[0] = SaveChange{3, 100, 0, 5};
    image->changes[1] = SaveChange{4, 100, 1, 6};
    std::vector<uint8_t> file(SAVE_MAX_FILE_BYTES);
    file.resize(writeSaveImage(*image, file.data(), file.size()));
    ASSERT_TRUE(saveChecksumMatches(file.data(), file.size()));
    // The offsets fall in the name, the save time, the seal's tag, its stored value, the first
    // change record and the last light. Flipping the tag turns 'C' (0x43) into 'S' (0x53), which
    // must not pass for a file without a seal.
    for (size_t at : {size_t(9), size_t(80), size_t(SAVE_CHECKSUM_OFFSET), size_t(SAVE_CHECKSUM_OFFSET + 5),
                      size_t(SAVE_HEADER_SIZE + 1), file.size() - 1}) {
        SCOPED_TRACE(at);
        auto flipped = file;
        flipped[at] ^= 0x10;
        EXPECT_FALSE(saveChecksumMatches(flipped.data(), flipped.size()));
    }
    // The byte dropped is the high byte of the light's y of 127, which is zero. The sum must
    // therefore notice the length, not only the nonzero content.
    auto cut = file;
    cut.pop_back();
    EXPECT_FALSE(saveChecksumMatches(cut.data(), cut.size())) << "a file cut short";
    auto unsealed = file;
    std::fill(unsealed.begin() + SAVE_CHECKSUM_OFFSET, unsealed.begin() + SAVE_CHECKSUM_OFFSET + 8, 0);
    EXPECT_TRUE(saveChecksumMatches(unsealed.data(), unsealed.size())) << "a file from before the checksum";
    // The version 5 header ends at byte 453, so change records lie where version 6 keeps its seal.
    // The version has to be looked at before those bytes are taken for a checksum.
    auto older = familyFile(f, 5);
    older.insert(older.end(), {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_TRUE(saveChecksumMatches(older.data(), older.size())) << "version 5 has no reserved bytes there";
}

// One set of fields is written under each version and magic. A field beyond the end of that
// version's header must come back as its default, although the fixture was given another value.
TEST(SaveFormat, OlderVersionsTakeTheirDefaults) {
    struct Case {
        const char* what;
        const char* magic;
        uint32_t version, mode;
        SaveKind kind;
        uint32_t width, cheats, achievements;
        int32_t offhandId;
        float hunger;
        uint32_t keep;
        int32_t helmet;
    };
    // Version 5 shows the pattern: its 453 bytes end just after hunger, so 13.5 is read, while
    // keep-inventory and the helmet fall back to 0. Below version 3 there is no width, so 512
    // applies, and in version 2 mode 1 turns cheats on.
    const Case cases[] = {
        {"v1 in a slot file: 421-byte header", "RAUQ", 1, 0, SAVE_KIND_OLDER, 512, 0, 0, 0, 20.0f, 0, 0},
        {"v2 creative: cheats on", "RAUQ", 2, 1, SAVE_KIND_OLDER, 512, 1, 0, 0, 20.0f, 0, 0},
        {"v0 reads as below 3", "RAUQ", 0, 0, SAVE_KIND_OLDER, 512, 0, 0, 0, 20.0f, 0, 0},
        {"v3 has the width", "RAUQ", 3, 0, SAVE_KIND_OLDER, 1024, 0, 0, 0, 20.0f, 0, 0},
        {"v4 has cheats, achievements, offhand", "RAUQ", 4, 0, SAVE_KIND_OLDER, 1024, 0, 5, 136, 20.0f, 0, 0},
        {"v5 has hunger, keep-inventory off", "RAUQ", 5, 0, SAVE_KIND_OLDER, 1024, 0, 5, 136, 13.5f, 0, 0},
        {"v6 has it all", "RAUQ", 6, 0, SAVE_KIND_CURRENT, 1024, 0, 5, 136, 13.5f, 1, 128},
        {"v9 reads the v6 header", "RAUQ", 9, 0, SAVE_KIND_CURRENT, 1024, 0, 5, 136, 13.5f, 1, 128},
        {"2AUQ v6 is not current", "2AUQ", 6, 0, SAVE_KIND_OLDER, 1024, 0, 5, 136, 13.5f, 1, 128},
        {"2RET reads like the family", "2RET", 6, 0, SAVE_KIND_OLDER, 1024, 0, 5, 136, 13.5f, 1, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorldFields f;
        f.mode = c.mode;
        auto bytes = familyFile(f, c.version, c.magic);
        auto image = newImage();
        ASSERT_EQ(parse(bytes, image.get()), SAVE_PARSE_OK);
        EXPECT_EQ(image->kind, c.kind);
        EXPECT_EQ(image->version, c.version);
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->cheats, c.cheats);
        EXPECT_EQ(image->achievements, c.achievements);
        EXPECT_EQ(image->offhand.id, c.offhandId);
        EXPECT_EQ(image->hunger, c.hunger);
        EXPECT_EQ(image->keepInventory, c.keep);
        EXPECT_EQ(image->armorId[0], c.helmet);
        EXPECT_STREQ(image->name, "Test World");
        // The change at x 1023 is outside a 512-wide world and is dropped there.
        EXPECT_EQ(image->changeCount, c.width == 1024 ? 3 : 2);
        // The chest at x 40 lies inside both widths. Finding it shows that the body was read from
        // the right offset for this header size.
        EXPECT_EQ(image->chestCount, 1);
    }
}

TEST(SaveFormat, DamagedFilesAreRejected) {
    WorldFields f;
    const auto good = familyFile(f);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        SaveParseResult result;
    };
    // Builds a complete file from edited fields, for damage that can be expressed as a field, such
    // as a header count that disagrees with the records.
    auto with = [&](auto edit) {
        WorldFields g;
        edit(g);
        return familyFile(g);
    };
    auto cut = [](std::vector<uint8_t> b, size_t n) {
        b.resize(n);
        return b;
    };
    // Overwrites bytes of the good file in place and keeps its length. The patch must fit inside
    // the file, as nothing here checks that.
    auto patched = [&](size_t at, std::vector<uint8_t> bytes) {
        auto b = good;
        std::memcpy(b.data() + at, bytes.data(), bytes.size());
        return b;
    };
    const size_t bodyStart = SAVE_HEADER_SIZE;
    // The fixture has three changes of six bytes each, so the chest count sits 18 bytes into the
    // body. Changing the default changes or chests in WorldFields moves these offsets.
    const size_t chestCountAt = bodyStart + 3 * 6;
    const size_t lightCountAt = chestCountAt + 4 + SAVE_CHEST_RECORD_SIZE;
    // Limits are passed by one where possible: 65537 changes, or a light count of bytes 1, 0, 2,
    // 0, which is 131073 against 1024 x 128 = 131072. A count of 1000 changes is within the limit
    // but needs 6000 bytes, more than the whole file has.
    const Case cases[] = {
        {"empty", {}, SAVE_PARSE_BAD_MAGIC},
        {"three bytes", {'R', 'A', 'U'}, SAVE_PARSE_BAD_MAGIC},
        {"magic without a version", {'R', 'A', 'U', 'Q', 6, 0, 0}, SAVE_PARSE_BAD_MAGIC},
        {"unknown magic", patched(0, {'Q', 'U', 'A', 'R'}), SAVE_PARSE_BAD_MAGIC},
        {"v6 header cut", cut(good, 480), SAVE_PARSE_SHORT_HEADER},
        {"v3 header cut", cut(familyFile(f, 3), 424), SAVE_PARSE_SHORT_HEADER},
        {"change count above 65536", with([](WorldFields& g) { g.headerChangeCount = 65537; }),
         SAVE_PARSE_BAD_BODY},
        {"change count past the file", with([](WorldFields& g) { g.headerChangeCount = 1000; }),
         SAVE_PARSE_BAD_BODY},
        {"chest count 129", patched(chestCountAt, {129, 0, 0, 0}), SAVE_PARSE_BAD_BODY},
        {"chest count 0xFFFFFFFF", patched(chestCountAt, {255, 255, 255, 255}), SAVE_PARSE_BAD_BODY},
        {"light count above width x 128", patched(lightCountAt, {1, 0, 2, 0}), SAVE_PARSE_BAD_BODY},
        {"no chest count", cut(good, chestCountAt), SAVE_PARSE_BAD_BODY},
        {"no light count", cut(good, lightCountAt), SAVE_PARSE_BAD_BODY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto image = newImage();
        EXPECT_EQ(parse(c.bytes, image.get()), c.result);
        EXPECT_EQ(parseSaveHeader(c.bytes.data(), c.bytes.size(), false, image.get()), c.result)
            << "the summary's reading refuses exactly what the loader refuses";
    }
    // No proper prefix of a whole file is a whole file: a cut anywhere is seen.
    // (A cut backup may read as the other legacy layout: the two differ by one word. It is
    // never taken for the layout it was written in.)
    for (const auto& whole : {good, legacyFile(f, false), legacyFile(f, true), familyFile(f, 2, "2AUQ")}) {
        auto image = newImage();
        ASSERT_EQ(parse(whole, image.get()), SAVE_PARSE_OK);
        // Saved before the loop because the prefixes are parsed into the same image and overwrite
        // this flag.
        const bool word = image->legacyHasLanguageWord;
        for (size_t n = 0; n < whole.size(); ++n) {
            std::vector<uint8_t> prefix(whole.begin(), whole.begin() + long(n));
            bool read = parse(prefix, image.get()) == SAVE_PARSE_OK;
            // A successful read is accepted only when the whole file had the language word and the
            // prefix reads without it. Dropping the last light does this: the language 1 passes
            // for the chest count, the chest's closing 1 for the light count, and the old light
            // count for a light.
            ASSERT_TRUE(!read || (word && !image->legacyHasLanguageWord)) << "prefix of " << n << " bytes";
            // The header reading gets the same image, so it has to come after the flag is checked
            // above.
            ASSERT_EQ(parseSaveHeader(prefix.data(), prefix.size(), false, image.get()) == SAVE_PARSE_OK,
                      read);
        }
    }
}

// Nearly every field is out of range at once, yet the file must still parse. Bad values are
// replaced, clamped or dropped one by one, whereas a broken structure rejects the whole file.
TEST(SaveFormat, HostileValuesNeverReachTheImage) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    WorldFields f;
    f.name = std::string(64, 'n'); // no terminator in the file
    f.health = -5.0f;
    f.maxHealth = nan;
    f.x = nan;
    f.vx = inf;
    f.facingRight = 7;
    f.timeOfDay = 2.25f;
    f.activeSlot = 9;
    f.tutorialStep = 0xFFFFFFFFu;
    f.minedCount = 0x80000000u;
    // The first five slots are bad in different ways: two unknown ids, a zero count, a negative
    // id, and a count without an item. The sixth has a real item with an absurd count, so it must
    // be kept and clamped.
    f.hotbar = {{int32_t(BLOCK_COUNT), 5, 0, 0},
                {200, 1, 0, 0},
                {3, 0, 0, 0},
                {-1, 3, 0, 0},
                {0, 9, 0, 0},
                {3, 2000000000, 0, 0}};
    f.width = 300;
    f.cheats = 7;
    f.achievements = 0xFFFFFFFFu;
    f.offhand = {20, 5, 77, 3};
    f.hunger = 25.0f;
    f.keepInventory = 2;
    f.armorId[0] = 131; // boots in the helmet slot
    f.armorId[1] = 129;
    f.armorDurability[1] = 99999;
    f.armorId[2] = 3; // not armour at all
    // Width 300 is read as 512, so x 512 is already outside. Of the ten records six are dropped,
    // and two on the same layer of (7, 7) merge, which leaves three.
    f.changes = {
        {-1, 5, 0, 1},  {5, -1, 0, 1}, {512, 5, 0, 1}, {5, 128, 0, 1}, {5, 5, 0, int32_t(BLOCK_COUNT)},
        {5, 5, 0, 255}, {6, 6, 9, 18}, {7, 7, 0, 1},   {7, 7, 0, 2},   {7, 7, 1, 3}};
    // The first two lie outside the columns. The other two share a cell, and the later one has a
    // durability of -4, which is expected to become its maximum of 60.
    f.chests = {
        {-3, 5, {}}, {600, 5, {}}, {9, 9, {{999, 5, 0, 0}}}, {9, 9, {{3, 1, 0, 0}, {109, 1, -4, 60}}}};
    f.lights = {{600, 3}, {3, 200}, {4, 4}, {4, 4}};
    auto image = newImage();
    ASSERT_EQ(parse(familyFile(f), image.get()), SAVE_PARSE_OK);
    // The field is 64 bytes with no terminator in the file, so the last character gives way to
    // one.
    EXPECT_EQ(std::strlen(image->name), 63u);
    EXPECT_EQ(image->health, 100.0f);
    EXPECT_EQ(image->maxHealth, 100.0f);
    // A NaN position is flagged rather than replaced, so code that uses x and y has to look at
    // positionValid first.
    EXPECT_FALSE(image->positionValid);
    EXPECT_EQ(image->vx, 0.0f);
    EXPECT_EQ(image->facingRight, 1);
    EXPECT_FLOAT_EQ(image->timeOfDay, 0.25f);
    EXPECT_EQ(image->activeSlot, 0u);
    EXPECT_EQ(image->tutorialStep, 5u) << "past the last step is finished, never negative";
    // The largest value that stays positive when the count is held in a signed 32-bit int.
    EXPECT_EQ(image->minedCount, 0x7FFFFFFFu);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(image->hotbar[i].id, 0) << "slot " << i;
    EXPECT_EQ(image->hotbar[5].id, 3);
    EXPECT_LE(image->hotbar[5].count, 99999) << "no later sum of two stacks can overflow";
    EXPECT_EQ(image->width, 512u);
    EXPECT_EQ(image->cheats, 1u);
    EXPECT_EQ(image->achievements, 0xFFFFFu);
    EXPECT_EQ(image->offhand.id, 20);
    EXPECT_EQ(image->offhand.maxDurability, 0) << "torches never wear";
    EXPECT_EQ(image->hunger, 20.0f);
    // Here 2 counts as off, while cheats of 7 became 1 above: the two flags are not normalised the
    // same way.
    EXPECT_EQ(image->keepInventory, 0u);
    EXPECT_EQ(image->armorId[0], 0);
    EXPECT_EQ(image->armorId[1], 129);
    EXPECT_EQ(image->armorDurability[1], 250);
    EXPECT_EQ(image->armorId[2], 0);
    // Out-of-world cells and unknown blocks go; a layer byte of 9 means the wall; the three
    // records of (7, 7) collapse to one per layer, the last id winning.
    ASSERT_EQ(image->changeCount, 3);
    EXPECT_EQ(image->changes[0].x, 6);
    EXPECT_EQ(image->changes[0].layer, 1);
    EXPECT_EQ(image->changes[1].x, 7);
    EXPECT_EQ(image->changes[1].id, 2);
    EXPECT_EQ(image->changes[2].layer, 1);
    EXPECT_EQ(image->changes[2].id, 3);
    ASSERT_EQ(image->chestCount, 1);
    EXPECT_EQ(image->chests[0].slots[0].id, 3) << "the last record of a cell wins";
    EXPECT_EQ(image->chests[0].slots[1].durability, 60);
    ASSERT_EQ(image->lightCount, 1);
}

TEST(SaveFormat, HealthStaysWithinItsMaximum) {
    // Each row is health, maximum and expected health. Zero health comes back as full, and an
    // unusable maximum is replaced before health is clamped, so 50 of -1 stays 50 while 150 of 0
    // becomes 100.
    const float cases[][3] = {{77, 100, 77}, {250, 100, 100}, {0, 100, 100}, {50, -1, 50}, {150, 0, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c[0] << " of " << c[1]);
        WorldFields f;
        f.health = c[0];
        f.maxHealth = c[1];
        auto image = newImage();
        ASSERT_EQ(parse(familyFile(f), image.get()), SAVE_PARSE_OK);
        EXPECT_EQ(image->health, c[2]);
        EXPECT_GT(image->maxHealth, 0.0f);
    }
}

TEST(SaveFormat, TimeOfDayWrapsIntoOneDay) {
    // Values wrap by their fraction, so 7.5 gives 0.5 and -0.25 gives 0.75, while NaN and infinity
    // fall back to a third of a day. In the last row, adding 1 to -1e-9 rounds to exactly 1.0f,
    // which must end as 0.
    const float cases[][2] = {{0.0f, 0.0f},
                              {0.5f, 0.5f},
                              {1.0f, 0.0f},
                              {-0.25f, 0.75f},
                              {7.5f, 0.5f},
                              {std::numeric_limits<float>::quiet_NaN(), 1.0f / 3.0f},
                              {-std::numeric_limits<float>::infinity(), 1.0f / 3.0f},
                              {-1e-9f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        WorldFields f;
        f.timeOfDay = c[0];
        auto image = newImage();
        ASSERT_EQ(parse(familyFile(f), image.get()), SAVE_PARSE_OK);
        EXPECT_GE(image->timeOfDay, 0.0f);
        // The range excludes 1, and a NaN that slipped through would fail these comparisons too.
        EXPECT_LT(image->timeOfDay, 1.0f);
        EXPECT_NEAR(image->timeOfDay, c[1], 1e-6f);
    }
}

TEST(SaveFormat, LegacyFilesInBothLayouts) {
    WorldFields f;
    // Legacy worlds have 512 columns, so x 511 is the last one kept and x 600 is dropped, leaving
    // two changes.
    f.changes = {{10, 70, 0, 0}, {511, 3, 1, 17}, {600, 3, 0, 1}};
    f.hotbar = {{104, 1, 700, 1560}, {3, 10, 0, 0}};
    for (bool word : {false, true}) {
        SCOPED_TRACE(word ? "with the language word" : "as the legacy build wrote it");
        auto bytes = legacyFile(f, word);
        auto image = newImage();
        ASSERT_EQ(parse(bytes, image.get()), SAVE_PARSE_OK);
        EXPECT_EQ(image->kind, SAVE_KIND_LEGACY);
        EXPECT_EQ(image->legacyHasLanguageWord, word);
        // The legacy layout stores no seed, width, hunger or health, so these are fixed values
        // from the reader and not the fixture's 4242, 1024, 13.5 and 77.
        EXPECT_EQ(image->seed, 1337u);
        EXPECT_EQ(image->width, 512u);
        EXPECT_EQ(image->hunger, 20.0f);
        EXPECT_EQ(image->health, 100.0f);
        EXPECT_EQ(image->x, 100.5f);
        EXPECT_EQ(image->hotbar[0].durability, 700) << "legacy slots carry their durability";
        EXPECT_EQ(image->changeCount, 2);
        EXPECT_EQ(image->chestCount, 1);
        EXPECT_EQ(image->lightCount, 0) << "x 1023 lies outside the legacy 512 columns";
        // The language word marks the game's own backup, so only the layout without it counts as a
        // genuine legacy file.
        EXPECT_EQ(isGenuineLegacyFile(bytes.data(), bytes.size()), !word);
    }
    // Version 1 of the slot family is legacy only in a file named savegame.bin.
    auto v1 = legacyFile(f, false, "RAUQ");
    auto image = newImage();
    ASSERT_EQ(parse(v1, image.get(), true), SAVE_PARSE_OK);
    EXPECT_EQ(image->kind, SAVE_KIND_LEGACY);
    // Rejecting these bytes is also acceptable, because they were not laid out for the 421-byte
    // header. Only reading them as legacy would be wrong.
    if (parse(v1, image.get(), false) == SAVE_PARSE_OK) {
        EXPECT_NE(image->kind, SAVE_KIND_LEGACY) << "a slot file reads v1 with the 421-byte header";
    }
    auto slotV1 = familyFile(f, 1);
    ASSERT_EQ(parse(slotV1, image.get(), false), SAVE_PARSE_OK);
    EXPECT_EQ(image->kind, SAVE_KIND_OLDER);
    // Trailing bytes fit neither layout.
    auto trailing = legacyFile(f, false);
    // One extra byte is enough, since a legacy file must end exactly where its last light does.
    trailing.push_back(0);
    EXPECT_NE(parse(trailing, image.get()), SAVE_PARSE_OK);
}

// Goes from a version 6 file through the image to the backup writer and back through the parser,
// so writer and reader must agree on where the language word sits.
TEST(SaveFormat, GameLegacyBackupReadsBack) {
    WorldFields f;
    // A single change at x 10 is inside the legacy 512 columns, so it can survive the trip from a
    // 1024-wide world.
    f.changes = {{10, 70, 0, 0}};
    auto image = newImage();
    ASSERT_EQ(parse(familyFile(f), image.get()), SAVE_PARSE_OK);
    std::vector<uint8_t> backup(SAVE_MAX_FILE_BYTES);
    backup.resize(writeLegacyBackup(*image, 1, backup.data(), backup.size()));
    auto reread = newImage();
    ASSERT_EQ(parse(backup, reread.get()), SAVE_PARSE_OK);
    EXPECT_EQ(reread->kind, SAVE_KIND_LEGACY);
    EXPECT_TRUE(reread->legacyHasLanguageWord);
    EXPECT_EQ(reread->legacyLanguage, 1u);
    EXPECT_EQ(reread->x, 100.5f);
    EXPECT_EQ(reread->changeCount, 1);
    EXPECT_EQ(reread->chestCount, 1);
    EXPECT_FALSE(isGenuineLegacyFile(backup.data(), backup.size())) << "the backup is not a world of its own";
}

} // namespace

// save_format.cpp — reading and writing the bytes of every save version, with the checks
// that keep a damaged or hostile file from ever putting a bad value into the world.
#include "persistence/save_format.h"

#include <zlib.h>

#include <cmath>
#include <cstring>
#include <ctime>

#include "core/utf8.h"
#include "platform/platform.h"
#include "items/items.h"
#include "world/ids.h"
#include "world/worldgen.h"

//-----------------------------------------------------------------------------
// [SECTION] Little-endian cursors
//-----------------------------------------------------------------------------

namespace {

// Reads fields in order; the first read past the end clears ok and every later read
// answers 0, so a parser checks ok once per section instead of after every field.
struct ByteReader {
    const uint8_t* data;
    size_t size;
    size_t pos;
    bool ok;

    bool has(size_t n) const { return ok && n <= size - pos; }
    const uint8_t* take(size_t n) {
        if (!has(n)) {
            ok = false;
            return nullptr;
        }
        const uint8_t* p = data + pos;
        pos += n;
        return p;
    }
    uint32_t u32() {
        const uint8_t* p = take(4);
        return p ? uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24 : 0;
    }
    uint16_t u16() {
        const uint8_t* p = take(2);
        return p ? uint16_t(p[0] | p[1] << 8) : 0;
    }
    uint8_t u8() {
        const uint8_t* p = take(1);
        return p ? p[0] : 0;
    }
    int32_t i32() { return int32_t(u32()); }
    float f32() {
        uint32_t bits = u32();
        float value;
        std::memcpy(&value, &bits, 4);
        return value;
    }
};

// Writes fields in order into a fixed buffer; running out of room clears ok.
struct ByteWriter {
    uint8_t* data;
    size_t cap;
    size_t pos;
    bool ok;

    uint8_t* take(size_t n) {
        if (!ok || n > cap - pos) {
            ok = false;
            return nullptr;
        }
        uint8_t* p = data + pos;
        pos += n;
        return p;
    }
    void u32(uint32_t v) {
        if (uint8_t* p = take(4)) {
            p[0] = uint8_t(v);
            p[1] = uint8_t(v >> 8);
            p[2] = uint8_t(v >> 16);
            p[3] = uint8_t(v >> 24);
        }
    }
    void u16(uint16_t v) {
        if (uint8_t* p = take(2)) {
            p[0] = uint8_t(v);
            p[1] = uint8_t(v >> 8);
        }
    }
    void u8(uint8_t v) {
        if (uint8_t* p = take(1)) p[0] = v;
    }
    void i32(int32_t v) { u32(uint32_t(v)); }
    void f32(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        u32(bits);
    }
    void bytes(const void* src, size_t n) {
        if (uint8_t* p = take(n)) std::memcpy(p, src, n);
    }
    void zeros(size_t n) {
        if (uint8_t* p = take(n)) std::memset(p, 0, n);
    }
};

const char CHECKSUM_TAG[5] = "CRC ";

bool magicIs(const uint8_t* p, const char* m) {
    return std::memcmp(p, m, 4) == 0;
}

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Value checks
//-----------------------------------------------------------------------------

namespace {

// A count large enough for any stack the game makes (deliveries may pass 999 a little),
// small enough that no later sum of two stacks can overflow.
constexpr int32_t MAX_LOADED_COUNT = 99999;

bool isKnownItemId(int32_t id) {
    return isBlockId(id) || (id >= ITEM_WOOD_PICKAXE && id <= ITEM_LAST);
}

float finiteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

} // namespace

int armorSlotOfItem(int32_t id) {
    const ArmorDef* def = getArmorDef(id);
    return def ? def->slot : -1;
}

SaveItem sanitizeSaveItem(SaveItem item) {
    if (!isKnownItemId(item.id) || item.count < 1) return SaveItem{0, 0, 0, 0};
    if (item.count > MAX_LOADED_COUNT) item.count = MAX_LOADED_COUNT;
    // Durability is spent only where maxDurability is above 0: a stored 0 (an item picked
    // up from the ground) stays unworn; otherwise the item's own maximum holds.
    int maxDurability = itemMaxDurability(item.id);
    if (maxDurability <= 0 || item.maxDurability <= 0) {
        item.durability = 0;
        item.maxDurability = 0;
    } else {
        item.maxDurability = maxDurability;
        if (item.durability < 1 || item.durability > maxDurability) item.durability = maxDurability;
    }
    return item;
}

void clearSaveImage(SaveImage* image) {
    // Field by field rather than one memset over the whole (megabyte) image: the arrays
    // behind the counts are never read past their counts.
    image->kind = SAVE_KIND_CURRENT;
    std::memcpy(image->magic, "RAUQ", 4);
    image->version = SAVE_CURRENT_VERSION;
    std::memset(image->name, 0, sizeof image->name);
    image->mode = 0;
    image->seed = 0;
    image->saveTime = 0;
    image->health = image->maxHealth = 100.0f;
    image->x = image->y = image->vx = image->vy = 0.0f;
    image->facingRight = 1;
    image->positionValid = false;
    image->timeOfDay = 1.0f / 3.0f;
    image->tutorialStep = image->minedCount = image->activeSlot = 0;
    std::memset(image->hotbar, 0, sizeof image->hotbar);
    std::memset(image->backpack, 0, sizeof image->backpack);
    image->headerChangeCount = 0;
    image->width = 512;
    image->cheats = 0;
    image->achievements = 0;
    image->offhand = SaveItem{0, 0, 0, 0};
    image->hunger = 20.0f;
    image->keepInventory = 0;
    std::memset(image->armorId, 0, sizeof image->armorId);
    std::memset(image->armorDurability, 0, sizeof image->armorDurability);
    image->legacyLanguage = 0;
    image->legacyHasLanguageWord = false;
    image->changeCount = image->chestCount = image->lightCount = 0;
}

//-----------------------------------------------------------------------------
// [SECTION] Reading
//-----------------------------------------------------------------------------

namespace {

// Duplicates collapse in one pass: the change records by a bit per cell (below), the chests
// by a stamp per cell, a generation counter (nothing is cleared between parses).
// A change record's cell: one bit per cell and layer says whether a record of this parse
// already holds it (32 KB, cleared per parse, so it stays in the cache while the world is
// read), and only a cell seen before looks its record up.
constexpr int CELL_COUNT = SAVE_MAX_WIDTH * SAVE_WORLD_ROWS;
uint64_t s_CellSeen[2][CELL_COUNT / 64];
int32_t s_CellRecord[2][CELL_COUNT];
uint32_t s_ChestStamp[SAVE_MAX_WIDTH * SAVE_WORLD_ROWS];
int32_t s_ChestRecord[SAVE_MAX_WIDTH * SAVE_WORLD_ROWS];
uint64_t s_LightSeen[SAVE_MAX_WIDTH * SAVE_WORLD_ROWS / 64];
uint32_t s_Generation;

void nextGeneration() {
    if (++s_Generation == 0) { // wrapped after four billion parses: start the stamps anew
        std::memset(s_ChestStamp, 0, sizeof s_ChestStamp);
        s_Generation = 1;
    }
}

bool insideWorld(int32_t x, int32_t y, uint32_t width) {
    return x >= 0 && uint32_t(x) < width && y >= 0 && y < SAVE_WORLD_ROWS;
}

SaveItem readItem16(ByteReader& in) {
    SaveItem item;
    item.id = in.i32();
    item.count = in.i32();
    item.durability = in.i32();
    item.maxDurability = in.i32();
    return item;
}

// The three body sections shared by every layout. False on a short read or a count out
// of range; out-of-world and unknown entries are dropped, duplicates collapse to the last.
bool readChanges(ByteReader& in, uint32_t count, SaveImage* image, bool records) {
    if (count > uint32_t(SAVE_MAX_CHANGES) || !in.has(size_t(count) * 6)) return false;
    if (!records) return in.take(size_t(count) * 6) != nullptr;
    std::memset(s_CellSeen, 0, sizeof s_CellSeen);
    image->changeCount = 0;
    const uint8_t* p = in.take(size_t(count) * 6); // there is room for all: checked above
    for (uint32_t i = 0; i < count; ++i, p += 6) {
        int16_t x = int16_t(uint16_t(p[0] | p[1] << 8));
        int16_t y = int16_t(uint16_t(p[2] | p[3] << 8));
        uint8_t layer = p[4] != 0 ? 1 : 0;
        uint8_t id = p[5];
        if (!insideWorld(x, y, image->width) || id >= BLOCK_COUNT) continue;
        int cell = x * SAVE_WORLD_ROWS + y;
        uint64_t bit = uint64_t(1) << (cell & 63);
        uint64_t& word = s_CellSeen[layer][cell >> 6];
        if (word & bit) {
            image->changes[s_CellRecord[layer][cell]].id = id;
            continue;
        }
        word |= bit;
        s_CellRecord[layer][cell] = image->changeCount;
        image->changes[image->changeCount++] = SaveChange{x, y, layer, id};
    }
    return in.ok;
}

bool readChests(ByteReader& in, SaveImage* image, bool records) {
    uint32_t count = in.u32();
    if (!in.ok || count > uint32_t(SAVE_MAX_CHESTS) || !in.has(size_t(count) * SAVE_CHEST_RECORD_SIZE))
        return false;
    if (!records) return in.take(size_t(count) * SAVE_CHEST_RECORD_SIZE) != nullptr;
    nextGeneration();
    image->chestCount = 0;
    for (uint32_t i = 0; i < count; ++i) {
        SaveChest chest;
        chest.x = in.i32();
        chest.y = in.i32();
        for (SaveItem& slot : chest.slots) slot = sanitizeSaveItem(readItem16(in));
        in.take(4); // active flag and padding: only active chests are ever written
        if (!insideWorld(chest.x, chest.y, image->width)) continue;
        int cell = chest.x * SAVE_WORLD_ROWS + chest.y;
        if (s_ChestStamp[cell] == s_Generation) {
            image->chests[s_ChestRecord[cell]] = chest;
            continue;
        }
        s_ChestStamp[cell] = s_Generation;
        s_ChestRecord[cell] = image->chestCount;
        image->chests[image->chestCount++] = chest;
    }
    return in.ok;
}

bool readLights(ByteReader& in, SaveImage* image, bool records) {
    uint32_t count = in.u32();
    uint32_t limit = image->width * SAVE_WORLD_ROWS;
    if (!in.ok || count > limit || !in.has(size_t(count) * 4)) return false;
    if (!records) return in.take(size_t(count) * 4) != nullptr;
    // The seen bits only need clearing over the cells this world can hold.
    std::memset(s_LightSeen, 0, (limit + 63) / 64 * sizeof s_LightSeen[0]);
    image->lightCount = 0;
    const uint8_t* p = in.take(size_t(count) * 4); // there is room for all: checked above
    for (uint32_t i = 0; i < count; ++i, p += 4) {
        uint16_t x = uint16_t(p[0] | p[1] << 8);
        uint16_t y = uint16_t(p[2] | p[3] << 8);
        if (!insideWorld(x, y, image->width)) continue;
        int cell = x * SAVE_WORLD_ROWS + y;
        uint64_t bit = uint64_t(1) << (cell & 63);
        if (s_LightSeen[cell >> 6] & bit) continue;
        s_LightSeen[cell >> 6] |= bit;
        image->lights[image->lightCount++] = SaveLight{x, y};
    }
    return in.ok;
}

// The checks every layout shares once its header is in: the values the world may hold.
void checkHeaderValues(SaveImage* image) {
    image->name[SAVE_NAME_SIZE - 1] = 0;
    char name[SAVE_NAME_SIZE];
    copyUtf8Truncated(name, sizeof name, image->name); // never a broken character at the end
    std::memset(image->name, 0, sizeof image->name);
    std::memcpy(image->name, name, std::strlen(name));
    if (image->width != 256 && image->width != 512 && image->width != 1024) image->width = 512;
    if (!(image->health > 0.0f) || !std::isfinite(image->health)) image->health = 100.0f;
    if (!(image->maxHealth > 0.0f) || !std::isfinite(image->maxHealth)) image->maxHealth = 100.0f;
    if (image->health > image->maxHealth) image->health = image->maxHealth; // healing stops at the maximum
    image->vx = finiteOr(image->vx, 0.0f);
    image->vy = finiteOr(image->vy, 0.0f);
    image->positionValid = std::isfinite(image->x) && std::isfinite(image->y) && image->x >= 0.0f &&
                           image->x < float(image->width) && image->y >= 0.0f &&
                           image->y < float(SAVE_WORLD_ROWS);
    if (!image->positionValid) image->vx = image->vy = 0.0f;
    image->facingRight = image->facingRight ? 1 : 0;
    if (!std::isfinite(image->timeOfDay)) {
        image->timeOfDay = 1.0f / 3.0f;
    } else {
        image->timeOfDay -= std::floor(image->timeOfDay);
        if (!(image->timeOfDay >= 0.0f && image->timeOfDay < 1.0f)) image->timeOfDay = 0.0f;
    }
    if (image->activeSlot >= uint32_t(SAVE_HOTBAR_SLOTS)) image->activeSlot = 0;
    if (image->tutorialStep > 5) image->tutorialStep = 5; // 5 and above: the tutorial is done
    if (image->minedCount > 0x7FFFFFFFu) image->minedCount = 0x7FFFFFFFu;
    if (!(image->hunger > 0.0f) || !std::isfinite(image->hunger)) image->hunger = 20.0f;
    if (image->hunger > 20.0f) image->hunger = 20.0f;
    image->keepInventory = image->keepInventory == 1 ? 1 : 0;
    image->cheats = image->cheats != 0 ? 1 : 0;
    if (image->mode != 0) image->cheats = 1; // a creative world never earns achievements
    image->achievements &= 0xFFFFFu;         // twenty achievements, bits 20..31 stay 0
    image->offhand = sanitizeSaveItem(image->offhand);
    for (int i = 0; i < SAVE_ARMOR_SLOTS; ++i) {
        int maxDurability = itemMaxDurability(image->armorId[i]);
        if (armorSlotOfItem(image->armorId[i]) != i) {
            image->armorId[i] = image->armorDurability[i] = 0;
        } else if (image->armorDurability[i] < 0 || image->armorDurability[i] > maxDurability) {
            image->armorDurability[i] = maxDurability;
        }
    }
}

// The player's body as both layouts store it: position, velocity, facing.
void readMotion(ByteReader& in, SaveImage* image) {
    image->x = in.f32();
    image->y = in.f32();
    image->vx = in.f32();
    image->vy = in.f32();
    image->facingRight = in.u8();
}

// Header of the slot layout family; `headerSize` bytes of it are present.
void readFamilyHeader(const uint8_t* h, size_t headerSize, SaveImage* image) {
    ByteReader in{h, headerSize, 4, true};
    image->version = in.u32();
    if (const uint8_t* name = in.take(SAVE_NAME_SIZE)) std::memcpy(image->name, name, SAVE_NAME_SIZE);
    image->mode = in.u32();
    image->seed = in.u32();
    uint64_t timeLow = in.u32();
    uint64_t timeHigh = in.u32();
    image->saveTime = int64_t(timeLow | timeHigh << 32);
    image->health = in.f32();
    image->maxHealth = in.f32();
    readMotion(in, image);
    image->timeOfDay = in.f32();
    image->tutorialStep = in.u32();
    image->minedCount = in.u32();
    image->activeSlot = in.u32();
    for (SaveItem& s : image->hotbar) s = SaveItem{in.i32(), in.i32(), 0, 0};
    for (SaveItem& s : image->backpack) s = SaveItem{in.i32(), in.i32(), 0, 0};
    image->headerChangeCount = in.u32(); // offset 417: every version has it
    // The fields from here on exist only in the versions whose header reaches them; an
    // absent field keeps the default clearSaveImage gave it.
    if (headerSize >= 425) image->width = in.u32();
    if (headerSize >= 449) {
        image->cheats = in.u32();
        image->achievements = in.u32();
        image->offhand = readItem16(in);
    } else {
        image->cheats = image->mode != 0 ? 1 : 0;
    }
    if (headerSize >= 453) image->hunger = in.f32();
    if (headerSize >= 465) {
        in.take(8);
        image->keepInventory = in.u32();
    }
    if (headerSize >= size_t(SAVE_HEADER_SIZE)) {
        for (int32_t& id : image->armorId) id = in.u16();
        for (int32_t& d : image->armorDurability) d = in.i32();
    }
    // Item checks: the pairs carry no durability, the loader gives it back in full.
    for (SaveItem& s : image->hotbar) s = sanitizeSaveItem(s);
    for (SaveItem& s : image->backpack) s = sanitizeSaveItem(s);
    checkHeaderValues(image);
}

// The header size of a family version (versions above 6 read the version-6 header).
size_t familyHeaderSize(uint32_t version) {
    if (version < 3) return 421;
    if (version == 3) return 425;
    if (version == 4) return 449;
    if (version == 5) return 453;
    return SAVE_HEADER_SIZE;
}

SaveParseResult parseFamily(const uint8_t* data, size_t size, SaveImage* image, bool records) {
    size_t headerSize = familyHeaderSize(image->version);
    if (size < headerSize) return SAVE_PARSE_SHORT_HEADER;
    readFamilyHeader(data, headerSize, image);
    ByteReader in{data, size, headerSize, true};
    if (!readChanges(in, image->headerChangeCount, image, records)) return SAVE_PARSE_BAD_BODY;
    if (!readChests(in, image, records) || !readLights(in, image, records)) return SAVE_PARSE_BAD_BODY;
    return SAVE_PARSE_OK;
}

// One of the two legacy layouts; true only when it ends exactly at the end of the file.
bool parseLegacyLayout(const uint8_t* data, size_t size, bool withLanguageWord, SaveImage* image,
                       bool records) {
    clearSaveImage(image);
    image->kind = SAVE_KIND_LEGACY;
    std::memcpy(image->magic, data, 4);
    ByteReader in{data, size, 4, true};
    image->version = in.u32();
    readMotion(in, image);
    image->activeSlot = in.u32();
    for (SaveItem& s : image->hotbar) s = sanitizeSaveItem(readItem16(in));
    image->timeOfDay = in.f32();
    image->tutorialStep = in.u32();
    image->minedCount = in.u32();
    image->headerChangeCount = in.u32();
    if (!in.ok) return false;
    // A legacy world is the seed-1337 world, 512 columns wide, played in survival.
    image->seed = 1337;
    image->width = 512;
    checkHeaderValues(image);
    if (!readChanges(in, image->headerChangeCount, image, records)) return false;
    if (withLanguageWord) {
        image->legacyHasLanguageWord = true;
        image->legacyLanguage = in.u32();
    }
    return readChests(in, image, records) && readLights(in, image, records) && in.pos == size;
}

// Both readings: records false checks the body's structure by its counts alone, which is
// all that can make a file unreadable: its records are only ever skipped, never refused.
SaveParseResult parseAny(const uint8_t* data, size_t size, bool pathIsLegacyName, SaveImage* image,
                         bool records) {
    clearSaveImage(image);
    if (!data || size < 8) return SAVE_PARSE_BAD_MAGIC;
    bool current = magicIs(data, "RAUQ");
    bool family = current || magicIs(data, "2AUQ") || magicIs(data, "2RET");
    bool legacyMagic = magicIs(data, "RRET");
    if (!family && !legacyMagic) return SAVE_PARSE_BAD_MAGIC;
    uint32_t version =
        uint32_t(data[4]) | uint32_t(data[5]) << 8 | uint32_t(data[6]) << 16 | uint32_t(data[7]) << 24;
    if (legacyMagic || (version == 1 && pathIsLegacyName)) {
        // The legacy build wrote no language word; the backup beside slot 0 does. Whichever
        // layout accounts for every byte of the file is the one it was written in.
        if (parseLegacyLayout(data, size, false, image, records)) return SAVE_PARSE_OK;
        if (parseLegacyLayout(data, size, true, image, records)) return SAVE_PARSE_OK;
        return SAVE_PARSE_BAD_BODY;
    }
    std::memcpy(image->magic, data, 4);
    image->version = version;
    image->kind = (current && version >= SAVE_CURRENT_VERSION) ? SAVE_KIND_CURRENT : SAVE_KIND_OLDER;
    return parseFamily(data, size, image, records);
}

} // namespace

SaveParseResult parseSaveImage(const uint8_t* data, size_t size, bool pathIsLegacyName, SaveImage* image) {
    return parseAny(data, size, pathIsLegacyName, image, true);
}

SaveParseResult parseSaveHeader(const uint8_t* data, size_t size, bool pathIsLegacyName, SaveImage* image) {
    SaveParseResult result = parseAny(data, size, pathIsLegacyName, image, false);
    image->changeCount = image->chestCount = image->lightCount = 0;
    return result;
}

bool isGenuineLegacyFile(const uint8_t* data, size_t size) {
    static SaveImage s_Probe; // a megabyte: never on the stack
    if (!data || size < 8) return false;
    bool legacyMagic = magicIs(data, "RRET");
    bool familyV1 = (magicIs(data, "RAUQ") || magicIs(data, "2AUQ") || magicIs(data, "2RET")) &&
                    data[4] == 1 && data[5] == 0 && data[6] == 0 && data[7] == 0;
    return (legacyMagic || familyV1) && parseLegacyLayout(data, size, false, &s_Probe, false);
}

//-----------------------------------------------------------------------------
// [SECTION] Writing
//-----------------------------------------------------------------------------

namespace {

void writeItem16(ByteWriter& out, const SaveItem& item) {
    out.i32(item.id);
    out.i32(item.count);
    out.i32(item.durability);
    out.i32(item.maxDurability);
}

void writeMotion(ByteWriter& out, const SaveImage& image) {
    out.f32(image.x);
    out.f32(image.y);
    out.f32(image.vx);
    out.f32(image.vy);
    out.u8(image.facingRight);
}

// The change log in one reservation of room: 6 bytes a record, packed straight in (a full
// log is 65,536 records and a save should cost little more than its write).
void writeChanges(ByteWriter& out, const SaveImage& image) {
    uint8_t* p = out.take(size_t(image.changeCount) * 6);
    if (!p) return;
    for (int i = 0; i < image.changeCount; ++i, p += 6) {
        const SaveChange& c = image.changes[i];
        p[0] = uint8_t(uint16_t(c.x));
        p[1] = uint8_t(uint16_t(c.x) >> 8);
        p[2] = uint8_t(uint16_t(c.y));
        p[3] = uint8_t(uint16_t(c.y) >> 8);
        p[4] = c.layer;
        p[5] = c.id;
    }
}

void writeChestsAndLights(ByteWriter& out, const SaveImage& image) {
    out.u32(uint32_t(image.chestCount));
    for (int i = 0; i < image.chestCount; ++i) {
        const SaveChest& chest = image.chests[i];
        out.i32(chest.x);
        out.i32(chest.y);
        for (const SaveItem& slot : chest.slots) writeItem16(out, slot);
        out.u8(1);
        out.zeros(3);
    }
    out.u32(uint32_t(image.lightCount));
    uint8_t* p = out.take(size_t(image.lightCount) * 4);
    if (!p) return;
    for (int i = 0; i < image.lightCount; ++i, p += 4) {
        p[0] = uint8_t(image.lights[i].x);
        p[1] = uint8_t(image.lights[i].x >> 8);
        p[2] = uint8_t(image.lights[i].y);
        p[3] = uint8_t(image.lights[i].y >> 8);
    }
}

} // namespace

size_t writeSaveImage(const SaveImage& image, uint8_t* data, size_t cap) {
    ByteWriter out{data, cap, 0, true};
    out.bytes("RAUQ", 4);
    out.u32(SAVE_CURRENT_VERSION);
    char name[SAVE_NAME_SIZE] = {};
    copyUtf8Truncated(name, sizeof name, image.name);
    out.bytes(name, SAVE_NAME_SIZE);
    out.u32(image.mode);
    out.u32(image.seed);
    out.u32(uint32_t(uint64_t(image.saveTime)));
    out.u32(uint32_t(uint64_t(image.saveTime) >> 32));
    out.f32(image.health);
    out.f32(image.maxHealth);
    writeMotion(out, image);
    out.f32(image.timeOfDay);
    out.u32(image.tutorialStep);
    out.u32(image.minedCount);
    out.u32(image.activeSlot);
    for (const SaveItem& s : image.hotbar) {
        out.i32(s.id);
        out.i32(s.count);
    }
    for (const SaveItem& s : image.backpack) {
        out.i32(s.id);
        out.i32(s.count);
    }
    out.u32(uint32_t(image.changeCount));
    out.u32(image.width);
    out.u32(image.cheats);
    out.u32(image.achievements);
    writeItem16(out, image.offhand);
    out.f32(image.hunger);
    out.zeros(8);
    out.u32(image.keepInventory);
    for (int32_t id : image.armorId) out.u16(uint16_t(id));
    for (int32_t d : image.armorDurability) out.i32(d);
    out.zeros(SAVE_HEADER_SIZE - (SAVE_ARMOR_OFFSET + SAVE_ARMOR_SLOTS * 6));
    writeChanges(out, image);
    writeChestsAndLights(out, image);
    if (!out.ok) return 0;
    std::memcpy(data + SAVE_CHECKSUM_OFFSET, CHECKSUM_TAG, 4); // the checksum's own 4 bytes are 0 yet
    uint32_t crc = crc32Of(data, out.pos);
    ByteWriter seal{data, cap, SAVE_CHECKSUM_OFFSET + 4, true};
    seal.u32(crc);
    return out.pos;
}

namespace {

// zlib's CRC-32 (the zip polynomial, the one PNG uses too), computed at memory speed: a load
// checks a whole file of up to a megabyte.
uint32_t crc32Update(uint32_t c, const uint8_t* p, size_t n) {
    uLong crc = c;
    while (n > 0) {
        uInt part = n > (1u << 30) ? (1u << 30) : uInt(n);
        crc = crc32(crc, p, part);
        p += part;
        n -= part;
    }
    return uint32_t(crc);
}

} // namespace

bool readSaveTimeOfHeader(const uint8_t* data, size_t size, int64_t* time) {
    if (!data || size < 88 || !(magicIs(data, "RAUQ") || magicIs(data, "2AUQ") || magicIs(data, "2RET")))
        return false;
    ByteReader in{data, size, 80, true};
    uint64_t low = in.u32(), high = in.u32();
    *time = int64_t(low | high << 32);
    return true;
}

uint32_t crc32Of(const uint8_t* data, size_t size) {
    return crc32Update(0, data, size);
}

bool saveChecksumMatches(const uint8_t* data, size_t size) {
    const size_t at = SAVE_CHECKSUM_OFFSET;
    if (!data || size < size_t(SAVE_HEADER_SIZE)) return true; // no header of the version that has one
    bool family = magicIs(data, "RAUQ") || magicIs(data, "2AUQ") || magicIs(data, "2RET");
    uint32_t version =
        uint32_t(data[4]) | uint32_t(data[5]) << 8 | uint32_t(data[6]) << 16 | uint32_t(data[7]) << 24;
    if (!family || version < SAVE_CURRENT_VERSION) return true; // older headers end before it
    static const uint8_t s_Zeros[8] = {};
    if (std::memcmp(data + at, s_Zeros, 8) == 0) return true; // written before the checksum
    if (std::memcmp(data + at, CHECKSUM_TAG, 4) != 0) return false;
    uint32_t stored = uint32_t(data[at + 4]) | uint32_t(data[at + 5]) << 8 | uint32_t(data[at + 6]) << 16 |
                      uint32_t(data[at + 7]) << 24;
    uint32_t c = crc32Update(0, data, at + 4);
    c = crc32Update(c, s_Zeros, 4);
    c = crc32Update(c, data + at + 8, size - at - 8);
    return c == stored;
}

size_t writeLegacyBackup(const SaveImage& image, uint32_t language, uint8_t* data, size_t cap) {
    ByteWriter out{data, cap, 0, true};
    out.bytes("RRET", 4);
    out.u32(1);
    writeMotion(out, image);
    out.u32(image.activeSlot);
    for (const SaveItem& s : image.hotbar) writeItem16(out, s);
    out.f32(image.timeOfDay);
    out.u32(image.tutorialStep);
    out.u32(image.minedCount);
    out.u32(uint32_t(image.changeCount));
    writeChanges(out, image);
    out.u32(language);
    writeChestsAndLights(out, image);
    return out.ok ? out.pos : 0;
}

//-----------------------------------------------------------------------------
// [SECTION] Slot summary
//-----------------------------------------------------------------------------

void loadedPlayerPosition(const SaveImage& image, float* x, float* y) {
    if (image.positionValid) {
        *x = image.x;
        *y = image.y;
        return;
    }
    int column = int(image.width) / 2;
    *x = float(column);
    *y = float(getSurfaceHeightForWidth(column, image.seed, int(image.width)) + 2);
}

void fillSlotInfo(const SaveImage& image, int slot, SlotInfo* out) {
    std::memset(out, 0, sizeof *out);
    out->slot = slot;
    out->exists = 1;
    // Where the player will stand: the stored spot, or (when it was no place in the world)
    // the spawn point the loader puts the player at instead; never a NaN for the list.
    float spawnX = 0.0f, spawnY = 0.0f;
    loadedPlayerPosition(image, &spawnX, &spawnY);
    out->x = spawnX;
    out->y = spawnY;
    out->changeCount = int(image.headerChangeCount > 0x7FFFFFFFu ? 0x7FFFFFFFu : image.headerChangeCount);
    out->version = int(image.version > 0x7FFFFFFFu ? 0x7FFFFFFFu : image.version);
    if (image.kind == SAVE_KIND_LEGACY) {
        out->legacy = 1;
        copyUtf8Truncated(out->timeText, sizeof out->timeText, "Legacy");
        out->health = 100.0f;
        out->worldWidth = 512;
        out->seed = 1337;
        return;
    }
    copyUtf8Truncated(out->worldName, sizeof out->worldName, image.name);
    out->gameMode = image.mode != 0 ? 1 : 0;
    out->seed = image.seed;
    out->saveTime = image.saveTime;
    // No made-up date: a stamp the calendar cannot hold says so.
    std::tm local;
    bool converted = platformLocalTime(std::time_t(image.saveTime), &local) &&
                     std::strftime(out->timeText, sizeof out->timeText, "%Y-%m-%d %H:%M", &local) > 0;
    if (!converted) {
        out->timeText[0] = 0;
        out->timeUnknown = 1;
    }
    out->health = image.health;
    out->worldWidth = int(image.width);
    out->cheats = int(image.cheats);
    out->keepInventory = int(image.keepInventory);
}

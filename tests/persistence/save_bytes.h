// save_bytes.h — a small writer that lays out save files of every version byte by byte,
// independently of the game's own writer, so the fixtures of older versions are readable
// here rather than opaque blobs.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct Bytes {
    std::vector<uint8_t> b;
    Bytes& u8(uint8_t v) {
        b.push_back(v);
        return *this;
    }
    Bytes& u16(uint16_t v) { return u8(uint8_t(v)).u8(uint8_t(v >> 8)); }
    Bytes& u32(uint32_t v) { return u16(uint16_t(v)).u16(uint16_t(v >> 16)); }
    Bytes& i32(int32_t v) { return u32(uint32_t(v)); }
    Bytes& i64(int64_t v) { return u32(uint32_t(uint64_t(v))).u32(uint32_t(uint64_t(v) >> 32)); }
    Bytes& f32(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return u32(bits);
    }
    Bytes& raw(const void* p, size_t n) {
        const uint8_t* c = static_cast<const uint8_t*>(p);
        b.insert(b.end(), c, c + n);
        return *this;
    }
    Bytes& zeros(size_t n) {
        b.insert(b.end(), n, 0);
        return *this;
    }
    // A fixed-size string field: the text, then zeros up to n (no terminator if it fills n).
    Bytes& str(const std::string& s, size_t n) {
        size_t len = s.size() < n ? s.size() : n;
        raw(s.data(), len);
        return zeros(n - len);
    }
};

struct FileItem {
    int32_t id, count, durability, maxDurability;
};
struct FileChange {
    int16_t x, y;
    uint8_t layer, id;
};
struct FileChest {
    int32_t x, y;
    std::vector<FileItem> slots; // up to 20, the rest empty
};
struct FileLight {
    uint16_t x, y;
};

// Everything a save can hold, with values that differ from every default.
struct WorldFields {
    std::string name = "Test World";
    uint32_t mode = 0;
    uint32_t seed = 4242;
    int64_t saveTime = 1700000000;
    float health = 77.0f, maxHealth = 100.0f;
    float x = 100.5f, y = 80.0f, vx = 1.5f, vy = -2.0f;
    uint8_t facingRight = 0;
    float timeOfDay = 0.6f;
    uint32_t tutorialStep = 3, minedCount = 4, activeSlot = 2;
    std::vector<FileItem> hotbar = {{103, 1, 5, 250}, {3, 64, 0, 0}, {20, 12, 0, 0}};
    std::vector<FileItem> backpack = {{149, 7, 0, 0}, {0, 0, 0, 0}, {112, 1, 0, 0}};
    uint32_t width = 1024;
    uint32_t cheats = 0;
    uint32_t achievements = 0x5;
    FileItem offhand = {136, 1, 100, 180};
    float hunger = 13.5f;
    uint32_t keepInventory = 1;
    uint16_t armorId[4] = {128, 0, 0, 135};
    int32_t armorDurability[4] = {120, 0, 0, 1500};
    std::vector<FileChange> changes = {{10, 70, 0, 0}, {11, 70, 1, 18}, {1023, 127, 0, 20}};
    std::vector<FileChest> chests = {{40, 75, {{3, 99, 0, 0}, {111, 1, 40, 250}}}};
    std::vector<FileLight> lights = {{1023, 127}};
    uint32_t headerChangeCount = UINT32_MAX; // UINT32_MAX: the number of changes
};

inline void putItem16(Bytes& out, const FileItem& s) {
    out.i32(s.id).i32(s.count).i32(s.durability).i32(s.maxDurability);
}

inline void putChanges(Bytes& out, const WorldFields& f) {
    for (const FileChange& c : f.changes) out.u16(uint16_t(c.x)).u16(uint16_t(c.y)).u8(c.layer).u8(c.id);
}

inline void putChestsAndLights(Bytes& out, const WorldFields& f) {
    out.u32(uint32_t(f.chests.size()));
    for (const FileChest& c : f.chests) {
        out.i32(c.x).i32(c.y);
        for (size_t i = 0; i < 20; ++i)
            putItem16(out, i < c.slots.size() ? c.slots[i] : FileItem{0, 0, 0, 0});
        out.u8(1).zeros(3);
    }
    out.u32(uint32_t(f.lights.size()));
    for (const FileLight& l : f.lights) out.u16(l.x).u16(l.y);
}

// Header size of each version of the slot layout family.
inline size_t familyHeaderBytes(uint32_t version) {
    return version < 3 ? 421 : version == 3 ? 425 : version == 4 ? 449 : version == 5 ? 453 : 493;
}

// A file of the slot layout family: the version's header (cut to its size), then the body.
inline std::vector<uint8_t> familyFile(const WorldFields& f, uint32_t version = 6,
                                       const char* magic = "RAUQ") {
    Bytes h;
    h.raw(magic, 4).u32(version).str(f.name, 64).u32(f.mode).u32(f.seed).i64(f.saveTime);
    h.f32(f.health).f32(f.maxHealth).f32(f.x).f32(f.y).f32(f.vx).f32(f.vy).u8(f.facingRight);
    h.f32(f.timeOfDay).u32(f.tutorialStep).u32(f.minedCount).u32(f.activeSlot);
    for (size_t i = 0; i < 9; ++i) {
        FileItem s = i < f.hotbar.size() ? f.hotbar[i] : FileItem{0, 0, 0, 0};
        h.i32(s.id).i32(s.count);
    }
    for (size_t i = 0; i < 27; ++i) {
        FileItem s = i < f.backpack.size() ? f.backpack[i] : FileItem{0, 0, 0, 0};
        h.i32(s.id).i32(s.count);
    }
    h.u32(f.headerChangeCount == UINT32_MAX ? uint32_t(f.changes.size()) : f.headerChangeCount);
    h.u32(f.width).u32(f.cheats).u32(f.achievements);
    putItem16(h, f.offhand);
    h.f32(f.hunger).zeros(8).u32(f.keepInventory);
    for (uint16_t id : f.armorId) h.u16(id);
    for (int32_t d : f.armorDurability) h.i32(d);
    h.zeros(4);
    h.b.resize(familyHeaderBytes(version));
    putChanges(h, f);
    putChestsAndLights(h, f);
    return h.b;
}

// A legacy file: with languageWord, the layout the game's own slot-0 backup uses.
inline std::vector<uint8_t> legacyFile(const WorldFields& f, bool languageWord, const char* magic = "RRET",
                                       uint32_t language = 1) {
    Bytes out;
    out.raw(magic, 4).u32(1).f32(f.x).f32(f.y).f32(f.vx).f32(f.vy).u8(f.facingRight).u32(f.activeSlot);
    for (size_t i = 0; i < 9; ++i) putItem16(out, i < f.hotbar.size() ? f.hotbar[i] : FileItem{0, 0, 0, 0});
    out.f32(f.timeOfDay).u32(f.tutorialStep).u32(f.minedCount);
    out.u32(f.headerChangeCount == UINT32_MAX ? uint32_t(f.changes.size()) : f.headerChangeCount);
    putChanges(out, f);
    if (languageWord) out.u32(language);
    putChestsAndLights(out, f);
    return out.b;
}

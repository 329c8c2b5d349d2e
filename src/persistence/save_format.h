// save_format.h — the bytes of a world save: every version of the slot file and the legacy
// single-file save, read into and written from a plain in-memory image that knows nothing
// of the game's globals. Reading checks every value, so whatever reaches the image is
// safe to put into the world.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int SAVE_HEADER_SIZE = 493;   // version-6 header
constexpr int SAVE_MAX_CHANGES = 65536; // the change log's capacity
constexpr int SAVE_MAX_CHESTS = 128;    // the chest registry's capacity
constexpr int SAVE_CHEST_SLOTS = 20;
constexpr int SAVE_CHEST_RECORD_SIZE = 332;
constexpr int SAVE_HOTBAR_SLOTS = 9;
constexpr int SAVE_BACKPACK_SLOTS = 27;
constexpr int SAVE_ARMOR_SLOTS = 4;
constexpr int SAVE_NAME_SIZE = 64;
constexpr int SAVE_WORLD_ROWS = 128;
constexpr int SAVE_MAX_WIDTH = 1024;
constexpr int SAVE_MAX_LIGHTS = SAVE_MAX_WIDTH * SAVE_WORLD_ROWS;
constexpr uint32_t SAVE_CURRENT_VERSION = 6;
// Where the worn armour lives in the header's reserved tail: four u16 identifiers, then
// four i32 durabilities. Older builds write zeros there and never read it.
constexpr int SAVE_ARMOR_OFFSET = 465;
// The largest file the game ever writes (full log, full registry, every cell a light).
constexpr size_t SAVE_MAX_FILE_BYTES = SAVE_HEADER_SIZE + size_t(SAVE_MAX_CHANGES) * 6 + 4 +
                                       size_t(SAVE_MAX_CHESTS) * SAVE_CHEST_RECORD_SIZE + 4 +
                                       size_t(SAVE_MAX_LIGHTS) * 4;

// How a file was read.
enum SaveKind : int {
    SAVE_KIND_CURRENT = 0, // "RAUQ", version 6 or above: nothing to upgrade
    SAVE_KIND_OLDER = 1,   // the slot layout family in an older version or under "2AUQ"/"2RET"
    SAVE_KIND_LEGACY = 2,  // the legacy field-by-field layout ("RRET", or v1 in savegame.bin)
};

// Why a file could not be read.
enum SaveParseResult : int {
    SAVE_PARSE_OK = 0,
    SAVE_PARSE_BAD_MAGIC,    // shorter than 8 bytes or an unknown magic
    SAVE_PARSE_SHORT_HEADER, // the header of its version is cut off
    SAVE_PARSE_BAD_BODY,     // a short read or an out-of-range count after the header
};

struct SaveItem { // an inventory slot as stored
    int32_t id, count, durability, maxDurability;
};
struct SaveChange { // a change log entry as stored
    int16_t x, y;
    uint8_t layer; // 0 front, 1 wall
    uint8_t id;
};
struct SaveChest {
    int32_t x, y;
    SaveItem slots[SAVE_CHEST_SLOTS];
};
struct SaveLight {
    uint16_t x, y;
};

// A whole save, checked. Fields absent from an older version hold their defaults.
struct SaveImage {
    SaveKind kind;
    char magic[4];
    uint32_t version;
    char name[SAVE_NAME_SIZE]; // NUL-terminated UTF-8
    uint32_t mode;             // 0 survival, anything else creative
    uint32_t seed;
    int64_t saveTime;        // seconds since 1970 UTC
    float health, maxHealth; // above 0
    float x, y, vx, vy;      // finite
    uint8_t facingRight;     // 0 or 1
    bool positionValid;      // false: the stored spot was not a place in the world
    float timeOfDay;         // in [0, 1)
    uint32_t tutorialStep;   // 0..5
    uint32_t minedCount;     // 0..2^31 - 1
    uint32_t activeSlot;     // 0..8
    SaveItem hotbar[SAVE_HOTBAR_SLOTS];
    SaveItem backpack[SAVE_BACKPACK_SLOTS];
    uint32_t headerChangeCount; // the count the header announced
    uint32_t width;             // 256, 512 or 1024
    uint32_t cheats;            // 0 or 1
    uint32_t achievements;
    SaveItem offhand;
    float hunger;                              // in (0, 20]
    uint32_t keepInventory;                    // 0 or 1
    int32_t armorId[SAVE_ARMOR_SLOTS];         // 0 or an armour piece of that slot
    int32_t armorDurability[SAVE_ARMOR_SLOTS]; // 0 when the slot is empty
    uint32_t legacyLanguage;                   // legacy files: the word after the log, if any
    bool legacyHasLanguageWord;
    int changeCount; // inside the world, one per cell and layer, identifiers 0..41
    SaveChange changes[SAVE_MAX_CHANGES];
    int chestCount; // inside the world, one per cell
    SaveChest chests[SAVE_MAX_CHESTS];
    int lightCount; // inside the world
    SaveLight lights[SAVE_MAX_LIGHTS];
};

// Resets an image to a fresh world's defaults (no changes, chests or lights).
void clearSaveImage(SaveImage* image);

// Reads a whole file. pathIsLegacyName: the file's path contains "savegame.bin", where a
// version-1 file is a legacy one. On failure *image is left partly filled and must not be
// used. Never reads outside data[0..size).
SaveParseResult parseSaveImage(const uint8_t* data, size_t size, bool pathIsLegacyName, SaveImage* image);
// The header alone, with the body's structure checked by its counts and lengths: fails
// exactly when parseSaveImage fails, and leaves the image without changes, chests or
// lights. The worlds list reads every slot every frame; this costs no more than the header.
SaveParseResult parseSaveHeader(const uint8_t* data, size_t size, bool pathIsLegacyName, SaveImage* image);
// Whether a legacy file lacks the language word after its change log, as files of the
// legacy build itself do (the backup written beside slot 0 carries it).
bool isGenuineLegacyFile(const uint8_t* data, size_t size);

// Writes the image as a version-6 "RAUQ" file into out (capacity cap), sealed with its
// checksum. Returns the size, 0 when it does not fit.
size_t writeSaveImage(const SaveImage& image, uint8_t* out, size_t cap);

// The checksum in the header's reserved bytes at 453 (which every reader skips): the tag
// "CRC " and then the CRC-32 of the whole file (the tag included) with the CRC's own 4 bytes
// read as zeros. A file from before it holds zeros in all 8 and is not checked.
constexpr int SAVE_CHECKSUM_OFFSET = 453;
// Whether a slot-family file's checksum (if it carries one) matches its bytes: false for a
// file with a tag or checksum that does not match, i.e. one damaged since it was written.
bool saveChecksumMatches(const uint8_t* data, size_t size);
// The save time in a slot-family header (offset 80), without reading further; false for a
// file too short or of another kind (a legacy file keeps no time).
bool readSaveTimeOfHeader(const uint8_t* data, size_t size, int64_t* time);
// CRC-32 (the polynomial of zip and PNG) of size bytes.
uint32_t crc32Of(const uint8_t* data, size_t size);
// Writes the legacy backup ("RRET", with the language word after the log).
size_t writeLegacyBackup(const SaveImage& image, uint32_t language, uint8_t* out, size_t cap);

// The two rules every stored slot obeys: an identifier the game knows, a count of at
// least 1 (else empty), durability fields the item can carry.
SaveItem sanitizeSaveItem(SaveItem item);
// The armour slot (0..3) of an armour piece, -1 for anything else.
int armorSlotOfItem(int32_t id);

// What the worlds list and the LAN lobby show of a slot.
struct SlotInfo {
    int slot;
    int exists;
    char worldName[64]; // "" for a legacy save (see legacy)
    int gameMode;
    uint32_t seed;
    int64_t saveTime;  // seconds since 1970 UTC
    char timeText[32]; // "%Y-%m-%d %H:%M" local time, "Legacy", or "" when timeUnknown
    float health;      // 100 when the stored value is not above 0
    float x, y;
    int changeCount; // as the header announces it
    int worldWidth;  // 256, 512 or 1024
    int version;
    int cheats;
    int keepInventory;
    int legacy;      // 1: a legacy (v1) save, which has no name of its own
    int timeUnknown; // 1: the stamp is no date the calendar can hold
};

// The summary of a checked image: a legacy file shows its fixed summary; the save time
// becomes local-time text, "Unknown" / "未知" when it cannot be converted.
void fillSlotInfo(const SaveImage& image, int slot, SlotInfo* out);
// Where loading the image puts the player: its stored spot, or the world's spawn point (the
// middle column on its generated terrain) when the stored spot was no place in the world.
void loadedPlayerPosition(const SaveImage& image, float* x, float* y);

// save_slots.cpp — the save directory, the slot files and their backups, saving and
// loading the world in memory, slot summaries and deletion.
//
// Index
//   [SECTION] Save directory and paths
//   [SECTION] Between the world and the image
//   [SECTION] Reading a slot
//   [SECTION] Saving, loading, summary, deletion
#include "persistence/save_slots.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/version.h"
#include "core/app_state.h"
#include "core/events.h"
#include "core/sound_ids.h"
#include "core/utf8.h"
#include "environment/clock_weather.h"
#include "progress/achievements.h"
#include "items/inventory.h"
#include "items/items.h"
#include "world/effects.h"
#include "combat/weapons.h"
#include "mobs/mobs.h"
#include "persistence/explored_file.h"
#include "persistence/save_format.h"
#include "persistence/session.h"
#include "persistence/save_io.h"
#include "platform/platform.h"
#include "player/health.h"
#include "combat/interaction.h"
#include "player/physics.h"
#include "player/player.h"
#include "core/language.h" // stored in the legacy backup
#include "core/events.h"
#include "world/blocks.h"
#include "world/upkeep.h"
#include "world/worldgen.h"

int g_ActiveSaveSlot = 0;

namespace {

constexpr size_t PATH_SIZE = 512;
constexpr const char* LOCAL_SAVES = "saves";
constexpr const char* LEGACY_NAME = "savegame.bin";
// The slot's backups, newest first: each good save moves them one place down.
constexpr int BACKUP_COUNT = 3;
constexpr const char* const BACKUP_SUFFIXES[BACKUP_COUNT] = {".bak", ".bak2", ".bak3"};

uint32_t s_SlotActivitySerial;
bool s_LoadBannerUp;      // a load's banner went up since takeSlotLoadBanner last asked
int64_t s_FixedSaveClock; // tests: the second every save is stamped with (0: the system clock)

// Every path is built here: formatted into PATH_SIZE bytes, false when it did not fit (a
// cut path is never used to open anything).
bool formatPath(char* out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(out, PATH_SIZE, format, args);
    va_end(args);
    if (n >= 0 && n < int(PATH_SIZE)) return true;
    out[0] = 0;
    return false;
}

// One image and one byte buffer for each of the three jobs that may overlap: the slot being
// loaded or summarised, the world being saved, and the check of a file about to be replaced.
SaveImage s_LoadImage, s_SaveImage, s_CheckImage;
uint8_t s_ReadBuffer[SAVE_MAX_FILE_BYTES];
uint8_t s_WriteBuffer[SAVE_MAX_FILE_BYTES];

//-----------------------------------------------------------------------------
// [SECTION] Save directory and paths
//-----------------------------------------------------------------------------

char s_SaveDir[260];
bool s_SaveDirChosen;

bool isDirectory(const char* path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

void makeDirectory(const char* path) {
    std::error_code error;
    std::filesystem::create_directory(path, error);
}

void chooseSaveDirectory() {
    s_SaveDirChosen = true;
    copyUtf8Truncated(s_SaveDir, sizeof s_SaveDir, LOCAL_SAVES);
    makeDirectory(LOCAL_SAVES); // in any case: the fallback paths live there
    const char* appData = std::getenv("APPDATA");
    if (!appData || std::strlen(appData) >= sizeof s_SaveDir) return;
    char base[PATH_SIZE], saves[PATH_SIZE];
    formatPath(base, "%s/Quarrion", appData);
    formatPath(saves, "%s/Quarrion/saves", appData);
    makeDirectory(base);
    makeDirectory(saves);
    if (isDirectory(saves) && std::strlen(saves) < sizeof s_SaveDir)
        copyUtf8Truncated(s_SaveDir, sizeof s_SaveDir, saves);
}

bool saveDirIsLocal() {
    return std::strcmp(getSaveDirectory(), LOCAL_SAVES) == 0;
}

int clampSlot(int slot) {
    return (slot >= 0 && slot < SAVE_SLOT_COUNT) ? slot : 0;
}

void primaryPath(int slot, char* out) {
    formatPath(out, "%s/world_slot_%d.bin", getSaveDirectory(), slot);
}
void fallbackPath(int slot, char* out) {
    formatPath(out, "%s/world_slot_%d.bin", LOCAL_SAVES, slot);
}
void withSuffix(const char* path, const char* suffix, char* out) {
    formatPath(out, "%s%s", path, suffix);
}

// The paths a slot is read from, in order of preference. Returns how many.
int slotReadPaths(int slot, char paths[4][PATH_SIZE]) {
    int n = 0;
    primaryPath(slot, paths[n++]);
    fallbackPath(slot, paths[n++]);
    if (slot == 0) {
        if (!saveDirIsLocal()) formatPath(paths[n++], "%s/%s", getSaveDirectory(), LEGACY_NAME);
        formatPath(paths[n++], "%s", LEGACY_NAME);
    }
    return n;
}

bool isLegacyName(const char* path) {
    return std::strstr(path, LEGACY_NAME) != nullptr;
}

// A savegame.bin is a slot-0 world only when the legacy build wrote it: the backup this
// game writes beside slot 0 keeps no seed, and taking it for the world would lose it.
bool isGenuineLegacyPath(const char* path) {
    size_t size;
    return readWholeFile(path, s_ReadBuffer, sizeof s_ReadBuffer, &size) &&
           isGenuineLegacyFile(s_ReadBuffer, size);
}

// The first existing path of the slot; false when there is none.
bool findSlotFile(int slot, char* out) {
    char paths[4][PATH_SIZE];
    int n = slotReadPaths(clampSlot(slot), paths);
    for (int i = 0; i < n; ++i) {
        if (!fileExists(paths[i])) continue;
        if (isLegacyName(paths[i]) && !isGenuineLegacyPath(paths[i])) continue;
        std::memcpy(out, paths[i], PATH_SIZE);
        return true;
    }
    return false;
}

bool hasName(const std::filesystem::path& file, const char* prefix, const char* suffix) {
    std::string name = file.filename().string();
    size_t p = std::strlen(prefix), s = std::strlen(suffix);
    return name.size() >= p + s && name.compare(0, p, prefix) == 0 &&
           name.compare(name.size() - s, s, suffix) == 0;
}

// Copies the saves of the folder-local layout into the save directory, never overwriting.
void migrateLocalSaves() {
    std::error_code error;
    for (std::filesystem::directory_iterator it(LOCAL_SAVES, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error) || !hasName(it->path(), "world_slot_", ".bin")) continue;
        std::string name = it->path().filename().string();
        char to[PATH_SIZE];
        if (!formatPath(to, "%s/%s", getSaveDirectory(), name.c_str())) continue;
        copyFileNoOverwrite(it->path().c_str(), to);
    }
    for (int slot = 0; slot < SAVE_SLOT_COUNT; ++slot) { // the named slots, should listing fail
        char from[PATH_SIZE], to[PATH_SIZE];
        fallbackPath(slot, from);
        primaryPath(slot, to);
        if (fileExists(from)) copyFileNoOverwrite(from, to);
    }
    char legacyTo[PATH_SIZE];
    formatPath(legacyTo, "%s/%s", getSaveDirectory(), LEGACY_NAME);
    if (fileExists(LEGACY_NAME)) copyFileNoOverwrite(LEGACY_NAME, legacyTo);
}

} // namespace

void initSaveSystem() {
    chooseSaveDirectory();
    if (!saveDirIsLocal()) migrateLocalSaves();
    removeStaleTemporaries();
}

const char* getSaveDirectory() {
    if (!s_SaveDirChosen) chooseSaveDirectory();
    return s_SaveDir;
}

//-----------------------------------------------------------------------------
// [SECTION] Between the world and the image
//-----------------------------------------------------------------------------

namespace {

SaveItem toSaveItem(const InventorySlot& s) {
    return sanitizeSaveItem(SaveItem{s.id, s.count, s.durability, s.maxDurability});
}
InventorySlot toInventorySlot(const SaveItem& s) {
    return InventorySlot{s.id, s.count, s.durability, s.maxDurability};
}

// Hotbar and backpack are stored as identifier and count: they come back fully repaired.
InventorySlot repairedSlot(const SaveItem& s) {
    if (s.id == 0 || s.count < 1) return InventorySlot{0, 0, 0, 0};
    int maxDurability = itemMaxDurability(s.id);
    return InventorySlot{s.id, s.count, maxDurability, maxDurability};
}

} // namespace

void rebuildWorldFromImage(const SaveImage& image) {
    g_Seed = image.seed;
    g_CurWorldWidth = int(image.width);
    generateWorld(image.seed);
    resetWorldUpkeep();
    // The image holds each cell once, inside the world: its log goes in as it is, indexed once.
    int changes = image.changeCount < MAX_BLOCK_DELTAS ? image.changeCount : MAX_BLOCK_DELTAS;
    for (int i = 0; i < changes; ++i) {
        const SaveChange& c = image.changes[i];
        g_ModifiedBlocks[i] = BlockDelta{c.x, c.y, c.layer, c.id};
        if (c.layer) {
            setWallBlock(c.x, c.y, c.id);
        } else {
            setFrontBlock(c.x, c.y, c.id);
        }
    }
    g_ModifiedBlockCount = changes;
    rebuildBlockDeltaIndex();
    for (int i = 0; i < image.chestCount; ++i) {
        ChestRecord* chest = getOrCreateChest(image.chests[i].x, image.chests[i].y);
        if (!chest) continue;
        for (int s = 0; s < SAVE_CHEST_SLOTS; ++s)
            chest->slots[s] = toInventorySlot(image.chests[i].slots[s]);
    }
    for (int i = 0; i < image.lightCount; ++i)
        g_LightExtinguished[worldIndex(image.lights[i].x, image.lights[i].y)] = 1;
}

namespace {

// The world record into the image: name, seed, width, mode and cheats, the clock, the
// change log, the chests and the switched-off lights.
void captureWorldRecord(SaveImage* image) {
    copyUtf8Truncated(image->name, sizeof image->name, g_CurrentWorldName);
    image->mode = g_CurrentMode != 0 ? 1 : 0;
    image->seed = g_Seed;
    image->width = uint32_t(g_CurWorldWidth);
    image->cheats = g_WorldCheatsEnabled ? 1 : 0;
    image->timeOfDay = g_WorldTime;
    int changes = g_ModifiedBlockCount < 0
                      ? 0
                      : (g_ModifiedBlockCount > SAVE_MAX_CHANGES ? SAVE_MAX_CHANGES : g_ModifiedBlockCount);
    for (int i = 0; i < changes; ++i) {
        const BlockDelta& d = g_ModifiedBlocks[i];
        image->changes[i] = SaveChange{d.x, d.y, d.layer, d.id};
    }
    image->changeCount = changes;
    for (const ChestRecord& chest : g_WorldChests) {
        if (!chest.active) continue;
        SaveChest& out = image->chests[image->chestCount++];
        out.x = chest.x;
        out.y = chest.y;
        for (int s = 0; s < SAVE_CHEST_SLOTS; ++s) out.slots[s] = toSaveItem(chest.slots[s]);
    }
    for (int x = 0; x < g_CurWorldWidth; ++x) {
        for (int y = 0; y < WORLD_HEIGHT; ++y) {
            if (g_LightExtinguished[worldIndex(x, y)])
                image->lights[image->lightCount++] = SaveLight{uint16_t(x), uint16_t(y)};
        }
    }
}

// The session record into the image: the body, progress and tutorial, the bag, the armour,
// hunger and the keep-inventory rule.
void captureSessionRecord(SaveImage* image) {
    image->health = g_Player.health;
    image->maxHealth = g_Player.maxHealth;
    image->x = g_Player.x;
    image->y = g_Player.y;
    image->vx = g_Player.vx;
    image->vy = g_Player.vy;
    image->facingRight = g_Player.facingRight ? 1 : 0;
    image->tutorialStep = uint32_t(g_TutorialStep);
    image->minedCount = uint32_t(g_MinedCount);
    image->activeSlot = uint32_t(g_ActiveSlot);
    for (int i = 0; i < SAVE_HOTBAR_SLOTS; ++i) image->hotbar[i] = toSaveItem(g_Hotbar[i]);
    for (int i = 0; i < SAVE_BACKPACK_SLOTS; ++i) image->backpack[i] = toSaveItem(g_Backpack[i]);
    image->achievements = g_UnlockedAchievements;
    image->offhand = toSaveItem(g_OffhandSlot);
    image->hunger = g_PlayerHunger;
    image->keepInventory = g_KeepInventory == 1 ? 1 : 0;
    for (int i = 0; i < SAVE_ARMOR_SLOTS; ++i) {
        bool worn = armorSlotOfItem(g_EquippedArmor[i]) == i;
        image->armorId[i] = worn ? g_EquippedArmor[i] : 0;
        image->armorDurability[i] = worn ? g_ArmorDurability[i] : 0;
    }
}

// The world record from the image: the record fresh (the old world's drops, mobs and arrows
// do not live on here), then name, mode, cheats and clock, and the grids regrown from the
// seed with the changes, chests and lights laid over them.
void applyWorldRecord(const SaveImage& image) {
    resetWorldRecord();
    copyUtf8Truncated(g_CurrentWorldName, sizeof g_CurrentWorldName, image.name);
    // A legacy file stores no mode: it is the survival world its summary shows (the image
    // says mode 0), not whatever mode the previous world happened to be in.
    g_CurrentMode = image.mode != 0 ? 1 : 0;
    g_WorldCheatsEnabled = int(image.cheats);
    g_WorldTime = image.timeOfDay;
    rebuildWorldFromImage(image);
}

// The session record from the image: the body where it was saved, progress, the bag and
// the armour. Runs after the world's, whose mode decides the creative hand. The rest of the
// record starts fresh: on foot (creative worlds too), the survival clock at 0 (the score
// belongs to the world it was earned in), the item panel naming what is in hand. Kept across
// the load: the toast still showing, and the tutorial's movement flags.
void applySessionRecord(const SaveImage& image) {
    bool legacy = image.kind == SAVE_KIND_LEGACY;
    const ProgressState progress = g_SessionState.progress;
    const MotionState motion = g_SessionState.motion;
    resetSessionRecord();
    g_SessionState.progress = progress;
    g_TutMovedLeft = motion.tutMovedLeft;
    g_TutMovedRight = motion.tutMovedRight;
    g_TutJumped = motion.tutJumped;

    float x, y;
    loadedPlayerPosition(image, &x, &y);
    resetPlayerForNewWorld(x, y);
    Player& p = g_Player;
    p.vx = image.positionValid ? image.vx : 0.0f;
    p.vy = image.positionValid ? image.vy : 0.0f;
    p.facingRight = image.facingRight;
    p.health = image.health;
    p.maxHealth = image.maxHealth;

    g_UnlockedAchievements = image.achievements;
    g_TutorialStep = int32_t(image.tutorialStep > TUTORIAL_FINISHED ? TUTORIAL_FINISHED : image.tutorialStep);
    g_OffhandSlot = toInventorySlot(image.offhand);
    g_PlayerHunger = image.hunger;
    g_KeepInventory = uint8_t(image.keepInventory);
    g_MinedCount = int(image.minedCount);
    g_ActiveSlot = int(image.activeSlot);

    for (int i = 0; i < SAVE_HOTBAR_SLOTS; ++i)
        g_Hotbar[i] = legacy ? toInventorySlot(image.hotbar[i]) : repairedSlot(image.hotbar[i]);
    for (int i = 0; i < SAVE_BACKPACK_SLOTS; ++i) g_Backpack[i] = repairedSlot(image.backpack[i]);
    for (int i = 0; i < SAVE_ARMOR_SLOTS; ++i) {
        g_EquippedArmor[i] = image.armorId[i];
        g_ArmorDurability[i] = image.armorDurability[i];
    }
    if (g_CurrentMode != 0) clearSlot(&g_Hotbar[g_ActiveSlot]);
}

} // namespace

void captureWorldToImage(SaveImage* image) {
    // A stack held on the cursor belongs in the inventory, or it would be lost with the save.
    if (g_CursorHeld.id != 0 && g_CursorHeld.count > 0) returnCursorStack(playerBagHolder());
    clearSaveImage(image);
    image->saveTime = s_FixedSaveClock ? s_FixedSaveClock : int64_t(std::time(nullptr));
    captureWorldRecord(image);
    captureSessionRecord(image);
}

void applyImageToWorld(const SaveImage& image) {
    applyWorldRecord(image);
    applySessionRecord(image);
}

//-----------------------------------------------------------------------------
// [SECTION] Reading a slot
//-----------------------------------------------------------------------------

namespace {

// SLOT_FROM_BACKUP: the slot's file is damaged; SLOT_MISSING_FROM_BACKUP: it is gone.
enum SlotRead { SLOT_MISSING, SLOT_CORRUPT, SLOT_READ, SLOT_FROM_BACKUP, SLOT_MISSING_FROM_BACKUP };

// Keeps a damaged slot file (it is never deleted) under the first free name of
// "<path>.corrupt", "<path>.corrupt2", ...: moved there, or linked (copied where the disk
// has no links) when the slot file is about to be replaced anyway. False when it could not be kept.
bool keepDamagedFile(const char* path, bool move) {
    char aside[PATH_SIZE];
    for (int n = 1; n < 100; ++n) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, n == 1 ? ".corrupt" : ".corrupt%d", n);
        withSuffix(path, suffix, aside);
        if (!fileExists(aside)) return move ? renameFile(path, aside) : keepFileAs(path, aside);
    }
    return false;
}

// How much of a slot a reading needs: the whole world, restoring a damaged slot from its
// backup on the disk, or only what the summary shows (nothing is written).
enum SlotReading { SLOT_LOAD, SLOT_SUMMARY };

bool readFileAs(const char* path, SaveImage* image, SlotReading reading) {
    size_t size;
    if (!readWholeFile(path, s_ReadBuffer, sizeof s_ReadBuffer, &size)) return false;
    // Only a load checks the checksum: the list's summary reads the header of every slot
    // every frame, and a damaged file it shows is caught when it is played.
    if (reading == SLOT_LOAD && !saveChecksumMatches(s_ReadBuffer, size)) return false;
    SaveParseResult result = reading == SLOT_LOAD
                                 ? parseSaveImage(s_ReadBuffer, size, isLegacyName(path), image)
                                 : parseSaveHeader(s_ReadBuffer, size, isLegacyName(path), image);
    return result == SAVE_PARSE_OK;
}

// The newest backup of the slot that reads as `reading` asks, into image and its path
// into backup. False when none does (a damaged backup is passed over, not touched).
bool readNewestBackup(int slot, SaveImage* image, SlotReading reading, char* backup) {
    char primary[PATH_SIZE];
    primaryPath(slot, primary);
    for (const char* suffix : BACKUP_SUFFIXES) {
        withSuffix(primary, suffix, backup);
        if (fileExists(backup) && readFileAs(backup, image, reading)) return true;
    }
    return false;
}

// Reads the slot into image. A missing or damaged slot is answered from its newest backup
// that reads; a load also puts that backup back in the slot's place.
SlotRead readSlot(int slot, SaveImage* image, SlotReading reading) {
    char path[PATH_SIZE];
    bool found = findSlotFile(slot, path);
    if (found && readFileAs(path, image, reading)) return SLOT_READ;
    char primary[PATH_SIZE], backup[PATH_SIZE];
    primaryPath(slot, primary);
    if (!readNewestBackup(slot, image, reading, backup)) return found ? SLOT_CORRUPT : SLOT_MISSING;
    if (reading == SLOT_LOAD && (!fileExists(primary) || keepDamagedFile(primary, true)))
        keepFileAs(backup, primary);
    return found ? SLOT_FROM_BACKUP : SLOT_MISSING_FROM_BACKUP;
}

// The file this run last wrote at a path, as the disk describes it: while the file there is
// still that one (same file, size and change time), it is known to be whole and need not be
// read again before it becomes a generation.
struct WrittenFile {
    char path[PATH_SIZE];
    PlatformFileStamp stamp;
};
WrittenFile s_LastWritten;

bool describeFile(const char* path, WrittenFile* out) {
    if (!platformStampFile(path, &out->stamp)) return false;
    copyUtf8Truncated(out->path, sizeof out->path, path);
    return true;
}

bool isFileWeWrote(const char* path) {
    PlatformFileStamp now;
    const PlatformFileStamp& then = s_LastWritten.stamp;
    return s_LastWritten.path[0] && std::strcmp(path, s_LastWritten.path) == 0 &&
           platformStampFile(path, &now) && now.device == then.device && now.inode == then.inode &&
           now.size == then.size && now.changedNs == then.changedNs;
}

bool isGoodSlotFile(const char* path) {
    return isFileWeWrote(path) || readSaveFile(path, &s_CheckImage);
}

} // namespace

bool readSaveFile(const char* path, SaveImage* image) {
    return readFileAs(path, image, SLOT_LOAD);
}

//-----------------------------------------------------------------------------
// [SECTION] Saving, loading, summary, deletion
//-----------------------------------------------------------------------------

namespace {

// How much newer than the generation below it a file must be to move down into its place.
// ".bak" always takes the save before the current one; the file it held moves on to ".bak2"
// only when it is at least 30 minutes newer (by save time) than the file there, and ".bak2"'s
// moves on to ".bak3" only when it is at least 3 hours newer than ".bak3"'s. A file that may
// not move down drops out. So a long session keeps the previous save, one from up to about
// half an hour before, and one from hours before, however often it is saved.
constexpr int64_t GENERATION_SPACING[BACKUP_COUNT] = {0, 30 * 60, 3 * 60 * 60};

// The save time of a generation from its header alone (the spacing needs no more; the
// picker and the loader check the whole file); false when there is no such header.
bool generationTime(const char* path, int64_t* time) {
    uint8_t header[SAVE_HEADER_SIZE];
    size_t size;
    return fileExists(path) && readWholeFile(path, header, sizeof header, &size) &&
           readSaveTimeOfHeader(header, size, time);
}

// Makes room for the current file as ".bak": the generations move down by renames where
// the spacing allows, the rest drop out. Then the current file is kept as ".bak" (a hard
// link: no copy, and the slot's own name keeps holding a whole file throughout). False
// when ".bak" could not be made (a folder in its place, say): the save goes on without it.
bool rotateGenerations(const char* path) {
    char gen[BACKUP_COUNT][PATH_SIZE];
    int64_t time[BACKUP_COUNT] = {};
    bool reads[BACKUP_COUNT], moves[BACKUP_COUNT] = {};
    for (int i = 0; i < BACKUP_COUNT; ++i) {
        withSuffix(path, BACKUP_SUFFIXES[i], gen[i]);
        reads[i] = generationTime(gen[i], &time[i]);
    }
    for (int i = 0; i + 1 < BACKUP_COUNT; ++i) {
        bool vacated = i == 0 || moves[i - 1];
        if (!vacated || !reads[i]) break;
        moves[i] = !reads[i + 1] || time[i] - time[i + 1] >= GENERATION_SPACING[i + 1];
    }
    for (int i = BACKUP_COUNT - 2; i >= 0; --i) {
        if (moves[i]) renameFile(gen[i], gen[i + 1]);
    }
    if (fileExists(gen[0])) {
        // What stays is dropped: a good file that may not move down, or a damaged one, which
        // is kept aside rather than deleted.
        if (reads[0] ? !removeFile(gen[0]) : !keepDamagedFile(gen[0], true)) return false;
    }
    return keepFileAs(path, gen[0]);
}

// Writes the world into the slot (and slot 0's legacy copy) without a word to the player,
// in this order: the new file is written and flushed to the disk beside the slot; only then
// do the generations move (by renames and a link, no copy) and the new file take the slot's
// name. A failed write changes nothing on the disk. *backupKept: false when the previous
// save could not be kept as ".bak" (the save itself went through).
bool writeSlot(int slot, bool* backupKept) {
    *backupKept = true;
    captureWorldToImage(&s_SaveImage);
    size_t size = writeSaveImage(s_SaveImage, s_WriteBuffer, sizeof s_WriteBuffer);
    if (size == 0) return false;
    makeDirectory(getSaveDirectory());
    char path[PATH_SIZE];
    primaryPath(slot, path);
    // Only the primary path: a file in the fallback place would lose to an older primary
    // on the next load, so a failure there is reported, not hidden.
    PlatformFileWrite file;
    if (!platformBeginFileWrite(&file, path) || !platformWriteFileBytes(&file, s_WriteBuffer, size) ||
        !platformSealFileWrite(&file, true)) {
        platformAbandonFileWrite(&file);
        noteSaveIoError(file.error);
        return false;
    }
    // A damaged file in the way (the list shows its slot as empty) is kept aside before a
    // new world replaces it; a good one becomes the ".bak".
    bool present = fileExists(path);
    bool good = present && isGoodSlotFile(path);
    if (present && !good && !keepDamagedFile(path, false)) {
        platformAbandonFileWrite(&file);
        return false;
    }
    if (good) *backupKept = rotateGenerations(path);
    if (!platformCommitFileWrite(&file, true)) {
        platformAbandonFileWrite(&file);
        noteSaveIoError(file.error);
        return false;
    }
    if (!describeFile(path, &s_LastWritten)) s_LastWritten.path[0] = 0;
    // The map's explored area goes beside the slot, without a flush of its own: losing it
    // costs nothing of the world (a damaged one only leaves the map dark).
    saveExploredBesideSlot(slot);
    if (slot == 0) {
        size = writeLegacyBackup(s_SaveImage, uint32_t(twoLanguageWord(g_CurrentLanguage)), s_WriteBuffer,
                                 sizeof s_WriteBuffer);
        // The slot itself is safe by now; the legacy copy costs nothing of the world. A file
        // from the legacy build is kept as savegame.bin.bak rather than overwritten.
        if (size > 0 && isGenuineLegacyPath(LEGACY_NAME)) {
            char bak[PATH_SIZE];
            withSuffix(LEGACY_NAME, ".bak", bak);
            if (!fileExists(bak)) keepFileAs(LEGACY_NAME, bak);
        }
        if (size > 0) writeFileUnsynced(LEGACY_NAME, s_WriteBuffer, size);
    }
    return true;
}

void showSaveFailed() {
    pushNoticeEvent(MSG_SAVE_FAILED_BECAUSE, lastSaveIoError());
}

// writeSlot, with its failures told: a failed save, or a previous save not kept as ".bak"
// (that banner says the world was saved, so a caller adds no word of its own: *told).
bool writeSlotReporting(int slot, bool* told) {
    bool backupKept;
    *told = true;
    if (!writeSlot(slot, &backupKept)) {
        showSaveFailed();
        return false;
    }
    if (!backupKept) pushNoticeEvent(MSG_BACKUP_SKIPPED, lastSaveIoError());
    *told = !backupKept;
    return true;
}

// The save behind F5 and the autosave: false (reported) when the disk failed.
bool saveSlotReportingFailure(int slot, bool* told) {
    if (!writeSlotReporting(slot, told)) return false;
    ++s_SlotActivitySerial;
    return true;
}

} // namespace

uint32_t slotActivitySerial() {
    return s_SlotActivitySerial;
}

bool autosaveWorldSlot(int slot) {
    bool told;
    if (!g_WorldIsSaveable || !saveSlotReportingFailure(clampSlot(slot), &told)) return false;
    // A quiet word: any banner already up says something the player needs more.
    if (!told) pushMessageEvent(EVENT_QUIET_NOTIFICATION, MSG_AUTOSAVED);
    return true;
}

bool saveWorldSlot(int slot) {
    // The seed-1337 world behind the menus is nobody's world.
    if (!g_WorldIsSaveable) return false;
    slot = clampSlot(slot);
    bool told;
    if (!saveSlotReportingFailure(slot, &told)) return false;
    if (!told) pushNoticeEvent(MSG_SAVED_TO_SLOT, slot + 1);
    return true;
}

void setSaveClock(int64_t fixedSeconds) {
    s_FixedSaveClock = fixedSeconds;
}

bool takeSlotLoadBanner() {
    bool spoke = s_LoadBannerUp;
    s_LoadBannerUp = false;
    return spoke;
}

bool loadWorldSlot(int slot, const char* legacyWorldName) {
    slot = clampSlot(slot);
    s_LoadBannerUp = true; // every way out of a load says something
    SlotRead read = readSlot(slot, &s_LoadImage, SLOT_LOAD);
    if (read == SLOT_MISSING) {
        pushNoticeEvent(MSG_SAVE_MISSING);
        return false;
    }
    if (read == SLOT_CORRUPT) {
        pushNoticeEvent(MSG_SAVE_CORRUPT);
        return false;
    }
    // From here nothing can fail: the image is whole and checked.
    applyImageToWorld(s_LoadImage);
    loadExploredBesideSlot(slot); // a missing or damaged side file only leaves the map dark
    ++s_SlotActivitySerial;
    g_ActiveSaveSlot = slot;
    g_WorldIsSaveable = true;
    bool saved = true, backupKept = true;
    if (s_LoadImage.kind == SAVE_KIND_LEGACY) {
        copyUtf8Truncated(g_CurrentWorldName, sizeof g_CurrentWorldName,
                          legacyWorldName ? legacyWorldName : "");
        saved = writeSlot(slot, &backupKept);
        pushNoticeEvent(MSG_LEGACY_MIGRATED);
    } else if (s_LoadImage.kind == SAVE_KIND_OLDER) {
        saved = writeSlot(slot, &backupKept); // the older file has become the slot's .bak by now
        pushNoticeEvent(MSG_WORLD_UPGRADED, 0, 0, 0, g_CurrentWorldName);
    } else {
        pushNoticeEvent(MSG_WORLD_LOADED, 0, 0, 0, g_CurrentWorldName);
    }
    // The banner that matters most comes last, so it is the one shown.
    if (read == SLOT_FROM_BACKUP) {
        pushNoticeEvent(MSG_BACKUP_USED);
    } else if (read == SLOT_MISSING_FROM_BACKUP) {
        pushNoticeEvent(MSG_MISSING_BACKUP_USED);
    } else if (!saved) {
        showSaveFailed(); // loaded, but the upgrade could not be written: the old file stays
    } else if (!backupKept) {
        pushNoticeEvent(MSG_BACKUP_SKIPPED, lastSaveIoError());
    }
    return true;
}

bool getSlotInfo(int slot, SlotInfo* out) {
    std::memset(out, 0, sizeof *out);
    out->slot = slot;
    // The worlds list asks every frame: the header and the body's counts tell all it shows.
    SlotRead read = readSlot(clampSlot(slot), &s_LoadImage, SLOT_SUMMARY);
    if (read == SLOT_MISSING || read == SLOT_CORRUPT) return false;
    fillSlotInfo(s_LoadImage, slot, out);
    return true;
}

bool getSlotBackupInfo(int slot, SlotInfo* out) {
    std::memset(out, 0, sizeof *out);
    out->slot = slot;
    char backup[PATH_SIZE];
    if (!readNewestBackup(clampSlot(slot), &s_LoadImage, SLOT_SUMMARY, backup)) return false;
    fillSlotInfo(s_LoadImage, slot, out);
    return true;
}

int listSlotGenerations(int slot, SlotGeneration out[SLOT_GENERATION_COUNT]) {
    slot = clampSlot(slot);
    char primary[PATH_SIZE], path[PATH_SIZE];
    primaryPath(slot, primary);
    int n = 0;
    for (int i = 0; i < BACKUP_COUNT; ++i) {
        withSuffix(primary, BACKUP_SUFFIXES[i], path);
        // The whole file is checked, checksum too: what the picker offers must load.
        if (!fileExists(path) || !readFileAs(path, &s_CheckImage, SLOT_LOAD)) continue;
        out[n].generation = i + 1;
        fillSlotInfo(s_CheckImage, slot, &out[n].info);
        ++n;
    }
    return n;
}

namespace {

void showRestoreFailed(int error) {
    pushNoticeEvent(MSG_RESTORE_FAILED, error);
}

// A restore cut off between its renames leaves the world that was current under ".restoring":
// it goes back among the generations (the first free place), or aside as a kept copy; never away.
void recoverInterruptedRestore(const char* primary, const char* swap) {
    if (!fileExists(swap)) return;
    char gen[PATH_SIZE];
    for (const char* suffix : BACKUP_SUFFIXES) {
        withSuffix(primary, suffix, gen);
        if (!fileExists(gen) && renameFile(swap, gen)) return;
    }
    keepDamagedFile(swap, true);
}

} // namespace

bool restoreSlotGeneration(int slot, int generation) {
    slot = clampSlot(slot);
    if (generation < 1 || generation > BACKUP_COUNT) return false;
    char primary[PATH_SIZE], chosen[PATH_SIZE], swap[PATH_SIZE];
    primaryPath(slot, primary);
    withSuffix(primary, BACKUP_SUFFIXES[generation - 1], chosen);
    withSuffix(primary, ".restoring", swap);
    recoverInterruptedRestore(primary, swap);
    if (!fileExists(chosen) || !readFileAs(chosen, &s_CheckImage, SLOT_LOAD)) {
        showRestoreFailed(0);
        return false;
    }
    // The chosen file and the current one change places: the current world stays a
    // generation (a damaged one goes aside as ".corrupt"). Each step is a link or a rename,
    // so the slot's name always holds a whole file.
    bool currentReads = fileExists(primary) && isGoodSlotFile(primary);
    bool ok;
    if (currentReads) {
        ok = keepFileAs(primary, swap) && renameFile(chosen, primary) && renameFile(swap, chosen);
    } else {
        ok = (!fileExists(primary) || keepDamagedFile(primary, true)) && keepFileAs(chosen, primary);
    }
    if (!ok) {
        showRestoreFailed(errno ? errno : EIO);
        return false;
    }
    if (slot == g_ActiveSaveSlot) g_WorldIsSaveable = false; // the world in memory is no longer the slot's
    pushNoticeEvent(MSG_BACKUP_RESTORED);
    return true;
}

bool restoreSlotBackup(int slot) {
    SlotGeneration generations[SLOT_GENERATION_COUNT];
    if (listSlotGenerations(slot, generations) == 0) return false;
    return restoreSlotGeneration(slot, generations[0].generation);
}

std::FILE* openSlotFileForReading(int slot, char path[512]) {
    char found[PATH_SIZE];
    path[0] = 0;
    if (!findSlotFile(slot, found)) return nullptr;
    std::FILE* file = std::fopen(found, "rb");
    if (file) std::memcpy(path, found, PATH_SIZE);
    return file;
}

//-----------------------------------------------------------------------------
// [SECTION] Deletion into the trash
//-----------------------------------------------------------------------------

namespace {

constexpr const char* TRASH_FOLDER = "trash";
constexpr const char* TRASH_ORIGINS = "origins.txt";
constexpr int TRASH_MAX_FILES = 32;

char s_LastTrashEntry[PATH_SIZE]; // the deletion Undo brings back ("" when none)
int s_LastTrashSlot = -1;
uint32_t s_TrashSerial;

// Every file of a slot that exists: its file in each place, the generations, the damaged
// copies kept aside, the map's side file and the legacy saves of slot 0.
int slotFilesToTrash(int slot, char files[TRASH_MAX_FILES][PATH_SIZE]) {
    char paths[4][PATH_SIZE];
    int places = slotReadPaths(slot, paths), n = 0;
    static const char* const s_Suffixes[] = {"",         ".bak",      ".bak2",    ".bak3",
                                             ".corrupt", ".corrupt2", ".corrupt3"};
    for (int i = 0; i < places; ++i) {
        bool seen = false; // the primary and the fallback are one place when the save directory is local
        for (int j = 0; j < i; ++j) seen = seen || std::strcmp(paths[i], paths[j]) == 0;
        for (const char* suffix : s_Suffixes) {
            if (!seen && n < TRASH_MAX_FILES && formatPath(files[n], "%s%s", paths[i], suffix) &&
                fileExists(files[n]))
                ++n;
        }
    }
    if (n < TRASH_MAX_FILES) {
        exploredFilePath(slot, files[n], PATH_SIZE);
        if (fileExists(files[n])) ++n;
    }
    return n;
}

// Moves a file; across disks (a rename cannot) by a copy and then the removal.
bool moveFile(const char* from, const char* to) {
    if (renameFile(from, to)) return true;
    return errno == EXDEV && copyFileNoOverwrite(from, to) && removeFile(from);
}

// Removes the oldest deleted worlds beyond the last TRASH_KEEP (only the trash's own
// entries, which this game made).
void pruneTrash() {
    std::error_code error;
    std::vector<std::string> entries;
    for (std::filesystem::directory_iterator it(TRASH_FOLDER, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_directory(error) && hasName(it->path(), "", "-world"))
            entries.push_back(it->path().string());
    }
    std::sort(entries.begin(), entries.end());
    for (size_t i = 0; i + TRASH_KEEP < entries.size(); ++i) std::filesystem::remove_all(entries[i], error);
}

} // namespace

bool deleteWorldSlot(int slot) {
    slot = clampSlot(slot);
    char files[TRASH_MAX_FILES][PATH_SIZE];
    int n = slotFilesToTrash(slot, files);
    makeDirectory(TRASH_FOLDER);
    // Entries sort by the moment of deletion: the name starts with the time and a serial.
    char entry[PATH_SIZE];
    formatPath(entry, "%s/%012lld-%04u-%d-world", TRASH_FOLDER, (long long)std::time(nullptr),
               unsigned(++s_TrashSerial % 10000), slot);
    makeDirectory(entry);
    char origins[8192];
    int used = 0;
    bool ok = isDirectory(entry);
    for (int i = 0; ok && i < n; ++i) {
        char to[PATH_SIZE];
        ok = formatPath(to, "%s/%d", entry, i) && moveFile(files[i], to);
        int wrote =
            ok ? std::snprintf(origins + used, sizeof origins - size_t(used), "%d\t%s\n", i, files[i]) : 0;
        ok = ok && wrote > 0 && used + wrote < int(sizeof origins);
        if (ok) used += wrote;
    }
    char originsPath[PATH_SIZE];
    formatPath(originsPath, "%s/%s", entry, TRASH_ORIGINS);
    ok = writeFileUnsynced(originsPath, reinterpret_cast<const uint8_t*>(origins), size_t(used)) && ok;
    if (slot == g_ActiveSaveSlot) g_WorldIsSaveable = false;
    pushSoundEvent(SOUND_BREAK);
    if (!ok) {
        // Whatever could not be moved is still in its place: nothing is lost, and the
        // player is told the deletion did not go through whole.
        pushNoticeEvent(MSG_DELETE_FAILED, errno ? errno : EIO);
        s_LastTrashEntry[0] = 0;
        return false;
    }
    pushNoticeEvent(MSG_SAVE_DELETED);
    copyUtf8Truncated(s_LastTrashEntry, sizeof s_LastTrashEntry, entry);
    s_LastTrashSlot = slot;
    pruneTrash();
    return true;
}

bool undoLastDelete() {
    if (!s_LastTrashEntry[0] || !isDirectory(s_LastTrashEntry)) return false;
    char primary[PATH_SIZE];
    primaryPath(s_LastTrashSlot, primary);
    if (fileExists(primary)) return false; // the slot holds another world by now
    char originsPath[PATH_SIZE];
    formatPath(originsPath, "%s/%s", s_LastTrashEntry, TRASH_ORIGINS);
    static uint8_t s_Origins[8192];
    size_t size;
    if (!readWholeFile(originsPath, s_Origins, sizeof s_Origins - 1, &size)) return false;
    s_Origins[size] = 0;
    bool ok = true;
    for (char* line = reinterpret_cast<char*>(s_Origins); *line;) {
        char* end = std::strchr(line, '\n');
        if (!end) break;
        *end = 0;
        char* tab = std::strchr(line, '\t');
        char from[PATH_SIZE];
        if (tab && formatPath(from, "%s/%.*s", s_LastTrashEntry, int(tab - line), line) &&
            !fileExists(tab + 1))
            ok = moveFile(from, tab + 1) && ok;
        line = end + 1;
    }
    if (!ok) return false;
    std::error_code error;
    std::filesystem::remove_all(s_LastTrashEntry, error);
    s_LastTrashEntry[0] = 0;
    return true;
}

void removeStaleTemporaries() {
    // A crash in the middle of a write leaves its temporary; none is in use at start-up.
    const char* folders[2] = {getSaveDirectory(), LOCAL_SAVES};
    for (int f = 0; f < (saveDirIsLocal() ? 1 : 2); ++f) {
        std::error_code error;
        for (std::filesystem::directory_iterator it(folders[f], error), end; !error && it != end;
             it.increment(error)) {
            if (it->is_regular_file(error) && hasName(it->path(), "world_slot_", ".tmp"))
                removeFile(it->path().c_str());
        }
    }
    std::error_code error;
    for (std::filesystem::directory_iterator it(".", error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        // settings.bin, controls.cfg and savegame.bin are written beside the data folder's root.
        if (hasName(it->path(), "settings.bin", ".tmp") || hasName(it->path(), "controls.cfg", ".tmp") ||
            hasName(it->path(), "savegame.bin", ".tmp"))
            removeFile(it->path().c_str());
    }
}

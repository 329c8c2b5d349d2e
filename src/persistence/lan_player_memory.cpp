// lan_player_memory.cpp — the player a joining game keeps per host world: its file, written
// when the game leaves that world and read back on the next welcome from it.
#include "persistence/lan_player_memory.h"

#include "items/inventory.h"
#include "net/lan_client.h"
#include "net/lan_game.h"
#include "persistence/save_format.h"
#include "persistence/save_io.h"
#include "player/player.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

constexpr char MAGIC[4] = {'Q', 'L', 'P', 'L'};
constexpr uint32_t VERSION = 1;
constexpr const char* FOLDER = "lan_players";
constexpr int BAG_SLOTS = HOTBAR_SLOTS + BACKPACK_SLOTS + 1; // the offhand last
// magic, version, seed, width, world name, host name, x, y, health, flags, active slot,
// armour ids and durabilities, then the bag's slots of four words each.
constexpr int RECORD_SIZE =
    4 + 4 + 4 + 4 + LAN_WORLD_NAME_SIZE + LAN_NAME_SIZE + 4 * 5 + 8 * 4 + BAG_SLOTS * 16;

bool s_Joined = false;
LanWelcome s_World; // the host world joined last

struct Writer {
    uint8_t* p;
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) *p++ = uint8_t(v >> (8 * i));
    }
    void f32(float v) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        u32(u);
    }
    void bytes(const void* b, int n) {
        std::memcpy(p, b, size_t(n));
        p += n;
    }
};

struct Reader {
    const uint8_t* p;
    uint32_t u32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(*p++) << (8 * i);
        return v;
    }
    int32_t i32() { return int32_t(u32()); }
    float f32() {
        uint32_t u = u32();
        float v;
        std::memcpy(&v, &u, 4);
        return v;
    }
};

InventorySlot* bagSlot(int i) {
    if (i < HOTBAR_SLOTS) return &g_Hotbar[i];
    if (i < PLAYER_SLOTS) return &g_Backpack[i - HOTBAR_SLOTS];
    return &g_OffhandSlot;
}

uint32_t worldKey(const LanWelcome& w) {
    uint32_t h = 2166136261u;
    auto mix = [&h](const void* data, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 16777619u;
    };
    mix(&w.seed, 4);
    mix(&w.width, 4);
    mix(w.worldName, std::strlen(w.worldName));
    mix("\n", 1);
    mix(w.hostName, std::strlen(w.hostName));
    return h;
}

void writeIdentity(Writer& out, const LanWelcome& w) {
    out.bytes(MAGIC, 4);
    out.u32(VERSION);
    out.u32(w.seed);
    out.u32(uint32_t(w.width));
    char world[LAN_WORLD_NAME_SIZE] = {}, host[LAN_NAME_SIZE] = {};
    std::snprintf(world, sizeof world, "%s", w.worldName);
    std::snprintf(host, sizeof host, "%s", w.hostName);
    out.bytes(world, sizeof world);
    out.bytes(host, sizeof host);
}

// The player as the file holds it; a dead player keeps its bag and comes back on its feet
// where the game places a newcomer.
void writePlayer(Writer& out) {
    const Player& p = g_Player;
    bool standing = !p.isDead && p.health > 0.0f;
    out.f32(p.x);
    out.f32(p.y);
    out.f32(standing ? p.health : p.maxHealth);
    out.u32(standing ? 1u : 0u);
    out.u32(uint32_t(g_ActiveSlot));
    for (int i = 0; i < 4; ++i) out.u32(uint32_t(g_EquippedArmor[i]));
    for (int i = 0; i < 4; ++i) out.u32(uint32_t(g_ArmorDurability[i]));
    for (int i = 0; i < BAG_SLOTS; ++i) {
        const InventorySlot& s = *bagSlot(i);
        out.u32(uint32_t(s.id));
        out.u32(uint32_t(s.count));
        out.u32(uint32_t(s.durability));
        out.u32(uint32_t(s.maxDurability));
    }
}

bool finiteIn(float v, float lo, float hi) {
    return std::isfinite(v) && v >= lo && v <= hi;
}

// Reads the record into the player when every field is one the game could have written;
// nothing changes otherwise.
bool readPlayer(Reader in, int worldWidth) {
    float x = in.f32(), y = in.f32(), health = in.f32();
    uint32_t standing = in.u32(), active = in.u32();
    int32_t armor[4], durability[4];
    for (int& a : armor) a = in.i32();
    for (int& d : durability) d = in.i32();
    if (!finiteIn(x, 0.0f, float(worldWidth)) || !finiteIn(y, 0.0f, 128.0f) ||
        !finiteIn(health, 0.0f, 100.0f) || standing > 1 || active >= uint32_t(HOTBAR_SLOTS))
        return false;
    for (int i = 0; i < 4; ++i)
        if ((armor[i] != 0 && armorSlotOfItem(armor[i]) != i) || durability[i] < 0) return false;
    SaveItem bag[BAG_SLOTS];
    for (SaveItem& s : bag) {
        SaveItem raw = {in.i32(), in.i32(), in.i32(), in.i32()};
        s = sanitizeSaveItem(raw);
    }
    for (int i = 0; i < BAG_SLOTS; ++i)
        *bagSlot(i) = {bag[i].id, bag[i].count, bag[i].durability, bag[i].maxDurability};
    for (int i = 0; i < 4; ++i) {
        g_EquippedArmor[i] = armor[i];
        g_ArmorDurability[i] = armor[i] ? durability[i] : 0;
    }
    g_ActiveSlot = int(active);
    Player& p = g_Player;
    p.health = health > 0.0f ? health : p.maxHealth;
    p.isDead = 0;
    if (standing) {
        p.x = x;
        p.y = y;
        p.vx = p.vy = 0.0f;
        p.fallPeakY = y;
    }
    return standing != 0;
}

void keepOnLeaving() {
    keepLanPlayer();
}

} // namespace

void lanPlayerFilePath(const LanWelcome& welcome, char* out, int size) {
    std::snprintf(out, size_t(size), "%s/%08x.bin", FOLDER, unsigned(worldKey(welcome)));
}

bool restoreLanPlayer(const LanWelcome& welcome) {
    s_World = welcome;
    s_Joined = true;
    char path[64];
    lanPlayerFilePath(welcome, path, sizeof path);
    static uint8_t s_Bytes[RECORD_SIZE + 1];
    size_t size = 0;
    if (!fileExists(path) || !readWholeFile(path, s_Bytes, sizeof s_Bytes, &size) ||
        size != size_t(RECORD_SIZE))
        return false;
    uint8_t identity[4 + 4 + 4 + 4 + LAN_WORLD_NAME_SIZE + LAN_NAME_SIZE];
    Writer expected = {identity};
    writeIdentity(expected, welcome);
    if (std::memcmp(s_Bytes, identity, sizeof identity) != 0)
        return false; // another world, or another version
    return readPlayer(Reader{s_Bytes + sizeof identity}, welcome.width);
}

bool keepLanPlayer() {
    if (!s_Joined) return false;
    // A stack held on the cursor belongs in the bag, or it would be lost with the world left.
    if (g_CursorHeld.id != 0 && g_CursorHeld.count > 0) returnCursorStack(playerBagHolder());
    static uint8_t s_Bytes[RECORD_SIZE];
    Writer out = {s_Bytes};
    writeIdentity(out, s_World);
    writePlayer(out);
    std::error_code error; // the folder is there already, or made now; a failure shows in the write
    std::filesystem::create_directory(FOLDER, error);
    char path[64];
    lanPlayerFilePath(s_World, path, sizeof path);
    return writeFileDurably(path, s_Bytes, size_t(out.p - s_Bytes), false, nullptr);
}

void installLanPlayerMemory() {
    g_LanPlayerReturnsCallback = restoreLanPlayer;
    g_LanClientLeavingCallback = keepOnLeaving;
}

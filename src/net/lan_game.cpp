// lan_game.cpp — the LAN's hooks into the world and the player, and the player's own
// announcements to the peers.
#include "net/lan_game.h"

#include "core/app_state.h"
#include "core/events.h"
#include "core/random.h"
#include "core/utf8.h"
#include "environment/clock_weather.h"
#include "items/inventory.h"
#include "combat/weapons.h"
#include "world/effects.h"
#include "mobs/mobs.h"
#include "net/lan_client.h"
#include "net/lan_guard.h"
#include "net/lan_host.h"
#include "net/lan_mobs.h"
#include "net/lan_session.h"
#include "platform/platform.h"
#include "player/health.h"
#include "combat/interaction.h"
#include "player/player.h"
#include "state/records.h"
#include "world/blocks.h"
#include "world/explored.h"
#include "world/upkeep.h"
#include "world/worldgen.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

uint8_t g_LanWorldFromHost = 0;
bool (*g_LanPlayerReturnsCallback)(const LanWelcome& welcome) = nullptr;
// Set by the welcome: the player stands on the host's ground once its column arrives.
static uint8_t s_PlaceOnArrival = 0;

// Lines this game sent and has not yet heard back from the host: the echo is not shown twice.
static char s_OwnChatEcho[4][LAN_CHAT_TEXT_SIZE];
// Pending lines stand oldest first in slots 0 to count - 1; a client keeps up to four, a host one.
static int s_OwnChatEchoCount = 0;

// The positions this client sent lately (each new one once): the host's echo of any of
// them is only late, not a correction.
constexpr int SENT_POSITIONS = 256;
static float s_SentX[SENT_POSITIONS], s_SentY[SENT_POSITIONS];
static int s_SentCount = 0, s_SentNext = 0;

// Columns of the host's world received since the welcome; the whole world is reported once.
static uint8_t s_ColumnArrived[MAX_WORLD_WIDTH];
static int s_ColumnsArrived = 0;

bool isInLanGame() {
    return g_HostActive || g_ClientActive;
}

bool lanWorldBelongsToHost() {
    // Both flags are needed: once the world in memory is saveable again, a leftover
    // g_LanWorldFromHost no longer claims it for a host.
    return g_LanWorldFromHost && !g_WorldIsSaveable;
}

int localLanPlayerId() {
    // -1 also covers a client still connecting, although isInLanGame is already true then, so the
    // result must be tested before it indexes the player table.
    return g_HostActive ? 0 : (isLanClientJoined() ? g_ClientMyId : -1);
}

static void pushColouredText(GameEventType type, const char* text, float r, float g, float b) {
    GameEvent e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.r = r;
    e.g = g;
    e.bl = b;
    copyUtf8Truncated(e.text, sizeof e.text, text);
    pushEvent(e);
}

bool hostCurrentWorldOnLan(const char* worldName, const char* playerName) {
    if (!startLanHost(worldName, playerName)) return false;
    g_HostWorldSeed = g_Seed;
    g_HostWorldWidth = g_CurWorldWidth;
    g_HostWorldHeight = WORLD_HEIGHT;
    g_HostGameMode = g_CurrentMode == 1 ? 1 : 0;
    // Carried in hours: 0.5 of a day travels as 12, and onLanClientWelcome divides by 24 to get
    // 0.5 back.
    g_HostTimeOfDay = 24.0f * g_WorldTime;
    return true;
}

// ---- Hooks

void onLanBlockModify(int x, int y, int id, bool wallLayer) {
    if (!isInsideWorld(x, y) || id < 0 || id >= BLOCK_COUNT) return;
    int old = wallLayer ? getWallBlock(x, y) : getFrontBlock(x, y);
    if (old == id) return;
    applyHeardCellEdit(x, y, wallLayer ? 1 : 0, id);
    if (!wallLayer) recalculateSurfaceHeight(x);
    int shown = id == 0 ? old : id;
    const float grey[3] = {0.5f, 0.5f, 0.5f};
    const float* c = (shown > 0 && shown < BLOCK_COUNT) ? g_BlockDefs[shown].color : grey;
    float cx = x + 0.5f, cy = y + 0.5f;
    if (id == 0) {
        pushSoundEventAt(2, cx, cy);
        for (int i = 0; i < 8; ++i) {
            float r1 = gameRandUnit(), r2 = gameRandUnit();
            spawnParticle(cx, cy, c[0], c[1], c[2], (r1 - 0.5f) * 4.0f, 1.0f + 3.0f * r2);
        }
    } else {
        pushSoundEventAt(3, cx, cy);
        for (int i = 0; i < 4; ++i) {
            float r1 = gameRandUnit(), r2 = gameRandUnit();
            spawnParticle(cx, cy, c[0], c[1], c[2], (r1 - 0.5f) * 2.0f, 0.5f + 1.5f * r2);
        }
    }
}

void onLanChunkSlice(int firstColumn, int columnCount, const uint8_t* front, const uint8_t* wall) {
    for (int i = 0; i < columnCount; ++i) {
        int c = firstColumn + i;
        if (c < 0 || c >= MAX_WORLD_WIDTH) continue;
        uint8_t* frontColumn = g_World + c * WORLD_HEIGHT;
        uint8_t* wallColumn = g_WallWorld + c * WORLD_HEIGHT;
        std::memcpy(frontColumn, front + i * WORLD_HEIGHT, WORLD_HEIGHT);
        std::memcpy(wallColumn, wall + i * WORLD_HEIGHT, WORLD_HEIGHT);
        for (int y = 0; y < WORLD_HEIGHT; ++y) { // a cell no block row describes arrives as air
            if (frontColumn[y] >= BLOCK_COUNT) frontColumn[y] = 0;
            if (wallColumn[y] >= BLOCK_COUNT) wallColumn[y] = 0;
        }
        recalculateSurfaceHeight(c);
        if (!s_ColumnArrived[c]) {
            s_ColumnArrived[c] = 1;
            if (++s_ColumnsArrived == g_CurWorldWidth) {
                std::printf("LAN world received: %d columns, fingerprint %08x\n", s_ColumnsArrived,
                            unsigned(lanWorldFingerprint()));
                std::fflush(stdout);
            }
        }
        if (s_PlaceOnArrival && c == int(g_Player.x)) {
            g_Player.y = float(g_SurfaceHeight[c] + 1);
            g_Player.vx = g_Player.vy = 0.0f;
            g_Player.fallPeakY = g_Player.y;
            s_PlaceOnArrival = 0;
        }
    }
    // From the first slice on the world in memory is the host's.
    g_LanWorldFromHost = 1;
}

void onLanClientWelcome(const LanWelcome& w) {
    // The host's world replaces this one whole: a fresh world record (nothing living, lying,
    // flying or explored stays from the old one; the host's mobs arrive with its syncs), under
    // the name it had, then the host's clock, mode, seed and, when it is one of the game's
    // sizes and matches the slices that follow, its width.
    char name[sizeof g_WorldState.name];
    std::memcpy(name, g_WorldState.name, sizeof name);
    resetWorldRecord();
    std::memcpy(g_WorldState.name, name, sizeof name);
    g_WorldTime = w.timeOfDay / 24.0f;
    if (w.gameMode == 1) {
        g_CurrentMode = 1;
        g_WorldCheatsEnabled = 1;
        InventorySlot& hand = heldHotbarSlot();
        std::memset(&hand, 0, sizeof hand);
    } else {
        g_IsCreativeFlying = 0;
    }
    g_Seed = w.seed;
    if ((w.width == 256 || w.width == 512 || w.width == 1024) && w.height == WORLD_HEIGHT)
        g_CurWorldWidth = w.width;
    g_LanWorldFromHost = 1; // never saved: the world is the host's
    if (g_Player.x >= float(g_CurWorldWidth - 2)) g_Player.x = float(g_CurWorldWidth / 2);
    s_PlaceOnArrival = 1;
    std::memset(s_ColumnArrived, 0, sizeof s_ColumnArrived);
    s_SentCount = s_SentNext = 0; // positions sent to another host are no echo of this one
    s_ColumnsArrived = 0;
    if (g_LanPlayerReturnsCallback && g_LanPlayerReturnsCallback(w)) {
        s_PlaceOnArrival = 0;
        if (w.gameMode == 1) std::memset(&heldHotbarSlot(), 0, sizeof(InventorySlot)); // creative's rule
    }
    pushMessageEvent(EVENT_NOTIFICATION, MSG_LAN_CONNECTED, 0, 0, 0, w.worldName, w.hostName);
}

void onLanPlayerHit(int attackerId, int targetId, float damage, float knockX, float knockY) {
    (void)attackerId;
    int me = localLanPlayerId();
    if (targetId == me && me >= 0) {
        Player& p = g_Player;
        float t = (1.0f - playerDamageReduction()) * damage;
        if (damage > 0.0f && t < 1.0f) t = 1.0f;
        if (damage <= 0.0f) t = 0.0f;
        p.vx = knockX;
        p.vy = knockY;
        p.hurtCooldown = 0.65f;
        p.timeSinceHurt = 0.0f;
        p.health -= t;
        pushSoundEvent(7);
        pushShakeEvent(0.12f, 0.15f);
        for (int i = 0; i < 8; ++i) {
            float r1 = gameRandUnit(), r2 = gameRandUnit();
            spawnParticle(p.x, p.y + 0.9f, 1.0f, 0.2f, 0.2f, (r1 - 0.5f) * 3.0f + 0.5f * knockX,
                          2.0f + 2.5f * r2);
        }
        showDamageText(t, p.x, p.y + 1.8f);
        if (p.health <= 0.0f && !p.isDead) onPlayerDie(DEATH_ARROW);
        return;
    }
    if (targetId < 0 || targetId >= LAN_MAX_PLAYERS || !g_LanPlayers[targetId].active) return;
    const LanPlayerState& s = g_LanPlayers[targetId].state;
    spawnFloatingText({FLOAT_DAMAGE, int(damage + 0.5f), 0}, s.x, s.y + 1.8f, 1.0f, 0.4f, 0.2f);
    for (int i = 0; i < 6; ++i) {
        float r1 = gameRandUnit(), r2 = gameRandUnit();
        spawnParticle(s.x, s.y + 0.9f, 1.0f, 0.3f, 0.3f, (r1 - 0.5f) * 2.5f + 0.3f * knockX,
                      1.5f + 2.0f * r2);
    }
}

// A chat line from the LAN: shown as "name: text", except the echo of this game's own line.
static void showLanChat(const char* name, const char* text) {
    for (int i = 0; i < s_OwnChatEchoCount; ++i) {
        if (std::strcmp(s_OwnChatEcho[i], text) != 0) continue;
        // Closes the gap and keeps the order. One match uses up one entry, so a line sent twice is
        // hidden twice.
        std::memmove(s_OwnChatEcho[i], s_OwnChatEcho[i + 1],
                     sizeof s_OwnChatEcho[0] * size_t(s_OwnChatEchoCount - i - 1));
        --s_OwnChatEchoCount;
        return;
    }
    char line[LAN_NAME_SIZE + LAN_CHAT_TEXT_SIZE + 4];
    std::snprintf(line, sizeof line, "%s: %s", name, text);
    bool system = std::strcmp(name, "System") == 0;
    pushColouredText(EVENT_CHAT_LINE, line, system ? 1.0f : 0.85f, system ? 0.85f : 0.95f,
                     system ? 0.3f : 1.0f);
}

static void showDisconnect(const char* reason) {
    pushNoticeEvent(MSG_LAN_DROPPED, 0, 0, 0, reason);
}

// The first other player whose body holds the point (within dx of its centre line and dy of
// its middle), at the position this game draws it; -1 for none.
static int remotePlayerAt(float x, float y, float dx, float dy, bool inclusive, LanPlayerState* out) {
    int me = localLanPlayerId();
    if (me < 0) return -1;
    uint32_t now = platformTicks();
    for (int i = 0; i < LAN_MAX_PLAYERS; ++i) {
        if (i == me || !g_LanPlayers[i].active) continue;
        LanPlayerState s = getInterpolatedLanPlayerState(i, now);
        // s.y is the feet, so 0.9 above it is the body's middle. With feet at (10, 5) and the
        // point at (10.5, 7) the distances are 0.5 and 1.1: a hit within the melee limits 0.85 and
        // 1.2, a miss within the arrow's 0.75 and 1.0.
        float ax = std::fabs(x - s.x), ay = std::fabs(y - (s.y + 0.9f));
        bool inside = inclusive ? (ax <= dx && ay <= dy) : (ax < dx && ay < dy);
        if (!inside) continue;
        *out = s;
        return i;
    }
    return -1;
}

void sendLanPlayerHit(int target, float damage, float knockX, float knockY) {
    LanPlayerHit hit = {0, uint8_t(target), damage, knockX, knockY};
    uint8_t payload[16];
    if (g_HostActive) {
        noteLanPlayerStruck(target, platformTicks()); // its hurt immunity holds against the clients too
        onLanPlayerHit(0, target, damage, knockX, knockY);
        hostSendToAll(LAN_PLAYER_HIT, payload, encodeLanPlayerHit(hit, payload));
    } else if (isLanClientJoined()) {
        clientSendToHost(LAN_HIT_PLAYER, payload, encodeLanHitRequest(hit, payload));
    }
}

bool strikeRemotePlayerMelee(float targetX, float targetY, float damage, float knockback) {
    LanPlayerState s;
    int target = remotePlayerAt(targetX, targetY, 0.85f, 1.2f, true, &s);
    if (target < 0) return false;
    const Player& p = g_Player;
    float dx = s.x - p.x, dy = s.y - p.y + 0.25f, len = std::sqrt(dx * dx + dy * dy);
    // The sideways push is the horizontal share of the distance: dx = 3 and dy = 4 give len 5, so
    // a knockback of 1 yields 4.5. A length near 0 gives no direction, so the facing side decides
    // and a division by zero is avoided.
    float kx = len > 0.001f ? knockback * 7.5f * dx / len : (p.facingRight ? 7.5f : -7.5f);
    sendLanPlayerHit(target, damage, kx, 5.8f);
    return true;
}

bool strikeRemotePlayerArrow(float x, float y, float vx, float damage) {
    LanPlayerState s;
    int target = remotePlayerAt(x, y, 0.75f, 1.0f, false, &s);
    if (target < 0) return false;
    sendLanPlayerHit(target, damage, vx >= 0.0f ? 6.0f : -6.0f, 5.0f);
    return true;
}

void installLanGameHooks() {
    installLanMobHooks();
    g_LanMeleeRemotePlayer = strikeRemotePlayerMelee;
    g_LanArrowHitsRemotePlayer = strikeRemotePlayerArrow;
    g_ClientWelcomeCallback = onLanClientWelcome;
    g_ChunkSliceCallback = onLanChunkSlice;
    g_BlockModifyCallback = onLanBlockModify;
    g_PlayerHitCallback = onLanPlayerHit;
    g_LanChatCallback = showLanChat;
    g_LanClientDroppedCallback = showDisconnect;
    g_LanOwnStateCallback = onLanOwnStateHeard;
}

// ---- The player's own announcements

void sendLanBlockModify(int x, int y, int id) {
    // The zeros keep the change in the front layer. A host fills in the action itself, 2 for a
    // removal and 3 for a placement, while a client's request leaves it 0.
    LanBlockChange b = {x, y, uint8_t(id), 0, 0};
    uint8_t payload[12];
    if (isLanClientJoined()) {
        clientSendToHost(LAN_BLOCK_REQUEST, payload, encodeLanBlockChange(b, payload));
    } else if (g_HostActive) {
        b.action = id == 0 ? 2 : 3;
        hostSendToAll(LAN_BLOCK_CHANGE, payload, encodeLanBlockChange(b, payload));
    }
}

void sendLanChatLine(const char* text) {
    if (g_HostActive) {
        // The echo is noted before the broadcast because the line may come back within that call.
        // It is cut with writeLanString first so that showLanChat's exact comparison can match the
        // relayed text.
        s_OwnChatEchoCount = 0;
        char cut[LAN_CHAT_TEXT_SIZE];
        writeLanString(reinterpret_cast<uint8_t*>(cut), LAN_CHAT_TEXT_SIZE, text);
        std::snprintf(s_OwnChatEcho[0], sizeof s_OwnChatEcho[0], "%s", cut);
        s_OwnChatEchoCount = 1; // the relay stores it too: it is not shown again here
        hostBroadcastChatMessage(g_HostPlayerName, text);
        return;
    }
    if (!isLanClientJoined()) return;
    LanChat chat;
    writeLanString(reinterpret_cast<uint8_t*>(chat.name), LAN_NAME_SIZE, g_ClientPlayerName);
    writeLanString(reinterpret_cast<uint8_t*>(chat.text), LAN_CHAT_TEXT_SIZE, text);
    uint8_t payload[LAN_NAME_SIZE + LAN_CHAT_TEXT_SIZE];
    // A line that was not queued gets no echo, so it must not be remembered: it would hide a later
    // line with the same text.
    if (!clientSendToHost(LAN_CHAT, payload, encodeLanChat(chat, payload))) return;
    if (s_OwnChatEchoCount == 4) {
        std::memmove(s_OwnChatEcho[0], s_OwnChatEcho[1], sizeof s_OwnChatEcho[0] * 3);
        --s_OwnChatEchoCount;
    }
    std::memcpy(s_OwnChatEcho[s_OwnChatEchoCount++], chat.text, LAN_CHAT_TEXT_SIZE);
}

uint32_t lanWorldFingerprint() {
    uint32_t h = 2166136261u;
    // Limited to the current width, so games of different widths hash different numbers of cells.
    // The front grid goes before the wall grid, and the unsigned product wraps at 32 bits as
    // FNV-1a needs.
    int cells = g_CurWorldWidth * WORLD_HEIGHT;
    for (const uint8_t* grid : {g_World, g_WallWorld})
        for (int i = 0; i < cells; ++i) h = (h ^ grid[i]) * 16777619u;
    return h;
}

LanPlayerState buildLocalLanState() {
    const Player& p = g_Player;
    LanPlayerState s;
    std::memset(&s, 0, sizeof s);
    s.x = p.x;
    s.y = p.y;
    s.vx = p.vx;
    s.vy = p.vy;
    s.facing = p.facingRight ? 1 : -1;
    s.walkPhase = p.walkPhase;
    s.health = p.health;
    s.maxHealth = 100.0f;
    const InventorySlot& held = heldHotbarSlot();
    s.heldItem = isSlotEmpty(held) ? 0 : held.id;
    for (int i = 0; i < 4; ++i) s.armor[i] = g_EquippedArmor[i];
    s.swinging = g_ToolIsSwinging ? 1 : 0;
    // Reported dead as soon as health reaches 0, even when isDead is not set yet.
    s.dead = p.health <= 0.0f || p.isDead ? 1 : 0;
    return s;
}

void publishLanState() {
    LanPlayerState s = buildLocalLanState();
    if (g_HostActive) {
        g_LanPlayers[0].state = s;
        return;
    }
    if (!isLanClientJoined()) return;
    g_LanPlayers[g_ClientMyId].state = s;
    int last = (s_SentNext + SENT_POSITIONS - 1) % SENT_POSITIONS;
    if (s_SentCount == 0 || s_SentX[last] != s.x || s_SentY[last] != s.y) {
        s_SentX[s_SentNext] = s.x;
        s_SentY[s_SentNext] = s.y;
        s_SentNext = (s_SentNext + 1) % SENT_POSITIONS;
        if (s_SentCount < SENT_POSITIONS) ++s_SentCount;
    }
    uint8_t payload[LAN_STATE_RECORD_SIZE];
    clientSendToHost(LAN_PLAYER_STATE, payload, encodeLanState(s, payload));
}

void onLanOwnStateHeard(const LanPlayerState& heard) {
    // Until the host has taken a state from this game its copy is empty (no maximum health):
    // over a slow link the first state packets come back before the first state got there.
    if (s_SentCount == 0 || g_Player.isDead || !(heard.maxHealth > 0.0f)) return;
    for (int i = 0; i < s_SentCount; ++i)
        if (s_SentX[i] == heard.x && s_SentY[i] == heard.y) return; // an echo, maybe late
    float dx = heard.x - g_Player.x, dy = heard.y - g_Player.y;
    if (dx * dx + dy * dy <= LAN_MOVE_MARGIN * LAN_MOVE_MARGIN) return;
    // The host kept this body where it could have been: stand there again.
    g_Player.x = heard.x;
    g_Player.y = heard.y;
    g_Player.vx = g_Player.vy = 0.0f;
    g_Player.fallPeakY = g_Player.y;
    s_SentCount = s_SentNext = 0;
}

// lan_guard.h — what the host lets its peers do: the reach and block rules for a peer's
// cell edits, weapon range and hurt immunity for its hits on players, the bounds a peer's
// player state is corrected to, per-peer rate limits, and the counters of what was
// refused (reported once a minute, never answered on the wire).
#pragma once

#include <cstdint>

#include "net/lan_protocol.h"

// Limits, chosen generous for real play and tight for a flood.
constexpr float LAN_REACH_MARGIN = 3.5f;       // beyond the mining reach: lag and the move since
constexpr float LAN_MELEE_RANGE = 12.0f;       // attacker's middle to target's, the swing's reach with lag
constexpr float LAN_ARROW_RANGE = 72.0f;       // an arrow's flight, while a bow was held lately
constexpr uint32_t LAN_BOW_MEMORY_MS = 10000;  // arrows and bombs still flying after the hand changed
constexpr float LAN_BLAST_REACH = 40.0f;       // a thrown bomb's crater, while a bomb was held lately
constexpr uint32_t LAN_HURT_IMMUNITY_MS = 500; // a struck player takes no second hit this soon
constexpr float LAN_MAX_HIT_DAMAGE = 60.0f;
constexpr float LAN_MAX_PLAYER_SPEED = 40.0f; // blocks a second, knockback and falling included
constexpr float LAN_MOVE_MARGIN = 4.0f;       // blocks on top of the speed allowance
constexpr uint32_t LAN_ARRIVAL_MS = 3000;     // after the welcome a body may be set down anywhere
constexpr float LAN_EDITS_PER_SECOND = 120.0f, LAN_EDIT_BURST = 400.0f; // a bomb clears a crater at once
constexpr float LAN_CHAT_PER_SECOND = 2.0f, LAN_CHAT_BURST = 8.0f;
constexpr float LAN_HITS_PER_SECOND = 10.0f, LAN_HIT_BURST = 20.0f;
constexpr float LAN_MOB_HITS_PER_SECOND = 20.0f, LAN_MOB_HIT_BURST = 64.0f; // a blast strikes a crowd
constexpr uint32_t LAN_HELLO_WITHIN_MS = 5000;
constexpr int LAN_UNWELCOMED_PER_ADDRESS = 2;

enum LanRefusalKind {
    LAN_REFUSED_FAR_EDIT,   // a cell out of the player's reach
    LAN_REFUSED_BLOCK,      // a block the player could not place or break there
    LAN_REFUSED_EDIT_RATE,  // edits beyond the rate
    LAN_REFUSED_FAR_HIT,    // a hit out of weapon range (or on no one)
    LAN_REFUSED_IMMUNE_HIT, // a hit during the target's hurt immunity
    LAN_REFUSED_HIT_RATE,   // hits beyond the rate
    LAN_REFUSED_CHAT_RATE,  // chat lines beyond the rate
    LAN_CORRECTED_STATE,    // a player state put back inside the game's bounds
    LAN_REFUSED_LATE_HELLO, // a connection that said no hello in time
    LAN_REFUSED_ADDRESS,    // a third unwelcomed connection from one address
    LAN_REFUSED_LOG_FULL,   // a new cell while the world's change log is full
    LAN_REFUSED_FAR_MOB,    // a blow on a mob out of reach (or on no mob)
    LAN_REFUSED_MOB_RATE,   // blows on mobs beyond the rate
    LAN_REFUSAL_KINDS
};

// Every refusal since the program started, by kind (read-only outside lan_guard.cpp).
struct LanRefusals {
    uint32_t total[LAN_REFUSAL_KINDS];
};
extern LanRefusals g_LanRefusals;

// Counts one refusal against `source` (a player's name, or an address).
void countLanRefusal(LanRefusalKind kind, const char* source);
// Where the minute's report lines go; stderr unless the operator's console takes them.
typedef void (*LanRefusalSink)(const char* line);
extern LanRefusalSink g_LanRefusalSink;
constexpr int LAN_REFUSAL_LINE_SIZE = 160;
// Moves the refusals counted since the last call into lines like "refused 12 block edits
// out of reach from Ann" (one per source and kind); returns how many were written.
int takeLanRefusalLines(char (*lines)[LAN_REFUSAL_LINE_SIZE], int maxLines);
// Sends the lines through the sink when a minute has passed since the last report.
void reportLanRefusalsEveryMinute(uint32_t now);
// Forgets every count (a new hosting session, tests).
void resetLanRefusals();

// A token bucket: `perSecond` refill, at most `burst` stored.
struct LanBucket {
    float tokens;
    uint32_t tick;
    uint8_t started;
};
bool takeLanToken(LanBucket* bucket, float perSecond, float burst, uint32_t now);

// What the host remembers of one peer to judge it.
struct LanPeerGuard {
    LanBucket edits, chat, hits, mobHits;
    uint32_t welcomeTick; // when the welcome went out
    uint8_t hasState;     // a state was accepted (edits need a position)
    uint32_t stateTick;   // when the last accepted position arrived
    uint32_t bowTick;     // the last state that held a bow
    uint8_t heldBow;
    uint32_t throwTick; // the last state that held a sticky bomb
    uint8_t threwLately;
};

// An edit of cell (x, y) to `id` on `layer` by a player standing at `who` (hasState 0:
// never seen) where the cell holds `current`: -1 when allowed, else the refusal's kind.
// With bombLately a removal may be as far as a thrown bomb's crater.
int judgeLanCellEdit(const LanPlayerState& who, bool hasState, int x, int y, int id, int layer, int current,
                     bool creative, bool bombLately);
// A hit by `attacker` on a target at `target`: -1 when allowed, else the refusal's kind.
int judgeLanPlayerHit(const LanPlayerState& attacker, bool bowLately, const LanPlayerState& target,
                      float damage, uint32_t sinceTargetHurtMs, bool targetHurtBefore);
// A blow on a mob whose middle is at (mobX, mobY) by `attacker`: -1 when allowed, else the
// refusal's kind. The reach is a swing's, an arrow's (bow lately) or a bomb's (bomb lately).
int judgeLanMobHit(const LanPlayerState& attacker, bool bowLately, bool bombLately, float mobX, float mobY);
// Puts a peer's state inside the game's bounds: the position it could have reached from
// `previous` (null: none yet) in `elapsedMs` (after a death, from the respawn point too),
// health 0..100, armour that is armour in its slot. Returns LAN_STATE_CORRECTED when
// anything was changed, with LAN_STATE_POSITION_KEPT when the position was put back to
// `previous` (its allowance keeps growing from there).
constexpr int LAN_STATE_CORRECTED = 1, LAN_STATE_POSITION_KEPT = 2;
int correctLanPeerState(LanPlayerState* s, const LanPlayerState* previous, uint32_t elapsedMs, bool creative,
                        int worldWidth, float respawnX, float respawnY);

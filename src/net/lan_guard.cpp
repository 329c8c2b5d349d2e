// lan_guard.cpp — the host's rules for what a peer may do, and the tally of refusals.
#include "net/lan_guard.h"

#include "combat/interaction.h"
#include "items/items.h"
#include "world/blocks.h"

#include <cmath>
#include <cstdio>
#include <cstring>

// Weighs a peer's edits, blows and player states against reach, block, damage and speed rules, and
// keeps the tally of what was turned down. The judging functions store nothing: they return -1 or
// a refusal kind, and it is the caller who passes that kind to countLanRefusal. Counting feeds
// both a running total and a small pool kept per source. The pool is emptied into text lines once
// a minute, while the totals stay until resetLanRefusals.
LanRefusals g_LanRefusals;

namespace {

void writeToStderr(const char* line) {
    std::fprintf(stderr, "%s\n", line);
}

// What each kind is called in the report ("refused N <what> from NAME").
const char* const REFUSAL_WHAT[LAN_REFUSAL_KINDS] = {
    "block edits out of reach",
    "block edits with a block it could not place or break",
    "block edits over the rate limit",
    "hits out of weapon range",
    "hits during hurt immunity",
    "hits over the rate limit",
    "chat lines over the rate limit",
    "player states outside the game's bounds (corrected)",
    "connections that sent no hello within 5 s",
    "connections beyond two unwelcomed per address",
    "block edits while the world's change log is full",
    "blows on mobs out of reach",
    "blows on mobs over the rate limit",
};

// The counts since the last report, by source: a fixed pool, the last slot shared by
// whatever does not fit.
constexpr int MAX_SOURCES = 16;
struct PendingSource {
    char name[40];
    uint32_t count[LAN_REFUSAL_KINDS];
    uint8_t used;
};
PendingSource s_Pending[MAX_SOURCES];
uint32_t s_LastReportTick = 0;
uint8_t s_ReportClockStarted = 0;

// Looks for the name first and only then for a free entry, so one source does not take two. With
// the pool full, the last entry is renamed but keeps its counts, so its former owner's refusals
// are reported under the shared name too.
PendingSource& sourceFor(const char* name) {
    for (PendingSource& p : s_Pending)
        if (p.used && std::strcmp(p.name, name) == 0) return p;
    for (PendingSource& p : s_Pending) {
        if (p.used) continue;
        p.used = 1;
        std::snprintf(p.name, sizeof p.name, "%s", name);
        return p;
    }
    PendingSource& rest = s_Pending[MAX_SOURCES - 1];
    std::snprintf(rest.name, sizeof rest.name, "%s", "several peers");
    return rest;
}

bool isDoorPart(int id) {
    return id == BLOCK_DOOR || id == BLOCK_DOOR_TOP || id == BLOCK_DOOR_OPEN || id == BLOCK_DOOR_OPEN_TOP;
}

// The range test must come before the table lookup. Air and ids outside the catalogue count as
// breakable here, so callers check the range themselves.
bool unbreakable(int id) {
    return id > 0 && id < BLOCK_COUNT && g_BlockDefs[id].hardness < 0.0f;
}

float distanceBetween(float ax, float ay, float bx, float by) {
    float dx = ax - bx, dy = ay - by;
    return std::sqrt(dx * dx + dy * dy);
}

// Whether the body at s is within `allowed` blocks of (x, y) (in creative, of its column).
bool movedWithin(const LanPlayerState& s, float x, float y, float allowed, bool creative) {
    // The vertical difference is worked out here and passed as the second point's y against 0; at
    // 0 in creative only the sideways distance is left.
    float dy = creative ? 0.0f : s.y - y;
    return distanceBetween(s.x, 0.0f, x, dy) <= allowed;
}

float clampTo(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

} // namespace

LanRefusalSink g_LanRefusalSink = writeToStderr;

// A null or empty source is tallied under "?".
void countLanRefusal(LanRefusalKind kind, const char* source) {
    if (kind < 0 || kind >= LAN_REFUSAL_KINDS) return;
    ++g_LanRefusals.total[kind];
    ++sourceFor(source && *source ? source : "?").count[kind];
}

int takeLanRefusalLines(char (*lines)[LAN_REFUSAL_LINE_SIZE], int maxLines) {
    int n = 0;
    for (PendingSource& p : s_Pending) {
        if (!p.used) continue;
        for (int k = 0; k < LAN_REFUSAL_KINDS && n < maxLines; ++k) {
            if (!p.count[k]) continue;
            std::snprintf(lines[n++], LAN_REFUSAL_LINE_SIZE, "refused %u %s from %.39s", unsigned(p.count[k]),
                          REFUSAL_WHAT[k], p.name);
        }
        // The entry is freed even when maxLines ran out, so counts that found no line are not
        // carried into the next report; g_LanRefusals still has them.
        std::memset(&p, 0, sizeof p);
    }
    return n;
}

void reportLanRefusalsEveryMinute(uint32_t now) {
    // The first call only starts the clock, so the first report comes a full minute later.
    if (!s_ReportClockStarted) {
        s_ReportClockStarted = 1;
        s_LastReportTick = now;
    }
    // The unsigned difference stays right when the tick wraps: from 4294967000 to 59704 is 296 +
    // 59704 = 60000, so a report is due.
    if (uint32_t(now - s_LastReportTick) < 60000u) return;
    s_LastReportTick = now;
    char lines[MAX_SOURCES * 2][LAN_REFUSAL_LINE_SIZE];
    int n = takeLanRefusalLines(lines, MAX_SOURCES * 2);
    for (int i = 0; i < n; ++i)
        if (g_LanRefusalSink) g_LanRefusalSink(lines[i]);
}

void resetLanRefusals() {
    std::memset(&g_LanRefusals, 0, sizeof g_LanRefusals);
    std::memset(s_Pending, 0, sizeof s_Pending);
    // s_LastReportTick needs no reset, because the next report call sets it when it finds this
    // flag at 0.
    s_ReportClockStarted = 0;
}

// A new bucket starts full, so a peer may use its whole burst at once. A refused call still banks
// the refill earned so far, so asking again early costs nothing.
bool takeLanToken(LanBucket* b, float perSecond, float burst, uint32_t now) {
    if (!b->started) {
        b->started = 1;
        b->tokens = burst;
        b->tick = now;
    }
    // At 120 a second, 50 ms earns 0.05 * 120 = 6 tokens.
    float gained = float(uint32_t(now - b->tick)) * 0.001f * perSecond;
    b->tick = now;
    b->tokens = b->tokens + gained > burst ? burst : b->tokens + gained;
    if (b->tokens < 1.0f) return false;
    b->tokens -= 1.0f;
    return true;
}

int judgeLanCellEdit(const LanPlayerState& who, bool hasState, int x, int y, int id, int layer, int current,
                     bool creative, bool bombLately) {
    // No player action changes the wall grid, and only catalogue blocks exist.
    if (layer != 0 || id < 0 || id >= BLOCK_COUNT) return LAN_REFUSED_BLOCK;
    if (!hasState || who.dead) return LAN_REFUSED_FAR_EDIT;
    // Id 0 means removal; a recent bomb widens the reach for removals but not for placing.
    float reach = id == 0 && bombLately ? LAN_BLAST_REACH : REACH_BLOCKS + LAN_REACH_MARGIN;
    // Measured from the cell's centre to a point 0.9 above the player's y.
    if (distanceBetween(x + 0.5f, y + 0.5f, who.x, who.y + 0.9f) > reach) return LAN_REFUSED_FAR_EDIT;
    // Creative skips the block rules below, but not the layer, id and reach checks above.
    if (creative) return -1;
    if (id == 0) return unbreakable(current) ? LAN_REFUSED_BLOCK : -1;
    if (unbreakable(id)) return LAN_REFUSED_BLOCK;
    // A block goes into an empty cell; only a door turns into another state of a door.
    if (current != 0 && current != id && !(isDoorPart(current) && isDoorPart(id))) return LAN_REFUSED_BLOCK;
    return -1;
}

int judgeLanPlayerHit(const LanPlayerState& attacker, bool bowLately, const LanPlayerState& target,
                      float damage, uint32_t sinceTargetHurtMs, bool targetHurtBefore) {
    // The finite test is needed because NaN would slip through both comparisons.
    if (!std::isfinite(damage) || damage < 0.0f || damage > LAN_MAX_HIT_DAMAGE) return LAN_REFUSED_FAR_HIT;
    if (attacker.dead || target.dead) return LAN_REFUSED_FAR_HIT;
    float range = bowLately ? LAN_ARROW_RANGE : LAN_MELEE_RANGE;
    // Both states measure y from the same point of the body, so no 0.9 offset is needed, unlike in
    // judgeLanMobHit.
    if (distanceBetween(attacker.x, attacker.y, target.x, target.y) > range) return LAN_REFUSED_FAR_HIT;
    // Without the flag, a player who was never struck would be judged by a meaningless tick. A hit
    // 499 ms after the last is refused, one at 500 ms passes.
    if (targetHurtBefore && sinceTargetHurtMs < LAN_HURT_IMMUNITY_MS) return LAN_REFUSED_IMMUNE_HIT;
    return -1;
}

int judgeLanMobHit(const LanPlayerState& attacker, bool bowLately, bool bombLately, float mobX, float mobY) {
    if (attacker.dead) return LAN_REFUSED_FAR_MOB;
    // When both are recent the bow wins, as it has the longer range.
    float range = bowLately ? LAN_ARROW_RANGE : (bombLately ? LAN_BLAST_REACH : LAN_MELEE_RANGE);
    return distanceBetween(attacker.x, attacker.y + 0.9f, mobX, mobY) > range ? LAN_REFUSED_FAR_MOB : -1;
}

int correctLanPeerState(LanPlayerState* s, const LanPlayerState* previous, uint32_t elapsedMs, bool creative,
                        int worldWidth, float respawnX, float respawnY) {
    const LanPlayerState before = *s;
    int result = 0;
    // Inside the world (the body's clamp is 1 .. width - 2; a little air above the top).
    s->x = clampTo(s->x, 0.0f, float(worldWidth));
    s->y = clampTo(s->y, -4.0f, float(WORLD_HEIGHT + 32));
    s->vx = clampTo(s->vx, -LAN_MAX_PLAYER_SPEED, LAN_MAX_PLAYER_SPEED);
    s->vy = clampTo(s->vy, -LAN_MAX_PLAYER_SPEED, LAN_MAX_PLAYER_SPEED);
    // A body moves no faster than the game lets it; after a death it may also rise at the
    // respawn point (from nowhere else), and creative's jump to the surface is straight up.
    if (previous) {
        // After 50 ms this allows 40 * 0.05 + 4 = 6 blocks, after a second 44.
        float allowed = LAN_MAX_PLAYER_SPEED * float(elapsedMs) * 0.001f + LAN_MOVE_MARGIN;
        bool reached = movedWithin(*s, previous->x, previous->y, allowed, creative) ||
                       (previous->dead && movedWithin(*s, respawnX, respawnY, allowed, creative));
        if (!reached) {
            result |= LAN_STATE_POSITION_KEPT;
            s->x = previous->x;
            s->y = previous->y;
            // Speed is zeroed with the position, so the body is not shown moving on from where it
            // was put back.
            s->vx = s->vy = 0.0f;
        }
    }
    s->facing = s->facing >= 0 ? 1 : -1;
    // Must be set before the health clamp, which uses it as the upper bound.
    s->maxHealth = 100.0f;
    s->health = clampTo(s->health, 0.0f, s->maxHealth);
    for (int i = 0; i < 4; ++i) {
        const ArmorDef* a = s->armor[i] ? getArmorDef(s->armor[i]) : nullptr;
        // An id that is no armour, or armour for another slot, empties the slot.
        if (s->armor[i] && (!a || a->slot != i)) s->armor[i] = 0;
    }
    // Runs after the health clamp, so zero health means dead even when the peer did not say so.
    s->dead = s->dead || s->health <= 0.0f ? 1 : 0;
    s->swinging = s->swinging ? 1 : 0;
    bool same = before.x == s->x && before.y == s->y && before.vx == s->vx && before.vy == s->vy &&
                before.facing == s->facing && before.health == s->health &&
                before.maxHealth == s->maxHealth &&
                std::memcmp(before.armor, s->armor, sizeof before.armor) == 0 && before.dead == s->dead &&
                before.swinging == s->swinging;
    return same ? result : (result | LAN_STATE_CORRECTED);
}

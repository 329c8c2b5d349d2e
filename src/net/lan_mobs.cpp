// lan_mobs.cpp — the LAN's side of the mobs: a client's pool mirrors the host's syncs, the
// host lists its pool for them and takes a client's blow, and this client's own blows go to
// the host. The mobs know nothing of it.
#include "net/lan_mobs.h"

#include <cmath>
#include <cstring>

#include "combat/weapons.h"
#include "mobs/mob_combat.h"
#include "mobs/mobs.h"
#include "net/lan_client.h"
#include "net/lan_protocol.h"
#include "net/lan_session.h"
#include "platform/platform.h"

namespace {

// When this game's player last struck each mirrored mob (0: not lately), and whether that
// blow took the mob's health, as this game saw it, to nothing.
uint32_t s_StruckAt[MAX_MOBS];
uint8_t s_Struck[MAX_MOBS];
uint8_t s_StruckDown[MAX_MOBS];
// A blow this long ago still explains the mob's end.
constexpr uint32_t OWN_BLOW_MS = 1500;
// A mob at 0 health the host has not listed again for this long died of it.
constexpr uint32_t SETTLE_MS = 1000;

bool struckLately(int slot, uint32_t now) {
    return s_Struck[slot] && uint32_t(now - s_StruckAt[slot]) <= OWN_BLOW_MS;
}

// The timer a mirrored slime's looks start from in each state the host reports: the jump's
// wait (0), the flight (1), the landing squash counting down from 0.2 s (2).
void restartLooksForState(Mob& m) {
    if (m.kind != MOB_SLIME && m.kind != MOB_MAGMA_SLIME) return;
    m.animTimer = m.state == 2 ? 0.2f : m.state == 1 ? 0.0f : 0.7f;
}

// The host's dispatcher names the client's slot too; the mobs care only for the blow.
void attackFromPeer(int slot, int mobIndex, float damage, float direction) {
    (void)slot;
    onLanAttackMob(mobIndex, damage, direction);
}

} // namespace

void onLanMobSync(const LanMobRecord* records, int count) {
    bool listed[MAX_MOBS] = {};
    if (!records || count < 0) count = 0;
    if (count > MAX_MOBS) count = MAX_MOBS;
    for (int i = 0; i < count; ++i) {
        const LanMobRecord& r = records[i];
        if (r.slot < 0 || r.slot >= MAX_MOBS) continue;
        // A kind outside the table would index past it when drawn: refused like a bad slot.
        if (r.kind < 0 || r.kind >= MOB_KIND_COUNT) continue;
        if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.health)) continue;
        Mob& m = g_Mobs[r.slot];
        listed[r.slot] = true;
        bool fresh = !m.active || m.kind != r.kind;
        bool stateChanged = fresh || m.state != r.state;
        if (fresh) {
            std::memset(&m, 0, sizeof m);
            m.active = 1;
            m.z = 0.01f;
            initMobDimensions(&m, r.kind);
        }
        m.kind = r.kind;
        m.x = r.x;
        m.y = r.y;
        m.vx = std::isfinite(r.vx) ? r.vx : 0.0f;
        m.vy = std::isfinite(r.vy) ? r.vy : 0.0f;
        m.health = r.health;
        m.facingRight = r.facing >= 0 ? 1 : 0;
        m.state = r.state;
        if (stateChanged) restartLooksForState(m);
        if (fresh) {
            m.hurtFlash = 0.0f;
            if (r.health > m.maxHealth) m.maxHealth = r.health;
        }
    }
    uint32_t now = platformTicks();
    for (int i = 0; i < MAX_MOBS; ++i) {
        if (listed[i] || !g_Mobs[i].active) continue;
        // Gone from the host's list just after this game's blow that struck it down: that blow
        // killed it. After a blow it stood up to, its end is the host's (its player's kill, a
        // despawn), and the loot is dealt out there.
        if (struckLately(i, now) && s_StruckDown[i])
            killMobWithLoot(&g_Mobs[i]);
        else
            g_Mobs[i].active = 0;
        s_Struck[i] = 0;
    }
}

void settleStruckMirrorMobs(uint32_t now) {
    for (int i = 0; i < MAX_MOBS; ++i) {
        Mob& m = g_Mobs[i];
        if (!m.active || m.health > 0.0f || !s_Struck[i] || uint32_t(now - s_StruckAt[i]) < SETTLE_MS)
            continue;
        killMobWithLoot(&m);
        s_Struck[i] = 0;
    }
}

int gatherMobSyncRecords(LanMobRecord* out) {
    int n = 0;
    for (int i = 0; i < MAX_MOBS; ++i) {
        const Mob& m = g_Mobs[i];
        if (!m.active) continue;
        out[n++] = {i, m.kind, m.x, m.y, m.vx, m.vy, m.health, m.facingRight ? 1 : -1, m.state};
    }
    return n;
}

void sendLanMobAttack(int mobIndex, float damage, float direction) {
    if (!isLanClientJoined()) return; // a host or a lone game runs its own mobs
    if (mobIndex >= 0 && mobIndex < MAX_MOBS) {
        s_StruckAt[mobIndex] = platformTicks();
        s_Struck[mobIndex] = 1;
        s_StruckDown[mobIndex] = g_Mobs[mobIndex].health <= 0.0f ? 1 : 0; // the blow is in by now
    }
    LanAttack attack{int32_t(mobIndex), damage, direction};
    uint8_t payload[16];
    clientSendToHost(LAN_ATTACK_MOB, payload, encodeLanAttack(attack, payload));
}

void installLanMobHooks() {
    g_MobSyncCallback = onLanMobSync;
    g_AttackMobCallback = attackFromPeer;
    g_MobSnapshotCallback = gatherMobSyncRecords;
}

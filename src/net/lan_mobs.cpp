// lan_mobs.cpp — the LAN's side of the mobs: a client's pool mirrors the host's syncs, the
// host lists its pool for them and takes a client's blow, and this client's own blows go to
// the host. The mobs know nothing of it.
#include "net/lan_mobs.h"

#include <cmath>
#include <cstring>

#include "mobs/combat.h"
#include "mobs/mobs.h"
#include "net/lan_client.h"
#include "net/lan_protocol.h"
#include "net/lan_session.h"

namespace {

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
        if (fresh) {
            m.hurtFlash = 0.0f;
            if (r.health > m.maxHealth) m.maxHealth = r.health;
        }
    }
    for (int i = 0; i < MAX_MOBS; ++i)
        if (!listed[i]) g_Mobs[i].active = 0;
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
    LanAttack attack{int32_t(mobIndex), damage, direction};
    uint8_t payload[16];
    clientSendToHost(LAN_ATTACK_MOB, payload, encodeLanAttack(attack, payload));
}

void installLanMobHooks() {
    g_MobSyncCallback = onLanMobSync;
    g_AttackMobCallback = attackFromPeer;
    g_MobSnapshotCallback = gatherMobSyncRecords;
}

// lan_mobs.h — the mobs over the LAN: a client's mirror of the host's pool, the host's list
// of it, and a client's blows on the host's mobs.
#pragma once

#include <cstdint>

struct LanMobRecord;

// Client: the host's list of its active mobs replaces the mirror.
void onLanMobSync(const LanMobRecord* records, int count);
// Host: every active mob as the sync carries it, into out[0..32); returns how many.
int gatherMobSyncRecords(LanMobRecord* out);
// Client: this game's player struck the host's mob `mobIndex` (damage before armour,
// direction +1 / -1); nothing when this game is no joined client.
void sendLanMobAttack(int mobIndex, float damage, float direction);
// Client, each frame: a mirrored mob this game's blow took to 0 health that the host no
// longer lists (its syncs would have restored the health) died of that blow: its loot and
// achievement come here, once.
void settleStruckMirrorMobs(uint32_t now);
// Installs the mob handlers into the LAN's hooks (part of installLanGameHooks).
void installLanMobHooks();

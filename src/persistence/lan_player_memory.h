// lan_player_memory.h — a joining game remembers its own player in each host's world: the
// bag, the worn armour, health and where it stood, kept in the data folder when it leaves
// that world and put back when it joins the same world again.
//
// A host's world is known by what its welcome says of it (the wire carries no world id):
// the seed, the width, the world's name and the host player's name. The host's address is
// left out, so a host that gets a new address on the network is still the same world. The
// file is "lan_players/XXXXXXXX.bin" (FNV-1a of those four fields) and carries the fields
// too, so two worlds whose hash meets never trade players.
#pragma once

#include "net/lan_protocol.h"

// Installs the two LAN hooks below (once, at start-up).
void installLanPlayerMemory();
// The welcome of a host was applied: puts the player back as it left this world. True when
// a record was read (the player stands where it stood), false when none or a damaged one.
bool restoreLanPlayer(const LanWelcome& welcome);
// Keeps the player of the host world joined last (leaving it, or on the way out). False
// when no world was joined or the file cannot be written.
bool keepLanPlayer();
// The record's path for a host world.
void lanPlayerFilePath(const LanWelcome& welcome, char* out, int size);

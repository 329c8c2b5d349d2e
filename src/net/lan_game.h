// lan_game.h — where the LAN meets the game: the hooks that apply what peers send to the
// world and the player, the announcements of the player's own changes, chat and state,
// and the rule that a host's world is not saved into a joining player's slot.
#pragma once

#include <cstdint>

#include "net/lan_protocol.h"

// 1 from the first world slice of a host until a world is created or loaded again.
extern uint8_t g_LanWorldFromHost;

// Asked at the end of a welcome whether the player comes back to this host's world as it
// left it (persistence/lan_player_memory.h); true: it stands where it stood. Null: never.
extern bool (*g_LanPlayerReturnsCallback)(const LanWelcome& welcome);

// Installs every game hook of the LAN (once, at start-up).
void installLanGameHooks();

// Hosting or joined (connecting counts): the game is a LAN game.
bool isInLanGame();
// Whether the world in memory belongs to a LAN host and must not be saved here.
bool lanWorldBelongsToHost();
// The player's own identifier in the LAN table: 0 on the host, the welcome's on a client.
int localLanPlayerId();

// Hosting the world in memory: the welcome carries its real seed, width, mode and time.
bool hostCurrentWorldOnLan(const char* worldName, const char* playerName);

// The hooks (also called by tests).
void onLanBlockModify(int x, int y, int id, bool wallLayer);
void onLanChunkSlice(int firstColumn, int columnCount, const uint8_t* front, const uint8_t* wall);
void onLanClientWelcome(const LanWelcome& welcome);
void onLanPlayerHit(int attackerId, int targetId, float damage, float knockX, float knockY);

// Strikes of this game's player on other players (the melee swing at a target point, an
// arrow at its position): true when one was struck and the hit went out.
bool strikeRemotePlayerMelee(float targetX, float targetY, float damage, float knockback);
bool strikeRemotePlayerArrow(float x, float y, float vx, float damage);
// Sends a hit of this game's player on player `target`: a host applies and relays it, a
// client asks the host.
void sendLanPlayerHit(int target, float damage, float knockX, float knockY);

// The player changed a front cell: a client asks the host, a host tells every client.
void sendLanBlockModify(int x, int y, int id);
// A chat line the player typed: a client sends it, a host relays it under its own name.
void sendLanChatLine(const char* text);
// FNV-1a over both grids of the world's columns: two games hold the same world when equal.
uint32_t lanWorldFingerprint();
// The player's state record as the LAN carries it.
LanPlayerState buildLocalLanState();
// Once per play frame: the host's entry 0, or the client's state packet.
void publishLanState();
// A client hears the host's copy of its own state: a position the host put back (it matches
// none of the positions sent lately and lies beyond the movement margin) is taken over.
void onLanOwnStateHeard(const LanPlayerState& heard);

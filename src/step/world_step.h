// world_step.h — the one simulation step: everything the world does in a frame, in one
// written order, the same for the windowed game and the LAN host without a window.
#pragma once

struct PlayerCommand;

// Advances the world by dt seconds, in this order:
//   1. the LAN service (what the peers sent);
//   2. the local player's command: its one-key actions, the move, the explored map, the
//      interaction (strikes, shots, mining, using) — or, with no local player (command is
//      null), the host's own body, which stands where it was saved and takes no harm;
//   3. the clock;
//   4. the effect pools (floating texts, particles, lying items; only a living local
//      player draws items in);
//   5. the mobs: computed here, or only mirrored while this game is a LAN client;
//   6. leaf decay;
//   7. the player's projectiles (arrows, sticky bombs);
//   8. hunger (a local player only);
//   9. the weather, its drops around the player's view;
//  10. the LAN publish (this game's player state);
//  11. the simulation side of the frame's events: what the peers must hear (changed front
//      cells, a client's blows on the host's mobs).
// New per-frame work of the world joins this list, so it runs on the host too; what only
// the window shows (camera, toast, banner, shake) stays in the frame loop.
void advanceWorld(float dt, const PlayerCommand* command);

// Step 2's first part: the command's one-key actions (respawn or the creative return to the
// surface, the next weather), each with its banner.
void applyOneKeyActions(const PlayerCommand& command);

// Outside play (menus, pause): the LAN is still served, a paused host serves its clients,
// and what that changed reaches the peers. Steps 1 and 11 alone.
void serveLanOutsidePlay(float dt);

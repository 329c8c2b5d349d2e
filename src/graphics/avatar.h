// avatar.h — every player in the world scene as a flat paper doll: layered rectangles with
// depth offsets, walking legs, swinging arm, armour plates, held and offhand items.
#pragma once

extern float g_EntityRenderLight; // light factor of the figure drawn last (0.24..1)

// Armour tiers as the figure colours them: 1 wood, 2 stone, 3 iron, 4 gold, 5 diamond;
// 0 for anything that is not armour.
int avatarArmorTier(int armorId);

// Draws one player with the feet centre at (x, y) in the world's model view. armour holds
// helmet, chestplate, leggings and boots identifiers (0 none). The local player (isLocal)
// also reads its death fall, ground contact, bow draw and leg blend from the globals; a
// remote player with a non-empty name gets a name plate with a health bar, and lies tipped
// over by `fallen` (0 standing .. 1 flat: a dead body).
void renderCharacterAvatar(float x, float y, bool facingRight, float walkPhase, bool isSwinging,
                           float swingTimer, int heldItemId, int offhandItemId, const int armour[4],
                           const char* name, float health, float maxHealth, bool isLocal,
                           float fallen = 0.0f);
// The name plate's text height in world units: a readable size on screen (a 20-pixel line at the UI
// scale) whatever the window and zoom, never below 0.2.
float namePlateTextHeight();
// The front arm and the held item, inside the figure's transform.
void renderInHandTool(int heldItemId, float swingTimer, bool isSwinging, bool facingRight);

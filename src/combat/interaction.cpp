// interaction.cpp — targeting, mining and the right-button actions of the play frame.
#include "combat/interaction.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/app_state.h"
#include "core/events.h"
#include "core/sound_ids.h"
#include "core/random.h"
#include "environment/clock_weather.h"
#include "items/inventory.h"
#include "items/items.h"
#include "world/effects.h"
#include "player/command.h"
#include "combat/weapons.h"
#include "player/health.h"
#include "player/player.h"
#include "core/events.h"
#include "world/blocks.h"
#include "world/upkeep.h"

namespace {

float s_MineSfxTimer; // seconds toward the next dig sound

// Fixed multipliers of ordinary pickaxes by tier (index = tier; gold uses its own speed).
const float PICK_STONE_SPEED[6] = {1.0f, 3.75f, 7.5f, 12.86f, 1.0f, 22.5f};
const float PICK_ORE_SPEED[6] = {1.0f, 3.333f, 6.667f, 12.0f, 1.0f, 20.0f};

float toolMultiplier(int cls, const ToolDef* tool) {
    if (!tool) return 1.0f;
    bool pick = tool->type == TOOL_PICKAXE;
    switch (cls) {
        case MC_PICK_STONE:
        case MC_PICK_ORE:
            if (!pick) return 1.0f;
            if (tool->tier == TIER_GOLD || tool->tier < 1 || tool->tier > 5) return tool->speed;
            return cls == MC_PICK_STONE ? PICK_STONE_SPEED[tool->tier] : PICK_ORE_SPEED[tool->tier];
        case MC_PICK_OBSIDIAN: return !pick ? 1.0f : tool->tier == TIER_DIAMOND ? 10.0f : 1.5f;
        case MC_AXE: return tool->type == TOOL_AXE ? tool->speed : 1.0f;
        case MC_SHOVEL: return tool->type == TOOL_SHOVEL ? tool->speed : 1.0f;
        default: return tool->type == TOOL_SWORD ? 1.0f : tool->speed;
    }
}

// The catalogue row that says how a block is mined (Air's for anything outside it).
const BlockDef& mineDef(int block) {
    return g_BlockDefs[(block > 0 && block < BLOCK_COUNT) ? block : 0];
}

bool isDoorCell(int id) {
    return id == BLOCK_DOOR || id == BLOCK_DOOR_TOP || id == BLOCK_DOOR_OPEN || id == BLOCK_DOOR_OPEN_TOP;
}
bool isChestBlock(int id) {
    return id == BLOCK_TREASURE_CHEST || id == BLOCK_WOODEN_CHEST;
}
bool isLightBlock(int id) {
    return id == BLOCK_TORCH || id == BLOCK_CHANDELIER;
}

InventorySlot* activeSlot() {
    return &heldHotbarSlot();
}
int heldItem() {
    const InventorySlot* s = activeSlot();
    return isSlotEmpty(*s) ? 0 : s->id;
}

// Every change of a front cell made here goes through the world's one edit.
void changeCell(int x, int y, int id) {
    editWorldCell(x, y, 0, id); // the LAN peers hear of it through EVENT_CELL_CHANGED
}

void blockParticles(int x, int y, int block, int n) {
    const float* c = g_BlockDefs[block].color;
    for (int i = 0; i < n; ++i)
        spawnParticle(x + 0.5f, y + 0.5f, c[0], c[1], c[2], (gameRandUnit() - 0.5f) * 5.0f,
                      gameRandUnit() * 4.0f + 1.0f);
}

// Whether the cell span [x0, x0 + 1) × [y0, y1) overlaps the player's body.
bool overlapsBody(int x0, int y0, int y1) {
    const Player& p = g_Player;
    return p.x + p.width / 2 > x0 && x0 + 1 > p.x - p.width / 2 && p.y + p.height > y0 && y1 > p.y;
}

bool inLineOfSight(int tx, int ty) {
    const Player& p = g_Player;
    int px = int(std::floor(p.x)), py = int(std::floor(p.y));
    if (std::abs(tx - px) <= 1 && std::abs(ty - py) <= 2) return true;
    float ex = p.x, ey = p.y + 1.2f;
    float dx = tx + 0.5f - ex, dy = ty + 0.5f - ey;
    float len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0.2f) return true;
    int bodyX0 = int(std::floor(p.x - p.width / 2)), bodyX1 = int(std::floor(p.x + p.width / 2));
    int bodyY0 = py, bodyY1 = int(std::floor(p.y + p.height));
    for (int i = 1; 0.2f * i < len; ++i) {
        float t = 0.2f * i / len;
        int cx = int(std::floor(ex + dx * t)), cy = int(std::floor(ey + dy * t));
        if (cx == tx && cy == ty) continue;
        if (cx >= bodyX0 && cx <= bodyX1 && cy >= bodyY0 && cy <= bodyY1) continue;
        if (isInsideWorld(cx, cy) && g_BlockDefs[g_World[worldIndex(cx, cy)]].solid) return false;
    }
    return true;
}

// ---- Mining -------------------------------------------------------------------------------

void breakBlock(int tx, int ty, int block, int held) {
    int dropped = 0; // a door drops its item but earns nothing
    pushSoundEvent(SOUND_BREAK);
    blockParticles(tx, ty, block, 12);
    if (isDoorCell(block)) {
        // A door is one item in two cells: the other half goes with it.
        scatterDroppedItem(tx + 0.5f, ty + 0.5f, blockDropItem(block), 1);
        int other = (block == BLOCK_DOOR || block == BLOCK_DOOR_OPEN) ? ty + 1 : ty - 1;
        if (isDoorCell(getFrontBlock(tx, other))) {
            blockParticles(tx, other, getFrontBlock(tx, other), 8);
            changeCell(tx, other, BLOCK_AIR);
        }
        changeCell(tx, ty, BLOCK_AIR);
    } else {
        // A chest lets its contents fall (before the block's own drop) and a light forgets
        // its switch.
        changeCell(tx, ty, BLOCK_AIR);
        if (g_CurrentMode == 0 && !miningDropsBlock(block, held)) {
            pushNoticeEvent(MSG_TIER_TOO_LOW, block);
        } else {
            scatterDroppedItem(tx + 0.5f, ty + 0.5f, blockDropItem(block), 1);
            dropped = 1;
        }
    }
    g_MiningProgress = 0.0f;
    if (g_CurrentMode == 0) wearHeldTool();
    pushSimpleEvent(EVENT_BLOCK_MINED, block, dropped); // its achievement and the tutorial's count
}

} // namespace

int blockDropItem(int block) {
    return (block > 0 && block < BLOCK_COUNT) ? g_BlockDefs[block].drop : block;
}

namespace {

bool neverMines(int held) {
    const ToolDef* tool = getToolDef(held);
    return held == ITEM_BOW || (tool && tool->type == TOOL_SWORD);
}

void mineTarget(float dt, int held) {
    int tx = g_TargetX, ty = g_TargetY;
    int block = getFrontBlock(tx, ty);
    if (neverMines(held)) return;
    if (block == BLOCK_AIR || (g_BlockDefs[block].hardness < 0.0f && g_CurrentMode == 0)) return;
    if (!cellEditFitsLog(tx, ty, 0, BLOCK_AIR)) return; // the full change log keeps the cell
    if (tx != g_LastMiningX || ty != g_LastMiningY) {
        g_MiningProgress = 0.0f;
        g_LastMiningX = tx;
        g_LastMiningY = ty;
    }
    s_MineSfxTimer += dt;
    if (s_MineSfxTimer >= 0.2f) {
        pushSoundEvent(SOUND_DIG);
        s_MineSfxTimer = 0.0f;
    }
    if (g_CurrentMode == 1)
        g_MiningProgress = 1.0f;
    else
        g_MiningProgress += dt / miningTime(block, held);
    if (gameRand() % 4 == 0) blockParticles(tx, ty, block, 1);
    if (g_MiningProgress >= 1.0f) breakBlock(tx, ty, block, held);
}

// ---- Right button ---------------------------------------------------------------------------

void useOneFromSlot(InventorySlot* s) {
    if (g_CurrentMode != 0) return;
    s->count -= 1;
    if (s->count <= 0) clearSlot(s);
}

bool eat(InventorySlot* s) {
    const FoodDef* food = getFoodDef(s->id);
    if (!food || (g_CurrentMode == 0 && g_PlayerHunger >= HUNGER_MAX)) return false;
    g_PlayerHunger = std::min(HUNGER_MAX, g_PlayerHunger + food->hunger);
    g_PlayerSaturation = std::min(HUNGER_MAX, g_PlayerSaturation + food->saturation);
    useOneFromSlot(s);
    pushSoundEvent(SOUND_SUCCESS);
    pushNoticeEvent(MSG_FOOD_EATEN, food->id);
    return true;
}

// Iron Bucket on Water, Water Bucket on Air: the cell and the bucket swap their water.
bool useBucket(InventorySlot* s, int tx, int ty, int block) {
    bool fill = s->id == ITEM_IRON_BUCKET && block == BLOCK_WATER;
    bool pour = s->id == ITEM_WATER_BUCKET && block == BLOCK_AIR;
    if (!fill && !pour) return false;
    if (!cellEditFitsLog(tx, ty, 0, fill ? BLOCK_AIR : BLOCK_WATER)) return false;
    changeCell(tx, ty, fill ? BLOCK_AIR : BLOCK_WATER);
    recalculateSurfaceHeight(tx);
    s->id = fill ? ITEM_WATER_BUCKET : ITEM_IRON_BUCKET;
    pushSoundEvent(SOUND_CLICK);
    pushNoticeEvent(fill ? MSG_BUCKET_FILLED : MSG_WATER_POURED);
    return true;
}

void toggleLight(int tx, int ty, int block) {
    uint8_t& off = g_LightExtinguished[worldIndex(tx, ty)];
    off = off ? 0 : 1;
    pushSoundEvent(SOUND_CLICK);
    pushNoticeEvent(off ? MSG_LIGHT_OUT : MSG_LIGHT_LIT, block);
}

void sleepInBed() {
    float hour = std::fmod(g_WorldTime * 24.0f, 24.0f);
    if (hour >= 18.0f || hour < 6.0f) {
        g_WorldTime = 0.25f;
        g_Player.hurtCooldown = 0.0f;
        g_Player.health = g_Player.maxHealth;
        pushSoundEvent(SOUND_SUCCESS);
        pushSimpleEvent(EVENT_SLEPT, 0);
        pushNoticeEvent(MSG_SLEPT);
    } else {
        pushSoundEvent(SOUND_CLICK);
        pushNoticeEvent(MSG_SLEEP_REFUSED);
    }
}

void chimeClock() {
    float hours = g_WorldTime * 24.0f;
    int h = int(std::floor(hours));
    int m = int(std::floor((hours - h) * 60.0f)) % 60;
    // Day is 06:00 to 18:00, as the sky and the bed reckon it; the sine of the day's
    // fraction would call the small hours "Day" and the afternoon "Night".
    bool day = isDaytime();
    pushNoticeEvent(MSG_CLOCK_CHIME, h % 24, m, day ? 1 : 0);
    pushSoundEvent(SOUND_CLICK);
}

void openChest(int tx, int ty) {
    if (!getOrCreateChest(tx, ty)) return; // no record to show
    g_ActiveChestX = tx;
    g_ActiveChestY = ty;
    g_ActiveChestOpen = 1;
    pushSimpleEvent(EVENT_CHEST_OPENED, 0, tx, ty); // its panel opens
    pushSoundEvent(SOUND_CLICK);
}

// The action of a block under the right button; false when the block has none.
bool blockAction(int tx, int ty, int block) {
    switch (block) {
        case BLOCK_TORCH:
        case BLOCK_CHANDELIER: toggleLight(tx, ty, block); return true;
        case BLOCK_WORK_BENCH:
        case BLOCK_FURNACE:
            pushSimpleEvent(EVENT_STATION_USED, block, tx, ty); // opens the crafting screen
            pushSoundEvent(SOUND_CLICK);
            return true;
        case BLOCK_BED: sleepInBed(); return true;
        case BLOCK_CLOCK: chimeClock(); return true;
        case BLOCK_TREASURE_CHEST:
        case BLOCK_WOODEN_CHEST: openChest(tx, ty); return true;
        case BLOCK_DOOR:
        case BLOCK_DOOR_TOP:
        case BLOCK_DOOR_OPEN:
        case BLOCK_DOOR_OPEN_TOP: return toggleDoor(tx, ty);
        default: return false;
    }
}

bool rightButtonAction(int tx, int ty) {
    InventorySlot* s = activeSlot();
    int held = heldItem();
    int block = getFrontBlock(tx, ty);
    if (held == ITEM_STICKY_BOMB) return false;
    if (held && eat(s)) return true;
    if (held && useBucket(s, tx, ty, block)) return true;
    if (block != BLOCK_AIR) return blockAction(tx, ty, block);
    if (!isBlockId(held)) return false;
    return held == BLOCK_DOOR ? tryPlaceDoor(tx, ty) : tryPlaceBlock(tx, ty, held);
}

void updateSwing(float dt, bool leftDown) {
    if (leftDown) {
        g_ToolIsSwinging = 1;
        g_ToolSwingTimer += dt / 0.18f;
        g_ToolSwingTimer -= std::floor(g_ToolSwingTimer);
    } else if (g_ToolIsSwinging) {
        g_ToolSwingTimer += dt / 0.18f;
        if (g_ToolSwingTimer >= 1.0f) {
            g_ToolIsSwinging = 0;
            g_ToolSwingTimer = 0.0f;
        }
    }
}

} // namespace

// ---- Public ---------------------------------------------------------------------------------

float miningTime(int block, int held) {
    const BlockDef& def = mineDef(block);
    return std::max(0.04f, def.mineTime / toolMultiplier(def.mineClass, getToolDef(held)));
}

bool miningDropsBlock(int block, int held) {
    int need = mineDef(block).mineTier;
    if (need == 0) return true;
    const ToolDef* tool = getToolDef(held);
    if (!tool || tool->type != TOOL_PICKAXE) return false;
    int tier = tool->tier == TIER_GOLD ? TIER_IRON : tool->tier;
    return tier >= need;
}

bool isTargetReachable(int tx, int ty) {
    const Player& p = g_Player;
    float dx = tx + 0.5f - p.x, dy = ty + 0.5f - (p.y + 0.9f);
    if (dx * dx + dy * dy > REACH_BLOCKS * REACH_BLOCKS) return false;
    if (!isInsideWorld(tx, ty)) return false;
    return inLineOfSight(tx, ty);
}

bool tryPlaceBlock(int tx, int ty, int id) {
    if (!isInsideWorld(tx, ty) || getFrontBlock(tx, ty) != BLOCK_AIR || !isBlockId(id)) return false;
    if (!cellEditFitsLog(tx, ty, 0, id)) return false;
    bool supported = getWallBlock(tx, ty) != 0 || isSolidBlock(tx + 1, ty) || isSolidBlock(tx - 1, ty) ||
                     isSolidBlock(tx, ty + 1) || isSolidBlock(tx, ty - 1);
    if (!supported) return false;
    // Torches, chairs and water may go where the player stands; solid blocks may not.
    if (g_BlockDefs[id].solid && overlapsBody(tx, ty, ty + 1)) return false;
    if (isChestBlock(id) && !canPlaceChestAt(tx, ty)) return false;
    changeCell(tx, ty, id);
    pushSoundEvent(SOUND_PLACE);
    if (isLightBlock(id)) g_LightExtinguished[worldIndex(tx, ty)] = 0;
    if (isChestBlock(id)) getOrCreateChest(tx, ty);
    pushSimpleEvent(EVENT_BLOCK_PLACED, id);
    useOneFromSlot(activeSlot());
    return true;
}

bool tryPlaceDoor(int tx, int ty) {
    if (!isInsideWorld(tx, ty) || getFrontBlock(tx, ty) != BLOCK_AIR) return false;
    int lower;
    if (ty + 1 <= WORLD_HEIGHT - 1 && getFrontBlock(tx, ty + 1) == BLOCK_AIR)
        lower = ty;
    else if (ty >= 2 && getFrontBlock(tx, ty - 1) == BLOCK_AIR && isSolidBlock(tx, ty - 2))
        lower = ty - 1;
    else
        return false;
    int upper = lower + 1;
    bool supported = isSolidBlock(tx, lower - 1) || getWallBlock(tx, lower) != 0 ||
                     (upper < WORLD_HEIGHT - 1 && isSolidBlock(tx, upper + 1)) ||
                     isSolidBlock(tx + 1, lower) || isSolidBlock(tx - 1, lower);
    if (!supported || overlapsBody(tx, lower, upper + 1)) return false;
    if (!cellEditFitsLog(tx, lower, 0, BLOCK_DOOR) || !cellEditFitsLog(tx, upper, 0, BLOCK_DOOR_TOP))
        return false;
    changeCell(tx, lower, BLOCK_DOOR);
    changeCell(tx, upper, BLOCK_DOOR_TOP);
    pushSoundEvent(SOUND_PLACE);
    pushSimpleEvent(EVENT_BLOCK_PLACED, BLOCK_DOOR);
    useOneFromSlot(activeSlot());
    return true;
}

bool toggleDoor(int tx, int ty) {
    int block = getFrontBlock(tx, ty);
    if (!isDoorCell(block)) return false;
    bool opening = block == BLOCK_DOOR || block == BLOCK_DOOR_TOP;
    int lower = (block == BLOCK_DOOR || block == BLOCK_DOOR_OPEN) ? ty : ty - 1;
    // Only cells that hold door halves turn: a lone upper half never makes the block
    // below it a door.
    bool changed = false;
    for (int row = lower; row <= lower + 1; ++row) {
        if (!isDoorCell(getFrontBlock(tx, row))) continue;
        bool bottom = row == lower;
        int id = opening ? (bottom ? BLOCK_DOOR_OPEN : BLOCK_DOOR_OPEN_TOP)
                         : (bottom ? BLOCK_DOOR : BLOCK_DOOR_TOP);
        changeCell(tx, row, id);
        changed = true;
    }
    if (!changed) return false;
    pushNoticeEvent(opening ? MSG_DOOR_OPENED : MSG_DOOR_CLOSED);
    pushSoundEvent(SOUND_CLICK);
    return true;
}

void updateInteraction(float dt, const PlayerCommand& command) {
    Player& p = g_Player;
    // A new press, or the button let go, makes the right button ready to act once more.
    if (command.usePressed || !command.useHeld) g_UsePressSpent = 0;
    if (g_ActiveChestOpen) {
        float dx = g_ActiveChestX + 0.5f - p.x, dy = g_ActiveChestY + 0.5f - p.y;
        if (dx * dx + dy * dy > 64.0f || !isChestBlock(getFrontBlock(g_ActiveChestX, g_ActiveChestY))) {
            pushSimpleEvent(EVENT_CHEST_LEFT, 0, 0, 0, 0); // its panel closes; the frame goes on without it
            g_ActiveChestOpen = 0;
        } else {
            g_MiningProgress = 0.0f;
            cancelHeldCharges();
            return;
        }
    }

    // Something in front of the world (the crafting panel, the creative library) owns the mouse.
    if (!commandAims(command)) {
        g_MiningProgress = 0.0f;
        cancelHeldCharges();
        return;
    }

    // A dead body's clicks belong to the death screen, not to the world.
    if (p.isDead) {
        g_TargetValid = 0;
        g_MiningProgress = 0.0f;
        cancelHeldCharges();
        return;
    }

    int held = heldItem();
    bool left = command.mineHeld != 0, right = command.useHeld != 0 && !g_UsePressSpent;
    float wx = command.aimX, wy = command.aimY;

    // The bow and the sticky bomb take the buttons for themselves; both watch every frame
    // for the release that shoots or throws.
    updateBowInput(dt, held == ITEM_BOW, left, wx, wy);
    if (updateStickyBombInput(dt, held == ITEM_STICKY_BOMB, left || right, wx, wy)) {
        g_ToolIsSwinging = 1;
        g_ToolSwingTimer = 0.0f;
        g_UsePressSpent = 1; // the throw took the press
    }
    if (left || right) p.facingRight = wx >= p.x ? 1 : 0;
    if ((held == ITEM_BOW && (left || right)) || (held == ITEM_STICKY_BOMB && left)) return;
    updateSwing(dt, left);

    // A strike at a mob (or a LAN player) under the cursor comes before any mining.
    if (updateMeleeAttack(dt, held, left, wx, wy)) {
        g_MiningProgress = 0.0f;
        return;
    }

    g_TargetX = int(std::floor(wx));
    g_TargetY = int(std::floor(wy));
    if (!isTargetReachable(g_TargetX, g_TargetY)) {
        g_TargetValid = 0;
        g_MiningProgress = 0.0f;
        return;
    }
    g_TargetValid = 1;

    if (left)
        mineTarget(dt, held);
    else if (right) {
        if (rightButtonAction(g_TargetX, g_TargetY)) g_UsePressSpent = 1;
    } else
        g_MiningProgress = 0.0f;
}

// records.cpp — the one world record and the one session record, the game's names bound into
// them, and their resets. The records and the references bound to their members are constant
// initialised, so every name holds its fresh value before any code runs.
#include "state/records.h"

#include "core/app_state.h"
#include "core/events.h"
#include "core/fresh.h"
#include "world/worldgen.h"

// Braced, so each field takes its default member initialiser or zero: a constant, built at
// compile time (no start-up code writes these objects, whatever runs first). The assertions
// keep it so should a field that cannot be a constant be added.
static_assert((WorldState{}, true), "the world record's fresh value is a constant");
static_assert((SessionState{}, true), "the session record's fresh value is a constant");
WorldState g_WorldState{};
SessionState g_SessionState{};

// ---- World record names --------------------------------------------------------------------
uint8_t (&g_World)[WORLD_CELLS] = g_WorldState.grid.front;
uint8_t (&g_WallWorld)[WORLD_CELLS] = g_WorldState.grid.wall;
int& g_CurWorldWidth = g_WorldState.grid.width;
int (&g_SurfaceHeight)[MAX_WORLD_WIDTH] = g_WorldState.grid.surfaceHeight;
uint32_t& g_Seed = g_WorldState.grid.seed;

BlockDelta (&g_ModifiedBlocks)[MAX_BLOCK_DELTAS] = g_WorldState.upkeep.modified;
int& g_ModifiedBlockCount = g_WorldState.upkeep.modifiedCount;
ChestRecord (&g_WorldChests)[MAX_WORLD_CHESTS] = g_WorldState.upkeep.chests;
int& g_ActiveChestX = g_WorldState.upkeep.activeChestX;
int& g_ActiveChestY = g_WorldState.upkeep.activeChestY;
uint8_t& g_ActiveChestOpen = g_WorldState.upkeep.activeChestOpen;
uint8_t (&g_LightExtinguished)[1024 * 128] = g_WorldState.upkeep.lightExtinguished;

ExploredMap& g_ExploredMap = g_WorldState.explored;
uint8_t (&g_ExploredCells)[EXPLORED_BYTES] = g_WorldState.explored.cells;

Particle (&g_Particles)[MAX_PARTICLES] = g_WorldState.effects.particles;
FloatingText (&g_FloatingTexts)[MAX_FLOATING_TEXTS] = g_WorldState.effects.floatingTexts;
DroppedItem (&g_DroppedItems)[MAX_DROPPED_ITEMS] = g_WorldState.effects.droppedItems;

Mob (&g_Mobs)[MAX_MOBS] = g_WorldState.mobs.mobs;
float& g_MobSpawnTimer = g_WorldState.mobs.spawnTimer;

Arrow (&g_Arrows)[MAX_ARROWS] = g_WorldState.combat.arrows;
MobArrow (&g_MobArrows)[MAX_MOB_ARROWS] = g_WorldState.mobArrows;
StickyBomb (&g_StickyBombs)[MAX_STICKY_BOMBS] = g_WorldState.combat.stickyBombs;
float& g_StickyBombCharge = g_WorldState.combat.stickyBombCharge;
uint8_t& g_StickyBombCharging = g_WorldState.combat.stickyBombCharging;
float& g_AttackCooldown = g_WorldState.combat.attackCooldown;
float& g_ArrowNoticeTimer = g_WorldState.combat.arrowNoticeTimer;

float& g_WorldTime = g_WorldState.clock.time;
char (&g_CurrentWorldName)[64] = g_WorldState.name;
int& g_CurrentMode = g_WorldState.mode;
int& g_WorldCheatsEnabled = g_WorldState.cheats;
bool& g_WorldIsSaveable = g_WorldState.saveable;

// ---- Session record names ------------------------------------------------------------------
Player& g_Player = g_SessionState.player;

InventorySlot (&g_Hotbar)[HOTBAR_SLOTS] = g_SessionState.bag.hotbar;
InventorySlot (&g_Backpack)[BACKPACK_SLOTS] = g_SessionState.bag.backpack;
int& g_ActiveSlot = g_SessionState.bag.activeSlot;
int (&g_EquippedArmor)[4] = g_SessionState.bag.equippedArmor;
int (&g_ArmorDurability)[4] = g_SessionState.bag.armorDurability;
InventorySlot& g_OffhandSlot = g_SessionState.bag.offhand;
CursorStack& g_CursorHeld = g_SessionState.bag.cursor;

uint32_t& g_UnlockedAchievements = g_SessionState.progress.unlocked;
uint8_t& g_AchievementToastActive = g_SessionState.progress.toastActive;
float& g_AchievementToastTimer = g_SessionState.progress.toastTimer;
int32_t& g_ActiveToastId = g_SessionState.progress.toastId;
int32_t& g_TutorialStep = g_SessionState.progress.tutorialStep;

float& g_PlayerHunger = g_SessionState.health.hunger;
float& g_PlayerSaturation = g_SessionState.health.saturation;
float& g_PlayerExhaustion = g_SessionState.health.exhaustion;
float& g_NaturalHealTimer = g_SessionState.health.naturalHealTimer;
float& g_StarvationTimer = g_SessionState.health.starvationTimer;
uint8_t& g_PlayerDeathCause = g_SessionState.health.deathCause;
uint8_t& g_KeepInventory = g_SessionState.health.keepInventory;

int& g_TargetX = g_SessionState.interaction.targetX;
int& g_TargetY = g_SessionState.interaction.targetY;
uint8_t& g_TargetValid = g_SessionState.interaction.targetValid;
float& g_MiningProgress = g_SessionState.interaction.miningProgress;
int& g_LastMiningX = g_SessionState.interaction.lastMiningX;
int& g_LastMiningY = g_SessionState.interaction.lastMiningY;
uint8_t& g_ToolIsSwinging = g_SessionState.interaction.toolIsSwinging;
float& g_ToolSwingTimer = g_SessionState.interaction.toolSwingTimer;
int& g_MinedCount = g_SessionState.interaction.minedCount;
uint8_t& g_UsePressSpent = g_SessionState.interaction.usePressSpent;

float& g_LegIdleBlend = g_SessionState.motion.legIdleBlend;
float& g_SurvivalTime = g_SessionState.motion.survivalTime;
uint8_t& g_TutMovedLeft = g_SessionState.motion.tutMovedLeft;
uint8_t& g_TutMovedRight = g_SessionState.motion.tutMovedRight;
uint8_t& g_TutJumped = g_SessionState.motion.tutJumped;

uint8_t& g_IsCreativeFlying = g_SessionState.creativeFlying;
float& g_HotbarInfoTimer = g_SessionState.hotbarInfoTimer;

// ---- Resets --------------------------------------------------------------------------------

void resetWorldRecord() {
    // A chest of the old grid cannot stay open over the new one.
    if (g_ActiveChestX >= 0) pushSimpleEvent(EVENT_CHEST_LEFT, 0, 0, 0, 0);
    resetToFresh(g_WorldState);
    clearBlockDeltas();     // the change log's index follows the emptied log
    forgetGeneratedWorld(); // the grids are no longer what generation left
}

void resetSessionRecord() {
    resetToFresh(g_SessionState);
}

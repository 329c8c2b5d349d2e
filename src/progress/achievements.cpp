// achievements.cpp — the achievement table, the guarded unlock, the toast's clock, the per-frame
// conditions and the tutorial's one advance function.
#include "progress/achievements.h"

#include "core/app_state.h"
#include "core/names.h"
#include "core/events.h"
#include "core/sound_ids.h"
#include "items/inventory.h"
#include "combat/interaction.h"
#include "mobs/mobs.h"
#include "player/physics.h"
#include "player/player.h"
#include "core/events.h"
#include "world/ids.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Turns gameplay into unlocked achievements and tutorial progress. Deeds arrive in two ways: game
// events go through hearProgressEvent to small handlers, while position and worn gear are polled
// by checkFrameAchievements. Both end in unlockAchievement, which refuses repeats, so callers may
// report the same deed again and again. An unlock sets one bit in g_UnlockedAchievements and
// restarts the single toast, whose timer then counts down in updateAchievementToast. The tutorial
// is a separate step counter moved only forward by advanceTutorial, and it ignores the mode and
// cheat checks that gate achievements.
const AchievementDef g_AchievementDefs[ACHIEVEMENT_COUNT] = {
    {0, N_("First Steps"), N_("Take your first steps in Quarrion."), "靴"},
    {1, N_("Timber!"), N_("Chop down your first tree trunk block."), "木"},
    {2, N_("Benchmarking"), N_("Craft a sturdy Workbench to unlock advanced recipes."), "台"},
    {3, N_("Stone Age"), N_("Craft your first Stone Pickaxe for deeper mining."), "镐"},
    {4, N_("Let There Be Light!"), N_("Craft and place a Torch to dispel dark shadows."), "火"},
    {5, N_("Hot Topic"), N_("Construct a stone Furnace for smelting ores."), "炉"},
    {6, N_("Acquire Hardware"), N_("Mine raw iron ore with a stone pickaxe or better."), "铁"},
    {7, N_("Shields Up!"), N_("Craft and equip a shield to reduce damage by 15%."), "盾"},
    {8, N_("Suit Up"), N_("Equip any piece of crafted protective armor."), "甲"},
    {9, N_("Sweet Dreams"), N_("Place a cozy Bed to pass through the night safely."), "床"},
    {10, N_("Monster Hunter"), N_("Defeat a hostile monster roaming the wilderness."), "剑"},
    {11, N_("Slime Buster"), N_("Defeat a bouncing slime and collect resilient gel."), "胶"},
    {12, N_("Deep Dive"), N_("Descend into the underground cavern layer (Y < 55)."), "穴"},
    {13, N_("Diamonds!"), N_("Mine a rare radiant diamond ore vein deep below."), "钻"},
    {14, N_("Ice & Fire"), N_("Mine resilient obsidian forged by lava and ice."), "曜"},
    {15, N_("Iron Man"), N_("Equip a full 4-piece set of iron plate armor."), "铠"},
    {16, N_("Packrat"), N_("Place a storage chest to organize your items."), "箱"},
    {17, N_("Underworld Walker"), N_("Descend all the way to the molten underworld (Y < 24)."), "熔"},
    {18, N_("Ruby Splendor"), N_("Discover and mine brilliant subterranean rubies."), "红"},
    {19, N_("Diamond Deity"), N_("Wield a diamond sword or wear supreme diamond armor."), "星"},
};

namespace {

constexpr float TOAST_SECONDS = 4.0f;
constexpr float TOAST_FADE_SECONDS = 0.6f;
constexpr uint32_t ACHIEVEMENT_BITS = (1u << ACHIEVEMENT_COUNT) - 1u;

// Armour pieces by set: wood 120.., stone 124.., iron 128.., diamond 132..; helmet,
// chestplate, leggings, boots within a set.
constexpr int IRON_ARMOR_FIRST = ITEM_WOOD_HELMET + 8;
// Twelve ids skip the wood, stone and iron sets and one more skips the diamond helmet: 120 + 13 =
// 133.
constexpr int DIAMOND_CHESTPLATE = ITEM_WOOD_HELMET + 13;

bool validId(int id) {
    return id >= 0 && id < ACHIEVEMENT_COUNT;
}

// Each slot must hold its own piece: slot 0 needs 128, slot 1 needs 129, up to 131 in slot 3, so
// one empty or mixed slot fails the set.
bool wearsFullIronSet() {
    for (int k = 0; k < 4; ++k)
        if (g_EquippedArmor[k] != IRON_ARMOR_FIRST + k) return false;
    return true;
}

// Either condition is enough; slot 1 is the chestplate slot, and other diamond pieces do not
// count.
bool wieldsDiamondGear() {
    const InventorySlot& held = heldHotbarSlot();
    return held.id == ITEM_DIAMOND_SWORD || g_EquippedArmor[1] == DIAMOND_CHESTPLATE;
}

} // namespace

//-----------------------------------------------------------------------------
// Achievements
//-----------------------------------------------------------------------------

bool canEarnAchievements() {
    // Creative mode (1) and worlds with cheats earn nothing. Bits already set stay set, since this
    // is asked only when something new would be unlocked.
    return !g_WorldCheatsEnabled && g_CurrentMode != 1;
}

bool isAchievementUnlocked(int id) {
    // The range check must come first, because shifting by a negative or too large id is
    // undefined. The shift binds tighter than the mask, so id 3 tests bit 3.
    return validId(id) && (g_UnlockedAchievements >> id & 1u) != 0;
}

void unlockAchievement(int id) {
    // The already-unlocked test keeps per-frame callers from restarting the toast and pushing the
    // chat event every frame.
    if (!canEarnAchievements() || !validId(id) || isAchievementUnlocked(id)) return;
    // A toast still showing is replaced: the newest deed is the one announced.
    g_AchievementToastActive = 1;
    g_AchievementToastTimer = TOAST_SECONDS;
    g_ActiveToastId = id;
    g_UnlockedAchievements |= 1u << id;
    pushSimpleEvent(EVENT_ACHIEVEMENT, id); // the gold chat line
}

void checkFrameAchievements() {
    if (!canEarnAchievements()) return;
    const Player& p = g_Player;
    // Uses the same ground and speed test as the footstep sounds, so being pushed through the air
    // does not count.
    if (!p.isDead && p.onGround && std::fabs(p.vx) > 0.4f) unlockAchievement(ACH_FIRST_STEPS);
    if (p.y < 55.0f) {
        // Both depths can unlock in one frame, for instance on a load at y 20; the underworld
        // comes second, so its toast is the one left showing.
        unlockAchievement(ACH_DEEP_DIVE);
        if (p.y < 24.0f) unlockAchievement(ACH_UNDERWORLD_WALKER);
    }
    if (wearsFullIronSet()) unlockAchievement(ACH_IRON_MAN);
    if (wieldsDiamondGear()) unlockAchievement(ACH_DIAMOND_DEITY);
}

void onArmorEquipped(int wornSlots) {
    if (wornSlots != 0) unlockAchievement(ACH_SUIT_UP);
}

void onShieldEquipped(int offhandId, int count) {
    if (offhandId == ITEM_SHIELD && count > 0) unlockAchievement(ACH_SHIELDS_UP);
}

namespace {
struct BlockAchievement {
    int block;
    int achievement;
};
const BlockAchievement MINED_DROPS[] = {
    {BLOCK_WOOD_LOG, ACH_TIMBER},           {BLOCK_STONE, ACH_STONE_AGE},
    {BLOCK_IRON_ORE, ACH_ACQUIRE_HARDWARE}, {BLOCK_DIAMOND_ORE, ACH_DIAMONDS},
    {BLOCK_OBSIDIAN, ACH_ICE_AND_FIRE},     {BLOCK_RUBY_ORE, ACH_RUBY_SPLENDOR},
};
const BlockAchievement PLACEMENTS[] = {
    {BLOCK_WORK_BENCH, ACH_BENCHMARKING}, {BLOCK_TORCH, ACH_LIGHT},
    {BLOCK_FURNACE, ACH_HOT_TOPIC},       {BLOCK_BED, ACH_SWEET_DREAMS},
    {BLOCK_TREASURE_CHEST, ACH_PACKRAT},  {BLOCK_WOODEN_CHEST, ACH_PACKRAT},
};
// The search does not stop at a match, so a block may have several rows. Several blocks may also
// share an achievement, as the two chests do; the second unlock is then refused.
template <size_t N> void unlockForBlock(const BlockAchievement (&table)[N], int block) {
    for (const BlockAchievement& row : table)
        if (row.block == block) unlockAchievement(row.achievement);
}
} // namespace

void onMinedBlockDropped(int block) {
    unlockForBlock(MINED_DROPS, block);
}

void onBlockPlaced(int id) {
    unlockForBlock(PLACEMENTS, id);
    tutorialOnBlockPlaced(id);
}

namespace {
void onMobKilled(int kind) {
    // A kind that is both hostile and a slime earns both, with the slime's toast replacing the
    // other.
    if (isHostileMobKind(kind)) unlockAchievement(ACH_MONSTER_HUNTER);
    if (isSlimeMobKind(kind)) unlockAchievement(ACH_SLIME_BUSTER);
}

void onBlockMined(int block, bool dropped) {
    // A block broken without a drop earns no achievement but still counts for the tutorial.
    if (dropped) onMinedBlockDropped(block);
    tutorialOnBlockMined();
}
} // namespace

void hearProgressEvent(const GameEvent& e) {
    // The meaning of a and b depends on the type: for a mined block they are the block and whether
    // it dropped, for a shield the offhand item and its count.
    switch (e.type) {
        case EVENT_MOB_KILLED: onMobKilled(e.a); break;
        case EVENT_BLOCK_MINED: onBlockMined(e.a, e.b != 0); break;
        case EVENT_BLOCK_PLACED: onBlockPlaced(e.a); break;
        case EVENT_SLEPT: unlockAchievement(ACH_SWEET_DREAMS); break;
        case EVENT_ARMOUR_EQUIPPED: onArmorEquipped(e.a); break;
        case EVENT_SHIELD_EQUIPPED: onShieldEquipped(e.a, e.b); break;
        default: break;
    }
}

//-----------------------------------------------------------------------------
// Toast
//-----------------------------------------------------------------------------

void updateAchievementToast(float dt) {
    if (!g_AchievementToastActive) return;
    g_AchievementToastTimer -= dt;
    if (g_AchievementToastTimer <= 0.0f) {
        g_AchievementToastActive = 0;
        g_AchievementToastTimer = 0.0f;
        g_ActiveToastId = -1;
    }
}

float achievementToastFade(float timer) {
    if (timer < TOAST_FADE_SECONDS) return timer / TOAST_FADE_SECONDS;
    if (timer > TOAST_SECONDS - TOAST_FADE_SECONDS) return (TOAST_SECONDS - timer) / TOAST_FADE_SECONDS;
    return 1.0f;
}

//-----------------------------------------------------------------------------
// Tutorial
//-----------------------------------------------------------------------------

bool advanceTutorial(int expectedStep) {
    // Callers name the step they complete, and any other current step makes the call a harmless
    // no-op. Quests therefore cannot be skipped or finished twice.
    if (expectedStep < 0 || expectedStep >= TUTORIAL_FINISHED || g_TutorialStep != expectedStep) return false;
    g_TutorialStep = expectedStep + 1;
    pushSoundEvent(SOUND_SUCCESS);
    // The quick save has no message of its own: the save's notification shows instead.
    if (expectedStep < TUTORIAL_FINISHED - 1) pushNoticeEvent(MSG_QUEST_DONE, expectedStep);
    return true;
}

void tutorialCheckMovement() {
    // The three flags stay set once raised by the walking code, so the moves may come in any order
    // and on different frames.
    if (g_TutorialStep == 0 && g_TutMovedLeft && g_TutMovedRight && g_TutJumped) advanceTutorial(0);
}

void tutorialOnBlockMined() {
    if (g_TutorialStep != 1) return;
    ++g_MinedCount;
    // The fifth block mined during this step finishes it; blocks mined earlier are not counted.
    if (g_MinedCount > 4) advanceTutorial(1);
}

void tutorialOnBlockPlaced(int id) {
    if (advanceTutorial(2)) return; // the placement that finishes quest 3 does not count for 4
    if (id == BLOCK_TORCH || id == BLOCK_GLOW_SHROOM) advanceTutorial(3);
}

void tutorialOnQuickSave() {
    advanceTutorial(4);
}

void resetProgressForNewWorld() {
    g_UnlockedAchievements = 0;
    g_AchievementToastActive = 0;
    g_AchievementToastTimer = 0.0f;
    g_ActiveToastId = -1;
    g_TutorialStep = 0;
    g_MinedCount = 0;
    // Left set, these flags would complete the first quest of the new world before the player had
    // moved.
    g_TutMovedLeft = g_TutMovedRight = g_TutJumped = 0;
}

// achievements.cpp — the achievement table, the guarded unlock, the toast's clock, the per-frame
// conditions and the tutorial's one advance function.
#include "progress/achievements.h"

#include "core/app_state.h"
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

const AchievementDef g_AchievementDefs[ACHIEVEMENT_COUNT] = {
    {0, "First Steps", "初来乍到", "Take your first steps in Quarrion.", "在夸瑞恩境迈出探索的第一步。",
     "靴"},
    {1, "Timber!", "伐木工", "Chop down your first tree trunk block.", "砍伐并收集第一块原木。", "木"},
    {2, "Benchmarking", "工欲善其事", "Craft a sturdy Workbench to unlock advanced recipes.",
     "制作一张工作台，解锁更丰富的合成制作。", "台"},
    {3, "Stone Age", "石器时代", "Craft your first Stone Pickaxe for deeper mining.",
     "制作一把石镐，迈向深层采矿时代。", "镐"},
    {4, "Let There Be Light!", "要有光", "Craft and place a Torch to dispel dark shadows.",
     "制作并放置第一支火把，驱散地底的黑暗。", "火"},
    {5, "Hot Topic", "热烈话题", "Construct a stone Furnace for smelting ores.",
     "建造一座坚固的熔炉以备熔炼。", "炉"},
    {6, "Acquire Hardware", "重铸生机", "Mine raw iron ore with a stone pickaxe or better.",
     "使用石镐或更高级别的工具开采铁矿石。", "铁"},
    {7, "Shields Up!", "坚不可摧", "Craft and equip a shield to reduce damage by 15%.",
     "制作并装备盾牌，抵挡 15% 伤害。", "盾"},
    {8, "Suit Up", "披挂上阵", "Equip any piece of crafted protective armor.",
     "穿戴任意一件防护盔甲，提升防御能力。", "甲"},
    {9, "Sweet Dreams", "温馨避风港", "Place a cozy Bed to pass through the night safely.",
     "放置一张舒适的床，夜间跳过危险时间。", "床"},
    {10, "Monster Hunter", "怪物猎人", "Defeat a hostile monster roaming the wilderness.",
     "击败任意一只在荒野中游荡的敌对怪物。", "剑"},
    {11, "Slime Buster", "史莱姆克星", "Defeat a bouncing slime and collect resilient gel.",
     "击败跳跃的史莱姆并收集凝胶素材。", "胶"},
    {12, "Deep Dive", "勇闯深穴", "Descend into the underground cavern layer (Y < 55).",
     "深入地底洞穴层，发现未知的地貌。", "穴"},
    {13, "Diamonds!", "璀璨晶芒", "Mine a rare radiant diamond ore vein deep below.",
     "开采深埋于地底的稀有钻石矿脉。", "钻"},
    {14, "Ice & Fire", "炽火凝晶", "Mine resilient obsidian forged by lava and ice.",
     "开采坚不可摧的黑曜石方块。", "曜"},
    {15, "Iron Man", "铁壁铜墙", "Equip a full 4-piece set of iron plate armor.",
     "装备全套铁制护甲（头盔、胸甲、护腿、靴）。", "铠"},
    {16, "Packrat", "宝箱管家", "Place a storage chest to organize your items.",
     "放置木箱或宝箱，整理归纳探险收获。", "箱"},
    {17, "Underworld Walker", "地心探秘", "Descend all the way to the molten underworld (Y < 24).",
     "抵达炽热的熔岩地狱深处探险。", "熔"},
    {18, "Ruby Splendor", "红宝石之誓", "Discover and mine brilliant subterranean rubies.",
     "发现并开采珍稀耀眼的地下红宝石。", "红"},
    {19, "Diamond Deity", "至尊战神", "Wield a diamond sword or wear supreme diamond armor.",
     "持有钻石武器或穿戴至尊钻石护甲。", "星"},
};

namespace {

constexpr float TOAST_SECONDS = 4.0f;
constexpr float TOAST_FADE_SECONDS = 0.6f;
constexpr uint32_t ACHIEVEMENT_BITS = (1u << ACHIEVEMENT_COUNT) - 1u;

// Armour pieces by set: wood 120.., stone 124.., iron 128.., diamond 132..; helmet,
// chestplate, leggings, boots within a set.
constexpr int IRON_ARMOR_FIRST = ITEM_WOOD_HELMET + 8;
constexpr int DIAMOND_CHESTPLATE = ITEM_WOOD_HELMET + 13;

bool validId(int id) {
    return id >= 0 && id < ACHIEVEMENT_COUNT;
}

bool wearsFullIronSet() {
    for (int k = 0; k < 4; ++k)
        if (g_EquippedArmor[k] != IRON_ARMOR_FIRST + k) return false;
    return true;
}

bool wieldsDiamondGear() {
    const InventorySlot& held = heldHotbarSlot();
    return held.id == ITEM_DIAMOND_SWORD || g_EquippedArmor[1] == DIAMOND_CHESTPLATE;
}

} // namespace

//-----------------------------------------------------------------------------
// Achievements
//-----------------------------------------------------------------------------

bool canEarnAchievements() {
    return !g_WorldCheatsEnabled && g_CurrentMode != 1;
}

bool isAchievementUnlocked(int id) {
    return validId(id) && (g_UnlockedAchievements >> id & 1u) != 0;
}

void unlockAchievement(int id) {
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
    if (!p.isDead && p.onGround && std::fabs(p.vx) > 0.4f) unlockAchievement(ACH_FIRST_STEPS);
    if (p.y < 55.0f) {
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
    if (isHostileMobKind(kind)) unlockAchievement(ACH_MONSTER_HUNTER);
    if (isSlimeMobKind(kind)) unlockAchievement(ACH_SLIME_BUSTER);
}

void onBlockMined(int block, bool dropped) {
    if (dropped) onMinedBlockDropped(block);
    tutorialOnBlockMined();
}
} // namespace

void hearProgressEvent(const GameEvent& e) {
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
    if (expectedStep < 0 || expectedStep >= TUTORIAL_FINISHED || g_TutorialStep != expectedStep) return false;
    g_TutorialStep = expectedStep + 1;
    pushSoundEvent(SOUND_SUCCESS);
    // The quick save has no message of its own: the save's notification shows instead.
    if (expectedStep < TUTORIAL_FINISHED - 1) pushNoticeEvent(MSG_QUEST_DONE, expectedStep);
    return true;
}

void tutorialCheckMovement() {
    if (g_TutorialStep == 0 && g_TutMovedLeft && g_TutMovedRight && g_TutJumped) advanceTutorial(0);
}

void tutorialOnBlockMined() {
    if (g_TutorialStep != 1) return;
    ++g_MinedCount;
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
    g_TutMovedLeft = g_TutMovedRight = g_TutJumped = 0;
}

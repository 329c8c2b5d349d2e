// achievements.h — the twenty achievements and their unlock rule, the toast that announces
// one, the per-world cheats lock, and the five-step tutorial quest.
#pragma once

#include <cstdint>

struct GameEvent;

constexpr int ACHIEVEMENT_COUNT = 20;

struct AchievementDef {
    int id;             // equal to the row index
    const char* nameEn; // UTF-8, the catalogue's identifier of the name (locale/ translates it)
    const char* descEn;
    const char* icon; // one Chinese character, the toast's badge
};

// Achievement identifiers, by what earns them.
enum AchievementId : int {
    ACH_FIRST_STEPS = 0,
    ACH_TIMBER = 1,
    ACH_BENCHMARKING = 2,
    ACH_STONE_AGE = 3,
    ACH_LIGHT = 4,
    ACH_HOT_TOPIC = 5,
    ACH_ACQUIRE_HARDWARE = 6,
    ACH_SHIELDS_UP = 7,
    ACH_SUIT_UP = 8,
    ACH_SWEET_DREAMS = 9,
    ACH_MONSTER_HUNTER = 10,
    ACH_SLIME_BUSTER = 11,
    ACH_DEEP_DIVE = 12,
    ACH_DIAMONDS = 13,
    ACH_ICE_AND_FIRE = 14,
    ACH_IRON_MAN = 15,
    ACH_PACKRAT = 16,
    ACH_UNDERWORLD_WALKER = 17,
    ACH_RUBY_SPLENDOR = 18,
    ACH_DIAMOND_DEITY = 19,
};

extern const AchievementDef g_AchievementDefs[ACHIEVEMENT_COUNT];

// The session record's progress part: achievements, the toast and the tutorial step. The
// names below are references into it.
struct ProgressState {
    uint32_t unlocked;
    uint8_t toastActive;
    float toastTimer;
    int32_t toastId = -1;
    int32_t tutorialStep;
};

// Bit i set: achievement i is unlocked in the current world. Bits 20..31 stay 0. Saved.
extern uint32_t& g_UnlockedAchievements;

// The toast of the last unlock.
extern uint8_t& g_AchievementToastActive;
extern float& g_AchievementToastTimer; // seconds left, 4.0 when it starts
extern int32_t& g_ActiveToastId;       // the achievement shown, -1 when none

// The tutorial: 0..4 are quests 1..5 in progress, 5 is finished. Saved, with g_MinedCount
// (combat/interaction.h), the blocks broken during the mining quest.
constexpr int TUTORIAL_FINISHED = 5;
extern int32_t& g_TutorialStep;

// ---- Achievements ---------------------------------------------------------------------

// Whether the current world may still earn achievements: survival and never cheated.
bool canEarnAchievements();
bool isAchievementUnlocked(int id);
// The guarded unlock: nothing happens with cheats on, in creative mode, for an achievement
// already unlocked or an unknown id. Otherwise starts the toast, sets the bit and pushes
// EVENT_ACHIEVEMENT (the gold chat line).
void unlockAchievement(int id);

// The per-frame conditions of play, in their fixed order: walking on the ground, below
// y 55, below y 24, the iron set, the diamond sword in hand or the diamond chestplate.
void checkFrameAchievements();
// The armour achievements of equipping: any piece worn (`wornSlots`, one bit per armour
// slot, after an armour slot changed by a click) unlocks "Suit Up".
void onArmorEquipped(int wornSlots);
// The offhand slot took a shield: it holds `count` of `offhandId` now.
void onShieldEquipped(int offhandId, int count);
// A mined block dropped as an item: logs, stone, iron, diamond, obsidian and ruby earn
// their achievements.
void onMinedBlockDropped(int block);
// A block (or a door, as BLOCK_DOOR) was placed: the placing achievements, then the
// tutorial's placing quests.
void onBlockPlaced(int id);

// Runs the toast's life down by dt (play frames only).
void updateAchievementToast(float dt);
// The toast's fade at `timer` seconds left: in over 0.6 s, out over the last 0.6 s.
float achievementToastFade(float timer);

// ---- Tutorial -------------------------------------------------------------------------

// The one place the tutorial moves: when the current step is `expectedStep` (0..4) it
// advances by one with its notification and returns true; otherwise nothing happens. One
// event therefore never advances more than one step.
bool advanceTutorial(int expectedStep);
// Step 0: in a play frame, once the player has walked left, walked right and jumped.
void tutorialCheckMovement();
// Step 1: a block broke; counts it and advances after the fifth.
void tutorialOnBlockMined();
// Steps 2 and 3: a block (or door) of identifier `id` was placed.
void tutorialOnBlockPlaced(int id);
// Step 4: the quick-save key saved the world into the active slot.
void tutorialOnQuickSave();

// ---- The deeds heard -----------------------------------------------------------------------

// What the simulation pushed, heard at the step's simulation side of the events, in push
// order: a mob killed, a block mined or placed, a night slept, armour or a shield equipped.
// Every other event passes by.
void hearProgressEvent(const GameEvent& e);

// The progress alone as a new world starts it (which resets the whole session record): no
// achievements, no toast, the tutorial at its first step with nothing mined and no movement seen.
void resetProgressForNewWorld();

// achievements_test.cpp — the unlock guard, the chat line and toast of an unlock, the
// per-frame order, the deeds of mining, placing and equipping, and the tutorial's steps.
#include <cstring>
#include <string>

#include "drained.h"
#include "locale/catalogue.h"
#include "locale/names.h"
#include "progress/achievements.h"
#include "ui/widgets/achievement_toast.h"
#include "player/player_fixture.h"
#include "ui/hud/chat.h"
#include "ui/hud/hud.h"
#include "ui/ui_window.h"

namespace {

// A player standing on level ground with the tutorial finished, so a test that sets no step of its
// own looks at achievements alone. Deeds travel as queued events: a test that calls a placing or
// slot function directly hands them out before it looks at the unlock mask, and chat text is read
// after drainGameEvents(). The state under test is global, which is why tests and table loops
// reset it so often.
class Progress : public PlayerWorld {
  protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        // Column 100 on a floor at row 60: the cells the tests dig and fill, columns 101 to 107 in
        // rows 60 and 61, lie a few blocks to the player's right.
        floorAt(60, 100.5f);
        g_TutorialStep = TUTORIAL_FINISHED; // each tutorial test sets its own step
        clearChatLog();
    }
    // What the step's end does with the events pushed so far: progress hears the deeds.
    static bool heard(bool acted) {
        // The argument is evaluated before this body runs, so whatever tryPlaceBlock() pushed is
        // already waiting here.
        handOutWorldEvents();
        return acted;
    }
    // Counts back from the newest line: with two lines in the log, 0 reads index 1 and 1 reads
    // index 0. Asking for more than the log holds gives an empty string instead of a read before
    // the array.
    static std::string chatLine(int fromNewest) {
        drainGameEvents();
        int i = g_ChatMessageCount - 1 - fromNewest;
        return i >= 0 ? g_ChatMessages[i].text : "";
    }
    // Holds the left button on (tx, ty) until the cell changes (at most 30 s).
    static void mine(int tx, int ty) {
        aimAt(tx, ty);
        g_MouseLeft = 1;
        // The loop watches for a change from this value. A cell that never changes ends it after
        // 30 simulated seconds without a failure, so a caller that needs the block gone has to
        // check the cell itself.
        int before = cell(tx, ty);
        for (float t = 0; t < 30.0f && cell(tx, ty) == before; t += FRAME) interact();
        // Released so that frames run later in the test do not go on digging.
        g_MouseLeft = 0;
    }
};

// A refused unlock must leave no trace in the mask, in the toast's flag and id, or in the chat.
TEST_F(Progress, GuardRefusesCheatsCreativeAndRepeats) {
    struct Case {
        const char* what;
        // Mode 1 is creative, 0 survival.
        int cheats, mode;
        bool alreadyUnlocked;
    } cases[] = {
        {"cheats world", 1, 0, false},
        {"creative mode", 0, 1, false},
        {"back in survival after cheating", 1, 0, false},
        {"already unlocked", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetProgressForNewWorld();
        clearChatLog();
        // Set after the reset, which clears the mask. Achievement n is bit n, so presetting this
        // bit turns the unlock below into a repeat.
        g_UnlockedAchievements = c.alreadyUnlocked ? 1u << ACH_TIMBER : 0u;
        g_WorldCheatsEnabled = c.cheats;
        g_CurrentMode = c.mode;
        unlockAchievement(ACH_TIMBER);
        EXPECT_EQ(g_UnlockedAchievements, c.alreadyUnlocked ? 1u << ACH_TIMBER : 0u);
        EXPECT_EQ(g_AchievementToastActive, 0);
        EXPECT_EQ(g_ActiveToastId, -1);
        // An announcement could still be waiting in the queue, so a count of 0 proves something
        // only once it is drained.
        drainGameEvents();
        EXPECT_EQ(g_ChatMessageCount, 0);
    }
    // With the other refusals lifted, the range check on the id is what has to stop the calls
    // below.
    g_WorldCheatsEnabled = 0;
    g_CurrentMode = 0;
    g_UnlockedAchievements = 0;
    // -1 and ACHIEVEMENT_COUNT lie just outside the two ends of the valid range. 31 is still a
    // legal shift in a 32-bit mask, so without the range check it would show up as a set bit.
    for (int bad : {-1, ACHIEVEMENT_COUNT, 31}) unlockAchievement(bad);
    EXPECT_EQ(g_UnlockedAchievements, 0u);
}

// The sentence around the name is Chinese in both languages; the bracketed name alone follows
// g_CurrentLanguage, where 1 is English and 0 Chinese.
TEST_F(Progress, UnlockAnnouncesInChatWithTheChineseTemplate) {
    struct Case {
        int language;
        const char* line;
    } cases[] = {{1, "玩家 解锁了成就: [Timber!]"}, {0, "玩家 解锁了成就: [伐木工]"}};
    for (const Case& c : cases) {
        resetProgressForNewWorld();
        g_CurrentLanguage = c.language;
        // As if the reader had scrolled three lines up: the announcement has to bring the view
        // back to the newest line.
        g_ChatScrollOffset = 3;
        unlockAchievement(ACH_TIMBER);
        EXPECT_EQ(chatLine(0), c.line);
        // chatLine() above has drained the queue, so the last entry of the log is this
        // announcement.
        const ChatLine& line = g_ChatMessages[g_ChatMessageCount - 1];
        EXPECT_FLOAT_EQ(line.r, 1.0f);
        EXPECT_FLOAT_EQ(line.g, 0.84f);
        EXPECT_FLOAT_EQ(line.b, 0.0f);
        EXPECT_EQ(line.system, 1);
        EXPECT_EQ(g_ChatScrollOffset, 0);
        // Compared as a whole mask, so an unlock that set a second bit would fail too.
        EXPECT_EQ(g_UnlockedAchievements, 1u << ACH_TIMBER);
        EXPECT_EQ(g_ActiveToastId, ACH_TIMBER);
        EXPECT_FLOAT_EQ(g_AchievementToastTimer, 4.0f);
    }
}

TEST_F(Progress, DivingPastBothDepthsUnlocksBothInOrder) {
    // The order matters: the stone goes in second and overwrites the bottom of the air. Filled the
    // other way round, the air would wipe out the floor and leave nothing under the falling
    // player.
    fill(0, 0, 255, 60, BLOCK_AIR);
    fill(0, 0, 255, 10, BLOCK_STONE);
    g_Player.y = 20.0f; // from the surface straight below 24 in one frame
    g_Player.onGround = 0;
    runFrames(FRAME);
    EXPECT_TRUE(isAchievementUnlocked(ACH_DEEP_DIVE));
    EXPECT_TRUE(isAchievementUnlocked(ACH_UNDERWORLD_WALKER));
    // Both lines come from one frame, the shallower depth first, so the older line is at 1 and the
    // newer at 0.
    EXPECT_EQ(chatLine(1), "玩家 解锁了成就: [Deep Dive]");
    EXPECT_EQ(chatLine(0), "玩家 解锁了成就: [Underworld Walker]");
    // There is a single toast, and the second unlock has taken it over from the first.
    EXPECT_EQ(g_ActiveToastId, ACH_UNDERWORLD_WALKER);
}

// These achievements depend on a state the frame looks at, not on a reported deed, so the test
// changes the state and runs a frame.
TEST_F(Progress, FrameConditionsOfWalkingAndGear) {
    runFrames(0.2f);
    EXPECT_FALSE(isAchievementUnlocked(ACH_FIRST_STEPS)) << "standing still";
    g_Keys[VK_KEY_D] = 1;
    runFrames(0.2f);
    g_Keys[VK_KEY_D] = 0;
    EXPECT_TRUE(isAchievementUnlocked(ACH_FIRST_STEPS));

    // Armour ids run on from ITEM_WOOD_HELMET, four to a material in slot order: +8 to +11 are the
    // iron set for slots 0 to 3, and +13 further down is the diamond piece for slot 1.
    for (int k = 0; k < 3; ++k) g_EquippedArmor[k] = ITEM_WOOD_HELMET + 8 + k;
    runFrames(FRAME);
    EXPECT_FALSE(isAchievementUnlocked(ACH_IRON_MAN)) << "three pieces of four";
    g_EquippedArmor[3] = ITEM_WOOD_HELMET + 11;
    runFrames(FRAME);
    EXPECT_TRUE(isAchievementUnlocked(ACH_IRON_MAN));

    holdInHand(ITEM_DIAMOND_SWORD, 1, 100, 100);
    g_ActiveSlot = 1; // the sword is not in hand
    runFrames(FRAME);
    EXPECT_FALSE(isAchievementUnlocked(ACH_DIAMOND_DEITY));
    g_ActiveSlot = 0;
    runFrames(FRAME);
    EXPECT_TRUE(isAchievementUnlocked(ACH_DIAMOND_DEITY));

    // The sword has already earned this achievement. The unlock must be forgotten and the sword
    // taken away before the chestplate can be shown to earn it by itself.
    resetProgressForNewWorld();
    clearInventory();
    g_EquippedArmor[1] = ITEM_WOOD_HELMET + 13; // the diamond chestplate alone
    runFrames(FRAME);
    EXPECT_TRUE(isAchievementUnlocked(ACH_DIAMOND_DEITY));
}

TEST_F(Progress, ToastLifeFadeAndReplacement) {
    struct Fade {
        float timer, alpha;
    } fades[] = {{4.0f, 0.0f}, {3.7f, 0.5f}, {2.0f, 1.0f}, {0.3f, 0.5f}, {0.0f, 0.0f}};
    // The timer runs down from 4 seconds, and the expected values fit a ramp of 0.6 seconds at
    // either end: at 3.7 the toast is 0.3 seconds old and 0.3 / 0.6 = 0.5, and with 0.3 seconds
    // left it is at 0.5 again on the way out.
    for (const Fade& f : fades) EXPECT_NEAR(achievementToastFade(f.timer), f.alpha, 1e-5f) << f.timer;

    unlockAchievement(ACH_TIMBER);
    // Leaves one second on the first toast, so a replacement that inherited the old timer would
    // read 1 instead of 4.
    updateAchievementToast(3.0f);
    unlockAchievement(ACH_STONE_AGE);
    EXPECT_EQ(g_ActiveToastId, ACH_STONE_AGE);
    EXPECT_FLOAT_EQ(g_AchievementToastTimer, 4.0f) << "a replaced toast starts its life again";
    // 4.0 - 3.9 leaves 0.1, so the toast is still up. The next 0.2 passes the end, and the timer
    // must stop at exactly 0 rather than at -0.1.
    updateAchievementToast(3.9f);
    EXPECT_EQ(g_AchievementToastActive, 1);
    updateAchievementToast(0.2f);
    EXPECT_EQ(g_AchievementToastActive, 0);
    EXPECT_EQ(g_ActiveToastId, -1);
    EXPECT_FLOAT_EQ(g_AchievementToastTimer, 0.0f);

    // The timer belongs to the play frame (its display share, after the world's step).
    unlockAchievement(ACH_DIAMONDS);
    // Thirty frames take half a second, and 4.0 - 0.5 = 3.5. The tolerance forgives about one
    // frame; a timer advanced twice a frame would read near 3.0.
    for (int frame = 0; frame < 30; ++frame) advancePlayFrame(FRAME);
    EXPECT_NEAR(g_AchievementToastTimer, 3.5f, 0.02f);
}

TEST_F(Progress, MiningDropsEarnTheirAchievements) {
    struct Case {
        // Tool 0 is the bare hand, and achievement -1 means that nothing may be unlocked.
        int block, tool, achievement;
        bool drops;
    } cases[] = {
        {BLOCK_STONE, ITEM_WOOD_PICKAXE, ACH_STONE_AGE, true},
        {BLOCK_WOOD_LOG, 0, ACH_TIMBER, true},
        {BLOCK_IRON_ORE, ITEM_WOOD_PICKAXE, ACH_ACQUIRE_HARDWARE, false}, // too weak: no drop
        {BLOCK_IRON_ORE, ITEM_WOOD_PICKAXE + 1, ACH_ACQUIRE_HARDWARE, true},
        {BLOCK_DIAMOND_ORE, ITEM_GOLD_PICKAXE, ACH_DIAMONDS, true},
        {BLOCK_OBSIDIAN, ITEM_DIAMOND_PICKAXE, ACH_ICE_AND_FIRE, true},
        {BLOCK_RUBY_ORE, ITEM_WOOD_PICKAXE + 2, ACH_RUBY_SPLENDOR, true},
        {BLOCK_DIRT, 0, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        resetProgressForNewWorld();
        // A tool gets 500 durability so that wear does not end it in the middle of a block; the
        // empty hand gets 0.
        holdInHand(c.tool, 1, c.tool ? 500 : 0, c.tool ? 500 : 0);
        setFrontBlock(101, 61, uint8_t(c.block));
        mine(101, 61);
        // mine() gives up silently, and a block still standing would let the row that expects no
        // achievement pass for the wrong reason.
        ASSERT_EQ(cell(101, 61), BLOCK_AIR);
        // The block breaks in every row, yet the deed counts by its drop: iron ore under the
        // wooden pickaxe is gone but earns nothing.
        if (c.achievement >= 0)
            EXPECT_EQ(isAchievementUnlocked(c.achievement), c.drops);
        else
            EXPECT_EQ(g_UnlockedAchievements, 0u);
    }
}

TEST_F(Progress, PlacingAndSleepingEarnTheirAchievements) {
    struct Case {
        int block, achievement;
    } cases[] = {
        {BLOCK_WORK_BENCH, ACH_BENCHMARKING}, {BLOCK_TORCH, ACH_LIGHT},
        {BLOCK_FURNACE, ACH_HOT_TOPIC},       {BLOCK_BED, ACH_SWEET_DREAMS},
        {BLOCK_WOODEN_CHEST, ACH_PACKRAT},    {BLOCK_TREASURE_CHEST, ACH_PACKRAT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        // Both chests earn the same achievement, so without a reset the second would pass on the
        // first one's unlock.
        resetProgressForNewWorld();
        // The block placed by the previous row still stands in this cell and would be in the way.
        setFrontBlock(103, 61, BLOCK_AIR);
        ASSERT_TRUE(heard(tryPlaceBlock(103, 61, c.block)));
        EXPECT_EQ(g_UnlockedAchievements, 1u << c.achievement);
        resetWorldUpkeep();
    }
    // Placing a bed has the same achievement as sleeping in one, so the earlier unlock must be
    // gone before sleep can prove itself.
    resetProgressForNewWorld();
    setFrontBlock(103, 61, BLOCK_BED);
    // The time of day is a fraction of one day: 23 / 24 is about 0.958, late enough for the bed to
    // be slept in.
    g_WorldTime = 23.0f / 24.0f;
    aimAt(103, 61);
    g_MouseRight = 1;
    interact();
    EXPECT_TRUE(isAchievementUnlocked(ACH_SWEET_DREAMS)) << "sleeping in a bed";
}

TEST_F(Progress, EquippingShieldAndArmourBySlotClicks) {
    // A piece equipped from a backpack slot click.
    g_Backpack[0] = InventorySlot{ITEM_WOOD_HELMET + 2, 1, 50, 50};
    // Slots are numbered hotbar first, so HOTBAR_SLOTS is the first backpack slot, g_Backpack[0].
    handleSlotClick(HOTBAR_SLOTS, false);
    handOutWorldEvents();
    EXPECT_TRUE(isAchievementUnlocked(ACH_SUIT_UP));

    // A piece equipped through the armour slot with the cursor.
    resetProgressForNewWorld();
    clearInventory();
    g_CursorHeld = CursorStack{ITEM_WOOD_HELMET, 1, -1, 40, 40};
    // The refused helmet has to stay on the cursor, because the click on slot 0 below equips that
    // same one.
    handleArmorSlotClick(1, playerBagHolder());
    handOutWorldEvents();
    EXPECT_FALSE(isAchievementUnlocked(ACH_SUIT_UP)) << "a helmet does not fit the chest slot";
    handleArmorSlotClick(0, playerBagHolder());
    handOutWorldEvents();
    EXPECT_TRUE(isAchievementUnlocked(ACH_SUIT_UP));

    resetProgressForNewWorld();
    // Something other than a shield goes through the same click first, to show that the
    // achievement depends on the item and not on the click.
    g_CursorHeld = CursorStack{BLOCK_TORCH, 5, -1, 0, 0};
    handleOffhandSlotClick(playerBagHolder());
    handOutWorldEvents();
    EXPECT_FALSE(isAchievementUnlocked(ACH_SHIELDS_UP));
    // Removes whatever the torch click left on the cursor before the shield is put there.
    clearCursorStack();
    g_CursorHeld = CursorStack{ITEM_SHIELD, 1, -1, 180, 180};
    handleOffhandSlotClick(playerBagHolder());
    handOutWorldEvents();
    EXPECT_TRUE(isAchievementUnlocked(ACH_SHIELDS_UP));
}

// ---- Tutorial ---------------------------------------------------------------------------

TEST_F(Progress, TutorialMovementNeedsAllThreeFlags) {
    g_TutorialStep = 0;
    // Left and right are preset, so the jump alone is missing and the first frame must leave the
    // step at 0.
    g_TutMovedLeft = g_TutMovedRight = 1;
    runFrames(FRAME);
    EXPECT_EQ(g_TutorialStep, 0);
    g_Keys[VK_KEY_SPACE] = 1;
    // A single frame with Space held both records the jump and completes the quest.
    runFrames(FRAME);
    g_Keys[VK_KEY_SPACE] = 0;
    EXPECT_EQ(g_TutorialStep, 1);
    EXPECT_TRUE(notificationIs("Quest 1 Completed! Now mine 5 blocks with Left-Click."));
    EXPECT_FLOAT_EQ(g_NotificationR, 0.3f);
    EXPECT_FLOAT_EQ(g_NotificationG, 0.95f);
}

TEST_F(Progress, TutorialMiningCountsOnlyDuringItsStep) {
    holdInHand(ITEM_DIAMOND_PICKAXE, 1, 1000, 1000);
    g_TutorialStep = 0;
    mine(101, 61);
    EXPECT_EQ(g_MinedCount, 0) << "mining before the mining quest counts nothing";
    g_TutorialStep = 1;
    // Columns 102 to 105 make four blocks, one short of the goal; the fifth at 106 is what moves
    // the step.
    for (int k = 0; k < 4; ++k) mine(102 + k, 60);
    EXPECT_EQ(g_MinedCount, 4);
    EXPECT_EQ(g_TutorialStep, 1);
    mine(106, 60);
    EXPECT_EQ(g_MinedCount, 5);
    EXPECT_EQ(g_TutorialStep, 2);
    EXPECT_TRUE(notificationIs("Quest 2 Completed! Select a block [1-9] & Right-Click to place."));
    // The step is now 2, so a sixth block no longer counts and the total stays at 5.
    mine(107, 60);
    EXPECT_EQ(g_MinedCount, 5);
}

TEST_F(Progress, TutorialPlacementAdvancesOneStepPerEvent) {
    g_TutorialStep = 2;
    ASSERT_TRUE(heard(tryPlaceBlock(103, 61, BLOCK_TORCH)));
    EXPECT_EQ(g_TutorialStep, 3) << "the torch that finishes quest 3 does not also finish quest 4";
    EXPECT_TRUE(notificationIs("Quest 3 Completed! Select Torch [5] and place to light dark caves."));
    ASSERT_TRUE(heard(tryPlaceBlock(104, 61, BLOCK_DIRT)));
    EXPECT_EQ(g_TutorialStep, 3) << "only a light finishes quest 4";
    // A second kind of light, so the quest is not tied to the torch's id.
    ASSERT_TRUE(heard(tryPlaceBlock(105, 61, BLOCK_GLOW_SHROOM)));
    EXPECT_EQ(g_TutorialStep, 4);
    EXPECT_TRUE(notificationIs("Quest 4 Completed! Press [F5] to Quick Save your game!"));
    // Step 4 waits for a quick save, so one more light changes nothing.
    ASSERT_TRUE(heard(tryPlaceBlock(106, 61, BLOCK_TORCH)));
    EXPECT_EQ(g_TutorialStep, 4);
}

TEST_F(Progress, TutorialQuickSaveFinishesOnlyStepFour) {
    // Saving early must not skip a quest, and saving late must not move the step either, so values
    // on both sides of 4 are tried.
    for (int step : {0, 1, 2, 3, 5}) {
        g_TutorialStep = step;
        tutorialOnQuickSave();
        EXPECT_EQ(g_TutorialStep, step);
    }
    g_TutorialStep = 4;
    // Emptied first, so that text found afterwards could only have come from the call below.
    g_NotificationText[0] = 0;
    tutorialOnQuickSave();
    EXPECT_EQ(g_TutorialStep, TUTORIAL_FINISHED);
    EXPECT_STREQ(drainedBanner(), "") << "the save shows its own notification";
    // Past the last quest and before the first there is nothing to complete, and the call says so
    // by returning false.
    EXPECT_FALSE(advanceTutorial(TUTORIAL_FINISHED));
    EXPECT_FALSE(advanceTutorial(-1));
}

TEST_F(Progress, TutorialRunsInCreativeToo) {
    // Creative mode makes the unlock guard refuse achievements, but the tutorial's step still
    // moves.
    g_CurrentMode = 1;
    g_TutorialStep = 2;
    ASSERT_TRUE(heard(tryPlaceBlock(103, 61, BLOCK_DIRT)));
    EXPECT_EQ(g_TutorialStep, 3);
    EXPECT_EQ(g_UnlockedAchievements, 0u);
}

TEST_F(Progress, NewWorldStartsItsOwnProgress) {
    // Twenty set bits, one for each achievement.
    g_UnlockedAchievements = 0xFFFFF;
    unlockAchievement(ACH_TIMBER);
    g_TutorialStep = 3;
    g_MinedCount = 5;
    g_TutMovedLeft = g_TutMovedRight = g_TutJumped = 1;
    g_AchievementToastActive = 1;
    g_ActiveToastId = 4;
    resetProgressForNewWorld();
    EXPECT_EQ(g_UnlockedAchievements, 0u);
    EXPECT_EQ(g_TutorialStep, 0);
    EXPECT_EQ(g_MinedCount, 0);
    EXPECT_EQ(g_TutMovedLeft + g_TutMovedRight + g_TutJumped, 0);
    EXPECT_EQ(g_AchievementToastActive, 0);
    EXPECT_EQ(g_ActiveToastId, -1);
}

TEST_F(Progress, DeathSaysItsCauseInChat) {
    onPlayerDie(DEATH_DROWNED);
    EXPECT_EQ(chatLine(0), "玩家 死因: [Drowned in deep water]");
    EXPECT_FLOAT_EQ(g_ChatMessages[g_ChatMessageCount - 1].g, 0.38f);
    // Brings the player back to life, so the next call is a death of its own.
    respawnPlayer();
    g_CurrentLanguage = 0;
    onPlayerDie(DEATH_UNKNOWN);
    EXPECT_EQ(chatLine(0), "玩家 死因: [意外身亡]");
}

// The toast is part of every play frame's HUD, not of the chest panel alone.
TEST_F(Progress, ToastDrawnAtTheTopOfTheHud) {
    if (!uiTestWindowReady()) GTEST_SKIP() << "no window";
    unlockAchievement(ACH_TIMBER);
    struct Case {
        float timer, alpha;
    } cases[] = {{2.0f, 1.0f}, {3.7f, 0.5f}};
    for (const Case& c : cases) {
        g_AchievementToastTimer = c.timer;
        beginUiTestFrame(1280, 720);
        renderHUD();
        // The toast is 380 wide and centred on 640, so it spans 450 to 830. This point is near its
        // right end and just above its bottom edge at 96, where the fill shows without text.
        Rgb fill = readPixel(640 + 170, 90);
        // The fill's own opacity is multiplied by the fade: at 3.7 seconds 0.94 * 0.5 = 0.47.
        EXPECT_TRUE(nearColour(fill, blendedOverBlack(0.08f, 0.1f, 0.14f, 0.94f * c.alpha), 3))
            << c.timer << fill;
        EXPECT_GT(countLitPixels(640 - 190 + 68, 33, 300, 20, 100), 100) << "the title";
    }
    // In a 1080-pixel window the text is drawn 1.5 times larger, and the toast grows with
    // it (28 to 96 becomes 42 to 144), so its three lines keep apart.
    g_AchievementToastTimer = 2.0f;
    // At 1.5 times the toast is 570 wide and spans 675 to 1245, so x 1210 is inside it. Row 138
    // lies just above the bottom edge at 144 and row 150 just below.
    beginUiTestFrame(1920, 1080);
    renderHUD();
    EXPECT_TRUE(nearColour(readPixel(960 + 250, 138), blendedOverBlack(0.08f, 0.1f, 0.14f, 0.94f), 3))
        << readPixel(960 + 250, 138);
    EXPECT_TRUE(nearColour(readPixel(960 + 250, 150), {0, 0, 0})) << "below the toast";
    // Longer than the 2 seconds left, so the toast ends and the pixel that was filled before must
    // be black.
    updateAchievementToast(5.0f);
    beginUiTestFrame(1280, 720);
    renderHUD();
    EXPECT_TRUE(nearColour(readPixel(640 + 170, 90), {0, 0, 0}));
}

TEST(AchievementTable, TwentyRowsInOrderWithAName) {
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i) {
        const AchievementDef& d = g_AchievementDefs[i];
        // The tables are indexed by achievement id, as the lookups below do, so a row out of place
        // would show another achievement's name.
        EXPECT_EQ(d.id, i);
        EXPECT_TRUE(*d.nameEn && findTranslation("zh", "", d.nameEn) && *d.descEn &&
                    findTranslation("zh", "", d.descEn))
            << i;
        // In UTF-8 a common Chinese character takes three bytes.
        EXPECT_EQ(std::strlen(d.icon), 3u) << "one Chinese character: " << i;
    }
    EXPECT_STREQ(g_AchievementDefs[ACH_SUIT_UP].nameEn, "Suit Up");
    EXPECT_STREQ(findTranslation("zh", "", g_AchievementDefs[ACH_DIAMOND_DEITY].nameEn), "至尊战神");
    // The id one past the last row must give the fallback name and not read beyond the table.
    EXPECT_STREQ(getAchievementName(ACHIEVEMENT_COUNT), "未知成就");
}

} // namespace

// The toast keeps clear of the chat and the quest panel in the top-right corner: beside
// them when there is room, under them when there is not.
TEST(ToastPlacement, KeepsClearOfTheTopRightColumn) {
    struct Case {
        int windowW;
        float width, columnLeft, columnBottom;
    } cases[] = {{1280, 380, 902, 192},
                 {960, 285, 625, 150},
                 {960, 600, 625, 150},
                 {1920, 570, 1357, 276},
                 {960, 930, 625, 150}};
    // Centred in 960, a width of 285 ends at 622.5, just short of the column at 625. A width of
    // 600 would overlap it there, so it has to move left or go under. 930 cannot fit beside the
    // column at all and has to start at 150 or lower.
    for (const Case& c : cases) {
        float x = 0, y = 0;
        placeAchievementToast(c.windowW, c.width, c.columnLeft, c.columnBottom, &x, &y);
        bool beside = x + c.width <= c.columnLeft, below = y >= c.columnBottom;
        EXPECT_TRUE(beside || below) << c.windowW << " " << c.width;
        EXPECT_GE(x, 0.0f);
        EXPECT_LE(x + c.width, float(c.windowW));
    }
    float x = 0, y = 0;
    placeAchievementToast(1280, 380, 902, 192, &x, &y); // room in the middle: where it always was
    // (1280 - 380) / 2 = 450: the toast ends at 830, clear of the column at 902, so it stays
    // centred.
    EXPECT_FLOAT_EQ(x, 450.0f);
}

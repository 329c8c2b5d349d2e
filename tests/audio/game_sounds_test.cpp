// game_sounds_test.cpp — each thing the player does plays its sound id, and nothing else: the
// probe on playSound records what the simulation's events and the panels ask for.
#include "player/player_fixture.h"

#include "app/event_drain.h"
#include "audio/sound_engine.h"
#include "core/events.h"
#include "core/sound_ids.h"
#include "progress/achievements.h"
#include "items/crafting.h"
#include "platform/platform.h"
#include "ui/panels/chest_screen.h"
#include "ui/panels/crafting_screen.h"
#include "ui/panels/creative_inventory.h"
#include "ui/menus/main_menu.h"
#include "ui/menus/pause_menu.h"
#include "ui/widgets/widgets.h"
#include "ui/panels/panels.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// The probe lambda captures nothing, so the log it fills has to live at namespace scope.
std::vector<int> s_Heard;

// A test acts, then compares heard() with the full ordered list of ids it expects. Since heard()
// also empties the log, each check covers only what happened since the one before it.
class GameSounds : public PlayerWorld {
  protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        floorAt(60, 100.5f);
        // An unfinished tutorial can add its own SOUND_SUCCESS, as the placement in
        // CraftingFanfareAndTutorialChime shows, which would upset the exact lists compared here.
        g_TutorialStep = TUTORIAL_FINISHED;
        g_CurrentState = STATE_PLAYING;
        g_OpenPanels = PANEL_NONE;
        // Queue and log are emptied after the world is built, so nothing queued during the setup
        // counts as the player's doing.
        resetEvents();
        s_Heard.clear();
        g_SoundProbe = [](int id) { s_Heard.push_back(id); };
    }
    void TearDown() override { g_SoundProbe = nullptr; }

    // What the frame loop would have played by the end of this frame.
    static std::vector<int> heard() {
        // Sounds queued as events reach the probe only when the queue is drained, so this comes
        // before the log is copied.
        drainGameEvents();
        std::vector<int> out = s_Heard;
        s_Heard.clear();
        return out;
    }
    static void mineUntilBroken(int tx, int ty) {
        aimAt(tx, ty);
        g_MouseLeft = 1;
        // The cap of 600 calls ends the loop if the block never breaks; the caller's checks then
        // fail instead of the test hanging.
        for (int i = 0; i < 600 && cell(tx, ty) != BLOCK_AIR; ++i) interact();
        g_MouseLeft = 0;
    }
};

using Ids = std::vector<int>;

} // namespace

TEST_F(GameSounds, RightButtonActionsPlayTheirSounds) {
    struct Case {
        const char* what;
        int block; // put at (104, 61), 0 for none
        int held;  // in hand, 0 for none
        float worldTime;
        Ids expected;
    } cases[] = {
        {"place a block", 0, BLOCK_STONE, 0.5f, {SOUND_PLACE}},
        {"place a door", 0, BLOCK_DOOR, 0.5f, {SOUND_PLACE}},
        {"eat", 0, ITEM_BREAD, 0.5f, {SOUND_SUCCESS}},
        {"fill a bucket", BLOCK_WATER, ITEM_IRON_BUCKET, 0.5f, {SOUND_CLICK}},
        {"sleep at night", BLOCK_BED, 0, 0.9f, {SOUND_SUCCESS}},
        {"no sleep by day", BLOCK_BED, 0, 0.5f, {SOUND_CLICK}},
        {"torch", BLOCK_TORCH, 0, 0.5f, {SOUND_CLICK}},
        {"clock", BLOCK_CLOCK, 0, 0.5f, {SOUND_CLICK}},
        {"chest", BLOCK_WOODEN_CHEST, 0, 0.5f, {SOUND_CLICK}},
        {"work bench", BLOCK_WORK_BENCH, 0, 0.5f, {SOUND_CLICK}},
        {"door", BLOCK_DOOR, 0, 0.5f, {SOUND_CLICK}},
    };
    for (const Case& c : cases) {
        // Called again for every row, so that a block, held item or open panel from one case
        // cannot affect the next.
        SetUp();
        g_PlayerHunger = 10.0f;
        g_WorldTime = c.worldTime;
        if (c.block) fill(104, 61, 104, 61, c.block);
        // A standing door takes two cells, so the upper half is added above the one at (104, 61).
        if (c.block == BLOCK_DOOR) fill(104, 62, 104, 62, BLOCK_DOOR_TOP);
        if (c.held) holdInHand(c.held, 3);
        EXPECT_TRUE(rightClick(104, 61)) << c.what;
        EXPECT_EQ(heard(), c.expected) << c.what;
    }
}

TEST_F(GameSounds, MiningDigsThenBreaksAndAWornToolBreaksToo) {
    fill(101, 61, 101, 61, BLOCK_STONE);
    // One point of durability is left out of 60, so the pickaxe breaks along with this single
    // block.
    holdInHand(ITEM_WOOD_PICKAXE, 1, 1, 60);
    mineUntilBroken(101, 61);
    Ids ids = heard();
    // Stops the test before end() - 2 and size() - 2 below could reach past the start of a short
    // list.
    ASSERT_GE(ids.size(), 4u);
    Ids tail(ids.end() - 2, ids.end());
    EXPECT_EQ(tail, (Ids{SOUND_BREAK, SOUND_BREAK})); // the block, then the tool
    // Written as i + 2 < size() to leave out the two breaks at the end without an unsigned
    // subtraction.
    for (size_t i = 0; i + 2 < ids.size(); ++i) EXPECT_EQ(ids[i], SOUND_DIG) << i;
    EXPECT_EQ(ids.size() - 2, 6u); // 1.2 s of digging, one dig each 0.2 s
}

TEST_F(GameSounds, MovementJumpsStepsAndHardLandings) {
    g_Keys[VK_KEY_SPACE] = 1;
    step();
    g_Keys[VK_KEY_SPACE] = 0;
    EXPECT_EQ(heard(), (Ids{SOUND_JUMP}));
    runFrames(1.0f);

    // The result is dropped on purpose: this empties the log of anything heard while the jump
    // played out.
    heard();
    g_Keys[VK_KEY_D] = 1;
    // The steps are 0.35 s apart, so a fourth would come at about 1.12 s, after the key is
    // released.
    runFrames(1.0f); // steps at about 0.07, 0.42 and 0.77 s
    g_Keys[VK_KEY_D] = 0;
    EXPECT_EQ(heard(), (Ids{SOUND_STEP, SOUND_STEP, SOUND_STEP}));
    runFrames(1.0f);
    heard();

    g_Player.y = 76.0f; // 15 blocks up: 40 damage, survived
    // Height, fall peak and ground flag are set together, so the moved player counts as falling
    // from 76 down to the floor's top at 61.
    g_Player.fallPeakY = g_Player.y;
    g_Player.onGround = 0;
    runFrames(3.0f);
    EXPECT_EQ(heard(), (Ids{SOUND_HIT}));
}

TEST_F(GameSounds, HurtBreakingArmourDeathAndRespawn) {
    g_EquippedArmor[0] = ITEM_WOOD_HELMET;
    // Helmet and shield each have one point left, so a single hit breaks both and gives two break
    // sounds after the hit.
    g_ArmorDurability[0] = 1;
    g_OffhandSlot = InventorySlot{ITEM_SHIELD, 1, 1, 180};
    onPlayerHurtEx(10.0f, 0.0f, DEATH_UNKNOWN);
    EXPECT_EQ(heard(), (Ids{SOUND_HIT, SOUND_BREAK, SOUND_BREAK}));
    onPlayerDie(DEATH_UNKNOWN);
    EXPECT_EQ(heard(), (Ids{SOUND_BOOM}));
    respawnPlayer();
    EXPECT_EQ(heard(), (Ids{SOUND_SUCCESS}));
}

TEST_F(GameSounds, PickingUpADropChimesOnce) {
    // The drop is a stack of three, yet one chime is expected: the sound goes with the pickup, not
    // with each item.
    spawnDroppedItemWithVelocity(g_Player.x, g_Player.y + 0.8f, BLOCK_DIRT, 3, 0.0f, 0.0f);
    runFrames(0.5f);
    EXPECT_EQ(droppedCount(BLOCK_DIRT), 0);
    EXPECT_EQ(heard(), (Ids{SOUND_PICKUP}));
}

TEST_F(GameSounds, InventoryClicksByWhatMoves) {
    g_Hotbar[1] = InventorySlot{BLOCK_DIRT, 5, 0, 0};
    handleSlotClick(1, false); // picked up onto the cursor
    EXPECT_EQ(heard(), (Ids{SOUND_CLICK}));
    handleSlotClick(2, false); // put down into an empty slot
    EXPECT_EQ(heard(), (Ids{SOUND_PLACE}));
    // Takes the dirt back from slot 2, because the two refusals that follow need it on the cursor.
    // The armour slot refuses with a click, the offhand slot with the break sound.
    handleSlotClick(2, false);
    handleArmorSlotClick(0, playerBagHolder()); // dirt is no helmet
    EXPECT_EQ(heard(), (Ids{SOUND_CLICK, SOUND_CLICK}));
    handleOffhandSlotClick(playerBagHolder()); // nor a shield
    EXPECT_EQ(heard(), (Ids{SOUND_BREAK}));
    // Overwrites the refused dirt with a helmet, which slot 0 accepts with the same sound as
    // putting an item down.
    g_CursorHeld = CursorStack{ITEM_WOOD_HELMET, 1, -1, 0, 0};
    handleArmorSlotClick(0, playerBagHolder());
    EXPECT_EQ(heard(), (Ids{SOUND_PLACE}));
}

TEST_F(GameSounds, CraftingFanfareAndTutorialChime) {
    g_Hotbar[0] = InventorySlot{BLOCK_WOOD_LOG, 1, 0, 0};
    ASSERT_TRUE(craftRecipe(1, playerBagHolder()));
    EXPECT_EQ(heard(), (Ids{CRAFT_FANFARE_PROBE_ID}));

    // Reopens the tutorial that SetUp marked finished, so that placing the stone also completes a
    // step and chimes after the place sound.
    g_TutorialStep = 2;
    holdInHand(BLOCK_STONE, 3);
    ASSERT_TRUE(rightClick(104, 61));
    EXPECT_EQ(heard(), (Ids{SOUND_PLACE, SOUND_SUCCESS}));
}

TEST_F(GameSounds, FlightWhooshesOnlyWhenItTurnsOn) {
    g_CurrentMode = 1;
    handleFlightSpacePress(1000);
    handleFlightSpacePress(1100); // on
    EXPECT_EQ(heard(), (Ids{SOUND_WHOOSH}));
    // This press comes 400 after the last one and starts a new pair; the press at 1600, 100 later,
    // completes it and turns flight off.
    handleFlightSpacePress(1500);
    handleFlightSpacePress(1600); // off
    EXPECT_EQ(heard(), Ids{});
}

TEST_F(GameSounds, ChestKeysClick) {
    g_OpenPanels = PANEL_CHEST;
    handleChestScreenMsg(WM_KEYDOWN, '4', 0);
    // The keys count from 1 and the slots from 0, so '4' selects slot 3.
    EXPECT_EQ(g_ActiveSlot, 3);
    handleChestScreenMsg(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(isPanelOpen(PANEL_CHEST));
    EXPECT_EQ(heard(), (Ids{SOUND_CLICK, SOUND_CLICK}));
}

TEST_F(GameSounds, MenuButtonsClickBeforeTheyAct) {
    // The worlds list looks at the save folder: it is a fresh one, not the test's folder.
    char folder[] = "/tmp/quarrion-sounds-XXXXXX";
    // mkdtemp writes the chosen name over the X's, which is why folder is a writable array and not
    // a pointer to a literal.
    ASSERT_NE(mkdtemp(folder), nullptr);
    // The working directory belongs to the whole process, so it is kept here and put back at the
    // end.
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    auto clickCentre = [](const MenuButton& b, void (*click)(int, int)) {
        click(int(b.x + b.width / 2), int(b.y + b.height / 2));
    };
    g_CurrentState = STATE_MAIN_MENU;
    layoutMainMenuButtons(g_WindowWidth, g_WindowHeight);
    clickCentre(g_MainMenuButtons[3], handleMainMenuClick); // Worlds List
    EXPECT_EQ(g_CurrentState, STATE_WORLDS_LIST);
    EXPECT_EQ(heard(), (Ids{SOUND_CLICK}));

    g_CurrentState = STATE_PAUSED;
    g_CurrentMode = 1; // the cheat row shows
    // Laid out after the mode is set, since the cheat row depends on it and the clicks below use
    // the resulting positions.
    layoutPauseButtons();
    clickCentre(g_PauseCheatsTimeBtn, handlePauseMenuClick);
    EXPECT_EQ(heard(), (Ids{SOUND_CLICK}));
    clickCentre(g_PauseMenuButtons[1], handlePauseMenuClick); // Achievements
    ASSERT_TRUE(g_AchievementsDialogOpen);
    EXPECT_EQ(heard(), (Ids{SOUND_CLICK}));
    // Each scroll step clicks; pressing on at the end is silent.
    g_AchievementsScrollOffset = 5;
    handleAchievementsDialogInput(WM_KEYDOWN, VK_DOWN, 0);
    // The first press moves the offset from 5 to 6, the end of the list; this one changes nothing,
    // so only one click is heard.
    handleAchievementsDialogInput(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(g_AchievementsScrollOffset, 6);
    EXPECT_EQ(heard(), (Ids{SOUND_CLICK}));
    g_AchievementsDialogOpen = 0;
    g_CurrentMode = 0;
    // Leaves the temporary folder before deleting it, so the process is never left in a directory
    // that no longer exists.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}

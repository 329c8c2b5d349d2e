// The autosave timer on a scripted clock, in a private save folder: five minutes of play
// (not of pause, menus or death) save the active world through the F5 path, and any save
// or load starts the count again.
#include "drained.h"
#include "app/autosave.h"
#include "app/frame.h"
#include "core/app_state.h"
#include "persistence/session.h"
#include "persistence/save_slots.h"
#include "player/player.h"
#include "core/language.h"
#include "ui/widgets/notification.h"
#include "world/blocks.h"

#include "../persistence/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {
class AutosaveTest : public TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        initSaveSystem();
        g_CurrentLanguage = 1;               // English
        startNewWorld(1, "Timed", 0, 77, 0); // saved at once: no backup yet
        g_CurrentState = STATE_PLAYING;
        updateAutosave(0.0f); // the timer takes note of the creation's save
        g_NotificationTimer = 0.0f;
    }
    void TearDown() override {
        g_CurrentState = STATE_MAIN_MENU;
        g_CurrentLanguage = 0;
        g_WorldIsSaveable = false;
        g_Player.isDead = 0;
        g_CurWorldWidth = 512;
        TempFolderTest::TearDown();
    }
    static void play(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.5f) {
            updateAutosave(0.5f);
            drainGameEvents(); // as every frame ends
        }
    }
    static int backups() {
        int n = 0;
        for (const char* suffix : {".bak", ".bak2", ".bak3"})
            n += exists(std::string("saves/world_slot_1.bin") + suffix);
        return n;
    }
};
} // namespace

TEST_F(AutosaveTest, FiveMinutesOfPlaySaveOnlyPlayTimeCounts) {
    play(299.0f);
    EXPECT_EQ(backups(), 0);
    // Ten minutes in the pause menu, the worlds list and on the death screen add nothing.
    for (int state : {STATE_PAUSED, STATE_WORLDS_LIST}) {
        g_CurrentState = state;
        for (int i = 0; i < 12000; ++i) advanceFrame(0.05f);
    }
    g_CurrentState = STATE_PLAYING;
    g_Player.isDead = 1;
    play(600.0f);
    g_Player.isDead = 0;
    EXPECT_EQ(backups(), 0);
    play(1.5f);
    EXPECT_EQ(backups(), 1) << "saved through the slot path, which keeps the previous file";
    EXPECT_EQ(std::string(drainedBanner()), "Autosaved");
    play(299.0f);
    EXPECT_EQ(backups(), 1) << "the count starts again after the autosave";
    play(1.5f);
    EXPECT_EQ(backups(), 2);
}

TEST_F(AutosaveTest, AnySaveRestartsTheCountAndABannerIsNotReplaced) {
    play(200.0f);
    ASSERT_TRUE(saveActiveWorldFromKey()); // F5
    play(200.0f);
    EXPECT_EQ(backups(), 1) << "only the F5 save";
    showNotification("Achievement!", 1, 1, 0);
    play(100.5f);
    EXPECT_EQ(backups(), 2);
    EXPECT_EQ(std::string(drainedBanner()), "Achievement!");
}

TEST_F(AutosaveTest, FailedAutosaveSaysSoAndTheWorldBehindTheMenusIsNeverSaved) {
    setSaveIoFault(0, false); // a full disk
    play(300.5f);
    setSaveIoFault(-1, false);
    EXPECT_EQ(std::string(drainedBanner()), "Save failed! (the disk is full)");
    EXPECT_EQ(backups(), 0);

    g_WorldIsSaveable = false;
    play(900.0f);
    EXPECT_EQ(backups(), 0);
}

// The per-state advance of a frame and the music the screen and the player's place call for.
#include "core/events.h"
#include "app/frame.h"
#include "core/app_state.h"
#include "environment/clock_weather.h"
#include "graphics/camera.h"
#include "player/player.h"
#include "ui/widgets/notification.h"
#include "world/blocks.h"

#include <gtest/gtest.h>

namespace {
class FrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetEvents(); // what an earlier test said is not drained into this one's frames
        g_CurWorldWidth = 512;
        for (int x = 0; x < MAX_WORLD_WIDTH; ++x) g_SurfaceHeight[x] = 70;
        g_CurrentState = STATE_PLAYING;
        g_PreviousState = STATE_MAIN_MENU;
        g_WorldTime = 0.5f; // noon
        g_WantedMusicTrack = 1;
        g_Player = Player{};
    }
    int trackAt(float x, float y) {
        g_Player.x = x;
        g_Player.y = y;
        chooseMusicTrack(false);
        return g_WantedMusicTrack;
    }
};
} // namespace

TEST_F(FrameTest, MusicFollowsDepthBiomeAndHour) {
    EXPECT_EQ(trackAt(300.5f, 24.0f), 7); // the deep
    EXPECT_EQ(trackAt(300.5f, 30.0f), 6); // caves, even in open air
    EXPECT_EQ(trackAt(300.5f, 60.0f), 6); // more than six blocks under a surface of 70
    for (float hour : {2.0f, 12.0f}) {
        g_WorldTime = hour / 24.0f;
        EXPECT_EQ(trackAt(100.5f, 80.0f), 5) << "desert at " << hour; // column 100 is desert
    }
    g_WorldTime = 0.9f; // night in the forest
    EXPECT_EQ(trackAt(300.5f, 80.0f), 5);
}

TEST_F(FrameTest, DayTracksRotateOnlyWhenNoneIsPlaying) {
    int first = trackAt(300.5f, 80.0f);
    EXPECT_GE(first, 2);
    EXPECT_LE(first, 4);
    EXPECT_EQ(trackAt(300.5f, 81.0f), first); // a day track keeps playing
    trackAt(300.5f, 30.0f);                   // into a cave and out again
    int second = trackAt(300.5f, 80.0f);
    EXPECT_NE(second, first);
    trackAt(300.5f, 30.0f);
    int third = trackAt(300.5f, 80.0f);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
}

TEST_F(FrameTest, MenusWantTheMenuTrackAtOnce) {
    trackAt(300.5f, 30.0f);
    g_CurrentState = STATE_MAIN_MENU;
    chooseMusicTrack(false);
    EXPECT_EQ(g_WantedMusicTrack, 1);
    g_CurrentState = STATE_SETTINGS; // settings over the pause menu keep the world's track
    g_PreviousState = STATE_PAUSED;
    g_WantedMusicTrack = 6;
    chooseMusicTrack(false);
    EXPECT_EQ(g_WantedMusicTrack, 6);
}

TEST_F(FrameTest, PauseFreezesAndMenusDrift) {
    g_CamX = 100.0f;
    g_WorldTime = 0.25f;
    g_CurrentState = STATE_PAUSED;
    showNotification("Saved", 1, 1, 1);
    advanceFrame(0.05f);
    EXPECT_FLOAT_EQ(g_CamX, 100.0f);
    EXPECT_FLOAT_EQ(g_WorldTime, 0.25f);
    // ...except the banner over the pause menu, which runs out as anywhere else.
    EXPECT_FLOAT_EQ(g_NotificationTimer, NOTIFICATION_SECONDS - 0.05f);
    g_CurrentState = STATE_SETTINGS; // opened from the pause menu: still frozen
    g_PreviousState = STATE_PAUSED;
    advanceFrame(0.05f);
    EXPECT_FLOAT_EQ(g_CamX, 100.0f);
    g_CurrentState = STATE_WORLDS_LIST;
    advanceFrame(0.05f);
    EXPECT_FLOAT_EQ(g_CamX, 100.0f + 3.5f * 0.05f);
    EXPECT_NEAR(g_WorldTime, 0.25f + 0.05f / 300.0f, 1e-7f);
    g_CamX = float(g_CurWorldWidth - 25) - 0.01f; // the glide wraps back to column 25
    advanceFrame(0.05f);
    EXPECT_FLOAT_EQ(g_CamX, 25.0f);
}

// The event queue keeps push order across the ring's wrap and refuses, not overwrites, when full.
#include "core/events.h"

#include <gtest/gtest.h>

TEST(EventQueue, KeepsPushOrderAcrossTheWrapAndRefusesWhenFull) {
    resetEvents();
    GameEvent e{};
    // Move the head so the ring wraps while it fills.
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(pushSimpleEvent(EVENT_CELL_CHANGED, i));
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(popEvent(&e));
    for (int i = 0; i < GAME_EVENT_CAPACITY; ++i) ASSERT_TRUE(pushSoundEvent(i));
    EXPECT_FALSE(pushSoundEvent(9999));
    EXPECT_EQ(droppedEventCount(), 1);
    for (int i = 0; i < GAME_EVENT_CAPACITY; ++i) {
        ASSERT_TRUE(popEvent(&e));
        EXPECT_EQ(e.type, EVENT_SOUND);
        EXPECT_EQ(e.a, i);
    }
    EXPECT_FALSE(popEvent(&e));
    resetEvents();
    EXPECT_EQ(droppedEventCount(), 0);
}

TEST(EventQueue, TextEventsCarryBothLanguagesAndTheColour) {
    resetEvents();
    pushTextEvent(EVENT_NOTIFICATION, "你好", "Hello", 0.2f, 1.0f, 0.3f);
    GameEvent e{};
    ASSERT_TRUE(popEvent(&e));
    EXPECT_STREQ(e.textEn, "Hello");
    EXPECT_STREQ(e.textZh, "你好");
    EXPECT_FLOAT_EQ(e.g, 1.0f);
    EXPECT_EQ(e.text[0], '\0');
}

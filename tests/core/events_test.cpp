// The event queue keeps push order across the ring's wrap and refuses, not overwrites, when full.
#include "core/events.h"

#include <gtest/gtest.h>

#include <string>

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

TEST(EventQueue, MessageEventsCarryTheIdNumbersAndTypedNamesCutAtACharacter) {
    resetEvents();
    std::string longName(MESSAGE_SECOND_NAME - 2, 'x');
    longName += "世界"; // past the first name's room: cut whole, never through the character
    pushMessageEvent(EVENT_NOTIFICATION, MSG_LAN_CONNECTED, 7, -2, 3, longName.c_str(), "房主");
    GameEvent e{};
    ASSERT_TRUE(popEvent(&e));
    EXPECT_EQ(e.type, EVENT_NOTIFICATION);
    EXPECT_EQ(e.message, MSG_LAN_CONNECTED);
    EXPECT_EQ(e.a, 7);
    EXPECT_EQ(e.b, -2);
    EXPECT_EQ(e.c, 3);
    EXPECT_EQ(std::string(e.text), std::string(MESSAGE_SECOND_NAME - 2, 'x'));
    EXPECT_STREQ(e.text + MESSAGE_SECOND_NAME, "房主");
    pushNoticeEvent(MSG_SAVE_FAILED);
    ASSERT_TRUE(popEvent(&e));
    EXPECT_EQ(e.message, MSG_SAVE_FAILED);
    EXPECT_EQ(e.text[0], '\0');
}

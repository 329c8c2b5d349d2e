// event_text_test.cpp — the drain words what simulation pushed as ids and numbers: the same
// sentence in each language as the player has always read, with typed names as they came.
#include "app/event_drain.h"
#include "locale/event_text.h"
#include "mobs/mobs.h"
#include "core/events.h"
#include "core/key_bindings.h"
#include "core/language.h"
#include "environment/clock_weather.h"
#include "items/items.h"
#include "ui/hud/chat.h"
#include "ui/widgets/notification.h"
#include "world/blocks.h"
#include "world/effects.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Pushes events, drains them and compares the wording with the exact Chinese and English
// sentences. Each Said row holds its push as a function, because a drain uses the event up and the
// row has to be played once per language. Notices are read back from the global banner text, while
// floating texts skip the queue and are formed straight into a buffer. The language, the event
// queue and the banner are globals shared by the tests, so each test sets what it depends on
// first.
struct Said {
    const char* what;
    std::function<void()> push;
    const char* zh;
    const char* en;
};

TEST(EventText, TheDrainWordsEachMessageInTheCurrentLanguage) {
    // The numbers mean what their message makes of them: quest 3 reads as "Quest 4" because quests
    // count from 0, while save slot 3 stays "Slot 3". For MSG_CRAFTED the recipe comes first and
    // the count second, so 1, 4 gives Wood Planks x4.
    const Said cases[] = {
        {"a plain message", [] { pushNoticeEvent(MSG_SAVE_DELETED); }, "世界存档已删除",
         "World save deleted"},
        {"an item's name", [] { pushNoticeEvent(MSG_ARMOUR_TAKEN_OFF, ITEM_WOOD_HELMET); }, "已卸下: 木头盔",
         "Unequipped: Wooden Helmet"},
        {"a block too hard for the tier", [] { pushNoticeEvent(MSG_TIER_TOO_LOW, BLOCK_DIAMOND_ORE); },
         "开采工具品阶不足，未掉落: 钻石矿石", "Mining tier too low, no drops: Diamond Ore"},
        {"a recipe and its count", [] { pushNoticeEvent(MSG_CRAFTED, 1, 4); }, "已合成并存入背包: 木板 x4",
         "Crafted & Added to Inventory: Wood Planks x4"},
        {"a number", [] { pushNoticeEvent(MSG_SAVED_TO_SLOT, 3); }, "世界已保存至存档位 3！[F5]",
         "World Saved to Slot 3! [F5]"},
        {"the clock's hour, minute and half of the day", [] { pushNoticeEvent(MSG_CLOCK_CHIME, 7, 5, 1); },
         "[摆钟报时: 当前时间为 07:05 (白昼)]", "[Clock Chime: Current time is 07:05 (Day)]"},
        {"a variant by block", [] { pushNoticeEvent(MSG_LIGHT_OUT, BLOCK_TORCH); }, "[火把已熄灭]",
         "[Torch Extinguished]"},
        {"a later quest", [] { pushNoticeEvent(MSG_QUEST_DONE, 3); },
         "任务 4 已完成！按 [F5] 快速保存你的世界！",
         "Quest 4 Completed! Press [F5] to Quick Save your game!"},
        {"two typed names",
         [] { pushMessageEvent(EVENT_NOTIFICATION, MSG_LAN_CONNECTED, 0, 0, 0, "Stone Keep", "Ann"); },
         "已连入局域网世界: Stone Keep (房主: Ann)", "Connected to LAN world: Stone Keep (Host: Ann)"},
        {"a broken tool", [] { pushSimpleEvent(EVENT_TOOL_BROKE, ITEM_WOOD_SHOVEL); }, "[工具已损坏！]",
         "[Tool Broken!]"},
        {"a broken armour piece", [] { pushSimpleEvent(EVENT_ARMOUR_BROKE, ITEM_WOOD_HELMET, 0); },
         "[防具已损坏: 木头盔]", "[Armor Broken: Wooden Helmet]"},
        {"the weather and its key, named at the drain",
         [] { pushNoticeEvent(MSG_WEATHER_CHANGED, WEATHER_RAIN, g_BoundKeys[ACTION_NEXT_WEATHER]); },
         "天气已切换为: 降雨 (Rain) (F8)", "Weather changed to: Rain (F8)"},
        {"presentation's own words", [] { pushNotificationEvent("截图", 1, 1, 1); }, "截图", "截图"},
    };
    for (const Said& c : cases) {
        for (int language : {0, 1}) {
            g_CurrentLanguage = language;
            resetEvents();
            // Without this a message that never arrived could pass on the text left by the pass
            // before, as in the last row, whose words are the same in both languages.
            g_NotificationText[0] = 0;
            c.push();
            drainGameEvents();
            EXPECT_STREQ(g_NotificationText, language ? c.en : c.zh) << c.what;
        }
    }
    g_CurrentLanguage = 0;
}

TEST(EventText, AQuietBannerWaitsForTheLoudOneAndTakesItsOwnColour) {
    g_CurrentLanguage = 1;
    resetEvents();
    // A banner still showing from an earlier test would hold the quiet message back, so the timer
    // is run out first.
    g_NotificationTimer = 0.0f;
    pushMessageEvent(EVENT_QUIET_NOTIFICATION, MSG_AUTOSAVED);
    drainGameEvents();
    EXPECT_STREQ(g_NotificationText, "Autosaved");
    pushNoticeEvent(MSG_SAVE_FAILED);
    pushMessageEvent(EVENT_QUIET_NOTIFICATION, MSG_AUTOSAVED);
    // Both messages are handled in this one drain, the loud one first. It replaces the quiet
    // banner already showing, and the quiet one behind it must change neither the text nor the
    // colour.
    drainGameEvents();
    EXPECT_STREQ(g_NotificationText, "Save failed!");
    EXPECT_FLOAT_EQ(g_NotificationG, 0.35f);
    g_CurrentLanguage = 0;
}

TEST(EventText, AFloatingTextIsWordedFromItsKindAndNumbers) {
    // In says the kind is followed by two numbers whose order differs from the notices: a crafted
    // text has the count first and the recipe second, so {4, 1} here matches MSG_CRAFTED with 1,
    // 4. Loot puts the mob where the other kinds have their amount.
    struct Case {
        FloatingWords says;
        const char* zh;
        const char* en;
    } cases[] = {
        {{FLOAT_DAMAGE, 14, 0}, "-14", "-14"},
        {{FLOAT_HEALED, 8, 0}, "+8 HP", "+8 HP"},
        {{FLOAT_PICKED_UP, 2, ITEM_ARROW}, "+2 支箭矢", "+2 Arrow"}, // the pickup label's own name
        {{FLOAT_ADDED, 1, ITEM_WOOD_HELMET}, "+1 木头盔", "+1 Wooden Helmet"},
        {{FLOAT_CRAFTED, 4, 1}, "已合成并存入背包: 木板 x4", "Crafted & Added to Inventory: Wood Planks x4"},
        {{FLOAT_LOOT, MOB_CAVE_BAT, 1}, "+1 红宝石矿", "+1 Ruby Gem!"},
        {{FLOAT_CRITICAL, 0, 0}, "暴击!", "CRIT!"},
    };
    char says[FLOATING_TEXT_BYTES];
    for (const Case& c : cases) {
        for (int language : {0, 1}) {
            g_CurrentLanguage = language;
            formFloatingText(c.says, says, sizeof says);
            EXPECT_STREQ(says, language ? c.en : c.zh) << int(c.says.kind);
        }
    }
    // A short buffer cuts at a character boundary, never inside one.
    g_CurrentLanguage = 0;
    // Eight bytes leave seven for text beside the terminator. Each of these Chinese characters
    // takes three bytes in UTF-8, so two fit in six and the third, which would need nine, is
    // dropped whole.
    formFloatingText({FLOAT_CRAFTED, 4, 1}, says, 8);
    EXPECT_STREQ(says, "已合");
}

} // namespace

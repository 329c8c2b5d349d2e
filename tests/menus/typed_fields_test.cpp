// Typed world names and seeds in the create-world dialog: the seed rule and its hash, the
// text field's byte limit and characters, and the dialog's typing from click to created world.
#include "menu_env.h"

#include "core/app_state.h"
#include "persistence/save_slots.h"
#include "platform/platform.h"
#include "core/language.h"
#include "ui/menus/main_menu.h"
#include "ui/menus/menu_flow.h"
#include "ui/widgets/text_field.h"
#include "ui/menus/worlds_menu.h"
#include "world/seed_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

void clickCentre(const MenuRect& r) {
    clickMenu(int(r.x + r.w / 2), int(r.y + r.h / 2));
}
CreateWorldLayout createLayout() {
    return layoutCreateWorld(g_WindowWidth, g_WindowHeight);
}
// Types UTF-8 text as the platform delivers it: one WM_CHAR per UTF-16 unit.
void typeText(const std::u16string& text) {
    for (char16_t unit : text) sendMenu(WM_CHAR, uintptr_t(unit), 1);
}
void typeUnits(TextField* field, const std::u16string& text) {
    for (char16_t unit : text) typeIntoTextField(field, unit);
}

} // namespace

TEST(SeedText, NumbersAreSeedsAndOtherTextIsHashedStably) {
    struct Case {
        const char* text;
        uint32_t seed;
    };
    // The hashed values are fixed forever: the same text must grow the same world.
    const Case cases[] = {
        {"0", 0u},
        {"1337", 1337u},
        {"4294967295", 4294967295u},
        {"007", 7u},
        {"hello", 1335831723u},
        {"4294967296", hashSeedText("4294967296")}, // one past the largest seed is text
        {"99999999999999999999", hashSeedText("99999999999999999999")},
        {"-5", hashSeedText("-5")},
        {" 7", hashSeedText(" 7")},
        {"12a", hashSeedText("12a")},
        {"世界", hashSeedText("世界")},
    };
    for (const Case& c : cases) {
        uint32_t seed = 1;
        ASSERT_TRUE(seedFromText(c.text, &seed)) << c.text;
        EXPECT_EQ(seed, c.seed) << c.text;
    }
    EXPECT_EQ(hashSeedText(""), 2166136261u);
    EXPECT_EQ(hashSeedText("a"), 0xE40C292Cu); // FNV-1a's published value for "a"
    EXPECT_NE(hashSeedText("hello"), hashSeedText("Hello"));
    uint32_t kept = 42;
    EXPECT_FALSE(seedFromText("", &kept));
    EXPECT_EQ(kept, 42u);
}

TEST(TextFieldTyping, WholeCharactersUnderTheByteLimit) {
    TextField f{};
    openTextField(&f, "New Adventure", 63);
    typeUnits(&f, u"A");
    EXPECT_STREQ(f.text, "A") << "the first character replaces the opening text";
    for (int i = 0; i < 30; ++i) typeUnits(&f, u"界"); // 3 bytes each
    EXPECT_EQ(std::strlen(f.text), 1u + 20 * 3) << "a character that would pass 63 bytes stays out";
    typeUnits(&f, u"é"); // 2 bytes: 61 + 2 = 63 fits
    EXPECT_EQ(std::strlen(f.text), 63u);
    typeUnits(&f, u"b");
    EXPECT_EQ(std::strlen(f.text), 63u);
    typeIntoTextField(&f, 0x08);
    typeIntoTextField(&f, 0x08); // two whole characters, never half of one
    EXPECT_EQ(std::strlen(f.text), 1u + 19 * 3);
    // Beyond U+FFFF a character comes as two halves; a lone half and controls type nothing.
    openTextField(&f, "", 63);
    typeUnits(&f, u"x😀");
    typeIntoTextField(&f, 0xDC00);
    typeIntoTextField(&f, '\t');
    typeIntoTextField(&f, 0x7F);
    EXPECT_STREQ(f.text, "x\xF0\x9F\x98\x80");
    // Backspace on the opening text edits it instead of replacing it.
    openTextField(&f, "1234", 63);
    typeIntoTextField(&f, 0x08);
    typeUnits(&f, u"9");
    EXPECT_STREQ(f.text, "1239");
    // An opening text too long for the field is cut at a character boundary.
    openTextField(&f, "界界界", 7);
    EXPECT_STREQ(f.text, "界界");
}

TEST(CreateWorld, TypedNameAndSeedMakeTheWorld) {
    resetMenuState();
    g_CurrentLanguage = 1;
    g_CreateWorldTypedName[0] = 0;
    g_CurrentState = STATE_WORLDS_LIST;
    clickCentre(layoutWorldsList(g_WindowWidth, g_WindowHeight, menuUiScale()).create[3]);
    ASSERT_EQ(g_CurrentState, STATE_CREATE_WORLD);
    CreateWorldLayout l = createLayout();
    int preset = g_CreateWorldNameIdx;

    clickCentre(l.name);
    EXPECT_EQ(g_CreateWorldNameIdx, (preset + 1) % 6) << "the click still cycles the preset";
    ASSERT_TRUE(createWorldFieldActive());
    typeText(u"Cave Town 洞");
    EXPECT_TRUE(pressKey('H')) << "letters type; they open no help page";
    sendMenu(WM_CHAR, VK_RETURN, 1);
    EXPECT_FALSE(createWorldFieldActive());
    EXPECT_STREQ(g_CreateWorldTypedName, "Cave Town 洞");

    clickCentre(l.seed);
    int32_t drawn = g_CreateWorldSeed;
    EXPECT_GE(drawn, 1000) << "the click still draws a random seed";
    typeText(u"hello");
    clickCentre(l.size); // a click elsewhere ends the typing, and acts
    EXPECT_FALSE(createWorldFieldActive());
    EXPECT_EQ(uint32_t(g_CreateWorldSeed), 1335831723u);
    EXPECT_STREQ(g_CreateWorldSeedText, "hello");

    clickCentre(l.seed); // typing dropped by Escape keeps the new random seed and the dialog
    typeText(u"777");
    EXPECT_TRUE(pressKey(VK_ESCAPE));
    EXPECT_EQ(g_CurrentState, STATE_CREATE_WORLD);
    EXPECT_NE(uint32_t(g_CreateWorldSeed), 777u);
    clickCentre(l.seed);
    typeText(u"4294967295");
    sendMenu(WM_CHAR, VK_RETURN, 1);
    EXPECT_EQ(uint32_t(g_CreateWorldSeed), 4294967295u);
    EXPECT_STREQ(g_CreateWorldSeedText, "");

    g_CreateWorldSizeIdx = 0;
    clickCentre(l.createButton);
    ASSERT_EQ(g_CurrentState, STATE_PLAYING);
    SlotInfo info{};
    ASSERT_TRUE(getSlotInfo(3, &info));
    EXPECT_STREQ(info.worldName, "Cave Town 洞");
    EXPECT_EQ(info.seed, 4294967295u);

    // A name of spaces only is no name: the preset is used.
    g_CurrentState = STATE_CREATE_WORLD;
    clickCentre(l.name);
    typeText(u"   ");
    sendMenu(WM_CHAR, VK_RETURN, 1);
    EXPECT_STREQ(g_CreateWorldTypedName, "");
    g_CreateWorldTypedName[0] = 0;
    g_CurrentLanguage = 0;
}

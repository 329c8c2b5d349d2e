// controls_file_test.cpp — the key binding table (swap, fixed second keys, key names) and
// "controls.cfg": a missing file, bad lines, a file from a newer version, atomic writes.
#include "temp_folder.h"

#include "core/events.h"
#include "core/key_bindings.h"
#include "persistence/controls_file.h"

#include <cstring>
#include <string>

namespace {

constexpr int KEY_SPACE = 0x20, KEY_LEFT = 0x25, KEY_RETURN = 0x0D, KEY_ESCAPE = 0x1B, KEY_F5 = 0x74;

class ControlsTest : public TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        resetKeyBindings();
        resetEvents();
    }
    void TearDown() override {
        resetKeyBindings();
        resetEvents();
        TempFolderTest::TearDown();
    }
    static void writeText(const std::string& text) {
        writeFile(CONTROLS_FILE_NAME, std::vector<uint8_t>(text.begin(), text.end()));
    }
    // The notifications waiting in the event queue.
    static int pendingNotices() {
        int notices = 0;
        GameEvent e;
        while (popEvent(&e)) notices += e.type == EVENT_NOTIFICATION;
        return notices;
    }
};

} // namespace

TEST_F(ControlsTest, BindingATakenKeySwapsTheTwoActions) {
    EXPECT_EQ(bindActionKey(ACTION_JUMP, 'K'), -1);
    EXPECT_EQ(g_BoundKeys[ACTION_JUMP], 'K');
    EXPECT_FALSE(isActionKey(ACTION_JUMP, KEY_SPACE));

    // A key another action holds: the two trade keys, and the caller learns which one moved.
    EXPECT_EQ(bindActionKey(ACTION_JUMP, 'A'), ACTION_WALK_LEFT);
    EXPECT_EQ(g_BoundKeys[ACTION_JUMP], 'A');
    EXPECT_EQ(g_BoundKeys[ACTION_WALK_LEFT], 'K');
    for (int a = 0; a < ACTION_COUNT; ++a)
        for (int b = a + 1; b < ACTION_COUNT; ++b) EXPECT_NE(g_BoundKeys[a], g_BoundKeys[b]) << a << " " << b;

    // Escape, the hotbar digits and keys without a name never bind, and change nothing.
    for (int vk : {KEY_ESCAPE, int('1'), int('9'), 0, 0xFF})
        EXPECT_EQ(bindActionKey(ACTION_JUMP, vk), -2) << vk;
    EXPECT_EQ(g_BoundKeys[ACTION_JUMP], 'A');

    resetKeyBindings();
    for (int a = 0; a < ACTION_COUNT; ++a) EXPECT_EQ(g_BoundKeys[a], g_KeyActionDefs[a].defaultKey);
}

TEST_F(ControlsTest, FixedSecondKeyStepsAsideForABoundAction) {
    uint8_t keys[256] = {};
    keys[KEY_LEFT] = 1;
    EXPECT_TRUE(isActionHeld(ACTION_WALK_LEFT, keys)); // A or Left
    EXPECT_TRUE(isActionKey(ACTION_CHAT, KEY_RETURN)); // T or Enter
    bindActionKey(ACTION_JUMP, KEY_LEFT);
    EXPECT_FALSE(isActionHeld(ACTION_WALK_LEFT, keys)) << "Left now jumps and nothing else";
    EXPECT_TRUE(isActionHeld(ACTION_JUMP, keys));
    keys['A'] = 1;
    EXPECT_TRUE(isActionHeld(ACTION_WALK_LEFT, keys));
}

TEST_F(ControlsTest, KeyNamesReadBackAndIgnoreCase) {
    for (int vk = 1; vk < 256; ++vk) {
        const char* name = keyName(vk);
        if (name) {
            EXPECT_EQ(keyFromName(name), vk) << name;
        }
    }
    struct Case {
        const char* name;
        int vk;
    } cases[] = {{"space", KEY_SPACE},  {"f5", KEY_F5}, {"Right Shift", 0x10}, {"keypad 5", 0x65},
                 {"Enter", KEY_RETURN}, {"", 0},        {"Spacebar", 0},       {"F13", 0}};
    for (const Case& c : cases) EXPECT_EQ(keyFromName(c.name), c.vk) << c.name;
}

TEST_F(ControlsTest, HelpTextsNameTheBoundKeys) {
    bindActionKey(ACTION_CRAFTING, 'K');
    bindActionKey(ACTION_WALK_LEFT, 'J');
    char out[128];
    substituteBoundKeys("Press [C] for Workbench, [A / D] walk, [F5] save", out, sizeof out);
    EXPECT_STREQ(out, "Press [K] for Workbench, [J / D] walk, [F5] save");
    // Cut to the buffer at a character boundary, never inside one.
    substituteBoundKeys("按 [C] 合成", out, 8);
    EXPECT_STREQ(out, "按 [K]");
}

TEST_F(ControlsTest, MissingFileMeansTheDefaultsAndSaveReadsBack) {
    bindActionKey(ACTION_JUMP, 'K');
    EXPECT_EQ(loadControls(), 0);
    EXPECT_EQ(g_BoundKeys[ACTION_JUMP], KEY_SPACE);
    EXPECT_EQ(pendingNotices(), 0);

    bindActionKey(ACTION_JUMP, 'K');
    bindActionKey(ACTION_FLY_DOWN, 0x11); // Left Ctrl
    ASSERT_TRUE(saveControls());
    EXPECT_FALSE(exists("controls.cfg.tmp"));
    resetKeyBindings();
    EXPECT_EQ(loadControls(), 0);
    EXPECT_EQ(g_BoundKeys[ACTION_JUMP], 'K');
    EXPECT_EQ(g_BoundKeys[ACTION_FLY_DOWN], 0x11);
    std::vector<uint8_t> bytes = readFile(CONTROLS_FILE_NAME);
    std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("jump = K\n"), std::string::npos);
    EXPECT_NE(text.find("fly_down = Left Ctrl\n"), std::string::npos);
}

TEST_F(ControlsTest, BadLinesAreSkippedAndReportedOnce) {
    writeText("# my keys\r\n"
              "jump = K\r\n"
              "teleport = X\n"     // an action of no version
              "crafting = Hyper\n" // no such key
              "help = 5\n"         // a hotbar digit
              "no equals sign here\n"
              "\n"
              "  walk_left=J  \n"
              "quick_save = F6"); // the last line without its newline
    EXPECT_EQ(loadControls(), 4);
    EXPECT_EQ(pendingNotices(), 1);
    EXPECT_EQ(g_BoundKeys[ACTION_JUMP], 'K');
    EXPECT_EQ(g_BoundKeys[ACTION_WALK_LEFT], 'J');
    EXPECT_EQ(g_BoundKeys[ACTION_QUICK_SAVE], 0x75);
    EXPECT_EQ(g_BoundKeys[ACTION_CRAFTING], 'C');
    EXPECT_EQ(g_BoundKeys[ACTION_HELP], 'H');
}

TEST_F(ControlsTest, FileFromANewerVersionKeepsWhatItKnows) {
    writeText("jump = K\nwalk_left = J\nzoom_map = M\nphoto = F2\nwalk_right = L\n");
    EXPECT_EQ(loadControls(), 2);
    EXPECT_EQ(pendingNotices(), 1);
    EXPECT_EQ(g_BoundKeys[ACTION_JUMP], 'K');
    EXPECT_EQ(g_BoundKeys[ACTION_WALK_LEFT], 'J');
    EXPECT_EQ(g_BoundKeys[ACTION_WALK_RIGHT], 'L');
}

TEST_F(ControlsTest, TwoActionsOnOneKeyInTheFileEndSwapped) {
    // A hand edit that gives two actions one key: the later line wins it, the earlier
    // action takes the later one's key, and no key ever serves two actions.
    writeText("jump = K\nwalk_left = K\n");
    EXPECT_EQ(loadControls(), 0);
    EXPECT_EQ(g_BoundKeys[ACTION_WALK_LEFT], 'K');
    EXPECT_EQ(g_BoundKeys[ACTION_JUMP], 'A');
}

TEST_F(ControlsTest, InterruptedWriteLeavesTheOldOrTheNewFile) {
    ASSERT_TRUE(saveControls());
    const auto oldFile = readFile(CONTROLS_FILE_NAME);
    bindActionKey(ACTION_JUMP, 'K');
    setSaveIoFault(-1, false);
    ASSERT_TRUE(saveControls());
    const auto newFile = readFile(CONTROLS_FILE_NAME);
    const long units = saveIoUnitsUsed();
    for (long at = 0; at <= units; at += 7) {
        writeFile(CONTROLS_FILE_NAME, oldFile);
        setSaveIoFault(at, true);
        bool saved = saveControls();
        setSaveIoFault(-1, false);
        auto onDisk = readFile(CONTROLS_FILE_NAME);
        EXPECT_TRUE(onDisk == oldFile || onDisk == newFile) << at;
        EXPECT_EQ(saved, onDisk == newFile) << at;
    }
}

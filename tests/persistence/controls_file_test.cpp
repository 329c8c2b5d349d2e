// controls_file_test.cpp — the key binding table (conflicts, second keys, mouse buttons, the
// controller's buttons, key names) and "controls.cfg": a missing file, bad lines, a file from a
// newer version, a byte-order mark, an oversized file, atomic writes.
#include "temp_folder.h"

#include "core/events.h"
#include "core/key_bindings.h"
#include "persistence/controls_file.h"
#include "platform/platform.h"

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

// The notices of one kind waiting in the queue.
static int pendingNoticesOf(MessageId id) {
    int n = 0;
    GameEvent e;
    while (popEvent(&e)) n += e.type == EVENT_NOTIFICATION && e.message == id;
    return n;
}

TEST_F(ControlsTest, BindingATakenKeyKeepsBothAndShowsTheConflict) {
    EXPECT_EQ(bindActionKey(ACTION_JUMP, 'K'), -1);
    EXPECT_EQ(g_BoundKeys[ACTION_JUMP], 'K');
    EXPECT_FALSE(isActionKey(ACTION_JUMP, KEY_SPACE));
    EXPECT_EQ(conflictingAction(ACTION_JUMP), -1);

    // A key another action holds: both keep it, the caller learns which one shares it, and
    // the key does both until the player resolves it.
    EXPECT_EQ(bindActionKey(ACTION_JUMP, 'A'), ACTION_WALK_LEFT);
    EXPECT_EQ(g_BoundKeys[ACTION_WALK_LEFT], 'A');
    EXPECT_EQ(conflictingAction(ACTION_JUMP), ACTION_WALK_LEFT);
    EXPECT_EQ(conflictingAction(ACTION_WALK_LEFT), ACTION_JUMP);
    EXPECT_TRUE(isActionKey(ACTION_JUMP, 'A'));
    EXPECT_TRUE(isActionKey(ACTION_WALK_LEFT, 'A'));
    bindActionKey(ACTION_JUMP, 'K');
    EXPECT_EQ(conflictingAction(ACTION_WALK_LEFT), -1) << "resolved by moving one";
    // A second key another action holds (as its key or its second key) is as much a conflict.
    EXPECT_EQ(bindSecondKey(ACTION_JUMP, 'D'), ACTION_WALK_RIGHT);
    EXPECT_EQ(conflictingAction(ACTION_JUMP), ACTION_WALK_RIGHT);
    EXPECT_EQ(bindSecondKey(ACTION_JUMP, KEY_LEFT), ACTION_WALK_LEFT);
    EXPECT_EQ(conflictingAction(ACTION_WALK_LEFT), ACTION_JUMP);
    EXPECT_TRUE(isSharedKey(KEY_LEFT));
    EXPECT_EQ(bindSecondKey(ACTION_JUMP, 0), -1);
    EXPECT_EQ(conflictingAction(ACTION_WALK_LEFT), -1);
    EXPECT_FALSE(isSharedKey(KEY_LEFT));

    // Escape, the hotbar digits and keys without a name never bind, and change nothing.
    for (int vk : {KEY_ESCAPE, int('1'), int('9'), 0, 0xFF, 0x03})
        EXPECT_EQ(bindActionKey(ACTION_JUMP, vk), -2) << vk;
    for (int vk : {KEY_ESCAPE, int('1'), 0xFF, 0x03}) EXPECT_EQ(bindSecondKey(ACTION_JUMP, vk), -2) << vk;
    EXPECT_EQ(g_BoundKeys[ACTION_JUMP], 'K');
    EXPECT_EQ(g_SecondKeys[ACTION_JUMP], 0);

    // Out of the box no two actions share a key.
    resetKeyBindings();
    for (int a = 0; a < ACTION_COUNT; ++a) {
        EXPECT_EQ(g_BoundKeys[a], g_KeyActionDefs[a].defaultKey);
        EXPECT_EQ(conflictingAction(a), -1) << g_KeyActionDefs[a].id;
    }
    for (int a = 0; a < PAD_ACTION_COUNT; ++a) EXPECT_EQ(conflictingPadAction(a), -1) << a;
}

TEST_F(ControlsTest, SecondKeysAndMouseButtonsActLikeTheKey) {
    uint8_t keys[256] = {};
    keys[KEY_LEFT] = 1;
    EXPECT_TRUE(isActionHeld(ACTION_WALK_LEFT, keys)); // A or its second key, Left
    EXPECT_TRUE(isActionKey(ACTION_CHAT, KEY_RETURN)); // T or Enter
    EXPECT_EQ(bindSecondKey(ACTION_WALK_LEFT, 'J'), -1);
    EXPECT_FALSE(isActionHeld(ACTION_WALK_LEFT, keys)) << "Left is no longer a key of walking left";
    keys['J'] = 1;
    EXPECT_TRUE(isActionHeld(ACTION_WALK_LEFT, keys));
    EXPECT_EQ(bindSecondKey(ACTION_WALK_LEFT, 0), -1);
    EXPECT_EQ(g_SecondKeys[ACTION_WALK_LEFT], 0);
    EXPECT_FALSE(isActionKey(ACTION_WALK_LEFT, 0)) << "an empty second key is no key";
    EXPECT_EQ(bindSecondKey(ACTION_JUMP, KEY_SPACE), -1);
    EXPECT_EQ(g_SecondKeys[ACTION_JUMP], 0) << "the key itself is no second key";
    bindSecondKey(ACTION_JUMP, 'K');
    bindActionKey(ACTION_JUMP, 'K');
    EXPECT_EQ(g_SecondKeys[ACTION_JUMP], 0) << "one key in both places is one key";

    // The mouse buttons are keys: named, bindable both ways, held in the same table.
    EXPECT_EQ(g_BoundKeys[ACTION_ATTACK], VK_LBUTTON);
    EXPECT_EQ(g_BoundKeys[ACTION_USE], VK_RBUTTON);
    EXPECT_EQ(bindActionKey(ACTION_JUMP, VK_XBUTTON1), -1);
    EXPECT_EQ(bindActionKey(ACTION_ATTACK, 'F'), -1);
    keys[VK_XBUTTON1] = 1;
    EXPECT_TRUE(isActionHeld(ACTION_JUMP, keys));
    EXPECT_STREQ(keyName(VK_MBUTTON), "Mouse Middle");
    EXPECT_EQ(keyFromName("mouse 5"), VK_XBUTTON2);
}

TEST_F(ControlsTest, ControllerButtonsRebindAndName) {
    EXPECT_TRUE(isPadActionButton(PAD_ACTION_JUMP, PAD_A));
    EXPECT_EQ(bindPadButton(PAD_ACTION_JUMP, PAD_B), -1);
    EXPECT_TRUE(isPadActionButton(PAD_ACTION_JUMP, PAD_B));
    EXPECT_EQ(bindPadButton(PAD_ACTION_CRAFTING, PAD_B), PAD_ACTION_JUMP);
    EXPECT_EQ(conflictingPadAction(PAD_ACTION_JUMP), PAD_ACTION_CRAFTING);
    EXPECT_EQ(bindPadButton(PAD_ACTION_CRAFTING, PAD_BUTTON_COUNT), -2);
    for (int b = 0; b < PAD_BUTTON_COUNT; ++b) EXPECT_EQ(padButtonFromName(padButtonName(b)), b);
    EXPECT_EQ(padButtonFromName("d-pad up"), PAD_UP);
    EXPECT_EQ(padButtonFromName("Z"), -1);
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
              "quick_save = F10"); // the last line without its newline
    EXPECT_EQ(loadControls(), 4);
    EXPECT_EQ(pendingNotices(), 1);
    EXPECT_EQ(g_BoundKeys[ACTION_JUMP], 'K');
    EXPECT_EQ(g_BoundKeys[ACTION_WALK_LEFT], 'J');
    EXPECT_EQ(g_BoundKeys[ACTION_QUICK_SAVE], 0x79);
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

TEST_F(ControlsTest, TwoActionsOnOneKeyInTheFileKeepWhatWasWrittenAndSaySo) {
    // A hand edit that gives two actions one key: both get it as written, no action gets a
    // key nobody wrote, and the player hears of the conflict.
    writeText("jump = K\ncrafting = K\n");
    EXPECT_EQ(loadControls(), 0);
    EXPECT_EQ(g_BoundKeys[ACTION_JUMP], 'K');
    EXPECT_EQ(g_BoundKeys[ACTION_CRAFTING], 'K');
    EXPECT_EQ(g_BoundKeys[ACTION_WALK_LEFT], 'A');
    EXPECT_EQ(pendingNoticesOf(MSG_CONTROLS_CONFLICT), 1);
    // Two controller actions on one button are as much a conflict.
    resetKeyBindings();
    writeText("pad.jump = B\npad.crafting = B\n");
    EXPECT_EQ(loadControls(), 0);
    EXPECT_TRUE(isPadActionButton(PAD_ACTION_JUMP, PAD_B));
    EXPECT_TRUE(isPadActionButton(PAD_ACTION_CRAFTING, PAD_B));
    EXPECT_EQ(pendingNoticesOf(MSG_CONTROLS_CONFLICT), 1);
}

// A file from before second keys has no ".2" lines: there an action bound to another's
// default second key (the arrows, Enter, F1) takes that key alone, as it always did, while a
// file that names second keys is taken as written.
TEST_F(ControlsTest, AFileWithoutSecondKeysGivesAnActionTheDefaultSecondKeyItWasBoundTo) {
    writeText("jump = Up\ninventory = Return\n");
    EXPECT_EQ(loadControls(), 0);
    EXPECT_TRUE(isActionKey(ACTION_JUMP, VK_UP));
    EXPECT_FALSE(isActionKey(ACTION_UP, VK_UP));
    EXPECT_TRUE(isActionKey(ACTION_UP, 'W'));
    EXPECT_TRUE(isActionKey(ACTION_INVENTORY, KEY_RETURN));
    EXPECT_FALSE(isActionKey(ACTION_CHAT, KEY_RETURN));
    EXPECT_EQ(g_SecondKeys[ACTION_WALK_LEFT], KEY_LEFT) << "a second key nobody took stays";
    EXPECT_EQ(pendingNoticesOf(MSG_CONTROLS_CONFLICT), 0);

    resetKeyBindings();
    writeText("jump = Up\nup.2 = Up\n");
    EXPECT_EQ(loadControls(), 0);
    EXPECT_TRUE(isActionKey(ACTION_JUMP, VK_UP));
    EXPECT_TRUE(isActionKey(ACTION_UP, VK_UP));
    EXPECT_EQ(pendingNoticesOf(MSG_CONTROLS_CONFLICT), 1);
}

TEST_F(ControlsTest, ByteOrderMarkAndOversizedFiles) {
    // An editor's byte-order mark is no part of the first line.
    writeText("\xEF\xBB\xBFjump = K\nwalk_left = J\n");
    EXPECT_EQ(loadControls(), 0);
    EXPECT_EQ(g_BoundKeys[ACTION_JUMP], 'K');
    EXPECT_EQ(pendingNotices(), 0);

    // Past the reading limit nothing is read, and the player hears that something was skipped.
    std::string big = "jump = K\n";
    while (big.size() < 20 * 1024) big += "# padding padding padding padding padding padding\n";
    big += "walk_left = J\n";
    writeText(big);
    EXPECT_GE(loadControls(), 1);
    EXPECT_EQ(g_BoundKeys[ACTION_JUMP], 'K');
    EXPECT_EQ(g_BoundKeys[ACTION_WALK_LEFT], 'A');
    EXPECT_EQ(pendingNoticesOf(MSG_CONTROLS_SKIPPED), 1);
}

TEST_F(ControlsTest, SecondKeysAndControllerButtonsReadBack) {
    bindSecondKey(ACTION_JUMP, VK_XBUTTON2);
    bindSecondKey(ACTION_WALK_LEFT, 0);
    bindActionKey(ACTION_USE, 'G');
    bindPadButton(PAD_ACTION_PAUSE, PAD_RSTICK);
    ASSERT_TRUE(saveControls());
    std::vector<uint8_t> bytes = readFile(CONTROLS_FILE_NAME);
    std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("jump.2 = Mouse 5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("walk_left.2 = None\n"), std::string::npos);
    EXPECT_NE(text.find("pad.pause = R3\n"), std::string::npos);
    resetKeyBindings();
    EXPECT_EQ(loadControls(), 0);
    EXPECT_EQ(g_SecondKeys[ACTION_JUMP], VK_XBUTTON2);
    EXPECT_EQ(g_SecondKeys[ACTION_WALK_LEFT], 0);
    EXPECT_EQ(g_BoundKeys[ACTION_USE], 'G');
    EXPECT_TRUE(isPadActionButton(PAD_ACTION_PAUSE, PAD_RSTICK));

    // A file of an earlier version has no second-key lines: the defaults stand.
    writeText("jump = K\n");
    EXPECT_EQ(loadControls(), 0);
    EXPECT_EQ(g_SecondKeys[ACTION_WALK_LEFT], KEY_LEFT);
    // Bad second keys and controller lines are skipped like any bad line.
    writeText("jump.2 = Hyper\npad.jump = Z\npad.fly = A\n");
    EXPECT_EQ(loadControls(), 3);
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

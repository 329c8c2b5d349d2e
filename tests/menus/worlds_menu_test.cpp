// The worlds list and the create-world dialog against real slot files: layout, the
// summaries, play, delete, a vanished file, and creating a world into the chosen slot.
#include "drained.h"
#include "menu_env.h"

#include "core/app_state.h"
#include "environment/clock_weather.h"
#include "persistence/save_slots.h"
#include "platform/platform.h"
#include "player/player.h"
#include "core/language.h"
#include "ui/menus/main_menu.h"
#include "ui/widgets/widgets.h"
#include "ui/menus/menu_flow.h"
#include "ui/widgets/notification.h"
#include "ui/menus/worlds_menu.h"
#include "locale/languages.h"
#include "persistence/session.h"
#include "text/text.h"
#include "core/messages.h"
#include "items/crafting.h"
#include "locale/event_text.h"
#include "ui/hud/chat.h"
#include "ui/panels/crafting_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

void clickCentre(const MenuRect& r) {
    clickMenu(int(r.x + r.w / 2), int(r.y + r.h / 2));
}

WorldsListLayout worldsLayout() {
    return layoutWorldsList(g_WindowWidth, g_WindowHeight, menuUiScale());
}
CreateWorldLayout createLayout() {
    return layoutCreateWorld(g_WindowWidth, g_WindowHeight);
}

// Opens the create-world dialog on `slot` from the worlds list, as the player does.
void openCreateDialog(int slot) {
    g_CurrentState = STATE_WORLDS_LIST;
    clickCentre(worldsLayout().create[slot]);
}

// Makes a small world in `slot` through the dialog and returns to the worlds list.
void createSmallWorld(int slot, int mode) {
    openCreateDialog(slot);
    g_CreateWorldSizeIdx = 0;
    g_CreateWorldMode = mode;
    clickCentre(createLayout().createButton);
    changeMenuScreen(STATE_WORLDS_LIST); // back on the list, which reads its rows
}

} // namespace

TEST(WorldsListLayout, PanelRowsAndButtons) {
    // 1280 x 720: panel 768 x 561.6 at (256, 79.2); rows 706.56 wide from 286.72.
    WorldsListLayout l = layoutWorldsList(1280, 720, 1.0f);
    EXPECT_FLOAT_EQ(l.panel.x, 256.0f);
    EXPECT_FLOAT_EQ(l.panel.y, 79.2f);
    EXPECT_NEAR(l.rows[0].x, 286.72f, 1e-3f);
    EXPECT_NEAR(l.rows[0].y, 79.2f + 0.13f * 561.6f, 1e-3f);
    EXPECT_NEAR(l.rows[3].y - l.rows[2].y, 0.165f * 561.6f, 1e-3f);
    // Del ends 3 % of the row before its right edge; Play ends 2 % before Del.
    EXPECT_NEAR(l.del[1].x + l.del[1].w, 286.72f + 0.97f * 706.56f, 1e-3f);
    EXPECT_NEAR(l.play[1].x + l.play[1].w, l.del[1].x - 0.02f * 706.56f, 1e-3f);
    EXPECT_NEAR(l.create[2].w, 0.25f * 706.56f, 1e-3f);
    EXPECT_NEAR(l.back.x + l.back.w / 2, 640.0f, 1e-3f);
    // The floors and ceilings of the panel: a small window still gets 600 x 480 ...
    WorldsListLayout small = layoutWorldsList(960, 540, 1.0f);
    EXPECT_FLOAT_EQ(small.panel.w, 600.0f);
    EXPECT_FLOAT_EQ(small.panel.h, 480.0f);
    // ... and the 94 % ceiling wins over the floors in a narrower one.
    WorldsListLayout narrow = layoutWorldsList(500, 400, 1.0f);
    EXPECT_FLOAT_EQ(narrow.panel.w, 470.0f);
    EXPECT_FLOAT_EQ(narrow.panel.h, 376.0f);
}

TEST(WorldsList, SlotDetailsKeepTheCellSignInBothLanguages) {
    char text[160];
    g_CurrentLanguage = 1;
    formatSlotDetails(text, sizeof text, 4242, 256, "2026-12-18 10:00");
    EXPECT_STREQ(text, "Seed: 4242  |  Size: 256格  |  Saved: 2026-12-18 10:00");
    formatSlotDetails(text, sizeof text, 7, 0, "Legacy"); // no width in the summary: 512
    EXPECT_STREQ(text, "Seed: 7  |  Size: 512格  |  Saved: Legacy");
    g_CurrentLanguage = 0;
    formatSlotDetails(text, sizeof text, 4242, 1024, "未知");
    EXPECT_STREQ(text, "种子: 4242  |  尺寸: 1024格  |  存档时间: 未知");
}

// The words Chinese and English share by design (the cell sign, the Chinese chat templates,
// "Free") are said in the other languages' own words: no Chinese, no English left in them.
TEST(WorldsList, TheOtherLanguagesSayTheSharedWordsInTheirOwn) {
    struct Case {
        int language;
        const char* free;
    } cases[] = {
        {LANGUAGE_GERMAN, "[Gratis]"}, {LANGUAGE_SPANISH, "[Gratis]"}, {LANGUAGE_RUSSIAN, "[Бесплатно]"}};
    auto hasChinese = [](const char* s) {
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); *p; ++p)
            if (*p >= 0xE4 && *p <= 0xE9) return true; // the lead byte of a CJK ideograph
        return false;
    };
    for (const Case& c : cases) {
        g_CurrentLanguage = c.language;
        char text[256];
        formatSlotDetails(text, sizeof text, 4242, 256, "2026-12-18 10:00");
        EXPECT_FALSE(hasChinese(text)) << text;
        EXPECT_NE(std::strstr(text, "256  |"), nullptr) << text;
        formDeathLine(DEATH_FALL, text, sizeof text);
        EXPECT_FALSE(hasChinese(text)) << text;
        clearChatLog();
        announceAchievement(0);
        EXPECT_FALSE(hasChinese(g_ChatMessages[g_ChatMessageCount - 1].text)) << g_ChatMessages[0].text;
        CraftingButtonLabel label = craftingMainButtonLabel(g_Recipes[0], true);
        EXPECT_NE(std::strstr(label.text, c.free), nullptr) << label.text;
    }
    clearChatLog();
    g_CurrentLanguage = LANGUAGE_ENGLISH;
}

TEST(WorldsList, BackEscapeAndStrayInput) {
    resetMenuState();
    g_CurrentState = STATE_WORLDS_LIST;
    EXPECT_TRUE(clickMenu(3, 3)); // nothing there, still consumed
    EXPECT_EQ(g_CurrentState, STATE_WORLDS_LIST);
    EXPECT_TRUE(sendMenu(WM_KEYDOWN, 'Q'));
    EXPECT_FALSE(sendMenu(WM_MOUSEWHEEL, makeWheelWParam(-120)));
    EXPECT_EQ(g_CurrentState, STATE_WORLDS_LIST);
    clickCentre(worldsLayout().back);
    EXPECT_EQ(g_CurrentState, STATE_MAIN_MENU);
    g_CurrentState = STATE_WORLDS_LIST;
    EXPECT_TRUE(pressKey(VK_ESCAPE));
    EXPECT_EQ(g_CurrentState, STATE_MAIN_MENU);
}

TEST(CreateWorld, OpeningDrawsASeedAndTheChoicesPersist) {
    resetMenuState();
    g_CreateWorldNameIdx = 0;
    g_CreateWorldSizeIdx = 1;
    for (int round = 0; round < 20; ++round) {
        openCreateDialog(2);
        ASSERT_EQ(g_CurrentState, STATE_CREATE_WORLD);
        EXPECT_EQ(g_SelectedSaveSlot, 2);
        EXPECT_GE(g_CreateWorldSeed, 1000);
        EXPECT_LE(g_CreateWorldSeed, 90999);
        EXPECT_TRUE(pressKey(VK_ESCAPE));
        EXPECT_EQ(g_CurrentState, STATE_WORLDS_LIST);
    }
    openCreateDialog(1);
    CreateWorldLayout l = createLayout();
    for (int i = 0; i < 7; ++i) clickCentre(l.name); // six presets wrap around
    clickCentre(l.mode);
    clickCentre(l.size);
    clickCentre(l.size);
    EXPECT_EQ(g_CreateWorldNameIdx, 1);
    EXPECT_EQ(g_CreateWorldMode, 1);
    EXPECT_EQ(g_CreateWorldSizeIdx, 0); // 1 -> 2 -> 0
    int32_t seed = g_CreateWorldSeed;
    clickCentre(l.seed);
    EXPECT_GE(g_CreateWorldSeed, 1000);
    EXPECT_LE(g_CreateWorldSeed, 90999);
    (void)seed;
    EXPECT_TRUE(clickMenu(2, 2)); // a miss is still consumed
    clickCentre(l.cancelButton);
    EXPECT_EQ(g_CurrentState, STATE_WORLDS_LIST);
    openCreateDialog(1); // cancelling and reopening keeps name, mode and size
    EXPECT_EQ(g_CreateWorldNameIdx, 1);
    EXPECT_EQ(g_CreateWorldMode, 1);
    EXPECT_EQ(g_CreateWorldSizeIdx, 0);
}

TEST(CreateWorld, CreateAndPlayWritesTheChosenSlotOnly) {
    resetMenuState();
    g_CurrentLanguage = 1; // the name is the preset of the language shown
    g_CreateWorldNameIdx = 4;
    openCreateDialog(1);
    g_CreateWorldSizeIdx = 0;
    g_CreateWorldMode = 0;
    int32_t seed = g_CreateWorldSeed;
    clickCentre(createLayout().createButton);
    EXPECT_EQ(g_CurrentState, STATE_PLAYING);
    EXPECT_EQ(g_ActiveSaveSlot, 1);
    EXPECT_EQ(g_CurrentMode, 0);
    EXPECT_NEAR(g_WorldTime, 1.0f / 3.0f, 1e-6f); // a new world starts at 08:00

    SlotInfo info{};
    ASSERT_TRUE(getSlotInfo(1, &info));
    EXPECT_STREQ(info.worldName, "Starlight Realm");
    EXPECT_EQ(info.seed, uint32_t(seed));
    EXPECT_EQ(info.worldWidth, 256);
    EXPECT_EQ(info.gameMode, 0);
    for (int other : {0, 2, 3}) {
        SlotInfo none{};
        EXPECT_FALSE(getSlotInfo(other, &none)) << other;
    }
    g_CurrentLanguage = 0;
}

TEST(WorldsList, PlayLoadsAFilledSlotWhereItWasSaved) {
    resetMenuState();
    createSmallWorld(2, 1);
    g_Player.x = 40.5f; // walk somewhere and save there
    g_Player.y = 90.0f;
    ASSERT_TRUE(saveWorldSlot(2));
    g_Player.x = g_Player.y = 0.0f;
    g_CurrentMode = 0;
    clickCentre(worldsLayout().play[2]);
    EXPECT_EQ(g_CurrentState, STATE_PLAYING);
    EXPECT_EQ(g_ActiveSaveSlot, 2);
    EXPECT_EQ(g_CurrentMode, 1);
    EXPECT_FLOAT_EQ(g_Player.x, 40.5f);
    EXPECT_FLOAT_EQ(g_Player.y, 90.0f);
}

namespace {
// The path of a slot's file and the removal of its backup.
std::string slotPathWithoutBackup(int slot) {
    char path[512];
    std::FILE* f = openSlotFileForReading(slot, path);
    if (!f) return "";
    std::fclose(f);
    std::remove((std::string(path) + ".bak").c_str());
    return path;
}
} // namespace

TEST(WorldsList, AVanishedFileKeepsTheListAndTheActiveSlot) {
    resetMenuState();
    createSmallWorld(0, 0);
    createSmallWorld(3, 0); // the world in memory now belongs to slot 3
    WorldsListLayout l = worldsLayout();

    std::string path = slotPathWithoutBackup(0);
    ASSERT_FALSE(path.empty());
    std::remove("savegame.bin"); // slot 0's legacy fallback
    // The file vanishes between drawing and clicking: the click is on the Play button the
    // player saw (it never turns into the Create button now under the pointer), the loader
    // finds nothing, says so, and the world in memory still belongs to slot 3, where the
    // next save goes. The row then reads empty.
    std::remove(path.c_str());
    clickMenu(int(l.play[0].x + l.play[0].w - 3), int(l.play[0].y + l.play[0].h / 2));
    EXPECT_EQ(g_CurrentState, STATE_WORLDS_LIST);
    EXPECT_EQ(g_ActiveSaveSlot, 3);
    EXPECT_TRUE(g_WorldIsSaveable);
    EXPECT_STREQ(drainedBanner(), "未找到世界存档文件！");
    clickCentre(l.create[0]);
    EXPECT_EQ(g_CurrentState, STATE_CREATE_WORLD);
}

TEST(WorldsList, DeleteEmptiesTheRowAndTheActiveSlotCannotBeSavedInto) {
    resetMenuState();
    createSmallWorld(1, 0);
    ASSERT_EQ(g_ActiveSaveSlot, 1);
    clickCentre(worldsLayout().del[1]);
    SlotInfo info{};
    EXPECT_FALSE(getSlotInfo(1, &info));
    EXPECT_EQ(g_CurrentState, STATE_WORLDS_LIST);
    EXPECT_STREQ(drainedBanner(), "世界存档已删除");
    // The world still in memory must not come back into the slot by a later save.
    EXPECT_FALSE(saveWorldSlot(1));
    EXPECT_FALSE(getSlotInfo(1, &info));
    // The row now offers creation, which writes it again.
    createSmallWorld(1, 0);
    EXPECT_TRUE(getSlotInfo(1, &info));
}

TEST(WorldsList, RowsShowTheSlotsAsTheyAreWhenTheListOpensAndAfterADelete) {
    if (!menuTestWindowReady()) GTEST_SKIP() << "no window";
    beginMenuFrame(1280, 720);
    auto rowBlue = [](int slot) {
        clearMenuFrame(1280, 720);
        g_CurrentState = STATE_WORLDS_LIST;
        renderWorldsListDialog();
        const MenuRect& row = worldsLayout().rows[slot];
        return readMenuPixel(int(row.x + 6), int(row.y + 6)).b;
    };
    const int empty = rowBlue(2);
    createSmallWorld(2, 0); // written while the list was away, in the dialog
    changeMenuScreen(STATE_MAIN_MENU);
    layoutMainMenuButtons(1280, 720);
    clickMenu(640, int(g_MainMenuButtons[3].y + 20)); // Worlds List: the list opens anew
    ASSERT_EQ(g_CurrentState, STATE_WORLDS_LIST);
    const int filled = rowBlue(2);
    EXPECT_GT(filled, empty + 6) << "the new world's row";
    clickCentre(worldsLayout().del[2]);
    EXPECT_EQ(rowBlue(2), empty) << "the deleted row on the next frame";
}

TEST(WorldsList, RestoreBackupPicksAGenerationAsksFirstAndKeepsTheCurrentFile) {
    resetMenuState();
    createSmallWorld(1, 0);
    clickCentre(worldsLayout().restore[1]);
    EXPECT_LT(g_RestorePicker.slot, 0) << "a first save has no backup: no button";
    g_CurrentState = STATE_PLAYING;
    setSaveClock(2000000000);      // after the creation's save, stamped by the real clock
    ASSERT_TRUE(saveWorldSlot(1)); // the creation's file becomes the backup
    setSaveClock(2000000000 + 4 * 3600);
    ASSERT_TRUE(saveWorldSlot(1)); // and a second generation
    setSaveClock(0);
    g_CurrentState = STATE_WORLDS_LIST;
    refreshWorldSlotSummaries();
    std::string slotFile = std::string(getSaveDirectory()) + "/world_slot_1.bin";
    auto bytesOf = [](const std::string& path) {
        std::string bytes;
        if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
            for (int c; (c = std::fgetc(f)) != EOF;) bytes += char(c);
            std::fclose(f);
        }
        return bytes;
    };
    const std::string current = bytesOf(slotFile), second = bytesOf(slotFile + ".bak2");

    clickCentre(worldsLayout().restore[1]);
    ASSERT_EQ(g_RestorePicker.slot, 1);
    ASSERT_EQ(g_RestorePicker.count, 2) << "every generation that loads";
    EXPECT_GT(g_RestorePicker.generations[0].info.saveTime, g_RestorePicker.generations[1].info.saveTime);
    RestorePickerLayout picker = layoutRestorePicker(g_WindowWidth, g_WindowHeight, menuUiScale());
    for (bool confirm : {false, true}) {
        clickCentre(picker.rows[1]);
        ASSERT_EQ(g_RestorePicker.chosen, 1) << "choosing asks first";
        EXPECT_EQ(bytesOf(slotFile), current);
        if (!confirm) {
            EXPECT_TRUE(pressKey(VK_ESCAPE));
            EXPECT_EQ(g_RestorePicker.chosen, -1) << "Escape goes back to the picker";
            EXPECT_EQ(g_RestorePicker.slot, 1);
            continue;
        }
        clickCentre(layoutRestoreConfirm(g_WindowWidth, g_WindowHeight, menuUiScale()).restoreButton);
    }
    EXPECT_LT(g_RestorePicker.slot, 0);
    EXPECT_STREQ(drainedBanner(), "已恢复备份");
    EXPECT_EQ(bytesOf(slotFile), second);
    EXPECT_EQ(bytesOf(slotFile + ".bak2"), current) << "the file that was current is kept as a generation";
    EXPECT_FALSE(saveWorldSlot(1)) << "the world in memory may not overwrite the restored one";
    SlotInfo info{};
    EXPECT_TRUE(getSlotInfo(1, &info));
    clickCentre(worldsLayout().restore[1]);
    EXPECT_TRUE(pressKey(VK_ESCAPE));
    EXPECT_LT(g_RestorePicker.slot, 0) << "Escape from the picker closes it, not the list";
    EXPECT_EQ(g_CurrentState, STATE_WORLDS_LIST);
}

TEST(WorldsList, DelShowsUndoWhichBringsTheWorldBack) {
    resetMenuState();
    createSmallWorld(2, 0);
    SlotInfo info{};
    ASSERT_TRUE(getSlotInfo(2, &info));
    const std::string name = info.worldName;
    clickCentre(worldsLayout().del[2]);
    EXPECT_FALSE(getSlotInfo(2, &info)) << "Del stays one click";
    ASSERT_EQ(g_DeleteUndo.slot, 2);
    EXPECT_EQ(name, g_DeleteUndo.name);
    EXPECT_GT(g_DeleteUndo.until, 0.0);
    clickCentre(layoutUndoBar(g_WindowWidth, g_WindowHeight, menuUiScale()).undoButton);
    ASSERT_TRUE(getSlotInfo(2, &info));
    EXPECT_EQ(name, info.worldName);
    EXPECT_EQ(g_DeleteUndo.slot, -1);
    EXPECT_EQ(std::string(drainedBanner()), name + " 已恢复");

    clickCentre(worldsLayout().del[2]);
    g_DeleteUndo.until = 0.0; // ten seconds later the bar is gone, and so is its button
    clickCentre(layoutUndoBar(g_WindowWidth, g_WindowHeight, menuUiScale()).undoButton);
    EXPECT_FALSE(getSlotInfo(2, &info));
}

// The loader's banner on the first entry into play is what the player reads, not the welcome.
TEST(WorldsList, TheWelcomeNeverCoversTheLoadersBanner) {
    resetMenuState();
    g_WelcomeShown = 1;
    createSmallWorld(3, 0);
    g_CurrentState = STATE_PLAYING;
    ASSERT_TRUE(saveWorldSlot(3)); // a backup to come back from
    g_CurrentState = STATE_WORLDS_LIST;
    std::string path = std::string(getSaveDirectory()) + "/world_slot_3.bin";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("RAUQ damaged", f);
    std::fclose(f);
    g_WelcomeShown = 0;
    refreshWorldSlotSummaries();
    clickCentre(worldsLayout().play[3]);
    ASSERT_EQ(g_CurrentState, STATE_PLAYING);
    EXPECT_STREQ(drainedBanner(), "存档已损坏！已恢复备份。");
    g_CurrentState = STATE_MAIN_MENU;
    changeMenuScreen(STATE_PLAYING); // a later entry greets
    EXPECT_NE(std::string(drainedBanner()).find("Quarrion"), std::string::npos);
}

// A 63-byte name and the backup button at the smallest window, in every language: the name
// is cut with an ellipsis at a readable size, the mode tag and the details line stay whole
// or cut inside the row's room, and nothing runs under the row's buttons.
TEST(WorldsList, ALongNameStaysReadableAndClearOfTheButtons) {
    if (!menuTestWindowReady()) GTEST_SKIP() << "no window";
    resetMenuState(960, 540);
    std::string name(63, 'W');
    startNewWorld(1, name.c_str(), 0, 4242u, 0);
    g_CurrentState = STATE_PLAYING;
    ASSERT_TRUE(saveWorldSlot(1)); // the first file becomes the backup: its button shows
    for (int language = 0; language < LANGUAGE_COUNT; ++language) {
        g_CurrentLanguage = language;
        beginMenuFrame(960, 540);
        g_CurrentState = STATE_WORLDS_LIST;
        refreshWorldSlotSummaries();
        flushFontCache();
        clearDrawnTexts();
        g_RecordDrawnTexts = 1;
        renderWorldsListDialog();
        g_RecordDrawnTexts = 0;
        const WorldsListLayout l = layoutWorldsList(960, 540, menuUiScale());
        bool tagShown = false;
        for (int i = 0; i < g_DrawnTextCount; ++i) {
            const DrawnText& d = g_DrawnTexts[i];
            ASSERT_TRUE(d.hasBox) << d.text;
            EXPECT_GE(d.x0, d.box.x - 1) << d.text << " in " << language;
            EXPECT_LE(d.x1, d.box.x + d.box.w + 1) << d.text << " in " << language;
            bool inRow = d.y0 >= l.rows[1].y && d.y1 <= l.rows[1].y + l.rows[1].h;
            if (!inRow || d.x0 > l.restore[1].x) continue; // the row's buttons
            EXPECT_LE(d.x1, l.restore[1].x + 1) << d.text << " runs under the backup button";
            EXPECT_GE(d.y1 - d.y0, 12.0f) << d.text << ": too small to read";
            tagShown = tagShown || std::strstr(d.text, "[") == d.text;
        }
        EXPECT_TRUE(tagShown) << "the mode tag in " << language;
    }
    g_CurrentLanguage = 0;
    deleteWorldSlot(1);
    resetMenuState();
}

// The "⋯" of a row: copy into a free slot, rename by typing, export and import back, each
// saying what happened; Escape and a click beside the popup close it.
TEST(WorldsList, WorldActionsCopyRenameExportAndImport) {
    resetMenuState();
    createSmallWorld(1, 0);
    g_CurrentLanguage = LANGUAGE_ENGLISH;
    SlotInfo info{};
    ASSERT_TRUE(getSlotInfo(1, &info));
    const std::string name = info.worldName;
    auto manage = [] { return layoutWorldManage(g_WindowWidth, g_WindowHeight, menuUiScale()); };

    clickCentre(worldsLayout().more[1]);
    ASSERT_EQ(worldManageView(), MANAGE_ACTIONS);
    EXPECT_TRUE(pressKey(VK_ESCAPE));
    EXPECT_EQ(worldManageView(), MANAGE_CLOSED);
    EXPECT_EQ(g_CurrentState, STATE_WORLDS_LIST) << "Escape closes only the popup";

    clickCentre(worldsLayout().more[1]);
    clickCentre(manage().actions[0]); // copy: into slot 0, the first free one
    EXPECT_STREQ(drainedBanner(), "Copied into slot 1");
    ASSERT_TRUE(getSlotInfo(0, &info));
    EXPECT_EQ(std::string(info.worldName), name + " (2)");

    clickCentre(worldsLayout().more[0]);
    clickCentre(manage().actions[1]);
    ASSERT_EQ(worldManageView(), MANAGE_RENAME);
    for (int i = 0; i < 80; ++i) sendMenu(WM_CHAR, VK_BACK);
    for (const char* c = "Outpost"; *c; ++c) sendMenu(WM_CHAR, uintptr_t(*c));
    sendMenu(WM_CHAR, VK_RETURN);
    EXPECT_EQ(worldManageView(), MANAGE_CLOSED);
    EXPECT_STREQ(drainedBanner(), "Renamed to: Outpost");
    ASSERT_TRUE(getSlotInfo(0, &info));
    EXPECT_STREQ(info.worldName, "Outpost");

    clickCentre(worldsLayout().more[0]);
    clickCentre(manage().actions[2]); // export
    EXPECT_EQ(std::string(drainedBanner()).rfind("Exported to Exports/Outpost-", 0), 0u);
    clickCentre(worldsLayout().importButton);
    ASSERT_EQ(worldManageView(), MANAGE_IMPORT);
    clickCentre(manage().archives[0]);
    EXPECT_STREQ(drainedBanner(), "Imported into slot 3");
    ASSERT_TRUE(getSlotInfo(2, &info));
    EXPECT_STREQ(info.worldName, "Outpost");
    g_CurrentLanguage = LANGUAGE_CHINESE;
}

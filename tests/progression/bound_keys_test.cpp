// bound_keys_test.cpp — every hint that names a key names the one the player bound: the
// panels' footers, the chat's prompt, the pause buttons, the main menu's footer and the
// banners of opening the library.
#include <gtest/gtest.h>

#include <string>

#include "core/app_state.h"
#include "core/key_bindings.h"
#include "drained.h"
#include "player/player_fixture.h"
#include "text/text.h"
#include "ui/hud/chat.h"
#include "ui/menus/main_menu.h"
#include "ui/menus/pause_menu.h"
#include "ui/panels/chest_screen.h"
#include "ui/panels/crafting_screen.h"
#include "ui/panels/creative_inventory.h"
#include "ui/panels/panels.h"
#include "ui/ui_window.h"
#include "ui/widgets/widgets.h"
#include "app/window_proc.h"
#include "graphics/draw_2d.h"
#include "platform/platform.h"

namespace {

// Every string the text cache holds, one a line.
std::string cachedTexts() {
    std::string all;
    // Drawn strings end up in this cache, so reading it after drawing tells which hints were on
    // the screen. Entries not in use are skipped because their text no longer counts.
    for (const FontCacheEntry& e : g_FontCache)
        if (e.inUse) all += std::string(e.text) + "\n";
    return all;
}

// Moves six actions to new keys and starts with an empty text cache. Bindings, panels, mode and
// language are global, so TearDown() puts them back for the tests that follow.
class BoundKeys : public PlayerWorld {
  protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        if (!uiTestWindowReady()) GTEST_SKIP() << "no window";
        floorAt(60, 100.5f);
        g_CurrentLanguage = 1;
        resetKeyBindings();
        bindActionKey(ACTION_INVENTORY, 'J');
        bindActionKey(ACTION_CRAFTING, 'K');
        bindActionKey(ACTION_CHAT, 'Y');
        bindActionKey(ACTION_QUICK_SAVE, VK_F1 + 5);
        bindActionKey(ACTION_QUICK_LOAD, VK_F1 + 6);
        bindActionKey(ACTION_FULLSCREEN, VK_F1 + 11);
        beginUiTestFrame(1280, 720);
        // Comes last, so that no hint cached before this point can be mistaken for one the test
        // drew.
        flushFontCache();
    }
    void TearDown() override {
        resetKeyBindings();
        g_OpenPanels = PANEL_NONE;
        g_CurrentMode = 0;
        g_CurrentLanguage = 1;
    }
};

TEST_F(BoundKeys, HintsNameTheReboundKeys) {
    g_CurrentState = STATE_PLAYING;
    g_OpenPanels = PANEL_CRAFTING;
    g_CraftingCurrentTab = 1;
    renderCraftingUI();
    g_OpenPanels = PANEL_CHEST;
    // The chest panel finds its chest by position: the block, its stored contents and the active
    // coordinates must agree before it is drawn.
    setFrontBlock(102, 61, BLOCK_WOODEN_CHEST);
    getOrCreateChest(102, 61);
    g_ActiveChestX = 102;
    g_ActiveChestY = 61;
    renderChestUI();
    g_CurrentMode = 1;
    g_OpenPanels = PANEL_CREATIVE;
    // The library and the chat are drawn inside a 2D pass opened here; the panels above are called
    // without one.
    beginUi2D(1280, 720);
    renderCreativeInventory(1280, 720, 0, 0);
    clearChatLog();
    renderChatHUD(1280, 720);
    endUi2D();
    g_OpenPanels = PANEL_NONE;
    g_CurrentState = STATE_MAIN_MENU;
    renderMainMenu();
    const std::string drawn = cachedTexts();
    for (const char* wanted : {"[C / E / ESC]", "[E / ESC]", "[E]", "[T/Enter]", "[F11]"})
        EXPECT_EQ(drawn.find(wanted), std::string::npos) << wanted << " in\n" << drawn;
    // The absence checked above would also hold if nothing had been drawn; finding the new keys
    // rules that out.
    for (const char* wanted : {"[K / J / ESC]", "[J / ESC]", "press [J] or", "[Y/Enter]", "[F12]"})
        EXPECT_NE(drawn.find(wanted), std::string::npos) << wanted << " in\n" << drawn;

    g_CurrentState = STATE_PAUSED;
    layoutPauseButtons();
    // The labels are written by the layout step, so they can be read without drawing the menu.
    EXPECT_STREQ(g_PauseMenuButtons[6].label, "Save World [F6]");
    EXPECT_STREQ(g_PauseMenuButtons[7].label, "Load World [F7]");

    // Opening the library says how to close it.
    g_CurrentState = STATE_PLAYING;
    g_CurrentMode = 1;
    WindowProc(WM_KEYDOWN, 'J', 0);
    ASSERT_TRUE(isPanelOpen(PANEL_CREATIVE));
    EXPECT_STREQ(drainedBanner(), "Creative Inventory Opened [J / ESC to Close]");
}

} // namespace

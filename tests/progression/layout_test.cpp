// layout_test.cpp — every screen and panel, in every language, at four window sizes and at
// each fixed UI scale, is drawn with the text recorder on; a string drawn in no declared box,
// one that leaves the box it was drawn in (or the window) or overlaps another string fails,
// checked from the rectangles the drawing itself used.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "locale/language.h"
#include "locale/languages.h"
#include "core/app_state.h"
#include "progress/achievements.h"
#include "items/inventory.h"
#include "player/player_fixture.h"
#include "ui/hud/chat.h"
#include "ui/panels/chest_screen.h"
#include "ui/panels/crafting_screen.h"
#include "ui/panels/creative_inventory.h"
#include "ui/hud/help_manual.h"
#include "ui/hud/hud.h"
#include "ui/hud/sound_captions.h"
#include "persistence/settings.h"
#include "core/sound_ids.h"
#include "ui/menus/main_menu.h"
#include "ui/menus/lan_lobby.h"
#include "ui/menus/menu_flow.h"
#include "ui/menus/pause_menu.h"
#include "ui/menus/settings_dialog.h"
#include "text/text.h"
#include "ui/ui_window.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/widgets.h"
#include "ui/widgets/notification.h"
#include "ui/menus/worlds_menu.h"
#include "ui/menus/main_menu.h"
#include "platform/platform.h"
#include "ui/panels/panels.h"
#include "ui/panels/world_map.h"
#include "persistence/settings.h"
#include "world/explored.h"
#include "locale/names.h"
#include "mobs/mobs.h"
#include "player/health.h"
#include "core/messages.h"

namespace {

// Draws screens with the text recorder on and judges the recorded rectangles, so it needs no
// reference images. Each Screen pairs a prepare step, which puts the game's globals into the state
// to show, with a draw step, which renders it and usually undoes what would leak into the next
// screen. The main test runs that pair for each language, window size and scale level, then hands
// the record to layoutFaults, which returns the faults as text. The second test uses the same
// recorder to compare the heights of the words in empty equipment slots.
struct Screen {
    const char* name;
    std::function<void()> prepare; // the state the screen shows
    std::function<void()> draw;
};

// Whether `banner` is the banner's text, placed on a panel, and `under` lies below its top.
bool bannerCovers(const DrawnText& banner, const DrawnText& under) {
    // Valid only for the frame just drawn: the main test clears the placement before each draw, so
    // a banner from an earlier screen cannot excuse an overlap.
    const BannerPlacement& at = g_BannerPlacement;
    // The banner is known by its box, not by its words: x, y and width must agree with the
    // placement to within half a pixel. The height is not compared.
    bool isBanner = banner.hasBox && std::fabs(banner.box.x - at.x) < 0.5f &&
                    std::fabs(banner.box.y - at.y) < 0.5f && std::fabs(banner.box.w - at.w) < 0.5f;
    // Only a banner placed on a panel is excused, and only for strings that start at or below its
    // top, less a pixel for rounding. Covering a title that starts higher is still reported as an
    // overlap.
    return isBanner && at.onPanel && under.y0 >= at.y - 1.0f;
}

// What a screen's record says is wrong, one line per fault (empty when nothing is).
std::string layoutFaults(int windowW, int windowH) {
    std::string faults;
    // snprintf cuts a report line to fit this buffer, so a very long string shortens its own
    // message rather than running past the end.
    char line[320];
    const float slack = 1.0f; // rounding of positions to pixels
    for (int i = 0; i < g_DrawnTextCount; ++i) {
        const DrawnText& a = g_DrawnTexts[i];
        // Every string belongs to a box its screen declares (a panel, a row, a button): the
        // window alone would let a row's text run into its neighbour unseen.
        if (!a.hasBox) {
            // A string without a box has nothing to be measured against, so it is reported once
            // and skipped. It can still show up as the second string of an overlap with one
            // recorded earlier.
            std::snprintf(line, sizeof line, "  \"%s\" is drawn in no declared box\n", a.text);
            faults += line;
            continue;
        }
        TextBox box = a.box;
        // Each side may stick out by the slack of one pixel: in a box from x = 100 that is 50
        // wide, text may run from 99 to 151.
        if (a.x0 < box.x - slack || a.y0 < box.y - slack || a.x1 > box.x + box.w + slack ||
            a.y1 > box.y + box.h + slack) {
            std::snprintf(line, sizeof line,
                          "  \"%s\" [%.0f,%.0f %.0f,%.0f] leaves %s [%.0f,%.0f %.0f,%.0f]\n", a.text, a.x0,
                          a.y0, a.x1, a.y1, a.hasBox ? "its box" : "the window", box.x, box.y, box.x + box.w,
                          box.y + box.h);
            faults += line;
        }
        // Starting at i + 1 compares each pair once, so an overlap is not reported twice. It also
        // means the tests for shadows and banners must work whichever of the two was drawn first,
        // which is why bannerCovers is asked both ways round.
        for (int j = i + 1; j < g_DrawnTextCount; ++j) {
            const DrawnText& b = g_DrawnTexts[j];
            // The same string a few pixels off (under a fifth of its height) is its shadow or
            // outline, drawn under it.
            float near = 0.2f * (a.y1 - a.y0);
            // For a string 20 pixels tall the limit is 4, so a copy shifted by 2 in both
            // directions is a shadow, while the same words shifted by 10 count as a second string
            // and may overlap.
            bool shadow = std::strcmp(a.text, b.text) == 0 && std::fabs(a.x0 - b.x0) <= near &&
                          std::fabs(a.y0 - b.y0) <= near;
            if (shadow) continue;
            // A banner with no free space lies on a panel below its title: what it covers
            // there is hidden, not overlapped.
            if (bannerCovers(a, b) || bannerCovers(b, a)) continue;
            // The size of the shared rectangle; a negative number means a gap. Strings spanning x
            // 10 to 50 and 45 to 90 share 5 pixels across, and they overlap only if they also
            // share more than the slack in height.
            float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0),
                  h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
            if (w > slack && h > slack) {
                std::snprintf(line, sizeof line, "  \"%s\" overlaps \"%s\" by %.0f x %.0f\n", a.text, b.text,
                              w, h);
                faults += line;
            }
        }
    }
    return faults;
}

// Gives the screens a player with things to show: tools with durability, large stack counts, a
// worn piece of armour and chat lines. Empty slots would leave most of the number labels undrawn
// and so unchecked.
class Layout : public PlayerWorld {
  protected:
    void SetUp() override {
        // The base fixture comes first because the floor, the inventory and the chat lines are
        // laid on top of the world it sets up. The skip returns from SetUp, so without a window
        // none of that is done.
        PlayerWorld::SetUp();
        if (!uiTestWindowReady()) GTEST_SKIP() << "no window";
        floorAt(60, 100.5f);
        g_Hotbar[0] = InventorySlot{ITEM_IRON_PICKAXE, 1, 120, 250};
        // A count of 999 puts three digits in a slot, a harder fit than the two digits of the
        // stacks beside it.
        g_Hotbar[1] = InventorySlot{BLOCK_DIRT, 999, 0, 0};
        g_Hotbar[2] = InventorySlot{BLOCK_TORCH, 64, 0, 0};
        g_Backpack[0] = InventorySlot{BLOCK_WOOD_LOG, 40, 0, 0};
        g_OffhandSlot = InventorySlot{ITEM_SHIELD, 1, 100, 180};
        g_EquippedArmor[0] = 128;
        g_ArmorDurability[0] = 200;
        for (int i = 0; i < 6; ++i) addChatMessageEx(sceneWords("Welcome aboard!", "欢迎加入！"), 1, 1, 1, 0);
    }
    void TearDown() override {
        // These globals outlive the test, so they are put back here as well as in the draw steps.
        // That covers a test which stops early on a failed assertion with a panel open or another
        // language chosen.
        g_RecordDrawnTexts = 0;
        g_UIScaleLevel = 0;
        g_OpenPanels = PANEL_NONE;
        g_ChatExpanded = 0;
        g_AchievementsDialogOpen = 0;
        g_CurrentLanguage = 1;
        beginUiTestFrame(1280, 720);
    }
};

// The restore picker over the worlds list with three generations of long names (chosen: the
// row whose question is asked, -1 for the picker itself).
void openTestRestorePicker(int chosen) {
    g_CurrentState = STATE_WORLDS_LIST;
    // The summaries are refreshed before the picker is filled by hand, because the picker is drawn
    // over the worlds list and that list needs its rows.
    refreshWorldSlotSummaries();
    g_RestorePicker.slot = 3;
    g_RestorePicker.count = SLOT_GENERATION_COUNT;
    g_RestorePicker.chosen = chosen;
    // The names mix Latin, Chinese and Cyrillic whatever the interface language, as a player's own
    // names may. The array takes its size from SLOT_GENERATION_COUNT, so raising that constant
    // needs a name added here: an entry left out would be a null pointer handed to %s.
    const char* names[SLOT_GENERATION_COUNT] = {"Starlight Realm of the Far North", "星光王国的遥远北方世界",
                                                "Подземная пещера"};
    for (int i = 0; i < SLOT_GENERATION_COUNT; ++i) {
        SlotGeneration& g = g_RestorePicker.generations[i];
        // Starting from an empty record keeps fields of an earlier call from showing through.
        g = SlotGeneration{};
        // Generations are numbered from 1 while rows count from 0, so chosen = 2 asks about
        // generation 3.
        g.generation = i + 1;
        std::snprintf(g.info.worldName, sizeof g.info.worldName, "%s", names[i]);
        std::snprintf(g.info.timeText, sizeof g.info.timeText, "2026-12-%02d 23:59", 10 + i);
        g.info.x = -1023.5f;
        g.info.y = 127.0f;
        g.info.exists = 1;
    }
}

// Both steps of a screen are called many times, once per language, size and scale level, so they
// must be repeatable. Whatever depends on the window or the language is therefore worked out
// inside the steps, not while this list is built.
std::vector<Screen> everyScreen() {
    auto inPlay = [] { g_CurrentState = STATE_PLAYING; };
    std::vector<Screen> screens = {
        {"main menu", [] { g_CurrentState = STATE_MAIN_MENU; }, [] { renderMainMenu(); }},
        {"worlds list", [] { g_CurrentState = STATE_WORLDS_LIST; }, [] { renderWorldsListDialog(); }},
        {"worlds list with the undo bar",
         [] {
             g_CurrentState = STATE_WORLDS_LIST;
             g_DeleteUndo = DeleteUndo{2, "Starlight Realm of the Far North", 1e18};
         },
         [] {
             renderWorldsListDialog();
             // A slot of -1 means there is nothing to undo. Without this the bar would stay on the
             // worlds list in the screens that follow.
             g_DeleteUndo.slot = -1;
         }},
        {"restore picker", [] { openTestRestorePicker(-1); },
         [] {
             renderWorldsListDialog();
             g_RestorePicker.slot = -1;
         }},
        {"restore question", [] { openTestRestorePicker(2); },
         [] {
             renderWorldsListDialog();
             // The chosen row is cleared along with the slot, so that the question does not
             // reappear when the picker is next opened.
             g_RestorePicker.slot = g_RestorePicker.chosen = -1;
         }},
        {"world actions",
         [] {
             g_CurrentState = STATE_WORLDS_LIST;
             openWorldActions(0);
         },
         [] {
             renderWorldsListDialog();
             closeWorldManage();
         }},
        {"world rename",
         [] {
             g_CurrentState = STATE_WORLDS_LIST;
             openWorldActions(0);
             // The rename box is reached as a player reaches it, by a click in the middle of the
             // second action. The button is looked up with the current window size and menu scale,
             // so the click still lands when either changes.
             const MenuRect& r = layoutWorldManage(g_WindowWidth, g_WindowHeight, menuUiScale()).actions[1];
             handleWorldsListInput(WM_LBUTTONDOWN, 0,
                                   makeMouseLParam(int(r.x + r.w / 2), int(r.y + r.h / 2)));
         },
         [] {
             renderWorldsListDialog();
             closeWorldManage();
         }},
        {"world import",
         [] {
             g_CurrentState = STATE_WORLDS_LIST;
             openWorldImport();
         },
         [] {
             renderWorldsListDialog();
             closeWorldManage();
         }},
        {"create dialog", [] { g_CurrentState = STATE_CREATE_WORLD; }, [] { renderCreateWorldDialog(); }},
        {"LAN lobby", [] { g_CurrentState = STATE_LAN_LOBBY; }, [] { renderLanLobbyDialog(); }},
        {"pause", [] { g_CurrentState = STATE_PAUSED; }, [] { renderPauseMenu(); }},
        {"achievements",
         [] {
             g_CurrentState = STATE_PAUSED;
             // The achievements are drawn by renderPauseMenu when this flag is set, so the draw
             // step must clear it or the plain pause menu would show them on its next use.
             g_AchievementsDialogOpen = 1;
         },
         [] {
             renderPauseMenu();
             g_AchievementsDialogOpen = 0;
         }},
        {"help", inPlay,
         [] {
             // The help page, the chat and the creative panel are drawn between beginUi2D and
             // endUi2D by their caller, while the menus, the HUD and the crafting and chest panels
             // are called on their own.
             beginUi2D(g_WindowWidth, g_WindowHeight);
             renderHelpManual(g_WindowWidth, g_WindowHeight);
             endUi2D();
         }},
        {"chat folded", inPlay,
         [] {
             beginUi2D(g_WindowWidth, g_WindowHeight);
             renderChatHUD(g_WindowWidth, g_WindowHeight);
             endUi2D();
         }},
        {"chat expanded",
         [] {
             g_CurrentState = STATE_PLAYING;
             g_ChatExpanded = 1;
         },
         [] {
             beginUi2D(g_WindowWidth, g_WindowHeight);
             renderChatHUD(g_WindowWidth, g_WindowHeight);
             endUi2D();
             g_ChatExpanded = 0;
         }},
        // Every visible line in use, one of them as long as a line can be.
        {"chat expanded and full",
         [] {
             g_CurrentState = STATE_PLAYING;
             g_ChatExpanded = 1;
             std::string longest; // the top and the bottom line as long as a line can be
             // Each of the 85 characters takes three bytes in UTF-8, which makes 255 bytes in all.
             for (int i = 0; i < 85; ++i) longest += "中";
             addChatMessageEx(longest.c_str(), 1, 1, 1, 0);
             for (int i = 0; i < 8; ++i)
                 addChatMessageEx(sceneWords("Welcome aboard!", "欢迎加入！"), 1, 1, 1, 0);
             // The eight short messages lie between the two long ones, so the long lines stand at
             // both ends of the latest ten.
             addChatMessageEx(longest.c_str(), 1, 1, 1, 0);
         },
         [] {
             beginUi2D(g_WindowWidth, g_WindowHeight);
             renderChatHUD(g_WindowWidth, g_WindowHeight);
             endUi2D();
             g_ChatExpanded = 0;
         }},
        {"HUD with target and item panels and the mining bar",
         [] {
             g_CurrentState = STATE_PLAYING;
             // No aiming runs in this test, so the target is set by hand. The stone is placed in
             // the same cell the target names, which gives the target panel a real block to
             // describe.
             setFrontBlock(101, 61, BLOCK_STONE);
             g_TargetX = 101;
             g_TargetY = 61;
             g_TargetValid = 1;
             // Above 1 the item panel is at full strength, as its fade covers only the last second
             // of the timer.
             g_HotbarInfoTimer = 2.0f;
             g_MiningProgress = 0.5f; // the bar's label must not cover the target's line
         },
         [] {
             renderHUD();
             g_MiningProgress = 0.0f;
         }},
        // A full list of sound captions, the longest words among them and one pointing off
        // screen, beside the hotbar and under the panels over it.
        {"HUD with sound captions",
         [] {
             g_CurrentState = STATE_PLAYING;
             g_HotbarInfoTimer = 2.0f; // the item panel over the hotbar
             g_SoundCaptionsShown = 1;
             // Cleared first so that the list holds just the captions added below, not those of
             // the previous language or size.
             clearSoundCaptions();
             hearCaptionRow(CAPTION_FANFARE);
             // NAN for both coordinates gives a caption no position. The bat, 80 to the left of
             // the player, is the one off screen, and the explosion 3 to the right is close by, so
             // captions with and without a direction stand in one list.
             hearSoundCaption(SOUND_PICKUP, SOUND_CUE_OWN, NAN, NAN);
             hearSoundCaption(SOUND_BAT, SOUND_CUE_OWN, g_Player.x - 80.0f, g_Player.y);
             hearSoundCaption(SOUND_BOOM, SOUND_CUE_CREATURE_DIES, g_Player.x + 3.0f, g_Player.y);
             hearSoundCaption(SOUND_HIT, SOUND_CUE_ARROW_HIT, NAN, NAN);
         },
         [] {
             renderHUD();
             g_SoundCaptionsShown = 0;
             clearSoundCaptions();
         }},
    };
    // The world map with waypoints far enough apart that their names never meet, the last
    // death, and the pointer's cell; then the waypoint editor over it.
    screens.push_back({"world map with its marks",
                       [] {
                           g_CurrentState = STATE_PLAYING;
                           openWorldMap();
                           // The marks are set around the player's own cell: the two waypoints are
                           // 100 columns and 24 rows apart, and the death mark is 22 rows off in
                           // the player's column, between them.
                           const int px = int(g_Player.x), py = int(g_Player.y);
                           addMapWaypoint(px - 50, py + 12, "Waypoint 1");
                           addMapWaypoint(px + 50, py - 12, "矿洞入口 ⛏");
                           markLastDeath(float(px), float(py - 22));
                           g_MouseScreenX = g_WindowWidth / 3;
                           g_MouseScreenY = g_WindowHeight / 3;
                       },
                       [] {
                           renderWorldMap(g_WindowWidth, g_WindowHeight);
                           closeWorldMap();
                           // The prepare step opens the map again for the next size, so the map is
                           // closed and its explored area emptied to give each pass the same
                           // start.
                           clearExploredArea();
                       }});
    for (bool existing : {false, true})
        screens.push_back(
            {existing ? "waypoint editor, a waypoint on the map" : "waypoint editor, a new waypoint",
             [existing] {
                 // The loop variable is captured by value because this step runs long after the
                 // loop has ended; a reference would dangle. The other loops below do the same
                 // with their page, tab, kind and slot.
                 g_CurrentState = STATE_PLAYING;
                 openWorldMap();
                 // The waypoint must be there before the editor opens, since the editor is asked
                 // for whatever lies at the window's centre. Its name has 32 characters, a hard
                 // fit for the name field.
                 if (existing)
                     addMapWaypoint(int(g_Player.x), int(g_Player.y), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
                 editMapWaypointAt(g_WindowWidth / 2, g_WindowHeight / 2);
             },
             [] {
                 renderWorldMap(g_WindowWidth, g_WindowHeight);
                 closeWorldMap();
                 clearExploredArea();
             }});
    screens.push_back({"death screen",
                       [] {
                           g_CurrentState = STATE_PLAYING;
                           g_Player.isDead = 1;
                           // 3599 seconds is one short of an hour, so minutes and seconds both
                           // take two digits: 59 and 59.
                           g_SurvivalTime = 3599.0f;
                           // The cause whose words are the widest in this language.
                           float widest = 0;
                           // The range ends with one cause for each kind of mob, counted up from
                           // DEATH_BY_MOB, so a new kind of mob is measured without a change here.
                           for (int cause = DEATH_UNKNOWN; cause < DEATH_BY_MOB + MOB_KIND_COUNT; ++cause) {
                               // Measured here rather than when the list is built, because the
                               // words depend on the language the test has just set.
                               float w = measureTextWidth(getDeathCauseText(cause), 21, 1);
                               if (w > widest) widest = w, g_PlayerDeathCause = uint8_t(cause);
                           }
                       },
                       [] {
                           renderHUD();
                           // The player is revived, or the HUD screens after this one would show
                           // the death screen instead.
                           g_Player.isDead = 0;
                       }});
    screens.push_back({"HUD with the minimap",
                       [] {
                           g_CurrentState = STATE_PLAYING;
                           g_MinimapShown = 1;
                       },
                       [] {
                           renderHUD();
                           g_MinimapShown = 0;
                       }});
    // Relies on the page constants being consecutive, from the category page to the controls page.
    // All these screens share one name, so a failure is traced to its page by the text it quotes.
    for (int page = SETTINGS_PAGE_CATEGORY; page <= SETTINGS_PAGE_CONTROLS; ++page)
        screens.push_back({"settings page",
                           [page] {
                               g_CurrentState = STATE_SETTINGS;
                               g_PreviousState = STATE_MAIN_MENU;
                               g_CurrentSettingsMenu = page;
                           },
                           [] {
                               renderSettingsDialog();
                               g_CurrentSettingsMenu = SETTINGS_PAGE_CATEGORY;
                           }});
    for (int tab = 0; tab < 2; ++tab)
        screens.push_back({tab ? "crafting, inventory tab" : "crafting, recipes tab",
                           [tab] {
                               g_CurrentState = STATE_PLAYING;
                               g_OpenPanels = PANEL_CRAFTING;
                               g_CraftingCurrentTab = tab;
                           },
                           [] {
                               renderCraftingUI();
                               g_OpenPanels = PANEL_NONE;
                           }});
    for (int kind : {int(BLOCK_WOODEN_CHEST), int(BLOCK_TREASURE_CHEST)})
        screens.push_back({kind == BLOCK_WOODEN_CHEST ? "wooden chest" : "treasure chest",
                           [kind] {
                               g_CurrentState = STATE_PLAYING;
                               // The block is placed before the record is asked for, so both
                               // describe the same cell. The kind changes on the second turn of
                               // the loop, while the cell stays the same.
                               setFrontBlock(102, 61, uint8_t(kind));
                               ChestRecord* c = getOrCreateChest(102, 61);
                               // The first slot needs something in it: the tooltip that the
                               // pointer below calls up describes its contents.
                               c->slots[0] = InventorySlot{BLOCK_STONE, 999, 0, 0};
                               g_ActiveChestX = 102;
                               g_ActiveChestY = 61;
                               g_OpenPanels = PANEL_CHEST;
                               // The pointer on the first slot, so its tooltip shows.
                               ChestLayout unscaled = computeChestLayout(g_WindowWidth, g_WindowHeight, 1.0f);
                               // The layout at scale 1 gives the panel's own size, and that size
                               // plus a margin of 4 decides the space it is fitted into. The slot
                               // must then be looked up in sp.W by sp.H, not in window pixels.
                               PanelSpace sp = fitPanelSpace(g_WindowWidth, g_WindowHeight, unscaled.pw + 4,
                                                             unscaled.ph + 4);
                               PanelRect r = chestSlotRect(computeChestLayout(sp.W, sp.H, 1.0f), 0);
                               // The pointer is kept in window pixels, so the slot's centre is
                               // multiplied back by the scale: a centre at 200 in a space scaled
                               // by 1.5 becomes 300.
                               g_MouseScreenX = int((r.x + r.w / 2) * sp.scale);
                               g_MouseScreenY = int((r.y + r.h / 2) * sp.scale);
                           },
                           [] {
                               renderChestUI();
                               g_OpenPanels = PANEL_NONE;
                           }});
    // The tooltips of the crafting panel's armour and offhand slots, empty and worn.
    for (int slot = 0; slot < 5; ++slot)
        for (bool worn : {false, true})
            screens.push_back(
                {worn ? "crafting, tooltip of a worn slot" : "crafting, tooltip of an empty slot",
                 [slot, worn] {
                     g_CurrentState = STATE_PLAYING;
                     g_OpenPanels = PANEL_CRAFTING;
                     g_CraftingCurrentTab = 1;
                     // Both cases write all four pieces, so armour worn in one screen does not
                     // remain for the empty case after it.
                     for (int k = 0; k < 4; ++k) {
                         g_EquippedArmor[k] = worn ? 132 + k : 0; // diamond
                         g_ArmorDurability[k] = worn ? 1500 : 0;
                     }
                     PanelSpace sp = craftingPanelSpace(g_WindowWidth, g_WindowHeight);
                     // Slots 0 to 3 are the armour; slot 4 stands for the offhand, which has a
                     // rectangle function of its own.
                     PanelRect r = slot < 4 ? craftingArmorSlotRect(sp.W, sp.H, slot)
                                            : craftingOffhandSlotRect(sp.W, sp.H);
                     // The crafting panel reads its own pair of pointer variables, unlike the
                     // chest, which uses g_MouseScreenX and g_MouseScreenY.
                     g_CraftingMouseX = int((r.x + r.w / 2) * sp.scale);
                     g_CraftingMouseY = int((r.y + r.h / 2) * sp.scale);
                 },
                 [] {
                     renderCraftingUI();
                     g_OpenPanels = PANEL_NONE;
                 }});
    for (int tab = 0; tab < 6; ++tab)
        screens.push_back({"creative tab",
                           [tab] {
                               g_CurrentState = STATE_PLAYING;
                               g_CurrentMode = 1;
                               g_OpenPanels = PANEL_CREATIVE;
                               g_CreativeActiveTab = tab;
                           },
                           [] {
                               beginUi2D(g_WindowWidth, g_WindowHeight);
                               // The pointer on the first cell, so its tooltip shows.
                               PanelSpace sp = creativePanelSpace(g_WindowWidth, g_WindowHeight);
                               // Looked up in the draw step because this panel takes the pointer
                               // as arguments rather than from globals. The point is 30 units
                               // inside the cell's corner, scaled to window pixels as for the
                               // chest.
                               PanelRect r = creativeCellRect(sp.W, sp.H, 0);
                               renderCreativeInventory(g_WindowWidth, g_WindowHeight,
                                                       int((r.x + 30) * sp.scale),
                                                       int((r.y + 30) * sp.scale));
                               endUi2D();
                               g_OpenPanels = PANEL_NONE;
                               // Back to survival mode, since the mode decides what the HUD shows
                               // and the next test expects the ordinary crafting panel.
                               g_CurrentMode = 0;
                           }});
    return screens;
}

TEST_F(Layout, EveryScreenKeepsItsTextsInsideTheirBoxesAndApart) {
    struct Size {
        int w, h;
    } sizes[] = {{960, 540}, {1280, 720}, {1920, 1080}, {2560, 1440}};
    // The faults are gathered over the whole run and reported by the single check at the end, so
    // one run lists every broken screen instead of stopping at the first.
    std::string report;
    int faulty = 0;
    for (const Screen& screen : everyScreen()) {
        for (int language = 0; language < LANGUAGE_COUNT; ++language) {
            for (const Size& size : sizes) {
                for (int level = 0; level <= 4; ++level) {
                    // The language and the scale level are set before the prepare step because
                    // some of those steps measure words or look up buttons with them.
                    g_CurrentLanguage = language;
                    g_UIScaleLevel = level;
                    beginUiTestFrame(size.w, size.h);
                    screen.prepare();
                    // A long banner on every screen: it finds free space, clear of titles
                    // and of the chat column, and its text stays inside it.
                    showNotification(tr("Switched to: Windowed Mode [Press F11 for Fullscreen]"), 0.35f,
                                     0.95f, 0.45f);
                    // Cleared after the banner is requested and before the screen is drawn, so
                    // that bannerCovers sees only a placement made by this draw.
                    g_BannerPlacement = BannerPlacement{};
                    // Starts the draw without fonts kept from the previous size or language.
                    flushFontCache();
                    clearDrawnTexts();
                    // Recording covers the draw step alone. Anything drawn while preparing is left
                    // out of the record, and clearing it first keeps the previous screen's strings
                    // from being judged again.
                    g_RecordDrawnTexts = 1;
                    screen.draw();
                    g_RecordDrawnTexts = 0;
                    std::string faults = layoutFaults(size.w, size.h);
                    if (faults.empty()) continue;
                    ++faulty;
                    char head[160];
                    std::snprintf(head, sizeof head, "%s, %s, %dx%d, scale level %d:\n", screen.name,
                                  languageRow(language).ownName, size.w, size.h, level);
                    report += head + faults;
                }
            }
        }
    }
    EXPECT_EQ(faulty, 0) << report;
}

// The empty armour and offhand slots name themselves readably in every language: a word
// too wide for its slot goes on two rows rather than shrinking to a smudge, so each row
// stands at least seven tenths as tall as the helmet slot's word.
TEST_F(Layout, EmptySlotWordsReadInEveryLanguage) {
    // The fixture puts a shield and a piece of armour on the player, and a filled slot does not
    // show its name, so all five slots are emptied first.
    g_OffhandSlot = InventorySlot{};
    for (int k = 0; k < 4; ++k) g_EquippedArmor[k] = 0;
    for (int language = 0; language < LANGUAGE_COUNT; ++language) {
        g_CurrentLanguage = language;
        beginUiTestFrame(1280, 720);
        g_CurrentState = STATE_PLAYING;
        g_OpenPanels = PANEL_CRAFTING;
        // Tab 1 is the inventory tab, the one that shows the equipment slots.
        g_CraftingCurrentTab = 1;
        flushFontCache();
        clearDrawnTexts();
        g_RecordDrawnTexts = 1;
        renderCraftingUI();
        g_RecordDrawnTexts = 0;
        g_OpenPanels = PANEL_NONE;
        PanelSpace sp = craftingPanelSpace(1280, 720);
        auto heightsIn = [](const PanelRect& r) {
            std::vector<float> heights;
            for (int i = 0; i < g_DrawnTextCount; ++i) {
                const DrawnText& t = g_DrawnTexts[i];
                // A string belongs to the slot that holds its centre, so one that sticks out a
                // little is still counted, and only once where slots lie side by side.
                float cx = (t.x0 + t.x1) / 2, cy = (t.y0 + t.y1) / 2;
                if (cx > r.x && cx < r.x + r.w && cy > r.y && cy < r.y + r.h) heights.push_back(t.y1 - t.y0);
            }
            return heights;
        };
        std::vector<float> helmet = heightsIn(craftingArmorSlotRect(sp.W, sp.H, 0));
        // Must stop the test rather than go on, because helmet[0] is read below. Exactly one
        // string is wanted: the helmet's word is the measure for the others, so it must itself
        // stand on a single row.
        ASSERT_EQ(helmet.size(), 1u) << languageRow(language).ownName;
        for (int slot = 1; slot <= 4; ++slot) {
            PanelRect r =
                slot < 4 ? craftingArmorSlotRect(sp.W, sp.H, slot) : craftingOffhandSlotRect(sp.W, sp.H);
            std::vector<float> rows = heightsIn(r);
            // Checked on its own because the loop below passes without a word when the slot shows
            // no text at all.
            EXPECT_FALSE(rows.empty()) << languageRow(language).ownName << " slot " << slot;
            // With a helmet word 20 pixels tall, each row in the other slots must be at least 14.
            // Rows are judged one by one, so a word split in two is not measured by its total
            // height.
            for (float h : rows)
                EXPECT_GE(h, 0.7f * helmet[0]) << languageRow(language).ownName << " slot " << slot << ": "
                                               << h << " against " << helmet[0];
        }
    }
}

} // namespace

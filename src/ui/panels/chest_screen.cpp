// chest_screen.cpp — the chest panel: its geometry, its transfers by click and its drawing.
// Items never ride on the mouse here; every click is a direct transfer.
#include "ui/panels/chest_screen.h"
#include "locale/names.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

#include "core/app_state.h"
#include "audio/sound_engine.h"
#include "core/key_bindings.h"
#include "core/sound_ids.h"
#include "graphics/icons.h"
#include "progress/achievements.h"
#include "ui/widgets/achievement_toast.h"
#include "items/inventory.h"
#include "items/items.h"
#include "platform/platform.h"
#include "locale/language.h"
#include "text/text.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/widgets.h"
#include "world/blocks.h"
#include "world/ids.h"
#include "world/upkeep.h"
#include "ui/panels/panels.h"
#include "player/player.h"

//-----------------------------------------------------------------------------
// Geometry
//-----------------------------------------------------------------------------

ChestLayout computeChestLayout(int W, int H, float s) {
    ChestLayout l;
    l.k = s;
    // The panel keeps scale s while both sides stay within 94 % of the window; otherwise the
    // tighter side decides. At 1280 x 720 and s = 1.5 the height would be 720, over the limit of
    // 676.8, so k = min(1.41, 2.07, 1.5) = 1.41 and the panel is 817.8 x 676.8 with py = 21.6.
    // Having s in the minimum keeps k from exceeding the scale asked for.
    if (CHEST_PANEL_W * s > 0.94f * W || CHEST_PANEL_H * s > 0.94f * H)
        l.k = std::min({0.94f * H / CHEST_PANEL_H, 0.94f * W / CHEST_PANEL_W, s});
    l.pw = CHEST_PANEL_W * l.k;
    l.ph = CHEST_PANEL_H * l.k;
    l.px = (W - l.pw) / 2.0f;
    l.py = (H - l.ph) / 2.0f;
    l.cx = W / 2.0f;
    return l;
}

// The offsets are fixed and run from the panel's right edge, so this box and the two buttons below
// move with pw but keep their size. Drawing and hit testing both call these functions, which keeps
// the seen and the clickable areas the same.
PanelRect chestCloseRect(const ChestLayout& l) {
    return {l.px + l.pw - 36, l.py + 16, 22, 22};
}
PanelRect chestTakeAllRect(const ChestLayout& l) {
    return {l.px + l.pw - 230, l.py + 62, 100, 22};
}
PanelRect chestQuickStashRect(const ChestLayout& l) {
    return {l.px + l.pw - 122, l.py + 62, 100, 22};
}
// Five columns 66 apart with boxes 56 wide cover 4 * 66 + 56 = 320, so starting 160 left of cx
// centres the grid. Slot 7 is column 2, row 1: x = cx - 28, y = py + 154. The slot number is not
// checked here.
PanelRect chestSlotRect(const ChestLayout& l, int slot) {
    return {l.cx - 160 + 66 * (slot % 5), l.py + 88 + 66 * (slot / 5), 56, 56};
}
// Nine slots 60 apart and 52 wide span 8 * 60 + 52 = 532, twice the 266 taken from cx, so the row
// is centred.
PanelRect chestHotbarSlotRect(const ChestLayout& l, int slot) {
    return {l.cx - 266 + 60 * slot, l.py + 382, 52, 52};
}

ChestHit chestHitTest(const ChestLayout& l, int capacity, int x, int y) {
    if (rectContains(chestCloseRect(l), x, y)) return {CHEST_HIT_CLOSE, 0};
    if (rectContains(chestTakeAllRect(l), x, y)) return {CHEST_HIT_TAKE_ALL, 0};
    if (rectContains(chestQuickStashRect(l), x, y)) return {CHEST_HIT_QUICK_STASH, 0};
    // Both limits matter: a small chest must not answer on slots it does not draw, and no index of
    // CHEST_SLOTS or more is returned, whatever capacity says.
    for (int i = 0; i < capacity && i < CHEST_SLOTS; ++i)
        if (rectContains(chestSlotRect(l, i), x, y)) return {CHEST_HIT_CHEST_SLOT, i};
    for (int k = 0; k < HOTBAR_SLOTS; ++k)
        if (rectContains(chestHotbarSlotRect(l, k), x, y)) return {CHEST_HIT_HOTBAR, k};
    return {CHEST_HIT_NONE, 0};
}

//-----------------------------------------------------------------------------
// Actions
//-----------------------------------------------------------------------------

ChestRecord* activeChest() {
    return getOrCreateChest(g_ActiveChestX, g_ActiveChestY);
}

void closeChestScreen() {
    // Nothing should hang on the cursor here, but if anything does it goes home rather
    // than vanishing with the panel.
    returnCursorStack(playerBagHolder());
    closePanel(PANEL_CHEST);
    g_ActiveChestOpen = 0; // the cell stays remembered; the world takes clicks again
}

// Amount 0 asks for a whole stack and 1 for a single item, the same two values handleChestClick
// uses for left and right. A transfer that fails does not end the loop, so later stacks that still
// fit are taken.
bool takeAllFromChest(ChestRecord* chest) {
    if (!chest) return false;
    bool moved = false;
    int capacity = chestCapacity(chest);
    for (int i = 0; i < capacity; ++i)
        if (!isSlotEmpty(chest->slots[i]) && transferChestToPlayerEx(chest, i, 0)) moved = true;
    return moved;
}

// The mirror of takeAllFromChest, over the hotbar only: the backpack is left alone, and one moved
// stack is enough for true even if others stayed behind.
bool quickStashIntoChest(ChestRecord* chest) {
    if (!chest) return false;
    bool moved = false;
    for (int k = 0; k < HOTBAR_SLOTS; ++k)
        if (!isSlotEmpty(g_Hotbar[k]) && transferPlayerToChestEx(chest, &g_Hotbar[k], 0)) moved = true;
    return moved;
}

namespace {
// The panel is laid out at scale 1 in its own units and drawn through its space, so text
// and boxes grow together (and shrink when the window is too small to hold it).
PanelSpace currentSpace() {
    // The 4 extra units make room for the outline that renderChestUI draws 2 outside each edge of
    // the panel.
    ChestLayout unscaled = computeChestLayout(g_WindowWidth, g_WindowHeight, 1.0f);
    return fitPanelSpace(g_WindowWidth, g_WindowHeight, unscaled.pw + 4, unscaled.ph + 4);
}

// sp.W and sp.H are the window measured in panel units, so the layout, the drawing and the
// converted pointer share one system.
ChestLayout layoutIn(const PanelSpace& sp) {
    return computeChestLayout(sp.W, sp.H, 1.0f);
}

// The pointer comes in window pixels and is turned into panel units for the hit test. The close
// box is handled before the null check, so the panel can still be shut when there is no chest
// record; every other hit needs one.
void handleChestClick(int x, int y, bool right) {
    PanelSpace sp = currentSpace();
    ChestLayout l = layoutIn(sp);
    ChestRecord* chest = activeChest();
    ChestHit hit = chestHitTest(l, chest ? chestCapacity(chest) : CHEST_SLOTS, sp.toUnits(x), sp.toUnits(y));
    if (hit.kind == CHEST_HIT_CLOSE) {
        closeChestScreen();
        playSound(SOUND_CLICK);
        return;
    }
    if (!chest) return;
    int amount = right ? 1 : 0;
    switch (hit.kind) {
        case CHEST_HIT_TAKE_ALL:
            if (takeAllFromChest(chest)) playSound(SOUND_CLICK);
            break;
        case CHEST_HIT_QUICK_STASH:
            if (quickStashIntoChest(chest)) playSound(SOUND_CLICK);
            break;
        case CHEST_HIT_CHEST_SLOT: transferChestToPlayerEx(chest, hit.index, amount); break;
        case CHEST_HIT_HOTBAR: transferPlayerToChestEx(chest, &g_Hotbar[hit.index], amount); break;
        default: break;
    }
}
} // namespace

// Takes key presses, pointer moves, the wheel and both mouse buttons while the chest is open, so
// that they stop here instead of acting on the world behind it. Other messages, key releases among
// them, return false and go on through the window procedure.
bool handleChestScreenMsg(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (!isPanelOpen(PANEL_CHEST)) return false;
    switch (message) {
        case WM_KEYDOWN: {
            int key = int(wParam);
            bool first = (lParam & KEY_REPEAT_BIT) == 0;
            // A key held since before the chest opened sends repeats, which must not shut it at
            // once, so only a first press closes.
            if ((key == VK_ESCAPE || isActionKey(ACTION_INVENTORY, key)) && first) {
                closeChestScreen();
                playSound(SOUND_CLICK);
            }
            // '1' gives slot 0 and '9' gives slot 8; the outline in drawHotbarSlot follows with
            // the next frame.
            if (key >= '1' && key <= '9') {
                g_ActiveSlot = key - '1';
                g_HotbarInfoTimer = 3.0f;
                playSound(SOUND_CLICK);
            }
            return true;
        }
        case WM_MOUSEMOVE:
            g_MouseScreenX = mouseX(lParam);
            g_MouseScreenY = mouseY(lParam);
            return true;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            // Swallowed; the window procedure has already let go of the world's button
            // (trackHeldInput), so a press made before the chest opened ends here.
            return true;
        case WM_MOUSEWHEEL: return true;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            g_MouseScreenX = mouseX(lParam);
            g_MouseScreenY = mouseY(lParam);
            handleChestClick(g_MouseScreenX, g_MouseScreenY, message == WM_RBUTTONDOWN);
            return true;
        default: return false;
    }
}

//-----------------------------------------------------------------------------
// Drawing
//-----------------------------------------------------------------------------

namespace {
void text(float x, float y, const char* s, float r, float g, float b, int size, int bold) {
    drawTextUTF8Alpha(x, y, s, r, g, b, 1.0f, size, bold);
}

void drawButton(const PanelRect& b, const char* label, bool hovered) {
    if (hovered)
        drawPanelBox(b, 0.28f, 0.32f, 0.42f, 1.0f, 1.0f, 0.85f, 0.35f, 1.0f);
    else
        drawPanelBox(b, 0.18f, 0.22f, 0.3f, 1.0f, 0.4f, 0.48f, 0.6f, 1.0f);
    drawCentredLabel(b, b.y + 16, label, 0.9f, 0.9f, 0.95f, 17, 0); // shrinks to fit the button
}

void drawCount(float x, float y, const InventorySlot& s) {
    if (!slotShowsCount(s.id)) return;
    char count[16];
    std::snprintf(count, sizeof count, "%d", s.count);
    text(x, y, count, 1.0f, 1.0f, 1.0f, 17, 0);
}

// A null or empty slot keeps its box and hover outline and loses only the icon, count and bar, so
// the grid stays whole even without a chest record.
void drawChestSlot(const PanelRect& r, const InventorySlot* s, bool hovered) {
    drawPanelBox(r, 0.12f, 0.15f, 0.22f, 1.0f, 0.32f, 0.4f, 0.52f, 1.0f);
    if (hovered) drawPanelOutline({r.x - 1, r.y - 1, 58, 58}, 1.0f, 0.85f, 0.25f, 2.0f);
    if (!s || isSlotEmpty(*s)) return;
    drawInventoryItemIcon(r.x + 8, r.y + 6, 40, s->id);
    drawCount(r.x + 34, r.y + 52, *s);
    if (isDurableItem(s->id)) drawDurabilityBar(r.x + 6, r.y + 49, 44, 5, s->durability, s->maxDurability);
}

void drawHotbarSlot(const PanelRect& r, int k, bool hovered) {
    const InventorySlot& s = g_Hotbar[k];
    fillRect2D(r.x, r.y, r.w, r.h, 0.14f, 0.17f, 0.24f, 1.0f);
    // Selection wins over hover: its outline lies 2 outside the 52-wide box (52 + 4 = 56), and the
    // hover frame is drawn on the other slots only.
    if (k == g_ActiveSlot) {
        drawPanelOutline({r.x - 2, r.y - 2, 56, 56}, 1.0f, 0.85f, 0.2f, 2.0f);
    } else {
        drawPanelOutline(r, 0.3f, 0.38f, 0.48f, 1.0f);
        if (hovered) drawBorder2DAlpha(r.x - 1, r.y - 1, 54, 54, 0.4f, 0.85f, 1.0f, 1.0f, 1.5f);
    }
    char number[16];
    std::snprintf(number, sizeof number, "%d", k + 1);
    text(r.x + 4, r.y + 14, number, 0.65f, 0.65f, 0.65f, 17, 0);
    if (isSlotEmpty(s)) return;
    drawInventoryItemIcon(r.x + 8, r.y + 6, 36, s.id);
    drawCount(r.x + 30, r.y + 48, s);
    if (isDurableItem(s.id)) drawDurabilityBar(r.x + 6, r.y + 45, 40, 5, s.durability, s.maxDurability);
}

void drawItemTooltip(int W, int H, int mx, int my, const InventorySlot& s) {
    // Lines 19 and 18 apart: the 21-pixel title and two 17-pixel lines never touch.
    float x, y;
    // placeTooltip writes the box's corner into x and y; every position below is counted from that
    // corner.
    placeTooltip(mx, my, 280, 68, 16, 20, W, H, &x, &y);
    drawPanelBox({x, y, 280, 68}, 0.06f, 0.08f, 0.12f, 0.96f, 0.95f, 0.82f, 0.22f, 1.5f);
    beginFittingTextBox(x, y, 280, 68);
    char line[160];
    std::snprintf(line, sizeof line, "%s x%d", getItemLocalizedName(s.id), s.count);
    text(x + 10, y + 20, line, 1.0f, 0.9f, 0.3f, 21, 1);
    // At most one branch fills the middle line: block, else tool, else armour. For other items the
    // row at y + 39 stays blank. The block test also guards the index into g_BlockDefs.
    if (isBlockId(s.id)) {
        const BlockDef& b = g_BlockDefs[s.id];
        std::snprintf(line, sizeof line, "%s%.1f | %s", tr("Hardness: "), b.hardness,
                      b.solid ? tr("Solid Block") : tr("Decor"));
        text(x + 10, y + 39, line, 0.75f, 0.85f, 0.95f, 17, 0);
    } else if (const ToolDef* t = getToolDef(s.id)) {
        std::snprintf(line, sizeof line, "%s%.0f | %s%d/%d", tr("ATK: "), t->damage, tr("DUR: "),
                      s.durability, s.maxDurability);
        text(x + 10, y + 39, line, 0.85f, 0.9f, 0.95f, 17, 0);
    } else if (const ArmorDef* a = getArmorDef(s.id)) {
        std::snprintf(line, sizeof line, "%s+%.0f%% | %s%d/%d", tr("DEF: "), a->reduction * 100.0f,
                      tr("DUR: "), s.durability, s.maxDurability);
        text(x + 10, y + 39, line, 0.85f, 0.9f, 0.95f, 17, 0);
    }
    text(x + 10, y + 57, tr("Click to transfer between chest and hotbar"), 0.4f, 0.9f, 0.5f, 17, 0);
    endTextBox();
}
} // namespace

void renderChestUI() {
    if (!isPanelOpen(PANEL_CHEST)) return;
    PanelSpace sp = currentSpace();
    int W = sp.W, H = sp.H;
    ChestLayout l = layoutIn(sp);
    ChestRecord* chest = activeChest();
    // The block standing in the world decides the titles, and it stands in for the capacity when
    // there is no record: 10 slots for a wooden chest, CHEST_SLOTS otherwise. With a record, the
    // record's own capacity counts.
    bool wooden = getFrontBlock(g_ActiveChestX, g_ActiveChestY) == BLOCK_WOODEN_CHEST;
    int capacity = chest ? chestCapacity(chest) : (wooden ? 10 : CHEST_SLOTS);
    int mx = sp.toUnits(g_MouseScreenX), my = sp.toUnits(g_MouseScreenY);
    // The same hit test as for a click, so the highlighted box is the one a click would act on.
    ChestHit hover = chestHitTest(l, capacity, mx, my);

    beginPanelSpace(sp, 0.65f);
    beginTextBox(l.px, l.py, l.pw, l.ph); // every string of the panel stays inside it
    drawPanelBox({l.px, l.py, l.pw, l.ph}, 0.08f, 0.1f, 0.14f, 0.96f, 0.28f, 0.36f, 0.48f, 2.0f);
    drawPanelOutline({l.px - 2, l.py - 2, l.pw + 4, l.ph + 4}, 0.85f, 0.7f, 0.25f, 1.0f);
    PanelRect close = chestCloseRect(l);
    const float beforeClose = close.x - 8 - (l.px + 22); // the title lines end clear of the close box
    drawTextFitted(l.px + 22, l.py + 28,
                   wooden ? tr("Wooden Chest / 普通木箱") : tr("Storage Chest / 大藏宝箱"), 1.0f, 0.88f,
                   0.35f, 1.0f, 21, 1, beforeClose);
    drawTextFitted(l.px + 22, l.py + 46,
                   wooden ? tr("Handy Wooden Storage (10 Slots) | Click to stash/loot")
                          : tr("Secure Vault Storage (20 Slots) | Click to stash/loot"),
                   0.55f, 0.75f, 0.9f, 1.0f, 17, 0, beforeClose);
    if (hover.kind == CHEST_HIT_CLOSE)
        drawPanelBox(close, 0.9f, 0.2f, 0.2f, 1.0f, 1.0f, 0.8f, 0.8f, 1.0f);
    else
        drawPanelBox(close, 0.75f, 0.2f, 0.2f, 1.0f, 1.0f, 0.8f, 0.8f, 1.0f);
    text(close.x + 6, close.y + 16, "X", 1.0f, 1.0f, 1.0f, 21, 1);
    fillRect2D(l.px + 16, l.py + 54, l.pw - 32, 2, 0.25f, 0.32f, 0.42f, 0.8f);
    drawButton(chestTakeAllRect(l), tr("Take All"), hover.kind == CHEST_HIT_TAKE_ALL);
    drawButton(chestQuickStashRect(l), tr("Quick Stash"), hover.kind == CHEST_HIT_QUICK_STASH);
    drawTextFitted(l.px + 22, l.py + 76,
                   capacity == 10 ? tr("Chest Storage (10 Slots):") : tr("Chest Storage (20 Slots):"), 0.95f,
                   0.85f, 0.4f, 1.0f, 21, 1, chestTakeAllRect(l).x - 8 - (l.px + 22)); // before the buttons
    for (int i = 0; i < capacity; ++i)
        drawChestSlot(chestSlotRect(l, i), chest ? &chest->slots[i] : nullptr,
                      hover.kind == CHEST_HIT_CHEST_SLOT && hover.index == i);
    fillRect2D(l.px + 16, l.py + 356, l.pw - 32, 2, 0.25f, 0.32f, 0.42f, 0.8f);
    text(l.px + 22, l.py + 372, tr("Player Hotbar (Click to Deposit):"), 1.0f, 0.85f, 0.35f, 21, 1);
    for (int k = 0; k < HOTBAR_SLOTS; ++k)
        drawHotbarSlot(chestHotbarSlotRect(l, k), k, hover.kind == CHEST_HIT_HOTBAR && hover.index == k);
    drawTextFitted(l.px + 22, l.py + l.ph - 12,
                   withShownKeys(tr("[L-Click] Transfer All | [R-Click] Transfer 1 | [E / ESC] Close Chest")),
                   0.6f, 0.7f, 0.85f, 1.0f, 17, 0, l.pw - 44);

    // The panel's text box ends before the tooltip, which follows the pointer and may reach past
    // the panel's edge. The tooltip comes last so that it lies on top of the slots.
    endTextBox();
    const InventorySlot* tip = nullptr;
    // The hit test can name a chest slot even when there is no record, so chest is checked before
    // its slots are read.
    if (hover.kind == CHEST_HIT_CHEST_SLOT && chest) tip = &chest->slots[hover.index];
    if (hover.kind == CHEST_HIT_HOTBAR) tip = &g_Hotbar[hover.index];
    if (tip && !isSlotEmpty(*tip)) drawItemTooltip(W, H, mx, my, *tip);
    endPanelSpace();
    // A new achievement is not hidden behind the chest: drawn over it, in window pixels.
    beginUi2D(g_WindowWidth, g_WindowHeight);
    renderAchievementToast(g_WindowWidth);
    endUi2D();
}

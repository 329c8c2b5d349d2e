// hud.cpp — the heads-up display: the frame, its drawing order and every panel on it but the
// quest panel, the item information panel, the achievement toast and the help manual, which
// come with their screens.
#include "ui/hud/hud.h"
#include "ui/hud/minimap.h"
#include "persistence/settings.h"
#include "locale/names.h"
#include "locale/event_text.h"

#include "core/app_state.h"
#include "core/key_bindings.h"
#include "environment/clock_weather.h"
#include "graphics/atlas.h"
#include "graphics/camera.h"
#include "graphics/icons.h"
#include "progress/achievements.h"
#include "ui/widgets/achievement_toast.h"
#include "items/inventory.h"
#include "items/items.h"
#include "world/effects.h"
#include "player/health.h"
#include "combat/interaction.h"
#include "player/physics.h"
#include "player/player.h"
#include "ui/hud/chat.h"
#include "ui/hud/help_manual.h"
#include "ui/panels/panels.h"
#include "ui/hud/item_info.h"
#include "ui/hud/sound_captions.h"
#include "locale/language.h"
#include "ui/widgets/notification.h"
#include "text/text.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/widgets.h"
#include "world/blocks.h"
#include "world/worldgen.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

struct Rgba {
    float r, g, b, a;
};

void panel(float x, float y, float w, float h, Rgba fill, Rgba line, float lineWidth) {
    fillRect2D(x, y, w, h, fill.r, fill.g, fill.b, fill.a);
    drawBorder2DAlpha(x, y, w, h, line.r, line.g, line.b, line.a, lineWidth);
}

// A panel whose lines belong inside it (the layout checks hold them to it): the texts drawn
// until endTextBox.
void textPanel(float x, float y, float w, float h, Rgba fill, Rgba line, float lineWidth) {
    panel(x, y, w, h, fill, line, lineWidth);
    beginTextBox(x, y, w, h);
}

void text(float x, float y, const char* s, Rgba c, int size, int bold) {
    drawTextUTF8Alpha(x, y, s, c.r, c.g, c.b, c.a, size, bold);
}

// Text centred on x by its measured width.
void centredText(float x, float y, const char* s, Rgba c, int size, int bold) {
    text(x - measureTextWidth(s, size, bold) / 2.0f, y, s, c, size, bold);
}

const Rgba PANEL_FILL = {0.08f, 0.1f, 0.14f, 0.88f};
const Rgba WHITE = {1, 1, 1, 1};

void renderLocationPanel(float s) {
    textPanel(15 * s, 15 * s, 320 * s, 132 * s, PANEL_FILL, {0.35f, 0.45f, 0.58f, 1}, 1.5f);
    float x = 25 * s;
    int column = int(std::floor(g_Player.x)), width = g_CurWorldWidth;
    int biome = column < width * 31 / 100 ? 0 : column < width * 70 / 100 ? 1 : 2;
    text(x, 35 * s, tr(g_BiomeNames_EN[biome]), {1.0f, 0.95f, 0.7f, 1}, 21, 1);
    char line[128];
    std::snprintf(line, sizeof line, "Pos: X: %.1f, Y: %.1f", g_Player.x, g_Player.y);
    text(x, 57 * s, line, {0.8f, 0.9f, 1.0f, 1}, 17, 0);
    std::snprintf(line, sizeof line, "%s: %s", tr("Zone"), getDepthZoneName(depthZoneOf(g_Player.y)));
    text(x, 79 * s, line, {0.7f, 0.8f, 0.85f, 1}, 17, 0);
    if (g_CurrentMode == 1) {
        std::snprintf(line, sizeof line, "%s: %s", tr("Mode"), tr("Creative"));
        text(x, 101 * s, line, {0.35f, 0.9f, 1.0f, 1}, 21, 1);
    } else {
        std::snprintf(line, sizeof line, "%s: %s", tr("Mode"), tr("Survival"));
        text(x, 101 * s, line, {0.4f, 0.95f, 0.5f, 1}, 17, 0);
    }
    substituteShownKeys(tr("[ESC] Menu | [H] Help"), line, sizeof line);
    text(x, 123 * s, line, {0.7f, 0.8f, 0.9f, 1}, 17, 0);
    endTextBox();
}

// Whether the target panel has a block to name.
bool targetPanelShown() {
    if (!g_TargetValid) return false;
    int id = getFrontBlock(g_TargetX, g_TargetY);
    return id != BLOCK_AIR && id < BLOCK_COUNT; // nothing outside the catalogue is named
}

// The panel's top is `top` (H - 170s unless the item panel sits under it).
void renderTargetPanel(float s, float W, float top) {
    if (!targetPanelShown()) return;
    int id = getFrontBlock(g_TargetX, g_TargetY);
    const BlockDef& def = g_BlockDefs[id];
    const char* title = tr(def.nameEn);
    char info[192];
    // "Drop" names the item mining really gives, in the language shown (the catalogue's
    // Chinese drop label called grass "泥土" in the English line).
    std::snprintf(info, sizeof info, "%s: %.1f  %s: %s  [%s: %s]", tr("Hardness"), def.hardness, tr("Drop"),
                  getItemLocalizedName(blockDropItem(id)), tr("In Reach"), tr("YES"));
    float widest = std::fmax(measureTextWidth(title, 21, 1), measureTextWidth(info, 17, 0));
    float w = std::fmax(widest + 30 * s, 320 * s);
    float left = W / 2 - w / 2;
    textPanel(left, top, w, 64 * s, {0.06f, 0.08f, 0.12f, 0.88f}, {0.25f, 0.75f, 0.95f, 1}, 1.5f);
    text(left + 14 * s, top + 24 * s, title, WHITE, 21, 1);
    text(left + 14 * s, top + 46 * s, info, {0.3f, 0.95f, 0.4f, 1}, 17, 0);
    endTextBox();
}

bool isWornOrWielded(int id) {
    return (id >= ITEM_WOOD_PICKAXE && id <= ITEM_DIAMOND_SHOVEL) ||
           (id >= ITEM_WOOD_HELMET && id <= ITEM_DIAMOND_BOOTS) ||
           (id >= ITEM_GOLD_PICKAXE && id <= ITEM_GOLD_BOOTS);
}

void renderDurabilityBar(float iconX, float boxY, float s, const InventorySlot& slot) {
    if (!(slot.durability > 0 && slot.durability < slot.maxDurability)) return;
    float ratio = float(slot.durability) / float(slot.maxDurability);
    fillRect2D(iconX, boxY + 45 * s, 40 * s, 4 * s, 0, 0, 0, 0.8f);
    Rgba c = ratio > 0.5f   ? Rgba{0.2f, 0.9f, 0.2f, 1}
             : ratio > 0.2f ? Rgba{0.95f, 0.85f, 0.15f, 1}
                            : Rgba{0.95f, 0.2f, 0.2f, 1};
    fillRect2D(iconX, boxY + 46 * s, 40 * s * ratio, 2 * s, c.r, c.g, c.b, c.a);
}

// A block in the hotbar: its front tile as a white square with a black outline.
void renderHotbarBlock(float x, float y, float size, int id) {
    int tile = getBlockTile(id);
    if (tile < 0 || !g_AtlasTex) {
        drawInventoryItemIcon(x - size * 0.08f / 0.84f, y - size * 0.08f / 0.84f, size / 0.84f, id);
    } else {
        AtlasUV uv = getTileUV(tile);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, g_AtlasTex);
        glColor4f(1, 1, 1, 1);
        glBegin(GL_QUADS);
        glTexCoord2f(uv.u0, uv.v1);
        glVertex2f(x, y);
        glTexCoord2f(uv.u1, uv.v1);
        glVertex2f(x + size, y);
        glTexCoord2f(uv.u1, uv.v0);
        glVertex2f(x + size, y + size);
        glTexCoord2f(uv.u0, uv.v0);
        glVertex2f(x, y + size);
        glEnd();
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_TEXTURE_2D);
    }
    drawBorder2DAlpha(x, y, size, size, 0, 0, 0, 1, 1.0f);
}

void renderHotbar(float s, float W, float H) {
    panel(W / 2 - 268 * s, H - 72 * s, 536 * s, 62 * s, {0.08f, 0.1f, 0.14f, 0.92f}, {0.3f, 0.38f, 0.48f, 1},
          1.5f);
    char number[16];
    for (int i = 0; i < HOTBAR_SLOTS; ++i) {
        float bx = W / 2 - 258 * s + 58 * s * float(i), by = H - 68 * s, box = 52 * s;
        fillRect2D(bx, by, box, box, 0.15f, 0.18f, 0.24f, 0.95f);
        if (i == g_ActiveSlot)
            drawBorder2DAlpha(bx - 2 * s, by - 2 * s, 56 * s, 56 * s, 1.0f, 0.85f, 0.2f, 1, 3.0f);
        else
            drawBorder2DAlpha(bx, by, box, box, 0.35f, 0.42f, 0.52f, 1, 1.0f);
        const InventorySlot& slot = g_Hotbar[i];
        if (slot.id != 0 && slot.count > 0) {
            bool showCount = true;
            if (slot.id < ITEM_WOOD_PICKAXE) {
                renderHotbarBlock(bx + 8 * s, by + 8 * s, 36 * s, slot.id);
            } else {
                drawInventoryItemIcon(bx + 6 * s, by + 6 * s, 40 * s, slot.id);
                glDisable(GL_TEXTURE_2D);
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                showCount = !isWornOrWielded(slot.id);
                renderDurabilityBar(bx + 6 * s, by, s, slot);
            }
            if (showCount) {
                // Right-aligned inside the frame, so "999" ends before its edge.
                std::snprintf(number, sizeof number, "%d", slot.count);
                float right = bx + box - 3 * s, w = measureTextWidth(number, 17, 0);
                beginTextBox(bx, by, box, box);
                text(std::min(bx + 30 * s, right - w), by + 46 * s, number, WHITE, 17, 0);
                endTextBox();
            }
        }
        std::snprintf(number, sizeof number, "%d", i + 1);
        beginTextBox(bx, by, box, box);
        text(bx + 4 * s, by + 14 * s, number, {0.7f, 0.7f, 0.7f, 1}, 17, 0);
        endTextBox();
    }
}

float clamp01(float v) {
    return v < 0 ? 0 : v > 1 ? 1 : v;
}

void renderSurvivalBars(float s) {
    const Rgba fill = {0.08f, 0.1f, 0.14f, 0.9f};
    char line[96];
    float healthRatio = g_Player.maxHealth > 0 ? clamp01(g_Player.health / g_Player.maxHealth) : 0.0f;
    panel(15 * s, 154 * s, 320 * s, 28 * s, fill, {0.35f, 0.45f, 0.58f, 1}, 1.5f);
    fillRect2D(17 * s, 156 * s, 316 * s * healthRatio, 24 * s, 0.88f, 0.18f, 0.22f, 0.95f);
    std::snprintf(line, sizeof line, "\xE2\x9D\xA4\xEF\xB8\x8F %s: %d / %d", tr("HP"),
                  int(std::ceil(g_Player.health)), int(g_Player.maxHealth));
    beginTextBox(15 * s, 154 * s, 320 * s, 28 * s);
    text(25 * s, 173 * s, line, WHITE, 21, 1);
    endTextBox();

    float hunger = g_PlayerHunger;
    panel(15 * s, 188 * s, 320 * s, 28 * s, fill, {0.85f, 0.65f, 0.22f, 1}, 1.5f);
    Rgba bar = {0.92f, 0.6f, 0.18f, 0.95f};
    if (hunger <= 4) {
        float t = 0.5f + 0.5f * std::sin(720.0f * 8.0f * g_WorldTime);
        bar = {0.95f + 0.05f * t, 0.25f + 0.35f * t, 0.1f + 0.08f * t, 0.95f};
    }
    fillRect2D(17 * s, 190 * s, 316 * s * clamp01(hunger / 20.0f), 24 * s, bar.r, bar.g, bar.b, bar.a);
    int shown = int(std::ceil(hunger));
    shown = shown < 0 ? 0 : shown > 20 ? 20 : shown;
    std::snprintf(line, sizeof line, "\xF0\x9F\x8D\x97 %s: %d / 20", tr("Hunger"), shown);
    beginTextBox(15 * s, 188 * s, 320 * s, 28 * s);
    text(25 * s, 207 * s, line, {1.0f, 0.95f, 0.85f, 1}, 21, 1);
    endTextBox();
}

void renderClock(float s) {
    float f = g_WorldTime - std::floor(g_WorldTime);
    if (f < 0) f += 1;
    int hour = int(24.0f * f) % 24;
    int minute = int(std::fmod(1440.0f * f, 60.0f));
    bool day = hour >= 6 && hour <= 17;
    char line[48];
    std::snprintf(line, sizeof line, "%s %02d:%02d", day ? "\xE2\x98\x80\xEF\xB8\x8F" : "\xF0\x9F\x8C\x99",
                  hour, minute);
    float y = (g_CurrentMode == 1 ? 154 : 222) * s;
    textPanel(15 * s, y, 126 * s, 30 * s, PANEL_FILL, {0.95f, 0.8f, 0.22f, 1}, 1.5f);
    text(29 * s, y + 20 * s, line, day ? Rgba{1.0f, 0.92f, 0.35f, 1} : Rgba{0.82f, 0.88f, 1.0f, 1}, 21, 1);
    endTextBox();
}

void renderBowCharge(float W, float H) {
    float c = g_Player.bowCharge;
    if (c <= 0) return;
    fillRect2D(W / 2 - 44, H / 2 + 34, 88, 12, 0.08f, 0.1f, 0.14f, 0.88f);
    if (c >= 1.0f)
        fillRect2D(W / 2 - 42, H / 2 + 36, 84 * c, 8, 1.0f, 0.92f, 0.25f, 0.95f);
    else
        fillRect2D(W / 2 - 42, H / 2 + 36, 84 * c, 8, c, 0.4f + 0.5f * c, 0.1f, 0.95f);
    drawBorder2DAlpha(W / 2 - 42, H / 2 + 36, 84, 8, 0.95f, 0.85f, 0.3f, 1, 1.5f);
}

// The veil over the whole window; the lines below the title and the button grow with the
// UI scale, as their letters do.
void renderDeathScreen(float W, float H, float s) {
    fillRect2D(0, 0, W, H, 0.38f, 0.02f, 0.02f, 0.75f);
    beginTextBox(0, 0, W, H); // the veil is the death screen's panel
    const char* title = tr("YOU DIED!");
    float titleX = W / 2 - measureTextWidth(title, 28, 1) / 2, top = 0.3f * H;
    text(titleX + 3 * s, top + 3 * s, title, {0.4f, 0.01f, 0.01f, 1}, 28, 1);
    text(titleX, top, title, {1.0f, 0.18f, 0.18f, 1}, 28, 1);
    char line[192];
    std::snprintf(line, sizeof line, "%s: %s", tr("Cause"), getDeathCauseText(g_PlayerDeathCause));
    centredText(W / 2, top + 68 * s, line, {1.0f, 0.88f, 0.35f, 1}, 21, 1);
    int seconds = int(g_SurvivalTime);
    std::snprintf(line, sizeof line, "%s: %02d:%02d    %s: %d", tr("Survival Time"), seconds / 60,
                  seconds % 60, tr("Score"), int(10.0f * g_SurvivalTime));
    centredText(W / 2, top + 104 * s, line, {0.8f, 0.9f, 1.0f, 1}, 17, 0);
    RespawnButtonRect b = respawnButtonRect(W, H, s);
    textPanel(b.x, b.y, b.w, b.h, {0.2f, 0.06f, 0.06f, 0.92f}, {0.85f, 0.3f, 0.25f, 1}, 2.0f);
    centredText(W / 2, top + 182 * s, tr("Respawn (Press R)"), {0.95f, 0.9f, 0.4f, 1}, 21, 1);
    endTextBox();
    endTextBox();
}

// The bar's outer box has its top at `barTop`: 204 x 18 at scale 1, growing with its text.
void renderMiningBar(float s, float W, float barTop) {
    float p = g_MiningProgress;
    if (p <= 0) return;
    fillRect2D(W / 2 - 102 * s, barTop, 204 * s, 18 * s, 0.1f, 0.1f, 0.1f, 0.85f);
    fillRect2D(W / 2 - 100 * s, barTop + 2 * s, 200 * s * p, 14 * s, 1.0f, 0.65f, 0.15f, 1);
    drawBorder2DAlpha(W / 2 - 100 * s, barTop + 2 * s, 200 * s, 14 * s, 1, 1, 1, 1, 1.0f);
    // Dark letters inside a light rim: readable over the orange fill and the dark rest alike.
    float x = W / 2 - 40 * s, y = barTop + 14 * s; // the letters and their rim inside the bar
    const char* label = tr("MINING...");
    beginTextBox(W / 2 - 102 * s, barTop, 204 * s, 18 * s);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy) text(x + float(dx), y + float(dy), label, {0.95f, 0.92f, 0.85f, 0.9f}, 17, 0);
    text(x, y, label, {0.1f, 0.1f, 0.1f, 1}, 17, 0);
    endTextBox();
}

void renderFloatingTexts(int W, int H) {
    beginTextBox(0, 0, float(W), float(H)); // they float over the world, anywhere in view
    for (const FloatingText& t : g_FloatingTexts) {
        if (!t.active) continue;
        float sx, sy;
        worldToHudPoint(t.x, t.y, W, H, &sx, &sy);
        char says[FLOATING_TEXT_BYTES];
        formFloatingText(t.says, says, sizeof says);
        text(sx, sy, says, {t.r, t.g, t.b, 1}, 21, 1);
    }
    endTextBox();
}

// The banner keeps between the left column and the top-right column (the chat and, in
// survival, the quest panel), or below them where they leave too little room.
void keepBannerOffTopRightColumn(int windowW, int windowH, float s) {
    // And off the left column (the location panel, the survival bars, the clock) and the hotbar.
    const float columnBottom = (g_CurrentMode == 1 ? 154 : 222) * s + 30 * s;
    keepBannerClearOf(15 * s, 15 * s, 320 * s, columnBottom - 15 * s, columnBottom - 15 * s);
    const float W = float(windowW), H = float(windowH);
    keepBannerClearOf(W / 2 - 268 * s, H - 72 * s, 536 * s, 62 * s, 0);
    ChatRect chat = chatPanelRect(windowW, windowH, isChatShownUnfolded());
    keepBannerClearOf(chat.x, chat.y, chat.w, chat.h, chat.h);
    if (g_CurrentMode == 0 && !isChatShownUnfolded())
        keepBannerClearOf(float(windowW) - 375 * s, questPanelTop(windowW, windowH, s), 360 * s, 112 * s,
                          112 * s);
}

// The toast keeps clear of the top-right column: the chat (folded, or open while typing)
// and, in survival, the quest panel under it.
void renderToastBesideTopRightColumn(int windowW, int windowH, float s) {
    bool unfolded = isChatShownUnfolded();
    ChatRect chat = chatPanelRect(windowW, windowH, unfolded);
    float left = chat.x, bottom = chat.y + chat.h;
    if (g_CurrentMode == 0 && !unfolded) {
        left = std::min(left, float(windowW) - 375 * s);
        bottom = questPanelTop(windowW, windowH, s) + 112 * s;
    }
    renderAchievementToastBeside(windowW, left, bottom);
}

} // namespace

// The panels over the hotbar, bottom up: the item panel, the target panel above it when
// both are shown (each 64s high, 8s apart), and the mining bar above whichever is topmost,
// so none covers another's lines.
BottomStack stackBottomPanels(float s, float H, bool itemShown, bool targetShown) {
    const float itemTop = H - 142 * s, gap = 8 * s;
    BottomStack b;
    b.targetTop = itemShown ? std::min(H - 170 * s, itemTop - gap - 64 * s) : H - 170 * s;
    float topmost = targetShown ? b.targetTop : itemShown ? itemTop : H - 68 * s - 39 * s;
    b.miningBarTop = std::min(H - 68 * s - 57 * s, topmost - gap - 18 * s);
    return b;
}

void worldToHudPoint(float wx, float wy, int windowW, int windowH, float* sx, float* sy) {
    // The view's half-height in world units at this zoom preset.
    float k = 16.0f * 0.52056706f * viewZoomFactor(g_ViewZoomPreset);
    float W = float(windowW), H = float(windowH);
    *sx = ((wx - g_CamX) / ((W / H) * k) * 0.5f + 0.5f) * W;
    *sy = H * (1.0f - ((wy - g_CamY) / k * 0.5f + 0.5f));
}

RespawnButtonRect respawnButtonRect(float W, float H, float s) {
    return RespawnButtonRect{W / 2 - 170 * s, 0.3f * H + 148 * s, 340 * s, 54 * s};
}

uint8_t g_HudHidden;

bool isHudShown() {
    return !g_HudHidden || g_Player.isDead;
}

void renderHUD() {
    int windowW = g_WindowWidth, windowH = g_WindowHeight;
    float W = float(windowW), H = float(windowH);
    float s = computeUiScale(windowW, windowH, g_UIScaleLevel);
    beginUi2D(windowW, windowH);
    renderLocationPanel(s);
    // Dead, the quest, the target and the item under the veil would only show through the
    // death screen's lines.
    const bool dead = g_Player.isDead != 0;
    if (!dead) renderQuestPanel(windowW, windowH, s);
    BottomStack stack = stackBottomPanels(s, H, g_HotbarInfoTimer > 0.0f, targetPanelShown());
    if (!dead) {
        renderTargetPanel(s, W, stack.targetTop);
        renderItemInfoPanel(windowW, windowH, s, g_HotbarInfoTimer);
    }
    renderHotbar(s, W, H);
    if (g_CurrentMode != 1) renderSurvivalBars(s);
    renderClock(s);
    if (g_MinimapShown) renderMinimap(s);
    renderBowCharge(W, H);
    if (dead)
        renderDeathScreen(W, H, s);
    else
        renderMiningBar(s, W, stack.miningBarTop);
    // Under an open panel the banner is drawn after the panel, over its veil (frame.cpp).
    if (!(isInventoryPanelOpen() && g_CurrentState == STATE_PLAYING)) {
        if (dead) { // from the title's top to the button's bottom
            const float top = 0.3f * H - 40 * s, h = 250 * s;
            keepBannerClearOf(0, top, W, h, h);
        }
        keepBannerOffTopRightColumn(windowW, windowH, s);
        renderNotificationBanner();
    }
    if (!dead) renderFloatingTexts(windowW, windowH); // the last hit's number sat on the button
    renderSoundCaptions(windowW, windowH, s);
    renderToastBesideTopRightColumn(windowW, windowH, s);
    endUi2D();
}

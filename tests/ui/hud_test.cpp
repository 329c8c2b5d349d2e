// The HUD read back as pixels at 1280 x 720 and 1920 x 1080, and its composed strings as
// they reach the text cache.
#include "core/events.h"
#include "state/records.h"
#include "ui_window.h"

#include "core/app_state.h"
#include "app/input_rules.h"
#include "environment/clock_weather.h"
#include "graphics/camera.h"
#include "items/inventory.h"
#include "locale/catalogue.h"
#include "world/effects.h"
#include "player/health.h"
#include "combat/interaction.h"
#include "player/physics.h"
#include "player/player.h"
#include "ui/hud/hud.h"
#include "core/language.h"
#include "ui/widgets/notification.h"
#include "text/text.h"
#include "world/blocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

struct Rgba {
    float r, g, b, a;
};

// The colour after drawing each layer in order over black.
Rgb layered(std::initializer_list<Rgba> layers) {
    float r = 0, g = 0, b = 0;
    for (const Rgba& l : layers) {
        r = l.r * l.a + r * (1 - l.a);
        g = l.g * l.a + g * (1 - l.a);
        b = l.b * l.a + b * (1 - l.a);
    }
    return {int(std::lround(r * 255)), int(std::lround(g * 255)), int(std::lround(b * 255))};
}

const Rgba HOTBAR_FRAME = {0.08f, 0.1f, 0.14f, 0.92f};
const Rgba SLOT_FILL = {0.15f, 0.18f, 0.24f, 0.95f};
const Rgba BAR_PANEL = {0.08f, 0.1f, 0.14f, 0.9f};
const Rgba HEALTH_RED = {0.88f, 0.18f, 0.22f, 0.95f};
const Rgba DEATH_VEIL = {0.38f, 0.02f, 0.02f, 0.75f};

bool cached(const std::string& text) {
    for (const FontCacheEntry& e : g_FontCache)
        if (e.inUse && text == e.text) return true;
    return false;
}

// A living survival player in an empty world, nothing targeted, an empty hotbar.
class Hud : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(uiTestWindowReady());
        resetWorldRecord(); // nothing of an earlier test's world lives on
        resetSessionRecord();
        resetEvents();
        g_Player.x = 256.5f;
        g_Player.y = 80.0f;
        g_Player.health = g_Player.maxHealth = 100.0f;
        g_CurrentLanguage = 1;
        g_UIScaleLevel = 0;
        g_NotificationTimer = 0;
        frame(1280, 720);
    }
    void TearDown() override { g_CurrentLanguage = 0; }
    void frame(int w, int h) {
        beginUiTestFrame(w, h);
        flushFontCache();
        W = w;
        H = h;
        s = computeUiScale(w, h, 0);
    }
    void draw() {
        glClear(GL_COLOR_BUFFER_BIT);
        renderHUD();
    }
    int W = 1280, H = 720;
    float s = 1;
};

int px(float v) {
    return int(std::floor(v));
}

// A thin line on the edge x lights column x or x - 1, whichever the rasteriser picks.
bool edgeAt(float x, int y, Rgb c, int tolerance = 6) {
    return nearColour(readPixel(px(x), y), c, tolerance) || nearColour(readPixel(px(x) - 1, y), c, tolerance);
}

} // namespace

TEST_F(Hud, HotbarSlotsSitWhereTheLayoutPutsThem) {
    struct Case {
        int w, h;
        float firstX, firstY, box;
    } cases[] = {{1280, 720, 382, 652, 52}, {1920, 1080, 573, 978, 78}};
    for (const Case& c : cases) {
        frame(c.w, c.h);
        ASSERT_FLOAT_EQ(W / 2 - 258 * s, c.firstX);
        ASSERT_FLOAT_EQ(H - 68 * s, c.firstY);
        draw();
        Rgb slot = layered({HOTBAR_FRAME, SLOT_FILL});
        Rgb active = layered({{1.0f, 0.85f, 0.2f, 1}});
        Rgb frameEdge = layered({{0.3f, 0.38f, 0.48f, 1}});
        Rgb slotEdge = layered({{0.35f, 0.42f, 0.52f, 1}});
        int mid = px(c.firstY + c.box / 2);
        // Inside the first and last boxes: the slot fill over the frame.
        EXPECT_TRUE(nearColour(readPixel(px(c.firstX + c.box * 0.8f), mid), slot)) << c.w;
        float last = c.firstX + 58 * s * 8;
        EXPECT_TRUE(nearColour(readPixel(px(last + c.box * 0.8f), mid), slot)) << c.w;
        // The active slot's gold frame 2s outside its box, the next slot's thin edge on it.
        EXPECT_TRUE(nearColour(readPixel(px(c.firstX - 2 * s), mid), active, 4))
            << c.w << readPixel(px(c.firstX - 2 * s), mid);
        EXPECT_TRUE(edgeAt(c.firstX + 58 * s, mid, slotEdge)) << c.w;
        // The frame panel spans W/2 - 268s .. W/2 + 268s: between slot and frame edge only
        // the frame fill, and the frame's outline at its left end.
        EXPECT_TRUE(nearColour(readPixel(px(W / 2 - 268 * s + 4), mid), layered({HOTBAR_FRAME}))) << c.w;
        EXPECT_TRUE(edgeAt(W / 2 - 268 * s, mid, frameEdge)) << c.w;
        EXPECT_TRUE(nearColour(readPixel(px(W / 2 - 268 * s) - 3, mid), {0, 0, 0})) << c.w;
    }
}

TEST_F(Hud, HealthBarIsRedToItsShareOfTheWidth) {
    struct Case {
        int w, h;
        float health;
    } cases[] = {{1280, 720, 100}, {1280, 720, 50}, {1920, 1080, 100}, {1920, 1080, 50}};
    for (const Case& c : cases) {
        frame(c.w, c.h);
        g_Player.health = c.health;
        draw();
        Rgb red = layered({BAR_PANEL, HEALTH_RED}), empty = layered({BAR_PANEL});
        int y = px(178.5f * s); // below the text's baseline, inside the bar
        float fill = 17 * s + 316 * s * c.health / 100.0f;
        Rgb inside = readPixel(px(17 * s + 316 * s * 0.4f), y),
            beyond = readPixel(px(17 * s + 316 * s * 0.8f), y);
        EXPECT_TRUE(nearColour(inside, red, 4)) << c.w << " " << c.health << " " << inside;
        EXPECT_TRUE(nearColour(beyond, fill > 17 * s + 316 * s * 0.8f ? red : empty, 4))
            << c.w << " " << c.health << " " << beyond;
    }
}

TEST_F(Hud, CreativeModeHasNoSurvivalBarsAndRaisesTheClock) {
    g_CurrentMode = 1;
    draw();
    EXPECT_TRUE(nearColour(readPixel(250, 178), {0, 0, 0})) << "no health bar";
    EXPECT_TRUE(nearColour(readPixel(250, 200), {0, 0, 0})) << "no hunger bar";
    // The clock panel's gold outline now starts at y = 154.
    EXPECT_TRUE(nearColour(readPixel(80, 154), layered({{0.95f, 0.8f, 0.22f, 1}}), 6)) << readPixel(80, 154);
    EXPECT_TRUE(cached("Mode: Creative"));
}

TEST_F(Hud, DeathScreenButtonIsWhereTheRespawnClickIsTested) {
    struct Case {
        int w, h;
    } cases[] = {{1280, 720}, {1920, 1080}};
    for (const Case& c : cases) {
        frame(c.w, c.h);
        g_Player.isDead = 1;
        g_MiningProgress = 0.5f; // left over from before death: never shown while dead
        draw();
        float us = computeUiScale(c.w, c.h, 0);
        RespawnButtonRect b = respawnButtonRect(W, H, us);
        float left = b.x, top = b.y, bw = b.w, bh = b.h;
        EXPECT_FLOAT_EQ(bw, 340 * us) << c.w;
        int mid = px(top + bh / 2);
        Rgb edge = layered({{0.85f, 0.3f, 0.25f, 1}});
        Rgb veil = layered({DEATH_VEIL});
        Rgb fill = layered({DEATH_VEIL, {0.2f, 0.06f, 0.06f, 0.92f}});
        // Columns across the middle row: veil, outline, fill, ..., outline, veil.
        int firstEdge = -1, lastEdge = -1;
        for (int x = px(left) - 6; x <= px(left + bw) + 6; ++x) {
            if (!nearColour(readPixel(x, mid), edge, 4)) continue;
            if (firstEdge < 0) firstEdge = x;
            lastEdge = x;
        }
        EXPECT_GE(firstEdge, px(left) - 1) << c.w;
        EXPECT_LE(firstEdge, px(left)) << c.w;
        EXPECT_GE(lastEdge, px(left + bw) - 1) << c.w;
        EXPECT_LE(lastEdge, px(left + bw)) << c.w;
        EXPECT_TRUE(nearColour(readPixel(px(left) - 4, mid), veil)) << c.w;
        EXPECT_TRUE(nearColour(readPixel(px(left) + 5, px(top) + 5), fill)) << c.w;
        // The top and bottom edges at 0.3H + 148s and + 202s.
        EXPECT_TRUE(nearColour(readPixel(px(left + 20), px(top)), edge, 4) ||
                    nearColour(readPixel(px(left + 20), px(top) - 1), edge, 4))
            << c.w;
        EXPECT_TRUE(nearColour(readPixel(px(left + 20), px(top + bh)), edge, 4) ||
                    nearColour(readPixel(px(left + 20), px(top + bh) - 1), edge, 4))
            << c.w;
        EXPECT_TRUE(nearColour(readPixel(px(left + 20), px(top + bh) + 3), veil)) << c.w;
        // The click rule agrees with the drawing: fill pixels click, veil pixels do not.
        EXPECT_TRUE(isInsideRespawnButton(W, H, 0, px(left) + 5, px(top) + 5)) << c.w;
        EXPECT_TRUE(isInsideRespawnButton(W, H, 0, px(left + bw) - 5, px(top + bh) - 5)) << c.w;
        EXPECT_FALSE(isInsideRespawnButton(W, H, 0, px(left) - 4, mid)) << c.w;
        EXPECT_FALSE(isInsideRespawnButton(W, H, 0, px(left + 20), px(top + bh) + 3)) << c.w;
        EXPECT_TRUE(cached("Respawn (Press R)"));
        EXPECT_FALSE(cached("MINING...")) << "no mining bar while dead";
        g_Player.isDead = 0;
    }
}

// The world's floating numbers float over play, not over the death screen: the fatal hit's
// "-10" rose at the player's place, on the respawn button.
TEST_F(Hud, DeathScreenHidesTheFloatingNumbers) {
    for (bool dead : {false, true}) {
        frame(1280, 720);
        spawnFloatingText(FloatingWords{FLOAT_DAMAGE, 10, 0}, g_Player.x, g_Player.y, 1, 0.3f, 0.3f);
        g_Player.isDead = dead ? 1 : 0;
        draw();
        EXPECT_EQ(cached("-10"), !dead) << (dead ? "dead" : "alive");
        for (FloatingText& t : g_FloatingTexts) t.active = 0;
    }
    g_Player.isDead = 0;
}

TEST_F(Hud, DurabilityBarColourFollowsTheRemainingShare) {
    struct Case {
        int durability;
        Rgb colour;
        bool shown;
    } cases[] = {
        {31, layered({{0.2f, 0.9f, 0.2f, 1}}), true},
        {30, layered({{0.95f, 0.85f, 0.15f, 1}}), true},
        {12, layered({{0.95f, 0.2f, 0.2f, 1}}), true},
        {60, {}, false},
    };
    for (const Case& c : cases) {
        g_Hotbar[0] = {ITEM_IRON_PICKAXE, 1, c.durability, 60};
        draw();
        Rgb bar = readPixel(382 + 6 + 2, 652 + 46);
        if (c.shown)
            EXPECT_TRUE(nearColour(bar, c.colour, 4)) << c.durability << " " << bar;
        else
            EXPECT_TRUE(nearColour(bar, layered({HOTBAR_FRAME, SLOT_FILL}))) << c.durability << " " << bar;
    }
}

TEST_F(Hud, ComposedLinesRoundAndClampTheirValues) {
    struct Case {
        float health, hunger;
        const char* hp;
        const char* food;
    } cases[] = {
        {0.4f, 12.3f, "\xE2\x9D\xA4\xEF\xB8\x8F HP: 1 / 100", "\xF0\x9F\x8D\x97 Hunger: 13 / 20"},
        {100, 25, "\xE2\x9D\xA4\xEF\xB8\x8F HP: 100 / 100", "\xF0\x9F\x8D\x97 Hunger: 20 / 20"},
        {-3, -1, "\xE2\x9D\xA4\xEF\xB8\x8F HP: -3 / 100", "\xF0\x9F\x8D\x97 Hunger: 0 / 20"},
    };
    for (const Case& c : cases) {
        flushFontCache();
        g_Player.health = c.health;
        g_PlayerHunger = c.hunger;
        draw();
        EXPECT_TRUE(cached(c.hp)) << c.hp;
        EXPECT_TRUE(cached(c.food)) << c.food;
    }
    // A hunger above 20 still fills the bar only to its end.
    g_PlayerHunger = 25;
    draw();
    EXPECT_TRUE(
        nearColour(readPixel(px(17 + 316 - 3), 212), layered({BAR_PANEL, {0.92f, 0.6f, 0.18f, 0.95f}}), 4));
}

TEST_F(Hud, ClockAndLocationLinesInBothLanguages) {
    struct Case {
        int language;
        float time, y;
        const char* clock;
        const char* zone;
    } cases[] = {
        {1, 0.25f, 80, "\xE2\x98\x80\xEF\xB8\x8F 06:00", "Zone: Surface"},
        {1, 0.0f, 30, "\xF0\x9F\x8C\x99 00:00", "Zone: Cavern"},
        {1, 0.7499f, 2, "\xE2\x98\x80\xEF\xB8\x8F 17:59", "Zone: Bedrock"},
        {1, -0.25f, 10, "\xF0\x9F\x8C\x99 18:00", "Zone: Underworld"},
        {0, 1.5f, 60, "\xE2\x98\x80\xEF\xB8\x8F 12:00", "区域: 地下土层"},
    };
    for (const Case& c : cases) {
        flushFontCache();
        g_CurrentLanguage = c.language;
        g_WorldTime = c.time;
        g_Player.y = c.y;
        draw();
        EXPECT_TRUE(cached(c.clock)) << c.clock;
        EXPECT_TRUE(cached(c.zone)) << c.zone;
    }
    EXPECT_TRUE(cached("Pos: X: 256.5, Y: 60.0")) << "the position line is English in both";
    EXPECT_TRUE(cached("当前模式: 生存模式"));
    EXPECT_TRUE(cached("[ESC] 菜单 | [H] 帮助"));
}

TEST_F(Hud, TargetLineNamesWhatMiningDropsInTheLanguageShown) {
    // Grass gives a Grass Block (the catalogue's drop label says "泥土", dirt), the upper
    // half of a door gives the Door, stone gives itself.
    struct Case {
        int block, drop;
    } cases[] = {{BLOCK_GRASS, BLOCK_GRASS}, {BLOCK_DOOR_TOP, BLOCK_DOOR}, {BLOCK_STONE, BLOCK_STONE}};
    for (const Case& c : cases) {
        setFrontBlock(250, 70, uint8_t(c.block));
        g_TargetX = 250;
        g_TargetY = 70;
        g_TargetValid = 1;
        const BlockDef& def = g_BlockDefs[c.block];
        char expected[192];
        g_CurrentLanguage = 1;
        std::snprintf(expected, sizeof expected, "Hardness: %.1f  Drop: %s  [In Reach: YES]", def.hardness,
                      g_BlockDefs[c.drop].nameEn);
        draw();
        EXPECT_TRUE(cached(def.nameEn));
        EXPECT_TRUE(cached(expected)) << expected;
        g_CurrentLanguage = 0;
        std::snprintf(expected, sizeof expected, "硬度: %.1f  掉落: %s  [触及范围: 是]", def.hardness,
                      findTranslation("zh", "", g_BlockDefs[c.drop].nameEn));
        draw();
        EXPECT_TRUE(cached(expected)) << expected;
    }
    // The panel's cyan outline, at least 320 wide, centred above the hotbar (with no item
    // panel under it, which would lift it).
    g_HotbarInfoTimer = 0.0f;
    draw();
    Rgb cyan = layered({{0.25f, 0.75f, 0.95f, 1}});
    EXPECT_TRUE(nearColour(readPixel(640, 720 - 170), cyan, 6) ||
                nearColour(readPixel(640, 720 - 171), cyan, 6));
    EXPECT_TRUE(nearColour(readPixel(640 - 160, 720 - 140), cyan, 6) ||
                nearColour(readPixel(640 - 161, 720 - 140), cyan, 6) ||
                readPixel(640 - 161, 720 - 140).b > 0);
    // Air under the cursor shows no panel.
    setFrontBlock(250, 70, BLOCK_AIR);
    flushFontCache();
    draw();
    EXPECT_FALSE(cached(findTranslation("zh", "", g_BlockDefs[BLOCK_STONE].nameEn)));
    // Nor does a cell value outside the catalogue (a bad frame from a peer): it has no name.
    g_World[worldIndex(250, 70)] = 200;
    draw();
    EXPECT_FALSE(nearColour(readPixel(640, 720 - 170), cyan, 6) ||
                 nearColour(readPixel(640, 720 - 171), cyan, 6));
    g_World[worldIndex(250, 70)] = BLOCK_AIR;
    g_HotbarInfoTimer = 3.0f;
}

TEST_F(Hud, DeathLinesGiveTimeAndScore) {
    g_Player.isDead = 1;
    g_SurvivalTime = 125.97f;
    g_PlayerDeathCause = DEATH_EXPLOSION;
    draw();
    EXPECT_TRUE(cached("YOU DIED!"));
    EXPECT_TRUE(cached("Cause: Blown up by explosives"));
    EXPECT_TRUE(cached("Survival Time: 02:05    Score: 1259"));
}

TEST(HudFloatingText, WorldPointsMapThroughTheViewOfTheZoomPreset) {
    g_CamX = 100;
    g_CamY = 60;
    struct Case {
        int preset;
        float wx, wy, sx, sy;
    } cases[] = {
        {0, 100, 60, 640, 360},
        {0, 100, 60 + 8.329073f, 640, 0},
        {0, 100 + 8.329073f * 16 / 9, 60, 1280, 360},
        {2, 100, 60 - 8.329073f * 1.5f, 640, 720},
        {3, 100 - 8.329073f * 0.8f * 16 / 9, 60, 0, 360},
    };
    for (const Case& c : cases) {
        g_ViewZoomPreset = c.preset;
        float sx, sy;
        worldToHudPoint(c.wx, c.wy, 1280, 720, &sx, &sy);
        EXPECT_NEAR(sx, c.sx, 0.05f) << c.preset;
        EXPECT_NEAR(sy, c.sy, 0.05f) << c.preset;
    }
    g_ViewZoomPreset = 0;
}

// The panels over the hotbar never cover each other's lines, at any scale: the target
// panel above the item panel when both show, the mining bar above the topmost.
TEST(HudStack, BottomPanelsStackInsteadOfOverlapping) {
    const float H = 720.0f;
    for (float s : {0.75f, 1.0f, 1.5f, 2.0f}) {
        for (bool item : {false, true}) {
            for (bool target : {false, true}) {
                BottomStack b = stackBottomPanels(s, H, item, target);
                const float itemTop = H - 142 * s, targetBottom = b.targetTop + 64 * s;
                if (item && target) {
                    EXPECT_LE(targetBottom, itemTop) << s;
                }
                if (target) {
                    EXPECT_LE(b.miningBarTop + 18 * s, b.targetTop) << s << " " << item;
                }
                if (item) {
                    EXPECT_LE(b.miningBarTop + 18 * s, itemTop) << s << " " << target;
                }
                EXPECT_LE(b.miningBarTop + 18 * s, H - 68 * s) << "above the hotbar";
            }
        }
    }
    // Alone, the target panel keeps its place.
    EXPECT_FLOAT_EQ(stackBottomPanels(1.0f, H, false, true).targetTop, H - 170);
}

// The mining bar's label reads over the bar's dark, unfilled part as well as over the fill.
TEST_F(Hud, MiningLabelStandsOutOverTheEmptyBar) {
    g_MiningProgress = 0.01f; // the fill ends far left of the label
    draw();
    float top = stackBottomPanels(s, float(H), g_HotbarInfoTimer > 0.0f, false).miningBarTop;
    // The bar's inside, clear of its white outline: only the label can light it.
    int lit = countLitPixels(W / 2 - 40, int(top + 4 * s), 70, int(10 * s), 120);
    EXPECT_GT(lit, 40);
    g_MiningProgress = 0.0f;
}

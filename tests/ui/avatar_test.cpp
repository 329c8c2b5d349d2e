// The player figure read back as pixels: light, mirroring, the leg shear, the jump pose,
// the death tip-over, armour tints, held items and the remote name plate.
#include "core/events.h"
#include "state/records.h"
#include "ui_window.h"

#include "environment/clock_weather.h"
#include "graphics/avatar.h"
#include "graphics/camera.h"
#include "items/items.h"
#include "player/physics.h"
#include "player/player.h"
#include "world/blocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr float PLAYER_X = 100.5f, PLAYER_Y = 50.0f;
const int NO_ARMOUR[4] = {0, 0, 0, 0};

// 100 pixels a block: the figure's feet at (200, 250) of a 400 x 300 frame.
class Avatar : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(uiTestWindowReady());
        resetWorldRecord(); // nothing of an earlier test's world lives on
        resetSessionRecord();
        resetEvents();
        g_WorldTime = 0.5f; // noon in open air: full light
        g_Player.onGround = 1;
    }
    void begin(float x = PLAYER_X, float y = PLAYER_Y) {
        beginUiTestFrame(400, 300);
        originX = x;
        originY = y;
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(x - 2, x + 2, y - 0.5, y + 2.5, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
    }
    void draw(bool facingRight = true, float walkPhase = 0, int held = 0, const int* armour = NO_ARMOUR,
              bool local = true, const char* name = nullptr, float x = PLAYER_X) {
        begin(x);
        renderCharacterAvatar(x, PLAYER_Y, facingRight, walkPhase, false, 0, held, 0, armour, name, 60, 100,
                              local);
        glDisable(GL_DEPTH_TEST);
    }
    // The pixel at avatar-space point (ax, ay) of the figure standing at the origin.
    Rgb at(float ax, float ay) { return readPixel(int((ax + 2) * 100), int(300 - (ay + 0.5f) * 100)); }
    float originX = 0, originY = 0;
};

Rgb lit(float r, float g, float b, float light) {
    return blendedOverBlack(r, g, b, light);
}

const float TORSO[3] = {0.22f, 0.46f, 0.9f};
const float SKIN[3] = {0.98f, 0.82f, 0.7f};
const float FRONT_LEG[3] = {0.2f, 0.25f, 0.46f};

} // namespace

TEST_F(Avatar, LightFactorDimsTheBodyButNeverBelowAQuarter) {
    struct Case {
        float x, light;
    } cases[] = {{PLAYER_X, 1.0f}, {-5.5f, 0.24f}}; // outside the world there is no light at all
    for (const Case& c : cases) {
        draw(true, 0, 0, NO_ARMOUR, true, nullptr, c.x);
        EXPECT_FLOAT_EQ(g_EntityRenderLight, c.light);
        EXPECT_TRUE(nearColour(at(0.0f, 0.9f), lit(TORSO[0], TORSO[1], TORSO[2], c.light), 4))
            << c.x << at(0, 0.9f);
    }
}

TEST_F(Avatar, FacingLeftMirrorsEveryRectangle) {
    Rgb eyeWhite = lit(0.96f, 0.98f, 1.0f, 1), skin = lit(SKIN[0], SKIN[1], SKIN[2], 1);
    Rgb pouch = lit(0.42f, 0.26f, 0.14f, 1);
    draw(true);
    EXPECT_TRUE(nearColour(at(0.075f, 1.45f), eyeWhite, 4)) << at(0.075f, 1.45f);
    EXPECT_TRUE(nearColour(at(-0.075f, 1.45f), skin, 4));
    EXPECT_TRUE(nearColour(at(0.25f, 0.5f), pouch, 4)) << at(0.25f, 0.5f);
    draw(false);
    EXPECT_TRUE(nearColour(at(-0.075f, 1.45f), eyeWhite, 4)) << at(-0.075f, 1.45f);
    EXPECT_TRUE(nearColour(at(0.075f, 1.45f), skin, 4));
    EXPECT_TRUE(nearColour(at(-0.25f, 0.5f), pouch, 4));
}

TEST_F(Avatar, LegsShearOnlyWhileWalkingAndHoldTheStrideInTheAir) {
    Rgb frontLeg = lit(FRONT_LEG[0], FRONT_LEG[1], FRONT_LEG[2], 1);
    struct Case {
        const char* what;
        float blend;
        bool onGround, local, straight;
    } cases[] = {
        {"standing still", 0, true, true, true},
        {"walking", 1, true, true, false},
        {"jumping", 0, false, true, false},
        {"remote player in the air", 0, false, false, false}, // follows walkPhase alone
    };
    for (const Case& c : cases) {
        g_LegIdleBlend = c.blend;
        g_Player.onGround = c.onGround;
        draw(true, float(M_PI) / 2, 0, NO_ARMOUR, c.local);
        // The front leg's lower end at x 0.05..0.22 stays put only when it is straight;
        // its top, fixed at 0.45, never moves.
        EXPECT_EQ(nearColour(at(0.19f, 0.2f), frontLeg, 4), c.straight) << c.what << at(0.19f, 0.2f);
        EXPECT_TRUE(nearColour(at(0.13f, 0.43f), frontLeg, 4)) << c.what;
    }
    // A remote player with walkPhase 0 stands straight even in the air.
    draw(true, 0, 0, NO_ARMOUR, false);
    EXPECT_TRUE(nearColour(at(0.19f, 0.2f), frontLeg, 4));
}

TEST_F(Avatar, DeadLocalPlayerTipsOverInTheFirstEightTenths) {
    g_Player.isDead = 1;
    Rgb torso = lit(TORSO[0], TORSO[1], TORSO[2], 1);
    g_Player.deathFall = 0.8f;
    draw();
    EXPECT_TRUE(nearColour(at(-0.9f, 0.0f), torso, 4)) << "lying along the ground " << at(-0.9f, 0);
    EXPECT_TRUE(nearColour(at(0.0f, 0.9f), {0, 0, 0})) << "nothing stands";
    g_Player.deathFall = 2.0f;
    draw();
    EXPECT_TRUE(nearColour(at(-0.9f, 0.0f), torso, 4)) << "and stays flat";
    g_Player.deathFall = 0.4f; // half way: 45 degrees
    draw();
    EXPECT_TRUE(nearColour(at(-0.9f * 0.7071f, 0.9f * 0.7071f), torso, 4));
}

TEST_F(Avatar, ArmourPlatesTakeTheirTierColours) {
    struct Case {
        int chestplate, tier;
        float r, g, b;
    } cases[] = {
        {121, 1, 0.65f, 0.42f, 0.22f}, {125, 2, 0.6f, 0.62f, 0.65f},  {129, 3, 0.86f, 0.88f, 0.92f},
        {142, 4, 1.0f, 0.82f, 0.2f},   {133, 5, 0.22f, 0.86f, 0.96f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(avatarArmorTier(c.chestplate), c.tier);
        int armour[4] = {0, c.chestplate, 0, 0};
        draw(true, 0, 0, armour);
        EXPECT_TRUE(nearColour(at(-0.1f, 0.9f), lit(c.r, c.g, c.b, 1), 4)) << c.chestplate << at(-0.1f, 0.9f);
    }
    EXPECT_EQ(avatarArmorTier(ITEM_SHIELD), 0);
    EXPECT_EQ(avatarArmorTier(ITEM_IRON_PICKAXE), 0);
    // A gold helmet's crown points rise above the bare head's hair.
    int crowned[4] = {ITEM_GOLD_HELMET, 0, 0, 0};
    draw(true, 0, 0, NO_ARMOUR);
    EXPECT_TRUE(nearColour(at(0.0f, 1.93f), {0, 0, 0}));
    draw(true, 0, 0, crowned);
    EXPECT_FALSE(nearColour(at(0.0f, 1.93f), {0, 0, 0}));
}

TEST_F(Avatar, HeldItemsAreDrawnInTheFrontHand) {
    // Each held item changes pixels around the front hand (some lie over the torso).
    auto snapshot = [] {
        std::vector<uint8_t> p(400 * 300 * 4);
        glFinish();
        glReadPixels(0, 0, 400, 300, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    };
    draw(true, 0, 0);
    std::vector<uint8_t> bare = snapshot();
    int cases[] = {ITEM_DIAMOND_SWORD, BLOCK_STONE, ITEM_BOW,
                   ITEM_STICKY_BOMB,   ITEM_APPLE,  128 /* Iron Helmet */};
    for (int id : cases) {
        draw(true, 0, id);
        std::vector<uint8_t> held = snapshot();
        int changed = 0;
        for (size_t i = 0; i < held.size(); i += 4)
            changed += held[i] != bare[i] || held[i + 1] != bare[i + 1] || held[i + 2] != bare[i + 2];
        EXPECT_GT(changed, 100) << id;
    }
}

TEST_F(Avatar, OnlyRemotePlayersWithANameGetAPlate) {
    auto plateInk = [&] { return countLitPixels(100, 0, 200, 55); }; // above the hair, which ends at 1.8
    draw(true, 0, 0, NO_ARMOUR, true, "Local");
    EXPECT_EQ(plateInk(), 0);
    draw(true, 0, 0, NO_ARMOUR, false, "");
    EXPECT_EQ(plateInk(), 0);
    draw(true, 0, 0, NO_ARMOUR, false, "远方的朋友");
    EXPECT_GT(plateInk(), 1000);
}

namespace {

TEST_F(Avatar, ADeadRemotePlayerLiesFlat) {
    Rgb torso = lit(TORSO[0], TORSO[1], TORSO[2], 1);
    begin();
    renderCharacterAvatar(PLAYER_X, PLAYER_Y, true, 0, false, 0, 0, 0, NO_ARMOUR, nullptr, 0, 100, false,
                          1.0f);
    EXPECT_TRUE(nearColour(at(-0.9f, 0.0f), torso, 4)) << "lying along the ground " << at(-0.9f, 0);
    EXPECT_TRUE(nearColour(at(0.0f, 0.9f), {0, 0, 0})) << "nothing stands";
}

TEST_F(Avatar, NamePlatesStayReadableInEveryWindow) {
    struct Case {
        int w, h;
    } cases[] = {{960, 540}, {1280, 720}, {1920, 1080}, {2560, 1440}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        g_WindowWidth = c.w;
        g_WindowHeight = c.h;
        int x0, y0, x1, y1;
        worldToScreen(0.0f, 0.0f, &x0, &y0);
        worldToScreen(0.0f, 10.0f, &x1, &y1);
        float pixels = namePlateTextHeight() * float(y0 - y1) / 10.0f;
        EXPECT_GE(pixels, 18.0f); // capitals of about 12 pixels and more
        EXPECT_LE(pixels, 48.0f);
    }
    g_WindowWidth = 1280;
    g_WindowHeight = 720;
}

} // namespace

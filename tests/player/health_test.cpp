// health_test.cpp — hits through armour and shield, wear, knockback, regeneration, hunger,
// natural healing, starvation, death drops and respawn.
#include "drained.h"
#include "locale/names.h"
#include "mobs/mobs.h"
#include "mobs/mob_combat.h"
#include <algorithm>
#include <cstring>
#include <string>

#include "player_fixture.h"
#include "ui/hud/chat.h"
#include "world/worldgen.h"
#include "world/explored.h"

namespace {

// Fixture for damage, hunger and death. Its helpers write the equipment globals directly, and the
// table tests call SetUp() again for each case, so one case's wounds, wear, drops or cooldown do
// not reach the next.
class Health : public PlayerWorld {
  protected:
    static void wear(int id, int durability) {
        const ArmorDef* def = getArmorDef(id);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(def, nullptr);
        g_EquippedArmor[def->slot] = id;
        g_ArmorDurability[def->slot] = durability;
    }
    static void wearFullDiamond() {
        // The four diamond pieces have consecutive ids; each lands in the slot its ArmorDef names.
        for (int id = 132; id <= 135; ++id) wear(id, 1560);
    }
    static void holdShield(int durability) { g_OffhandSlot = InventorySlot{ITEM_SHIELD, 1, durability, 180}; }
};

TEST_F(Health, ArmourAndShieldReduceHits) {
    struct Case {
        bool diamond, shield, brokenHelmet;
        float damage, taken;
    } cases[] = {
        {false, false, false, 10.0f, 10.0f}, {true, true, false, 10.0f, 2.7f}, // 0.58 + 0.15 = 0.73
        {true, true, false, 3.0f, 1.0f},   // every positive hit costs at least one point
        {true, false, false, 10.0f, 4.2f}, // armour alone 0.58
        {true, false, true, 10.0f, 5.3f},  // a broken helmet (0.11) protects no more
        {false, false, false, 0.0f, 0.0f}, // nothing, yet cooldown and knockback
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.diamond) wearFullDiamond();
        if (c.brokenHelmet) g_ArmorDurability[ARMOR_HELMET] = 0;
        if (c.shield) holdShield(180);
        onPlayerHurtEx(c.damage, g_Player.x + 5.0f, DEATH_UNKNOWN);
        EXPECT_NEAR(100.0f - g_Player.health, c.taken, 1e-4f) << "damage " << c.damage;
        EXPECT_FLOAT_EQ(g_Player.hurtCooldown, 0.65f);
        EXPECT_FLOAT_EQ(g_Player.vx, -6.5f);
        EXPECT_FLOAT_EQ(g_Player.vy, 5.8f);
        if (c.brokenHelmet) {
            EXPECT_EQ(g_ArmorDurability[ARMOR_HELMET], 0);
        }
        if (c.diamond) {
            EXPECT_EQ(g_ArmorDurability[ARMOR_CHESTPLATE], 1559);
        }
        if (c.shield) {
            EXPECT_EQ(g_OffhandSlot.durability, 179);
        }
    }
}

TEST_F(Health, HitsAreRefusedInCreativeWhileDeadAndDuringCooldown) {
    // Each case has a single reason to refuse the hit: mode 1 is creative, then a dead player,
    // then a cooldown that has not run out.
    struct Case {
        int mode;
        bool dead;
        float cooldown;
    } cases[] = {{1, false, 0.0f}, {0, true, 0.0f}, {0, false, 0.1f}};
    for (const Case& c : cases) {
        SetUp();
        g_CurrentMode = c.mode;
        g_Player.isDead = c.dead;
        g_Player.health = 50.0f;
        g_Player.hurtCooldown = c.cooldown;
        onPlayerHurt(10.0f, 0.0f);
        EXPECT_FLOAT_EQ(g_Player.health, 50.0f);
    }
}

TEST_F(Health, WornOutPiecesBreak) {
    wear(ITEM_WOOD_HELMET, 1);
    holdShield(1);
    onPlayerHurtEx(10.0f, g_Player.x, DEATH_UNKNOWN); // a source at the player's own x pushes to +x
    EXPECT_FLOAT_EQ(g_Player.vx, 6.5f);
    EXPECT_EQ(g_EquippedArmor[ARMOR_HELMET], 0);
    EXPECT_TRUE(isSlotEmpty(g_OffhandSlot));
    EXPECT_TRUE(queued(EVENT_ARMOUR_BROKE, ITEM_WOOD_HELMET));
    EXPECT_STREQ(drainedBanner(), "[Armor Broken: Wooden Helmet]");
}

TEST_F(Health, NaturalHealingAndStarvation) {
    // The extra FRAME carries the summed float time past the 3 s healing step or the 2.5 s
    // starvation step, so exactly one step happens. In the fourth case 10 s would allow several,
    // but after 1.5 - 1 = 0.5 the next is withheld and the player lives.
    struct Case {
        float hunger, saturation, health;
        float seconds;
        float endHealth, endHunger, endSaturation;
    } cases[] = {
        {18.0f, 5.0f, 99.5f, 3.0f + FRAME, 100.0f, 18.0f, 4.0f}, // capped at the maximum
        {18.0f, 0.0f, 90.0f, 3.0f + FRAME, 91.0f, 17.5f, 0.0f},  // no saturation: hunger pays half
        {17.9f, 5.0f, 90.0f, 10.0f, 90.0f, 17.9f, 5.0f},         // below 18 nothing heals
        {0.0f, 0.0f, 1.5f, 10.0f, 0.5f, 0.0f, 0.0f},             // starvation stops at one point
        {0.0f, 0.0f, 50.0f, 2.5f + FRAME, 49.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        g_PlayerHunger = c.hunger;
        g_PlayerSaturation = c.saturation;
        g_Player.health = c.health;
        // Being in the air adds exhaustion, which would cost saturation or hunger on top of the
        // expected values.
        g_Player.onGround = 1;
        for (float t = 0.0f; t < c.seconds; t += FRAME) {
            updateHunger(FRAME);
            // Only updateHunger runs in this loop, so the hurt cooldown has to be counted down by
            // hand, stopping at 0.
            g_Player.hurtCooldown = std::max(0.0f, g_Player.hurtCooldown - FRAME);
        }
        EXPECT_NEAR(g_Player.health, c.endHealth, 1e-4f) << "hunger " << c.hunger << " health " << c.health;
        EXPECT_NEAR(g_PlayerHunger, c.endHunger, 1e-4f);
        EXPECT_NEAR(g_PlayerSaturation, c.endSaturation, 1e-4f);
        EXPECT_FALSE(g_Player.isDead);
    }
}

TEST_F(Health, ExhaustionSpendsSaturationBeforeHunger) {
    g_PlayerSaturation = 1.0f;
    g_Player.vx = 5.0f;
    g_Player.onGround = 0; // 0.04 + 0.06 per second: 4 units every 40 s
    // Just under the limit of 4: 0.2 s at 0.1 per second adds 0.02, reaching 4.01 and triggering
    // one payment. It takes the last point of saturation and leaves hunger at 20.
    g_PlayerExhaustion = 3.99f;
    updateHunger(0.2f);
    EXPECT_FLOAT_EQ(g_PlayerSaturation, 0.0f);
    EXPECT_FLOAT_EQ(g_PlayerHunger, 20.0f);
    // The same step again, now with saturation at 0, so hunger pays the point.
    g_PlayerExhaustion = 3.99f;
    updateHunger(0.2f);
    EXPECT_FLOAT_EQ(g_PlayerHunger, 19.0f);
    // In creative a single update fills both hunger and saturation to 20.
    g_CurrentMode = 1;
    updateHunger(0.2f);
    EXPECT_FLOAT_EQ(g_PlayerHunger, 20.0f);
    EXPECT_FLOAT_EQ(g_PlayerSaturation, 20.0f);
}

// Fills every slot, the armour, the offhand and the cursor with something.
void fillEverything() {
    for (int i = 0; i < PLAYER_SLOTS; ++i) *getPlayerSlot(i) = InventorySlot{BLOCK_DIRT, 3, 0, 0};
    g_OffhandSlot = InventorySlot{ITEM_SHIELD, 1, 100, 180};
    for (int s = 0; s < 4; ++s) {
        g_EquippedArmor[s] = ITEM_WOOD_HELMET + s;
        g_ArmorDurability[s] = 60;
    }
    // Two apples taken from slot 4, which is why that hotbar slot is emptied below.
    g_CursorHeld = CursorStack{ITEM_APPLE, 2, 4, 0, 0};
    clearSlot(&g_Hotbar[4]); // the cursor's source slot, so it can go back
}

TEST_F(Health, DeathDropsByKeepInventoryAndMode) {
    struct Case {
        bool keep;
        int mode;
        bool drops;
    } cases[] = {{false, 0, true}, {true, 0, false}, {false, 1, false}};
    for (const Case& c : cases) {
        SetUp();
        g_KeepInventory = c.keep;
        g_CurrentMode = c.mode;
        fillEverything();
        onPlayerDie(deathByMob(MOB_SKELETON));
        EXPECT_TRUE(g_Player.isDead);
        EXPECT_EQ(g_Player.health, 0.0f);
        EXPECT_EQ(g_PlayerDeathCause, deathByMob(MOB_SKELETON));
        if (c.drops) {
            EXPECT_EQ(countPlayerItem(BLOCK_DIRT), 0);
            EXPECT_EQ(droppedCount(BLOCK_DIRT), 35 * 3);
            EXPECT_EQ(droppedCount(ITEM_SHIELD), 1);
            EXPECT_EQ(droppedCount(ITEM_APPLE), 2);
            for (int s = 0; s < 4; ++s) EXPECT_EQ(droppedCount(ITEM_WOOD_HELMET + s), 1);
            for (int s = 0; s < 4; ++s) EXPECT_EQ(g_EquippedArmor[s], 0);
            EXPECT_TRUE(isSlotEmpty(g_OffhandSlot));
        } else {
            EXPECT_EQ(activeDrops(), 0) << "keep " << c.keep << " mode " << c.mode;
            EXPECT_EQ(countPlayerItem(BLOCK_DIRT), 35 * 3);
            EXPECT_EQ(g_EquippedArmor[ARMOR_BOOTS], ITEM_WOOD_HELMET + 3);
            EXPECT_EQ(g_OffhandSlot.id, ITEM_SHIELD);
        }
        if (c.keep) {
            EXPECT_EQ(g_Hotbar[4].id, ITEM_APPLE); // the cursor went back to its slot
        }
        EXPECT_EQ(g_CursorHeld.count, c.mode == 1 ? 2 : 0);
    }
}

TEST_F(Health, DeathCauseIsAnIdThatTheDeathScreenAndTheChatWord) {
    // A death nobody named reads as unexpected, and so does a cause no table knows, and the
    // touch of a kind that never kills.
    g_Player.x = 123.6f;
    g_Player.y = 71.0f;
    onPlayerDie(DEATH_NOT_YET);
    EXPECT_EQ(g_PlayerDeathCause, DEATH_UNKNOWN);
    // The world map marks where it happened.
    EXPECT_TRUE(g_ExploredMap.marks.hasDeath);
    EXPECT_EQ(g_ExploredMap.marks.deathX, 123);
    EXPECT_EQ(g_ExploredMap.marks.deathY, 71);
    g_CurrentLanguage = 1;
    EXPECT_STREQ(getDeathCauseText(g_PlayerDeathCause), "Died unexpectedly");
    EXPECT_STREQ(getDeathCauseText(DEATH_BY_MOB + MOB_KIND_COUNT), "Died unexpectedly");
    EXPECT_STREQ(getDeathCauseText(deathByMob(MOB_SHEEP)), "Died unexpectedly");
    // A mob's touch is worded from its kind's row.
    EXPECT_STREQ(getDeathCauseText(deathByMob(MOB_CAVE_SPIDER)), "Eaten alive by a Cave Spider");
    g_CurrentLanguage = 0;
    EXPECT_STREQ(getDeathCauseText(DEATH_UNKNOWN), "意外身亡");
    // A lethal hit passes its cause on.
    SetUp();
    g_Player.health = 3.0f;
    clearChatLog();
    onPlayerHurtEx(10.0f, 0.0f, deathByMob(MOB_ZOMBIE));
    EXPECT_EQ(g_PlayerDeathCause, deathByMob(MOB_ZOMBIE));
    // The chat tells of it in red, the cause in the current language.
    g_CurrentLanguage = 1;
    drainGameEvents();
    ASSERT_EQ(g_ChatMessageCount, 1);
    EXPECT_STREQ(g_ChatMessages[0].text, "玩家 死因: [Torn apart by a Zombie]");
    EXPECT_FLOAT_EQ(g_ChatMessages[0].g, 0.38f);
    g_CurrentLanguage = 0;
}

TEST_F(Health, RespawnAtSpawnColumnThenRegenerates) {
    g_Seed = 77;
    g_Player.x = 12.0f;
    g_Player.health = 5.0f;
    g_PlayerHunger = 3.0f;
    g_SurvivalTime = 100.0f;
    onPlayerDie(DEATH_UNKNOWN);
    // Died standing, facing left, mid-stride: the new body keeps none of it, so a jump
    // straight after respawning (before it has landed) does nothing.
    g_Player.onGround = 1;
    g_Player.facingRight = 0;
    g_Player.walkPhase = 2.5f;
    respawnPlayer();
    EXPECT_FALSE(g_Player.onGround);
    EXPECT_TRUE(g_Player.facingRight);
    EXPECT_FLOAT_EQ(g_Player.walkPhase, 0.0f);
    EXPECT_FALSE(g_Player.isDead);
    EXPECT_FLOAT_EQ(g_Player.x, 128.0f);
    EXPECT_FLOAT_EQ(g_Player.y, float(getSurfaceHeight(128, 77) + 2));
    EXPECT_FLOAT_EQ(g_Player.health, 100.0f);
    EXPECT_FLOAT_EQ(g_Player.hurtCooldown, 1.0f);
    EXPECT_FLOAT_EQ(g_PlayerHunger, 20.0f);
    EXPECT_FLOAT_EQ(g_SurvivalTime, 0.0f);
    EXPECT_STREQ(drainedBanner(), "You have respawned!");
    // Regeneration runs at once at 3.5 per second (timeSinceHurt starts at 25).
    g_Player.health = 50.0f;
    g_PlayerHunger = 10.0f; // no natural healing on top
    for (int i = 0; i < 60; ++i) updateRegeneration(FRAME);
    EXPECT_NEAR(g_Player.health, 53.5f, 1e-3f);
}

} // namespace

// The numbers of a fight tell who took each blow: the player's own "-N" (a mob's touch, a
// fall) in another colour than the one over a struck mob.
TEST_F(Health, ThePlayersOwnDamageHasItsOwnColour) {
    auto lastDamageColour = [](float* rgb) {
        for (const FloatingText& t : g_FloatingTexts)
            if (t.active && t.says.kind == FLOAT_DAMAGE) {
                rgb[0] = t.r, rgb[1] = t.g, rgb[2] = t.b;
            }
    };
    floorAt(60, 100.5f);
    clearEffectPools();
    spawnMob(104.5f, 61.0f, MOB_COW);
    ASSERT_GT(checkMobAttack(104.5f, 61.8f, 5.0f, g_Player.x, g_Player.y), 0);
    float mob[3] = {-1, -1, -1}, player[3] = {-1, -1, -1};
    lastDamageColour(mob);
    clearEffectPools();
    onPlayerHurtEx(10.0f, 104.5f, deathByMob(MOB_ZOMBIE));
    lastDamageColour(player);
    ASSERT_GE(mob[0], 0.0f);
    ASSERT_GE(player[0], 0.0f);
    float apart =
        std::fabs(mob[0] - player[0]) + std::fabs(mob[1] - player[1]) + std::fabs(mob[2] - player[2]);
    EXPECT_GT(apart, 0.4f) << "mob (" << mob[0] << ", " << mob[1] << ", " << mob[2] << ")";
}

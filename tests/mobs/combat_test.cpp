// combat_test.cpp — hits on mobs, the fist and the sword, the bow and its arrows, sticky
// bombs and the blast, deaths with loot and achievements, the archers' arrows, and what a
// LAN peer may send.
#include <cmath>

#include "mob_fixture.h"
#include "step/world_step.h"
#include "net/lan_client.h"
#include "net/lan_mobs.h"
#include "net/lan_protocol.h"
#include "platform/null/null_platform.h"

namespace {

// Adds two helpers to the mob world fixture. The tests built on it call the game's update
// functions directly, mostly one FRAME at a time, so a test steps only the part it names: a loop
// over updatePlayerArrows, for example, leaves the mobs' own update uncalled. The state is global
// (player, hotbar, mob and arrow pools), which is why tests that try several cases call SetUp()
// again between them.
class Combat : public MobWorld {
  protected:
    // The mob goes into slot 0 each time, so a second call in the same test takes over the slot of
    // the first and older references then point at the new mob. The default distance of 2 is well
    // inside the 7.7 melee reach.
    Mob& target(int kind, float dx = 2.0f) { return place(0, kind, g_Player.x + dx, g_Player.y); }
    static float middleY(const Mob& m) { return m.y + 0.5f * m.height; }
};

// A zombie starts with 45 health and the blow is 10. Tier 1 lets 85% through: 45 - 8.5 = 36.5,
// while the floating number drops the fraction and reads -8. Tier 3 takes 6.8 and tier 4 takes
// 6.0, so both read -6 and only the health tells them apart.
TEST_F(Combat, ArmourCutsTheBlowAndTheNumberShowsTheTruncatedDamage) {
    struct Case {
        int tier;
        const char* text;
        float health;
    } cases[] = {{0, "-10", 35.0f}, {1, "-8", 36.5f}, {2, "-7", 37.5f}, {3, "-6", 38.2f}, {4, "-6", 39.0f}};
    for (const Case& c : cases) {
        // Each row needs a fresh world: a "-6" left over from tier 3 would satisfy the text check
        // of tier 4.
        SetUp();
        Mob& z = target(MOB_ZOMBIE);
        z.armorTier = c.tier;
        ASSERT_EQ(checkMobAttackEx(z.x, middleY(z), 10.0f, 1.0f, g_Player.x, g_Player.y), 1);
        EXPECT_TRUE(floatingTextShown(c.text)) << c.tier;
        EXPECT_NEAR(z.health, c.health, 1e-4f) << c.tier;
        EXPECT_FLOAT_EQ(z.hurtFlash, 0.35f);
    }
}

// The aim point may miss the sheep's box by up to 0.4 on each side. The cases sit 0.01 inside and
// 0.01 outside that margin, once beside the box and once above it.
TEST_F(Combat, AFistDealsFiveWithinReachAndTheGrownBox) {
    Mob& s = target(MOB_SHEEP);
    const float half = 0.5f * s.width;
    struct Case {
        float x, y;
        bool hits;
    } cases[] = {
        {s.x + half + 0.39f, middleY(s), true},
        {s.x + half + 0.41f, middleY(s), false},
        {s.x, s.y + s.height + 0.39f, true},
        {s.x, s.y + s.height + 0.41f, false},
    };
    for (const Case& c : cases) {
        s.health = s.maxHealth;
        // Without this the cooldown started by one hit would still be running in the next case,
        // and an expected hit would fail for the wrong reason.
        resetCombatTimers();
        bool hit = updateMeleeAttack(FRAME, 0, true, c.x, c.y);
        EXPECT_EQ(hit, c.hits) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(s.health, s.maxHealth - (c.hits ? 5.0f : 0.0f));
    }
    // A mob farther than 7.7 from the player's middle is out of reach whatever is aimed.
    Mob& far = place(1, MOB_COW, g_Player.x + 7.8f, g_Player.y - 0.9f + 0.0f);
    resetCombatTimers();
    EXPECT_FALSE(updateMeleeAttack(FRAME, 0, true, far.x, g_Player.y + 0.9f));
    // The next blow waits for the 0.4 s cooldown.
    resetCombatTimers();
    // The blow starts the 0.4 s wait. After 0.3 s it is still on; another 0.11 s makes 0.41 s and
    // the next blow lands.
    EXPECT_TRUE(updateMeleeAttack(FRAME, 0, true, s.x, middleY(s)));
    EXPECT_FALSE(updateMeleeAttack(0.3f, 0, true, s.x, middleY(s)));
    EXPECT_TRUE(updateMeleeAttack(0.11f, 0, true, s.x, middleY(s)));
}

// The landed blow comes just one frame after the miss, so this also shows that a swing at the air
// does not start the attack cooldown.
TEST_F(Combat, OnlyALandedBlowHoldsRegenerationOff) {
    Mob& z = target(MOB_ZOMBIE);
    g_Player.timeSinceHurt = 25.0f;
    EXPECT_FALSE(updateMeleeAttack(FRAME, 0, true, z.x + 3.0f, middleY(z))); // a swing at the air
    EXPECT_FLOAT_EQ(g_Player.timeSinceHurt, 25.0f);
    EXPECT_TRUE(updateMeleeAttack(FRAME, 0, true, z.x, middleY(z)));
    EXPECT_FLOAT_EQ(g_Player.timeSinceHurt, 0.0f);
}

TEST_F(Combat, KnockbackScalesWithTheWeaponButASmallOneKeepsTheFullPush) {
    struct Case {
        float knockback, vx, vy;
    } cases[] = {{0.1f, 7.5f, 5.8f}, {1.0f, 7.5f, 5.8f}, {2.0f, 15.0f, 7.0f * 5.8f / 5.8f * 1.2f}};
    for (const Case& c : cases) {
        SetUp();
        Mob& z = place(0, MOB_ZOMBIE, g_Player.x + 2.0f, g_Player.y - 0.25f); // dy = 0 to the source
        checkMobAttackEx(z.x, middleY(z), 1.0f, c.knockback, g_Player.x, g_Player.y);
        EXPECT_NEAR(z.vx, c.vx, 1e-3f) << c.knockback;
        // The lift grows more slowly than the push. At 2.0 the factor is 0.2 * 2 + 0.8 = 1.2, so
        // 6.96. At 0.1 the formula alone would give 0.82 * 5.8 = 4.76, but the full 5.8 is kept.
        EXPECT_NEAR(z.vy, c.knockback < 0.2f ? 5.8f : (0.2f * c.knockback + 0.8f) * 5.8f, 1e-3f)
            << c.knockback;
    }
}

TEST_F(Combat, APassiveMobFleesFromTheBlow) {
    Mob& cow = target(MOB_COW);
    checkMobAttack(cow.x, middleY(cow), 1.0f, g_Player.x, g_Player.y);
    // State 3 is what a struck cow enters, and its timer keeps it there for 4 seconds.
    EXPECT_EQ(cow.state, 3);
    EXPECT_TRUE(cow.facingRight); // away from the player on its left
    EXPECT_FLOAT_EQ(cow.stateTimer, 4.0f);
}

TEST_F(Combat, SwordBlowsWearTheSwordAndABrokenOneLeavesTheHand) {
    // One point of durability is left out of 250, so the first landed blow uses the sword up and
    // must empty the slot.
    g_Hotbar[0] = {ITEM_IRON_SWORD, 1, 1, 250};
    Mob& z = target(MOB_ZOMBIE);
    EXPECT_TRUE(updateMeleeAttack(FRAME, ITEM_IRON_SWORD, true, z.x, middleY(z)));
    EXPECT_TRUE(isSlotEmpty(g_Hotbar[0]));
    EXPECT_EQ(drainSounds(2), 1);
}

// The draw is measured as a share of 0.9 s: 0.11 * 0.9 s gives a charge of 0.11, which is too weak
// to shoot. Letting go sets the charge back to zero even when no arrow leaves.
TEST_F(Combat, BowAtElevenHundredthsShootsNothingAndAFullDrawIsCritical) {
    g_Hotbar[1] = {ITEM_ARROW, 5, 0, 0};
    float aimX = g_Player.x + 10.0f, aimY = g_Player.y + 1.0f;
    // Drawn to 0.11 and let go: nothing leaves the bow and no arrow is spent.
    updateBowInput(0.11f * 0.9f, true, true, aimX, aimY);
    EXPECT_NEAR(g_Player.bowCharge, 0.11f, 1e-4f);
    updateBowInput(FRAME, true, false, aimX, aimY);
    EXPECT_EQ(g_Hotbar[1].count, 5);
    for (const Arrow& a : g_Arrows) EXPECT_FALSE(a.active);
    EXPECT_FLOAT_EQ(g_Player.bowCharge, 0.0f);
    // Drawn in full.
    for (int i = 0; i < 70; ++i) updateBowInput(FRAME, true, true, aimX, aimY);
    EXPECT_FLOAT_EQ(g_Player.bowCharge, 1.0f);
    updateBowInput(FRAME, true, false, aimX, aimY);
    const Arrow& a = g_Arrows[0];
    ASSERT_TRUE(a.active);
    EXPECT_NEAR(std::hypot(a.vx, a.vy), 32.0f, 1e-3f);
    EXPECT_FLOAT_EQ(a.damage, 20.0f);
    EXPECT_NEAR(a.gravity, 5.88f, 1e-4f);
    EXPECT_TRUE(a.critical);
    EXPECT_EQ(g_Hotbar[1].count, 4);
}

// The single offhand arrow is spent while the nine in the backpack stay. With no arrow anywhere,
// holding the button never builds a charge and only repeats the notice.
TEST_F(Combat, ArrowsComeFromTheOffhandFirstAndWithoutAnyTheBannerRepeats) {
    g_OffhandSlot = {ITEM_ARROW, 1, 0, 0};
    g_Backpack[3] = {ITEM_ARROW, 9, 0, 0};
    for (int i = 0; i < 40; ++i) updateBowInput(FRAME, true, true, g_Player.x + 5, g_Player.y + 1);
    updateBowInput(FRAME, true, false, g_Player.x + 5, g_Player.y + 1);
    EXPECT_TRUE(isSlotEmpty(g_OffhandSlot));
    EXPECT_EQ(g_Backpack[3].count, 9);
    clearInventory();
    // Clears the notices raised so far, so that the count below covers only the draw without
    // arrows.
    resetEvents();
    // 185 frames are about 3.08 s, just past the second notice at 3 s and well short of a third at
    // 4.5 s.
    for (int i = 0; i < 60 * 3 + 5; ++i) updateBowInput(FRAME, true, true, g_Player.x + 5, g_Player.y + 1);
    EXPECT_FLOAT_EQ(g_Player.bowCharge, 0.0f);
    int banners = 0;
    GameEvent e;
    while (popEvent(&e)) banners += e.type == EVENT_NOTIFICATION;
    EXPECT_EQ(banners, 2); // at 1.5 s and at 3 s
}

// An arrow that sticks has its life set to 60 s, whatever was left of its flight. The update is
// then called for that long to find the moment it goes.
TEST_F(Combat, AStuckArrowLastsSixtySecondsAndIsPickedUpNearby) {
    // Shot into a wall two columns away.
    for (int y = 61; y < 70; ++y) set(int(g_Player.x) + 3, y, BLOCK_STONE);
    g_CurrentMode = 1; // creative: no ammunition needed
    for (int i = 0; i < 40; ++i) updateBowInput(FRAME, true, true, g_Player.x + 5, g_Player.y + 1);
    updateBowInput(FRAME, true, false, g_Player.x + 5, g_Player.y + 1);
    const Arrow& a = g_Arrows[0];
    ASSERT_TRUE(a.active);
    g_Player.x -= 20.0f; // out of pickup range
    // The loop ends on the frame the arrow sticks, before any of its 60 seconds is used, so the
    // exact comparison below holds.
    for (int i = 0; i < 30 && !a.stuck; ++i) updatePlayerArrows(FRAME);
    ASSERT_TRUE(a.stuck);
    EXPECT_FLOAT_EQ(a.life, 60.0f);
    for (int i = 0; i < 60 * 59; ++i) updatePlayerArrows(FRAME);
    EXPECT_TRUE(a.active);
    // With the 59 s before, this makes 3602 frames against the 3600 in 60 s. The two spare frames
    // absorb float rounding in the countdown.
    for (int i = 0; i < 62; ++i) updatePlayerArrows(FRAME);
    EXPECT_FALSE(a.active);
    // One stuck within 1.35 of the player's feet goes back into the bag.
    g_Arrows[1] = {};
    g_Arrows[1].active = 1;
    g_Arrows[1].stuck = 1;
    g_Arrows[1].life = 60.0f;
    g_Arrows[1].x = g_Player.x + 1.3f;
    g_Arrows[1].y = g_Player.y;
    updatePlayerArrows(FRAME);
    EXPECT_FALSE(g_Arrows[1].active);
    EXPECT_EQ(countPlayerItem(ITEM_ARROW), 1);
}

// The arrow starts inside the player's own body, so the first update must not count as a hit. Once
// it has left and fallen back, the player is a target like any other.
TEST_F(Combat, AnArrowSparesItsShooterOnLaunchButOneFallingBackHurts) {
    g_Hotbar[1] = {ITEM_ARROW, 2, 0, 0};
    // Straight up: it leaves the body, climbs, and comes down on the player's head.
    for (int i = 0; i < 40; ++i) updateBowInput(FRAME, true, true, g_Player.x, g_Player.y + 10);
    updateBowInput(FRAME, true, false, g_Player.x, g_Player.y + 10);
    ASSERT_TRUE(g_Arrows[0].active);
    updatePlayerArrows(FRAME);
    EXPECT_FLOAT_EQ(g_Player.health, 100.0f); // launched inside the body: no harm
    for (int i = 0; i < 60 * 8 && g_Arrows[0].active; ++i) updatePlayerArrows(FRAME);
    EXPECT_LT(g_Player.health, 100.0f);
    EXPECT_FALSE(g_Arrows[0].active);
    // The same arrow on a dying player names the cause.
    g_Player.health = 1.0f;
    // The first hit can leave a hurt cooldown running, which would swallow the second one.
    g_Player.hurtCooldown = 0.0f;
    for (int i = 0; i < 40; ++i) updateBowInput(FRAME, true, true, g_Player.x, g_Player.y + 10);
    updateBowInput(FRAME, true, false, g_Player.x, g_Player.y + 10);
    for (int i = 0; i < 60 * 8 && !g_Player.isDead; ++i) updatePlayerArrows(FRAME);
    EXPECT_TRUE(g_Player.isDead);
    EXPECT_EQ(g_PlayerDeathCause, DEATH_ARROW);
}

// Arrows in flight are not taken over. With all of them flying, the shot fails and the ammunition
// stays at 10; once some are stuck, one of those gives up its slot and the count drops to 9.
TEST_F(Combat, AFullArrowPoolRecyclesTheOldestStuckArrowOrSpendsNothing) {
    g_CurrentMode = 0;
    g_Hotbar[1] = {ITEM_ARROW, 10, 0, 0};
    for (int i = 0; i < MAX_ARROWS; ++i) {
        g_Arrows[i] = {};
        g_Arrows[i].active = 1;
        g_Arrows[i].life = 8.0f;
    }
    auto shot = [&] {
        for (int i = 0; i < 40; ++i) updateBowInput(FRAME, true, true, g_Player.x + 5, g_Player.y + 1);
        updateBowInput(FRAME, true, false, g_Player.x + 5, g_Player.y + 1);
    };
    shot(); // every arrow in flight: the shot does not happen
    EXPECT_EQ(g_Hotbar[1].count, 10);
    // A stuck arrow counts down from 60 s, so the least life left means the oldest. Arrow 5 with
    // 10 s left has been stuck for 50 s and arrow 9 for only 10 s, so arrow 5 is the one to reuse.
    g_Arrows[5].stuck = 1;
    g_Arrows[5].life = 10.0f;
    g_Arrows[9].stuck = 1;
    g_Arrows[9].life = 50.0f;
    shot();
    EXPECT_EQ(g_Hotbar[1].count, 9);
    EXPECT_FALSE(g_Arrows[5].stuck); // the oldest stuck arrow flies again
    EXPECT_TRUE(g_Arrows[9].stuck);
}

// A full draw does 20 damage, taking the zombie from 45 to 25. Creative mode lets the bow shoot
// with an empty inventory.
TEST_F(Combat, ArrowHitsAMobAndACriticalOneSaysSo) {
    g_CurrentMode = 1;
    Mob& z = target(MOB_ZOMBIE, 6.0f);
    for (int i = 0; i < 70; ++i) updateBowInput(FRAME, true, true, z.x, g_Player.y + 1.0f);
    updateBowInput(FRAME, true, false, z.x, g_Player.y + 1.0f);
    for (int i = 0; i < 60 && g_Arrows[0].active; ++i) updatePlayerArrows(FRAME);
    EXPECT_FALSE(g_Arrows[0].active);
    EXPECT_NEAR(z.health, 45.0f - 20.0f, 1e-3f);
    EXPECT_TRUE(floatingTextShown("CRIT!"));
}

class Blast : public Combat {};

TEST_F(Blast, BedrockAndObsidianStayStoneBreaksOnlyNearTheBomb) {
    // A column of test blocks under the bomb at growing distances.
    const float bx = FAR_X + 10.0f, by = 50.5f;
    int cx = int(std::floor(bx));
    for (int y = 40; y <= 60; ++y)
        for (int x = cx - 4; x <= cx + 4; ++x) set(x, y, BLOCK_STONE);
    set(cx, 49, BLOCK_BEDROCK);
    set(cx + 1, 50, BLOCK_OBSIDIAN);
    explodeAt(bx, by);
    // Both blocks lie at most 1.5 from the bomb, where stone breaks, so it is their kind and not
    // the distance that saves them.
    EXPECT_EQ(getFrontBlock(cx, 49), BLOCK_BEDROCK);
    EXPECT_EQ(getFrontBlock(cx + 1, 50), BLOCK_OBSIDIAN);
    for (int y = 44; y <= 57; ++y)
        for (int x = cx - 4; x <= cx + 4; ++x) {
            if (getFrontBlock(x, y) == BLOCK_BEDROCK || getFrontBlock(x, y) == BLOCK_OBSIDIAN) continue;
            float d = std::hypot(x + 0.5f - bx, y + 0.5f - by);
            bool broken = getFrontBlock(x, y) == BLOCK_AIR;
            // Stone shortens the block radius of 3.2 to 3.2 * (1 - 0.31875) = 2.18. A block whose
            // centre is 2.1 away breaks and one at 2.2 stays.
            EXPECT_EQ(broken, d <= 3.2f * (1.0f - 0.85f * 4.5f / 12.0f)) << x << "," << y << " at " << d;
        }
    EXPECT_GT(droppedCount(BLOCK_STONE), 8);
    EXPECT_EQ(droppedCount(BLOCK_BEDROCK) + droppedCount(BLOCK_OBSIDIAN), 0);
}

TEST_F(Blast, TheBlastEdgeStillCostsEightAndTheMiddleCostsMore) {
    const float bx = FAR_X + 10.0f, by = 61.0f;
    Mob& edge = place(0, MOB_COW, bx + 4.49f, by - 0.5f * 1.15f);
    Mob& beyond = place(1, MOB_COW, bx - 4.51f, by - 0.5f * 1.15f);
    // Lowering the mob by half its height puts its middle level with the bomb, so the distance is
    // simply 1. The damage is then 42.8, leaving about 2.2 of 45 health. Tier 4 armour would have
    // cut it to 25.7.
    Mob& close = place(2, MOB_ZOMBIE, bx + 1.0f, by - 0.91f);
    close.armorTier = 4; // armour does not soften a blast
    explodeAt(bx, by);
    EXPECT_NEAR(edge.health, 24.0f - 8.0f, 1e-3f);
    EXPECT_FLOAT_EQ(beyond.health, 24.0f);
    EXPECT_NEAR(close.health, 45.0f - (1.0f - std::hypot(1.0f, 0.0f) / 4.5f) * 55.0f, 0.05f);
    EXPECT_GT(edge.vx, 0.0f);
}

TEST_F(Blast, ThePlayerIsHurtAndThrownAndAChestLetsGoOfItsContents) {
    const float bx = g_Player.x + 2.0f, by = g_Player.y + 0.9f;
    int cx = int(std::floor(bx)), cy = int(std::floor(by));
    set(cx, cy - 1, BLOCK_WOODEN_CHEST);
    ChestRecord* chest = getOrCreateChest(cx, cy - 1);
    ASSERT_NE(chest, nullptr);
    chest->slots[0] = {ITEM_APPLE, 3, 0, 0};
    explodeAt(bx, by);
    EXPECT_NEAR(g_Player.health, 100.0f - (1.0f - 2.0f / 4.5f) * 48.0f, 1.0f);
    EXPECT_LT(g_Player.vx, 0.0f);
    EXPECT_EQ(getFrontBlock(cx, cy - 1), BLOCK_AIR);
    EXPECT_EQ(droppedCount(ITEM_APPLE), 3);
    EXPECT_EQ(droppedCount(BLOCK_WOODEN_CHEST), 1);
    // The record has to go with the block, as the contents are now lying on the ground and would
    // exist twice if it stayed.
    EXPECT_EQ(findChest(cx, cy - 1), nullptr);
}

TEST_F(Blast, ADoorGoesWholeAsOneDoor) {
    const int x = int(FAR_X) + 12;
    set(x, 61, BLOCK_DOOR);
    set(x, 62, BLOCK_DOOR_TOP);
    // The centre of the lower half is 1.9 above the bomb and that of the upper half 2.9. The upper
    // half has to go because its partner did, and the pair leaves one door item.
    explodeAt(x + 0.5f, 59.6f); // reaches the lower half only
    EXPECT_EQ(getFrontBlock(x, 61), BLOCK_AIR);
    EXPECT_EQ(getFrontBlock(x, 62), BLOCK_AIR);
    EXPECT_EQ(droppedCount(BLOCK_DOOR), 1);
    EXPECT_EQ(droppedCount(BLOCK_DOOR_TOP), 0);
}

TEST_F(Blast, ABombSticksTicksFasterAndBlowsAfterTwoSeconds) {
    g_Hotbar[0] = {ITEM_STICKY_BOMB, 2, 0, 0};
    for (int y = 61; y < 70; ++y) set(int(g_Player.x) + 4, y, BLOCK_STONE);
    for (int i = 0; i < 30; ++i) updateStickyBombInput(FRAME, true, true, g_Player.x + 6, g_Player.y + 1);
    EXPECT_TRUE(g_StickyBombCharging);
    EXPECT_TRUE(updateStickyBombInput(FRAME, true, false, g_Player.x + 6, g_Player.y + 1));
    EXPECT_EQ(g_Hotbar[0].count, 1);
    const StickyBomb& b = g_StickyBombs[0];
    ASSERT_TRUE(b.active);
    g_Player.x -= 30.0f; // far from the blast
    resetEvents();
    int ticks = 0;
    float t = 0;
    // The time runs from the throw, not from the moment the bomb sticks, so the 2 s fuse includes
    // the flight. The 3 s limit ends the loop if the bomb never goes off.
    while (b.active && t < 3.0f) {
        updateStickyBombs(FRAME);
        t += FRAME;
        ticks += drainSounds(0);
    }
    EXPECT_FALSE(b.active);
    EXPECT_NEAR(t, 2.0f, 2 * FRAME);
    EXPECT_GT(ticks, 10);
    // The player was moved 30 to the left after the throw, so 30 is added back to find the wall's
    // column.
    EXPECT_EQ(getFrontBlock(int(g_Player.x) + 30 + 4, 62), BLOCK_AIR); // the wall it stuck to is gone
}

TEST_F(Blast, AFullBombPoolThrowsNothingAndSpendsNothing) {
    g_Hotbar[0] = {ITEM_STICKY_BOMB, 2, 0, 0};
    // Marks every slot as taken by a live bomb, leaving none for the throw. The charge is then
    // released for nothing and both bombs stay in the hand.
    for (StickyBomb& b : g_StickyBombs) b = {1, 0, 0, 0, 0, 1, 5.0f, 1.0f, 0};
    updateStickyBombInput(FRAME, true, true, g_Player.x + 6, g_Player.y + 1);
    EXPECT_FALSE(updateStickyBombInput(FRAME, true, false, g_Player.x + 6, g_Player.y + 1));
    EXPECT_EQ(g_Hotbar[0].count, 2);
}

class Loot : public Combat {
  protected:
    // A deadly blow, and the step's end hearing it (the kill's achievements).
    void kill(Mob& m) {
        checkMobAttackEx(m.x, middleY(m), 1000.0f, 1.0f, g_Player.x, g_Player.y);
        // Has to follow the blow: the kill is queued as an event, and achievements are granted
        // only when the queue is handed out.
        handOutWorldEvents();
    }
};

// The words are not derived from the item dropped: a sheep leaves BLOCK_SNOW under "White Wool".
// That is why the item and the text are checked separately. An id2 of 0 means there is no second
// drop.
TEST_F(Loot, EachKindDropsItsLootWithItsWords) {
    struct Case {
        int kind;
        int id1, count1, id2, count2;
        const char* text;
    } cases[] = {
        {MOB_SLIME, ITEM_SLIME_GEL, 2, 0, 0, "+2 Slime Gel!"},
        {MOB_SHEEP, BLOCK_SNOW, 1, 0, 0, "+1 White Wool"},
        {MOB_COW, BLOCK_WOOD_PLANK, 1, 0, 0, "+1 Leather / Beef"},
        {MOB_PIG, ITEM_SLIME_GEL, 1, 0, 0, "+1 Raw Porkchop"},
        {MOB_RABBIT, ITEM_STICK, 1, 0, 0, "+1 Rabbit Hide"},
        {MOB_SKELETON, ITEM_STICK, 2, BLOCK_STONE, 1, "+Bones & Stone!"},
        {MOB_CAVE_SPIDER, ITEM_STICK, 1, BLOCK_SAND, 1, "+Spider Silk!"},
        {MOB_GHOST, BLOCK_GLOW_SHROOM, 1, 0, 0, "+Spectral Essence!"},
        {MOB_MAGMA_SLIME, BLOCK_MAGMA, 1, ITEM_SLIME_GEL, 2, "+Magma Block & Gel!"},
    };
    for (const Case& c : cases) {
        SetUp();
        Mob& m = target(c.kind);
        kill(m);
        EXPECT_FALSE(m.active) << c.kind;
        EXPECT_EQ(droppedCount(c.id1), c.count1) << c.kind;
        if (c.id2) {
            EXPECT_EQ(droppedCount(c.id2), c.count2) << c.kind;
        }
        EXPECT_TRUE(floatingTextShown(c.text)) << c.kind;
    }
}

TEST_F(Loot, OreDropsOfBatsAndZombiesAndTheChineseWords) {
    int coal = 0, ruby = 0;
    g_CurrentLanguage = 0;
    for (int i = 0; i < 400; ++i) {
        SetUp();
        g_CurrentLanguage = 0;
        // Seeding by the loop index after SetUp gives the same 400 rolls on each run, so the share
        // checked below is repeatable.
        gameSrand(uint32_t(i));
        Mob& bat = target(MOB_CAVE_BAT);
        kill(bat);
        coal += droppedCount(BLOCK_COAL_ORE);
        ruby += droppedCount(BLOCK_RUBY_ORE);
        if (droppedCount(BLOCK_RUBY_ORE)) {
            EXPECT_TRUE(floatingTextShown("+1 红宝石矿"));
        }
    }
    // The ores add up to one per bat. Coal should come in about 280 of the 400 cases, and the
    // tolerance allows 248 to 312.
    EXPECT_EQ(coal + ruby, 400);
    EXPECT_NEAR(coal / 400.0, 0.7, 0.08);
}

TEST_F(Loot, MagmaSlimeUnlocksBothAchievementsButNotInACheatsWorld) {
    Mob& m = target(MOB_MAGMA_SLIME);
    kill(m);
    EXPECT_TRUE(isAchievementUnlocked(ACH_MONSTER_HUNTER));
    EXPECT_TRUE(isAchievementUnlocked(ACH_SLIME_BUSTER));
    SetUp();
    Mob& sheep = target(MOB_SHEEP);
    kill(sheep);
    EXPECT_EQ(g_UnlockedAchievements, 0u);
    // The world is rebuilt so that nothing unlocked earlier is counted, and the cheats flag is set
    // after that and before the kill.
    SetUp();
    g_WorldCheatsEnabled = 1;
    Mob& z = target(MOB_ZOMBIE);
    kill(z);
    EXPECT_EQ(g_UnlockedAchievements, 0u);
}

// An archer carries its bow as a weapon item, yet the rare weapon words must not appear for it.
// The bow has its own chance of one in five: about 100 in 500 kills, with 75 to 125 accepted. The
// 2 to 4 arrows fall each time.
TEST_F(Loot, AnArcherDropsItsBowOnlyThroughItsOwnRollNeverAsARareWeapon) {
    int bows = 0, arrows = 0;
    for (int i = 0; i < 500; ++i) {
        SetUp();
        gameSrand(uint32_t(7 + i));
        Mob& a = target(MOB_SKELETON_ARCHER);
        a.weaponItem = ITEM_BOW;
        a.weaponTier = 1;
        kill(a);
        bows += droppedCount(ITEM_BOW);
        int n = droppedCount(ITEM_ARROW);
        EXPECT_GE(n, 2);
        EXPECT_LE(n, 4);
        arrows += n;
        EXPECT_FALSE(floatingTextShown("+Rare Weapon Drop!"));
        if (droppedCount(ITEM_BOW)) {
            EXPECT_TRUE(floatingTextShown("+Loot: Bow!"));
        }
    }
    EXPECT_NEAR(bows / 500.0, 0.2, 0.05);
    // A zombie's sword is the rare weapon.
    int swords = 0;
    for (int i = 0; i < 500; ++i) {
        SetUp();
        gameSrand(uint32_t(9000 + i));
        Mob& z = target(MOB_ZOMBIE);
        z.weaponItem = ITEM_IRON_SWORD;
        z.weaponTier = 2;
        kill(z);
        swords += droppedCount(ITEM_IRON_SWORD);
    }
    EXPECT_NEAR(swords / 500.0, 0.2, 0.05);
}

TEST_F(Combat, ArchersArrowHurtsForFourteenInsideTheBodyOnly) {
    ASSERT_TRUE(shootMobArrow(g_Player.x + 5.0f, g_Player.y + 1.15f, g_Player.x, g_Player.y + 0.9f, false));
    for (int i = 0; i < 60 && g_MobArrows[0].active; ++i) updateMobArrows(FRAME, g_Player.x, g_Player.y);
    EXPECT_FALSE(g_MobArrows[0].active);
    EXPECT_FLOAT_EQ(g_Player.health, 100.0f - 14.0f);
    EXPECT_TRUE(floatingTextShown("-14"));
    // Creative: it flies through.
    g_CurrentMode = 1;
    // Cleared so that a cooldown left by the first arrow cannot be the reason why the second does
    // no harm. Health must stay at the 86 the first one left.
    g_Player.hurtCooldown = 0;
    shootMobArrow(g_Player.x + 5.0f, g_Player.y + 1.15f, g_Player.x, g_Player.y + 0.9f, false);
    updateMobArrows(0.3f, g_Player.x, g_Player.y);
    EXPECT_FLOAT_EQ(g_Player.health, 86.0f);
}

// The peer sends raw damage and a direction, and the host applies the armour itself: tier 2 turns
// 10 into 7.5. The refused calls come first, so one look at the untouched 45 health covers them
// all.
TEST_F(Combat, APeersAttackIsCheckedBeforeItLands) {
    Mob& z = target(MOB_ZOMBIE);
    z.armorTier = 2;
    onLanAttackMob(32, 10.0f, 1.0f);
    onLanAttackMob(-1, 10.0f, 1.0f);
    onLanAttackMob(5, 10.0f, 1.0f); // a free slot
    // NaN fails every ordered comparison, so a plain range test can let it through, and a health
    // of NaN would never count as zero or less.
    onLanAttackMob(0, NAN, 1.0f);
    EXPECT_FLOAT_EQ(z.health, 45.0f);
    onLanAttackMob(0, 10.0f, -1.0f);
    EXPECT_NEAR(z.health, 45.0f - 7.5f, 1e-4f);
    EXPECT_FLOAT_EQ(z.vx, -7.5f);
    // Armour leaves 75 of the 100, more than the 37.5 health remaining, so this blow kills.
    onLanAttackMob(0, 100.0f, 1.0f);
    EXPECT_FALSE(z.active);
    // The striker's game drops the loot and earns the kill; the host's gets neither.
    EXPECT_EQ(droppedCount(BLOCK_IRON_ORE) + droppedCount(BLOCK_GOLD_ORE), 0);
    GameEvent e;
    while (popEvent(&e)) EXPECT_NE(EVENT_MOB_KILLED, e.type);
}

// The host's list is the whole truth for the mirror: a listed mob appears in the slot it names, an
// unlisted one vanishes, and a bad record is skipped without spoiling the good one beside it.
TEST_F(Combat, TheClientMirrorFollowsTheHostsListAndRefusesBadRecords) {
    LanMobRecord records[3] = {
        {4, MOB_COW, 50.5f, 61.0f, 1.0f, 0.0f, 10.0f, -1, 1},
        {40, MOB_COW, 50.5f, 61.0f, 0, 0, 10.0f, 1, 1}, // slot out of range
        {6, 99, 50.5f, 61.0f, 0, 0, 10.0f, 1, 1},       // no such kind
    };
    place(9, MOB_PIG, 60.0f, 61.0f); // not listed: goes
    onLanMobSync(records, 3);
    EXPECT_TRUE(g_Mobs[4].active);
    EXPECT_FALSE(g_Mobs[4].facingRight);
    EXPECT_FLOAT_EQ(g_Mobs[4].health, 10.0f);
    // The record carries only the current health of 10; the maximum of 24 comes from the mob's
    // kind.
    EXPECT_FLOAT_EQ(g_Mobs[4].maxHealth, 24.0f);
    EXPECT_FLOAT_EQ(g_Mobs[4].z, 0.01f);
    EXPECT_FALSE(g_Mobs[6].active);
    EXPECT_FALSE(g_Mobs[9].active);
    EXPECT_EQ(activeMobs(), 1);
    // The gathering call is given no size, so the array must have room for a full pool.
    LanMobRecord out[MAX_MOBS];
    ASSERT_EQ(gatherMobSyncRecords(out), 1);
    EXPECT_EQ(out[0].slot, 4);
    EXPECT_EQ(out[0].facing, -1);
}

} // namespace

namespace {

// One live object is put in each pool before the welcome arrives. Anything that outlasted it would
// turn up in the host's world.
TEST_F(Combat, JoiningAHostsWorldLeavesNothingOfTheOldOneAlive) {
    place(0, MOB_ZOMBIE, g_Player.x + 3.0f, g_Player.y);
    shootMobArrow(g_Player.x + 5.0f, g_Player.y + 1.0f, g_Player.x, g_Player.y + 0.9f, false);
    g_Arrows[0].active = 1;
    g_StickyBombs[0].active = 1;
    spawnDroppedItemWithVelocity(g_Player.x, g_Player.y, ITEM_BOW, 1, 0, 0);
    LanWelcome w{};
    w.playerId = 1;
    w.seed = 7;
    w.width = 256;
    w.height = WORLD_HEIGHT;
    w.timeOfDay = 12.0f;
    onLanClientWelcome(w);
    EXPECT_EQ(activeMobs(), 0);
    EXPECT_FALSE(g_MobArrows[0].active);
    EXPECT_FALSE(g_Arrows[0].active);
    EXPECT_FALSE(g_StickyBombs[0].active);
    EXPECT_EQ(droppedCount(ITEM_BOW), 0);
    // Joining may queue events of its own, and these must not reach the next test.
    resetEvents();
}

} // namespace

namespace {

// A joined client's view of the host's mobs: blows and blasts go to the host, and a mob
// dies here (loot, achievement) once, when the host stops listing it.
class MirroredCombat : public Combat {
  protected:
    void SetUp() override {
        Combat::SetUp();
        // Set after the base SetUp, which resets the world and could otherwise undo them.
        g_ClientActive = 1;
        g_ClientHandshakeComplete = 1;
        g_MobPoolMirrored = 1;
    }
    void TearDown() override {
        // These are globals and would leave later tests running as a joined client.
        g_ClientActive = 0;
        g_ClientHandshakeComplete = 0;
        g_MobPoolMirrored = 0;
        Combat::TearDown();
    }
    static int allDropped() {
        int n = 0;
        // Counts stacks lying on the ground, not items: three apples in one drop count as one
        // here.
        for (const DroppedItem& d : g_DroppedItems) n += d.active ? 1 : 0;
        return n;
    }
    // Events of one type since the last call (the step's hand-out runs first, as each frame).
    int taken(GameEventType type) {
        handOutWorldEvents();
        // The queue is emptied whatever is asked for, so events of other types are lost and a
        // second question about the same moment finds nothing.
        int n = 0;
        GameEvent e;
        while (popEvent(&e)) n += e.type == type;
        return n;
    }
};

TEST_F(MirroredCombat, ABlastOnAHostsMobGoesToTheHostAndItsDeathIsRewardedOnce) {
    Mob& z = target(MOB_ZOMBIE);
    // At distance zero the blast does its full 55 against 45 health. On a mirrored mob that only
    // marks the blow as deadly; the mob stays until the host's list confirms it.
    blastMobs(z.x, z.y + 0.5f * z.height); // enough to kill it
    EXPECT_TRUE(z.active);                 // the host decides
    EXPECT_EQ(0, allDropped());
    handOutWorldEvents(); // the blow is sent and remembered
    int before = allDropped();
    onLanMobSync(nullptr, 0); // the host's next list lacks it: the blast killed it
    EXPECT_FALSE(z.active);
    EXPECT_EQ(1, taken(EVENT_MOB_KILLED));
    EXPECT_GT(allDropped(), before);
    int after = allDropped();
    for (int i = 0; i < 5; ++i) onLanMobSync(nullptr, 0); // later syncs change nothing
    EXPECT_EQ(0, taken(EVENT_MOB_KILLED));
    EXPECT_EQ(after, allDropped());
}

// A blow that left the mob standing is no kill of this game's: when the host stops listing
// the mob soon after (the host's own player finished it, or it despawned), the loot and the
// kill are the host's, not dealt out twice.
TEST_F(MirroredCombat, AMobGoneAfterABlowThatLeftItStandingIsNoKillHere) {
    Mob& z = target(MOB_ZOMBIE);
    // 2 damage out of 45 health is far from deadly, so the blow must not be remembered as a
    // killing one.
    ASSERT_EQ(checkMobAttackEx(z.x, middleY(z), 2.0f, 1.0f, g_Player.x, g_Player.y), 1);
    ASSERT_GT(z.health, 0.0f);
    handOutWorldEvents(); // the blow is sent
    int before = allDropped();
    onLanMobSync(nullptr, 0);
    EXPECT_FALSE(z.active);
    EXPECT_EQ(0, taken(EVENT_MOB_KILLED));
    EXPECT_EQ(before, allDropped());
}

// The host's next list normally settles a killing blow, but none comes here. The mirror then
// settles it by the clock: the mob still stands at 999 ms and dies, with its kill event, at 1000
// ms.
TEST_F(MirroredCombat, AMobTheHostNoLongerListsAfterTheKillingBlowDiesOfItASecondLater) {
    Mob& z = target(MOB_ZOMBIE);
    blastMobs(z.x, z.y + 0.5f * z.height);
    handOutWorldEvents();
    nullPlatformAdvanceTicks(999); // no sync comes: it was the host's last mob
    settleStruckMirrorMobs(platformTicks());
    EXPECT_TRUE(z.active);
    nullPlatformAdvanceTicks(1);
    settleStruckMirrorMobs(platformTicks());
    EXPECT_FALSE(z.active);
    EXPECT_EQ(1, taken(EVENT_MOB_KILLED));
}

TEST_F(MirroredCombat, AMirroredSlimesLandingSquashStaysWithinItsFifthOfASecond) {
    LanMobRecord r = {2, MOB_SLIME, 50.5f, 61.0f, 0, 0, 16.0f, 1, 1};
    onLanMobSync(&r, 1);
    r.state = 2; // it lands
    onLanMobSync(&r, 1);
    EXPECT_FLOAT_EQ(0.2f, g_Mobs[2].animTimer);
    // No further sync arrives, so the state stays at 2 for 50 times the length of the squash. The
    // timer must neither run below zero nor climb above 0.2 in that time.
    for (int i = 0; i < 600; ++i) updateMobMirror(1.0f / 60.0f, g_Player.x, g_Player.y); // ten seconds
    EXPECT_GE(g_Mobs[2].animTimer, 0.0f);
    EXPECT_LE(g_Mobs[2].animTimer, 0.2f);
}

} // namespace

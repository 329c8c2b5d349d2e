// World upkeep: the change log, the chest registry and the release of removed cells, leaf
// decay and the spawn light level.
#include "drained.h"
#include "core/events.h"
#include "items_fixture.h"
#include "ui/panels/panels.h"

#include <cmath>

using Upkeep = ItemsWorld;

TEST_F(Upkeep, OneEntryPerCellInFirstRecordedOrder) {
    recordBlockDelta(10, 50, 0, BLOCK_DIRT);
    recordBlockDelta(11, 50, 0, BLOCK_SAND);
    recordBlockDelta(10, 50, 0, BLOCK_AIR);
    recordBlockDelta(10, 50, 1, BLOCK_STONE); // the wall layer is its own cell
    recordBlockDelta(10, 50, 0, BLOCK_GLASS);
    ASSERT_EQ(g_ModifiedBlockCount, 3);
    struct Entry {
        int x, y, layer, id;
    } expected[] = {{10, 50, 0, BLOCK_GLASS}, {11, 50, 0, BLOCK_SAND}, {10, 50, 1, BLOCK_STONE}};
    for (int i = 0; i < 3; ++i) {
        const BlockDelta& d = g_ModifiedBlocks[i];
        EXPECT_EQ(d.x, expected[i].x);
        EXPECT_EQ(d.y, expected[i].y);
        EXPECT_EQ(d.layer, expected[i].layer);
        EXPECT_EQ(d.id, expected[i].id);
    }
    resetWorldUpkeep();
    EXPECT_EQ(g_ModifiedBlockCount, 0);
    recordBlockDelta(10, 50, 0, BLOCK_DIRT);
    EXPECT_EQ(g_ModifiedBlockCount, 1);
}

TEST_F(Upkeep, FullLogDropsNewCellsButStillUpdatesKnownOnes) {
    for (int x = 0; x < 512; ++x)
        for (int y = 0; y < 128; ++y) recordBlockDelta(x, y, 0, BLOCK_DIRT);
    ASSERT_EQ(g_ModifiedBlockCount, MAX_BLOCK_DELTAS);
    recordBlockDelta(600, 5, 0, BLOCK_SAND);
    recordBlockDelta(3, 5, 1, BLOCK_SAND);
    EXPECT_EQ(g_ModifiedBlockCount, MAX_BLOCK_DELTAS);
    for (int i = 0; i < g_ModifiedBlockCount; ++i) ASSERT_NE(g_ModifiedBlocks[i].id, BLOCK_SAND);
    recordBlockDelta(300, 100, 0, BLOCK_GLASS);
    EXPECT_EQ(g_ModifiedBlocks[300 * 128 + 100].id, BLOCK_GLASS);
}

TEST_F(Upkeep, LogWrittenFromOutsideStaysOneEntryPerCell) {
    // A save being loaded fills the log directly after generation emptied it; later changes
    // must still find its cells.
    g_ModifiedBlocks[0] = {7, 60, 0, BLOCK_DIRT};
    g_ModifiedBlocks[1] = {8, 60, 0, BLOCK_DIRT};
    g_ModifiedBlockCount = 2;
    recordBlockDelta(8, 60, 0, BLOCK_AIR);
    EXPECT_EQ(g_ModifiedBlockCount, 2);
    EXPECT_EQ(g_ModifiedBlocks[1].id, BLOCK_AIR);
    // Rewritten in place with the same count: a stale cell never takes another's entry,
    // and once re-indexed the new cell is found.
    g_ModifiedBlocks[1] = {9, 61, 1, BLOCK_SAND};
    recordBlockDelta(8, 60, 0, BLOCK_GLASS);
    EXPECT_EQ(g_ModifiedBlockCount, 3);
    EXPECT_EQ(g_ModifiedBlocks[1].id, BLOCK_SAND);
    EXPECT_EQ(g_ModifiedBlocks[2].x, 8);
    rebuildBlockDeltaIndex();
    recordBlockDelta(9, 61, 1, BLOCK_STONE);
    EXPECT_EQ(g_ModifiedBlockCount, 3);
    EXPECT_EQ(g_ModifiedBlocks[1].id, BLOCK_STONE);
    // Cells beyond the grid are remembered too (the loader skips them).
    recordBlockDelta(-4, 200, 0, BLOCK_DIRT);
    recordBlockDelta(-4, 200, 0, BLOCK_SAND);
    EXPECT_EQ(g_ModifiedBlockCount, 4);
    EXPECT_EQ(g_ModifiedBlocks[3].id, BLOCK_SAND);
}

TEST_F(Upkeep, ChestRegistry) {
    EXPECT_EQ(getOrCreateChest(-1, 50), nullptr);
    EXPECT_EQ(getOrCreateChest(g_CurWorldWidth, 50), nullptr);
    EXPECT_EQ(getOrCreateChest(5, 128), nullptr);
    ChestRecord* a = getOrCreateChest(5, 50);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(getOrCreateChest(5, 50), a);
    EXPECT_EQ(findChest(6, 50), nullptr);
    for (int i = 1; i < MAX_WORLD_CHESTS; ++i) ASSERT_NE(getOrCreateChest(i, 60), nullptr);
    EXPECT_EQ(getOrCreateChest(200, 60), nullptr);
    // Full registry: a new chest is refused with a message; an existing one still opens.
    EXPECT_FALSE(canPlaceChestAt(200, 60));
    EXPECT_EQ(banner(), "Too many chests in this world!");
    EXPECT_FLOAT_EQ(g_NotificationR, 1.0f);
    EXPECT_TRUE(canPlaceChestAt(5, 50));
    g_CurrentLanguage = 0;
    canPlaceChestAt(201, 60);
    EXPECT_EQ(banner(), "世界中的宝箱过多！");
}

TEST_F(Upkeep, RemovedChestReleasesItsContents) {
    set(30, FLOOR_Y + 1, BLOCK_WOODEN_CHEST);
    ChestRecord* chest = getOrCreateChest(30, FLOOR_Y + 1);
    chest->slots[0] = {BLOCK_DIRT, 50, 0, 0};
    chest->slots[9] = {ITEM_IRON_SWORD, 1, 100, 250};
    g_OpenPanels = PANEL_CHEST;
    g_ActiveChestX = 30;
    g_ActiveChestY = FLOOR_Y + 1;
    // What the player held on the cursor over the open panel goes back to the bag.
    g_CursorHeld = {BLOCK_GLASS, 3, -1, 0, 0};
    releaseRemovedBlock(30, FLOOR_Y + 1, BLOCK_WOODEN_CHEST, BLOCK_AIR);
    drainGameEvents(); // the open panel closes as the frame ends
    EXPECT_EQ(g_CursorHeld.count, 0);
    EXPECT_EQ(countPlayerItem(BLOCK_GLASS), 3);
    EXPECT_EQ(droppedCount(BLOCK_DIRT), 50);
    EXPECT_EQ(droppedCount(ITEM_IRON_SWORD), 1);
    EXPECT_EQ(findChest(30, FLOOR_Y + 1), nullptr);
    EXPECT_FALSE(isPanelOpen(PANEL_CHEST));
    EXPECT_EQ(g_ActiveChestX, -1);
    // A chest placed there later starts empty.
    ChestRecord* fresh = getOrCreateChest(30, FLOOR_Y + 1);
    for (const InventorySlot& s : fresh->slots) EXPECT_TRUE(isSlotEmpty(s));
    // A chest turning into the other kind keeps its record.
    fresh->slots[0] = {BLOCK_SAND, 4, 0, 0};
    releaseRemovedBlock(30, FLOOR_Y + 1, BLOCK_WOODEN_CHEST, BLOCK_TREASURE_CHEST);
    EXPECT_EQ(findChest(30, FLOOR_Y + 1)->slots[0].count, 4);
}

TEST_F(Upkeep, RemovedLightForgetsItsSwitch) {
    struct Case {
        int oldId, newId;
        uint8_t flagAfter;
    } cases[] = {
        {BLOCK_TORCH, BLOCK_AIR, 0},
        {BLOCK_CHANDELIER, BLOCK_AIR, 0},
        {BLOCK_TORCH, BLOCK_TORCH, 1},
        {BLOCK_TORCH, BLOCK_CHANDELIER, 0},
    };
    for (const Case& c : cases) {
        g_LightExtinguished[worldIndex(20, 50)] = 1;
        releaseRemovedBlock(20, 50, c.oldId, c.newId);
        EXPECT_EQ(g_LightExtinguished[worldIndex(20, 50)], c.flagAfter) << c.oldId << "->" << c.newId;
    }
}

TEST_F(Upkeep, LeavesStayOnlyWithinFourCellsOfATrunk) {
    const int lx = 50, ly = 70;
    set(lx, ly, BLOCK_WOOD_LOG);
    struct Case {
        int dx, dy;
        bool decays;
    } cases[] = {{4, 4, false}, {-4, -4, false}, {5, 0, true}, {4, 5, true}, {0, -5, true}};
    for (const Case& c : cases) {
        clearEffectPools();
        int x = lx + c.dx, y = ly + c.dy;
        set(x, y, BLOCK_LEAVES);
        int before = g_ModifiedBlockCount;
        checkAndDecayLeaf(x, y);
        EXPECT_EQ(g_World[worldIndex(x, y)] == BLOCK_AIR, c.decays) << c.dx << "," << c.dy;
        EXPECT_EQ(g_ModifiedBlockCount - before, c.decays ? 1 : 0);
        if (c.decays) {
            int particles = 0;
            for (const Particle& p : g_Particles) particles += p.active;
            EXPECT_GE(particles, 4);
            EXPECT_LE(particles, 6);
        }
        set(x, y, BLOCK_AIR);
    }
    // Doors and chests hold nothing up: only a Wood Log does.
    set(120, 70, BLOCK_LEAVES);
    set(121, 70, BLOCK_DOOR_OPEN);
    set(119, 70, BLOCK_WOODEN_CHEST);
    checkAndDecayLeaf(120, 70);
    EXPECT_EQ(g_World[worldIndex(120, 70)], BLOCK_AIR);
    // Nothing but Leaves is ever touched, and the world's edge is no trunk.
    set(0, 70, BLOCK_LEAVES);
    checkAndDecayLeaf(0, 70);
    EXPECT_EQ(g_World[worldIndex(0, 70)], BLOCK_AIR);
    checkAndDecayLeaf(-1, 70);
    checkAndDecayLeaf(10, FLOOR_Y);
    EXPECT_EQ(g_World[worldIndex(10, FLOOR_Y)], BLOCK_STONE);
}

TEST_F(Upkeep, LeafDecayRunsOnItsOwnClock) {
    // A leaf five cells from a trunk next to the player rots within a few sweeps; a leaf
    // four cells away never does.
    int px = (int)g_Player.x, py = (int)g_Player.y;
    set(px, py + 3, BLOCK_WOOD_LOG);
    set(px + 4, py + 3, BLOCK_LEAVES);
    set(px - 5, py + 3, BLOCK_LEAVES);
    updateLeafDecay(0.1f, g_Player.x, g_Player.y); // below the 0.15 s step: nothing yet
    int steps = 0;
    while (g_World[worldIndex(px - 5, py + 3)] == BLOCK_LEAVES && steps < 2000) {
        updateLeafDecay(0.15f, g_Player.x, g_Player.y);
        ++steps;
    }
    EXPECT_LT(steps, 2000);
    EXPECT_EQ(g_World[worldIndex(px + 4, py + 3)], BLOCK_LEAVES);
}

TEST_F(Upkeep, SpawnLightLevel) {
    // A cave: the surface far above a pocket of air at y = 20.
    for (int x = 60; x < 90; ++x) g_SurfaceHeight[x] = FLOOR_Y + 30;
    set(75, 20, BLOCK_AIR);
    struct Case {
        const char* name;
        float time;
        int x, y;
        float atLeast, atMost;
    } cases[] = {
        {"noon in the open", 0.5f, 100, FLOOR_Y + 5, 1.0f, 1.0f},
        {"midnight in a cave", 0.0f, 75, 20, 0.0f, 0.01f},
        {"noon deep down", 0.5f, 75, 20, 0.0f, 0.0001f},
        {"dawn ramp", 5.75f / 24.0f, 100, FLOOR_Y + 5, 0.50f, 0.51f},
        {"dusk ramp", 18.25f / 24.0f, 100, FLOOR_Y + 5, 0.50f, 0.51f},
        {"outside the world", 0.5f, -1, FLOOR_Y + 5, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        g_WorldTime = c.time;
        float level = getMobSpawnLightLevel(c.x, c.y);
        EXPECT_GE(level, c.atLeast) << c.name;
        EXPECT_LE(level, c.atMost) << c.name;
    }
    // A torch three cells away, lit and switched off; lights do not add up.
    g_WorldTime = 0.0f;
    float unlit = getMobSpawnLightLevel(75, 20);
    set(78, 20, BLOCK_TORCH);
    float lit = getMobSpawnLightLevel(75, 20);
    EXPECT_GE(lit, 0.54f);
    EXPECT_LT(lit, 0.56f);
    set(72, 20, BLOCK_TORCH);
    EXPECT_FLOAT_EQ(getMobSpawnLightLevel(75, 20), lit);
    set(72, 20, BLOCK_AIR);
    g_LightExtinguished[worldIndex(78, 20)] = 1;
    EXPECT_FLOAT_EQ(getMobSpawnLightLevel(75, 20), unlit);
    // Magma is a light no switch turns off.
    set(78, 20, BLOCK_MAGMA);
    EXPECT_GE(getMobSpawnLightLevel(75, 20), 0.54f);
}

TEST_F(Upkeep, EditingACellReleasesRecordsAndTellsOnce) {
    // A full chest edited away: its contents fall, the grid and the log hold air, one event says so.
    set(40, FLOOR_Y + 1, BLOCK_WOODEN_CHEST);
    getOrCreateChest(40, FLOOR_Y + 1)->slots[0] = {BLOCK_DIRT, 7, 0, 0};
    resetEvents();
    editWorldCell(40, FLOOR_Y + 1, 0, BLOCK_AIR);
    EXPECT_EQ(g_World[worldIndex(40, FLOOR_Y + 1)], BLOCK_AIR);
    EXPECT_EQ(findChest(40, FLOOR_Y + 1), nullptr);
    EXPECT_EQ(droppedCount(BLOCK_DIRT), 7);
    ASSERT_EQ(g_ModifiedBlockCount, 1);
    EXPECT_EQ(g_ModifiedBlocks[0].id, BLOCK_AIR);
    GameEvent e;
    ASSERT_TRUE(popEvent(&e));
    EXPECT_EQ(e.type, EVENT_CELL_CHANGED);
    EXPECT_EQ(e.a, BLOCK_AIR);
    EXPECT_EQ(e.b, 40);
    EXPECT_EQ(e.c, FLOOR_Y + 1);
    EXPECT_FALSE(popEvent(&e));

    // A switched-off torch placed anew starts lit; a wall edit leaves the front cell's chest be.
    g_LightExtinguished[worldIndex(41, FLOOR_Y + 1)] = 1;
    editWorldCell(41, FLOOR_Y + 1, 0, BLOCK_TORCH);
    EXPECT_EQ(g_LightExtinguished[worldIndex(41, FLOOR_Y + 1)], 0);
    set(42, FLOOR_Y + 1, BLOCK_WOODEN_CHEST);
    getOrCreateChest(42, FLOOR_Y + 1);
    editWorldCell(42, FLOOR_Y + 1, 1, BLOCK_STONE);
    EXPECT_NE(findChest(42, FLOOR_Y + 1), nullptr);
    EXPECT_EQ(g_WallWorld[worldIndex(42, FLOOR_Y + 1)], BLOCK_STONE);
}

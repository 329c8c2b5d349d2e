// world_fixture.h — shared helpers for the world tests: a grid set to a known width and
// contents, restored for the next test.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "core/events.h"
#include "state/records.h"
#include "world/blocks.h"

class WorldGridTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetWorldRecord(); // nothing of an earlier test's world lives on
        resetEvents();
        useWidth(512);
    }
    void TearDown() override { g_CurWorldWidth = 512; }

    // An empty world of the given width: both layers Air, all surfaces 0.
    static void useWidth(int width) {
        g_CurWorldWidth = width;
        std::memset(g_World, 0, sizeof g_World);
        std::memset(g_WallWorld, 0, sizeof g_WallWorld);
        std::memset(g_SurfaceHeight, 0, sizeof g_SurfaceHeight);
    }
    static uint8_t& front(int x, int y) { return g_World[worldIndex(x, y)]; }
    static uint8_t& wall(int x, int y) { return g_WallWorld[worldIndex(x, y)]; }
};

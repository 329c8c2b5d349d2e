// mob_kinds.cpp — the kinds table: one row per mob kind with everything the simulation knows
// of it (size, health, kind sets, behaviour, hit colours and hurt sound, contact attack, loot,
// the death line of its touch). A row carries its own kind, so a missing or misplaced row does not compile.
#include "mobs/mobs.h"
#include "core/names.h"

#include <iterator>

#include "core/sound_ids.h"
#include "world/ids.h"

namespace {
// Aliases that keep the rows short; a row ORs them together, so HOSTILE | BURNS is 1 | 8 = 9. The
// green slime's row has 0 here: it belongs to no set, so despite its contact damage of 10 it is
// not counted as hostile.
constexpr uint8_t HOSTILE = MOB_HOSTILE, FLYING = MOB_FLYING, PASSIVE = MOB_PASSIVE, BURNS = MOB_BURNS;
// Shared by both skeleton kinds for the death burst and the loot text. The plain skeleton also
// uses it for its hit burst, while the archer has a red one of its own.
constexpr MobRgb BONE = {0.92f, 0.9f, 0.82f};
} // namespace

// clang-format off
constexpr MobKindDef g_MobKinds[MOB_KIND_COUNT] = {
    {MOB_SLIME, 0.9f, 0.72f, 25.0f, 0, MOB_BEHAVES_SLIME,
     {0.25f, 0.95f, 0.35f}, {0.2f, 0.9f, 0.3f}, SOUND_SLIME, 10, true, SOUND_SLIME,
     100, {ITEM_SLIME_GEL, 2, 0, 0, N_("+2 Slime Gel!"), {0.25f, 0.95f, 0.45f}}, {},
     N_("Squashed by a Slime")},
    {MOB_CAVE_BAT, 0.75f, 0.55f, 16.0f, HOSTILE | FLYING, MOB_BEHAVES_BAT,
     {0.65f, 0.25f, 0.75f}, {0.3f, 0.25f, 0.35f}, SOUND_BAT, 8, false, SOUND_BAT,
     70, {BLOCK_COAL_ORE, 1, 0, 0, N_("+1 Coal Ore"), {0.85f, 0.85f, 0.85f}},
     {BLOCK_RUBY_ORE, 1, 0, 0, N_("+1 Ruby Gem!"), {0.95f, 0.25f, 0.35f}},
     N_("Bitten to death by a Cave Bat")},
    {MOB_ZOMBIE, 0.78f, 1.82f, 45.0f, HOSTILE | BURNS, MOB_BEHAVES_ZOMBIE,
     {1.0f, 0.2f, 0.2f}, {0.25f, 0.65f, 0.3f}, SOUND_ZOMBIE, 18, true, SOUND_ZOMBIE,
     70, {BLOCK_IRON_ORE, 1, 0, 0, N_("+1 Iron Ore"), {0.85f, 0.85f, 0.9f}},
     {BLOCK_GOLD_ORE, 1, 0, 0, N_("+1 Gold Ore!"), {1.0f, 0.85f, 0.2f}},
     N_("Torn apart by a Zombie")},
    {MOB_SHEEP, 1.1f, 0.95f, 18.0f, PASSIVE, MOB_BEHAVES_FARM_ANIMAL,
     {0.95f, 0.95f, 0.92f}, {0.95f, 0.95f, 0.95f}, SOUND_SHEEP, 0, false, -1,
     100, {BLOCK_SNOW, 1, 0, 0, N_("+1 White Wool"), {0.95f, 0.95f, 0.95f}}, {},
     nullptr},
    {MOB_COW, 1.25f, 1.15f, 24.0f, PASSIVE, MOB_BEHAVES_FARM_ANIMAL,
     {0.85f, 0.82f, 0.78f}, {0.85f, 0.82f, 0.78f}, SOUND_COW, 0, false, -1,
     100, {BLOCK_WOOD_PLANK, 1, 0, 0, N_("+1 Leather / Beef"), {0.95f, 0.65f, 0.55f}}, {},
     nullptr},
    {MOB_PIG, 0.95f, 0.8f, 18.0f, PASSIVE, MOB_BEHAVES_FARM_ANIMAL,
     {0.98f, 0.68f, 0.72f}, {0.98f, 0.68f, 0.72f}, SOUND_PIG, 0, false, -1,
     100, {ITEM_SLIME_GEL, 1, 0, 0, N_("+1 Raw Porkchop"), {0.98f, 0.68f, 0.72f}}, {},
     nullptr},
    {MOB_RABBIT, 0.48f, 0.48f, 8.0f, PASSIVE, MOB_BEHAVES_RABBIT,
     {0.85f, 0.75f, 0.64f}, {0.85f, 0.75f, 0.64f}, -1, 0, false, -1,
     100, {ITEM_STICK, 1, 0, 0, N_("+1 Rabbit Hide"), {0.92f, 0.8f, 0.7f}}, {},
     nullptr},
    {MOB_SKELETON, 0.72f, 1.85f, 40.0f, HOSTILE | BURNS, MOB_BEHAVES_SKELETON,
     BONE, BONE, SOUND_RATTLE, 16, true, SOUND_RATTLE,
     100, {ITEM_STICK, 2, BLOCK_STONE, 1, N_("+Bones & Stone!"), BONE}, {},
     N_("Slain by a Skeleton")},
    {MOB_CAVE_SPIDER, 1.15f, 0.58f, 28.0f, HOSTILE, MOB_BEHAVES_SPIDER,
     {0.22f, 0.12f, 0.16f}, {0.22f, 0.12f, 0.16f}, SOUND_HISS, 14, true, SOUND_HISS,
     100, {ITEM_STICK, 1, BLOCK_SAND, 1, N_("+Spider Silk!"), {0.95f, 0.95f, 0.95f}}, {},
     N_("Eaten alive by a Cave Spider")},
    {MOB_GHOST, 0.8f, 1.1f, 24.0f, HOSTILE | FLYING | BURNS, MOB_BEHAVES_GHOST,
     {0.35f, 0.88f, 1.0f}, {0.35f, 0.88f, 1.0f}, -1, 15, false, -1,
     100, {BLOCK_GLOW_SHROOM, 1, 0, 0, N_("+Spectral Essence!"), {0.35f, 0.88f, 1.0f}}, {},
     N_("Torn apart by a Ghost")},
    {MOB_MAGMA_SLIME, 1.05f, 0.84f, 38.0f, HOSTILE, MOB_BEHAVES_SLIME,
     {1.0f, 0.5f, 0.1f}, {1.0f, 0.5f, 0.1f}, SOUND_SLIME, 18, true, SOUND_SLIME,
     100, {BLOCK_MAGMA, 1, ITEM_SLIME_GEL, 2, N_("+Magma Block & Gel!"), {1.0f, 0.55f, 0.12f}}, {},
     N_("Squashed by a Slime")},
    {MOB_SKELETON_ARCHER, 0.72f, 1.85f, 35.0f, HOSTILE | BURNS, MOB_BEHAVES_ARCHER,
     {1.0f, 0.2f, 0.2f}, BONE, SOUND_RATTLE, 10, true, SOUND_RATTLE,
     100, {ITEM_STICK, 2, 0, 0, N_("+Bones & Arrows!"), BONE}, {},
     N_("Shot by a Skeleton Archer")},
};
// clang-format on
static_assert(std::size(g_MobKinds) == MOB_KIND_COUNT, "one row per mob kind");

namespace {
// Runs at compile time over the finished table. The array's bound is given explicitly, so a row
// left out at the end does not shorten the array but is filled with zeros; that is the case this
// check finds, along with rows in the wrong order.
constexpr bool kindRowsInPlace() {
    // With the cow and pig rows swapped, index 4 would hold kind 5 and the check fails. The width
    // and health tests matter for index 0, where a zero-filled row would pass the kind test
    // because MOB_SLIME is 0.
    for (int i = 0; i < MOB_KIND_COUNT; ++i)
        if (g_MobKinds[i].kind != i || g_MobKinds[i].width <= 0.0f || g_MobKinds[i].health <= 0.0f)
            return false;
    // Reached only when each index equals its row's own kind, which is what lets other code use a
    // kind directly as an index.
    return true;
}
// Stops the build rather than the game. initMobDimensions reads g_MobKinds[kind] without looking
// at the row's own kind, so a shifted row would otherwise give a mob another kind's size and
// health.
static_assert(kindRowsInPlace(), "a mob kind row is missing, misplaced or has no body");
} // namespace

// The pointer leads into the constant table, so it stays valid for the whole run and must not be
// freed. Callers have to test it before use, as inKindSet and isSlimeMobKind do.
const MobKindDef* mobKindDef(int kind) {
    // Kinds are plain ints in the mob records, so both ends are tested: 11 gives the archer's row,
    // -1 and 12 give null.
    return (kind >= 0 && kind < MOB_KIND_COUNT) ? &g_MobKinds[kind] : nullptr;
}

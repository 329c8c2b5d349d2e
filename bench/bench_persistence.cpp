// bench_persistence.cpp — saving and loading the heaviest world a slot holds (a full change
// log of 65,536 cells, 128 full chests, 65,536 switched-off lights) next to the floor: the
// same number of bytes written durably once (one file, one flush to the disk) or read back raw.
// Each benchmark times its floor in the same run and reports the ratio as "x_raw".
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/app_state.h"
#include "items/inventory.h"
#include "locale/names.h"
#include "persistence/save_format.h"
#include "persistence/save_slots.h"
#include "platform/platform.h"
#include "world/blocks.h"
#include "world/upkeep.h"
#include "world/worldgen.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int SLOT = 1;

char s_Folder[] = "/tmp/quarrion-bench-persistence-XXXXXX";

void removeFolder() {
    std::error_code error;
    std::filesystem::remove_all(s_Folder, error);
}

// A scratch folder as the working directory (removed at exit), and the heavy world in
// memory, once.
void prepareHeavyWorld() {
    static bool s_Ready;
    if (s_Ready) return;
    s_Ready = true;
    if (!mkdtemp(s_Folder) || chdir(s_Folder) != 0) std::abort();
    std::atexit(removeFolder);
    unsetenv("APPDATA");
    initSaveSystem();
    g_CurWorldWidth = 1024;
    generateWorld(42);
    resetWorldUpkeep();
    clearInventory();
    for (int x = 0; x < 1024; ++x) {
        for (int y = 0; y < 64; ++y) recordBlockDelta(x, y, uint8_t(y & 1), uint8_t(1 + (x + y) % 40));
        for (int y = 64; y < 128; ++y) g_LightExtinguished[worldIndex(x, y)] = 1;
    }
    for (int i = 0; i < 128; ++i) {
        ChestRecord* chest = getOrCreateChest(i * 8, 100);
        for (InventorySlot& slot : chest->slots) slot = {BLOCK_STONE, 999, 0, 0};
    }
    g_WorldIsSaveable = true;
    if (g_ModifiedBlockCount != 65536 || !saveWorldSlot(SLOT)) std::abort();
}

std::string slotPath() {
    return std::string(getSaveDirectory()) + "/world_slot_1.bin";
}

size_t slotBytes() {
    std::error_code error;
    return size_t(std::filesystem::file_size(slotPath(), error));
}

// The floor of a save: the same bytes written, flushed to the disk and closed.
double rawWriteSeconds(const std::vector<uint8_t>& bytes, int passes) {
    auto start = Clock::now();
    for (int i = 0; i < passes; ++i) {
        std::FILE* f = std::fopen("raw.bin", "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        platformSyncFile(f);
        std::fclose(f);
    }
    return std::chrono::duration<double>(Clock::now() - start).count() / passes;
}

// The floor of a load: the same bytes read back.
double rawReadSeconds(std::vector<uint8_t>* bytes, int passes) {
    auto start = Clock::now();
    for (int i = 0; i < passes; ++i) {
        std::FILE* f = std::fopen(slotPath().c_str(), "rb");
        size_t got = std::fread(bytes->data(), 1, bytes->size(), f);
        std::fclose(f);
        benchmark::DoNotOptimize(got);
    }
    return std::chrono::duration<double>(Clock::now() - start).count() / passes;
}

// Times `operation` per iteration against the floor (seconds per pass) measured before.
template <typename Operation>
void timeAgainstFloor(benchmark::State& state, double floor, Operation operation) {
    double spent = 0.0;
    for (auto _ : state) {
        auto start = Clock::now();
        if (!operation()) state.SkipWithError("the operation failed");
        spent += std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(slotBytes()));
    state.counters["x_raw"] = spent / double(state.iterations()) / floor;
}

// The same, with the floor timed between the iterations (outside the benchmark's own time):
// a disk shared with other work slows both alike, so the ratio stays the operation's.
template <typename Operation, typename Floor>
void timeAgainstInterleavedFloor(benchmark::State& state, Operation operation, Floor floor) {
    double spent = 0.0, floorSpent = 0.0;
    for (auto _ : state) {
        auto start = Clock::now();
        if (!operation()) state.SkipWithError("the operation failed");
        spent += std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        floorSpent += floor();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(slotBytes()));
    state.counters["x_raw"] = spent / floorSpent;
}

void BM_SaveHeavyWorld(benchmark::State& state) {
    prepareHeavyWorld();
    static std::vector<uint8_t> s_Bytes;
    s_Bytes.assign(slotBytes(), 0x5A);
    long syncs = 0;
    timeAgainstInterleavedFloor(
        state,
        [&syncs] {
            long before = platformSyncCount();
            bool ok = saveWorldSlot(SLOT);
            syncs += platformSyncCount() - before;
            return ok;
        },
        [] { return rawWriteSeconds(s_Bytes, 1); });
    state.counters["syncs_per_save"] = double(syncs) / double(state.iterations());
    state.counters["file_bytes"] = double(s_Bytes.size());
}

// The part of a load the world itself demands: regenerating it from the seed (the stored
// width), which the format requires, without replaying anything.
double regenerateSeconds(int passes) {
    auto start = Clock::now();
    for (int i = 0; i < passes; ++i) generateWorld(42);
    return std::chrono::duration<double>(Clock::now() - start).count() / passes;
}

// A load against two floors: the raw read alone ("x_raw") and the regeneration plus the raw
// read ("x_gen_raw"): what reading, checking and replaying the change log add on top.
void BM_LoadHeavyWorld(benchmark::State& state) {
    prepareHeavyWorld();
    std::vector<uint8_t> bytes(slotBytes());
    static std::vector<uint8_t> s_Bytes;
    s_Bytes.resize(slotBytes());
    static double s_Read, s_Regenerate;
    s_Read = s_Regenerate = 0.0;
    timeAgainstInterleavedFloor(
        state, [] { return loadWorldSlot(SLOT, getLegacyWorldName()); },
        [] {
            double read = rawReadSeconds(&s_Bytes, 1), regenerate = regenerateSeconds(1);
            s_Read += read;
            s_Regenerate += regenerate;
            return read;
        });
    state.counters["x_gen_raw"] = state.counters["x_raw"] * s_Read / (s_Regenerate + s_Read);
    state.counters["regenerate_ms"] = 1e3 * s_Regenerate / double(state.iterations());
}

// Reading and checking alone (no regeneration): the part of a load that is the file's.
void BM_ReadAndCheckHeavyFile(benchmark::State& state) {
    prepareHeavyWorld();
    std::vector<uint8_t> bytes(slotBytes());
    static SaveImage s_Image;
    timeAgainstFloor(state, rawReadSeconds(&bytes, 50),
                     [] { return readSaveFile(slotPath().c_str(), &s_Image); });
}

// The worlds list reads every slot's summary every frame.
void BM_SummaryOfHeavySlot(benchmark::State& state) {
    prepareHeavyWorld();
    std::vector<uint8_t> bytes(slotBytes());
    timeAgainstFloor(state, rawReadSeconds(&bytes, 50), [] {
        SlotInfo info;
        return getSlotInfo(SLOT, &info);
    });
}

BENCHMARK(BM_SaveHeavyWorld)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadHeavyWorld)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndCheckHeavyFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryOfHeavySlot)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

// temp_folder.h — every persistence test runs in a fresh folder of its own: it is the
// working directory, and APPDATA is unset unless the test sets it under the folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "persistence/save_io.h"

// Base fixture that moves the process into a temporary folder and back. A derived class that
// overrides SetUp or TearDown has to call these versions, first in SetUp and last in TearDown, so
// its own code runs inside the folder.
class TempFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A writable array, because mkdtemp puts the real name over the X's.
        char pattern[] = "/tmp/quarrion-persistence-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        unsetenv("APPDATA");
        setSaveIoFault(-1, false);
    }
    void TearDown() override {
        setSaveIoFault(-1, false);
        unsetenv("APPDATA");
        // Leave the folder before it is deleted; the error_code overload keeps a failed removal
        // from throwing.
        std::filesystem::current_path(previous_);
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

    static void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::filesystem::path p(path);
        if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // A missing file reads as an empty vector, so use exists() to tell the two apart.
    static std::vector<uint8_t> readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static bool exists(const std::string& path) { return std::filesystem::exists(path); }

    std::filesystem::path folder_;
    std::filesystem::path previous_;
};

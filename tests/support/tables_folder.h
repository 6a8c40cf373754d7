/*
 * Test fixture that gives each test its own temporary folder, with helpers to build paths in it
 * and to read and write whole binary files.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_folder.h"

// A fresh folder for the files a test writes, removed afterwards.
class TablesFolderTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a folder.
    void SetUp() override { ASSERT_FALSE(m_root.empty()); }
    std::string PathOf(const std::string& name) const { return (m_root / name).string(); }
    static std::vector<uint8_t> FileBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    static void PutBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    TempFolder m_folder;
    // Must stay declared after m_folder, since members are initialised in declaration order and
    // this reads its path.
    const std::filesystem::path m_root{m_folder.Path()};
};

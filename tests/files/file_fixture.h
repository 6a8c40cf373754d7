/*
 * Gives file tests a temporary program folder and resets the global file manager and g_readFolder
 * before and after each test. Put and Get reach the disk directly, without the code under test.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "files/file_mgr.h"

// A fresh folder that g_fileMgr takes as the program folder for one test.
class FileFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "gc_files_XXXXXX").string();
        // mkdtemp writes the final name into pattern, so m_root can be set only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        g_fileMgr.Clear();
        g_fileMgr.SetDiskRoot(m_root.string());
        g_readFolder = false;
    }
    void TearDown() override {
        g_fileMgr.Clear();
        g_readFolder = false;
        std::error_code ignored;
        // The error_code form does not throw on file system errors, so a failed removal cannot
        // fail the test.
        std::filesystem::remove_all(m_root, ignored);
    }

    // Writes a file under the folder; relative uses '/'.
    void Put(const std::string& relative, const std::string& bytes) {
        std::filesystem::path path = m_root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string Get(const std::string& relative) {
        std::ifstream in(m_root / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path m_root;
};

#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_data_folder.h"

// A fresh folder that g_fileMgr takes as the program folder for one test.
class FileFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = std::make_unique<TempDataFolder>();
        ASSERT_FALSE(m_folder->root.empty());
        m_root = m_folder->root;
    }
    void TearDown() override { m_folder.reset(); }

    // Writes a file under the folder; relative uses '/'.
    void Put(const std::string& relative, const std::string& bytes) {
        m_folder->Put(relative, bytes);
    }
    std::string Get(const std::string& relative) { return m_folder->Get(relative); }

    std::unique_ptr<TempDataFolder> m_folder;
    std::filesystem::path m_root;
};

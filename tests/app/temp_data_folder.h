#pragma once

#include "files/file_mgr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A fresh folder that the file layer takes as the program folder for one test.
class TempDataFolder {
public:
    TempDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gc_app_XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            root = pattern;
        g_fileMgr.Clear();
        g_fileMgr.SetDiskRoot(root.string());
        g_readFolder = false;
    }
    ~TempDataFolder() {
        g_fileMgr.Clear();
        g_readFolder = false;
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    // relative uses '/'.
    void Put(const std::string& relative, const std::string& bytes) {
        std::filesystem::path path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        g_fileMgr.ForgetDiskListings();
    }
    bool Has(const std::string& relative) const { return std::filesystem::exists(root / relative); }

    std::filesystem::path root;
};

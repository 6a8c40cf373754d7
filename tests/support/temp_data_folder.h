#pragma once

#include "files/file_mgr.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_folder.h"

// A fresh folder that the file layer takes as the program folder while this lives. Forgets the
// file manager's archives and hooks on the way in and out.
class TempDataFolder : public TempFolder {
public:
    TempDataFolder() : root(Path()) {
        g_fileMgr.Clear();
        g_fileMgr.SetDiskRoot(root.string());
        g_readFolder = false;
    }
    ~TempDataFolder() {
        g_fileMgr.Clear();
        g_readFolder = false;
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    // relative uses '/'.
    void Put(const std::string& relative, const std::string& bytes) {
        std::filesystem::path path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        g_fileMgr.ForgetDiskListings();
    }
    std::string Get(const std::string& relative) const {
        std::ifstream in(root / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Has(const std::string& relative) const { return std::filesystem::exists(root / relative); }

    // Empty when no folder could be made.
    const std::filesystem::path root;
};

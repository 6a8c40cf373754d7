#pragma once
// UI pictures for control tests: solid or patterned BMPs under "유저인터페이스\" in an archive
// that the file manager searches, with the Korean code page the folder's name is written in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/client_locale.h"
#include "files/bitmap_res.h"
#include "files/file_mgr.h"
#include "files/res_mgr.h"
#include "platform/code_page_convert.h"
#include "render/device/dc_bitmap.h"
#include "support/archive_writer.h"
#include "support/bitmap_writer.h"
#include "support/temp_data_folder.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"

// A surface pixel as 0xRRGGBB, and with its top byte.
inline uint32_t At(UIWindow& w, int x, int y) {
    return w.m_dc->Pixels()[y * w.m_w + x] & 0xFFFFFF;
}
inline uint32_t Raw(UIWindow& w, int x, int y) {
    return w.m_dc->Pixels()[y * w.m_w + x];
}
// Pixels of that colour in row y of the surface.
inline int CountRow(UIWindow& w, int y, uint32_t rgb) {
    int n = 0;
    for (int x = 0; x < w.m_w; ++x)
        n += At(w, x, y) == rgb;
    return n;
}

class UIPictureTest : public ::testing::Test {
public:
    void SetUp() override {
        g_codePage = 949;
        RegisterPictureResources();
    }
    void TearDown() override {
        g_codePage = 0;
        GetResMgr().UnloadAll();
        g_windowMgr.RemoveAllWindows();
    }
    // name is the UTF-8 path below "유저인터페이스\", with '\' separators.
    void Picture(const std::string& name, int w, int h, uint32_t rgb) {
        Add(name, MakeSolidBmp(w, h, rgb));
    }
    // Pixel (x, y) is 0x7F0000 | y << 8 | x.
    void PatternPicture(const std::string& name, int w, int h) { Add(name, MakeBmp(w, h, 24)); }
    // Any file under its archive name ("data\\sprite\\a.spr").
    void File(const std::string& archiveName, const std::vector<uint8_t>& bytes) {
        m_pak.Add(archiveName, std::string(bytes.begin(), bytes.end()));
    }
    // Registers the archive of every picture added so far; call once, after adding them.
    void Mount() {
        ASSERT_TRUE(m_pak.WriteTo((m_folder.root / "ui.dnf").string()));
        ASSERT_TRUE(g_fileMgr.AddPak("ui.dnf"));
    }
    TempDataFolder m_folder;

private:
    void Add(const std::string& name, const std::vector<uint8_t>& bmp) {
        const std::string path =
            CodePageLiteral(("data\\texture\\유저인터페이스\\" + name).c_str(), 949);
        m_pak.Add(path, std::string(bmp.begin(), bmp.end()));
    }
    CArchiveWriter m_pak;
};

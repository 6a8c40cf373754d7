#include "ui/framework/skin_mgr.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/app_globals.h"
#include "common/text_case.h"
#include "files/bitmap_res.h"
#include "files/res_mgr.h"
#include "platform/code_page_convert.h"
#include "platform/files/folders.h"
#include "platform/files/zip_unpack.h"
#include "ui/framework/ui_path.h"
#include "ui/framework/ui_singletons.h"

namespace {

constexpr char kBasicSkin[] = "<Basic Skin>";

// A skin's name becomes one folder name in its paths: nothing that separates or climbs.
bool IsSingleFolderName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("\\/:") == std::string::npos;
}

bool HasZipExtension(const std::string& name) {
    if (name.size() < 4)
        return false;
    return EqualIgnoringAsciiCase(std::string_view(name).substr(name.size() - 4), ".zip");
}

std::string TempSkinFolder() {
    return std::string(g_baseDir[0] ? g_baseDir : ".") + "/_tmpskin_";
}

} // namespace

CSkinMgr::CSkinMgr() : m_chosenName(kBasicSkin) {}

CSkinMgr::~CSkinMgr() {
    RemoveTempSkins();
}

void CSkinMgr::ScanSkins() {
    m_names.clear();
    m_paths.clear();
    m_unpacked.clear();
    m_zipped.clear();
    m_current = -1;
    std::error_code error;
    std::filesystem::directory_iterator it("skin", error), end;
    std::vector<std::filesystem::directory_entry> entries;
    for (; !error && it != end; it.increment(error))
        entries.push_back(*it);
    std::sort(entries.begin(), entries.end());
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        std::error_code kindError;
        if (entry.is_directory(kindError)) {
            if (!IsSingleFolderName(name))
                continue;
            m_paths.push_back("..\\..\\skin\\" + name + "\\");
            m_names.push_back(name);
            m_zipped.push_back(0);
        } else if (HasZipExtension(name)) {
            const std::string stem = name.substr(0, name.size() - 4);
            if (!IsSingleFolderName(stem))
                continue;
            m_paths.push_back("..\\..\\_tmpskin_\\" + stem + "\\");
            m_names.push_back(stem);
            m_zipped.push_back(1);
        } else {
            continue;
        }
        m_unpacked.push_back(0);
        if (m_names.back() == m_chosenName)
            m_current = int(m_names.size()) - 1;
    }
}

void CSkinMgr::SelectSkin(int index) {
    if (index < -1 || index >= int(m_names.size()) || index == m_current)
        return;
    m_current = index;
    m_chosenName = GetSkinName(index);
    // Every UI bitmap loads again, from the new skin.
    GetResMgr().UnloadUnusedOfType("bmp");
}

std::string CSkinMgr::GetSkinName(int index) const {
    if (index < 0 || index >= int(m_names.size()))
        return kBasicSkin;
    return m_names[size_t(index)];
}

std::string CSkinMgr::GetSkinPath(int index) const {
    if (index < 0 || index >= int(m_paths.size()))
        return kBasicSkin;
    return m_paths[size_t(index)];
}

void CSkinMgr::UnpackCurrentSkin() {
    if (m_current < 0 || size_t(m_current) >= m_names.size())
        return;
    const size_t i = size_t(m_current);
    if (!m_zipped[i] || m_unpacked[i])
        return;
    // One attempt per run: a skin that does not unpack stays packed and the basic bitmaps show.
    m_unpacked[i] = 1;
    const std::string name = m_names[i];
    const std::string target = TempSkinFolder() + "/" + name;
    std::error_code error;
    if (std::filesystem::is_directory(target, error))
        return; // the copy found there is used
    if (!platform::MakeFolders(target))
        return;
    platform::UnpackZipInto("skin/" + name + ".zip", target);
}

void CSkinMgr::RemoveTempSkins() {
    if (!g_baseDir[0])
        return;
    const std::string folder = TempSkinFolder();
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        DeleteFolder(folder.c_str());
}

namespace {

// The colour chip as last found, so that the windows drawing their frames every frame do not look
// it up again: it stands while the picture resolves to the same file and nothing was unloaded.
// A chip not found is looked for again at every call, as it may come with a later archive.
struct FoundChip {
    std::string path;
    uint32_t unloadCount = 0;
    CBitmapRes* chip = nullptr;
};

CBitmapRes* FindColorChip() {
    static const char* const path = CodePageLiteral("유저인터페이스\\colorchip.bmp", 949);
    static FoundChip found;
    const char* resolved = ResolveUIPath(path);
    CResMgr& resources = GetResMgr();
    if (found.chip && found.unloadCount == resources.UnloadCount() && found.path == resolved) {
        found.chip->Touch();
        return found.chip;
    }
    found.chip = dynamic_cast<CBitmapRes*>(resources.GetRes(resolved));
    found.unloadCount = resources.UnloadCount();
    found.path = resolved;
    return found.chip;
}

} // namespace

void ColorChipRGB(int col, int row, uint8_t& r, uint8_t& g, uint8_t& b) {
    r = g = b = 0;
    CBitmapRes* chip = FindColorChip();
    if (!chip)
        return;
    const uint32_t pixel = chip->GetPixel(col, row);
    r = uint8_t(pixel >> 16);
    g = uint8_t(pixel >> 8);
    b = uint8_t(pixel);
}

uint32_t ColorChipColorRef(int col, int row) {
    uint8_t r, g, b;
    ColorChipRGB(col, row, r, g, b);
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16;
}

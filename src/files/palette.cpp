/*
 * Turns raw palette bytes into display colours through the installed device link and stamps each
 * result with a fresh serial. When colours are replaced or destroyed, their old serial is
 * announced as released.
 */
#include "files/palette.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "files/file.h"
#include "files/file_error.h"
#include "files/sprite_seams.h"

bool ConvertSprPalette(const uint8_t* entries, SprPalette& palette) {
    const SpriteResourceSeams& links = GetSpriteResourceSeams();
    // Checked before anything is written, so a failed conversion leaves the palette and its serial
    // as they were.
    if (!links.convertPalette || !entries)
        return false;
    links.convertPalette(palette.colors, entries, static_cast<int>(SprPalette::kEntries));
    palette.serial = NextSpriteSerial();
    return true;
}

CPaletteRes::~CPaletteRes() {
    // Serial 0 means nothing was ever converted.
    if (m_palette.serial)
        NotifySpriteRelease(m_palette.serial, m_palette.serial);
}

std::unique_ptr<CRes> CPaletteRes::Clone() const {
    return std::unique_ptr<CRes>(new (std::nothrow) CPaletteRes);
}

bool CPaletteRes::Load(const char* path) {
    if (!path)
        return false;
    CFile file;
    if (!file.Open(path, CFile::kModeRead, true)) {
        ReportFileError((std::string("CPaletteRes :: Cannot find File : ") + path).c_str());
        return false;
    }
    return LoadFromBuffer(file.GetData(), file.GetSize());
}

bool CPaletteRes::LoadFromBuffer(const uint8_t* data, size_t size) {
    uint8_t entries[SprPalette::kFileBytes] = {};
    if (data)
        std::memcpy(entries, data, std::min(size, sizeof entries));
    // Saved first because the conversion overwrites it; the release goes out only once the new
    // colours are in place.
    const uint64_t old = m_palette.serial;
    if (!ConvertSprPalette(entries, m_palette))
        return false;
    if (old)
        NotifySpriteRelease(old, old);
    return true;
}

#include "ui/framework/skin_mgr.h"

#include "files/bitmap_res.h"
#include "files/res_mgr.h"
#include "platform/code_page_convert.h"
#include "ui/framework/ui_path.h"
#include "ui/framework/ui_singletons.h"

std::string CSkinMgr::GetSkinName(int index) const {
    if (index == -1)
        return g_basicSkinName;
    return std::string();
}

void ColorChipRGB(int col, int row, uint8_t& r, uint8_t& g, uint8_t& b) {
    r = g = b = 0;
    const char* path = CodePageLiteral("유저인터페이스\\colorchip.bmp", 949);
    auto* chip = dynamic_cast<CBitmapRes*>(GetResMgr().GetRes(ResolveUIPath(path)));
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

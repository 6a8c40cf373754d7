/*
 * Builds small solid-colour pictures in a temporary data folder, then checks which colour lands on
 * chosen pixels when a frame draws its title bar and its box border. Neighbouring pieces differ in
 * colour, so reading one pixel tells which piece was drawn there last. The fixture writes the
 * pictures before a test creates its frame. The last test presses a close button and watches which
 * commands reach its frame.
 */
#include "ui/framework/frame_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/client_locale.h"
#include "files/bitmap_res.h"
#include "files/file_mgr.h"
#include "files/res_mgr.h"
#include "platform/code_page_convert.h"
#include "render/device/dc_bitmap.h"
#include "support/bitmap_writer.h"
#include "support/temp_data_folder.h"
#include "ui/controls/bitmap_button.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kChip = 0x336699;

bool Korean(std::string_view name, std::string* utf8) {
    return code_page_convert::ToUtf8(949, name, *utf8);
}

class FrameParts : public ::testing::Test {
protected:
    void SetUp() override {
        g_codePage = 949; // the UI folder's name is Korean on disk
        g_fileMgr.SetNameToUtf8(Korean);
        RegisterPictureResources();
        // On the 280 pixel frame the right piece starts at 280 - 5 = 275, which leaves 280 - 4 - 5
        // = 271 pixels for the middle.
        Bitmap("basic_interface/titlebar_left.bmp", 4, 17, kRed);
        Bitmap("basic_interface/titlebar_mid.bmp", 10, 17, kGreen);
        Bitmap("basic_interface/titlebar_right.bmp", 5, 17, kBlue);
        Bitmap("basic_interface/sys_close_off.bmp", 11, 11, kRed);
        Bitmap("basic_interface/sys_close_on.bmp", 11, 11, kGreen);
        for (const char* corner : {"lu", "ru", "ld", "rd"})
            Bitmap(std::string("sysbox_") + corner + ".bmp", 14, 14, kRed);
        for (const char* edge : {"mu", "md", "lm", "rm"})
            Bitmap(std::string("sysbox_") + edge + ".bmp", 14, 14, kGreen);
        Bitmap("colorchip.bmp", 32, 32, kChip);
    }
    // The resources and windows are global, so they are dropped here; m_folder is a member and
    // still exists during this call.
    void TearDown() override {
        g_codePage = 0;
        GetResMgr().UnloadAll();
        g_windowMgr.RemoveAllWindows();
    }
    void Bitmap(const std::string& name, int w, int h, uint32_t rgb) {
        const std::vector<uint8_t> bmp = MakeSolidBmp(w, h, rgb);
        m_folder.Put("data/texture/유저인터페이스/" + name, std::string(bmp.begin(), bmp.end()));
    }
    // Drops the top byte, so only the colour is compared. Nothing is range checked: x and y must
    // lie inside the window.
    static uint32_t At(UIWindow& w, int x, int y) {
        return w.m_dc->Pixels()[y * w.m_w + x] & 0xFFFFFF;
    }
    TempDataFolder m_folder;
};

TEST_F(FrameParts, TitleBarTilesItsMiddleAndReturnsItsHeight) {
    UIFrameWnd w;
    w.Create(280, 60);
    EXPECT_EQ(w.DrawTitleBar(false, nullptr, 0), 17);
    EXPECT_EQ(At(w, 0, 5), kRed);
    EXPECT_EQ(At(w, 3, 5), kRed);
    EXPECT_EQ(At(w, 4, 5), kGreen);
    EXPECT_EQ(At(w, 274, 5), kGreen); // ceil(271 / 10) tiles reach under the right piece
    EXPECT_EQ(At(w, 275, 5), kBlue);
    EXPECT_EQ(At(w, 279, 16), kBlue);
    // The first pixel of row 17, just below the bar, compared with all 32 bits rather than through
    // At.
    EXPECT_EQ(w.m_dc->Pixels()[17 * 280], kDCTransparent);
}

TEST_F(FrameParts, SysBoxOfThirtyPixelsHasOneTilePerEdgeAndATwoPixelCentre) {
    UIFrameWnd w;
    w.Create(30, 30);
    w.DrawSysBox(0, 0, 0, 0);
    EXPECT_EQ(At(w, 0, 0), kRed);
    EXPECT_EQ(At(w, 29, 29), kRed);
    EXPECT_EQ(At(w, 14, 0), kGreen); // one top tile at x 14, drawn after the corners
    // The top tile covers x 14 to 27, over the right corner that starts at 30 - 14 = 16. Only
    // columns 28 and 29 of that corner stay red.
    EXPECT_EQ(At(w, 27, 13), kGreen);
    EXPECT_EQ(At(w, 28, 0), kRed);
    EXPECT_EQ(At(w, 14, 14), kChip);
    EXPECT_EQ(At(w, 15, 15), kChip);
}

TEST_F(FrameParts, TheCloseButtonSitsAtTheRightAndClosesTheFrame) {
    class Frame : public UIFrameWnd {
    public:
        intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                         intptr_t d) override {
            if (message == 6)
                m_commands.push_back(int(a));
            return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
        }
        std::vector<int> m_commands;
    };
    Frame frame;
    frame.Create(200, 100);
    UIBitmapButton* close = frame.MakeCloseButton("Close", 0);
    ASSERT_NE(close, nullptr);
    // 200 - 11 - 3 = 186, so three pixels stay free on the right.
    EXPECT_EQ(close->m_x, 186);
    EXPECT_EQ(close->m_y, 3);
    EXPECT_EQ(close->m_w, 11);
    EXPECT_EQ(close->m_id, 155);
    close->OnLBtnDown(2, 2);
    close->OnLBtnUp(2, 2);
    EXPECT_EQ(frame.m_commands, std::vector<int>{155});
    close->OnLBtnDown(2, 2);
    close->OnLBtnUp(40, 2); // released outside: nothing
    EXPECT_EQ(frame.m_commands.size(), 1u);
}

} // namespace

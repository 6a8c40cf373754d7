// The login backdrop drawn on the offscreen device and read back: the tile grid, the tape strip,
// the build serial, and which piece a press picks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/client_info.h"
#include "app/mouse_device.h"
#include "common/client_locale.h"
#include "files/bitmap_res.h"
#include "files/file_mgr.h"
#include "files/res_mgr.h"
#include "platform/code_page_convert.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/surface.h"
#include "render/device/text_dc_back_buffer.h"
#include "render/device/texture_manager.h"
#include "support/bitmap_writer.h"
#include "support/screen_quad.h"
#include "support/temp_data_folder.h"
#include "support/test_device.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/quest/browser/web_browser.h"

namespace {

constexpr int kW = 640, kH = 480;

bool Korean(std::string_view name, std::string* utf8) {
    return code_page_convert::ToUtf8(949, name, *utf8);
}

// A 5-bit channel value widened back to 8 bits: pictures may be kept in 16-bit textures, and
// these values come back unchanged.
uint32_t Exact5(int c) {
    return uint32_t(c << 3 | c >> 2);
}

// Distinct red and blue per tile, green 0.
uint32_t TileColour(int r, int k) {
    return Exact5(r * 8) << 16 | Exact5(k * 6);
}

class LoginBackdrop : public ::testing::Test {
protected:
    void SetUp() override {
        TestDeviceSetup setup;
        setup.width = kW;
        setup.height = kH;
        ASSERT_TRUE(StartTestDevice(setup));
        g_windowMgr.SetSize(kW, kH);
        g_codePage = 949;
        g_fileMgr.SetNameToUtf8(Korean);
        RegisterPictureResources();
        m_savedService = g_serviceType;
        g_serviceType = 0;
        for (int r = 1; r <= 3; ++r)
            for (int k = 1; k <= 4; ++k) {
                const auto bmp = MakeSolidBmp(16, 16, TileColour(r, k));
                m_folder.Put("data/texture/유저인터페이스/T_배경" + std::to_string(r) + "-" +
                                 std::to_string(k) + ".bmp",
                             std::string(bmp.begin(), bmp.end()));
            }
        g_windowMgr.m_tapeY = 0;
        g_windowMgr.m_badgeX = g_windowMgr.m_badgeY = 0;
        g_windowMgr.m_dragPiece = 0;
        g_mouse.m_leftState = kButtonIdle;
    }
    void TearDown() override {
        g_textureCache.Clear();
        GetResMgr().UnloadAll();
        g_codePage = 0;
        g_serviceType = m_savedService;
        g_mouse.m_leftState = kButtonIdle;
        g_mouse.m_x = g_mouse.m_y = g_mouse.m_dx = g_mouse.m_dy = 0;
    }
    // True when the first letter of the serial shows white at its place.
    static bool SerialShown() {
        const SIZE size = MeasureTextBackBuffer(kBuildSerial, 0, 0, 12, false);
        const int x0 = kW - int(size.cx) - 60, y0 = kH - 16;
        for (int y = y0; y < kH; ++y)
            for (int x = x0; x < x0 + 8; ++x)
                if (ReadTestPixel(x, y) == 0xFFFFFF)
                    return true;
        return false;
    }
    // One login frame of the backdrop and the serial; true when the serial was drawn.
    bool DrawFrame() {
        EXPECT_EQ(g_device.Clear(0xFF000000), S_OK);
        g_renderer->BeginFrame();
        g_windowMgr.RenderLoginBackground();
        EXPECT_TRUE(g_renderer->DrawScene());
        g_windowMgr.RenderSerial();
        return SerialShown();
    }
    TempDataFolder m_folder;
    int m_savedService = 0;
};

TEST_F(LoginBackdrop, TilesTapeAndSerialAt640x480) {
    EXPECT_TRUE(DrawFrame());
    // Tiles of 160 x 160 in 4 columns and 3 rows, checked inside each corner (the lower one above
    // the serial's line, whose letters cover the bottom row); the tape strip's pictures are
    // missing here, so the bottom row shows through below it.
    for (int r = 1; r <= 3; ++r)
        for (int k = 1; k <= 4; ++k) {
            const int left = (k - 1) * 160, top = (r - 1) * 160;
            EXPECT_EQ(ReadTestPixel(left + 1, top + 1), TileColour(r, k)) << r << "-" << k;
            EXPECT_EQ(ReadTestPixel(left + 158, top + 140), TileColour(r, k)) << r << "-" << k;
        }
    EXPECT_EQ(g_windowMgr.m_tapeTop, 400); // the strip spans 400 to 480
    EXPECT_EQ(g_windowMgr.m_badgeX, kW - 203 - 10);
    EXPECT_EQ(g_windowMgr.m_badgeY, 10);
}

// Opaque pictures may go without blend and alpha test; the screen reads back the same as with
// the states as set, over tiles of many colours, a tape strip with translucent texels and a
// translucent mark.
TEST_F(LoginBackdrop, ReadsBackTheSameWithOpaquePicturesUnblended) {
    for (int r = 1; r <= 3; ++r)
        for (int k = 1; k <= 4; ++k) {
            auto bmp = MakeSolidBmp(16, 16, TileColour(r, k));
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    PutBmpPixel(bmp, x, y,
                                uint32_t(x * 15) << 16 | uint32_t(y * 15 + r) << 8 |
                                    uint32_t(k * 40));
            m_folder.Put("data/texture/유저인터페이스/T_배경" + std::to_string(r) + "-" +
                             std::to_string(k) + ".bmp",
                         std::string(bmp.begin(), bmp.end()));
        }
    for (int k = 1; k <= 4; ++k) {
        const uint32_t alpha = k % 2 ? 0xFF000000u : 0x60000000u;
        const auto tga = MakeSolidTga(32, 16, alpha | (0x30C050u * uint32_t(k) & 0xFFFFFF));
        m_folder.Put("data/texture/유저인터페이스/T_테입" + std::to_string(k) + ".tga",
                     std::string(tga.begin(), tga.end()));
    }
    const auto mark = MakeSolidTga(32, 16, 0x80FF2020u);
    m_folder.Put("data/texture/유저인터페이스/T_던미어성인.tga",
                 std::string(mark.begin(), mark.end()));
    std::vector<uint32_t> pictures[2];
    for (int plain = 0; plain < 2; ++plain) {
        g_device.Gpu()->SetOpaqueDrawsUnblended(plain == 0);
        // The first frame uploads the pictures; the second is read back.
        DrawFrame();
        DrawFrame();
        pictures[plain] = ReadTestPicture();
    }
    g_device.Gpu()->SetOpaqueDrawsUnblended(true);
    ASSERT_EQ(pictures[0].size(), size_t(kW) * kH);
    EXPECT_TRUE(pictures[0] == pictures[1]);
    EXPECT_NE(pictures[0][0], pictures[0][size_t(kW) * 100 + 90]);
}

TEST_F(LoginBackdrop, TheSerialNeedsTheTapeAtTheBottom) {
    EXPECT_TRUE(DrawFrame());
    // The strip cannot go above its first place: a drag up by one pixel keeps it there.
    g_mouse.m_x = 20;
    g_mouse.m_y = 470;
    g_mouse.m_leftState = kButtonPressed;
    EXPECT_TRUE(DrawFrame());
    EXPECT_EQ(g_windowMgr.m_dragPiece, 4);
    g_mouse.m_leftState = kButtonHeld;
    g_mouse.m_dy = -1;
    EXPECT_TRUE(DrawFrame());
    EXPECT_EQ(g_windowMgr.m_tapeY, 0);
    // Down by ten, then up by one: the strip follows, and the serial stays while the strip's top
    // is within 80 pixels of the bottom.
    g_mouse.m_dy = 10;
    EXPECT_TRUE(DrawFrame());
    g_mouse.m_dy = -1;
    EXPECT_TRUE(DrawFrame());
    EXPECT_EQ(g_windowMgr.m_tapeY, 9);
    EXPECT_EQ(g_windowMgr.m_tapeTop, 409);
    // A strip one pixel above 400 has no serial under it.
    g_mouse.m_leftState = kButtonIdle;
    g_windowMgr.m_tapeTop = 399;
    EXPECT_EQ(g_device.Clear(0xFF000000), S_OK);
    g_renderer->BeginFrame();
    EXPECT_TRUE(g_renderer->DrawScene());
    g_windowMgr.RenderSerial();
    EXPECT_FALSE(SerialShown());
}

// Frames as the login mode draws them while the cursor moves over the serial: each is drawn
// again only around the square, the serial read back and stamped within it, and the picture is
// the one the whole frame gives.
TEST_F(LoginBackdrop, AMovingCursorOverTheSerialLeavesTheSamePicture) {
    const auto frame = [](float x) {
        g_renderer->BeginFrame();
        g_windowMgr.RenderLoginBackground();
        // A translucent square, as a moving cursor would be.
        g_renderer->AddPoly(ScreenQuad(x, kH - 24, 24, 24, 0x90FF00FF, nullptr), PF_BLENDED);
        if (g_renderer->DrawScene(g_windowMgr.SerialKey())) {
            g_windowMgr.RenderSerial();
            g_renderer->Flip(false);
        }
    };
    g_renderer->SetRepeatsSkipped(true);
    const uint64_t before = g_renderer->PartlyRedrawnFrames();
    const SIZE size = MeasureTextBackBuffer(kBuildSerial, 0, 0, 12, false);
    const float first = float(kW - int(size.cx) - 70);
    for (int step = 0; step < 6; ++step)
        frame(first + float(step * 9));
    EXPECT_EQ(g_renderer->PartlyRedrawnFrames() - before, 4u);
    const std::vector<uint32_t> shown = ReadTestPicture();
    g_renderer->SetRepeatsSkipped(false);
    frame(first + 45.0f);
    g_renderer->SetRepeatsSkipped(true);
    EXPECT_TRUE(SerialShown());
    EXPECT_TRUE(shown == ReadTestPicture());
}

std::vector<std::string> g_askedPictures;

CTexture* RecordPictureName(const char* name, bool) {
    g_askedPictures.emplace_back(name);
    return nullptr;
}

// Every frame asks for the same pictures in the same order: the twelve tiles of the set in use,
// the tape pieces, the badge, the adult mark and the rating texts column by column.
TEST_F(LoginBackdrop, EachFrameAsksForThePicturesOfItsTileSet) {
    const int savedIndex = g_loginBackdropIndex;
    for (const bool secondSet : {false, true, false}) {
        g_serviceType = secondSet ? 1 : 0;
        g_loginBackdropIndex = 0;
        const std::string tile =
            CodePageLiteral(secondSet ? "유저인터페이스\\T2_배경" : "유저인터페이스\\T_배경", 949);
        std::vector<std::string> expected;
        for (int r = 1; r <= 3; ++r)
            for (int k = 1; k <= 4; ++k)
                expected.push_back(tile + std::to_string(r) + "-" + std::to_string(k) + ".bmp");
        for (int k = 1; k <= 4; ++k)
            expected.push_back(CodePageLiteral("유저인터페이스\\T_테입", 949) + std::to_string(k) +
                               ".tga");
        expected.push_back(CodePageLiteral("유저인터페이스\\T_GameGrade.tga", 949));
        expected.push_back(CodePageLiteral("유저인터페이스\\T_던미어성인.tga", 949));
        for (int n : {1, 3, 2, 4})
            expected.push_back(CodePageLiteral("유저인터페이스\\T_R", 949) + std::to_string(n) +
                               ".tga");
        for (int frame = 0; frame < 2; ++frame) {
            g_textureCache.Clear();
            g_askedPictures.clear();
            g_textureCache.SetLoader(RecordPictureName);
            g_renderer->BeginFrame();
            g_windowMgr.RenderLoginBackground();
            g_textureCache.SetLoader(nullptr);
            g_renderer->DrawScene();
            EXPECT_EQ(g_askedPictures, expected)
                << "second set " << secondSet << ", frame " << frame;
        }
    }
    g_loginBackdropIndex = savedIndex;
}

TEST_F(LoginBackdrop, APressPicksThePieceTestedLast) {
    const struct {
        int x, y, badgeY, piece;
    } cases[] = {
        {500, 50, 10, 3},   // the grade badge
        {540, 400, 10, 2},  // the adult-rating mark at 3.3 to 3.9 columns, 2.4 to 2.8 rows
        {100, 100, 10, 1},  // the rating text
        {500, 440, 400, 4}, // badge and tape strip overlap: the strip wins
        {300, 300, 10, 0},  // nothing
    };
    for (const auto& c : cases) {
        g_windowMgr.m_badgeX = kW - 213;
        g_windowMgr.m_badgeY = c.badgeY;
        g_windowMgr.m_rateTextX = 0;
        g_windowMgr.m_rateTextY = -25;
        g_mouse.m_x = c.x;
        g_mouse.m_y = c.y;
        g_mouse.m_leftState = kButtonPressed;
        DrawFrame();
        EXPECT_EQ(g_windowMgr.m_dragPiece, c.piece) << c.x << "," << c.y;
    }
}

TEST_F(LoginBackdrop, TheWallpaperSurfaceIsReusedAndDrawnCentred) {
    CBitmapRes first;
    first.m_width = 32;
    first.m_height = 16;
    first.m_pixels.assign(32 * 16, 0xFF0000FFu);
    g_windowMgr.SetWallPaper(&first);
    ASSERT_NE(g_windowMgr.m_wallPaper, nullptr);
    CSurface* surface = g_windowMgr.m_wallPaper;
    CBitmapRes second;
    second.m_width = 64;
    second.m_height = 64;
    second.m_pixels.assign(64 * 64, 0xFF00FF00u);
    g_windowMgr.SetWallPaper(&second);
    EXPECT_EQ(g_windowMgr.m_wallPaper, surface); // not made again for another size
    EXPECT_EQ(surface->m_w, 32u);
    g_windowMgr.m_playerInfoDone = 1;
    EXPECT_EQ(g_device.Clear(0xFF000000), S_OK);
    g_renderer->BeginFrame();
    g_windowMgr.RenderWallPaper();
    EXPECT_EQ(g_windowMgr.m_playerInfoDone, 0);
    g_windowMgr.SetWallPaper(nullptr);
    EXPECT_EQ(g_windowMgr.m_wallPaper, nullptr);
}

TEST_F(LoginBackdrop, TheBrowserIsMadeOnceAndClosedOnce) {
    g_windowMgr.CloseWebBrowser(); // nothing open: nothing happens
    CWebBrowser* browser = g_windowMgr.OpenWebBrowser(400, 300);
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->m_width, 400);
    EXPECT_EQ(browser->m_height, 300);
    EXPECT_EQ(g_windowMgr.OpenWebBrowser(200, 100), browser); // the open one is kept
    g_windowMgr.CloseWebBrowser();
    EXPECT_EQ(g_windowMgr.m_webBrowser, nullptr);
}

} // namespace

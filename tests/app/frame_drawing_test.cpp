// The running program draws its frames through the 3D device: started in a folder whose archive
// holds the cursor files, its login frames are cleared, the cursor sprite is drawn at the mouse,
// and a screenshot of the running program is a BMP of the same picture (a JPEG without Ctrl).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/client_info.h"
#include "app/frame_drawing.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/mouse_device.h"
#include "files/file_mgr.h"
#include "login/login_mode.h"
#include "platform/clock.h"
#include "platform/window/message_box.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "startup/startup_steps.h"
#include "startup/win_main.h"
#include "support/archive_writer.h"
#include "support/bitmap_writer.h"
#include "support/empty_folder_boxes.h"
#include "support/settings_folder.h"
#include "support/sprite_writers.h"
#include "support/temp_data_folder.h"

namespace {

namespace fs = std::filesystem;

struct Rgb {
    uint32_t r = 0, g = 0, b = 0;
};

// What the probe saw of the running program.
struct FrameProbe {
    int frames = 0;
    bool locked = false;
    int mouseX = 0, mouseY = 0;
    int width = 0, height = 0;
    Rgb cursor, away;
    bool shot = false, jpgShot = false;
    std::string shotPath, jpgPath;
};
FrameProbe g_probe;

Rgb BackBufferPixel(int x, int y) {
    const uint8_t* row = g_renderer->m_lockedPixels + size_t(y) * size_t(g_renderer->m_lockedPitch);
    uint32_t pixel = 0;
    if (g_renderer->m_lockedBitsPerPixel == 16)
        pixel = uint32_t(row[x * 2]) | uint32_t(row[x * 2 + 1]) << 8;
    else
        pixel = uint32_t(row[x * 4]) | uint32_t(row[x * 4 + 1]) << 8 |
                uint32_t(row[x * 4 + 2]) << 16 | uint32_t(row[x * 4 + 3]) << 24;
    return {g_device.PixelToRed(pixel), g_device.PixelToGreen(pixel), g_device.PixelToBlue(pixel)};
}

// The program's own login frame, without its fade-in; after a few frames it reads the back
// buffer, takes a screenshot and ends the run.
class ProbeLoginMode : public CLoginMode {
public:
    ProbeLoginMode() { m_fadeInPending = 0; }
    void OnInit(const char* worldName) override {
        CLoginMode::OnInit(worldName);
        g_fadeStartTime = platform::timeGetTime() - 100000;
    }
    void OnUpdate() override {
        CLoginMode::OnUpdate();
        if (++g_probe.frames < 5 || !g_renderer)
            return;
        g_probe.mouseX = int(g_mouse.m_x);
        g_probe.mouseY = int(g_mouse.m_y);
        g_probe.width = ScreenWidth();
        g_probe.height = ScreenHeight();
        if (g_renderer->LockBackBuffer()) {
            g_probe.locked = true;
            g_probe.cursor = BackBufferPixel(g_probe.mouseX + 16, g_probe.mouseY + 16);
            g_probe.away = BackBufferPixel(g_probe.mouseX + 60, g_probe.mouseY + 60);
            g_renderer->UnlockBackBuffer(false);
        }
        g_probe.shot = SaveScreenshot(g_probe.shotPath, true);
        g_probe.jpgShot = SaveScreenshot(g_probe.jpgPath, false);
        g_modeMgr.Quit();
    }
};

uint32_t Le32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
           uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}

class FrameDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        m_old = fs::current_path();
        ASSERT_FALSE(m_folder.root.empty());
        fs::current_path(m_folder.root);
        ClearClientInfo();
        ::setenv("GC_CRASH_DIR", m_crashFolder.Path().c_str(), 1);
        platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            // The missing data scripts' functions are reported once per script state, which
            // lives across the runs of one test; the client run test counts them.
            if (r.text == "attempt to call a nil value\n")
                return IDOK;
            m_boxes.push_back(r.caption + "|" + r.text);
            return IDOK;
        });
        g_probe = FrameProbe{};
        g_probe.shotPath = (m_folder.root / "shot.bmp").string();
        g_probe.jpgPath = (m_folder.root / "shot.jpg").string();
    }
    void TearDown() override {
        platform::SetMessageBoxHandler(nullptr);
        ClearClientInfo();
        g_isQuitting = 0;
        g_modeMgr.SetModeFactory(nullptr);
        g_modeMgr.m_running = 1;
        ::unsetenv("GC_CRASH_DIR");
        fs::current_path(m_old);
    }

    SettingsFolder m_settings;
    TempFolder m_crashFolder;
    TempDataFolder m_folder;
    fs::path m_old;
    std::vector<std::string> m_boxes;
};

// An 8 x 8 cursor of palette index 1 (red), centred 16 pixels right of and below the mouse, and
// a blue 8 x 8 corner picture for the screenshots.
void WriteCursorArchive(const fs::path& path) {
    SpriteFixture sprite;
    SpriteFrameFixture frame;
    frame.width = 8;
    frame.height = 8;
    frame.indexes.assign(64, 1);
    sprite.paletteFrames.push_back(frame);
    sprite.palette[4] = 255;
    ActionFixture action;
    ActionFrameFixture motion;
    ActionLayerFixture layer;
    layer.x = 16;
    layer.y = 16;
    layer.width = 8;
    layer.height = 8;
    motion.layers.push_back(layer);
    action.actions.push_back({motion});
    action.delays.push_back(4.0f);

    CArchiveWriter archive;
    std::vector<uint8_t> spr = WriteSprite(sprite), act = WriteAction(action);
    archive.Add("data\\sprite\\cursors.spr",
                std::string_view(reinterpret_cast<const char*>(spr.data()), spr.size()));
    archive.Add("data\\sprite\\cursors.act",
                std::string_view(reinterpret_cast<const char*>(act.data()), act.size()));
    std::vector<uint8_t> logo = MakeSolidBmp(8, 8, 0x0000FF);
    archive.Add("data\\texture\\scr_logo.bmp",
                std::string_view(reinterpret_cast<const char*>(logo.data()), logo.size()));
    ASSERT_TRUE(archive.WriteTo(path.string()));
}

TEST_F(FrameDrawing, LoginFramesAreClearedDrawTheCursorAndAScreenshotIsItsBmp) {
    WriteCursorArchive(m_folder.root / "data.dnf");
    g_modeMgr.SetModeFactory(
        [](int) -> std::unique_ptr<CMode> { return std::make_unique<ProbeLoginMode>(); });
    g_isQuitting = 0;
    g_modeMgr.m_running = 1;
    std::unique_ptr<StartupSteps> steps = MakeProductionStartupSteps();
    EXPECT_EQ(WinMain(*steps, ""), 0);
    EXPECT_EQ(m_boxes, EmptyFolderBoxes(true));
    // Shutdown took the renderer and the device down.
    EXPECT_EQ(g_renderer, nullptr);

    ASSERT_TRUE(g_probe.locked);
    EXPECT_EQ(g_probe.width, 640);
    EXPECT_EQ(g_probe.height, 480);
    EXPECT_GT(g_probe.cursor.r, 200u);
    EXPECT_LT(g_probe.cursor.g, 40u);
    EXPECT_LT(g_probe.cursor.b, 40u);
    EXPECT_LT(g_probe.away.r + g_probe.away.g + g_probe.away.b, 30u);

    // The screenshot: a 24-bit BMP of the screen, rows bottom first.
    ASSERT_TRUE(g_probe.shot);
    std::string bmp = ReadTextFile(g_probe.shotPath);
    ASSERT_GE(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(Le32(bmp, 2), bmp.size());
    const uint32_t offset = Le32(bmp, 10);
    EXPECT_EQ(Le32(bmp, 18), 640u);
    EXPECT_EQ(Le32(bmp, 22), 480u);
    EXPECT_EQ(uint8_t(bmp[28]), 24);
    ASSERT_EQ(bmp.size(), offset + 640u * 3u * 480u);
    auto pixelAt = [&](int x, int y) {
        size_t at = offset + size_t(479 - y) * 640u * 3u + size_t(x) * 3u;
        return Rgb{uint8_t(bmp[at + 2]), uint8_t(bmp[at + 1]), uint8_t(bmp[at])};
    };
    Rgb cursor = pixelAt(g_probe.mouseX + 16, g_probe.mouseY + 16);
    EXPECT_GT(cursor.r, 200u);
    EXPECT_LT(cursor.g + cursor.b, 80u);
    Rgb away = pixelAt(g_probe.mouseX + 60, g_probe.mouseY + 60);
    EXPECT_LT(away.r + away.g + away.b, 30u);
    // The corner picture is stamped into the bottom-right corner, and only there.
    Rgb corner = pixelAt(636, 476);
    EXPECT_EQ(corner.b, 255u);
    EXPECT_EQ(corner.r + corner.g, 0u);
    Rgb beside = pixelAt(630, 476);
    EXPECT_LT(beside.r + beside.g + beside.b, 30u);

    // Without Ctrl the same screen goes out as a JPEG.
    ASSERT_TRUE(g_probe.jpgShot);
    std::string jpg = ReadTextFile(g_probe.jpgPath);
    ASSERT_GE(jpg.size(), 4u);
    EXPECT_EQ(jpg.substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(jpg.substr(jpg.size() - 2), "\xFF\xD9");
}

} // namespace

// The Print Screen key as a player presses it on the map: the key goes down and comes up again a
// few frames later through SDL's events to the main window, and the game saves one picture into
// its "ScreenShot" folder, whether the data's hot-key script binds the key to the screenshot
// behaviour or not.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>

#include "app/app_globals.h"
#include "app/lua_host.h"
#include "platform/window/native_window.h"
#include "session/game_session.h"
#include "support/windowed_zone_game.h"

namespace {

struct ShotCase {
    const char* name;
    const char* hotKeyScript; // null: the data binds no key
};

void PrintTo(const ShotCase& c, std::ostream* os) {
    *os << c.name;
}

// The demo's binding: Print Screen (44) without a modifier is the screenshot behaviour (121).
constexpr char kScreenshotBinding[] = "function GetBehaviorOfHotKey(key, modifier)\n"
                                      "  if key == 44 and modifier == 0 then return 121 end\n"
                                      "  return -1\n"
                                      "end\n";

class ScreenshotKeyRoad : public WindowedZoneGameTest,
                          public ::testing::WithParamInterface<ShotCase> {
protected:
    void BeforeWindowedEntry() override {
        std::snprintf(g_baseDir, sizeof g_baseDir, "%s", m_folder->root.string().c_str());
        if (const char* script = GetParam().hotKeyScript) {
            m_folder->Put("data/LuaFiles514/Lua Files/HotKey.lua", script);
            m_host.Open();
            g_session.m_luaHost = &m_host;
            g_session.LoadScriptDataFiles();
        }
    }
    void AfterWindowedExit() override {
        g_session.m_luaHost = nullptr;
        m_host.Close();
        g_baseDir[0] = '\0';
    }
    int SavedPictures() const {
        const std::filesystem::path folder = m_folder->root / "ScreenShot";
        std::error_code ec;
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            count += entry.is_regular_file();
        return count;
    }
    CLuaHost m_host;
};

TEST_P(ScreenshotKeyRoad, OnePressSavesOnePicture) {
    Frames(3);
    ASSERT_EQ(SavedPictures(), 0);
    PushKey(SDL_SCANCODE_PRINTSCREEN, true);
    Frames(6); // the key is held for a tenth of a second
    PushKey(SDL_SCANCODE_PRINTSCREEN, false);
    Frames(6);
    EXPECT_EQ(SavedPictures(), 1);
}

INSTANTIATE_TEST_SUITE_P(Bindings, ScreenshotKeyRoad,
                         ::testing::Values(ShotCase{"NoBinding", nullptr},
                                           ShotCase{"BoundToTheScreenshot", kScreenshotBinding}),
                         [](const auto& info) { return info.param.name; });

} // namespace

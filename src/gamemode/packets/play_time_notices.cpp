// The hours of play, shown in the announcement balloon on the service types that ask for it.

#include <cstdio>
#include <new>
#include <string>

#include "app/display_options.h"
#include "common/client_locale.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_pump.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/controls/trans_balloon_text.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

// Counts the whole hours since the login was accepted and shows them in a balloon near the top of
// the screen. ShowPlayTimeNotice chooses the text by service type and hands it to
// ShowAnnouncement, which makes the balloon on first use and keeps it for later texts. The Korean
// branch stores the hour it showed in g_lastPlayHourShown, so further calls within that hour do
// nothing; the Vietnamese branch does not use it.
uint32_t g_lastPlayHourShown = 0;

namespace {

constexpr uint32_t kMsPerHour = 3600000;
constexpr int kKoreanCodePage = 949;
// Past this many hours the notice asks the player to rest.
constexpr uint32_t kRestHours = 3;
// The two hours the service announces, each with its message text.
struct HourText {
    uint32_t hours;
    int msgId;
};
constexpr HourText kAnnouncedHours[] = {{3, 1403}, {5, 1404}};

constexpr int kBalloonSize = 8;
constexpr int kBalloonBytesPerLine = 72;
constexpr size_t kAnnouncementBytes = 100;
constexpr int kBalloonY = 51;
constexpr uint32_t kAnnouncementColour = 0x62B0FF;

// Without a renderer the width comes from the g_screenWidth setting.
int ScreenWidth() {
    return g_renderer ? g_renderer->m_screenWidth : g_screenWidth;
}

} // namespace

void CGameMode::ShowPlayTimeNotice() {
    // The division drops the started hour: 10,900,000 ms gives 3.
    const uint32_t hours = (platform::timeGetTime() - g_session.m_loginAcceptTime) / kMsPerHour;
    if (g_serviceType == kServiceKorea) {
        if (hours == 0 || hours == g_lastPlayHourShown)
            return;
        const char* format = hours >= kRestHours
                                 ? "%d 시간이 경과했습니다. 잠시 쉬었다 하시기 바랍니다."
                                 : "%d 시간이 경과했습니다.";
        const std::string text =
            FormatChecked(CodePageLiteral(format, kKoreanCodePage), {int(hours)});
        ShowAnnouncement(text.c_str());
        g_lastPlayHourShown = hours;
    } else if (g_serviceType == kServiceVietnam) {
        for (const HourText& row : kAnnouncedHours) {
            if (row.hours != hours)
                continue;
            const std::string text = FormatChecked("%d %s", {int(hours), GetMsgStr(row.msgId)});
            ShowAnnouncement(text.c_str());
        }
    }
}

void CGameMode::ShowAnnouncement(const char* text) {
    m_announceTime = platform::timeGetTime();
    if (!m_announceBalloon) {
        // If the allocation fails, the member stays null and the next announcement tries again.
        auto* balloon = new (std::nothrow) UITransBalloonText();
        if (!balloon)
            return;
        balloon->Create(kBalloonSize, kBalloonSize);
        g_windowMgr.AddWindowBottom(balloon);
        m_announceBalloon = balloon;
    }
    char bounded[kAnnouncementBytes];
    // Keeps at most 99 bytes and the terminator, and turns a null text into an empty one.
    std::snprintf(bounded, sizeof bounded, "%s", text ? text : "");
    m_announceBalloon->SetText(bounded, kBalloonBytesPerLine);
    // Centres the balloon: with a screen of 1024 and a balloon of 200, 192 - 100 + 320 = 412,
    // which is 512 - 100. m_w is read after SetText, with the new text in place.
    const int x = (ScreenWidth() - 640) / 2 - m_announceBalloon->m_w / 2 + 320;
    m_announceBalloon->Move(x, kBalloonY);
    m_announceBalloon->m_textColor = kAnnouncementColour;
    m_announceBalloon->m_secondColor = 0;
}

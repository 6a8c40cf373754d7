// What the player sees of a change of HP: the zone server's packets through the connection and
// the pump of the running game mode, then the drawing half of its frame, read back from the
// surfaces of the basic information window (its text and its HP bar) and of the gauge under the
// character.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/mode_messages.h"
#include "app/window_messages.h"
#include "net/packet_ids.h"
#include "support/login_peers.h"
#include "support/ui_pictures.h"
#include "support/window_fixtures.h"
#include "ui/controls/bar_graph.h"
#include "ui/controls/gage.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/character/basic_info_wnd.h"
#include "zone_pump_test.h"

namespace {

constexpr uint16_t kHpParam = 5, kMaxHpParam = 6, kSpParam = 7, kMaxSpParam = 8;
constexpr int16_t kHpRecovery = 5;
// The full layout, where the HP bar shows "HP / max" and the percentage stands beside it.
constexpr int kFull = 134;
constexpr int kSwitchLayout = 156;

Bytes Param(uint16_t varId, int32_t value) {
    return ZonePumpTest::Fixed(PACKET_ZC_CHAR_PARAM, Cat({Le16(varId), Le32(uint32_t(value))}));
}

Bytes Recovery(int16_t kind, int16_t amount) {
    return ZonePumpTest::Fixed(PACKET_ZC_RECOVERY,
                               Cat({Le16(uint16_t(kind)), Le16(uint16_t(amount))}));
}

std::vector<uint32_t> Surface(UIWindow& w) {
    const uint32_t* p = w.m_dc->Pixels();
    return std::vector<uint32_t>(p, p + size_t(w.m_w) * size_t(w.m_h));
}

// The pixels of a child's rectangle in its parent's surface.
std::vector<uint32_t> Under(const std::vector<uint32_t>& parent, int parentW, const UIWindow& c) {
    std::vector<uint32_t> part;
    for (int y = c.m_y; y < c.m_y + c.m_h; ++y)
        for (int x = c.m_x; x < c.m_x + c.m_w; ++x)
            part.push_back(parent[size_t(y) * size_t(parentW) + size_t(x)]);
    return part;
}

class HpDisplay : public ZonePumpTest {
protected:
    void BeforeZoneEntry() override {
        ZonePumpTest::BeforeZoneEntry();
        g_codePage = 949; // the texts are drawn in the game's code page
    }
    void AfterZoneExit() override {
        g_session.m_hp = g_session.m_maxHp = g_session.m_sp = g_session.m_maxSp = 0;
        g_codePage = 0;
        ZonePumpTest::AfterZoneExit();
    }
    // The server's bytes read by the running game mode's own pump.
    void FromServer(const Bytes& bytes) {
        Serve(bytes);
        m_mode->ProcessReceivedPackets();
    }
    // The drawing half of the mode's frame: the map, then every window.
    void Frame() { m_mode->DrawFrame(); }

    UIBasicInfoWnd* OpenBasicWindow() {
        auto* basic = dynamic_cast<UIBasicInfoWnd*>(g_windowMgr.MakeWindow(kBasicInfoWnd));
        if (basic && basic->m_h != kFull)
            basic->SendMsg(nullptr, kWndMsgCommand, kSwitchLayout, 0, 0, 0);
        return basic;
    }
    UIPlayerGage* Gauge() {
        if (!m_mode->m_playerGage)
            m_mode->SendMsg(MM_TOGGLE_PLAYER_GAGE, 0, 0, 0, 0);
        return m_mode->m_playerGage;
    }
    // The width of the gauge's HP row drawn in one of the HP colours.
    static int FilledHp(UIPlayerGage& gauge) {
        auto rgb = [](uint32_t colorref) {
            return (colorref & 0xFF) << 16 | (colorref & 0xFF00) | (colorref >> 16 & 0xFF);
        };
        int filled = 0;
        for (int x = 0; x < gauge.m_w; ++x) {
            const uint32_t p = At(gauge, x, 1);
            filled += p == rgb(gauge.m_hpColor) || p == rgb(gauge.m_lowColor);
        }
        return filled;
    }

    KeptWindowRecords m_kept{"BASICINFOWNDINFO"};
};

TEST_F(HpDisplay, ServerHpPacketsRedrawTheBasicWindowAndTheGaugeAtOnce) {
    const struct {
        const char* what;
        Bytes change;
        int hp; // after the change
    } cases[] = {
        {"a hit", Param(kHpParam, 50), 50},
        {"a recovery", Recovery(kHpRecovery, -150), 50},
        {"a new maximum", Param(kMaxHpParam, 800), 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UIBasicInfoWnd* basic = OpenBasicWindow();
        ASSERT_NE(basic, nullptr);
        ASSERT_EQ(basic->m_h, kFull);
        UIPlayerGage* gauge = Gauge();
        ASSERT_NE(gauge, nullptr);
        for (const Bytes& start : {Param(kMaxHpParam, 200), Param(kHpParam, 200),
                                   Param(kMaxSpParam, 40), Param(kSpParam, 40)})
            FromServer(start);
        Frame();
        const std::vector<uint32_t> before = Surface(*basic);
        const int fullGauge = FilledHp(*gauge);
        ASSERT_GT(fullGauge, 0);

        FromServer(c.change);
        ASSERT_EQ(g_session.m_hp, c.hp);
        Frame();
        const std::vector<uint32_t> shown = Surface(*basic);
        const std::vector<uint32_t> shownGauge = Surface(*gauge);
        EXPECT_TRUE(shown != before) << "the window still shows the old HP";
        EXPECT_TRUE(Under(shown, basic->m_w, *basic->m_hpBar) !=
                    Under(before, basic->m_w, *basic->m_hpBar))
            << "the HP bar and its HP / max still show the old HP";
        const int percent = int(int64_t(g_session.m_hp) * 100 / g_session.m_maxHp);
        EXPECT_NEAR(FilledHp(*gauge), fullGauge * percent / 100, 2);

        // What shows after the change is what the windows show when drawn anew.
        g_windowMgr.InvalidateAll();
        Frame();
        EXPECT_TRUE(shown == Surface(*basic)) << "the basic window";
        EXPECT_TRUE(shownGauge == Surface(*gauge)) << "the gauge";

        g_windowMgr.DeleteWindow(kBasicInfoWnd);
        m_mode->SendMsg(MM_TOGGLE_PLAYER_GAGE, 0, 0, 0, 0);
        FromServer(Param(kMaxHpParam, 200));
    }
}

} // namespace

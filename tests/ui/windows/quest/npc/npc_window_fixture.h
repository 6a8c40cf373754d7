#pragma once
// A mode that notes every mode message the NPC windows send (a text value is kept as text for
// the messages that carry one), and a window test that installs it as the current mode, with
// the buttons' pictures in an archive and the clock held still.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/skill_use_records.h"
#include "support/fake_clock.h"
#include "support/ui_pictures.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/quest/npc/confirm_boxes.h"
#include "ui/windows/quest/npc/say_dialog_wnd.h"

struct NpcCall {
    int message;
    intptr_t a, b;
    std::string text; // the text of a request that carries one
    bool operator==(const NpcCall&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const NpcCall& call) {
    return out << "{" << call.message << ", " << call.a << ", " << call.b << ", \"" << call.text
               << "\"}";
}

class RecordingNpcMode : public CMode {
public:
    intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t, intptr_t) override {
        NpcCall call{message, a, b, {}};
        if (message == MM_REQ_SELECT_WARP && a) {
            call.text = reinterpret_cast<const char*>(a);
            call.a = 0;
        } else if (message == MM_REQ_USE_SKILL_TEXT && a) {
            const auto* request = reinterpret_cast<const CellSkillTextUse*>(a);
            m_graffiti = {request->skillId, request->x, request->y, request->level};
            call.text = request->text ? request->text : "(null)";
            call.a = 0;
        } else if (message == MM_REQ_INPUT_TEXT && b) {
            call.text = reinterpret_cast<const char*>(b);
            call.b = 0;
        }
        m_calls.push_back(call);
        return 0;
    }
    std::vector<NpcCall> m_calls;
    CellSkillUse m_graffiti;
};

class NpcWindowTest : public UIPictureTest {
protected:
    void SetUp() override {
        UIPictureTest::SetUp();
        // Buttons of known sizes: the next and close buttons 40 x 20, the others 30 x 18.
        Picture("btn_next.bmp", 40, 20, 0x00FF00);
        Picture("btn_close.bmp", 40, 20, 0x0000FF);
        Picture("btn_ok.bmp", 30, 18, 0x00FF00);
        Picture("btn_cancel.bmp", 30, 18, 0xFF0000);
        Picture("btn_agree.bmp", 50, 20, 0x00FF00);
        Picture("btn_disagree.bmp", 60, 20, 0xFF0000);
        PatternPicture("colorchip.bmp", 128, 128); // every cell a colour of its own
        Mount();
        g_windowMgr.SetSize(640, 480);
        m_saved = g_modeMgr.m_curMode;
        g_modeMgr.m_curMode = &m_mode;
        g_lastNpcAnswerTime = 0;
        m_clock.Set(10000);
    }
    void TearDown() override {
        g_modeMgr.m_curMode = m_saved;
        g_lastNpcAnswerTime = 0;
        UIPictureTest::TearDown();
    }
    static intptr_t Text(const char* text) { return reinterpret_cast<intptr_t>(text); }
    RecordingNpcMode m_mode;
    CMode* m_saved = nullptr;
    FakeClock m_clock;
};

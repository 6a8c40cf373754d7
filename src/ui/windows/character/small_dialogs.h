#pragma once
// Two small answer boxes: another guild's alliance request, and the message a talk-box trap
// records. (The count box is UICntWnd of the account windows.)

#include <cstdint>
#include <vector>

#include "ui/framework/frame_wnd.h"
#include "ui/windows/social/exchange_accept_wnd.h"

class UIEditCtrl;

// The alliance request of message 74: a = requester id, b = the guild name (at most 24 bytes).
class UIAllyGuildAcceptWnd : public UIExchangeAcceptWnd {
public:
    UIAllyGuildAcceptWnd();
    std::vector<uint8_t> GetStateData() override { return {}; }

    int32_t m_requesterId = 0;

protected:
    void TakeRequest(intptr_t a, intptr_t b, intptr_t c) override;
    void Answer(bool yes) override;
    void RestoreData(const uint8_t*, size_t) override {}
};

// The skill use of message 68 (skill id, level and target cell as four 32-bit values) waits
// here for the message the trap is to say.
class UITalkboxTrapInputWnd : public UIFrameWnd {
public:
    static constexpr int kMessageLimit = 78;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    int32_t m_use[4] = {};
    UIEditCtrl* m_edit = nullptr;
};

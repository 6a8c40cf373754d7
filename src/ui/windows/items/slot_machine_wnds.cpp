/*
 * Runs two click-driven sprite animations in which a redraw draws the current frame and then steps
 * it, while OnProcess keeps asking for redraws and watches for the stop frame. Message 80 drives
 * both windows from outside: with a at 0 it hands over the target id that the click later sends,
 * otherwise the frame to stop on. The taming window counts redraws through a divisor, the
 * collection window goes by the clock. Each closes itself once its stop frame has been held for
 * about two seconds.
 */
#include "ui/windows/items/slot_machine_wnds.h"

#include "app/mode_messages.h"
#include "app/replay_status.h"
#include "files/action.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "platform/clock.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/work_window_parts.h"

namespace {

constexpr int kMsgMachine = 80;
constexpr int kStartStopFrame = 7;
constexpr int kResultDiv = 7;
constexpr int kResultInterval = 200;
constexpr uint32_t kRestMs = 2000;
constexpr uint32_t kNoTime = 0xFFFFFFFFu;

// The layers of one motion, each at the window's centre plus its own offset.
void DrawMotion(UIWindow& window, CActRes* act, CSprRes* spr, int action, int frame) {
    // A resource of the wrong type comes out of the dynamic_cast as null, so it is checked here
    // along with the action's range; in those cases nothing is drawn.
    if (!act || !spr || action < 0 || action >= int(act->m_actions.size()))
        return;
    if (frame < 0 || frame >= act->GetMotionCount(action))
        return;
    for (const ActLayer& layer : act->GetMotion(action, frame).layers) {
        const SprFrame* image = spr->GetFrame(layer.spriteType == 1 ? 1 : 0, layer.spriteIndex);
        if (image)
            window.DrawSpriteLayer(window.m_w / 2, window.m_h / 2, image, layer, &spr->m_palette,
                                   1.0f);
    }
}

// Gives 0 for a null resource or an action out of range; the Advance methods then put the frame
// back to 0 whenever they step.
int FrameCount(CActRes* act, int action) {
    return act && action >= 0 && action < int(act->m_actions.size()) ? act->GetMotionCount(action)
                                                                     : 0;
}

} // namespace

// ---- the taming machine ----

UIPetTamingDeceiveWnd::UIPetTamingDeceiveWnd() = default;
UIPetTamingDeceiveWnd::~UIPetTamingDeceiveWnd() = default;

void UIPetTamingDeceiveWnd::OnCreate(int, int) {}

// While m_stopFrame is -1 this cannot hold, because the counter never goes below 0.
bool UIPetTamingDeceiveWnd::AtRest() const {
    return Frame() == m_stopFrame && m_frameDiv <= m_divLimit;
}

// With 7 frames and divisor 1 the counter wraps at 7 and the divisor becomes 2, so the next run
// takes 14 redraws and the one after it 21.
void UIPetTamingDeceiveWnd::Advance(int frameCount) {
    if (!AtRest())
        ++m_counter;
    if (Frame() >= frameCount) {
        m_counter = 0;
        // Each run after the click is slower than the one before, until the result holds the
        // pace at its limit.
        if (m_stopFrame != -1 && !m_resultKnown)
            ++m_frameDiv;
    }
}

void UIPetTamingDeceiveWnd::OnProcess() {
    Invalidate();
    const uint32_t now = platform::timeGetTime();
    // The first rest only notes the time; a later call closes the window. The unsigned difference
    // stays right when the clock wraps past zero.
    if (m_stopTime == kNoTime) {
        if (AtRest())
            m_stopTime = now;
        return;
    }
    if (AtRest() && now - m_stopTime >= kRestMs)
        g_windowMgr.DeleteWindow(kPetTamingDeceiveWnd);
}

void UIPetTamingDeceiveWnd::OnDraw() {
    ClearDC(0xFFFF00FFu);
    auto* act = dynamic_cast<CActRes*>(GetResMgr().GetRes("SlotMachine.act"));
    auto* spr = dynamic_cast<CSprRes*>(GetResMgr().GetRes("SlotMachine.spr"));
    DrawMotion(*this, act, spr, m_action, Frame());
    Advance(FrameCount(act, m_action));
}

void UIPetTamingDeceiveWnd::OnLBtnDown(int, int) {
    if (g_isReplayPlayback || m_clicked)
        return;
    // Moving the stop frame off -1 is what lets Advance start slowing. An action of 7 frames or
    // fewer wraps before it reaches frame 7, so it runs on until the result.
    m_action = 1;
    m_stopFrame = kStartStopFrame;
    m_clicked = 1;
    WorkModeMsg(MM_REQ_CAPTURE_MONSTER, m_targetId);
}

intptr_t UIPetTamingDeceiveWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t,
                                        intptr_t) {
    if (message != kMsgMachine)
        return 0;
    if (a == 0) {
        m_targetId = int(b);
    } else {
        // The counter is kept while the divisor jumps to 7, so the shown frame can change at once:
        // counter 12 is frame 6 under divisor 2 but frame 1 under 7.
        m_stopFrame = int(b);
        m_frameDiv = kResultDiv;
        m_divLimit = kResultDiv;
        m_resultKnown = 1;
    }
    return 0;
}

// ---- the collection machine ----

CUICollectionSystemWnd::CUICollectionSystemWnd()
    : m_act(dynamic_cast<CActRes*>(GetResMgr().GetRes("collection_slotmachine.act"))),
      m_spr(dynamic_cast<CSprRes*>(GetResMgr().GetRes("collection_slotmachine.spr"))) {}

CUICollectionSystemWnd::~CUICollectionSystemWnd() = default;

void CUICollectionSystemWnd::OnCreate(int, int) {}

void CUICollectionSystemWnd::Advance(int frameCount, uint32_t now) {
    if (m_stopped || now - m_lastTime <= uint32_t(m_frameInterval))
        return;
    ++m_frame;
    if (m_frame >= frameCount)
        m_frame = 0;
    m_lastTime = now;
}

void CUICollectionSystemWnd::OnProcess() {
    Invalidate();
    if (m_frame != m_stopFrame)
        return;
    const uint32_t now = platform::timeGetTime();
    // m_lastTime changes meaning here, from the last frame step to the start of the rest;
    // m_stopped keeps Advance from overwriting it.
    if (!m_stopped) {
        m_stopped = 1;
        m_lastTime = now;
    } else if (now - m_lastTime > kRestMs) {
        g_windowMgr.DeleteWindow(kCollectionSystemWnd);
    }
}

void CUICollectionSystemWnd::OnDraw() {
    ClearDC(0xFFFF00FFu);
    DrawMotion(*this, m_act, m_spr, m_action, m_frame);
    Advance(FrameCount(m_act, m_action), platform::timeGetTime());
}

void CUICollectionSystemWnd::OnLBtnDown(int, int) {
    // m_action doubles as the click flag: nothing sets it back to 0, so one window sends one
    // attempt.
    if (m_action != 0)
        return;
    m_action = 1;
    WorkModeMsg(MM_REQ_08B5, m_targetId);
}

intptr_t CUICollectionSystemWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t,
                                         intptr_t) {
    if (message != kMsgMachine)
        return 0;
    if (a == 0) {
        m_targetId = int(b);
    } else {
        m_stopFrame = int(b);
        // Starting over at 0 gives the result its own slow run: stop frame 5 takes five steps,
        // each more than 200 ms after the one before.
        m_frame = 0;
        m_frameInterval = kResultInterval;
    }
    return 0;
}

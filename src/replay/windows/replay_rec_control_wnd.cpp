/*
 * Runs the recording panel as a small state machine over m_panelState. Button commands arrive in
 * SendMsg, which leads to a new state and a call of Layout; Layout moves the children out of
 * sight, then brings back those of the new state. Recording is started and stopped by messages to
 * the current mode, while the option boxes write straight to the replay manager and the file
 * manager. A tick message drives ShowTime, so the clock and the animated picture move just when
 * ticks arrive.
 */
#include "replay/windows/replay_rec_control_wnd.h"

#include <cstdio>
#include <iterator>
#include <new>
#include <string>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "platform/clock.h"
#include "replay/replay_file_mgr.h"
#include "replay/replay_mgr.h"
#include "replay/windows/replay_controls.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/control_support.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_bitmap.h"
#include "ui/controls/static_text.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"

namespace {

// Indexes m_buttons, which is filled row by row from kButtonRows, so the two orders must match;
// Layout picks its buttons by these names.
enum Button { kStart, kStop, kStartNamed, kOpenOptions, kCloseOptions, kEnd };
// The buttons' control ids, in the order of Button.
constexpr int kRecordCode = 373, kStopCode = 374, kRecordNamedCode = 375, kOpenOptionsCode = 376,
              kCloseOptionsCode = 377, kEndCode = 378;

struct ButtonRow {
    int code;
    const char* name;
    bool replayButton;
    int toolTipMsg;
};

const ButtonRow kButtonRows[] = {
    {kRecordCode, "btn_start_", true, 1977},        {kStopCode, "btn_stop_", true, 1978},
    {kRecordNamedCode, "btn_start_", false, 1979},  {kOpenOptionsCode, "btn_save_", false, 1980},
    {kCloseOptionsCode, "btn_setup_", false, 1981}, {kEndCode, "btn_close_", false, 1982},
};

// Indexed by ReplayRecOption, like kOptionPlaces, so labels and places must follow that enum's
// order.
const char* const kOptionLabels[kRecOptCount] = {
    "Basicinfo", "Equip", "Item", "Skill", "Guild", "Party", "Chatting", "Shotcut", "ALL"};
const char* const kFileOptionLabels[2] = {"User Defined File Name", "Repeated File Check"};

// Where each option box shows in the options state; Guild is never shown.
struct Place {
    int x, y;
};
const Place kOptionPlaces[kRecOptCount] = {{17, 63},  {17, 81},  {17, 99},   {17, 117}, {0, 0},
                                           {104, 81}, {104, 99}, {104, 117}, {104, 63}};
const Place kFilePlaces[2] = {{17, 160}, {17, 178}};

constexpr int kCheckBoxCode = kCheckBox;
constexpr int kFrameHeight = 34;
constexpr int kNameLimit = 80;

void SendMode(int message) {
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(message, 0, 0, 0, 0);
}

UICheckBox* MakeOptionBox(UIWindow* parent, const char* label, int w) {
    auto* box = new (std::nothrow) UICheckBox();
    if (!box)
        return nullptr;
    box->SetBitmapsAndLabel(UIPathText("유저인터페이스\\checkbox_1.bmp").c_str(),
                            UIPathText("유저인터페이스\\checkbox_0.bmp").c_str(), label);
    box->Create(w, 12);
    box->Move(kReplayAwayX, kReplayAwayY);
    // The boxes share one control id, so SendMsg passes the sender on and OnOptionChanged tells
    // them apart by pointer.
    box->m_id = kCheckBoxCode;
    parent->AddChild(box);
    return box;
}

UIStaticText* MakeWhiteText(UIWindow* parent, int w, const char* text) {
    auto* label = new (std::nothrow) UIStaticText();
    if (!label)
        return nullptr;
    label->Create(w, 12);
    label->SetTextColor(255, 255, 255);
    label->SetText(text, 0);
    label->Move(kReplayAwayX, kReplayAwayY);
    parent->AddChild(label);
    return label;
}

// Has the same name as the struct above, which C++ allows; from here on a plain Place means the
// function. A null window is accepted, since a child whose allocation failed leaves its pointer
// null.
void Place(UIWindow* window, int x, int y) {
    if (window)
        window->Move(x, y);
}

void Away(UIWindow* window) {
    Place(window, kReplayAwayX, kReplayAwayY);
}

} // namespace

// Asking the manager lets a panel opened during a recording start with the stop button instead of
// the start button.
UIReplayRECControlWnd::UIReplayRECControlWnd() {
    m_panelState = CReplayMgr::GetInstance()->IsRecording() ? kRecPanelRecording : kRecPanelIdle;
}

UIReplayRECControlWnd::~UIReplayRECControlWnd() {
    m_panelState = kRecPanelIdle;
    m_lastUpdate = 0;
}

void UIReplayRECControlWnd::OnCreate(int, int) {
    for (size_t i = 0; i < std::size(kButtonRows); ++i) {
        const ButtonRow& row = kButtonRows[i];
        m_buttons[i] = MakeReplayButton(this, row.name, row.code, row.replayButton);
        if (m_buttons[i])
            m_buttons[i]->SetToolTip(GetMsgStr(row.toolTipMsg));
    }
    for (int i = 0; i < 5; ++i) {
        auto* picture = new (std::nothrow) UIStaticBitmap();
        if (!picture)
            continue;
        const std::string name =
            "유저인터페이스\\replay_interface\\replay_recrun_" + std::to_string(i + 1) + ".bmp";
        picture->SetBitmapName(UIPathText(name.c_str()).c_str());
        picture->Create(picture->m_w, picture->m_h);
        picture->Move(kReplayAwayX, kReplayAwayY);
        AddChild(picture);
        m_indicators[i] = picture;
    }
    m_timeText = MakeWhiteText(this, 50, "000:00:00");
    m_titleText = MakeWhiteText(this, 80, GetMsgStr(1971));

    // The boxes are set with the quiet setter because m_options is still being filled: a change
    // report now would run the option rules on half-loaded values and store them.
    const uint8_t* recorded = CReplayMgr::GetInstance()->m_recordOptions;
    for (int i = 0; i < kRecOptCount; ++i) {
        m_options[i] = recorded[i] ? 1 : 0;
        m_optionBoxes[i] = MakeOptionBox(this, kOptionLabels[i], 70);
        if (m_optionBoxes[i])
            m_optionBoxes[i]->SetCheckNoNotify(m_options[i]);
    }
    CReplayFileMgr* files = CReplayFileMgr::GetInstance();
    m_fileOptions[0] = files->m_userDefinedName ? 1 : 0;
    m_fileOptions[1] = files->m_repeatedNameCheck ? 1 : 0;
    for (int i = 0; i < 2; ++i) {
        m_fileBoxes[i] = MakeOptionBox(this, kFileOptionLabels[i], 150);
        if (m_fileBoxes[i])
            m_fileBoxes[i]->SetCheckNoNotify(m_fileOptions[i]);
    }

    m_nameEdit = new (std::nothrow) UIEditCtrl();
    if (m_nameEdit) {
        m_nameEdit->Create(151, 18);
        m_nameEdit->SetLimit(kNameLimit);
        m_nameEdit->SetBackColor(232, 232, 232);
        m_nameEdit->SetText("");
        m_nameEdit->m_toolTip = GetMsgStr(1972);
        m_nameEdit->Move(kReplayAwayX, kReplayAwayY);
        AddChild(m_nameEdit);
    }
    Layout();
}

// Clears the panel first, so each case below lists just what it shows and no child of the former
// state is left behind. The width is kept; only the height depends on the state.
void UIReplayRECControlWnd::Layout() {
    for (UIBitmapButton* button : m_buttons)
        Away(button);
    for (UIStaticBitmap* picture : m_indicators)
        Away(picture);
    Away(m_timeText);
    Away(m_titleText);
    for (UICheckBox* box : m_optionBoxes)
        Away(box);
    for (UICheckBox* box : m_fileBoxes)
        Away(box);
    Away(m_nameEdit);

    const int width = m_w;
    switch (m_panelState) {
    case kRecPanelIdle:
    case kRecPanelRecording: {
        const bool idle = m_panelState == kRecPanelIdle;
        Resize(width, kFrameHeight);
        Place(m_indicators[0], 6, 5);
        Place(m_timeText, 32, 12);
        Place(m_buttons[idle ? kStart : kStop], 110, 5);
        Place(m_buttons[kOpenOptions], 136, 5);
        Place(m_buttons[kEnd], 162, 5);
        // While recording, the options and end buttons are disabled, so the recording has to be
        // stopped before either can be used.
        for (Button b : {kOpenOptions, kEnd})
            if (m_buttons[b])
                m_buttons[b]->SetDisabled(idle ? 0 : 1);
        break;
    }
    case kRecPanelOptions:
        Resize(width, 200);
        Place(m_indicators[4], 6, 5);
        Place(m_buttons[kCloseOptions], 162, 5);
        Place(m_titleText, 42, 12);
        // The guild box stays out of sight, yet OnRecordingOption still switches it along with the
        // others.
        for (int i = 0; i < kRecOptCount; ++i)
            if (i != kRecOptGuild)
                Place(m_optionBoxes[i], kOptionPlaces[i].x, kOptionPlaces[i].y);
        for (int i = 0; i < 2; ++i)
            Place(m_fileBoxes[i], kFilePlaces[i].x, kFilePlaces[i].y);
        break;
    case kRecPanelFileName:
        Resize(width, kFrameHeight);
        Place(m_buttons[kStartNamed], 162, 5);
        Place(m_nameEdit, 7, 8);
        if (m_nameEdit)
            g_windowMgr.SetFocusEdit(m_nameEdit);
        break;
    default:
        Resize(width, kFrameHeight);
        break;
    }
    SendMsg(this, kWndMsgRefreshState, 0, 0, 0, 0);
}

// The four frames are nested: each starts one pixel further in and is two pixels smaller both
// ways. Below the top strip of 34 pixels there is something to draw just in the options state,
// where Layout has made the window 200 high.
void UIReplayRECControlWnd::OnDraw() {
    const int w = m_w;
    ClearDC(0xFFFF00FF);
    FillRoundBox(0, 0, w, kFrameHeight, 0xF5B899);
    DrawRoundFrame(0, 0, w, kFrameHeight, 0x945A63);
    DrawRoundFrame(1, 1, w - 2, kFrameHeight - 2, 0xF7C6AD);
    DrawRoundFrame(2, 2, w - 4, kFrameHeight - 4, 0xFFFFFF);
    DrawRoundFrame(3, 3, w - 6, kFrameHeight - 6, 0xAD7B84);
    if (m_panelState != kRecPanelOptions)
        return;
    FillRoundBox(0, kFrameHeight, w, m_h - kFrameHeight, 0xDEDEDE);
    FillRoundBox(4, 38, w - 8, 95, 0xFFFFFF);
    FillRoundBox(4, 138, w - 8, 57, 0xFFFFFF);
    TextOutWithOutline(10, 42, GetMsgStr(1973), 0, 0x7F3C00, 0xFFFFFF, 0, 12, false);
    TextOutWithOutline(10, 142, GetMsgStr(1974), 0, 0x7F3C00, 0xFFFFFF, 0, 12, false);
}

// Basicinfo is the base of the other options: ticking another one ticks it, and unticking it
// unticks the rest. Ticking ALL ticks everything, and unticking a single option unticks ALL.
// Unticking ALL itself changes no other box; otherwise unticking Skill with ALL set would, by way
// of ALL, clear every option.
void UIReplayRECControlWnd::OnRecordingOption(int option, int state) {
    const uint8_t on = state ? 1 : 0;
    // Uses SetCheck and not SetCheckNoNotify. Each call of this method writes just
    // m_options[option], so the entries of the other boxes depend on each box reporting its change
    // and coming back here.
    auto set = [this](int i, int value) {
        if (m_optionBoxes[i])
            m_optionBoxes[i]->SetCheck(value);
    };
    if (option == kRecOptAll) {
        if (on)
            for (int i = 0; i < kRecOptAll; ++i)
                set(i, 1);
    } else if (option == kRecOptBasicInfo) {
        if (!on)
            for (int i = kRecOptEquip; i < kRecOptCount; ++i)
                set(i, 0);
    } else {
        if (on && !m_options[kRecOptBasicInfo])
            set(kRecOptBasicInfo, 1);
        if (!on && m_options[kRecOptAll])
            set(kRecOptAll, 0);
    }
    m_options[option] = on;
    CReplayMgr::GetInstance()->SetRecordOptions(m_options, kRecOptCount);
}

void UIReplayRECControlWnd::OnOptionChanged(UIWindow* box, int state) {
    for (int i = 0; i < kRecOptCount; ++i)
        if (box == m_optionBoxes[i])
            return OnRecordingOption(i, state);
    CReplayFileMgr* files = CReplayFileMgr::GetInstance();
    const uint8_t on = state ? 1 : 0;
    if (box == m_fileBoxes[0]) {
        // The flag is stored twice: in the file manager, and in the local copy that the record
        // button tests to decide whether to ask for a name.
        m_fileOptions[0] = files->m_userDefinedName = on;
    } else if (box == m_fileBoxes[1]) {
        m_fileOptions[1] = files->m_repeatedNameCheck = on;
    }
}

// An empty name shows a message and leaves the panel as it is. Otherwise the order counts: the
// path is set before the start message, and the name is read before the edit is cleared. The
// manager's state is then checked, and if it is still idle the panel stays on the name field, now
// empty, for another try.
void UIReplayRECControlWnd::StartWithName() {
    if (!m_nameEdit || m_nameEdit->GetTextLength() == 0) {
        g_windowMgr.ErrorMsg(GetMsgStr(1972), 0, 1, 0, 0, MessageTitle());
        return;
    }
    CReplayFileMgr::GetInstance()->SetFilePath(m_nameEdit->GetText());
    g_windowMgr.SetFocusEdit(nullptr);
    m_nameEdit->SetText("");
    SendMode(MM_START_REPLAY_RECORDING);
    if (CReplayMgr::GetInstance()->GetState() == kReplayIdle)
        return;
    m_panelState = kRecPanelRecording;
    Layout();
}

void UIReplayRECControlWnd::ShowTime() {
    const uint32_t now = platform::timeGetTime();
    // Slots 0 to 3 take turns, a quarter of a second each: at 1620 ms, 620 / 250 picks slot 2.
    // Slot 4 belongs to the options state and is left alone.
    for (int i = 0; i < 4; ++i)
        Away(m_indicators[i]);
    Place(m_indicators[(now % 1000) / 250], 6, 5);
    // The picture is placed on every tick, the text at most once in about 200 ms. Unsigned
    // subtraction gives the right gap even when the millisecond counter wraps to zero.
    if (now - m_lastUpdate <= 200)
        return;
    // 3725000 ms since the time base gives 001:02:05. A 32-bit count of milliseconds holds at most
    // 1193 hours, so the text fits its buffer.
    const uint32_t seconds = (now - CReplayMgr::GetInstance()->m_timeBase) / 1000;
    const uint32_t hours = seconds / 3600;
    char text[32];
    std::snprintf(text, sizeof text, "%03u:%02u:%02u", hours, seconds / 60 % 60, seconds % 60);
    if (m_timeText) {
        m_timeText->SetText(text, 0);
        if (hours == 100)
            m_timeText->Move(124, 47);
        else if (hours == 1000)
            m_timeText->Move(116, 47);
    }
    SendMsg(this, kWndMsgRefreshState, 0, 0, 0, 0);
    m_lastUpdate = now;
}

intptr_t UIReplayRECControlWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                        intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgConfirm:
    case kWndMsgCancel:
        return SendMsg(this, kWndMsgCommand, message == 0 ? m_confirmCode : m_cancelCode, 0, 0, 0);
    case kWndMsgCommand:
        switch (a) {
        case kCheckBoxCode:
            OnOptionChanged(sender, int(b));
            return 0;
        case kRecordCode:
            // When a user-defined name is wanted, recording does not start yet: the panel asks for
            // the name, and StartWithName sends the start message.
            if (m_fileOptions[0]) {
                m_panelState = kRecPanelFileName;
            } else {
                m_panelState = kRecPanelRecording;
                SendMode(MM_START_REPLAY_RECORDING);
            }
            Layout();
            return 0;
        case kStopCode:
            m_panelState = kRecPanelIdle;
            Layout();
            SendMode(MM_STOP_REPLAY_RECORDING);
            return 0;
        case kRecordNamedCode:
            StartWithName();
            return 0;
        case kOpenOptionsCode:
            m_panelState = kRecPanelOptions;
            Layout();
            return 0;
        case kCloseOptionsCode:
            m_panelState = kRecPanelIdle;
            Layout();
            return 0;
        case kEndCode:
            m_panelState = kRecPanelIdle;
            // No member may be used after this call, since it may destroy the window.
            g_windowMgr.DeleteWindow(kReplayRECControlWnd);
            return 0;
        default:
            return UIWindow::SendMsg(sender, message, a, b, c, d);
        }
    case kWndMsgRefreshState:
        Invalidate();
        return 0;
    case kWndMsgStorePlace: {
        CReplayMgr* replay = CReplayMgr::GetInstance();
        replay->m_recWindowX = m_x;
        replay->m_recWindowY = m_y;
        return 0;
    }
    case kWndMsgRecordTimeTick:
        ShowTime();
        return 0;
    case kWndMsgRecordStarted:
    case kWndMsgReplayIgnored:
        return 0;
    default:
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}

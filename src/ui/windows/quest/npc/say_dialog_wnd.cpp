/*
 * Turns window messages into dialog text and buttons, and button clicks into requests for the
 * current game mode. SendMsg is the hub: text messages fill the viewer, the next and close
 * messages set m_request and place a button, and a command message goes to Pressed, which sends
 * m_request together with m_npcId. A next click marks the text as answered, and the old lines stay
 * until AddText receives the following text. GetStateData and Restore write and read the same
 * tagged blocks, and Restore feeds saved rows back through SendMsg like live text.
 */
#include "ui/windows/quest/npc/say_dialog_wnd.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/replay_status.h"
#include "app/window_messages.h"
#include "platform/clock.h"
#include "session/tagged_block.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/control_support.h"
#include "ui/controls/text_viewer.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

uint32_t g_lastNpcAnswerTime = 0;

namespace {

constexpr int kNoButton = kUnnamedWindowId;
constexpr int kNextButton = kNext;
constexpr uint32_t kAnswerGapMs = 300;
constexpr size_t kRowLimit = 259;

// These tags are the saved form of the window, so GetStateData and Restore must agree on them.
constexpr uint16_t kTagStart = 22500;
constexpr uint16_t kTagEnd = 22501;
constexpr uint16_t kTagLine = 22503;
constexpr uint16_t kTagClearFlag = 22504;

constexpr int kViewerAppend = 29;

} // namespace

bool TakeNpcAnswerTime() {
    const uint32_t now = platform::timeGetTime();
    // The unsigned difference stays right when the millisecond clock wraps: a last answer 100 ms
    // before the wrap and a click 200 ms after it give 300, which is accepted. A refused click
    // does not move the time, so with clicks at 1000, 1200 and 1350 the second is dropped and the
    // third, 350 ms after the first, passes.
    if (now - g_lastNpcAnswerTime < kAnswerGapMs)
        return false;
    g_lastNpcAnswerTime = now;
    return true;
}

bool ReadStateBlocks(const uint8_t* bytes, size_t size, uint16_t startTag, uint16_t endTag,
                     const StateBlockFn& each) {
    TaggedBlockHeader header;
    if (!bytes || !ReadTaggedBlockHeader(bytes, size, 0, header) || header.tag != startTag)
        return false;
    // Check every block before reporting any, so that a damaged state changes nothing.
    struct Found {
        uint16_t tag;
        size_t at;
        uint32_t length;
    };
    std::vector<Found> found;
    // The start block is taken as empty: reading goes on right behind its header, whatever length
    // it gives.
    size_t at = kTaggedBlockHeaderSize;
    while (at < size) {
        if (!ReadTaggedBlockHeader(bytes, size, at, header))
            return false;
        const size_t data = at + kTaggedBlockHeaderSize;
        // Comparing with the bytes left, rather than adding the length to data, cannot overflow on
        // a huge length. With 20 bytes left, a length of 21 is refused and 20 is accepted.
        if (header.length > size - data)
            return false;
        if (header.tag == endTag)
            break;
        found.push_back({header.tag, data, header.length});
        at = data + header.length;
    }
    // The pointers handed out lead into bytes, so a callback that wants to keep a block must copy
    // it.
    for (const Found& block : found)
        each(block.tag, bytes + block.at, block.length);
    return true;
}

std::string StateBlockText(const uint8_t* data, uint32_t length) {
    // The text ends at the first zero byte or after 259 bytes, whichever comes first: a block of
    // 300 bytes without a zero gives 259, and one holding ab, a zero and cd gives ab. The data
    // needs no terminator of its own.
    const size_t n = std::min<size_t>(length, kRowLimit);
    std::string text(reinterpret_cast<const char*>(data), n);
    text.resize(std::strlen(text.c_str()));
    return text;
}

UISayDialogWnd::UISayDialogWnd() = default;

UISayDialogWnd::~UISayDialogWnd() = default;

void UISayDialogWnd::OnCreate(int w, int h) {
    m_viewer = new (std::nothrow) UITextViewer();
    if (m_viewer) {
        // The viewer keeps 10 pixels free at the left, top and right and 30 below for the buttons:
        // in a window 200 high it ends at 170, and AddButton places its row at 176. Resize must
        // use the same margins.
        m_viewer->CreateAt(10, 10, w - 20, h - 40, 0);
        AddChild(m_viewer);
    }
    m_npcId = 0;
    m_confirmCode = kNoButton;
    m_clearOnNextText = 0;
}

void UISayDialogWnd::Resize(int w, int h) {
    UIFrameWnd::Resize(w, h);
    if (m_viewer)
        m_viewer->Resize(w - 20, h - 40);
}

void UISayDialogWnd::StoreInfo() {
    // The record is handed over by kWndMsgSetUp and is not owned here; before that there is
    // nowhere to store the position.
    if (!m_info)
        return;
    m_info->x = m_x;
    m_info->y = m_y;
    m_info->width = m_w;
    m_info->height = m_h;
}

void UISayDialogWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
}

// Buttons line up from right to left, 4 pixels apart, so the first one added is the rightmost. In
// a window 280 wide with buttons 42 wide, the first gets x 234 and the second 188. The pictures
// are loaded before Create, because the button takes its size from m_widest and m_tallest.
void UISayDialogWnd::AddButton(int id, const char* name) {
    auto* button = new (std::nothrow) UIBitmapButton();
    if (!button)
        return;
    const std::string stem = UIPathText("유저인터페이스\\") + (name ? name : "");
    button->SetBitmapName((stem + ".bmp").c_str(), 0);
    button->SetBitmapName((stem + "_a.bmp").c_str(), 1);
    button->SetBitmapName((stem + "_b.bmp").c_str(), 2);
    button->Create(button->m_widest, button->m_tallest);
    int x = m_w - 4;
    for (const UIBitmapButton* placed : m_buttons)
        x -= placed->m_w + 4;
    button->Move(x - button->m_w, m_h - 24);
    button->m_id = id;
    AddChild(button);
    m_buttons.push_back(button);
}

void UISayDialogWnd::RemoveButton(int id) {
    auto it = std::find_if(m_buttons.begin(), m_buttons.end(),
                           [id](const UIBitmapButton* b) { return b->m_id == id; });
    if (it == m_buttons.end())
        return;
    // Out of sight but still a child: the window deletes it with the others.
    (*it)->Move(m_w, m_h);
    // Once erased, the button no longer takes up room when AddButton works out the next position.
    m_buttons.erase(it);
}

void UISayDialogWnd::AddText(const char* text, intptr_t c) {
    if (!m_viewer)
        return;
    // The clear waits for new text, so the answered page stays readable until the reply arrives.
    // The flag drops at once, so further lines of the same page add up.
    if (m_clearOnNextText) {
        m_viewer->ClearItems();
        m_clearOnNextText = 0;
    }
    m_viewer->SendMsg(this, kViewerAppend, reinterpret_cast<intptr_t>(text), c, 1, 0);
}

void UISayDialogWnd::Pressed(intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    // The click is recorded before any early return, with the request as its fourth value; in
    // playback d supplies m_request instead.
    RecordReplayMsg(a, b, c, m_request);
    if (g_isReplayPlayback)
        m_request = int(d);
    CMode* mode = g_modeMgr.GetCurMode();
    if (a == kNoButton)
        return;
    if (a == kNextButton) {
        // A click inside the gap is dropped whole: nothing is sent, and the button and text stay
        // for another try.
        if (!TakeNpcAnswerTime())
            return;
        if (mode)
            mode->SendMsg(m_request, m_npcId, kNextButton, 0, 0);
        m_clearOnNextText = 1;
        SendMsg(this, kWndMsgRemoveNext, 0, 0, 0, 0);
        return;
    }
    // Other ids, such as the login mode's buttons, go out as the answer itself and are not held to
    // the 300 ms gap.
    if (mode)
        mode->SendMsg(m_request, m_npcId, a, 0, 0);
}

intptr_t UISayDialogWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                 intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        Pressed(a, b, c, d);
        return 0;
    case kWndMsgKeyUp:
    case kWndMsgKeyDown:
        // The viewer learns only that a key went down or up, as the message's own values are not
        // passed on.
        if (m_viewer)
            m_viewer->SendMsg(this, message, 0, 0, 0, 0);
        return 0;
    case kWndMsgAddNext:
        m_confirmCode = kNextButton;
        m_request = MM_REQ_NEXT_SCRIPT;
        AddButton(kNextButton, "btn_next");
        Invalidate();
        return 0;
    case kWndMsgSayText:
        // A null text adds no line but still sets the NPC that later answers name.
        if (a)
            AddText(reinterpret_cast<const char*>(a), c);
        m_npcId = int(b);
        return 0;
    case kWndMsgRemoveNext:
        m_confirmCode = kNoButton;
        RemoveButton(kNextButton);
        Invalidate();
        return 0;
    case kWndMsgSetUp:
        m_info = reinterpret_cast<WndRectInfo*>(a);
        if (m_info) {
            ApplyWindowCheck("UISayDialogWnd", *m_info, g_windowMgr.m_width, g_windowMgr.m_height);
            Move(m_info->x, m_info->y);
        }
        return 0;
    case kWndMsgAddClose:
        m_confirmCode = kClose;
        m_request = MM_REQ_CLOSE_NPC_DIALOG;
        // The close button carries the next id as well, so Pressed treats both alike and only
        // m_request tells the mode which was meant.
        AddButton(kNextButton, "btn_close");
        Invalidate();
        return 0;
    case kWndMsgClearText:
        if (m_viewer)
            m_viewer->ClearItems();
        return 0;
    case kWndMsgListSetUp:
        m_request = int(a);
        return 0;
    case kWndMsgSetButtons:
        AddButton(int(a), reinterpret_cast<const char*>(b));
        // The login mode hands both of its buttons in one message.
        if (d)
            AddButton(int(c), reinterpret_cast<const char*>(d));
        return 0;
    case kWndMsgRemoveButton:
        RemoveButton(int(a));
        return 0;
    case kWndMsgReplayState:
        // A negative size becomes 0 instead of turning into a huge unsigned count.
        Restore(reinterpret_cast<const uint8_t*>(a), b > 0 ? size_t(b) : 0);
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

std::vector<uint8_t> UISayDialogWnd::GetStateData() {
    std::vector<uint8_t> out;
    AppendTaggedBlock(out, kTagStart, nullptr, 0);
    if (m_viewer)
        for (const std::string& line : m_viewer->m_rows)
            AppendTaggedBlock(out, kTagLine, line.data(), uint32_t(line.size()));
    // The flag has to follow the rows: restored first, a set flag would make AddText clear the
    // viewer at the first row and would then be lost.
    const int32_t flag = m_clearOnNextText;
    AppendTaggedBlock(out, kTagClearFlag, &flag, sizeof flag);
    AppendTaggedBlock(out, kTagEnd, nullptr, 0);
    return out;
}

void UISayDialogWnd::Restore(const uint8_t* bytes, size_t size) {
    ReadStateBlocks(bytes, size, kTagStart, kTagEnd,
                    [this](uint16_t tag, const uint8_t* data, uint32_t length) {
                        if (tag == kTagLine) {
                            const std::string text = StateBlockText(data, length);
                            SendMsg(this, kWndMsgSayText, reinterpret_cast<intptr_t>(text.c_str()),
                                    0, 0, 0);
                        } else if (tag == kTagClearFlag && length == sizeof(int32_t)) {
                            int32_t flag = 0;
                            // The value is copied out because a block can start at any offset,
                            // which need not suit an int.
                            std::memcpy(&flag, data, sizeof flag);
                            m_clearOnNextText = flag;
                        }
                    });
}

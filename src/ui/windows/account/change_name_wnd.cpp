/*
 * Runs the rename dialog from the typed name to the request packet. OnCreate builds the controls,
 * then the set-up message hands over the character and fills the field. An OK command leads to
 * Confirm, which checks the name, asks the player, records the wish in the session's globals,
 * posts the packet and removes the window. A refused name or a declined question leaves the window
 * open for another try.
 */
#include "ui/windows/account/change_name_wnd.h"

#include <cstring>
#include <new>
#include <string>

#include "app/login_requests.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "net/vel_connection.h"
#include "session/game_session.h"
#include "session/login_globals.h"
#include "session/text_checks.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "text/word_filter.h"
#include "ui/controls/control_support.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/char_name_check.h"
#include "ui/windows/account/window_parts.h"

namespace {

constexpr int kRenamePacket = PACKET_CH_RENAME_CHAR;
// The name's place inside the raw character record: 24 bytes from byte 78, the last of them kept
// for the closing zero.
constexpr size_t kNameOffset = 78;
constexpr size_t kNameSize = 24;

constexpr int kMsgBadWord = 20;
constexpr int kMsgTooShort = 21;
constexpr int kMsgEdgeBlank = 199;
constexpr int kMsgTooLong = 531;
constexpr int kMsgConfirm = 1213;

int ShowBox(const char* text, int kind, int defaultYes) {
    return g_windowMgr.ErrorMsg(text, kind, defaultYes, 0, 0, MessageTitle());
}

int ShowMsg(int message) {
    return ShowBox(GetMsgStr(message), 0, 1);
}

} // namespace

UIChangeNameWnd::UIChangeNameWnd() = default;

UIChangeNameWnd::~UIChangeNameWnd() = default;

void UIChangeNameWnd::OnCreate(int w, int h) {
    m_okButton = MakeStateButton(this, "유저인터페이스\\btn_ok", w - 93, h - 24, kOk);
    m_cancelButton = MakeStateButton(this, "유저인터페이스\\btn_cancel", w - 46, h - 24, kCancel);
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(kLoginReqNewCharName, 0, 0, 0, 0);
    m_nameEdit = new (std::nothrow) UIBitmapEditCtrl();
    // The allocation may fail, so the other methods test m_nameEdit before they use it.
    if (m_nameEdit) {
        m_nameEdit->Create(120, 18);
        m_nameEdit->SetBitmapName(
            UIPathText("유저인터페이스\\login_interface\\name-edit.bmp").c_str());
        m_nameEdit->Resize(m_nameEdit->m_w, m_nameEdit->m_h);
        m_nameEdit->Move(60, 44);
        m_nameEdit->SetLimit(int(kNameSize));
        // The field has the OK button's id, so a command that carries the id of either one reaches
        // Confirm.
        m_nameEdit->m_id = kOk;
        AddChild(m_nameEdit);
        g_windowMgr.SetFocusEdit(m_nameEdit);
    }
    m_confirmCode = kOk;
}

void UIChangeNameWnd::OnDraw() {
    DrawBitmap(0, 0, LoadUIBitmap("유저인터페이스\\login_interface\\change_name.bmp"), false);
}

void UIChangeNameWnd::Confirm() {
    if (!m_nameEdit)
        return;
    const std::string name = m_nameEdit->GetText();
    // Lengths are bytes of the text, not characters.
    if (name.size() < 4) {
        ShowMsg(kMsgTooShort);
        return;
    }
    // Worked out before the word filter because a name can fail both tests, and then both messages
    // are shown.
    const bool blank = HasEdgeBlank(name.c_str());
    if (!g_wordFilter.IsClean(name.c_str())) {
        ShowMsg(kMsgBadWord);
        if (blank)
            ShowMsg(kMsgEdgeBlank);
        return;
    }
    if (blank) {
        ShowMsg(kMsgEdgeBlank);
        return;
    }
    // At most 23 bytes pass, so the 24-byte field below keeps a zero after the name.
    if (name.size() >= kNameSize || !CheckTextWidth(name.c_str(), int(kNameSize))) {
        ShowMsg(kMsgTooLong);
        m_nameEdit->SetText("");
        return;
    }
    // The new name goes into a copy; the record behind m_character keeps the old one.
    if (m_character)
        m_newRecord = *m_character;
    // The whole field is cleared first, or the end of a longer old name would remain behind a
    // shorter new one.
    std::memset(m_newRecord.bytes + kNameOffset, 0, kNameSize);
    std::memcpy(m_newRecord.bytes + kNameOffset, name.data(), name.size());
    // No box is shown and nothing is sent; the window just stays open.
    if (IsSilentlyRefusedCharName(name.c_str()))
        return;
    const std::string question = FormatMsg(kMsgConfirm, {name});
    // Only the answer 141 goes on; any other sends nothing.
    if (ShowBox(question.c_str(), 2, 0) != 141)
        return;

    // These outlive the window, which is removed below without waiting for the server's reply.
    g_renameCharId = m_newRecord.CharId();
    g_renameNewName = name;
    // Packet id at byte 0, character id at 2 and name at 6, 30 bytes in all. The length posted is
    // the connection's own for this id, and it must lie within 1 to 30 so that no byte beyond the
    // buffer is read.
    uint8_t packet[2 + 4 + kNameSize];
    PacketOut out(packet, sizeof packet);
    out.U16(0, kRenamePacket);
    out.U32(2, g_renameCharId);
    out.Text(6, name.c_str(), kNameSize);
    const int length = CVelConnection::PacketLengthOf(kRenamePacket);
    if (length > 0 && length <= int(sizeof packet))
        if (CVelConnection* connection = ConnectionInstance())
            connection->PostPacket(length, packet);
    g_windowMgr.RemoveWindow(this);
}

intptr_t UIChangeNameWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t,
                                  intptr_t) {
    switch (message) {
    case kWndMsgSetUp:
        // The pointer is kept, not the record, so the record must stay alive until Confirm has
        // copied it. Set-up has to follow OnCreate, since without the edit field the name is not
        // filled in.
        m_character = reinterpret_cast<CHARACTER_INFO*>(a);
        if (m_character && m_nameEdit) {
            // Room for the 24-byte name field and a closing zero.
            char name[25];
            m_character->Name(name);
            m_nameEdit->SetText(name);
        }
        break;
    case kWndMsgConfirm:
        // Passed on to this window itself with m_confirmCode, which OnCreate sets to kOk.
        SendMsg(this, 6, m_confirmCode, 0, 0, 0);
        break;
    case kWndMsgCommand:
        if (a == kOk)
            Confirm();
        else if (a == kCancel)
            g_windowMgr.RemoveWindow(this);
        break;
    default:
        break;
    }
    return 0;
}

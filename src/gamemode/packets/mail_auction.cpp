// The mail box and the auction house as the zone server answers them: the lists kept for their
// windows, the windows opened and closed, new mail announced, and each request's result told by
// a chat line or a window message.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "app/mode_messages.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/chat_output.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/auction_wnd.h"
#include "ui/windows/items/mail_wnds.h"

namespace {

// Keeps the mail and auction lists in the session's shared state, from which their windows draw,
// and tells a window by message when its list or a request changed. The window packets ask the
// server for fresh contents as they open a window, and the list packets that answer refill the
// state. Results clear the pending marks, print a chat line and, after a success, bring the local
// lists and the inventory into line. Mail records are kept only while the list window exists, so
// that window has to be made before the answer arrives.
constexpr uint32_t kWhite = 0xFFFFFF, kRed = 0x0000FF, kNewMailColour = 0x4FC6FE;
// kListChanged goes to three windows with different arguments: the mail view gets the length and
// pointer of its text, the mail list a refusal mark, and the auction window a number from the
// packet.
constexpr int kListChanged = 60, kItemTaken = 23, kItemRefused = 104;
constexpr int kShowNotice = 6, kMailKeptNotice = 139;
// With the list's message, a refused send: the fields stay for another try.
constexpr int kSendRefused = 1;
constexpr size_t kMailListHeader = 8, kAuctionListHeader = 12;
constexpr size_t kTitleField = 40, kNameField = 24, kMailTextAt = 99;
constexpr int kSearchAll = 0;

MailAuctionState& State() {
    return g_session.m_mailAuction;
}

void Line(int text, uint32_t colour) {
    PrintChatLine(GetMsgStr(text), colour);
}

// Only an open window is told; a closed one is not made for the sake of a message.
void TellWindow(int id, int message, intptr_t a = 0, intptr_t b = 0) {
    if (UIWindow* window = g_windowMgr.GetWindow(id))
        window->SendMsg(nullptr, message, a, b, 0, 0);
}

// A mail read or deleted sends the list back to its first page, unless a mail is being written
// in it.
void ListFromFirstPage() {
    UIWindow* window = g_windowMgr.GetWindow(kMailListWnd);
    if (!window)
        return;
    if (auto* list = dynamic_cast<UIMailListWnd*>(window)) {
        // Returns before the message as well, so a mail being written is not disturbed by a
        // redraw.
        if (list->m_isWriting)
            return;
        list->m_page = 1;
    }
    window->SendMsg(nullptr, kListChanged, 0, 0, 0, 0);
}

// The records the packet holds: the count it says, never more than its length carries.
size_t RecordCount(const PacketIn& packet, size_t header, size_t size, uint32_t said) {
    // The test also keeps the subtraction below from wrapping. With a header of 8 and records of,
    // say, 50 bytes, a packet of 120 bytes yields 112 / 50 = 2 records even if it says 5.
    if (packet.Length() <= header)
        return 0;
    return std::min<size_t>(said, (packet.Length() - header) / size);
}

// Copies the bytes as they came, so the record's layout must match the packet's. There is no
// length check here: the caller's index has to lie below RecordCount.
template <class Record> void CopyRecord(Record& record, const PacketIn& packet, size_t at) {
    std::memcpy(record.bytes, packet.At(at), Record::kSize);
}

void AskForMailList(CGameMode& mode) {
    mode.SendMsg(MM_REQ_MAIL_LIST, 0, 0, 0, 0);
}

// The text may be null, as it is when the auction window opens and everything is listed.
void SearchAuctions(CGameMode& mode, int kind, const char* text) {
    mode.SendMsg(MM_REQ_AUCTION_SEARCH, kind, reinterpret_cast<intptr_t>(text), 1, 0);
}

} // namespace

void OnMailList(CGameMode&, const PacketIn& packet) {
    MailAuctionState& state = State();
    state.m_mailList.clear();
    // The old list is dropped in any case, but new records are kept only for an open window. A
    // list asked for by OnMailArrived while the window is closed therefore leaves the list empty.
    if (g_windowMgr.GetWindow(kMailListWnd)) {
        const size_t count = RecordCount(packet, kMailListHeader, MailRecord::kSize, packet.U32(4));
        for (size_t n = 0; n < count; ++n)
            CopyRecord(state.m_mailList.emplace_back(), packet,
                       kMailListHeader + n * MailRecord::kSize);
    }
    // A window opened only to write stays on its writing page.
    if (auto* list = dynamic_cast<UIMailListWnd*>(g_windowMgr.GetWindow(kMailListWnd)))
        if (!list->m_writeOnly)
            list->m_isWriting = 0;
    TellWindow(kMailListWnd, kListChanged);
}

void OnMailWindow(CGameMode& mode, const PacketIn& packet) {
    switch (packet.U32(2)) {
    case 0:
        // The answer is a later packet, by which time the window made next exists; without it
        // OnMailList would keep no records.
        AskForMailList(mode);
        g_windowMgr.MakeWindow(kMailListWnd);
        break;
    case 1:
        g_windowMgr.DeleteWindow(kMailListWnd);
        break;
    default:
        break;
    }
}

void OnMailItemTaken(CGameMode&, const PacketIn& packet) {
    switch (packet.U8(2)) {
    case 0:
        Line(1029, kWhite);
        TellWindow(kMailViewWnd, kItemTaken);
        break;
    case 1:
        Line(1030, kRed);
        break;
    case 2:
        Line(1127, kRed);
        TellWindow(kMailViewWnd, kShowNotice, kMailKeptNotice);
        break;
    default:
        break;
    }
}

void OnMailSent(CGameMode&, const PacketIn& packet) {
    MailAuctionState& state = State();
    // Both marks are cleared before the result is looked at, so even an unknown answer frees the
    // next request.
    state.m_mailSendPending = 0;
    state.m_requestPending = 0;
    switch (packet.U8(2)) {
    case 0:
        Line(1031, kWhite);
        TellWindow(kMailListWnd, kListChanged);
        g_windowMgr.DeleteWindow(kMailViewWnd);
        break;
    case 1:
        Line(1032, kRed);
        TellWindow(kMailListWnd, kListChanged, kSendRefused);
        break;
    default:
        // The list window lets its send button go on any answer.
        TellWindow(kMailListWnd, kListChanged);
        break;
    }
}

void OnMailArrived(CGameMode& mode, const PacketIn& packet) {
    const uint32_t id = packet.U32(2);
    // An id of zero announces nothing and asks for no list.
    if (id == 0)
        return;
    Line(1101, kNewMailColour);
    AskForMailList(mode);
}

void OnMailAttached(CGameMode&, const PacketIn& packet) {
    const int index = packet.U16(2);
    // The answer does not say how much was attached, so the amount is the one remembered in the
    // state. It must not change between request and answer.
    const int amount = State().m_mailAttachAmount;
    switch (packet.U8(4)) {
    case 0:
        // Index 0 stands for money: an amount of 500 with index 0 lowers the money by 500, while
        // with index 3 it removes 500 pieces of item 3.
        if (index != 0) {
            g_session.RemoveInventoryItem(index, amount);
        } else {
            g_session.m_money -= amount;
            g_session.InvalidateStatusWindows();
        }
        break;
    case 1:
        ShowChatWindow();
        Line(1126, kRed);
        TellWindow(kMailListWnd, kItemRefused);
        break;
    default:
        break;
    }
}

void OnMailReturned(CGameMode& mode, const PacketIn& packet) {
    if (int16_t(packet.U16(6)) == 0) {
        Line(1176, kWhite);
        g_windowMgr.DeleteWindow(kMailViewWnd);
        AskForMailList(mode);
    } else {
        Line(1177, kRed);
    }
}

// The text follows the fixed fields; a packet that ends before it carries none.
void OnMailContent(CGameMode&, const PacketIn& packet) {
    OpenMailRecord& mail = State().m_openMail;
    mail.mailId = packet.U32(4);
    mail.title = packet.Text(8, kTitleField);
    // An empty title is replaced by blanks, so a mail without one still has a title of some width.
    if (mail.title.empty())
        mail.title = "     ";
    mail.senderName = packet.Text(48, kNameField);
    mail.money = int32_t(packet.U32(76));
    mail.amount = int32_t(packet.U32(80));
    mail.itemType = packet.U16(84);
    mail.itemId = packet.U16(86);
    mail.identified = packet.U8(88);
    mail.damaged = packet.U8(89);
    mail.refine = packet.U8(90);
    for (size_t i = 0; i < 4; ++i)
        mail.cards[i] = packet.U16(91 + 2 * i);
    const size_t length = packet.Length();
    // The four cards fill bytes 91 to 98, so the text starts at 99 and runs to the end of the
    // packet: 120 bytes carry 21 of text. It is taken by length, not up to a zero byte, which is
    // why the size goes to the window too.
    mail.text = length > kMailTextAt
                    ? std::string(reinterpret_cast<const char*>(packet.At(kMailTextAt)),
                                  length - kMailTextAt)
                    : std::string();
    // The pointer refers to the text in the session's state, which lasts beyond this packet until
    // the next mail is opened.
    if (UIWindow* view = g_windowMgr.MakeWindow(kMailViewWnd))
        view->SendMsg(nullptr, kListChanged, intptr_t(mail.text.size()),
                      reinterpret_cast<intptr_t>(mail.text.c_str()), 0, 0);
    // The read mark is set in the local list without asking for a new one, and before the list
    // window is told to redraw.
    for (MailRecord& listed : State().m_mailList)
        if (listed.MailId() == mail.mailId)
            listed.IsRead() = 1;
    ListFromFirstPage();
}

void OnMailDeleted(CGameMode&, const PacketIn& packet) {
    // A refused deletion leaves the view, the list and its page as they are.
    if (int16_t(packet.U16(6)) != 0) {
        Line(1039, kRed);
        return;
    }
    Line(1038, kWhite);
    g_windowMgr.DeleteWindow(kMailViewWnd);
    const uint32_t id = packet.U32(2);
    auto& list = State().m_mailList;
    const auto found = std::find_if(list.begin(), list.end(),
                                    [id](const MailRecord& mail) { return mail.MailId() == id; });
    // The mail may be missing from the local list, since records are kept only while the list
    // window is open.
    if (found != list.end())
        list.erase(found);
    ListFromFirstPage();
}

void OnAuctionWindow(CGameMode& mode, const PacketIn& packet) {
    switch (packet.U32(2)) {
    case 0:
        SearchAuctions(mode, kSearchAll, nullptr);
        g_windowMgr.MakeWindow(kAuctionWnd);
        break;
    case 1:
        g_windowMgr.DeleteWindow(kAuctionWnd);
        break;
    default:
        break;
    }
}

void OnAuctionList(CGameMode&, const PacketIn& packet) {
    MailAuctionState& state = State();
    // Unlike the mail list, the auction records are kept whether or not their window is open.
    state.m_auctionList.clear();
    if (packet.Length() <= kAuctionListHeader)
        return;
    const size_t count =
        RecordCount(packet, kAuctionListHeader, AuctionRecord::kSize, packet.U32(8));
    for (size_t n = 0; n < count; ++n)
        CopyRecord(state.m_auctionList.emplace_back(), packet,
                   kAuctionListHeader + n * AuctionRecord::kSize);
    TellWindow(kAuctionWnd, kListChanged, 1, intptr_t(packet.U32(4)));
}

void OnAuctionResult(CGameMode& mode, const PacketIn& packet) {
    struct Result {
        int text;
        uint32_t colour;
    };
    // The result code is the index, so the order of the rows matters: 0 gives text 1034 and 6
    // gives 1088.
    static constexpr Result kResults[] = {
        {1034, kRed}, {1035, kWhite}, {1036, kRed}, {1037, kRed}, {1103, kRed},
        {1111, kRed}, {1088, kWhite}, {1089, kRed}, {1090, kRed}, {1104, kRed},
    };
    MailAuctionState& state = State();
    state.m_requestPending = 0;
    const unsigned result = packet.U8(2);
    // A code of 10 or more lies past the table and prints nothing, but the window is still told
    // below.
    if (result < std::size(kResults))
        Line(kResults[result].text, kResults[result].colour);
    // This result repeats the last search with the remembered kind and text, so the list shown is
    // fetched again.
    if (result == 6)
        SearchAuctions(mode, state.m_auctionSearchKind, state.m_auctionSearchText);
    TellWindow(kAuctionWnd, kListChanged);
}

void OnAuctionItemResult(CGameMode&, const PacketIn& packet) {
    const int index = int16_t(packet.U16(2));
    switch (packet.U8(4)) {
    case 0:
        // Index 0 names no item, so nothing leaves the inventory; otherwise exactly one piece
        // does.
        if (index != 0)
            g_session.RemoveInventoryItem(index, 1);
        break;
    case 1:
        // A refusal empties the item set for registering before the window is told, so the redraw
        // finds it gone. With the window closed the cast yields null and nothing is reset.
        if (auto* auction = dynamic_cast<UIAuctionWnd*>(g_windowMgr.GetWindow(kAuctionWnd)))
            auction->m_registerItem = ItemInfo();
        TellWindow(kAuctionWnd, kListChanged);
        break;
    default:
        break;
    }
}

// Only a chat line comes of this; the list and the window stay as they are until another packet
// changes them.
void OnAuctionClosed(CGameMode&, const PacketIn& packet) {
    switch (packet.U16(2)) {
    case 0:
        Line(1096, kWhite);
        break;
    case 1:
        Line(1097, kRed);
        break;
    case 2:
        Line(1098, kRed);
        break;
    default:
        break;
    }
}

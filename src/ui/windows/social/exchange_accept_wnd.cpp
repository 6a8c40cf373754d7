/*
 * Shows yes/no request boxes and turns the pressed button into a mode message or, for equipment, a
 * packet. The base class drives them: SendMsg picks out the message number named in the box's
 * AcceptBoxKind and hands it to TakeRequest, which keeps the ids and shows the text, and a later
 * OK or Cancel reaches Answer, which closes the box. For replays, GetStateData frames StateData
 * between two tags, and the replay-state message feeds that block to RestoreData, which mostly
 * goes back through TakeRequest. Subclasses override these steps and share the message handling.
 */
#include "ui/windows/social/exchange_accept_wnd.h"

#include <algorithm>
#include <cstring>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "common/client_locale.h"
#include "net/packet_ids.h"
#include "net/vel_connection.h"
#include "session/game_session.h"
#include "session/tagged_block.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/controls/text_viewer.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"
#include "ui/windows/items/trade_money.h"
#include "ui/windows/social/exchange_wnd.h"
#include "world/game_services.h"

namespace {

// The viewer's two ways of adding text: outlined rows of 38 bytes, and plain rows of 38.
constexpr int kOutlinedRows = 138;
constexpr int kPlainRows = 38;
// Names in the replay state are cut to the buffer the restore reads into.
constexpr size_t kMaxStateName = 259;
constexpr size_t kMaxViewerText = 260;

// Message text ids, one per question. The deal text also serves as the name text of the marriage,
// sale and item kinds, though those boxes show other texts.
constexpr int kMsgDeal = 93, kMsgParty = 94, kMsgGuild = 377, kMsgCouple = 737, kMsgBaby = 794,
              kMsgBabySecond = 888, kMsgFriend = 818, kMsgStarPlaceTen = 1263, kMsgStarPlace = 1028,
              kMsgMix = 1584, kMsgYourItem = 1327;
constexpr int kStarPlaceTenKind = 10;

// The three tags stand in the order start, end, data, while GetStateData writes the data block
// between the other two: 21650, 21652, 21651 here.
const AcceptBoxKind kDealBox{
    kExchangeAcceptWnd, kWndMsgDealRequest, kMsgDeal, 21650, 21651, 21652, true};
const AcceptBoxKind kPartyBox{
    kJoinPartyAcceptWnd, kWndMsgPartyRequest, kMsgParty, 21750, 21751, 21752, true};
const AcceptBoxKind kGuildBox{
    kJoinGuildAcceptWnd, kWndMsgGuildRequest, kMsgGuild, 21800, 21801, 21802, true};
// The marriage, sale and item boxes write the deal box's state.
const AcceptBoxKind kCoupleBox{
    kCoupleAcceptWnd, kWndMsgCoupleRequest, kMsgDeal, 21650, 21651, 21652, false};
const AcceptBoxKind kBabyBox{
    kBabyAcceptWnd, kWndMsgBoxRequest, kMsgBaby, 21500, 21501, 21502, true};
// With no data tag, its state is only the start and end blocks, and there is no name to read back
// from its text.
const AcceptBoxKind kBabySecondBox{kBabyAcceptWnd2, kWndMsgBoxRequest, 0, 21550, 21551, 0, true};
const AcceptBoxKind kFriendBox{
    kJoinFriendAcceptWnd, kWndMsgFriendRequest, kMsgFriend, 21600, 21601, 21602, true};
// The name text is 0 because this box saves its place kind as a byte, not a name.
const AcceptBoxKind kStarPlaceBox{
    kStarPlaceAcceptWnd, kWndMsgBoxRequest, 0, 21700, 21701, 21702, true};
const AcceptBoxKind kMixBox{kMixAcceptWnd, kWndMsgBoxRequest, kMsgDeal, 21650, 21651, 21652, false};
const AcceptBoxKind kYourItemBox{kYourItemWnd, kWndMsgBoxRequest, kMsgDeal, 21650, 21651, 21652,
                                 false};

// Message arguments carry text as plain integers; a null one becomes an empty string, so the
// std::string built from it is valid.
const char* TextArg(intptr_t value) {
    const char* text = reinterpret_cast<const char*>(value);
    return text ? text : "";
}

// Puts the name in front of the message text: "Ann" gives "(Ann)" followed directly by the text.
// NameFromText relies on exactly this shape to get the name back.
std::string Bracketed(const char* name, int textId) {
    return std::string("(") + name + ")" + GetMsgStr(textId);
}

// The name of a state data block: at most kMaxStateName bytes, up to its first zero.
std::string StateName(const uint8_t* data, size_t size) {
    // The block need not end in a zero, so the scan is bounded by the block's own size as well as
    // by the limit.
    const size_t n = std::min(size, kMaxStateName);
    const auto* text = reinterpret_cast<const char*>(data);
    return std::string(text, strnlen(text, n));
}

// Without a current mode the message is dropped. This is a free function, so an Answer can still
// call it after its box is deleted, as long as the arguments are copies.
void ModeMsg(int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) {
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(message, a, b, c, 0);
}

} // namespace

UIExchangeAcceptWnd::UIExchangeAcceptWnd() : m_kind(kDealBox) {}

// The box keeps a reference, not a copy, so the kind must outlive it; the constants above do. A
// temporary passed here would leave the reference dangling.
UIExchangeAcceptWnd::UIExchangeAcceptWnd(const AcceptBoxKind& kind) : m_kind(kind) {}

UIExchangeAcceptWnd::~UIExchangeAcceptWnd() = default;

// The buttons sit at fixed places while the viewer follows the window size: a box of 280 by 120
// gets a viewer of 260 by 65.
void UIExchangeAcceptWnd::OnCreate(int w, int h) {
    MakeStateButton(this, "유저인터페이스\\btn_ok", 189, 96, kOk);
    MakeStateButton(this, "유저인터페이스\\btn_cancel", 234, 96, kCancel);
    m_confirmCode = kOk;
    m_textViewer = MakeTextViewer(this, 10, 22, w - 20, h - 55);
    // Stands only until the first ShowTexts, which clears the viewer before adding its own texts.
    if (m_textViewer)
        m_textViewer->SendMsg(this, kWndMsgSetText, reinterpret_cast<intptr_t>("deal"), kPlainRows,
                              0, 0);
}

// Writes the current place back into the record received with the set-up message. Only the deal
// box takes that record; the others keep a null pointer and store nothing. The record belongs to
// the sender and must stay alive as long as the box may write to it.
void UIExchangeAcceptWnd::StoreInfo() {
    if (m_savedRect)
        *m_savedRect = WndRectInfo{m_x, m_y, m_w, m_h, {}};
}

// The pointers need to last only for this call's use of them by the caller, but ClearItems must
// come first, or a second request would be added below the earlier one.
void UIExchangeAcceptWnd::ShowTexts(std::initializer_list<const char*> texts) {
    if (!m_textViewer)
        return;
    m_textViewer->ClearItems();
    // The row style depends on the window id, so only the deal box gets outlined text.
    const int rows = m_kind.windowId == kExchangeAcceptWnd ? kOutlinedRows : kPlainRows;
    for (const char* text : texts)
        m_textViewer->SendMsg(this, kWndMsgSetText, reinterpret_cast<intptr_t>(text), rows, 0, 0);
    Invalidate();
}

// Shows the name line, and a second line when both numbers are usable. Character id 5 at level 42
// adds the id code and "Lv.42"; an id of 0 or less, or a level outside 1 to 99, leaves the name
// line alone. RestoreData uses this by passing zeros, since the state holds just the name.
void UIExchangeAcceptWnd::TakeRequest(intptr_t a, intptr_t b, intptr_t c) {
    const std::string first = Bracketed(TextArg(a), kMsgDeal);
    const int32_t charId = int32_t(b);
    const int32_t level = int32_t(c);
    if (charId <= 0 || level < 1 || level > 99) {
        ShowTexts({first.c_str()});
        return;
    }
    std::string second;
    // The Indonesian service shows no id code, so there the second line starts with the spaces
    // before the level.
    if (g_serviceType != kServiceIndonesia)
        second = "PN : " + ExchangeIdCode(charId);
    second += g_serviceType == kServiceBrazil ? "     Nv." : "     Lv.";
    second += std::to_string(level);
    ShowTexts({first.c_str(), second.c_str()});
}

// The base answer needs no field of the box, so deleting first is harmless; it sends 3 for yes and
// 4 for no.
void UIExchangeAcceptWnd::Answer(bool yes) {
    g_windowMgr.DeleteWindow(kExchangeAcceptWnd);
    ModeMsg(MM_ACK_EXCHANGE, yes ? 3 : 4);
}

intptr_t UIExchangeAcceptWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                      intptr_t c, intptr_t d) {
    if (message == kWndMsgCommand) {
        // Other command codes are swallowed here and do not reach the base window.
        if (a != kOk && a != kCancel)
            return 0;
        // Recording has to come before Answer, since the kind is reached through a box that Answer
        // deletes.
        if (m_kind.recorded)
            RecordReplayMsg(a, b, c, d);
        // The box is gone after this: nothing of it is read.
        Answer(a == kOk);
        return 0;
    }
    // Several kinds share one request number, so the sender must address the right window; the
    // number alone does not tell them apart.
    if (message == m_kind.requestMsg) {
        TakeRequest(a, b, c);
        return 0;
    }
    // Here a points to the state bytes and b is their size. Blocks are walked from the start tag,
    // and the flag latches at the end tag, so a data tag met after it is ignored.
    if (message == kWndMsgReplayState) {
        const auto* data = reinterpret_cast<const uint8_t*>(a);
        WalkStateBlocks(data, size_t(b), m_kind.startTag,
                        [&, done = false](uint16_t tag, const uint8_t* body, size_t n) mutable {
                            if (done || tag == m_kind.endTag) {
                                done = true;
                                return;
                            }
                            // The zero test keeps a block tagged 0 from being taken as data by a
                            // kind that has none.
                            if (m_kind.dataTag && tag == m_kind.dataTag)
                                RestoreData(body, n);
                        });
        return 0;
    }
    // Only the deal box restores a stored place; for the other kinds this message goes on to the
    // base window.
    if (message == kWndMsgSetUp && m_kind.windowId == kExchangeAcceptWnd) {
        m_savedRect = reinterpret_cast<WndRectInfo*>(a);
        if (m_savedRect) {
            // An invalid record is reset to the box's defaults by the check.
            ApplyWindowCheck("UIExchangeAcceptWnd", *m_savedRect, g_windowMgr.m_width,
                             g_windowMgr.m_height);
            Move(m_savedRect->x, m_savedRect->y);
        }
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// The partner's name is also put back into the game mode, which the request text alone would not
// do. With no current mode, or one without these services, the cast gives null and only the text
// is restored.
void UIExchangeAcceptWnd::RestoreData(const uint8_t* data, size_t size) {
    const std::string name = StateName(data, size);
    TakeRequest(reinterpret_cast<intptr_t>(name.c_str()), 0, 0);
    if (auto* game = dynamic_cast<CGameServices*>(g_modeMgr.GetCurMode()))
        game->SetExchangePartnerName(name);
}

// Undoes Bracketed. In "(Ann)" plus a 10-byte text the closing bracket is at 4, so three bytes
// from position 1 give "Ann". Searching for the bracket together with the text lets a name contain
// brackets of its own.
std::string UIExchangeAcceptWnd::NameFromText() const {
    if (!m_textViewer)
        return {};
    std::string all = m_textViewer->GetAllText();
    if (all.size() > kMaxViewerText)
        all.resize(kMaxViewerText);
    const std::string text = GetMsgStr(m_kind.nameTextId);
    // A bracketed name ends at its closing bracket before the text, whatever line follows.
    const size_t close = all.find(")" + text, 1);
    if (!all.empty() && all[0] == '(' && close != std::string::npos)
        return all.substr(1, close - 1);
    // When the bracket and text are not found together, for instance because the cut removed part
    // of them, the length is worked out instead: 15 bytes in total, less 2 brackets and 10 bytes
    // of text, leaves 3. Nothing left over gives an empty name.
    const long length = long(m_textViewer->GetTotalTextLength()) - 2 - long(text.size());
    if (length <= 0 || all.size() < 2)
        return {};
    return all.substr(1, std::min(size_t(length), all.size() - 1));
}

// The bytes are written without a closing zero; the block size marks the end of the name.
std::vector<uint8_t> UIExchangeAcceptWnd::StateData() const {
    std::string name = NameFromText();
    if (name.size() > kMaxStateName)
        name.resize(kMaxStateName);
    return std::vector<uint8_t>(name.begin(), name.end());
}

std::vector<uint8_t> UIExchangeAcceptWnd::GetStateData() {
    std::vector<uint8_t> out;
    AppendTaggedBlock(out, m_kind.startTag, nullptr, 0);
    if (m_kind.dataTag) {
        const std::vector<uint8_t> data = StateData();
        AppendTaggedBlock(out, m_kind.dataTag, data.data(), uint32_t(data.size()));
    }
    AppendTaggedBlock(out, m_kind.endTag, nullptr, 0);
    return out;
}

// Party invitation.

UIJoinPartyAcceptWnd::UIJoinPartyAcceptWnd() : UIExchangeAcceptWnd(kPartyBox) {}

// The id comes first and the name second, unlike the deal request. The id is kept for Answer.
void UIJoinPartyAcceptWnd::TakeRequest(intptr_t a, intptr_t b, intptr_t) {
    m_npcId = int32_t(a);
    // The temporary string lives until the end of this statement, which covers the whole ShowTexts
    // call; its pointer must not be kept beyond that.
    ShowTexts({Bracketed(TextArg(b), kMsgParty).c_str()});
}

// The id is copied to a local because the field dies with the box, and the message goes out after
// the deletion.
void UIJoinPartyAcceptWnd::Answer(bool yes) {
    const int32_t id = m_npcId;
    g_windowMgr.DeleteWindow(kJoinPartyAcceptWnd);
    ModeMsg(MM_ACK_PARTY_INVITE, id, yes ? 1 : 0);
}

// The state block carries no id, so a restored invitation holds 0 in its place.
void UIJoinPartyAcceptWnd::RestoreData(const uint8_t* data, size_t size) {
    TakeRequest(0, reinterpret_cast<intptr_t>(StateName(data, size).c_str()), 0);
}

// Guild invitation.

UIJoinGuildAcceptWnd::UIJoinGuildAcceptWnd() : UIExchangeAcceptWnd(kGuildBox) {}

void UIJoinGuildAcceptWnd::TakeRequest(intptr_t a, intptr_t b, intptr_t) {
    m_npcId = int32_t(a);
    ShowTexts({Bracketed(TextArg(b), kMsgGuild).c_str()});
}

void UIJoinGuildAcceptWnd::Answer(bool yes) {
    const int32_t id = m_npcId;
    g_windowMgr.DeleteWindow(kJoinGuildAcceptWnd);
    ModeMsg(MM_ACK_GUILD_INVITE, id, yes ? 1 : 0);
}

void UIJoinGuildAcceptWnd::RestoreData(const uint8_t* data, size_t size) {
    TakeRequest(0, reinterpret_cast<intptr_t>(StateName(data, size).c_str()), 0);
}

// Marriage proposal.

UICoupleAcceptWnd::UICoupleAcceptWnd() : UIExchangeAcceptWnd(kCoupleBox) {}

void UICoupleAcceptWnd::TakeRequest(intptr_t a, intptr_t b, intptr_t) {
    m_npcId = int32_t(a);
    ShowTexts({Bracketed(TextArg(b), kMsgCouple).c_str()});
}

void UICoupleAcceptWnd::Answer(bool yes) {
    const int32_t id = m_npcId;
    g_windowMgr.DeleteWindow(kCoupleAcceptWnd);
    ModeMsg(MM_ACK_COUPLE_PROPOSAL, id, yes ? 1 : 0);
}

// Adoption: yes asks a second time.

UIBabyAcceptWnd::UIBabyAcceptWnd() : UIExchangeAcceptWnd(kBabyBox) {}

void UIBabyAcceptWnd::TakeRequest(intptr_t a, intptr_t b, intptr_t) {
    m_npcId = int32_t(a);
    ShowTexts({Bracketed(TextArg(b), kMsgBaby).c_str()});
}

// A refusal is final and sends 0 at once. A yes sends nothing yet: it only opens the second box,
// whose answer decides.
void UIBabyAcceptWnd::Answer(bool yes) {
    const int32_t id = m_npcId;
    g_windowMgr.DeleteWindow(kBabyAcceptWnd);
    if (!yes) {
        ModeMsg(MM_ACK_BABY_PROPOSAL, id, 0);
        return;
    }
    if (UIWindow* second = g_windowMgr.MakeWindow(kBabyAcceptWnd2))
        second->SendMsg(nullptr, kWndMsgBoxRequest, kOk, 0, 0, 0);
}

void UIBabyAcceptWnd::RestoreData(const uint8_t* data, size_t size) {
    TakeRequest(0, reinterpret_cast<intptr_t>(StateName(data, size).c_str()), 0);
}

UIBabyAcceptWnd2::UIBabyAcceptWnd2() : UIExchangeAcceptWnd(kBabySecondBox) {}

void UIBabyAcceptWnd2::TakeRequest(intptr_t a, intptr_t, intptr_t) {
    m_npcId = int32_t(a);
    ShowTexts({GetMsgStr(kMsgBabySecond)});
}

// Either button answers here with the same message that a refusal in the first box uses, 1 for yes
// and 0 for no.
void UIBabyAcceptWnd2::Answer(bool yes) {
    const int32_t id = m_npcId;
    g_windowMgr.DeleteWindow(kBabyAcceptWnd2);
    ModeMsg(MM_ACK_BABY_PROPOSAL, id, yes ? 1 : 0);
}

// Friend request.

UIJoinFriendAcceptWnd::UIJoinFriendAcceptWnd() : UIExchangeAcceptWnd(kFriendBox) {}

// Two ids come before the name, and the name is formatted into the message text instead of being
// bracketed in front of it.
void UIJoinFriendAcceptWnd::TakeRequest(intptr_t a, intptr_t b, intptr_t c) {
    m_accountId = int32_t(a);
    m_charId = int32_t(b);
    ShowTexts({FormatMsg(kMsgFriend, {TextArg(c)}).c_str()});
}

// Both ids are needed to name the requester in the reply, so both are copied before the box goes.
void UIJoinFriendAcceptWnd::Answer(bool yes) {
    const int32_t account = m_accountId;
    const int32_t character = m_charId;
    g_windowMgr.DeleteWindow(kJoinFriendAcceptWnd);
    ModeMsg(MM_ACK_FRIEND_REQUEST, account, character, yes ? 1 : 0);
}

void UIJoinFriendAcceptWnd::RestoreData(const uint8_t* data, size_t size) {
    TakeRequest(0, 0, reinterpret_cast<intptr_t>(StateName(data, size).c_str()));
}

// Star-place question.

UIStarPlaceAcceptWnd::UIStarPlaceAcceptWnd() : UIExchangeAcceptWnd(kStarPlaceBox) {}

void UIStarPlaceAcceptWnd::TakeRequest(intptr_t a, intptr_t, intptr_t) {
    m_placeKind = int32_t(a);
    ShowTexts({GetMsgStr(m_placeKind == kStarPlaceTenKind ? kMsgStarPlaceTen : kMsgStarPlace)});
}

// Cancel only closes the box; the mode hears nothing of it.
void UIStarPlaceAcceptWnd::Answer(bool yes) {
    const int32_t kind = m_placeKind;
    g_windowMgr.DeleteWindow(kStarPlaceAcceptWnd);
    if (yes)
        ModeMsg(MM_ACK_STARPLACE, kind);
}

void UIStarPlaceAcceptWnd::RestoreData(const uint8_t* data, size_t size) {
    // StateData writes exactly one byte, so a block of another size is not this box's state and
    // leaves the box as it is.
    if (size != 1)
        return;
    TakeRequest(data[0], 0, 0);
}

// The kind is stored in one byte, so values from 0 to 255 come back unchanged; 10 brings back its
// own question.
std::vector<uint8_t> UIStarPlaceAcceptWnd::StateData() const {
    return {uint8_t(m_placeKind)};
}

// NPC item-exchange sale.

UIMixAcceptWnd::UIMixAcceptWnd() : UIExchangeAcceptWnd(kMixBox) {}

void UIMixAcceptWnd::TakeRequest(intptr_t a, intptr_t, intptr_t) {
    m_mixKind = int32_t(a);
    ShowTexts({GetMsgStr(kMsgMix)});
}

// Yes also closes both shop windows, and the session's trade lists are cleared only after the sell
// request has been sent. Cancel closes this box alone and leaves the shop windows and lists as
// they were.
void UIMixAcceptWnd::Answer(bool yes) {
    if (yes) {
        g_windowMgr.DeleteWindow(kItemShopWnd2);
        g_windowMgr.DeleteWindow(kItemSellWnd2);
        ModeMsg(MM_REQ_SELL_LIST_0870, 0);
        g_windowMgr.DeleteWindow(kMixAcceptWnd);
        g_session.ClearNpcTradeLists();
        return;
    }
    g_windowMgr.DeleteWindow(kMixAcceptWnd);
}

// Equipment that asks before it is worn.

UIYourItemWnd::UIYourItemWnd() : UIExchangeAcceptWnd(kYourItemBox) {}

// Keeps the item index and the wear location, both of which go into the packet on yes.
void UIYourItemWnd::TakeRequest(intptr_t a, intptr_t b, intptr_t) {
    m_itemIndex = int32_t(a);
    m_wearLocation = int32_t(b);
    ShowTexts({GetMsgStr(kMsgYourItem)});
}

// The fields are read while the packet is built, so this box is deleted last, whichever button was
// pressed. Without a connection the request is dropped and the box still closes.
void UIYourItemWnd::Answer(bool yes) {
    if (yes) {
        // Only the low 16 bits of the index and the location go.
        uint8_t packet[6];
        const uint32_t fields[3] = {PACKET_CZ_WEAR_EQUIP, uint32_t(m_itemIndex),
                                    uint32_t(m_wearLocation)};
        // Each field takes two bytes, low byte first, whatever the machine's byte order: index
        // 300, or 0x012C, is written as 2C 01 at offsets 2 and 3.
        for (int i = 0; i < 3; ++i) {
            packet[2 * i] = uint8_t(fields[i]);
            packet[2 * i + 1] = uint8_t(fields[i] >> 8);
        }
        if (CVelConnection* connection = ConnectionInstance())
            connection->PostPacket(CVelConnection::PacketLengthOf(PACKET_CZ_WEAR_EQUIP), packet);
    }
    g_windowMgr.DeleteWindow(kYourItemWnd);
}

// Mail and auction messages: the mail windows and the auction window ask the zone server through
// them. Each sends one zeroed record; attaching an item also keeps its count for the mail window.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gamemode/game_mode.h"
#include "gamemode/messages/message_handlers.h"
#include "gamemode/messages/zone_record.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "session/game_session.h"

namespace {

constexpr size_t kReceiverField = 24, kTitleField = 40, kMailHeader = 68;
constexpr size_t kSearchTextField = 24;
constexpr int kSearchByText = 4, kSearchByNumber = 5;
// The request shares its id with the server's answer.
constexpr uint16_t kAuctionEnd = PACKET_ZC_AUCTION_CLOSE_ACK;
// The longest body whose whole mail the 16-bit length can still say.
constexpr size_t kMaxMailBody = 0xFFFF - kMailHeader - 1;

const char* TextArg(intptr_t value) {
    return reinterpret_cast<const char*>(value);
}

void SendBare(uint16_t id) {
    ZoneRecord<2> p(id);
    p.Send();
}

void SendShort(uint16_t id, intptr_t value) {
    ZoneRecord<4> p(id);
    p.U16(2, uint32_t(value));
    p.Send();
}

void SendId(uint16_t id, intptr_t value) {
    ZoneRecord<6> p(id);
    p.U32(2, uint32_t(value));
    p.Send();
}

void SendIndexCount(uint16_t id, intptr_t index, intptr_t count) {
    ZoneRecord<8> p(id);
    p.U16(2, uint32_t(index));
    p.U32(4, uint32_t(count));
    p.Send();
}

} // namespace

intptr_t RequestMailList(CGameMode&, const ModeMsgArgs&) {
    SendBare(PACKET_CZ_REQ_MAIL_LIST);
    return 0;
}

// The receiver and the title end within their fields; the body goes whole with its terminator.
intptr_t RequestSendMail(CGameMode&, const ModeMsgArgs& msg) {
    const char* body = TextArg(msg.a3);
    const size_t bodyLength = body ? strnlen(body, kMaxMailBody) : 0;
    std::vector<uint8_t> record(kMailHeader + bodyLength + 1, 0);
    PacketOut out(record.data(), record.size());
    out.U16(0, PACKET_CZ_SEND_MAIL);
    out.U16(2, uint32_t(record.size()));
    out.Text(4, TextArg(msg.a1), kReceiverField - 1);
    out.Text(4 + kReceiverField, TextArg(msg.a2), kTitleField - 1);
    if (bodyLength)
        std::memcpy(record.data() + kMailHeader, body, bodyLength);
    CGameMode::SendZonePacket(record.data(), record.size());
    return 0;
}

intptr_t RequestMailResetItem(CGameMode&, const ModeMsgArgs& msg) {
    SendShort(PACKET_CZ_MAIL_RESET_ATTACHMENT, msg.a1);
    return 0;
}

intptr_t RequestOpenMail(CGameMode&, const ModeMsgArgs& msg) {
    SendId(PACKET_CZ_OPEN_MAIL, msg.a1);
    return 0;
}

intptr_t RequestMailAddItem(CGameMode&, const ModeMsgArgs& msg) {
    g_session.m_mailAuction.m_mailAttachAmount = int(msg.a2);
    SendIndexCount(PACKET_CZ_MAIL_ATTACH_ITEM, msg.a1, msg.a2);
    return 0;
}

intptr_t RequestDeleteMail(CGameMode&, const ModeMsgArgs& msg) {
    SendId(PACKET_CZ_DELETE_MAIL, msg.a1);
    return 0;
}

intptr_t RequestReturnMail(CGameMode&, const ModeMsgArgs& msg) {
    ZoneRecord<6 + kReceiverField> p(PACKET_CZ_RETURN_MAIL);
    p.U32(2, uint32_t(msg.a1));
    p.Text(6, TextArg(msg.a2), kReceiverField);
    p.Send();
    return 0;
}

intptr_t RequestMailGetItem(CGameMode&, const ModeMsgArgs& msg) {
    SendId(PACKET_CZ_MAIL_TAKE_ATTACHMENT, msg.a1);
    return 0;
}

intptr_t RequestAuctionCreate(CGameMode&, const ModeMsgArgs& msg) {
    SendShort(PACKET_CZ_AUCTION_SET_ENTRY, msg.a1);
    return 0;
}

intptr_t RequestAuctionAddItem(CGameMode&, const ModeMsgArgs& msg) {
    SendIndexCount(PACKET_CZ_AUCTION_ADD_ITEM, msg.a1, msg.a2);
    return 0;
}

intptr_t RequestAuctionAdd(CGameMode&, const ModeMsgArgs& msg) {
    ZoneRecord<12> p(PACKET_CZ_AUCTION_REGISTER);
    p.U32(2, uint32_t(msg.a1));
    p.U32(6, uint32_t(msg.a2));
    p.U16(10, uint32_t(msg.a3));
    p.Send();
    return 0;
}

intptr_t RequestAuctionCancel(CGameMode&, const ModeMsgArgs& msg) {
    SendId(PACKET_CZ_AUCTION_CANCEL, msg.a1);
    return 0;
}

intptr_t RequestAuctionBid(CGameMode&, const ModeMsgArgs& msg) {
    ZoneRecord<10> p(PACKET_CZ_AUCTION_BID);
    p.U32(2, uint32_t(msg.a1));
    p.U32(6, uint32_t(msg.a2));
    p.Send();
    return 0;
}

// The value goes only with a search by number, the text (up to its end, at most its field) only
// with a search by text; the other kinds leave both zero.
intptr_t RequestAuctionSearch(CGameMode&, const ModeMsgArgs& msg) {
    ZoneRecord<34> p(PACKET_CZ_AUCTION_SEARCH);
    p.U16(2, uint32_t(msg.a1));
    if (msg.a1 == kSearchByNumber)
        p.U32(4, uint32_t(msg.a2));
    else if (msg.a1 == kSearchByText)
        p.Text(8, TextArg(msg.a2), kSearchTextField);
    p.U16(32, uint32_t(msg.a3));
    p.Send();
    return 0;
}

intptr_t RequestAuctionMyInfo(CGameMode&, const ModeMsgArgs& msg) {
    SendShort(PACKET_CZ_AUCTION_MY_LIST, msg.a1);
    return 0;
}

intptr_t RequestAuctionEnd(CGameMode&, const ModeMsgArgs& msg) {
    SendId(kAuctionEnd, msg.a1);
    return 0;
}

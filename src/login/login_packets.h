#pragma once
// The login pump's handlers: one small function per packet of the account, character and zone
// servers (a file per server), registered in one table (login_dispatch_table.cpp).

#include <cstdint>
#include <span>

#include "net/packet_dispatch.h"
#include "net/packet_fields.h"

class CGameSession;
class CLoginMode;
class CVelConnection;

// What a login handler works on: the mode, the session, the connection and the packet.
struct LoginPacketContext {
    CLoginMode& mode;
    CGameSession& session;
    CVelConnection& connection;
    int id;
    const uint8_t* bytes;
    int length;
    PacketIn in;
    bool stopPump = false; // the zone accepted: later packets are the game mode's
};

using LoginPacketRow = PacketHandlerRow<LoginPacketContext>;

// Every packet the login pump hands to a handler, in protocol order.
std::span<const LoginPacketRow> LoginPacketTable();

namespace login {

// Taken and dropped.
void IgnorePacket(LoginPacketContext& c);

// The account server (account_packets.cpp).
void OnAcceptLogin(LoginPacketContext& c);
void OnRefuseLogin(LoginPacketContext& c); // both forms of the refusal
void OnDisconnected(LoginPacketContext& c);
void OnBillingNotice(LoginPacketContext& c);
void OnBillingQuestion(LoginPacketContext& c);
void OnNoEncryption(LoginPacketContext& c);
void OnDigestChallenge(LoginPacketContext& c);
void OnServerText(LoginPacketContext& c);
void OnAccountNotice(LoginPacketContext& c);

// The character server (char_packets.cpp).
void OnCharList(LoginPacketContext& c);
void OnRefuseEnter(LoginPacketContext& c);
void OnCharMade(LoginPacketContext& c);
void OnRefuseMakeChar(LoginPacketContext& c);
void OnCharDeleted(LoginPacketContext& c);
void OnRefuseDeleteChar(LoginPacketContext& c);
void OnBlockedCharList(LoginPacketContext& c);
void OnUnitedCharList(LoginPacketContext& c);
void OnRenameCheck(LoginPacketContext& c);
void OnRenameResult(LoginPacketContext& c); // the old and the new form
void OnNotifyCode(LoginPacketContext& c);
void OnCharListRefresh(LoginPacketContext& c);
void OnDeleteReserved(LoginPacketContext& c);
void OnDeleteDone(LoginPacketContext& c);
void OnDeleteCancelled(LoginPacketContext& c);
void OnSecondPasswordState(LoginPacketContext& c);
void OnSecondPasswordAnswer(LoginPacketContext& c); // the answers to the five requests
void OnMoveCharSlotAck(LoginPacketContext& c);
void OnCharUpdated(LoginPacketContext& c);
void OnShutdownNotice(LoginPacketContext& c);

// The zone hand-over (zone_packets.cpp).
void OnZoneList(LoginPacketContext& c);
void OnNotifyZoneServer(LoginPacketContext& c);
void OnZoneEnterOk(LoginPacketContext& c); // both forms of the accept
// Asks the zone server just connected to let the character in; the login road and a move to
// another zone server send it alike.
void PostZoneEnter(CVelConnection& connection);
void OnRefuseZoneEnter(LoginPacketContext& c);

} // namespace login

// The login pump's table: every packet it takes, and its handler.

#include "login/login_packets.h"
#include "net/packet_ids.h"

namespace {

using namespace login;

// Several ids may share a handler. OnRenameResult and OnSecondPasswordAnswer serve more than one
// packet whose codes or layouts differ, and they tell them apart by the id in the context, so a
// row moved to another handler loses that choice. A new packet needs both a handler declared in
// the login namespace and a row here.
constexpr LoginPacketRow kLoginPackets[] = {
    {PACKET_KEEP_ALIVE, IgnorePacket},
    {PACKET_SC_SKIPPED, IgnorePacket},
    {PACKET_SC_SKIPPED_LIST, IgnorePacket},

    {PACKET_AC_ACCEPT_LOGIN, OnAcceptLogin},
    {PACKET_AC_REFUSE_LOGIN, OnRefuseLogin},
    {PACKET_ZC_DISCONNECTED, OnDisconnected},
    {PACKET_AC_BILLING_NOTICE, OnBillingNotice},
    {PACKET_AC_BILLING_QUESTION, OnBillingQuestion},
    {PACKET_SC_NO_ENCRYPTION, OnNoEncryption},
    {PACKET_AC_DIGEST_CHALLENGE, OnDigestChallenge},
    {PACKET_AC_SERVER_TEXT, OnServerText},
    {PACKET_AC_NOTICE, OnAccountNotice},
    {PACKET_AC_REFUSE_LOGIN_WIDE, OnRefuseLogin},

    {PACKET_HC_CHAR_LIST, OnCharList},
    {PACKET_HC_REFUSE_ENTER, OnRefuseEnter},
    {PACKET_HC_CHAR_MADE, OnCharMade},
    {PACKET_HC_REFUSE_MAKE_CHAR, OnRefuseMakeChar},
    {PACKET_HC_CHAR_DELETED, OnCharDeleted},
    {PACKET_HC_REFUSE_DELETE_CHAR, OnRefuseDeleteChar},
    {PACKET_HC_BLOCKED_CHAR_LIST, OnBlockedCharList},
    {PACKET_HC_UNITED_CHAR_LIST, OnUnitedCharList},
    {PACKET_HC_RENAME_CHECK, OnRenameCheck},
    {PACKET_HC_RENAME_RESULT, OnRenameResult},
    {PACKET_HC_NOTIFY_CODE, OnNotifyCode},
    {PACKET_HC_CHAR_LIST_REFRESH, OnCharListRefresh},
    {PACKET_HC_DELETE_RESERVED, OnDeleteReserved},
    {PACKET_HC_DELETE_DONE, OnDeleteDone},
    {PACKET_HC_DELETE_CANCELLED, OnDeleteCancelled},
    {PACKET_HC_SECOND_PASSWORD_STATE, OnSecondPasswordState},
    {PACKET_HC_SECOND_PASSWORD_MAKE_ACK, OnSecondPasswordAnswer},
    {PACKET_HC_SECOND_PASSWORD_EDIT_ENTER_ACK, OnSecondPasswordAnswer},
    {PACKET_HC_SECOND_PASSWORD_CHANGE_ACK, OnSecondPasswordAnswer},
    {PACKET_HC_SECOND_PASSWORD_NOT_IN_USE_ACK, OnSecondPasswordAnswer},
    {PACKET_HC_SECOND_PASSWORD_SWITCH_ACK, OnSecondPasswordAnswer},
    {PACKET_HC_MOVE_CHAR_SLOT_ACK, OnMoveCharSlotAck},
    {PACKET_HC_CHAR_UPDATED, OnCharUpdated},
    {PACKET_HC_SHUTDOWN_NOTICE, OnShutdownNotice},
    {PACKET_HC_RENAME_CHAR_ACK, OnRenameResult},

    {PACKET_HC_ZONE_LIST, OnZoneList},
    {PACKET_HC_NOTIFY_ZONE_SERVER, OnNotifyZoneServer},
    {PACKET_ZC_ZONE_ENTER_OK, OnZoneEnterOk},
    {PACKET_ZC_ZONE_ENTER_OK2, OnZoneEnterOk},
    {PACKET_ZC_REFUSE_ENTER, OnRefuseZoneEnter},
};

} // namespace

// The span points at the constant table itself, which lives as long as the program, so callers may
// keep it without a copy.
std::span<const LoginPacketRow> LoginPacketTable() {
    return kLoginPackets;
}

// Keeps packets that need no action in the table as packets the pump takes. The keep-alive is one
// of them: the client sends it on its own clock in CLoginMode::SendKeepAlive, so nothing has to be
// done when it comes in.
void login::IgnorePacket(LoginPacketContext&) {}

// CLoginMode::SendMsg: the request is looked up in one table of rows, in request order; a request
// without a row goes to the base mode.

#include <iterator>

#include "app/login_requests.h"
#include "login/login_mode.h"
#include "login/login_request_handlers.h"

namespace {

using namespace login;

// Routes a message sent to the login mode: SendMsg looks its number up in these rows, packs the
// four values and calls the handler found, or passes the message on to CMode. Rows must stand in
// strictly rising request number, or the build stops at the static_assert below.
constexpr LoginRequestRow kLoginRequestRows[] = {
    {kLoginReqStep, TakeStep},
    {kLoginReqConnectionLost, ConnectionLost},
    {kLoginReqCharOfSlot, CharOfSlot},
    {kLoginReqCharMenuRow, ChooseCharMenuRow},
    {kLoginReqLoginWindow, ReturnToLoginWindow},
    {kLoginReqLastChar, LastChar},
    {kLoginReqAccountLogin, StartAccountLogin},
    {kLoginReqServerChosen, ChooseServer},
    {kLoginReqSendMakeChar, SendMakeChar},
    {kLoginReqBack, GoBack},
    {kLoginReqSetPassword, SetPassword},
    {kLoginReqSetAccountName, SetAccountName},
    {kLoginReqTakeSelectedChar, TakeSelectedChar},
    {kLoginReqLogout, Logout},
    {kLoginReqSetDeleteKey, SetDeleteKey},
    {kLoginReqDeleteKey, DeleteKey},
    {kLoginReqNewCharName, NewCharName},
    {kLoginReqSetNewCharName, SetNewCharName},
    {kLoginReqMakeCharValues, MakeCharValues},
    {kLoginReqSetMakeCharValues, SetMakeCharValues},
    {kLoginReqNoticeAnswered, AnswerNotice},
    {kLoginReqConnectionChosen, ChooseConnection},
    {kLoginReqBillingText, BillingText},
    {kLoginReqWaitFailed, WaitFailed},
    {kLoginReqSubConnectionChosen, ChooseSubConnection},
    {kLoginReqLeaveReplays, LeaveReplays},
    {kLoginReqReplayList, ShowReplayList},
    {kLoginReqStartReplay, StartReplay},
    {kLoginReqZoneChosen, ChooseZone},
    {kLoginReqOpenReplayFile, OpenReplayFile},
};

// Kept in request order, so that a request is found by its number.
constexpr bool RowsInOrder() {
    // Starts at 1 because each row is compared with the one before it. Equal numbers fail too: the
    // search stops at the first match, so the second row of a pair could never run.
    for (size_t i = 1; i < std::size(kLoginRequestRows); ++i)
        if (kLoginRequestRows[i - 1].request >= kLoginRequestRows[i].request)
            return false;
    return true;
}
static_assert(RowsInOrder());

} // namespace

LoginRequestHandler FindLoginRequestHandler(int request) {
    for (const LoginRequestRow& row : kLoginRequestRows)
        if (row.request == request)
            return row.handler;
    return nullptr;
}

// The handler's result is returned unchanged. For some requests it is a pointer cast to intptr_t,
// such as a character record or a text field inside the mode.
intptr_t CLoginMode::SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (LoginRequestHandler handler = FindLoginRequestHandler(message))
        return handler(*this, LoginRequestArgs{message, a, b, c, d});
    // The qualified call is needed; a plain SendMsg would come back here without end.
    return CMode::SendMsg(message, a, b, c, d);
}

#pragma once
// The login mode's requests (app/login_requests.h): one small handler per request, by family,
// registered in one table (login_request_table.cpp). A request without a row goes to the base
// mode.

#include <cstdint>

class CLoginMode;

// A request as it came: its number and its four values.
struct LoginRequestArgs {
    int request = 0;
    intptr_t a = 0, b = 0, c = 0, d = 0;
};

using LoginRequestHandler = intptr_t (*)(CLoginMode& mode, const LoginRequestArgs& r);

struct LoginRequestRow {
    int request;
    LoginRequestHandler handler;
};

// The handler of a request; null for every request the base mode answers.
LoginRequestHandler FindLoginRequestHandler(int request);

namespace login {

// Accounts, servers and characters (login_requests.cpp).
intptr_t TakeStep(CLoginMode& mode, const LoginRequestArgs& r);
intptr_t ConnectionLost(CLoginMode& mode, const LoginRequestArgs& r);
intptr_t CharOfSlot(CLoginMode& mode, const LoginRequestArgs& r);
intptr_t ChooseCharMenuRow(CLoginMode& mode, const LoginRequestArgs& r);
intptr_t ReturnToLoginWindow(CLoginMode& mode, const LoginRequestArgs& r);
intptr_t LastChar(CLoginMode& mode, const LoginRequestArgs& r);
intptr_t StartAccountLogin(CLoginMode& mode, const LoginRequestArgs& r);
intptr_t ChooseServer(CLoginMode& mode, const LoginRequestArgs& r);
intptr_t SendMakeChar(CLoginMode& mode, const LoginRequestArgs& r);
intptr_t GoBack(CLoginMode& mode, const LoginRequestArgs& r);
intptr_t SetPassword(CLoginMode& mode, const LoginRequestArgs& r);
intptr_t SetAccountName(CLoginMode& mode, const LoginRequestArgs& r);
intptr_t TakeSelectedChar(CLoginMode& mode, const LoginRequestArgs& r);
intptr_t Logout(CLoginMode& mode, const LoginRequestArgs& r);
intptr_t SetDeleteKey(CLoginMode& mode, const LoginRequestArgs& r);
intptr_t DeleteKey(CLoginMode& mode, const LoginRequestArgs& r);
intptr_t NewCharName(CLoginMode& mode, const LoginRequestArgs& r);
intptr_t SetNewCharName(CLoginMode& mode, const LoginRequestArgs& r);
intptr_t MakeCharValues(CLoginMode& mode, const LoginRequestArgs& r);
intptr_t SetMakeCharValues(CLoginMode& mode, const LoginRequestArgs& r);
intptr_t AnswerNotice(CLoginMode& mode, const LoginRequestArgs& r);
intptr_t ChooseConnection(CLoginMode& mode, const LoginRequestArgs& r);
intptr_t BillingText(CLoginMode& mode, const LoginRequestArgs& r);
intptr_t WaitFailed(CLoginMode& mode, const LoginRequestArgs& r);
intptr_t ChooseSubConnection(CLoginMode& mode, const LoginRequestArgs& r);
intptr_t ChooseZone(CLoginMode& mode, const LoginRequestArgs& r);

// Replays (replay_requests.cpp).
intptr_t LeaveReplays(CLoginMode& mode, const LoginRequestArgs& r);
intptr_t ShowReplayList(CLoginMode& mode, const LoginRequestArgs& r);
intptr_t StartReplay(CLoginMode& mode, const LoginRequestArgs& r);
intptr_t OpenReplayFile(CLoginMode& mode, const LoginRequestArgs& r);

} // namespace login

/*
 * Picks the first login state by ordered tests: replay, then service type, then server type. The
 * order matters: s == 4 with t == 0 gives the agreement, not the account choice.
 */
#include "app/login_start_state.h"

LoginState ChooseLoginStartState(int s, int t, bool replay, bool hasReplayFile) {
    if (replay)
        return hasReplayFile ? kLoginReplayFileNotice : kLoginReplayNotice;
    if (s == 4 || s == 8 || s == 9 || s == 12)
        return kLoginAgreement;
    if (s == 6)
        return t == 0 ? kLoginAgreement : t == 5 ? kLoginAccountChoice : kLoginNotice;
    if (s == 0)
        return kLoginNotice;
    if (t == 0 || t == 5 || s == 2 || s == 3 || s == 19)
        return kLoginAccountChoice;
    return kLoginNotice;
}

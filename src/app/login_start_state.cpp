#include "app/login_start_state.h"

int ChooseLoginStartState(int s, int t, bool replay, bool hasReplayFile) {
    if (replay)
        return hasReplayFile ? 34 : 29;
    if (s == 4 || s == 8 || s == 9 || s == 12)
        return 1;
    if (s == 6)
        return t == 0 ? 1 : t == 5 ? 2 : 0;
    if (s == 0)
        return 0;
    if (t == 0 || t == 5 || s == 2 || s == 3 || s == 19)
        return 2;
    return 0;
}

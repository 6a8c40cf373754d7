#pragma once
// The game mode's message dispatch: one row per answered id, each a small named handler of its
// family's file. Ids without a row go to the base mode.

#include <cstdint>

class CGameMode;

// A message as it came: its id and its four values.
struct ModeMsgArgs {
    int message = 0;
    intptr_t a1 = 0, a2 = 0, a3 = 0, a4 = 0;
};

using ModeMessageHandler = intptr_t (*)(CGameMode& mode, const ModeMsgArgs& msg);

struct ModeMessageRow {
    int id;
    ModeMessageHandler handler;
};

// The handler of an id; null for every id the base mode answers.
ModeMessageHandler FindModeMessageHandler(int id);

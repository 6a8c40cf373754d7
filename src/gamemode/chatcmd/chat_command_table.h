#pragma once
// The slash commands as data: the option each toggle flips with its two messages, the emotion
// each emotion command plays, and the mode message each plain forwarding command sends.

#include <cstdint>
#include <string>

// The options the toggles flip that the session does not keep yet; 0 or 1 each.
struct ChatCommandFlags {
    // The snap, miss, monster-talk and login-notice switches are the session's, which their
    // readers take.
    int noShift = 0, aura = 0, showName = 0;
    int skillFail = 0, quickSpell = 0, quickSpell2 = 0, noTrade = 0, window = 0;
    int battleChat = 0;
    // The status-icon descriptions show under the mouse; the stopwatch runs.
    int stateInfo = 0;
    // The server shows the own equipment to others (its option packet sets it).
    int equipOpen = 0;
};
extern ChatCommandFlags g_chatCommandFlags;

struct ChatToggleRow {
    int command;
    int* (*flag)();
    int onMsg, offMsg;
    bool showChat, refreshOptions;
    // What else follows the switch's new value; null for nothing.
    void (*apply)(int value) = nullptr;
};
// Null for a command that is no toggle.
const ChatToggleRow* FindChatToggle(int command);

// The emotion number of an emotion command, -1 for any other; the dice draws its face.
int ChatCommandEmotion(int command);

enum class ChatArg { kNone, kFixed, kText };
struct ChatForwardRow {
    int command;
    int message;
    ChatArg arg;
    intptr_t value;
};
const ChatForwardRow* FindChatForward(int command);

// The option flag of the command typed in a line: the command's id and the flag's address, null
// when the command flips none.
struct ChatCommandFlag {
    int command = 3;
    int* flag = nullptr;
};
ChatCommandFlag GetChatCommandFlag(const char* line);
int* ChatCommandFlagOf(int command);

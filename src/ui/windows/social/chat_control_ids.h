#pragma once
// The buttons of the chat window and of the sub chat windows torn off it.

enum ChatControlId : int {
    kChatGrow = 166,
    kChatWhisperList = 179,
    kChatModeList = 192,
    kChatStickOn = 311, // the sub chat window docks on it
    kChatStickOff = 312,
    kChatNewTab = 328,
};

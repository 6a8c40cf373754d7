#pragma once
// The window manager's own messages (UIWindowMgr::SendMsg): one name per number. The modes below
// the windows send them through their window seams, so the names live with the modes. Numbers
// not named here do nothing and answer 0.

enum WindowMgrMessage : int {
    kWndMgrChatLine = 1,       // a = text, b = colour (0 white), c = chat channel, d = extra
    kWndMgrSetChatInput = 2,   // a = text for the chat window's input line
    kWndMgrShowChat = 3,       // shows the chat window, scrolled to its end
    kWndMgrLoadingPercent = 4, // a = the loading window's progress text
    kWndMgrRoomChatLine = 5,   // a = text, b = colour, into the open chat room
    kWndMgrSaveChatLog = 6,    // the chat window saves its log
    kWndMgrSaveRoomLog = 7,    // the chat room saves its conversation
    kWndMgrShowCandidates = 8, // a = the candidate texts, b = the page record
    kWndMgrPageCandidates = 9, // as kWndMgrShowCandidates
    kWndMgrCloseCandidates = 10,
    kWndMgrOpenWhisper = 14,    // a = the partner's name, b = a label or null; 1 when opened
    kWndMgrCursorAction = 15,   // a = the mode's new cursor kind
    kWndMgrCursorFrame = 16,    // a = the cursor frame drawn
    kWndMgrChatReport = 17,     // the chat window's report
    kWndMgrRoomReport = 18,     // the chat room saves a report
    kWndMgrSecondChatLine = 19, // as kWndMgrChatLine, as the chat window's second line kind
};

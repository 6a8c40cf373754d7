#pragma once
// The control ids that mean the same in every window that has the control: what a command
// (window message 6) carries in a, and what a modal box answers. A window's other controls are
// its own and are named in its file.

enum ControlId : int {
    // Every window starts with this id; one that no id made keeps it. The message boxes are such
    // windows, so a recorded answer names it, and a playback reaches the last box built by it.
    kUnnamedWindowId = 137,
    kOk = 138,
    kCancel = 139,
    kYes = 141,         // the accepting button of a yes/no box
    kNo = 142,          // also what a modal box answers to Escape
    kClose = 155,       // a frame window's title-bar close button
    kMinimise = 156,    // its minimise button
    kChatOptions = 147, // a chat window's options button, which the options window answers
    kCheckBox = 167,    // a check box that was given no id of its own
    kRadio = 169,       // a radio button that was given no id of its own
    kNext = 172,
    kExit = 175,
    kShopSign = 189,
    kFirstRaise = 193, // the raise button of a skill list's first row; the rows follow
    kPrevPage = 270,
    kNextPage = 271,
    kWhisperName = 301,  // a chat history line's speaker, double-clicked: b = the name
    kDisplayCheck = 279, // a quest list's "show on screen" check box
    kReset = 317,
    kFind = 319,
};

#pragma once
// The requests of the login mode (CMode::SendMsg on the current mode while it is the login
// mode): the login screens' windows and the login packet handlers send them. Request
// kLoginReqStep carries one of the steps marked below in its first value; those numbers are
// requests too, and reach the base mode when sent on their own. Every number without a row here
// goes to the base mode (MM_QUIT ends the program).

enum LoginRequest : int {
    kLoginReqStep = 0, // a = the step
    kLoginReqConnectionLost = 1,
    kLoginReqCharOfSlot = 8,   // a = the slot; the character's record, or 0
    kLoginReqCharMenuRow = 24, // a = the row chosen in the character menu
    kLoginReqLoginWindow = 28, // back to the login window
    kLoginReqLastChar = 259,   // the last character's record, or 0
    kLoginReqAccountLogin = 10000,
    kLoginReqMakeChar = 10001,     // step: the make-character screen
    kLoginReqEnterChar = 10002,    // step: play the character of g_selectedCharSlot
    kLoginReqServerChosen = 10003, // a = the server row, -1 for none
    kLoginReqCharSelect = 10004,   // step: back to the character list
    kLoginReqSendMakeChar = 10005,
    // Back from the server, replay or zone list; as a step, from the character list to the
    // server list.
    kLoginReqBack = 10006,
    kLoginReqSetPassword = 10007,    // a = the text
    kLoginReqSetAccountName = 10008, // a = the text
    kLoginReqTakeSelectedChar = 10009,
    kLoginReqDeleteChar = 10010,          // step: delete the character of g_selectedCharSlot
    kLoginReqLogout = 10011,              // close the connection, back to the login window
    kLoginReqSetDeleteKey = 10012,        // a = the text
    kLoginReqDeleteKey = 10013,           // the text given last
    kLoginReqNewCharName = 10014,         // the name typed last for a new character
    kLoginReqSetNewCharName = 10015,      // a = the text
    kLoginReqMakeCharValues = 10016,      // the new character's eight values
    kLoginReqSetMakeCharValues = 10017,   // a = eight ints
    kLoginReqNoticeAnswered = 10018,      // b = the button: the disagree button quits
    kLoginReqConnectionChosen = 10019,    // a = the connection row
    kLoginReqBillingText = 10020,         // a = a buffer of 256 bytes
    kLoginReqWaitFailed = 10021,          // the account login timed out or its wait was cancelled
    kLoginReqSubConnectionChosen = 10022, // a = the row
    kLoginReqLeaveReplays = 10025,        // from the replay list to the recorded server list
    kLoginReqReplayList = 10026,          // send nothing more, show the replay list
    kLoginReqStartReplay = 10027,
    kLoginReqZoneChosen = 10028,     // a = the zone row, -1 for none
    kLoginReqOpenReplayFile = 10032, // open the replay chosen at start-up and play it
};

#pragma once
// The states of the login mode. The start state is chosen at start-up, so they live below the
// login mode. States without an entry action (14 to 18, 20 to 24, 32, 33) have no name.

enum LoginState : int {
    kLoginNotice = 0,             // the warning notice
    kLoginAgreement = 1,          // the user agreement
    kLoginAccountChoice = 2,      // the list of connections
    kLoginWindow = 3,             // the login window, or the launcher's token
    kLoginAccountServer = 4,      // connect to the account server and log in
    kLoginCharServer = 5,         // connect to the character server
    kLoginServerSelect = 6,       // the list of character servers
    kLoginCharSelect = 7,         // the character select window
    kLoginCharMake = 8,           // the make-character window
    kLoginCharEnter = 9,          // the chosen character is sent
    kLoginCharMakeRequest = 10,   // the new character is sent
    kLoginCharDeleteRequest = 11, // the delete request is sent
    kLoginZoneServer = 12,        // connect to the zone server and enter
    kLoginSubAccountChoice = 13,  // the second list of connections
    kLoginUnitedCharSelect = 19,  // the characters of two servers, to keep some
    kLoginReplayOpen = 25,        // open the chosen replay file
    kLoginReplayServers = 26,     // the replay's server list back, then the replay list
    kLoginReplaySelect = 27,      // the list of replay files
    kLoginReplayStart = 28,       // the replay's game starts
    kLoginReplayNotice = 29,      // the notice before the replay list
    kLoginZoneSelect = 30,        // the list of maps to start on
    kLoginZoneChoice = 31,        // the chosen map is sent
    kLoginReplayFileNotice = 34,  // the notice before a replay given on the command line
};

#pragma once
// The command line: replay switch, launcher token, "pc" switch and the client-information file.

#include <string>

struct CommandLine {
    bool replay = false;
    bool tokenLogin = false;
    std::string token;   // at most 499 characters
    std::string account; // at most 23 characters
    bool pcSwitch = false;
    std::string clientInfoFile = "clientinfo.xml";
    bool hasReplayFile = false;
    std::string replayFile;
};

// False for a command line that cannot be used as it stands; `error` then says why.
bool ParseCommandLine(const std::string& commandLine, CommandLine& out, std::string& error);

// Blanks the launcher token after "-t:" in the process's own argument memory, so that the
// process list no longer shows it.
void BlankLaunchToken(int argc, char** argv);

// Copies the parsed values into the process-wide globals.
void ApplyCommandLine(const CommandLine& cmd);

/*
 * Joins the arguments into one command line, runs the program on it and returns its exit code.
 */
#include <string>

#include "app/command_line.h"
#include "platform/window/message_box.h"
#include "platform/window/window.h"
#include "startup/startup_steps.h"
#include "startup/win_main.h"

int main(int argc, char** argv) {
    platform::RunBoxProcessIfAsked(argc, argv);
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    // Comes after the join, so commandLine keeps the arguments as they were given.
    BlankLaunchToken(argc, argv);
    platform::InstallCloseSignals();
    std::unique_ptr<StartupSteps> steps = MakeProductionStartupSteps();
    int code = WinMain(*steps, commandLine);
    platform::RemoveCloseSignals();
    return code;
}

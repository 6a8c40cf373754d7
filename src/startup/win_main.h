#pragma once
// The program from start-up to shutdown; returns the process exit code.

#include <string>

class StartupSteps;

int WinMain(StartupSteps& steps, const std::string& commandLine);

#pragma once
// The manager singletons made at start-up, in their order, and their deletion in reverse.

#include <string>

class StartupSteps;

struct CreateResult {
    bool ok = false;
    std::string name; // "good", or the name of the first creation that failed
};

CreateResult CreateSingletons(StartupSteps& steps);
void DeleteSingletons(StartupSteps& steps);

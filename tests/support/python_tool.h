#pragma once

#include <string>
#include <vector>

// Runs a Python 3 script (given as its text) with arguments, as an independent reference for
// file formats; output receives what it printed. False when it could not run or failed.
bool RunPython(const std::string& script, const std::vector<std::string>& args,
               std::string* output);

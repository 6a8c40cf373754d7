#pragma once

#include <string>

// Replaces each of " * / : < > ? \ | by '_' in place.
void MakeValidFileName(std::string& name);

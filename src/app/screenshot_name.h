#pragma once
// Screenshot file names and the date stamp written on them.

#include <ctime>
#include <functional>
#include <string>

// The stamp text; empty when none is written (service type 0 without an account number).
std::string ScreenshotStamp(const std::tm& local, int serviceType, unsigned accountNumber);

// The account number spelt in capital letters (at most nine digits, no leading zeros).
std::string SpellAccountNumber(unsigned accountNumber);

// folder/prefix + "screen" + server + "%03d" + extension; the counter moves on once per
// attempt while a file of that name exists.
std::string NextScreenshotPath(const std::string& folder, std::string prefix,
                               std::string serverName, int serviceType, bool ctrlDown, int& counter,
                               const std::function<bool(const std::string&)>& exists);

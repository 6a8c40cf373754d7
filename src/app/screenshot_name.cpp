/*
 * Builds the text stamped on a screenshot and picks an unused file path for it, both varying with
 * the service type. The caller owns the counter and supplies the existence test, so this code
 * touches no files itself.
 */
#include "app/screenshot_name.h"

#include "common/client_locale.h"

#include "common/format.h"
#include "common/valid_file_name.h"

namespace {

constexpr const char* kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};
constexpr char kDigitLetters[10] = {'Z', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I'};

} // namespace

std::string SpellAccountNumber(unsigned accountNumber) {
    // The remainder keeps the last nine digits: 1000001203 becomes 1203, spelt "ABZC".
    std::string digits = std::to_string(accountNumber % 1000000000u);
    std::string out;
    for (char d : digits)
        out.push_back(kDigitLetters[d - '0']);
    return out;
}

std::string ScreenshotStamp(const std::tm& t, int serviceType, unsigned accountNumber) {
    // The double remainder keeps the index within 0 to 6 even for a negative weekday: -1 gives 6,
    // Saturday.
    const char* day = kDayNames[(t.tm_wday % 7 + 7) % 7];
    if (serviceType == kServiceKorea) {
        if (accountNumber == 0)
            return std::string();
        return FormatString("%d/%02d/%02d/%s  %02d: %02d: %02d     %s", t.tm_year + 1900,
                            t.tm_mon + 1, t.tm_mday, day, t.tm_hour, t.tm_min, t.tm_sec,
                            SpellAccountNumber(accountNumber).c_str());
    }
    return FormatString("%d/%02d/%02d/%s  %02d: %02d: %02d", t.tm_year + 1900, t.tm_mon + 1,
                        t.tm_mday, day, t.tm_hour, t.tm_min, t.tm_sec);
}

std::string NextScreenshotPath(const std::string& folder, std::string prefix,
                               std::string serverName, int serviceType, bool ctrlDown, int& counter,
                               const std::function<bool(const std::string&)>& exists) {
    MakeValidFileName(prefix);
    MakeValidFileName(serverName);
    const char* ext = (ctrlDown && serviceType != kServiceVietnam) ? ".bmp" : ".jpg";
    const std::string server = serviceType == kServiceVietnam ? std::string() : serverName;
    // Ends only once exists() returns false. The counter moves before the test, so it is left one
    // past the returned number: starting at 7 with 007 taken, the path uses 008 and the counter
    // ends at 9.
    for (;;) {
        std::string path =
            folder + "/" + prefix + "screen" + server + FormatString("%03d", counter) + ext;
        ++counter;
        if (!exists(path))
            return path;
    }
}

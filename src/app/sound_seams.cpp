#include "app/sound_seams.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "common/format.h"

namespace {

SoundSeams MakeLeastBodies() {
    SoundSeams s;
    // The built-in default of the client information.
    s.clientRegKeyPath = [] { return std::string("Software\\Dunmere Soft\\Velmoran"); };
    s.serviceType = [] { return 0; };
    // No dialog is wired in yet: the text goes to standard error and the answer is the
    // cautious one, so nothing is done on a question nobody saw.
    s.messageBox = [](const std::string& text, const std::string& caption, UINT type) {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        return (type & 0xF) == MB_OK ? IDOK : (type & 0xF) == MB_YESNO ? IDNO : IDCANCEL;
    };
    s.errorMsg = [](const std::string& text) { GetSoundSeams().messageBox(text, "Error", MB_OK); };
    s.copyToClipboard = [](const std::string&) { return false; };
    // The option's default: effect sounds on.
    s.effectSoundsOn = [] { return true; };
    // No code-page conversion is wired in: the literal stays as it is written.
    s.codePageLiteral = [](const char* utf8) { return utf8; };
    // What the message-string table answers for a text it does not hold.
    s.getMsgStr = [](int id) { return FormatString("NO MSG : %d", id); };
    s.displayOptions = [] { return DisplayOptions{}; };
    // No 3D device is built here: starting it fails.
    s.init3dDevice = [](const uint8_t*, const uint8_t*, const DisplayOptions&, int) {
        return E_FAIL;
    };
    s.setModelVoodooFlag = [](int) {};
    s.isGameModeCurrent = [] { return false; };
    s.showShutdownNotice = [](const std::string&) {};
    s.runProgram = [](const std::string&) { return false; };
    s.pumpOneMessage = [] { return 0; };
    s.tickCount = [] {
        using namespace std::chrono;
        return static_cast<uint32_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    };
    s.timeNow = [] { return static_cast<int64_t>(std::time(nullptr)); };
    return s;
}

SoundSeams g_seams = MakeLeastBodies();

} // namespace

SoundSeams& GetSoundSeams() {
    return g_seams;
}

void ResetSoundSeams() {
    g_seams = MakeLeastBodies();
}

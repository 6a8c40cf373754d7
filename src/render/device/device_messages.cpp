#include "render/device/device_messages.h"

#include "platform/window/message_box.h"

namespace {

// Until the program installs its error box, a plain box titled "Error" with no owner.
int PlainErrorBox(const char* text) {
    return platform::MessageBox(nullptr, text, "Error", MB_OK);
}

DeviceErrorHandler g_errorHandler = PlainErrorBox;

} // namespace

void SetDeviceErrorHandler(DeviceErrorHandler handler) {
    g_errorHandler = handler ? handler : PlainErrorBox;
}

// The texts are bytes of the program's code page; the box converts them for display.
void DeviceErrorMsg(const std::string& text) {
    g_errorHandler(text.c_str());
}

void DeviceMessageBox(const std::string& text, const std::string& caption) {
    platform::MessageBox(nullptr, text, caption, MB_OK);
}

#include "render/device/device_messages.h"

#include "app/error_msg.h"
#include "platform/window/message_box.h"

// The texts are bytes of the program's code page; the box converts them for display.
void DeviceErrorMsg(const std::string& text) {
    ErrorMsg(text.c_str());
}

void DeviceMessageBox(const std::string& text, const std::string& caption) {
    platform::MessageBox(nullptr, text, caption, MB_OK);
}

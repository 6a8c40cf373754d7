#include "render/device/device_messages.h"

#include "platform/message_box.h"

// The texts are passed as the program holds them; the box converts them for display.
void DeviceErrorMsg(const std::string& text) {
    platform::MessageBox(nullptr, text, "Error", MB_OK);
}

void DeviceMessageBox(const std::string& text, const std::string& caption) {
    platform::MessageBox(nullptr, text, caption, MB_OK);
}

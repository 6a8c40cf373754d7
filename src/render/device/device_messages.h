#pragma once
// The message boxes the device, the textures and the renderer show. One place, so that the
// start-up error box (ErrorMsg) can take over when it exists.

#include <string>

// A box titled "Error", as the loaders and start-up show them.
void DeviceErrorMsg(const std::string& text);
// A box with a caption of its own and no owner.
void DeviceMessageBox(const std::string& text, const std::string& caption);

#pragma once
// The message boxes the device, the textures and the renderer show. One place, so that the
// program's start-up error box (ErrorMsg) takes over once start-up installs it.

#include <string>

// A box titled "Error", as the loaders and start-up show them.
void DeviceErrorMsg(const std::string& text);
// The box DeviceErrorMsg shows; null puts the plain box back.
using DeviceErrorHandler = int (*)(const char* text);
void SetDeviceErrorHandler(DeviceErrorHandler handler);
// A box with a caption of its own and no owner.
void DeviceMessageBox(const std::string& text, const std::string& caption);

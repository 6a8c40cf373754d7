#pragma once
// Start-up's road to the 3D device: the main window, the device settings' GUIDs and the
// display-mode options, and the renderer made after it.

#include <cstdint>

#include "platform/win32_defs.h"

struct DeviceStartRequest {
    const uint8_t* driverGuid = nullptr; // 16 bytes
    const uint8_t* deviceGuid = nullptr; // 16 bytes
    uint32_t width = 640;
    uint32_t height = 480;
    uint32_t bitCount = 16;
    uint32_t flags = 6; // 7 for full screen
    bool trilinearFilter = false;
};

// C3dDevice::Init on the program's main window; a negative result on failure.
HRESULT StartMainDevice(HWND mainWindow, const DeviceStartRequest& request);
// The renderer of the started device, kept in g_renderer; false when it cannot be made.
bool CreateMainRenderer();

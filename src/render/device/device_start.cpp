/*
 * Copies the start-up request into the device's own types, then makes the shared renderer.
 * StartMainDevice must succeed first, since the renderer is built from the size and format it
 * leaves in g_device.
 */
#include "render/device/device_start.h"

#include <cstring>

#include "render/device/device.h"
#include "render/device/renderer.h"

HRESULT StartMainDevice(HWND mainWindow, const DeviceStartRequest& request) {
    DeviceGuid driver, device;
    if (request.driverGuid)
        std::memcpy(driver.bytes.data(), request.driverGuid, driver.bytes.size());
    if (request.deviceGuid)
        std::memcpy(device.bytes.data(), request.deviceGuid, device.bytes.size());
    DisplayMode mode;
    mode.width = request.width;
    mode.height = request.height;
    mode.bitCount = request.bitCount;
    g_device.SetTrilinearFilter(request.trilinearFilter);
    // A missing GUID stays null; Init refuses a missing device GUID.
    return g_device.Init(mainWindow, request.driverGuid ? &driver : nullptr,
                         request.deviceGuid ? &device : nullptr, &mode, request.flags);
}

bool CreateMainRenderer() {
    // Repeated calls keep the existing renderer.
    if (!g_renderer)
        g_renderer = g_device.CreateRenderer();
    return g_renderer != nullptr;
}

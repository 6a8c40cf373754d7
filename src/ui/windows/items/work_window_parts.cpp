/*
 * Small helpers for the work windows send requests to the current mode, place the shared buttons
 * and handle little-endian numbers, with AppendU32Block writing the byte order that ReadU32 takes
 * back.
 */
#include "ui/windows/items/work_window_parts.h"

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "ui/framework/control_ids.h"
#include "ui/windows/account/window_parts.h"

namespace {} // namespace

intptr_t WorkModeMsg(int message, intptr_t a, intptr_t b) {
    CMode* mode = g_modeMgr.GetCurMode();
    return mode ? mode->SendMsg(message, a, b, 0, 0) : 0;
}

void MakeOkCancelButtons(UIWindow* parent, int okX, int cancelX, int y) {
    MakeOkButton(parent, okX, y);
    MakeStateButton(parent, "유저인터페이스\\btn_cancel", cancelX, y, kCancel);
}

void MakeOkButton(UIWindow* parent, int x, int y) {
    MakeStateButton(parent, "유저인터페이스\\btn_ok", x, y, kOk);
}

void AppendEmptyBlock(std::vector<uint8_t>& out, uint16_t tag) {
    AppendTaggedBlock(out, tag, nullptr, 0);
}

void AppendU32Block(std::vector<uint8_t>& out, uint16_t tag, uint32_t value) {
    // Low byte first on any machine: 0x01020304 is stored as 04 03 02 01.
    const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                              uint8_t(value >> 24)};
    AppendTaggedBlock(out, tag, bytes, sizeof bytes);
}

uint32_t ReadU32(const uint8_t* data) {
    // The casts come before the shifts because a byte of 0x80 or more shifted by 24 would not fit
    // a signed int. The caller guarantees four readable bytes.
    return uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 |
           uint32_t(data[3]) << 24;
}

uint16_t ReadU16(const uint8_t* data) {
    return uint16_t(data[0] | data[1] << 8);
}

/*
 * Shows a modal error box after asking the seams to flip the display, so that a full-screen
 * picture does not hide it; null text becomes empty.
 */
#include "app/error_msg.h"

#include "app/client_info_seams.h"
#include "platform/window/message_box.h"

int ErrorMsg(const char* text) {
    CClientInfoSeams& links = ClientInfoSeams();
    links.FlipToGdiSurface();
    return platform::MessageBox(links.MainWindow(), text ? text : "", "Error", MB_OK);
}

int ErrorMsgUtf8(const char* text) {
    CClientInfoSeams& links = ClientInfoSeams();
    links.FlipToGdiSurface();
    return platform::MessageBoxUtf8(links.MainWindow(), text ? text : "", "Error", MB_OK);
}

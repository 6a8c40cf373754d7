#include "app/error_msg.h"

#include "app/client_info_links.h"
#include "app/helpers/format.h"
#include "platform/message_box.h"

void ErrorMsg(const char* text) {
    CClientInfoLinks& links = ClientInfoLinks();
    links.FlipToGdiSurface();
    platform::MessageBox(links.MainWindow(), text ? text : "", "Error", MB_OK);
}

void ErrorMsgInt(int n) {
    ErrorMsg(FormatString("%d\n", n).c_str());
}

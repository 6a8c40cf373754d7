#include "app/error_msg.h"

#include "app/client_info_links.h"
#include "app/helpers/format.h"

void ErrorMsg(const char* text) {
    CClientInfoLinks& links = ClientInfoLinks();
    links.FlipToGdiSurface();
    links.ShowMessageBox("Error", text ? text : "", true);
}

void ErrorMsgInt(int n) {
    ErrorMsg(FormatString("%d\n", n).c_str());
}

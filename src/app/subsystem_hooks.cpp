#include "app/subsystem_hooks.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "app/client_info.h"
#include "app/error_msg.h"
#include "files/file_error.h"
#include "files/file_mgr.h"
#include "net/net_services.h"
#include "platform/code_page_convert.h"
#include "platform/message_box.h"
#include "platform/window/window.h"
#include "ui/framework/embedded_font.h"
#include "ui/framework/language_env.h"
#include "ui/framework/language_host.h"

namespace {

void FileError(const char* text) {
    ErrorMsg(text);
}

// Names are bytes of the code page the client information chose; read at each call, since the
// file layer is in use before and after that choice.
bool NameToUtf8(std::string_view name, std::string* utf8) {
    return code_page_convert::ToUtf8(g_codePage, name, *utf8);
}

// Box texts are bytes of the language's code page; the system dialog wants UTF-8.
std::string BoxTextToUtf8(const std::string& text) {
    std::string utf8;
    if (!code_page_convert::ToUtf8(LangCodePage(), text, utf8))
        return text;
    return utf8;
}

// A missing embedded face ends the program, as the Korean service cannot draw without it.
void EmbedFontMissing(const std::string& text) {
    ErrorMsg(text.c_str());
    std::exit(0);
}

} // namespace

void InstallSubsystemHooks() {
    SetFileErrorHandler(FileError);
    g_fileMgr.SetNameToUtf8(NameToUtf8);
    SetNetErrorMsgHandler(ErrorMsg);
    SetEmbedFontMissingHandler(EmbedFontMissing);
    InstallTextInputConverter();
    platform::SetMessageBoxTextConverter(BoxTextToUtf8);
}

void RemoveSubsystemHooks() {
    SetFileErrorHandler(nullptr);
    g_fileMgr.SetNameToUtf8(nullptr);
    SetNetErrorMsgHandler(nullptr);
    SetEmbedFontMissingHandler(nullptr);
    platform::SetTextInputConverter(nullptr);
    platform::SetMessageBoxTextConverter(nullptr);
}

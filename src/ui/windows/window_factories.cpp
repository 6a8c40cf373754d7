#include "ui/windows/window_factories.h"

#include <new>

#include "ui/framework/illust_wnd.h"
#include "ui/framework/ime_windows.h"
#include "ui/framework/window_catalogue.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/change_name_wnd.h"
#include "ui/windows/account/loading_wnd.h"
#include "ui/windows/account/login_wnd.h"
#include "ui/windows/account/make_char_wnd.h"
#include "ui/windows/account/notice_wnd.h"
#include "ui/windows/account/second_password_wnd.h"
#include "ui/windows/account/sel_char_for_userver_wnd.h"
#include "ui/windows/account/select_char_wnd.h"
#include "ui/windows/account/select_server_wnd.h"
#include "ui/windows/account/wait_wnd.h"
#include "ui/windows/quest/combo_box_wnd.h"

namespace {

template <class T> UIWindow* Make() {
    return new (std::nothrow) T();
}

struct FactoryRow {
    int id;
    UIWindow* (*make)();
};

// In id order, as the catalogue.
const FactoryRow kFactories[] = {
    {kSelectServerWnd, Make<UISelectServerWnd>},
    {kLoginWnd, Make<UILoginWnd>},
    {kMakeCharWnd, Make<UIMakeCharWnd>},
    {kSelectCharWnd, Make<UISelectCharWnd>},
    {kWaitWnd, Make<UIWaitWnd>},
    {kLoadingWnd, Make<UILoadingWnd>},
    {kComboBoxWnd, Make<UIComboBoxWnd>},
    {kCandidateWnd, Make<UICandidateWnd>},
    {kCompositionWnd, Make<UICompositionWnd>},
    {kIllustWnd, Make<UIIllustWnd>},
    {kKeyStrokeWnd, Make<UIKeyStrokeWnd>},
    {kNoticeWnd, Make<UINoticeWnd>},
    {kSelCharForUServerWnd, Make<UISelCharForUServerWnd>},
    {kChangeNameWnd, Make<UIChangeNameWnd>},
    {kSecondPasswordInputWnd, Make<UISecondPasswordInputWnd>},
    {kSecondPasswordEditWnd, Make<UISecondPasswordEditWnd>},
};

} // namespace

void RegisterWindowFactories() {
    for (const FactoryRow& row : kFactories)
        RegisterCatalogueFactory(row.id, row.make);
}

#include "ui/windows/window_factories.h"

#include <new>

#include "login/login_globals.h"
#include "ui/controls/combo_box_wnd.h"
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
#include "ui/windows/items/item_drop_cnt_wnd.h"
#include "ui/windows/items/item_wnd.h"
// Chat windows
#include "ui/windows/social/battle_msg_option_wnd.h"
#include "ui/windows/social/new_chat_wnd.h"
#include "ui/windows/social/sub_chat_his_wnd.h"

namespace {

template <class T> UIWindow* Make() {
    return new (std::nothrow) T();
}

// The sub chat windows of the saved rectangles stand outside the indexed list.
UIWindow* MakeSavedSubChatWnd() {
    return new (std::nothrow) UISubChatHisWnd(-1);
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
    {kItemWnd, Make<UIItemWnd>},
    {kItemDropCntWnd, Make<UIItemDropCntWnd>},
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
    // Chat windows
    {kNewChatWnd, Make<UINewChatWnd>},
    {kSubChatHisWnd, MakeSavedSubChatWnd},
    {kSubChatHisWnd2, MakeSavedSubChatWnd},
    {kBattleMsgOptionWnd, Make<UIBattleMsgOptionWnd>},
    {kSubChatMiniWnd, Make<UISubChatMiniWnd>},
};

// The character list shows the second-password button only while a second password is set.
void SelectCharMade(int, UIWindow* window) {
    auto* select = dynamic_cast<UISelectCharWnd*>(window);
    if (!select)
        return;
    if (g_secondPwdState == 1) {
        select->ShowButton(371);
    } else {
        for (int code : {371, 369, 370})
            select->HideButton(code);
    }
}

// Every opening of a second-password keypad shuffles its keys anew.
void SecondPasswordMade(int id, UIWindow* window) {
    if (auto* keypad = dynamic_cast<UISecondPasswordInputWnd*>(window)) {
        keypad->BuildShuffledKeypad(g_secondPwdSeed);
        keypad->SetEditMode(id == kSecondPasswordEditWnd ? 1 : 0);
    }
}

struct MadeRow {
    int id;
    void (*made)(int, UIWindow*);
};

const MadeRow kMadeHooks[] = {
    {kSelectCharWnd, SelectCharMade},
    {kSecondPasswordInputWnd, SecondPasswordMade},
    {kSecondPasswordEditWnd, SecondPasswordMade},
};

} // namespace

void RegisterWindowFactories() {
    for (const FactoryRow& row : kFactories)
        RegisterCatalogueFactory(row.id, row.make);
    for (const MadeRow& row : kMadeHooks)
        RegisterCatalogueMadeHook(row.id, row.made);
}

/*
 * Collects an account name and password and hands them to the current mode, which is then asked to
 * log in. OnCreate builds the controls, and their commands come back through SendMsg. The name and
 * the tick live in the registry, read once at creation and written at login, at exit, on a change
 * of the tick and in StoreInfo. The password is never written there, and WipePassword clears it at
 * each point where the window is done with it.
 */
#include "ui/windows/account/login_wnd.h"

#include <cstring>
#include <filesystem>
#include <iterator>
#include <new>
#include <string>

#include "app/client_info.h"
#include "app/intro_movie.h"
#include "app/login_requests.h"
#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/sound_play_wave.h"
#include "app/web_browser.h"
#include "common/client_locale.h"
#include "platform/registry/registry.h"
#include "platform/secure_wipe.h"
#include "text/language.h"
#include "text/language_env.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/control_support.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/window_parts.h"

namespace {

constexpr int kConnect = 140;
constexpr int kSaveBox = kCheckBox;
constexpr int kSignUp = 221;
constexpr int kIntro = 239;
constexpr int kShowCancelMsg = 88;
constexpr size_t kIdBytes = 50;
constexpr size_t kPasswordBytes = 24;
constexpr int kShortest = 4;

constexpr const char* kIdValue = "ID";
constexpr const char* kCheckSaveValue = "CHECKSAVE";
constexpr const char* kBitwiseValue = "BITWISE";

struct LoginButton {
    const char* stem;
    int x, y, code;
    int toolTipMsg; // 0: none
};
// Row order matters, because OnCreate makes a leading run of this table: the first three rows for
// every service, the fourth where sign-up is offered, and the last only when the movie file exists
// as well. The cancel button starts at x 434 and takes the exit button's place when message 88
// arrives.
constexpr LoginButton kButtons[] = {
    {"유저인터페이스\\login_interface\\btn_connect", 189, 96, kConnect, 0},
    {"유저인터페이스\\login_interface\\btn_exit", 234, 96, kExit, 0},
    {"유저인터페이스\\btn_cancel", 434, 96, kCancel, 0},
    {"유저인터페이스\\login_interface\\btn_request", 4, 96, kSignUp, 314},
    {"유저인터페이스\\login_interface\\btn_intro", 137, 96, kIntro, 0},
};
constexpr size_t kAlwaysMade = 3;

bool OffersSignUp() {
    switch (g_serviceType) {
    case kServiceKorea:
    case kServiceChina:
    case kServiceGermany:
    case kServiceIndia:
    case kServiceAustralia:
    case kServiceRussia:
        return true;
    default:
        return false;
    }
}

void Request(int request, intptr_t a) {
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(request, a, 0, 0, 0);
}

// Null comes back when the allocation fails, so callers test the result.
UIEditCtrl* MakeEdit(UIWindow* parent, int x, int y, int limit) {
    auto* edit = new (std::nothrow) UIEditCtrl();
    if (!edit)
        return nullptr;
    edit->Create(100, 16);
    edit->Move(x, y);
    edit->SetLimit(limit);
    edit->SetBackColor(242, 242, 242);
    parent->AddChild(edit);
    return edit;
}

} // namespace

void WipeEditText(UIEditCtrl* edit) {
    if (!edit)
        return;
    // Text still in the input buffer is brought into m_text first, so that it gets overwritten
    // too. The overwrite has to precede SetText, since an emptied text has size 0 and nothing
    // would be wiped.
    edit->SyncFromInput();
    platform::SecureWipe(edit->m_text.data(), edit->m_text.size());
    edit->SetText("");
}

UILoginWnd::UILoginWnd() = default;

// Covers the ways out that do not pass through Connect or StoreInfo.
UILoginWnd::~UILoginWnd() {
    WipePassword();
}

void UILoginWnd::OnCreate(int, int) {
    const size_t made = !OffersSignUp() ? kAlwaysMade
                        : std::filesystem::exists(CIntroMovie::kMovieFile)
                            ? std::size(kButtons)
                            : std::size(kButtons) - 1;
    for (size_t i = 0; i < made; ++i) {
        const LoginButton& row = kButtons[i];
        UIBitmapButton* button = MakeStateButton(this, row.stem, row.x, row.y, row.code);
        if (button && row.toolTipMsg)
            button->SetToolTip(GetMsgStr(row.toolTipMsg));
        if (button && row.code == kCancel)
            m_cancelButton = button;
    }
    m_confirmCode = kConnect;

    m_passwordEdit = MakeEdit(this, 92, 62, int(kPasswordBytes));
    if (m_passwordEdit)
        m_passwordEdit->m_passwordChar = '*';
    m_idEdit = MakeEdit(this, 92, 30, int(kIdBytes));
    // Needs m_idEdit to exist, and must come before the check box and the focus choice, which read
    // m_saveId and the loaded name.
    LoadSettings();
    WipePassword();

    auto* box = new (std::nothrow) UICheckBox();
    if (box) {
        box->SetBitmaps(UIPathText("유저인터페이스\\login_interface\\chk_saveon.bmp").c_str(),
                        UIPathText("유저인터페이스\\login_interface\\chk_saveoff.bmp").c_str());
        box->Create(box->m_w, box->m_h);
        box->Move(232, 33);
        box->m_id = kSaveBox;
        box->SetCheckNoNotify(m_saveId ? 1 : 0);
        AddChild(box);
    }
    // With a remembered name the password is what remains to be typed, so that field gets the
    // focus.
    UIEditCtrl* focus = m_idEdit && m_idEdit->GetTextLength() > 0 ? m_passwordEdit : m_idEdit;
    if (focus)
        g_windowMgr.SetFocusEdit(focus);
}

void UILoginWnd::LoadSettings() {
    using namespace platform;
    if (!RegKeyExists(RegHive::LocalMachine, g_regKeyPath)) {
        if (m_idEdit)
            m_idEdit->SetText("");
        return;
    }
    uint32_t checkSave = 0;
    RegQueryDword(RegHive::LocalMachine, g_regKeyPath, kCheckSaveValue, checkSave);
    // Only a stored 1 counts as ticked; any other number gives 0.
    m_saveId = checkSave == 1 ? 1 : 0;
    std::string name;
    RegQueryString(RegHive::LocalMachine, g_regKeyPath, kIdValue, name, kIdBytes + 1);
    // The stored name is padded with zeros; a stored text may also hold any bytes.
    name = std::string(name.c_str(), strnlen(name.c_str(), kIdBytes));
    if (m_saveId && m_idEdit)
        m_idEdit->SetText(name.c_str());
}

void UILoginWnd::SaveSettings() {
    using namespace platform;
    if (!RegCreateKey(RegHive::LocalMachine, g_regKeyPath))
        return;
    std::string name;
    if (m_saveId && m_idEdit)
        name.assign(m_idEdit->GetText(), strnlen(m_idEdit->GetText(), kIdBytes));
    // The stored value is 50 bytes long whatever the name: four letters get 46 zeros after them.
    // With saving off the name is empty, so 50 zeros replace the one stored before.
    name.resize(kIdBytes, '\0');
    RegBatch batch;
    RegSetString(RegHive::LocalMachine, g_regKeyPath, kIdValue, name);
    RegSetDword(RegHive::LocalMachine, g_regKeyPath, kCheckSaveValue, m_saveId ? 1 : 0);
    RegSetDword(RegHive::LocalMachine, g_regKeyPath, kBitwiseValue, 1);
}

void UILoginWnd::StoreInfo() {
    SaveSettings();
    WipePassword();
}

// The input buffer is cleared only while no edit has the focus, since it may otherwise hold text
// meant for another field.
void UILoginWnd::WipePassword() {
    WipeEditText(m_passwordEdit);
    // A window on its way out has lost the focus already, but the input buffer may still hold
    // what was typed into its password field.
    if (!g_windowMgr.GetFocusEdit())
        if (CLanguage* language = LangCurrent())
            language->ClearInput();
}

void UILoginWnd::OnDraw() {
    DrawBitmap(0, 0, LoadUIBitmap("유저인터페이스\\login_interface\\win_login.bmp"), false);
}

void UILoginWnd::Connect() {
    PlayWave(ButtonSoundName(), 0, 0, 0, 250, 40, 1.0f);
    if (!m_idEdit || !m_passwordEdit)
        return;
    // Lengths 0 to 3 in either field are turned away before anything is sent, and the window stays
    // open with its text.
    if (m_passwordEdit->GetTextLength() < kShortest || m_idEdit->GetTextLength() < kShortest) {
        g_windowMgr.ErrorMsg(GetMsgStr(18), 0, 1, 0, 0, MessageTitle());
        return;
    }
    Request(kLoginReqSetPassword, reinterpret_cast<intptr_t>(m_passwordEdit->GetText()));
    // The mode keeps its own copy until it is sent.
    WipePassword();
    Request(kLoginReqSetAccountName, reinterpret_cast<intptr_t>(m_idEdit->GetText()));
    // The login request carries neither name nor password, so both have to be set in the mode
    // before it.
    Request(kLoginReqAccountLogin, 0);
    g_windowMgr.RemoveWindow(this);
    SaveSettings();
}

intptr_t UILoginWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                             intptr_t d) {
    if (message == kShowCancelMsg) {
        if (m_cancelButton)
            m_cancelButton->Move(234, 96);
        return 0;
    }
    if (message != 6)
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    switch (a) {
    case kConnect:
        Connect();
        break;
    case kExit:
        // Saved before the question, so the settings are kept whether the answer is yes or no.
        SaveSettings();
        if (g_windowMgr.ErrorMsg(GetMsgStr(17), 2, 1, 0, 0, MessageTitle()) == kYes) {
            Request(MM_QUIT, 0);
            g_windowMgr.RemoveWindow(this);
        }
        break;
    case kCancel:
        Request(kLoginReqNoticeAnswered, 0);
        break;
    case kSaveBox:
        // b carries the new tick. Saving at once means that unticking blanks the stored name right
        // away.
        m_saveId = int(b);
        SaveSettings();
        break;
    case kSignUp:
        // Only kServiceKorea asks first, and any answer but yes leaves the window as it is.
        if (g_serviceType == kServiceKorea &&
            g_windowMgr.ErrorMsg(GetMsgStr(662), 2, 1, 0, 0, MessageTitle()) != kYes)
            break;
        g_modeMgr.Quit();
        OpenWebPage(g_registrationWeb.c_str());
        break;
    case kIntro:
        g_introMovie.PlayIntro(0);
        break;
    default:
        break;
    }
    return 0;
}

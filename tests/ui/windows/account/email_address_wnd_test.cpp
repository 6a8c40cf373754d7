// The deletion-key box run by the window manager: typed behind stars, handed to the login mode
// only through OK or Enter, and wiped.

#include "ui/windows/account/email_address_wnd.h"

#include <string>
#include <vector>

#include "account_picture_fixture.h"
#include "ui/controls/edit_ctrl.h"

namespace {

// Works the deletion-key box from inside its own modal run. EmailAddressBox gives no result until
// the box is answered, so the typing, the checks and the answer are left beforehand in
// m_mode.m_step, which waits for the box to appear as m_modalBox. What can only be seen while the
// box is up is copied into the members, and the tests compare those copies after the call has
// returned.
class EmailAddress : public AccountPictureTest {
public:
    // Types the key into the box once it is up, then gives the key.
    int Run(const std::string& key, int finish) {
        m_typed = false;
        m_mode.m_step = [this, key, finish] {
            auto* box = dynamic_cast<UIEmailAddressWnd*>(g_windowMgr.m_modalBox);
            // The cast gives null both for no modal box and for another kind of window, so an
            // early step just waits. m_typed is set before typing, so a further step cannot type
            // or answer twice.
            if (!box || m_typed)
                return;
            m_typed = true;
            m_box = box;
            m_focused = g_windowMgr.GetFocusEdit() == box->m_keyEdit;
            Type(key);
            box->m_keyEdit->SyncFromInput();
            m_shown = box->m_keyEdit->m_text;
            m_width = box->m_keyEdit->m_w;
            if (finish == 0)
                Key(VK_RETURN);
            else if (finish == 1)
                Key(VK_ESCAPE);
            else
                box->SendMsg(nullptr, 6, finish, 0, 0, 0);
        };
        const int result = g_windowMgr.EmailAddressBox();
        // The step captures this run's key and answer, so it is dropped before anything else can
        // call it.
        m_mode.m_step = nullptr;
        return result;
    }
    bool m_typed = false;
    bool m_focused = false;
    UIEmailAddressWnd* m_box = nullptr;
    std::string m_shown;
    int m_width = 0;
};

TEST_F(EmailAddress, OkAndEnterHandTheKeyOverAndOtherAnswersDoNot) {
    struct Case {
        const char* name;
        int finish; // 0 Enter, 1 Escape, else a button code
        int result;
        bool handed;
    };
    const Case cases[] = {
        {"enter", 0, 138, true},
        {"ok button", 138, 138, true},
        {"escape", 1, 142, false},
        {"another code", 139, 139, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_mode.requests.clear();
        EXPECT_EQ(Run("801122", c.finish), c.result);
        EXPECT_TRUE(m_focused);
        EXPECT_EQ(m_width, 280 - 77);
        // 10013 is expected whatever the answer, and 10012 with the key follows it only on OK or
        // Enter: {10013, 10012} for code 138, {10013} for 139.
        std::vector<int> expected = {10013};
        if (c.handed)
            expected.push_back(10012);
        EXPECT_EQ(m_mode.RequestNumbers(), expected);
        if (c.handed) {
            EXPECT_EQ(m_mode.requests.back().text, "801122");
        }
        EXPECT_EQ(g_windowMgr.m_modalBox, nullptr);
    }
}

// Has its own step instead of using Run, because the edit has to be read after the answer was sent
// but before EmailAddressBox returns.
TEST_F(EmailAddress, TheKeyIsShownAsStarsAndWipedOnceHandedOver) {
    UIEmailAddressWnd* seen = nullptr;
    std::string textAfter = "unset";
    m_mode.m_step = nullptr;
    m_typed = false;
    m_mode.m_step = [&] {
        auto* box = dynamic_cast<UIEmailAddressWnd*>(g_windowMgr.m_modalBox);
        if (!box || m_typed)
            return;
        m_typed = true;
        seen = box;
        Type("me@example.org");
        box->m_keyEdit->SyncFromInput();
        EXPECT_TRUE(box->m_keyEdit->IsPassword());
        EXPECT_EQ(box->m_keyEdit->m_passwordChar, '*');
        EXPECT_EQ(box->m_keyEdit->m_limit, 49);
        EXPECT_EQ(box->m_keyEdit->m_x, 15);
        EXPECT_EQ(box->m_keyEdit->m_y, 22);
        box->SendMsg(nullptr, 6, 138, 0, 0, 0);
        textAfter = box->m_keyEdit->m_text;
        // The typed text also passes through the language object, so emptying the edit alone would
        // leave the key readable there.
        EXPECT_TRUE(m_language.GetText().empty());
    };
    EXPECT_EQ(g_windowMgr.EmailAddressBox(), 138);
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(textAfter, "");
    EXPECT_EQ(m_mode.requests.back().text, "me@example.org");
}

} // namespace

// Static texts, check boxes, radio buttons and slot pictures.

#include "ui/controls/static_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "common/client_locale.h"
#include "platform/code_page_convert.h"
#include "replay/replay_mgr.h"
#include "support/ui_pictures.h"
#include "ui/controls/check_box.h"
#include "ui/controls/control_support.h"
#include "ui/controls/static_bitmap.h"
#include "ui/controls/trans_balloon_text.h"

namespace {

// Keeps the message number and its first two arguments, then lets the base class handle the
// message.
class Listener : public UIWindow {
public:
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override {
        m_messages.push_back({message, int(a), int(b)});
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
    std::vector<std::vector<int>> m_messages;
};

// The mode is needed for tooltips, which hang on the current mode. TearDown removes the tooltip
// before the saved mode returns.
class Statics : public UIPictureTest {
protected:
    void SetUp() override {
        UIPictureTest::SetUp();
        Picture("on.bmp", 10, 10, 0x00FF00);
        Picture("off.bmp", 10, 10, 0xFF0000);
        Mount();
        g_windowMgr.SetSize(640, 480);
        m_saved = g_modeMgr.m_curMode;
        g_modeMgr.m_curMode = &m_mode;
        m_parent.Create(200, 100);
    }
    void TearDown() override {
        m_mode.RemoveTooltip();
        g_modeMgr.m_curMode = m_saved;
        UIPictureTest::TearDown();
    }
    // Builds the full path the controls expect, while Picture takes the name below that folder.
    // The folder name is Korean, so UIPathText puts it into the form used for paths.
    static std::string Ui(const char* file) {
        return UIPathText((std::string("유저인터페이스\\") + file).c_str());
    }
    CMode m_mode;
    CMode* m_saved = nullptr;
    Listener m_parent;
};

// Text that fits is shown whole and gets no tooltip. Longer text is cut so that the start and the
// three dots together stay within the 60 pixels, and the tooltip then gives the full text.
TEST_F(Statics, EllipsisKeepsWholeCharactersAndTheTooltipShowsTheText) {
    auto* text = new UIStaticText();
    text->Create(60, 14);
    m_parent.AddChild(text);
    text->SetTextEllipsis("fits");
    EXPECT_EQ(text->m_shownText, "fits");
    text->OnMouseHover(1, 1);
    EXPECT_EQ(m_mode.m_tooltip, nullptr);

    const std::string korean = CodePageLiteral("가나다라마바사아자차카타파하", 949);
    text->SetTextEllipsis(korean.c_str());
    const std::string& shown = text->m_shownText;
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    EXPECT_LE(UIWindow::GetTextWidth(shown.c_str(), shown.size(), 0, 12, false), 60);
    const std::string prefix = shown.substr(0, shown.size() - 3);
    // These characters take two bytes each in code page 949, so an odd length would mean one was
    // cut in half.
    EXPECT_EQ(prefix.size() % 2, 0u);
    std::string utf8;
    EXPECT_TRUE(code_page_convert::ToUtf8(949, prefix, utf8)); // no half character
    EXPECT_EQ(korean.compare(0, prefix.size(), prefix), 0);
    text->OnMouseHover(1, 1);
    ASSERT_NE(m_mode.m_tooltip, nullptr);
    std::string whole;
    // The tooltip may break the text over several lines, so they are joined before comparing.
    for (const std::string& line : m_mode.m_tooltip->m_lines)
        whole += line;
    EXPECT_EQ(whole, korean);
}

TEST_F(Statics, EllipsisKeepsExtendedKoreanCharactersWhole) {
    auto* text = new UIStaticText();
    text->Create(40, 14);
    m_parent.AddChild(text);
    // Extended characters whose second byte is a plain letter (0x41 to 0x4F).
    const std::string korean = CodePageLiteral("갂갃갅갆갋갌갍갎갏갘갞갟갡갢갣", 949);
    // Makes sure the literal really has a second byte in the ASCII range. Code that took such a
    // byte for a character of its own could cut between the two halves.
    ASSERT_EQ(uint8_t(korean[1]), 0x41);
    // Several widths move the cut to different places, as one width alone could happen to fall on
    // a whole character.
    for (size_t width : {size_t(8), size_t(20), size_t(40)}) {
        text->Resize(int(width), 14);
        text->SetTextEllipsis(korean.c_str());
        // Asserted first because taking three bytes off the end makes sense only for a text that
        // ends in the dots.
        ASSERT_EQ(text->m_ellipsized, 1) << width;
        const std::string& shown = text->m_shownText;
        const std::string prefix = shown.substr(0, shown.size() - 3);
        std::string utf8;
        EXPECT_TRUE(code_page_convert::ToUtf8(949, prefix, utf8)) << width;
        EXPECT_EQ(prefix.size() % 2, 0u) << width;
        EXPECT_EQ(korean.compare(0, prefix.size(), prefix), 0) << width;
    }
}

TEST_F(Statics, AutoWidthIsTwoPixelsWiderThanTheText) {
    UIStaticText text;
    text.Create(10, 14);
    // Sets the width from the text and leaves the height at 14.
    text.SetTextAutoWidth("abc");
    EXPECT_EQ(text.m_w, UIWindow::GetTextWidth("abc", 3, 0, 12, false) + 2);
    EXPECT_EQ(text.m_h, 14);
}

// A press flips the state and reports message 6 with the box's id and the new state. Playback
// blocks the press, and the disabled flag blocks SetCheck as well, so the count of messages stays
// at one.
TEST_F(Statics, CheckBoxesToggleUnlessDisabledOrDuringPlayback) {
    auto* box = new UICheckBox();
    box->SetBitmaps(Ui("on.bmp").c_str(), Ui("off.bmp").c_str());
    box->Create(10, 10);
    box->m_id = 150;
    m_parent.AddChild(box);
    box->OnLBtnDown(1, 1);
    EXPECT_EQ(box->m_state, 1);
    EXPECT_EQ(m_parent.m_messages, (std::vector<std::vector<int>>{{6, 150, 1}}));
    box->OnDraw();
    EXPECT_EQ(At(*box, 5, 5), 0x00FF00u);
    g_isReplayPlayback = 1;
    box->OnLBtnDown(1, 1);
    // Reset before the check, so that the global flag is back at 0 whatever the check finds.
    g_isReplayPlayback = 0;
    EXPECT_EQ(box->m_state, 1);
    box->m_disabled = 1;
    box->OnLBtnDown(1, 1);
    box->SetCheck(0);
    EXPECT_EQ(box->m_state, 1);
    EXPECT_EQ(m_parent.m_messages.size(), 1u);
    box->OnDraw();
    EXPECT_EQ(Raw(*box, 5, 5), kDCTransparent); // a disabled box draws nothing
}

// A press reports the button's default id, 169, but leaves its state alone. The parent has to
// answer with message 13 to select it, which lets the parent keep a group of buttons in step.
TEST_F(Statics, RadioButtonsWaitForTheirParent) {
    auto* radio = new UIRadioBtn();
    radio->Create(60, 12);
    m_parent.AddChild(radio);
    radio->OnLBtnDown(1, 1);
    EXPECT_EQ(m_parent.m_messages, (std::vector<std::vector<int>>{{6, 169, 0}}));
    EXPECT_EQ(radio->m_state, 0);
    radio->SendMsg(nullptr, 13, 1, 0, 0, 0);
    EXPECT_EQ(radio->m_state, 1);
}

// The constructor argument is the slot number, 4, and m_id is separate. The two clicks send three
// messages in this order: one with 138, one with the slot number and one with the id 160.
TEST_F(Statics, SlotPicturesReportTheSlotAndTheirId) {
    auto* slot = new UISlotBitmap(4);
    slot->Create(10, 10);
    slot->m_id = 160;
    m_parent.AddChild(slot);
    slot->OnLBtnDblClk(1, 1);
    slot->OnRBtnDown(1, 1);
    EXPECT_EQ(m_parent.m_messages,
              (std::vector<std::vector<int>>{{6, 138, 0}, {13, 4, 0}, {6, 160, 180}}));
    slot->SetBitmapName(Ui("on.bmp").c_str());
    slot->OnDraw();
    EXPECT_EQ(At(*slot, 5, 5), 0x00FF00u);
    slot->SendMsg(nullptr, 13, 1, 0, 0, 0); // state 1 hides the picture
    slot->OnDraw();
    // The picture drawn before must be gone, so OnDraw has to clear the surface even when it shows
    // nothing.
    EXPECT_EQ(Raw(*slot, 5, 5), kDCTransparent);
}

} // namespace

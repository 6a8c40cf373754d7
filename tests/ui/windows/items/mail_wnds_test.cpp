// The mail windows with a mode that notes their requests: the forbidden-word refusal and its
// colour, one send at a time and the button let go on any answer, money cut to the purse, eight
// mails over two pages, the attachment taken and given back, the mail text read within its block
// (whole, by segments, hostile lengths), delete refused while something is attached, and the
// dates that take only date directives.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/mode_messages.h"
#include "app/window_messages.h"
#include "common/date_time.h"
#include "session/game_session.h"
#include "support/chat_line_spy.h"
#include "support/fake_text_files.h"
#include "support/session_items.h"
#include "text/word_filter.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/multi_line_edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_button.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/item_window_fixture.h"
#include "ui/windows/items/mail_wnds.h"

namespace {

// Command ids of the mail windows' buttons. In the mail view, kSend starts a reply instead of
// sending.
constexpr int kSend = 259, kSetMoney = 263, kEnterMoney = 262, kDelete = 260;

// Keeps the text block of a send while the window's buffer goes.
class MailNotingMode : public RecordingGameMode {
public:
    // The text block is a length byte, the text and a closing zero, so length + 2 bytes are
    // copied: 5 for "hello" gives 7. The copy is made during the call because the pointers belong
    // to the sender. The base class then notes the call with its first two values.
    intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
        if (message == MM_REQ_SEND_MAIL) {
            const auto* block = reinterpret_cast<const uint8_t*>(c);
            blocks.emplace_back(block, block + block[0] + 2);
            titles.emplace_back(reinterpret_cast<const char*>(b));
        }
        return RecordingGameMode::SendMsg(message, a, b, c, d);
    }
    int Count(int message) const {
        int n = 0;
        for (const ModeCall& call : m_calls)
            n += call.message == message;
        return n;
    }
    std::vector<std::vector<uint8_t>> blocks;
    std::vector<std::string> titles;
};

// Lays out a list entry by hand: the id in bytes 0 to 3, low byte first, the title from 4, the
// read flag at 44 and the sender from 45. A title may take up to 40 bytes before it reaches the
// flag.
MailRecord Mail(uint32_t id, const char* title, const char* sender, bool read) {
    MailRecord mail;
    for (int i = 0; i < 4; ++i)
        mail.bytes[i] = uint8_t(id >> (8 * i));
    std::memcpy(mail.bytes + 4, title, std::strlen(title));
    mail.bytes[44] = read;
    std::memcpy(mail.bytes + 45, sender, std::strlen(sender));
    return mail;
}

// Puts m_noting in the place of the base fixture's m_mode as the current mode. Tests must
// therefore look at m_noting and start drags with DragItem, since the inherited Drag fills the
// record of m_mode.
class MailWindows : public ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        g_modeMgr.m_curMode = &m_noting;
        m_files.Add("manner.txt", "badword\r\n");
        ASSERT_TRUE(g_wordFilter.Load("manner.txt"));
    }
    void TearDown() override {
        // The windows go first, while the noting mode and the mail state they may use are still in
        // place. The filter, mail state and money are globals and would otherwise carry over into
        // the next test.
        g_windowMgr.RemoveAllWindows();
        g_wordFilter = CWordFilter();
        g_session.m_mailAuction = MailAuctionState();
        g_session.m_money = 0;
        ItemWindowTest::TearDown();
    }
    // Message 103 opens the writing page with the given receiver. The result is null if the window
    // could not be made, so callers check it.
    UIMailListWnd* Writing() {
        auto* list = dynamic_cast<UIMailListWnd*>(g_windowMgr.MakeWindow(kMailListWnd));
        if (list)
            list->SendMsg(nullptr, 103, reinterpret_cast<intptr_t>("Friend"), 0, 0, 0);
        return list;
    }
    void DragItem(int kind, int index, int count) {
        m_noting.m_dragInfo = ItemDrag(kind, index, count);
    }
    FakeTextFiles m_files;
    MailNotingMode m_noting;
};

// The refusal shows in three places: no request, a red title and one red chat line. The next send
// checks the title again, gives it back its usual colour and goes through, so a refusal must not
// leave the window waiting for an answer.
TEST_F(MailWindows, AForbiddenTitleTurnsRedAndBlocksTheSend) {
    ChatLineSpy* spy = ChatLineSpy::Install();
    UIMailListWnd* list = Writing();
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list->m_receiverEdit->GetText(), "Friend");
    list->m_titleEdit->SetText("a badword here");
    list->m_textEdit->SetText("hello");
    list->SendMsg(nullptr, kWndMsgCommand, kSend, 0, 0, 0);
    EXPECT_EQ(m_noting.Count(MM_REQ_SEND_MAIL), 0);
    EXPECT_EQ(list->m_titleEdit->m_textRgb[0], 255);
    EXPECT_EQ(list->m_titleEdit->m_textRgb[1], 0);
    ASSERT_EQ(spy->lines.size(), 1u);
    EXPECT_EQ(spy->lines[0].colour, 0x0000FFu);
    list->m_titleEdit->SetText("a fine title");
    list->SendMsg(nullptr, kWndMsgCommand, kSend, 0, 0, 0);
    EXPECT_EQ(list->m_titleEdit->m_textRgb[0], 129);
    ASSERT_EQ(m_noting.blocks.size(), 1u);
    EXPECT_EQ(m_noting.blocks[0], (std::vector<uint8_t>{5, 'h', 'e', 'l', 'l', 'o', 0}));
    EXPECT_EQ(m_noting.titles[0], "a fine title");
}

// The second command is swallowed because the first is still pending. That flag lives in the
// session, so the test clears it as an answer would and then sends the refresh that enables the
// button. The title is kept, which lets the user try again.
TEST_F(MailWindows, OneSendAtATimeAndTheButtonComesBackOnAnyAnswer) {
    UIMailListWnd* list = Writing();
    ASSERT_NE(list, nullptr);
    list->m_titleEdit->SetText("title");
    list->SendMsg(nullptr, kWndMsgCommand, kSend, 0, 0, 0);
    list->SendMsg(nullptr, kWndMsgCommand, kSend, 0, 0, 0);
    EXPECT_EQ(m_noting.Count(MM_REQ_SEND_MAIL), 1);
    EXPECT_EQ(list->m_sendButton->m_disabled, 1);
    // A refused send: the answer clears the flag and tells the list.
    g_session.m_mailAuction.m_mailSendPending = 0;
    list->SendMsg(nullptr, kWndMsgRefreshState, 1, 0, 0, 0);
    EXPECT_EQ(list->m_sendButton->m_disabled, 0);
    EXPECT_STREQ(list->m_titleEdit->GetText(), "title");
    list->SendMsg(nullptr, kWndMsgCommand, kSend, 0, 0, 0);
    EXPECT_EQ(m_noting.Count(MM_REQ_SEND_MAIL), 2);
}

TEST_F(MailWindows, MoneyIsCutToThePurseAndZeroAttachesNothing) {
    g_session.m_money = 5000;
    UIMailListWnd* list = Writing();
    ASSERT_NE(list, nullptr);
    // Opening the money field first takes back money attached earlier, which is the reset request
    // with value 2. Until the amount is set, a send is held back.
    list->SendMsg(nullptr, kWndMsgCommand, kEnterMoney, 0, 0, 0);
    EXPECT_EQ(list->m_isEnteringMoney, 1);
    EXPECT_EQ(m_noting.m_calls.back(), (ModeCall{MM_REQ_MAIL_RESET_ITEM, 2, 0}));
    // The money must be set before a send.
    list->m_titleEdit->SetText("title");
    list->SendMsg(nullptr, kWndMsgCommand, kSend, 0, 0, 0);
    EXPECT_EQ(m_noting.Count(MM_REQ_SEND_MAIL), 0);
    list->m_moneyEdit->SetText("99999");
    list->SendMsg(nullptr, kWndMsgCommand, kSetMoney, 0, 0, 0);
    // Money is attached as an add request with index 0 and the amount as its value: 99999 typed
    // against a purse of 5000 becomes 5000.
    EXPECT_EQ(m_noting.m_calls.back(), (ModeCall{MM_REQ_MAIL_ADD_ITEM, 0, 5000}));
    EXPECT_EQ(list->m_moneyText->m_fullText, "5,000");
    const size_t before = m_noting.m_calls.size();
    list->SendMsg(nullptr, kWndMsgCommand, kEnterMoney, 0, 0, 0);
    list->m_moneyEdit->SetText("0");
    list->SendMsg(nullptr, kWndMsgCommand, kSetMoney, 0, 0, 0);
    EXPECT_EQ(m_noting.m_calls.size(), before + 1); // only the take-back of the money
}

// Page one holds seven mails, so the eighth stands alone in the first row of page two. The page
// count and the buttons are read after OnDraw, which brings them up to date; the same holds after
// the page change.
TEST_F(MailWindows, EightMailsMakeTwoPages) {
    for (uint32_t id = 1; id <= 8; ++id)
        g_session.m_mailAuction.m_mailList.push_back(
            Mail(id, ("Title " + std::to_string(id)).c_str(), "Sender", id % 2 == 0));
    auto* list = dynamic_cast<UIMailListWnd*>(g_windowMgr.MakeWindow(kMailListWnd));
    ASSERT_NE(list, nullptr);
    list->OnDraw();
    EXPECT_EQ(list->m_pageCount, 2);
    EXPECT_EQ(list->m_prevButton->m_disabled, 1);
    EXPECT_EQ(list->m_nextButton->m_disabled, 0);
    list->SendMsg(nullptr, 98, 271, 0, 0, 0);
    list->OnDraw();
    EXPECT_EQ(list->m_page, 2);
    EXPECT_EQ(list->m_titleButtons[0]->m_value, 8);
    EXPECT_EQ(list->m_titleButtons[0]->m_y, 49);
    EXPECT_EQ(list->m_nextButton->m_disabled, 1);
    // The title opens its mail; the sender starts a reply to them.
    list->SendMsg(list->m_titleButtons[0], 98, 277, 8, 0, 0);
    EXPECT_EQ(m_noting.m_calls.back(), (ModeCall{MM_REQ_OPEN_MAIL, 8, 0}));
    list->SendMsg(list->m_senderButtons[0], 98, 276, 0, 0, 0);
    EXPECT_EQ(list->m_isWriting, 1);
    EXPECT_STREQ(list->m_receiverEdit->GetText(), "Sender");
}

// Dropping an item attaches it and sends an add request with its index and count. A further drop
// sends the reset, value 1 for an item, before the new add; hence the look at the last call but
// one. Message 104 empties the attachment.
TEST_F(MailWindows, AnAttachmentIsTakenAndGivenBack) {
    g_session.m_inventoryItems = {MakeHeldItem(7, 501, 0, 4)};
    UIMailListWnd* list = Writing();
    ASSERT_NE(list, nullptr);
    DragItem(1, 7, 1);
    list->DragAndDrop(0, 0, nullptr);
    EXPECT_EQ(list->m_attachment.m_itemIndex, 7);
    EXPECT_EQ(m_noting.Moves().back(), (ModeCall{MM_REQ_MAIL_ADD_ITEM, 7, 1}));
    // A second item gives the first back first.
    DragItem(1, 7, 1);
    list->DragAndDrop(0, 0, nullptr);
    const auto moves = m_noting.Moves();
    ASSERT_GE(moves.size(), 2u);
    EXPECT_EQ(moves[moves.size() - 2], (ModeCall{MM_REQ_MAIL_RESET_ITEM, 1, 0}));
    list->SendMsg(nullptr, 104, 0, 0, 0, 0);
    EXPECT_EQ(list->m_attachment.m_itemIndex, 0);
    // Anything but an inventory item is refused.
    const int cancels = m_noting.Cancels();
    // Kind 6 is a storage item. The drop ends the drag and leaves the attachment empty.
    DragItem(6, 7, 1);
    list->DragAndDrop(0, 0, nullptr);
    EXPECT_EQ(m_noting.Cancels(), cancels + 1);
    EXPECT_EQ(list->m_attachment.m_itemIndex, 0);
}

// A block is either one length with the whole text or a run of segments, each with its own length
// byte. Length 35 stands for a line break and has no text after it. A length that runs past the
// end takes the bytes that are left.
TEST_F(MailWindows, TheMailTextIsReadWithinItsBlock) {
    const struct {
        const char* what;
        std::vector<uint8_t> block;
        std::string text;
    } cases[] = {
        {"whole", {5, 'h', 'e', 'l', 'l', 'o'}, "hello"},
        {"segments with a break", {2, 'h', 'i', 35, 3, 'y', 'o', 'u'}, "hi\r\nyou"},
        {"a segment past the end", {2, 'a', 'b', 9, 'c'}, "abc"},
        {"a length above 35 is empty", {40, 'x', 'y', 1, 'z'}, "z"},
        {"empty", {}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadMailText(c.block.data(), c.block.size()), c.text) << c.what;
    // A whole text of 255 bytes keeps the first 231.
    std::vector<uint8_t> longText(256, 'q');
    longText[0] = 255;
    EXPECT_EQ(ReadMailText(longText.data(), longText.size()), std::string(231, 'q'));
    // Fourteen segments of 34 bytes: still 231 at most.
    std::vector<uint8_t> segments;
    // Each segment has its own letter, which shows where text came from. The limit of 231 is
    // reached 27 bytes into the seventh segment, as 6 * 34 + 27 = 231.
    for (int i = 0; i < 15; ++i) {
        segments.push_back(34);
        segments.insert(segments.end(), 34, uint8_t('a' + i));
    }
    const std::string joined = ReadMailText(segments.data(), segments.size());
    EXPECT_EQ(joined.size(), 231u);
    EXPECT_EQ(joined.find('o'), std::string::npos); // the fifteenth is not read
}

// The view takes the attachment and the mail id from the session's open mail, while the text comes
// with the refresh message as size and pointer. Delete is refused until the attachment is gone: a
// click on it asks for the item, and the items refresh then empties it, after which the same
// command sends the request.
TEST_F(MailWindows, TheViewShowsTheMailAndRefusesDeleteWhileItHoldsSomething) {
    OpenMailRecord& opened = g_session.m_mailAuction.m_openMail;
    opened.mailId = 44;
    opened.senderName = "Friend";
    opened.itemId = 501;
    opened.amount = 3;
    opened.identified = 1;
    auto* view = dynamic_cast<UIMailViewWnd*>(g_windowMgr.MakeWindow(kMailViewWnd));
    ASSERT_NE(view, nullptr);
    // The 35 between the two segments is the line break that makes two rows in the text box.
    const uint8_t block[] = {3, 'o', 'n', 'e', 35, 3, 't', 'w', 'o'};
    view->SendMsg(nullptr, kWndMsgRefreshState, sizeof block, reinterpret_cast<intptr_t>(block), 0,
                  0);
    EXPECT_EQ(view->m_attachment.m_count, 3);
    EXPECT_EQ(view->m_attachment.GetItemId(), 501);
    EXPECT_EQ(view->m_textBox->m_rows, (std::vector<std::string>{"one", "two"}));
    view->SendMsg(nullptr, kWndMsgCommand, kDelete, 0, 0, 0);
    EXPECT_EQ(m_noting.Count(MM_REQ_DELETE_MAIL), 0);
    view->OnLBtnDown(200, 340);
    EXPECT_EQ(m_noting.m_calls.back(), (ModeCall{MM_REQ_MAIL_GET_ITEM, 44, 0}));
    view->SendMsg(nullptr, kWndMsgRefreshItems, 0, 0, 0, 0);
    view->SendMsg(nullptr, kWndMsgCommand, kDelete, 0, 0, 0);
    EXPECT_EQ(m_noting.m_calls.back(), (ModeCall{MM_REQ_DELETE_MAIL, 44, 0}));
    // Reply opens the writing page addressed to the sender.
    view->SendMsg(nullptr, kWndMsgCommand, kSend, 0, 0, 0);
    auto* list = dynamic_cast<UIMailListWnd*>(g_windowMgr.GetWindow(kMailListWnd));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_isWriting, 1);
    EXPECT_STREQ(list->m_receiverEdit->GetText(), "Friend");
}

// Day 365 after the start of 1970 is 1 January 1971 in UTC, but still 31 December 1970 in zones
// west of it, so just the length and the century are checked. Directives that are not for dates
// stay as written, while %% becomes one percent sign.
TEST(MailDates, OnlyDateDirectivesAreApplied) {
    const std::string plain = FormatLocalDate("%Y-%m-%d", 86400 * 365);
    EXPECT_EQ(plain.size(), 10u);
    EXPECT_EQ(plain.substr(0, 2), "19");
    EXPECT_EQ(FormatLocalDate("%n%s%Q 100%%", 0), "%n%s%Q 100%");
    EXPECT_EQ(FormatLocalDate(nullptr, 0), "");
    // A format far longer than the limit is cut to at most 255 characters.
    EXPECT_LE(FormatLocalDate(std::string(600, 'x').c_str(), 0).size(), 255u);
}

} // namespace

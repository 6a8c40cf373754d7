// The rename window: its name checks by cases, the confirmation and the rename request at a
// scripted character server.

#include "ui/windows/account/change_name_wnd.h"

#include <cstring>
#include <string>
#include <vector>

#include "account_picture_fixture.h"
#include "session/character_info.h"
#include "support/fake_text_files.h"
#include "text/word_filter.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/windows/account/char_name_check.h"

namespace {

// 138 is also the code of the single button on the refusal boxes.
constexpr int kOk = 138, kCancel = 139;

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Opens window 128 on a record owned by the test and follows a new name through its checks, the
// question and the packet. The record outlives the window, because TearDown removes the windows
// before the members are destroyed.
class ChangeName : public AccountPictureTest {
public:
    void SetUp() override {
        AccountPictureTest::SetUp();
        Picture("login_interface\\name-edit.bmp", 110, 18, 0xF0F0F0);
        Picture("login_interface\\change_name.bmp", 184, 105, 0x305070);
        Mount();
        // The fake files last until the end of SetUp, so the word list has to be loaded while they
        // exist.
        FakeTextFiles files;
        files.Add("manner.txt", "badword\r\n");
        ASSERT_TRUE(g_wordFilter.Load("manner.txt"));
        m_record.SetU32(0, 150001);
        // Copies seven characters without a terminator, so the rest of the name field has to be
        // zero already. The record keeps its id at 0, the name at 78 and the slot at 108.
        std::memcpy(m_record.bytes + 78, "OldName", 7);
        m_record.bytes[108] = 2;
    }
    void TearDown() override {
        // The filter and the rename globals are shared by the whole test program, so they are
        // emptied for the next test.
        g_wordFilter = CWordFilter();
        g_renameCharId = 0;
        g_renameNewName.clear();
        AccountPictureTest::TearDown();
    }
    // Message 34 hands over the address of the record, and the window keeps that address rather
    // than a copy. Gives null when id 128 makes no window of this class.
    UIChangeNameWnd* Open() {
        auto* w = dynamic_cast<UIChangeNameWnd*>(g_windowMgr.MakeWindow(128));
        if (w)
            w->SendMsg(nullptr, 34, reinterpret_cast<intptr_t>(&m_record), 0, 0, 0);
        return w;
    }
    static void Press(UIWindow* w, int id) { w->SendMsg(nullptr, 6, id, 0, 0, 0); }
    CHARACTER_INFO m_record;
};

TEST_F(ChangeName, MadeForItsIdWithTheNameOfTheRecord) {
    UIChangeNameWnd* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_w, 184);
    EXPECT_EQ(w->m_h, 105);
    EXPECT_EQ(w->m_x, 260);
    EXPECT_EQ(w->m_y, 180);
    // Opening sends one request, 10014, which the mode answers with the address of its own 64-byte
    // text buffer.
    EXPECT_EQ(m_mode.RequestNumbers(), std::vector<int>{10014});
    ASSERT_NE(w->m_nameEdit, nullptr);
    EXPECT_EQ(w->m_nameEdit->m_w, 110);
    EXPECT_EQ(w->m_nameEdit->m_x, 60);
    EXPECT_EQ(w->m_nameEdit->m_y, 44);
    EXPECT_EQ(w->m_nameEdit->m_limit, 24);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), w->m_nameEdit);
    EXPECT_EQ(std::string(w->m_nameEdit->GetText()), "OldName");
    EXPECT_EQ(w->m_character, &m_record);
    EXPECT_EQ(w->m_okButton->m_id, kOk);
    EXPECT_EQ(w->m_cancelButton->m_id, kCancel);
    Press(w, kCancel);
    EXPECT_EQ(g_windowMgr.m_deleteQueue.back(), w);
    EXPECT_TRUE(m_mode.boxes.empty());
}

// One name with what pressing OK must do to it. No refusal text together with asks false means a
// silent refusal.
struct NameCase {
    std::string name;
    std::vector<std::string> boxes; // texts of the refusals, in order; empty for none
    bool asks;                      // reaches the confirmation
    bool emptied;
};

TEST_F(ChangeName, NameChecksByCases) {
    // The expected texts are in code page 949, as the message table holds them. A Korean letter
    // takes two bytes there, which matters for the length cases.
    const std::string shortName = Korean("이름을 입력해 주세요.(한글 2자 영문 4자 이상)");
    const std::string badWord = Korean("불량단어가 검출되었습니다.");
    const std::string edge = Korean("이름의 처음과 마지막에는 공백문자를 사용할 수 없습니다.");
    const std::string tooLong =
        Korean("이름이 너무 깁니다. 한글 11자 영문 23자 이내로 써주십시오.");
    const std::string ga = Korean("가");
    // Length counts in bytes. "abc" has 3 and one Korean letter 2, both under the minimum of 4,
    // while two letters reach it. Eleven letters and "x" make 23 and pass; "xy" makes 24, which is
    // too long. "BadWord " gets two boxes, as the space check still runs after the bad word. The
    // "[gm" mark is refused at positions 0 to 2, so "abc[gmSam" passes.
    const NameCase cases[] = {
        {"", {shortName}, false, false},
        {"abc", {shortName}, false, false},
        {ga, {shortName}, false, false},
        {"abcd", {}, true, false},
        {Repeat(ga, 2), {}, true, false},
        {"a badword", {badWord}, false, false},
        {"BadWord ", {badWord, edge}, false, false},
        {" abcd", {edge}, false, false},
        {"abcd ", {edge}, false, false},
        {"ab cd", {}, true, false},
        {std::string(23, 'n'), {}, true, false},
        {Repeat(ga, 11), {}, true, false},
        {Repeat(ga, 11) + "x", {}, true, false},
        {Repeat(ga, 11) + "xy", {tooLong}, false, true},
        {Repeat(ga, 12), {tooLong}, false, true},
        {std::string(24, 'n'), {tooLong}, false, true},
        {"[GM]Sam", {}, false, false},
        {"a[gmSam", {}, false, false},
        {"ab[GMSam", {}, false, false},
        {"abc[gmSam", {}, true, false},
        {"the DunMere", {}, false, false},
        {"x" + Korean("던미어") + "y", {}, false, false},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE("name \"" + c.name + "\"");
        m_mode.boxes.clear();
        UIChangeNameWnd* w = Open();
        ASSERT_NE(w, nullptr);
        w->m_nameEdit->SetText(c.name.c_str());
        // Guards the case itself: a name cut by the field would test something else. The limit of
        // 24 just lets the 24-byte names in.
        ASSERT_EQ(std::string(w->m_nameEdit->GetText()), c.name);
        // 142 answers the question with No, so nothing is sent. The assignment also drops answers
        // left over from the case before.
        m_mode.answers = {142, 142, 142};
        Press(w, kOk);
        std::vector<std::string> refusals;
        bool asked = false;
        for (const ShownBox& box : m_mode.boxes) {
            EXPECT_EQ(box.title, Korean("메시지"));
            // The pair of codes tells the question from a refusal, which has the single button
            // 138.
            if (box.buttons == std::vector<int>{141, 142}) {
                asked = true;
                EXPECT_EQ(box.enterCode, 142); // default No
                continue;
            }
            EXPECT_EQ(box.buttons, std::vector<int>{138});
            refusals.push_back(box.text);
        }
        EXPECT_EQ(refusals, c.boxes);
        EXPECT_EQ(asked, c.asks);
        // Among these cases the too long names alone empty the field; the others stay for the user
        // to correct.
        EXPECT_EQ(std::string(w->m_nameEdit->GetText()), c.emptied ? "" : c.name);
        EXPECT_EQ(g_windowMgr.GetWindow(128), w); // still open
        EXPECT_EQ(g_renameCharId, 0u);
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(ChangeName, SilentRefusalsSharedWithTheMakeWindow) {
    struct Case {
        const char* name;
        bool refused;
    };
    // Letter case does not matter. "xyz[gma" has the mark at position 3, one too far, "[g" is cut
    // short, and "dunmer" lacks the last letter of the refused word.
    const Case cases[] = {{"[gm]abc", true},  {"x[gMabc", true},   {"xy[Gmab", true},
                          {"xyz[gma", false}, {"[g", false},       {"dunmer", false},
                          {"DUNMERE", true},  {"abcdefgh", false}, {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsSilentlyRefusedCharName(c.name), c.refused) << c.name;
    EXPECT_TRUE(IsSilentlyRefusedCharName(Korean("던미어").c_str()));
    EXPECT_FALSE(IsSilentlyRefusedCharName(nullptr));
}

TEST_F(ChangeName, NoKeepsTheWindowAndYesSendsTheRenameByteForByte) {
    UIChangeNameWnd* w = Open();
    ASSERT_NE(w, nullptr);
    w->m_nameEdit->SetText("NewName");
    // With No the window stays open and the rename globals stay untouched, so the second half goes
    // on with the same window.
    m_mode.answers = {142};
    Press(w, kOk);
    ASSERT_EQ(m_mode.boxes.size(), 1u);
    EXPECT_EQ(m_mode.boxes[0].text, Korean("캐릭터명을 'NewName' (으)로 변경하시겠습니까?"));
    EXPECT_EQ(g_windowMgr.GetWindow(128), w);
    EXPECT_EQ(std::string(w->m_nameEdit->GetText()), "NewName");
    EXPECT_EQ(g_renameCharId, 0u);

    const std::string name = Korean("새이름") + "x";
    // The 30 bytes are 2 for the packet number, 4 for the character id and 24 for the name field.
    // The name fills 7 of those: three Korean letters of two bytes and the "x".
    const Bytes sent = Posted(30, [&] {
        w->m_nameEdit->SetText(name.c_str());
        m_mode.answers = {141};
        w->SendMsg(nullptr, 0, 0, 0, 0, 0); // Enter
    });
    EXPECT_EQ(sent, Cat({Le16(0x08FC), Le32(150001), Field(name, 24)}));
    EXPECT_EQ(g_renameCharId, 150001u);
    EXPECT_EQ(g_renameNewName, name);
    // The new record carries the new name at 78, while byte 108 still holds the 2 that SetUp put
    // into the old one.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(w->m_newRecord.bytes + 78)), name);
    EXPECT_EQ(w->m_newRecord.bytes[108], 2);
    EXPECT_EQ(g_windowMgr.m_deleteQueue.back(), w);
}

} // namespace

namespace {

TEST_F(ChangeName, TheWindowReachesTheScreen) {
    UIChangeNameWnd* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(DrawScreen());
    EXPECT_TRUE(Near(ReadTestPixel(260 + 5, 180 + 5), 0x305070u)); // the window's picture
    // The field starts at (60, 44) and its picture is 110 x 18, so this point is near its lower
    // right corner, clear of the seven letters of the name.
    EXPECT_TRUE(Near(ReadTestPixel(260 + 60 + 100, 180 + 44 + 15), 0xF0F0F0u)); // the field
}

} // namespace
